// Helpers shared by the tests of the engine's file, archive and HTTP services.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace iotest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "io_test_XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    char* made = ::mkdtemp(buf.data());
    if (made) mPath = made;
  }
  ~TempDir() {
    std::error_code ec;
    if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return mPath; }
  std::filesystem::path operator/(const std::string& rel) const { return mPath / rel; }

 private:
  std::filesystem::path mPath;
};

// Package and data folders in a temporary folder, installed for the test and reset after it;
// the engine log is muted (its lines are recorded where a test needs them).
class IoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    engine::FileSystem::SetPackageDir(root / "package");
    engine::FileSystem::SetDataDir(root / "data");
  }
  void TearDown() override {
    engine::FileSystem::Reset();
    engine::Log::Reset();
  }

  static std::vector<std::uint8_t> Bytes(std::string_view s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
  }
  static std::string Text(const std::vector<std::uint8_t>& b) {
    return std::string(b.begin(), b.end());
  }

  TempDir root;
};

}  // namespace iotest
