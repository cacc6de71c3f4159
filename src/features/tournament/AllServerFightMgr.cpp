/*
 * Carries the tournament's traffic between the server and the panels. A request method fills a
 * message and hands it to OnlineMgr; the reply comes back later to one of the handlers joined in
 * Init, which raises the matching event for whichever panel is listening. Little is held between
 * the two: the stage, the watched battle and the session count, all shared through the single
 * instance. Init has to run before a reply can reach these handlers.
 */
#include "features/tournament/AllServerFightMgr.h"

#include <string>

#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IAccountSafety.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace allserverfight::msg;

namespace tournament {

engine::Event<int> AllServerFightEvent::OnApplyAllServerFight{
    "AllServerFightEvent.OnApplyAllServerFight"};
engine::Event<int> AllServerFightEvent::OnGoToFOP{"AllServerFightEvent.OnGoToFOP"};
engine::Event<const SCheckBattleRecord&> AllServerFightEvent::OnCheckfight{
    "AllServerFightEvent.OnCheckfight"};
engine::Event<const SCheckRank&> AllServerFightEvent::OnCheckRank{
    "AllServerFightEvent.OnCheckRank"};
engine::Event<const SCheckHasAppliedTeams&> AllServerFightEvent::OnCheckAppliedTeams{
    "AllServerFightEvent.OnCheckAppliedTeams"};
engine::Event<int> AllServerFightEvent::OnBet{"AllServerFightEvent.OnBet"};
engine::Event<std::int64_t> AllServerFightEvent::OnBetRole{"AllServerFightEvent.OnBetRole"};
engine::Event<const SPreGuard&> AllServerFightEvent::OnPreGuard{"AllServerFightEvent.OnPreGuard"};
engine::Event<int> AllServerFightEvent::OnGuard{"AllServerFightEvent.OnGuard"};

void AllServerFightEvent::Reset() {
  OnApplyAllServerFight.Clear();
  OnGoToFOP.Clear();
  OnCheckfight.Clear();
  OnCheckRank.Clear();
  OnCheckAppliedTeams.Clear();
  OnBet.Clear();
  OnBetRole.Clear();
  OnPreGuard.Clear();
  OnGuard.Clear();
}

namespace {
// These entries give the two Reset functions to engine::Resets while statics are constructed. They
// hold only function addresses, so registering does not itself build the manager.
const engine::Resets::Entry kEventsEntry{"tournament::AllServerFightEvent",
                                         engine::Resets::kFeatures, &AllServerFightEvent::Reset};
const engine::Resets::Entry kMgrEntry{"AllServerFightMgr", engine::Resets::kFeatures,
                                      &AllServerFightMgr::Reset};
}  // namespace

AllServerFightMgr& AllServerFightMgr::Instance() {
  static AllServerFightMgr ins;
  return ins;
}

void AllServerFightMgr::Init() {
  // A second Init first leaves the handlers of the one before; otherwise both sets would stay
  // joined and one reply would raise its event twice.
  removeHandlers();
  // Each join yields a function that undoes it. They are kept because removeHandlers has no other
  // way to leave.
  leaveHandlers_ = {
      Net::JoinHandler(&AllServerFightMgr::OnSApplyAllServerFight),
      Net::JoinHandler(&AllServerFightMgr::OnSGoToFOP),
      Net::JoinHandler(&AllServerFightMgr::OnSCheckRank),
      Net::JoinHandler(&AllServerFightMgr::OnSCheckFight),
      Net::JoinHandler(&AllServerFightMgr::OnSCheckAppiedTeams),
      Net::JoinHandler(&AllServerFightMgr::OnSFight),
      Net::JoinHandler(&AllServerFightMgr::OnSBet),
      Net::JoinHandler(&AllServerFightMgr::OnSBetRole),
      Net::JoinHandler(&AllServerFightMgr::OnSPlayAudio),
      Net::JoinHandler(&AllServerFightMgr::OnSPreGuard),
      Net::JoinHandler(&AllServerFightMgr::OnSGuard),
  };
}

void AllServerFightMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void AllServerFightMgr::Reset() {
  AllServerFightMgr& ins = Instance();
  // Has to come before the assignment: that replaces leaveHandlers_ with an empty list, and the
  // handlers still joined could then no longer be left.
  ins.removeHandlers();
  ins = AllServerFightMgr();
}

void AllServerFightMgr::ClearRoleState() {
  fight = 0;
  battleId_ = 0;
  // The count goes up instead of back to 0, so a panel that stored the earlier number sees a
  // difference at its next showing and drops what it holds. The handlers stay joined.
  ++session_;
}

// --- Requests --------------------------------------------------------------------------------

void AllServerFightMgr::ApplyFight() {
  OnlineMgr::Ins().Send<SApplyFight>(CApplyFight{});
}

void AllServerFightMgr::GoToFOP() {
  OnlineMgr::Ins().Send<SGoToFOP>(CGoToFOP{});
}

void AllServerFightMgr::CheckFight(int stage) {
  CCheckBattleRecord req;
  req.fight = stage;
  OnlineMgr::Ins().Send<SCheckBattleRecord>(req);
}

void AllServerFightMgr::CheckRank() {
  OnlineMgr::Ins().Send<SCheckRank>(CCheckRank{});
}

// True means only that the request was handed over for sending; the server's verdict arrives later
// through OnSBet.
bool AllServerFightMgr::Bet(int stage, std::int64_t roleid) {
  if (hub::AccountSafety().PasswordPending()) {
    engine::Log::Info("[AllServerFightMgr.Bet] the secondary password awaits verification");
    return false;
  }
  CBet req;
  req.fight = stage;
  req.betleaderid = roleid;
  OnlineMgr::Ins().Send<SBet>(req);
  return true;
}

void AllServerFightMgr::CheckAppiedTeams() {
  OnlineMgr::Ins().Send<SCheckHasAppliedTeams>(CCheckHasAppliedTeams{});
}

void AllServerFightMgr::PreGuard() {
  OnlineMgr::Ins().Send<SPreGuard>(CPreGuard{});
}

void AllServerFightMgr::Guard(int battleId) {
  // Stored before any answer, so QuitGuard names this battle even if the server replies that it
  // has ended: after Guard(7), QuitGuard sends 7.
  battleId_ = battleId;
  CGuard req;
  req.battleId = battleId;
  OnlineMgr::Ins().Send<SGuard>(req);
}

void AllServerFightMgr::QuitGuard() {
  CQuitGuard req;
  req.battleId = battleId_;
  // No reply type is named here, unlike in the other requests, because the server does not answer
  // this one.
  OnlineMgr::Ins().Send(req);
}

// --- Handlers --------------------------------------------------------------------------------

void AllServerFightMgr::OnSApplyAllServerFight(const SApplyFight& msg) {
  AllServerFightEvent::OnApplyAllServerFight.Raise(msg.applyresult);
}

void AllServerFightMgr::OnSGoToFOP(const SGoToFOP& msg) {
  // Set before the event is raised, so a listener that calls GetFight during the call already
  // reads the new stage.
  fight = msg.fight;
  AllServerFightEvent::OnGoToFOP.Raise(msg.goFOPresult);
}

void AllServerFightMgr::OnSCheckRank(const SCheckRank& msg) {
  AllServerFightEvent::OnCheckRank.Raise(msg);
}

void AllServerFightMgr::OnSCheckFight(const SCheckBattleRecord& msg) {
  AllServerFightEvent::OnCheckfight.Raise(msg);
}

void AllServerFightMgr::OnSCheckAppiedTeams(const SCheckHasAppliedTeams& msg) {
  AllServerFightEvent::OnCheckAppliedTeams.Raise(msg);
}

// The push raises no event: a panel learns of the new stage when it next calls GetFight.
void AllServerFightMgr::OnSFight(const SFight& msg) {
  fight = msg.fight;
  engine::Log::Info("OnSFight=====" + std::to_string(fight));
}

void AllServerFightMgr::OnSBet(const SBet& msg) {
  AllServerFightEvent::OnBet.Raise(msg.betresult);
}

void AllServerFightMgr::OnSBetRole(const SBetrole& msg) {
  AllServerFightEvent::OnBetRole.Raise(msg.betrole);
}

void AllServerFightMgr::OnSPlayAudio(const SPlayAudio& msg) {
  // OnPlayAudio is inherited from the hub's class of the same name, so listeners that know only
  // the hub hear it too.
  AllServerFightEvent::OnPlayAudio.Raise(msg.play);
}

void AllServerFightMgr::OnSPreGuard(const SPreGuard& msg) {
  AllServerFightEvent::OnPreGuard.Raise(msg);
}

void AllServerFightMgr::OnSGuard(const SGuard& msg) {
  AllServerFightEvent::OnGuard.Raise(msg.guardresult);
}

}  // namespace tournament
