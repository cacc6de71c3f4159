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

// The part of a listener list that does not depend on its signature, compiled once: the typed
// list built on it only wraps its listener in a box and calls it. A box is owned by its entry, and
// an entry by the list and by each raise's snapshot, so a listener removed during a raise lives
// until that raise has passed it.
class ListenerList {
 public:
  using Token = std::uint64_t;
  struct Entry {
    Entry(Token t, void* b, void (*d)(void*)) : token(t), box(b), destroy(d) {}
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() { destroy(box); }
    Token token;
    void* box;
    void (*destroy)(void*);
    bool live = true;
  };
  using Snapshot = std::vector<std::shared_ptr<Entry>>;

  ListenerList() = default;
  explicit ListenerList(std::string name) : mName(std::move(name)) {}
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  // Leaves; an unknown or already removed token is ignored.
  void Remove(Token token);
  // Every listener leaves.
  void Clear();
  bool Empty() const { return mEntries.empty(); }
  std::size_t Count() const { return mEntries.size(); }
  const std::string& Name() const { return mName; }

 protected:
  // Takes the box (freed by `destroy`, also when adding fails).
  Token AddBox(void* box, void (*destroy)(void*));
  // The entries joined before this raise, in joining order (empty when there are none).
  Snapshot Take() const { return mEntries; }

 private:
  std::string mName = "Event";
  Snapshot mEntries;
  Token mNext = 0;
};
}  // namespace detail

template <class Signature>
class EventList;

template <class R, class... Args>
class EventList<R(Args...)> : public detail::ListenerList {
 public:
  using Listener = std::function<R(Args...)>;
  using Token = detail::ListenerList::Token;

  EventList() = default;
  explicit EventList(std::string name) : ListenerList(std::move(name)) {}

  // Joins; the token (never 0) leaves again.
  Token Add(Listener listener) {
    return AddBox(new Listener(std::move(listener)),
                  [](void* box) { delete static_cast<Listener*>(box); });
  }
  // Replaces every listener with this one (a message's single handler).
  Token Set(Listener listener) {
    Clear();
    return Add(std::move(listener));
  }

  // Calls every listener; for a bool signature, answers whether any returned true.
  auto Raise(Args... args) {
    if constexpr (std::is_same_v<R, bool>) {
      bool any = false;
      if (Empty()) return any;
      for (const auto& e : Take()) {
        if (!e->live) continue;
        Listener& listener = *static_cast<Listener*>(e->box);
        if (!listener) continue;
        try {
          any = listener(args...) || any;
        } catch (const std::exception& ex) {
          detail::LogListenerFailure(Name(), ex.what());
        } catch (...) {
          detail::LogListenerFailure(Name(), "unknown exception");
        }
      }
      return any;
    } else {
      if (Empty()) return;
      for (const auto& e : Take()) {
        if (!e->live) continue;
        Listener& listener = *static_cast<Listener*>(e->box);
        if (!listener) continue;
        try {
          listener(args...);
        } catch (const std::exception& ex) {
          detail::LogListenerFailure(Name(), ex.what());
        } catch (...) {
          detail::LogListenerFailure(Name(), "unknown exception");
        }
      }
    }
  }
};

template <class... Args>
using Event = EventList<void(Args...)>;

}  // namespace engine
