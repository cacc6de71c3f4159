/*
 * Reads "a.b.c" version texts and picks an update kind by comparing two of them. Parse turns each
 * text into three numbers or nothing, and Decide then takes the remote version first and the local
 * one second; swapping them turns an offer into None. The functions keep no state.
 */
#include "login/Version.h"

#include <charconv>
#include <vector>

#include "engine/Text.h"

namespace login {

namespace {
std::optional<std::int32_t> ParseNumber(std::string_view part) {
  if (part.empty()) return std::nullopt;
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The end check rejects trailing characters, so "3a" fails although from_chars reads the 3; a
  // number beyond 32 bits fails through ec.
  if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}
}  // namespace

std::optional<Version> Version::Parse(std::string_view line) {
  std::string_view text = engine::text::Trim(line);
  std::vector<std::string_view> parts;
  std::string_view rest = text;
  while (parts.size() < 3) {
    auto dot = rest.find('.');
    parts.push_back(rest.substr(0, dot));
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  if (parts.size() < 3) return std::nullopt;
  auto a = ParseNumber(parts[0]);
  auto b = ParseNumber(parts[1]);
  auto c = ParseNumber(parts[2]);
  if (!a || !b || !c) return std::nullopt;
  return Version{*a, *b, *c};
}

std::string Version::ToString() const {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

std::optional<std::string> GetLine(std::string_view content, int line) {
  if (line < 0) return std::nullopt;
  int index = 0;
  while (true) {
    auto nl = content.find('\n');
    std::string_view current = content.substr(0, nl);
    if (index == line) {
      if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
      return std::string(current);
    }
    if (nl == std::string_view::npos) return std::nullopt;
    content.remove_prefix(nl + 1);
    ++index;
  }
}

bool IsVersionANewer(const Version& a, const Version& b) {
  if (a.major != b.major) return a.major > b.major;
  if (a.minor != b.minor) return a.minor > b.minor;
  return a.patch > b.patch;
}

bool NeedInstallNewClient(const Version& remote, const Version& local) {
  // The newer test comes first because a higher minor alone proves nothing: remote 1.5.0 against
  // local 2.3.0 is older.
  return IsVersionANewer(remote, local) &&
         (remote.major > local.major || remote.minor > local.minor);
}

UpdateKind Decide(const Version& remote, const Version& local) {
  if (NeedInstallNewClient(remote, local)) return UpdateKind::NewClient;
  if (IsVersionANewer(remote, local)) return UpdateKind::Patch;
  return UpdateKind::None;
}

}  // namespace login
