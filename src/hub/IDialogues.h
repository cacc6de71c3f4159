#pragma once
// IDialogues: what the dialogue tree controller answers: the controller itself (the scene
// component that plays every tree), whether a dialogue tree is still registered (playing),
// stopping one or all, playing a dialogue tree of its own (an NPC chat in a dialog spot),
// playing a shown tree for an owner that waits for its end (a battle's AI action), and the
// owner's acknowledgement of a tree's end.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

class LogicTreeController;

namespace hub {

class IDialogues {
 public:
  static constexpr const char* kProvider = "Dialogues";
  static constexpr const char* kAnsweredBy = "TaskMgr";
  virtual ~IDialogues();  // defined in Hub.cpp, with the vtable and the defaults

  // The controller on the hidden object of the scene controllers; null before it is added.
  virtual LogicTreeController* GetLogicTreeController() { return nullptr; }
  // The tree is registered with the controller: it has not finished yet.
  virtual bool IsRegistered(int /*logicTreeCfgId*/) { return false; }
  // Stops a registered tree; one that is not registered is ignored.
  virtual void Stop(int /*logicTreeCfgId*/) {}
  // Stops every registered tree but the one with that root (0: all of them).
  virtual void StopAllExcept(int /*logicTreeCfgId*/) {}
  // Registers a dialogue tree (type Dialog, not shown) rooted and standing at the tree id, and
  // plays it.
  virtual void PlayDialog(int /*logicTreeCfgId*/) {
    engine::NotAvailable("LogicTreeController.Play");
  }
  // Registers a shown tree of type None rooted and standing at the tree id, and plays it (it
  // stops no other tree). False when nothing plays: LogicTreeEvent.OnLogicTreeFinish will not
  // come for it then.
  virtual bool PlayShown(int /*logicTreeCfgId*/) {
    engine::NotAvailable("LogicTreeController.Play");
    return false;
  }
  // Registers a shown tree of the type (LogicTree::Type) rooted and standing at the tree id,
  // its context the NPC id, and plays it. False when nothing plays.
  virtual bool PlayNpcTree(int /*logicTreeCfgId*/, int /*type*/, int /*npcCfgId*/) {
    engine::NotAvailable("LogicTreeController.Play");
    return false;
  }
  // The type (LogicTree::Type) of the registered tree with that root; -1 when none.
  virtual int TreeType(int /*logicTreeCfgId*/) { return -1; }
  // The node the registered tree with that root stands at; 0 when none.
  virtual int CurrentNode(int /*logicTreeCfgId*/) { return 0; }
  // The owner has handled the end of the tree with that root (LogicTreeEvent.
  // OnReadFinishContent): the tree then finishes. An unregistered tree is ignored.
  virtual void ReadFinishContentFinished(int /*logicTreeCfgId*/) {}
  // Skips the line the playing trees are speaking.
  virtual void SkipTree() { engine::NotAvailable("LogicTreeController.SkipTree"); }
};

// The installed provider, or the defaults above.
IDialogues& Dialogues();

}  // namespace hub
