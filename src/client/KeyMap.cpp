/*
 * Builds an ordered list of key-to-command bindings, from a JSON file or from a table compiled in,
 * and answers lookups and help requests from it. Load picks a file and LoadFile passes its text
 * through FromJson; a failure at any step drops the whole file for BuiltIn, so the two are never
 * mixed. Command names and help texts come from the HostKeys command table through HostKeys::Find.
 * The order of the bindings carries through to the help and the written JSON.
 */
#include "client/KeyMap.h"

#include <set>

#include "client/HostKeys.h"
#include "client/KeyNames.h"
#include "engine/FileSystem.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace client {

using engine::FileSystem;
using engine::Json;
using engine::Log;
using Command = KeyMap::Command;

namespace {
// The command's name in the file ("none" for None, which no file binds).
std::string_view NameOf(Command c) {
  const HostKeys::CommandInfo* info = HostKeys::Find(c);
  return info ? info->name : "none";
}
}  // namespace

KeyMap KeyMap::BuiltIn() {
  KeyMap m;
  // These rows skip FromJson's checks, and CommandOf returns the first match, so a repeated key
  // here would silently leave its later row unused. The row order is also the order of the help.
  // The digits share one command because its action receives the pressed key and can tell the
  // cells apart.
  m.mBindings = {
      {"Left", Command::Previous},
      {"Up", Command::Previous},
      {"Right", Command::Next},
      {"Down", Command::Next},
      {"Enter", Command::Confirm},
      {"Backspace", Command::Back},
      {"Home", Command::CloseAll},
      {"PageUp", Command::PreviousPage},
      {"Shift+Left", Command::PreviousPage},
      {"PageDown", Command::NextPage},
      {"Shift+Right", Command::NextPage},
      {"Shift+Up", Command::TwoFingerUp},
      {"Shift+Down", Command::TwoFingerDown},
      {"Ctrl+Left", Command::PreviousFar},
      {"Ctrl+Right", Command::NextFar},
      {"Space", Command::Tap},
      {"l", Command::LongTap},
      {"t", Command::TwoFingerDoubleTap},
      {"g", Command::TwoFingerLongTap},
      {"Escape", Command::BackKey},
      {"w", Command::WalkForward},
      {"s", Command::WalkBackward},
      {"a", Command::WalkLeft},
      {"d", Command::WalkRight},
      {"F1", Command::KeyMap},
      {"?", Command::KeyMap},
      {"F2", Command::Repeat},
      {"F3", Command::StopSpeech},
      {"F5", Command::RateDown},
      {"F6", Command::RateUp},
      {"F7", Command::VolumeDown},
      {"F8", Command::VolumeUp},
      {"F9", Command::HistoryOlder},
      {"F10", Command::HistoryNewer},
      {"k", Command::Shake},
      {"r", Command::Talk},
      {",", Command::TouchLeft},
      {".", Command::TouchRight},
      {"1", Command::TapCell},
      {"2", Command::TapCell},
      {"3", Command::TapCell},
      {"4", Command::TapCell},
      {"5", Command::TapCell},
      {"6", Command::TapCell},
      {"7", Command::TapCell},
      {"8", Command::TapCell},
      {"9", Command::TapCell},
      {"Tab", Command::Skip},
      {"q", Command::Quit},
  };
  return m;
}

// The first bad entry rejects the whole text; `error`, which may be null, is written only on
// failure. An empty "keys" list is accepted and gives a map that binds nothing.
std::optional<KeyMap> KeyMap::FromJson(std::string_view text, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<KeyMap> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::string parseError;
  auto root = Json::Parse(text, &parseError);
  if (!root) return fail("not JSON: " + parseError);
  if (!root->is_object()) return fail("not a JSON object");
  auto keys = root->find("keys");
  if (keys == root->end() || !keys->is_array()) return fail("no \"keys\" list");
  KeyMap m;
  std::set<std::string> seen;
  for (const auto& entry : *keys) {
    std::string key = Json::Get<std::string>(entry, "key", "");
    std::string name = Json::Get<std::string>(entry, "command", "");
    if (!KeyNames::IsKeyName(key)) return fail("unknown key \"" + key + "\"");
    const HostKeys::CommandInfo* info = HostKeys::Find(name);
    if (!info) return fail("unknown command \"" + name + "\" for " + key);
    // Names are compared exactly, so two cases of a letter count as different keys here. One
    // command may have many keys, but not the reverse.
    if (!seen.insert(key).second) return fail("key " + key + " is bound twice");
    m.mBindings.push_back({key, info->command});
  }
  return m;
}

std::optional<std::filesystem::path> KeyMap::FileIn(const std::filesystem::path& dataDir,
                                                    const std::filesystem::path& packageDir) {
  // The data directory comes first, so its file hides the packaged one. An empty directory is
  // skipped because joining it would give a path relative to the working directory.
  for (const std::filesystem::path& dir : {dataDir, packageDir}) {
    if (!dir.empty() && FileSystem::IsFile(dir / kFileName)) return dir / kFileName;
  }
  return std::nullopt;
}

KeyMap KeyMap::Load() {
  std::optional<std::filesystem::path> file =
      FileIn(FileSystem::DataDir(), FileSystem::PackageDir());
  return file ? LoadFile(*file) : BuiltIn();
}

KeyMap KeyMap::LoadFile(const std::filesystem::path& file) {
  // A missing file falls back without a log line; one that exists but can't be read or parsed gets
  // the warning below.
  if (!FileSystem::Exists(file)) return BuiltIn();
  std::string error;
  auto text = FileSystem::ReadText(file, &error);
  if (text) {
    if (auto m = FromJson(*text, &error)) return *m;
  }
  Log::Warning("[KeyMap.Load] " + file.string() + ": " + error + "; using the built-in key map");
  return BuiltIn();
}

Command KeyMap::CommandOf(std::string_view key) const {
  // The exact pass runs over all bindings first, so a map that binds both "a" and "A" keeps them
  // apart.
  for (const auto& b : mBindings)
    if (b.key == key) return b.command;
  if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'))) {
    // ASCII letter cases differ only in bit 0x20: 'L' (0x4C) becomes 'l' (0x6C), so with the
    // built-in map it still finds LongTap.
    char other = static_cast<char>(key[0] ^ 0x20);
    for (const auto& b : mBindings)
      if (b.key.size() == 1 && b.key[0] == other) return b.command;
  }
  return Command::None;
}

std::vector<std::string> KeyMap::KeysOf(Command command) const {
  std::vector<std::string> out;
  for (const auto& b : mBindings)
    if (b.command == command) out.push_back(b.key);
  return out;
}

namespace {
// The commands of a map in the order they first appear.
std::vector<Command> CommandOrder(const std::vector<KeyMap::Binding>& bindings) {
  // A command with several keys is listed once, at its first binding: Left and Up give a single
  // Previous.
  std::vector<Command> order;
  for (const auto& b : bindings) {
    bool known = false;
    for (Command c : order) known = known || c == b.command;
    if (!known) order.push_back(b.command);
  }
  return order;
}
}  // namespace

std::vector<std::string> KeyMap::HelpLines() const {
  std::vector<std::string> lines;
  for (Command c : CommandOrder(mBindings)) {
    std::string keys;
    for (const std::string& k : KeysOf(c)) keys += (keys.empty() ? "" : ", ") + k;
    // Pads the keys to a 24-character column: "Left, Up" (8) gains 16 spaces. The nine digits
    // joined take 25, so they get two spaces instead and their help text starts further right.
    if (keys.size() < 24)
      keys.resize(24, ' ');
    else
      keys += "  ";
    const HostKeys::CommandInfo* info = HostKeys::Find(c);
    lines.push_back(keys + (info ? info->help : ""));
  }
  return lines;
}

std::vector<std::string> KeyMap::SpokenEntries() const {
  std::vector<std::string> entries;
  for (Command c : CommandOrder(mBindings)) {
    std::string text;
    for (const std::string& k : KeysOf(c)) text += (text.empty() ? "" : "、") + KeyNames::Spoken(k);
    const HostKeys::CommandInfo* info = HostKeys::Find(c);
    entries.push_back(text + "，" + std::string(info ? info->spoken : ""));
  }
  return entries;
}

std::string KeyMap::SpokenText() const {
  std::string text;
  for (const std::string& entry : SpokenEntries()) text += (text.empty() ? "" : "；") + entry;
  return "按键说明：" + text + "。";
}

std::string KeyMap::ToJson() const {
  Json::Value keys = Json::Value::array();
  // Writes one entry per binding, not per command, in the shape and order FromJson reads.
  for (const auto& b : mBindings)
    keys.push_back({{"key", b.key}, {"command", std::string(NameOf(b.command))}});
  Json::Value root = {{"keys", keys}};
  return Json::Dump(root, 1) + "\n";
}

}  // namespace client
