#pragma once
// MedalPanel: the spoken panel of the medals. Its top grid (level Menu) offers the medals to
// exchange for, the medals held and the explanation. The first opens the categories (bar list),
// a category its shown medals (bar list), each spoken with its exchange state, condition and
// progress, costs, bonuses, reward and exchanges left; a double tap on a medal checks the costs
// (currencies 1 to 3, then items 1 and 2; the first shortfall is spoken and nothing is sent)
// and sends the exchange. The held medals list at level MyMedal. Opened with a ShowMedalParam
// (hub/SwornEvent.h) naming RefreshSwornSoul, the panel lists the held medals to pick the one
// spent on a fresh sworn soul, confirms, sends, speaks the answer and hides.
//
// After an exchange result and a refresh result the panel goes on when that speech ends, also
// when it was refused or never reports its end. A swipe down closes all panels from every
// level but the confirmation (where it steps back), also while an exchange is under way.
//
// The bar lists page by 10: two-finger swipes (and a one-finger swipe past either end) turn the
// page and the first entry after a turn is spoken after its page number; a remembered page or
// index past a list that became shorter is brought back into it.
//
// Main thread only.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "shell/SpokenPanel.h"
#include "ui/TouchList.h"

namespace medal::msg {
struct SExchangeMedal;
}

namespace masks {

class MedalPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MedalPanel";

  static constexpr int TTS_CAN_EXCHANGE_MEDAL = 9802;
  static constexpr int TTS_HAVE_MEDAL = 9803;
  static constexpr int TTS_MEDAL_EXPLAIN = 9804;
  static constexpr int TTS_MEDAL_EXPLAIN_DESC = 9805;
  static constexpr int TTS_NO_EXCHANGE = 9809;
  static constexpr int TTS_CAN_EXCHANGE = 9810;
  static constexpr int TTS_MEDAL_DESC = 9811;
  static constexpr int TTS_NO_EXCHANGE_CONDITION = 9812;
  static constexpr int TTS_BUZU = 9813;
  static constexpr int TTS_MAX_NUM = 9814;
  static constexpr int TTS_EXCHANGE_SUCCESS = 9815;
  static constexpr int TTS_MY_MEDAL = 9816;
  static constexpr int TTS_NO_MEDAL = 9817;
  static constexpr int TTS_CATEGORY_NOMEDAL = 9857;
  static constexpr int TTS_CONFIRM_FRESH_SWORNSOUL = 9913;
  static constexpr int TTS_NOTEAM_REFRESH = 9916;
  static constexpr int TTS_LESSMEMBER_REFRESH = 9917;
  static constexpr int TTS_NOBROTHER_REFRESH = 9918;
  static constexpr int TTS_SUCCESS_REFRESH = 9919;
  static constexpr int TTS_HP = 1015;
  static constexpr int TTS_PATK = 1004;
  static constexpr int TTS_MATK = 1005;
  static constexpr int TTS_PDEF = 1006;
  static constexpr int TTS_MDEF = 1014;
  static constexpr int TTS_XATK = 6736;
  static constexpr int TTS_XDEF = 6737;

  static constexpr int MENU_LEVEL = 2;

  enum class Menu {
    Menu = 0,
    Category = 1,
    CategoryMedal = 2,
    Exchanging = 3,
    MyMedal = 4,
    RefreshSwornSoul = 5,
    ConfirmRefreshSwornSoul = 6,
    WaitRefresh = 7
  };
  enum class MenuType { ExchangeType = 0, HaveType = 1, ExplainType = 2 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  // The page of the list shown (the category page at level Category).
  int Page() const { return mMenu == Menu::Category ? mCategoryPage : mPage; }
  // The spoken entries of the open level (every page of a bar list).
  const std::vector<std::string>& SpokenEntries() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override {
    return mMenu != Menu::Exchanging && mMenu != Menu::WaitRefresh;
  }

 private:
  void ProcessMedal();
  bool haveCategoryMedal(int categoryId) const;

  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);

  void tips();
  bool IsList() const;
  int* PageOf();
  int* PageNumOf();
  int* IndexOf();
  int SelectedCategory() const;
  int SelectedCategoryMedal() const;
  int SelectedMyMedal() const;

  void initMenu();
  void fillCategory();
  void fillCategoryMedal();
  void fillMyMedal();
  void fillPage(const std::vector<std::string>& shown, int& page, int& pageNum, int& index);
  void BackToMenu();
  void OpenRefreshList();
  bool CheckCosts(int medalId);

  void OnExchangeMedal(const medal::msg::SExchangeMedal& msg);
  void OnRefreshSwornSoul(int result);

  std::string MedalEntry(int medalId, bool tts) const;
  std::string MyMedalEntry(int medalId, bool tts) const;

  Menu mMenu = Menu::Menu;
  int mMenuTypeIndex = 0;
  int mMedalCategoryIndex = 0;       // on the category page
  int mMedalCategoryMedalIndex = 0;  // on the page of the category's medals
  int mMyMdealIndex = 0;             // on the page of the held medals
  int mCategoryPage = 0, mCategoryPageNum = 0;
  int mPage = 0, mPageNum = 0;
  bool mFirstInPage = false;
  std::vector<int> mCategoryIds;
  std::map<int, std::vector<int>> mCategoryMedals;
  std::vector<int> mMyMedalIdList;
  std::vector<int> mShownMedalIds;  // the selected category's shown medals
  std::vector<int> mMenuTextIds;
  std::vector<std::string> mMenuTts;
  std::vector<std::string> mCategoryTxt, mCategoryTts;
  std::vector<std::string> mMedalTxt, mMedalTts;
  std::vector<std::string> mMyTxt, mMyTts;
  engine::EventList<bool()>::Token mNextToken = 0;
  engine::EventList<bool(bool)>::Token mPrevToken = 0;
};

}  // namespace masks
