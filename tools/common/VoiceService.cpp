/*
 * Stores uploaded clips as files named by random ids and serves them, or one fixed text, by id. An
 * upload is parsed, checked for size and written under a fresh id, which is the reply. A fetch
 * strips an optional text suffix, checks the id's form and resolves the file before anything is
 * answered. The id generator is shared between requests and guarded by a mutex; the stored count
 * is atomic.
 */
#include "common/VoiceService.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace tools {

namespace {

constexpr const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The cast matters: std::isalnum is undefined for a negative char, which a byte above 127 can be.
bool IsStoreId(const std::string& id) {
  if (id.size() != VoiceService::kIdLength) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// With the default clip limit of 1048576 bytes this allows 3149824 bytes, so a clip slightly over
// its limit can still arrive and be told 413.
LocalHttpLimits LimitsFor(const VoiceServiceOptions& options) {
  LocalHttpLimits limits;
  // A form-encoded clip takes up to three bytes per byte of the clip.
  limits.maxRequestBytes = options.maxClipBytes * 3 + 4096;
  return limits;
}

}  // namespace

VoiceService::VoiceService(fs::path root, std::uint16_t port, VoiceServiceOptions options)
    : mRoot(std::move(root)),
      mOptions(std::move(options)),
      mRandom(std::random_device{}()),
      mServer(
          port, LimitsFor(mOptions),
          [this](const LocalHttpRequest& request, LocalHttpConnection& connection) {
            Answer(request, connection);
          },
          mOptions.log) {}

bool VoiceService::Start() {
  std::error_code ec;
  // A folder that cannot be made does not stop the start; writes into it then fail and Store
  // returns an empty id.
  fs::create_directories(mRoot, ec);
  return mServer.Start();
}

std::string VoiceService::NewId() {
  std::lock_guard<std::mutex> lock(mIdMutex);
  // The array holds 62 characters and a closing zero, so its size is 63 and the last valid index
  // 61; the distribution includes both ends.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::string id(kIdLength, 'A');
  for (char& c : id) c = kAlphabet[pick(mRandom)];
  return id;
}

std::string VoiceService::Store(const std::string& bytes) {
  for (;;) {
    const std::string id = NewId();
    const fs::path file = mRoot / id;
    std::error_code ec;
    // An id already in use is dropped and another drawn, so a stored clip is not overwritten.
    if (fs::exists(file, ec)) continue;
    // The temporary name has 29 characters and a dot, so it fails the id check and cannot be
    // fetched while it is being written.
    const fs::path temp = mRoot / (id + ".part");
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        fs::remove(temp, ec);
        return {};
      }
    }
    fs::rename(temp, file, ec);
    if (ec) {
      fs::remove(temp, ec);
      return {};
    }
    ++mStored;
    return id;
  }
}

void VoiceService::Answer(const LocalHttpRequest& request, LocalHttpConnection& connection) {
  const std::string prefix = kPrefix;
  if (request.path.rfind(prefix, 0) != 0) {
    connection.SendReply(404, "not found\n");
    return;
  }
  std::string rel = request.path.substr(prefix.size());
  // This word cannot clash with a clip, since an id has 24 characters.
  if (rel == "upload") {
    if (request.method != "POST") {
      connection.SendReply(405, "");
      return;
    }
    const auto form = ParseForm(request.body);
    const auto clip = form.find("clip");
    if (clip == form.end() || clip->second.empty()) {
      connection.SendReply(400, "no clip\n");
      return;
    }
    if (clip->second.size() > mOptions.maxClipBytes) {
      connection.SendReply(413, "clip too large\n");
      return;
    }
    const std::string id = Store(clip->second);
    if (id.empty()) {
      connection.SendReply(500, "cannot store the clip\n");
      return;
    }
    connection.SendReply(200, id);
    return;
  }
  if (request.method != "GET") {
    connection.SendReply(405, "");
    return;
  }
  const std::string textSuffix = "/text";
  // A stored id plus the suffix is 29 characters, cut back to 24 below. The suffix alone is not
  // longer than itself, so it stays whole and fails the id check.
  const bool wantsText =
      rel.size() > textSuffix.size() &&
      rel.compare(rel.size() - textSuffix.size(), textSuffix.size(), textSuffix) == 0;
  if (wantsText) rel.resize(rel.size() - textSuffix.size());
  // The id is checked before a path is made from it.
  const auto file = IsStoreId(rel) ? ResolveBelow(mRoot, rel) : std::nullopt;
  if (!file) {
    connection.SendReply(404, "not found\n");
    return;
  }
  // Reached only once the file is resolved, so the fixed text is not given out for an unknown id.
  if (wantsText) {
    if (mOptions.text.empty())
      connection.SendReply(404, "no text\n");
    else
      connection.SendReply(200, mOptions.text);
    return;
  }
  std::ifstream in(*file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that failed to open has the fail bit set but not the end bit, and is answered with 500.
  if (!in.good() && !in.eof()) {
    connection.SendReply(500, "cannot read the clip\n");
    return;
  }
  connection.SendReply(200, bytes, false, "Content-Type: audio/wav\r\n");
}

}  // namespace tools
