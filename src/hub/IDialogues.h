#pragma once
// IDialogues: what the dialogue tree controller answers: the controller itself (the scene
// component that plays every tree), whether a dialogue tree is still registered (playing),
// stopping one or all, and playing a dialogue tree of its own (an NPC chat in a dialog spot).

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

class LogicTreeController;

namespace hub {

class IDialogues {
 public:
  static constexpr const char* kProvider = "Dialogues";
  static constexpr const char* kAnsweredBy = "TaskMgr";
  virtual ~IDialogues() = default;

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
};

// The installed provider, or the defaults above.
inline IDialogues& Dialogues() {
  return Hub::Get<IDialogues>();
}

}  // namespace hub
