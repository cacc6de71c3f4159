#pragma once
// What a manager test hears of its events: listeners joined for the test (left again by
// LeaveAll, in TearDown) write short notes ("name" or "name(value)"), read back in order by
// Events(); and the warning lines logged.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

class EventRecorder {
 public:
  using Lines = std::vector<std::string>;

  template <class E, class F>
  void Join(E& event, F f) {
    auto token = event.Add(f);
    leaves.push_back([&event, token] { event.Remove(token); });
  }
  void LeaveAll() {
    for (auto& leave : leaves) leave();
    leaves.clear();
  }
  void Say(const std::string& what) { events.push_back(what); }
  void Say(const std::string& what, std::int64_t v) {
    events.push_back(what + "(" + std::to_string(v) + ")");
  }
  // The notes written since the last call.
  Lines Events() {
    Lines out;
    out.swap(events);
    return out;
  }

  std::vector<std::function<void()>> leaves;
  Lines events;
};

// The warning lines recorded since the last call.
inline std::vector<std::string> TakeWarnings(engine::LogRecorder& log) {
  std::vector<std::string> out;
  for (const engine::LogEntry& e : log.OfKind(engine::LogKind::Warning)) out.push_back(e.message);
  log.Clear();
  return out;
}

}  // namespace testsupport
