#pragma once
// ShellServices: what the project services, the closing of panels, the entering routines and
// the user settings need to ask of the subsystems above them and cannot learn from an event
// (the world and navigation, battle, plots and the guide answer questions and load scenes), as
// small interfaces that those subsystems install at start. IWorld, IBattle and IStory are such
// registered sources: the world, battle and story features put theirs in place (SetWorld,
// SetBattle, SetStory) when they are built, because the shell waits on their answers (a map
// loaded, a guide phase), which an event cannot give. What the shell only announces (a
// close of all panels, a battle entered, the settings saved, the login deleted) goes out as
// events of ProjectUtils and Settings that the subsystems join.
//
// The panels, the speech and the sounds are not behind such interfaces: the shell opens panels
// through the ViewManager (by name through the view registry) and calls the TTSController and
// the AudioController directly. Every null default of a later subsystem logs "[Class.Method] not
// available" once and does nothing; where doing nothing would leave a caller waiting, it reports
// failure instead (a map that cannot load, a wait that ends at once).
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/Routine.h"

namespace engine {
class SceneObject;
}

namespace shell {

// MapMgr and RoleMgr (world scene and navigation, player role).
class IWorld {
 public:
  virtual ~IWorld() = default;
  // MapMgr.Load: false when the map cannot be loaded (no such map), nothing started then.
  virtual bool Load(int mapCfgId);
  // MapMgr.Wait: ends when the map's scene has loaded or its load has failed.
  virtual engine::Routine Wait();
  // The map's scene has loaded.
  virtual bool Loaded();
  // MapMgr.Init(roleGo, mapCfgId).
  virtual void Init(engine::SceneObject* roleGo, int mapCfgId);
  // MapMgr.Release.
  virtual void Release();
  // RoleMgr.MapCfgId: the map the server last put the role on.
  virtual int RoleMapCfgId();
};

// BattleMgr.
class IBattle {
 public:
  virtual ~IBattle() = default;
  // BattleMgr.Init(fighterGo): builds the battle in the loaded scene and opens its panel.
  virtual void Init(engine::SceneObject* fighterGo);
  // The battle field's ear object, or null.
  virtual engine::SceneObject* Ear();
};

// PlotController and GuideController.
class IStory {
 public:
  virtual ~IStory() = default;
  virtual void PlayPlot(int plotCfgId);
  virtual bool IsGuiding();
  // The current guide phase's cfg::GuidePhaseType code.
  virtual int GuidePhaseType();
};

class ShellServices {
 public:
  static IWorld& World();
  static IBattle& Battle();
  static IStory& Story();

  static void SetWorld(std::shared_ptr<IWorld> s);
  static void SetBattle(std::shared_ptr<IBattle> s);
  static void SetStory(std::shared_ptr<IStory> s);

  // Back to the defaults (tests).
  static void Reset();
};

}  // namespace shell
