/*
 * Runs the secret store against real files in the fixture's data folder and checks what reaches
 * disk: permission bits, contents, and the handling of a link or a corrupt file. A store answers
 * from its own memory, even after a failed write, so several tests open a second SecretStore on
 * the same path to see what was really saved. Log output is captured to show that failures are
 * reported without the secret.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "IoTestUtil.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SecretStore.h"

namespace secret_store_test {

namespace {

using engine::FileSystem;
using engine::SecretStore;

class SecretStoreTest : public iotest::IoFixture {
 protected:
  void TearDown() override {
    // Instance() is shared by the tests of this process, so it is dropped here; otherwise the
    // token set in the preferences test could be seen by a later one.
    SecretStore::Reset();
    IoFixture::TearDown();
  }
  std::filesystem::path File() const { return FileSystem::DataDir() / SecretStore::kFileName; }
  static unsigned Mode(const std::filesystem::path& p) {
    struct stat st {};
    // A failed stat gives a value no masked mode can reach (at most 0777), so a missing file fails
    // the comparison.
    if (::stat(p.c_str(), &st) != 0) return 0xffff;
    return st.st_mode & 0777;
  }
};

TEST_F(SecretStoreTest, FileIsCreatedWithMode0600EvenUnderAPermissiveUmask) {
  // With a zero umask no requested bit is removed, so 0600 can only come from the store itself.
  // The umask belongs to the whole process and is put back before the mode is checked.
  mode_t old = ::umask(0);
  {
    SecretStore store(File());
    EXPECT_TRUE(store.Set("KEY_TOKEN", "tok-123"));
  }
  ::umask(old);
  EXPECT_EQ(Mode(File()), 0600u);
  // Rewrites keep the mode.
  SecretStore store(File());
  EXPECT_TRUE(store.Set("KEY_PASSWORD", "pw"));
  EXPECT_EQ(Mode(File()), 0600u);
}

TEST_F(SecretStoreTest, WidenedFileIsTightenedOnLoad) {
  ASSERT_TRUE(FileSystem::WriteText(File(), R"({"KEY_TOKEN":"t"})"));
  ASSERT_EQ(::chmod(File().c_str(), 0644), 0);
  SecretStore store(File());
  EXPECT_EQ(store.Get("KEY_TOKEN").value_or(""), "t");
  EXPECT_EQ(Mode(File()), 0600u);
}

TEST_F(SecretStoreTest, AStoreThatIsALinkIsNotFollowedAndIsMadeAnew) {
  // The link points at a file outside the data folder, readable by others.
  const std::filesystem::path outside = root / "outside.json";
  const std::string outsideText = R"({"KEY_TOKEN":"not-ours"})";
  ASSERT_TRUE(FileSystem::WriteText(outside, outsideText));
  ASSERT_EQ(::chmod(outside.c_str(), 0644), 0);
  std::filesystem::create_directories(File().parent_path());
  std::filesystem::create_symlink(outside, File());

  engine::LogRecorder log;
  SecretStore store(File());
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[SecretStore.Load]"));
  EXPECT_TRUE(log.Contains("symbolic link"));
  EXPECT_FALSE(store.Has("KEY_TOKEN"));  // nothing was read through the link
  EXPECT_TRUE(store.OnDisk());
  ASSERT_TRUE(store.Set("KEY_PASSWORD", "pw"));

  // The store is a regular file of its own now; the target is as it was.
  EXPECT_FALSE(std::filesystem::is_symlink(File()));
  // symlink_status looks at the path itself; the plain path overload would follow a link and
  // accept its target.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(File())));
  EXPECT_EQ(Mode(File()), 0600u);
  // A chmod that went through the link would have turned this into 0600.
  EXPECT_EQ(Mode(outside), 0644u);
  EXPECT_EQ(FileSystem::ReadText(outside).value_or(""), outsideText);
  EXPECT_EQ(SecretStore(File()).Get("KEY_PASSWORD").value_or(""), "pw");
}

TEST_F(SecretStoreTest, ValuesPersistAtOnceAndDeleteIsWrittenThrough) {
  SecretStore store(File());
  EXPECT_FALSE(store.Get("KEY_TOKEN"));
  ASSERT_TRUE(store.Set("KEY_TOKEN", "abc"));
  ASSERT_TRUE(store.Set("KEY_PASSWORD", "p@ss \"quoted\""));
  {
    SecretStore other(File());
    EXPECT_EQ(other.Get("KEY_TOKEN").value_or(""), "abc");
    EXPECT_EQ(other.Get("KEY_PASSWORD").value_or(""), "p@ss \"quoted\"");
  }
  ASSERT_TRUE(store.Delete("KEY_TOKEN"));
  EXPECT_TRUE(store.Delete("KEY_TOKEN"));  // already gone: fine
  SecretStore other(File());
  EXPECT_FALSE(other.Has("KEY_TOKEN"));
  EXPECT_TRUE(other.Has("KEY_PASSWORD"));
  ASSERT_TRUE(store.Clear());
  EXPECT_FALSE(SecretStore(File()).Has("KEY_PASSWORD"));
}

TEST_F(SecretStoreTest, SecretsStayOutOfThePreferencesFile) {
  SecretStore::Instance().Set("KEY_TOKEN", "very-secret-token");
  engine::Preferences::Instance().SetString("KEY_USERNAME", "user");
  ASSERT_TRUE(engine::Preferences::Instance().Save());
  auto prefs = FileSystem::ReadText(FileSystem::DataDir() / engine::Preferences::kFileName);
  ASSERT_TRUE(prefs);
  // The raw text is searched, so the token would be found under any key.
  EXPECT_EQ(prefs->find("very-secret-token"), std::string::npos);
  engine::Preferences::Reset();
}

TEST_F(SecretStoreTest, FailuresNeverLogTheValue) {
  // The store's folder is a file: every write fails.
  ASSERT_TRUE(FileSystem::WriteText(root / "blocked", "x"));
  engine::LogRecorder log;
  SecretStore store(root / "blocked" / "secrets.json");
  EXPECT_FALSE(store.Set("KEY_PASSWORD", "hunter2-secret"));
  EXPECT_EQ(store.Get("KEY_PASSWORD").value_or(""), "hunter2-secret");  // kept for this run
  EXPECT_FALSE(store.OnDisk());
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[SecretStore.Persist]"));
  EXPECT_FALSE(log.Contains("hunter2-secret"));

  // A corrupt file is reported without its contents.
  ASSERT_TRUE(FileSystem::WriteText(File(), "{\"KEY_TOKEN\": \"leaked-if-logged"));
  // Drops the lines of the blocked store, so the Load error below can only come from the broken
  // one.
  log.Clear();
  // The JSON string is never closed, so parsing fails while the secret is part of the text being
  // parsed.
  SecretStore broken(File());
  EXPECT_FALSE(broken.Has("KEY_TOKEN"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[SecretStore.Load]"));
  EXPECT_FALSE(log.Contains("leaked-if-logged"));
}

}  // namespace

}  // namespace secret_store_test
