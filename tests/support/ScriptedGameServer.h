// ScriptedGameServer: a game server for tests, on real TCP at 127.0.0.1 with a port the OS picks.
//
// It reads and writes real frames with the client's own codec and follows the test's script,
// one blocking step at a time: wait for the client, expect a message, send messages (whole,
// split across writes, several frames in one write), send a frame of an unknown type or any raw
// bytes, stay silent, close. Every wait is bounded by a time-out (of wall time: it only guards
// against a hung test, the client's own time-outs run on fake clocks) and reports failure
// instead of blocking forever.
//
// One client connection at a time; a new accept replaces the previous connection.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/Message.h"

namespace testsupport {

struct Frame {
  std::int32_t type = 0;
  std::vector<std::uint8_t> body;
};

class ScriptedGameServer {
 public:
  using Ms = std::chrono::milliseconds;
  static constexpr Ms kDefaultWait{5000};

  ScriptedGameServer();
  ~ScriptedGameServer();
  ScriptedGameServer(const ScriptedGameServer&) = delete;
  ScriptedGameServer& operator=(const ScriptedGameServer&) = delete;

  int Port() const { return port; }
  std::string Host() const { return "127.0.0.1"; }

  // Accepts the next client connection; false when none came in time.
  bool AcceptClient(Ms wait = kDefaultWait);
  bool HasClient() const { return client >= 0; }

  // Reads the next frame from the client; none when nothing complete arrived in time or the
  // client closed.
  std::optional<Frame> ReadFrame(Ms wait = kDefaultWait);
  // Reads the next frame and decodes it as M; none when the frame is missing, of another type,
  // or its body is not exactly one M.
  template <class M>
  std::shared_ptr<M> Expect(Ms wait = kDefaultWait) {
    auto frame = ReadFrame(wait);
    lastFrame = frame;
    if (!frame || frame->type != M::TYPE) return nullptr;
    auto msg = std::make_shared<M>();
    if (!DecodeBody(*frame, *msg)) return nullptr;
    return msg;
  }
  // The frames read from now on up to a fence of type `fenceType` (with that body, when one is
  // given), in order and without the fence: a fence the test sent after its requests proves
  // that every earlier frame has arrived, so nothing waits on a guess. At most
  // kMaxBeforeFence frames are read; a fence that never comes fails the test.
  static constexpr int kMaxBeforeFence = 32;
  std::vector<Frame> ReadUpToFence(std::int32_t fenceType,
                                   const std::vector<std::uint8_t>* fenceBody = nullptr);
  // The frame that the last Expect read (to see what came instead).
  const std::optional<Frame>& LastFrame() const { return lastFrame; }

  // Writes one whole frame.
  bool Send(const Net::Message& msg);
  // Writes one frame in two writes: the first `firstPart` bytes, then the rest.
  bool SendSplit(const Net::Message& msg, std::size_t firstPart);
  // Writes several frames in one write.
  bool SendBatch(const std::vector<const Net::Message*>& msgs);
  // Writes a frame of any type id with the given body.
  bool SendFrame(std::int32_t type, const std::vector<std::uint8_t>& body);
  bool SendRaw(const std::vector<std::uint8_t>& bytes);

  // Closes the client connection.
  void CloseClient();
  // True once the client has closed its end (reads end of stream) within the wait.
  bool WaitForClientClose(Ms wait = kDefaultWait);

  static std::vector<std::uint8_t> FrameBytes(const Net::Message& msg);
  static std::vector<std::uint8_t> FrameBytes(std::int32_t type,
                                              const std::vector<std::uint8_t>& body);

 private:
  static bool DecodeBody(const Frame& frame, Net::Message& msg);
  // Reads exactly n bytes into out, within the deadline.
  bool ReadExact(std::uint8_t* out, std::size_t n, std::chrono::steady_clock::time_point deadline);

  int listener = -1;
  int client = -1;
  int port = 0;
  std::optional<Frame> lastFrame;
};

// A loopback port that nobody listens on (the OS picked it, then it was closed again): a
// connect there fails at once.
int UnusedLoopbackPort();

}  // namespace testsupport
