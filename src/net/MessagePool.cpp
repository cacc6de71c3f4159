#include "net/MessagePool.h"

#include <atomic>

#include "net/Manager.h"

namespace Net {

std::shared_ptr<Message> MessagePool::Acquire(std::int32_t type, Manager& manager) {
  std::unique_lock<std::mutex> lock(mutex);
  if (closed) {
    lock.unlock();
    return manager.CreateMessage(type);
  }
  auto it = byType.find(type);
  if (it != byType.end()) {
    for (const std::shared_ptr<Message>& m : it->second) {
      if (m.use_count() == 1) {
        // The last other holder let go, perhaps on another thread, with a release decrement:
        // whatever it did with the object happens before the decoder writes it again.
        std::atomic_thread_fence(std::memory_order_acquire);
        return m;
      }
    }
  }
  std::shared_ptr<Message> made = manager.CreateMessage(type);
  if (!made) return made;  // an unknown type takes no room
  if (it == byType.end()) it = byType.emplace(type, std::vector<std::shared_ptr<Message>>()).first;
  if (it->second.size() < kPerType) it->second.push_back(made);
  return made;
}

void MessagePool::Close() {
  std::unordered_map<std::int32_t, std::vector<std::shared_ptr<Message>>> released;
  {
    std::lock_guard<std::mutex> lock(mutex);
    closed = true;
    released.swap(byType);
  }
  // Freed outside the lock: a message's destructor may release its session, and with it this
  // pool's owner.
}

std::size_t MessagePool::Count() const {
  std::lock_guard<std::mutex> lock(mutex);
  std::size_t n = 0;
  for (const auto& [type, kept] : byType) n += kept.size();
  return n;
}

std::size_t MessagePool::FreeCount() const {
  std::lock_guard<std::mutex> lock(mutex);
  std::size_t n = 0;
  for (const auto& [type, kept] : byType) {
    for (const auto& m : kept) n += m.use_count() == 1 ? 1 : 0;
  }
  return n;
}

}  // namespace Net
