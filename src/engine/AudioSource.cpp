/*
 * Connects game-side sound sources to the audio backend, which does the playing under the id each
 * source gets at construction. Setters keep the state needed for comparing or recomputing and pass
 * the result on. Gain and reverb also depend on a mixer group, so they are worked out again when
 * the output changes or when RefreshAll finds a new mixer version. A set of live sources lets
 * RefreshAll and DetachMixer reach them without an owner's list.
 */
#include "engine/AudioSource.h"

#include <string>
#include <unordered_set>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Holds plain pointers without owning them; the constructor and destructor keep the set in step
// with the objects that exist.
std::unordered_set<AudioSource*>& Live() {
  static std::unordered_set<AudioSource*> live;
  return live;
}
AudioBackend& B() {
  return AudioBackend::Get();
}
// The first sound of the process is logged with its time on the real clock: how long start-up
// keeps a player in silence (scripts/startup.sh reads it).
void NoteFirstSound(const std::string& name) {
  static bool noted = false;
  if (noted) return;
  noted = true;
  Log::Info("[AudioSource.Play] first sound: " + name + " at " +
            std::to_string(static_cast<long long>(Clock::RealTime() * 1000.0)) + " ms");
}
}  // namespace

AudioSource::AudioSource() {
  mId = B().CreateSource();
  B().SetSpatial(mId, false);
  B().SetRolloff(mId, mMinDistance, mMaxDistance);
  Live().insert(this);
}

AudioSource::~AudioSource() {
  Live().erase(this);
  B().DestroySource(mId);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  mClip = std::move(clip);
  B().SetClip(mId, mClip);
}

void AudioSource::Play() {
  if (!mClip) return;
  ApplyGain();
  B().Play(mId);
  NoteFirstSound(mClip->name);
}

void AudioSource::Queue(AudioClipPtr piece) {
  if (!piece) return;
  // A stream replaces the clip; the gain is set before the first piece is heard.
  if (mClip) mClip.reset();
  ApplyGain();
  // The name must be read before the move below empties the pointer.
  NoteFirstSound(piece->name);
  B().Queue(mId, std::move(piece));
}

void AudioSource::Stop() {
  B().Stop(mId);
}

bool AudioSource::IsPlaying() const {
  return B().IsPlaying(mId);
}

float AudioSource::Time() const {
  return B().PlaybackTime(mId);
}

void AudioSource::SetVolume(float v) {
  if (v == mVolume) return;
  mVolume = v;
  ApplyGain();
}

void AudioSource::SetPitch(float p) {
  if (p == mPitch) return;
  mPitch = p;
  B().SetPitch(mId, p);
}

void AudioSource::SetLoop(bool loop) {
  mLoop = loop;
  B().SetLoop(mId, loop);
}

void AudioSource::SetSpatialBlend(float blend) {
  // The backend gets a plain on or off: a blend of 0.1 and one of 1 both make the source spatial.
  mBlend = Mathf::Clamp01(blend);
  B().SetSpatial(mId, mBlend > 0);
}

void AudioSource::SetStereoPan(float pan) {
  mPan = Mathf::Clamp(pan, -1.f, 1.f);
  B().SetStereoPan(mId, mPan);
}

void AudioSource::SetRolloff(float minDistance, float maxDistance) {
  mMinDistance = minDistance;
  mMaxDistance = maxDistance;
  B().SetRolloff(mId, minDistance, maxDistance);
}

void AudioSource::SetDopplerLevel(float level) {
  B().SetDopplerLevel(mId, level);
}

void AudioSource::SetPosition(Vector3 pos) {
  if (pos.x == mPosition.x && pos.y == mPosition.y && pos.z == mPosition.z) return;
  mPosition = pos;
  // The backend's z axis points the other way, so (1, 2, 3) is sent as (1, 2, -3). mPosition keeps
  // the caller's form, which the comparison above relies on; SetListener must flip z likewise.
  B().SetPosition(mId, {pos.x, pos.y, -pos.z});
}

void AudioSource::SetListener(Vector3 pos, Vector3 forward, Vector3 up) {
  B().SetListener({pos.x, pos.y, -pos.z}, {forward.x, forward.y, -forward.z}, {up.x, up.y, -up.z});
}

void AudioSource::SetOutput(const Mixer* mixer, const Mixer::Group* group) {
  mMixer = mixer;
  mGroup = group;
  mMixerVersion = 0;
  ApplyGain();
  ApplyReverb();
}

void AudioSource::SetLowPass(bool enabled, float cutoffHz, float q) {
  if (enabled == mLowPass && cutoffHz == mCutoff && q == mQ) return;
  mLowPass = enabled;
  mCutoff = cutoffHz;
  mQ = q;
  B().SetLowPass(mId, enabled, cutoffHz, q);
}

void AudioSource::SetReverb(const ReverbParams* params) {
  if (params) {
    if (mReverb && *mReverb == *params) return;
    mReverb = *params;
  } else {
    if (!mReverb) return;
    mReverb.reset();
  }
  // The backend may hold this source's own settings from here on, so clearing the flag makes
  // ApplyReverb send the mixer's again when it next uses them, even if they equal mSentReverb.
  mSendsMixerReverb = false;
  ApplyReverb();
}

// Multiplies volume by group gain: 0.5 with a group at 0.5 sends 0.25. Storing the mixer version
// here is what tells RefreshAll that this source is up to date.
void AudioSource::ApplyGain() {
  float gain = mVolume;
  if (mMixer && mGroup) {
    gain *= mMixer->GroupGain(mGroup);
    mMixerVersion = mMixer->Version();
  }
  B().SetGain(mId, gain);
}

void AudioSource::ApplyReverb() {
  // The source's own reverb takes precedence over the mixer's.
  if (mReverb) {
    B().SetReverb(mId, &*mReverb);
    return;
  }
  bool send = mMixer && mGroup && mMixer->SendsToReverb(mGroup);
  if (send) {
    // Sends again just when sending starts or the mixer's settings differ from the copy last sent.
    if (!mSendsMixerReverb || !(mSentReverb == mMixer->Reverb())) {
      mSentReverb = mMixer->Reverb();
      B().SetReverb(mId, &mSentReverb);
    }
  } else if (mSendsMixerReverb) {
    B().SetReverb(mId, nullptr);
  }
  mSendsMixerReverb = send;
}

void AudioSource::RefreshAll() {
  for (AudioSource* s : Live()) {
    // Sources whose mixer has not changed cost one version comparison.
    if (s->mMixer && s->mGroup && s->mMixer->Version() != s->mMixerVersion) {
      s->ApplyGain();
      s->ApplyReverb();
    }
  }
}

// Must run while the mixer still exists, as sources hold plain pointers to it. Detached sources
// fall back to their own volume, and RefreshAll then skips them.
void AudioSource::DetachMixer(const Mixer* mixer) {
  for (AudioSource* s : Live()) {
    if (s->mMixer == mixer) {
      s->mMixer = nullptr;
      s->mGroup = nullptr;
      s->ApplyGain();
    }
  }
}

}  // namespace engine
