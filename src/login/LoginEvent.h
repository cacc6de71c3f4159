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
  static engine::Event<> OnUpdateReady;
  // The client is current, or a patch has been applied.
  static engine::Event<> OnUpdateFinished;
  // The server list has been read (or the saved copy serves in its place).
  static engine::Event<> OnServerListUpdateFinished;
  // The version check, a patch, the client package or the server list failed: the login panel
  // speaks its failure stage and offers a retry.
  static engine::Event<> OnUpdateFailed;
  // A new client package is needed; its address and size are known.
  static engine::Event<> OnNeedInstallNewClient;
  // The account login was accepted.
  static engine::Event<> OnAuthSuccess;
  // The token check could not be completed (no answer in time, a transport error or a malformed
  // reply): the login panel speaks its failure stage and offers a retry.
  static engine::Event<> OnAuthFailed;
  static engine::Event<> OnAuthWrongPwd;
  static engine::Event<> OnAuthNoUser;
  static engine::Event<> OnAuthExist;
  static engine::Event<> OnCheckFailed;
  static engine::Event<bool> OnCheckUsername;
  static engine::Event<int> OnWXLoginErrCode;
  static engine::Event<> OnWXLoginSuccess;
  static engine::Event<> OnSMSLoginSuccess;
  // The login notice text (empty when there is no notice).
  static engine::Event<const std::string&> OnNoticeTXT;
  // The notice could not be fetched; a double tap retries (LoginMgr::GetNoticeTTS).
  static engine::Event<> OnNoticeFailed;
  static engine::Event<> OnSMSBack;
  // The ends of the account service's requests carry a code: 0 success, the service's code for
  // a refusal, -1 for a request that failed (no answer in time, transport error, malformed
  // reply, refused address), -2 for a cancelled sign-in.
  static engine::Event<int> OnEndInputMailBox;
  static engine::Event<> OnMailBoxCancel;
  static engine::Event<int> OnEndInputMailBoxCaptcha;
  static engine::Event<> OnMailBoxCaptchaCancel;
  static engine::Event<int> OnAppleLoginEnd;
  static engine::Event<int> OnGoogleLoginEnd;
  // Secret: the argument is the permit login's answer; never logged.
  static engine::Event<const std::string&> OnPermitLoginSuccess;
  static engine::Event<> OnPermitBack;

  // Empties every list (tests).
  static void Reset();
};
