#pragma once
// IWorld: what the world answers (the map manager, the role's body and controller on the map,
// the map's spots and NPC stations): whether the map is ready, loading and releasing a map's
// scene, the ground colour under a point, the moves the role record asks of the body, and the
// ways the navigation walks (grid paths on the map, routes between maps, teleport spots).

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/NotAvailable.h"
#include "engine/Routine.h"
#include "hub/Hub.h"
#include "hub/Speaker.h"

namespace engine {
class SceneObject;
}

namespace hub {

class IWorld {
 public:
  // One service an NPC offers (npc.msg.NpcServiceInfo): a cfg::NpcServiceType code and its
  // argument.
  struct NpcService {
    int type = 0;
    int context = 0;
  };
  static constexpr const char* kProvider = "World";
  static constexpr const char* kAnsweredBy = "world";
  virtual ~IWorld();  // defined in Hub.cpp, with the vtable and the defaults

  // The current map is loaded and is the role's map.
  virtual bool IsReady() { return false; }
  // The map whose scene is loaded or loading (0: none).
  virtual int MapCfgId() { return 0; }
  // Starts loading a map's scene; false when it cannot be loaded (nothing started then).
  virtual bool Load(int /*mapCfgId*/) {
    engine::NotAvailable("MapMgr.Load");
    return false;
  }
  // Ends when the map's scene has loaded or its load has failed.
  virtual engine::Routine Wait();
  // The map's scene has loaded.
  virtual bool Loaded() { return false; }
  // Builds the role's body in the loaded scene.
  virtual void Init(engine::SceneObject* /*roleGo*/, int /*mapCfgId*/) {
    engine::NotAvailable("MapMgr.Init");
  }
  virtual void Release() { engine::NotAvailable("MapMgr.Release"); }
  virtual void SetLastMapCfgId(int /*value*/) {}
  // The terrain colour under (x, z) (footstep surfaces); black when unknown.
  virtual engine::Color GetColor(float /*x*/, float /*z*/) { return {}; }

  // The role's controller on the map.
  virtual bool HasRoleController() { return false; }
  virtual void RoleControllerStop() {}
  virtual void RoleControllerSetPos(const engine::Vector3& /*pos*/) {}
  virtual void RoleControllerMoveTo(const engine::Vector3& /*pos*/) {}
  // Where the role's controller stands (the origin without one).
  virtual engine::Vector3 RoleControllerPos() { return {}; }
  // Walks the role's body along the points (at least one) at its own running speed; a walk
  // under way is stopped first. Nothing without a body.
  virtual void RoleControllerCruise(const std::vector<engine::Vector3>& /*points*/) {
    engine::NotAvailable("RoleController.Cruise");
  }
  // Stops the body's walk (announced as a stop also when none ran). Nothing without a body.
  virtual void RoleControllerStopCruise() {}
  // Where an NPC of the current map stands (ground position); false when it is not there.
  virtual bool GetNpcPos(int /*npcCfgId*/, engine::Vector3& /*pos*/) { return false; }
  // The station NPC of a main map (0 or less: none).
  virtual int GetStationNpcCfgId(int /*mapCfgId*/) {
    engine::NotAvailable("NpcMgr.GetStationNpcCfgId");
    return 0;
  }
  // The services the NPC offers now, in the order of its menu; none when the current NPC list
  // does not hold the NPC.
  virtual std::optional<std::vector<NpcService>> NpcServices(int /*npcCfgId*/) {
    engine::NotAvailable("NpcMgr.GetNpcInfo");
    return std::nullopt;
  }
  // The main maps with an open station, ascending.
  virtual std::vector<int> StationMapCfgIdList() { return {}; }
  // Asks the server for the battle that an NPC's battle dialogue ended on.
  virtual void BattleService(int /*npcCfgId*/, int /*rootLogicTreeCfgId*/,
                             int /*childLogicTreeCfgId*/) {
    engine::NotAvailable("NpcMgr.BattleService");
  }
  // Asks for the dream plays that may be raided (NpcEvent::OnGetCanRaidingList answers), the
  // list as last received, the raid of one (NpcEvent::OnSRaiding answers) and the reward of the
  // last raid as text (spoken or shown).
  virtual void GetCanRaidingList() { engine::NotAvailable("NpcMgr.GetCanRaidingList"); }
  virtual std::vector<int> CanRaidingList() { return {}; }
  virtual void Rading(int /*dreamPlayId*/) { engine::NotAvailable("NpcMgr.Rading"); }
  virtual std::string RaidingReward(bool /*tts*/) { return {}; }
  // The NPC's menu closed: the NPC falls silent and holds back its hint and greeting a while.
  virtual void NpcMenuClosed(int /*npcCfgId*/) {}
  // The NPC whose menu the role last triggered (0: none).
  virtual int CurrentTriggeredNpcCfgId() { return 0; }
  virtual void MuteSceneAudios(bool /*mute*/) { engine::NotAvailable("MapMgr.MuteSceneAudios"); }
  // The type (cfg::MapType) of a map; -1 when the map is unknown.
  virtual int MapType(int /*mapCfgId*/) {
    engine::NotAvailable("MapMgr.MapType");
    return -1;
  }
  // Switches the map's camera on (the mist lets the scene show through) or off.
  virtual void EnableCamera(bool /*enable*/) {}
  // Pauses or resumes a spot of the current map (nothing when it is not there).
  virtual void PauseSpot(int /*spotCfgId*/, bool /*pause*/) {}
  // The map is one of the NPC stations the role has opened.
  virtual bool IsStationOpen(int /*mapCfgId*/) {
    engine::NotAvailable("NpcMgr.StationMapCfgIdList");
    return false;
  }
  // The walking points of the current map's path-finding grid between two ground positions:
  // the centres (y = 0) of the grid's cells, in path order, from the passable cell near start
  // that lies nearest to target to the passable cell near target that lies nearest to start.
  // Empty when the map has no grid, no passable cell lies near either end, or no path joins the
  // two cells (the world logs which).
  virtual std::vector<engine::Vector3> FindGridPath(const engine::Vector3& /*start*/,
                                                    const engine::Vector3& /*target*/) {
    engine::NotAvailable("MapMgr.FindGridPath");
    return {};
  }
  // The maps to pass through from one map to another, the start first and the goal last (a
  // pair of equal neighbouring ids is no step); empty when no route is found.
  virtual std::vector<int> GetMapToMapPath(int /*startMapCfgId*/, int /*endMapCfgId*/) {
    engine::NotAvailable("MapMgr.GetMapToMapPath");
    return {};
  }
  // The maps from a map up to a main map (forward: travelled away from the map, else towards
  // it); without a way to a main map, the parent maps climbed so far (the map alone at least).
  virtual std::vector<int> GetMapToMainMapPath(int mapCfgId, bool /*forward*/) {
    engine::NotAvailable("MapMgr.GetMapToMainMapPath");
    return {mapCfgId};
  }
  // The teleport spots the server announced on a map, in the spot manager's order (a role
  // without a faction does not get the faction's); empty when there are none.
  virtual std::vector<int> GetTeleportSpots(int /*mapCfgId*/) {
    engine::NotAvailable("SpotMgr.GetTeleportSpots");
    return {};
  }
  // Who says a dialogue tree's sound on the map: speakerType is a cfg::LogicTreeSpeakerType
  // (Self, Npc, Buddy or Spot) and id the NPC, buddy or spot cfg id. Null when that speaker is
  // not on the map (the tree then skips the sound).
  virtual Speaker* FindSpeaker(int /*speakerType*/, int /*id*/) { return nullptr; }
  // A school transfer the server accepted: the spot of the old school's id becomes the new
  // school's in the spot manager's records (one row of cfg::TranMenpaiCfg).
  virtual void TranMenpaiSpot(int /*src*/, int /*dst*/) {
    engine::NotAvailable("SpotMgr.TranMenpai");
  }
  // Makes a spot known to the spot manager (decoration id -1: none; a known spot stays as it is)
  // and forgets one again; used for spots that a feature's own messages announce.
  virtual void AddSpot(int /*spotCfgId*/, int /*id*/) { engine::NotAvailable("SpotMgr.AddSpot"); }
  virtual void RemoveSpot(int /*spotCfgId*/) { engine::NotAvailable("SpotMgr.RemoveSpot"); }
  // Adds a spot to the guide's spots (those the guide sound leads to) when its row makes it one,
  // and takes it out again.
  virtual void AddGuideSpot(int /*spotCfgId*/) {
    engine::NotAvailable("SpotMgr.AddGuideSpotCfgId");
  }
  virtual void RemoveGuideSpot(int /*spotCfgId*/) {
    engine::NotAvailable("SpotMgr.RemoveGuideSpotCfgId");
  }
  // Queues a spot's task tip (the text the tasks prepared) as a pop-up of the pop-up queue;
  // its end comes back through TaskEvent::OnSpotTaskTipsFinish with the spot's id.
  virtual void QueueSpotTaskTips(int /*spotCfgId*/, const std::string& /*tts*/) {
    engine::NotAvailable("SpotTaskTipsViewContext");
  }
};

// The installed provider, or the defaults above.
IWorld& World();

}  // namespace hub
