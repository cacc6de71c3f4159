#pragma once
// AllServerFightMgr: the client's all-server team tournament. It sends the nine requests at once
// (the server judges team, level, time, purse and battle and answers with a code or a list),
// keeps the current stage (from the venue reply, whatever its result, and from the server's
// push) and the battle the player watches or last asked to watch, and hands every reply to the
// panels through AllServerFightEvent. Brackets, rankings, lists and the standing bet are not
// kept here: the panel that listens keeps what it needs.
//
// The one check it makes: no bet goes out while the secondary password awaits verification.
//
// The stage and the battle belong to the session: they are cleared on logout and on a change of
// role, so a new role's venue never asks for the last role's stage nor leaves its battle.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "features/tournament/AllServerFightMsg.h"
#include "hub/AllServerFightEvent.h"

namespace tournament {

// Every event of the tournament: the hub's (the audio cue, heard by the team's voice chat) and
// the lobby's and the venue's. Listeners join while they show; the received message is valid
// for the call.
class AllServerFightEvent : public ::AllServerFightEvent {
 public:
  static engine::Event<int> OnApplyAllServerFight;
  static engine::Event<int> OnGoToFOP;
  static engine::Event<const allserverfight::msg::SCheckBattleRecord&> OnCheckfight;
  static engine::Event<const allserverfight::msg::SCheckRank&> OnCheckRank;
  static engine::Event<const allserverfight::msg::SCheckHasAppliedTeams&> OnCheckAppliedTeams;
  static engine::Event<int> OnBet;
  static engine::Event<std::int64_t> OnBetRole;
  static engine::Event<const allserverfight::msg::SPreGuard&> OnPreGuard;
  static engine::Event<int> OnGuard;
  static void Reset();
};

class AllServerFightMgr {
 public:
  static AllServerFightMgr& Instance();
  // Adds the manager's handler to each of its eleven server messages (SGoOutFOP has none).
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets the stage and the watched battle, and starts a new session.
  void ClearRoleState();
  // Counts the closed sessions (logouts and changes of role): what a panel heard in an earlier
  // one belongs to another session.
  int Session() const { return session_; }

  // The current stage as the server last reported it (0 before any report).
  int GetFight() const { return fight; }
  int mBattleId() const { return battleId_; }
  void setBattleId(int id) { battleId_ = id; }

  // Requests, each awaiting its reply behind the waiting panel (QuitGuard awaits none).
  void ApplyFight();
  void GoToFOP();
  void CheckFight(int stage);
  void CheckRank();
  // A bet spends the player's money: while the secondary password awaits verification it is
  // not sent (guide or not), logged, and false is returned; the caller asks for the password.
  bool Bet(int stage, std::int64_t roleid);
  void CheckAppiedTeams();
  void PreGuard();
  // Keeps battleId as the watched battle, then asks to watch it.
  void Guard(int battleId);
  // Leaves the watched battle (the one Guard kept, 0 before any).
  void QuitGuard();

  void OnSApplyAllServerFight(const allserverfight::msg::SApplyFight& msg);
  void OnSGoToFOP(const allserverfight::msg::SGoToFOP& msg);
  void OnSCheckRank(const allserverfight::msg::SCheckRank& msg);
  void OnSCheckFight(const allserverfight::msg::SCheckBattleRecord& msg);
  void OnSCheckAppiedTeams(const allserverfight::msg::SCheckHasAppliedTeams& msg);
  void OnSFight(const allserverfight::msg::SFight& msg);
  void OnSBet(const allserverfight::msg::SBet& msg);
  void OnSBetRole(const allserverfight::msg::SBetrole& msg);
  void OnSPlayAudio(const allserverfight::msg::SPlayAudio& msg);
  void OnSPreGuard(const allserverfight::msg::SPreGuard& msg);
  void OnSGuard(const allserverfight::msg::SGuard& msg);

 private:
  void removeHandlers();

  int fight = 0;
  int battleId_ = 0;
  int session_ = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace tournament
