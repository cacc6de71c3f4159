// OnlineEvent: the connection's events for the rest of the client.
//
// Each event is a static multicast list: a listener joins with Add (keeping the token) and
// leaves with Remove. Raising calls the listeners in joining order; one that throws is logged
// and the others still run. All on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Net {

// Logs a listener's exception to the engine log; the event goes on.
void LogEventException(const std::string& event, const char* what);

template <class... Args>
class EventList {
 public:
  using Listener = std::function<void(Args...)>;
  using Token = std::uint64_t;

  explicit EventList(std::string name) : name(std::move(name)) {}

  Token Add(Listener l) {
    Token t = ++nextToken;
    entries.push_back({t, std::move(l)});
    return t;
  }
  void Remove(Token t) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (it->token == t) {
        entries.erase(it);
        return;
      }
    }
  }
  void Clear() { entries.clear(); }
  std::size_t Count() const { return entries.size(); }

  void Invoke(Args... args) {
    auto snapshot = entries;
    for (auto& e : snapshot) {
      if (!e.listener) continue;
      try {
        e.listener(args...);
      } catch (const std::exception& ex) {
        LogEventException(name, ex.what());
      } catch (...) {
        LogEventException(name, "unknown exception");
      }
    }
  }

 private:
  struct Entry {
    Token token;
    Listener listener;
  };
  std::string name;
  std::vector<Entry> entries;
  Token nextToken = 0;
};

}  // namespace Net

class OnlineEvent {
 public:
  // Every finished login (first or after a reconnection), once the state is Online; the
  // argument is whether the role is in a battle.
  static inline Net::EventList<bool> OnLoginFinished{"OnlineEvent.OnLoginFinished"};
  // Each of the three logouts, before the session is closed.
  static inline Net::EventList<> OnCloseSession{"OnlineEvent.OnCloseSession"};
  // In the frame after a session closed (lost, failed connect, keep-alive failure, Close, logout).
  static inline Net::EventList<> OnConnectionLost{"OnlineEvent.OnConnectionLost"};
  static inline Net::EventList<> OnDayChanged{"OnlineEvent.OnDayChanged"};
  static inline Net::EventList<> onReloginFinished{"OnlineEvent.onReloginFinished"};

  // Empties every list (tests).
  static void Reset();
};
