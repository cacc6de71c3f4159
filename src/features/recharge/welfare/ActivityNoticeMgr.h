#pragma once
// ActivityNoticeMgr: the activity notices and the activity rankings. It asks for today's or the
// coming activities, for the standings of one running activity ranking and for the ids of the
// running rankings (the main menu asks before it opens the notice panel); it keeps those ids and
// passes the activities and the standings on through ActivityNoticeEvent.
//
// What the notice panel offers follows from the ids: today and the coming activities, then for
// each of the first two rankings its standings and, unless its rankName is "NULL", its reward
// bands (cfg.ActivityRankRewardCfg, in file order). Further rankings are not offered.
//
// The ids belong to the role: cleared at logout and on a change of role. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "features/recharge/welfare/ActivityNoticeMsg.h"
#include "net/RankMsg.h"

namespace recharge {

class ActivityNoticeEvent {
 public:
  // The activities of a reply, each id once in the order of its first appearance.
  static engine::Event<const std::vector<std::int32_t>&> OnCheckActivity;
  static engine::Event<const rank::msg::SActivityRank&> OnActivityRank;
  static void Reset();
};

class ActivityNoticeMgr {
 public:
  // The entries of the notice panel's grid.
  enum class MenuType {
    Today = 0,
    Foreshow = 1,
    OneRank = 2,
    OneReward = 3,
    TwoRank = 4,
    TwoReward = 5
  };
  struct Entry {
    MenuType type;
    std::int32_t rankId = 0;  // the ranking of a rank or reward entry
  };
  // One reward band of a ranking.
  struct Band {
    std::int32_t startRank = 0;
    std::int32_t endRank = 0;
    std::int32_t rewardId = 0;
  };

  static ActivityNoticeMgr& Instance();

  // Joins SCheckActivity's list and becomes the only handler of the two ranking replies.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  void ClearRoleState();

  void CheckActivityNotice(int activitytype);
  void ActivityRank(int activityId);
  void ActivityRankList();
  const std::vector<std::int32_t>& GetActivityRankIdList() const { return mActivityRankIdList; }

  // The grid's entries for the running rankings now (2 to 6).
  std::vector<Entry> Entries() const;
  // The reward bands of a ranking, in the table's file order.
  static std::vector<Band> RewardBands(std::int32_t activityRankId);
  // Each id once, in the order of its first appearance.
  static std::vector<std::int32_t> Distinct(const std::vector<std::int32_t>& ids);

 private:
  void removeHandlers();
  void OnSCheckActivityNotice(const activitynotice::msg::SCheckActivity& m);
  void OnSActivityRank(const rank::msg::SActivityRank& m);
  void OnSActivityRankList(const rank::msg::SActivityRankList& m);

  std::vector<std::int32_t> mActivityRankIdList;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace recharge
