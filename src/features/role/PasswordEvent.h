#pragma once
// PasswordEvent: the secondary password's class-wide event lists, raised by the password
// manager (the server's replies) and by the host dialogs' answers; the password panel joins
// them while it shows. Raising an empty list does nothing.
//
// Main thread only.

#include "engine/Event.h"

class PasswordEvent {
 public:
  // SPreparePassword's result.
  static engine::Event<int> OnPreparePassword;
  // The host's new-password dialog was cancelled.
  static engine::Event<> OnCancelInputPassword;
  // The new-password entries were refused before sending: 1 they differ, 2 one of them is not
  // six characters long.
  static engine::Event<int> OnPasswordDiff;
  // SPassword's result.
  static engine::Event<int> OnPassword;
  // The host's password check was cancelled.
  static engine::Event<> OnCancelVerifyPassword;
  // SVerifyPassword's result.
  static engine::Event<int> OnVerifyPassword;

  // Empties every list (tests).
  static void Reset();
};
