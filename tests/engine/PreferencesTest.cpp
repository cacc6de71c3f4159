/*
 * Tests the key-value store through real files. Values go in through the setters and reach the
 * disk with Save; a second Preferences object on the same path then shows what the file holds, as
 * opposed to what the first object has in memory. Other tests put hand-written text in the file
 * before a store loads it, or go through the shared instance. That instance outlives a single test
 * body, so the fixture drops it after each test.
 */
#include <gtest/gtest.h>

#include "IoTestUtil.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace preferences_test {

namespace {

using engine::FileSystem;
using engine::Preferences;

class PreferencesTest : public iotest::IoFixture {
 protected:
  // Drops the shared instance while the fixture is still set up. Left alive, it would carry its
  // keys and file path into the next test.
  void TearDown() override {
    Preferences::Reset();
    IoFixture::TearDown();
  }
  std::filesystem::path File() const { return FileSystem::DataDir() / Preferences::kFileName; }
};

TEST_F(PreferencesTest, ValuesKeepTheirTypesAcrossSaveAndReload) {
  {
    Preferences prefs(File());
    prefs.SetInt("KEY_TTS_SPEED", 7);
    prefs.SetFloat("KEY_MUSIC_VOLUME", -12.5f);
    // A whole number is the hard case for a float: it must come back as a float, or the GetInt
    // check below would give 3 and not the default -1.
    prefs.SetFloat("KEY_WHOLE", 3.0f);
    prefs.SetString("KEY_WX_CITY", "杭州");
    prefs.SetString("KEY_EMPTY", "");
    ASSERT_TRUE(prefs.Save());
  }
  Preferences again(File());
  EXPECT_EQ(again.GetInt("KEY_TTS_SPEED"), 7);
  EXPECT_FLOAT_EQ(again.GetFloat("KEY_MUSIC_VOLUME"), -12.5f);
  EXPECT_FLOAT_EQ(again.GetFloat("KEY_WHOLE"), 3.0f);
  EXPECT_EQ(again.GetInt("KEY_WHOLE", -1), -1);  // a float never reads as int
  EXPECT_EQ(again.GetString("KEY_WX_CITY"), "杭州");
  EXPECT_TRUE(again.HasKey("KEY_EMPTY"));
  // The default "x" tells a stored empty string from a missing key.
  EXPECT_EQ(again.GetString("KEY_EMPTY", "x"), "");
}

TEST_F(PreferencesTest, MissingOrOtherTypedKeysGiveTheDefault) {
  Preferences prefs(File());
  prefs.SetString("S", "text");
  prefs.SetInt("I", 4);
  EXPECT_EQ(prefs.GetInt("missing", 9), 9);
  EXPECT_EQ(prefs.GetInt("S", 9), 9);
  EXPECT_EQ(prefs.GetString("I", "d"), "d");
  EXPECT_FLOAT_EQ(prefs.GetFloat("I"), 4.0f);  // ints widen
  prefs.SetString("I", "now text");            // a write replaces the type too
  EXPECT_EQ(prefs.GetInt("I", -1), -1);
  EXPECT_EQ(prefs.GetString("I"), "now text");
}

TEST_F(PreferencesTest, NothingReachesTheFileWithoutSave) {
  Preferences prefs(File());
  prefs.SetInt("KEY_INTRO_NUM", 1);
  EXPECT_FALSE(Preferences(File()).HasKey("KEY_INTRO_NUM"));
  ASSERT_TRUE(prefs.Save());
  EXPECT_TRUE(Preferences(File()).HasKey("KEY_INTRO_NUM"));
}

TEST_F(PreferencesTest, DeletionsReachTheFileWithTheNextSave) {
  Preferences prefs(File());
  prefs.SetInt("A", 1);
  prefs.SetInt("B", 2);
  prefs.SetInt("C", 3);
  ASSERT_TRUE(prefs.Save());
  prefs.DeleteKey("A");
  // Deleting a key that was never set changes nothing: B and C remain.
  prefs.DeleteKey("never");
  EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"B", "C"}));
  // DeleteKey changes memory only, so a fresh store still finds A until the next Save.
  EXPECT_TRUE(Preferences(File()).HasKey("A"));
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(Preferences(File()).HasKey("A"));
  prefs.DeleteAll();
  ASSERT_TRUE(prefs.Save());
  EXPECT_TRUE(Preferences(File()).Keys().empty());
}

TEST_F(PreferencesTest, ABrokenFileIsKeptAsideAndTheStoreStartsEmpty) {
  // Text that parses but is no object, such as the array or the bare string, counts as broken just
  // like bad syntax and an empty file.
  const char* broken[] = {"{not json", "[1, 2, 3]", "", "\"text\""};
  int n = 0;
  for (const char* text : broken) {
    ++n;
    ASSERT_TRUE(FileSystem::WriteText(File(), text));
    // The recorder has to exist before the store, or a warning logged while loading would be
    // missed.
    engine::LogRecorder log;
    Preferences prefs(File());
    EXPECT_TRUE(prefs.Keys().empty()) << text;
    std::string backup = File().string() + ".bad-" + std::to_string(n);
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "[Preferences.Load]")) << text;
    EXPECT_TRUE(log.Contains("kept as " + backup)) << text;
    // Each broken file gets the next free name; what it held is untouched.
    EXPECT_EQ(FileSystem::ReadText(backup).value_or("?"), text);
    // The broken file is moved, not copied, which leaves the path free for the Save below to write
    // a new one.
    EXPECT_FALSE(FileSystem::Exists(File()));
    prefs.SetInt("A", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(File()).GetInt("A"), 1);
  }
}

TEST_F(PreferencesTest, UnsupportedValuesInTheFileAreSkipped) {
  ASSERT_TRUE(FileSystem::WriteText(File(), R"({"A": 5, "B": [1], "C": null, "D": "d",
                                               "E": 99999999999})"));
  Preferences prefs(File());
  EXPECT_EQ(prefs.GetInt("A"), 5);
  EXPECT_FALSE(prefs.HasKey("B"));
  EXPECT_FALSE(prefs.HasKey("C"));
  EXPECT_EQ(prefs.GetString("D"), "d");
  // 99999999999 does not fit an int and reads as the largest one; it neither wraps round nor falls
  // back to the default.
  EXPECT_EQ(prefs.GetInt("E"), 2147483647);
}

TEST_F(PreferencesTest, InstanceLivesInTheDataFolderUntilReset) {
  Preferences::Instance().SetInt("KEY_TTS_SPEAKER", 1);
  ASSERT_TRUE(Preferences::Instance().Save());
  EXPECT_EQ(Preferences::Instance().File(), File());
  Preferences::Instance().SetInt("KEY_TTS_SPEAKER", 0);  // not saved
  // Reset drops the instance without saving it. The next Instance call loads the file again, so
  // the saved 1 returns and the 0 is lost.
  Preferences::Reset();
  EXPECT_EQ(Preferences::Instance().GetInt("KEY_TTS_SPEAKER"), 1);
}

TEST_F(PreferencesTest, WithoutADataFolderTheStoreIsMemoryOnly) {
  // The folder goes before this test's first Instance call, so the store is made with an empty
  // path and its Save returns false.
  FileSystem::Reset();
  engine::LogRecorder log;
  Preferences::Instance().SetInt("A", 1);
  EXPECT_EQ(Preferences::Instance().GetInt("A"), 1);
  EXPECT_FALSE(Preferences::Instance().Save());
  EXPECT_TRUE(Preferences::Instance().File().empty());
  EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "[Preferences.Instance]"));
  EXPECT_FALSE(FileSystem::Exists(Preferences::kFileName));
}

}  // namespace

}  // namespace preferences_test
