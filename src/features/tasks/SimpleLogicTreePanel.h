#pragma once
// SimpleLogicTreePanel: the queued pop-up that plays one dialogue tree by itself (kind
// LogicTree, LogicTreeViewContext: the task model queues it when a task loop starts).
//
// Shown with the tree's root node id (an int) it holds the role's controller still, registers a
// shown tree of type None rooted and standing at that node and plays it (the dialogue panel
// LogicTreePanel presents it). When the tree reaches its end the panel acknowledges it, so that
// the tree finishes, and hides; it also hides when the tree ends without reaching its end (it
// was stopped, or its root is missing from the table), so that the pop-up never stays open with
// nothing to play. Without a valid id, or without the dialogue-tree player, it hides at once.
// Hiding gives the role's controller back and ends the queue's pop-up.
//
// Main thread only.

#include <any>

#include "shell/SpokenPanel.h"

class SimpleLogicTreePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SimpleLogicTreePanel";

  int LogicTreeCfgId() const { return mLogicTreeCfgId; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}

 private:
  void OnReadFinishContent(int rootLogicTreeCfgId);

  int mLogicTreeCfgId = 0;
};
