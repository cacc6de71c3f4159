#pragma once
// The host's answers to the login road, on the receiver "SdkMessager" (PlatformMgr::MessagerName):
//
//   "MailBoxInputEnd"         the typed e-mail address: asks for its code (AuthMgr); empty logs
//                             "[SdkMessager.MailBoxInputEnd] code length is 0"
//   "MailBoxCaptchaInputEnd"  the typed e-mail code: checks it with AuthMgr::MailBox; empty logs
//                             "[SdkMessager.MailBoxCaptchaInputEnd] code length is 0"
//   "MailBoxCanceled"         LoginEvent::OnMailBoxCancel
//   "MailBoxCaptchaCanceled"  LoginEvent::OnMailBoxCaptchaCancel
//   "PermitLogin"             LoginEvent::OnPermitLoginSuccess(address with account and ticket)
//   "PermitLoginBack"         LoginEvent::OnPermitBack
//   "SetIDFA"                 stored as AuthMgr::idfa (no request sends it)
//   "LogError"                the text, to the error log
//   "ErrorText"               "SdkMessage======" + the text, to the error log
//
// The address, the code and the permit answer are secrets: no log line carries them.
//
// Main thread only (the host delivers its answers in AndroidHost::Pump).

namespace login {

// Registers the answers on the host; again after the host was reset.
void JoinHostCallbacks();
// Unregisters them (tests).
void LeaveHostCallbacks();

}  // namespace login
