#pragma once
// FrameProxy: a game server that says what the test wants it to say. It listens on 127.0.0.1 (a
// port the system picks) and passes every client connection on to the real game server; the
// client's bytes go through as they are, the server's are cut into frames (a 32-bit type and a
// 32-bit body length, little-endian, then the body) and each frame's body may be changed by the
// test's rewrite before it reaches the client. A scenario points the client's server list at the
// proxy and the proxy at the local game server.
//
// One thread serves the connections, one pair at a time (a new client replaces the pair); it
// never blocks for long (every wait is a poll of at most 50 ms) and ends with the object.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace scenario {

class FrameProxy {
 public:
  // Changes a server frame's body in place (its length may change); `type` is the frame's type.
  using Rewrite = std::function<void(std::int32_t type, std::vector<std::uint8_t>& body)>;

  FrameProxy();
  ~FrameProxy();
  FrameProxy(const FrameProxy&) = delete;
  FrameProxy& operator=(const FrameProxy&) = delete;

  int Port() const { return mPort; }
  // The account service's sample server list with every server on this proxy's port: the server
  // list of a scene played through the proxy.
  std::string ServerList() const;
  // Where each client connection goes, asked when the connection comes in (a scenario's game
  // server port is known only once its services have started, before the client does).
  void SetUpstream(std::function<int()> port);
  void SetRewrite(Rewrite rewrite);
  // Frames whose body the rewrite changed so far.
  int Rewritten() const { return mRewritten; }
  // Holds back the server's frames of this type (a late answer): they wait, while the frames
  // after them go on, until Release passes them on in order; 0 holds none.
  void Hold(std::int32_t type);
  void Release();
  // Frames held back so far (also those released since).
  int HeldBack() const { return mHeldBack; }
  // Waits until at least `frames` frames have been held back, or the deadline has passed;
  // whether they have.
  bool WaitHeldBack(int frames, std::chrono::milliseconds deadline);

  // The little-endian 32-bit value at `offset` of a body, and its replacement (false when the
  // body is too short).
  static bool ReadInt(const std::vector<std::uint8_t>& body, std::size_t offset, std::int32_t& v);
  static bool WriteInt(std::vector<std::uint8_t>& body, std::size_t offset, std::int32_t v);

 private:
  void Serve();
  // Cuts the complete frames off `pending`, rewritten, onto `out`.
  void Frames(std::vector<std::uint8_t>& pending, std::vector<std::uint8_t>& out);

  int mListener = -1;
  int mPort = 0;
  std::atomic<bool> mStop{false};
  std::atomic<int> mRewritten{0};
  std::atomic<int> mHeldBack{0};
  std::int32_t mHoldType = 0;
  bool mRelease = false;
  std::vector<std::uint8_t> mHeld;
  std::mutex mMutex;
  std::condition_variable mHeldChanged;  // a frame was held back (under mMutex)
  Rewrite mRewrite;
  std::function<int()> mUpstream;
  std::thread mThread;
};

}  // namespace scenario
