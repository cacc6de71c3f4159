#pragma once
// SingleRankManager: the single ranking, one of seven rankings by one measure each that the
// server runs at a time. It keeps the server's last announcement (the ranking running, whether
// the event is offered, its window), the page last received and the player's own standing, and
// tells the single-ranking panel through SingleRankEvents.
//
// The level ranking's values arrive packed (level above, experience inside the level below) and
// are kept as total experience, the unit the panel speaks every entry in; the other rankings'
// values are kept as they arrive. Values and sums are 64-bit.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "features/rankings/SingleRankMsg.h"

namespace rankings {

class SingleRankEvents {
 public:
  static engine::Event<> OnSingleRankDayChange;  // an announcement arrived
  static engine::Event<int> OnGetOnePageList;    // a page arrived; the argument is its ranking
  static engine::Event<int> OnGetMyRank;         // the own standing arrived; its rank
  static void Reset();
};

class SingleRankManager {
 public:
  static constexpr int kPageLimit = 20;

  static SingleRankManager& Instance();
  static void Reset();

  void Init();
  void ClearRoleState();

  // Asks for a page (from 0; 20 and past are refused: false) and for the own standing.
  bool GetSingleRank(int singleRankType, int currentPage);
  void GetMySingleRank(int singleRankType);

  // The measure of a page entry in the unit the own standing is kept in.
  static std::int64_t ValueOf(int singleRankType,
                              const operation::singlerank::msg::SingleRankRoleInfo& entry);
  // A packed level value (level above, experience below) as total experience.
  static std::int64_t TotalOfPacked(std::int64_t packed);

  std::vector<operation::singlerank::msg::SingleRankRoleInfo> CurrentRankList;
  int CurrentRank = 0;
  std::int64_t CurrentValue = 0;
  std::int64_t CurrentMinValue = 0;
  int CurrentSingleRankType = 0;
  bool isShow = false;
  int beginTime = 0;
  int endTime = 0;

  void OnSCurSingleRank(const operation::singlerank::msg::SCurSingleRank& msg);
  void OnSSingleRank(const operation::singlerank::msg::SSingleRank& msg);
  void OnSMySingleRank(const operation::singlerank::msg::SMySingleRank& msg);

 private:
  void removeHandlers();
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace rankings
