#pragma once
// IDialogues: what the dialogue tree controller answers: whether a dialogue tree is still
// registered (playing), stopping one, and playing a dialogue tree of its own (an NPC chat in a
// dialog spot).

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IDialogues {
 public:
  static constexpr const char* kProvider = "Dialogues";
  static constexpr const char* kAnsweredBy = "tasks";
  virtual ~IDialogues() = default;

  // The tree is registered with the controller: it has not finished yet.
  virtual bool IsRegistered(int /*logicTreeCfgId*/) { return false; }
  // Stops a registered tree; one that is not registered is ignored.
  virtual void Stop(int /*logicTreeCfgId*/) {}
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
