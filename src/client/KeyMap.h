#pragma once
// KeyMap: which key of the terminal host gives which of its commands, and the one reader of the
// key map file.
//
// The map is a small JSON file that a player may change:
//
//   {"keys": [{"key": "Up", "command": "previous"}, {"key": "q", "command": "quit"}, ...]}
//
// Key names are those client::KeyNames::Parse gives ("Left", "Shift+Up", "Enter", "Escape",
// "F1", "q"); command names are those of the host's command table (client::HostKeys), which
// also says what each command does. The list order is the order --help and the spoken key map
// use. A copy in the data folder ("keymap.json") wins over the package's; with neither, the
// built-in map applies, and so it does when the file is broken (not JSON, an unknown key or
// command, a key bound twice): one log line says why and which file.
//
// A single letter that is not bound as typed falls back to its other case, so "Q" (Shift + q)
// does what "q" does unless the map binds "Q" itself.
//
// A value: it holds the bindings only and acts on nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace client {

class KeyMap {
 public:
  // What a key can be bound to. Each command's name in the file, its texts and what it does
  // are its row in the host's command table (HostKeys.cpp).
  enum class Command {
    None = 0,
    Previous,
    Next,
    PreviousFar,  // a count's long step down or up (a swipe by the second finger)
    NextFar,
    Back,
    CloseAll,
    PreviousPage,
    NextPage,
    TwoFingerUp,
    TwoFingerDown,
    Confirm,
    Tap,
    LongTap,
    TwoFingerTap,
    TwoFingerDoubleTap,
    TwoFingerLongTap,  // the GM console (over the clear mist, for a GM account)
    BackKey,
    WalkForward,
    WalkBackward,
    WalkLeft,
    WalkRight,
    KeyMap,
    Quit,
    Repeat,      // says the last line of the game again
    StopSpeech,  // silences the voice
    RateDown,    // the speech rate, 1..10
    RateUp,
    VolumeDown,  // the voice's volume
    VolumeUp,
    HistoryOlder,  // walks the spoken history
    HistoryNewer,
    Shake,       // shakes the phone for one frame
    Talk,        // holds the shown record button, and releases it at the next press
    TouchLeft,   // a tap on the left half of the screen
    TouchRight,  // a tap on the right half
    TapCell,     // a tap on the cell of the shown panel's grid that the key's digit names
    Skip,        // the last value: a test walks every value up to it
  };
  static constexpr const char* kFileName = "keymap.json";

  struct Binding {
    std::string key;
    Command command = Command::None;
    bool operator==(const Binding&) const = default;
  };

  // Arrows, Enter, Escape and the page keys for menus (Shift+Right the next page); w a s d for
  // walking; F1 or ? for the key help; F2 repeats, F3 stops the speech, F5/F6 the rate, F7/F8
  // the volume, F9/F10 walk the spoken history; k shakes the phone; r holds and releases the
  // record button; , and . tap the left and the right half of the screen, 1 to 9 the cells of
  // the shown grid; Tab to skip the start-up introduction; q to quit.
  static KeyMap BuiltIn();
  // The map of a file's text; nothing, with the reason in *error, when it is broken.
  static std::optional<KeyMap> FromJson(std::string_view text, std::string* error);
  // The key map file a run on these folders reads: the data folder's copy, else the
  // package's; nothing when neither exists. An empty folder is not looked in (never the
  // working folder).
  static std::optional<std::filesystem::path> FileIn(const std::filesystem::path& dataDir,
                                                     const std::filesystem::path& packageDir);
  // The map of the run's folders (engine::FileSystem): FileIn's file, else the built-in map.
  static KeyMap Load();
  // The map of that file; the built-in map, silently, when the file does not exist, and
  // logged as "[KeyMap.Load] <file>: <reason>; using the built-in key map" when it is broken.
  static KeyMap LoadFile(const std::filesystem::path& file);

  // The command bound to a key (with the letter-case fallback above); None when unbound.
  Command CommandOf(std::string_view key) const;
  // The keys bound to a command, in map order.
  std::vector<std::string> KeysOf(Command command) const;
  const std::vector<Binding>& Bindings() const { return mBindings; }

  // One line per command, in map order: its keys, padded, then what it does (--help).
  std::vector<std::string> HelpLines() const;
  // One entry per command, in map order, in the client's language: its keys, then what it does
  // ("左方向键、上方向键，上一项，代替左滑"); the key help reads them one by one.
  std::vector<std::string> SpokenEntries() const;
  // The whole map as one line in the client's language: "按键说明：左方向键、上方向键，上一项；…".
  std::string SpokenText() const;
  // The file text of this map.
  std::string ToJson() const;

 private:
  std::vector<Binding> mBindings;
};

}  // namespace client
