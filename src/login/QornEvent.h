// QornEvent: what the Qorn account binding reports to its panel, one list per result: the
// server's replies (through QornManager) and the host's cancelled dialogs.
//
// Class-wide engine::Event lists: the panel joins them on show and leaves them on hide. Main
// thread only.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Resets.h"

class QornEvent {
 public:
  // The server bound the account (QornManager::QoRNAccount holds it).
  static inline engine::Event<> OnAccountBind{"QornEvent.OnAccountBind"};
  // The server answered the binding without an account: nothing was bound.
  static inline engine::Event<> OnAccountBindFailed{"QornEvent.OnAccountBindFailed"};
  static inline engine::Event<> OnCancelAccountBind{"QornEvent.OnCancelAccountBind"};
  // The server's text for a code request.
  static inline engine::Event<const std::string&> OnGetAccountBindCaptcha{
      "QornEvent.OnGetAccountBindCaptcha"};
  static inline engine::Event<> OnQoRNInputCanceled{"QornEvent.OnQoRNInputCanceled"};
  static inline engine::Event<> OnQoRNCaptchaInputCanceled{"QornEvent.OnQoRNCaptchaInputCanceled"};

  // Empties every list (tests).
  static void Reset() {
    OnAccountBind.Clear();
    OnAccountBindFailed.Clear();
    OnCancelAccountBind.Clear();
    OnGetAccountBindCaptcha.Clear();
    OnQoRNInputCanceled.Clear();
    OnQoRNCaptchaInputCanceled.Clear();
  }
};
inline const engine::Resets::Entry kQornEventResetEntry{"QornEvent", engine::Resets::kLogin,
                                                        &QornEvent::Reset};
