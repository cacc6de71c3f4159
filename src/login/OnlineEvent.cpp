/*
 * Gives the class-wide event lists their storage and enters one function in the reset registry
 * that empties them together, dropping listeners that never removed themselves.
 */
#include "login/OnlineEvent.h"

void OnlineEvent::Reset() {
  OnLoginFinished.Clear();
  OnCloseSession.Clear();
  OnConnectionLost.Clear();
  OnDayChanged.Clear();
  onReloginFinished.Clear();
  OnLogoutAccount.Clear();
  OnWorldTeardown.Clear();
  OnReplyWaitGaveUp.Clear();
  // This name is a reference to RoleEvent's list, so clearing it also drops listeners that joined
  // through RoleEvent; that is why no definition for it follows below.
  OnRoleControl.Clear();
}

engine::Event<bool> OnlineEvent::OnLoginFinished{"OnlineEvent.OnLoginFinished"};
engine::Event<> OnlineEvent::OnCloseSession{"OnlineEvent.OnCloseSession"};
engine::Event<> OnlineEvent::OnConnectionLost{"OnlineEvent.OnConnectionLost"};
engine::Event<> OnlineEvent::OnDayChanged{"OnlineEvent.OnDayChanged"};
engine::Event<> OnlineEvent::onReloginFinished{"OnlineEvent.onReloginFinished"};
engine::Event<> OnlineEvent::OnLogoutAccount{"OnlineEvent.OnLogoutAccount"};
engine::Event<> OnlineEvent::OnWorldTeardown{"OnlineEvent.OnWorldTeardown"};
engine::Event<const std::set<std::int32_t>&> OnlineEvent::OnReplyWaitGaveUp{
    "OnlineEvent.OnReplyWaitGaveUp"};

const engine::Resets::Entry kOnlineEventResetEntry{"OnlineEvent", engine::Resets::kLogin,
                                                   &OnlineEvent::Reset};
