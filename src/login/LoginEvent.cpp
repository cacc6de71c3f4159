#include "login/LoginEvent.h"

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
