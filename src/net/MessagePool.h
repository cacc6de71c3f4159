// Net::MessagePool: message objects per type id that a session's frame reader decodes into
// again once nobody else holds them.
//
// The pool keeps a shared pointer to every object it made, up to kPerType per type id. An
// object is taken back only when that pointer is the last one (its use count is 1): the queue,
// the handlers and whoever kept the message have all let go of it. A handler that keeps data
// beyond its call copies it or keeps the shared pointer (msg.shared_from_this()); it never keeps
// a reference or a weak pointer to a received message, since the object may be filled with the
// next message of its type. A reused object is decoded over: every wire field is rewritten
// (Marshal.h), so it reads exactly as a fresh one would.
//
// Threads: any. The decoder acquires on the thread that reads the frames while handlers on
// other threads drop their pointers; the lock is taken once per Acquire. Pooled objects keep
// their session, and the session's pool keeps them: the session closes its pool when it closes,
// which ends that cycle.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "net/Message.h"

namespace Net {

class Manager;

class MessagePool {
 public:
  // Objects kept per type id: messages of one type queued in the same frame beyond this many
  // are made fresh and freed as usual.
  static constexpr std::size_t kPerType = 16;

  // A message of `type` to decode into: one of the pool's objects that nobody else holds, else a
  // new one from manager.CreateMessage(type) (kept when the type has room); none when the
  // manager knows no such type.
  std::shared_ptr<Message> Acquire(std::int32_t type, Manager& manager);
  // Lets go of every object (those still held elsewhere live on with their holders); from then
  // on Acquire makes every message fresh and keeps none.
  void Close();
  // Objects kept, and of them those nobody else holds.
  std::size_t Count() const;
  std::size_t FreeCount() const;

 private:
  mutable std::mutex mutex;
  bool closed = false;
  std::unordered_map<std::int32_t, std::vector<std::shared_ptr<Message>>> byType;
};

}  // namespace Net
