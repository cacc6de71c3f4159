/*
 * Tracks the newest listener in one pointer, which an older listener's destructor leaves alone and
 * which reads as null once its component is destroyed.
 */
#include "audio/AudioListener.h"

namespace {
AudioListener* gCurrent = nullptr;
}

AudioListener::AudioListener() {
  gCurrent = this;
}

AudioListener::~AudioListener() {
  if (gCurrent == this) gCurrent = nullptr;
}

AudioListener* AudioListener::Current() {
  return gCurrent && !gCurrent->IsDestroyed() ? gCurrent : nullptr;
}

void AudioListenerContainer::OnFirstTick() {
  Owner().Root()->SetPersistent(true);
}
