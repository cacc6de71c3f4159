/*
 * Checks the recorder's level measurement on clips with known samples, and its capture cycle on a
 * fake microphone that is fed by hand. The recorder is not built here but looked up among the
 * scene roots the audio fixture leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestEnv.h"
#include "audio/Recorder.h"

namespace recorder_test {

namespace {

class RecorderTest : public AudioFixture {
 protected:
  Recorder* Find() {
    for (auto* r : engine::Engine::Roots())
      if (auto* rec = r->GetComponent<Recorder>()) return rec;
    return nullptr;
  }
};

TEST_F(RecorderTest, GainOfFullScaleSilenceAndEmptyClips) {
  Recorder* rec = Find();
  ASSERT_NE(rec, nullptr);
  auto full = engine::AudioClip::FromSamples("full", 1, 8000, std::vector<float>(8000, 1.f));
  auto g = rec->GetGainParam(full);
  ASSERT_TRUE(g);
  // Levels are 20 * log10(sample * 65536), so a sample of 1 gives 96.33.
  EXPECT_NEAR(g->maxDb, 96.33f, 0.01f);
  EXPECT_NEAR(g->avgDb, 96.33f, 0.01f);
  // Silence and an empty clip read as the lowest level, 0, never minus infinity or not a
  // number (the levels go to the server as numbers); so does a mean below one step.
  auto silent = engine::AudioClip::FromSamples("silent", 1, 8000, std::vector<float>(800, 0.f));
  g = rec->GetGainParam(silent);
  EXPECT_EQ(g->maxDb, 0.f);
  EXPECT_EQ(g->avgDb, 0.f);
  auto empty = engine::AudioClip::FromSamples("empty", 1, 8000, {});
  g = rec->GetGainParam(empty);
  EXPECT_EQ(g->maxDb, 0.f);
  EXPECT_EQ(g->avgDb, 0.f);
  std::vector<float> click(8000, 0.f);
  click[0] = 1.f / 32768.f;
  g = rec->GetGainParam(engine::AudioClip::FromSamples("click", 1, 8000, click));
  // The single sample scales to 2, and 20 * log10(2) is 6.02. Spread over 8000 samples the mean is
  // 0.00025, whose logarithm is negative, so the average is held at 0.
  EXPECT_NEAR(g->maxDb, 6.02f, 0.01f);
  EXPECT_EQ(g->avgDb, 0.f);
  EXPECT_FALSE(rec->GetGainParam(nullptr));
}

TEST_F(RecorderTest, StartEndsARunningCaptureAndStopReturnsTheClip) {
  auto* mic = new engine::MicrophoneFake();
  // Ownership passes to the installed slot; the raw pointer stays usable for feeding and counting
  // while this microphone is installed.
  engine::Microphone::Install(std::unique_ptr<engine::Microphone>(mic));
  Recorder* rec = Find();
  rec->StartRecord(2, 8000);
  mic->Feed(std::vector<float>(4000, 0.5f));
  rec->StartRecord(2, 8000);
  EXPECT_EQ(mic->Ends(), 1);
  mic->Feed(std::vector<float>(8000, -0.25f));
  auto clip = rec->StopRecord();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate, 8000);
  // The clip keeps the full 2 s, 16000 frames, though only 8000 were fed after the restart. The
  // unfed half counts as silence: the peak magnitude is 0.25 and the mean 0.125.
  EXPECT_EQ(clip->Frames(), 16000u);
  EXPECT_FALSE(mic->IsRecording());
  auto g = rec->GetGainParam(clip);
  EXPECT_NEAR(g->maxDb, 20 * std::log10(0.25f * 65536), 0.01f);
  EXPECT_NEAR(g->avgDb, 20 * std::log10(0.125f * 65536), 0.01f);
}

}  // namespace

}  // namespace recorder_test
