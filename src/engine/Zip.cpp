#include "engine/Zip.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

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

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  return std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
}

// An entry name that means "this folder itself" ("./", ".") carries nothing to write.
bool IsNoOpName(std::string_view name) {
  for (char c : name) {
    if (c != '.' && c != '/' && c != '\\') return false;
  }
  return name.find("..") == std::string_view::npos;
}

}  // namespace

// --- ZipReader ------------------------------------------------------------------------------

std::unique_ptr<ZipReader> ZipReader::Open(const fs::path& file, std::string* error) {
  if (!FileSystem::IsFile(file)) {
    SetError(error, "no such file: " + file.string());
    return nullptr;
  }
  int code = 0;
  ::zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) {
    SetError(error, "not a valid zip archive: " + file.string() + ": " + ErrorText(code));
    return nullptr;
  }
  std::unique_ptr<ZipReader> reader(new ZipReader());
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
  if (mArchive) zip_discard(mArchive);
}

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
    e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    e.index = static_cast<std::uint64_t>(i);
    mEntries.push_back(std::move(e));
  }
  return true;
}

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

std::optional<std::vector<std::uint8_t>> ZipReader::ReadIndex(std::uint64_t index,
                                                              std::string* error) const {
  if (index >= mEntries.size()) {
    SetError(error, "no entry at index " + std::to_string(index));
    return std::nullopt;
  }
  const ZipEntry& e = mEntries[index];
  if (e.isDirectory) {
    SetError(error, "entry " + e.name + " is a folder");
    return std::nullopt;
  }
  // The declared size comes from the archive (outside input): it bounds what is inflated, and
  // it may not pass the reader's limit.
  zip_stat_t st;
  zip_stat_init(&st);
  const bool sizeKnown = zip_stat_index(mArchive, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE);
  const std::uint64_t declared = sizeKnown ? st.size : mMaxEntrySize;
  if (declared > mMaxEntrySize) {
    std::string why = "entry " + e.name + " declares " + std::to_string(declared) +
                      " bytes, over the limit of " + std::to_string(mMaxEntrySize) + "; refused";
    Log::Error("[ZipReader.ReadIndex] " + why);
    SetError(error, std::move(why));
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(mArchive, index, 0);
  if (!file) {
    SetError(error, "cannot open entry " + e.name + ": " + zip_strerror(mArchive));
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  // Reserve at most a modest amount up front; the rest grows as the data really arrives.
  bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(declared, 1u << 24)));
  std::uint8_t buffer[65536];
  for (;;) {
    // One byte past the declared size is asked for, so that an entry which inflates further is
    // seen without inflating the rest of it.
    const std::uint64_t room = declared - bytes.size() + 1;
    const zip_uint64_t want =
        static_cast<zip_uint64_t>(std::min<std::uint64_t>(room, sizeof buffer));
    zip_int64_t n = zip_fread(file, buffer, want);
    if (n < 0) {
      SetError(error, "entry " + e.name + " is corrupt: " + zip_file_strerror(file));
      zip_fclose(file);
      return std::nullopt;
    }
    if (n == 0) break;
    if (static_cast<std::uint64_t>(n) > declared - bytes.size()) {
      zip_fclose(file);
      std::string why = "entry " + e.name + " inflates beyond " +
                        (sizeKnown ? "its declared " : "the limit of ") + std::to_string(declared) +
                        " bytes; refused";
      Log::Error("[ZipReader.ReadIndex] " + why);
      SetError(error, std::move(why));
      return std::nullopt;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  int closeResult = zip_fclose(file);
  if (closeResult != 0) {
    SetError(error, "entry " + e.name + " is corrupt: " + ErrorText(closeResult));
    return std::nullopt;
  }
  return bytes;
}

// --- ZipWriter ------------------------------------------------------------------------------

void ZipWriter::AddBytes(std::string name, std::vector<std::uint8_t> bytes) {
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
  auto bytes = FileSystem::ReadBytes(file, error);
  if (!bytes) return false;
  AddBytes(std::move(name), std::move(*bytes));
  return true;
}

void ZipWriter::AddDirectory(std::string name) {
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
  zip_source_keep(target);
  ::zip* archive = zip_open_from_source(target, ZIP_TRUNCATE, &err);
  if (!archive) {
    SetError(error, "cannot make an archive: " + ErrorText(&err));
    zip_source_free(target);
    zip_source_free(target);
    zip_error_fini(&err);
    return std::nullopt;
  }
  zip_error_fini(&err);

  bool ok = true;
  for (const auto& item : mItems) {
    if (item.isDirectory) {
      std::string dirName = item.name.substr(0, item.name.size() - 1);
      if (zip_dir_add(archive, dirName.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
        SetError(error, "cannot add folder " + item.name + ": " + zip_strerror(archive));
        ok = false;
        break;
      }
      continue;
    }
    zip_source_t* data = zip_source_buffer(archive, item.bytes.data(), item.bytes.size(), 0);
    if (!data) {
      SetError(error, "cannot add " + item.name + ": " + zip_strerror(archive));
      ok = false;
      break;
    }
    if (zip_file_add(archive, item.name.c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      SetError(error, "cannot add " + item.name + ": " + zip_strerror(archive));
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
  if (destDir.has_relative_path() && destDir.filename().empty()) destDir = destDir.parent_path();
  auto fail = [&](const std::string& why) {
    Log::Error("[Zip.ExtractTo] " + why);
    SetError(error, why);
    return false;
  };
  if (destDir.empty() || destDir.filename().empty()) {
    return fail("no destination folder given");
  }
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

  std::error_code ec;
  bool destExists = fs::exists(fs::symlink_status(destDir, ec));
  if (destExists && !options.replaceExisting &&
      !(fs::is_directory(destDir, ec) && FileSystem::IsDirectoryEmpty(destDir))) {
    return fail("destination already exists: " + destDir.string());
  }

  if (!FileSystem::MakeDirs(parent.empty() ? fs::path(".") : parent)) {
    return fail("cannot create the folder " + parent.string());
  }
  // Partial folders left by an unpack that was interrupted (the process died) are removed.
  const std::string partialPrefix = "." + base + ".partial-";
  for (const auto& entry : FileSystem::ListDir(parent.empty() ? fs::path(".") : parent)) {
    if (entry.isDirectory && entry.name.rfind(partialPrefix, 0) == 0) {
      FileSystem::DeleteRecursive(parent / entry.name);
    }
  }

  const fs::path temp = parent / (partialPrefix + UniqueSuffix());
  if (!FileSystem::MakeDirs(temp)) return fail("cannot create " + temp.string());

  for (const ZipEntry* e : entries) {
    fs::path target = temp / fs::path(e->name);
    if (e->isDirectory) {
      fs::create_directories(target, ec);
      if (ec && !fs::is_directory(target)) {
        FileSystem::DeleteRecursive(temp);
        return fail("cannot create folder " + e->name + ": " + ec.message());
      }
      continue;
    }
    std::string readError;
    auto bytes = reader.ReadIndex(e->index, &readError);
    if (!bytes) {
      FileSystem::DeleteRecursive(temp);
      return fail(readError);
    }
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (out)
      out.write(reinterpret_cast<const char*>(bytes->data()),
                static_cast<std::streamsize>(bytes->size()));
    out.close();
    if (!out) {
      FileSystem::DeleteRecursive(temp);
      return fail("cannot write " + e->name);
    }
  }

  // Into place. An existing destination is moved aside first and removed only once the new
  // folder stands, so at every moment the destination is either the old or the complete new
  // folder, or missing (which a later run treats as "not unpacked").
  fs::path old;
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
    std::string why = ec.message();
    if (!old.empty()) fs::rename(old, destDir, ec);
    FileSystem::DeleteRecursive(temp);
    return fail("cannot move the unpacked folder into place: " + why);
  }
  if (!old.empty()) FileSystem::DeleteRecursive(old);
  return true;
}

bool Zip::ExtractInto(const fs::path& zipFile, const fs::path& destDir, std::string* error) {
  std::string why;
  auto reader = ZipReader::Open(zipFile, &why);
  if (!reader) {
    Log::Error("[Zip.ExtractInto] " + why);
    SetError(error, why);
    return false;
  }
  return ExtractInto(*reader, destDir, error);
}

bool Zip::ExtractInto(const ZipReader& reader, const fs::path& destDir, std::string* error) {
  auto fail = [&](const std::string& why) {
    Log::Error("[Zip.ExtractInto] " + why);
    SetError(error, why);
    return false;
  };
  if (!FileSystem::MakeDirs(destDir)) return fail("cannot create " + destDir.string());
  for (const auto& e : reader.Entries()) {
    if (IsNoOpName(e.name)) continue;
    auto target = FileSystem::SafeJoin(destDir, e.name);
    if (!target) {
      Log::Error("[Zip.ExtractInto] skipped entry leaving the folder: " + e.name);
      continue;
    }
    if (e.isDirectory) {
      if (!FileSystem::MakeDirs(*target)) return fail("cannot create folder " + e.name);
      continue;
    }
    std::string readError;
    auto bytes = reader.ReadIndex(e.index, &readError);
    if (!bytes) return fail(readError);
    if (!FileSystem::WriteBytes(*target, *bytes)) return fail("cannot write " + e.name);
  }
  return true;
}

}  // namespace engine
