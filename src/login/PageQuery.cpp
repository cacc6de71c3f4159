/*
 * Splits the query into raw pieces first and percent-decodes each one afterwards, so an encoded
 * %26 or %3D stays data and never acts as a separator.
 */
#include "login/PageQuery.h"

namespace login {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string UnescapeUri(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Two characters must follow the percent sign: in "%41" i + 2 is 2, below size 3, and 4 * 16 +
    // 1 gives 'A'.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = HexDigit(text[i + 1]);
      const int lo = HexDigit(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::optional<QueryPairs> PageQuery(const std::string& address) {
  const auto q = address.find('?');
  if (q == std::string::npos) return std::nullopt;
  std::string query = address.substr(q + 1);
  query = query.substr(0, query.find('#'));
  QueryPairs pairs;
  std::size_t start = 0;
  // An empty query still makes one pass; its part has no "=", so the result is an empty list, not
  // nullopt.
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string part = query.substr(start, end - start);
    start = end + 1;
    const auto eq = part.find('=');
    if (eq == std::string::npos || part.find('=', eq + 1) != std::string::npos) continue;
    pairs.emplace_back(UnescapeUri(part.substr(0, eq)), UnescapeUri(part.substr(eq + 1)));
  }
  return pairs;
}

}  // namespace login
