/*
 * Scans the text once from left to right, choosing the element by the first character of each
 * piece. An illegal character discards the whole result, whereas a malformed effect costs less: a
 * bad id is logged and skipped, and an unclosed "#" ends the scan with the elements found so far.
 * An empty text gives an empty list, not nullopt.
 */
#include "audio/SpellAnalyser.h"

#include "engine/Log.h"
#include "engine/Text.h"

namespace {
bool In(char16_t c, std::u16string_view set) {
  return set.find(c) != std::u16string_view::npos;
}
bool Letter(char16_t c) {
  return c >= u'a' && c <= u'z';
}
bool Digit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
}  // namespace

std::optional<std::vector<SpellAnalyser::Element>> SpellAnalyser::Analyze(const std::string& text) {
  std::u16string s;
  for (char16_t c : engine::text::ToUtf16(text)) {
    // Spaces go and capitals are folded before the scan, so "Ni3 HAO3" is read as "ni3hao3".
    if (c == u' ') continue;
    s.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c);
  }
  std::vector<Element> out;
  auto illegal = [&](char16_t c) -> std::optional<std::vector<Element>> {
    engine::Log::Error(text + " has illegal characters. " +
                       engine::text::ToUtf8(std::u16string(1, c)));
    return std::nullopt;
  };
  std::size_t i = 0;
  while (i < s.size()) {
    char16_t c = s[i];
    if (In(c, u"!.;?。！；？")) {
      out.push_back({Element::Period, "", 0, 0});
      ++i;
    } else if (In(c, u"\",-:·—“”、，：《》")) {
      out.push_back({Element::Comma, "", 0, 0});
      ++i;
    } else if (c == u'|') {
      out.push_back({Element::Pause, "", 0, 0});
      ++i;
    } else if (c == u'#') {
      // The search starts at i + 2, so an effect has at least one character between its marks.
      // "#12#" closes at 3 and gives id 12.
      std::size_t close = s.size() > i + 2 ? s.find(u'#', i + 2) : std::u16string::npos;
      if (close == std::u16string::npos) break;
      std::u16string content = s.substr(i + 1, close - i - 1);
      int id = 0;
      if (engine::text::ParseInt(content, id))
        out.push_back({Element::Effect, "", id, 0});
      else
        engine::Log::Error("string to effect id  error ." + engine::text::ToUtf8(content));
      i = close + 1;
    } else if (c == u'@') {
      // "@" spells a single letter without a tone digit: "@b" becomes the syllable "b" with an
      // addtionalTime of 150.
      if (i + 1 >= s.size() || !Letter(s[i + 1])) {
        engine::Log::Error(text + "after @ has illegal characters. " + "@");
        return std::nullopt;
      }
      out.push_back({Element::Syllable, engine::text::ToUtf8(std::u16string(1, s[i + 1])), 0, 150});
      i += 2;
    } else if (Letter(c)) {
      std::size_t j = i;
      while (j < s.size() && Letter(s[j])) ++j;
      // A syllable ends with its tone digit; anything else (or the end of the text) is illegal.
      if (j >= s.size()) return illegal(s[j - 1]);
      if (!Digit(s[j])) return illegal(s[j]);
      // The tone digit stays in the syllable: in "ni3hao3", j stops at 2, "ni3" is stored and the
      // scan resumes at 3.
      out.push_back({Element::Syllable, engine::text::ToUtf8(s.substr(i, j - i + 1)), 0, 0});
      i = j + 1;
    } else {
      return illegal(c);
    }
  }
  return out;
}
