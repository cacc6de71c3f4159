/*
 * Compares each character with explicit ASCII ranges, so the locale plays no part and bytes of
 * accented or other multi-byte letters are refused.
 */
#include "audio/VoiceKit.h"

namespace audio {

bool VoiceKit::IsServiceFileId(const std::string& fileId) {
  constexpr std::size_t kMaxLength = 128;
  if (fileId.empty() || fileId.size() > kMaxLength) return false;
  if (fileId == "." || fileId == "..") return false;
  for (char c : fileId) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '-' && c != '_' && c != '=' && c != '.') return false;
  }
  return true;
}

}  // namespace audio
