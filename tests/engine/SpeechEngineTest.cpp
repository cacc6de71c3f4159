#include <gtest/gtest.h>

#include <cmath>

#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/SpeechEngine.h"

namespace {

TEST(SpeechEngineEspeakTest, AChineseSentenceComesOutAsSamplesAndFinishes) {
  engine::Log::SetMuted(true);
  double now = 0;
  engine::AudioBackend::Install(std::make_unique<engine::AudioBackendFake>([&] { return now; }));
  {
    auto engine = engine::MakeEspeakSpeechEngine();
    std::vector<std::string> events;
    engine->SetListener({[&](const std::string& id) { events.push_back("finish " + id); },
                         [&](const std::string& id, int p) {
                           events.push_back("progress " + id + " " + std::to_string(p));
                         }});
    ASSERT_TRUE(engine->Init("", 5, 0));
    engine->Speak("欢迎来到武林世界", "2016818");
    EXPECT_TRUE(engine->IsSpeaking());
    EXPECT_TRUE(events.empty());  // nothing is reported from inside Speak
    double length = engine->LastUtteranceLength();
    // Eight characters at speed 5: about 250 ms each.
    EXPECT_GT(length, 8 * 0.25 * 0.7);
    EXPECT_LT(length, 8 * 0.25 * 1.4);
    EXPECT_GE(engine->LastFirstSampleLatency(), 0);
    ASSERT_NE(engine->Source(), nullptr);
    ASSERT_NE(engine->Source()->Clip(), nullptr);
    float peak = 0;
    for (float s : engine->Source()->Clip()->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f);
    now = length / 2;
    engine->Pump();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().rfind("progress 2016818 ", 0), 0u);
    now = length + 0.1;
    engine->Pump();
    EXPECT_EQ(events.back(), "finish 2016818");
    EXPECT_FALSE(engine->IsSpeaking());
  }
  engine::AudioBackend::Reset();
}

TEST(SpeechEngineEspeakTest, AStoppedOrReplacedUtteranceIsNotReported) {
  engine::Log::SetMuted(true);
  double now = 0;
  engine::AudioBackend::Install(std::make_unique<engine::AudioBackendFake>([&] { return now; }));
  {
    auto engine = engine::MakeEspeakSpeechEngine();
    std::vector<std::string> finished;
    engine->SetListener({[&](const std::string& id) { finished.push_back(id); }, nullptr});
    ASSERT_TRUE(engine->Init("", 5, 0));
    engine->Speak("第一句", "1");
    engine->Speak("第二句", "2");
    now = 10;
    engine->Pump();
    EXPECT_EQ(finished, std::vector<std::string>{"2"});
    engine->Speak("第三句", "3");
    engine->Stop();
    now = 20;
    engine->Pump();
    EXPECT_EQ(finished, std::vector<std::string>{"2"});
  }
  engine::AudioBackend::Reset();
}

TEST(SpeechEngineEspeakTest, FasterSpeedsGiveShorterSpeech) {
  EXPECT_LT(engine::EspeakRateForSpeed(1), engine::EspeakRateForSpeed(5));
  EXPECT_LT(engine::EspeakRateForSpeed(5), engine::EspeakRateForSpeed(10));
  EXPECT_EQ(engine::EspeakRateForSpeed(0), engine::EspeakRateForSpeed(1));
}

}  // namespace
