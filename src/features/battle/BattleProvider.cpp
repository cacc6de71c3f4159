#include "features/battle/BattleProvider.h"

#include <memory>

#include "config/TaskEnums.h"
#include "engine/SceneObject.h"
#include "features/battle/ActionController.h"
#include "features/battle/BattleField.h"
#include "features/battle/FighterController.h"
#include "features/battle/FighterRoster.h"
#include "shell/ProjectUtils.h"

namespace battle {

void BattleProvider::Init(engine::SceneObject* fighterGo) {
  FighterRoster::Instance().Build(fighterGo);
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

void BattleProvider::AddController() {
  ProjectUtils* utils = ProjectUtils::ins();
  if (utils == nullptr || ActionController::Instance() != nullptr) return;
  utils->Owner().AddComponent<ActionController>();
}

void BattleProvider::Install() {
  hub::Hub::Install<hub::IBattle>(std::make_shared<BattleProvider>(), "battle");
  // The object of the scene controllers is made after the module rows are installed; a test
  // may have made it already.
  AddController();
  ProjectUtils::OnInited.Add(&BattleProvider::AddController);
}

}  // namespace battle
