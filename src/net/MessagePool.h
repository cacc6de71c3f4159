// Net::MessagePool: message objects per type id that a session's frame reader decodes into
// again once nobody else holds them.
//
// Every message the pool hands out comes back to it when its last holder lets go: the queue, the
// handlers and whoever kept the message (the shared pointer's deleter returns the object instead
// of freeing it). The pool keeps those idle objects, up to kPerType per type id, and hands the
// one returned last out first (its memory is the likeliest to be still in the cache); an object
// returned while its type has no room is freed. So a burst of messages of one type, queued for
// the main thread and let go only in its next frame, is decoded into the objects of the bursts
// before it, and a burst larger than the pool still decodes, into fresh objects.
//
// A handler that keeps data beyond its call copies it or keeps the shared pointer
// (msg.shared_from_this()); it never keeps a reference to a received message, since the object
// may be filled with the next message of its type once the pointers are gone (a weak pointer
// simply expires). A reused object is decoded over: every wire field is rewritten (Marshal.h),
// so it reads exactly as a fresh one would.
//
// Threads: any. The decoder acquires on the thread that reads the frames while handlers on other
// threads let go of their messages; the idle objects are under one mutex, taken once per Acquire
// and once per return. Pooled objects keep their session, and the session's pool keeps them:
// the session closes its pool when it closes, which ends that cycle; messages still held then are
// freed by their last holder.
#pragma once

#include <cstdint>
#include <memory>

#include "net/Message.h"

namespace Net {

class Manager;

class MessagePool {
 public:
  // Idle objects kept per type id. Room for the messages of one type that a 30-a-second main
  // thread lets go of in one frame while a busy stream is decoded (about a thousand batches of a
  // few hundred kilobytes); an idle object holds what its last message needed, never more than
  // the queue held at once while that burst waited.
  static constexpr std::size_t kPerType = 1024;

  MessagePool();
  ~MessagePool();
  MessagePool(const MessagePool&) = delete;
  MessagePool& operator=(const MessagePool&) = delete;

  // A message of `type` to decode into: the idle object of that type returned last, else a new
  // one from manager.CreateMessage(type); none when the manager knows no such type. Either way
  // the object comes back to the pool when its last holder lets go of it.
  std::shared_ptr<Message> Acquire(std::int32_t type, Manager& manager);
  // Lets go of every idle object; from then on Acquire makes every message fresh and nothing
  // comes back (messages still held are freed by their holders).
  void Close();
  // Objects of the pool: those handed out and not yet returned, and the idle ones.
  std::size_t Count() const;
  // Idle objects, ready to decode into.
  std::size_t FreeCount() const;
  // Messages handed out so far that were decoded into an idle object rather than a new one.
  std::size_t ReuseCount() const;

 private:
  struct Shelf;
  std::shared_ptr<Shelf> shelf;
};

}  // namespace Net
