#pragma once
// Audio: one sound of the audio engine: one row of the audio table played by one audio source
// on a scene object of its own, two-dimensional or positioned and following a scene object.
//
// Only AudioController makes Audio objects (Create) and takes them back (Release); the rest of
// the system plays, stops, waits on and reads them. A released sound goes into the controller's
// pool and a later Create hands the same object out again for another row, so a caller drops
// its reference when it releases. Callers hold it as AudioPtr: the object stays valid to call
// (doing nothing once released and pooled away) even after a scene change frees the pool.
//
// Each use gets a fresh audio source, so a reused sound carries no low-pass or reverb filter of
// its previous use. A sound whose clip failed to load ends its waits (WaitLoad, WaitPlayOnce)
// instead of keeping its callers waiting.
//
// Main thread only.

#include <limits>
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace cfg {
struct AudioCfg;
}

class AudioController;

class Audio : public std::enable_shared_from_this<Audio> {
 public:
  static constexpr float MAX_ROOM_VOLUME = 1.0f;
  static constexpr float FLOAT_MAX = std::numeric_limits<float>::max();

  // The row (null once released). Rows are immutable and live as long as their table.
  const cfg::AudioCfg* audioCfg = nullptr;
  std::unique_ptr<engine::AudioSource> audioSource;
  bool IsPlayed = false;
  bool Loaded = false;
  bool Released = false;
  bool LoadFailed = false;  // the clip's load ended without a clip
  engine::Handle<engine::SceneObject> mAttachObject;
  engine::Handle<engine::SceneObject> mTransform;
  bool mHasTransform = false;  // a follow target was given (it may since be gone)
  engine::Vector3 mOffset;
  float mNextPlayTime = FLOAT_MAX;
  float mVolume = 1;
  float volumePercent = 1;
  float mCurPlayStartTime = 0;
  bool IsAboutToStop = false;
  float mTimeToStop = 0;
  bool IsManualLoop = false;
  bool lowPass = false;  // a low-pass filter was added
  float audioRoomVolume = 1;
  std::string resourcePath;
  bool IsRecycled = false;
  float mLength = FLOAT_MAX;
  bool mMute = false;
  float mPitch = 1;
  float mFadeVolume = 1;
  float DelayTime = 0;

  void Play();
  void Stop();
  void StopAfterCurPlay();
  engine::RoutineHandle WaitPlayOnce();
  engine::RoutineHandle WaitLoad();
  float GetLength() const;
  void SetVolume(float volume);
  void setStereoPan(float v);
  void setLowPass(float cutoff, float q);
  void removeAudioRoomEffect();

  void SetVolumePercent(float v) { volumePercent = v; }
  void SetPitch(float p);
  void SetFadeVolume(float v) { mFadeVolume = v; }
  void setAudioRoomVolume(float v) { audioRoomVolume = v; }
  void SetOffset(engine::Vector3 offset) { mOffset = offset; }
  void Mute(bool mute) { mMute = mute; }
  engine::Vector3 GetPosition() const;
  float GetNextPlayTime() const { return mNextPlayTime; }
  engine::SceneObject* GetGameObject() const { return mAttachObject.Get(); }
  void SetName(const std::string& name);

  // Reverb filter on the sound (the reverb zones' filter).
  void SetReverb(const engine::ReverbParams* params);
  bool HasReverb() const { return audioSource && audioSource->HasReverb(); }

  // By AudioController only.
  void Init(int id, engine::SceneObject* obj, engine::SceneObject* trans, engine::Vector3 offset);
  void Update();

  bool IsSpatial() const;

 private:
  friend class AudioController;
  void SetLoopMode();
  engine::Routine DoWaitPlayOnce();
};

using AudioPtr = std::shared_ptr<Audio>;
