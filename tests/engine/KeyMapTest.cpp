// The terminal host's keys: reading key names from terminal bytes, and the key map file a
// player can change (its checks, where it is found, and what --help and F1 make of it).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "IoTestUtil.h"
#include "engine/FileSystem.h"
#include "engine/Gestures.h"
#include "engine/KeyMap.h"
#include "engine/Log.h"

namespace {

using engine::KeyMap;
using engine::KeyGestures::Command;
using engine::KeyGestures::Parse;

// Each row holds the input bytes, the expected name and the number of bytes the key takes. Bytes
// behind the key are left for the next call: "\rq" gives Enter with 1 used, so q remains, and a
// doubled ESC gives Escape with 1 used, so the second ESC can still begin the Up sequence. An
// empty name with a count above zero means that bytes are dropped without giving a key.
TEST(KeyParseTest, TerminalSequencesGiveKeyNames) {
  struct Case {
    std::string bytes;
    std::string key;
    size_t used;
  } cases[] = {
      {"\x1b[A", "Up", 3},
      {"\x1bOB", "Down", 3},  // application cursor mode
      {"\x1b[1;5C", "Ctrl+Right", 6},
      {"\x1b[1;3D", "Alt+Left", 6},
      {"\x1b[1;2H", "Shift+Home", 6},
      {"\x1b[F", "End", 3},
      {"\x1b[4~", "End", 4},
      {"\x1b[3~", "Delete", 4},
      {"\x1b[2~", "Insert", 4},
      {"\x1bOP", "F1", 3},
      {"\x1b[11~", "F1", 5},
      {"\x1b[[A", "F1", 4},  // Linux console
      {"\x1b[15~", "F5", 5},
      {"\x1b[17~", "F6", 5},
      {"\x1b[24~", "F12", 5},
      {"\x1b[1;2P", "Shift+F1", 6},
      {"\x1b[Z", "Shift+Tab", 3},
      {"\x1b[99~", "", 5},  // unknown: skipped whole
      {"\x1b\x1b[A", "Escape", 1},
      {"\x1bx", "Alt+x", 2},
      {"\t", "Tab", 1},
      {"\x08", "Backspace", 1},
      {"\x03", "Ctrl+C", 1},
      {"\n", "Enter", 1},
      {"\rq", "Enter", 1},
      {"Q", "Q", 1},
      {"\xe4\xbd\xa0!", "\xe4\xbd\xa0", 3},  // one UTF-8 character
      {"\x80", "", 1},                       // a stray continuation byte
      {"\x1f", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    size_t used = 0;
    EXPECT_EQ(Parse(c.bytes, &used), c.key);
    EXPECT_EQ(used, c.used);
  }
}

// When the input is not final, a cut key gives an empty name and 0 used bytes, so a caller can
// keep the bytes and parse again once more have arrived. When it is final, at least one byte must
// be used, or a caller looping over its buffer would never get to the end.
TEST(KeyParseTest, AKeyCutShortWaitsUnlessTheInputIsFinal) {
  // Escape is a lone ESC byte, which also begins every escape sequence.
  for (std::string cut : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\x1b[[", "\xe4\xbd"}) {
    // Dropping the first byte keeps a raw ESC out of the trace. For the lone ESC, position 1
    // equals the length, which substr accepts and answers with an empty string.
    SCOPED_TRACE(cut.substr(1));
    // Starts at a value other than 0, so the check below proves that Parse writes the count
    // itself.
    size_t used = 7;
    EXPECT_EQ(Parse(cut, &used, false), "");
    EXPECT_EQ(used, 0u);
    std::string key = Parse(cut, &used, true);
    EXPECT_GT(used, 0u);
    // A cut escape sequence falls back to its first byte alone: "\x1b[1;" gives Escape with 1
    // used, and "[1;" stays in the buffer. For the cut UTF-8 character the test asks only that
    // some bytes are used.
    if (cut[0] == '\x1b') {
      EXPECT_EQ(key, "Escape");
      EXPECT_EQ(used, 1u);
    }
  }
  size_t used = 7;
  EXPECT_EQ(Parse("", &used), "");
  EXPECT_EQ(used, 0u);
}

// Names must be spelled exactly: "Up" but not "up", "Ctrl+C" but not "Ctrl+c". Modifiers have a
// fixed order, so "Ctrl+Alt+Left" passes and "Shift+Ctrl+Up" does not. A character key is one
// whole UTF-8 character, and the space bar goes by "Space", not by " ".
TEST(KeyParseTest, KeyNamesAreThoseParseGives) {
  for (const char* name : {"Up", "Shift+Up", "Ctrl+Alt+Left", "F12", "Shift+Tab", "Ctrl+C", "Alt+x",
                           "q", "?", "\xe4\xbd\xa0", "Escape", "Space"})
    EXPECT_TRUE(engine::KeyGestures::IsKeyName(name)) << name;
  for (const char* name :
       {"", "up", "Shift+", "Shift+Ctrl+Up", "Ctrl+c", "F13", "qq", " ", "Hyper+Up", "\xe4\xbd"})
    EXPECT_FALSE(engine::KeyGestures::IsKeyName(name)) << name;
}

TEST(KeyParseTest, KeysAreSpokenInTheClientsLanguage) {
  EXPECT_EQ(engine::KeyGestures::SpokenKeyName("Up"), "上方向键");
  EXPECT_EQ(engine::KeyGestures::SpokenKeyName("Shift+Left"), "Shift 加 左方向键");
  EXPECT_EQ(engine::KeyGestures::SpokenKeyName("q"), "Q 键");
  EXPECT_EQ(engine::KeyGestures::SpokenKeyName("Ctrl+C"), "Ctrl 加 C 键");
}

// The folders and the log are static state, so they are set before and reset after each test. The
// temporary folder is a member: it exists before SetUp and is removed after TearDown, when
// FileSystem no longer points into it.
class KeyMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    engine::FileSystem::SetPackageDir(dir.Path() / "package");
    engine::FileSystem::SetDataDir(dir.Path() / "data");
    std::filesystem::create_directories(dir.Path() / "package");
  }
  void TearDown() override {
    engine::FileSystem::Reset();
    engine::Log::Reset();
  }
  // The temporary stream is flushed and closed at the end of the statement, so a Load that follows
  // sees the whole text. The stream does not create folders, and a failed open raises no error
  // here: the folder of the file must exist already.
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  iotest::TempDir dir;
};

TEST_F(KeyMapTest, TheBuiltInMapFitsKeyboardHabits) {
  KeyMap m = KeyMap::BuiltIn();
  struct Case {
    const char* key;
    Command command;
  } cases[] = {
      {"Up", Command::Previous},    {"Left", Command::Previous}, {"Down", Command::Next},
      {"Right", Command::Next},     {"Enter", Command::Confirm}, {"Escape", Command::BackKey},
      {"Backspace", Command::Back}, {"Home", Command::CloseAll}, {"F1", Command::KeyMap},
      {"q", Command::Quit},         {"Q", Command::Quit},  // the other case of a letter
      {"w", Command::WalkForward},  {"x", Command::None},
  };
  for (const auto& c : cases) EXPECT_EQ(m.CommandOf(c.key), c.command) << c.key;
  // Walking keys are none of the menu keys.
  for (Command walk :
       {Command::WalkForward, Command::WalkBackward, Command::WalkLeft, Command::WalkRight}) {
    // Checks the two lookups against each other: a key that KeysOf lists for walking must lead
    // CommandOf back to a walking command. A key shared with a menu command would give that
    // command instead and fail.
    for (const std::string& k : m.KeysOf(walk)) {
      Command c = m.CommandOf(k);
      EXPECT_TRUE(engine::KeyGestures::IsWalk(c)) << k;
    }
  }
}

TEST_F(KeyMapTest, ThePackagedFileIsTheBuiltInMap) {
  // The package's copy is what a player starts changing from: it must say what the client does
  // without it.
  std::ifstream in("../data/sample/keymap.json");
  ASSERT_TRUE(in) << "run from the tests folder";
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto m = KeyMap::FromJson(text, &error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->Bindings(), KeyMap::BuiltIn().Bindings());
  // Writing the map out and reading it back must lose nothing, or a file made by ToJson would
  // change what the keys do.
  auto again = KeyMap::FromJson(KeyMap::BuiltIn().ToJson(), &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->Bindings(), KeyMap::BuiltIn().Bindings());
}

// One bad entry refuses the whole file: the result is empty and the error names the first problem.
// A missing command is reported like an unknown one with an empty name.
TEST_F(KeyMapTest, ABrokenFileIsRefusedWithItsReason) {
  struct Case {
    std::string text;
    std::string reason;
  } cases[] = {
      {"{", "not JSON"},
      {"[]", "not a JSON object"},
      {R"({"keys": {}})", "no \"keys\" list"},
      {R"({"keys": [{"key": "Upp", "command": "next"}]})", "unknown key \"Upp\""},
      {R"({"keys": [{"key": "Up", "command": "jump"}]})", "unknown command \"jump\" for Up"},
      {R"({"keys": [{"key": "Up"}]})", "unknown command \"\" for Up"},
      {R"({"keys": [{"key": "q", "command": "quit"}, {"key": "q", "command": "next"}]})",
       "key q is bound twice"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(KeyMap::FromJson(c.text, &error)) << c.text;
    // The reason is compared as a prefix, so further detail may follow it. An error shorter than
    // the reason is compared whole and fails without throwing.
    EXPECT_EQ(error.substr(0, c.reason.size()), c.reason) << c.text;
  }
}

// The steps build on each other: files written earlier stay in place, so their order matters.
TEST_F(KeyMapTest, TheDataFoldersCopyWinsAndABrokenOneFallsBackToTheBuiltInMap) {
  EXPECT_EQ(KeyMap::Load().Bindings(), KeyMap::BuiltIn().Bindings());  // no file anywhere

  Write(dir.Path() / "package" / KeyMap::kFileName,
        R"({"keys": [{"key": "j", "command": "next"}]})");
  EXPECT_EQ(KeyMap::Load().CommandOf("j"), Command::Next);

  Write(dir.Path() / "data" / KeyMap::kFileName,
        R"({"keys": [{"key": "k", "command": "previous"}, {"key": "F2", "command": "quit"}]})");
  KeyMap player = KeyMap::Load();
  EXPECT_EQ(player.CommandOf("k"), Command::Previous);
  EXPECT_EQ(player.CommandOf("j"), Command::None);  // the whole map is the player's
  // Maps are not merged: F2 is the only key for quit, and the built-in q is gone.
  EXPECT_EQ(player.KeysOf(Command::Quit), std::vector<std::string>{"F2"});

  Write(dir.Path() / "data" / KeyMap::kFileName, R"({"keys": [{"key": "k", "command": "x"}]})");
  // Created after the earlier loads, so the single entry expected below belongs to the next Load.
  engine::LogRecorder log;
  // The package's valid file, which binds j, is still there, yet a broken data file leads straight
  // to the built-in map and not to the package's.
  EXPECT_EQ(KeyMap::Load().Bindings(), KeyMap::BuiltIn().Bindings());
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].kind, engine::LogKind::Warning);
  EXPECT_NE(log.Entries()[0].message.find("[KeyMap.Load] "), std::string::npos);
  EXPECT_NE(
      log.Entries()[0].message.find("unknown command \"x\" for k; using the built-in key map"),
      std::string::npos);
}

TEST_F(KeyMapTest, HelpAndSpeechListEveryCommandWithItsKeys) {
  KeyMap m = KeyMap::BuiltIn();
  std::vector<std::string> lines = m.HelpLines();
  ASSERT_FALSE(lines.empty());
  // The 10 characters are "Left, Up" and two spaces, so at least two spaces part the keys from the
  // description.
  EXPECT_EQ(lines[0].substr(0, 10), "Left, Up  ");
  EXPECT_NE(lines[0].find("previous entry"), std::string::npos);
  EXPECT_NE(lines.back().find("quit (asks first"), std::string::npos);
  std::string spoken = m.SpokenText();
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(spoken.rfind("按键说明：左方向键、上方向键，上一项；", 0), 0u) << spoken;
  EXPECT_NE(spoken.find("F1 键、? 键，朗读按键说明"), std::string::npos) << spoken;
  EXPECT_NE(spoken.find("Q 键，退出游戏。"), std::string::npos) << spoken;
}

}  // namespace
