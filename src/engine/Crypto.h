// Digests and text encodings: MD5 of bytes and files, standard Base64 (RFC 4648 section 4).
//
// MD5 here is a checksum (file integrity, content keys), not a security measure. Stateless;
// safe on any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Crypto {
 public:
  // The 16 digest bytes.
  static std::vector<std::uint8_t> Md5(std::span<const std::uint8_t> data);
  // The digest as 32 hexadecimal digits, lower case unless upperCase.
  static std::string Md5Hex(std::span<const std::uint8_t> data, bool upperCase = false);
  static std::string Md5Hex(std::string_view text, bool upperCase = false);
  // The digest of a file's contents, read in pieces; nothing when it cannot be read.
  static std::optional<std::string> Md5HexOfFile(const std::filesystem::path& file,
                                                 bool upperCase = false,
                                                 std::string* error = nullptr);

  // Standard Base64 with padding, on one line.
  static std::string Base64Encode(std::span<const std::uint8_t> data);
  static std::string Base64Encode(std::string_view text);
  // Strict decode of standard Base64 (padding required, no line breaks or other characters);
  // nothing when the text is not valid Base64.
  static std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);
};

}  // namespace engine
