// Microphone: capture of the default microphone into a clip.
//
// Start begins a capture into a clip of lengthSec seconds at the given rate (mono), without
// looping: once the clip is full, further input is dropped. End stops the capture; the clip
// keeps what was captured, the rest silent. Pump (once per frame) moves captured samples into
// the clip. Implementations: MicrophoneOpenAL (OpenAL capture; without a capture device the
// capture stays silent and a line is logged) and MicrophoneFake (tests feed samples).
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

class Microphone {
 public:
  virtual ~Microphone() = default;
  // Ends a running capture, then starts a new one; returns the clip being filled.
  virtual std::shared_ptr<AudioClip> Start(int lengthSec, int frequency) = 0;
  virtual void End() = 0;
  virtual bool IsRecording() const = 0;
  virtual void Pump() = 0;

  static Microphone& Get();
  static void Install(std::unique_ptr<Microphone> mic);
  static void Reset();
};

std::unique_ptr<Microphone> MakeOpenALMicrophone();

class MicrophoneFake : public Microphone {
 public:
  std::shared_ptr<AudioClip> Start(int lengthSec, int frequency) override;
  void End() override;
  bool IsRecording() const override { return mRecording; }
  void Pump() override {}
  // Appends samples to the running capture (dropped when none runs or the clip is full).
  void Feed(const std::vector<float>& samples);
  int Starts() const { return mStarts; }
  int Ends() const { return mEnds; }

 private:
  std::shared_ptr<AudioClip> mClip;
  std::size_t mWritten = 0;
  bool mRecording = false;
  int mStarts = 0, mEnds = 0;
};

}  // namespace engine
