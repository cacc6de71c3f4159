#pragma once
// hub::RoleEvent: the role's events that the panels of other subsystems join (the main menu, the
// settings panel, the shared pop-ups). The role subsystem raises them; its own RoleEvent names
// the same lists, so a listener here hears every raise there.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

namespace online::msg {
struct SBindOtherLoginType;
}

namespace hub {

class RoleEvent {
 public:
  // The account actions of the system menu: the client log was uploaded, the gift code was
  // cancelled or answered, another login type was bound (or refused).
  static inline engine::Event<> OnUploadLogFinished{"RoleEvent.OnUploadLogFinished"};
  static inline engine::Event<> OnCancelInputGiftCode{"RoleEvent.OnCancelInputGiftCode"};
  static inline engine::Event<int> OnInputGiftCode{"RoleEvent.OnInputGiftCode"};
  static inline engine::Event<const online::msg::SBindOtherLoginType&> OnBindOtherLogin{
      "RoleEvent.OnBindOtherLogin"};
  // A real-name verification result arrived (1 running, 2 failed, 3 succeeded), and the host's
  // registration page was closed without registering.
  static inline engine::Event<> OnCancelRealName{"RoleEvent.OnCancelRealName"};
  static inline engine::Event<int> OnRealName{"RoleEvent.OnRealName"};
  // The role's controller is held still (false) and released (true): by every panel while it
  // shows, and by the connection manager while it announces a relogin.
  static inline engine::Event<bool> OnRoleControl{"OnlineEvent.OnRoleControl"};

  // Empties every list (tests).
  static void Reset() {
    OnUploadLogFinished.Clear();
    OnCancelInputGiftCode.Clear();
    OnInputGiftCode.Clear();
    OnBindOtherLogin.Clear();
    OnCancelRealName.Clear();
    OnRealName.Clear();
    OnRoleControl.Clear();
  }
};
// The lists live in this header: the entry is here too, so it exists wherever they are used.
inline const engine::Resets::Entry kRoleEventResetEntry{"hub::RoleEvent", engine::Resets::kApp,
                                                        &RoleEvent::Reset};

}  // namespace hub
