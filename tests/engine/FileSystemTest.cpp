/*
 * Runs the file layer against real temporary folders. Resource paths are relative names looked up
 * first in the data folder and then in the packaged one, and names that would leave those folders
 * are refused before the disk is touched. Failures come back as false, an empty optional, an empty
 * path or -1, so the tests check return values and, for a failed write, the log. The remaining
 * tests cover reading, writing, listing, moving and deleting.
 */
#include <gtest/gtest.h>

#include "IoTestUtil.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace file_system_test {

namespace {

using engine::FileSystem;
namespace fs = std::filesystem;

class FileSystemTest : public iotest::IoFixture {};

TEST_F(FileSystemTest, DataCopyWinsOverPackagedCopy) {
  ASSERT_TRUE(FileSystem::WriteText(FileSystem::PackagePath("res/config.txt"), "packaged"));
  ASSERT_TRUE(FileSystem::WriteText(FileSystem::DataPath("res/config.txt"), "updated"));

  auto resolved = FileSystem::Resolve("res/config.txt");
  ASSERT_TRUE(resolved);
  EXPECT_EQ(*resolved, FileSystem::DataPath("res/config.txt"));
  EXPECT_EQ(FileSystem::ReadText(*resolved).value_or(""), "updated");

  // The lookup is made afresh at each call: once the data copy is gone, the same name leads to the
  // packaged one.
  ASSERT_TRUE(FileSystem::Delete(FileSystem::DataPath("res/config.txt")));
  resolved = FileSystem::Resolve("res/config.txt");
  ASSERT_TRUE(resolved);
  EXPECT_EQ(FileSystem::ReadText(*resolved).value_or(""), "packaged");
}

TEST_F(FileSystemTest, MissingEverywhereResolvesToNothingButThePackagedPath) {
  EXPECT_FALSE(FileSystem::Resolve("res/none.txt"));
  // This variant always has a path to offer for this name, even though no file stands there, so
  // getting one does not mean the file exists.
  EXPECT_EQ(FileSystem::ResolveOrPackaged("res/none.txt"), FileSystem::PackagePath("res/none.txt"));
  // A folder of the same name in the data folder is not a data copy.
  ASSERT_TRUE(FileSystem::MakeDirs(FileSystem::DataPath("res/dir.txt")));
  EXPECT_FALSE(FileSystem::Resolve("res/dir.txt"));
}

TEST_F(FileSystemTest, UnsafeResourcePathsResolveToNothing) {
  // The file really exists, so the refusals below come from the shape of the path and not from a
  // missing file.
  ASSERT_TRUE(FileSystem::WriteText(root / "secret.txt", "outside"));
  EXPECT_FALSE(FileSystem::Resolve("../secret.txt"));
  EXPECT_TRUE(FileSystem::DataPath("../secret.txt").empty());
  // An absolute path is refused even when it names an existing file; the answer is an empty path.
  EXPECT_TRUE(FileSystem::PackagePath((root / "secret.txt").string()).empty());
}

// Uses no fixture, since the point is the state with no folders set. Every lookup then gives an
// empty result, and writing to such an empty path fails instead of landing in the working
// directory.
TEST(FileSystemUnset, WithoutFoldersThereAreNoResourcePaths) {
  engine::FileSystem::Reset();
  EXPECT_TRUE(FileSystem::DataPath("res/config.txt").empty());
  EXPECT_TRUE(FileSystem::PackagePath("res/config.txt").empty());
  EXPECT_FALSE(FileSystem::Resolve("res/config.txt"));
  engine::Log::SetMuted(true);
  EXPECT_FALSE(FileSystem::WriteText(FileSystem::DataPath("res/x.txt"), "x"));
  engine::Log::Reset();
}

TEST(FileSystemSafeJoin, RefusesPathsLeavingTheFolder) {
  struct Case {
    const char* rel;
    bool safe;
  };
  // Both slashes separate parts, and a part counts as a step up only if it is exactly "..", so
  // "..foo" and "b.." are ordinary names. A path that comes back to the folder itself, such as
  // "a/.." or "./", is refused as well, because it names nothing inside. "C:x" is refused for its
  // drive prefix on every platform.
  const Case cases[] = {
      {"a/b.txt", true},
      {"./a", true},
      {"a//b", true},
      {"..foo", true},
      {"a/b../c", true},
      {"res/aikit/", true},
      {"../x", false},
      {"/etc/x", false},
      {"a/../../x", false},
      {"a/..", false},
      {"..", false},
      {"..\\x", false},
      {"a\\..\\..\\x", false},
      {"\\x", false},
      {"C:x", false},
      {"", false},
      {".", false},
      {"./", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileSystem::IsSafeRelative(c.rel), c.safe) << c.rel;
    auto joined = FileSystem::SafeJoin("/base", c.rel);
    EXPECT_EQ(joined.has_value(), c.safe) << c.rel;
  }
  // The explicit length keeps the zero byte in the view. Built from the literal alone, the view
  // would end at the zero and hold just "a".
  EXPECT_FALSE(FileSystem::IsSafeRelative(std::string_view("a\0b", 3)));
  EXPECT_EQ(FileSystem::SafeJoin("/base", "a/b.txt").value(), fs::path("/base/a/b.txt"));
}

TEST_F(FileSystemTest, WriteReplacesAtomicallyAndLeavesNoTemporaryFiles) {
  fs::path file = FileSystem::DataPath("res/version.txt");
  ASSERT_TRUE(FileSystem::WriteText(file, "1.2.3"));
  ASSERT_TRUE(FileSystem::WriteText(file, "1.2.4"));
  EXPECT_EQ(FileSystem::ReadText(file).value_or(""), "1.2.4");
  auto entries = FileSystem::ListDir(file.parent_path());
  // One entry after two writes: the second replaced the first, and no helper file was left beside
  // it.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "version.txt");
}

TEST_F(FileSystemTest, FailedWriteLogsAndKeepsNothing) {
  ASSERT_TRUE(FileSystem::WriteText(root / "afile", "x"));
  engine::LogRecorder log;
  // A file stands where the parent folder would have to be, so the write cannot succeed. The log
  // tag names WriteBytes because WriteText reports its failure from there.
  EXPECT_FALSE(FileSystem::WriteText(root / "afile" / "below.txt", "y"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[FileSystem.WriteBytes]"));
  EXPECT_EQ(FileSystem::ReadText(root / "afile").value_or(""), "x");
}

TEST_F(FileSystemTest, ReadOfMissingFileGivesAnErrorText) {
  std::string error;
  EXPECT_FALSE(FileSystem::ReadBytes(root / "missing.bin", &error));
  EXPECT_NE(error.find("missing.bin"), std::string::npos);
  EXPECT_FALSE(FileSystem::ReadText(root.Path(), &error));  // a folder is not a file
}

TEST_F(FileSystemTest, BinaryBytesSurviveTheRoundTrip) {
  std::vector<std::uint8_t> bytes(70000);
  // Multiplying by 7 and keeping the low byte passes through all 256 values in every run of 256,
  // for example i = 37 gives 259 and so 3. Zero bytes and line ends are therefore included, which
  // a text-mode write or read could alter.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(FileSystem::WriteBytes(root / "blob.bin", bytes));
  EXPECT_EQ(FileSystem::ReadBytes(root / "blob.bin").value(), bytes);
  EXPECT_EQ(FileSystem::FileSize(root / "blob.bin"), 70000);
}

TEST_F(FileSystemTest, AppendCreatesThenAppends) {
  fs::path log = FileSystem::DataPath("logs/log.txt");
  ASSERT_TRUE(FileSystem::Append(log, "one\n"));
  ASSERT_TRUE(FileSystem::Append(log, "two\n"));
  EXPECT_EQ(FileSystem::ReadText(log).value_or(""), "one\ntwo\n");
}

TEST_F(FileSystemTest, FoldersEntriesAndSizes) {
  fs::path dir = root / "tree";
  EXPECT_TRUE(FileSystem::IsDirectoryEmpty(dir));  // missing counts as empty
  ASSERT_TRUE(FileSystem::MakeDirs(dir / "sub"));
  EXPECT_FALSE(FileSystem::IsDirectoryEmpty(dir));  // a folder is an entry
  ASSERT_TRUE(FileSystem::WriteText(dir / "b.txt", "12345"));
  ASSERT_TRUE(FileSystem::WriteText(dir / "a.txt", ""));

  auto entries = FileSystem::ListDir(dir);
  // Entries come sorted by name, not in order of creation: sub was made first and b.txt before
  // a.txt.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "a.txt");
  EXPECT_EQ(entries[1].name, "b.txt");
  EXPECT_EQ(entries[1].size, 5);
  EXPECT_EQ(entries[2].name, "sub");
  EXPECT_TRUE(entries[2].isDirectory);

  EXPECT_EQ(FileSystem::FileSize(dir / "a.txt"), 0);
  // -1 stands for "no file to measure", a folder included, which keeps it apart from the 0 of an
  // empty file.
  EXPECT_EQ(FileSystem::FileSize(dir / "none"), -1);
  EXPECT_EQ(FileSystem::FileSize(dir / "sub"), -1);
  EXPECT_TRUE(FileSystem::ListDir(root / "none").empty());
}

TEST_F(FileSystemTest, DeleteMoveAndRecursiveDelete) {
  fs::path dir = root / "res";
  ASSERT_TRUE(FileSystem::WriteText(dir / "cfg" / "a.oc", "a"));
  // Deleting something that is not there succeeds, since the wanted state already holds. The plain
  // Delete refuses a folder with content; DeleteRecursive is needed for that.
  EXPECT_TRUE(FileSystem::Delete(root / "never-there"));
  EXPECT_FALSE(FileSystem::Delete(dir));  // not empty

  // A folder moves with everything below it.
  ASSERT_TRUE(FileSystem::Move(dir, root / "resold"));
  EXPECT_FALSE(FileSystem::Exists(dir));
  EXPECT_EQ(FileSystem::ReadText(root / "resold" / "cfg" / "a.oc").value_or(""), "a");

  ASSERT_TRUE(FileSystem::WriteText(root / "x.txt", "new"));
  ASSERT_TRUE(FileSystem::WriteText(root / "y.txt", "old"));
  // The target exists already and is replaced, so a caller that wants to keep it has to check
  // first.
  ASSERT_TRUE(FileSystem::Move(root / "x.txt", root / "y.txt"));
  EXPECT_EQ(FileSystem::ReadText(root / "y.txt").value_or(""), "new");

  ASSERT_TRUE(FileSystem::DeleteRecursive(root / "resold"));
  EXPECT_FALSE(FileSystem::Exists(root / "resold"));
  EXPECT_TRUE(FileSystem::DeleteRecursive(root / "resold"));
}

}  // namespace

}  // namespace file_system_test
