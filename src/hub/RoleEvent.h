#pragma once
// RoleEvent: the role's class-wide event lists (36, in this order, and the role's hold). The role
// raises most of them and any feature joins them; they sit in the hub, below every feature, so that
// features meet here without including one another. Each raise calls its list only when it has
// listeners; nothing here clears a list while the client runs: panels join on show and leave
// on hide.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Resets.h"

namespace online::msg {
struct SBindOtherLoginType;
}
namespace role::msg {
struct SGetRoleCombatInfo;
}

class RoleEvent {
 public:
  // (character id, character kind): Role 0, OtherRole 1, NPC 2, Buddy 3, Fighter 4.
  using IdTypeDelegate = engine::Event<std::int64_t, int>;

  static engine::Event<int> OnLevelChanged;
  static engine::Event<int> OnExpChanged;
  static engine::Event<std::int64_t> OnCopperChanged;
  static engine::Event<std::int64_t> OnSilverChanged;
  static engine::Event<int> OnGoldChanged;
  static engine::Event<int> OnCombatChanged;
  static engine::Event<int> OnVigourChanged;
  static engine::Event<int> OnVipChanged;
  static engine::Event<int> OnGloryChanged;
  static engine::Event<> OnJoinMenpai;
  static engine::Event<> OnPosChanged;
  static engine::Event<> OnHideInfo;
  static engine::Event<> OnUploadLogFinished;
  static engine::Event<> OnCancelInputGiftCode;
  static engine::Event<int> OnInputGiftCode;
  static engine::Event<> OnCancelChangePlayerName;
  static engine::Event<int> OnChangePlayerName;
  static engine::Event<const std::string&> OnChangePlayerName2;
  static IdTypeDelegate OnMoveStart;
  static IdTypeDelegate OnMoveStop;
  static engine::Event<int> OnMoveStopNpc;
  static engine::Event<int> OnCreateRoleFailed;
  static engine::Event<std::int64_t> OnCreateRoleSuccess;
  static engine::Event<const role::msg::SGetRoleCombatInfo&> OnGetRoleCombatInfo;
  static engine::Event<int, int> OnTeleport;
  static engine::Event<> OnTaskTeleportEnterMap;
  static engine::Event<const online::msg::SBindOtherLoginType&> OnBindOtherLogin;
  static engine::Event<int> OnGoldLeafChanged;
  static engine::Event<> OnSTranSex;
  static engine::Event<int> OnSTranMenpai;
  static engine::Event<> OnCancelInputVrenkInfo;
  static engine::Event<int> OnInputVrenkInfo;
  static engine::Event<> OnCancelRealName;
  static engine::Event<int> OnRealName;
  static engine::Event<bool> OnRealNameTime;
  static engine::Event<> OnLogoutAccount;
  // The server told the role's faction (the faction subsystem keeps it).
  static engine::Event<int> OnFactionId;
  // A school transfer that the server accepted, as the features that keep per-school records
  // re-key them: the begin, one step per re-keying (a cfg::TranType, the old school's id, the
  // new one's), and the end. The skills, tasks, equipment and spots are asked to re-key theirs
  // through their hub providers at each step; a feature without such a question (the
  // achievements) re-keys its own from the steps of its kind.
  static engine::Event<> OnBeginTranMenpai;
  static engine::Event<int, int, int> OnTranMenpai;
  static engine::Event<> OnEndTranMenpai;

  // Empties every list (tests).
  // The role's controller is held still (false) and released (true): by every panel while it
  // shows, and by the connection manager while it announces a relogin (OnlineEvent names the
  // same list).
  static engine::Event<bool> OnRoleControl;

  static void Reset();
};
