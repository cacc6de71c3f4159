#pragma once
// WishingWellPanel: the gold and the silver wishing wells by ear. The main menu opens it with no
// parameter. Its top menu offers the gold well and the silver well (each spoken with its pond's
// description) and how the wells are played. At the gold well the player makes one wish or ten
// after a confirmation, hears the pond's amount and its win records; at the silver well one wish
// or ten paid with silver, or one paid with a wish item, the amount and the records. The panel
// checks the price against the role's gold or silver before it asks for a wish; the server draws,
// and the items won are read out as a list.
//
// Both the record lists and the items won page by ten. Every draw answer ends the wait of a
// confirmed gold wish: with items it shows them, without it goes back to the gold menu. The
// server's notices (the silver limits, no wish item) are spoken whatever the list holds.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "features/minigames/wishingwell/WishingWellMsg.h"
#include "shell/SpokenPanel.h"

namespace cfg {
struct WishingWellConstant;
}

namespace minigames {

class WishingWellPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "WishingWellPanel";

  static constexpr int TTS_GOLD_WISHINGWELL = 9102;
  static constexpr int TTS_SILVER_WISHIGWELL = 9103;
  static constexpr int TTS_PLAY_EXPLAIN = 9104;
  static constexpr int TTS_GOLD_ONE = 9105;
  static constexpr int TTS_GOLD_TEN = 9106;
  static constexpr int TTS_GOLD_POND = 9107;
  static constexpr int TTS_SILVER_ONE = 9108;
  static constexpr int TTS_ITEM_ONE = 9109;
  static constexpr int TTS_SILVER_TEN = 9110;
  static constexpr int TTS_SILVER_POND = 9111;
  static constexpr int TTS_RECORD = 9112;
  static constexpr int TTS_GOLD_POND_NUM = 9113;
  static constexpr int TTS_SILVER_POND_NUM = 9114;
  static constexpr int TTS_ALL_REWARD = 9115;
  static constexpr int TTS_PERSON_REWARD = 9116;
  static constexpr int TTS_WISHINGWELL_EXPLAIN = 9117;
  static constexpr int TTS_IS_ONEGOLD = 9118;
  static constexpr int TTS_IS_TENGOLD = 9119;
  static constexpr int TTS_NO_GOLD = 9128;
  static constexpr int TTS_NO_SILVER = 9129;
  static constexpr int TTS_NO_ITEM = 9130;
  static constexpr int TTS_MAX_ONESILVER = 9131;
  static constexpr int TTS_MAX_TENSILVER = 9132;
  static constexpr int TTS_REWARD_INFO = 9133;
  static constexpr int TTS_POND_NULL = 9134;
  static constexpr int TTS_GOLD = 1695;
  static constexpr int TTS_SILVER = 2753;

  static constexpr int kMenuLevel = 2;

  enum class Menu {
    Menu = 0,
    GoldMenu = 1,
    SilverMenu = 2,
    GoldOnePre = 3,
    GoldOne = 4,
    GoldTenPre = 5,
    GoldTen = 6,
    GoldRecord = 7,
    SilverRecord = 8,
    SilverReward = 9,
    GoldReward = 10,
  };
  enum MenuType { GoldWishingWell = 0, SilverWishingWell = 1, PlayExplain = 2 };
  enum GoldMenuType { GoldOne = 0, GoldTen = 1, GoldPond = 2, GoldRecord = 3 };
  enum SilverMenuType {
    SilverOne = 0,
    ItemOne = 1,
    SilverTen = 2,
    SilverPond = 3,
    SilverRecord = 4
  };

  // `prob` hundredths as the shortest decimal: 1250 gives "12.5", 1200 gives "12".
  static std::string Percent(int prob);

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  // The shown lines of the list in the present list state (empty in the menu states).
  const std::vector<std::string>& ListLines() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  void OnStepBack() override;

 private:
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnSWishingWellChouqu(const wishingwell::msg::SWishingWellChouQu& msg);
  template <class Record>
  void OnRecords(const std::vector<Record>& records, Menu state, int currency);

  // Enters a menu state at its first entry and speaks its tip (unless told not to).
  void EnterMenu(Menu state, bool speak = true);
  void FillMenu();
  // The gold well's price check and wish, in GoldOnePre (1) or GoldTenPre (10).
  void ConfirmGold(int draws, Menu waiting);
  void SilverWish(int draws);
  void FillPage();
  bool TurnPage(int step);
  void tips();
  // The entry kinds' text ids of the present menu state.
  const std::vector<int>& MenuTexts() const;
  int* Selection();

  Menu mMenu = Menu::Menu;
  int mPageNum = 0;
  int mPage = 0;
  std::vector<int> mMenuTypeList;
  int mMenuTypeIndex = 0;
  std::vector<int> mGoldMenuList;
  int mGoldMenuIndex = 0;
  std::vector<int> mSilverMenuList;
  int mSilverMenuIndex = 0;
  std::vector<wishingwell::msg::Rewardinfo> mRewardList;
  std::vector<std::string> mRewardTxt, mRewardTts;
  int mRewardIndex = 0;
  std::vector<std::string> mSilverRecordTxt, mSilverRecordTts;
  int mSilverRecordIndex = 0;
  std::vector<std::string> mGoldRecordTxt, mGoldRecordTts;
  int mGoldRecordIndex = 0;
};

}  // namespace minigames
