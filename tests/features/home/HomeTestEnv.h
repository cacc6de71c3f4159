#pragma once
// What the home's tests read back: the log lines written since the last read, and the lines the
// speech controller said.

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

// The accepted speeches among printed speech lines, without their mark; refused ones left out.
inline std::vector<std::string> Spoken(const std::vector<std::string>& said) {
  std::vector<std::string> out;
  const std::string mark = "[speech] ";
  for (const std::string& l : said)
    if (l.rfind(mark, 0) == 0) out.push_back(l.substr(mark.size()));
  return out;
}

}  // namespace hometest
