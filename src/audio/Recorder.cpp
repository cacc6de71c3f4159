#include "audio/Recorder.h"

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
  float peak = -1.f;
  float sum = 0.f;
  for (int i = 0; i < n && static_cast<std::size_t>(i) < clip->samples.size(); ++i) {
    float a = std::fabs(clip->samples[static_cast<std::size_t>(i) * clip->channels]);
    if (a > peak) peak = a;
    sum += a;
  }
  GainParam g;
  g.maxDb = 20.f * std::log10(peak * 65536.f);
  g.avgDb = 20.f * std::log10(sum / static_cast<float>(n) * 65536.f);
  return g;
}
