#include "features/battle/BattleProvider.h"

#include <memory>

#include "config/TaskEnums.h"
#include "engine/SceneObject.h"
#include "features/battle/ActionController.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/FighterController.h"
#include "features/battle/FighterRoster.h"
#include "features/battle/ZhenFaMgr.h"
#include "hub/BattleEvent.h"
#include "hub/PropSources.h"
#include "shell/ProjectUtils.h"

namespace battle {

bool BattleProvider::InBattle() {
  return BattleMgr::Instance().InBattle;
}

bool BattleProvider::IsBattleFinished() {
  return BattleMgr::Instance().IsBattleFinished;
}

bool BattleProvider::JustAfterBattle() {
  return BattleMgr::Instance().JustAfterBattle;
}

void BattleProvider::SetJustAfterBattle(bool value) {
  BattleMgr::Instance().JustAfterBattle = value;
}

int BattleProvider::LastBattleType() {
  return BattleMgr::Instance().BattleType;
}

int BattleProvider::BattleType() {
  return BattleMgr::Instance().BattleType;
}

// The role manager calls this once the map entry after a finished battle is done (and lets a
// waiting guide go on itself); the event is raised here, once per call.
void BattleProvider::BroadBattleFinished() {
  BattleMgr::Instance().BroadBattleFinished();
  BattleEvent::OnBroadBattleFinished.Raise();
}

void BattleProvider::Init(engine::SceneObject* fighterGo) {
  BattleMgr::Instance().Init(fighterGo);
}

void BattleProvider::EnterFailed(int battleCfgId) {
  BattleMgr::Instance().EnterFailed(battleCfgId);
}

void BattleProvider::EnableCamera(bool enable) {
  BattleMgr::Instance().EnableCamera(enable);
}

engine::SceneObject* BattleProvider::Ear() {
  BattleField* field = FighterRoster::Instance().GetBattleField();
  return field != nullptr ? field->Ear.Get() : nullptr;
}

hub::Speaker* BattleProvider::FindSpeaker(int speakerType, int /*id*/) {
  FighterRoster& roster = FighterRoster::Instance();
  msg::FighterInfo* info = nullptr;
  if (speakerType == cfg::LogicTreeSpeakerType::SelfSide)
    info = roster.GetWhiteFighterInfo(1);
  else if (speakerType == cfg::LogicTreeSpeakerType::OtherSide)
    info = roster.GetBlackFighterInfo(1);
  if (info == nullptr) return nullptr;
  return roster.GetFighterController(info->fighterId);
}

ActionController* BattleProvider::GetActionController() {
  return ActionController::Instance();
}

int BattleProvider::CurrentZhenFaId() {
  return ZhenFaMgr::Instance().CurrentZhenFaId();
}

void BattleProvider::AddController() {
  ProjectUtils* utils = ProjectUtils::ins();
  if (utils == nullptr || ActionController::Instance() != nullptr) return;
  utils->Owner().AddComponent<ActionController>();
}

void BattleProvider::Install() {
  hub::Hub::Install<hub::IBattle>(std::make_shared<BattleProvider>(), "battle");
  // The formations' two bonuses in the role's property totals.
  hub::PropSources::Register(hub::PropSource::ZhenFa, [](int propType) {
    return ZhenFaMgr::Instance().GetZhenFaProp(propType);
  });
  hub::PropSources::Register(hub::PropSource::ZhenYan, [](int propType) {
    return ZhenFaMgr::Instance().GetZhenYanProp(propType);
  });
  // The object of the scene controllers is made after the module rows are installed; a test
  // may have made it already.
  AddController();
  ProjectUtils::OnInited.Add(&BattleProvider::AddController);
}

}  // namespace battle
