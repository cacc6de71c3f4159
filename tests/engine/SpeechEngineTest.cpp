#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/SpeechEngine.h"

namespace speech_engine_test {

namespace {

// The main-thread queue of these tests: the synthesiser thread posts here; the test runs what
// was posted, waiting (with a generous time-out) until what it expects has arrived.
class Posted {
 public:
  engine::MainThreadPost Post() {
    return [this](std::function<void()> fn) {
      {
        std::lock_guard lock(mMutex);
        mQueue.push_back(std::move(fn));
      }
      mArrived.notify_all();
    };
  }
  // Runs posted reports until done() holds; false after 20 s without it.
  bool RunUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      std::vector<std::function<void()>> ready;
      {
        std::unique_lock lock(mMutex);
        if (!mArrived.wait_until(lock, deadline, [&] { return !mQueue.empty(); })) return false;
        ready.swap(mQueue);
      }
      for (auto& fn : ready) fn();
    }
    return true;
  }

 private:
  std::mutex mMutex;
  std::condition_variable mArrived;
  std::vector<std::function<void()>> mQueue;
};

class SpeechEngineEspeakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    auto backend = std::make_unique<engine::AudioBackendFake>([this] { return now; });
    fake = backend.get();
    engine::AudioBackend::Install(std::move(backend));
    speech = engine::MakeEspeakSpeechEngine({}, posted.Post());
    speech->SetListener({[this](const std::string& id) { events.push_back("finish " + id); },
                         [this](const std::string& id, int p) {
                           events.push_back("progress " + id + " " + std::to_string(p));
                         }});
    ASSERT_TRUE(speech->Init("", 5, 0));
  }
  void TearDown() override {
    speech.reset();
    engine::AudioBackend::Reset();
  }
  // Waits until the last Speak's synthesis has ended.
  bool Synthesised() {
    return posted.RunUntil([this] { return speech->LastUtteranceLength() >= 0; });
  }
  // The pieces streamed to the voice's source.
  const std::vector<engine::AudioClipPtr>& Pieces() {
    return fake->Find(speech->Source()->BackendId())->pieces;
  }

  double now = 0;
  engine::AudioBackendFake* fake = nullptr;
  Posted posted;
  std::unique_ptr<engine::SpeechEngine> speech;
  std::vector<std::string> events;
};

TEST_F(SpeechEngineEspeakTest, AChineseSentenceStreamsAsSamplesAndFinishes) {
  speech->Speak("欢迎来到武林世界", "2016818");
  EXPECT_TRUE(speech->IsSpeaking());
  // Speak only hands the text over: nothing is reported or heard from inside it.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(speech->LastUtteranceLength(), -1);
  EXPECT_TRUE(Pieces().empty());
  ASSERT_TRUE(Synthesised());
  double length = speech->LastUtteranceLength();
  // Eight characters at speed 5: about 250 ms each.
  EXPECT_GT(length, 8 * 0.25 * 0.7);
  EXPECT_LT(length, 8 * 0.25 * 1.4);
  EXPECT_GE(speech->LastFirstSampleLatency(), 0);
  auto streamed = [&] {
    double seconds = 0;
    for (const auto& piece : Pieces()) seconds += piece->Length();
    return seconds;
  };
  // The voice gets about a second ahead of what it plays, the rest as it plays.
  EXPECT_GE(streamed(), 1.0);
  EXPECT_LT(streamed(), length);
  float peak = 0;
  for (const auto& piece : Pieces())
    for (float s : piece->samples) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.05f);
  EXPECT_TRUE(speech->Source()->IsPlaying());
  now = length / 2;
  speech->Pump();
  EXPECT_NEAR(streamed(), length, 1e-3);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().rfind("progress 2016818 ", 0), 0u);
  int half = std::stoi(events.back().substr(17));
  EXPECT_GT(half, 20);
  EXPECT_LT(half, 80);
  now = length + 0.1;
  speech->Pump();
  EXPECT_EQ(events.back(), "finish 2016818");
  EXPECT_FALSE(speech->IsSpeaking());
}

TEST_F(SpeechEngineEspeakTest, AStoppedOrReplacedUtteranceIsNotReportedNorHeard) {
  speech->Speak("第一句", "1");
  speech->Speak("第二句", "2");
  ASSERT_TRUE(Synthesised());
  // Only the second line reached the voice: whatever the first one made was dropped.
  ASSERT_FALSE(Pieces().empty());
  for (const auto& piece : Pieces()) EXPECT_EQ(piece->name, Pieces().front()->name);
  now = 10;
  speech->Pump();
  EXPECT_EQ(events.back(), "finish 2");
  events.clear();
  // A long notice stopped at once, then a short line: the notice's synthesis is cancelled and
  // nothing of it is heard or reported (its reports would have come before the short line's).
  std::string notice;
  for (int i = 0; i < 200; ++i) notice += "欢迎来到武林世界。";
  speech->Speak(notice, "3");
  speech->Stop();
  EXPECT_FALSE(speech->IsSpeaking());
  speech->Speak("第四句", "4");
  ASSERT_TRUE(Synthesised());
  EXPECT_LT(speech->LastUtteranceLength(), 5);
  for (const auto& piece : Pieces()) EXPECT_EQ(piece->name, Pieces().front()->name);
  now = 20;
  speech->Pump();
  EXPECT_EQ(events.back(), "finish 4");
  for (const auto& e : events) EXPECT_EQ(e.find(" 3"), std::string::npos) << e;
}

// A frame held up for longer than the voice had queued (a long load): the voice ran dry with the
// rest of the line waiting. The next frame hands it the rest, and the line goes on to its end
// instead of being reported finished where the voice stopped.
TEST_F(SpeechEngineEspeakTest, AVoiceThatRanDryGoesOnWithTheRestOfTheLine) {
  speech->Speak("欢迎来到武林世界", "7");
  ASSERT_TRUE(Synthesised());
  const double length = speech->LastUtteranceLength();
  double queued = 0;
  for (const auto& piece : Pieces()) queued += piece->Length();
  ASSERT_LT(queued + 0.1, length);  // the last part of the line is still waiting
  now = queued + 0.2;
  EXPECT_FALSE(speech->Source()->IsPlaying());  // the voice ran dry
  speech->Pump();
  EXPECT_TRUE(speech->IsSpeaking());
  EXPECT_TRUE(speech->Source()->IsPlaying());
  for (const auto& e : events) EXPECT_NE(e, "finish 7");
  // The rest takes its own time from the restart, frame by frame.
  const double restart = now;
  while (speech->IsSpeaking() && now < restart + length + 1) {
    now += 1.0 / 30;
    speech->Pump();
  }
  EXPECT_EQ(events.back(), "finish 7");
  EXPECT_GE(now, restart + (length - queued) - 0.05);
}

TEST(EspeakRateTest, FasterSpeedsGiveShorterSpeech) {
  EXPECT_LT(engine::EspeakRateForSpeed(1), engine::EspeakRateForSpeed(5));
  EXPECT_LT(engine::EspeakRateForSpeed(5), engine::EspeakRateForSpeed(10));
  EXPECT_EQ(engine::EspeakRateForSpeed(0), engine::EspeakRateForSpeed(1));
}

}  // namespace

}  // namespace speech_engine_test
