#pragma once
// AudioTest: the reduced root component of the audio test scene.
//
// It brings up only what walking a map and hearing it needs (TestScene: the shared services,
// the common atlas, the mist panel, the audio engine and the user settings) with twelve tables
// (texts, sounds, notifications, constants, reverbs, maps, terrain surfaces, NPCs, roles,
// spots, play lists, sound types); then it sets the role up (the first role look on the map
// mapCfgId), enters the map and gives the player the role's control. The map puts the role at
// its born point and plays every spot of the map's table and every NPC of its scene. The
// client executable runs it instead of Main with --audio-test MAP.
//
// When the map cannot be entered (the world is not built yet, or there is no such map) the
// player is told that it is not available.
//
// Main thread only.

#include <string>
#include <vector>

#include "client/TestScene.h"

class AudioTest : public TestScene {
 public:
  // The tables the test scene loads, in order.
  static const std::vector<std::string>& TableFiles();

  // The running audio test scene, or null.
  static AudioTest* Ins();
  static void Reset();

  // The map the scene enters; the scene (here the command line) sets it.
  int mapCfgId = 0;

  const char* SceneName() const override { return "audio test"; }

 protected:
  const std::vector<std::string>& Tables() const override { return TableFiles(); }
  engine::Routine RunScene() override;
};
