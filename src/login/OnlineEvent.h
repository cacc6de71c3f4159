// OnlineEvent: the connection's events for the rest of the client.
//
// Each event is a class-wide engine::Event: a listener joins with Add (keeping the token) and
// leaves with Remove. All on the main thread.
#pragma once

#include <cstdint>
#include <set>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "hub/RoleEvent.h"

class OnlineEvent {
 public:
  // Every finished login (first or after a reconnection), once the state is Online; the
  // argument is whether the role is in a battle.
  static engine::Event<bool> OnLoginFinished;
  // Each of the three logouts, before the session is closed.
  static engine::Event<> OnCloseSession;
  // In the frame after a session closed (lost, failed connect, keep-alive failure, Close, logout).
  static engine::Event<> OnConnectionLost;
  static engine::Event<> OnDayChanged;
  static engine::Event<> onReloginFinished;
  // The server logged the account out (online.msg.SLogoutAccount); the role events' account
  // logout joins it.
  static engine::Event<> OnLogoutAccount;
  // The world teardown of the switch-account logout (before every panel is destroyed) and of the
  // reconnect panel (before every panel is closed): the world releases the map, hides the team
  // chat, stops guide and plot, disables the role's controller, clears the pop-up queue and the
  // battle playback. The raiser closes or destroys the panels itself.
  static engine::Event<> OnWorldTeardown;
  // A request's wait for its reply gave up (no reply in time), before the panels are closed; the
  // argument is the reply types that were awaited.
  static engine::Event<const std::set<std::int32_t>&> OnReplyWaitGaveUp;
  // The role's controller is held still (false) while the relogin is announced and released
  // (true) when the announcement ends. The list is the hub's, which the panels of every library
  // raise while they show.
  static inline engine::Event<bool>& OnRoleControl = RoleEvent::OnRoleControl;

  // Empties every list (tests).
  static void Reset();
};
