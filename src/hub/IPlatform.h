#pragma once
// IPlatform: what the platform layer and the account service of the login road answer: the
// platform and channel, readiness, the stored-login check that leads on from the opening panel,
// and the account's flags.

#include <string>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IPlatform {
 public:
  static constexpr const char* kProvider = "Platform";
  static constexpr const char* kAnsweredBy = "login";
  virtual ~IPlatform();  // defined in Hub.cpp, with the vtable and the defaults

  // The platform layer has started (its answer may be waited for at the splash).
  virtual bool IsReady() { return true; }
  // A platform build (a platform is set), not the test platform.
  virtual bool IsPlatformBuild() { return false; }
  // 0 test platform, 2 Android.
  virtual int PlatformId() { return 0; }
  // The client's distribution channel.
  virtual std::string Channel() {
    engine::NotAvailable("PlatformMgr.Channel");
    return {};
  }
  // Checks the stored login and leads on to the login panel or the choice of login method.
  virtual void CheckToken() { engine::NotAvailable("AuthMgr.CheckToken"); }
  // The account is a GM account.
  virtual bool IsGmAccount() { return false; }
  // The account is bound to a permit.
  virtual bool PermitBind() { return false; }
  // Start the host's WeChat or SMS login; false when nothing was started (no answer will come).
  virtual bool WXLogin() {
    engine::NotAvailable("PlatformMgr.WXLogin");
    return false;
  }
  virtual bool SMSLogin() {
    engine::NotAvailable("SMSLogin.Login");
    return false;
  }
};

// The installed provider, or the defaults above.
IPlatform& Platform();

}  // namespace hub
