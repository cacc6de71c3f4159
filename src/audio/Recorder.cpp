#include "audio/Recorder.h"

#include <algorithm>
#include <cmath>

#include "engine/Microphone.h"

void Recorder::StartRecord(int lengthSec, int frequency) {
  engine::Microphone& mic = engine::Microphone::Get();
  mic.End();
  mRecordClip = mic.Start(lengthSec, frequency);
}

std::shared_ptr<engine::AudioClip> Recorder::StopRecord() {
  engine::Microphone::Get().End();
  return mRecordClip;
}

void Recorder::Tick() {
  engine::Microphone::Get().Pump();
}

std::optional<GainParam> Recorder::GetGainParam(
    const std::shared_ptr<const engine::AudioClip>& clip) const {
  if (!clip) return std::nullopt;
  float lengthSec = clip->Length();
  int n = static_cast<int>(lengthSec * static_cast<float>(clip->sampleRate));
  float peak = 0.f;
  float sum = 0.f;
  int read = 0;
  for (int i = 0; i < n && static_cast<std::size_t>(i) * clip->channels < clip->samples.size();
       ++i) {
    float a = std::fabs(clip->samples[static_cast<std::size_t>(i) * clip->channels]);
    if (a > peak) peak = a;
    sum += a;
    ++read;
  }
  const float mean = read > 0 ? sum / static_cast<float>(read) : 0.f;
  GainParam g;
  g.maxDb = Level(peak);
  g.avgDb = Level(mean);
  return g;
}

float Recorder::Level(float amplitude) {
  // Silence (and anything below one step of the scale) reads as the lowest level, 0, rather
  // than minus infinity: the level goes to the server as a number.
  return 20.f * std::log10(std::max(amplitude, 1.f / 65536.f) * 65536.f);
}
