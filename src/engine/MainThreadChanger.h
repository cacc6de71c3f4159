#pragma once
// MainThreadChanger: the main-thread queue.
//
// Work that arises on another thread (socket callbacks of the network layer, download workers)
// is posted here and runs on the main thread in the next drain, which the per-frame tick calls.
// Posting is safe from any thread. The drain takes the queued callbacks out under the lock and
// runs them after releasing it, so a callback may post again (its entry runs in the next
// frame's drain) and a poster never waits for callbacks to finish. A callback that throws is
// logged and the rest still run.

#include <functional>

#include "engine/CallbackQueue.h"

class MainThreadChanger {
 public:
  using VoidDelegate = std::function<void()>;

  // The one instance.
  static MainThreadChanger& Ins();

  // Appends func; callable from any thread.
  void AddMainThreadFunc(VoidDelegate func);
  // Runs what was queued before this call, in posting order. Main thread only.
  void Update();

  // Number of queued callbacks (for tests and diagnostics).
  size_t Count();
  // Drops every queued callback: returns the queue to its initial state (tests).
  static void Reset();

 private:
  CallbackQueue funcs{"MainThreadChanger.Update"};
};
