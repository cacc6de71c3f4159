#include "features/battle/BattleProvider.h"

#include <memory>

#include "engine/SceneObject.h"
#include "features/battle/ActionController.h"
#include "shell/ProjectUtils.h"

ActionController* BattleProvider::GetActionController() {
  return ActionController::Instance();
}

void BattleProvider::AddController() {
  ProjectUtils* utils = ProjectUtils::ins();
  if (utils == nullptr || ActionController::Instance() != nullptr) return;
  utils->Owner().AddComponent<ActionController>();
}

void BattleProvider::Install() {
  hub::Hub::Install<hub::IBattle>(std::make_shared<BattleProvider>(), hub::IBattle::kAnsweredBy);
  // The object of the scene controllers is made after the module rows are installed; a test
  // may have made it already.
  AddController();
  ProjectUtils::OnInited.Add(&BattleProvider::AddController);
}
