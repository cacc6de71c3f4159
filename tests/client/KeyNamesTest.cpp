// Key names read from the bytes a terminal sends: escape sequences, control bytes, UTF-8
// characters, keys cut short between two reads; which names a key map file may use, and how
// the client speaks them.

#include <gtest/gtest.h>

#include <string>

#include "client/KeyNames.h"

namespace key_names_test {

namespace {

using client::KeyNames;
TEST(KeyNamesTest, TerminalSequencesGiveKeyNames) {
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
    EXPECT_EQ(KeyNames::Parse(c.bytes, &used), c.key);
    EXPECT_EQ(used, c.used);
  }
}

TEST(KeyNamesTest, AKeyCutShortWaitsUnlessTheInputIsFinal) {
  // Escape is a lone ESC byte, which also begins every escape sequence.
  for (std::string cut : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\x1b[[", "\xe4\xbd"}) {
    SCOPED_TRACE(cut.substr(1));
    size_t used = 7;
    EXPECT_EQ(KeyNames::Parse(cut, &used, false), "");
    EXPECT_EQ(used, 0u);
    std::string key = KeyNames::Parse(cut, &used, true);
    EXPECT_GT(used, 0u);
    if (cut[0] == '\x1b') {
      EXPECT_EQ(key, "Escape");
      EXPECT_EQ(used, 1u);
    }
  }
  size_t used = 7;
  EXPECT_EQ(KeyNames::Parse("", &used), "");
  EXPECT_EQ(used, 0u);
}

TEST(KeyNamesTest, KeyNamesAreThoseParseGives) {
  for (const char* name : {"Up", "Shift+Up", "Ctrl+Alt+Left", "F12", "Shift+Tab", "Ctrl+C", "Alt+x",
                           "q", "?", "\xe4\xbd\xa0", "Escape", "Space"})
    EXPECT_TRUE(KeyNames::IsKeyName(name)) << name;
  for (const char* name :
       {"", "up", "Shift+", "Shift+Ctrl+Up", "Ctrl+c", "F13", "qq", " ", "Hyper+Up", "\xe4\xbd"})
    EXPECT_FALSE(KeyNames::IsKeyName(name)) << name;
}

TEST(KeyNamesTest, KeysAreSpokenInTheClientsLanguage) {
  EXPECT_EQ(KeyNames::Spoken("Up"), "上方向键");
  EXPECT_EQ(KeyNames::Spoken("Shift+Left"), "Shift 加 左方向键");
  EXPECT_EQ(KeyNames::Spoken("q"), "Q 键");
  EXPECT_EQ(KeyNames::Spoken("Ctrl+C"), "Ctrl 加 C 键");
}

}  // namespace

}  // namespace key_names_test
