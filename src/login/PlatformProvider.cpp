/*
 * Answers the hub's platform questions by forwarding each call to the platform manager or the
 * account service, keeping no state of its own. Install registers these answers together with the
 * connection's and links finished logins to PlatformMgr.
 */
#include "login/PlatformProvider.h"

#include <memory>

#include "login/AuthMgr.h"
#include "login/ConnectionProvider.h"
#include "login/OnlineEvent.h"
#include "login/PlatformMgr.h"
#include "login/SMSLogin.h"
#include "shell/ProjectUtils.h"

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
  // True means the request was passed on, not that the login succeeded.
  return true;
}
bool PlatformProvider::SMSLogin() {
  ::SMSLogin* sms = ProjectUtils::GetSMSLogin();
  // The qualified name calls the base class's answer; unqualified it would call this method again
  // without end.
  if (sms == nullptr) return hub::IPlatform::SMSLogin();
  return sms->Login();
}

void Install() {
  hub::Hub::Install<hub::IPlatform>(std::make_shared<PlatformProvider>(), "login");
  hub::Hub::Install<hub::IConnection>(std::make_shared<ConnectionProvider>(), "login");
  // The platform layer hears of every finished login of the connection.
  static engine::Event<bool>::Token loginFinished = 0;
  // Removes the listener of an earlier Install, so running it twice does not report each login
  // twice.
  OnlineEvent::OnLoginFinished.Remove(loginFinished);
  loginFinished = OnlineEvent::OnLoginFinished.Add(
      [](bool inBattle) { PlatformMgr::Instance().OnLoginFinished(inBattle); });
}

}  // namespace login
