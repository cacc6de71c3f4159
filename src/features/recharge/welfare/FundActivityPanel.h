#pragma once
// FundActivityPanel: the spoken bar list of the growth fund, opened from the main menu's
// running activities and the reminders while a fund is current. Until the fund is bought its
// first entry buys it: its price, then whether the player can buy (a holder of the required
// month card with the gold), lacks the gold, or lacks the month card. Then the grades, not
// bought first, claimable, not reached, claimed, each by grade: the level (and combat power)
// each needs and its reward. The fund's explanation is the last entry. Ten entries a page, any
// number of pages; the page's tip goes before the entry on a page turn when there is more than
// one page.
//
// A double tap on the buy entry buys (or opens the recharge panel when gold is short, or says
// the month card is missing); on a claimable grade claims it; on a grade not reached says the
// level or combat power missing; on a claimed grade says so. The purchase and a claim are said
// (the reward with the claim), then the list is rebuilt from its first entry, also when that
// speech is refused. A request the manager refuses locally is said and the list browses on; a
// request without reply browses on after kReplyWaitSeconds. While the fund is not bought, the
// gold reaching the price is said; while it is bought, a level that reaches a grade is said.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "features/recharge/welfare/FundManager.h"
#include "features/recharge/welfare/WelfareListPanel.h"

namespace cfg {
struct FundCfg;
}

class FundActivityPanel : public recharge::WelfareListPanel {
 public:
  static constexpr const char* kName = "FundActivityPanel";
  static constexpr int TTS_BUY_FUND = 5501;
  static constexpr int TTS_WHICH_GIFT = 5502;
  static constexpr int TTS_TIP_COST = 5503;
  static constexpr int TTS_TIP_GOLD_NOT_ENOUGH = 5504;
  static constexpr int TTS_TIP_NOT_BUY = 5505;
  static constexpr int TTS_TIP_LEVEL_NOT_ENOUGH = 5506;
  static constexpr int TTS_TIP_BUY_SUCCEED = 5507;
  static constexpr int TTS_TIP_GET_GOLD = 5508;
  static constexpr int TTS_TIP_DOUBLE_BUY = 5509;
  static constexpr int TTS_TIP_FUND_REWAED = 5510;
  static constexpr int TTS_TIP_NEW_REWAED = 5511;
  static constexpr int TTS_TIP_YUEKA_NOT_ENOUGH = 5512;
  static constexpr int TTS_TIP_COMBAT_NOT_ENOUGH = 5513;
  static constexpr int TTS_NEED_LEVEL = 5514;
  static constexpr int TTS_NEED_COMBAT = 5515;
  static constexpr int TTS_CAN_GET = 5516;
  static constexpr int TTS_ACTIVITY_EXPLAIN = 1650;
  static constexpr int TTS_DOUBLE_GET = 1655;
  static constexpr int TTS_REWARD_EXPLAIN = 1656;
  static constexpr int TTS_HAD_GET = 1657;
  static constexpr int TTS_TIP_HAD_GET = 1658;
  static constexpr int TTS_TIP_GET_SUCCEED = 1659;
  // A request the client could not send (the fund is not what the list showed).
  static constexpr int TTS_TIP_CANNOT_GET = 21400;

  FundActivityPanel() : WelfareListPanel(kName) {}

  // The grades listed, in list order (after the buy entry while not bought).
  const std::vector<std::int32_t>& Grades() const { return mListOfGift; }
  bool HasBuyEntry() const { return mBuyEntry; }

 protected:
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void OnConfirm(int at) override;
  void OnReplyLost() override { initialize(); }
  bool PageTips() const override { return true; }

 private:
  void initialize();
  Entry BuyEntry(const cfg::FundCfg& row) const;
  Entry GradeEntry(const cfg::FundCfg& row, std::int32_t grade) const;
  // Says the announcement, then rebuilds the list.
  void Announce(const std::string& text);
  void OnGoldChanged();
  void OnLevelChanged();

  std::vector<std::int32_t> mListOfGift;
  std::map<std::int32_t, recharge::FundManager::GiftState> mStates;
  bool mBuyEntry = false;
};
