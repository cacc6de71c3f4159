#pragma once
// AchieveMgr: the role's achievements as the server tracks them, in display order, the lists
// the achievement panel shows, the claim of a reward and the re-keying on a school change.
//
// Display order (AchieveInfoComparer): rewards ready to claim, then unfinished achievements,
// then rewarded ones, each group by ascending id. The list holds at most one record per id: a
// record added again or a school change onto an id already held replaces the held one in place
// and the list is sorted again.
//
// Only the server's finishing message (SAchieveFinished) announces: it queues the finished
// pop-up, raises the achievement hint and sorts the list. A progress message that carries the
// finished flag stores it and nothing more (no pop-up, no hint, the record keeps its place). A
// claimed record leaves the list; when nothing is left to claim the hint is frozen.
//
// Records are shared (AchieveInfoPtr) between the list, the map and the panel's lists, so a
// panel that holds one sees the server's later changes to it.
//
// The records belong to the role: ClearRoleState forgets them (logout, change of role).
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "features/growth/AchieveMsg.h"

namespace growth {

using AchieveInfoPtr = std::shared_ptr<achieve::msg::AchieveInfo>;

// The reward of a claim arrived (raised after the manager applied it). Panels join while shown.
class AchieveEvent {
 public:
  static engine::Event<const achieve::msg::SAchieveGetReward&> OnGetReward;
  // Empties the list (tests).
  static void Reset();
};

class AchieveMgr {
 public:
  static AchieveMgr& Instance();

  struct AchieveInfoComparer {
    // Below 0 when x comes first, 0 for the same place, above 0 when y comes first.
    static int Compare(const achieve::msg::AchieveInfo& x, const achieve::msg::AchieveInfo& y);
    // A strict weak order for std::sort.
    bool operator()(const AchieveInfoPtr& x, const AchieveInfoPtr& y) const {
      return Compare(*x, *y) < 0;
    }
  };

  // Adds the handlers of the six server messages to their lists and joins the school change; a
  // second call leaves the earlier ones first, so each is joined once.
  void Init();
  // Leaves what Init joined.
  void Shutdown();
  // Forgets the role's achievements (logout, change of role).
  void ClearRoleState();
  // Both of the above (a module reset, tests).
  void Reset();

  // --- Handlers --------------------------------------------------------------------------------
  void OnSAchieves(const achieve::msg::SAchieves& msg);
  void OnSAchieveFinished(const achieve::msg::SAchieveFinished& msg);
  void OnSAchieveProgressChanged(const achieve::msg::SAchieveProgressChanged& msg);
  void OnSAddAchieve(const achieve::msg::SAddAchieve& msg);
  void OnSRemoveAchieve(const achieve::msg::SRemoveAchieve& msg);
  void OnSAchieveGetReward(const achieve::msg::SAchieveGetReward& msg);

  // --- Queries and requests ----------------------------------------------------------------------
  // Some record is finished and not rewarded (the first such is written to the log).
  bool HaveCanGetRewardAchieves() const;
  // Claims the reward of that achievement (no local check); awaits SAchieveGetReward.
  void GetReward(int achieveCfgId);
  // The records the panel may show, in display order: with finish the finished and not
  // rewarded ones, without it the unfinished ones. A record without its table row, or whose
  // condition kind is not open to the role, is left out.
  std::vector<AchieveInfoPtr> GetAvailableAchieveInfos(bool finish) const;
  // The role changed school: the old school's achievement becomes the new school's.
  void TranMenpai(int srcAchieveCfgId, int destAchieveCfgId);

  const std::vector<AchieveInfoPtr>& List() const { return mListAchieveInfo; }
  // The record of that id, or null.
  AchieveInfoPtr Get(int achieveCfgId) const;

 private:
  AchieveMgr() = default;
  void Sort();
  // The record just became finished: the pop-up and the hint.
  void Announce(int achieveCfgId);
  // The row exists and its condition kind is open to the role.
  static bool IsAvailable(const achieve::msg::AchieveInfo& info);

  std::vector<AchieveInfoPtr> mListAchieveInfo;
  std::map<int, AchieveInfoPtr> mDicAchieve;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace growth
