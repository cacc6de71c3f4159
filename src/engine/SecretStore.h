// The protected store for secrets: the login token, the account password and anything else that
// must not sit in the preferences store or in a log.
//
// The values live in their own file in the data folder ("secrets.json"), created with mode 0600
// and re-tightened to 0600 when found wider, so no other user on the device can read it. The
// file is opened without following a symbolic link and the mode is repaired on the open file:
// a store that is a link is logged, never read or changed through, and made anew as a regular
// file in its place (the link's target stays as it was). Every
// Set and Delete is written through at once (atomically: temporary file, also 0600, then
// rename). Values are never written to any log: failure lines name the key at most.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SecretStore {
 public:
  static constexpr const char* kFileName = "secrets.json";

  // A store kept in the given file; loads it at once when it exists.
  explicit SecretStore(std::filesystem::path file);

  // The process-wide store, opened on first use on FileSystem::DataDir() / kFileName. Made
  // while no data folder is set, it lives in memory only (a warning says so; Set is false).
  static SecretStore& Instance();
  // Drops the process-wide store; the next Instance() reloads from the current data folder.
  static void Reset();

  std::optional<std::string> Get(std::string_view key) const;
  bool Has(std::string_view key) const;
  // Stores the value and writes the file. False when the file could not be written (the value
  // is kept in memory for this run).
  bool Set(std::string_view key, std::string_view value);
  // Removes the key and writes the file; a missing key is not an error.
  bool Delete(std::string_view key);
  // Removes every key and writes the file.
  bool Clear();

  // Whether the file holds what memory holds: false after a write that failed and for a store
  // without a file.
  bool OnDisk() const { return mOnDisk; }

  const std::filesystem::path& File() const { return mFile; }

 private:
  bool Load();
  bool Persist() const;

  std::filesystem::path mFile;
  std::map<std::string, std::string, std::less<>> mValues;
  bool mOnDisk = false;
};

}  // namespace engine
