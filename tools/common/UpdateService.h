// UpdateService: the local update server of the sample package. It serves, on 127.0.0.1 only,
// the files of one folder below the prefix "/update/": the version file, the package table
// ("install.txt"), patch archives ("1.0.1/1.0.0_android.zip") and the client package
// ("oskaro_1.1.0.apk"). GET and HEAD, with a Content-Length; "Range: bytes=N-" is honoured
// with 206 (416 past the end), so interrupted downloads resume. The query is ignored, so
// "version.txt?v=..." is the file itself. Paths that would leave the folder, folders and
// missing files answer 404. An announced version, when set, answers "version.txt" instead of
// the file, so one folder can offer nothing, a patch or a new client.
//
// Each connection is served on a thread of its own and closed after one answer.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tools {

class UpdateService {
 public:
  static constexpr const char* kPrefix = "/update/";

  // Serves `root`; port 0 lets the system choose (see Port()).
  UpdateService(std::filesystem::path root, std::uint16_t port, std::string announcedVersion = {});
  ~UpdateService();
  UpdateService(const UpdateService&) = delete;
  UpdateService& operator=(const UpdateService&) = delete;

  // False (with the reason in Error()) when the socket could not be bound.
  bool Start();
  void Stop();
  std::uint16_t Port() const { return mPort; }
  const std::string& Error() const { return mError; }
  // Requests answered so far.
  int Served() const { return mServed.load(); }

 private:
  void AcceptLoop();
  void Serve(int fd);
  std::string Answer(const std::string& request) const;

  std::filesystem::path mRoot;
  std::uint16_t mPort;
  std::string mVersion;
  std::string mError;
  int mListenFd = -1;
  std::atomic<bool> mStopping{false};
  std::atomic<int> mServed{0};
  std::thread mAccept;
  std::mutex mMutex;
  std::vector<std::thread> mConnections;
};

}  // namespace tools
