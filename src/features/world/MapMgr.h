#pragma once
// MapMgr: the one map the player is in. Load releases the old map and starts a routine that
// loads the empty scene, then in one group the map's object template (a scene file) and its
// terrain picture, builds the template into the scene and keeps the picture for GetColor; it
// then raises MapEvent.OnMapLoaded. Wait ends when the map has loaded, or when its load failed
// or was replaced (Loaded() tells which). Init prepares the loaded scene around the role's body
// (ear marker, capsule, top-down camera, grids, patrols, the current buddy beside the role),
// reports the map entered and takes the server's spot and NPC lists (the NPC list gives each
// NPC container of the scene its controller): the map is initialised (OnEnterMapFinished) when both
// have arrived, in either order, and announces its name through the pop-up queue. A test scene
// (no Main) is initialised at once; the audio test scene puts the role at the map's born point
// and makes a spot object for every spot row of the map and a controller for every NPC of the
// scene, none hidden, so that the scene plays them without a server.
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
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class SceneObject;
}
namespace cfg {
struct MapCfg;
}
class BuddyController;
class District;
class Navigator;
class PassGraph;
class Patrol;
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
  // False, logged, for a map without a table row; the map is released then and a waiting
  // caller ends.
  bool Load(int mapCfgId);
  bool Loaded() const { return loaded_; }
  bool Inited() const { return mInited; }
  // A load is running (Wait goes on while it does).
  bool Loading() const { return loading_ != 0; }
  engine::Routine Wait();
  void Init(engine::SceneObject* roleGo, int mapCfgId);
  void Release();
  void MuteSceneAudios(bool mute);
  void PauseSpots(bool pause);
  void EnableCamera(bool enable);
  engine::SceneObject* Camera() const { return mCamera.Get(); }

  // The server's lists, once Init has set these as their handlers.
  void OnGetSpots();
  void OnGetNpcInfos();
  void OnAddSpot(int spotCfgId);
  void OnRemoveSpot(int spotCfgId);
  // The spot object of a spot on this map ("spot_<id>" under "spots"), or null.
  engine::SceneObject* GetSpotObject(int spotCfgId) const;
  // Shows or hides an NPC's object (a hidden current NPC is untriggered first).
  void SetNpcActive(int npcCfgId, bool active);
  engine::SceneObject* GetNpcObject(int npcCfgId) const;
  Navigator* GetNavigator() const;
  Patrol* GetPatrol(int patrolId) const;
  // The centres (y = 0) of the path-finding grid's cells from the passable cell near start that
  // lies nearest to target, to the passable cell near target that lies nearest to start; empty
  // when the map has no grid, either end finds no cell or no path joins them (logged).
  std::vector<engine::Vector3> FindGridPath(engine::Vector3 start, engine::Vector3 target) const;

  // Routes between maps (MapMgrRoutes.cpp): lists of map ids from the start map to the goal,
  // found depth-first over the station maps and the teleport spots the server announced, the
  // first found rather than the shortest. Main maps with a station join each other; a teleport
  // spot (teleporterType 1 to a map, 2 to another spot's map) leads from its map; a sub-map
  // names its parent (preMapCfgId).
  //
  // The route from start to end; empty when none is found.
  std::vector<int> GetMapToMapPath(int startMapCfgId, int endMapCfgId) const;
  // The route from a map up to a main map (forward: travelled away from the map; otherwise
  // towards it). Never empty: without a way to a main map it is the parent chain climbed so far.
  std::vector<int> GetMapToMainMapPath(int mapCfgId, bool forward) const;
  // Whether one step leads from one map to the other.
  bool canPass(int fromMapCfgId, int toMapCfgId) const;
  // Depth-first searches over the teleport spots, to any main map that leads back, or to end;
  // empty when they find none.
  std::vector<int> getMainMapByTeleport(int startMapCfgId) const;
  std::vector<int> getPathByTeleport(int startMapCfgId, int endMapCfgId) const;

  // The terrain colour under (x, z); black before the map has loaded. Indices beyond the
  // picture are clamped to its edge.
  engine::Color GetColor(float x, float z) const;
  // The terrain picture (row 0 at the map's bottomZ), decoded from a binary PPM; false, with
  // the reason, for a broken file.
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<engine::Color> pixels;  // row-major from the bottom row
  };
  static bool DecodePpm(const std::vector<std::uint8_t>& bytes, Image& out, std::string* error);
  void SetTerrainImage(Image image) { mTexture2D = std::move(image); }

  static std::vector<int> GetNavigationMapCfgIdList();
  static bool IsNormalMap(int type);
  static bool IsInvalidMap(int type);
  static bool IsInsMap(int type);
  static bool HasInsMainPanelMap(int type);

  // How long the map waits for the server's two lists before it goes on without them.
  static constexpr double kListsTimeoutSeconds = 10;
  // The longest wait for a teleport, or the panels closing all at once, to give the role back
  // before its map is named.
  static constexpr double kHeldNoticeSeconds = 60;

  static constexpr int TTS_ENTER_MAP = 711;
  static constexpr int TTS_NEED_BATTLE = 1431;
  // The text of the map-name notice: the spoken name alone for the map announced last;
  // otherwise the entering text, and for a map with an experience drop the battles hint
  // (needExp experience still needed, dropExp per battle; a drop without experience is logged
  // and leaves the hint out).
  static std::string MapNoticeText(const cfg::MapCfg& map, bool announcedLast,
                                   const std::string& spokenName, int level, std::int64_t needExp,
                                   std::int64_t dropExp);
  // Queues the map's name as a notice (nothing while the login notice shows, right after a
  // story scene or a battle other than a mine, or while the role may not move).
  void noticeMapName();

  // The current buddy's controller on the current map, or null (no buddy, model not loaded).
  BuddyController* GetBuddyController() const;
  // Places the current buddy beside the role (again for a new current buddy); nothing while
  // the role has no buddy.
  void initBuddy();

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

  // Whether a hint of the world (a spot's, an NPC's) may be said now. Not while the role may
  // not act on it (held still, navigating, a pop-up or a question taking the screen), not
  // before the map's name has been said, not on the way out (a request awaits its answer, or
  // the server has moved the role to another map), and then as shell/Turn says for its kind: the
  // hint of a walk answers the player's key, one without a walk is unasked. A hint that may not
  // be said now is tried again on the first free tick.
  bool HintTurn() const;
  // The player walks the role, or did a moment ago (kWalkHintSeconds).
  bool PlayerWalking() const;
  static constexpr float kWalkHintSeconds = 1.0f;
  // A district's name being said: no hint cuts it.
  void SaidName(const TTSInfoPtr& line);
  // A district's name is being said now (a newer place replaces it).
  bool SayingName() const;

  // Back to no map (tests).
  static void Reset();

 private:
  MapMgr() = default;
  engine::Routine load(int mapCfgId, std::uint64_t generation);
  engine::Routine awaitLists(std::uint64_t generation);
  // Whether the role is held by what sent it to the map (a teleport, the panels closing all).
  static bool heldForNotice();
  engine::Routine noticeWhenFree(std::uint64_t generation);
  // The map's name waits for what sent the role here (noticeWhenFree): its hints wait for it.
  bool nameDue_ = false;
  std::weak_ptr<TTSInfo> nameLine_;
  bool buildTemplate(const std::string& text, const std::string& source);
  // The spot objects of these ids, replacing the ones there were.
  void createSpots(const std::vector<int>& spotCfgIds);
  void createSpot(int spotCfgId, engine::SceneObject* root);
  void destroySpots();
  void createNpcs();
  void completeIfBoth();
  void leaveEvents();
  engine::Routine loadBuddy(std::uint64_t generation);

  const cfg::MapCfg* mMapCfg = nullptr;
  int loading_ = 0;
  std::uint64_t loadGeneration_ = 0;
  bool loaded_ = false;
  bool mInited = false;
  bool mGetSpots = false;
  bool mGetNpcs = false;
  Image mTexture2D;
  engine::Handle<engine::SceneObject> mCamera;
  engine::Handle<engine::SceneObject> mSpotRoot;
  engine::Handle<Navigator> mNavigator;
  std::map<int, engine::Handle<Patrol>> mDicPatrols;
  std::map<int, engine::Handle<engine::SceneObject>> mDicSpotObjects;
  std::map<int, engine::Handle<engine::SceneObject>> mDicNpcObjects;
  std::uint64_t addSpotToken_ = 0;
  std::uint64_t removeSpotMapToken_ = 0;
  engine::Handle<engine::SceneObject> roleBody_;
  engine::Handle<RoleController> mRoleController;
  engine::Handle<PassGraph> mPassGraph;
  std::uint64_t teardownToken_ = 0;
  std::uint64_t removeSpotToken_ = 0;
  std::uint64_t npcActiveToken_ = 0;
  std::uint64_t buddyChangedToken_ = 0;
  engine::Handle<BuddyController> mBuddyController;
  bool buddyLoading_ = false;

  bool getMainMapByTeleportIterator(int start, std::set<int>& visited,
                                    std::vector<int>& route) const;
  bool getPathByTeleportIterator(int start, int end, std::set<int>& visited,
                                 std::vector<int>& route) const;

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
