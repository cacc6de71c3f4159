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
// The objects of a type form a ring in the order they were handed out, and each Acquire looks
// at the next ones from where the last one stopped. Messages are let go of in the order they
// arrived (the client's queue drains first in, first out, a frame at a time), so the next object
// is the oldest and almost always free: a burst that the main thread holds until its next frame
// is decoded into the objects of the bursts before it, at the cost of a look at one object.
// After a few objects still held it stops looking and makes a fresh one, which joins the ring as
// its newest: the ring grows to what the largest burst held at once needed and keeps it, so the
// next burst of that size allocates nothing. Growth stops at kPerType objects of a type; a burst
// beyond that still decodes, the part beyond into fresh objects freed as usual, in constant time
// per message, and the next look starts again at the oldest, which a queue that drains while the
// stream is decoded lets go of first. (Handlers that keep kLook or more of a type's oldest
// messages for long make that type's messages fresh until they let go; nothing else changes.)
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
  // Most objects kept per type id: room for the messages of one type that a 30-a-second main
  // thread holds in one frame while a stream of nearly four million small frames a second is
  // decoded. A type's ring grows only when a look finds none of its objects free, which in the
  // queue's order means all are held: it keeps about as many objects as its largest burst held
  // at once (what the queue held then anyway), and an ordinary session's rings stay small.
  // Messages of one type held at once beyond this many are made fresh and freed as usual.
  static constexpr std::size_t kPerType = std::size_t{1} << 17;
  // Objects still held that one Acquire looks past before it makes a fresh one.
  static constexpr std::size_t kLook = 8;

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
  // Messages handed out so far that were decoded into one of the pool's objects.
  std::size_t ReuseCount() const;

 private:
  // The objects of one type, oldest first in the order they were handed out: `count` objects
  // from `head` on, in a circular array whose length is a power of two. The next look starts at
  // the oldest; an object handed out moves to the newest end (without a move while the array is
  // full), and a fresh one joins there, the array doubling when it is full.
  struct Ring {
    std::vector<std::shared_ptr<Message>> slots;
    std::size_t head = 0;
    std::size_t count = 0;

    std::size_t Mask() const { return slots.size() - 1; }
    const std::shared_ptr<Message>& At(std::size_t i) const { return slots[(head + i) & Mask()]; }
    // The oldest becomes the newest.
    void Rotate();
    void PushNewest(std::shared_ptr<Message> object);
  };
  static_assert((kPerType & (kPerType - 1)) == 0, "rings double up to the bound");

  mutable std::mutex mutex;
  bool closed = false;
  std::size_t reused = 0;
  std::unordered_map<std::int32_t, Ring> byType;
};

}  // namespace Net
