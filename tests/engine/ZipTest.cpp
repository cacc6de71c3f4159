/*
 * Builds zip archives in memory or in the test's own folder, reads them back, unpacks them and
 * merges them, checking what is on disk after a failure as closely as after a success. The
 * fixture's helpers make whole and damaged archives and list what a folder holds, all under the
 * shared `root`. Zip::ExtractTo makes a destination folder appear as a whole, while
 * Zip::ExtractInto merges entries into a folder that already has files. The last test drives that
 * merge by hand through ZipMerge: Begin, Step until Staged, then Commit. Failures are recognised
 * by the error text and by lines caught in a LogRecorder.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "IoTestUtil.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Zip.h"

namespace zip_test {

namespace {

using engine::FileSystem;
using engine::Zip;
using engine::ZipReader;
using engine::ZipWriter;
namespace fs = std::filesystem;

class ZipTest : public iotest::IoFixture {
 protected:
  // Writes an archive with the given (name, contents) entries; names ending in "/" are folders.
  fs::path MakeZip(const std::string& file,
                   const std::vector<std::pair<std::string, std::string>>& entries) {
    ZipWriter writer;
    for (const auto& [name, text] : entries) {
      // The test for an empty name comes first because back() on an empty string is undefined. The
      // text given for a folder entry is ignored.
      if (!name.empty() && name.back() == '/') {
        writer.AddDirectory(name);
      } else {
        writer.AddText(name, text);
      }
    }
    fs::path path = root / file;
    // ASSERT macros work only in functions returning void, so the helpers use EXPECT. A failed
    // write is reported, and the path is returned all the same.
    EXPECT_TRUE(writer.WriteTo(path));
    return path;
  }

  // Names of the entries directly in a folder.
  static std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    // Tests compare the result with exact lists, so they rely on the order in which ListDir gives
    // the entries.
    for (const auto& e : FileSystem::ListDir(dir)) names.push_back(e.name);
    return names;
  }

  // An archive of a small entry `first` and a long one `second` whose compressed data is
  // damaged, so that reading `second` fails after `first` was read.
  fs::path DamagedZip(const std::string& file, const std::string& first,
                      const std::string& second) {
    // Random letters carry about 4.7 bits each, so 20000 of them still take well over 10000 bytes
    // compressed. That leaves ample room for the damage done below.
    fs::path zip = MakeZip(file, {{first, "first"}, {second, Varied(20000)}});
    auto bytes = FileSystem::ReadBytes(zip).value();
    // A zip holds each name twice, in the local header before the data and in the central
    // directory at the end. The first match is the local header's, which the compressed data
    // follows.
    auto it = std::search(bytes.begin(), bytes.end(), second.begin(), second.end());
    EXPECT_NE(it, bytes.end());
    // The 200 bytes skip whatever extra fields follow the name and land inside the compressed
    // stream.
    std::size_t dataAt = static_cast<std::size_t>(it - bytes.begin()) + second.size() + 200;
    // XOR with a nonzero value changes each of the 64 bytes. The headers and the central directory
    // stay as they were, so the archive still opens and fails only when this entry is read.
    for (std::size_t i = dataAt; i < dataAt + 64; ++i) bytes[i] ^= 0x5a;
    EXPECT_TRUE(FileSystem::WriteBytes(zip, bytes));
    return zip;
  }

  // Staging folders that a merge left in a folder.
  static std::vector<std::string> Staging(const fs::path& dir) {
    // Only the top level is searched, so pass the folder that the merge goes into.
    std::vector<std::string> left;
    for (const auto& name : Names(dir))
      if (name.starts_with(engine::ZipMerge::kStagingPrefix)) left.push_back(name);
    return left;
  }

  // Text that deflates into a long stream, so a flipped byte lands inside compressed data.
  static std::string Varied(std::size_t n) {
    std::string s;
    // The fixed seed gives the same text in every run, which keeps the size and the damaged spot
    // the same too.
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < n; ++i) {
      // The product wraps modulo 2^32, which is well defined for unsigned values. The letter is
      // taken from the upper half because the low bits of such a generator repeat quickly. The
      // first step gives 3554416254; shifted right by 16 that is 54236, whose remainder by 26 is
      // 0, so the text starts with 'a'.
      x = x * 1103515245u + 12345u;
      s += static_cast<char>('a' + (x >> 16) % 26);
    }
    return s;
  }
};

TEST_F(ZipTest, WrittenEntriesReadBackInOrder) {
  fs::path path = MakeZip("a.zip", {{"res/", ""},
                                    {"res/cfg/cfg.Strings.oc", "rows"},
                                    {"readme.txt", "hello"},
                                    {"empty.bin", ""}});
  std::string error;
  auto reader = ZipReader::Open(path, &error);
  ASSERT_TRUE(reader) << error;
  const auto& entries = reader->Entries();
  // The entries are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "res/");
  EXPECT_TRUE(entries[0].isDirectory);
  EXPECT_EQ(entries[1].name, "res/cfg/cfg.Strings.oc");
  EXPECT_FALSE(entries[1].isDirectory);
  EXPECT_EQ(entries[1].size, 4u);
  EXPECT_EQ(Text(reader->Read("readme.txt").value()), "hello");
  // An empty file is a successful read of no bytes, distinct from the failed reads below, which
  // give no value.
  EXPECT_TRUE(reader->Read("empty.bin").value().empty());
  // A folder entry is listed but has no contents to read.
  EXPECT_FALSE(reader->Read("res/", &error));
  EXPECT_FALSE(reader->Read("nope", &error));
  EXPECT_NE(error.find("nope"), std::string::npos);
  // Only indices 0 to 3 exist. One beyond them is an ordinary failure.
  EXPECT_FALSE(reader->ReadIndex(99, &error));
}

TEST_F(ZipTest, InMemoryArchivesAndTheEmptyArchive) {
  ZipWriter writer;
  std::vector<std::uint8_t> blob(100000);
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<std::uint8_t>(i % 251);
  writer.AddBytes("blob", blob);
  writer.AddText("blob", "replaced");  // the same name replaces
  auto bytes = writer.ToBytes();
  ASSERT_TRUE(bytes);
  auto reader = ZipReader::OpenBytes(*bytes);
  ASSERT_TRUE(reader);
  // Adding a name twice leaves one entry, holding the later contents, and not two entries with the
  // same name.
  ASSERT_EQ(reader->Entries().size(), 1u);
  EXPECT_EQ(Text(reader->Read("blob").value()), "replaced");

  // A writer without entries still produces the record that ends a zip directory, so the result
  // opens. A file of zero bytes has no such record and is refused in the malformed cases below.
  auto empty = ZipWriter().ToBytes();
  ASSERT_TRUE(empty);
  auto emptyReader = ZipReader::OpenBytes(*empty);
  ASSERT_TRUE(emptyReader);
  EXPECT_TRUE(emptyReader->Entries().empty());
}

TEST_F(ZipTest, AddFileTakesTheContentsOfAFile) {
  ASSERT_TRUE(FileSystem::WriteText(root / "log.txt", "[time]error"));
  ZipWriter writer;
  ASSERT_TRUE(writer.AddFile("log.txt", root / "log.txt"));
  // A file that cannot be read adds no entry and leaves the writer usable: the archive built next
  // holds just log.txt.
  EXPECT_FALSE(writer.AddFile("none.txt", root / "none.txt"));
  auto reader = ZipReader::OpenBytes(writer.ToBytes().value());
  ASSERT_TRUE(reader);
  ASSERT_EQ(reader->Entries().size(), 1u);
  EXPECT_EQ(Text(reader->Read("log.txt").value()), "[time]error");
}

TEST_F(ZipTest, MissingOrMalformedArchivesGiveAClearError) {
  std::string error;
  EXPECT_FALSE(ZipReader::Open(root / "missing.zip", &error));
  EXPECT_NE(error.find("no such file"), std::string::npos) << error;

  auto good = ZipWriter();
  good.AddText("a.txt", "aaaa");
  auto bytes = good.ToBytes().value();
  // Readers find a zip's directory from its end. The truncated copy has lost that part, and the
  // last one cuts into the closing record, leaving 17 of its 22 bytes.
  const std::vector<std::vector<std::uint8_t>> broken = {
      {},                                                                          // empty file
      Bytes("this is not a zip archive at all"),                                   // text
      std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2),  // truncated
      std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 5),  // damaged directory end
  };
  for (std::size_t i = 0; i < broken.size(); ++i) {
    ASSERT_TRUE(FileSystem::WriteBytes(root / "bad.zip", broken[i]));
    // Cleared in each round, so that a message from the round before cannot satisfy the check for
    // a non-empty error.
    error.clear();
    EXPECT_FALSE(ZipReader::Open(root / "bad.zip", &error)) << i;
    EXPECT_FALSE(error.empty()) << i;
    // The same bytes must be refused from memory as well as from a file.
    EXPECT_FALSE(ZipReader::OpenBytes(broken[i], &error)) << i;

    engine::LogRecorder log;
    EXPECT_FALSE(Zip::ExtractTo(root / "bad.zip", root / "out", &error)) << i;
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[Zip.ExtractTo]")) << i;
    // An archive that does not open must not even create the destination. All rounds share this
    // path, so a folder left by one would show up in the next as well.
    EXPECT_FALSE(FileSystem::Exists(root / "out")) << i;
  }
}

// Overwrites a little-endian 32-bit field.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  // Lowest byte first. The caller makes sure that at + 4 lies within the vector.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// The reverse of PutU32: the bytes 50 4b 03 04 read as 0x04034b50. Each byte is widened to 32
// unsigned bits before the shift, since moving a high byte up by 24 could overflow a signed int.
std::uint32_t GetU32(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(b[at + i]) << (8 * i);
  return v;
}

TEST_F(ZipTest, InflatedEntriesStopAtTheirDeclaredSizeAndAtTheLimit) {
  // One entry of 1 MiB that deflates to about a kilobyte.
  const std::uint32_t real = 1u << 20;
  ZipWriter writer;
  writer.AddBytes("res/big.bin", std::vector<std::uint8_t>(real, 0));
  writer.AddText("res/small.txt", "small");
  const std::vector<std::uint8_t> honest = writer.ToBytes().value();
  // Shows that the entry really was compressed; otherwise the cases below would not test inflating
  // at all.
  ASSERT_LT(honest.size(), 64u * 1024);

  // The same archive claiming 1000 bytes for the entry, in its local header (the size sits 22
  // bytes after "PK\3\4") and in its central directory record (24 bytes after "PK\1\2").
  std::vector<std::uint8_t> lying = honest;
  // Confirms that the first local header starts at byte 0 and keeps its size where the patch goes.
  // Without this, a changed layout would have the test overwrite some other field.
  ASSERT_EQ(GetU32(lying, 0), 0x04034b50u);
  ASSERT_EQ(GetU32(lying, 22), real);
  PutU32(lying, 22, 1000);
  bool patched = false;
  // The last field read ends at i + 28, which sets the bound. Matching the size along with the
  // signature passes over the record of small.txt, whose size is 5, and chance matches in the
  // data.
  for (std::size_t i = 0; i + 28 <= lying.size(); ++i) {
    if (GetU32(lying, i) == 0x02014b50u && GetU32(lying, i + 24) == real) {
      PutU32(lying, i + 24, 1000);
      patched = true;
      break;
    }
  }
  ASSERT_TRUE(patched);

  struct Case {
    const char* name;
    // Points at one of the two vectors above, which outlive the cases.
    const std::vector<std::uint8_t>* archive;
    std::uint64_t limit;
    bool readable;
    const char* why;
  };
  // The limit itself is allowed: an entry of 1048576 bytes passes with a limit of 1048576 and
  // fails with 65536. The first case is under its limit and fails only because the data runs past
  // the declared 1000 bytes.
  const Case cases[] = {
      {"inflates past its declared size", &lying, ZipReader::kMaxEntrySize, false,
       "inflates beyond its declared 1000 bytes"},
      {"declares more than the limit", &honest, 64 * 1024, false, "over the limit of 65536"},
      {"exactly at the limit", &honest, real, true, ""},
      {"under the default limit", &honest, ZipReader::kMaxEntrySize, true, ""},
  };
  for (const Case& c : cases) {
    auto reader = ZipReader::OpenBytes(*c.archive);
    ASSERT_TRUE(reader) << c.name;
    // The limit belongs to the reader and is set after opening, so it also holds for the ExtractTo
    // below that is given this reader.
    reader->SetMaxEntrySize(c.limit);
    engine::LogRecorder log;
    std::string error;
    auto bytes = reader->Read("res/big.bin", &error);
    EXPECT_EQ(bytes.has_value(), c.readable) << c.name;
    // Streamed to a file, the same entry keeps to the same limits.
    const fs::path streamed = root / "big.bin";
    // Removes the file of the previous round, so that the sizes checked below belong to this one.
    FileSystem::Delete(streamed);
    EXPECT_EQ(reader->ExtractIndexTo(reader->Find("res/big.bin")->index, streamed), c.readable)
        << c.name;
    if (c.readable) {
      EXPECT_EQ(bytes->size(), real) << c.name;
      EXPECT_EQ(FileSystem::FileSize(streamed), real) << c.name;
      continue;
    }
    // Neither refused case may write past 1000 bytes. The first stops at the declared size, and
    // the second is turned down for the size it declares, far above its limit.
    EXPECT_LE(FileSystem::FileSize(streamed), 1000) << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[ZipReader.ReadIndex]")) << c.name;
    // The other entry still reads, and an unpack fails cleanly, leaving no folder.
    EXPECT_EQ(Text(reader->Read("res/small.txt").value()), "small") << c.name;
    EXPECT_FALSE(Zip::ExtractTo(*reader, root / "out", {}, &error)) << c.name;
    EXPECT_FALSE(FileSystem::Exists(root / "out")) << c.name;
  }
}

TEST_F(ZipTest, ExtractToWritesEveryEntryAndNothingElse) {
  fs::path zip = MakeZip(
      "aikit.zip",
      {{"voices/", ""}, {"voices/female.dat", "F"}, {"deep/a/b/c.txt", "C"}, {"top.txt", "T"}});
  std::string error;
  // Neither `res` nor the folders of deep/a/b/c.txt exist or have entries of their own, so
  // unpacking has to create them.
  ASSERT_TRUE(Zip::ExtractTo(zip, root / "res" / "aikit", &error)) << error;
  EXPECT_EQ(FileSystem::ReadText(root / "res/aikit/voices/female.dat").value_or(""), "F");
  EXPECT_EQ(FileSystem::ReadText(root / "res/aikit/deep/a/b/c.txt").value_or(""), "C");
  EXPECT_EQ(FileSystem::ReadText(root / "res/aikit/top.txt").value_or(""), "T");
  EXPECT_EQ(Names(root / "res"), std::vector<std::string>{"aikit"});  // no temporary left

  fs::path zip2 = MakeZip("other.zip", {{"x.txt", "X"}});
  // A trailing slash on the destination makes no difference: x.txt lands directly in `slash`.
  ASSERT_TRUE(Zip::ExtractTo(zip2, (root / "slash").string() + "/", &error)) << error;
  EXPECT_EQ(FileSystem::ReadText(root / "slash/x.txt").value_or(""), "X");
}

TEST_F(ZipTest, EntriesLeavingTheDestinationAreRefusedAndNothingIsWrittenOutside) {
  const std::string outsideAbs = (root / "outside" / "abs.txt").string();
  const std::string unsafe[] = {"../x.txt", outsideAbs, "a/../../x.txt", "..\\x.txt",
                                "sub/../../../x.txt"};
  for (const auto& name : unsafe) {
    // The harmless entry comes first, so a refusal must also leave nothing of ok.txt behind.
    fs::path zip = MakeZip("evil.zip", {{"ok.txt", "fine"}, {name, "evil"}});
    // Two levels below root, so that the places an escaping entry would reach can be checked. From
    // here ../x.txt is root/dest/x.txt, and sub/../../../x.txt is root/x.txt.
    fs::path dest = root / "dest" / "unpacked";
    engine::LogRecorder log;
    std::string error;
    EXPECT_FALSE(Zip::ExtractTo(zip, dest, &error)) << name;
    // The error quotes the name as it is written in the archive.
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_FALSE(FileSystem::Exists(dest)) << name;
    // A temporary folder beside the destination would show up here.
    EXPECT_TRUE(FileSystem::IsDirectoryEmpty(root / "dest")) << name;
    EXPECT_FALSE(FileSystem::Exists(root / "x.txt")) << name;
    EXPECT_FALSE(FileSystem::Exists(root / "dest" / "x.txt")) << name;
    EXPECT_FALSE(FileSystem::Exists(outsideAbs)) << name;

    // Asked to skip them, the rest is unpacked and the unsafe entry still goes nowhere.
    Zip::ExtractOptions skip;
    skip.skipUnsafeEntries = true;
    EXPECT_TRUE(Zip::ExtractTo(zip, dest, skip, &error)) << name << ": " << error;
    EXPECT_EQ(FileSystem::ReadText(dest / "ok.txt").value_or(""), "fine");
    EXPECT_EQ(Names(dest), std::vector<std::string>{"ok.txt"}) << name;
    EXPECT_FALSE(FileSystem::Exists(root / "x.txt")) << name;
    EXPECT_FALSE(FileSystem::Exists(root / "dest" / "x.txt")) << name;
    EXPECT_FALSE(FileSystem::Exists(outsideAbs)) << name;
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "skipped entry")) << name;
    // Starts the next name without a destination; one that still held ok.txt would be refused for
    // being there.
    FileSystem::DeleteRecursive(root / "dest");
  }
}

TEST_F(ZipTest, FailedExtractLeavesNoDestinationFolder) {
  // The second entry's compressed data is damaged: the unpack fails after writing the first.
  fs::path zip = DamagedZip("broken.zip", "first.txt", "second.txt");

  std::string error;
  EXPECT_FALSE(Zip::ExtractTo(zip, root / "out" / "aikit", &error));
  // The message names the entry that failed, not the one written before it.
  EXPECT_NE(error.find("second.txt"), std::string::npos) << error;
  EXPECT_TRUE(FileSystem::IsDirectoryEmpty(root / "out"));
}

TEST_F(ZipTest, LeftoversOfAnInterruptedUnpackAreNeverTakenForTheResult) {
  // A run that died mid-unpack left its temporary folder beside the destination.
  ASSERT_TRUE(FileSystem::WriteText(root / "res" / ".aikit.partial-1_0" / "half.dat", "half"));
  EXPECT_FALSE(FileSystem::Exists(root / "res" / "aikit"));
  fs::path zip = MakeZip("aikit.zip", {{"whole.dat", "whole"}});
  ASSERT_TRUE(Zip::ExtractTo(zip, root / "res" / "aikit"));
  // The next unpack to the same destination also clears away the old temporary folder, so only the
  // finished one remains.
  EXPECT_EQ(Names(root / "res"), std::vector<std::string>{"aikit"});
  EXPECT_EQ(Names(root / "res" / "aikit"), std::vector<std::string>{"whole.dat"});
}

TEST_F(ZipTest, ExistingDestinationIsKeptUnlessEmptyOrReplaced) {
  fs::path zip = MakeZip("v2.zip", {{"new.txt", "2"}});
  fs::path dest = root / "dest";
  ASSERT_TRUE(FileSystem::WriteText(dest / "old.txt", "1"));

  std::string error;
  // By default a destination with files in it is refused and stays as it was.
  EXPECT_FALSE(Zip::ExtractTo(zip, dest, &error));
  EXPECT_EQ(Names(dest), std::vector<std::string>{"old.txt"});

  Zip::ExtractOptions replace;
  replace.replaceExisting = true;
  ASSERT_TRUE(Zip::ExtractTo(zip, dest, replace, &error)) << error;
  // Replacing is not merging: old.txt is gone.
  EXPECT_EQ(Names(dest), std::vector<std::string>{"new.txt"});
  // `data` belongs to the fixture. The list shows that neither the old folder nor a temporary one
  // remains under another name.
  EXPECT_EQ(Names(root.Path()), (std::vector<std::string>{"data", "dest", "v2.zip"}));

  fs::path emptyDest = root / "empty";
  ASSERT_TRUE(FileSystem::MakeDirs(emptyDest));
  // An empty folder has nothing to lose, so it is accepted without replaceExisting.
  ASSERT_TRUE(Zip::ExtractTo(zip, emptyDest, &error)) << error;
  EXPECT_EQ(Names(emptyDest), std::vector<std::string>{"new.txt"});
}

TEST_F(ZipTest, ArchiveInsideItsOwnDestinationIsReplacedByItsContents) {
  // The speech data archive is saved inside the folder it unpacks into.
  fs::path dest = FileSystem::DataPath("res/aikit");
  ZipWriter writer;
  writer.AddText("voice/female.dat", "F");
  ASSERT_TRUE(writer.WriteTo(dest / "aikit.zip"));
  Zip::ExtractOptions replace;
  replace.replaceExisting = true;
  std::string error;
  // The archive being read is itself among the old contents, so its entries must be unpacked
  // elsewhere before the old folder goes. The zip then disappears with that folder.
  ASSERT_TRUE(Zip::ExtractTo(dest / "aikit.zip", dest, replace, &error)) << error;
  EXPECT_EQ(Names(dest), std::vector<std::string>{"voice"});
  EXPECT_EQ(Names(dest.parent_path()), std::vector<std::string>{"aikit"});
}

TEST_F(ZipTest, ExtractIntoMergesAPatchAndSkipsEntriesLeavingTheFolder) {
  fs::path data = FileSystem::DataDir();
  ASSERT_TRUE(FileSystem::WriteText(data / "res/cfg/cfg.Strings.oc", "old strings"));
  ASSERT_TRUE(FileSystem::WriteText(data / "res/keep.txt", "kept"));
  // The data folder lies directly in root, so ../escape.txt would land in root. A merge skips and
  // logs such an entry without being asked, whereas ExtractTo refuses the whole archive unless
  // told to skip.
  fs::path zip = MakeZip("1.2.3.zip", {{"res/cfg/", ""},
                                       {"res/cfg/cfg.Strings.oc", "new strings"},
                                       {"res/new/file.txt", "added"},
                                       {"../escape.txt", "evil"}});
  engine::LogRecorder log;
  std::string error;
  ASSERT_TRUE(Zip::ExtractInto(zip, data, &error)) << error;
  EXPECT_EQ(FileSystem::ReadText(data / "res/cfg/cfg.Strings.oc").value_or(""), "new strings");
  EXPECT_EQ(FileSystem::ReadText(data / "res/new/file.txt").value_or(""), "added");
  // A file that the archive does not mention survives the merge.
  EXPECT_EQ(FileSystem::ReadText(data / "res/keep.txt").value_or(""), "kept");
  EXPECT_FALSE(FileSystem::Exists(root / "escape.txt"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[Zip.ExtractInto] skipped entry"));

  EXPECT_FALSE(Zip::ExtractInto(root / "missing.zip", data, &error));
  EXPECT_NE(error.find("no such file"), std::string::npos);
}

// The hostile patch in small: 8 entries of 256 KiB of zeros, 2 MiB in all from an archive of
// a few kilobytes.
fs::path HostileZip(const fs::path& file) {
  ZipWriter writer;
  for (int i = 0; i < 8; ++i)
    writer.AddBytes("res/big" + std::to_string(i) + ".bin",
                    std::vector<std::uint8_t>(256u * 1024, 0));
  EXPECT_TRUE(writer.WriteTo(file));
  return file;
}

TEST_F(ZipTest, EveryUnpackKeepsToItsBudgetAndToTheFreeSpaceBeforeWritingAnything) {
  const fs::path zip = HostileZip(root / "hostile.zip");
  // The archive file is far smaller than each budget below, so its own size cannot be what trips
  // the check.
  ASSERT_LT(FileSystem::FileSize(zip), 64 * 1024);
  const std::uint64_t total = 8u * 256 * 1024;
  struct Case {
    const char* name;
    // The first number is the budget for the unpacked bytes, the second the free space to be left
    // over. A reserve of 2^60 bytes is more than a disk offers, so the second case fails on free
    // space though its budget is just enough: 8 * 262144 = 2097152.
    engine::ZipLimits limits;
    const char* why;  // empty: the unpack goes through
  } cases[] = {
      {"over the budget", {1u << 20, 0}, "unpacks to 2097152 bytes, over its budget of 1048576"},
      {"more than the free space less the reserve", {total, 1ull << 60}, "must stay free"},
      {"exactly the budget", {total, 0}, ""},
  };
  const fs::path data = FileSystem::DataDir();
  ASSERT_TRUE(FileSystem::WriteText(data / "res/keep.txt", "kept"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool ok = std::string(c.why).empty();
    std::string error;
    Zip::ExtractOptions options;
    options.limits = c.limits;
    EXPECT_EQ(Zip::ExtractTo(zip, root / "out", options, &error), ok) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_EQ(FileSystem::Exists(root / "out"), ok);

    error.clear();
    EXPECT_EQ(Zip::ExtractInto(zip, data, &error, c.limits), ok) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    // keep.txt alone after a refusal, or keep.txt and the eight unpacked files.
    EXPECT_EQ(Names(data / "res").size(), ok ? 9u : 1u);
    EXPECT_TRUE(Staging(data).empty());
    // Both targets are put back as they were. A folder left at `out` would make the next unpack
    // fail for another reason, and leftover files would spoil the count in `res`.
    FileSystem::DeleteRecursive(root / "out");
    for (int i = 0; i < 8; ++i) FileSystem::Delete(data / ("res/big" + std::to_string(i) + ".bin"));
  }
}

TEST_F(ZipTest, AMergeIsStagedAcrossStepsAndPutInPlaceAllOrNothing) {
  const fs::path data = FileSystem::DataDir();
  ASSERT_TRUE(FileSystem::WriteText(data / "res/a.txt", "old a"));
  ASSERT_TRUE(FileSystem::WriteText(data / "res/dir/inner.txt", "inner"));
  const fs::path good = MakeZip("good.zip", {{"res/a.txt", "new a"},
                                             {"res/new/b.txt", "added"},
                                             {"res/c.txt", Varied(3000)},
                                             {"./res/a.txt", "the later a"}});
  auto reader = ZipReader::Open(good);
  ASSERT_TRUE(reader);
  std::string error;
  auto merge = engine::ZipMerge::Begin(*reader, data, {}, &error);
  ASSERT_TRUE(merge) << error;
  // ./res/a.txt and res/a.txt name the same file, so only the later one counts: 5 for "added",
  // 3000 for c.txt and 11 for "the later a". The 5 bytes of "new a" are left out.
  EXPECT_EQ(merge->TotalBytes(), 5u + 3000u + 11u);
  int steps = 0;
  while (!merge->Staged()) {
    // The argument is a budget in bytes, yet a step finishes at least one entry however large it
    // is. That keeps a tiny budget from stalling the loop.
    ASSERT_TRUE(merge->Step(1, &error)) << error;
    ++steps;
    EXPECT_EQ(FileSystem::ReadText(data / "res/a.txt").value_or(""), "old a") << "nothing in place";
    EXPECT_FALSE(FileSystem::Exists(data / "res/new"));
  }
  EXPECT_EQ(steps, 3) << "one entry per step of a byte; the same file counts once";
  // Commit comes only once everything is staged; it is the call that changes the data folder.
  ASSERT_TRUE(merge->Commit(&error)) << error;
  EXPECT_EQ(FileSystem::ReadText(data / "res/a.txt").value_or(""), "the later a");
  EXPECT_EQ(FileSystem::ReadText(data / "res/new/b.txt").value_or(""), "added");
  EXPECT_EQ(FileSystem::FileSize(data / "res/c.txt"), 3000);
  EXPECT_TRUE(Staging(data).empty());

  // A merge dropped before its commit leaves nothing behind.
  merge = engine::ZipMerge::Begin(*reader, data, {}, &error);
  ASSERT_TRUE(merge);
  ASSERT_TRUE(merge->Step(1));
  // Shows that there is a staging folder to remove, without which the check after the reset would
  // prove nothing.
  EXPECT_EQ(Staging(data).size(), 1u);
  // Destroying the merge is what cleans up; no separate cancel call is needed.
  merge.reset();
  EXPECT_TRUE(Staging(data).empty());

  // A damaged entry, or a file that cannot go into place, changes nothing at all.
  const fs::path broken = DamagedZip("broken.zip", "res/a.txt", "res/second.txt");
  // res/dir already exists as a folder holding inner.txt. The other two entries could go into
  // place, so this checks that one obstacle holds back all of them.
  const fs::path blocked = MakeZip("blocked.zip", {{"res/a.txt", "blocked a"},
                                                   {"res/more/d.txt", "d"},
                                                   {"res/dir", "a file where a folder is"}});
  struct Case {
    const char* name;
    fs::path zip;
    const char* why;
  } cases[] = {
      {"a damaged entry", broken, "res/second.txt"},
      {"a folder where a file goes", blocked, "a folder stands where res/dir goes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    error.clear();
    EXPECT_FALSE(Zip::ExtractInto(c.zip, data, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_EQ(FileSystem::ReadText(data / "res/a.txt").value_or(""), "the later a");
    EXPECT_EQ(FileSystem::ReadText(data / "res/dir/inner.txt").value_or(""), "inner");
    EXPECT_FALSE(FileSystem::Exists(data / "res/second.txt"));
    // Not even the new folder for d.txt may remain.
    EXPECT_FALSE(FileSystem::Exists(data / "res/more"));
    EXPECT_TRUE(Staging(data).empty());
  }
}

}  // namespace

}  // namespace zip_test
