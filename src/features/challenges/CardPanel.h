#pragma once
// CardPanel: the spoken panel of the dream cards. The card list names each card; a double tap
// opens the card's branch list, where each branch tells its level, its bonus now and at the
// next level and the cost of that level (up to two bag items and a currency), or that it is at
// its top. A double tap raises the branch: a short item cost is said at once and nothing is
// sent; the currency and the top level are the server's to answer, and each answer is spoken
// (after a success the branch list is built again). Lists go by pages of ten bars, two-finger
// swipes turn them, the first speech of a page starts with its page tip. Swipe up goes back
// from a branch list to the card list, else closes every panel; swipe down closes every panel.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "features/challenges/DreamModeMsg.h"
#include "shell/SpokenPanel.h"

class CardPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "CardPanel";

  static constexpr int TTS_CARDBRANCH_INFO = 10211;
  static constexpr int TTS_CARDBRANCH_MAXLEVEL_INFO = 10205;
  static constexpr int TTS_ADD_PROP = 10212;
  static constexpr int TTS_UPLEVEL_SUCCESS = 10213;
  static constexpr int TTS_UPLEVEL_ITEMLOW = 10214;
  static constexpr int TTS_UPLEVEL_MAXLEVEL = 10215;
  static constexpr int TTS_UPLEVEL_NOCURRENCY = 10274;
  static constexpr int TTS_SECOND_ITEM = 10295;
  static constexpr int TTS_HP = 1015;
  static constexpr int TTS_PHY_ATK = 1004;
  static constexpr int TTS_MAG_ATK = 1005;
  static constexpr int TTS_PHY_DEF = 1006;
  static constexpr int TTS_MAG_DEF = 1014;
  static constexpr int TTS_XUAN_ATK = 6736;
  static constexpr int TTS_XUAN_DEF = 6737;

  // --- Read-outs (tests) -------------------------------------------------------------------
  // 0 the card list, 1 a card's branch list.
  int SelectIndex() const { return mSelectIndex; }
  const std::vector<std::string>& Shown() const {
    return mSelectIndex == 0 ? mCardListTxt : mBranchCardListTxt;
  }
  int PageNum() const { return mSelectIndex == 0 ? mPageNum : mBranchPageNum; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }

 private:
  void OnTouchSelect(int index);
  void OnStepBack() override;
  void OnDoubleTap();
  bool OnNextPage();
  bool OnPrevPage(bool twoFingers);
  void OnCardLevel(int result);

  void showCards();
  void buildCards();
  void buildBranches();
  void fill();
  void tips();
  void raise();
  int cardPos() const;
  int branchPos() const;

  int mSelectIndex = 0;
  std::vector<int> mCardList;
  std::vector<std::string> mCardListTxt, mCardListTts;
  int mCardIndex = 0, mPage = 0, mPageNum = 0;
  bool mFirstInPage = true;
  dream::msg::CardInfo mCardInfo;
  std::vector<int> mBranchCardList;
  std::vector<std::string> mBranchCardListTxt, mBranchCardListTts;
  int mBranchCardIndex = 0, mBranchPage = 0, mBranchPageNum = 0;
  bool mFirstInBranchPage = true;
};
