/*
 * Answers HTTP requests from an announced version string or from files below one folder. Each
 * request passes the method and prefix checks, then goes either to the in-memory version text or
 * to a resolved file. Both ends meet in one sender, which works out the byte range, sends the head
 * and then pulls the body piece by piece through a reader callback, so range handling is the same
 * for either source.
 */
#include "common/UpdateService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

namespace fs = std::filesystem;

namespace tools {

namespace {

// The part of a body of `size` bytes that a "Range" header asks for: all of it (200), the
// bytes first..last (206), or nothing past the end (416). Only "bytes=N-" and "bytes=N-M" are
// honoured; anything else is the whole body.
struct Span {
  // Both ends are inclusive, so the length is last - first + 1 and a last of -1 with first 0 means
  // no bytes.
  int status = 200;
  std::int64_t first = 0;
  std::int64_t last = -1;
};

// For a body of 1000 bytes, "bytes=200-" gives 200..999, "bytes=200-5000" is cut to 200..999 and
// "bytes=1000-" gives 416. "bytes=-500" has no start and "bytes=200-100" runs backwards, so both
// get the whole body.
Span Wanted(const std::string& range, std::int64_t size) {
  Span whole{200, 0, size - 1};
  if (range.rfind("bytes=", 0) != 0 || range.find(',') != std::string::npos) return whole;
  const std::string wanted = range.substr(6);
  const auto dash = wanted.find('-');
  std::int64_t first = -1;
  try {
    if (dash != std::string::npos && dash > 0) first = std::stoll(wanted.substr(0, dash));
  } catch (const std::exception&) {
    first = -1;
  }
  if (first >= size) return {416, 0, -1};
  if (first < 0) return whole;
  std::int64_t last = size - 1;
  // The dash was found if this point is reached: without one, first stayed -1 and the whole body
  // was returned above. An end that is no number leaves last at the final byte.
  if (dash + 1 < wanted.size()) {
    try {
      last = std::min<std::int64_t>(last, std::stoll(wanted.substr(dash + 1)));
    } catch (const std::exception&) {
    }
  }
  if (last < first) return whole;
  return {206, first, last};
}

// Reads up to the buffer's size from `offset`; 0 at the end or on an error.
using BodyReader = std::function<std::size_t(std::int64_t offset, std::span<char> buffer)>;

// Answers with the part of the body that `range` asks for, read and sent a piece at a time.
void SendBody(LocalHttpConnection& connection, const std::string& range, std::int64_t size,
              bool head, std::size_t chunk, const BodyReader& read) {
  const Span span = Wanted(range, size);
  if (span.status == 416) {
    connection.SendHead(416, 0, "Content-Range: bytes */" + std::to_string(size) + "\r\n");
    return;
  }
  const std::string headers =
      span.status == 206 ? "Content-Range: bytes " + std::to_string(span.first) + "-" +
                               std::to_string(span.last) + "/" + std::to_string(size) + "\r\n"
                         : "Accept-Ranges: bytes\r\n";
  std::int64_t left = span.last - span.first + 1;
  // A HEAD request stops here, with the same status and length that a GET would get.
  if (!connection.SendHead(span.status, left, headers) || head) return;
  std::vector<char> buffer(std::min<std::int64_t>(left, static_cast<std::int64_t>(chunk)));
  for (std::int64_t offset = span.first; left > 0;) {
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(left, buffer.size()));
    const std::size_t got = read(offset, std::span<char>(buffer.data(), want));
    // The length is already announced, so a read that yields nothing can only end the answer
    // early; the status can no longer change.
    if (got == 0 || !connection.Send(std::string_view(buffer.data(), got))) return;
    offset += static_cast<std::int64_t>(got);
    left -= static_cast<std::int64_t>(got);
  }
}

}  // namespace

// The piece size is kept at 1 or more, because an empty buffer would make the first read return 0
// and end the body at once. The served count rises after the answer, refusals included.
UpdateService::UpdateService(fs::path root, std::uint16_t port, std::string announcedVersion,
                             UpdateServiceOptions options)
    : mRoot(std::move(root)),
      mVersion(std::move(announcedVersion)),
      mChunk(std::max<std::size_t>(1, options.chunkBytes)),
      mServer(
          port, options.limits,
          [this](const LocalHttpRequest& request, LocalHttpConnection& connection) {
            Answer(request, connection);
            ++mServed;
          },
          std::move(options.log)) {}

void UpdateService::Answer(const LocalHttpRequest& request, LocalHttpConnection& connection) {
  const bool head = request.method == "HEAD";
  if (request.method != "GET" && !head) {
    connection.SendReply(405, "");
    return;
  }
  const std::string prefix = kPrefix;
  if (request.path.rfind(prefix, 0) != 0) {
    connection.SendReply(404, "not found\n", head);
    return;
  }
  const std::string rel = request.path.substr(prefix.size());
  const std::string& range = request.Header("range");
  // Tested before the folder is searched, so an announced version hides a version.txt lying there.
  if (rel == "version.txt" && !mVersion.empty()) {
    const std::string body = mVersion + "\n";
    SendBody(connection, range, static_cast<std::int64_t>(body.size()), head, mChunk,
             [&body](std::int64_t offset, std::span<char> buffer) {
               // std::string::copy throws when the offset is past the end; the range worked out
               // beforehand keeps it below the size.
               return body.copy(buffer.data(), buffer.size(), static_cast<std::size_t>(offset));
             });
    return;
  }
  const auto file = ResolveBelow(mRoot, rel);
  if (!file) {
    connection.SendReply(404, "not found\n", head);
    return;
  }
  SendFile(*file, range, head, connection);
}

void UpdateService::SendFile(const fs::path& file, const std::string& range, bool head,
                             LocalHttpConnection& connection) const {
  // The resolved path has no link left; one put there since is not followed.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  struct stat info {};
  // The type and size are taken from the open descriptor, so they belong to the very file that is
  // read below. A folder can be opened for reading too, hence the regular-file test.
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    connection.SendReply(404, "not found\n", head);
    return;
  }
  SendBody(connection, range, static_cast<std::int64_t>(info.st_size), head, mChunk,
           [fd](std::int64_t offset, std::span<char> buffer) -> std::size_t {
             // Reads at the given offset without using the descriptor's own position. An error
             // (-1) becomes 0, which the sender takes as the end.
             const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), offset);
             return n > 0 ? static_cast<std::size_t>(n) : 0;
           });
  ::close(fd);
}

}  // namespace tools
