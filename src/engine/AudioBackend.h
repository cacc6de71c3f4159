// AudioBackend: the sound device under the audio engine.
//
// A backend plays sources: each has a clip, a gain, a pitch, a loop flag and either a 2D
// placement (stereo pan, heard at the listener whatever its position) or a 3D placement (a
// world position, heard through linear roll-off between a minimum and a maximum distance).
// A source may carry a low-pass filter and a reverb. There is one listener.
//
// This layer knows nothing of mixer groups or of the audio table: the gain it receives is the
// final linear gain (the engine's AudioSource multiplies in the mixer group gain before it
// calls SetGain). Two implementations:
//   - AudioBackendOpenAL: OpenAL Soft with EFX. It opens the default device; without one, or
//     when asked, it opens a loopback device (ALC_SOFT_loopback) and renders into memory, so
//     tests and machines without a sound card run the same code and hear nothing.
//   - AudioBackendFake (engine/AudioBackendFake.h): records every call and plays clips on an
//     injected clock, for tests of the logic above it.
// Everything is called on the main thread.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

struct AudioVec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const AudioVec3&) const = default;
};

// The thirteen I3DL2 environmental reverb parameters, in this order: room (mB), room HF (mB),
// room LF (mB), decay time (s), decay HF ratio, reflections (mB), reflections delay (s),
// reverb (mB), reverb delay (s), HF reference (Hz), LF reference (Hz), diffusion (%),
// density (%).
struct ReverbParams {
  std::array<float, 13> values{};
  bool operator==(const ReverbParams&) const = default;
  // The neutral reverb: no room level, nothing heard.
  static ReverbParams Neutral();
};

class AudioBackend {
 public:
  using SourceId = int;

  virtual ~AudioBackend() = default;

  virtual SourceId CreateSource() = 0;
  virtual void DestroySource(SourceId id) = 0;
  virtual void SetClip(SourceId id, AudioClipPtr clip) = 0;
  virtual void Play(SourceId id) = 0;  // from the clip's start
  virtual void Stop(SourceId id) = 0;
  virtual bool IsPlaying(SourceId id) = 0;
  // Seconds played of the current pass (0 when stopped).
  virtual float PlaybackTime(SourceId id) = 0;
  virtual void SetGain(SourceId id, float gain) = 0;
  virtual void SetPitch(SourceId id, float pitch) = 0;
  virtual void SetLoop(SourceId id, bool loop) = 0;
  // spatial: false = 2D (pan -1 left .. 1 right), true = 3D at the given world position.
  virtual void SetSpatial(SourceId id, bool spatial) = 0;
  virtual void SetStereoPan(SourceId id, float pan) = 0;
  virtual void SetPosition(SourceId id, AudioVec3 pos) = 0;
  // Linear roll-off: full gain up to minDistance, silent from maxDistance on.
  virtual void SetRolloff(SourceId id, float minDistance, float maxDistance) = 0;
  virtual void SetDopplerLevel(SourceId id, float level) = 0;
  // Low-pass: cutoff in Hz, resonance q; enabled false removes it.
  virtual void SetLowPass(SourceId id, bool enabled, float cutoffHz, float q) = 0;
  // Reverb on the source; null removes it.
  virtual void SetReverb(SourceId id, const ReverbParams* params) = 0;
  virtual void SetListener(AudioVec3 pos, AudioVec3 forward, AudioVec3 up) = 0;

  // Streaming, for a voice that is still being made (synthesised speech): Queue appends a
  // piece of sound after what the source has queued. A source that is not playing starts with
  // the piece, and starts again with the next piece after it ran dry. SetClip, Play and Stop
  // end the stream and drop what is queued. PlaybackTime of a streamed source counts from the
  // start of the stream; IsPlaying is false while it has run dry.
  virtual void Queue(SourceId id, AudioClipPtr piece) = 0;

  // The frame's upkeep: a streamed source's played buffers are taken off its queue and buffers
  // no clip or source uses any more are freed. Called once per frame.
  virtual void Pump() {}
  // True when the backend renders into memory rather than to a sound card.
  virtual bool IsLoopback() const { return false; }
  // Loopback only: renders frames of interleaved stereo float samples at SampleRate(); false
  // for a device that renders itself (MakeOpenALSilentDevice).
  virtual bool Render(float* out, int frames) {
    (void)out;
    (void)frames;
    return false;
  }
  virtual int SampleRate() const { return 44100; }

  // The backend the engine plays through. Until one is installed this is a fake backend on
  // the steady clock, so code that plays sounds never finds none.
  static AudioBackend& Get();
  static void Install(std::unique_ptr<AudioBackend> backend);
  // Back to the default fake (tests).
  static void Reset();
};

// Makes the real backend: OpenAL on the default device, or a loopback device when loopback is
// asked for (rendered by whoever calls Render), or the silent device of MakeOpenALSilentDevice
// when there is no sound device. Null when OpenAL cannot start at all.
std::unique_ptr<AudioBackend> MakeOpenALBackend(bool loopback, int sampleRate = 44100);
// A loopback device that nobody listens to: a thread of its own renders it by the steady
// clock as a sound card's mixer would (in whole groups of frames, every few tens of
// milliseconds) and throws the samples away, so sources still play and finish in their time
// without costing the frame the mixing. Null when OpenAL cannot start at all.
std::unique_ptr<AudioBackend> MakeOpenALSilentDevice(int sampleRate = 44100);

}  // namespace engine
