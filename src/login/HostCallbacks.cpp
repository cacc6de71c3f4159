#include "login/HostCallbacks.h"

#include <string>

#include "engine/AndroidHost.h"
#include "engine/Log.h"
#include "login/AuthMgr.h"
#include "login/LoginEvent.h"
#include "login/PlatformMgr.h"

namespace login {

namespace {

constexpr const char* kMethods[] = {"MailBoxInputEnd", "MailBoxCaptchaInputEnd", "MailBoxCanceled",
                                    "MailBoxCaptchaCanceled", "PermitLogin", "PermitLoginBack",
                                    "SetIDFA", "LogError", "ErrorText"};

void MailBoxInputEnd(const std::string& address) {
  if (address.empty()) {
    engine::Log::Error("[SdkMessager.MailBoxInputEnd] code length is 0");
    return;
  }
  AuthMgr::Ins().GetMailBoxCaptcha(address);
}

void MailBoxCaptchaInputEnd(const std::string& code) {
  if (code.empty()) {
    engine::Log::Error("[SdkMessager.MailBoxCaptchaInputEnd] code length is 0");
    return;
  }
  AuthMgr& auth = AuthMgr::Ins();
  auth.CheckMailBoxCaptcha(code, auth.MailBox);
}

}  // namespace

void JoinHostCallbacks() {
  auto& host = engine::AndroidHost::Instance();
  const std::string receiver = PlatformMgr::MessagerName;
  host.RegisterReceiverMethod(receiver, "MailBoxInputEnd", MailBoxInputEnd);
  host.RegisterReceiverMethod(receiver, "MailBoxCaptchaInputEnd", MailBoxCaptchaInputEnd);
  host.RegisterReceiverMethod(receiver, "MailBoxCanceled",
                              [](const std::string&) { LoginEvent::OnMailBoxCancel.Raise(); });
  host.RegisterReceiverMethod(receiver, "MailBoxCaptchaCanceled", [](const std::string&) {
    LoginEvent::OnMailBoxCaptchaCancel.Raise();
  });
  host.RegisterReceiverMethod(receiver, "PermitLogin", [](const std::string& url) {
    LoginEvent::OnPermitLoginSuccess.Raise(url);
  });
  host.RegisterReceiverMethod(receiver, "PermitLoginBack",
                              [](const std::string&) { LoginEvent::OnPermitBack.Raise(); });
  host.RegisterReceiverMethod(receiver, "SetIDFA",
                              [](const std::string& idfa) { AuthMgr::idfa = idfa; });
  host.RegisterReceiverMethod(receiver, "LogError",
                              [](const std::string& text) { engine::Log::Error(text); });
  host.RegisterReceiverMethod(receiver, "ErrorText", [](const std::string& text) {
    engine::Log::Error("SdkMessage======" + text);
  });
}

void LeaveHostCallbacks() {
  auto& host = engine::AndroidHost::Instance();
  for (const char* method : kMethods) host.UnregisterReceiverMethod(PlatformMgr::MessagerName, method);
}

}  // namespace login
