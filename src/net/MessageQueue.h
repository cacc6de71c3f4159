// Share::MessageQueue: the locked first-in first-out queue by which received messages cross
// from the socket threads to the main thread. Dequeue on an empty queue returns an empty value.
//
// Two buffers: producers append to the incoming one under the lock; the consumer takes values
// from its own outgoing one without the lock and, when that runs dry, swaps the two under the
// lock in one step. A main thread draining a frame's burst so takes the lock once per burst,
// not once per message, and the producers almost never find it taken. Both buffers keep their
// storage across swaps, so a steady stream appends without allocating.
//
// Threads: Enqueue, EnqueueAll and Count from any thread; Dequeue and Clear from one consumer
// thread at a time (the main thread), as the buffer it takes from is its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <vector>

namespace Share {

template <class T>
class MessageQueue {
 public:
  void Enqueue(T message) {
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(std::move(message));
    enqueued_.store(enqueued_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  }

  // Appends every value of `messages`, in order, under one lock; `messages` is left empty.
  void EnqueueAll(std::vector<T>& messages) {
    if (messages.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.insert(incoming_.end(), std::make_move_iterator(messages.begin()),
                     std::make_move_iterator(messages.end()));
    enqueued_.store(enqueued_.load(std::memory_order_relaxed) + messages.size(),
                    std::memory_order_release);
    messages.clear();
  }

  // Consumer thread only.
  T Dequeue() {
    if (next_ == outgoing_.size() && !Refill()) return T{};
    dequeued_.store(dequeued_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    return std::move(outgoing_[next_++]);
  }

  // Values queued and not taken yet. The taken count is read first: it never runs ahead of the
  // queued count read after it.
  std::size_t Count() const {
    const std::size_t taken = dequeued_.load(std::memory_order_acquire);
    return enqueued_.load(std::memory_order_acquire) - taken;
  }

  // Consumer thread only: drops everything queued.
  void Clear() {
    std::vector<T> dropped;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      dropped.swap(incoming_);
      // What the consumer had not taken yet goes as well: all counts as taken.
      dequeued_.store(enqueued_.load(std::memory_order_relaxed), std::memory_order_release);
    }
    outgoing_.clear();
    next_ = 0;
    // The values are destroyed outside the lock: a message's destructor may take other locks.
  }

 private:
  // Swaps the emptied outgoing buffer for the incoming one; false when nothing was queued.
  bool Refill() {
    outgoing_.clear();  // moved-from values, the storage kept for the next swap
    next_ = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    outgoing_.swap(incoming_);
    return !outgoing_.empty();
  }

  // The producers' side, under the lock. The counters only grow, each written by one side (the
  // producers under the lock, the consumer alone), so that a message costs no shared
  // read-modify-write; the consumer's side sits on a cache line of its own.
  mutable std::mutex mutex_;
  std::vector<T> incoming_;
  std::atomic<std::size_t> enqueued_{0};
  // The consumer's own.
  alignas(64) std::atomic<std::size_t> dequeued_{0};
  std::vector<T> outgoing_;
  std::size_t next_ = 0;
};

}  // namespace Share
