/*
 * Plays one tree per showing: onShow notes the root, listens for its end and starts it, and each
 * way out goes through Hide, with the clean-up in onHide.
 */
#include "features/tasks/SimpleLogicTreePanel.h"

#include <string>

#include "engine/Log.h"
#include "hub/IDialogues.h"
#include "hub/LogicTreeEvent.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

void SimpleLogicTreePanel::OnCreated() {
  View::OnCreated();
  ViewManager::GetInstance().addView(this);
}

void SimpleLogicTreePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast gives null for an empty or differently typed param instead of
  // throwing.
  const int* id = std::any_cast<int>(&param);
  if (id == nullptr || *id <= 0) {
    engine::Log::Warning("[SimpleLogicTreePanel.onShow] shown without a tree: hidden");
    Hide();
    return;
  }
  mLogicTreeCfgId = *id;
  // Joined before PlayShown, so that a tree which ends inside that call still hides the panel.
  Join(LogicTreeEvent::OnReadFinishContent, [this](int root, int) { OnReadFinishContent(root); });
  // A tree stopped before its end (or one that could not play) never reaches it.
  Join(LogicTreeEvent::OnLogicTreeFinish, [this](int root) {
    if (root == mLogicTreeCfgId) Hide();
  });
  HoldRoleControl();
  if (!hub::Dialogues().PlayShown(mLogicTreeCfgId)) {
    engine::Log::Error("[SimpleLogicTreePanel.onShow] the tree " + std::to_string(*id) +
                       " cannot play: hidden");
    Hide();
  }
}

void SimpleLogicTreePanel::OnReadFinishContent(int rootLogicTreeCfgId) {
  if (rootLogicTreeCfgId != mLogicTreeCfgId) return;
  hub::Dialogues().ReadFinishContentFinished(rootLogicTreeCfgId);
  Hide();
}

void SimpleLogicTreePanel::onHide(ui::ViewType) {
  // Given back before the queue moves on, so the next pop-up holds it anew.
  ReleaseRoleControl();
  mLogicTreeCfgId = 0;
  if (ViewQueue* queue = ViewQueue::Instance()) {
    // The current pop-up may be of another kind when this panel hides; without the type check that
    // one would be ended.
    if (queue->IsShowing() && queue->CurViewContext() &&
        queue->CurViewContext()->GetType() == ViewContext::Type::LogicTree)
      queue->HideView();
  }
}
