// tower.msg (module 0x3b): the tower family. The tower is a solo climb of numbered floors
// (cfg.TowerCfg), one battle per floor; the role holds a number of challenges that refill over
// time, climbs a floor at a time or passes floors at once with the one-key climb, and is ranked
// weekly by floors.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"
#include "net/RoleMsg.h"

namespace Net {
class MessageRegistry;
}

namespace tower::msg {

// One entry of the weekly ranking: the role and the floors it reached this week.
struct TowerRankRoleInfo {
  role::msg::OtherRoleInfo otherRoleInfo;
  std::int32_t floors = 0;
  static constexpr auto fields =
      engine::FieldList<&TowerRankRoleInfo::otherRoleInfo, &TowerRankRoleInfo::floors>{};
};

// The whole tower state: the next floor (from 1), the challenges held, the floors won and the
// seconds until the next refill.
struct STower : Net::MessageOf<STower, 0x3b00000> {
  std::int32_t startTime = 0;
  std::int32_t progress = 0;
  std::int32_t leftChallengeTimes = 0;
  std::int32_t winFloors = 0;
  std::int32_t leftTimeToChange = 0;
  static constexpr auto fields =
      engine::FieldList<&STower::startTime, &STower::progress, &STower::leftChallengeTimes,
                        &STower::winFloors, &STower::leftTimeToChange>{};
};

// Ask for a page (from 0) of the weekly ranking; STowerWeekRank answers.
struct CTowerWeekRank : Net::MessageOf<CTowerWeekRank, 0x3b00001> {
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CTowerWeekRank::page>{};
};

// A page of the weekly ranking, in rank order.
struct STowerWeekRank : Net::MessageOf<STowerWeekRank, 0x3b00002> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoPage = 1;
  std::int32_t result = 0;
  std::vector<TowerRankRoleInfo> listTowerRankRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&STowerWeekRank::result, &STowerWeekRank::listTowerRankRoleInfo>{};
};

// Ask for the role's own weekly rank; SMyTowerRank answers.
struct CMyTowerRank : Net::MessageOf<CMyTowerRank, 0x3b00003> {
  static constexpr auto fields = engine::FieldList<>{};
};

// The role's weekly rank (below 1: not ranked).
struct SMyTowerRank : Net::MessageOf<SMyTowerRank, 0x3b00004> {
  std::int32_t rank = 0;
  static constexpr auto fields = engine::FieldList<&SMyTowerRank::rank>{};
};

// Refill one challenge, the refill time being up; SChangeTimes answers.
struct CChangeTimes : Net::MessageOf<CChangeTimes, 0x3b00005> {
  static constexpr auto fields = engine::FieldList<>{};
};

struct SChangeTimes : Net::MessageOf<SChangeTimes, 0x3b00006> {
  static constexpr std::int32_t CanAdd = 0;
  static constexpr std::int32_t NoAdd = 1;
  static constexpr std::int32_t MostTimes = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SChangeTimes::result>{};
};

// Fight a floor; SClimbTower answers (on success the floor's battle starts).
struct CClimbTower : Net::MessageOf<CClimbTower, 0x3b00007> {
  std::int32_t floor = 0;
  static constexpr auto fields = engine::FieldList<&CClimbTower::floor>{};
};

struct SClimbTower : Net::MessageOf<SClimbTower, 0x3b00008> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t TimesNotEnough = 1;
  static constexpr std::int32_t IsMost = 2;
  static constexpr std::int32_t InTeam = 3;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SClimbTower::result>{};
};

// A tower battle has ended: won or lost (the next floor is not read).
struct SFinishClimb : Net::MessageOf<SFinishClimb, 0x3b00009> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Fail = 1;
  std::int32_t result = 0;
  std::int32_t nextFloor = 0;
  static constexpr auto fields =
      engine::FieldList<&SFinishClimb::result, &SFinishClimb::nextFloor>{};
};

// Pass floors at once without battles; SKeyClimbToMax answers.
struct CKeyClimbToMax : Net::MessageOf<CKeyClimbToMax, 0x3b0000a> {
  static constexpr auto fields = engine::FieldList<>{};
};

// The floors won afterwards and the reward of the floors passed, on the wire with every result.
struct SKeyClimbToMax : Net::MessageOf<SKeyClimbToMax, 0x3b0000b> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  static constexpr std::int32_t HasGet = 2;
  std::int32_t result = 0;
  std::int32_t winFloors = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SKeyClimbToMax::result, &SKeyClimbToMax::winFloors,
                        &SKeyClimbToMax::dropInfo>{};
};

// Adds the twelve classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace tower::msg
