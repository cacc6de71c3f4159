/*
 * Gives the login results their storage and registers one function that empties them all with the
 * login reset group. The definitions and the Clear lines are two separate lists that must stay in
 * step: a new event needs its declaration in the header, a definition here and a line in Reset.
 * The events are defined above the reset entry, so they are constructed before it.
 */
#include "login/LoginEvent.h"

// Nothing loops over the events, so a list left out here would keep its handlers after a reset,
// and a later raise would still call them.
void LoginEvent::Reset() {
  OnUpdateReady.Clear();
  OnUpdateFinished.Clear();
  OnServerListUpdateFinished.Clear();
  OnUpdateFailed.Clear();
  OnNeedInstallNewClient.Clear();
  OnAuthSuccess.Clear();
  OnAuthFailed.Clear();
  OnAuthWrongPwd.Clear();
  OnAuthNoUser.Clear();
  OnAuthExist.Clear();
  OnCheckFailed.Clear();
  OnCheckUsername.Clear();
  OnWXLoginErrCode.Clear();
  OnWXLoginSuccess.Clear();
  OnSMSLoginSuccess.Clear();
  OnNoticeTXT.Clear();
  OnNoticeFailed.Clear();
  OnSMSBack.Clear();
  OnEndInputMailBox.Clear();
  OnMailBoxCancel.Clear();
  OnEndInputMailBoxCaptcha.Clear();
  OnMailBoxCaptchaCancel.Clear();
  OnAppleLoginEnd.Clear();
  OnGoogleLoginEnd.Clear();
  OnPermitLoginSuccess.Clear();
  OnPermitBack.Clear();
}

// The type argument fixes what a handler receives and must match the header: nothing for a plain
// result, int for a code, a string reference for a text.
engine::Event<> LoginEvent::OnUpdateReady{"LoginEvent.OnUpdateReady"};
engine::Event<> LoginEvent::OnUpdateFinished{"LoginEvent.OnUpdateFinished"};
engine::Event<> LoginEvent::OnServerListUpdateFinished{"LoginEvent.OnServerListUpdateFinished"};
engine::Event<> LoginEvent::OnUpdateFailed{"LoginEvent.OnUpdateFailed"};
engine::Event<> LoginEvent::OnNeedInstallNewClient{"LoginEvent.OnNeedInstallNewClient"};
engine::Event<> LoginEvent::OnAuthSuccess{"LoginEvent.OnAuthSuccess"};
engine::Event<> LoginEvent::OnAuthFailed{"LoginEvent.OnAuthFailed"};
engine::Event<> LoginEvent::OnAuthWrongPwd{"LoginEvent.OnAuthWrongPwd"};
engine::Event<> LoginEvent::OnAuthNoUser{"LoginEvent.OnAuthNoUser"};
engine::Event<> LoginEvent::OnAuthExist{"LoginEvent.OnAuthExist"};
engine::Event<> LoginEvent::OnCheckFailed{"LoginEvent.OnCheckFailed"};
engine::Event<bool> LoginEvent::OnCheckUsername{"LoginEvent.OnCheckUsername"};
engine::Event<int> LoginEvent::OnWXLoginErrCode{"LoginEvent.OnWXLoginErrCode"};
engine::Event<> LoginEvent::OnWXLoginSuccess{"LoginEvent.OnWXLoginSuccess"};
engine::Event<> LoginEvent::OnSMSLoginSuccess{"LoginEvent.OnSMSLoginSuccess"};
engine::Event<const std::string&> LoginEvent::OnNoticeTXT{"LoginEvent.OnNoticeTXT"};
engine::Event<> LoginEvent::OnNoticeFailed{"LoginEvent.OnNoticeFailed"};
engine::Event<> LoginEvent::OnSMSBack{"LoginEvent.OnSMSBack"};
engine::Event<int> LoginEvent::OnEndInputMailBox{"LoginEvent.OnEndInputMailBox"};
engine::Event<> LoginEvent::OnMailBoxCancel{"LoginEvent.OnMailBoxCancel"};
engine::Event<int> LoginEvent::OnEndInputMailBoxCaptcha{"LoginEvent.OnEndInputMailBoxCaptcha"};
engine::Event<> LoginEvent::OnMailBoxCaptchaCancel{"LoginEvent.OnMailBoxCaptchaCancel"};
engine::Event<int> LoginEvent::OnAppleLoginEnd{"LoginEvent.OnAppleLoginEnd"};
engine::Event<int> LoginEvent::OnGoogleLoginEnd{"LoginEvent.OnGoogleLoginEnd"};
engine::Event<const std::string&> LoginEvent::OnPermitLoginSuccess{
    "LoginEvent.OnPermitLoginSuccess"};
engine::Event<> LoginEvent::OnPermitBack{"LoginEvent.OnPermitBack"};

// Built during static initialisation with the group and the function, so no start-up code has to
// name LoginEvent.
const engine::Resets::Entry kLoginEventResetEntry{"LoginEvent", engine::Resets::kLogin,
                                                  &LoginEvent::Reset};
