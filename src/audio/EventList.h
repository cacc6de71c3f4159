#pragma once
// EventList: a static multicast list of callbacks, the shape of every event list of the audio
// layer. Handlers are joined with Add (which returns a token) and left with Remove (taking the
// token); Raise calls every joined handler at once, in the order of joining. A handler may join
// or leave lists while a raise runs: the raise walks the handlers as they were when it began,
// skipping one that left meanwhile. Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace audio {

template <class... Args>
class EventList {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token Add(Handler handler) {
    Token t = ++mNext;
    mHandlers.push_back(std::make_shared<Entry>(Entry{t, std::move(handler), true}));
    return t;
  }

  void Remove(Token token) {
    for (auto it = mHandlers.begin(); it != mHandlers.end(); ++it) {
      if ((*it)->token == token) {
        (*it)->live = false;
        mHandlers.erase(it);
        return;
      }
    }
  }

  void Raise(Args... args) const {
    auto copy = mHandlers;
    for (const auto& e : copy)
      if (e->live && e->handler) e->handler(args...);
  }

  std::size_t Count() const { return mHandlers.size(); }
  void Clear() {
    for (auto& e : mHandlers) e->live = false;
    mHandlers.clear();
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> mHandlers;
  Token mNext = 0;
};

}  // namespace audio
