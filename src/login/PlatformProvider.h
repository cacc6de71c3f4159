#pragma once
// PlatformProvider: the login road's answers to the hub's platform questions, from the platform
// manager and the account service at each call.

#include "hub/IPlatform.h"

namespace login {

class PlatformProvider : public hub::IPlatform {
 public:
  bool IsReady() override;
  bool IsPlatformBuild() override;
  int PlatformId() override;
  std::string Channel() override;
  void CheckToken() override;
  bool IsGmAccount() override;
  bool WXLogin() override;
  // The SMS kit's pages (SMSLogin::Login); without an installed SMS login: "not available".
  bool SMSLogin() override;
};

// The login row's Install: puts the login road's answers into the hub (the platform's and the
// connection manager's) and joins the platform layer to the connection's events.
void Install();

}  // namespace login
