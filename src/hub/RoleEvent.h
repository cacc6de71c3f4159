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

  static inline engine::Event<int> OnLevelChanged{"RoleEvent.OnLevelChanged"};
  static inline engine::Event<int> OnExpChanged{"RoleEvent.OnExpChanged"};
  static inline engine::Event<std::int64_t> OnCopperChanged{"RoleEvent.OnCopperChanged"};
  static inline engine::Event<std::int64_t> OnSilverChanged{"RoleEvent.OnSilverChanged"};
  static inline engine::Event<int> OnGoldChanged{"RoleEvent.OnGoldChanged"};
  static inline engine::Event<int> OnCombatChanged{"RoleEvent.OnCombatChanged"};
  static inline engine::Event<int> OnVigourChanged{"RoleEvent.OnVigourChanged"};
  static inline engine::Event<int> OnVipChanged{"RoleEvent.OnVipChanged"};
  static inline engine::Event<int> OnGloryChanged{"RoleEvent.OnGloryChanged"};
  static inline engine::Event<> OnJoinMenpai{"RoleEvent.OnJoinMenpai"};
  static inline engine::Event<> OnPosChanged{"RoleEvent.OnPosChanged"};
  static inline engine::Event<> OnHideInfo{"RoleEvent.OnHideInfo"};
  static inline engine::Event<> OnUploadLogFinished{"RoleEvent.OnUploadLogFinished"};
  static inline engine::Event<> OnCancelInputGiftCode{"RoleEvent.OnCancelInputGiftCode"};
  static inline engine::Event<int> OnInputGiftCode{"RoleEvent.OnInputGiftCode"};
  static inline engine::Event<> OnCancelChangePlayerName{"RoleEvent.OnCancelChangePlayerName"};
  static inline engine::Event<int> OnChangePlayerName{"RoleEvent.OnChangePlayerName"};
  static inline engine::Event<const std::string&> OnChangePlayerName2{
      "RoleEvent.OnChangePlayerName2"};
  static inline IdTypeDelegate OnMoveStart{"RoleEvent.OnMoveStart"};
  static inline IdTypeDelegate OnMoveStop{"RoleEvent.OnMoveStop"};
  static inline engine::Event<int> OnMoveStopNpc{"RoleEvent.OnMoveStopNpc"};
  static inline engine::Event<int> OnCreateRoleFailed{"RoleEvent.OnCreateRoleFailed"};
  static inline engine::Event<std::int64_t> OnCreateRoleSuccess{"RoleEvent.OnCreateRoleSuccess"};
  static inline engine::Event<const role::msg::SGetRoleCombatInfo&> OnGetRoleCombatInfo{
      "RoleEvent.OnGetRoleCombatInfo"};
  static inline engine::Event<int, int> OnTeleport{"RoleEvent.OnTeleport"};
  static inline engine::Event<> OnTaskTeleportEnterMap{"RoleEvent.OnTaskTeleportEnterMap"};
  static inline engine::Event<const online::msg::SBindOtherLoginType&> OnBindOtherLogin{
      "RoleEvent.OnBindOtherLogin"};
  static inline engine::Event<int> OnGoldLeafChanged{"RoleEvent.OnGoldLeafChanged"};
  static inline engine::Event<> OnSTranSex{"RoleEvent.OnSTranSex"};
  static inline engine::Event<int> OnSTranMenpai{"RoleEvent.OnSTranMenpai"};
  static inline engine::Event<> OnCancelInputVrenkInfo{"RoleEvent.OnCancelInputVrenkInfo"};
  static inline engine::Event<int> OnInputVrenkInfo{"RoleEvent.OnInputVrenkInfo"};
  static inline engine::Event<> OnCancelRealName{"RoleEvent.OnCancelRealName"};
  static inline engine::Event<int> OnRealName{"RoleEvent.OnRealName"};
  static inline engine::Event<bool> OnRealNameTime{"RoleEvent.OnRealNameTime"};
  static inline engine::Event<> OnLogoutAccount{"RoleEvent.OnLogoutAccount"};
  // The server told the role's faction (the faction subsystem keeps it).
  static inline engine::Event<int> OnFactionId{"RoleEvent.OnFactionId"};
  // A school transfer that the server accepted, as the features that keep per-school records
  // re-key them: the begin, one step per re-keying (a cfg::TranType, the old school's id, the
  // new one's), and the end. The skills, tasks, equipment and spots are asked to re-key theirs
  // through their hub providers at each step; a feature without such a question (the
  // achievements) re-keys its own from the steps of its kind.
  static inline engine::Event<> OnBeginTranMenpai{"RoleEvent.OnBeginTranMenpai"};
  static inline engine::Event<int, int, int> OnTranMenpai{"RoleEvent.OnTranMenpai"};
  static inline engine::Event<> OnEndTranMenpai{"RoleEvent.OnEndTranMenpai"};

  // Empties every list (tests).
  // The role's controller is held still (false) and released (true): by every panel while it
  // shows, and by the connection manager while it announces a relogin (OnlineEvent names the
  // same list).
  static inline engine::Event<bool> OnRoleControl{"OnlineEvent.OnRoleControl"};

  static void Reset();
};
// The lists live in this header: the entry is here too, so it exists wherever they are used.
inline const engine::Resets::Entry kRoleEventResetEntry{"RoleEvent", engine::Resets::kApp,
                                                        &RoleEvent::Reset};
