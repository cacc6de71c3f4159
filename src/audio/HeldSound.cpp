/*
 * Ties a sound's time with the controller to its holder, and lets PlayOnce notice when the holder
 * lets go during a wait.
 */
#include "audio/HeldSound.h"

#include <utility>

#include "audio/AudioController.h"

HeldSound::HeldSound(int audioCfgId) {
  if (audioCfgId <= 0) return;
  if (AudioController* ac = AudioController::Instance())
    mSound = ac->Create(audioCfgId, nullptr, {}, "");
}

HeldSound& HeldSound::operator=(HeldSound&& other) noexcept {
  if (this != &other) {
    Release();
    mSound = std::move(other.mSound);
    other.mSound.reset();
  }
  return *this;
}

void HeldSound::Release() {
  if (!mSound) return;
  // The holder is emptied before Stop, so a nested Release finds nothing to do.
  AudioPtr sound = std::move(mSound);
  mSound.reset();
  sound->Stop();
  if (AudioController* ac = AudioController::Instance()) ac->Release(sound);
}

engine::Routine PlayOnce(HeldSound& sound, std::function<void(float)> onPlay) {
  if (!sound) co_return;
  AudioPtr held = sound.Get();
  co_await held->WaitLoad();
  // The holder may have been released or refilled during the load; `held` kept the old sound for
  // this comparison.
  if (held->LoadFailed || held != sound.Get()) co_return;
  if (onPlay) onPlay(held->GetLength());
  held->Play();
  co_await held->WaitPlayOnce();
}
