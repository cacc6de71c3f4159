// LoginEvent: the login road's results for the panels, one list per result, so that the version
// check, the account service client, the platform manager and the host callbacks need not know
// which panel listens.
//
// Each list is a class-wide engine::Event: a panel joins with Add on show (keeping the token)
// and leaves with Remove on hide; no code replaces or clears a list (only tests, through Reset).
// Raising an empty list does nothing. Main thread only: a raiser that finished work on another
// thread posts the raise to the main-thread queue first.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Resets.h"

class LoginEvent {
 public:
  // A patch is needed and its size is known.
  static inline engine::Event<> OnUpdateReady{"LoginEvent.OnUpdateReady"};
  // The client is current, or a patch has been applied.
  static inline engine::Event<> OnUpdateFinished{"LoginEvent.OnUpdateFinished"};
  // The server list has been read (or the saved copy serves in its place).
  static inline engine::Event<> OnServerListUpdateFinished{"LoginEvent.OnServerListUpdateFinished"};
  // The version check, a patch, the client package or the server list failed: the login panel
  // speaks its failure stage and offers a retry.
  static inline engine::Event<> OnUpdateFailed{"LoginEvent.OnUpdateFailed"};
  // A new client package is needed; its address and size are known.
  static inline engine::Event<> OnNeedInstallNewClient{"LoginEvent.OnNeedInstallNewClient"};
  // The account login was accepted.
  static inline engine::Event<> OnAuthSuccess{"LoginEvent.OnAuthSuccess"};
  // The token check could not be completed (no answer in time, a transport error or a malformed
  // reply): the login panel speaks its failure stage and offers a retry.
  static inline engine::Event<> OnAuthFailed{"LoginEvent.OnAuthFailed"};
  static inline engine::Event<> OnAuthWrongPwd{"LoginEvent.OnAuthWrongPwd"};
  static inline engine::Event<> OnAuthNoUser{"LoginEvent.OnAuthNoUser"};
  static inline engine::Event<> OnAuthExist{"LoginEvent.OnAuthExist"};
  static inline engine::Event<> OnCheckFailed{"LoginEvent.OnCheckFailed"};
  static inline engine::Event<bool> OnCheckUsername{"LoginEvent.OnCheckUsername"};
  static inline engine::Event<int> OnWXLoginErrCode{"LoginEvent.OnWXLoginErrCode"};
  static inline engine::Event<> OnWXLoginSuccess{"LoginEvent.OnWXLoginSuccess"};
  static inline engine::Event<> OnSMSLoginSuccess{"LoginEvent.OnSMSLoginSuccess"};
  // The login notice text (empty when there is no notice).
  static inline engine::Event<const std::string&> OnNoticeTXT{"LoginEvent.OnNoticeTXT"};
  // The notice could not be fetched; a double tap retries (LoginMgr::GetNoticeTTS).
  static inline engine::Event<> OnNoticeFailed{"LoginEvent.OnNoticeFailed"};
  static inline engine::Event<> OnSMSBack{"LoginEvent.OnSMSBack"};
  // The ends of the account service's requests carry a code: 0 success, the service's code for
  // a refusal, -1 for a request that failed (no answer in time, transport error, malformed
  // reply, refused address), -2 for a cancelled sign-in.
  static inline engine::Event<int> OnEndInputMailBox{"LoginEvent.OnEndInputMailBox"};
  static inline engine::Event<> OnMailBoxCancel{"LoginEvent.OnMailBoxCancel"};
  static inline engine::Event<int> OnEndInputMailBoxCaptcha{"LoginEvent.OnEndInputMailBoxCaptcha"};
  static inline engine::Event<> OnMailBoxCaptchaCancel{"LoginEvent.OnMailBoxCaptchaCancel"};
  static inline engine::Event<int> OnAppleLoginEnd{"LoginEvent.OnAppleLoginEnd"};
  static inline engine::Event<int> OnGoogleLoginEnd{"LoginEvent.OnGoogleLoginEnd"};
  // Secret: the argument is the permit login's answer; never logged.
  static inline engine::Event<const std::string&> OnPermitLoginSuccess{
      "LoginEvent.OnPermitLoginSuccess"};
  static inline engine::Event<> OnPermitBack{"LoginEvent.OnPermitBack"};

  // Empties every list (tests).
  static void Reset();
};
// The lists live in this header: the entry is here too, so it exists wherever they are used.
inline const engine::Resets::Entry kLoginEventResetEntry{"LoginEvent", engine::Resets::kLogin,
                                                         &LoginEvent::Reset};
