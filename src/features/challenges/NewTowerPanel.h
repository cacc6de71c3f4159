#pragma once
// NewTowerPanel: the spoken menu of the new tower. Five entries: the next floor with the
// attempts left (free ones, none today, or the item the next costs), whose double tap starts
// the floor's battle (refused in a team); the next floor's reward; the role's own place; the
// floor ranking, which opens as a bar list on its first page (pages of ten bars, two-finger
// swipes turn them); and how the whole ranking is kept. The server's refusals of a start are
// spoken. Swipe up goes back from the ranking to the menu, else hides the panel; swipe down
// closes every panel.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "features/challenges/NewTowerMsg.h"
#include "shell/SpokenPanel.h"

class NewTowerPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "NewTowerPanel";
  static constexpr int TTS_NEXT_FLOOR = 7835;
  static constexpr int TTS_CHECK_REWARD = 7836;
  static constexpr int TTS_IN_TEAM = 7837;
  static constexpr int TTS_HAS_MAX_FLOOR = 7838;
  static constexpr int TTS_PASS_FLOOR = 7839;
  static constexpr int TTS_MYRANK = 7840;
  static constexpr int TTS_RANK_LIST = 7841;
  static constexpr int TTS_RANK_LIST_NULL = 7842;
  static constexpr int TTS_ALL_RANK = 7843;
  static constexpr int TTS_ALL_RANK_INFO = 7844;
  static constexpr int TTS_LEFTTIMES = 7845;
  static constexpr int TTS_NOTIMES = 7846;
  static constexpr int TTS_NOITEM = 7847;
  static constexpr int TTS_NEED_ITEM = 7848;
  static constexpr int TTS_TODAY_NOTIMES = 7849;
  static constexpr int TTS_OTHER_RANK = 1709;
  static constexpr int TTS_NORANK = 1710;
  static constexpr int TTS_MYRANK_INFO = 1715;
  static constexpr int TTS_RANK_FLOOR = 7817;

  enum class Menu { Menu = 0, RankList = 1 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu Stage() const { return mMenu; }
  const std::vector<std::string>& Shown() const {
    return mMenu == Menu::Menu ? mMenuText : mListRanknameTxt;
  }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  void OnStepBack() override;

 private:
  void OnTouchSelect(int index);
  void OnDoubleTap();
  bool OnNextPage();
  bool OnPrevPage(bool twoFingers);
  void OnStartTower(int result);
  void OnMyNewtowerRank(int rank);
  void OnNewtowerRank(const newtower::msg::SNewtowerRank& msg);

  void toMenu();
  void tips();

  Menu mMenu = Menu::Menu;
  bool mFirstInPage = true;
  int selectIndex = 0;
  std::vector<std::string> mMenuText, mMenuTts;
  std::vector<std::string> mListRanknameTxt, mListRanknameTTS;
  int mPageNum = 0, mPage = 0, mranknameindex = 0;
};
