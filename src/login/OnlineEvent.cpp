#include "login/OnlineEvent.h"

void OnlineEvent::Reset() {
  OnLoginFinished.Clear();
  OnCloseSession.Clear();
  OnConnectionLost.Clear();
  OnDayChanged.Clear();
  onReloginFinished.Clear();
}
