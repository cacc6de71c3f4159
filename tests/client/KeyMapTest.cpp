// The terminal host's key map file a player can change: its checks, where it is found, and what
// --help and F1 make of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/KeyMap.h"
#include "engine/FileSystem.h"
#include "engine/IoTestUtil.h"
#include "engine/Log.h"

namespace key_map_test {

namespace {

using client::KeyMap;
using Command = KeyMap::Command;

// Each test gets its own temporary folder, with the file system's package and data roots pointed
// at two subfolders of it. KeyMap::Load therefore finds just the files a test has put there with
// Write, and the "no file anywhere" case can be had by writing none.
class KeyMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    engine::FileSystem::SetPackageDir(dir.Path() / "package");
    engine::FileSystem::SetDataDir(dir.Path() / "data");
    std::filesystem::create_directories(dir.Path() / "package");
  }
  // The roots and the log settings are static and outlive the fixture, while the temporary folder
  // goes with it; without the reset, later tests in the process would keep paths into a removed
  // folder.
  void TearDown() override {
    engine::FileSystem::Reset();
    engine::Log::Reset();
  }
  // Opening truncates, so a second Write to a path replaces the file. The temporary stream closes
  // at the end of the statement, which puts the text on disk before the caller's next Load. The
  // parent folder must already exist.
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
    // An empty list would let the loop below pass without checking a key.
    ASSERT_FALSE(m.KeysOf(walk).empty());
    // CommandOf gives one command per key, so getting the walking command back shows that no menu
    // command claims the key.
    for (const std::string& k : m.KeysOf(walk)) EXPECT_EQ(m.CommandOf(k), walk) << k;
  }
}

TEST_F(KeyMapTest, ThePackagedFileIsTheBuiltInMap) {
  // The package's copy is what a player starts changing from: it must say what the client does
  // without it.
  const std::filesystem::path file =
      std::filesystem::path(CLIENT_SOURCE_DIR) / "data" / "sample" / "keymap.json";
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto m = KeyMap::FromJson(text, &error);
  ASSERT_TRUE(m) << error;
  // Bindings are compared, not text, so the packaged file may be laid out differently from what
  // ToJson writes.
  EXPECT_EQ(m->Bindings(), KeyMap::BuiltIn().Bindings());
  auto again = KeyMap::FromJson(KeyMap::BuiltIn().ToJson(), &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->Bindings(), KeyMap::BuiltIn().Bindings());
}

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
    // Only the start is compared, which leaves room for details after the reason. A shorter or
    // empty error still fails, since substr then returns less than the reason.
    EXPECT_EQ(error.substr(0, c.reason.size()), c.reason) << c.text;
  }
}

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
  // The whole list is compared: the built-in q must be gone, not just joined by F2.
  EXPECT_EQ(player.KeysOf(Command::Quit), std::vector<std::string>{"F2"});

  // The package's valid file is still in place, so the result below shows that a broken data copy
  // falls back to the built-in map and not to the package's.
  Write(dir.Path() / "data" / KeyMap::kFileName, R"({"keys": [{"key": "k", "command": "x"}]})");
  // Created after the earlier loads, so the single entry expected below belongs to the next Load
  // alone.
  engine::LogRecorder log;
  EXPECT_EQ(KeyMap::Load().Bindings(), KeyMap::BuiltIn().Bindings());
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].kind, engine::LogKind::Warning);
  EXPECT_NE(log.Entries()[0].message.find("[KeyMap.Load] "), std::string::npos);
  EXPECT_NE(
      log.Entries()[0].message.find("unknown command \"x\" for k; using the built-in key map"),
      std::string::npos);
}

TEST_F(KeyMapTest, TheFileOfARunIsTheDataCopyElseThePackagesAndNeverTheWorkingFolders) {
  // --help names the file of the folders it is given, which need not be the run's.
  const auto data = dir.Path() / "data", package = dir.Path() / "package";
  std::filesystem::create_directories(data);
  // The working folder belongs to the whole process and is put back at the end. The checks in
  // between are EXPECTs, which carry on after a failure; a failing ASSERT would return before the
  // restore.
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  Write(dir.Path() / KeyMap::kFileName, "{}");  // in the working folder: never read
  EXPECT_EQ(KeyMap::FileIn(data, package), std::nullopt);
  // An empty folder joined with the file name would be a relative path, which would hit the file
  // just written to the working folder. An empty folder must therefore count as no folder.
  EXPECT_EQ(KeyMap::FileIn("", ""), std::nullopt);
  // The object holds no bindings: FileIn is tested on where a file lies, not on what it says.
  Write(package / KeyMap::kFileName, "{}");
  EXPECT_EQ(KeyMap::FileIn(data, package), package / KeyMap::kFileName);
  EXPECT_EQ(KeyMap::FileIn("", package), package / KeyMap::kFileName);
  Write(data / KeyMap::kFileName, "{}");
  EXPECT_EQ(KeyMap::FileIn(data, package), data / KeyMap::kFileName);
  EXPECT_EQ(KeyMap::FileIn(data, ""), data / KeyMap::kFileName);
  std::filesystem::current_path(cwd);
}

TEST_F(KeyMapTest, HelpAndSpeechListEveryCommandWithItsKeys) {
  KeyMap m = KeyMap::BuiltIn();
  std::vector<std::string> lines = m.HelpLines();
  ASSERT_FALSE(lines.empty());
  // "Left, Up" is 8 characters, so the 10 compared also require two spaces between the keys and
  // their description.
  EXPECT_EQ(lines[0].substr(0, 10), "Left, Up  ");
  EXPECT_NE(lines[0].find("previous entry"), std::string::npos);
  EXPECT_NE(lines.back().find("quit (asks first"), std::string::npos);
  std::string spoken = m.SpokenText();
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(spoken.rfind("按键说明：左方向键、上方向键，上一项，代替左滑；", 0), 0u) << spoken;
  EXPECT_NE(spoken.find("F1 键、? 键，朗读按键说明"), std::string::npos) << spoken;
  EXPECT_NE(spoken.find("Q 键，退出游戏。"), std::string::npos) << spoken;
}

}  // namespace

}  // namespace key_map_test
