#include "net/MessagePool.h"

#include <algorithm>
#include <atomic>

#include "net/Manager.h"

namespace Net {

void MessagePool::Ring::Rotate() {
  const std::size_t mask = Mask();
  if (count != slots.size()) slots[(head + count) & mask] = std::move(slots[head]);
  head = (head + 1) & mask;
}

void MessagePool::Ring::PushNewest(std::shared_ptr<Message> object) {
  if (count == slots.size()) {
    // Doubled, the objects laid out again oldest first.
    std::vector<std::shared_ptr<Message>> grown(std::max<std::size_t>(16, slots.size() * 2));
    for (std::size_t i = 0; i < count; ++i) grown[i] = std::move(slots[(head + i) & Mask()]);
    slots.swap(grown);
    head = 0;
  }
  slots[(head + count) & Mask()] = std::move(object);
  ++count;
}

std::shared_ptr<Message> MessagePool::Acquire(std::int32_t type, Manager& manager) {
  std::unique_lock<std::mutex> lock(mutex);
  if (closed) {
    lock.unlock();
    return manager.CreateMessage(type);
  }
  auto it = byType.find(type);
  if (it != byType.end()) {
    Ring& ring = it->second;
    const std::size_t look = std::min(ring.count, kLook);
    for (std::size_t i = 0; i < look; ++i) {
      if (ring.At(i).use_count() != 1) continue;
      // The last other holder let go, perhaps on another thread, with a release decrement:
      // whatever it did with the object happens before the decoder writes it again.
      std::atomic_thread_fence(std::memory_order_acquire);
      // The objects looked past, still held, and this one are now the newest.
      for (std::size_t k = 0; k < i; ++k) ring.Rotate();
      std::shared_ptr<Message> m = ring.At(0);
      ring.Rotate();
      ++reused;
      return m;
    }
    // All held: the next look starts again at the oldest, the first the queue lets go of.
  }
  std::shared_ptr<Message> made = manager.CreateMessage(type);
  if (!made) return made;  // an unknown type takes no room
  if (it == byType.end()) it = byType.emplace(type, Ring()).first;
  Ring& ring = it->second;
  // Kept as the newest: it comes up again after every object handed out before it.
  if (ring.count < kPerType) ring.PushNewest(made);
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
  for (const auto& [type, ring] : byType) n += ring.count;
  return n;
}

std::size_t MessagePool::FreeCount() const {
  std::lock_guard<std::mutex> lock(mutex);
  std::size_t n = 0;
  for (const auto& [type, ring] : byType) {
    for (std::size_t i = 0; i < ring.count; ++i) n += ring.At(i).use_count() == 1 ? 1 : 0;
  }
  return n;
}

std::size_t MessagePool::ReuseCount() const {
  std::lock_guard<std::mutex> lock(mutex);
  return reused;
}

}  // namespace Net
