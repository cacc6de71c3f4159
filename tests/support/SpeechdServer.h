#pragma once
// SpeechdServer: a private speech-dispatcher for tests of the speech-dispatcher engine.
//
// Start() runs the installed speech-dispatcher as a child process in its own process group,
// with everything it reads or writes under a fresh temporary folder: its configuration (the
// espeak-ng output module, audio through libao's null driver, so no sound card is needed), its
// socket, pid file and logs, and HOME and the XDG folders of its environment, so the user's own
// configuration and server are never touched. Start() waits until the server accepts a
// connection (20 s at most) and returns false, with the reason in Why(), when it cannot start:
// no speech-dispatcher or espeak-ng module installed, or a server that exits or never answers.
// The destructor ends the server's process group and removes the folder.
//
// Also a small thread-safe queue that stands in for the main-thread queue: the engine's
// reports are posted into it from libspeechd's thread and run by Drain on the test's thread.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

class SpeechdServer {
 public:
  SpeechdServer() = default;
  ~SpeechdServer();
  SpeechdServer(const SpeechdServer&) = delete;
  SpeechdServer& operator=(const SpeechdServer&) = delete;

  bool Start();
  const std::string& SocketPath() const { return mSocket; }
  const std::string& Why() const { return mWhy; }

 private:
  void Stop();
  std::string LogTail() const;

  std::filesystem::path mDir;
  std::string mSocket;
  std::string mWhy;
  pid_t mPid = -1;
};

class PostQueue {
 public:
  // Callable from any thread.
  void Post(std::function<void()> fn);
  // Runs what was posted so far; returns how many ran.
  std::size_t Drain();

 private:
  std::mutex mMutex;
  std::vector<std::function<void()>> mQueue;
};

}  // namespace testsupport
