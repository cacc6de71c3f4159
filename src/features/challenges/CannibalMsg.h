// cannibal.msg (module 0x38): the cannibal contest family. The contest is a timed team event: a
// preparation that players enter on request, then the contest on its map, where teams pick up
// item spots and challenge one another; a won fight moves items from the loser to the winner.
// Only a team leader picks up items and starts fights.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace cannibal::msg {

// One contest team, spoken by its leader's name; its items are item id to count held.
struct CannibalTeamInfo {
  std::int64_t teamId = 0;
  std::string leaderName;
  std::string leaderNamePinyin;
  std::int32_t memberNum = 0;
  std::map<std::int32_t, std::int32_t> mapItemScore;
  std::int32_t combat = 0;
  bool inBattle = false;
  static constexpr auto fields =
      engine::FieldList<&CannibalTeamInfo::teamId, &CannibalTeamInfo::leaderName,
                        &CannibalTeamInfo::leaderNamePinyin, &CannibalTeamInfo::memberNum,
                        &CannibalTeamInfo::mapItemScore, &CannibalTeamInfo::combat,
                        &CannibalTeamInfo::inBattle>{};
};

// The contest's phase flags and its opening time (server seconds, time-zone offset included).
struct SCannibalStatus : Net::MessageOf<SCannibalStatus, 0x3800000> {
  bool isOpened = false;
  bool isFinished = false;
  bool isPrepare = false;
  bool isContest = false;
  std::int32_t openTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SCannibalStatus::isOpened, &SCannibalStatus::isFinished,
                        &SCannibalStatus::isPrepare, &SCannibalStatus::isContest,
                        &SCannibalStatus::openTime>{};
};

// The whole contest state: the teams, the seconds left, the item spots in the world.
struct SCannibal : Net::MessageOf<SCannibal, 0x3800001> {
  std::vector<CannibalTeamInfo> setCannibalTeamInfo;
  std::int32_t leftTime = 0;
  std::set<std::int32_t> setSpotCfgId;
  static constexpr auto fields =
      engine::FieldList<&SCannibal::setCannibalTeamInfo, &SCannibal::leftTime,
                        &SCannibal::setSpotCfgId>{};
};

// One team's record, replacing the stored one (or added).
struct SCannibalTeamInfoChanged : Net::MessageOf<SCannibalTeamInfoChanged, 0x3800002> {
  CannibalTeamInfo cannibalTeamInfo;
  static constexpr auto fields = engine::FieldList<&SCannibalTeamInfoChanged::cannibalTeamInfo>{};
};

// The leader challenges another team; SCannibalFight answers.
struct CCannibalFight : Net::MessageOf<CCannibalFight, 0x3800003> {
  std::int64_t targetTeamId = 0;
  static constexpr auto fields = engine::FieldList<&CCannibalFight::targetTeamId>{};
};

struct SCannibalFight : Net::MessageOf<SCannibalFight, 0x3800004> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t SelfInBattle = 1;
  static constexpr std::int32_t NotExist = 2;
  static constexpr std::int32_t TimeIsUp = 3;
  static constexpr std::int32_t TargetInBattle = 4;
  std::int64_t targetTeamId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SCannibalFight::targetTeamId, &SCannibalFight::result>{};
};

// The leader picks up an item spot; SCannibalPickUpSpot answers.
struct CCannibalPickUpSpot : Net::MessageOf<CCannibalPickUpSpot, 0x3800005> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CCannibalPickUpSpot::spotCfgId>{};
};

// A team picked up (or failed to pick up) an item spot; the items of parts 1 and 2 of the drop join
// its score.
struct SCannibalPickUpSpot : Net::MessageOf<SCannibalPickUpSpot, 0x3800006> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InBattle = 1;
  static constexpr std::int32_t NotExist = 2;
  static constexpr std::int32_t TimeIsUp = 3;
  static constexpr std::int32_t AlreadyOut = 4;
  std::int64_t teamId = 0;
  std::int32_t spotCfgId = 0;
  drop::msg::TotalDropInfo dropInfo;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SCannibalPickUpSpot::teamId, &SCannibalPickUpSpot::spotCfgId,
                        &SCannibalPickUpSpot::dropInfo, &SCannibalPickUpSpot::result>{};
};

struct CCannibalLeavePrepare : Net::MessageOf<CCannibalLeavePrepare, 0x3800007> {};

struct SCannibalLeavePrepare : Net::MessageOf<SCannibalLeavePrepare, 0x3800008> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotPrepare = 1;
  static constexpr std::int32_t AlreadyOut = 2;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SCannibalLeavePrepare::result>{};
};

struct CCannibalLeaveContest : Net::MessageOf<CCannibalLeaveContest, 0x3800009> {};

// A team has left the contest.
struct SCannibalTeamLeaveContest : Net::MessageOf<SCannibalTeamLeaveContest, 0x380000a> {
  std::int64_t teamId = 0;
  static constexpr auto fields = engine::FieldList<&SCannibalTeamLeaveContest::teamId>{};
};

struct SCannibalLeaveContest : Net::MessageOf<SCannibalLeaveContest, 0x380000b> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InBattle = 1;
  static constexpr std::int32_t TimeIsUp = 2;
  static constexpr std::int32_t AlreadyOut = 3;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SCannibalLeaveContest::result>{};
};

// A new set of item spots replaces the old one.
struct SCannibalSpots : Net::MessageOf<SCannibalSpots, 0x380000c> {
  std::set<std::int32_t> setSpots;
  static constexpr auto fields = engine::FieldList<&SCannibalSpots::setSpots>{};
};

struct SCannibalRemoveSpot : Net::MessageOf<SCannibalRemoveSpot, 0x380000d> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SCannibalRemoveSpot::spotCfgId>{};
};

struct SCannibalPrepareOpen : Net::MessageOf<SCannibalPrepareOpen, 0x380000e> {};

struct SCannibalContestOpen : Net::MessageOf<SCannibalContestOpen, 0x380000f> {};

struct SCannibalContestClose : Net::MessageOf<SCannibalContestClose, 0x3800010> {};

struct CCannibalEnterPrepare : Net::MessageOf<CCannibalEnterPrepare, 0x3800011> {};

struct SCannibalEnterPrepare : Net::MessageOf<SCannibalEnterPrepare, 0x3800012> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t TeamMember = 1;
  static constexpr std::int32_t MemberFunctionNotOpen = 2;
  static constexpr std::int32_t NotPrepare = 3;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SCannibalEnterPrepare::result>{};
};

// Seconds left in the preparation.
struct SCannibalPrepareLeftTime : Net::MessageOf<SCannibalPrepareLeftTime, 0x3800013> {
  std::int32_t leftTime = 0;
  static constexpr auto fields = engine::FieldList<&SCannibalPrepareLeftTime::leftTime>{};
};

// A contest fight has ended: the items (item id to count) moved from the loser to the winner.
struct SCannibalFightResult : Net::MessageOf<SCannibalFightResult, 0x3800014> {
  std::int64_t teamIdWin = 0;
  std::int64_t teamIdLose = 0;
  std::map<std::int32_t, std::int32_t> mapItemScore;
  static constexpr auto fields =
      engine::FieldList<&SCannibalFightResult::teamIdWin, &SCannibalFightResult::teamIdLose,
                        &SCannibalFightResult::mapItemScore>{};
};

// The contest's final result for the role.
struct SCannibalResult : Net::MessageOf<SCannibalResult, 0x3800015> {
  std::int32_t rank = 0;
  std::int32_t score = 0;
  std::map<std::int32_t, std::int32_t> mapItemScore;
  static constexpr auto fields = engine::FieldList<&SCannibalResult::rank, &SCannibalResult::score,
                                                   &SCannibalResult::mapItemScore>{};
};

// Two teams have begun a fight.
struct SCannibalEnterBattleTeams : Net::MessageOf<SCannibalEnterBattleTeams, 0x3800016> {
  std::int64_t teamId1 = 0;
  std::int64_t teamId2 = 0;
  static constexpr auto fields =
      engine::FieldList<&SCannibalEnterBattleTeams::teamId1, &SCannibalEnterBattleTeams::teamId2>{};
};

// A team's fight is over.
struct SCannibalLeaveBattleTeam : Net::MessageOf<SCannibalLeaveBattleTeam, 0x3800017> {
  std::int64_t teamId = 0;
  static constexpr auto fields = engine::FieldList<&SCannibalLeaveBattleTeam::teamId>{};
};
// Adds the twenty-four classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace cannibal::msg
