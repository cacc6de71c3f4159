#pragma once
// TestScene: what the stand-alone test scenes (the audio test and the plot test) share, in the
// place of Main: the root object, the common atlas loaded first, the mist panel, a short list of
// tables, the audio engine; and a tick that serves only the timers and the loader. Each scene
// names its tables and what follows once the sounds are up (RunScene). No login, no network, no
// speech-engine data, no configuration text.
//
// Current() is the scene that runs, if any: code that needs the root's flags (PreloadReady,
// MistAlpha) reads it when it exists.
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

class TestScene : public engine::Component {
 public:
  ~TestScene() override;

  // The test scene whose start-up has begun; null in the game.
  static TestScene* Current();
  static void Reset();

  engine::SceneObject* root = nullptr;
  std::vector<std::string> preloadList;
  float MistAlpha = 0.5f;

  bool PreloadReady() const { return mPreloadReady; }
  // The step start-up has reached ("done" at its end); for diagnostics and tests.
  const std::string& StartupStage() const { return mStage; }
  // How the run's last line names the scene ("audio test", "plot test").
  virtual const char* SceneName() const = 0;

 protected:
  TestScene();
  // The tables the scene loads, in order (file names under res/cfg/).
  virtual const std::vector<std::string>& Tables() const = 0;
  // What the scene does once the tables, the audio engine and the settings are up.
  virtual engine::Routine RunScene() = 0;

  void SetStage(std::string stage) { mStage = std::move(stage); }

  void OnFirstTick() override;
  void Tick() override;
  void OnAppQuit() override;
  void OnDestroyed() override;

 private:
  engine::Routine StartUp();

  bool mPreloadReady = false;
  std::string mStage;
};
