// Net::Session: one TCP connection of a Net::Manager, with its receive buffer, its frame writer
// and its frame reader.
//
// Frame: int32 type id, int32 body size (little-endian, the 8 header bytes not counted), then
// the body. The reader decodes frames in place in the receive ring: a header whose body has not
// fully arrived is given back and waits for more bytes; a size above the buffer's capacity
// minus 8 closes the session. Each body is read inside its own window, so a message that reads
// too much fails and one that reads too little is skipped to its end: no message can shift the
// frames behind it. Bodies are decoded into the session's pool of message objects
// (MessagePool): an object comes back for the next message of its type once nobody holds it.
//
// All socket work runs on the session's strand in the manager's thread pool: one receive is
// outstanding at a time, and frames sent from any thread are queued and written whole, one
// after another, in the order of the Send calls.
//
// Frames waiting to be written are bounded (kMaxQueuedSendBytes): a peer that stops reading
// closes the session instead of growing the client without bound.
//
// Lifecycle: created -> connecting -> open (in the manager's table) -> closed. Close runs once,
// from any thread; the manager's OnDelSession hook runs on the thread that closed it, also for
// a connect that failed. A session is never reopened. A session that the network or the peer
// closes (connect or receive failure, end of stream, a frame that cannot be read, a full send
// queue) logs one error line naming the reason; a Close asked for by the application does not.
#pragma once

// Asio decides between aligned_alloc and operator new by whether a standard header came first;
// fixing the choice keeps every source file that includes it allocating and freeing alike.
#ifndef ASIO_DISABLE_STD_ALIGNED_ALLOC
#define ASIO_DISABLE_STD_ALIGNED_ALLOC 1
#endif
#include <asio.hpp>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Atomic.h"
#include "engine/Octets.h"
#include "net/MessagePool.h"

namespace Net {

class Manager;

class Session : public std::enable_shared_from_this<Session> {
 public:
  // Bytes of frames waiting to be written (the one being written included) above which the
  // session closes. Four times the largest frame that a peer with the default receive buffer
  // accepts: far above what a client that is read sends, reached only when the peer stops
  // reading.
  static constexpr std::int64_t kMaxQueuedSendBytes = 4 * 1024 * 1024;

  Session(Manager& manager, std::shared_ptr<asio::io_context> io);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  std::int64_t getId() const { return id; }
  // The owning manager; none once the manager has shut down.
  Manager* getManager() const { return manager.load(); }
  bool IsClosed() const { return closed.Get() != 0; }

  // Starts the asynchronous connect; the manager's AddSession follows on success.
  void Connect(const std::string& host, int port);
  // Frames `message` and queues it for sending. Callable from any thread; a frame that cannot be
  // built closes the session, the caller is not told.
  void Send(const Message& message);
  // Sends ready-made frame bytes (header included) as one write. Used by tests and tools.
  void SendRaw(std::vector<std::uint8_t> frame);
  // Closes once; later calls do nothing. Callable from any thread.
  void Close();
  // Bytes of frames queued and not yet written.
  std::int64_t QueuedSendBytes() const { return queuedBytes.load(); }

  // Runs `size` bytes through the receive path as if the socket had read them, on the calling
  // thread: the ring, the frame reader, the manager's dispatch and the close of a frame that
  // cannot be read. For fuzzers and tools, on a session that is not connected (no receive is
  // outstanding). Stops when the session closes.
  void Feed(const std::uint8_t* data, std::size_t size);

  // Builds the frame of `message`: 8-byte header and body, from index 0 of the returned bytes.
  static std::vector<std::uint8_t> BuildFrame(const Message& message);
  // Decodes every complete frame in `buffer` through `manager` for `session` (the frame reader;
  // public so that the fuzzer and benchmarks can drive it without a socket). With a pool, each
  // body is decoded into a pooled message of its type that nobody holds any more (the session's
  // own receive path passes its pool); without one, into a fresh message.
  static void Decode(Share::Octets& buffer, Manager& manager,
                     const std::shared_ptr<Session>& session);
  static void Decode(Share::Octets& buffer, Manager& manager,
                     const std::shared_ptr<Session>& session, MessagePool* pool);
  // The messages this session decodes into (closed, and empty, once the session is closed).
  MessagePool& Pool() { return pool; }

  // Source of session ids; the first session of the process is 1.
  static Share::AtomicLong nextId;

 private:
  friend class Manager;
  void Detach() { manager.store(nullptr); }
  // Closes once like Close and, when this call is the one that closes, logs
  // "[Session.<where>] session <id> closed: <reason>".
  void CloseFor(const char* where, const std::string& reason);
  void OnConnectResult(const asio::error_code& ec);
  void StartReceive();
  void onReceiveResult(const asio::error_code& ec, std::size_t n);
  // Takes n bytes just written into the ring's free space: decodes and grows the ring. False
  // when the session closed.
  bool OnReceived(std::size_t n);
  void StartWrite();
  void OnSendResult(const asio::error_code& ec);
  void CloseSocket();

  std::int64_t id;
  std::shared_ptr<asio::io_context> io;
  asio::strand<asio::io_context::executor_type> strand;
  asio::ip::tcp::socket socket;
  asio::ip::tcp::resolver resolver;
  Share::Octets ibuffer;
  MessagePool pool;
  std::atomic<Manager*> manager;
  Share::AtomicInteger closed;
  // Bytes handed to SendRaw and not yet written; any thread adds, the strand subtracts.
  std::atomic<std::int64_t> queuedBytes{0};

  // Touched only on the strand.
  int offered = 0;  // free bytes offered to the outstanding receive
  std::deque<std::vector<std::uint8_t>> sendQueue;
  bool writing = false;
};

}  // namespace Net
