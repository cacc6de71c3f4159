#pragma once
// CallbackQueue: the mechanism shared by the two main-thread queues (MainThreadChanger and the
// utility queue of Utils).
//
// Any thread posts; the main thread drains. The drain swaps the queued list out under the lock
// and runs it after releasing the lock: no callback runs while the lock is held, and a callback
// posted during a drain (by a callback or by another thread) runs in the next drain instead of
// being lost. A throwing or empty callback is logged with `where` as its source and the rest
// still run.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CallbackQueue {
 public:
  using Func = std::function<void()>;

  explicit CallbackQueue(std::string where) : where(std::move(where)) {}

  void Post(Func func);
  // Returns the number of callbacks run.
  size_t Drain();
  size_t Count();
  // Empty without locking (a hint: the usual case of a quiet queue costs no lock).
  bool LooksEmpty() const;
  void Clear();

 private:
  std::string where;
  mutable std::mutex mutex;
  std::vector<Func> funcs;
  std::vector<Func> draining;
  bool inDrain = false;  // main thread only
  // Written under the lock, read without it as a hint only.
  std::atomic<size_t> approxCount{0};
};
