// Zip archives: reading entries, writing archives, and unpacking into folders.
//
// ZipReader opens an archive from a file or from bytes and reads entries by name or index.
// ZipWriter collects entries (bytes, files, folders) and writes the archive to a file or to
// bytes. Entry names are taken as they are on both sides; it is the unpacking helpers that
// treat names as outside input:
//
// - Zip::ExtractTo unpacks a whole archive into a folder that it creates. It is atomic: the
//   entries go into a temporary sibling folder which is renamed into place only when every
//   entry was written, so an interrupted or failed unpack never leaves a destination that looks
//   complete. An entry whose path would leave the destination ("../x", "/etc/x") fails the
//   unpack (or is skipped, when asked) and nothing is written outside.
// - ZipMerge merges an archive into an existing folder (a patch over the data folder), in steps
//   and all or nothing: the entries are staged first and moved into place only when every one
//   was written; entries that would leave the folder are skipped. Zip::ExtractInto is one whole
//   merge.
//
// An entry is read only up to its declared size and never beyond ZipReader::kMaxEntrySize (a
// reader can lower its own limit): an entry that declares more, or that inflates past what it
// declares, is refused with a "[ZipReader.ReadIndex]" (or "[ZipReader.ExtractIndexTo]") log line
// and its read fails, so a small archive cannot make the client hold an unbounded amount of
// memory. The unpacking helpers stream each entry to its file in pieces, never holding it whole,
// and give every archive a total budget (ZipLimits): before anything is written, the sizes that
// its entries declare must add up to no more than the budget, and to no more than the free space
// of the destination's file system less a reserve; while inflating, no entry may pass what is
// left of the budget.
//
// A malformed archive or a missing file gives an error text (and a "[Zip...]" log line from the
// helpers), never a crash or an exception. Not thread-safe per object; separate objects may be
// used on separate threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

struct ZipEntry {
  std::string name;          // as stored in the archive ("res/cfg/cfg.Strings.oc", "res/cfg/")
  bool isDirectory = false;  // the name ends with "/"
  std::uint64_t size = 0;    // uncompressed size in bytes
  std::uint64_t index = 0;   // position in the archive
};

// What one unpack may write.
struct ZipLimits {
  // The most bytes all entries together may inflate to.
  std::uint64_t budget = 1ull << 30;
  // Bytes that must stay free on the destination's file system once the entries are written.
  std::uint64_t keepFree = 32ull << 20;
};

class ZipReader {
 public:
  // The most bytes one entry may inflate to (the largest bundle asset is far below it).
  static constexpr std::uint64_t kMaxEntrySize = 256ull * 1024 * 1024;

  // Opens an archive file. Nothing, with the reason in *error, when the file is missing or is
  // not a readable zip archive.
  static std::unique_ptr<ZipReader> Open(const std::filesystem::path& file,
                                         std::string* error = nullptr);
  // Opens an archive held in memory (the reader keeps its own copy of the bytes).
  static std::unique_ptr<ZipReader> OpenBytes(std::vector<std::uint8_t> bytes,
                                              std::string* error = nullptr);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // Every entry in archive order.
  const std::vector<ZipEntry>& Entries() const { return mEntries; }
  // The entry with exactly this name, or null.
  const ZipEntry* Find(std::string_view name) const;
  // The uncompressed bytes of an entry; nothing, with the reason, when the entry is missing,
  // is a folder, or its data is corrupt (bad checksum, truncated).
  std::optional<std::vector<std::uint8_t>> Read(std::string_view name,
                                                std::string* error = nullptr) const;
  std::optional<std::vector<std::uint8_t>> ReadIndex(std::uint64_t index,
                                                     std::string* error = nullptr) const;
  // Streams an entry's uncompressed bytes into a file (created or truncated), in pieces, never
  // past `limit` bytes; false with the reason (the file then holds a part) on the refusals and
  // errors of ReadIndex, or when the file cannot be written.
  bool ExtractIndexTo(std::uint64_t index, const std::filesystem::path& file,
                      std::uint64_t limit = UINT64_MAX, std::string* error = nullptr) const;

  // The inflated size above which this reader refuses an entry; kMaxEntrySize unless set.
  void SetMaxEntrySize(std::uint64_t bytes) { mMaxEntrySize = bytes; }
  std::uint64_t MaxEntrySize() const { return mMaxEntrySize; }

 private:
  ZipReader() = default;
  bool Init(std::string* error);
  // Inflates an entry piece by piece into `sink` (false from it stops with `sinkError`), never
  // past its declared size, this reader's limit or `limit`. `where` names the caller in logs.
  template <class Sink>
  bool Inflate(std::uint64_t index, std::uint64_t limit, const char* where, Sink&& sink,
               std::string* error) const;

  ::zip* mArchive = nullptr;
  std::vector<std::uint8_t> mBytes;  // backing store when opened from memory
  std::vector<ZipEntry> mEntries;
  std::uint64_t mMaxEntrySize = kMaxEntrySize;
};

class ZipWriter {
 public:
  ZipWriter() = default;

  // Adds a file entry with these bytes. A later entry of the same name replaces the earlier.
  void AddBytes(std::string name, std::vector<std::uint8_t> bytes);
  void AddText(std::string name, std::string_view text);
  // Adds a file entry with the contents of a file on disk; false (nothing added) when it cannot
  // be read.
  bool AddFile(std::string name, const std::filesystem::path& file, std::string* error = nullptr);
  // Adds a folder entry ("name/").
  void AddDirectory(std::string name);

  // The archive as bytes; nothing, with the reason, on failure.
  std::optional<std::vector<std::uint8_t>> ToBytes(std::string* error = nullptr) const;
  // Writes the archive to a file atomically (temporary sibling, then rename).
  bool WriteTo(const std::filesystem::path& file, std::string* error = nullptr) const;

 private:
  struct Item {
    std::string name;
    bool isDirectory = false;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Item> mItems;
};

// A merge of an archive into a folder, in steps and all or nothing (a patch over the data
// folder, a frame's share at a time):
//
//   auto merge = ZipMerge::Begin(reader, dataDir, limits, &error);   // checks, writes nothing
//   while (merge && !merge->Staged()) merge->Step(1 << 20, &error);  // in later frames
//   merge->Commit(&error);                                           // into place
//
// Begin checks every name (those that would leave the folder are skipped and listed in
// Skipped() for the caller to log; of two entries for the same file the later counts) and the
// total the entries declare against the limits, before anything is written. Step streams
// entries into a staging folder inside the destination (kStagingPrefix + a unique suffix).
// Commit creates the folder entries and moves each staged file over its target; should one not
// go into place, the files already placed are taken back, the replaced ones restored and the
// folders it created removed. A merge that fails, or is dropped before Commit, leaves the
// destination as it was and removes its staging folder. The reader must outlive the merge.
class ZipMerge {
 public:
  static constexpr const char* kStagingPrefix = ".unpack-";

  static std::unique_ptr<ZipMerge> Begin(const ZipReader& reader,
                                         const std::filesystem::path& destDir,
                                         const ZipLimits& limits, std::string* error = nullptr);
  ~ZipMerge();
  ZipMerge(const ZipMerge&) = delete;
  ZipMerge& operator=(const ZipMerge&) = delete;

  // Stages entries until at least `bytes` were written in this step or none is left; false
  // with the reason when one cannot be read or written (the merge is then spent).
  bool Step(std::uint64_t bytes, std::string* error = nullptr);
  // Every entry is staged: Commit may run.
  bool Staged() const { return mNext >= mFiles.size(); }
  // Moves every staged entry into place (see above); false with the reason when the
  // destination was left as it was.
  bool Commit(std::string* error = nullptr);

  // The entry names skipped as leaving the folder, in archive order.
  const std::vector<std::string>& Skipped() const { return mSkipped; }
  // What the entries declare in all, and what is staged so far.
  std::uint64_t TotalBytes() const { return mTotal; }
  std::uint64_t StagedBytes() const { return mStagedBytes; }

 private:
  struct File {
    std::uint64_t index;
    std::uint64_t size;
    std::filesystem::path target;
  };
  ZipMerge(const ZipReader& reader, std::filesystem::path destDir, ZipLimits limits)
      : mReader(reader), mDest(std::move(destDir)), mLimits(limits) {}
  std::filesystem::path StagedPath(std::size_t i) const;
  void Discard();

  const ZipReader& mReader;
  std::filesystem::path mDest;
  ZipLimits mLimits;
  std::filesystem::path mStaging;
  std::vector<std::filesystem::path> mFolders;
  std::vector<File> mFiles;
  std::vector<std::string> mSkipped;
  std::size_t mNext = 0;
  std::uint64_t mTotal = 0;
  std::uint64_t mStagedBytes = 0;
  bool mEnded = false;
};

class Zip {
 public:
  struct ExtractOptions {
    // Skip (and log) entries that would leave the destination instead of failing the unpack.
    bool skipUnsafeEntries = false;
    // When the destination exists: replace it (it is moved aside, the new folder renamed into
    // place, then the old one deleted). Without it an existing non-empty destination fails the
    // unpack; an existing empty folder is always replaced.
    bool replaceExisting = false;
    // The budget of the unpack and the free space it must leave.
    ZipLimits limits;
  };

  // Unpacks the archive file into destDir atomically (see the file comment). On failure returns
  // false with the reason in *error, leaves no destDir behind (unless one existed before and
  // was not to be replaced, in which case it is untouched) and removes the temporary folder.
  static bool ExtractTo(const std::filesystem::path& zipFile, const std::filesystem::path& destDir,
                        const ExtractOptions& options, std::string* error = nullptr);
  static bool ExtractTo(const std::filesystem::path& zipFile, const std::filesystem::path& destDir,
                        std::string* error = nullptr) {
    return ExtractTo(zipFile, destDir, ExtractOptions{}, error);
  }
  static bool ExtractTo(const ZipReader& reader, const std::filesystem::path& destDir,
                        const ExtractOptions& options, std::string* error = nullptr);

  // Merges the archive into an existing folder (created when missing) in one ZipMerge: folder
  // entries create folders, file entries replace any existing file, entries that would leave
  // destDir are skipped with a log line. Returns false, with destDir as it was, when the archive
  // cannot be opened, is over its limits, or an entry cannot be read or written.
  static bool ExtractInto(const std::filesystem::path& zipFile,
                          const std::filesystem::path& destDir, std::string* error = nullptr,
                          const ZipLimits& limits = {});
  static bool ExtractInto(const ZipReader& reader, const std::filesystem::path& destDir,
                          std::string* error = nullptr, const ZipLimits& limits = {});
};

}  // namespace engine
