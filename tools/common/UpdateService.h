// UpdateService: the local update server of the sample package. It serves, on 127.0.0.1 only,
// the files of one folder below the prefix "/update/": the version file, the package table
// ("install.txt"), patch archives ("1.0.1/1.0.0_android.zip") and the client package
// ("oskaro_1.1.0.apk"). GET and HEAD, with a Content-Length; "Range: bytes=N-" is honoured
// with 206 (416 past the end), so interrupted downloads resume. The query is ignored, so
// "version.txt?v=..." is the file itself. Paths that would leave the folder (".." parts, or
// links that point out of it once resolved), folders and missing files answer 404. An announced
// version, when set, answers "version.txt" instead of the file, so one folder can offer
// nothing, a patch or a new client.
//
// Connections are served at once and each closed after one answer (see LocalHttpServer for the
// deadlines and the cap); a file is streamed in pieces of a fixed size, so many clients that
// download a large package at once cost a piece each, not the package each.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/LocalHttpServer.h"

namespace tools {

struct UpdateServiceOptions {
  LocalHttpLimits limits;
  std::size_t chunkBytes = 64 * 1024;  // a file is read and sent in pieces of this size
  LocalHttpLog log;                    // the standard error when empty
};

class UpdateService {
 public:
  static constexpr const char* kPrefix = "/update/";

  // Serves `root`; port 0 lets the system choose (see Port()).
  UpdateService(std::filesystem::path root, std::uint16_t port, std::string announcedVersion = {},
                UpdateServiceOptions options = {});
  UpdateService(const UpdateService&) = delete;
  UpdateService& operator=(const UpdateService&) = delete;

  // False (with the reason in Error()) when the socket could not be bound.
  bool Start() { return mServer.Start(); }
  void Stop() { mServer.Stop(); }
  std::uint16_t Port() const { return mServer.Port(); }
  const std::string& Error() const { return mServer.Error(); }
  // Requests answered so far.
  int Served() const { return mServed.load(); }
  LocalHttpStats Stats() const { return mServer.Stats(); }

 private:
  void Answer(const LocalHttpRequest& request, LocalHttpConnection& connection);
  void SendFile(const std::filesystem::path& file, const std::string& range, bool head,
                LocalHttpConnection& connection) const;

  std::filesystem::path mRoot;
  std::string mVersion;
  std::size_t mChunk;
  std::atomic<int> mServed{0};
  LocalHttpServer mServer;  // last: its threads stop before the members above go
};

}  // namespace tools
