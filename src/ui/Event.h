// Event: a class-wide multicast list. A panel joins on show (keeping the token) and leaves on
// hide. Raising calls the listeners joined before the call that are still joined when their
// turn comes, in joining order; a listener that throws is logged and the others still run.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace ui {

template <class R, class... Args>
class EventList {
 public:
  using Fn = std::function<R(Args...)>;

  int Add(Fn fn) {
    int token = next_++;
    list_.push_back({token, std::move(fn)});
    return token;
  }
  void Remove(int token) {
    std::erase_if(list_, [token](const Entry& e) { return e.token == token; });
  }
  void Clear() { list_.clear(); }
  bool Empty() const { return list_.empty(); }
  size_t Count() const { return list_.size(); }

  // Calls every listener; for a bool result, returns whether any listener returned true.
  auto Invoke(Args... args) {
    std::vector<int> tokens;
    for (const auto& e : list_) tokens.push_back(e.token);
    if constexpr (std::is_same_v<R, bool>) {
      bool any = false;
      for (int t : tokens) {
        Fn fn = Find(t);
        if (!fn) continue;
        try {
          any = fn(args...) || any;
        } catch (const std::exception& e) {
          engine::Log::Exception(e, "[Event.Invoke]");
        }
      }
      return any;
    } else {
      for (int t : tokens) {
        Fn fn = Find(t);
        if (!fn) continue;
        try {
          fn(args...);
        } catch (const std::exception& e) {
          engine::Log::Exception(e, "[Event.Invoke]");
        }
      }
    }
  }

 private:
  struct Entry {
    int token;
    Fn fn;
  };
  Fn Find(int token) const {
    for (const auto& e : list_)
      if (e.token == token) return e.fn;
    return nullptr;
  }
  std::vector<Entry> list_;
  int next_ = 1;
};

template <class... Args>
using Event = EventList<void, Args...>;

}  // namespace ui
