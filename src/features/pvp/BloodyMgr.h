#pragma once
// BloodyMgr: the client's bloody arena. It mirrors the arena's state as the server sends it
// (open state, points and their last change, win streak, challenges and rewarded battles left,
// ranking place, tier and its group, the day's and week's battles and wins, the last battle's
// change of tier experience and tier, the recent records and the last ranking page), checks and
// sends the arena's requests and hands the replies to the arena panel through BloodyEvent. It
// keeps no timer: matching, pairing, time-outs and rewards are the server's.
//
// The record list exists from construction, holds at most the settings row's recordNum records
// (oldest dropped first) and keeps them oldest first. An opponent's voice clip plays only during
// an arena battle and only when it names a voice-service file. A refused request logs why and
// sends nothing. Logout and a change of role forget the arena state. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/PvpTables.h"
#include "engine/Event.h"
#include "net/BloodyMsg.h"

namespace pvp {

// The arena panel's events; it joins on show and leaves on hide. Each is raised after the state
// has changed and only when someone listens.
class BloodyEvent {
 public:
  static engine::Event<int> OnAutoMatch;
  static engine::Event<> OnCancelAutoMatch;
  static engine::Event<> OnMatchSucceed;
  static engine::Event<int> OnEnterBloody;
  static engine::Event<> OnMatchTimeIsUp;
  static engine::Event<const bloody::msg::SBloodyNotifyChallenge&> OnNotifyChallenge;
  static engine::Event<const bloody::msg::SCheckBloodyMyRank&> OnCheckBloodyMyRank;
  static engine::Event<const bloody::msg::SCheckBloodyMyWinRate&> OnCheckBloodyMyWinRate;
  static engine::Event<const bloody::msg::SCheckBloodyXianshiTask&> OnCheckBloodyXianShiTask;
  static engine::Event<const bloody::msg::SCheckBloodyFactionPointRank&> OnCheckBloodyFactionPoint;
  static engine::Event<const bloody::msg::SCheckBloodyOtherRank&> OnSCheckBloodyOtherRank;
  static engine::Event<int> OnSGetBloodyReward;
  static void Reset();
};

class BloodyMgr {
 public:
  static constexpr int kFunctionBloody = 36;
  static constexpr int kBattleTypeBloody = 9;

  static BloodyMgr& Instance();
  // Joins the arena's 25 server messages.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Logout or a change of role: the arena state is forgotten, the record list emptied.
  void ClearRoleState();

  // --- State ---------------------------------------------------------------------------------
  bool IsOpen = false;
  int Point = 0;
  int DeltaPoint = 0;
  int WinStreak = 0;
  bool IsAutoMatching = false;
  int LeftChallengeTimes = 0;
  int LeftRewardTimes = 0;
  int Rank = 0;
  int BigRank = 0;
  int CurRank = 0;
  int DayBattle = 0;
  int DayWin = 0;
  int WeekBattle = 0;
  int WeekWin = 0;
  int DiffRankexp = 0;
  int DiffCurRank = 0;
  std::vector<bloody::msg::BloodyRecordInfo> RecordList;  // oldest first
  std::vector<bloody::msg::NewBloodyRankRoleInfo> RankRoleInfoListnew;

  // The arena's settings row (BLOODY_CFG_ID); null without one.
  static const cfg::BloodyCfg* Settings();
  // A tier's name (its spoken form when isTTS); empty, logged, for a tier without a row.
  static std::string GetDuanWeiName(int currank, bool isTTS);
  static std::string GetXianShiTaskName(const cfg::BloodyXianShiTaskCfg& row, bool isTTS);

  // --- Requests ------------------------------------------------------------------------------
  // Each answers whether it sent.
  bool EnterBloody();
  bool LeaveBloody();
  bool InBloody();
  bool OutBloody();
  bool AutoMatch();
  bool CancelAutoMatch();
  bool GetMyBloodyRank();
  bool GetBloodyRankNew(int bigrank);
  void CheckBloodyMyRank();
  void CheckBloodyMyWinRate();
  void CheckBloodyXianShiTask();
  void CheckBloodyFactionPointRank();
  void CheckBloodyOtherRank(std::int64_t opproleId);
  void GetBloodyReward(int id, int tasktype);
  bool Chat(const std::string& url);

  // --- Server messages -----------------------------------------------------------------------
  void OnSBloody(const bloody::msg::SBloody& msg);
  void OnSBloodyOpen(const bloody::msg::SBloodyOpen& msg);
  void OnSBloodyClose(const bloody::msg::SBloodyClose& msg);
  void OnSBloodyPointChanged(const bloody::msg::SBloodyPointChanged& msg);
  void OnSBloodyWinStreakChanged(const bloody::msg::SBloodyWinStreakChanged& msg);
  void OnSBloodyAutoMatch(const bloody::msg::SBloodyAutoMatch& msg);
  void OnSBloodyMatchSucceed(const bloody::msg::SBloodyMatchSucceed& msg);
  void OnSCancelBloodyAutoMatch(const bloody::msg::SCancelBloodyAutoMatch& msg);
  void OnSAddBloodyRecord(const bloody::msg::SAddBloodyRecord& msg);
  void OnSBloodyChat(const bloody::msg::SBloodyChat& msg);
  void OnSEnterBloody(const bloody::msg::SEnterBloody& msg);
  void OnSLeaveBloody(const bloody::msg::SLeaveBloody& msg);
  void OnSBloodyRank(const bloody::msg::SBloodyRank& msg);
  void OnSMyBloodyRank(const bloody::msg::SMyBloodyRank& msg);
  void OnSBloodyMatchTimeIsUp(const bloody::msg::SBloodyMatchTimeIsUp& msg);
  void OnSBloodyNotifyChallenge(const bloody::msg::SBloodyNotifyChallenge& msg);
  void OnSBloodyLeftRewardTimes(const bloody::msg::SBloodyLeftRewardTimes& msg);
  void OnSCheckBloodyMyRank(const bloody::msg::SCheckBloodyMyRank& msg);
  void OnSCheckBloodyMyWinRate(const bloody::msg::SCheckBloodyMyWinRate& msg);
  void OnSBloodyInfo(const bloody::msg::SBloodyInfo& msg);
  void OnSCheckBloodyXianshiTask(const bloody::msg::SCheckBloodyXianshiTask& msg);
  void OnSCheckBloodyFactionPointRank(const bloody::msg::SCheckBloodyFactionPointRank& msg);
  void OnSBloodyRankExpChanged(const bloody::msg::SBloodyRankExpChanged& msg);
  void OnSCheckBloodyOtherRank(const bloody::msg::SCheckBloodyOtherRank& msg);
  void OnSGetBloodyReward(const bloody::msg::SGetBloodyReward& msg);

 private:
  void removeHandlers();
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace pvp
