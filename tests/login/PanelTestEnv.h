#pragma once
// The fixture of the login library's panels: the view fixture (engine on the fake clock, view
// manager, layout bundles) plus the real speech controller on the headless speech engine, the
// strings the panels speak, the user settings on the test's data folder, and every spoken line
// recorded in order.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/AndroidSDKInterface.h"
#include "audio/AudioEvent.h"
#include "audio/TTSController.h"
#include "common/TableWriter.h"
#include "config/TextTables.h"
#include "engine/AndroidHost.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/SecretStore.h"
#include "engine/SpeechEngine.h"
#include "engine/SpeechEngineFake.h"
#include "engine/SpokenLines.h"
#include "engine/ui/UIControls.h"
#include "hub/Hub.h"
#include "login/LoginViews.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "shell/SpokenPanel.h"
#include "ui/UiTestEnv.h"

class PanelTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Clock().SetFrameStep(0);
    ResetPanels();
    speech = new engine::SpeechEngineFake();
    engine::SpeechEngine::Install(std::unique_ptr<engine::SpeechEngine>(speech));
    // A host interface that an earlier test made without a host would hold no speech object.
    engine::AndroidHost::Reset();
    AndroidSDKInterface::Reset();
    engine::AndroidHost::Instance().InstallDesktopHost();
    AndroidSDKInterface::Instance().Init();
    AudioEvent::JoinHostSpeechReports();
    TTSController::UseSavedVoice(5, 0);
    engine::Engine::AddFrameService([] {
      engine::SpeechEngine::Get().Pump();
      engine::AndroidHost::Instance().Pump();
    });
    auto* go = engine::SceneObject::CreateHiddenPersistent("TTSController");
    tts = &go->AddComponent<TTSController>();
    engine::SpokenLines::SetSink([this](const std::string& line) { lines.push_back(line); });
    ui::ViewRegistry views;
    login::RegisterViews(views);
    Pump(1);
  }

  void TearDown() override {
    engine::SpokenLines::SetSink(nullptr);
    UiTest::TearDown();
    ResetPanels();
    engine::AndroidHost::Reset();
    AndroidSDKInterface::Reset();
    engine::SpeechEngine::Reset();
    AudioEvent::Reset();
    TTSController::ResetSavedVoice();
  }

  // Lets the real clock stand the given seconds past the end of the panel's last tip and the
  // frames see it (a tip repeats after quiet).
  void QuietAfterTip(const shell::SpokenPanel& panel, double seconds, int frames = 2) {
    Clock().SetReal(panel.LastTipsTime() + seconds);
    Pump(frames);
  }

  static void ResetPanels() {
    OnlineMgr::Reset();
    OnlineEvent::Reset();
    ProjectUtils::Reset();
    hub::Hub::Reset();
    Settings::Reset();
    engine::Preferences::Reset();
    engine::SecretStore::Reset();
    cfg::Strings::Reset();
    engine::Input::Reset();
  }

  void SetStrings(const std::vector<std::pair<int, std::string>>& texts) {
    std::vector<cfg::Strings> rows;
    for (const auto& [id, content] : texts) {
      cfg::Strings row;
      row.id = id;
      row.content = content;
      rows.push_back(row);
    }
    cfg::Strings::Load(tools::TableWriter::Write(rows));
  }

  // The printed speech lines since the last call, without the note of what each cut off.
  std::vector<std::string> Said() {
    std::vector<std::string> out;
    for (std::string l : lines) {
      auto cut = l.find(" (interrupts: ");
      if (cut != std::string::npos) l.erase(cut);
      out.push_back(l);
    }
    lines.clear();
    return out;
  }

  // The player's gestures, each followed by `frames` frames.
  void DoubleTap(int frames = 1) {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(frames);
  }
  void Swipe(engine::SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Pump(1);
  }
  // How often the host's method was called.
  int HostCalls(const std::string& method) {
    int n = 0;
    for (const auto& c : engine::AndroidHost::Instance().Calls()) n += c.method == method;
    return n;
  }

  // Ends the utterance the speech engine is saying, as the host reports it.
  void FinishSpeech() {
    speech->QueueFinish();
    Pump(2);
  }

  engine::SpeechEngineFake* speech = nullptr;
  TTSController* tts = nullptr;
  std::vector<std::string> lines;
};
