#pragma once
// RealNameProvider: the real-name manager's answers to the hub's account-safety questions.

#include "hub/IAccountSafety.h"

namespace role {

class RealNameProvider : public hub::IAccountSafety {
 public:
  int CanRealName() override;
};

// The real-name row's Install.
void InstallRealName();

}  // namespace role
