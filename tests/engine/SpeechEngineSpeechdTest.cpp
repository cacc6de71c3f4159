// The speech-dispatcher engine against a real speech-dispatcher that the test starts (private
// configuration and socket, espeak-ng output module, no sound card needed), and the choice of
// an engine by name. Skipped, with the reason, where speech-dispatcher cannot start.

#include <gtest/gtest.h>
#include <libspeechd.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SpeechEngine.h"
#include "engine/SpokenDuration.h"
#include "support/SpeechdServer.h"

namespace speech_engine_speechd_test {

namespace {

using namespace std::chrono_literals;

// Connects an engine to the test's own server over its socket and gathers the reports: finished
// keeps the ids in the order they ended, progress the percentages for each id. The engine is given
// a function that posts to queue rather than running the report on the spot, so reports arrive
// while WaitFor drains it.
class SpeechdEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    // A skip leaves SetUp here and the test body is not run, but TearDown still is; its reset does
    // nothing on the null speech.
    if (!server.Start()) GTEST_SKIP() << "speech-dispatcher cannot start here: " << server.Why();
    engine::SpeechdOptions options;
    options.socketPath = server.SocketPath();
    std::string error;
    speech = engine::MakeSpeechdSpeechEngine(
        options, [this](std::function<void()> fn) { queue.Post(std::move(fn)); }, &error);
    ASSERT_TRUE(speech) << error;
    speech->SetListener({[this](const std::string& id) { finished.push_back(id); },
                         [this](const std::string& id, int p) { progress[id].push_back(p); }});
    ASSERT_TRUE(speech->Init("", 5, 0));
  }
  void TearDown() override { speech.reset(); }  // before the server ends

  // Runs the posted reports and the engine's pump, as the frame loop does, until pred holds;
  // false after a generous deadline.
  bool WaitFor(const std::function<bool()>& pred) {
    auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (queue.Drain() == 0) std::this_thread::sleep_for(2ms);  // poll interval
      speech->Pump();
    }
    return true;
  }
  bool Finished(const std::string& id) {
    return std::find(finished.begin(), finished.end(), id) != finished.end();
  }

  testsupport::SpeechdServer server;  // first: ends last
  testsupport::PostQueue queue;
  // finished and progress are declared later, so they would be destroyed before this member. The
  // reset in TearDown ends the engine while everything its callbacks reach still exists.
  std::unique_ptr<engine::SpeechEngine> speech;
  std::vector<std::string> finished;
  std::map<std::string, std::vector<int>> progress;
};

TEST_F(SpeechdEngineTest, AnUtteranceReportsItsBeginItsProgressAndItsEndOnce) {
  speech->Speak("Welcome to the world. This sentence is long enough for a few marks & more.",
                "2016818");
  EXPECT_TRUE(speech->IsSpeaking());
  EXPECT_TRUE(finished.empty());  // nothing is reported from inside Speak
  ASSERT_TRUE(WaitFor([&] { return Finished("2016818"); }));
  EXPECT_FALSE(speech->IsSpeaking());
  speech->Speak("Next.", "2016819");
  ASSERT_TRUE(WaitFor([&] { return Finished("2016819"); }));
  EXPECT_EQ(finished, (std::vector<std::string>{"2016818", "2016819"}));
  const auto& p = progress["2016818"];
  // Three is the least that can hold 0, a value between and 100; the assertion also keeps front()
  // and back() off an empty vector.
  ASSERT_GE(p.size(), 3u);
  EXPECT_EQ(p.front(), 0);
  EXPECT_EQ(p.back(), 100);
  EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
  // The index marks arrived as progress within the sentence.
  EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](int v) { return v > 0 && v < 100; }));
}

TEST_F(SpeechdEngineTest, AStoppedOrReplacedUtteranceIsNotReported) {
  speech->Speak("The first sentence is replaced before it is heard to its end.", "a");
  // Nothing drains the queue between these calls, so a report for the first sentence that was
  // already posted must still be dropped when it is run later.
  speech->Speak("The second one.", "b");
  ASSERT_TRUE(WaitFor([&] { return Finished("b"); }));
  speech->Speak("The third sentence is stopped.", "c");
  speech->Stop();
  EXPECT_FALSE(speech->IsSpeaking());
  speech->Speak("The fourth.", "d");
  ASSERT_TRUE(WaitFor([&] { return Finished("d"); }));
  EXPECT_EQ(finished, (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(progress.count("a") + progress.count("c"), 0u);
}

TEST_F(SpeechdEngineTest, SpeechCutByAnotherClientIsReportedFinished) {
  std::string text;
  // About 7000 characters (150 times 47), so the voice is still busy when the other client
  // cancels.
  for (int i = 0; i < 150; ++i) text += "A long announcement that keeps the voice busy. ";
  speech->Speak(text, "long");
  ASSERT_TRUE(WaitFor([&] { return !progress["long"].empty(); }));  // it has begun
  SPDConnectionAddress address{};
  address.method = SPD_METHOD_UNIX_SOCKET;
  std::string socket = server.SocketPath();
  address.unix_socket_name = socket.data();
  char* error = nullptr;
  // The 0 turns autospawn off: the client must join the running server and not start another.
  SPDConnection* other = spd_open2("other", "test", nullptr, SPD_MODE_SINGLE, &address, 0, &error);
  std::free(error);
  ASSERT_NE(other, nullptr);
  // Unlike Stop, this is a cancel the engine did not ask for. It must still report the end, or a
  // caller waiting for it would wait forever.
  spd_cancel_all(other);
  spd_close(other);
  ASSERT_TRUE(WaitFor([&] { return Finished("long"); }));
  EXPECT_LT(progress["long"].back(), 100);  // cut, not ended
  speech->Speak("After.", "after");
  ASSERT_TRUE(WaitFor([&] { return Finished("after"); }));
  EXPECT_EQ(finished, (std::vector<std::string>{"long", "after"}));
}

TEST_F(SpeechdEngineTest, SpeedAndVoiceChangesKeepItSpeaking) {
  for (int speed : {1, 10, 5}) {
    speech->SetSpeed(speed);
    speech->SetSpeaker(speed == 10 ? 1 : 0);
    std::string id = "speed" + std::to_string(speed);
    speech->Speak("Speed " + std::to_string(speed) + ".", id);
    ASSERT_TRUE(WaitFor([&] { return Finished(id); })) << speed;
  }
}

TEST(SpeechdRateTest, TheMiddleSpeedIsThePlayersOwnRate) {
  struct Case {
    int speed, base, rate;
  };
  // Each step away from 5 is worth 12: speed 1 gives (1 - 5) * 12 = -48 and speed 10 gives 60.
  // Speeds are held to 1..10 first, so 15 acts as 10; the sum with the base is then held to
  // -100..100, as in 80 + 60 = 140, which becomes 100.
  const Case cases[] = {{5, 0, 0},   {5, 30, 30}, {1, 0, -48},   {10, 0, 60},
                        {0, 0, -48}, {15, 0, 60}, {10, 80, 100}, {1, -90, -100}};
  for (const auto& c : cases)
    EXPECT_EQ(engine::SpeechdRateForSpeed(c.speed, c.base), c.rate) << c.speed << " " << c.base;
}

TEST(SpeechdRateTest, TheEspeakModuleRateRunsThroughItsThreeDefaultRates) {
  // What the spoken-length estimate takes for this engine: 80, 170 and 449 words per minute at
  // -100, 0 and 100, straight lines between.
  const std::pair<int, int> cases[] = {{-100, 80}, {-48, 127}, {0, 170},  {60, 337},
                                       {100, 449}, {250, 449}, {-250, 80}};
  // For -48: 170 - 48 * 90 / 100 = 126.8, rounded to 127. For 60: 170 + 60 * 279 / 100 = 337.4,
  // rounded to 337. Rates beyond 100 either way take the end value.
  for (const auto& [rate, wpm] : cases) EXPECT_EQ(engine::SpeechdEspeakRate(rate), wpm) << rate;
}

TEST(SpeechEngineChoiceTest, EachNameGivesItsEngineOrTheNextThatStarts) {
  engine::Log::SetMuted(true);
  auto post = [](std::function<void()>) {};
  struct Case {
    const char* engine;
    const char* chosen;
  };
  // No server listens on this socket, so speech-dispatcher is never reached. ("speechd" by
  // name would start the desktop's own server, which a test must not do.)
  const Case cases[] = {
      {"none", "none"}, {"espeak", "espeak"}, {"auto", "espeak"}, {"bogus", "espeak"}};
  // "none" gives an engine object too, not null; "auto" and an unknown name both end up at espeak
  // here.
  for (const auto& c : cases) {
    engine::SpeechEngineChoice choice;
    choice.engine = c.engine;
    choice.speechdSocket = "/nonexistent/speech.sock";
    std::string chosen;
    auto made = engine::MakeSpeechEngine(choice, post, &chosen);
    ASSERT_TRUE(made) << c.engine;
    EXPECT_EQ(chosen, c.chosen) << c.engine;
  }
  std::string error;
  engine::SpeechdOptions options;
  options.socketPath = "/nonexistent/speech.sock";
  // Asked for directly, this engine has no fallback: the result is empty and the reason is in
  // error.
  EXPECT_FALSE(engine::MakeSpeechdSpeechEngine(options, post, &error));
  EXPECT_FALSE(error.empty());
}

TEST(SpeechEngineChoiceTest, TheSilentEngineFinishesWhenTheTextWouldHaveBeenSaid) {
  auto& clock = engine::Clock::UseFakeClock();
  auto silent = engine::MakeSilentSpeechEngine();
  std::vector<std::string> events;
  silent->SetListener({[&](const std::string& id) { events.push_back("finish " + id); },
                       [&](const std::string& id, int p) {
                         events.push_back("progress " + id + " " + std::to_string(p));
                       }});
  silent->Init("", 5, 0);
  silent->Speak("你好世界", "1");  // four syllables at speed 5: about a second
  const double seconds =
      engine::SpokenMilliseconds("你好世界", engine::EspeakRateForSpeed(5)) / 1000.0;
  EXPECT_GT(seconds, 0.75);
  // Stops 0.05 s short of the estimated end; the later step of 0.1 s goes 0.05 s past it, so the
  // finish is pinned to that window.
  clock.AdvanceReal(seconds - 0.05);
  silent->Pump();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(silent->IsSpeaking());
  clock.AdvanceReal(0.1);
  silent->Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"progress 1 100", "finish 1"}));
  silent->Speak("stopped", "2");
  silent->Stop();
  clock.AdvanceReal(10);
  silent->Pump();
  EXPECT_EQ(events.size(), 2u);
  // The fake clock is shared state; left in place, it would also drive the tests that follow.
  engine::Clock::Reset();
}

}  // namespace

}  // namespace speech_engine_speechd_test
