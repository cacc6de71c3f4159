/*
 * Keeps two process-wide folder paths, one for packaged files and one for writable data, and
 * carries out the disk work on full paths. A relative resource name passes the lexical check in
 * SafeJoin and then gains a folder in front; lookups try the data folder first. Whole-file writes
 * go to a temporary sibling that is synced and renamed into place, while appends write straight to
 * the target. Reads hand their error text back to the caller, whereas writes, deletes and moves
 * log theirs. The folders have to be set before relative names resolve, since an unset folder
 * gives an empty path.
 */
#include "engine/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/Log.h"
#include "engine/Resets.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so code running during static initialisation can
// already reach it.
fs::path& PackageDirRef() {
  static fs::path dir;
  return dir;
}

fs::path& DataDirRef() {
  static fs::path dir;
  return dir;
}

// Purely textual apart from prefixing the working folder: with /home/u as working folder,
// "data/../pkg" becomes /home/u/pkg, and links are not followed. On an error the path comes back
// as it was given.
fs::path MakeAbsolute(const fs::path& dir) {
  std::error_code ec;
  fs::path abs = fs::absolute(dir, ec);
  return ec ? dir : abs.lexically_normal();
}

// A unique sibling name for temporary files: same folder, so the final rename stays on one
// file system and is atomic.
fs::path TempSibling(const fs::path& file) {
  // The process id keeps two processes apart and the counter keeps two calls within one process
  // apart, so simultaneous writes of one target do not share a temporary file.
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  std::string name = "." + file.filename().string() + ".tmp" + std::to_string(::getpid()) + "_" +
                     std::to_string(seed) + "_" + std::to_string(counter.fetch_add(1));
  return file.parent_path() / name;
}

// write may accept fewer bytes than asked. With 10 bytes left and 4 taken, the pointer moves on by
// 4 and the loop retries with 6. A call interrupted by a signal is repeated; on another error
// errno is left for the caller to read. Empty input succeeds without a write.
bool WriteAllFd(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool EnsureParent(const fs::path& file, std::string* why) {
  fs::path parent = file.parent_path();
  // A bare file name has no parent part, so there is nothing to create.
  if (parent.empty()) return true;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec && !fs::is_directory(parent)) {
    if (why) *why = ec.message();
    return false;
  }
  return true;
}

}  // namespace

void FileSystem::SetPackageDir(const Path& dir) {
  PackageDirRef() = MakeAbsolute(dir);
}

void FileSystem::SetDataDir(const Path& dir) {
  DataDirRef() = MakeAbsolute(dir);
  // The path stays set even when creation fails; later writes below it try to create the folder
  // again through EnsureParent.
  if (!MakeDirs(DataDirRef())) {
    Log::Error("[FileSystem.SetDataDir] cannot create the data folder " + DataDirRef().string());
  }
}

// The reference points at the shared static, so a caller that keeps it sees later SetPackageDir
// and Reset calls. Copy the path to hold on to the old value.
const FileSystem::Path& FileSystem::PackageDir() {
  return PackageDirRef();
}
const FileSystem::Path& FileSystem::DataDir() {
  return DataDirRef();
}

void FileSystem::Reset() {
  PackageDirRef().clear();
  DataDirRef().clear();
}
const engine::Resets::Entry kResetEntry("FileSystem", engine::Resets::kEngineBase,
                                        &FileSystem::Reset);

// Without a folder set there is no path: a relative result would land in the working folder.
FileSystem::Path FileSystem::DataPath(std::string_view relPath) {
  if (DataDirRef().empty()) return {};
  // A refused name turns into an empty path, which Resolve treats as "no copy here".
  return SafeJoin(DataDirRef(), relPath).value_or(Path{});
}

FileSystem::Path FileSystem::PackagePath(std::string_view relPath) {
  if (PackageDirRef().empty()) return {};
  return SafeJoin(PackageDirRef(), relPath).value_or(Path{});
}

std::optional<FileSystem::Path> FileSystem::Resolve(std::string_view relPath) {
  Path data = DataPath(relPath);
  // IsFile rather than Exists: a folder of the same name in the data folder does not hide the
  // packaged file.
  if (!data.empty() && IsFile(data)) return data;
  Path pkg = PackagePath(relPath);
  if (!pkg.empty() && IsFile(pkg)) return pkg;
  return std::nullopt;
}

FileSystem::Path FileSystem::ResolveOrPackaged(std::string_view relPath) {
  Path data = DataPath(relPath);
  if (!data.empty() && IsFile(data)) return data;
  return PackagePath(relPath);
}

bool FileSystem::IsSafeRelative(std::string_view rel) {
  if (rel.empty()) return false;
  // System calls stop at the first NUL, so the name opened would be shorter than the name checked
  // here.
  if (rel.find('\0') != std::string_view::npos) return false;
  if (rel.front() == '/' || rel.front() == '\\') return false;
  // A drive or root name ("C:") makes a path absolute elsewhere; refuse it everywhere.
  if (rel.size() >= 2 && rel[1] == ':') return false;
  std::size_t start = 0;
  bool anyName = false;
  // The bound is <= so that an empty last part is still visited: "a/" gives "a" and then "". When
  // no separator is left, end is the size and start becomes size + 1, which ends the loop.
  while (start <= rel.size()) {
    std::size_t end = rel.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = rel.size();
    std::string_view part = rel.substr(start, end - start);
    // Compares whole components, so "..a" and "a..b" pass, while "a/../b" is refused even though
    // it would stay inside the base.
    if (part == "..") return false;
    if (!part.empty() && part != ".") anyName = true;
    start = end + 1;
  }
  // Names such as "." or "./" have no real component and would mean the base folder itself, so
  // they are refused.
  return anyName;
}

std::optional<FileSystem::Path> FileSystem::SafeJoin(const Path& base, std::string_view rel) {
  // The check must come before the join: operator/ discards the base when its right side is
  // absolute, so base / "/x" is just "/x".
  if (!IsSafeRelative(rel)) return std::nullopt;
  return base / Path(std::string(rel));
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(const Path& file,
                                                               std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    if (error) *error = "no such file: " + file.string();
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  // The size is a hint to avoid regrowing the vector. The loop reads to the end of the file, so a
  // wrong or unavailable size does not cut the result short.
  auto size = fs::file_size(file, ec);
  if (!ec) bytes.reserve(static_cast<std::size_t>(size));
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    std::streamsize n = in.gcount();
    if (n > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  }
  // Reaching the end also sets failbit, so the stream's plain truth test cannot tell a finished
  // read from a broken one; badbit marks a real read error.
  if (in.bad()) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> FileSystem::ReadText(const Path& file, std::string* error) {
  auto bytes = ReadBytes(file, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// Order matters: write, fsync, close, rename. The target keeps its old content until the rename,
// so a failure in an earlier step costs just the temporary file.
bool FileSystem::WriteBytes(const Path& file, std::span<const std::uint8_t> bytes) {
  std::string why;
  if (file.empty() || !EnsureParent(file, &why)) {
    Log::Error("[FileSystem.WriteBytes] cannot create the folder of " + file.string() + ": " + why);
    return false;
  }
  Path temp = TempSibling(file);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("[FileSystem.WriteBytes] cannot create " + temp.string() + ": " +
               std::strerror(errno));
    return false;
  }
  bool ok = WriteAllFd(fd, bytes.data(), bytes.size());
  // errno is saved right after the failing step because the close and unlink below may overwrite
  // it. It has meaning only when ok is false.
  int err = errno;
  // Flushes the data before the rename, so that the new name does not become visible ahead of its
  // content after a system crash.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  // close runs whether or not the write succeeded, to free the descriptor, but its error counts
  // only when no earlier one is held.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Error("[FileSystem.WriteBytes] cannot write " + file.string() + ": " + std::strerror(err));
  }
  return ok;
}

bool FileSystem::WriteText(const Path& file, std::string_view text) {
  return WriteBytes(file,
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool FileSystem::Append(const Path& file, std::string_view text) {
  return Append(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool FileSystem::Append(const Path& file, std::span<const std::uint8_t> bytes) {
  std::string why;
  if (file.empty() || !EnsureParent(file, &why)) {
    Log::Error("[FileSystem.Append] cannot create the folder of " + file.string() + ": " + why);
    return false;
  }
  // O_APPEND moves to the current end of the file for each write. There is no temporary copy here,
  // so a failure midway leaves the bytes already written in the file.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("[FileSystem.Append] cannot open " + file.string() + ": " + std::strerror(errno));
    return false;
  }
  bool ok = WriteAllFd(fd, bytes.data(), bytes.size());
  // Saved before close, which may change errno.
  int err = errno;
  ::close(fd);
  if (!ok) {
    Log::Error("[FileSystem.Append] cannot write " + file.string() + ": " + std::strerror(err));
  }
  return ok;
}

bool FileSystem::Exists(const Path& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link exists here, while IsFile and
  // IsDirectory follow it and answer false.
  return !path.empty() && fs::exists(fs::symlink_status(path, ec));
}

bool FileSystem::IsFile(const Path& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileSystem::IsDirectory(const Path& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

std::int64_t FileSystem::FileSize(const Path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return -1;
  auto size = fs::file_size(file, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

bool FileSystem::MakeDirs(const Path& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The final state decides, not the error from creation: a folder that was already there, or that
  // another thread made meanwhile, counts as success.
  return fs::is_directory(dir, ec);
}

bool FileSystem::Delete(const Path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  // remove reports a missing path through its return value and not through ec, which is why that
  // case ends in true. A folder with entries does set ec.
  fs::remove(path, ec);
  if (ec) {
    Log::Error("[FileSystem.Delete] cannot delete " + path.string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool FileSystem::DeleteRecursive(const Path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) {
    Log::Error("[FileSystem.DeleteRecursive] cannot delete " + path.string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool FileSystem::Move(const Path& from, const Path& to) {
  std::string why;
  if (from.empty() || to.empty() || !EnsureParent(to, &why)) {
    Log::Error("[FileSystem.Move] cannot move " + from.string() + " to " + to.string() + ": " +
               why);
    return false;
  }
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return true;
  // rename cannot cross file systems, so this one error leads to a copy. Other errors go straight
  // to the log.
  if (ec == std::errc::cross_device_link) {
    std::error_code copyEc;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, copyEc);
    if (!copyEc) {
      fs::remove_all(from, copyEc);
      return true;
    }
    // The log line below then names the reason the copy failed instead of the expected
    // cross-device error.
    ec = copyEc;
  }
  Log::Error("[FileSystem.Move] cannot move " + from.string() + " to " + to.string() + ": " +
             ec.message());
  return false;
}

std::vector<FileSystem::DirEntry> FileSystem::ListDir(const Path& dir) {
  std::vector<DirEntry> entries;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return entries;
  // The error_code forms keep iteration from throwing; an error midway ends the loop and the
  // entries gathered so far are returned.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    DirEntry e;
    e.name = it->path().filename().string();
    std::error_code sec;
    e.isDirectory = it->is_directory(sec);
    if (!e.isDirectory && it->is_regular_file(sec)) {
      auto size = it->file_size(sec);
      // A size that cannot be read is reported as 0 and the entry stays in the list.
      e.size = sec ? 0 : static_cast<std::int64_t>(size);
    }
    entries.push_back(std::move(e));
  }
  // Directory order is unspecified, so sorting makes the result repeatable. Names compare by byte
  // value: "B" comes before "a".
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

bool FileSystem::IsDirectoryEmpty(const Path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return true;
  // An iterator with no first entry equals the end iterator, so one look is enough and the folder
  // is not listed in full.
  return fs::directory_iterator(dir, ec) == fs::directory_iterator();
}

}  // namespace engine
