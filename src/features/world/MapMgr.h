#pragma once
// MapMgr: the map the player stands on, as far as the role needs it before the world's scenes,
// spots and NPCs exist. Loading a map checks that its cfg.MapCfg row exists; Init makes it the
// current map, reports it loaded to the server (the hub's role: EnteredMap), becomes ready,
// raises MapEvent.OnEnterMapFinished and says where the player stands (GetMapTTSText).
// There is no role controller and there are no spots yet; muting the scene's sounds reaches the
// audio controller's 2D zones and containers.
//
// Install() (the world row's) puts it in place as the hub's world (hub::World(): the entering
// routines of ProjectUtils and the role's moves ask it), answers the pop-up queue's question whether the map is ready, and joins
// the connection's world teardown (the map is released, the role held still).
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class SceneObject;
}

class MapMgr {
 public:
  static MapMgr& Instance();
  // The world row's Install: the map manager answers the hub's world questions.
  static void Install();

  // The map loaded now (0 before the first).
  int MapCfgId = 0;
  // The role clears it when the level changes (through the hub's world).
  int LastMapCfgId = 0;

  // The current map is loaded and initialised and is the map the role is on.
  bool IsReady() const;
  // False, logged, for a map without a table row; nothing changes then.
  bool Load(int mapCfgId);
  bool Loaded() const { return loaded_; }
  void Init(engine::SceneObject* roleGo, int mapCfgId);
  void Release();
  void MuteSceneAudios(bool mute);

  // The player's body on the current map (the loaded role model), or null.
  engine::SceneObject* RoleBody() const { return roleBody_.Get(); }

  // Back to no map (tests).
  static void Reset();

 private:
  MapMgr() = default;
  int loading_ = 0;
  bool loaded_ = false;
  bool ready_ = false;
  engine::Handle<engine::SceneObject> roleBody_;
  std::uint64_t teardownToken_ = 0;
};
