#include "net/MessagePool.h"

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/Manager.h"

namespace Net {

// What the pool and the deleters of its messages share: a message outlives its session's pool
// when a holder keeps it, and its deleter then still finds the shelf (closed by then).
struct MessagePool::Shelf {
  std::mutex mutex;
  bool closed = false;
  std::size_t lent = 0;    // handed out, not yet returned
  std::size_t reused = 0;  // handed out from `idle`
  std::unordered_map<std::int32_t, std::vector<std::unique_ptr<Message>>> idle;

  // Takes back a message whose last holder let go. The holder's release (the last decrement of
  // the shared count) happens before this call, and the mutex orders it before the next
  // Acquire that hands the object out again.
  void Return(std::int32_t type, Message* message) noexcept {
    std::unique_ptr<Message> back(message);
    {
      std::lock_guard<std::mutex> lock(mutex);
      --lent;
      if (!closed) {
        std::vector<std::unique_ptr<Message>>& kept = idle[type];
        if (kept.size() < kPerType) {
          kept.push_back(std::move(back));
          return;
        }
      }
    }
    // Freed outside the lock: a message's destructor may release its session, and with it the
    // pool's owner.
  }
};

MessagePool::MessagePool() : shelf(std::make_shared<Shelf>()) {}

MessagePool::~MessagePool() {
  Close();
}

std::shared_ptr<Message> MessagePool::Acquire(std::int32_t type, Manager& manager) {
  std::unique_ptr<Message> message;
  {
    std::lock_guard<std::mutex> lock(shelf->mutex);
    if (shelf->closed) return manager.CreateMessage(type);
    auto it = shelf->idle.find(type);
    if (it != shelf->idle.end() && !it->second.empty()) {
      message = std::move(it->second.back());
      it->second.pop_back();
      ++shelf->reused;
    }
    ++shelf->lent;  // taken back below if no message can be made
  }
  if (!message) message = manager.CreateOwnedMessage(type);
  if (!message) {
    // An unknown type takes no room.
    std::lock_guard<std::mutex> lock(shelf->mutex);
    --shelf->lent;
    return nullptr;
  }
  // The deleter returns the object instead of freeing it. A message whose shared count ended
  // has no way back to its old holders: their weak pointers stay expired, and the object's own
  // (shared_from_this) is set anew by this pointer.
  return std::shared_ptr<Message>(message.release(),
                                  [shelf = shelf, type](Message* m) { shelf->Return(type, m); });
}

void MessagePool::Close() {
  std::unordered_map<std::int32_t, std::vector<std::unique_ptr<Message>>> released;
  {
    std::lock_guard<std::mutex> lock(shelf->mutex);
    shelf->closed = true;
    released.swap(shelf->idle);
  }
  // Freed outside the lock: a message's destructor may release its session, and with it this
  // pool's owner.
}

std::size_t MessagePool::Count() const {
  std::lock_guard<std::mutex> lock(shelf->mutex);
  std::size_t n = shelf->lent;
  for (const auto& [type, kept] : shelf->idle) n += kept.size();
  return n;
}

std::size_t MessagePool::FreeCount() const {
  std::lock_guard<std::mutex> lock(shelf->mutex);
  std::size_t n = 0;
  for (const auto& [type, kept] : shelf->idle) n += kept.size();
  return n;
}

std::size_t MessagePool::ReuseCount() const {
  std::lock_guard<std::mutex> lock(shelf->mutex);
  return shelf->reused;
}

}  // namespace Net
