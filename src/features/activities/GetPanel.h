#pragma once
// GetPanel: where a thing is got, by ear. It is shown with the id of the thing's cfg.GetCfg row
// (an int) and offers one grid: first the fixed places the row names (recharge, a shop, the
// market, a living skill, the tavern, the glory shop), then the activities it names up to the
// first -1. A double tap opens the place's panel (an activity opens the activity calendar),
// clears the show chain and hides this panel.
//
// While a tip is spoken the grid takes no selection and no double tap; its end gives them back.
// A refused place (its function closed, a row without a target) says why, or logs it, and then
// gives the grid back. Shown without a row, or with a row that offers nothing, the panel says
// so and hides.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace cfg {
struct GetCfg;
}

class GetPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "GetPanel";
  static constexpr int menuLevel = 5;

  static constexpr int TTS_PLEASE_SELECT = 1680;
  static constexpr int TTS_RECHARGE = 1681;
  static constexpr int TTS_SHOP = 1682;
  static constexpr int TTS_MARKET = 1683;
  static constexpr int TTS_LIVESKILL = 1684;
  static constexpr int TTS_TAVERN = 1685;
  static constexpr int TTS_GLORYSHOP = 1686;
  static constexpr int TTS_SHOP_NO_OPEN = 1691;
  static constexpr int TTS_MARKET_NO_OPEN = 1692;
  static constexpr int TTS_LADDER_NO_OPEN = 1694;
  // The row offers nothing (or there is none).
  static constexpr int TTS_NOTHING_TO_GET = 1690;

  const std::vector<std::string>& Cells() const { return mListMenuTxt; }
  bool CanDouble() const { return mCanDouble; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override {
    mFirstTime = true;
    tips();
  }

 private:
  void OnStepBack() override { Hide(); }
  void OnSwipeDown() override;
  void OnSelect(int index);
  void OnDoubleTap();
  void initialize(int getItemId);
  void fill();
  void tips();
  void onTTSFinish();
  // Opens a place's panel: the show chain is cleared and this panel hides. A panel that is not
  // built is said to be not available and the grid comes back.
  void open(const char* panel, const std::any& param = {});
  // A refusal: said, then the grid back.
  void refuse(int textId);
  // A refusal with nothing to say (logged): the grid back at once.
  void refuseSilently(const std::string& log);

  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  std::vector<int> mGetPanelList;
  std::vector<int> mTableListId;
  int mFixedPanelNum = 0;
  int mFirstMenuIndex = 0;
  const cfg::GetCfg* mGetCfg = nullptr;
  bool mCanDouble = true;
  bool mFirstTime = true;
  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
};
