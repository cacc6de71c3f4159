#pragma once
// SignManager: the daily sign-in. It mirrors the period the server opens (its cfg.EveryDaySignCfg
// row, today's index, the days taken, the make-up and the full attendance used), keeps the
// sign-in reminder pending while today can still be signed, and checks the sign and full
// attendance requests before sending them. SignEvents tells the sign-in panel the rewards.
//
// A day signed other than today is the period's one make-up (paid in gold; the panel checks the
// gold). The full-attendance reply marks it taken at once, so a second claim is refused before
// the next period report. The state belongs to the role: cleared at logout and on a change of
// role. Main thread only.

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "engine/Event.h"
#include "features/recharge/welfare/SignMsg.h"

namespace recharge {

class SignEvents {
 public:
  static engine::Event<const drop::msg::DropInfo&> OnSEveryDaySignFullReward;
  static engine::Event<const sign::msg::SEveryDaySignReward&> onSEveryDaySignReward;
  static void Reset();
};

class SignManager {
 public:
  static SignManager& Instance();

  // Becomes the only handler of the family's four server messages.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  void ClearRoleState();

  std::set<std::int32_t> mHasRewardIndexes;
  bool mFullReward = false;
  bool mIsReplenished = false;
  bool mIsOpen = false;
  std::int32_t mCfgId = 0;
  std::int32_t mCurRewardIndex = 0;
  std::int32_t beginTime = 0;
  std::int32_t endTime = 0;

  // Today can still be signed.
  bool GetTodaySign() const;
  // Signs day `index` (today, or a missed day as the make-up): the activity must be open and
  // the day not taken; otherwise logged and nothing sent (false).
  bool onCEveryDaySignReward(int index);
  // Takes the full attendance: every day of the row taken and the reward not yet; otherwise
  // logged and nothing sent (false).
  bool onCEveryDaySignFullReward();

 private:
  void removeHandlers();
  void ShowHint();
  void onSEveryDaySignInfo(const sign::msg::SEveryDaySignInfo& m);
  void onSEveryDaySignOpen(const sign::msg::SEveryDaySignOpen& m);
  void onSEveryDaySignReward(const sign::msg::SEveryDaySignReward& m);
  void onSEveryDaySignFullReward(const sign::msg::SEveryDaySignFullReward& m);

  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace recharge
