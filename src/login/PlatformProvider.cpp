#include "login/PlatformProvider.h"

#include <memory>

#include "login/AuthMgr.h"
#include "login/ConnectionProvider.h"
#include "login/PlatformMgr.h"

namespace login {

bool PlatformProvider::IsReady() {
  return PlatformMgr::Instance().IsReady();
}
bool PlatformProvider::IsPlatformBuild() {
  return !PlatformMgr::Instance().IsTest();
}
int PlatformProvider::PlatformId() {
  return PlatformMgr::Instance().Platform();
}
std::string PlatformProvider::Channel() {
  return PlatformMgr::Instance().Channel();
}
void PlatformProvider::CheckToken() {
  AuthMgr::Ins().CheckToken();
}
bool PlatformProvider::IsGmAccount() {
  return AuthMgr::Ins().IsGm;
}
bool PlatformProvider::WXLogin() {
  PlatformMgr::Instance().WXLogin();
  return true;
}

void Install() {
  hub::Hub::Install<hub::IPlatform>(std::make_shared<PlatformProvider>(), "login");
  hub::Hub::Install<hub::IConnection>(std::make_shared<ConnectionProvider>(), "login");
}

}  // namespace login
