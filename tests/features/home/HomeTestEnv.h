#pragma once
// What the home's manager tests read back: the log lines written since the last read.

#include <string>
#include <vector>

#include "engine/Log.h"

namespace hometest {

// Every line the recorder holds, of any kind, in order; the recorder starts again empty.
inline std::vector<std::string> TakeLines(engine::LogRecorder& log) {
  std::vector<std::string> out;
  for (const engine::LogEntry& e : log.Entries()) out.push_back(e.message);
  log.Clear();
  return out;
}

}  // namespace hometest
