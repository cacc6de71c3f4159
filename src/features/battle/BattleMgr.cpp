// BattleMgr: the state, the queries, the inputs and the acknowledgements. The handlers of the
// server's messages are in BattleMgrHandlers.cpp.
#include "features/battle/BattleMgr.h"

#include <string>

#include "audio/TTSController.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "features/battle/ActionController.h"
#include "features/battle/ActionEnd.h"
#include "features/battle/BalanceWorkflow.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleRecord.h"
#include "features/battle/BattleTypeTable.h"
#include "net/BloodyMsg.h"
#include "features/battle/FighterRoster.h"
#include "features/battle/TrickWorkflow.h"
#include "hub/BattleEvent.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"

namespace battle {

namespace {

void ResetBattleMgr() {
  BattleMgr::Instance().Reset();
}

// Nothing in this file calls ResetBattleMgr directly; this entry hands its address to Resets.
const engine::Resets::Entry kResetEntry("BattleMgr", engine::Resets::kFeatures + 1,
                                        &ResetBattleMgr);

}  // namespace

BattleMgr::BattleMgr() = default;
BattleMgr::~BattleMgr() = default;

BattleMgr& BattleMgr::Instance() {
  static BattleMgr instance;
  return instance;
}

// --- Life cycle ----------------------------------------------------------------------------------

void BattleMgr::initActions() {
  mActionController = ActionController::Instance();
  if (mActionController == nullptr) {
    engine::Log::Error("[BattleMgr.initActions]no action controller");
    mActionRootSerialId = mActionSerialId = mActionSerialId2 = 0;
    return;
  }
  // Removes what an earlier battle may have left before the new tree is built.
  mActionController->Clear();
  // The tree is a root serial holding a parallel, which holds two serials that run side by side.
  // Ids are kept instead of pointers, so an action that has been cleared is looked up and not
  // found.
  auto root = mActionController->CreateSerialAction(0);
  auto parallel = mActionController->CreateParallelAction(true, root->ID());
  auto a = mActionController->CreateSerialAction(parallel->ID());
  auto b = mActionController->CreateSerialAction(parallel->ID());
  // Only the parallel is complete, since its two branches are fixed. The root and the branches
  // stay open for actions added during the battle, until FinishAction() closes them.
  parallel->SetIsFinishFillData(true);
  mActionRootSerialId = root->ID();
  mActionSerialId = a->ID();
  mActionSerialId2 = b->ID();
}

void BattleMgr::release() {
  if (TTSController* tts = TTSController::Instance()) tts->StopSynthesis();
  // The live controller: the one taken earlier may have gone with its object.
  mActionController = ActionController::Instance();
  if (mActionController != nullptr) mActionController->Clear();
  // The fighters go after the actions, because actions look fighters up while they run.
  FighterRoster::Instance().Release();
  mDicLeftTrickTimes.clear();
}

void BattleMgr::BroadBattleFinished() {
  InBattle = false;
  // The id is set to -1 after sending, so a second call sends nothing. InBattle is cleared in
  // either case.
  if (mBattleId >= 1) {
    msg::CBroadBattleFinished m;
    m.battleId = mBattleId;
    OnlineMgr::Ins().Send(m);
    mBattleId = -1;
  }
}

// Counts one workflow off and, once the battle is over and none is left, adds the result. If the
// battle ends with two outstanding, the first call leaves 1 and returns; the second reaches 0 and
// goes on.
void BattleMgr::FinishAction() {
  --mAfterResultWorkflowNum;
  if (mAfterResultWorkflowNum > 0 || !IsBattleFinished) return;
  if (mActionController == nullptr) return;
  // The result hangs under the root, behind the parallel, so it plays after both branches have
  // finished.
  auto result = mActionController->CreateAction(Oskaro::Action::Type::Result, mActionRootSerialId);
  if (auto* r = dynamic_cast<ActionResult*>(result.get()); r != nullptr && mBattleResult)
    r->Init(*mBattleResult);
  // Closed only now that the result has been added. The branches have to be closed too, or the
  // parallel would not end and the root would not reach the result. This also happens when there
  // was no mBattleResult to pass on.
  for (int id : {mActionSerialId, mActionSerialId2, mActionRootSerialId}) {
    if (Oskaro::Action* action = mActionController->GetAction(id))
      action->SetIsFinishFillData(true);
  }
}

void BattleMgr::Summon(const msg::FighterInfo& fighterInfo) {
  BattleEvent::OnSummon.Raise(fighterInfo.fighterId);
  FighterRoster& roster = FighterRoster::Instance();
  // The summon message registered the record already; its action only places it.
  if (msg::FighterInfo* info = roster.GetFighterInfo(fighterInfo.fighterId)) {
    // Places the fighter from the registered record, not from the message, so changes made to the
    // record since are kept. A seat of 0 or less is no place on the field, and no controller is
    // created for it.
    if (info->seat > 0) roster.createFighterController(*info);
    return;
  }
  roster.Summon(fighterInfo);
}

void BattleMgr::EnableCamera(bool enable) {
  if (!InBattle) return;
  BattleField* field = GetBattleField();
  // A scene may lack the camera object, so the handle is tested before use.
  if (field == nullptr || !field->CameraGo) return;
  field->CameraGo->SetActive(enable);
}

void BattleMgr::SetBattleForTest(int battleId, int battleCfgId, int battleType, int round) {
  mBattleId = battleId;
  BattleCfgId = battleCfgId;
  BattleType = battleType;
  Round = round;
}

// --- Inputs and acknowledgements
// ------------------------------------------------------------------

void BattleMgr::CastTrick(int trickCfgId, int targetSeat, bool hasGain, float maxDb, float avgDb) {
  msg::CCastTrick m;
  m.trickCfgId = trickCfgId;
  m.targetSeat = targetSeat;
  m.hasGain = hasGain;
  // The parameters arrive as maxDb, then avgDb. Both are floats, so a caller that swaps them still
  // compiles.
  m.avgDb = avgDb;
  m.maxDb = maxDb;
  OnlineMgr::Ins().Send(m);
}

void BattleMgr::Surrender() {
  if (!InBattle) {
    engine::Log::Info("[BattleMgr.Surrender] not in battle, can not surrender");
    return;
  }
  const cfg::BattleCfg* battle = cfg::BattleCfg::Get(BattleCfgId);
  // Whether a battle may be surrendered comes from its config row; an unknown battle id counts as
  // not allowed.
  if (battle == nullptr || !battle->canSurrender) {
    engine::Log::Info("[BattleMgr.Surrender] do not allow surrender, battleCfgId=" +
                      std::to_string(BattleCfgId));
    return;
  }
  if (hub::Team().GetTeamState() == hub::ITeam::TeamMember) {
    engine::Log::Info("[BattleMgr.Surrender] team member can not surrender");
    return;
  }
  OnlineMgr::Ins().Send<msg::SSurrender>(msg::CSurrender{});
}

// Sends a request and leaves Auto itself unchanged. The switch is ignored in rounds 1 and 2 of the
// guide battle and in round 1 of the gain battle, and when the wanted state is already set.
void BattleMgr::SetBattleAuto(bool autoFight) {
  if (!AutoOpened) return;
  if (IsGuideBattle() && Round < 3) return;
  if (IsGainBattle() && Round < 2) return;
  if (Auto == autoFight) return;
  msg::CSetBattleAuto m;
  m.autoFight = autoFight;
  OnlineMgr::Ins().Send<msg::SSetBattleAuto>(m);
}

void BattleMgr::ResetBattleAFK() {
  // Only a player marked AFK in a battle still running has anything to reset, so other calls send
  // nothing.
  if (!AFK || IsBattleFinished) return;
  OnlineMgr::Ins().Send<msg::SResetBattleAFK>(msg::CResetBattleAFK{});
}

void BattleMgr::BloodyRewardTipsFinished() {
  if (!InBattle) {
    engine::Log::Info("[BattleMgr.BloodyRewardTipsFinished] even not in battle");
    return;
  }
  if (BattleType != msg::BattleType::Bloody) {
    engine::Log::Info("[BattleMgr.BloodyRewardTipsFinished] not in bloody battle");
    return;
  }
  OnlineMgr::Ins().Send(bloody::msg::CBloodyRewardTipsFinished{});
}

void BattleMgr::IntroFinished() {
  OnlineMgr::Ins().Send(msg::CIntroFinished{});
}

void BattleMgr::OpeningFinished() {
  OnlineMgr::Ins().Send(msg::COpeningFinished{});
}

void BattleMgr::PlayFinished() {
  msg::CPlayFinished m;
  // Carries the value Round has at the time of the call, so call this before Round moves on.
  m.round = Round;
  OnlineMgr::Ins().Send(m);
}

// --- Queries
// ----------------------------------------------------------------------------------------

FighterRoster& BattleMgr::Roster() {
  return FighterRoster::Instance();
}
msg::FighterInfo* BattleMgr::GetFighterInfo(std::int64_t fighterId) {
  return Roster().GetFighterInfo(fighterId);
}
msg::FighterInfo* BattleMgr::GetWhiteFighterInfo(int seat) {
  return Roster().GetWhiteFighterInfo(seat);
}
msg::FighterInfo* BattleMgr::GetBlackFighterInfo(int seat) {
  return Roster().GetBlackFighterInfo(seat);
}
msg::FighterInfo* BattleMgr::GetSelfFighterInfo(int seat) {
  return Roster().GetSelfFighterInfo(seat);
}
msg::FighterInfo* BattleMgr::GetEnemyFighterInfo(int seat) {
  return Roster().GetEnemyFighterInfo(seat);
}
// Null when the user's role has no fighter in this battle; ActionTrick::play() takes that as the
// sign of a watcher.
msg::FighterInfo* BattleMgr::GetOwnFighterInfo() {
  return Roster().GetFighterInfo(hub::Role().RoleId());
}

// Lists the seats of living fighters in ascending order; side 0 is white, any other value black.
// With white fighters in seats 1 and 3 and the one in 3 dead, side 0 gives {1}.
std::vector<int> BattleMgr::GetAvailableSeats(int side) {
  std::vector<int> seats;
  for (int seat = 1; seat <= BattleField::kSeats; ++seat) {
    msg::FighterInfo* info = side == 0 ? GetWhiteFighterInfo(seat) : GetBlackFighterInfo(seat);
    if (info != nullptr && !info->dead) seats.push_back(seat);
  }
  return seats;
}
std::vector<int> BattleMgr::GetAvailableWhiteSeats() {
  return GetAvailableSeats(0);
}
std::vector<int> BattleMgr::GetAvailableBlackSeats() {
  return GetAvailableSeats(1);
}
std::vector<int> BattleMgr::GetSelfAvailableSeats() {
  return GetAvailableSeats(GetSelfSide());
}
std::vector<int> BattleMgr::GetEnemyAvailableSeats() {
  return GetAvailableSeats(GetSelfSide() == 0 ? 1 : 0);
}
int BattleMgr::GetSelfSide() const {
  return FighterRoster::Instance().GetSelfSide();
}
const std::set<std::int64_t>& BattleMgr::GetSelfFighterIds() const {
  return FighterRoster::Instance().GetSelfFighterIds();
}
const std::set<std::int64_t>& BattleMgr::GetEnemyFighterIds() const {
  return FighterRoster::Instance().GetEnemyFighterIds();
}
FighterController* BattleMgr::GetFighterController(std::int64_t fighterId) {
  return Roster().GetFighterController(fighterId);
}
BattleField* BattleMgr::GetBattleField() {
  return Roster().GetBattleField();
}
int BattleMgr::GetLeftTrickTimes(int trickCfgId) const {
  // A trick without an entry has 0 uses left. The lookup uses find() because operator[] would
  // insert an entry and cannot be used in a const method.
  auto it = mDicLeftTrickTimes.find(trickCfgId);
  return it == mDicLeftTrickTimes.end() ? 0 : it->second;
}
// Busy means that the first branch, mActionSerialId, still has children; the second branch is not
// looked at. A missing controller, or an id that no longer names a serial, counts as idle.
bool BattleMgr::PlaybackBusy() const {
  ActionController* controller = ActionController::Instance();
  if (controller == nullptr) return false;
  auto* serial = dynamic_cast<ActionSerial*>(controller->GetAction(mActionSerialId));
  return serial != nullptr && !serial->Children().empty();
}

bool BattleMgr::IsGuideBattle() const {
  return BattleCfgId == cfg::Consts::BATTLE_CFG_ID_GUIDE;
}
bool BattleMgr::IsGainBattle() const {
  return BattleCfgId == cfg::Consts::BATTLE_CFG_ID_GAIN;
}

// This and the two methods below only forward, so a change to how battle types are judged belongs
// in BattleTypeTable.
std::string BattleMgr::getBattleType(int battleType, int battleCfgId, bool isTTS) {
  return BattleTypeTable::getBattleType(battleType, battleCfgId, isTTS);
}
bool BattleMgr::BattleTypeIsPk(int battleType) {
  return BattleTypeTable::BattleTypeIsPk(battleType);
}
bool BattleMgr::getBattleTypeIsRecord(int battleType) {
  return BattleTypeTable::getBattleTypeIsRecord(battleType);
}

}  // namespace battle
