#pragma once
// RealNameProvider: the real-name and secondary-password managers' answers to the hub's
// account-safety questions.

#include "hub/IAccountSafety.h"

namespace role {

class RealNameProvider : public hub::IAccountSafety {
 public:
  int CanRealName() override;
  // PasswordMgr::IsVerify: the role must still prove its secondary password.
  bool PasswordPending() override;
  // PasswordMgr::SetIsAmend, said by a protecting panel right before it opens the password
  // check: the check's answer is taken from then on.
  void SetPasswordAmend(bool amend) override;
  int Age() override;
  int MonthRecharge() override;
};

// The real-name row's Install.
void InstallRealName();

}  // namespace role
