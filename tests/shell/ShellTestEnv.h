#pragma once
// The fixture of the shell services' tests: a fresh engine on the fake clock, a muted and
// recorded log, temporary package and data folders (so the preferences and the protected store
// live in files the test can read back), the loader, and recording fakes of the panels, speech
// and sound, world, battle, story, menus and account hooks. Every fake writes its calls, in
// order, into one list of lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/LoadMgr.h"
#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/TTSInfo.h"
#include "config/Consts.h"
#include "config/TextTables.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resets.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/SecretStore.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "shell/ShellServices.h"

namespace shelltest {

using Calls = std::vector<std::string>;

inline std::string Join(const std::set<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
  return out;
}

class FakePanels : public shell::IPanels {
 public:
  explicit FakePanels(Calls& c) : calls(c) {}
  void HideAllExcept(const std::set<std::string>& keep) override {
    calls.push_back("hideAllExcept(" + Join(keep) + ")");
  }
  void DestroyAllExcept(const std::set<std::string>& keep) override {
    calls.push_back("destroyAllExcept(" + Join(keep) + ")");
  }
  void ShowModalView(const std::string& name) override {
    calls.push_back("showModal(" + name + ")");
  }
  void HideView(const std::string& name) override { calls.push_back("hide(" + name + ")"); }
  bool IsShow(const std::string&) override { return false; }
  Calls& calls;
};

class FakeSpeech : public shell::ISpeechAndSound {
 public:
  explicit FakeSpeech(Calls& c) : calls(c) {}
  TTSInfoPtr SynthesisNormal(const std::string& text) override {
    calls.push_back("speak(" + text + ")");
    auto info = std::make_shared<TTSInfo>();
    info->text = text;
    info->succeed = !refuse && !text.empty();
    info->finished = !info->succeed;
    if (info->succeed) last = info;
    return info;
  }
  // Ends the accepted speech as the controller would (also when a later one cuts it off).
  void FinishLast() {
    if (!last) return;
    auto info = last;
    last.reset();
    info->finished = true;
    if (auto f = std::move(info->OnFinish)) f(info);
  }
  void SetSpeed(int speed) override { calls.push_back("speed(" + std::to_string(speed) + ")"); }
  void SetSpeaker(int s) override { calls.push_back("speaker(" + std::to_string(s) + ")"); }
  void SetMusicVolume(float v) override {
    calls.push_back("music(" + std::to_string(static_cast<int>(v)) + ")");
  }
  bool HasAudioController() override { return hasAudio; }
  void ReleaseAll(bool includeUI) override {
    calls.push_back(std::string("releaseAll(") + (includeUI ? "true" : "false") + ")");
  }
  void InitScene() override { calls.push_back("initScene"); }
  void PlayAudio(int id, float volume, float pan, const std::string& postfix) override {
    calls.push_back("cue(" + std::to_string(id) + ")");
    lastVolume = volume;
    lastPan = pan;
    lastPostfix = postfix;
  }
  Calls& calls;
  bool refuse = false;
  bool hasAudio = true;
  TTSInfoPtr last;
  float lastVolume = -1, lastPan = -1;
  std::string lastPostfix = "unset";
};

class FakeWorld : public shell::IWorld {
 public:
  explicit FakeWorld(Calls& c) : calls(c) {}
  bool Load(int id) override {
    calls.push_back("map.load(" + std::to_string(id) + ")");
    return missing.count(id) == 0;
  }
  engine::Routine Wait() override {
    co_await engine::Until([this] { return loaded || failed; });
  }
  bool Loaded() override { return loaded; }
  void Init(engine::SceneObject* roleGo, int id) override {
    calls.push_back("map.init(" + std::string(roleGo ? roleGo->Name() : "none") + "," +
                    std::to_string(id) + ")");
  }
  void Release() override { calls.push_back("map.release"); }
  int RoleMapCfgId() override { return roleMap; }
  Calls& calls;
  std::set<int> missing;
  bool loaded = false;
  bool failed = false;
  int roleMap = 0;
};

class FakeBattle : public shell::IBattle {
 public:
  explicit FakeBattle(Calls& c) : calls(c) {}
  void Init(engine::SceneObject* fighterGo) override {
    calls.push_back("battle.init(" + std::string(fighterGo ? fighterGo->Name() : "none") + ")");
  }
  engine::SceneObject* Ear() override { return ear; }
  Calls& calls;
  engine::SceneObject* ear = nullptr;
};

class FakeStory : public shell::IStory {
 public:
  explicit FakeStory(Calls& c) : calls(c) {}
  void PlayPlot(int id) override { calls.push_back("plot.play(" + std::to_string(id) + ")"); }
  bool IsGuiding() override { return guiding; }
  int GuidePhaseType() override { return phase; }
  Calls& calls;
  bool guiding = false;
  int phase = 0;
};

// The subsystems that join the shell's announcements, as recorders of what they would do.
struct AnnouncementRecorder {
  explicit AnnouncementRecorder(Calls& c) : calls(c) {
    ProjectUtils::OnInited.Add([this] { calls.push_back("iap(ProjectUtils,)"); });
    ProjectUtils::OnCloseAllPanelBegin.Add([this] { calls.push_back("team.hide"); });
    ProjectUtils::OnPanelsReset.Add([this] { calls.push_back("mainPanel.reset"); });
    ProjectUtils::OnPanelsClosed.Add([this](bool includeAlwaysShown) {
      if (includeAlwaysShown) return;
      calls.push_back("team.showIfCan");
      calls.push_back("spring.showIfCan");
      calls.push_back("attack.showIfCan");
    });
    ProjectUtils::OnBattleEntered.Add([this] { calls.push_back("spring.showIfCan"); });
    Settings::OnSaved.Add([this] { calls.push_back("notifications"); });
    Settings::OnLoginCleared.Add([this] { calls.push_back("mount.clear"); });
  }
  Calls& calls;
};

}  // namespace shelltest

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    engine::Log::SetMuted(true);
    log = std::make_unique<engine::LogRecorder>();
    static int counter = 0;
    root = std::filesystem::temp_directory_path() /
           ("shell_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "package");
    std::filesystem::create_directories(root / "data");
    engine::FileSystem::SetPackageDir(root / "package");
    engine::FileSystem::SetDataDir(root / "data");
    Utils::Init();
    LoadMgr::Instance().Init();

    panels = std::make_shared<shelltest::FakePanels>(calls);
    speech = std::make_shared<shelltest::FakeSpeech>(calls);
    world = std::make_shared<shelltest::FakeWorld>(calls);
    battle = std::make_shared<shelltest::FakeBattle>(calls);
    story = std::make_shared<shelltest::FakeStory>(calls);
    announcements = std::make_unique<shelltest::AnnouncementRecorder>(calls);
    shell::ShellServices::SetPanels(panels);
    shell::ShellServices::SetSpeech(speech);
    shell::ShellServices::SetWorld(world);
    shell::ShellServices::SetBattle(battle);
    shell::ShellServices::SetStory(story);
  }

  void TearDown() override {
    engine::Resets::ResetAll();
    log.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // One frame as the tick runs it for the loader: queued loads start, then the engine frame.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      LoadMgr::Instance().Update();
      engine::Engine::RunFrame();
    }
  }

  // Simulates a restart: the stores are dropped and reopened from their files, the settings
  // holder starts from its initial values.
  void Restart() {
    engine::Preferences::Reset();
    engine::SecretStore::Reset();
    Settings::Reset();
  }

  std::string FileText(const std::filesystem::path& file) const {
    std::string out;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
      std::fclose(f);
    }
    return out;
  }
  std::filesystem::path PrefsFile() const { return root / "data" / engine::Preferences::kFileName; }
  std::filesystem::path SecretsFile() const {
    return root / "data" / engine::SecretStore::kFileName;
  }
  std::filesystem::path Package() const { return root / "package"; }

  shelltest::Calls calls;
  std::shared_ptr<shelltest::FakePanels> panels;
  std::shared_ptr<shelltest::FakeSpeech> speech;
  std::shared_ptr<shelltest::FakeWorld> world;
  std::shared_ptr<shelltest::FakeBattle> battle;
  std::shared_ptr<shelltest::FakeStory> story;
  std::unique_ptr<shelltest::AnnouncementRecorder> announcements;
  std::filesystem::path root;
  std::unique_ptr<engine::LogRecorder> log;
};
