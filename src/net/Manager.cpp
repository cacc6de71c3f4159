/*
 * Runs client sessions on a two-thread pool started at the first connect, and routes messages
 * between them and the subclass. Sessions are tracked twice: weakly in `created` from the moment
 * they are made, and strongly in `sessions` between AddSession and DelSession. poolMutex guards
 * the pool's creation and `created`, sessionsMutex guards the table, and no method here takes one
 * while holding the other.
 */
#include "net/Manager.h"

#include <algorithm>
#include <thread>

#include "net/Session.h"

namespace Net {

// The work guard keeps run() from returning while no socket operation is pending; Shutdown resets
// it to let the threads finish.
struct Manager::Pool {
  std::shared_ptr<asio::io_context> io;
  std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::vector<std::thread> threads;
};

Manager::Manager(int capacity) : iBufferCapacity(capacity) {}

Manager::~Manager() {
  Shutdown();
}

void Manager::EnsurePool() {
  std::lock_guard<std::mutex> lock(poolMutex);
  if (pool) return;
  pool = std::make_unique<Pool>();
  pool->io = std::make_shared<asio::io_context>();
  pool->work = std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(
      pool->io->get_executor());
  constexpr int kThreads = 2;
  for (int i = 0; i < kThreads; ++i) {
    // Each thread holds its own shared pointer to the context, so the context outlives its run().
    pool->threads.emplace_back([ctx = pool->io] { ctx->run(); });
  }
}

void Manager::Shutdown() {
  std::vector<std::shared_ptr<Session>> live;
  {
    std::lock_guard<std::mutex> lock(poolMutex);
    if (shutDown) return;
    shutDown = true;
    for (auto& weak : created) {
      // Strong pointers keep these sessions alive until the Detach below; they include sessions
      // still connecting, which the table does not hold yet.
      if (auto s = weak.lock()) live.push_back(std::move(s));
    }
  }
  for (auto& s : live) s->Close();
  {
    // No stop(): with every socket closed, the outstanding operations complete (aborted) and
    // the pool threads return once nothing is left, so no handler keeps a session alive.
    std::lock_guard<std::mutex> lock(poolMutex);
    if (pool) pool->work.reset();
  }
  if (pool) {
    // Joined without poolMutex held; the caller must not be a pool thread, since a thread cannot
    // join itself.
    for (auto& t : pool->threads) {
      if (t.joinable()) t.join();
    }
    pool->threads.clear();
  }
  // Detached only after the joins, when no pool thread can still be running a handler.
  for (auto& s : live) s->Detach();
  std::lock_guard<std::mutex> lock(sessionsMutex);
  for (auto& [id, s] : sessions) s->Detach();
  sessions.clear();
}

std::int64_t Manager::IdOf(const Session& session) {
  return session.getId();
}

bool Manager::IsClosed(const Session& session) {
  return session.IsClosed();
}

void Manager::SendOn(Session& session, const Message& msg) {
  session.Send(msg);
}

void Manager::Close(Session& session) {
  session.Close();
}

std::shared_ptr<Session> Manager::CreateClientSession(const std::string& host, int port) {
  EnsurePool();
  auto session = std::make_shared<Session>(*this, pool->io);
  {
    std::lock_guard<std::mutex> lock(poolMutex);
    // Expired entries are dropped at each connect, so the list does not grow with every reconnect.
    created.erase(std::remove_if(created.begin(), created.end(),
                                 [](const std::weak_ptr<Session>& w) { return w.expired(); }),
                  created.end());
    created.push_back(session);
  }
  // The session is already in `created`, so a Shutdown during the connect can find and close it.
  session->Connect(host, port);
  return session;
}

void Manager::AddSession(const std::shared_ptr<Session>& session) {
  {
    std::lock_guard<std::mutex> lock(sessionsMutex);
    sessions[session->getId()] = session;
  }
  // The lock is released first because the mutex is not recursive: the hook may look up or send to
  // the new session by id.
  try {
    OnAddSession(session);
  } catch (...) {
  }
}

// Reverse order of AddSession: the hook runs while the id still resolves, and the entry goes even
// if the hook throws.
void Manager::DelSession(const std::shared_ptr<Session>& session) {
  try {
    OnDelSession(session);
  } catch (...) {
  }
  std::lock_guard<std::mutex> lock(sessionsMutex);
  sessions.erase(session->getId());
}

// True means the id was in the table, not that the message was delivered.
bool Manager::Send(std::int64_t sessionID, const Message& msg) {
  std::shared_ptr<Session> s = GetSession(sessionID);
  if (!s) return false;
  s->Send(msg);
  return true;
}

void Manager::SendAll(const Message& msg) {
  std::lock_guard<std::mutex> lock(sessionsMutex);
  for (auto& [id, s] : sessions) s->Send(msg);
}

// Returns a shared pointer, so the session stays usable after the lock is released even if
// DelSession removes it meanwhile.
std::shared_ptr<Session> Manager::GetSession(std::int64_t sessionID) {
  std::lock_guard<std::mutex> lock(sessionsMutex);
  auto it = sessions.find(sessionID);
  return it == sessions.end() ? nullptr : it->second;
}

void Manager::CloseSession(std::int64_t sessionID) {
  std::shared_ptr<Session> s = GetSession(sessionID);
  if (s) s->Close();
}

std::size_t Manager::SessionCount() {
  std::lock_guard<std::mutex> lock(sessionsMutex);
  return sessions.size();
}

void Manager::addMessageType(std::shared_ptr<const Message> msg) {
  if (!msg) return;
  std::int32_t type = msg->getType();
  if (messages.count(type) != 0) {
    throw NetException("duplicate message type: " + std::to_string(type));
  }
  messages.emplace(type, std::move(msg));
}

// Takes no lock, so it relies on registration being over; a create() that throws gives null, just
// like an unknown type.
std::shared_ptr<Message> Manager::CreateMessage(std::int32_t type) {
  auto it = messages.find(type);
  if (it == messages.end()) return nullptr;
  try {
    return it->second->create();
  } catch (...) {
    return nullptr;
  }
}

void Manager::dispatchMessage(const std::shared_ptr<Session>&,
                              const std::shared_ptr<Message>& msg) {
  try {
    msg->handle();
  } catch (...) {
  }
}

void Manager::onUnknownMessage(const std::shared_ptr<Session>&, std::int32_t type, std::int32_t,
                               Share::Octets&) {
  throw NetException("unknown message type: " + std::to_string(type));
}

}  // namespace Net
