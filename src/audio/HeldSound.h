#pragma once
// HeldSound: one sound (a cfg::AudioCfg id, not positioned, no postfix) made through the audio
// controller and given back to it, stopped, when the holder releases it or goes away, so that
// no path (a played sound, a stopped routine, a hidden panel) keeps a sound alive. A routine
// that holds one as a local gives it back when it is stopped.
// PlayOnce waits for its load, reports its length and plays it through once.
//
// Main thread only.

#include <functional>
#include <utility>

#include "audio/Audio.h"
#include "engine/Routine.h"

class HeldSound {
 public:
  HeldSound() = default;
  // Makes the sound; empty for an id of 0 or less or without an audio controller.
  explicit HeldSound(int audioCfgId);
  ~HeldSound() { Release(); }
  HeldSound(const HeldSound&) = delete;
  HeldSound& operator=(const HeldSound&) = delete;
  HeldSound(HeldSound&& other) noexcept : mSound(std::move(other.mSound)) { other.mSound.reset(); }
  HeldSound& operator=(HeldSound&& other) noexcept;

  // Stops the sound and gives it back; nothing when empty.
  void Release();
  const AudioPtr& Get() const { return mSound; }
  explicit operator bool() const { return mSound != nullptr; }

 private:
  AudioPtr mSound;
};

// Waits until the sound has loaded, calls `onPlay` with its length in seconds, plays it and
// waits for one play-through. Nothing for an empty holder or a failed load.
engine::Routine PlayOnce(HeldSound& sound, std::function<void(float)> onPlay);
