#pragma once
// The common fixture of the shell's tests: a fresh engine (fake clock), muted and recorded log,
// temporary package and data folders, and every singleton back at its initial state.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/LoadMgr.h"
#include "engine/MainThreadChanger.h"
#include "app/OutputLog.h"
#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resets.h"

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    engine::Log::SetMuted(true);
    log = std::make_unique<engine::LogRecorder>();
    static int counter = 0;
    root = std::filesystem::temp_directory_path() /
           ("app_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "package");
    std::filesystem::create_directories(root / "data");
    engine::FileSystem::SetPackageDir(root / "package");
    engine::FileSystem::SetDataDir(root / "data");
  }

  void TearDown() override {
    engine::Resets::ResetAll();
    log.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  engine::FakeClock& Clock() { return *engine::Clock::Fake(); }

  // Writes a file under the package or data folder.
  void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  std::filesystem::path Package() const { return root / "package"; }
  std::filesystem::path Data() const { return root / "data"; }

  std::filesystem::path root;
  std::unique_ptr<engine::LogRecorder> log;
};
