#pragma once
// IChallenges: what the challenges, world events and dream mode answer for the spots they place
// on a map: the world boss fight, the cannibal contest's pick-up, the spot grabbing and the
// dream floors; what the boss cool-down panel reads and asks of a world boss; what a battle's
// result tells of the cannibal contest and the dream mode; and what the instance-map menu reads
// and asks of the spot grabbing and the cannibal contest (their replies are CannibalEvent's).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/NotAvailable.h"
#include "engine/Routine.h"
#include "hub/Hub.h"

namespace hub {

class IChallenges {
 public:
  static constexpr const char* kProvider = "Challenges";
  static constexpr const char* kAnsweredBy = "challenges";
  virtual ~IChallenges();  // defined in Hub.cpp, with the vtable and the defaults

  // Starts a dream play (DreamEvent::OnStartDream answers; a role in a team hears why not).
  virtual void StartDream(int /*dreamPlayId*/) { engine::NotAvailable("DreamManager.StartDream"); }

  // The team leader chose a grab spot (the grab map's panel handles it).
  virtual void TriggerGrabSpot(int /*spotCfgId*/) {
    engine::NotAvailable("GrabEvent.OnTriggerGrabSpot");
  }
  // Asks to fight the world boss of a spot; false when nothing was asked (the answer,
  // BossEvent.OnFightBoss, will not come then).
  virtual bool FightBoss(int /*spotCfgId*/) {
    engine::NotAvailable("BossMgr.FightBoss");
    return false;
  }
  // The end of a world boss's kill cool-down as BossMgr keeps it (real seconds since
  // start-up; 0 once bought off, and for a boss it does not know).
  virtual double BossCdTime(int /*bossCfgId*/) { return 0; }
  // Asks to buy off a world boss's kill cool-down; false when nothing was asked (the answer,
  // BossEvent.OnKillTime, will not come then).
  virtual bool BossKillCDTime(int /*bossCfgId*/) { return Missing("BossMgr.BossKillCDTime"); }
  // --- The towers --------------------------------------------------------------------------
  // The role has passed the last floor of the new tower.
  virtual bool IsNewTowerMaxFloor() { return false; }
  // The tower challenges the role still holds.
  virtual int TowerLeftChallengeTimes() { return 0; }

  // Picks up the contest item of a spot; false when nothing was asked.
  virtual bool CannibalPickUpSpot(int /*spotCfgId*/) {
    engine::NotAvailable("CannibalMgr.PickUpSpot");
    return false;
  }
  // A dream spot's battle or random event (the spot's type code).
  virtual void DreamBattelOrRandom(int /*spotCfgId*/, int /*spotType*/) {
    engine::NotAvailable("DreamManager.DreamBattelOrRandom");
  }
  // Goes on to the next floor of the dream play in progress.
  virtual void EnterNewFloor() { engine::NotAvailable("DreamManager.EnterNewFloor"); }
  // The end of the dream at a spot, as a routine the spot runs on its own object; an empty
  // routine (nothing to run) until dream mode answers.
  virtual engine::Routine DreamEnd(int /*spotCfgId*/) {
    engine::NotAvailable("DreamManager.DreamEnd");
    return {};
  }
  // The result text of the last cannibal-contest fight, in spoken form when tts is set.
  virtual std::string CannibalBattleResult(bool /*tts*/) {
    engine::NotAvailable("CannibalMgr.GetBattleResult");
    return {};
  }
  // The dream play is at a skill level (DreamEvent.OnShowDreamLevel carries it).
  virtual bool DreamIsSkillLevel() { return false; }

  // --- The spot grabbing -------------------------------------------------------------------
  // The grab the role is in (cfg::GrabCfg id; 0: none).
  virtual int CurGrabCfgId() { return 0; }
  // The grab place (cfg::GrabPlaceCfg id) of each spot of a grab; none when the grab is not
  // known.
  virtual std::optional<std::vector<int>> GrabSpotPlaces(int /*grabCfgId*/) { return std::nullopt; }
  // The rewarded grab fights of a day and those already rewarded.
  virtual int GrabTotalRewardTimes() { return 0; }
  virtual int GrabRewardTimes() { return 0; }
  virtual bool EnterGrabMap(int /*grabCfgId*/) { return Missing("GrabMgr.EnterGrabMap"); }
  virtual bool LeaveGrabMap() { return Missing("GrabMgr.LeaveGrabMap"); }

  // --- The cannibal contest ----------------------------------------------------------------
  // CannibalMgr's status: the preparation and the fighting phase.
  static constexpr int CannibalError = 0;
  static constexpr int CannibalNotToday = 1;
  static constexpr int CannibalNotOpen = 2;
  static constexpr int CannibalPrepare = 3;
  static constexpr int CannibalContest = 4;
  static constexpr int CannibalFinished = 5;
  // A contest team (cannibal.msg.CannibalTeamInfo).
  struct CannibalTeam {
    std::int64_t teamId = 0;
    std::string leaderName;
    std::string leaderNamePinyin;
    int memberNum = 0;
    std::vector<std::pair<int, int>> mapItemScore;  // item id and count, in the map's order
    int combat = 0;
    bool inBattle = false;
  };
  virtual int CannibalStatus() { return 0; }
  // The contest's deadlines in whole seconds of real time since start-up: the preparation's
  // end and the contest's end.
  virtual std::int64_t CannibalPrepareLeftTime() { return 0; }
  // The contest's opening time today (CannibalMgr openTime, server seconds with the time zone).
  virtual std::int64_t CannibalOpenTime() { return 0; }
  // Asks to enter the preparation; CannibalEvent::OnEnterPrepare answers. False when nothing
  // was asked.
  virtual bool CannibalEnterPrepare() { return Missing("CannibalMgr.EnterPrepare"); }
  virtual std::int64_t CannibalContestLeftTime() { return 0; }
  // The ids of the contest's teams, and one team by its id (none when unknown).
  virtual std::vector<std::int64_t> CannibalTeamIds() { return {}; }
  virtual std::optional<CannibalTeam> CannibalTeamInfo(std::int64_t /*teamId*/) {
    return std::nullopt;
  }
  virtual bool CannibalFight(std::int64_t /*teamId*/) { return Missing("CannibalMgr.Fight"); }
  virtual bool CannibalLeavePrepare() { return Missing("CannibalMgr.LeavePrepare"); }
  virtual bool CannibalLeaveContest() { return Missing("CannibalMgr.LeaveContest"); }

 private:
  static bool Missing(const char* what) {
    engine::NotAvailable(what);
    return false;
  }
};

// The installed provider, or the defaults above.
IChallenges& Challenges();

}  // namespace hub
