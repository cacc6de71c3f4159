// VoiceService: the local voice store of the sample package, on 127.0.0.1 only. It keeps the
// voice clips that clients upload, one file each in its folder under the id it gave the clip,
// and hands them back by id:
//   POST /voice/upload   form field "clip" = the clip's bytes (at most maxClipBytes); answers
//                        200 with the new id as the body, 413 for a larger clip, 400 without one
//   GET  /voice/<id>     the clip's bytes; 404 for an id that is not one of the store's
//   GET  /voice/<id>/text  the recognised text of a stored clip: the service's fixed text, 404
//                        when it has none (speech to text is not worked out here)
// Ids are 24 letters and digits drawn at random, so they lie in the voice service's id alphabet
// and never name a path: a request whose id is outside the alphabet is answered 404 before any
// path is made from it, and the file is looked up below the folder only.
//
// Connections are served at once and each closed after one answer (LocalHttpServer: deadlines,
// caps, many clients at once). A clip is written to a temporary name and renamed when whole, so
// a reader never sees half a clip.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>

#include "common/LocalHttpServer.h"

namespace tools {

struct VoiceServiceOptions {
  std::size_t maxClipBytes = 1 << 20;
  std::string text;  // the recognised text of every clip; empty: none
  LocalHttpLog log;  // the standard error when empty
};

class VoiceService {
 public:
  static constexpr const char* kPrefix = "/voice/";
  static constexpr std::size_t kIdLength = 24;

  // Keeps the clips in `root` (made when missing); port 0 lets the system choose.
  VoiceService(std::filesystem::path root, std::uint16_t port, VoiceServiceOptions options = {});
  VoiceService(const VoiceService&) = delete;
  VoiceService& operator=(const VoiceService&) = delete;

  bool Start();
  void Stop() { mServer.Stop(); }
  std::uint16_t Port() const { return mServer.Port(); }
  const std::string& Error() const { return mServer.Error(); }
  // Clips stored since the start.
  int Stored() const { return mStored.load(); }

  // Stores a clip as the upload would and returns its id (empty when it cannot be written):
  // the sample world's seeded clips and tests.
  std::string Store(const std::string& bytes);

 private:
  void Answer(const LocalHttpRequest& request, LocalHttpConnection& connection);
  std::string NewId();

  std::filesystem::path mRoot;
  VoiceServiceOptions mOptions;
  std::mutex mIdMutex;
  std::mt19937_64 mRandom;
  std::atomic<int> mStored{0};
  LocalHttpServer mServer;  // last: its threads stop before the members above go
};

}  // namespace tools
