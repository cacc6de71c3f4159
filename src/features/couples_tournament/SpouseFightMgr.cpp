/*
 * Sends the tournament's requests and receives the server's messages for the panels. A request
 * returns nothing: its reply arrives later in a handler, which stores what must outlast the
 * message and raises an event for the listeners. Stored data is written before the event is
 * raised, so a listener can read it from the manager at once. Init() joins the handlers, Reset()
 * takes them off and renews the manager, and ClearRoleState() empties the role's data alone.
 */
#include "features/couples_tournament/SpouseFightMgr.h"

#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace spousefight::msg;

namespace couples {

engine::Event<int> SpouseFightEvent::OnApplySpouseFight{"SpouseFightEvent.OnApplySpouseFight"};
engine::Event<int> SpouseFightEvent::OnGoToSpouseFOP{"SpouseFightEvent.OnGoToSpouseFOP"};
engine::Event<const SCheckSpouseBattleRecord&> SpouseFightEvent::OnCheckSpouseBattleRecord{
    "SpouseFightEvent.OnCheckSpouseBattleRecord"};
engine::Event<int> SpouseFightEvent::OnSpouseBet{"SpouseFightEvent.OnSpouseBet"};
engine::Event<> SpouseFightEvent::OnSCheckSpouseHasAppliedTeams{
    "SpouseFightEvent.OnSCheckSpouseHasAppliedTeams"};
engine::Event<> SpouseFightEvent::OnSCheckSpouseRank{"SpouseFightEvent.OnSCheckSpouseRank"};

void SpouseFightEvent::Reset() {
  OnApplySpouseFight.Clear();
  OnGoToSpouseFOP.Clear();
  OnCheckSpouseBattleRecord.Clear();
  OnSpouseBet.Clear();
  OnSCheckSpouseHasAppliedTeams.Clear();
  OnSCheckSpouseRank.Clear();
}

namespace {
// Both resets are entered under kFeatures: one drops the listeners of the events, the other the
// manager's handlers and data.
const engine::Resets::Entry kEventsEntry{"couples::SpouseFightEvent", engine::Resets::kFeatures,
                                         &SpouseFightEvent::Reset};
const engine::Resets::Entry kMgrEntry{"SpouseFightMgr", engine::Resets::kFeatures,
                                      &SpouseFightMgr::Reset};
}  // namespace

SpouseFightMgr& SpouseFightMgr::Instance() {
  static SpouseFightMgr ins;
  return ins;
}

void SpouseFightMgr::Init() {
  // Leaving first makes a second Init() harmless: otherwise the old handlers would stay joined
  // beside the new ones and one message would be handled twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&SpouseFightMgr::OnSApplySpouse),
      Net::JoinHandler(&SpouseFightMgr::OnSGoToSpouse),
      Net::JoinHandler(&SpouseFightMgr::OnSCheckSpouseRank),
      Net::JoinHandler(&SpouseFightMgr::OnSCheckSpouseBattleRecord),
      Net::JoinHandler(&SpouseFightMgr::OnSCheckSpouseHasAppliedTeams),
      Net::JoinHandler(&SpouseFightMgr::OnSSpouseBet),
      Net::JoinHandler(&SpouseFightMgr::OnSSpouseBetrole),
      Net::JoinHandler(&SpouseFightMgr::OnSSpousePlayAudio),
  };
}

void SpouseFightMgr::removeHandlers() {
  // The list holds the functions that undo the joins. It is cleared after they run, so a second
  // call finds nothing to undo.
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void SpouseFightMgr::Reset() {
  SpouseFightMgr& ins = Instance();
  // This must come before the assignment, which replaces leaveHandlers_ and with it the only means
  // of taking the joined handlers off.
  ins.removeHandlers();
  ins = SpouseFightMgr();
}

void SpouseFightMgr::ClearRoleState() {
  mSpouseFight = 0;
  mBetrole = 0;
  spouseRankList.clear();
  spouseApplyinfoList.clear();
}

// --- Requests --------------------------------------------------------------------------------

void SpouseFightMgr::ApplySpouse() {
  // The template argument names the reply type that belongs to the request.
  OnlineMgr::Ins().Send<SApplySpouse>(CApplySpouse{});
}

void SpouseFightMgr::CheckSpouseHasAppliedTeams() {
  OnlineMgr::Ins().Send<SCheckSpouseHasAppliedTeams>(CCheckSpouseHasAppliedTeams{});
}

void SpouseFightMgr::GoToSpouse() {
  OnlineMgr::Ins().Send<SGoToSpouse>(CGoToSpouse{});
}

void SpouseFightMgr::CheckSpouseRank() {
  OnlineMgr::Ins().Send<SCheckSpouseRank>(CCheckSpouseRank{});
}

void SpouseFightMgr::CheckSpouseBattleRecord(int spousefight) {
  CCheckSpouseBattleRecord req;
  req.fight = spousefight;
  OnlineMgr::Ins().Send<SCheckSpouseBattleRecord>(req);
}

void SpouseFightMgr::SpouseBet(int spousefight, std::int64_t leaderid) {
  CSpouseBet req;
  req.fight = spousefight;
  req.betleaderid = leaderid;
  OnlineMgr::Ins().Send<SSpouseBet>(req);
}

// --- Handlers --------------------------------------------------------------------------------

void SpouseFightMgr::OnSApplySpouse(const SApplySpouse& msg) {
  if (!SpouseFightEvent::OnApplySpouseFight.Empty())
    SpouseFightEvent::OnApplySpouseFight.Raise(msg.result);
}

void SpouseFightMgr::OnSGoToSpouse(const SGoToSpouse& msg) {
  // The stage is stored whatever the result says, and before the event, so a panel opened by a
  // listener already asks for the right bracket.
  mSpouseFight = msg.spousefight;
  if (!SpouseFightEvent::OnGoToSpouseFOP.Empty())
    SpouseFightEvent::OnGoToSpouseFOP.Raise(msg.result);
}

void SpouseFightMgr::OnSCheckSpouseRank(const SCheckSpouseRank& msg) {
  // The event carries no data, so the list is copied here and listeners read it from the manager.
  // A new reply replaces the old list whole, and an empty one empties it.
  spouseRankList = std::vector<SpouseRank>(msg.listrank);
  if (!SpouseFightEvent::OnSCheckSpouseRank.Empty()) SpouseFightEvent::OnSCheckSpouseRank.Raise();
}

void SpouseFightMgr::OnSCheckSpouseBattleRecord(const SCheckSpouseBattleRecord& msg) {
  // The record is not kept: listeners get a reference to the message and must copy what they need
  // later. With no listener the reply is dropped.
  if (!SpouseFightEvent::OnCheckSpouseBattleRecord.Empty())
    SpouseFightEvent::OnCheckSpouseBattleRecord.Raise(msg);
}

void SpouseFightMgr::OnSCheckSpouseHasAppliedTeams(const SCheckSpouseHasAppliedTeams& msg) {
  spouseApplyinfoList = std::vector<SpouseApplyinfo>(msg.listteaminfo);
  if (!SpouseFightEvent::OnSCheckSpouseHasAppliedTeams.Empty())
    SpouseFightEvent::OnSCheckSpouseHasAppliedTeams.Raise();
}

void SpouseFightMgr::OnSSpouseBet(const SSpouseBet& msg) {
  // Only the result is passed on; mBetrole is not touched here but in the handler below.
  if (!SpouseFightEvent::OnSpouseBet.Empty()) SpouseFightEvent::OnSpouseBet.Raise(msg.betresult);
}

void SpouseFightMgr::OnSSpouseBetrole(const SSpouseBetrole& msg) {
  // Stored without an event, so a reader sees the new value when it next asks for it.
  mBetrole = msg.betrole;
}

void SpouseFightMgr::OnSSpousePlayAudio(const SSpousePlayAudio& msg) {
  if (!SpouseFightEvent::OnSpousePlayAudio.Empty())
    SpouseFightEvent::OnSpousePlayAudio.Raise(msg.play);
}

}  // namespace couples
