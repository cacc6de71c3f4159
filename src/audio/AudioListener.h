#pragma once
// AudioListener: the one listener of the audio engine. Its scene object's world position and
// orientation are what the player hears from; the audio engine hands them to the sound device
// every frame. Current() is the live listener (the last one made), or null.
// AudioListenerContainer marks the object that holds the listener to survive scene loads.

#include "engine/Component.h"

class AudioListener : public engine::Component {
 public:
  AudioListener();
  ~AudioListener() override;
  static AudioListener* Current();
};

class AudioListenerContainer : public engine::Component {
 protected:
  void OnFirstTick() override;
};
