#pragma once
// RankManager: fetches the leaderboards' pages and the player's own rank on each, keeps the page
// last received (whatever board it was of) and the own rank last received, and tells the
// leaderboard panel through RankEvents. No page is cached: every page shown is asked again.
// Besides rank.msg it asks and hears the ranks of the ladder, the team contest, the arena and the
// exam, whose messages travel in their own families.
//
// Leaderboard kinds are cfg::RankType codes: 0 combat, 1 level, 2 gold, 3 silver, 4 ladder,
// 5 factions, 6 contest, 7 arena (the second argument of getRank is the tier, not a page),
// 8 homes, 20 to 23 the combat boards of the schools 1 to 4, 24 to 26 the exam (25 and 26 ask
// nothing).

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/Event.h"
#include "net/AnswerMsg.h"
#include "net/BloodyMsg.h"
#include "net/ContestMsg.h"
#include "net/LadderMsg.h"
#include "net/RankMsg.h"

namespace rankings {

class RankEvents {
 public:
  static engine::Event<int> OnDataChange;    // a page arrived; the argument is its board
  static engine::Event<int> OnMyRankChange;  // an own rank arrived
  static void Reset();
};

class RankManager {
 public:
  // One entry of a page, as its board's reply carries it.
  using Entry = std::variant<role::msg::OtherRoleInfo, ladder::msg::LadderPlayerInfoTo,
                             faction::msg::FactionInfoTo, bloody::msg::NewBloodyRankRoleInfo,
                             home::msg::HomeRoleInfo, contest::msg::ContestRankRoleInfo,
                             answer::msg::AnswerRankInfo>;

  static constexpr int END_PAGE = 2035;  // spoken when a ladder page past the last is asked
  static constexpr int kFunctionRank = 10;
  static constexpr int kFunctionLadder = 16;
  static constexpr int kFunctionBloody = 36;
  static constexpr int kFunctionHome = 48;

  static RankManager& Instance();
  static void Reset();

  // Takes over the replies' handler lists (the ladder's own-rank reply is joined, not taken).
  void Init();
  // The page and own rank of the last session are forgotten.
  void ClearRoleState();

  // Each answers whether the request went out; a refusal here is logged (or spoken, for a
  // ladder page past the last) and the caller says why.
  bool getRank(int rankType, int page);
  bool GetMyRank(int rankType);

  // The place inside the rank's title band of cfg::RankNameCfg, and that band's id; 0 when no
  // band of the type holds the rank.
  static int GetNewRank(int rank, int rankType);
  static int GetRankNameCfgId(int rank, int rankType);

  std::vector<Entry> CurrentRankList;
  int CurrentRank = 0;

  void onSLevelRank(const rank::msg::SLevelRank& msg);
  void onSGoldRank(const rank::msg::SGoldRank& msg);
  void onSSilverRank(const rank::msg::SSilverRank& msg);
  void onSCombatRank(const rank::msg::SCombatRank& msg);
  void onSMenpaiCombatRank(const rank::msg::SMenpaiCombatRank& msg);
  void onSFactionRank(const rank::msg::SFactionRank& msg);
  void onSHomeRank(const rank::msg::SHomeRank& msg);
  void onSLadderRank(const ladder::msg::SLadderRank& msg);
  void OnSBloodyRank(const bloody::msg::SBloodyRank& msg);
  void OnSContestRank(const contest::msg::SContestRank& msg);
  void onSAnswerRank(const answer::msg::SAnswerRank& msg);
  void onSMyLevelRank(const rank::msg::SMyLevelRank& msg);
  void onSMyGoldRank(const rank::msg::SMyGoldRank& msg);
  void onSMySilverRank(const rank::msg::SMySilverRank& msg);
  void onSMyCombatRank(const rank::msg::SMyCombatRank& msg);
  void onSMyMenpaiCombatRank(const rank::msg::SMyMenpaiCombatRank& msg);
  void onSMyHomeRank(const rank::msg::SMyHomeRank& msg);
  void OnSMyBloodyRank(const bloody::msg::SMyBloodyRank& msg);
  void OnSMyContestRank(const contest::msg::SMyContestRank& msg);
  void onSMyAnswerRank(const answer::msg::SMyAnswerRank& msg);
  void onSLadderMy(const ladder::msg::SLadderMy& msg);

 private:
  template <class List>
  void takePage(const List& entries, int rankType);
  void takeMyRank(int rank);
  void removeHandlers();

  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace rankings
