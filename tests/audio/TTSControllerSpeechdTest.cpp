// The speech controller over the speech-dispatcher engine, against a real speech-dispatcher
// that the test starts: refusals, interruptions, delayed speech, sound markers and finish
// callbacks work as over any engine, with the server's reports reaching the main thread
// through the main-thread queue. Skipped, with the reason, where speech-dispatcher cannot
// start.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestEnv.h"
#include "engine/MainThreadChanger.h"
#include "support/SpeechdServer.h"

namespace tts_controller_speechd_test {

namespace {

class TTSControllerSpeechdTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    if (!server.Start()) GTEST_SKIP() << "speech-dispatcher cannot start here: " << server.Why();
    engine::SpeechdOptions options;
    options.socketPath = server.SocketPath();
    std::string error;
    auto speechd = engine::MakeSpeechdSpeechEngine(
        options,
        [](std::function<void()> fn) { MainThreadChanger::Ins().AddMainThreadFunc(std::move(fn)); },
        &error);
    ASSERT_TRUE(speechd) << error;
    speech = nullptr;  // the fake goes
    engine::SpeechEngine::Install(std::move(speechd));
    // The host's speech object is made again, so that it reports from the new engine.
    AndroidSDKInterface::Reset();
    engine::Engine::AddFrameService([] { MainThreadChanger::Ins().Update(); });
  }
  void TearDown() override {
    AudioFixture::TearDown();  // the engine ends before the server
    MainThreadChanger::Reset();
  }

  // Runs frames until pred holds; false after a generous deadline.
  bool FramesUntil(const std::function<bool()>& pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // poll interval
    }
    return true;
  }

  testsupport::SpeechdServer server;
};

TEST_F(TTSControllerSpeechdTest, RefusalsInterruptionsAndFinishesHoldOverSpeechDispatcher) {
  std::vector<std::string> finishes;
  auto track = [&](const TTSInfoPtr& info) {
    info->OnFinish = [&](const TTSInfoPtr& i) {
      finishes.push_back(i->text + (i->succeed ? "" : " (refused)"));
    };
  };
  auto first = tts->Synthesis("The first line is long and is cut off by the second.",
                              TTSController::More);
  track(first);
  auto refused = tts->Synthesis("Refused.", TTSController::Normal);
  track(refused);
  EXPECT_FALSE(refused->succeed);
  auto second = tts->Synthesis("The second line.", TTSController::Most);
  track(second);
  EXPECT_TRUE(first->finished);  // interrupted, at once
  auto wait = second->Wait();
  ASSERT_TRUE(FramesUntil([&] { return second->finished; }));
  EXPECT_TRUE(wait.Done());
  EXPECT_FALSE(tts->IsSpeaking());
  auto third = tts->Synthesis("Third, after its delay.", 300, TTSController::Normal, false);
  track(third);
  ASSERT_TRUE(FramesUntil([&] { return third->finished; }));
  Frames(2);
  EXPECT_EQ(finishes, (std::vector<std::string>{
                          "The first line is long and is cut off by the second.",
                          "Refused. (refused)", "The second line.", "Third, after its delay."}));
}

TEST_F(TTSControllerSpeechdTest, MarkersSoundAsTheVoiceReachesThem) {
  std::vector<std::string> progress;
  AudioEvent::OnTTSProgressChanged.Add([&](const std::string& p) { progress.push_back(p); });
  auto info = tts->Synthesis("One two three four five #5# six seven eight nine ten.",
                             TTSController::Normal);
  ASSERT_EQ(tts->PendingEffects().size(), 1u);
  ASSERT_TRUE(FramesUntil([&] { return info->finished; }));
  EXPECT_TRUE(tts->PendingEffects().empty());
  // The sound was loaded to play (it may have ended since) ...
  EXPECT_TRUE(std::any_of(loads.begin(), loads.end(), [](const auto& t) {
    return t->path.find("/s5.ab|") != std::string::npos;
  }));
  // ... and the voice reported positions within the sentence, so markers sound on time.
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [&](const std::string& p) {
    return p != info->id + "_0" && p != info->id + "_100" && p.rfind(info->id + "_", 0) == 0;
  }));
}

}  // namespace

}  // namespace tts_controller_speechd_test
