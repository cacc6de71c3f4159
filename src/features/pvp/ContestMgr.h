#pragma once
// ContestMgr: the client's seasonal team contest. It mirrors the player's contest state as the
// server sends it (open and finished flags, points, battles joined and won, the season's number
// and times, the matching flag, the recent records), sends the leader's two requests (start and
// cancel the matching), queues a reward pop-up per reward message and the spoken reminder, and
// raises ContestEvent for the contest panel. The server decides every outcome.
//
// The record list keeps the newest recordNum records of the contest settings row, oldest first.
// A cancel's reply clears the matching flag only on Success; every reply reaches the panel with
// its result, so a refusal is spoken. Logout and a change of role forget the whole state.
// Main thread only.

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "config/PvpTables.h"
#include "engine/Event.h"
#include "net/ContestMsg.h"
#include "net/DropMsg.h"
#include "shell/ViewQueue.h"

namespace pvp {

// The contest panel's events; it joins on show and leaves on hide. Each is raised after the
// state has changed.
class ContestEvent {
 public:
  static engine::Event<int, int> OnContestPointChanged;  // the old points, the new points
  static engine::Event<int> OnContestJoinTimesChanged;
  static engine::Event<int> OnContestWinTimesChanged;
  static engine::Event<> OnContestOpen;
  static engine::Event<> OnContestClose;
  static engine::Event<const contest::msg::SContestAutoMatch&> OnContestAutoMatch;
  // The cancel's result (SCancelContestAutoMatch codes).
  static engine::Event<int> OnCancelContestAutoMatch;
  static engine::Event<> OnContestAutoMatchSucceed;
  static void Reset();
};

// What a contest reward pop-up carries: the reward and the count that earned it.
struct ContestReward {
  enum class Type : int { Join = 0, Win = 1 };
  drop::msg::DropInfo dropInfo;
  int times = 0;
  Type type = Type::Join;
};

// The pop-up queue's context of kind ContestReward: it shows ContestRewardPanel with the reward.
class ContestRewardViewContext : public ViewContext {
 public:
  Type GetType() const override { return Type::ContestReward; }
  std::any Param() const override { return contestReward; }
  std::shared_ptr<ContestReward> contestReward = std::make_shared<ContestReward>();
};

class ContestMgr {
 public:
  static constexpr int kFunctionContest = 21;
  static constexpr int kActivityContest = 13;
  static constexpr int TTS_ABOUT_TO_START = 3434;

  static ContestMgr& Instance();
  // Adds the manager's handlers to the contest's 15 server messages.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Logout or a change of role: the contest state is forgotten, the record list emptied.
  void ClearRoleState();

  // --- State ---------------------------------------------------------------------------------
  bool IsOpen = false;
  bool IsFinished = false;
  int Point = 0;
  int JoinTimes = 0;
  int WinTimes = 0;
  int Season = 0;
  int SeasonStartTime = 0;  // seconds from 1970-01-01 00:00:00, no time zone
  int SeasonEndTime = 0;
  bool IsAutoMatching = false;
  std::vector<contest::msg::ContestRecordInfo> RecordList;  // oldest first

  // The contest's settings row (CONTEST_CFG_ID); null without one.
  static const cfg::ContestCfg* Settings();

  // --- Requests ------------------------------------------------------------------------------
  // Each answers whether it sent; a refused request logs why.
  bool ContestAutoMatch();
  bool CancelContestAutoMatch();

  // --- Server messages -----------------------------------------------------------------------
  void OnSContest(const contest::msg::SContest& msg);
  void OnSContestOpen(const contest::msg::SContestOpen& msg);
  void OnSContestClose(const contest::msg::SContestClose& msg);
  void OnSContestJoinTimesChanged(const contest::msg::SContestJoinTimesChanged& msg);
  void OnSContestWinTimesChanged(const contest::msg::SContestWinTimesChanged& msg);
  void OnSContestPointChanged(const contest::msg::SContestPointChanged& msg);
  void OnSContestJoinTimesReward(const contest::msg::SContestJoinTimesReward& msg);
  void OnSContestWinTimesReward(const contest::msg::SContestWinTimesReward& msg);
  void OnSContestSeasonChanged(const contest::msg::SContestSeasonChanged& msg);
  void OnSContestAutoMatch(const contest::msg::SContestAutoMatch& msg);
  void OnSCancelContestAutoMatch(const contest::msg::SCancelContestAutoMatch& msg);
  void OnSContestAutoMatchSucceed(const contest::msg::SContestAutoMatchSucceed& msg);
  void OnSContestRemind(const contest::msg::SContestRemind& msg);
  void OnSContestFinishStatusChanged(const contest::msg::SContestFinishStatusChanged& msg);
  void OnSContestAddRecord(const contest::msg::SContestAddRecord& msg);

 private:
  void QueueReward(const drop::msg::TotalDropInfo& total, int times, ContestReward::Type type,
                   const char* method);
  void removeHandlers();
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace pvp
