// The client's two folders and the file operations over them.
//
// The package folder holds the read-only files shipped with the client (tables, bundles, the
// configuration text); the data folder is the persistent, writable folder where updates, the
// preferences, the protected store and the error log live. Both are set once at start (the
// client's --package and --data options) and by tests (temporary folders). A relative resource
// path resolves to the data folder's copy when there is one, else to the packaged copy, so an
// update placed in the data folder wins over the file it replaces.
//
// Paths built from outside input (zip entries, server text, ids) go through SafeJoin, which
// refuses anything that would leave its base folder. The plain operations take full paths and
// report failures with a "[FileSystem.Method] ..." log line and a false / empty result; none of
// them throws.
//
// Thread safety: the folders are set before other threads start and only read afterwards; the
// file operations themselves keep no state and may run on any thread (the HTTP worker writes
// downloads with them).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
 public:
  using Path = std::filesystem::path;

  // One entry of ListDir.
  struct DirEntry {
    std::string name;  // file name only, no folder
    bool isDirectory = false;
    std::int64_t size = 0;  // bytes for a file, 0 for a folder
  };

  // --- The two folders -------------------------------------------------------------------

  // Sets the read-only package folder (made absolute; not created).
  static void SetPackageDir(const Path& dir);
  // Sets the persistent data folder (made absolute; created when missing).
  static void SetDataDir(const Path& dir);
  static const Path& PackageDir();
  static const Path& DataDir();
  // Forgets both folders (tests).
  static void Reset();

  // The data folder's path of a relative resource path: DataDir() + "/" + relPath, whether or
  // not the file exists. Empty when relPath is not a safe relative path (see SafeJoin) or no
  // data folder is set (so nothing lands in the working folder by accident).
  static Path DataPath(std::string_view relPath);
  // The package folder's path of a relative resource path, whether or not the file exists.
  // Empty when relPath is not a safe relative path or no package folder is set.
  static Path PackagePath(std::string_view relPath);
  // The data copy when a file exists there, else the packaged copy when one exists, else
  // nothing. Unsafe paths resolve to nothing.
  static std::optional<Path> Resolve(std::string_view relPath);
  // The data copy when it exists, else the packaged path (existing or not): the path a load
  // "from wherever it is" reads, and fails on when neither exists. Empty for unsafe paths.
  static Path ResolveOrPackaged(std::string_view relPath);

  // --- Safe joins for outside input ---------------------------------------------------------

  // True when rel is a non-empty relative path that stays inside its base: not absolute, no
  // ".." component, no NUL byte, no drive or root name. Both "/" and "\" count as separators
  // for this check, so "..\x" is refused as well. "." components and doubled separators are
  // harmless and allowed.
  static bool IsSafeRelative(std::string_view rel);
  // base / rel when IsSafeRelative(rel), else nothing. Never touches the disk.
  static std::optional<Path> SafeJoin(const Path& base, std::string_view rel);

  // --- Reading -----------------------------------------------------------------------------

  // The whole file as bytes; nothing (with error text in *error when given) when it is missing
  // or unreadable.
  static std::optional<std::vector<std::uint8_t>> ReadBytes(const Path& file,
                                                            std::string* error = nullptr);
  // The whole file as text (bytes as they are, no decoding).
  static std::optional<std::string> ReadText(const Path& file, std::string* error = nullptr);

  // --- Writing -----------------------------------------------------------------------------

  // Writes the whole file atomically: the bytes go to a temporary sibling which is then
  // renamed over the target, so a reader sees the old or the new file, never half of one.
  // Creates missing parent folders. False (and a log line) on failure; the target is then
  // unchanged.
  static bool WriteBytes(const Path& file, std::span<const std::uint8_t> bytes);
  static bool WriteText(const Path& file, std::string_view text);
  // Appends to the file, creating it (and its parent folders) when missing.
  static bool Append(const Path& file, std::string_view text);
  static bool Append(const Path& file, std::span<const std::uint8_t> bytes);

  // --- Folders and entries -----------------------------------------------------------------

  static bool Exists(const Path& path);
  static bool IsFile(const Path& path);
  static bool IsDirectory(const Path& path);
  // Size of a regular file in bytes, -1 when it is missing or not a file.
  static std::int64_t FileSize(const Path& file);
  // Creates the folder and its missing parents; true when it exists afterwards.
  static bool MakeDirs(const Path& dir);
  // Deletes a file or an empty folder. A missing path counts as deleted (true).
  static bool Delete(const Path& path);
  // Deletes a file or a folder with everything in it. A missing path counts as deleted.
  static bool DeleteRecursive(const Path& path);
  // Renames (moves) a file or folder; an existing target file is replaced. Falls back to copy
  // and delete across file systems.
  static bool Move(const Path& from, const Path& to);
  // The entries directly inside a folder, sorted by name; empty when it is missing.
  static std::vector<DirEntry> ListDir(const Path& dir);
  // True when the folder does not exist or holds no entry at all.
  static bool IsDirectoryEmpty(const Path& dir);
};

}  // namespace engine
