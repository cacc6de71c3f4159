#pragma once
// SignPanel: the spoken grid of the daily sign-in, opened from the main menu's running
// activities and from the reminders. One cell per day of the period's row, then the full
// attendance and the explanation. The selected day says whether it is today and signed or not,
// to come, taken, or missed (with the make-up's gold, or the make-up used), then its reward; a
// double tap signs today, makes up a missed day when the gold reaches the price (exactly equal
// is enough), or takes the full attendance once every day is taken; what it cannot do the
// player can act on is said (short gold 5122, days missing 5123). The results are said with the
// reward paid. A swipe up hides it, a swipe down closes every panel.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace drop::msg {
struct DropInfo;
}
namespace sign::msg {
struct SEveryDaySignReward;
}

class SignPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SignPanel";
  static constexpr int TTS_MENU_LEVEL = 1;
  static constexpr int TTS_DAT = 5111;
  static constexpr int TTS_ALL_DAY = 5112;
  static constexpr int TTS_EXPLAIN = 5113;
  static constexpr int TTS_MENU = 5114;
  static constexpr int TTS_GET_SIGN = 5115;
  static constexpr int TTS_GET = 5116;
  static constexpr int TTS_NOT_TIME = 5117;
  static constexpr int TTS_RETROACTIVE = 5118;
  static constexpr int TTS_NOT_HAVE_RETROACTIVE = 5119;
  static constexpr int TTS_ALL_AWARD = 5120;
  static constexpr int TTS_GET_ALL_AWARD = 5121;
  static constexpr int TTS_ALREADY_GET = 5108;
  static constexpr int TTS_NOT_HAVE_GOLD = 5122;
  static constexpr int TTS_BU_MAN_ZU = 5123;
  static constexpr int TTS_SIGN_OK = 5124;
  static constexpr int TTS_GET_OK = 5107;
  static constexpr int TTS_BU_OK = 5131;
  // The grid's cells: at most ten days beside the full attendance and the explanation.
  static constexpr int kMaxDays = 10;

  int MenuIndex() const { return mMenuIndex; }
  int EntryCount() const { return static_cast<int>(mMenuListTts.size()); }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  int Days() const;
  void Build();
  void tips();
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSignReward(const sign::msg::SEveryDaySignReward& m);
  void OnFullReward(const drop::msg::DropInfo& drop);
  void OnStepBack() override { Hide(); }

  bool mFristTime = true;
  int mMenuIndex = 0;
  std::vector<std::string> mMenuListTxt;
  std::vector<std::string> mMenuListTts;
};
