#include "login/OnlineEvent.h"
#include "engine/Resets.h"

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
const engine::Resets::Entry kResetEntry("OnlineEvent", engine::Resets::kLogin, &OnlineEvent::Reset);
