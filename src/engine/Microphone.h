// Microphone: capture of the default microphone into a clip.
//
// Start begins a capture into a clip of lengthSec seconds at the given rate (mono), without
// looping: once the clip is full, further input is dropped. End stops the capture; the clip
// keeps what was captured, the rest silent. Pump (once per frame) moves captured samples into
// the clip. Implementations: MicrophoneOpenAL (OpenAL capture; without a capture device the
// capture stays silent and a line is logged), MicrophoneFile (the samples of a sound file, for
// runs without a microphone and for tests that record something real) and MicrophoneFake
// (tests feed samples). Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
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
  // Samples captured into the clip of the running (or the last) capture; the rest of the clip
  // is silence that nobody said.
  virtual std::size_t Captured() const = 0;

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
  std::size_t Captured() const override { return mWritten; }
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

// The capture of a sound file (any format AudioClip::Decode reads): its channels mixed to mono
// and its rate converted to the capture's. In real time the samples arrive as the real-time
// clock moves on from Start (Pump moves them, End takes what is due), as a microphone would
// deliver them, and a capture longer than the file goes on in silence; otherwise the whole file is
// in the clip at Start and the capture is the file's length. A file longer than the clip is cut
// at the clip's end.
class MicrophoneFile : public Microphone {
 public:
  // `source` null: every capture stays silent.
  MicrophoneFile(AudioClipPtr source, bool realTime);
  // The microphone of a file; null (and a log line) when it cannot be read or decoded.
  static std::unique_ptr<MicrophoneFile> Open(const std::string& path, bool realTime = true);

  std::shared_ptr<AudioClip> Start(int lengthSec, int frequency) override;
  void End() override;
  bool IsRecording() const override { return mRecording; }
  void Pump() override;
  std::size_t Captured() const override { return mWritten; }

 private:
  void FeedUntil(std::size_t count);

  AudioClipPtr mSource;
  bool mRealTime;
  std::vector<float> mMono;  // the source at the running capture's rate
  std::shared_ptr<AudioClip> mClip;
  std::size_t mWritten = 0;
  double mStartTime = 0;
  bool mRecording = false;
};

}  // namespace engine
