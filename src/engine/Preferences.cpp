/*
 * Stores named int, float and string values in memory and carries them to and from one JSON file.
 * The constructor loads the file if it exists; after that getters and setters touch only mValues,
 * and changes reach the disk when Save is called. Instance makes the shared store on first use,
 * and Reset destroys it so that the next call builds and loads a new one.
 */
#include "engine/Preferences.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "engine/FileSystem.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resets.h"

namespace engine {

namespace {

// A function-local static is made on the first call, so code running during static initialisation
// can already use it.
std::unique_ptr<Preferences>& InstanceRef() {
  static std::unique_ptr<Preferences> instance;
  return instance;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : mFile(std::move(file)) {
  if (FileSystem::Exists(mFile)) Load();
}

// The file path is settled when the store is made: a data folder set later counts only after
// Reset. Reset also ends the life of the object behind any reference returned here.
Preferences& Preferences::Instance() {
  auto& instance = InstanceRef();
  if (!instance) {
    // Without a data folder the store lives in memory only (and says so), rather than
    // writing into whatever the working folder is.
    std::filesystem::path file;
    if (FileSystem::DataDir().empty()) {
      Log::Warning("[Preferences.Instance] no data folder set; kept in memory only");
    } else {
      file = FileSystem::DataDir() / kFileName;
    }
    instance = std::make_unique<Preferences>(file);
  }
  return *instance;
}

void Preferences::Reset() {
  InstanceRef().reset();
}
const engine::Resets::Entry kResetEntry("Preferences", engine::Resets::kEngine,
                                        &Preferences::Reset);

// No conversion: a key holding a float or a string gives the default, just as a missing key does.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = mValues.find(key);
  if (it == mValues.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = mValues.find(key);
  if (it == mValues.end()) return defaultValue;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  // An int is accepted where a float is asked for; beyond 16777216 in size it may be rounded.
  if (const int* v = std::get_if<int>(&it->second)) return static_cast<float>(*v);
  return defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = mValues.find(key);
  if (it == mValues.end()) return std::string(defaultValue);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

// Replaces the type along with the value, so after SetInt on a key that held a string, GetString
// gives its default.
void Preferences::SetInt(std::string_view key, int value) {
  mValues.insert_or_assign(std::string(key), Value(value));
}

void Preferences::SetFloat(std::string_view key, float value) {
  mValues.insert_or_assign(std::string(key), Value(value));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  mValues.insert_or_assign(std::string(key), Value(std::string(value)));
}

bool Preferences::HasKey(std::string_view key) const {
  return mValues.find(key) != mValues.end();
}

void Preferences::DeleteKey(std::string_view key) {
  auto it = mValues.find(key);
  if (it != mValues.end()) mValues.erase(it);
}

void Preferences::DeleteAll() {
  mValues.clear();
}

std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(mValues.size());
  for (const auto& [key, value] : mValues) keys.push_back(key);
  return keys;
}

// The file is one JSON object. Ints are JSON integers, floats JSON numbers with a fraction
// (nlohmann writes 1.0f as 1.0), strings JSON strings, so each value's type survives the trip.
bool Preferences::Save() const {
  // Begins as an object and not as null, so that an empty store still writes something Load
  // accepts.
  Json::Value root = Json::Value::object();
  for (const auto& entry : mValues) {
    const std::string& key = entry.first;
    std::visit([&](const auto& v) { root[key] = v; }, entry.second);
  }
  // False here means there is no file to write to; unlike a failed write, it logs nothing.
  if (mFile.empty()) return false;  // in memory only (warned when made)
  if (!FileSystem::WriteText(mFile, Json::Dump(root, 1))) {
    Log::Error("[Preferences.Save] cannot write " + mFile.string());
    return false;
  }
  return true;
}

bool Preferences::Load() {
  // Cleared before reading, so a load that fails leaves the store empty and the getters answer
  // with their defaults.
  mValues.clear();
  std::string error;
  auto text = FileSystem::ReadText(mFile, &error);
  if (!text) {
    Log::Error("[Preferences.Load] " + error);
    return false;
  }
  auto root = Json::Parse(*text, &error);
  // Valid JSON of another kind, such as an array, is refused too; the parser may then have left no
  // error text, which is why the message below allows for an empty one.
  if (!root || !root->is_object()) {
    // The broken file is kept aside before anything is saved over it: whatever it still holds
    // can be recovered by hand.
    std::string kept = KeepAside();
    Log::Warning(
        "[Preferences.Load] " + mFile.string() + " is not a preferences file" +
        (error.empty() ? std::string() : ": " + error) +
        (kept.empty() ? std::string("; it could not be kept aside") : "; kept as " + kept) +
        "; starting from the defaults");
    return false;
  }
  for (auto it = root->begin(); it != root->end(); ++it) {
    const auto& v = it.value();
    // True for unsigned numbers as well. Those are limited while still unsigned, because a value
    // above the signed 64-bit range could turn negative in the cast and slip past the upper limit.
    if (v.is_number_integer()) {
      // Values outside int were never written by Save; clamp rather than wrap.
      long long n = v.is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                 v.get<unsigned long long>(), 0x7fffffffULL))
                                           : v.get<long long>();
      // Both limits are needed for signed values: 5000000000 becomes 2147483647 and -5000000000
      // becomes -2147483648.
      if (n > 0x7fffffffLL) n = 0x7fffffffLL;
      if (n < -0x7fffffffLL - 1) n = -0x7fffffffLL - 1;
      mValues.insert_or_assign(it.key(), Value(static_cast<int>(n)));
    } else if (v.is_number_float()) {
      mValues.insert_or_assign(it.key(), Value(v.get<float>()));
    } else if (v.is_string()) {
      mValues.insert_or_assign(it.key(), Value(v.get<std::string>()));
    } else {
      // Booleans, nulls, arrays and objects are skipped while the other keys still load. A skipped
      // key is absent from mValues, so the next successful Save drops it from the file.
      Log::Error("[Preferences.Load] ignoring key " + it.key() + " of unsupported type");
    }
  }
  return true;
}

// Renames the file to the first unused name: if .bad-1 exists, it becomes .bad-2. Existing names
// are passed over because a rename can replace its target. An empty result means that the rename
// failed, which is not retried under another number, or that all 999 names were taken.
std::string Preferences::KeepAside() const {
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path backup = mFile;
    backup += ".bad-" + std::to_string(n);
    if (FileSystem::Exists(backup)) continue;
    std::error_code ec;
    std::filesystem::rename(mFile, backup, ec);
    return ec ? std::string() : backup.string();
  }
  return {};
}

}  // namespace engine
