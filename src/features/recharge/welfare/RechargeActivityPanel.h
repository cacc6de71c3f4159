#pragma once
// RechargeActivityPanel: the spoken bar list of one recharge reward activity (permanent,
// everyday or stage, the boxed kind it is shown with), opened from the main menu's recharge
// activities and the reminders. Each grade says its gift's name and its state: reached
// ("claim by a double tap"), taken, or not reached with the amount it needs and what is still
// missing (in money units, hundredths kept: 650 is 6.5); a permanent grade that opens a shop
// says so. Reached grades come first, then the not reached, then the taken, each by grade; the
// permanent and stage lists show only the two lowest grades not reached. The activity's
// explanation is the last entry. Ten entries a page.
//
// A double tap claims a reached grade (the reward is said, then the list is rebuilt from its
// first entry, also when that speech is refused), says that a taken grade is taken, and opens
// the recharge panel for one not reached; the panel comes back afresh when the recharge panel
// closes. A claim the manager refuses locally is said and the list browses on; a claim without
// reply browses on after kReplyWaitSeconds. When the shown activity ends the panel says so and
// hides; a renewed everyday activity is said and rebuilt, a changed stage activity rebuilt; the
// change of another kind leaves the panel alone.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "features/recharge/welfare/RechargeActivityManager.h"
#include "features/recharge/welfare/WelfareListPanel.h"

class RechargeActivityPanel : public recharge::WelfareListPanel {
 public:
  using Kind = recharge::RechargeActivityManager::RechargeActivityType;
  static constexpr const char* kName = "RechargeActivityPanel";
  static constexpr int TTS_ACTIVITY_EXPLAIN = 1650;
  static constexpr int TTS_PERMANENT_NEED_RECHARGE_NUMBER = 1651;
  static constexpr int TTS_EVERYDAY_NEED_RECHARGE_NUMBER = 1652;
  static constexpr int TTS_SHORT_NUMBER = 1653;
  static constexpr int TTS_DOUBLE_RECHARGE = 1654;
  static constexpr int TTS_DOUBLE_GET = 1655;
  static constexpr int TTS_REWARD_EXPLAIN = 1656;
  static constexpr int TTS_HAD_GET = 1657;
  static constexpr int TTS_TIP_HAD_GET = 1658;
  static constexpr int TTS_TIP_GET_SUCCEED = 1659;
  static constexpr int TTS_TIP_ACTIVITY_END = 1660;
  static constexpr int TTS_TIP_ACTIVITY_RESET = 1661;
  static constexpr int TTS_STAGE_NEED_RECHARGE_NUMBER = 1662;
  static constexpr int TTS_OPEN = 1663;
  static constexpr int TTS_ALREADY_OPEN = 1664;
  // A claim the client could not send (the activity or the grade is not what the list showed).
  static constexpr int TTS_TIP_CANNOT_GET = 21400;

  RechargeActivityPanel() : WelfareListPanel(kName) {}

  // The grades listed, in list order (the explanation follows them).
  const std::vector<std::int32_t>& Grades() const { return mAllGiftList; }
  // An amount in hundredths as the money unit's shortest text: 650 "6.5", 600 "6", 605 "6.05".
  static std::string Amount(std::int64_t hundredths);

 protected:
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void OnConfirm(int at) override;
  void OnReplyLost() override { Initialize(); }

 private:
  void Initialize();
  // The entry of one grade; false when its gift has no name row (logged).
  bool GradeEntry(std::int32_t grade, Entry* entry) const;
  void OnGetReward(Kind kind, const drop::msg::DropInfo& reward);
  void OnActivityChange(Kind kind);

  Kind mKind = Kind::Permanent;
  std::vector<std::int32_t> mAllGiftList;
  std::int32_t mNameCfgId = 0;
  std::string mDesc;
  std::string mDescPinYin;
};
