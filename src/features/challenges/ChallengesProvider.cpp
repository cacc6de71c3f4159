/*
 * Answers the hub's questions about the challenges by handing each to the manager concerned or,
 * for a triggered grab spot, to an event. Callers thus depend on hub::IChallenges and not on the
 * managers. The provider has no state of its own: it reads the managers at the time of the call
 * and returns results by value. Where a grab or a team may be unknown, the manager's null pointer
 * becomes nullopt.
 */
#include "features/challenges/ChallengesProvider.h"

#include <memory>

#include "features/challenges/BossMgr.h"
#include "features/challenges/CannibalMgr.h"
#include "features/challenges/DreamManager.h"
#include "features/challenges/GrabEvent.h"
#include "features/challenges/GrabMgr.h"
#include "features/challenges/TowerMgr.h"

namespace challenges {

void ChallengesProvider::Install() {
  // Only creates the provider and hands it over; no manager is asked until one of its methods is
  // called.
  hub::Hub::Install<hub::IChallenges>(std::make_shared<ChallengesProvider>(),
                                      hub::IChallenges::kAnsweredBy);
}

bool ChallengesProvider::FightBoss(int spotCfgId) {
  return BossMgr::Instance().FightBoss(spotCfgId);
}

double ChallengesProvider::BossCdTime(int bossCfgId) {
  return BossMgr::Instance().GetBossCdTime(bossCfgId);
}

bool ChallengesProvider::BossKillCDTime(int bossCfgId) {
  return BossMgr::Instance().BossKillCDTime(bossCfgId);
}

bool ChallengesProvider::IsNewTowerMaxFloor() {
  return TowerMgr::Instance().IsNewTowerMaxFloor();
}

int ChallengesProvider::TowerLeftChallengeTimes() {
  // A field of the manager, read as last stored, with nothing worked out at the call.
  return TowerMgr::Instance().LeftChallengeTimes;
}

void ChallengesProvider::TriggerGrabSpot(int spotCfgId) {
  // Raised as an event and not called on GrabMgr, so the effect depends on who has joined it, and
  // the caller gets no result.
  GrabEvent::OnTriggerGrabSpot.Raise(spotCfgId);
}

int ChallengesProvider::CurGrabCfgId() {
  return GrabMgr::Instance().CurGrabCfgId();
}

std::optional<std::vector<int>> ChallengesProvider::GrabSpotPlaces(int grabCfgId) {
  const GrabMgr::Grab* grab = GrabMgr::Instance().GetGrab(grabCfgId);
  // An unknown grab gives nullopt, while a known grab without spots gives an empty vector, so
  // callers can tell the two apart.
  if (grab == nullptr) return std::nullopt;
  std::vector<int> places;
  // One entry for each spot, in the map's order, without the spot's id. Spots with places 4, 4 and
  // 9 give three entries, as equal places are not merged.
  for (const auto& [spot, info] : grab->dicSpotCfgId2GrabSpot)
    places.push_back(info.grabPlaceCfgId);
  return places;
}

int ChallengesProvider::GrabTotalRewardTimes() {
  return GrabMgr::GetGrabTotalRewardTimes();
}

int ChallengesProvider::GrabRewardTimes() {
  return GrabMgr::Instance().GetRewardTimes();
}

bool ChallengesProvider::EnterGrabMap(int grabCfgId) {
  return GrabMgr::Instance().EnterGrabMap(grabCfgId);
}

bool ChallengesProvider::LeaveGrabMap() {
  return GrabMgr::Instance().LeaveGrabMap();
}

void ChallengesProvider::StartDream(int dreamPlayId) {
  DreamManager::Instance().StartDream(dreamPlayId);
}

void ChallengesProvider::DreamBattelOrRandom(int spotCfgId, int spotType) {
  DreamManager::Instance().DreamBattelOrRandom(spotCfgId, spotType);
}

void ChallengesProvider::EnterNewFloor() {
  DreamManager& dream = DreamManager::Instance();
  // The interface takes no id, so the manager's own IsPlayingDreamPlayId is passed back to it,
  // whatever it holds at the time.
  dream.EnterNewFloor(dream.IsPlayingDreamPlayId);
}

engine::Routine ChallengesProvider::DreamEnd(int spotCfgId) {
  // The manager's routine is handed on to the caller; nothing here waits for it.
  return DreamManager::Instance().DreamEnd(spotCfgId);
}

bool ChallengesProvider::DreamIsSkillLevel() {
  return DreamManager::Instance().IsSkillLevel;
}

// --- The cannibal contest ----------------------------------------------------------------

namespace {
// Fetches the instance at each call, so no reference is kept between calls.
CannibalMgr& Cannibal() {
  return CannibalMgr::Instance();
}
}  // namespace

bool ChallengesProvider::CannibalPickUpSpot(int spotCfgId) {
  return Cannibal().PickUpSpot(spotCfgId);
}

std::string ChallengesProvider::CannibalBattleResult(bool tts) {
  return Cannibal().GetBattleResult(tts);
}

int ChallengesProvider::CannibalStatus() {
  // The status crosses the hub as a plain number, so renumbering the manager's status values
  // changes what callers receive.
  return static_cast<int>(Cannibal().GetStatus());
}

std::int64_t ChallengesProvider::CannibalPrepareLeftTime() {
  return Cannibal().mPrepareLeftTime;
}

std::int64_t ChallengesProvider::CannibalOpenTime() {
  return Cannibal().mOpenTime;
}

bool ChallengesProvider::CannibalEnterPrepare() {
  return Cannibal().EnterPrepare();
}

std::int64_t ChallengesProvider::CannibalContestLeftTime() {
  return Cannibal().mContestLeftTime;
}

std::vector<std::int64_t> ChallengesProvider::CannibalTeamIds() {
  return Cannibal().GetCannibalTeamInfoList();
}

std::optional<hub::IChallenges::CannibalTeam> ChallengesProvider::CannibalTeamInfo(
    std::int64_t teamId) {
  const cannibal::msg::CannibalTeamInfo* t = Cannibal().GetCannibalTeamInfo(teamId);
  if (t == nullptr) return std::nullopt;
  // Copied field by field into the hub's own type, which keeps the message type out of the
  // interface. A field added to the hub's struct stays at its default until it is copied here too.
  CannibalTeam out;
  out.teamId = t->teamId;
  out.leaderName = t->leaderName;
  out.leaderNamePinyin = t->leaderNamePinyin;
  out.memberNum = t->memberNum;
  out.mapItemScore.assign(t->mapItemScore.begin(), t->mapItemScore.end());
  out.combat = t->combat;
  out.inBattle = t->inBattle;
  return out;
}

bool ChallengesProvider::CannibalFight(std::int64_t teamId) {
  return Cannibal().Fight(teamId);
}

bool ChallengesProvider::CannibalLeavePrepare() {
  return Cannibal().LeavePrepare();
}

bool ChallengesProvider::CannibalLeaveContest() {
  return Cannibal().LeaveContest();
}

}  // namespace challenges
