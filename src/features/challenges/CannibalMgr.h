#pragma once
// CannibalMgr: the client's cannibal team contest, a timed team event with a preparation map
// and a contest map on which teams fight each other and pick up item boxes. It mirrors the
// contest's phase flags and opening time, the boxes on the contest map and the known contest
// teams from cannibal.msg, checks and sends the role's requests, speaks the contest's notices,
// counts the preparation down by whole minutes, keeps the text of the last fight's result for
// the battle result screen and raises CannibalEvent. The server decides every outcome.
//
// Deadlines are whole seconds of real time since start-up. At most one count-down runs. A
// pick-up changes a team's counts only when it succeeded, and each outcome of the role's own
// pick-up has its own text; a count taken by a lost fight never goes below 0 (the shortfall is
// logged). Logout and a change of role forget the whole state and stop the count-down. Main
// thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/MapTables.h"
#include "features/challenges/CannibalMsg.h"

namespace challenges {

class CannibalMgr {
 public:
  enum class Status : int {
    Error = 0,
    NotToday = 1,
    NotOpen = 2,
    Prepare = 3,
    Contest = 4,
    Finished = 5
  };

  static constexpr int TTS_ENTER_PREPARE = 6912;
  static constexpr int TTS_REFRESH_BOX = 6918;
  static constexpr int TTS_FIGHT = 6919;
  static constexpr int TTS_GET_BOX_SUCCESS = 6920;
  static constexpr int TTS_GET_BOX_IN_BATTLE = 6921;
  static constexpr int TTS_GET_BOX_NO_BOX = 6922;
  static constexpr int TTS_GET_BOX_TIME_UP = 6923;
  static constexpr int TTS_FIGHT_WIN = 6926;
  static constexpr int TTS_FIGHT_LOSE = 6927;
  static constexpr int TTS_GET = 6928;
  static constexpr int TTS_LOSE = 6929;
  static constexpr int TTS_OVER_1 = 6931;
  static constexpr int TTS_OVER_2 = 6932;
  static constexpr int TTS_OVER_3 = 6943;
  static constexpr int TTS_OVER_4 = 6944;

  static CannibalMgr& Instance();
  // Adds the manager's handlers to the contest's 19 server messages and joins the map's entry.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Logout or a change of role: the contest state is forgotten and the count-down stopped.
  void ClearRoleState();

  // --- State ---------------------------------------------------------------------------------
  bool mIsOpened = false;
  bool mIsPrepare = false;
  bool mIsContest = false;
  bool mIsFinished = false;
  int mOpenTime = 0;
  std::int64_t mPrepareLeftTime = 0;  // deadline
  std::int64_t mContestLeftTime = 0;  // deadline
  std::int64_t prepareSurplusTime = 0;
  int cutDownTimeId = 0;
  std::string mBattleResultTXT;
  std::string mBattleResultTTS;
  std::set<int> mSetSpot;
  std::map<std::int64_t, cannibal::msg::CannibalTeamInfo> mDicTeamInfo;

  // --- Queries -------------------------------------------------------------------------------
  Status GetStatus() const;
  static Status StatusOf(bool opened, bool prepare, bool contest, bool finished);
  const cannibal::msg::CannibalTeamInfo* GetCannibalTeamInfo(std::int64_t teamId) const;
  std::vector<std::int64_t> GetCannibalTeamInfoList() const;
  const std::string& GetBattleResult(bool tts) const {
    return tts ? mBattleResultTTS : mBattleResultTXT;
  }
  static const cfg::CannibalCfg* GetCannibalCfg() { return cfg::CannibalCfg::First(); }

  // --- Requests ------------------------------------------------------------------------------
  // Each answers whether it sent; a refused request logs why (a pick-up silently).
  bool EnterPrepare();
  bool LeavePrepare();
  bool Fight(std::int64_t teamId);
  bool LeaveContest();
  bool PickUpSpot(int spotCfgId);

  // --- Server messages and events ------------------------------------------------------------
  void OnSCannibalStatus(const cannibal::msg::SCannibalStatus& msg);
  void OnSCannibalPrepareOpen(const cannibal::msg::SCannibalPrepareOpen& msg);
  void OnSCannibalPrepareLeftTime(const cannibal::msg::SCannibalPrepareLeftTime& msg);
  void OnSCannibalContestOpen(const cannibal::msg::SCannibalContestOpen& msg);
  void OnSCannibalContestClose(const cannibal::msg::SCannibalContestClose& msg);
  void OnSCannibal(const cannibal::msg::SCannibal& msg);
  void OnSCannibalEnterPrepare(const cannibal::msg::SCannibalEnterPrepare& msg);
  void OnSCannibalLeavePrepare(const cannibal::msg::SCannibalLeavePrepare& msg);
  void OnSCannibalLeaveContest(const cannibal::msg::SCannibalLeaveContest& msg);
  void OnSCannibalFight(const cannibal::msg::SCannibalFight& msg);
  void OnSCannibalFightResult(const cannibal::msg::SCannibalFightResult& msg);
  void OnSCannibalPickUpSpot(const cannibal::msg::SCannibalPickUpSpot& msg);
  void OnSCannibalSpots(const cannibal::msg::SCannibalSpots& msg);
  void OnSCannibalRemoveSpot(const cannibal::msg::SCannibalRemoveSpot& msg);
  void OnSCannibalTeamInfoChanged(const cannibal::msg::SCannibalTeamInfoChanged& msg);
  void OnSCannibalTeamLeaveContest(const cannibal::msg::SCannibalTeamLeaveContest& msg);
  void OnSCannibalEnterBattleTeams(const cannibal::msg::SCannibalEnterBattleTeams& msg);
  void OnSCannibalLeaveBattleTeam(const cannibal::msg::SCannibalLeaveBattleTeam& msg);
  void OnSCannibalResult(const cannibal::msg::SCannibalResult& msg);
  void OnEnterMapFinished(int mapCfgId);

  // One count-down second (the timer's callback).
  void CutDown();

 private:
  void PlaceSpots(const std::set<int>& spots);
  void StopCountdown();
  void removeHandlers();
  bool countdownRunning_ = false;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace challenges
