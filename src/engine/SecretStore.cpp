#include "engine/SecretStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/FileSystem.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resets.h"

namespace engine {

namespace {

std::unique_ptr<SecretStore>& InstanceRef() {
  static std::unique_ptr<SecretStore> instance;
  return instance;
}

}  // namespace

SecretStore::SecretStore(std::filesystem::path file) : mFile(std::move(file)) {
  mOnDisk = !mFile.empty();
  Load();
}

SecretStore& SecretStore::Instance() {
  auto& instance = InstanceRef();
  if (!instance) {
    // Without a data folder the store lives in memory only (and says so), rather than
    // writing into whatever the working folder is.
    std::filesystem::path file;
    if (FileSystem::DataDir().empty()) {
      Log::Warning("[SecretStore.Instance] no data folder set; kept in memory only");
    } else {
      file = FileSystem::DataDir() / kFileName;
    }
    instance = std::make_unique<SecretStore>(file);
  }
  return *instance;
}

void SecretStore::Reset() {
  InstanceRef().reset();
}
const engine::Resets::Entry kResetEntry("SecretStore", engine::Resets::kEngine,
                                        &SecretStore::Reset);

std::optional<std::string> SecretStore::Get(std::string_view key) const {
  auto it = mValues.find(key);
  if (it == mValues.end()) return std::nullopt;
  return it->second;
}

bool SecretStore::Has(std::string_view key) const {
  return mValues.find(key) != mValues.end();
}

bool SecretStore::Set(std::string_view key, std::string_view value) {
  mValues.insert_or_assign(std::string(key), std::string(value));
  mOnDisk = Persist();
  return mOnDisk;
}

bool SecretStore::Delete(std::string_view key) {
  auto it = mValues.find(key);
  if (it == mValues.end()) return true;
  mValues.erase(it);
  mOnDisk = Persist();
  return mOnDisk;
}

bool SecretStore::Clear() {
  mValues.clear();
  mOnDisk = Persist();
  return mOnDisk;
}

bool SecretStore::Load() {
  mValues.clear();
  if (mFile.empty()) return true;
  // Never through a link: a store that is one could make the mode repair below, or a later
  // read, act on a file outside the data folder.
  int fd = ::open(mFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT) return true;
    if (err == ELOOP) {
      Log::Error("[SecretStore.Load] " + mFile.string() +
                 " is a symbolic link; not followed, the store is made anew");
      // Persist renames a new regular file over the link itself; the target is not touched.
      mOnDisk = Persist();
      return false;
    }
    Log::Error("[SecretStore.Load] cannot open " + mFile.string() + ": " + std::strerror(err));
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Log::Error("[SecretStore.Load] " + mFile.string() + " is not a regular file; starting empty");
    return false;
  }
  // A file left readable by others (copied in, or made by an older build) is tightened first.
  if ((st.st_mode & 077) != 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
    Log::Error("[SecretStore.Load] cannot restrict the mode of " + mFile.string());
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      Log::Error("[SecretStore.Load] cannot read " + mFile.string() + ": " + std::strerror(err));
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  auto root = Json::Parse(text);
  if (!root || !root->is_object()) {
    // The parser's text may quote the file's contents, so it is not logged.
    Log::Error("[SecretStore.Load] " + mFile.string() + " is not a secret store; starting empty");
    return false;
  }
  for (auto it = root->begin(); it != root->end(); ++it) {
    if (it.value().is_string()) mValues.insert_or_assign(it.key(), it.value().get<std::string>());
  }
  return true;
}

bool SecretStore::Persist() const {
  if (mFile.empty()) return false;  // in memory only (warned when made)
  Json::Value root = Json::Value::object();
  for (const auto& [key, value] : mValues) root[key] = value;
  std::string text = Json::Dump(root);

  std::error_code ec;
  std::filesystem::create_directories(mFile.parent_path(), ec);
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp =
      mFile.parent_path() / ("." + mFile.filename().string() + ".tmp" + std::to_string(::getpid()) +
                             "_" + std::to_string(counter++));
  // Created with 0600 from the start (O_EXCL: never reuse a file someone else made), and
  // fchmod'ed in case the umask is unusual; the rename keeps the mode.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    Log::Error("[SecretStore.Persist] cannot create " + temp.string() + ": " +
               std::strerror(errno));
    return false;
  }
  bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  const char* p = text.data();
  std::size_t left = text.size();
  while (ok && left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), mFile.c_str()) != 0) ok = false;
  if (!ok) {
    int err = errno;
    ::unlink(temp.c_str());
    Log::Error("[SecretStore.Persist] cannot write " + mFile.string() + ": " + std::strerror(err));
  }
  return ok;
}

}  // namespace engine
