// QueueingManager: a manager that receives the client's way, for the benchmarks that set a
// figure of the receive path beside the same work done as the client does it.
//
// Its dispatch queues every decoded message for the main thread, as the game connection's
// manager does (OnlineMgr::dispatchMessage), so a message stays held until the main thread's
// next frame; DrainFrame is that frame's part of OnlineMgr::Update: each queued message is taken
// from the queue, dropped when its session has closed, else handed to its handlers, and let go.
// The messages it lets go of are free again in their session's pool (MessagePool) for the next
// messages of their type: the pool grows to the largest burst the queue held, so later bursts
// of that size allocate nothing; only the part of a burst of one type beyond the pool's
// MessagePool::kPerType objects is decoded into fresh objects, which the drain frees.
//
// Threads: dispatch on the receive side (a socket thread, or the caller of Session::Decode),
// DrainFrame on one other thread or the same one.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "net/Manager.h"
#include "net/MessageQueue.h"
#include "net/Session.h"

namespace benchsupport {

// The main thread's frame rate the client drains its queue at.
inline constexpr double kFramesPerSecond = 30;

class QueueingManager : public Net::Manager {
 public:
  ~QueueingManager() override { Shutdown(); }

  void dispatchMessage(const std::shared_ptr<Net::Session>&,
                       const std::shared_ptr<Net::Message>& msg) override {
    queue.Enqueue(msg);
    queued.fetch_add(1, std::memory_order_release);
  }

  // One frame's drain; returns the messages it handled.
  std::int64_t DrainFrame() {
    std::int64_t n = 0;
    while (std::shared_ptr<Net::Message> msg = queue.Dequeue()) {
      ++n;
      const std::shared_ptr<Net::Session>& from = msg->getSession();
      if (from && from->IsClosed()) continue;
      try {
        msg->handle();
      } catch (...) {
      }
    }
    return n;
  }

  // Messages queued since the start (the drained ones included).
  std::int64_t QueuedTotal() const { return queued.load(std::memory_order_acquire); }
  std::atomic<int> added{0};

 protected:
  void OnAddSession(const std::shared_ptr<Net::Session>&) override { ++added; }
  void OnDelSession(const std::shared_ptr<Net::Session>&) override {}

 private:
  Share::MessageQueue<std::shared_ptr<Net::Message>> queue;
  std::atomic<std::int64_t> queued{0};
};

}  // namespace benchsupport
