#pragma once
// Recorder: captures the default microphone into a clip and measures how loud it was. The
// battle's shouted attack records BATTLE_GAIN_TIME_SHOUT seconds at 8000 Hz, stops, and sends
// the peak and mean levels of GetGainParam. A component on the hidden object of the scene
// controllers; unrelated to voice messages. Main thread only.

#include <memory>
#include <optional>

#include "engine/AudioClip.h"
#include "engine/Component.h"

struct GainParam {
  float maxDb = 0;
  float avgDb = 0;
};

class Recorder : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> mRecordClip;

  void StartRecord(int lengthSec, int frequency);
  std::shared_ptr<engine::AudioClip> StopRecord();
  // Nothing for no clip. The levels are 20 * log10(amplitude * 65536) of the largest and of the
  // mean absolute sample; an amplitude below 1/65536 (a silent or empty clip) reads as 0.
  std::optional<GainParam> GetGainParam(const std::shared_ptr<const engine::AudioClip>& clip) const;
  static float Level(float amplitude);

 protected:
  void Tick() override;
};
