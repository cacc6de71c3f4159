#pragma once
// WisdomPanel: book study by ear. The main menu opens it with no parameter. Its top menu offers
// the books, the wisdom level, the way to the recycling NPC and how book study is played. The
// books are browsed by category on a bar list (ten to a page); a chosen book's operations follow
// its state: a book not bought is bought (when enough of its item is held) or its effect heard;
// a bought book starts the study of its next level after a confirmation that names the study
// time and the wisdom experience it brings; a book under study tells the time left (asked of
// the server, never counted here) or is shortened with its item, the number chosen by swipes
// (one at a time, or fifty with a second finger, the big step at most 500 and never beyond the
// items held). The server decides; the panel reads its answers out and goes back to the books
// once a purchase, a study start or a shortening was made.
//
// The way to the recycling NPC leaves the panel shown and silent under the navigation panel: a
// cancel brings its top menu back, the arrival closes every panel. The shortening's confirmation
// is sent once until its answer, and opens again with every show (an answer that came while the
// panel was hidden was never heard here).
//
// The book lines and the book list are built together: a book in a state the panel does not know
// is in neither. While shown the panel holds the role still. Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "features/minigames/wisdom/WisdomMsg.h"
#include "shell/Pager.h"
#include "shell/SpokenPanel.h"

namespace minigames {

class WisdomPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "WisdomPanel";

  static constexpr int TTS_CHECKBOOK = 9202;
  static constexpr int TTS_CHECKWISDOM = 9203;
  static constexpr int TTS_SEEKRECYCLE = 9262;
  static constexpr int TTS_PLAYEXPLAIN = 9204;
  static constexpr int TTS_CUR_WISDOM = 9205;
  static constexpr int TTS_CUR_WISDOM_MAXLEVEL = 9206;
  static constexpr int TTS_JING = 9207, TTS_SHI = 9208, TTS_ZI = 9209, TTS_JI = 9210;
  static constexpr int TTS_NO_OPEN = 9211;
  static constexpr int TTS_BOOKINFO_STATE = 9212;
  static constexpr int TTS_BOOKINFO_NOSTATE = 9213;
  static constexpr int TTS_STUDY_LEFTTIME = 9214;
  static constexpr int TTS_KILLTIME = 9215;
  static constexpr int TTS_CHECK_BOOKLEVEL = 9216;
  static constexpr int TTS_CHECK_BOOKEFFECT = 9217;
  static constexpr int TTS_START_STUDY = 9218;
  static constexpr int TTS_BUY_BOOK = 9219;
  static constexpr int TTS_BUY_BOOK_NEED_ITEM = 9220;
  static constexpr int TTS_ITEMINFO = 9221;
  static constexpr int TTS_KILLTIME_SUCCESS = 9222;
  static constexpr int TTS_BOOK_CURLEVEL = 9223;
  static constexpr int TTS_BOOK_CUREFFECT_MAXLEVEL = 9225;
  static constexpr int TTS_WISDOMLEVEL_LOW = 9226;
  static constexpr int TTS_OTHER_IS_STUDING = 9227;
  static constexpr int TTS_PRE_STUDY = 9228;
  static constexpr int TTS_START_STUDY_BOOK = 9229;
  static constexpr int TTS_BUYBOOK_ITEM_LOW = 9230;
  static constexpr int TTS_BUYBOOK_SUCCESS = 9231;
  static constexpr int TTS_PLAYEXPLAIN_INFO = 9232;
  static constexpr int TTS_IS_STUDING = 9233;
  static constexpr int TTS_NO_BUY = 9234;
  static constexpr int TTS_LEFTTIME_SPECIFIC = 9235;
  static constexpr int TTS_BOOK_ISMAXLEVEL = 9236;
  static constexpr int TTS_KILLTIME_ITEMLOW = 9237;
  static constexpr int TTS_KILLTIME_IETMMANY = 9238;
  static constexpr int TTS_BOOK_NOSTUDING = 9243;
  static constexpr int TTS_WISDOMLEVEL_LOW_BUY = 9244;
  static constexpr int TTS_NO_ITEM = 9245;
  static constexpr int TTS_SHIFOU_USE = 8623;
  static constexpr int TTS_USE_NUM = 9246;
  // The sound of a study that starts.
  static constexpr int kStartStudyAudio = 94038;
  static constexpr int kMenuLevel = 2;
  // The big step of the number choice and its bound.
  static constexpr int kBigStep = 50, kBigStepMax = 500;

  enum class Menu {
    Menu = 0,
    Category = 1,
    InBook = 2,
    CaoZuoBook = 3,
    SeLectNum = 4,
    RealKillTime = 5,
    TwiceRealKillTime = 6,
    RealStartStudy = 7,
    RecycleNavigation = 8,
  };
  enum MenuType { CheckBook = 0, CheckWisdom = 1, SeekRecycle = 2, PlayExplain = 3 };
  enum CaoZuoType {
    LeftTime = 0,
    KillTime = 1,
    CheckBookLevel = 2,
    CheckEffect = 3,
    PreStudy = 4,
    BuyBook = 5
  };

  // The number of items after a swipe of the number choice: `right` raises it, `big` (a second
  // finger) by kBigStep, bounded by kBigStepMax and the items `held`; a single step goes up to
  // `held`. A big step never lowers the number, and the number stays at least 1.
  static int StepNumber(int number, bool right, bool big, std::int64_t held);

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int Number() const { return mSelcetNum; }
  const std::vector<std::string>& BookLines() const { return mBookText; }
  // The operations offered for the selected book.
  const std::vector<int>& Operations() const { return mCaoZuoTypeList; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return mMenu != Menu::RecycleNavigation; }
  void OnStepBack() override;
  void OnSwipeDown() override;

 private:
  using BookInfo = wisdom::msg::BookInfo;

  void OnDoubleTap();
  void OnSwipe(const engine::Gesture& g);
  void OnTouchSelect(int index);
  bool TurnPage(int step, bool speak);
  void OnOperation();
  void OnCheckWisdom(const wisdom::msg::SCheckWisdom& msg);
  void OnPreStudy(const wisdom::msg::SPreStudy& msg);
  void OnStartStudy();
  void OnBuyBook(const wisdom::msg::SBuyBook& msg);
  void OnKillTime(int result);
  void OnChangeBookInfo();
  void SeekRecycleNpc();

  // Enters the top, category or operations menu at `index` (tip spoken unless told not to).
  void EnterMenu(Menu state, int index, bool speak = true);
  // Builds the book lines and the book list of `category`; false without books (9211 spoken
  // unless told not to).
  bool BuildBookLines(int category, bool tellEmpty = true);
  // The book lines cut into the bar list's pages.
  shell::Pager BookPager() const;
  void FillBookPage();
  // Back to the book list at the selected bar, or to the category menu when it emptied.
  void BackToBooks();
  void EnterSelectNum();
  void ShowText(bool shown);

  const BookInfo* SelectedBook() const;
  // How many of the selected book's item a purchase costs and the item's name, spoken.
  Utils::TextArgs SpokenPrice() const;
  std::string StudyConfirmation(bool spoken) const;
  void tips();

  engine::SceneObject* m_text = nullptr;
  Menu mMenu = Menu::Menu;
  int mPageNum = 0;
  int mPage = 0;
  bool mFirstInPage = false;
  bool mFirstTimeUse = false;
  int mCategory = 0;
  std::vector<int> mMenuTypeList;
  int mMenuTypeIndex = 0;
  std::vector<int> mCategoryTypeList;
  int mCategoryTypeIndex = 0;
  std::vector<std::string> mBookText, mBookTts;
  std::vector<BookInfo> mBookList;
  int mBookIndex = 0;
  std::vector<int> mCaoZuoTypeList;
  int mCaoZuoTypeIndex = 0;
  int mKillTimeItemId = 0;
  std::string mKillTimeItemText, mKillTimeItemTts;
  int mSelcetNum = 1;
  bool mCanDouble = true;
  // The navigation to the recycling NPC was cancelled: its end closes nothing.
  bool mNavCanceled = false;
};

}  // namespace minigames
