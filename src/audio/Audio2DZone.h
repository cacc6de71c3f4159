#pragma once
// 2D zones, reverb zones and audio containers: scene components that shape what is heard by
// the listener's (or the sound's) distance rather than by triggers.
//
// Audio2DZone: plays a two-dimensional sound whose volume fades with the listener's distance
// from a sphere or a box (full inside, fading over fadeOutDistance outside); zones of the same
// non-zero group play only the best (lowest priority number) in range.
// AudioCustomReverbZone: gives every affected sound inside it a reverb filter whose strength
// fades towards the zone's edge.
// AudioContainer: starts a fully positioned sound when the listener comes within the sound's
// maximum distance and releases it a margin (AUDIO_UNLOAD_RADIUS) further away.
// AudioController collects them at InitScene and runs their updates in its tick.

#include "audio/Audio.h"
#include "engine/Component.h"
#include "engine/Math.h"

class Audio2DZone : public engine::Component {
 public:
  enum Shape { Box = 0, Sphere = 1 };
  bool showLine = true;
  float radius = 3;
  float fadeOutDistance = 2;
  engine::Vector3 extents{3, 3, 3};
  Shape shape = Box;
  int group = 0;
  int priority = 128;
  int attachAudioCfgId = -1;
  AudioPtr attachedAudio;  // the sound this zone started (attached to its object)
  void Init() {}
};

class AudioCustomReverbZone : public engine::Component {
 public:
  enum Shape { Box = 0, Sphere = 1 };
  bool showLine = true;
  float radius = 3;
  float fadeOutDistance = 2;
  int reverb = 0;
  engine::Vector3 extents{3, 3, 3};
  Shape shape = Box;
  int priority = 128;
  void Init() {}
};

class AudioContainer : public engine::Component {
 public:
  int attachedAudioCfgId = 0;
  AudioPtr attachedAudio;
};
