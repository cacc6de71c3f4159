#pragma once
// The fixture of the voice-message tests: the audio fixture, the controller with the fake kit
// and the fake clock driven by hand.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTestEnv.h"
#include "audio/VoiceEvent.h"
#include "audio/VoiceMessageController.h"
#include "support/FakeVoiceKit.h"

class VoiceFixture : public AudioFixture {
 protected:
  using Result = audio::VoiceKit::Result;
  static constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef";

  void SetUp() override {
    AudioFixture::SetUp();
    vmc = VoiceMessageController::Instance();
    ASSERT_NE(vmc, nullptr);
    auto k = std::make_unique<testsupport::FakeVoiceKit>();
    kit = k.get();
    vmc->SetKit(std::move(k));
    vmc->SetSettings({"123456789", kAppKey, "udp://voice.test:8700"});
    engine::Engine::SetFocus(true);
    engine::Clock::Fake()->SetFrameStep(0);
    uploads = VoiceEvent::OnUpload.Add([this](const std::string& id) { eventIds.push_back(id); });
  }

  void Start() {
    vmc->Init("device-1");
    ASSERT_TRUE(vmc->IsAvailable());
    kit->FinishKey(Result::Success);
    Tick();
    kit->calls.clear();
  }

  void Tick() { engine::Engine::RunFrame(); }
  // Lets real time pass, then runs a frame.
  void AfterReal(double seconds) {
    engine::Clock::Fake()->AdvanceReal(seconds);
    Tick();
  }

  // Records one message and stops it; the path the stop raised.
  std::string RecordOne() {
    std::string stopped = "none";
    auto token = VoiceEvent::OnStopRecord.Add([&](const std::string& p) { stopped = p; });
    vmc->StartRecord();
    vmc->StopRecord();
    VoiceEvent::OnStopRecord.Remove(token);
    return stopped;
  }

  bool Logged(const std::string& part) const {
    for (const auto& e : log->Entries())
      if (e.message.find(part) != std::string::npos) return true;
    return false;
  }

  VoiceMessageController* vmc = nullptr;
  testsupport::FakeVoiceKit* kit = nullptr;
  std::vector<std::string> eventIds;
  engine::Event<const std::string&>::Token uploads = 0;
};
