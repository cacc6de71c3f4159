#pragma once
// The fixture of the shell services' tests: the view tests' fixture (a fresh engine on the fake
// clock, a muted and recorded log, temporary package and data folders, so the preferences and
// the protected store live in files the test can read back, the loader and a UI root) with the
// real view manager showing the shell's panels, the real speech and audio controllers on the
// fake speech engine and audio backend, and recording fakes of the world, battle and story and
// of the subsystems that join the shell's announcements. What happens goes, in order, into one
// list of lines: the panels shown and hidden ("shown(X)", "hidden(X)"), the spoken lines
// ("[speech] text", "[speech refused] text"), the voice settings the speech engine gets
// ("speed(n)", "speaker(n)"), the sounds the audio backend starts ("cue(id)") and the fakes'
// calls.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/LoadMgr.h"
#include "app/LoadTask.h"
#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "audio/AudioEvent.h"
#include "audio/TTSController.h"
#include "audio/TTSInfo.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AndroidHost.h"
#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/AudioClip.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resets.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/SecretStore.h"
#include "engine/SpeechEngine.h"
#include "engine/SpeechEngineFake.h"
#include "engine/SpokenLines.h"
#include "hub/IBattle.h"
#include "hub/IGuide.h"
#include "hub/IPlot.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "support/FakeProvider.h"
#include "ui/TestPanels.h"
#include "ui/UiTestEnv.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace shelltest {

using Calls = std::vector<std::string>;

// The panels the shell names, built from test layout bundles; each writes its hooks into the
// view tests' record (uitest::Hooks).
class MistPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "MistPanel";
};
class TTSTipPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "TTSTipPanel";
};
class ReconnectPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "ReconnectPanel";
};
class GuidePanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "GuidePanel";
};
class GrabPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "GrabPanel";
};
class WaitingPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "WaitingPanel";
};

// Registers the shell's panels and the test panels A and B; writeLayout writes each layout.
inline void RegisterShellPanels(const std::function<void(const std::string&)>& writeLayout) {
  ui::ViewRegistry views;
  views.AddView<MistPanel>();
  views.AddView<TTSTipPanel>();
  views.AddView<ReconnectPanel>();
  views.AddView<GuidePanel>();
  views.AddView<GrabPanel>();
  views.AddView<WaitingPanel>();
  views.AddView<uitest::PanelA>();
  views.AddView<uitest::PanelB>();
  for (const char* n : {"MistPanel", "TTSTipPanel", "ReconnectPanel", "GuidePanel", "GrabPanel",
                        "WaitingPanel", "PanelA", "PanelB"})
    writeLayout(n);
}

// The fake speech engine, also writing the voice settings it is given into the list.
class RecordingSpeechEngine : public engine::SpeechEngineFake {
 public:
  explicit RecordingSpeechEngine(shelltest::Calls& c) : calls(c) {}
  void SetSpeed(int speed) override {
    calls.push_back("speed(" + std::to_string(speed) + ")");
    SpeechEngineFake::SetSpeed(speed);
  }
  void SetSpeaker(int speaker) override {
    calls.push_back("speaker(" + std::to_string(speaker) + ")");
    SpeechEngineFake::SetSpeaker(speaker);
  }
  shelltest::Calls& calls;
};

// The fake audio backend, also writing every clip it starts into the list as "cue(<clip>)",
// and keeping the volume and pan the last one started with.
class RecordingAudioBackend : public engine::AudioBackendFake {
 public:
  explicit RecordingAudioBackend(shelltest::Calls& c)
      : AudioBackendFake([] { return engine::Clock::RealTime(); }), calls(c) {}
  void Play(engine::AudioBackend::SourceId id) override {
    AudioBackendFake::Play(id);
    const Source* s = Find(id);
    if (s == nullptr) return;
    calls.push_back("cue(" + (s->clip ? s->clip->name : std::string("none")) + ")");
    lastGain = s->gain;
    lastPan = s->pan;
  }
  shelltest::Calls& calls;
  float lastGain = -1, lastPan = -1;
};

// An audio-table row of a one-shot interface sound; its clip is named by the id (with a postfix
// where the row takes one).
inline cfg::AudioCfg CueRow(int id, bool hasPostfix = false) {
  cfg::AudioCfg r;
  r.id = id;
  r.resource =
      "res/platform/audio/sound/" + std::to_string(id) + ".ab|" + std::to_string(id) + ".wav";
  r.type = cfg::AudioType::MajorUI;
  r.spatialBlend = 0;
  r.minDistance = 1;
  r.maxDistance = 20;
  r.volume = 1;
  r.pitch = 1;
  r.hasPostfix = hasPostfix;
  return r;
}

// The clip name of a loaded path: the asset without its extension ("11" or "11_x").
inline std::string ClipName(const std::string& path) {
  std::string asset = path.substr(path.find('|') + 1);
  return asset.substr(0, asset.rfind('.'));
}

class FakeWorld : public hub::IWorld {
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
  Calls& calls;
  std::set<int> missing;
  bool loaded = false;
  bool failed = false;
  int roleMap = 0;  // the map the server has put the role on (the role's answer)
};

// The role's answer of the map it stands on, from the fake world's roleMap.
class FakeRole : public hub::IRole {
 public:
  explicit FakeRole(std::shared_ptr<FakeWorld> w) : world(std::move(w)) {}
  int MapCfgId() override { return world->roleMap; }
  std::shared_ptr<FakeWorld> world;
};

class FakeBattle : public hub::IBattle {
 public:
  explicit FakeBattle(Calls& c) : calls(c) {}
  void Init(engine::SceneObject* fighterGo) override {
    calls.push_back("battle.init(" + std::string(fighterGo ? fighterGo->Name() : "none") + ")");
  }
  void EnterFailed(int battleCfgId) override {
    calls.push_back("battle.enterFailed(" + std::to_string(battleCfgId) + ")");
  }
  engine::SceneObject* Ear() override { return ear; }
  Calls& calls;
  engine::SceneObject* ear = nullptr;
};

// The plots and the guide.
class FakeStory : public hub::IPlot, public hub::IGuide {
 public:
  explicit FakeStory(Calls& c) : calls(c) {}
  void PlayPlot(int id) override {
    calls.push_back("plot.play(" + std::to_string(id) + ")");
    if (onPlay) onPlay();
  }
  bool IsGuiding() override { return guiding; }
  int GuidePhaseType() override { return phase; }
  Calls& calls;
  bool guiding = false;
  int phase = 0;
  std::function<void()> onPlay;  // what the test looks at when the plot starts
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

class ShellTest : public UiTest {
 protected:
  // Fixtures that start without the speech and audio controllers set this in their constructor.
  bool withControllers = true;

  void SetUp() override {
    UiTest::SetUp();
    uitest::Hooks::Reset();
    root = dir;
    shelltest::RegisterShellPanels(
        [this](const std::string& n) { WriteLayout(n, uitest::PanelLayout(n)); });
    shownToken = ViewManager::OnViewShown.Add(
        [this](ui::ViewType t) { calls.push_back("shown(" + ui::NameOf(t) + ")"); });
    hiddenToken = ViewManager::OnViewHidden.Add(
        [this](ui::ViewType t) { calls.push_back("hidden(" + ui::NameOf(t) + ")"); });

    // The real speech and audio controllers on the fake speech engine and audio backend.
    backend = new shelltest::RecordingAudioBackend(calls);
    engine::AudioBackend::Install(std::unique_ptr<engine::AudioBackend>(backend));
    speech = new shelltest::RecordingSpeechEngine(calls);
    engine::SpeechEngine::Install(std::unique_ptr<engine::SpeechEngine>(speech));
    engine::AndroidHost::Instance().InstallDesktopHost();
    AudioEvent::JoinHostSpeechReports();
    engine::SpokenLines::SetSink([this](const std::string& line) { calls.push_back(line); });
    engine::Engine::AddFrameService([] {
      engine::SpeechEngine::Get().Pump();
      engine::AndroidHost::Instance().Pump();
    });
    AudioController::ClipLoader = [](const std::string& path) {
      auto task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
      task->data = engine::AudioClip::FromSamples(shelltest::ClipName(path), 1, 1000,
                                                  std::vector<float>(1000, 0.25f));
      task->progress = 1;
      task->finished = true;
      return task;
    };
    cfg::Consts::TTS_SPEAKER_MALE = 0;
    cfg::Consts::TTS_SPEAKER_FEMALE = 1;
    if (withControllers) {
      audio::CreateControllers();
      tts = TTSController::Instance();
      ac = AudioController::Instance();
    }

    world = std::make_shared<shelltest::FakeWorld>(calls);
    battle = std::make_shared<shelltest::FakeBattle>(calls);
    story = std::make_shared<shelltest::FakeStory>(calls);
    fakes.emplace(world, battle, story);
    Frame();  // the controllers' first ticks
    calls.clear();
    announcements = std::make_unique<shelltest::AnnouncementRecorder>(calls);
  }

  void TearDown() override {
    announcements.reset();
    ViewManager::OnViewShown.Remove(shownToken);
    ViewManager::OnViewHidden.Remove(hiddenToken);
    engine::SpokenLines::SetSink(nullptr);
    UiTest::TearDown();
    uitest::Hooks::Reset();
  }

  // Shows the panels a close keeps (all of them) and panel A, loads the waiting panel (shown
  // and hidden, so that a later show is at once), then clears the record.
  void OpenPanels() {
    ViewManager& vm = ViewManager::GetInstance();
    for (const char* n : {"MistPanel", "TTSTipPanel", "ReconnectPanel", "GuidePanel", "GrabPanel",
                          "PanelA", "WaitingPanel"})
      vm.ShowView(std::string(n));
    Frame(4);
    vm.HideView(ui::FindViewType("WaitingPanel"));
    Frame();
    calls.clear();
  }
  bool Shown(const std::string& name) {
    ui::ViewType t = ui::FindViewType(name);
    return t != nullptr && ViewManager::GetInstance().IsShow(t);
  }
  // Ends the speech the fake engine is speaking, as the host reports it on the next frame.
  void FinishSpeech() {
    speech->QueueFinish();
    engine::Engine::RunFrame();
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

  // The lines of the record that start with one of `kinds` ("[speech", "cue(", "role(", ...),
  // in order, each spoken one without the note of what it cut off; the record is emptied.
  std::vector<std::string> Take(std::initializer_list<const char*> kinds) {
    std::vector<std::string> out;
    for (std::string c : calls) {
      bool wanted = false;
      for (const char* k : kinds) wanted = wanted || c.rfind(k, 0) == 0;
      if (!wanted) continue;
      if (auto cut = c.find(" (interrupts: "); cut != std::string::npos) c.erase(cut);
      out.push_back(c);
    }
    calls.clear();
    return out;
  }
  // The strings table with just these texts.
  static void SetStrings(const std::vector<std::pair<int, std::string>>& texts) {
    std::vector<cfg::Strings> rows;
    for (const auto& [id, content] : texts) {
      cfg::Strings row;
      row.id = id;
      row.content = content;
      rows.push_back(row);
    }
    cfg::Strings::Load(tools::TableWriter::Write(rows));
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
  shelltest::RecordingAudioBackend* backend = nullptr;
  shelltest::RecordingSpeechEngine* speech = nullptr;
  TTSController* tts = nullptr;
  AudioController* ac = nullptr;
  std::shared_ptr<shelltest::FakeWorld> world;
  std::shared_ptr<shelltest::FakeBattle> battle;
  std::shared_ptr<shelltest::FakeStory> story;
  // The fakes above in the hub, with the role that stands on the fake world's map.
  struct Fakes {
    Fakes(std::shared_ptr<shelltest::FakeWorld> w, std::shared_ptr<shelltest::FakeBattle> b,
          std::shared_ptr<shelltest::FakeStory> s)
        : world(testsupport::kUse, w),
          role(w),
          battle(testsupport::kUse, b),
          plot(testsupport::kUse, s),
          guide(testsupport::kUse, s) {}
    testsupport::FakeProvider<hub::IWorld, shelltest::FakeWorld> world;
    testsupport::FakeProvider<hub::IRole, shelltest::FakeRole> role;
    testsupport::FakeProvider<hub::IBattle, shelltest::FakeBattle> battle;
    testsupport::FakeProvider<hub::IPlot, shelltest::FakeStory> plot;
    testsupport::FakeProvider<hub::IGuide, shelltest::FakeStory> guide;
  };
  std::optional<Fakes> fakes;
  std::unique_ptr<shelltest::AnnouncementRecorder> announcements;
  std::filesystem::path root;
  engine::Event<ui::ViewType>::Token shownToken = 0, hiddenToken = 0;
};
