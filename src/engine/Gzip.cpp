/*
 * Turns byte buffers into gzip streams and back by driving zlib's z_stream directly. Each call
 * sets up and ends its own stream state, so nothing carries over between calls. Compression sizes
 * its output ahead from zlib's bound, while decompression collects output piece by piece and hands
 * it over only once the last member has ended properly.
 */
#include "engine/Gzip.h"

#include <zlib.h>

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

// An empty result means zlib refused the set-up, for instance a level outside -1 to 9; even empty
// input otherwise gives a stream with header and trailer.
std::vector<std::uint8_t> Gzip::Compress(std::span<const std::uint8_t> data, int level) {
  z_stream zs{};
  // 15 window bits + 16 asks zlib for a gzip wrapper instead of a zlib one.
  if (deflateInit2(&zs, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  while (rc == Z_OK || rc == Z_BUF_ERROR) {
    // deflateBound is an upper bound, so this only runs for inputs beyond uInt.
    std::size_t used = out.size() - zs.avail_out;
    out.resize(out.size() * 2);
    zs.next_out = out.data() + used;
    zs.avail_out = static_cast<uInt>(out.size() - used);
    rc = deflate(&zs, Z_FINISH);
  }
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

std::vector<std::uint8_t> Gzip::Compress(std::string_view text, int level) {
  return Compress(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                  level);
}

std::optional<std::vector<std::uint8_t>> Gzip::Decompress(std::span<const std::uint8_t> data,
                                                          std::string* error) {
  // A member takes at least 18 bytes: a 10-byte header and an 8-byte trailer. Checking the size
  // first also keeps the two index reads within bounds.
  if (data.size() < 18 || data[0] != 0x1f || data[1] != 0x8b) {
    SetError(error, "not gzip data");
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  std::size_t offset = 0;
  std::uint8_t buffer[4096];
  // One member after the other; trailing zero padding (as some writers add) ends the stream.
  while (offset < data.size()) {
    // A member starts with 0x1f, so a zero here is padding or damage. If a non-zero byte follows,
    // inflate rejects the header and the whole call fails.
    if (data[offset] == 0) {
      bool allZero = true;
      for (std::size_t i = offset; i < data.size(); ++i) allZero = allZero && data[i] == 0;
      if (allZero) break;
    }
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK) {
      SetError(error, "cannot start inflating");
      return std::nullopt;
    }
    zs.next_in = const_cast<Bytef*>(data.data() + offset);
    zs.avail_in = static_cast<uInt>(data.size() - offset);
    int rc = Z_OK;
    // Each round refills the same buffer: 10000 bytes of output arrive as 4096, 4096 and 1808.
    while (rc == Z_OK) {
      zs.next_out = buffer;
      zs.avail_out = sizeof buffer;
      rc = inflate(&zs, Z_NO_FLUSH);
      if (rc == Z_OK || rc == Z_STREAM_END) {
        out.insert(out.end(), buffer, buffer + (sizeof buffer - zs.avail_out));
      }
      if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;
    }
    // Input that stops before the trailer leaves inflate unable to progress, which ends the loop
    // with Z_BUF_ERROR; members already inflated are dropped too.
    if (rc != Z_STREAM_END) {
      std::string why =
          zs.msg ? zs.msg : (rc == Z_BUF_ERROR ? "truncated gzip data" : "corrupt gzip data");
      inflateEnd(&zs);
      SetError(error, why);
      return std::nullopt;
    }
    // total_in counts only this member's bytes, header and trailer included, so offset lands on
    // the next member.
    offset += zs.total_in;
    inflateEnd(&zs);
  }
  return out;
}

}  // namespace engine
