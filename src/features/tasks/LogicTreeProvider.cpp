/*
 * Answers the hub's dialogue calls by passing them to LogicTreeController::Instance(), which is
 * looked up anew in each call, so the provider keeps no state and can be installed before the
 * controller exists. The three Play methods build a LogicTree, register it and start it by its id.
 * Install puts the provider in the hub and hooks AddController to ProjectUtils::OnInited.
 */
#include "features/tasks/LogicTreeProvider.h"

#include <memory>

#include "engine/SceneObject.h"
#include "features/tasks/LogicTreeController.h"
#include "shell/ProjectUtils.h"

LogicTreeController* LogicTreeProvider::GetLogicTreeController() {
  return LogicTreeController::Instance();
}

// False stands both for an unknown id and for a controller that does not exist yet.
bool LogicTreeProvider::IsRegistered(int logicTreeCfgId) {
  LogicTreeController* c = LogicTreeController::Instance();
  return c != nullptr && c->GetLogicTree(logicTreeCfgId) != nullptr;
}

void LogicTreeProvider::Stop(int logicTreeCfgId) {
  if (LogicTreeController* c = LogicTreeController::Instance()) c->Stop(logicTreeCfgId);
}

void LogicTreeProvider::StopAllExcept(int logicTreeCfgId) {
  if (LogicTreeController* c = LogicTreeController::Instance()) c->StopAllExcept(logicTreeCfgId);
}

// Plays a tree with show set to false, which LogicTreePanel passes over in OnLogicTreeStart, so
// the chatter leaves the panel to its present tree.
void LogicTreeProvider::PlayDialog(int logicTreeCfgId) {
  LogicTreeController* c = LogicTreeController::Instance();
  if (c == nullptr) {
    engine::NotAvailable("LogicTreeController.Play");
    return;
  }
  auto tree = std::make_shared<LogicTree>();
  tree->type = LogicTree::Type::Dialog;
  tree->show = false;
  tree->rootLogicTreeId = logicTreeCfgId;
  tree->currentLogicTreeId = logicTreeCfgId;
  // Play receives just the id, so the tree has to be registered under that id first.
  c->AddLogicTree(tree);
  c->Play(logicTreeCfgId);
}

// True means that the tree was handed to the controller; the outcome of Play itself is not
// examined.
bool LogicTreeProvider::PlayShown(int logicTreeCfgId) {
  LogicTreeController* c = LogicTreeController::Instance();
  if (c == nullptr) {
    engine::NotAvailable("LogicTreeController.Play");
    return false;
  }
  auto tree = std::make_shared<LogicTree>();
  tree->type = LogicTree::Type::None;
  tree->show = true;
  tree->rootLogicTreeId = logicTreeCfgId;
  tree->currentLogicTreeId = logicTreeCfgId;
  c->AddLogicTree(tree);
  c->Play(logicTreeCfgId);
  return true;
}

// The caller passes the number of a LogicTree::Type value, and TreeType gives the same number back
// while the tree is registered. The NPC's id travels with the tree as its context.
bool LogicTreeProvider::PlayNpcTree(int logicTreeCfgId, int type, int npcCfgId) {
  LogicTreeController* c = LogicTreeController::Instance();
  if (c == nullptr) {
    engine::NotAvailable("LogicTreeController.Play");
    return false;
  }
  auto tree = std::make_shared<LogicTree>();
  tree->type = static_cast<LogicTree::Type>(type);
  tree->show = true;
  tree->rootLogicTreeId = logicTreeCfgId;
  tree->currentLogicTreeId = logicTreeCfgId;
  tree->context = npcCfgId;
  c->AddLogicTree(tree);
  c->Play(logicTreeCfgId);
  return true;
}

// Returns -1 when there is no controller or no such tree.
int LogicTreeProvider::TreeType(int logicTreeCfgId) {
  LogicTreeController* c = LogicTreeController::Instance();
  std::shared_ptr<LogicTree> tree = c != nullptr ? c->GetLogicTree(logicTreeCfgId) : nullptr;
  return tree ? static_cast<int>(tree->type) : -1;
}

// Returns 0 when there is no tree to ask, so a caller should read 0 as "no current node".
int LogicTreeProvider::CurrentNode(int logicTreeCfgId) {
  LogicTreeController* c = LogicTreeController::Instance();
  std::shared_ptr<LogicTree> tree = c != nullptr ? c->GetLogicTree(logicTreeCfgId) : nullptr;
  return tree ? tree->currentLogicTreeId : 0;
}

void LogicTreeProvider::ReadFinishContentFinished(int logicTreeCfgId) {
  if (LogicTreeController* c = LogicTreeController::Instance())
    c->ReadFinishContentFinished(logicTreeCfgId);
}

void LogicTreeProvider::SkipTree() {
  if (LogicTreeController* c = LogicTreeController::Instance()) c->SkipTree();
}

// Can be called repeatedly: Install calls it directly and OnInited may call it again, and an
// existing instance ends the second call.
void LogicTreeProvider::AddController() {
  ProjectUtils* utils = ProjectUtils::ins();
  if (utils == nullptr || LogicTreeController::Instance() != nullptr) return;
  utils->Owner().AddComponent<LogicTreeController>();
}

void LogicTreeProvider::Install() {
  hub::Hub::Install<hub::IDialogues>(std::make_shared<LogicTreeProvider>(),
                                     hub::IDialogues::kAnsweredBy);
  // The object of the scene controllers is made after the module rows are installed; a test
  // may have made it already.
  AddController();
  ProjectUtils::OnInited.Add(&LogicTreeProvider::AddController);
}
