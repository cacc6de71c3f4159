// Share::MessageQueue: the locked first-in first-out queue by which received messages cross
// from the socket threads to the main thread. Dequeue on an empty queue returns an empty value.
#pragma once

#include <deque>
#include <mutex>

namespace Share {

template <class T>
class MessageQueue {
 public:
  void Enqueue(T message) {
    std::lock_guard<std::mutex> lock(mutex_);
    m_queue.push_back(std::move(message));
  }

  T Dequeue() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (m_queue.empty()) return T{};
    T front = std::move(m_queue.front());
    m_queue.pop_front();
    return front;
  }

  std::size_t Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return m_queue.size();
  }

  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    m_queue.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<T> m_queue;
};

}  // namespace Share
