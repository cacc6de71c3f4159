/*
 * Writes a listener's exception to the engine log under its event's name, and empties the five
 * static event lists together.
 */
#include "net/OnlineEvent.h"

#include "engine/Log.h"

namespace Net {

void LogEventException(const std::string& event, const char* what) {
  engine::Log::Exception("[" + event + "] " + what);
}

}  // namespace Net

void OnlineEvent::Reset() {
  OnLoginFinished.Clear();
  OnCloseSession.Clear();
  OnConnectionLost.Clear();
  OnDayChanged.Clear();
  onReloginFinished.Clear();
}
