// Event: the one multicast list of the client. Every event a class raises (a message arriving,
// a gesture on a menu, a speech finishing, a logout) is one of these.
//
//   static engine::Event<int> OnTouchSelect;                  // in the class (header)
//   engine::Event<int> TouchMenu::OnTouchSelect{"TouchMenu.OnTouchSelect"};  // in its .cpp
//   auto token = OnTouchSelect.Add([](int index) { ... });   // join (on show)
//   OnTouchSelect.Remove(token);                              // leave (on hide)
//   OnTouchSelect.Raise(3);
//
// Raising calls the listeners joined before the raise, in joining order; a listener removed
// during the raise (by itself or by an earlier one) is skipped, one added during it waits for
// the next raise. A listener that throws is logged with the event's name and the others still
// run. A listener list of a bool signature (`engine::EventList<bool(bool)>`) raises to whether
// any listener answered true.
//
// A class-wide list is defined in its class's .cpp, with the class's reset entry beside it: a
// list defined `static inline` in a header is built, destroyed and instantiated again in every
// source that includes the header, which made the header the costliest part of many sources.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Writes "[Event.Raise] <name>: <what>" to the engine log.
void LogListenerFailure(const std::string& event, const char* what);
}  // namespace detail

template <class Signature>
class EventList;

template <class R, class... Args>
class EventList<R(Args...)> {
 public:
  using Listener = std::function<R(Args...)>;
  using Token = std::uint64_t;

  EventList() = default;
  explicit EventList(std::string name) : mName(std::move(name)) {}
  EventList(const EventList&) = delete;
  EventList& operator=(const EventList&) = delete;

  // Joins; the token (never 0) leaves again.
  Token Add(Listener listener) {
    Token t = ++mNext;
    mEntries.push_back(std::make_shared<Entry>(Entry{t, std::move(listener), true}));
    return t;
  }
  // Leaves; an unknown or already removed token is ignored.
  void Remove(Token token) {
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
      if ((*it)->token == token) {
        (*it)->live = false;
        mEntries.erase(it);
        return;
      }
    }
  }
  // Replaces every listener with this one (a message's single handler).
  Token Set(Listener listener) {
    Clear();
    return Add(std::move(listener));
  }
  void Clear() {
    for (auto& e : mEntries) e->live = false;
    mEntries.clear();
  }
  bool Empty() const { return mEntries.empty(); }
  std::size_t Count() const { return mEntries.size(); }
  const std::string& Name() const { return mName; }

  // Calls every listener; for a bool signature, answers whether any returned true.
  auto Raise(Args... args) {
    if constexpr (std::is_same_v<R, bool>) {
      bool any = false;
      if (mEntries.empty()) return any;
      auto snapshot = mEntries;
      for (const auto& e : snapshot) {
        if (!e->live || !e->listener) continue;
        try {
          any = e->listener(args...) || any;
        } catch (const std::exception& ex) {
          detail::LogListenerFailure(mName, ex.what());
        } catch (...) {
          detail::LogListenerFailure(mName, "unknown exception");
        }
      }
      return any;
    } else {
      if (mEntries.empty()) return;
      auto snapshot = mEntries;
      for (const auto& e : snapshot) {
        if (!e->live || !e->listener) continue;
        try {
          e->listener(args...);
        } catch (const std::exception& ex) {
          detail::LogListenerFailure(mName, ex.what());
        } catch (...) {
          detail::LogListenerFailure(mName, "unknown exception");
        }
      }
    }
  }

 private:
  struct Entry {
    Token token;
    Listener listener;
    bool live;
  };
  std::string mName = "Event";
  std::vector<std::shared_ptr<Entry>> mEntries;
  Token mNext = 0;
};

template <class... Args>
using Event = EventList<void(Args...)>;

}  // namespace engine
