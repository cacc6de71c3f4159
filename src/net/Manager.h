// Net::Manager: the abstract owner of sessions and of the table of message types.
//
// It turns frames into message objects (CreateMessage from the registered prototypes) and hands
// them to its subclass through dispatchMessage; unknown type ids go to onUnknownMessage, whose
// base form raises "unknown message type: " and so closes the session. The subclass learns of
// connected and closed sessions through OnAddSession and OnDelSession. The layer keeps no
// protocol state of its own: no login, no keep-alive, no time-outs.
//
// Sockets run on a small thread pool owned by the manager. The session table is locked for each
// lookup and change (and for the whole of SendAll), never while a hook runs. The message table
// is filled before the first connect and only read afterwards.
//
// The header keeps the socket library out: Session is only declared, and a subclass reaches a
// session through IdOf, IsClosed, SendOn and Close, so that the connection manager and everyone
// who asks it compile no Asio.
//
// A subclass must call Shutdown() first in its destructor, so that no pool thread calls a hook
// of a half-destroyed object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Octets.h"
#include "net/Message.h"

namespace Net {

class Session;

class Manager {
 public:
  static constexpr int kDefaultBufferCapacity = 1048576;

  virtual ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  int IBufferCapacity() const { return iBufferCapacity; }

  // Creates a session and starts its asynchronous connect; returns before the connection is
  // made. The session enters the table when the connect completes.
  std::shared_ptr<Session> CreateClientSession(const std::string& host, int port);
  void AddSession(const std::shared_ptr<Session>& session);
  void DelSession(const std::shared_ptr<Session>& session);
  bool Send(std::int64_t sessionID, const Message& msg);
  void SendAll(const Message& msg);
  std::shared_ptr<Session> GetSession(std::int64_t sessionID);
  void CloseSession(std::int64_t sessionID);
  std::size_t SessionCount();

  // Registers `msg` as the prototype of its type id; a repeated id raises
  // "duplicate message type: " + id and leaves the table unchanged.
  void addMessageType(std::shared_ptr<const Message> msg);
  bool HasMessageType(std::int32_t type) const { return messages.count(type) != 0; }
  std::size_t MessageTypeCount() const { return messages.size(); }

  // A new message of the class registered for `type`; none when unknown.
  virtual std::shared_ptr<Message> CreateMessage(std::int32_t type);
  // Socket thread: delivers a decoded message (base: calls its handle, dropping what it raises).
  virtual void dispatchMessage(const std::shared_ptr<Session>& session,
                               const std::shared_ptr<Message>& msg);
  // Socket thread: a frame whose type id is not registered (base: raises, closing the session).
  virtual void onUnknownMessage(const std::shared_ptr<Session>& session, std::int32_t type,
                                std::int32_t size, Share::Octets& buffer);

 protected:
  Manager() : Manager(kDefaultBufferCapacity) {}
  explicit Manager(int iBufferCapacity);

  // A session's operations for a subclass that does not include the session's header (and so
  // the socket library): the same as the session's own getId, IsClosed, Send and Close.
  static std::int64_t IdOf(const Session& session);
  static bool IsClosed(const Session& session);
  static void SendOn(Session& session, const Message& msg);
  static void Close(Session& session);

  virtual void OnAddSession(const std::shared_ptr<Session>& session) = 0;
  virtual void OnDelSession(const std::shared_ptr<Session>& session) = 0;

  // Closes every session, stops the thread pool and detaches the sessions. Idempotent.
  void Shutdown();

 private:
  void EnsurePool();

  int iBufferCapacity;
  std::unordered_map<std::int32_t, std::shared_ptr<const Message>> messages;
  std::mutex sessionsMutex;
  std::map<std::int64_t, std::shared_ptr<Session>> sessions;

  // The socket layer's context and its threads, kept out of this header so that what includes
  // it (the connection manager and everyone who asks it) does not compile the socket library.
  struct Pool;
  std::mutex poolMutex;
  std::unique_ptr<Pool> pool;
  std::vector<std::weak_ptr<Session>> created;
  bool shutDown = false;
};

}  // namespace Net
