// The file microphone: a sound file captured as a microphone would hear it, mixed to mono and
// brought to the capture's rate, in real time on the (fake) real-time clock or all at once; the
// wave writer that keeps the capture reads back as it was.

#include <gtest/gtest.h>

#include <vector>

#include "engine/AudioClip.h"
#include "engine/Clock.h"
#include "engine/Microphone.h"

namespace microphone_file_test {

namespace {

using engine::AudioClip;
using engine::MicrophoneFile;

// One second at 16000 Hz in stereo whose channels average to a ramp of the frame index.
engine::AudioClipPtr Source() {
  std::vector<float> samples;
  for (int i = 0; i < 16000; ++i) {
    const float v = static_cast<float>(i) / 16000.f;
    samples.push_back(v + 0.25f);
    samples.push_back(v - 0.25f);
  }
  return AudioClip::FromSamples("ramp", 2, 16000, std::move(samples));
}

TEST(MicrophoneFileTest, AllAtOnceTheCaptureIsTheFileMixedAndResampled) {
  MicrophoneFile mic(Source(), false);
  auto clip = mic.Start(3, 8000);
  EXPECT_EQ(mic.Captured(), 8000u) << "the file's second, not the clip's three";
  ASSERT_EQ(clip->samples.size(), 24000u);
  EXPECT_FLOAT_EQ(clip->samples[0], 0.f);
  EXPECT_NEAR(clip->samples[4000], 0.5f, 1e-4f) << "every second frame of the ramp";
  EXPECT_FLOAT_EQ(clip->samples[8000], 0.f) << "silence after the file";
}

TEST(MicrophoneFileTest, InRealTimeTheCaptureFollowsTheClockAndGoesOnInSilence) {
  engine::FakeClock& clock = engine::Clock::UseFakeClock();
  MicrophoneFile mic(Source(), true);
  auto clip = mic.Start(2, 8000);
  EXPECT_EQ(mic.Captured(), 0u);
  clock.AdvanceReal(0.25);
  mic.Pump();
  EXPECT_EQ(mic.Captured(), 2000u);
  clock.AdvanceReal(1.5);
  mic.End();
  EXPECT_EQ(mic.Captured(), 14000u) << "1.75 s heard, the last 0.75 s after the file";
  EXPECT_FALSE(mic.IsRecording());
  clock.AdvanceReal(1);
  mic.Pump();
  EXPECT_EQ(mic.Captured(), 14000u) << "nothing after the end";
  // The wave file of the capture holds what was heard.
  const std::vector<std::uint8_t> wave = AudioClip::EncodeWave16(*clip, mic.Captured());
  auto back = AudioClip::Decode(wave, "capture");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->sampleRate, 8000);
  EXPECT_EQ(back->channels, 1);
  ASSERT_EQ(back->Frames(), 14000u);
  EXPECT_NEAR(back->samples[4000], 0.5f, 1e-3f);
  engine::Clock::Reset();
}

TEST(MicrophoneFileTest, AFileThatCannotBeReadGivesNoMicrophone) {
  EXPECT_EQ(MicrophoneFile::Open("/nonexistent/voice.wav"), nullptr);
  MicrophoneFile silent(nullptr, false);
  silent.Start(1, 8000);
  EXPECT_EQ(silent.Captured(), 0u);
}

}  // namespace

}  // namespace microphone_file_test
