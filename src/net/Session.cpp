#include "net/Session.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "net/Message.h"
#include "net/Manager.h"

namespace Net {

Share::AtomicLong Session::nextId(1);

Session::Session(Manager& owner, std::shared_ptr<asio::io_context> ioContext)
    : id(nextId.GetAndAdd(1)),
      io(std::move(ioContext)),
      strand(asio::make_strand(*io)),
      socket(strand),
      resolver(strand),
      ibuffer(owner.IBufferCapacity()),
      manager(&owner) {}

Session::~Session() {
  asio::error_code ignored;
  socket.close(ignored);
}

void Session::Connect(const std::string& host, int port) {
  auto self = shared_from_this();
  asio::post(strand, [self, host, port] {
    if (self->IsClosed()) return;
    self->resolver.async_resolve(
        asio::ip::tcp::v4(), host, std::to_string(port),
        [self, host](const asio::error_code& ec,
                     const asio::ip::tcp::resolver::results_type& results) {
          if (ec) {
            self->CloseFor("Connect", "cannot resolve " + host + ": " + ec.message());
            return;
          }
          if (self->IsClosed()) return;
          asio::async_connect(self->socket, results,
                              [self](const asio::error_code& cec, const asio::ip::tcp::endpoint&) {
                                self->OnConnectResult(cec);
                              });
        });
  });
}

void Session::OnConnectResult(const asio::error_code& ec) {
  if (ec) {
    CloseFor("OnConnectResult", "connect failed: " + ec.message());
    return;
  }
  if (IsClosed()) return;
  try {
    asio::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    if (Manager* m = getManager()) m->AddSession(shared_from_this());
    StartReceive();
  } catch (const std::exception& e) {
    CloseFor("OnConnectResult", std::string("cannot start receiving: ") + e.what());
  }
}

void Session::StartReceive() {
  if (IsClosed()) return;
  int offset = 0, remain = 0;
  std::uint8_t* bytes = ibuffer.getBytesForWrite(offset, remain);
  offered = remain;
  auto self = shared_from_this();
  socket.async_read_some(
      asio::buffer(bytes + offset, std::size_t(remain)),
      [self](const asio::error_code& ec, std::size_t n) { self->onReceiveResult(ec, n); });
}

void Session::onReceiveResult(const asio::error_code& ec, std::size_t n) {
  if (ec == asio::error::eof || (!ec && n == 0)) {
    CloseFor("onReceiveResult", "closed by the peer");
    return;
  }
  if (ec) {
    // Also the receive that a close cancels; the session is closed by then and nothing is
    // logged.
    CloseFor("onReceiveResult", "receive failed: " + ec.message());
    return;
  }
  if (IsClosed()) return;
  if (!OnReceived(n)) return;
  try {
    StartReceive();
  } catch (const std::exception& e) {
    CloseFor("onReceiveResult", std::string("cannot receive: ") + e.what());
  }
}

void Session::Feed(const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size && !IsClosed()) {
    int offset = 0, remain = 0;
    std::uint8_t* bytes = nullptr;
    try {
      bytes = ibuffer.getBytesForWrite(offset, remain);
    } catch (const std::exception& e) {
      CloseFor("Feed", std::string("cannot receive: ") + e.what());
      return;
    }
    offered = remain;
    std::size_t n = std::min(size - done, static_cast<std::size_t>(remain));
    std::memcpy(bytes + offset, data + done, n);
    done += n;
    if (!OnReceived(n)) return;
  }
}

bool Session::OnReceived(std::size_t n) {
  try {
    ibuffer.push_count(static_cast<int>(n));
    Manager* m = getManager();
    if (m == nullptr) {
      Close();
      return false;
    }
    Decode(ibuffer, *m, shared_from_this(), &pool);
    // A read that filled all the space offered shows that more is waiting: grow the ring (by
    // doubling, up to its capacity) so that a busy stream is not read 16 bytes at a time.
    // With nothing left unread, the next read may start at the front of the array.
    int length = static_cast<int>(ibuffer.getBytes().size());
    if (static_cast<int>(n) >= offered && length < ibuffer.Capacity()) {
      ibuffer.reserve(
          static_cast<int>(std::min<std::int64_t>(std::int64_t{length} * 2, ibuffer.Capacity())));
    }
    if (ibuffer.is_empty()) ibuffer.clear();
    return !IsClosed();
  } catch (const std::exception& e) {
    // A frame that cannot be read (size error, unknown type in the base manager, a body its
    // reader refuses) ends the session.
    CloseFor("onReceiveResult", e.what());
  } catch (...) {
    CloseFor("onReceiveResult", "unknown failure");
  }
  return false;
}

void Session::Decode(Share::Octets& buffer, Manager& manager,
                     const std::shared_ptr<Session>& session) {
  Decode(buffer, manager, session, nullptr);
}

void Session::Decode(Share::Octets& buffer, Manager& manager,
                     const std::shared_ptr<Session>& session, MessagePool* pool) {
  while (buffer.Size() >= 8) {
    std::int32_t type = buffer.pop_int();
    std::int32_t size = buffer.pop_int();
    if (size > buffer.Capacity() - 8 || size < 0) {
      throw NetException("message size error: " + std::to_string(size));
    }
    if (size > buffer.Size()) {
      buffer.pop_rollback(8);
      return;
    }
    std::shared_ptr<Message> msg =
        pool != nullptr ? pool->Acquire(type, manager) : manager.CreateMessage(type);
    if (!msg) {
      int before = buffer.Size();
      manager.onUnknownMessage(session, type, size, buffer);
      // Whatever the hook consumed, the next frame starts right after this body.
      int consumed = before - buffer.Size();
      if (consumed < size) buffer.pop_count(size - consumed);
      continue;
    }
    // Read the body inside its own window: the bytes behind it are hidden while it is read, so
    // its reader cannot run into the next frame, and what it leaves unread is skipped.
    int behind = buffer.Size() - size;
    buffer.push_rollback(behind);
    try {
      msg->unmarshal(buffer);
    } catch (const std::exception& e) {
      // Named with its message class: the close of the session logs it.
      throw Share::MarshalException("bad body of " + msg->className() + " (type " +
                                    std::to_string(type) + ", " + std::to_string(size) +
                                    " bytes): " + e.what());
    }
    if (buffer.Size() > 0) buffer.pop_count(buffer.Size());
    buffer.push_count(behind);
    if (msg->getSession() != session) msg->setSession(session);
    try {
      manager.dispatchMessage(session, msg);
    } catch (...) {
      // A failing delivery does not end the session; the next frame is read.
    }
  }
}

std::vector<std::uint8_t> Session::BuildFrame(const Message& message) {
  Share::Octets oc;
  oc.push(message.getType());
  oc.push(static_cast<std::int32_t>(0));
  message.marshal(oc);
  int n = oc.Size() - 8;
  oc.push_rollback(n + 4);
  oc.push(static_cast<std::int32_t>(n));
  oc.push_count(n);
  std::vector<std::uint8_t> bytes = std::move(oc.getBytes());
  bytes.resize(static_cast<std::size_t>(n) + 8);
  return bytes;
}

void Session::Send(const Message& message) {
  if (IsClosed()) return;
  std::vector<std::uint8_t> frame;
  try {
    frame = BuildFrame(message);
  } catch (const std::exception& e) {
    CloseFor("Send", "frame of " + message.className() + " cannot be built: " + e.what());
    return;
  }
  SendRaw(std::move(frame));
}

void Session::SendRaw(std::vector<std::uint8_t> frame) {
  if (IsClosed()) return;
  const auto size = static_cast<std::int64_t>(frame.size());
  const std::int64_t queued = queuedBytes.fetch_add(size) + size;
  if (queued > kMaxQueuedSendBytes) {
    queuedBytes.fetch_sub(size);
    CloseFor("SendRaw",
             "send queue full: " + std::to_string(queued - size) + " bytes wait to be written");
    return;
  }
  auto self = shared_from_this();
  asio::post(strand, [self, frame = std::move(frame)]() mutable {
    if (self->IsClosed()) return;
    self->sendQueue.push_back(std::move(frame));
    if (!self->writing) self->StartWrite();
  });
}

void Session::StartWrite() {
  if (sendQueue.empty() || IsClosed()) {
    writing = false;
    return;
  }
  writing = true;
  auto self = shared_from_this();
  asio::async_write(socket, asio::buffer(sendQueue.front()),
                    [self](const asio::error_code& ec, std::size_t) { self->OnSendResult(ec); });
}

void Session::OnSendResult(const asio::error_code& ec) {
  if (!sendQueue.empty()) {
    queuedBytes.fetch_sub(static_cast<std::int64_t>(sendQueue.front().size()));
    sendQueue.pop_front();
  }
  if (ec) {
    writing = false;
    CloseFor("OnSendResult", "send failed: " + ec.message());
    return;
  }
  StartWrite();
}

void Session::CloseSocket() {
  asio::error_code ignored;
  socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket.close(ignored);
  resolver.cancel();
  sendQueue.clear();
  writing = false;
}

void Session::Close() {
  CloseFor("Close", std::string());
}

void Session::CloseFor(const char* where, const std::string& reason) {
  if (!closed.CompareAndSet(0, 1)) return;
  if (!reason.empty()) {
    engine::Log::Error(std::string("[Session.") + where + "] session " + std::to_string(id) +
                       " closed: " + reason);
  }
  auto self = shared_from_this();
  // The pooled messages hold this session: let go of them (messages still in use live on).
  pool.Close();
  if (strand.running_in_this_thread()) {
    CloseSocket();
  } else {
    asio::post(strand, [self] { self->CloseSocket(); });
  }
  if (Manager* m = getManager()) {
    try {
      m->DelSession(self);
    } catch (...) {
    }
  }
}

}  // namespace Net
