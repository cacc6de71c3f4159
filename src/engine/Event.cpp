#include "engine/Event.h"

#include "engine/Log.h"

namespace engine::detail {

void LogListenerFailure(const std::string& event, const char* what) {
  Log::Exception("[Event.Raise] " + event + ": a listener failed: " + what);
}

}  // namespace engine::detail
