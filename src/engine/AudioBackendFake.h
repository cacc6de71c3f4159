#pragma once
// AudioBackendFake: the recording audio backend of the tests and the default until a real one is
// installed. It records every call and plays clips on an injected clock: now() gives the time in
// seconds on which clips play. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

class AudioBackendFake : public AudioBackend {
 public:
  struct Source {
    AudioClipPtr clip;
    bool playing = false;
    double startTime = 0;
    float gain = 1, pitch = 1, pan = 0, minDistance = 1, maxDistance = 500, doppler = 0;
    bool loop = false, spatial = false;
    AudioVec3 position;
    bool lowPass = false;
    float lowPassCutoff = 0, lowPassQ = 1;
    bool hasReverb = false;
    ReverbParams reverb;
    int playCount = 0;
    // A streamed source: the pieces queued since its stream began, the seconds played before
    // its current run, and the current run (from runStart, runLength seconds of queued sound).
    bool streaming = false;
    std::vector<AudioClipPtr> pieces;
    double streamPlayed = 0, runStart = 0, runLength = 0;
  };

  explicit AudioBackendFake(std::function<double()> now);

  SourceId CreateSource() override;
  void DestroySource(SourceId id) override;
  void SetClip(SourceId id, AudioClipPtr clip) override;
  void Play(SourceId id) override;
  void Stop(SourceId id) override;
  bool IsPlaying(SourceId id) override;
  float PlaybackTime(SourceId id) override;
  void SetGain(SourceId id, float gain) override;
  void SetPitch(SourceId id, float pitch) override;
  void SetLoop(SourceId id, bool loop) override;
  void SetSpatial(SourceId id, bool spatial) override;
  void SetStereoPan(SourceId id, float pan) override;
  void SetPosition(SourceId id, AudioVec3 pos) override;
  void SetRolloff(SourceId id, float minDistance, float maxDistance) override;
  void SetDopplerLevel(SourceId id, float level) override;
  void SetLowPass(SourceId id, bool enabled, float cutoffHz, float q) override;
  void SetReverb(SourceId id, const ReverbParams* params) override;
  void SetListener(AudioVec3 pos, AudioVec3 forward, AudioVec3 up) override;
  void Queue(SourceId id, AudioClipPtr piece) override;

  // Inspection for tests.
  const Source* Find(SourceId id) const;
  std::size_t LiveSources() const;
  // "Play <clip name>", "Stop <clip name>" and "Queue <piece name>" in call order.
  const std::vector<std::string>& Calls() const { return mCalls; }
  void ClearCalls() { mCalls.clear(); }
  AudioVec3 ListenerPosition() const { return mListener; }

 private:
  Source* Get(SourceId id);
  // Ends a source's stream, if it has one.
  static void EndStream(Source& s);
  std::function<double()> mNow;
  std::vector<std::unique_ptr<Source>> mSources;  // index = id - 1; null once destroyed
  std::vector<std::string> mCalls;
  AudioVec3 mListener;
};

}  // namespace engine
