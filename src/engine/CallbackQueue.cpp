#include "engine/CallbackQueue.h"

#include <exception>

#include "engine/Log.h"

void CallbackQueue::Post(Func func) {
  std::lock_guard<std::mutex> lock(mutex);
  funcs.push_back(std::move(func));
  approxCount.store(funcs.size(), std::memory_order_relaxed);
}

size_t CallbackQueue::Drain() {
  // A callback that drains the queue again would swap out the list being run: such a nested
  // drain does nothing, and what was posted runs in the next one.
  if (inDrain) return 0;
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(inDrain);
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (funcs.empty()) return 0;
    draining.swap(funcs);
    approxCount.store(0, std::memory_order_relaxed);
  }
  size_t n = draining.size();
  for (size_t i = 0; i < n; ++i) {
    Func& f = draining[i];
    if (!f) {
      engine::Log::Exception("[" + where + "] empty callback");
      continue;
    }
    try {
      f();
    } catch (const std::exception& e) {
      engine::Log::Exception("[" + where + "] " + e.what());
    } catch (...) {
      engine::Log::Exception("[" + where + "] unknown exception");
    }
  }
  // Keep the storage of both lists for the next drains.
  draining.clear();
  return n;
}

size_t CallbackQueue::Count() {
  std::lock_guard<std::mutex> lock(mutex);
  return funcs.size();
}

bool CallbackQueue::LooksEmpty() const {
  return approxCount.load(std::memory_order_relaxed) == 0;
}

void CallbackQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex);
  funcs.clear();
  approxCount.store(0, std::memory_order_relaxed);
}
