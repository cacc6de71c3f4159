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
  static engine::Event<> OnAccountBind;
  // The server answered the binding without an account: nothing was bound.
  static engine::Event<> OnAccountBindFailed;
  static engine::Event<> OnCancelAccountBind;
  // The server's text for a code request.
  static engine::Event<const std::string&> OnGetAccountBindCaptcha;
  static engine::Event<> OnQoRNInputCanceled;
  static engine::Event<> OnQoRNCaptchaInputCanceled;

  // Empties every list (tests).
  static void Reset();
};
