#include "common/game_server/SafeText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace tools {

namespace {

// One piece of the text: a character of `size` bytes (its code point), or a byte that begins
// no UTF-8 character (size 1, valid false).
struct Piece {
  char32_t code = 0;
  std::size_t size = 1;
  bool valid = false;
};

// The piece at `at`: a well-formed UTF-8 sequence (no overlong form, no surrogate, nothing above
// U+10FFFF), else the byte alone.
Piece PieceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return {lead, 1, true};
  // The sequence's length, the lead's bits and the least code point of that length.
  struct Form {
    std::uint8_t mask, lead;
    std::size_t size;
    char32_t least;
  };
  static constexpr Form kForms[] = {
      {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
  const Form* form = nullptr;
  for (const Form& f : kForms)
    if ((lead & f.mask) == f.lead) form = &f;
  if (form == nullptr) return {};
  const std::size_t size = form->size;
  const char32_t least = form->least;
  char32_t code = lead & static_cast<std::uint8_t>(~form->mask);
  if (at + size > text.size()) return {};
  for (std::size_t i = 1; i < size; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, size, true};
}

// Whether the character controls rather than shows: the C0 and C1 controls and DEL, the marks
// and embeddings, overrides and isolates of the text's direction, and the line and paragraph
// separators.
bool Controls(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E ||
         code == 0x200F || (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

bool Safe(const Piece& p) {
  return p.valid && !Controls(p.code);
}

bool AllSafe(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Piece p = PieceAt(text, at);
    if (!Safe(p)) return false;
    at += p.size;
  }
  return true;
}

}  // namespace

std::string EscapedForLog(std::string_view text) {
  if (AllSafe(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t at = 0; at < text.size();) {
    const Piece p = PieceAt(text, at);
    if (Safe(p)) {
      out.append(text.substr(at, p.size));
    } else {
      char escape[12];
      if (!p.valid || p.code < 0x80)
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<std::uint8_t>(text[at]));
      else
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(p.code));
      out += escape;
    }
    at += p.size;
  }
  return out;
}

std::string WithoutControls(std::string_view text) {
  if (AllSafe(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Piece p = PieceAt(text, at);
    if (Safe(p)) out.append(text.substr(at, p.size));
    at += p.size;
  }
  return out;
}

}  // namespace tools
