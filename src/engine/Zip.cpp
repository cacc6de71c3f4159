/*
 * Wraps libzip: reads archives from a file or from memory, builds new ones in memory and unpacks
 * them to disk. Unpacking comes in two forms: one fills a temporary folder beside the destination
 * and renames it into place as a whole, the other stages files inside the destination and then
 * moves them in one by one, undoing the moves when one fails. Both check names and declared sizes
 * before they write, then hold each entry to what is left of the budget. Entry data passes through
 * a single inflate loop, whether it ends in memory or in a file.
 */
#include "engine/Zip.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <system_error>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// For the libzip calls that report a bare number. The text belongs to the temporary error object,
// so it is copied into a string before that object is released.
std::string ErrorText(int code) {
  zip_error_t err;
  zip_error_init_with_code(&err, code);
  std::string text = zip_error_strerror(&err);
  zip_error_fini(&err);
  return text;
}

std::string ErrorText(zip_error_t* err) {
  return zip_error_strerror(err);
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The empty archive: just the end-of-central-directory record. libzip writes nothing at all
// for an archive without entries.
std::vector<std::uint8_t> EmptyArchive() {
  std::vector<std::uint8_t> bytes(22, 0);
  bytes[0] = 'P';
  bytes[1] = 'K';
  bytes[2] = 5;
  bytes[3] = 6;
  return bytes;
}

// The process id keeps two processes apart and the counter two calls in one process, as in
// "4711_0" and then "4711_1".
std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  return std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
}

// An entry name that means "this folder itself" ("./", ".") carries nothing to write.
bool IsNoOpName(std::string_view name) {
  // Names made only of dots and slashes pass this loop, the empty name too. One with ".." in it is
  // then turned down, so it still reaches the callers' path check instead of being dropped
  // quietly.
  for (char c : name) {
    if (c != '.' && c != '/' && c != '\\') return false;
  }
  return name.find("..") == std::string_view::npos;
}

// Whether an unpack of `total` bytes into `dest` keeps to its limits: the budget, and the free
// space of the file system that holds dest (or its nearest existing parent) less the reserve.
bool CheckRoom(std::uint64_t total, const fs::path& dest, const ZipLimits& limits,
               std::string* why) {
  if (total > limits.budget) {
    *why = "the archive unpacks to " + std::to_string(total) + " bytes, over its budget of " +
           std::to_string(limits.budget);
    return false;
  }
  std::error_code ec;
  // Climbs to a folder that exists, since free space can only be asked of one. With neither part
  // of "a/b" present the probe goes to "a", then to the empty path, which becomes ".".
  fs::path probe = dest.empty() ? fs::path(".") : dest;
  while (!fs::exists(probe, ec) && probe.has_relative_path()) probe = probe.parent_path();
  if (probe.empty()) probe = ".";
  const fs::space_info space = fs::space(probe, ec);
  if (ec) {
    *why = "cannot tell the free space of " + probe.string() + ": " + ec.message();
    return false;
  }
  // The first test must come first: the values are unsigned, so with 100 bytes available and 150
  // to keep free the subtraction would wrap to a huge number and let the unpack through.
  if (space.available < limits.keepFree || total > space.available - limits.keepFree) {
    *why = "the archive unpacks to " + std::to_string(total) + " bytes and " +
           std::to_string(limits.keepFree) + " must stay free, but " +
           std::to_string(space.available) + " are free";
    return false;
  }
  return true;
}

// The file entries' declared sizes added up.
template <class Range, class Size>
std::uint64_t TotalSize(const Range& entries, Size size) {
  std::uint64_t total = 0;
  for (const auto& e : entries) total += size(e);
  return total;
}

}  // namespace

// --- ZipReader ------------------------------------------------------------------------------

std::unique_ptr<ZipReader> ZipReader::Open(const fs::path& file, std::string* error) {
  if (!FileSystem::IsFile(file)) {
    SetError(error, "no such file: " + file.string());
    return nullptr;
  }
  // The ZIP_CHECKCONS flag makes libzip run extra consistency checks while opening, so an archive
  // that fails them is refused here and not halfway through an unpack.
  int code = 0;
  ::zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) {
    SetError(error, "not a valid zip archive: " + file.string() + ": " + ErrorText(code));
    return nullptr;
  }
  std::unique_ptr<ZipReader> reader(new ZipReader());
  // The reader owns the archive from here on, so a failing Init needs no cleanup of its own: the
  // destructor closes the archive.
  reader->mArchive = archive;
  if (!reader->Init(error)) return nullptr;
  return reader;
}

std::unique_ptr<ZipReader> ZipReader::OpenBytes(std::vector<std::uint8_t> bytes,
                                                std::string* error) {
  // libzip takes zero bytes for an empty archive; for downloaded data it means nothing came.
  if (bytes.empty()) {
    SetError(error, "not a valid zip archive: no data");
    return nullptr;
  }
  std::unique_ptr<ZipReader> reader(new ZipReader());
  // Moved into the reader before the source is made, because libzip does not copy the buffer.
  // mBytes must stay unchanged for as long as the archive is open.
  reader->mBytes = std::move(bytes);
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* source =
      zip_source_buffer_create(reader->mBytes.data(), reader->mBytes.size(), 0, &err);
  if (!source) {
    SetError(error, "cannot read archive bytes: " + ErrorText(&err));
    zip_error_fini(&err);
    return nullptr;
  }
  ::zip* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!archive) {
    SetError(error, "not a valid zip archive: " + ErrorText(&err));
    // A failed open leaves the source with the caller, so it is freed here. After a successful
    // open it belongs to the archive and must not be freed separately.
    zip_source_free(source);
    zip_error_fini(&err);
    return nullptr;
  }
  zip_error_fini(&err);
  reader->mArchive = archive;
  if (!reader->Init(error)) return nullptr;
  return reader;
}

ZipReader::~ZipReader() {
  // Closes without writing anything back. This runs before the members are destroyed, so mBytes
  // still exists while libzip lets go of it.
  if (mArchive) zip_discard(mArchive);
}

// Copies the archive's directory into mEntries in libzip's own order, so a position in mEntries is
// also the libzip index. A single entry without a readable name fails the whole archive.
bool ZipReader::Init(std::string* error) {
  zip_int64_t count = zip_get_num_entries(mArchive, 0);
  if (count < 0) {
    SetError(error, "cannot list the archive's entries");
    return false;
  }
  mEntries.reserve(static_cast<std::size_t>(count));
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(mArchive, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_NAME) || st.name == nullptr) {
      SetError(error, "entry " + std::to_string(i) + " cannot be read: " + zip_strerror(mArchive));
      return false;
    }
    ZipEntry e;
    e.name = st.name;
    e.isDirectory = !e.name.empty() && e.name.back() == '/';
    // A missing size is listed as 0 and so adds nothing to the totals checked before an unpack;
    // Inflate then bounds such an entry by the limits instead.
    e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    e.index = static_cast<std::uint64_t>(i);
    mEntries.push_back(std::move(e));
  }
  return true;
}

// Exact, case-sensitive match; when a name occurs twice, the first entry is returned.
const ZipEntry* ZipReader::Find(std::string_view name) const {
  for (const auto& e : mEntries) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::optional<std::vector<std::uint8_t>> ZipReader::Read(std::string_view name,
                                                         std::string* error) const {
  const ZipEntry* e = Find(name);
  if (!e) {
    SetError(error, "no entry " + std::string(name));
    return std::nullopt;
  }
  return ReadIndex(e->index, error);
}

// Feeds one entry to the sink in pieces of at most 64 KiB. The sink may have taken some pieces
// before a later one fails, so on false the caller must throw away what it has collected.
template <class Sink>
bool ZipReader::Inflate(std::uint64_t index, std::uint64_t limit, const char* where, Sink&& sink,
                        std::string* error) const {
  if (index >= mEntries.size()) {
    SetError(error, "no entry at index " + std::to_string(index));
    return false;
  }
  const ZipEntry& e = mEntries[index];
  if (e.isDirectory) {
    SetError(error, "entry " + e.name + " is a folder");
    return false;
  }
  // Breaches of a size limit are logged as well as returned; the other failures only reach the
  // caller through the error string.
  auto refuse = [&](std::string why) {
    Log::Error(std::string(where) + why);
    SetError(error, std::move(why));
    return false;
  };
  // The declared size comes from the archive (outside input): it bounds what is inflated, and
  // it may pass neither the reader's limit nor the caller's.
  zip_stat_t st;
  zip_stat_init(&st);
  const bool sizeKnown = zip_stat_index(mArchive, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE);
  // Without a declared size the smaller of the two limits takes its place. Both checks below then
  // pass, and the read loop does the enforcing.
  const std::uint64_t declared = sizeKnown ? st.size : std::min(mMaxEntrySize, limit);
  if (declared > mMaxEntrySize) {
    return refuse("entry " + e.name + " declares " + std::to_string(declared) +
                  " bytes, over the limit of " + std::to_string(mMaxEntrySize) + "; refused");
  }
  if (declared > limit) {
    return refuse("entry " + e.name + " declares " + std::to_string(declared) +
                  " bytes, over the " + std::to_string(limit) + " left of the budget; refused");
  }
  zip_file_t* file = zip_fopen_index(mArchive, index, 0);
  if (!file) {
    SetError(error, "cannot open entry " + e.name + ": " + zip_strerror(mArchive));
    return false;
  }
  std::uint64_t done = 0;
  std::uint8_t buffer[65536];
  for (;;) {
    // One byte past the declared size is asked for, so that an entry which inflates further is
    // seen without inflating the rest of it.
    const std::uint64_t room = declared - done + 1;
    const zip_uint64_t want =
        static_cast<zip_uint64_t>(std::min<std::uint64_t>(room, sizeof buffer));
    zip_int64_t n = zip_fread(file, buffer, want);
    if (n < 0) {
      SetError(error, "entry " + e.name + " is corrupt: " + zip_file_strerror(file));
      zip_fclose(file);
      return false;
    }
    if (n == 0) break;
    // With 10 bytes declared, the first read asks for 11. If 11 come back the entry is refused and
    // the sink never sees that piece; if 10 come back, one more byte is asked for, and that read
    // has to return 0.
    if (static_cast<std::uint64_t>(n) > declared - done) {
      zip_fclose(file);
      return refuse("entry " + e.name + " inflates beyond " +
                    (sizeKnown ? "its declared " : "the limit of ") + std::to_string(declared) +
                    " bytes; refused");
    }
    // The sink gets a string of its own, so it can write its reason without testing for null as
    // `error` would require.
    std::string sinkError;
    if (!sink(buffer, static_cast<std::size_t>(n), &sinkError)) {
      zip_fclose(file);
      SetError(error, std::move(sinkError));
      return false;
    }
    done += static_cast<std::uint64_t>(n);
  }
  // The file handle is gone after this call whatever it returns, so the message is made from the
  // returned code and not from the handle.
  int closeResult = zip_fclose(file);
  if (closeResult != 0) {
    SetError(error, "entry " + e.name + " is corrupt: " + ErrorText(closeResult));
    return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ZipReader::ReadIndex(std::uint64_t index,
                                                              std::string* error) const {
  // The index is tested before the reserve because Inflate's own range check comes later. The
  // reserve stops at 16 MiB (1 << 24), so a large declared size alone does not claim that much
  // memory.
  std::vector<std::uint8_t> bytes;
  // Reserve at most a modest amount up front; the rest grows as the data really arrives.
  if (index < mEntries.size())
    bytes.reserve(static_cast<std::size_t>(
        std::min<std::uint64_t>(std::min(mEntries[index].size, mMaxEntrySize), 1u << 24)));
  auto append = [&bytes](const std::uint8_t* data, std::size_t n, std::string*) {
    bytes.insert(bytes.end(), data, data + n);
    return true;
  };
  // UINT64_MAX sets no limit on the caller's side, which leaves the reader's mMaxEntrySize as the
  // only bound.
  if (!Inflate(index, UINT64_MAX, "[ZipReader.ReadIndex] ", append, error)) return std::nullopt;
  return bytes;
}

// A failure midway can leave a partly written file behind. The callers here write into a temporary
// or staging folder, which they delete when this returns false.
bool ZipReader::ExtractIndexTo(std::uint64_t index, const fs::path& file, std::uint64_t limit,
                               std::string* error) const {
  // Opened with the first piece, so that a refused entry creates no file.
  std::FILE* out = nullptr;
  auto open = [&](std::string* why) {
    if (!out) out = std::fopen(file.c_str(), "wb");
    if (!out) *why = "cannot write " + file.string() + ": " + std::strerror(errno);
    return out != nullptr;
  };
  auto write = [&](const std::uint8_t* data, std::size_t n, std::string* why) {
    if (!open(why)) return false;
    if (std::fwrite(data, 1, n, out) == n) return true;
    *why = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  };
  std::string why;
  // The second open is for an entry of zero bytes: the sink is never called for it, yet the empty
  // file must still be created.
  bool ok = Inflate(index, limit, "[ZipReader.ExtractIndexTo] ", write, &why) && open(&why);
  // The close comes before the test of `ok`, so the handle is closed on failure too. Buffered data
  // may only reach the disk now, so a failing close counts as a failed write, but it does not
  // replace an earlier reason.
  if (out && std::fclose(out) != 0 && ok) {
    why = "cannot write " + file.string() + ": " + std::strerror(errno);
    ok = false;
  }
  if (!ok) SetError(error, std::move(why));
  return ok;
}

// --- ZipWriter ------------------------------------------------------------------------------

void ZipWriter::AddBytes(std::string name, std::vector<std::uint8_t> bytes) {
  // Adding a name again replaces the contents and keeps the item's place in the order, so no two
  // items share a name.
  for (auto& item : mItems) {
    if (item.name == name) {
      item.isDirectory = false;
      item.bytes = std::move(bytes);
      return;
    }
  }
  mItems.push_back(Item{std::move(name), false, std::move(bytes)});
}

void ZipWriter::AddText(std::string name, std::string_view text) {
  AddBytes(std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool ZipWriter::AddFile(std::string name, const fs::path& file, std::string* error) {
  // The file is read in full now; changes made to it afterwards do not reach the archive.
  auto bytes = FileSystem::ReadBytes(file, error);
  if (!bytes) return false;
  AddBytes(std::move(name), std::move(*bytes));
  return true;
}

void ZipWriter::AddDirectory(std::string name) {
  // With the slash added first, "maps" and "maps/" are the same folder and it is stored once.
  if (name.empty() || name.back() != '/') name += '/';
  for (const auto& item : mItems) {
    if (item.name == name) return;
  }
  mItems.push_back(Item{std::move(name), true, {}});
}

std::optional<std::vector<std::uint8_t>> ZipWriter::ToBytes(std::string* error) const {
  if (mItems.empty()) return EmptyArchive();
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (!target) {
    SetError(error, "cannot make an archive buffer: " + ErrorText(&err));
    zip_error_fini(&err);
    return std::nullopt;
  }
  // Opening hands one reference of the buffer to the archive, and closing or discarding the
  // archive drops it. This second reference keeps the buffer alive so that the finished bytes can
  // be read back.
  zip_source_keep(target);
  ::zip* archive = zip_open_from_source(target, ZIP_TRUNCATE, &err);
  if (!archive) {
    SetError(error, "cannot make an archive: " + ErrorText(&err));
    // The failed open took no reference, so both are given back here: the one from creating the
    // buffer and the one kept above.
    zip_source_free(target);
    zip_source_free(target);
    zip_error_fini(&err);
    return std::nullopt;
  }
  zip_error_fini(&err);

  bool ok = true;
  for (const auto& item : mItems) {
    if (item.isDirectory) {
      // libzip puts the slash back itself, so "maps/" is passed as "maps" and stored as "maps/".
      std::string dirName = item.name.substr(0, item.name.size() - 1);
      if (zip_dir_add(archive, dirName.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
        SetError(error, "cannot add folder " + item.name + ": " + zip_strerror(archive));
        ok = false;
        break;
      }
      continue;
    }
    // The bytes are not copied but read when the archive is closed, so mItems must not change
    // before then.
    zip_source_t* data = zip_source_buffer(archive, item.bytes.data(), item.bytes.size(), 0);
    if (!data) {
      SetError(error, "cannot add " + item.name + ": " + zip_strerror(archive));
      ok = false;
      break;
    }
    if (zip_file_add(archive, item.name.c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      SetError(error, "cannot add " + item.name + ": " + zip_strerror(archive));
      // Only a failed add leaves the source here; a successful one hands it to the archive.
      zip_source_free(data);
      ok = false;
      break;
    }
  }
  if (!ok) {
    zip_discard(archive);
    zip_source_free(target);
    return std::nullopt;
  }
  // The entries are compressed and written at this point, so a failure may appear only now. It
  // leaves the archive open, which is why it is still discarded.
  if (zip_close(archive) != 0) {
    SetError(error, std::string("cannot write the archive: ") + zip_strerror(archive));
    zip_discard(archive);
    zip_source_free(target);
    return std::nullopt;
  }

  std::vector<std::uint8_t> bytes;
  if (zip_source_open(target) != 0) {
    SetError(error, "cannot read the written archive");
    zip_source_free(target);
    return std::nullopt;
  }
  // The size is found by seeking to the end; the position must then go back to the start, or the
  // read would return nothing.
  zip_source_seek(target, 0, SEEK_END);
  zip_int64_t size = zip_source_tell(target);
  zip_source_seek(target, 0, SEEK_SET);
  if (size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    zip_int64_t n = zip_source_read(target, bytes.data(), static_cast<zip_uint64_t>(size));
    if (n != size) {
      SetError(error, "cannot read the written archive");
      zip_source_close(target);
      zip_source_free(target);
      return std::nullopt;
    }
  }
  zip_source_close(target);
  zip_source_free(target);
  if (bytes.empty()) return EmptyArchive();
  return bytes;
}

bool ZipWriter::WriteTo(const fs::path& file, std::string* error) const {
  // The archive is complete in memory before the file is touched, so a failure to build it leaves
  // an existing file as it was.
  auto bytes = ToBytes(error);
  if (!bytes) return false;
  if (!FileSystem::WriteBytes(file, *bytes)) {
    SetError(error, "cannot write " + file.string());
    return false;
  }
  return true;
}

// --- Unpacking ------------------------------------------------------------------------------

bool Zip::ExtractTo(const fs::path& zipFile, const fs::path& destDir, const ExtractOptions& options,
                    std::string* error) {
  std::string why;
  auto reader = ZipReader::Open(zipFile, &why);
  if (!reader) {
    Log::Error("[Zip.ExtractTo] " + why);
    SetError(error, why);
    return false;
  }
  return ExtractTo(*reader, destDir, options, error);
}

bool Zip::ExtractTo(const ZipReader& reader, const fs::path& destination,
                    const ExtractOptions& options, std::string* error) {
  // "res/aikit/" names the same folder as "res/aikit".
  fs::path destDir = destination;
  // The filename of "res/aikit/" is empty. Its parent path is "res/aikit", which gives the base
  // "aikit" and the parent "res" used below.
  if (destDir.has_relative_path() && destDir.filename().empty()) destDir = destDir.parent_path();
  auto fail = [&](const std::string& why) {
    Log::Error("[Zip.ExtractTo] " + why);
    SetError(error, why);
    return false;
  };
  // Catches an empty path and a bare root such as "/", neither of which has a folder name that
  // could be renamed into place.
  if (destDir.empty() || destDir.filename().empty()) {
    return fail("no destination folder given");
  }
  // The temporary folder goes into this parent, beside the destination, so that the final rename
  // normally stays on one file system. For a plain "aikit" the parent is empty, hence the "." used
  // further down.
  const fs::path parent = destDir.parent_path();
  const std::string base = destDir.filename().string();

  // Check every name before anything is written, so a refused archive writes nothing.
  std::vector<const ZipEntry*> entries;
  for (const auto& e : reader.Entries()) {
    if (IsNoOpName(e.name)) continue;
    if (!FileSystem::IsSafeRelative(e.name)) {
      if (options.skipUnsafeEntries) {
        Log::Error("[Zip.ExtractTo] skipped entry leaving the folder: " + e.name);
        continue;
      }
      return fail("entry would leave the destination folder: " + e.name);
    }
    entries.push_back(&e);
  }

  std::string why;
  const std::uint64_t total =
      TotalSize(entries, [](const ZipEntry* e) { return e->isDirectory ? 0 : e->size; });
  if (!CheckRoom(total, parent, options.limits, &why)) return fail(why);

  std::error_code ec;
  // Looks at the link itself, so a symbolic link that points nowhere still counts as an existing
  // destination.
  bool destExists = fs::exists(fs::symlink_status(destDir, ec));
  // An empty folder may be replaced even without replaceExisting, since nothing in it is lost.
  if (destExists && !options.replaceExisting &&
      !(fs::is_directory(destDir, ec) && FileSystem::IsDirectoryEmpty(destDir))) {
    return fail("destination already exists: " + destDir.string());
  }

  if (!FileSystem::MakeDirs(parent.empty() ? fs::path(".") : parent)) {
    return fail("cannot create the folder " + parent.string());
  }
  // Partial folders left by an unpack that was interrupted (the process died) are removed.
  const std::string partialPrefix = "." + base + ".partial-";
  // Every folder with this prefix is taken for a leftover, so two unpacks to the same destination
  // must not run at the same time.
  for (const auto& entry : FileSystem::ListDir(parent.empty() ? fs::path(".") : parent)) {
    if (entry.isDirectory && entry.name.rfind(partialPrefix, 0) == 0) {
      FileSystem::DeleteRecursive(parent / entry.name);
    }
  }

  const fs::path temp = parent / (partialPrefix + UniqueSuffix());
  if (!FileSystem::MakeDirs(temp)) return fail("cannot create " + temp.string());
  std::uint64_t written = 0;

  for (const ZipEntry* e : entries) {
    fs::path target = temp / fs::path(e->name);
    if (e->isDirectory) {
      fs::create_directories(target, ec);
      // An error matters only if the folder is not there afterwards.
      if (ec && !fs::is_directory(target)) {
        FileSystem::DeleteRecursive(temp);
        return fail("cannot create folder " + e->name + ": " + ec.message());
      }
      continue;
    }
    // The result is not looked at here: if the folder is missing, opening the file in it fails and
    // the next call reports that.
    fs::create_directories(target.parent_path(), ec);
    // Each entry may use only what the earlier ones left: with a budget of 100 and 60 bytes
    // written, the next gets 40. No entry passes its limit, so the subtraction cannot go below
    // zero.
    if (!reader.ExtractIndexTo(e->index, target, options.limits.budget - written, &why)) {
      FileSystem::DeleteRecursive(temp);
      return fail(why);
    }
    written += static_cast<std::uint64_t>(std::max<std::int64_t>(FileSystem::FileSize(target), 0));
  }

  // Into place. An existing destination is moved aside first and removed only once the new
  // folder stands, so at every moment the destination is either the old or the complete new
  // folder, or missing (which a later run treats as "not unpacked").
  fs::path old;
  // Also true for an empty folder accepted above, which is moved aside like a full one.
  if (fs::exists(fs::symlink_status(destDir, ec))) {
    old = parent / ("." + base + ".old-" + UniqueSuffix());
    fs::rename(destDir, old, ec);
    if (ec) {
      FileSystem::DeleteRecursive(temp);
      return fail("cannot move the old " + destDir.string() + " aside: " + ec.message());
    }
  }
  fs::rename(temp, destDir, ec);
  if (ec) {
    // The message is taken before the old folder is moved back, because that rename overwrites
    // `ec`.
    std::string why = ec.message();
    if (!old.empty()) fs::rename(old, destDir, ec);
    FileSystem::DeleteRecursive(temp);
    return fail("cannot move the unpacked folder into place: " + why);
  }
  if (!old.empty()) FileSystem::DeleteRecursive(old);
  return true;
}

bool Zip::ExtractInto(const fs::path& zipFile, const fs::path& destDir, std::string* error,
                      const ZipLimits& limits) {
  std::string why;
  auto reader = ZipReader::Open(zipFile, &why);
  if (!reader) {
    Log::Error("[Zip.ExtractInto] " + why);
    SetError(error, why);
    return false;
  }
  return ExtractInto(*reader, destDir, error, limits);
}

bool Zip::ExtractInto(const ZipReader& reader, const fs::path& destDir, std::string* error,
                      const ZipLimits& limits) {
  auto fail = [&](const std::string& why) {
    Log::Error("[Zip.ExtractInto] " + why);
    SetError(error, why);
    return false;
  };
  std::string why;
  // Runs a whole merge in one call. Files in destDir that the archive does not name stay, unlike
  // with ExtractTo, which replaces the folder. Entries with refused names are logged and left out,
  // and do not fail the call.
  auto merge = ZipMerge::Begin(reader, destDir, limits, &why);
  if (!merge) return fail(why);
  for (const std::string& name : merge->Skipped())
    Log::Error("[Zip.ExtractInto] skipped entry leaving the folder: " + name);
  if (!merge->Step(UINT64_MAX, &why) || !merge->Commit(&why)) return fail(why);
  return true;
}

// --- ZipMerge -------------------------------------------------------------------------------

std::unique_ptr<ZipMerge> ZipMerge::Begin(const ZipReader& reader, const fs::path& destDir,
                                          const ZipLimits& limits, std::string* error) {
  std::unique_ptr<ZipMerge> m(new ZipMerge(reader, destDir, limits));
  // Maps each normalised target to its place in mFiles, so "a/./b" and "a/b" are recognised as one
  // file. A repeat overwrites that place and adds no second one, so the file is staged and counted
  // once.
  std::map<fs::path, std::size_t> byTarget;
  for (const auto& e : reader.Entries()) {
    if (IsNoOpName(e.name)) continue;
    auto target = FileSystem::SafeJoin(destDir, e.name);
    if (!target) {
      m->mSkipped.push_back(e.name);
      continue;
    }
    fs::path t = target->lexically_normal();
    if (e.isDirectory) {
      m->mFolders.push_back(t);
      continue;
    }
    File file{e.index, e.size, t};
    auto [it, added] = byTarget.emplace(t, m->mFiles.size());
    if (added)
      m->mFiles.push_back(file);
    else
      m->mFiles[it->second] = file;  // the later entry for the same file counts
  }
  m->mTotal = TotalSize(m->mFiles, [](const File& f) { return f.size; });
  std::string why;
  // Checked before any folder is made, so an archive that is too large leaves the disk untouched.
  if (!CheckRoom(m->mTotal, destDir, limits, &why)) {
    SetError(error, why);
    return nullptr;
  }
  if (!FileSystem::MakeDirs(destDir)) {
    SetError(error, "cannot create " + destDir.string());
    return nullptr;
  }
  // Staging folders of a merge that was interrupted (the process died) are removed.
  for (const auto& entry : FileSystem::ListDir(destDir)) {
    if (entry.isDirectory && entry.name.starts_with(kStagingPrefix))
      FileSystem::DeleteRecursive(destDir / entry.name);
  }
  // Staging lies inside the destination so that Commit can normally move files by a rename within
  // one file system, without copying data.
  m->mStaging = destDir / (std::string(kStagingPrefix) + UniqueSuffix());
  if (!FileSystem::MakeDirs(m->mStaging)) {
    SetError(error, "cannot create " + m->mStaging.string());
    // An empty mStaging means there is nothing to delete, so the destructor leaves the disk alone.
    m->mStaging.clear();
    return nullptr;
  }
  return m;
}

// Dropping a merge before Commit removes its staged files and leaves the existing files in the
// destination as they were.
ZipMerge::~ZipMerge() {
  Discard();
}

// Staged files are named by their place in mFiles, not by entry name, so staging needs no
// subfolders and names cannot clash.
fs::path ZipMerge::StagedPath(std::size_t i) const {
  return mStaging / std::to_string(i);
}

// May be called repeatedly: the cleared path turns later calls into no-ops and makes Step and
// Commit refuse.
void ZipMerge::Discard() {
  if (!mStaging.empty()) FileSystem::DeleteRecursive(mStaging);
  mStaging.clear();
}

// Stages whole files until at least `bytes` bytes are done, so a call can overshoot. With files of
// 80, 50 and 10 bytes, Step(100) stages the first two, 130 bytes, and the next call the third.
// True means no error, not that everything is staged.
bool ZipMerge::Step(std::uint64_t bytes, std::string* error) {
  if (mEnded || mStaging.empty()) {
    SetError(error, "the merge has ended");
    return false;
  }
  std::uint64_t step = 0;
  while (mNext < mFiles.size() && step < bytes) {
    const File& f = mFiles[mNext];
    const fs::path staged = StagedPath(mNext);
    std::string why;
    if (!mReader.ExtractIndexTo(f.index, staged, mLimits.budget - mStagedBytes, &why)) {
      // A failed entry ends the merge for good; trying again needs a new Begin.
      mEnded = true;
      Discard();
      SetError(error, why);
      return false;
    }
    // Counts what really arrived on disk, not the declared size, so the budget holds for entries
    // without one too.
    const auto n =
        static_cast<std::uint64_t>(std::max<std::int64_t>(FileSystem::FileSize(staged), 0));
    mStagedBytes += n;
    step += n;
    ++mNext;
  }
  return true;
}

// Moves the staged files to their targets and records each change, so that any failure can be
// rolled back. It works once: success and a rollback both end the merge, while a call made too
// early changes nothing and may be repeated after more steps.
bool ZipMerge::Commit(std::string* error) {
  if (mEnded || mStaging.empty() || !Staged()) {
    SetError(error, Staged() ? "the merge has ended" : "not every entry is staged");
    return false;
  }
  std::error_code ec;
  std::vector<fs::path> created;  // folders made here, in the order they were made
  struct Placed {
    fs::path target;
    fs::path replaced;  // where the file it replaced waits, empty when there was none
  };
  std::vector<Placed> placed;
  auto name = [this](const fs::path& p) { return p.lexically_relative(mDest).string(); };
  auto makeDirs = [&](const fs::path& dir) {
    // Goes down the path one part at a time, so that each folder made here is recorded by itself.
    // For "a/b/c" with only "a" present, "a/b" and then "a/b/c" are noted.
    fs::path p;
    for (const auto& part : dir) {
      p /= part;
      if (part.empty() || fs::is_directory(p, ec)) continue;
      if (!fs::create_directory(p, ec)) return false;
      created.push_back(p);
    }
    return true;
  };
  // Works backwards: the new file goes first to free the name for the old one, and inner folders
  // go before the outer ones, as only empty folders can be removed. Discard has to come last,
  // because the replaced files wait in the staging folder.
  auto undo = [&](const std::string& why) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
      fs::remove(it->target, ec);
      if (!it->replaced.empty()) fs::rename(it->replaced, it->target, ec);
    }
    for (auto it = created.rbegin(); it != created.rend(); ++it) fs::remove(*it, ec);
    mEnded = true;
    Discard();
    SetError(error, why + "; nothing was changed");
    return false;
  };
  for (const fs::path& folder : mFolders) {
    if (!makeDirs(folder)) return undo("cannot create the folder " + name(folder));
  }
  for (std::size_t i = 0; i < mFiles.size(); ++i) {
    const fs::path& target = mFiles[i].target;
    if (!makeDirs(target.parent_path())) return undo("cannot create the folder of " + name(target));
    fs::path replaced;
    // Asks about the link itself: a symbolic link at the target, even one to a folder, is moved
    // aside like a file, and what it points to is not touched.
    const fs::file_status status = fs::symlink_status(target, ec);
    if (fs::is_directory(status)) return undo("a folder stands where " + name(target) + " goes");
    if (fs::exists(status)) {
      // The old file is kept under a name of its own and not overwritten, which is what lets undo
      // bring it back.
      replaced = mStaging / ("replaced-" + std::to_string(i));
      fs::rename(target, replaced, ec);
      if (ec) return undo("cannot move " + name(target) + " aside: " + ec.message());
    }
    fs::rename(StagedPath(i), target, ec);
    if (ec) {
      const std::string why = "cannot move " + name(target) + " into place: " + ec.message();
      // This file is not in `placed` yet, so undo would not restore it; it is put back here first.
      if (!replaced.empty()) fs::rename(replaced, target, ec);
      return undo(why);
    }
    placed.push_back(Placed{target, replaced});
  }
  mEnded = true;  // the replaced files go with the staging folder
  Discard();
  return true;
}

}  // namespace engine
