#pragma once
// IAccountSafety: what the role's secondary password and real-name registration answer.

#include "hub/Hub.h"

namespace hub {

class IAccountSafety {
 public:
  static constexpr const char* kProvider = "AccountSafety";
  static constexpr const char* kAnsweredBy = "realname";
  virtual ~IAccountSafety();  // defined in Hub.cpp, with the vtable and the defaults

  // RealNameMgr.CanRealName: 1 verification running, 3 registered, else not registered.
  virtual int CanRealName() { return 0; }
  // A secondary-password check is pending, and the request to amend it.
  virtual bool PasswordPending() { return false; }
  virtual void SetPasswordAmend(bool /*amend*/) {}
  // The age the server last reported (0 until it does) and this month's spending in whole yuan.
  virtual int Age() { return 0; }
  virtual int MonthRecharge() { return 0; }
};

// The installed provider, or the defaults above.
IAccountSafety& AccountSafety();

}  // namespace hub
