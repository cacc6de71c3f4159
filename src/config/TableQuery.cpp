/*
 * Logs lookup warnings and turns table text into numbers. SplitEntries cuts text at semicolons and
 * gives each entry to SplitInts, which cuts again and keeps what ParseInt accepts, so a bad number
 * is dropped without a log line. No state is kept between calls.
 */
#include "config/TableQuery.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Text.h"

namespace cfg::query {

void Warn(std::string_view where, std::string_view message) {
  std::string line;
  line.reserve(where.size() + message.size() + 3);
  line += '[';
  line += where;
  line += "] ";
  line += message;
  engine::Log::Warning(line);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::string_view t = engine::text::Trim(text);
  if (t.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  // from_chars reads a minus sign but no plus, so a leading plus is stepped over first.
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // "12x" stops before last and an out-of-range number sets ec; both give none rather than a
  // partial value.
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

namespace {
// Empty text gives one empty part, and "3,,5" gives "3", "", "5". The parts are views into the
// caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    std::size_t at = text.find(sep, from);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(from));
      break;
    }
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return parts;
}
}  // namespace

std::vector<std::int32_t> SplitInts(std::string_view text, char sep) {
  std::vector<std::int32_t> out;
  for (std::string_view part : Split(text, sep)) {
    if (auto v = ParseInt(part)) out.push_back(*v);
  }
  return out;
}

std::vector<std::vector<std::int32_t>> SplitEntries(std::string_view text) {
  std::vector<std::vector<std::int32_t>> out;
  for (std::string_view entry : Split(text, ';')) {
    if (engine::text::IsBlank(entry)) continue;
    // An entry with no valid number still adds an empty list: "1;x;2" gives {1}, {}, {2}.
    out.push_back(SplitInts(entry, ','));
  }
  return out;
}

// 2.5 gives 3 and -2.7 gives -2. The range checks come before the cast because casting NaN or an
// out-of-range float is undefined.
std::int32_t Round(float value) {
  const float r = value + 0.5f;
  if (!(r == r)) return 0;  // NaN
  if (r >= 2147483647.0f) return INT32_MAX;
  if (r <= -2147483648.0f) return INT32_MIN;
  return static_cast<std::int32_t>(r);
}

}  // namespace cfg::query
