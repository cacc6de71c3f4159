// newtower.msg (module 0x51): the new tower family. The new tower is a solo climb of the floors
// of cfg.NewTowerCfg, one battle per floor; the server tells the next floor and the attempts
// left (free ones and ones that cost an item), the client starts the next floor and asks for
// the floor ranking and its own place in it.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace newtower::msg {

// One entry of the floor ranking.
struct NewtowerRankRoleInfo {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  std::int32_t level = 0;
  std::int32_t menPai = 0;
  std::int32_t floor = 0;
  static constexpr auto fields =
      engine::FieldList<&NewtowerRankRoleInfo::roleId, &NewtowerRankRoleInfo::roleName,
                        &NewtowerRankRoleInfo::roleNamePinYin, &NewtowerRankRoleInfo::level,
                        &NewtowerRankRoleInfo::menPai, &NewtowerRankRoleInfo::floor>{};
};

// The attempts left today: free ones and ones that cost an item.
struct SNewTowerTimes : Net::MessageOf<SNewTowerTimes, 0x5100000> {
  std::int32_t freeTimes = 0;
  std::int32_t costTimes = 0;
  static constexpr auto fields =
      engine::FieldList<&SNewTowerTimes::freeTimes, &SNewTowerTimes::costTimes>{};
};

// The floor the role climbs next.
struct SNewTower : Net::MessageOf<SNewTower, 0x5100001> {
  std::int32_t nextFloor = 0;
  static constexpr auto fields = engine::FieldList<&SNewTower::nextFloor>{};
};

// Start a floor; SStartTower answers.
struct CStartTower : Net::MessageOf<CStartTower, 0x5100002> {
  std::int32_t nextFloor = 0;
  static constexpr auto fields = engine::FieldList<&CStartTower::nextFloor>{};
};

struct SStartTower : Net::MessageOf<SStartTower, 0x5100003> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t HasTeam = 1;
  static constexpr std::int32_t MaxFloor = 2;
  static constexpr std::int32_t NoTimes = 3;
  static constexpr std::int32_t NoItem = 4;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SStartTower::result>{};
};

// Ask for the floor ranking; SNewtowerRank answers (nothing is awaited).
struct CNewtowerRank : Net::MessageOf<CNewtowerRank, 0x5100004> {
  static constexpr auto fields = engine::FieldList<>{};
};

// The floor ranking in place order (the first is place 1).
struct SNewtowerRank : Net::MessageOf<SNewtowerRank, 0x5100005> {
  std::vector<NewtowerRankRoleInfo> listNewtowerRankRoleInfo;
  static constexpr auto fields = engine::FieldList<&SNewtowerRank::listNewtowerRankRoleInfo>{};
};

// Ask for the role's own place; SMyNewtowerRank answers (nothing is awaited).
struct CMyNewtowerRank : Net::MessageOf<CMyNewtowerRank, 0x5100006> {
  static constexpr auto fields = engine::FieldList<>{};
};

// The role's place (0 or less: not ranked).
struct SMyNewtowerRank : Net::MessageOf<SMyNewtowerRank, 0x5100007> {
  std::int32_t rank = 0;
  static constexpr auto fields = engine::FieldList<&SMyNewtowerRank::rank>{};
};

// Adds the eight classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace newtower::msg
