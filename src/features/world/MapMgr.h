#pragma once
// MapMgr: the map the player stands on, as far as the role needs it before the world's scenes,
// spots and NPCs exist. Loading a map checks that its cfg.MapCfg row exists; Init makes it the
// current map, reports it loaded to the server (the hub's role: EnteredMap), becomes ready,
// raises MapEvent.OnEnterMapFinished and says where the player stands (GetMapTTSText).
// There is no role controller and there are no spots yet; muting the scene's sounds reaches the
// audio controller's 2D zones and containers.
//
// Install() (the world row's) puts it in place as the hub's world (hub::World(): the entering
// routines of ProjectUtils and the role's moves ask it), answers the pop-up queue's question
// whether the map is ready, and joins the connection's world teardown (the map is released, the
// role held still).
//
// The role can stand in several trigger zones at once. For NPCs, spots and districts the map
// manager keeps the set of zones the role is in and names the current one of each kind: the one
// with the smallest priority (ties go to the smaller id, for districts to the one entered
// first). Only the current NPC answers and repeats its hint; a spot does so only while no NPC
// is current. The NPC controllers and spot objects of the map register here as hint targets;
// the zones report entering and leaving through the Trigger/Untrigger calls.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class SceneObject;
}
class District;
class PassGraph;
class RoleController;

// What the map manager asks of an NPC's controller on the map when the role's attention turns
// to that NPC.
class NpcHintTarget {
 public:
  virtual ~NpcHintTarget() = default;
  virtual void PlayHint() = 0;
  virtual void Greetings() = 0;
};

// What the map manager asks of a spot's object when the role's attention turns to that spot.
class SpotHintTarget {
 public:
  virtual ~SpotHintTarget() = default;
  virtual void PlayHint() = 0;
};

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
  // The role's controller on the current map, or null (before Init, after Release).
  RoleController* GetRoleController() const;
  // Whether the role's body may stand at pos: the scene's walkability grid's answer, true when
  // the scene has none.
  bool IsPosAvailable(engine::Vector3 pos) const;

  // The orderings of the triggered entries: the difference of two priorities (smaller first);
  // operator() is the strict order a sort takes, ties broken by id. An NPC or spot without a
  // table row ranks last.
  struct NpcPriorityComparer {
    std::int64_t Compare(int a, int b) const;
    bool operator()(int a, int b) const;
  };
  struct SpotPriorityComparer {
    std::int64_t Compare(int a, int b) const;
    bool operator()(int a, int b) const;
  };
  struct DistrictPriorityComparer {
    std::int64_t Compare(const District* a, const District* b) const;
    bool operator()(const District* a, const District* b) const;
  };

  // The role entered, left an NPC's, a spot's, a district's zone.
  void TriggerNpc(int npcCfgId);
  void UntriggerNpc(int npcCfgId);
  void TriggerSpot(int spotCfgId);
  void UntriggerSpot(int spotCfgId);
  void TriggerDistrict(District* district);
  void UntriggerDistrict(District* district);

  // The current entries: 0 (null) for none.
  int CurrentTriggeredNpcCfgId() const { return currentNpc_; }
  int CurrentTriggeredSpotCfgId() const { return currentSpot_; }
  District* CurrentTriggeredDistrict() const;
  const std::set<int>& TriggeredNpcCfgIds() const { return mSetTriggeredNpcCfgId; }
  const std::set<int>& TriggeredSpotCfgIds() const { return mSetTriggeredSpotCfgId; }

  // The hint targets of the map's NPCs and spots (null removes one), and their lookup. The map
  // keeps plain pointers: a target removes itself before it goes. Without a target the hint is
  // logged as not available.
  void SetNpcController(int npcCfgId, NpcHintTarget* controller);
  NpcHintTarget* GetNpcController(int npcCfgId) const;
  void SetSpot(int spotCfgId, SpotHintTarget* spot);
  SpotHintTarget* GetSpot(int spotCfgId) const;

  // The short sound that tells an NPC is at hand; silent while the role may not move, a pop-up
  // is queued or silences sound, or the role is navigating.
  void playNpcHintAudio();

  // Back to no map (tests).
  static void Reset();

 private:
  MapMgr() = default;
  int loading_ = 0;
  bool loaded_ = false;
  bool ready_ = false;
  engine::Handle<engine::SceneObject> roleBody_;
  engine::Handle<RoleController> mRoleController;
  engine::Handle<PassGraph> mPassGraph;
  std::uint64_t teardownToken_ = 0;
  std::uint64_t removeSpotToken_ = 0;

  void chooseNpc();
  void chooseSpot();
  void chooseDistrict();
  void hintCurrentNpc();
  void hintSpot(int spotCfgId);

  std::set<int> mSetTriggeredNpcCfgId;
  std::set<int> mSetTriggeredSpotCfgId;
  // In entering order; the districts remove themselves when they go.
  std::vector<District*> mSetTriggeredDistrict;
  int currentNpc_ = 0;
  int currentSpot_ = 0;
  engine::Handle<District> currentDistrict_;
  std::map<int, NpcHintTarget*> mDicNpcControllers;
  std::map<int, SpotHintTarget*> mDicSpotCfgId2Spot;
};
