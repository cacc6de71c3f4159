/*
 * Each function passes its arguments unchanged to the engine::Log function of the same name,
 * adding no prefix and keeping no state.
 */
#include "app/AppLog.h"

#include "engine/Log.h"

namespace AppLog {
void Info(std::string_view message) {
  engine::Log::Info(message);
}
void Warning(std::string_view message) {
  engine::Log::Warning(message);
}
void Error(std::string_view message) {
  engine::Log::Error(message);
}
void Exception(std::string_view message, std::string_view stackTrace) {
  engine::Log::Exception(message, stackTrace);
}
}  // namespace AppLog
