#include "login/OnlineEvent.h"

void OnlineEvent::Reset() {
  OnLoginFinished.Clear();
  OnCloseSession.Clear();
  OnConnectionLost.Clear();
  OnDayChanged.Clear();
  onReloginFinished.Clear();
  OnLogoutAccount.Clear();
  OnWorldTeardown.Clear();
  OnRoleControl.Clear();
}
