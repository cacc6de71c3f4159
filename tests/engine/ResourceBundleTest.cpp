/*
 * Checks how an asset bundle, stored as a zip archive, is addressed, opened, listed and searched.
 * The fixture writes one archive to disk with engine::ZipWriter and opens it again, and the
 * listing and lookup tests share its contents. Bad input is expected to come back as an empty
 * result with an error text and a log entry. Bytes held in memory go through the same lookup calls
 * as a file.
 */
#include <gtest/gtest.h>

#include "IoTestUtil.h"
#include "engine/Log.h"
#include "engine/ResourceBundle.h"
#include "engine/Zip.h"

namespace resource_bundle_test {

namespace {

using engine::ResourceBundle;

class ResourceBundleTest : public iotest::IoFixture {
 protected:
  // Writes the archive before opening it. A failed open is reported here but still returns null,
  // so callers assert on the result before using it.
  std::unique_ptr<ResourceBundle> Bundle() {
    engine::ZipWriter writer;
    writer.AddText("LoginPanel.json", "{\"panel\":\"LoginPanel\"}");
    // A directory entry of its own, which must be neither listed nor found as an asset.
    writer.AddDirectory("sounds");
    writer.AddText("sounds/hit.wav", "RIFF-hit");
    writer.AddText("sounds/step_m.wav", "RIFF-step-m");
    // Two entries share a file name, so the bare same.txt is ambiguous and finds nothing, while
    // a/same.txt still works.
    writer.AddText("a/same.txt", "1");
    writer.AddText("b/same.txt", "2");
    std::filesystem::path file = root / "res" / "platform" / "ui" / "loginpanel.ab";
    EXPECT_TRUE(writer.WriteTo(file));
    std::string error;
    auto bundle = ResourceBundle::Open(file, &error);
    EXPECT_TRUE(bundle) << error;
    return bundle;
  }
};

TEST(ResourceBundleAddress, SplitsIntoExactlyTwoParts) {
  auto a = ResourceBundle::SplitAddress("res/platform/ui/LoginPanel.ab|LoginPanel");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->bundlePath, "res/platform/ui/LoginPanel.ab");
  EXPECT_EQ(a->assetName, "LoginPanel");
  // The number of separators decides, not the text around them: one is accepted even with an empty
  // path, none or two are refused.
  auto empty = ResourceBundle::SplitAddress("|x");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->bundlePath, "");
  EXPECT_FALSE(ResourceBundle::SplitAddress("res/a.ab"));
  EXPECT_FALSE(ResourceBundle::SplitAddress("res/a.ab|b|c"));
  EXPECT_FALSE(ResourceBundle::SplitAddress(""));
}

TEST_F(ResourceBundleTest, ListsAndReadsAssets) {
  auto bundle = Bundle();
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->AssetNames(),
            (std::vector<std::string>{"LoginPanel.json", "sounds/hit.wav", "sounds/step_m.wav",
                                      "a/same.txt", "b/same.txt"}));
  EXPECT_EQ(bundle->ReadAssetText("LoginPanel.json").value_or(""), "{\"panel\":\"LoginPanel\"}");
}

TEST_F(ResourceBundleTest, FindsAnAssetByEntryNameFileNameOrStem) {
  auto bundle = Bundle();
  ASSERT_TRUE(bundle);
  struct Case {
    const char* wanted;
    const char* found;  // nullptr: not found
  };
  // Upper and lower case are ignored, and the folder, or the folder and the extension, may be left
  // out.
  const Case cases[] = {
      {"LoginPanel.json", "LoginPanel.json"},
      {"LoginPanel", "LoginPanel.json"},
      {"loginpanel", "LoginPanel.json"},
      {"sounds/hit.wav", "sounds/hit.wav"},
      {"hit.wav", "sounds/hit.wav"},
      {"hit", "sounds/hit.wav"},
      {"HIT.WAV", "sounds/hit.wav"},
      {"a/same.txt", "a/same.txt"},
      {"same.txt", nullptr},
      {"sounds", nullptr},
      {"missing", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    auto found = bundle->FindAsset(c.wanted);
    if (c.found) {
      EXPECT_EQ(found.value_or("<none>"), c.found) << c.wanted;
    } else {
      EXPECT_FALSE(found) << c.wanted;
    }
  }
  std::string error;
  EXPECT_FALSE(bundle->ReadAsset("missing", &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST_F(ResourceBundleTest, MissingOrMalformedBundlesGiveAClearError) {
  engine::LogRecorder log;
  std::string error;
  EXPECT_FALSE(ResourceBundle::Open(root / "none.ab", &error));
  EXPECT_NE(error.find("none.ab"), std::string::npos);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[ResourceBundle.Open]"));
  EXPECT_FALSE(ResourceBundle::OpenBytes(Bytes("<html>not found</html>"), &error));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[ResourceBundle.OpenBytes]"));
}

TEST_F(ResourceBundleTest, OpensFromDownloadedBytes) {
  engine::ZipWriter writer;
  writer.AddText("CommonAtlas", "atlas");
  auto bundle = ResourceBundle::OpenBytes(writer.ToBytes().value());
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->HasAsset("CommonAtlas"));
  EXPECT_EQ(bundle->ReadAssetText("CommonAtlas").value_or(""), "atlas");
}

}  // namespace

}  // namespace resource_bundle_test
