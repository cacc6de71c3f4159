// AudioSource: one playing voice of the audio engine, over one backend source.
//
// It holds what a sound source offers (clip, volume, pitch, stereo pan, spatial blend, linear
// roll-off between a minimum and a maximum distance, Doppler level, loop flag, world position,
// output mixer group, a low-pass filter and a reverb) and keeps the backend in step. The gain
// the backend gets is the source's volume times the gain of its mixer group; when the mixer's
// levels change (a snapshot transition, an exposed volume), RefreshAll brings every source up to
// date. Filters belong to the source: a new source starts without any, so a sound object that
// gets a fresh source carries nothing of its previous use.
//
// A spatial blend above 0 makes the source positioned; 0 makes it 2D with its stereo pan.
// Positions are world positions of the scene (left-handed, z forward); the sound device is
// right-handed, so they reach the backend with z negated, the listener's too.
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/AudioBackend.h"
#include "engine/Math.h"
#include "engine/Mixer.h"

namespace engine {

class AudioSource {
 public:
  AudioSource();
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& Clip() const { return mClip; }
  void Play();
  // Appends a piece to the source's stream (see AudioBackend::Queue); the clip is dropped.
  void Queue(AudioClipPtr piece);
  void Stop();
  bool IsPlaying() const;
  // Seconds into the current pass.
  float Time() const;

  void SetVolume(float v);
  float Volume() const { return mVolume; }
  void SetPitch(float p);
  float Pitch() const { return mPitch; }
  void SetLoop(bool loop);
  bool Loop() const { return mLoop; }
  void SetSpatialBlend(float blend);
  float SpatialBlend() const { return mBlend; }
  void SetStereoPan(float pan);
  float StereoPan() const { return mPan; }
  void SetRolloff(float minDistance, float maxDistance);
  float MinDistance() const { return mMinDistance; }
  float MaxDistance() const { return mMaxDistance; }
  void SetDopplerLevel(float level);
  void SetPosition(Vector3 pos);
  Vector3 Position() const { return mPosition; }

  // Routes to a mixer group (null: the mixer's default output, gain 1).
  void SetOutput(const Mixer* mixer, const Mixer::Group* group);
  const Mixer::Group* Output() const { return mGroup; }

  // Low-pass filter: enabled with cut-off (Hz) and resonance; disabled keeps its settings.
  void SetLowPass(bool enabled, float cutoffHz, float q);
  bool LowPassEnabled() const { return mLowPass; }
  float LowPassCutoff() const { return mCutoff; }
  // Own reverb filter (null removes it). Overrides the mixer reverb while set.
  void SetReverb(const ReverbParams* params);
  bool HasReverb() const { return mReverb.has_value(); }
  const ReverbParams* ReverbFilter() const { return mReverb ? &*mReverb : nullptr; }

  AudioBackend::SourceId BackendId() const { return mId; }

  // Places the listener (world position and orientation).
  static void SetListener(Vector3 pos, Vector3 forward, Vector3 up);

  // Re-applies gain and reverb for every source whose mixer changed.
  static void RefreshAll();
  // Forgets a mixer that goes away.
  static void DetachMixer(const Mixer* mixer);

 private:
  void ApplyGain();
  void ApplyReverb();
  AudioBackend::SourceId mId = 0;
  AudioClipPtr mClip;
  float mVolume = 1, mPitch = 1, mBlend = 0, mPan = 0, mMinDistance = 1, mMaxDistance = 500;
  bool mLoop = false;
  Vector3 mPosition;
  const Mixer* mMixer = nullptr;
  const Mixer::Group* mGroup = nullptr;
  std::uint64_t mMixerVersion = 0;
  bool mLowPass = false;
  float mCutoff = 5000, mQ = 1;
  std::optional<ReverbParams> mReverb;
  bool mSendsMixerReverb = false;
  ReverbParams mSentReverb;
};

}  // namespace engine
