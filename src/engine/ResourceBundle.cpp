/*
 * Wraps a zip reader as a set of named assets. Both ways of opening give a bundle that owns its
 * reader, and reading an asset first resolves the asked name to one entry name through FindAsset,
 * then reads that entry.
 */
#include "engine/ResourceBundle.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Text.h"

namespace engine {

namespace {

std::string_view FileName(std::string_view name) {
  auto slash = name.find_last_of('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Cuts at the last dot only: "ui/login.panel.json" gives "login.panel". A name whose only dot
// comes first, such as ".json", stays whole instead of becoming empty.
std::string_view Stem(std::string_view name) {
  std::string_view file = FileName(name);
  auto dot = file.find_last_of('.');
  return (dot == std::string_view::npos || dot == 0) ? file : file.substr(0, dot);
}

}  // namespace

// Either part may be empty: "a.ab|" gives the path "a.ab" and an empty asset name, while "a|b|c"
// gives nothing.
std::optional<ResourceBundle::Address> ResourceBundle::SplitAddress(std::string_view address) {
  auto bar = address.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  if (address.find('|', bar + 1) != std::string_view::npos) return std::nullopt;
  return Address{std::string(address.substr(0, bar)), std::string(address.substr(bar + 1))};
}

std::unique_ptr<ResourceBundle> ResourceBundle::Open(const std::filesystem::path& file,
                                                     std::string* error) {
  // A string of its own, so that the log line has the reason even when the caller passes no error.
  std::string why;
  auto reader = ZipReader::Open(file, &why);
  if (!reader) {
    Log::Error("[ResourceBundle.Open] " + why);
    if (error) *error = why;
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<ResourceBundle>(new ResourceBundle(std::move(reader)));
}

std::unique_ptr<ResourceBundle> ResourceBundle::OpenBytes(std::vector<std::uint8_t> bytes,
                                                          std::string* error) {
  std::string why;
  auto reader = ZipReader::OpenBytes(std::move(bytes), &why);
  if (!reader) {
    Log::Error("[ResourceBundle.OpenBytes] " + why);
    if (error) *error = why;
    return nullptr;
  }
  return std::unique_ptr<ResourceBundle>(new ResourceBundle(std::move(reader)));
}

std::vector<std::string> ResourceBundle::AssetNames() const {
  std::vector<std::string> names;
  for (const auto& e : mReader->Entries()) {
    if (!e.isDirectory) names.push_back(e.name);
  }
  return names;
}

bool ResourceBundle::HasAsset(std::string_view name) const {
  return FindAsset(name).has_value();
}

// Matching in order of strictness: the exact entry name, then the file name, then the stem;
// each first with its case, then ignoring case. A form that fits several entries is ambiguous
// and finds none of them, so a lookup never depends on archive order by accident.
std::optional<std::string> ResourceBundle::FindAsset(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  const auto& entries = mReader->Entries();
  using Form = std::string_view (*)(std::string_view);
  // The forms shorten the entry names, not the asked name. A name with a slash can therefore match
  // only in the first form: "ui/LoginPanel" does not find "ui/LoginPanel.json".
  const Form forms[] = {[](std::string_view s) { return s; }, FileName, Stem};
  for (Form form : forms) {
    for (bool ignoreCase : {false, true}) {
      const ZipEntry* found = nullptr;
      int count = 0;
      std::string wanted = ignoreCase ? text::ToLower(name) : std::string(name);
      for (const auto& e : entries) {
        if (e.isDirectory) continue;
        std::string_view candidate = form(e.name);
        bool match = ignoreCase ? text::ToLower(candidate) == wanted : candidate == wanted;
        if (match) {
          found = &e;
          ++count;
        }
      }
      if (count == 1) return found->name;
      // Ends the whole search, not just this step. With "a/Map.json" and "b/map.json", "Map" finds
      // the first by its stem with case, but "MAP" fits both when case is ignored and finds
      // nothing.
      if (count > 1) return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ResourceBundle::ReadAsset(std::string_view name,
                                                                   std::string* error) const {
  auto entry = FindAsset(name);
  if (!entry) {
    if (error) *error = "no asset " + std::string(name);
    return std::nullopt;
  }
  return mReader->Read(*entry, error);
}

std::optional<std::string> ResourceBundle::ReadAssetText(std::string_view name,
                                                         std::string* error) const {
  auto bytes = ReadAsset(name, error);
  if (!bytes) return std::nullopt;
  // The bytes are copied as they are, with no conversion of encoding or line ends.
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
