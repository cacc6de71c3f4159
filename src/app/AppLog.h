#pragma once
// AppLog: the few ways the shell writes to the engine log ("[Class.Method] message" lines,
// errors and caught exceptions). Kept in one place so every part of the shell logs alike.

#include <string>
#include <string_view>

namespace AppLog {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
// A caught exception: logged with kind exception, and the stack trace when one is known.
void Exception(std::string_view message, std::string_view stackTrace = {});
}  // namespace AppLog
