// SpeechPriority: the priority of a speech request, the one priority type of the client. A
// request is refused while a speech of strictly higher priority runs; otherwise it interrupts
// the running one. Almost every prompt speaks at Normal. The values are those the server and
// the tables use for a speech priority.
#pragma once

#include <ostream>

namespace engine {

enum class SpeechPriority : int { Least = 0, Less = 1, Normal = 2, More = 3, Most = 4 };

// Written as its number (log lines and test messages).
inline std::ostream& operator<<(std::ostream& os, SpeechPriority p) {
  return os << static_cast<int>(p);
}

}  // namespace engine
