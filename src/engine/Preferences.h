// The preferences store: small user settings kept between runs (speech speed, volumes, play
// counters, the last login's non-secret data).
//
// Keys map to an int, a float or a string, held in memory and written to one JSON file in the
// data folder ("prefs.json") by an explicit Save(); the application saves on quit and the
// settings holder after each change it wants on disk. The file is written atomically, so an
// interrupted save leaves the previous file. A missing or broken file starts an empty store;
// a broken one is logged, never fatal, and first renamed to "prefs.json.bad-<n>" (the first
// free n from 1) so that the defaults saved later never overwrite what it still holds.
//
// Secrets (tokens, passwords) never go here: they belong in SecretStore.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Preferences {
 public:
  // File name of the process-wide store inside the data folder.
  static constexpr const char* kFileName = "prefs.json";

  using Value = std::variant<int, float, std::string>;

  // A store kept in the given file; loads it at once when it exists.
  explicit Preferences(std::filesystem::path file);

  // The process-wide store, opened on first use on FileSystem::DataDir() / kFileName. Made
  // while no data folder is set, it lives in memory only (a warning says so; Save is false).
  static Preferences& Instance();
  // Drops the process-wide store without saving; the next Instance() reloads it from the
  // current data folder (tests, and a change of data folder).
  static void Reset();

  // Typed reads. A missing key, or one that holds another type, gives the default. An int
  // key read as float gives its value (ints widen); a float is never read as int.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Writes replace any earlier value of the key, whatever its type. Memory only until Save().
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Keys in sorted order (tests and diagnostics).
  std::vector<std::string> Keys() const;

  // Writes the store to its file (atomically). False and a log line on failure; false without
  // one for a store without a file.
  bool Save() const;
  // Replaces the in-memory values with the file's; an unreadable or malformed file leaves the
  // store empty and logs why (a malformed one is kept aside first). Returns whether a valid
  // file was read.
  bool Load();

  const std::filesystem::path& File() const { return mFile; }

 private:
  // Renames the file to the first free "<file>.bad-<n>"; the new name, or "" when it failed.
  std::string KeepAside() const;

  std::filesystem::path mFile;
  std::map<std::string, Value, std::less<>> mValues;
};

}  // namespace engine
