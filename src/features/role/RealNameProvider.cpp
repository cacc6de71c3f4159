/*
 * Forwards the hub's account-safety questions to the real-name and password singletons and keeps
 * no state of its own, so an answer is as current as the manager behind it. InstallRealName hands
 * the hub shared ownership.
 */
#include "features/role/RealNameProvider.h"

#include <memory>

#include "features/role/PasswordMgr.h"
#include "features/role/RealNameMgr.h"

namespace role {

int RealNameProvider::CanRealName() {
  return RealNameMgr::Instance().CanRealName;
}

bool RealNameProvider::PasswordPending() {
  return PasswordMgr::Instance().IsVerify();
}

void RealNameProvider::SetPasswordAmend(bool amend) {
  PasswordMgr& mgr = PasswordMgr::Instance();
  mgr.SetIsAmend(amend);
  // Comes after the amend flag, so the flag is already set when the answer is awaited.
  mgr.ExpectVerifyAnswer();
}

int RealNameProvider::Age() {
  return RealNameMgr::Instance().Age;
}

int RealNameProvider::MonthRecharge() {
  return RealNameMgr::Instance().MonthRecharge;
}

void InstallRealName() {
  hub::Hub::Install<hub::IAccountSafety>(std::make_shared<RealNameProvider>(), "realname");
}

}  // namespace role
