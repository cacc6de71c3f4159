// operation.singlerank.msg (module 0x2c): the single ranking, a time-limited event of seven
// rankings by one measure each (cfg::SingleRankType). The server announces the ranking running,
// whether the event is offered and its window (Unix seconds plus eight hours); the client asks
// for a page (from 0) and for its own standing.
//
// For the level ranking (code 0) the two int64 values of SMySingleRank pack the level in the
// upper 32 bits and the experience inside that level in the lower 32 bits; for every other code
// they are the measure itself. rankFrom is not read. The type ids are 0x2c00000 plus the place in
// the family.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace operation::singlerank::msg {

// One player of a single-ranking page.
struct SingleRankRoleInfo {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  std::int32_t roleCfgId = 0;
  std::int32_t menPai = 0;
  bool online = false;
  std::int32_t level = 0;
  std::int32_t exp = 0;  // inside the level
  std::int32_t buddyCombat = 0;
  std::int32_t upgradeLevel = 0;
  std::int64_t rechargeRMB = 0;
  std::int32_t skillCombat = 0;
  std::int32_t gemCombat = 0;
  std::int32_t combat = 0;
  using R = SingleRankRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&R::roleId, &R::roleName, &R::roleNamePinYin, &R::roleCfgId, &R::menPai,
                        &R::online, &R::level, &R::exp, &R::buddyCombat, &R::upgradeLevel,
                        &R::rechargeRMB, &R::skillCombat, &R::gemCombat, &R::combat>{};
};

struct SCurSingleRank : Net::MessageOf<SCurSingleRank, 0x2c00000> {
  std::int32_t type = 0;
  bool show = false;
  std::int32_t startTime = 0;
  std::int32_t endTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SCurSingleRank::type, &SCurSingleRank::show, &SCurSingleRank::startTime,
                        &SCurSingleRank::endTime>{};
};

struct CSingleRank : Net::MessageOf<CSingleRank, 0x2c00001> {
  std::int32_t type = 0;
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CSingleRank::type, &CSingleRank::page>{};
};

struct SSingleRank : Net::MessageOf<SSingleRank, 0x2c00002> {
  std::int32_t type = 0;
  std::int32_t rankFrom = 0;
  std::vector<SingleRankRoleInfo> listSingleRankRoleInfos;
  static constexpr auto fields = engine::FieldList<&SSingleRank::type, &SSingleRank::rankFrom,
                                                   &SSingleRank::listSingleRankRoleInfos>{};
};

struct CMySingleRank : Net::MessageOf<CMySingleRank, 0x2c00003> {
  std::int32_t type = 0;
  static constexpr auto fields = engine::FieldList<&CMySingleRank::type>{};
};

struct SMySingleRank : Net::MessageOf<SMySingleRank, 0x2c00004> {
  std::int32_t type = 0;
  std::int32_t myRank = 0;  // 0: not on the list
  std::int64_t minValueInList = 0;
  std::int64_t myValue = 0;
  static constexpr auto fields =
      engine::FieldList<&SMySingleRank::type, &SMySingleRank::myRank,
                        &SMySingleRank::minValueInList, &SMySingleRank::myValue>{};
};

// Adds every message of the family to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace operation::singlerank::msg
