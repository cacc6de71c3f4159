#pragma once
// SpouseFightMgr: the client's couples tournament. It sends the six requests at once (the
// server judges team, marriage, level and time and answers with a code or a list), keeps the
// stage of the last venue reply, the player's standing bet, the last ranking and the last list
// of applied couples, and hands every reply to the panels through SpouseFightEvent. The bracket
// reply is not kept: its event carries it.
//
// The stage, the bet and the lists belong to the session: they are cleared on logout and on a
// change of role, so a new role's bet marks never use the last role's standing bet.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/couples_tournament/SpouseFightMsg.h"
#include "hub/SpouseFightEvent.h"

namespace couples {

// Every event of the tournament: the hub's (the audio cue, heard by the team's voice chat) and
// the lobby's and the venue's. Listeners join while they show.
class SpouseFightEvent : public ::SpouseFightEvent {
 public:
  static engine::Event<int> OnApplySpouseFight;
  static engine::Event<int> OnGoToSpouseFOP;
  // The received bracket, valid for the call.
  static engine::Event<const spousefight::msg::SCheckSpouseBattleRecord&> OnCheckSpouseBattleRecord;
  static engine::Event<int> OnSpouseBet;
  static engine::Event<> OnSCheckSpouseHasAppliedTeams;
  static engine::Event<> OnSCheckSpouseRank;
  static void Reset();
};

class SpouseFightMgr {
 public:
  static SpouseFightMgr& Instance();
  // Adds the manager's handler to each of its eight server messages.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets the stage, the standing bet and both lists.
  void ClearRoleState();

  int spouseFight() const { return mSpouseFight; }
  std::int64_t mSpouseBetrole() const { return mBetrole; }
  const std::vector<spousefight::msg::SpouseApplyinfo>& GetListSpouseApplyinfo() const {
    return spouseApplyinfoList;
  }
  const std::vector<spousefight::msg::SpouseRank>& GetListSpouseRank() const {
    return spouseRankList;
  }

  // Requests, each awaiting its reply behind the waiting panel.
  void ApplySpouse();
  void CheckSpouseHasAppliedTeams();
  void GoToSpouse();
  void CheckSpouseRank();
  void CheckSpouseBattleRecord(int spousefight);
  void SpouseBet(int spousefight, std::int64_t leaderid);

  void OnSApplySpouse(const spousefight::msg::SApplySpouse& msg);
  void OnSGoToSpouse(const spousefight::msg::SGoToSpouse& msg);
  void OnSCheckSpouseRank(const spousefight::msg::SCheckSpouseRank& msg);
  void OnSCheckSpouseBattleRecord(const spousefight::msg::SCheckSpouseBattleRecord& msg);
  void OnSCheckSpouseHasAppliedTeams(const spousefight::msg::SCheckSpouseHasAppliedTeams& msg);
  void OnSSpouseBet(const spousefight::msg::SSpouseBet& msg);
  void OnSSpouseBetrole(const spousefight::msg::SSpouseBetrole& msg);
  void OnSSpousePlayAudio(const spousefight::msg::SSpousePlayAudio& msg);

 private:
  void removeHandlers();

  int mSpouseFight = 0;
  std::int64_t mBetrole = 0;
  std::vector<spousefight::msg::SpouseRank> spouseRankList;
  std::vector<spousefight::msg::SpouseApplyinfo> spouseApplyinfoList;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace couples
