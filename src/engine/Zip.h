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
// - Zip::ExtractInto merges an archive into an existing folder (a patch over the data folder):
//   each file is written atomically, entries that would leave the folder are skipped and logged.
//
// An entry is read only up to its declared size and never beyond ZipReader::kMaxEntrySize (a
// reader can lower its own limit): an entry that declares more, or that inflates past what it
// declares, is refused with a "[ZipReader.ReadIndex]" log line and its read fails, so a small
// archive cannot make the client hold an unbounded amount of memory.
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

  // The inflated size above which this reader refuses an entry; kMaxEntrySize unless set.
  void SetMaxEntrySize(std::uint64_t bytes) { mMaxEntrySize = bytes; }
  std::uint64_t MaxEntrySize() const { return mMaxEntrySize; }

 private:
  ZipReader() = default;
  bool Init(std::string* error);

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

class Zip {
 public:
  struct ExtractOptions {
    // Skip (and log) entries that would leave the destination instead of failing the unpack.
    bool skipUnsafeEntries = false;
    // When the destination exists: replace it (it is moved aside, the new folder renamed into
    // place, then the old one deleted). Without it an existing non-empty destination fails the
    // unpack; an existing empty folder is always replaced.
    bool replaceExisting = false;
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

  // Merges the archive into an existing folder (created when missing): folder entries create
  // folders, file entries are written atomically over any existing file, entries that would
  // leave destDir are skipped with a log line. Returns false on the first entry that cannot be
  // read or written (entries before it stay written) or when the archive cannot be opened.
  static bool ExtractInto(const std::filesystem::path& zipFile,
                          const std::filesystem::path& destDir, std::string* error = nullptr);
  static bool ExtractInto(const ZipReader& reader, const std::filesystem::path& destDir,
                          std::string* error = nullptr);
};

}  // namespace engine
