#pragma once
// RoleServices: what the role manager asks of the subsystems that sit above it or are not built
// yet (the world's map and role body, team, battle, faction, living skills, equipment, fund,
// navigation, guide, siege battle, plot), as small registered sources in the form of
// shell::ShellServices: each subsystem installs its own when it is built; until then the
// defaults answer neutrally (no team, no battle, nothing navigating) and log "[Class.Method]
// not available" once where the answer would have had an effect.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace role {

// MapMgr, its role controller and its spots (the world).
class IRoleWorld {
 public:
  virtual ~IRoleWorld() = default;
  // MapMgr.IsReady(): the current map is loaded and is the role's map.
  virtual bool IsReady();
  // MapMgr.LastMapCfgId = value.
  virtual void SetLastMapCfgId(int value);
  // MapMgr.mRoleController is present.
  virtual bool HasRoleController();
  virtual void RoleControllerStop();
  virtual void RoleControllerSetPos(const engine::Vector3& pos);
  virtual void RoleControllerMoveTo(const engine::Vector3& pos);
  virtual void MuteSceneAudios(bool mute);
  // MapMgr.GetSpot(spotCfgId).mPause = pause, when that spot is on the current map.
  virtual void PauseSpot(int spotCfgId, bool pause);
  // NpcMgr.StationMapCfgIdList contains mapCfgId.
  virtual bool IsStationOpen(int mapCfgId);
};

// TeamMgr.
class IRoleTeam {
 public:
  // TeamMgr.TeamState: NoTeam 0, TeamLeader 1, TeamMember 2.
  static constexpr int NoTeam = 0;
  static constexpr int TeamLeader = 1;
  static constexpr int TeamMember = 2;
  struct Member {
    std::string name;
    std::string namePinyin;
    int level = 0;
  };
  virtual ~IRoleTeam() = default;
  virtual int GetTeamState();
  // The members of the role's team, leader first.
  virtual std::vector<Member> Members();
};

// BattleMgr and BattleEvent.OnBroadBattleFinished.
class IRoleBattle {
 public:
  virtual ~IRoleBattle() = default;
  virtual bool InBattle();
  virtual bool IsBattleFinished();
  // BattleMgr.BroadBattleFinished() and BattleEvent.OnBroadBattleFinished.
  virtual void BroadBattleFinished();
};

// The other managers the role manager reaches.
class IRoleOthers {
 public:
  virtual ~IRoleOthers() = default;
  // FactionManager.FactionId = factionId.
  virtual void SetFactionId(int factionId);
  // LivingMgr.CanUpgradeAnyExercise().
  virtual bool CanUpgradeAnyExercise();
  // EquipmentMgr.GetBetterEquipmentInsIdListInBag() is not empty.
  virtual bool HasBetterEquipmentInBag();
  // FundManager.ShowFundHint().
  virtual void ShowFundHint();
  // NavigationController.IsNavigating and Stop().
  virtual bool IsNavigating();
  virtual void StopNavigation();
  // GuideController.Continue().
  virtual void GuideContinue();
  // PlotMgr.CurPlotCfgId.
  virtual int CurPlotCfgId();
  // The siege-battle manager's contest maps (Amapid, Bmapid, resourcemapid) contain mapCfgId.
  virtual bool IsAttackMap(int mapCfgId);
  // AttackMgr.AttackTeleportt(RoomId, Camp, begin).
  virtual void AttackTeleport(bool begin);
};

class RoleServices {
 public:
  static IRoleWorld& World();
  static IRoleTeam& Team();
  static IRoleBattle& Battle();
  static IRoleOthers& Others();

  static void SetWorld(std::shared_ptr<IRoleWorld> s);
  static void SetTeam(std::shared_ptr<IRoleTeam> s);
  static void SetBattle(std::shared_ptr<IRoleBattle> s);
  static void SetOthers(std::shared_ptr<IRoleOthers> s);

  // Back to the defaults (tests).
  static void Reset();
};

}  // namespace role
