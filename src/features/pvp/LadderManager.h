#pragma once
// LadderManager: the client's ladder. It keeps the player's ladder rank, challenges left and
// records, the last searched opponents (by rank, equal ranks in their order of arrival) and the
// reward list as the server sends them, checks and sends the ladder's requests and hands the
// replies to the ladder panel through LadderEvents. The server decides every outcome; a
// challenge accepted counts one challenge off at once, before the server's next count.
//
// A refused request logs why and sends nothing. Logout and a change of role forget everything
// the server sent. Main thread only: handlers run in the network pump.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "net/LadderMsg.h"

namespace pvp {

// The ladder panel's events; it joins on show and leaves on hide. Each is raised after the
// state has changed and only when someone listens.
class LadderEvents {
 public:
  static engine::Event<int> OnOpponentsChange;
  static engine::Event<> OnLadderMyInfoChange;
  static engine::Event<int> OnBeginLadderBattle;
  static engine::Event<bool> onEndLadderBattle;
  static engine::Event<> onLadderTimesChange;
  static engine::Event<> onGetRewardList;
  static void Reset();
};

class LadderManager {
 public:
  static constexpr int kFunctionLadder = 16;

  static LadderManager& Instance();
  // Joins the ladder's replies and reads the ranking's paging from the constants.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Logout or a change of role: rank, challenges, records, opponents and rewards forgotten.
  void ClearRoleState();

  // --- State ---------------------------------------------------------------------------------
  std::vector<ladder::msg::LadderPlayerInfoTo> opponents;
  std::vector<drop::msg::DropInfo> rewardList;
  bool hasRewardList = false;  // a reward list has arrived
  int pageSize = 0;
  int displaySize = 0;
  int maxPage = 0;  // the last page of the ranking, from 0
  int Rank = 0;
  int Times = 0;
  std::vector<ladder::msg::LadderRecord> records;

  // --- Requests ------------------------------------------------------------------------------
  // Each answers whether it sent.
  bool getMyInfo();
  int searchOpponents();
  bool beginLadderBattle(int rank);
  bool getRewardList();
  bool getLadderRank(int page);

  // --- Server messages -----------------------------------------------------------------------
  void OnSLadderMy(const ladder::msg::SLadderMy& msg);
  void OnSSearchOpponents(const ladder::msg::SSearchOpponents& msg);
  void OnSBeginLadderBattle(const ladder::msg::SBeginLadderBattle& msg);
  void OnSEndLadderBattle(const ladder::msg::SEndLadderBattle& msg);
  void OnSLadderTimesChange(const ladder::msg::SLadderTimesChange& msg);
  void OnSLadderRewardList(const ladder::msg::SLadderRewardList& msg);

 private:
  void removeHandlers();
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace pvp
