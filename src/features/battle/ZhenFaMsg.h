// zhenfa.msg (module 0x45): the player's formations. The server pushes the formations with
// their levels and eyes (SZhenFa) and a formation's new level (SZhenFaUpgrade); the client asks
// to put a formation in use, to raise an eye, and to place a buddy in an eye, and the server
// answers each with its outcome.
//
// `C` messages go from the client to the server, `S` messages the other way. Every field is an
// int32; the type ids are the server's: 0x4500000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace zhenfa::msg {

// One eye of a formation: level 0 is not opened yet; buddyCfgid is -1 while the eye is empty.
struct ZhenYanInfo {
  std::int32_t zhenyanid = 0;
  std::int32_t zhenyanlevel = 0;
  std::int32_t buddyCfgid = -1;
  static constexpr auto fields =
      engine::FieldList<&ZhenYanInfo::zhenyanid, &ZhenYanInfo::zhenyanlevel,
                        &ZhenYanInfo::buddyCfgid>{};
};

// One formation: status 1 or more while it is in use (-1 once another replaced it). Its eyes
// by eye id (a repeated eye id fails the whole message).
struct ZhenFaInfo {
  std::int32_t zhenfaid = 0;
  std::int32_t zhenfalevel = 0;
  std::int32_t status = 0;
  std::map<std::int32_t, ZhenYanInfo> zhenyanid2zhenfa;
  static constexpr auto fields =
      engine::FieldList<&ZhenFaInfo::zhenfaid, &ZhenFaInfo::zhenfalevel, &ZhenFaInfo::status,
                        &ZhenFaInfo::zhenyanid2zhenfa>{};
};

// The player's formations (those named replace the client's records of the same id).
struct SZhenFa : Net::MessageOf<SZhenFa, 0x4500000> {
  std::vector<ZhenFaInfo> zhenfainfos;
  static constexpr auto fields = engine::FieldList<&SZhenFa::zhenfainfos>{};
};

struct CUseZhenFa : Net::MessageOf<CUseZhenFa, 0x4500001> {
  std::int32_t zhenfaid = 0;
  static constexpr auto fields = engine::FieldList<&CUseZhenFa::zhenfaid>{};
};

// diffcombat: the change of the role's combat power (may be negative).
struct SUseZhenFa : Net::MessageOf<SUseZhenFa, 0x4500002> {
  static constexpr std::int32_t IsUse = 0;
  static constexpr std::int32_t LevelIsZero = 1;
  static constexpr std::int32_t Success = 2;
  std::int32_t result = 0;
  std::int32_t diffcombat = 0;
  std::int32_t oldzhenfaid = 0;
  std::int32_t newzhenfaid = 0;
  static constexpr auto fields =
      engine::FieldList<&SUseZhenFa::result, &SUseZhenFa::diffcombat, &SUseZhenFa::oldzhenfaid,
                        &SUseZhenFa::newzhenfaid>{};
};

struct CZhenYanUpgrade : Net::MessageOf<CZhenYanUpgrade, 0x4500003> {
  std::int32_t zhenfaid = 0;
  std::int32_t zhenyanid = 0;
  static constexpr auto fields =
      engine::FieldList<&CZhenYanUpgrade::zhenfaid, &CZhenYanUpgrade::zhenyanid>{};
};

// zhenyanlevel: the eye's new level; addcombat: the combat power gained.
struct SZhenYanUpgrade : Net::MessageOf<SZhenYanUpgrade, 0x4500004> {
  static constexpr std::int32_t LimitLevel = 0;
  static constexpr std::int32_t MaxLevel = 1;
  static constexpr std::int32_t Itemislow = 2;
  static constexpr std::int32_t Defeat = 3;
  static constexpr std::int32_t Success = 4;
  std::int32_t result = 0;
  std::int32_t zhenfaid = 0;
  std::int32_t zhenyanid = 0;
  std::int32_t zhenyanlevel = 0;
  std::int32_t addcombat = 0;
  static constexpr auto fields =
      engine::FieldList<&SZhenYanUpgrade::result, &SZhenYanUpgrade::zhenfaid,
                        &SZhenYanUpgrade::zhenyanid, &SZhenYanUpgrade::zhenyanlevel,
                        &SZhenYanUpgrade::addcombat>{};
};

struct CAddZhenYanBuddy : Net::MessageOf<CAddZhenYanBuddy, 0x4500005> {
  std::int32_t zhenfaid = 0;
  std::int32_t zhenyanid = 0;
  std::int32_t buddycfgid = 0;
  static constexpr auto fields =
      engine::FieldList<&CAddZhenYanBuddy::zhenfaid, &CAddZhenYanBuddy::zhenyanid,
                        &CAddZhenYanBuddy::buddycfgid>{};
};

// oldzhenyanid: the eye of the same formation the buddy left (0 or less: none); addcombat: the
// change of combat power (may be negative). No result code: always applied.
struct SAddZhenYanBuddy : Net::MessageOf<SAddZhenYanBuddy, 0x4500006> {
  std::int32_t zhenfaid = 0;
  std::int32_t oldzhenyanid = 0;
  std::int32_t zhenyanid = 0;
  std::int32_t buddycfgid = 0;
  std::int32_t addcombat = 0;
  static constexpr auto fields =
      engine::FieldList<&SAddZhenYanBuddy::zhenfaid, &SAddZhenYanBuddy::oldzhenyanid,
                        &SAddZhenYanBuddy::zhenyanid, &SAddZhenYanBuddy::buddycfgid,
                        &SAddZhenYanBuddy::addcombat>{};
};

// A formation's new level (no request of this family raises it).
struct SZhenFaUpgrade : Net::MessageOf<SZhenFaUpgrade, 0x4500007> {
  std::int32_t zhenfaid = 0;
  std::int32_t zhenfaidlevel = 0;
  static constexpr auto fields =
      engine::FieldList<&SZhenFaUpgrade::zhenfaid, &SZhenFaUpgrade::zhenfaidlevel>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace zhenfa::msg
