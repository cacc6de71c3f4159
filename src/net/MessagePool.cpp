#include "net/MessagePool.h"

#include <algorithm>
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
    Ring& ring = it->second;
    const std::size_t n = ring.objects.size();
    const std::size_t oldest = ring.next;
    for (std::size_t looked = 0; looked < std::min(n, kLook); ++looked) {
      const std::shared_ptr<Message>& m = ring.objects[ring.next];
      ring.next = ring.next + 1 == n ? 0 : ring.next + 1;
      if (m.use_count() == 1) {
        // The last other holder let go, perhaps on another thread, with a release decrement:
        // whatever it did with the object happens before the decoder writes it again.
        std::atomic_thread_fence(std::memory_order_acquire);
        ++reused;
        return m;
      }
    }
    // All held: the next look starts again at the oldest, the first the queue lets go of.
    ring.next = oldest;
  }
  std::shared_ptr<Message> made = manager.CreateMessage(type);
  if (!made) return made;  // an unknown type takes no room
  if (it == byType.end()) it = byType.emplace(type, Ring()).first;
  Ring& ring = it->second;
  if (ring.objects.size() < kPerType) {
    // Placed just before the oldest, so that the ring keeps the order the objects were handed
    // out in: it comes up again after every object handed out before it.
    ring.objects.insert(ring.objects.begin() + static_cast<std::ptrdiff_t>(ring.next), made);
    ring.next = ring.next + 1 == ring.objects.size() ? 0 : ring.next + 1;
  }
  return made;
}

void MessagePool::Close() {
  std::unordered_map<std::int32_t, Ring> released;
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
  for (const auto& [type, ring] : byType) n += ring.objects.size();
  return n;
}

std::size_t MessagePool::FreeCount() const {
  std::lock_guard<std::mutex> lock(mutex);
  std::size_t n = 0;
  for (const auto& [type, ring] : byType) {
    for (const auto& m : ring.objects) n += m.use_count() == 1 ? 1 : 0;
  }
  return n;
}

std::size_t MessagePool::ReuseCount() const {
  std::lock_guard<std::mutex> lock(mutex);
  return reused;
}

}  // namespace Net
