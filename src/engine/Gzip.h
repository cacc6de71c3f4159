// Gzip (RFC 1952) compression of byte buffers, over zlib.
//
// Compress makes one complete gzip stream; Decompress inflates one (concatenated members are
// read one after the other) and fails cleanly on bytes that are not gzip data or are truncated,
// returning nothing partial. Stateless; safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Gzip {
 public:
  // level: zlib level 0 (store) .. 9 (best), -1 the zlib default.
  static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data, int level = -1);
  static std::vector<std::uint8_t> Compress(std::string_view text, int level = -1);
  // Nothing, with the reason in *error, when the input is not a complete gzip stream.
  static std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> data,
                                                             std::string* error = nullptr);
};

}  // namespace engine
