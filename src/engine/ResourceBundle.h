// Resource bundles: zip archives of named assets (panel layouts, atlases, sound clips, map
// data), made by the content tools.
//
// An asset is addressed from outside as the bundle's path, a vertical bar, and the asset's name
// ("res/platform/ui/loginpanel.ab|LoginPanel"); SplitAddress takes such an address apart. Inside
// a bundle an asset is found by its entry name; a name without folder or extension also finds
// the one entry whose file name or stem it is ("LoginPanel" finds "LoginPanel.json"), and when
// no entry matches with its case, one that matches ignoring case is taken. A name that fits
// several entries at the same step is ambiguous and finds none.
//
// A missing or malformed bundle gives an error text and a "[ResourceBundle.Open] ..." log line,
// never a crash. Not thread-safe per object.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Zip.h"

namespace engine {

class ResourceBundle {
 public:
  struct Address {
    std::string bundlePath;
    std::string assetName;
  };

  // Splits "bundle|asset" at the bar. Anything other than exactly two parts (no bar, two bars)
  // gives nothing. The parts are returned as they are (no case or slash normalisation).
  static std::optional<Address> SplitAddress(std::string_view address);

  // Opens a bundle file; nothing (with the reason in *error, and a log line) when it is missing
  // or not a valid bundle.
  static std::unique_ptr<ResourceBundle> Open(const std::filesystem::path& file,
                                              std::string* error = nullptr);
  // Opens a bundle from downloaded bytes.
  static std::unique_ptr<ResourceBundle> OpenBytes(std::vector<std::uint8_t> bytes,
                                                   std::string* error = nullptr);

  // The names of the assets (file entries; folders are not assets), in archive order.
  std::vector<std::string> AssetNames() const;
  bool HasAsset(std::string_view name) const;
  // The entry name that `name` finds (see the file comment), or nothing.
  std::optional<std::string> FindAsset(std::string_view name) const;
  // The bytes of the asset; nothing, with the reason, when it is missing or corrupt.
  std::optional<std::vector<std::uint8_t>> ReadAsset(std::string_view name,
                                                     std::string* error = nullptr) const;
  std::optional<std::string> ReadAssetText(std::string_view name,
                                           std::string* error = nullptr) const;

 private:
  explicit ResourceBundle(std::unique_ptr<ZipReader> reader) : mReader(std::move(reader)) {}
  std::unique_ptr<ZipReader> mReader;
};

}  // namespace engine
