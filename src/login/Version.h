// Version: the client version text "a.b.c" and the rule that decides between nothing, a patch
// and a new client package.
//
// A version line is trimmed and split at "."; its first three parts are decimal 32-bit numbers
// (further parts are ignored, so "1.2.3.7" reads as 1.2.3). A line with fewer than three parts,
// or a part that is not a number, is no version at all. A is newer than B when the first of
// the three numbers that differ is higher in A. A new client package is needed when the remote
// version is newer and its first or second number is higher; a patch when it is newer only in
// the third number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace login {

struct Version {
  std::int32_t major = 0;
  std::int32_t minor = 0;
  std::int32_t patch = 0;

  // Nothing when the line is not of the form a.b.c (see the file comment).
  static std::optional<Version> Parse(std::string_view line);
  // "a.b.c" with the numbers in decimal: the form used in file and folder names.
  std::string ToString() const;

  bool operator==(const Version&) const = default;
};

// Line number `line` (from 0) of a text, "\r\n" or "\n" separated; nothing when the text has
// fewer lines.
std::optional<std::string> GetLine(std::string_view content, int line);

bool IsVersionANewer(const Version& a, const Version& b);
// The remote version needs a new client package rather than a patch.
bool NeedInstallNewClient(const Version& remote, const Version& local);

enum class UpdateKind { None, Patch, NewClient };
UpdateKind Decide(const Version& remote, const Version& local);

}  // namespace login
