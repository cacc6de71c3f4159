#pragma once
// AudioTest: the reduced root component of the audio test scene.
//
// It brings up only what walking a map and hearing it needs: the shared services, the common
// atlas, the mist panel, twelve tables (texts, sounds, notifications, constants, reverbs, maps,
// terrain surfaces, NPCs, roles, spots, play lists, sound types), the audio engine and the user
// settings; then it sets the role up (the first role look on the map mapCfgId), enters the map
// and gives the player the role's control. The map puts the role at its born point and plays
// every spot of the map's table and every NPC of its scene. No login, no network, no
// speech-engine data, no configuration text. Code that needs the root's flags (PreloadReady,
// MistAlpha) reads this one when AudioTest::Ins() exists. The client executable runs it instead of
// Main with
// --audio-test MAP.
//
// Its tick serves only the timers and the loader. When the map cannot be entered (the world
// is not built yet, or there is no such map) the player is told that it is not available.
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

class AudioTest : public engine::Component {
 public:
  // The tables the test scene loads, in order.
  static const std::vector<std::string>& TableFiles();

  AudioTest();
  ~AudioTest() override;

  // The instance; set by the start routine.
  static AudioTest* Ins();
  static void Reset();

  engine::SceneObject* root = nullptr;
  std::vector<std::string> preloadList;
  // The map the scene enters; the scene (here the command line) sets it.
  int mapCfgId = 0;
  float MistAlpha = 0.5f;

  bool PreloadReady() const { return mPreloadReady; }
  // The step start-up has reached ("done" at its end); for diagnostics and tests.
  const std::string& StartupStage() const { return mStage; }

 protected:
  void OnFirstTick() override;
  void Tick() override;
  void OnAppQuit() override;
  void OnDestroyed() override;

 private:
  engine::Routine StartUp();

  bool mPreloadReady = false;
  std::string mStage;
};
