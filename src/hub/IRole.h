#pragma once
// IRole: what the player's own role answers (the role manager of the role subsystem): its
// identity, level, sex, map and the role-record questions other subsystems ask.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/NotAvailable.h"
#include "engine/Octets.h"
#include "hub/Hub.h"

namespace hub {

class IRole {
 public:
  static constexpr const char* kProvider = "Role";
  static constexpr const char* kAnsweredBy = "role";
  virtual ~IRole();  // defined in Hub.cpp, with the vtable and the defaults

  // The logged-in role's id; 0 or less while none is.
  virtual std::int64_t RoleId() { return 0; }
  virtual std::string Name() { return {}; }
  // The pinyin of the role's name (empty: none known).
  virtual std::string NamePinyin() { return {}; }
  virtual int Level() {
    engine::NotAvailable("RoleMgr.Level");
    return 0;
  }
  virtual bool IsMale() { return true; }
  // The role's body (its cfg::RoleCfg row; 0: none yet).
  virtual int RoleCfgId() { return 0; }
  // The voice variant of the role's sounds (its role config's postfix; empty: none).
  virtual std::string GetPostfix() { return {}; }
  // The role's school (1 to 4; 0 while it has none).
  virtual int MenPai() { return 0; }
  // The name of a school (1 to 4; 0 is "no school", 6 "every school"), spoken when isTTS;
  // empty for an unknown one and while the role subsystem does not answer.
  virtual std::string GetMenPai(int /*menPai*/, bool /*isTTS*/) { return {}; }
  // The map the server last put the role on (0: none yet), and where on it.
  virtual int MapCfgId() { return 0; }
  virtual float PosX() { return 0; }
  virtual float PosZ() { return 0; }
  // The role may be moved by the player now (no plot, battle or forced move holds it).
  virtual bool IsRoleControllable() { return false; }
  // Lets the player move the role, or holds it still (the world's teardown holds it, and a
  // spoken panel while it shows).
  virtual void EnableRoleController(bool /*enabled*/) {
    engine::NotAvailable("RoleMgr.EnableRoleController");
  }
  // Asks the server to teleport the role through a spot; false when nothing was asked (the
  // answer, RoleEvent.OnTeleport, will not come then).
  virtual bool Teleport(int /*spotCfgId*/) {
    engine::NotAvailable("RoleMgr.Teleport");
    return false;
  }
  // Asks the server to put the role on a map (role.msg.CEnterMap, answered by SEnterMap); false
  // when nothing was asked (a team member, or the map's rules refuse it and say why).
  virtual bool EnterMap(int /*mapCfgId*/) {
    engine::NotAvailable("RoleMgr.EnterMap");
    return false;
  }
  // The navigation's bracket: its start (role.msg.CStartNavigate), and its stop (the role's
  // position, role.msg.CMove, then role.msg.CStopNavigate).
  virtual void StartNavigate() { engine::NotAvailable("RoleMgr.StartNavigate"); }
  virtual void StopNavigate() { engine::NotAvailable("RoleMgr.StopNavigate"); }
  // Reports the role's ground position on its map to the server (role.msg.CMove).
  virtual void Move(float /*x*/, float /*z*/) { engine::NotAvailable("RoleMgr.Move"); }
  // The world has entered the map: the role reports it loaded to the server.
  virtual void EnteredMap(int /*mapCfgId*/) { engine::NotAvailable("RoleMgr.EnteredMap"); }
  // Where the role stands, as spoken on entering a map (empty: nothing to say).
  virtual std::string GetMapTTSText() { return {}; }
  // A teleport holds the role (from the server's answer until the new place is ready).
  virtual bool IsTeleporting() { return false; }
  // The login notice is being shown (the map's name waits then).
  virtual bool IsShowingLoginNotice() { return false; }
  // The role's experience towards the next level.
  virtual std::int64_t Exp() { return 0; }
  // The highest level a role can reach now (0: unknown).
  virtual int MaxLevel() { return 0; }
  // The role's combat power as the server last told it.
  virtual int Combat() { return 0; }
  // The role's currencies and points (copper and silver in 64 bits), and the caps of the three
  // sworn points.
  virtual std::int64_t Copper() { return 0; }
  virtual std::int64_t Silver() { return 0; }
  virtual int Gold() { return 0; }
  virtual int GoldLeaf() { return 0; }
  virtual int Glory() { return 0; }
  virtual int Vigour() { return 0; }
  virtual int DreamPoint() { return 0; }
  virtual int Bully() { return 0; }
  virtual int MaxBully() { return 0; }
  virtual int Brotherhood() { return 0; }
  virtual int MaxBrotherhood() { return 0; }
  virtual int Kind() { return 0; }
  virtual int MaxKind() { return 0; }
  // The name of a sex (spoken when isTTS); empty while the role subsystem does not answer.
  virtual std::string GetSex(bool /*isMale*/, bool /*isTTS*/) { return {}; }
  // Asks the server to change the role's sex (role.msg.CTranSex, answered by RoleEvent.OnSTranSex);
  // false when nothing was asked (the sex-change item is missing).
  virtual bool ChangeSTranSex() {
    engine::NotAvailable("RoleMgr.ChangeSTranSex");
    return false;
  }
  // Asks the server to rename the role with a name the host's dialog accepted (answered by
  // RoleEvent.OnChangePlayerName, also when the request is refused here).
  virtual void ChangePlayerNameInputEnd2(const std::string& /*name*/) {
    engine::NotAvailable("RoleMgr.ChangePlayerNameInputEnd2");
  }
  // The new mist style is in use; and recording the player's choice of it.
  virtual bool NewMist() { return false; }
  virtual void SetNewMist(bool /*newMist*/) {}
  // Real-time seconds of the player's last touch (the idle clock), and restarting that clock.
  // The default counts no idle time at all.
  virtual float LastOperationTime() { return std::numeric_limits<float>::max(); }
  virtual void RecordLastOperationTime() {}
  // The role's total of one property (cfg::PropType code): the school base and every
  // registered bonus source (hub/PropSources.h).
  virtual int GetProp(int /*propType*/) {
    engine::NotAvailable("RoleMgr.GetProp");
    return 0;
  }
  // The role's twelve combat figures (the total first), and the grade of one of them at a level
  // (-1: below every limit of its evaluation row, no grade).
  virtual std::vector<int> GetCombatList() {
    engine::NotAvailable("RoleMgr.GetCombatList");
    return {};
  }
  // The speech of the last change of combat power (empty when it did not change); and the
  // role's combat power made the client's own total.
  virtual std::string GetCombatChangeTTSText() { return {}; }
  virtual void UpdateCombat() {}
  virtual int GetEvaluate(int /*type*/, int /*value*/, int /*level*/) { return -1; }
  // Asks the server for another role's combat figures (role.msg.CGetRoleCombatInfo, behind the
  // waiting panel); the answer is RoleEvent.OnGetRoleCombatInfo. False when nothing was asked
  // (the answer will not come then).
  virtual bool GetRoleCombatInfo(std::int64_t /*targetRoleId*/) {
    engine::NotAvailable("RoleMgr.GetRoleCombatInfo");
    return false;
  }
  // The role's festival or the task bosses' update flag was set; clears both.
  virtual bool TakeTextMapUpdate() { return false; }
  virtual int FestivalActivityId() { return 0; }
  // Asks the server to bind another login type to the account; false when nothing was asked
  // (the answer, OnBindOtherLogin, will not come then).
  virtual bool BindOtherLoginType(int /*type*/, const Share::Octets& /*data*/) {
    engine::NotAvailable("RoleMgr.BindOtherLoginType");
    return false;
  }
  // The role holds at least `count` of currency `currency`; an unknown currency is not enough.
  virtual bool MoneyEnough(int /*currency*/, std::int64_t /*count*/) {
    engine::NotAvailable("RoleMgr.MoneyEnough");
    return false;
  }

  // The level-up summary that the level-up pop-up shows (the role's and the buddies' rises).
  // Within a batch of rewards the summary grows until the batch ends and then shows once.
  virtual bool IsDroping() { return false; }
  virtual void AddLevelUpBuddy(int /*buddyCfgId*/) {}
  virtual void ClearLevelUpSum() {}
  // Queues the level-up pop-up with the summary as it stands.
  virtual void AddLevelUpPanelToViewQueue() {}
};

// The installed provider, or the defaults above.
IRole& Role();

}  // namespace hub
