/*
 * Runs the spoken book study screen as a state machine: mMenu holds the current step, and
 * gestures, server answers and navigation events read it or move it. Double taps lead from the top
 * menu through category, book and operation to a number of items or a study confirmation, and
 * OnStepBack leads up again. Requests leave through WisdomMgr and their answers return through
 * WisdomEvent. The chosen book is found from mPage and mBookIndex in mBookList, so the lists must
 * be built before it is asked for. tips speaks the current step, so state and indices are set
 * before it runs.
 */
#include "features/minigames/wisdom/WisdomPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MinigameEnums.h"
#include "config/MinigameTables.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "features/minigames/wisdom/WisdomMgr.h"
#include "hub/IBag.h"
#include "hub/INavigation.h"
#include "hub/MapEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace minigames {

namespace {

using wisdom::msg::SBuyBook;
using wisdom::msg::SKillTime;
using wisdom::msg::SPreStudy;

WisdomMgr& Mgr() {
  return WisdomMgr::Instance();
}

// The book's states as the server names them (cfg::BookState).
constexpr int kNoBuy = 1, kNoStudy = 2, kIsStuding = 3;

// OnDoubleTap compares the picked row with CheckBook, CheckWisdom, SeekRecycle and PlayExplain, so
// the order of these texts has to match those values.
const std::vector<int> kTopMenu = {WisdomPanel::TTS_CHECKBOOK, WisdomPanel::TTS_CHECKWISDOM,
                                   WisdomPanel::TTS_SEEKRECYCLE, WisdomPanel::TTS_PLAYEXPLAIN};
// Row order is category order: OnDoubleTap adds 1 to the row index to get the category id, so
// TTS_ZI at index 2 opens category 3.
const std::vector<int> kCategoryMenu = {WisdomPanel::TTS_JING, WisdomPanel::TTS_SHI,
                                        WisdomPanel::TTS_ZI, WisdomPanel::TTS_JI};

int OperationText(int kind) {
  switch (kind) {
    case WisdomPanel::LeftTime:
      return WisdomPanel::TTS_STUDY_LEFTTIME;
    case WisdomPanel::KillTime:
      return WisdomPanel::TTS_KILLTIME;
    case WisdomPanel::CheckBookLevel:
      return WisdomPanel::TTS_CHECK_BOOKLEVEL;
    case WisdomPanel::CheckEffect:
      return WisdomPanel::TTS_CHECK_BOOKEFFECT;
    case WisdomPanel::PreStudy:
      return WisdomPanel::TTS_START_STUDY;
    default:
      return WisdomPanel::TTS_BUY_BOOK;
  }
}

// The operations of a book in `state`; none for a state the panel does not know.
std::vector<int> OperationsOf(int state) {
  using P = WisdomPanel;
  // List order is row order in the menu; OnOperation looks the picked row up in the same list. A
  // new operation also needs a case in OperationText, whose default is the purchase text, and one
  // in OnOperation.
  switch (state) {
    case kNoBuy:
      return {P::BuyBook, P::CheckEffect};
    case kNoStudy:
      return {P::PreStudy, P::CheckBookLevel, P::CheckEffect};
    case kIsStuding:
      return {P::LeftTime, P::KillTime, P::CheckBookLevel, P::CheckEffect};
    default:
      return {};
  }
}

const cfg::BookCfg& BookRow(int bookid) {
  // A missing row is logged and replaced by one shared default row, so callers can keep the
  // reference and read its fields without a null check. LevelRow and ItemRow work the same way.
  static const cfg::BookCfg none;
  const cfg::BookCfg* row = cfg::BookCfg::Get(bookid);
  if (row == nullptr) engine::Log::Error("[WisdomPanel] no book row " + std::to_string(bookid));
  return row != nullptr ? *row : none;
}

const cfg::BookLevelCfg& LevelRow(const wisdom::msg::BookInfo& book) {
  static const cfg::BookLevelCfg none;
  // Level rows have an id of their own, so the pair of book and level is first turned into that
  // id; GetBookInsId gives 0 when no row matches.
  const cfg::BookLevelCfg* row =
      cfg::BookLevelCfg::Get(WisdomMgr::GetBookInsId(book.bookid, book.booklevel));
  if (row == nullptr)
    engine::Log::Error("[WisdomPanel] no level row of book " + std::to_string(book.bookid) +
                       " level " + std::to_string(book.booklevel));
  return row != nullptr ? *row : none;
}

const cfg::ItemCfg& ItemRow(int itemid) {
  static const cfg::ItemCfg none;
  const cfg::ItemCfg* row = cfg::ItemCfg::Get(itemid);
  if (row == nullptr) engine::Log::Error("[WisdomPanel] no item row " + std::to_string(itemid));
  return row != nullptr ? *row : none;
}

// The spoken name of a wisdom level.
std::string LevelName(int level) {
  const cfg::WisdomCfg* row = cfg::WisdomCfg::Get(level);
  return row != nullptr ? Utils::GetTTSText(row->levelname, row->levelnamepinyin) : std::string();
}

std::string At(const std::vector<std::string>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(i)];
}

}  // namespace

int WisdomPanel::StepNumber(int number, bool right, bool big, std::int64_t held) {
  if (!right) {
    // Compared before subtracting, so a big step down ends at 1 at the lowest: from exactly
    // kBigStep it gives 1, not 0.
    if (big) return number <= kBigStep ? 1 : number - kBigStep;
    return number > 1 ? number - 1 : number;
  }
  if (big) {
    // The sum is made in 64 bits so that it cannot overflow int. With 3 held and a number of 5 the
    // limit is at most 3, and the max below keeps the 5: a step up never lowers the number.
    const std::int64_t up =
        std::min<std::int64_t>({std::int64_t{number} + kBigStep, held, kBigStepMax});
    return static_cast<int>(std::max<std::int64_t>(up, number));
  }
  // Single steps are limited by the held count alone, so they can go past kBigStepMax where big
  // steps cannot.
  return number < held ? number + 1 : number;
}

void WisdomPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_text = Owner().Find("m_text");
  if (m_text == nullptr) engine::Log::Error("[WisdomPanel.OnCreated] the layout lacks m_text");
  ViewManager::GetInstance().addView(this);
}

void WisdomPanel::onInit() {
  InitMenuAndList();
}

void WisdomPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // The joins below last until onHide calls LeaveAll, so an answer that comes while the panel is
  // hidden is not heard here.
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipe(g); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return TurnPage(1, true); },
                [this](bool twoFingers) { return TurnPage(-1, twoFingers); });
  Join(WisdomEvent::OnCheckWisdom,
       [this](const wisdom::msg::SCheckWisdom& msg) { OnCheckWisdom(msg); });
  Join(WisdomEvent::OnLeftStudyTime, [this](int lefttime) {
    Say(Utils::GetTTSText(TTS_LEFTTIME_SPECIFIC, {Utils::SecondToTime(lefttime, true, false)}));
  });
  Join(WisdomEvent::OnPreStudy, [this](const SPreStudy& msg) { OnPreStudy(msg); });
  Join(WisdomEvent::OnStartStudy, [this] { OnStartStudy(); });
  Join(WisdomEvent::OnBuyBook, [this](const SBuyBook& msg) { OnBuyBook(msg); });
  Join(WisdomEvent::OnKillTime, [this](int result) { OnKillTime(result); });
  Join(WisdomEvent::OnTwiceKillTime, [this] {
    ThenWhileShown(SpeakTip(Utils::GetTTSText(TTS_KILLTIME_SUCCESS)), [this] { BackToBooks(); });
  });
  Join(WisdomEvent::OnChangeBookInfo, [this] { OnChangeBookInfo(); });
  // Raised when a cancel starts, so that a finish event arriving during the cancel does not close
  // every panel. SeekRecycleNpc lowers it for the next trip.
  Join(MapEvent::OnNavigationCancelStart, [this] { mNavCanceled = true; });
  Join(MapEvent::OnNavigationFinishedEnd, [this] {
    // Arrived at the recycling NPC: every panel gives way to it.
    if (mMenu != Menu::RecycleNavigation || mNavCanceled) return;
    ProjectUtils::CloseAllPanel(nullptr, false, false);
  });
  Join(MapEvent::OnNavigationCancelEnd, [this] {
    if (mMenu != Menu::RecycleNavigation) return;
    HoldRoleControl();
    EnterMenu(Menu::Menu, 0);
  });
  // A shortening whose answer came while the panel was hidden was never answered here: a new
  // show starts with the confirmation open again.
  mCanDouble = true;
  ShowText(false);
  EnterMenu(Menu::Menu, 0);
}

void WisdomPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// --- Menus -------------------------------------------------------------------------------

void WisdomPanel::EnterMenu(Menu state, int index, bool speak) {
  // Set first because tips picks its text by mMenu. The callers here pass Menu, Category or
  // CaoZuoBook; the default branch treats anything else as a book's operations too.
  mMenu = state;
  std::vector<int> texts;
  switch (state) {
    case Menu::Menu:
      mMenuTypeList = kTopMenu;
      mMenuTypeIndex = index;
      texts = mMenuTypeList;
      break;
    case Menu::Category:
      mCategoryTypeList = kCategoryMenu;
      mCategoryTypeIndex = index;
      texts = mCategoryTypeList;
      break;
    default: {
      const BookInfo* book = SelectedBook();
      // Built from the book's state at this moment, so the menu has to be entered again when the
      // state changes. With no book selected, 0 is passed and the menu is empty.
      mCaoZuoTypeList = OperationsOf(book != nullptr ? book->bookstate : 0);
      mCaoZuoTypeIndex = index;
      for (int kind : mCaoZuoTypeList) texts.push_back(OperationText(kind));
      break;
    }
  }
  ShowGrid();
  ShowText(false);
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(static_cast<int>(texts.size()), index, kMenuLevel);
    for (std::size_t i = 0; i < texts.size(); ++i)
      mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(texts[i]));
  }
  if (speak) tips();
}

void WisdomPanel::ShowText(bool shown) {
  if (m_text != nullptr) m_text->SetActive(shown);
}

// --- Books -------------------------------------------------------------------------------

bool WisdomPanel::BuildBookLines(int category, bool tellEmpty) {
  // The three lists are parallel: entry i of the written lines, the spoken lines and mBookList is
  // the same book. A book has to be added to all three or to none, or a tap would act on another
  // book than the one spoken. Clearing them also invalidates pointers that SelectedBook gave out.
  mBookText.clear();
  mBookTts.clear();
  mBookList.clear();
  for (const BookInfo& book : Mgr().GetCategoryBookInfos(category)) {
    const cfg::BookCfg& row = BookRow(book.bookid);
    const std::string name = Utils::GetTTSText(row.name, row.namepinyin);
    const std::string desc = Utils::GetTTSText(row.desc, row.descpinyin);
    if (book.bookstate == kNoStudy) {
      mBookText.push_back(Utils::GetString(TTS_BOOKINFO_NOSTATE, {row.name, row.desc}));
      mBookTts.push_back(Utils::GetTTSText(TTS_BOOKINFO_NOSTATE, {name, desc}));
    } else if (book.bookstate == kNoBuy || book.bookstate == kIsStuding) {
      const int state = book.bookstate == kNoBuy ? TTS_NO_BUY : TTS_IS_STUDING;
      mBookText.push_back(
          Utils::GetString(TTS_BOOKINFO_STATE, {row.name, Utils::GetString(state), row.desc}));
      mBookTts.push_back(
          Utils::GetTTSText(TTS_BOOKINFO_STATE, {name, Utils::GetTTSText(state), desc}));
    } else {
      // A state the panel does not know: the book is neither shown nor acted on.
      continue;
    }
    mBookList.push_back(book);
  }
  if (!mBookList.empty()) return true;
  if (tellEmpty) SpeakTip(Utils::GetTTSText(TTS_NO_OPEN));
  return false;
}

shell::Pager WisdomPanel::BookPager() const {
  return shell::Pager(static_cast<int>(mBookText.size()), ListCol());
}

void WisdomPanel::FillBookPage() {
  const int onPage = BookPager().Size(mPage);
  // When no book is left on the page, the list returns to page 0 and, as onPage is still below 1,
  // to its first bar. On a page with 3 books left, an index of 4 becomes 2.
  if (onPage < 1) mPage = 0;
  mBookIndex = std::clamp(mBookIndex, 0, std::max(0, onPage - 1));
  mPageNum = FillListPage(mBookText, mPage, mBookIndex);
}

const WisdomPanel::BookInfo* WisdomPanel::SelectedBook() const {
  // mBookIndex counts within the page, so the pager turns page and bar into a position among all
  // listed books of the category. The pointer returned leads into mBookList and holds only until
  // BuildBookLines runs again.
  const int at = BookPager().EntryOf(mPage, mBookIndex);
  if (at < 0 || at >= static_cast<int>(mBookList.size())) return nullptr;
  return &mBookList[static_cast<std::size_t>(at)];
}

void WisdomPanel::BackToBooks() {
  mMenu = Menu::InBook;
  ShowText(false);
  // Built anew because a purchase, a started study or a shortening may have changed the book's
  // state. mPage and mBookIndex are kept, so the player returns to the same place if it still
  // exists.
  if (!BuildBookLines(mCategory)) {
    EnterMenu(Menu::Category, mCategoryTypeIndex, false);
    return;
  }
  ShowBar();
  FillBookPage();
  tips();
}

bool WisdomPanel::TurnPage(int step, bool speak) {
  if (mMenu != Menu::InBook) return false;
  // mPageNum comes from the last fill. Without a page in that direction nothing is changed, and
  // the false tells the caller so.
  const std::optional<int> page = shell::TurnPage(mPage, step, mPageNum);
  if (!page) return false;
  mPage = *page;
  // Makes tips put the page number before the next book it speaks; tips clears it again, so moving
  // along the page does not repeat it.
  mFirstInPage = true;
  mBookIndex = 0;
  BuildBookLines(mCategory);
  FillBookPage();
  // A one-finger swipe past the first bar: the list selects the page's last bar and speaks it
  // through its selection.
  if (speak) tips();
  return true;
}

void WisdomPanel::OnChangeBookInfo() {
  // Only a shown book list or a book's operations follow the change aloud; elsewhere the lines
  // are brought up to date in silence (the top or category menu has no book to tell of).
  const bool showing = mMenu == Menu::CaoZuoBook || mMenu == Menu::InBook;
  const bool any = BuildBookLines(mCategory, showing);
  if (!showing) return;
  if (!any) {
    // BuildBookLines has already told that the category is empty, so the menu opens without a text
    // of its own.
    EnterMenu(Menu::Category, mCategoryTypeIndex, false);
    return;
  }
  if (mMenu == Menu::CaoZuoBook) {
    // The operations follow the state: a book going from kNoStudy to kIsStuding swaps PreStudy for
    // LeftTime and KillTime. The old index could then mean another operation, so the selection
    // starts at 0.
    EnterMenu(Menu::CaoZuoBook, 0);
    return;
  }
  FillBookPage();
  tips();
}

// --- Gestures ----------------------------------------------------------------------------

void WisdomPanel::OnTouchSelect(int index) {
  switch (mMenu) {
    case Menu::Menu:
      mMenuTypeIndex = index;
      break;
    case Menu::Category:
      mCategoryTypeIndex = index;
      break;
    case Menu::InBook:
      mBookIndex = index;
      break;
    case Menu::CaoZuoBook:
      mCaoZuoTypeIndex = index;
      break;
    default:
      break;
  }
  tips();
}

void WisdomPanel::OnSwipe(const engine::Gesture& g) {
  // StandardSwipe gets the gesture first in every state, and a false from it ends the handling.
  // Only RealKillTime goes on to use left and right for the number.
  if (!StandardSwipe(g) || mMenu != Menu::RealKillTime) return;
  const bool right = g.swipe == engine::SwipeDirection::Right;
  if (!right && g.swipe != engine::SwipeDirection::Left) return;
  if (right)
    ProjectUtils::PlayAudioSwipeRight();
  else
    ProjectUtils::PlayAudioSwipeLeft();
  mFirstTimeUse = false;
  // Any finger index but 0 takes the big step. The bag is asked at each swipe, so the upper limit
  // follows the count held now.
  mSelcetNum =
      StepNumber(mSelcetNum, right, g.fingerIndex != 0, hub::Bag().GetItemNum(mKillTimeItemId));
  tips();
}

void WisdomPanel::OnSwipeDown() {
  // Swallowed while the role is on its way to the NPC. OnStepBack and OnDoubleTap ignore that
  // state too, which leaves the way out to the navigation events.
  if (mMenu != Menu::RecycleNavigation) SpokenPanel::OnSwipeDown();
}

void WisdomPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::Category:
      EnterMenu(Menu::Menu, 0);
      return;
    case Menu::InBook:
      mPage = 0;
      EnterMenu(Menu::Category, mCategoryTypeIndex);
      return;
    case Menu::CaoZuoBook:
      BackToBooks();
      return;
    case Menu::SeLectNum:
    case Menu::RealStartStudy:
      EnterMenu(Menu::CaoZuoBook, 0);
      return;
    case Menu::RealKillTime:
    case Menu::TwiceRealKillTime:
      EnterSelectNum();
      return;
    case Menu::RecycleNavigation:
      return;
  }
}

void WisdomPanel::OnDoubleTap() {
  // Meant for the book states below. The Category branch rebuilds mBookList, which makes this
  // pointer stale, so it must not be used there.
  const BookInfo* book = SelectedBook();
  switch (mMenu) {
    case Menu::Menu:
      switch (mMenuTypeIndex) {
        case CheckBook:
          EnterMenu(Menu::Category, 0);
          return;
        case CheckWisdom:
          Mgr().CheckWisdom();
          return;
        case SeekRecycle:
          SeekRecycleNpc();
          return;
        case PlayExplain:
          Say(Utils::GetTTSText(TTS_PLAYEXPLAIN_INFO));
          return;
        default:
          return;
      }
    case Menu::Category:
      if (!BuildBookLines(mCategoryTypeIndex + 1)) {
        // Set for an empty category too: the lists now belong to it, and OnChangeBookInfo rebuilds
        // them by mCategory. The category menu stays open.
        mCategory = mCategoryTypeIndex + 1;
        return;
      }
      mCategory = mCategoryTypeIndex + 1;
      mMenu = Menu::InBook;
      mPage = 0;
      mBookIndex = 0;
      ShowBar();
      FillBookPage();
      tips();
      return;
    case Menu::InBook:
      if (book != nullptr) EnterMenu(Menu::CaoZuoBook, 0);
      return;
    case Menu::CaoZuoBook:
      OnOperation();
      return;
    case Menu::SeLectNum:
      mSelcetNum = 1;
      mFirstTimeUse = true;
      mMenu = Menu::RealKillTime;
      HideBoth();
      tips();
      return;
    case Menu::RealKillTime:
      // One request at a time: mCanDouble falls with the send and rises again in OnKillTime, so a
      // second double tap before the answer does not send the items twice.
      if (!mCanDouble || book == nullptr) return;
      mCanDouble = false;
      Mgr().KillTime(book->bookid, mKillTimeItemId, mSelcetNum);
      return;
    case Menu::TwiceRealKillTime:
      // No flag is needed here, as the manager sends nothing while an earlier confirmation awaits
      // its answer. The number is still the one KillTime was sent with, since swipes change it in
      // RealKillTime only.
      if (book != nullptr) Mgr().TwiceKillTime(book->bookid, mKillTimeItemId, mSelcetNum);
      return;
    case Menu::RealStartStudy:
      if (book != nullptr) Mgr().StartStudy(book->bookid);
      return;
    case Menu::RecycleNavigation:
      return;
  }
}

void WisdomPanel::OnOperation() {
  const BookInfo* book = SelectedBook();
  if (book == nullptr || mCaoZuoTypeIndex < 0 ||
      mCaoZuoTypeIndex >= static_cast<int>(mCaoZuoTypeList.size()))
    return;
  const cfg::BookCfg& row = BookRow(book->bookid);
  switch (mCaoZuoTypeList[static_cast<std::size_t>(mCaoZuoTypeIndex)]) {
    case LeftTime:
      Mgr().LeftStudyTime(book->bookid);
      return;
    case KillTime:
      mKillTimeItemId = row.itemid;
      if (hub::Bag().GetItemNum(mKillTimeItemId) < 1) {
        Say(Utils::GetTTSText(TTS_NO_ITEM));
        return;
      }
      EnterSelectNum();
      return;
    case CheckBookLevel: {
      const cfg::BookLevelCfg& level = LevelRow(*book);
      SpeakTip(Utils::GetTTSText(TTS_BOOK_CURLEVEL,
                                 {Utils::GetTTSText(level.title, level.titlepingyin)}));
      return;
    }
    case CheckEffect: {
      const cfg::BookLevelCfg& level = LevelRow(*book);
      SpeakTip(Utils::GetTTSText(TTS_BOOK_CUREFFECT_MAXLEVEL,
                                 {Utils::GetTTSText(level.effectdesc, level.effectdescpinyin)}));
      return;
    }
    case PreStudy:
      Mgr().PreStudy(book->bookid);
      return;
    case BuyBook:
      // A shortage seen in the bag is told without a request. The server can still answer
      // ItemIsLow, which OnBuyBook tells with the same text.
      if (hub::Bag().GetItemNum(row.itemid) >= row.itemnum)
        Mgr().BuyBook(book->bookid);
      else
        SpeakTip(Utils::GetTTSText(TTS_BUYBOOK_ITEM_LOW, SpokenPrice()));
      return;
    default:
      return;
  }
}

void WisdomPanel::EnterSelectNum() {
  mMenu = Menu::SeLectNum;
  ShowBar();
  const BookInfo* book = SelectedBook();
  mKillTimeItemId = book != nullptr ? BookRow(book->bookid).itemid : 0;
  const cfg::ItemCfg& item = ItemRow(mKillTimeItemId);
  const std::int64_t held = hub::Bag().GetItemNum(mKillTimeItemId);
  mKillTimeItemText = Utils::GetString(TTS_ITEMINFO, {item.name, std::to_string(held), item.desc});
  mKillTimeItemTts = Utils::GetTTSText(
      TTS_ITEMINFO, {Utils::GetTTSText(item.name, item.namePinyin), Utils::GetNumberTTSText(held),
                     Utils::GetTTSText(item.desc, item.descPinyin)});
  // This single bar fills the visible list only. mBookText, mPage and mPageNum stay those of the
  // books, so SelectedBook still finds the chosen one and BackToBooks can return to it.
  FillListPage({mKillTimeItemText}, 0, 0);
  tips();
}

void WisdomPanel::SeekRecycleNpc() {
  const cfg::RecycleConstantCfg* row = cfg::RecycleConstantCfg::First();
  if (row == nullptr) return;
  const hub::NavData nav = hub::Navigation().NavigateActivityNpc(row->npcid);
  // Without a route the top menu stays as it is; the state changes only once the trip can begin.
  if (!nav.canNav) return;
  // The panel stays shown under the navigation, silent, to hear its cancel (back to the top
  // menu) and its arrival (every panel closes).
  mNavCanceled = false;
  mMenu = Menu::RecycleNavigation;
  HideBoth();
  ViewManager::GetInstance().ShowView(std::string("NavigationPanel"), -1, nav, false, true);
}

// --- Answers -----------------------------------------------------------------------------

void WisdomPanel::OnCheckWisdom(const wisdom::msg::SCheckWisdom& msg) {
  if (msg.needexp < 0)
    Say(Utils::GetTTSText(TTS_CUR_WISDOM_MAXLEVEL, {LevelName(msg.level)}));
  else
    Say(Utils::GetTTSText(TTS_CUR_WISDOM,
                          {LevelName(msg.level), Utils::GetNumberTTSText(msg.needexp)}));
}

std::string WisdomPanel::StudyConfirmation(bool spoken) const {
  const BookInfo* book = SelectedBook();
  if (book == nullptr) return {};
  const cfg::BookCfg& row = BookRow(book->bookid);
  const int needtime = LevelRow(*book).needtime;
  const int perPoint = cfg::Consts::WISDOM_ONEEXP_SECONDS;
  // Integer division drops the rest: if a point stood for 60 seconds, 150 seconds would be told as
  // 2 points. A constant of 0 or less gives 0 points instead of a division by zero.
  const int exp = perPoint > 0 ? needtime / perPoint : 0;
  if (!spoken)
    return Utils::GetString(TTS_PRE_STUDY, {row.name, Utils::SecondToTime(needtime, false, false),
                                            std::to_string(exp)});
  return Utils::GetTTSText(
      TTS_PRE_STUDY, {Utils::GetTTSText(row.name, row.namepinyin),
                      Utils::SecondToTime(needtime, true, false), Utils::GetNumberTTSText(exp)});
}

void WisdomPanel::OnPreStudy(const SPreStudy& msg) {
  switch (msg.result) {
    case SPreStudy::WisdomLevelIsLow:
      SpeakTip(Utils::GetTTSText(TTS_WISDOMLEVEL_LOW, {LevelName(msg.needwisdomlevel)}));
      return;
    case SPreStudy::OtherIsStudy:
      SpeakTip(Utils::GetTTSText(TTS_OTHER_IS_STUDING));
      return;
    case SPreStudy::MaxLevel:
      SpeakTip(Utils::GetTTSText(TTS_BOOK_ISMAXLEVEL));
      return;
    case SPreStudy::Success:
      // The state changes first because tips speaks the confirmation only in RealStartStudy. The
      // refusals above leave the operations menu open.
      mMenu = Menu::RealStartStudy;
      HideBoth();
      ShowText(true);
      if (m_text != nullptr) SetLabelText(m_text, StudyConfirmation(false), engine::Color::Red());
      tips();
      return;
    default:
      SpeakTip(std::string());
      return;
  }
}

void WisdomPanel::OnStartStudy() {
  ProjectUtils::PlayAudio(kStartStudyAudio, 1, 0, "");
  const BookInfo* book = SelectedBook();
  const cfg::BookCfg& row = BookRow(book != nullptr ? book->bookid : 0);
  ThenWhileShown(SpeakTip(Utils::GetTTSText(TTS_START_STUDY_BOOK,
                                            {Utils::GetTTSText(row.name, row.namepinyin)})),
                 [this] { BackToBooks(); });
}

Utils::TextArgs WisdomPanel::SpokenPrice() const {
  const BookInfo* book = SelectedBook();
  const cfg::BookCfg& row = BookRow(book != nullptr ? book->bookid : 0);
  const cfg::ItemCfg& item = ItemRow(row.itemid);
  return {Utils::GetNumberTTSText(row.itemnum), Utils::GetTTSText(item.name, item.namePinyin)};
}

void WisdomPanel::OnBuyBook(const SBuyBook& msg) {
  switch (msg.result) {
    case SBuyBook::ItemIsLow:
      Say(Utils::GetTTSText(TTS_BUYBOOK_ITEM_LOW, SpokenPrice()));
      return;
    case SBuyBook::WisdomLevelIsLow:
      Say(Utils::GetTTSText(TTS_WISDOMLEVEL_LOW_BUY, {LevelName(msg.needwisdomlevel)}));
      return;
    case SBuyBook::Success:
      HideBoth();
      ThenWhileShown(SpeakTip(Utils::GetTTSText(TTS_BUYBOOK_SUCCESS)), [this] { BackToBooks(); });
      return;
    default:
      return;
  }
}

void WisdomPanel::OnKillTime(int result) {
  switch (result) {
    case SKillTime::NoItem:
      Say(Utils::GetTTSText(TTS_KILLTIME_ITEMLOW));
      EnterSelectNum();
      mCanDouble = true;
      return;
    case SKillTime::NumIsMany:
      // tips has no text for this state, so the question is spoken here. The next double tap sends
      // the confirmation through TwiceKillTime.
      mMenu = Menu::TwiceRealKillTime;
      SpeakTip(Utils::GetTTSText(TTS_KILLTIME_IETMMANY));
      mCanDouble = true;
      return;
    case SKillTime::NoStuding:
      ThenWhileShown(Say(Utils::GetTTSText(TTS_BOOK_NOSTUDING)), [this] {
        // Raised in the continuation and not at once, so a double tap during the sentence, with
        // mMenu still at RealKillTime, sends nothing.
        mCanDouble = true;
        EnterMenu(Menu::CaoZuoBook, 0);
      });
      return;
    // A shortening without a new level is no failure here: both results get the same sentence and
    // the same way back.
    case SKillTime::NoUpLevel:
    case SKillTime::Success:
      ThenWhileShown(Say(Utils::GetTTSText(TTS_KILLTIME_SUCCESS)), [this] {
        mCanDouble = true;
        BackToBooks();
      });
      return;
    default:
      return;
  }
}

// --- Speech ------------------------------------------------------------------------------

void WisdomPanel::tips() {
  std::string text;
  switch (mMenu) {
    case Menu::Menu:
      if (mMenuTypeIndex >= 0 && mMenuTypeIndex < static_cast<int>(kTopMenu.size()))
        text = Utils::GetTTSText(kTopMenu[static_cast<std::size_t>(mMenuTypeIndex)]);
      break;
    case Menu::Category:
      if (mCategoryTypeIndex >= 0 && mCategoryTypeIndex < static_cast<int>(kCategoryMenu.size()))
        text = Utils::GetTTSText(kCategoryMenu[static_cast<std::size_t>(mCategoryTypeIndex)]);
      break;
    case Menu::InBook:
      if (mFirstInPage) {
        text = ProjectUtils::GetPageTips(mPage) + ",";
        mFirstInPage = false;
      }
      text += At(mBookTts, BookPager().EntryOf(mPage, mBookIndex));
      break;
    case Menu::CaoZuoBook:
      if (mCaoZuoTypeIndex >= 0 && mCaoZuoTypeIndex < static_cast<int>(mCaoZuoTypeList.size())) {
        const int kind = mCaoZuoTypeList[static_cast<std::size_t>(mCaoZuoTypeIndex)];
        text = Utils::GetTTSText(OperationText(kind));
        if (kind == BuyBook) text += Utils::GetTTSText(TTS_BUY_BOOK_NEED_ITEM, SpokenPrice());
      }
      break;
    case Menu::SeLectNum:
      text = mKillTimeItemTts;
      break;
    case Menu::RealKillTime:
      if (mFirstTimeUse) text = Utils::GetTTSText(TTS_SHIFOU_USE);
      // The product is made in 64 bits because the number times the time per item could exceed
      // int. For 3 items the time told is 3 times WISDOM_ONEITEM_REDUCETIME.
      text += Utils::GetTTSText(TTS_USE_NUM,
                                {Utils::GetNumberTTSText(mSelcetNum),
                                 Utils::GetNumberTTSText(std::int64_t{mSelcetNum} *
                                                         cfg::Consts::WISDOM_ONEITEM_REDUCETIME)});
      break;
    case Menu::TwiceRealKillTime:
      break;
    case Menu::RealStartStudy:
      text = StudyConfirmation(true);
      break;
    case Menu::RecycleNavigation:
      // Returns before SpeakTip, which keeps the panel silent under the navigation.
      return;
  }
  SpeakTip(text);
}

}  // namespace minigames
