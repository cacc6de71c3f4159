/*
 * Plays one row of the audio table through one audio source and keeps its volume, pitch and
 * position current. Init binds the row and clears state left by the previous use. Play may come
 * before the clip: it records the request in IsPlayed, and the controller calls Play again once
 * the clip is set. Update then runs on the controller's tick, applies the stored factors to the
 * source and ends the sound when its time is up. The waits are routines that poll this same state
 * frame by frame.
 */
#include "audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "config/TextTables.h"
#include "engine/Clock.h"

namespace {
// Must read the same clock as the controller's Now, because the controller compares mNextPlayTime
// with its own time.
float Now() {
  return static_cast<float>(engine::Clock::RealTime());
}
}  // namespace

bool Audio::IsSpatial() const {
  return audioCfg && audioCfg->spatialBlend > 0;
}

void Audio::Init(int id, engine::SceneObject* obj, engine::SceneObject* trans,
                 engine::Vector3 offset) {
  IsRecycled = false;
  mAttachObject = obj;
  mTransform = trans;
  mHasTransform = trans != nullptr;
  mOffset = offset;
  mVolume = 1;
  volumePercent = 1;
  mPitch = 1;
  mFadeVolume = 1;
  // Until Play sets a real time, no restart of a manual loop can come due.
  mNextPlayTime = FLOAT_MAX;
  mLength = FLOAT_MAX;
  mMute = false;
  DelayTime = 0;
  IsAboutToStop = false;
  IsPlayed = false;
  LoadFailed = false;
  removeAudioRoomEffect();
  if (trans && obj) obj->SetPosition(trans->Position());
  audioCfg = cfg::AudioCfg::Get(id);
  // Release destroys the source, so a sound from the pool gets a new one here.
  if (!audioSource) audioSource = std::make_unique<engine::AudioSource>();
  audioSource->Stop();
  if (!audioCfg) return;
  audioSource->SetSpatialBlend(audioCfg->spatialBlend);
  audioSource->SetStereoPan(audioCfg->stereoPan);
  audioSource->SetClip(nullptr);
  if (obj) audioSource->SetPosition(obj->Position());
  if (audioCfg->spatialBlend > 0) {
    audioSource->SetRolloff(audioCfg->minDistance, audioCfg->maxDistance);
    audioSource->SetDopplerLevel(1);
  }
  if (audioCfg->type >= 0 && audioCfg->type <= 14) {
    if (AudioController* ac = AudioController::Instance()) {
      if (const auto* t = cfg::AudioTypeCfg::Get(audioCfg->type))
        ac->SetAudioMixerGroup(audioSource.get(), t->mixerGroup);
    }
  }
  SetLoopMode();
}

// A source repeats its clip without a gap, so a non-zero interval turns source looping off and
// leaves the restarts to the controller.
void Audio::SetLoopMode() {
  IsManualLoop = false;
  if (!audioSource || !audioCfg) return;
  if (!audioCfg->loop) {
    audioSource->SetLoop(false);
  } else if (audioCfg->minLoopInterval != 0 || audioCfg->maxLoopInterval != 0) {
    IsManualLoop = true;
    audioSource->SetLoop(false);
  } else {
    audioSource->SetLoop(true);
  }
}

void Audio::Play() {
  IsPlayed = true;
  IsAboutToStop = false;
  SetLoopMode();
  if (!audioSource || !audioSource->Clip()) return;
  audioSource->Play();
  float now = Now();
  mLength = audioSource->Clip()->Length();
  mCurPlayStartTime = now;
  // Applies volume, pitch and position in this same frame. The length and start time must be
  // stored first, as the end test in Update reads them.
  Update();
  if (audioCfg && audioCfg->loop) {
    int lo = std::min(audioCfg->minLoopInterval, audioCfg->maxLoopInterval);
    int hi = std::max(audioCfg->minLoopInterval, audioCfg->maxLoopInterval);
    int pause = Utils::Random(lo, hi);
    // Intervals are in milliseconds: a 2 s clip with a pause of 1500 is due again at now + 3.5.
    mNextPlayTime = now + mLength + pause / 1000.f;
  }
}

void Audio::Stop() {
  IsPlayed = false;
  if (audioSource && audioSource->Clip() && audioSource->IsPlaying()) audioSource->Stop();
  IsAboutToStop = false;
  mLength = FLOAT_MAX;
}

void Audio::StopAfterCurPlay() {
  IsAboutToStop = true;
  if (!audioSource || !audioSource->Clip()) return;
  float length = audioSource->Clip()->Length();
  if (length <= 0) return;
  float now = Now();
  float d = now - mCurPlayStartTime;
  // With a 4 s clip started 10 s ago, two passes are complete and 2 s of the third are gone, so
  // the stop falls at now + 2.
  float passes = std::floor(d / length);
  mTimeToStop = now + (length - (d - length * passes));
  audioSource->SetLoop(false);
}

void Audio::Update() {
  if (!IsPlayed) return;
  float now = Now();
  if (audioSource) {
    // The device is asked only where its answer counts: a sound of a looping row past its
    // length, or one whose object stays where its target is, goes on whatever it says.
    if (now - mCurPlayStartTime > mLength && audioCfg && !audioCfg->loop &&
        !audioSource->IsPlaying()) {
      Stop();
      return;
    }
    float rowVolume = audioCfg ? audioCfg->volume : 1.f;
    float rowPitch = audioCfg ? audioCfg->pitch : 1.f;
    audioSource->SetVolume(
        mMute ? 0.f : rowVolume * mVolume * audioRoomVolume * mFadeVolume * volumePercent);
    audioSource->SetPitch(mPitch * rowPitch);
    if (IsSpatial()) {
      // Once the target is gone the sound stays where it was last put.
      if (engine::SceneObject* t = mTransform.Get()) {
        if (engine::SceneObject* o = mAttachObject.Get()) {
          const engine::Vector3 to = t->Position() + mOffset;
          const engine::Vector3 at = o->Position();
          if ((to.x != at.x || to.y != at.y || to.z != at.z) && audioSource->IsPlaying())
            o->SetPosition(to);
        }
      }
      if (engine::SceneObject* o = mAttachObject.Get()) audioSource->SetPosition(o->Position());
    }
  }
  if (IsAboutToStop && now > mTimeToStop) Stop();
}

float Audio::GetLength() const {
  if (!audioSource || !audioSource->Clip()) return 0;
  return audioSource->Clip()->Length();
}

void Audio::SetVolume(float volume) {
  mVolume = std::clamp(volume, 0.f, 1.f);
}

void Audio::SetPitch(float p) {
  mPitch = std::clamp(p, -3.f, 3.f);
}

void Audio::setStereoPan(float v) {
  if (audioSource) audioSource->SetStereoPan(v);
}

void Audio::setLowPass(float cutoff, float q) {
  lowPass = true;
  if (audioSource) audioSource->SetLowPass(true, cutoff, q);
}

void Audio::removeAudioRoomEffect() {
  if (lowPass && audioSource) audioSource->SetLowPass(false, audioSource->LowPassCutoff(), 1);
  audioRoomVolume = 1;
}

void Audio::SetReverb(const engine::ReverbParams* params) {
  if (audioSource) audioSource->SetReverb(params);
}

engine::Vector3 Audio::GetPosition() const {
  if (engine::SceneObject* o = mAttachObject.Get()) return o->Position();
  return {};
}

void Audio::SetName(const std::string& name) {
  if (engine::SceneObject* o = mAttachObject.Get()) o->SetName(name);
}

engine::RoutineHandle Audio::WaitLoad() {
  auto self = shared_from_this();
  // The sound is passed as an argument so that the routine's own frame keeps it alive; a capture
  // would end with the lambda.
  auto routine = [](std::shared_ptr<Audio> a) -> engine::Routine {
    // Ends when the clip is there, when the sound is released, or when its load failed.
    while (a->audioSource && !a->audioSource->Clip() && !a->LoadFailed)
      co_await engine::NextFrame();
  }(self);
  if (AudioController* ac = AudioController::Instance(); ac && ac->IsActive())
    return ac->StartRoutine(std::move(routine));
  return Utils::StartConroutine(std::move(routine));
}

// With a start at 5 and a length of 2, the wait ends at 7 if the sound has stopped by then,
// otherwise just after 7.1. A stop at 6 does not end it early while source and clip remain, and a
// new Play moves the end, because the start time is read again each frame.
engine::Routine Audio::DoWaitPlayOnce() {
  auto self = shared_from_this();
  engine::RoutineHandle load = WaitLoad();
  while (!load.Done()) co_await engine::NextFrame();
  float length = GetLength();
  for (;;) {
    if (!audioSource || !audioSource->Clip()) co_return;
    float now = Now();
    if (now >= mCurPlayStartTime + length && !IsPlayed) co_return;
    co_await engine::NextFrame();
    if (Now() > mCurPlayStartTime + length + 0.1f) co_return;
  }
}

engine::RoutineHandle Audio::WaitPlayOnce() {
  auto self = shared_from_this();
  return Utils::StartConroutine(
      [](std::shared_ptr<Audio> a) -> engine::Routine { co_await a->DoWaitPlayOnce(); }(self));
}
