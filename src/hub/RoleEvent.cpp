/*
 * Defines the role's events, from level and currency changes to movement, account and renaming
 * signals, and the one Reset that clears them all. Each event is built with a name string and a
 * fixed parameter list that its listeners must match. The reset entry at the end puts Reset on the
 * kApp list, so the whole set is cleared in one call.
 */
#include "hub/RoleEvent.h"

// Reset can stand above the definitions because the class already declares the events. The list is
// kept by hand: an event defined below but left out here would keep its state across a reset.
void RoleEvent::Reset() {
  OnLevelChanged.Clear();
  OnExpChanged.Clear();
  OnCopperChanged.Clear();
  OnSilverChanged.Clear();
  OnGoldChanged.Clear();
  OnCombatChanged.Clear();
  OnVigourChanged.Clear();
  OnVipChanged.Clear();
  OnGloryChanged.Clear();
  OnJoinMenpai.Clear();
  OnPosChanged.Clear();
  OnHideInfo.Clear();
  OnUploadLogFinished.Clear();
  OnCancelInputGiftCode.Clear();
  OnInputGiftCode.Clear();
  OnCancelChangePlayerName.Clear();
  OnChangePlayerName.Clear();
  OnChangePlayerName2.Clear();
  OnMoveStart.Clear();
  OnMoveStop.Clear();
  OnMoveStopNpc.Clear();
  OnCreateRoleFailed.Clear();
  OnCreateRoleSuccess.Clear();
  OnGetRoleCombatInfo.Clear();
  OnTeleport.Clear();
  OnTaskTeleportEnterMap.Clear();
  OnBindOtherLogin.Clear();
  OnGoldLeafChanged.Clear();
  OnSTranSex.Clear();
  OnSTranMenpai.Clear();
  OnCancelInputVrenkInfo.Clear();
  OnInputVrenkInfo.Clear();
  OnCancelRealName.Clear();
  OnRealName.Clear();
  OnRealNameTime.Clear();
  OnRoleControl.Clear();
  OnLogoutAccount.Clear();
  OnFactionId.Clear();
  OnBeginTranMenpai.Clear();
  OnTranMenpai.Clear();
  OnEndTranMenpai.Clear();
}

engine::Event<int> RoleEvent::OnLevelChanged{"RoleEvent.OnLevelChanged"};
engine::Event<int> RoleEvent::OnExpChanged{"RoleEvent.OnExpChanged"};
// Copper and silver are std::int64_t, while experience, gold and gold leaf are int. A listener
// that stored copper in a 32-bit int could not hold 3000000000, as the limit is 2147483647.
engine::Event<std::int64_t> RoleEvent::OnCopperChanged{"RoleEvent.OnCopperChanged"};
engine::Event<std::int64_t> RoleEvent::OnSilverChanged{"RoleEvent.OnSilverChanged"};
engine::Event<int> RoleEvent::OnGoldChanged{"RoleEvent.OnGoldChanged"};
engine::Event<int> RoleEvent::OnCombatChanged{"RoleEvent.OnCombatChanged"};
engine::Event<int> RoleEvent::OnVigourChanged{"RoleEvent.OnVigourChanged"};
engine::Event<int> RoleEvent::OnVipChanged{"RoleEvent.OnVipChanged"};
engine::Event<int> RoleEvent::OnGloryChanged{"RoleEvent.OnGloryChanged"};
engine::Event<> RoleEvent::OnJoinMenpai{"RoleEvent.OnJoinMenpai"};
engine::Event<> RoleEvent::OnPosChanged{"RoleEvent.OnPosChanged"};
engine::Event<> RoleEvent::OnHideInfo{"RoleEvent.OnHideInfo"};
engine::Event<> RoleEvent::OnUploadLogFinished{"RoleEvent.OnUploadLogFinished"};
// Cancelling has its own event without a value, so no int has to be reserved to mean cancelled.
// The player name, Vrenk and real name inputs are paired the same way.
engine::Event<> RoleEvent::OnCancelInputGiftCode{"RoleEvent.OnCancelInputGiftCode"};
engine::Event<int> RoleEvent::OnInputGiftCode{"RoleEvent.OnInputGiftCode"};
engine::Event<> RoleEvent::OnCancelChangePlayerName{"RoleEvent.OnCancelChangePlayerName"};
engine::Event<int> RoleEvent::OnChangePlayerName{"RoleEvent.OnChangePlayerName"};
// This one passes text by const reference where OnChangePlayerName passes an int; a listener that
// keeps the text makes its own copy.
engine::Event<const std::string&> RoleEvent::OnChangePlayerName2{"RoleEvent.OnChangePlayerName2"};
// OnMoveStart and OnMoveStop share the IdTypeDelegate alias, so changing its parameters changes
// the listeners of both.
RoleEvent::IdTypeDelegate RoleEvent::OnMoveStart{"RoleEvent.OnMoveStart"};
RoleEvent::IdTypeDelegate RoleEvent::OnMoveStop{"RoleEvent.OnMoveStop"};
engine::Event<int> RoleEvent::OnMoveStopNpc{"RoleEvent.OnMoveStopNpc"};
engine::Event<int> RoleEvent::OnCreateRoleFailed{"RoleEvent.OnCreateRoleFailed"};
engine::Event<std::int64_t> RoleEvent::OnCreateRoleSuccess{"RoleEvent.OnCreateRoleSuccess"};
engine::Event<const role::msg::SGetRoleCombatInfo&> RoleEvent::OnGetRoleCombatInfo{
    "RoleEvent.OnGetRoleCombatInfo"};
engine::Event<int, int> RoleEvent::OnTeleport{"RoleEvent.OnTeleport"};
engine::Event<> RoleEvent::OnTaskTeleportEnterMap{"RoleEvent.OnTaskTeleportEnterMap"};
engine::Event<const online::msg::SBindOtherLoginType&> RoleEvent::OnBindOtherLogin{
    "RoleEvent.OnBindOtherLogin"};
engine::Event<int> RoleEvent::OnGoldLeafChanged{"RoleEvent.OnGoldLeafChanged"};
engine::Event<> RoleEvent::OnSTranSex{"RoleEvent.OnSTranSex"};
engine::Event<int> RoleEvent::OnSTranMenpai{"RoleEvent.OnSTranMenpai"};
engine::Event<> RoleEvent::OnCancelInputVrenkInfo{"RoleEvent.OnCancelInputVrenkInfo"};
engine::Event<int> RoleEvent::OnInputVrenkInfo{"RoleEvent.OnInputVrenkInfo"};
engine::Event<> RoleEvent::OnCancelRealName{"RoleEvent.OnCancelRealName"};
engine::Event<int> RoleEvent::OnRealName{"RoleEvent.OnRealName"};
engine::Event<bool> RoleEvent::OnRealNameTime{"RoleEvent.OnRealNameTime"};
engine::Event<> RoleEvent::OnLogoutAccount{"RoleEvent.OnLogoutAccount"};
engine::Event<int> RoleEvent::OnFactionId{"RoleEvent.OnFactionId"};
engine::Event<> RoleEvent::OnBeginTranMenpai{"RoleEvent.OnBeginTranMenpai"};
engine::Event<int, int, int> RoleEvent::OnTranMenpai{"RoleEvent.OnTranMenpai"};
engine::Event<> RoleEvent::OnEndTranMenpai{"RoleEvent.OnEndTranMenpai"};
// Entries initialise in the order they are written within a file, so the events above and this one
// exist before the reset entry below is built.
engine::Event<bool> RoleEvent::OnRoleControl{"OnlineEvent.OnRoleControl"};

const engine::Resets::Entry kRoleEventResetEntry{"RoleEvent", engine::Resets::kApp,
                                                 &RoleEvent::Reset};
