// sworn.msg (module 0x4f): a sworn brotherhood between the members of a team: the application
// and each member's answer, the outcome, the relief, the sworn level and its upgrade, the sworn
// soul (property entries re-rolled with a medal, then saved) and the levels of its courages.
// The server decides every outcome; the replies carry its result codes. The type ids are
// 0x4f00000 plus the place in the family.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace sworn::msg {

// One member of a brotherhood.
struct BrotherInfo {
  std::int64_t roleId = 0;
  std::string name;
  std::string namePinyin;
  std::int32_t menpai = 0;
  std::int32_t level = 0;
  std::int32_t combat = 0;
  static constexpr auto fields =
      engine::FieldList<&BrotherInfo::roleId, &BrotherInfo::name, &BrotherInfo::namePinyin,
                        &BrotherInfo::menpai, &BrotherInfo::level, &BrotherInfo::combat>{};
};

// One property entry of a sworn soul: the cfg::SwornSoulRandomPropertyCfg row, its rolled value
// and a second value shown beside it (both in 1/10000 for a percent row).
struct SwornSoulPropertyInfo {
  std::int32_t randomPropertyCfgId = 0;
  std::int32_t property = 0;
  std::int32_t oneProperty = 0;
  static constexpr auto fields =
      engine::FieldList<&SwornSoulPropertyInfo::randomPropertyCfgId,
                        &SwornSoulPropertyInfo::property, &SwornSoulPropertyInfo::oneProperty>{};
};

using PropList = std::vector<SwornSoulPropertyInfo>;

// The whole sworn state of the role; an empty brotherMaps means not sworn, the later fields
// still follow in full.
struct SSworns : Net::MessageOf<SSworns, 0x4f00000> {
  std::int32_t swornLevel = 0;
  std::int32_t swornId = 0;
  std::map<std::int64_t, BrotherInfo> brotherMaps;
  std::int64_t swornSoulInsId = 0;
  std::int32_t swornSoulCfgId = 0;
  PropList swornSoulProp;
  PropList swornSoulFixedProp;
  std::int64_t freshSwornSoulInsId = 0;
  std::int32_t freshSwornSoulCfgId = 0;
  PropList freshSwornSoulProp;
  PropList freshSwornSoulFixedProp;
  std::map<std::int32_t, std::int32_t> soulCourageId2levelMaps;
  static constexpr auto fields =
      engine::FieldList<&SSworns::swornLevel, &SSworns::swornId, &SSworns::brotherMaps,
                        &SSworns::swornSoulInsId, &SSworns::swornSoulCfgId, &SSworns::swornSoulProp,
                        &SSworns::swornSoulFixedProp, &SSworns::freshSwornSoulInsId,
                        &SSworns::freshSwornSoulCfgId, &SSworns::freshSwornSoulProp,
                        &SSworns::freshSwornSoulFixedProp, &SSworns::soulCourageId2levelMaps>{};
};

struct CApplySworn : Net::MessageOf<CApplySworn, 0x4f00001> {};

struct SApplySworn : Net::MessageOf<SApplySworn, 0x4f00002> {
  static constexpr std::int32_t Success = 0, NoTeam = 1, LessMember = 2, YouSworn = 3,
                                OtherSworn = 4, OtherNoOpenFunction = 5, OtherOffLine = 6;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SApplySworn::result>{};
};

// An application from another member of the team reaches the role.
struct SAcceptSworn : Net::MessageOf<SAcceptSworn, 0x4f00003> {
  std::int64_t brother = 0;
  std::string brotherName;
  std::string brotherPinyin;
  static constexpr auto fields =
      engine::FieldList<&SAcceptSworn::brother, &SAcceptSworn::brotherName,
                        &SAcceptSworn::brotherPinyin>{};
};

struct CIfAcceptSworn : Net::MessageOf<CIfAcceptSworn, 0x4f00004> {
  bool accept = false;
  static constexpr auto fields = engine::FieldList<&CIfAcceptSworn::accept>{};
};

struct SIfAcceptSworn : Net::MessageOf<SIfAcceptSworn, 0x4f00005> {
  static constexpr std::int32_t NoTeam = 0, LessMember = 1, Accept = 2, Refuse = 3;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SIfAcceptSworn::result>{};
};

struct SSwornResult : Net::MessageOf<SSwornResult, 0x4f00006> {
  static constexpr std::int32_t Success = 0, Offline = 1, Refuse = 2;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SSwornResult::result>{};
};

struct CRelieveSworn : Net::MessageOf<CRelieveSworn, 0x4f00007> {};

struct SRelieveSworn : Net::MessageOf<SRelieveSworn, 0x4f00008> {
  static constexpr std::int32_t Success = 0, NoSworn = 1, NoGold = 2, LessMember = 3;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SRelieveSworn::result>{};
};

struct CUpgradeSwornLevel : Net::MessageOf<CUpgradeSwornLevel, 0x4f00009> {};

// itemId names the lacking item with ItemLow; brotherName the member concerned with OneLow and
// ItemLow.
struct SUpgradeSwornLevel : Net::MessageOf<SUpgradeSwornLevel, 0x4f0000a> {
  static constexpr std::int32_t Success = 0, TotalLow = 1, OneLow = 2, ItemLow = 3, NoBrother = 4,
                                NoTeam = 5, LessMember = 6, MaxLevel = 7;
  std::int32_t result = 0;
  std::int32_t level = 0;
  std::int32_t itemId = 0;
  std::string brotherName;
  std::string brotherPinyin;
  static constexpr auto fields =
      engine::FieldList<&SUpgradeSwornLevel::result, &SUpgradeSwornLevel::level,
                        &SUpgradeSwornLevel::itemId, &SUpgradeSwornLevel::brotherName,
                        &SUpgradeSwornLevel::brotherPinyin>{};
};

struct SUpdateSwornLevel : Net::MessageOf<SUpdateSwornLevel, 0x4f0000b> {
  std::int32_t level = 0;
  static constexpr auto fields = engine::FieldList<&SUpdateSwornLevel::level>{};
};

struct CRefreshSwornSoul : Net::MessageOf<CRefreshSwornSoul, 0x4f0000c> {
  std::int32_t medalCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CRefreshSwornSoul::medalCfgId>{};
};

// The result, then the re-rolled soul.
struct SRefreshSwornSoul : Net::MessageOf<SRefreshSwornSoul, 0x4f0000d> {
  static constexpr std::int32_t Success = 0, NoBrother = 1, NoTeam = 2, LessMember = 3;
  std::int32_t result = 0;
  std::int64_t swornSoulInsId = 0;
  std::int32_t swornSoulCfgId = 0;
  PropList swornSoulProp;
  PropList swornSoulFixedProp;
  static constexpr auto fields =
      engine::FieldList<&SRefreshSwornSoul::result, &SRefreshSwornSoul::swornSoulInsId,
                        &SRefreshSwornSoul::swornSoulCfgId, &SRefreshSwornSoul::swornSoulProp,
                        &SRefreshSwornSoul::swornSoulFixedProp>{};
};

struct CSaveSwornSoul : Net::MessageOf<CSaveSwornSoul, 0x4f0000e> {
  std::int64_t swornSoulInsId = 0;
  static constexpr auto fields = engine::FieldList<&CSaveSwornSoul::swornSoulInsId>{};
};

struct SSaveSwornSoul : Net::MessageOf<SSaveSwornSoul, 0x4f0000f> {};

// The sworn soul now in force.
struct SChangeSwornSoul : Net::MessageOf<SChangeSwornSoul, 0x4f00010> {
  std::int64_t swornSoulInsId = 0;
  std::int32_t swornSoulCfgId = 0;
  PropList swornSoulProp;
  PropList swornSoulFixedProp;
  static constexpr auto fields =
      engine::FieldList<&SChangeSwornSoul::swornSoulInsId, &SChangeSwornSoul::swornSoulCfgId,
                        &SChangeSwornSoul::swornSoulProp, &SChangeSwornSoul::swornSoulFixedProp>{};
};

struct CUpgradeSwornSoulCourage : Net::MessageOf<CUpgradeSwornSoulCourage, 0x4f00011> {
  std::int32_t soulCourageId = 0;
  static constexpr auto fields = engine::FieldList<&CUpgradeSwornSoulCourage::soulCourageId>{};
};

// The courage, its level after a success, and the result last.
struct SUpgradeSwornSoulCourage : Net::MessageOf<SUpgradeSwornSoulCourage, 0x4f00012> {
  static constexpr std::int32_t Success = 0, NoItem = 1, MaxLevel = 2;
  std::int32_t soulCourageId = 0;
  std::int32_t level = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SUpgradeSwornSoulCourage::soulCourageId, &SUpgradeSwornSoulCourage::level,
                        &SUpgradeSwornSoulCourage::result>{};
};

// Adds every message of the family to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace sworn::msg
