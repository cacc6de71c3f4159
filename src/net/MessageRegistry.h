// Net::MessageRegistry: the prototypes of the message classes by type id, and online::AllMsgs,
// the one list every family registers into.
//
// Registration is explicit: each family header declares `void Register(Net::MessageRegistry&)`
// that adds one prototype per class; no static initialiser does it. A repeated type id raises
// "duplicate message type: " + id and leaves the registry unchanged. The prototypes are never
// handed out: Create makes a new default-constructed message of the registered class.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "net/Message.h"

namespace Net {

class MessageRegistry {
 public:
  void Add(std::shared_ptr<const Message> prototype);
  template <class... M>
  void AddAll() {
    (Add(std::make_shared<M>()), ...);
  }

  // A new message of the class registered for `type`, or none.
  std::shared_ptr<Message> Create(std::int32_t type) const;
  bool Contains(std::int32_t type) const { return byType.count(type) != 0; }
  std::size_t Count() const { return byType.size(); }
  // Every prototype in ascending order of type id.
  const std::map<std::int32_t, std::shared_ptr<const Message>>& All() const { return byType; }
  void Clear() { byType.clear(); }

 private:
  std::map<std::int32_t, std::shared_ptr<const Message>> byType;
};

}  // namespace Net

namespace online {

// The list of every message prototype, in ascending type-id order. The network layer's own
// families (online.msg, gm.msg, drop.msg) are always in it; the families of the features are
// added at start-up through AddFamily, before the connection manager is first used.
class AllMsgs {
 public:
  using Family = void (*)(Net::MessageRegistry&);

  // Adds a family's Register; a family added twice is kept once. Takes effect on the next
  // build of the list (the first All() or the one after Reset()).
  static void AddFamily(Family family);
  static const Net::MessageRegistry& All();
  // Forgets the built list (the added families stay): tests rebuild from a clean state.
  static void Reset();
  // Forgets the added families too.
  static void ResetFamilies();
};

}  // namespace online
