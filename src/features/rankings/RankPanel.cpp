/*
 * Drives the spoken leaderboard menu, where the player walks from the kinds of ranking to an
 * option or a list, then to an action on one player. menuStage names the level, and it decides
 * which index, widget and gesture apply. The levels share mListMenuTxt and mListMenuTTS and refill
 * them, while mPlayerList holds the entries behind the list. Requests that must hold the player
 * still pass through block(), and the answer comes back as an event to OnDataChange or
 * OnMyRankChange, which fill the list or go a level deeper. A refused or unanswered one ends in
 * giveBack(), which restores the level it was made at.
 */
#include "features/rankings/RankPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/RankEnums.h"
#include "config/RankTables.h"
#include "engine/Log.h"
#include "hub/FriendEvent.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IMinigames.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/OtherRoleCombatParam.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace rankings {

namespace {

using Menu = RankPanel::RankMenu;
using Kind = RankPanel::RankFirstMenu;
using Sub = RankPanel::RankSencondCombatMenu;

// Depths handed to the grid by fillGrid. The exam's own menu is filled with the second depth too,
// although it is reached from the second menu.
constexpr int kFirstMenuLevel = 2;
constexpr int kSecondMenuLevel = 3;
constexpr int kThirdMenuLevel = 4;
constexpr int kFourthMenuLevel = 5;

RankManager& Mgr() {
  return RankManager::Instance();
}

// One row of the first menu. Rows whose function is closed are left out, so a row's position on
// screen is not its Kind; kind() translates through mFirstMenuList.
struct KindRow {
  Kind kind;
  int text;
  int function;  // 0: always offered
};
// The order here is the order the player hears.
constexpr KindRow kKinds[] = {
    {Kind::Combat, RankPanel::TTS_COMBAT_RANK, 0},
    {Kind::Level, RankPanel::TTS_LEVEL_RANK, 0},
    {Kind::Gold, RankPanel::TTS_GOLD_RANK, 0},
    {Kind::Silver, RankPanel::TTS_SILVER_RANK, 0},
    {Kind::Ladder, RankPanel::TTS_LADDER_RANK, RankPanel::kFunctionLadder},
    {Kind::Faction, RankPanel::TTS_FACTION_RANK, RankPanel::kFunctionFaction},
    {Kind::Luandou, RankPanel::TTS_LUANDOU_RANK, RankPanel::kFunctionContest},
    {Kind::Xuezhan, RankPanel::TTS_ZHANSHEN_RANK, RankPanel::kFunctionBloody},
    {Kind::Menpai, RankPanel::TTS_MENPAI_RANK, 0},
    {Kind::KeJu, RankPanel::TTS_KEJU_RANK, 0},
};
// The position of a school is added to cfg::RankType::daokeRank to get its board, and position + 1
// is compared with the player's own MenPai(), so the order must follow the school numbers.
constexpr int kSchools[] = {RankPanel::TTS_CANGDAOSHANZHUANG_RANK, RankPanel::TTS_JUNZITANG_RANK,
                            RankPanel::TTS_LUOYUEZONG_RANK, RankPanel::TTS_SHANGWUMEN_RANK};
// A position here becomes the value that subKind() returns for the exam, and doubleTapSecond
// compares it with RankSecondKejuMenu.
constexpr int kExamMenu[] = {RankPanel::TTS_KEJU_XIANGSHI_RANK, RankPanel::TTS_KEJU_HUISHI_RANK,
                             RankPanel::TTS_KEJU_DIANSHI_RANK};
// doubleTapKeju casts the chosen row straight to RankThirdKeju, so the entries must stay in the
// order of that enum.
constexpr int kExamThird[] = {RankPanel::TTS_MYRANK, RankPanel::TTS_CHECK_RANK,
                              RankPanel::TTS_CHECK_RANK_REWARD, RankPanel::TTS_KEJURANK_EXPLAIN};

// The bands of a board's title bands table row at a position, or null.
const cfg::RankNameCfg* BandAt(int rankType, int position) {
  const auto rows = cfg::RankNameCfg::OfType(rankType);
  // A position outside the table gives null, which chooseBand takes as nothing to open.
  if (position < 0 || position >= static_cast<int>(rows.size())) return nullptr;
  return rows[position];
}

int PerPage() {
  // The fallback of 10 keeps the page size above zero, since turnServerPage divides by it.
  return cfg::Consts::RANK_COUNT_PER_PAGE > 0 ? cfg::Consts::RANK_COUNT_PER_PAGE : 10;
}

// The server page (from 1) that holds a rank (from 1).
int PageOf(int rank) {
  // The pager counts from 0, hence the shift on both sides. With 10 ranks a page, rank 10 has
  // index 9 and lands on page 1, while rank 11 has index 10 and lands on page 2.
  return shell::Pager(0, PerPage()).PageOf(rank - 1) + 1;
}

}  // namespace

// --- Life ----------------------------------------------------------------------------------

void RankPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  engine::SceneObject& root = Owner();
  m_info = root.Find("m_info");
  txt_tip = root.Find("m_info/txt_tip");
  m_rank = root.Find("m_rank");
  txt_rank = root.Find("m_rank/txt_rank");
  // A missing label is only logged, and the panel is still registered with the view manager.
  if (!txt_tip || !txt_rank) engine::Log::Error("[RankPanel.OnCreated] the layout lacks a label");
  SetTipLabel(txt_tip);
  ViewManager::GetInstance().addView(this);
}

void RankPanel::onInit() {
  InitMenuAndList();
}

void RankPanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  HoldRoleControl();
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnSelect(i); });
  JoinList([this](int i) { OnSelect(i); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool) { return OnSwipeRight2Fingers(); });
  Join(RankEvents::OnDataChange, [this](int type) { OnDataChange(type); });
  Join(RankEvents::OnMyRankChange, [this](int rank) { OnMyRankChange(rank); });
  Join(FriendEvent::OnInviteResult, [this](int r) { OnInviteResult(r); });
  // Coming back from the child view must not pass through initialize(), which would throw the
  // player back to the first menu. The level, the indices and the lists are still held, so it is
  // enough to show the level's widget and fill it again.
  if (childView != nullptr && childView == ViewManager::Name2Type(kCombatPanel)) {
    // Back from the combat comparison: where it was.
    mFirstTime = true;
    showWidgetOfLevel();
    fill();
    tips();
    return;
  }
  initialize();
}

// Stops the timer so that giveBack() does not run on a hidden panel, and forgets a pending
// invitation so that its late result is ignored by OnInviteResult.
void RankPanel::onHide(ui::ViewType) {
  CancelDelay(mReplyWait);
  mInviting = false;
}

void RankPanel::RepeatTip() {
  mFirstTime = true;
  mFirstTime2 = true;
  tips();
}

void RankPanel::resetLabel() {
  SetLabelText(txt_tip, std::string());
  SetLabelText(txt_rank, std::string());
}

// Returns a reference, so the empty answer for an index out of range has to be a static string
// that outlives the call.
const std::string& RankPanel::Line(const std::vector<std::string>& lines, int index) {
  static const std::string kNone;
  if (index < 0 || index >= static_cast<int>(lines.size())) return kNone;
  return lines[index];
}

// Adds to the shown and the spoken list together, so that one index fits both.
void RankPanel::addEntry(int id) {
  mListMenuTxt.push_back(Utils::GetString(id));
  mListMenuTTS.push_back(Utils::GetTTSText(id));
}

// Turns the chosen row into its kind. When the ladder is closed, row 4 is the factions and not the
// ladder, which is why the index is never cast directly. An index outside the menu counts as
// Combat.
RankPanel::RankFirstMenu RankPanel::kind() const {
  if (mFirstMenuIndex < 0 || mFirstMenuIndex >= static_cast<int>(mFirstMenuList.size()))
    return Kind::Combat;
  return mFirstMenuList[mFirstMenuIndex];
}

// The value stored with the chosen row of a sub menu, or -1 outside it. mSubKinds is refilled only
// for the kinds with a sub menu, so the answer has a meaning only while isSubMenuKind() holds.
int RankPanel::subKind() const {
  if (mSecondMenuIndex < 0 || mSecondMenuIndex >= static_cast<int>(mSubKinds.size())) return -1;
  return mSubKinds[mSecondMenuIndex];
}

// Splits the kinds in two: for these the second level is a grid of options built here, for the
// others it is a bar list of entries paged by the server. The filling, the choice of widget, the
// page swipes and the arrivals all depend on this split.
bool RankPanel::isSubMenuKind() const {
  switch (kind()) {
    case Kind::Combat:
    case Kind::Luandou:
    case Kind::Xuezhan:
    case Kind::Menpai:
    case Kind::KeJu:
      return true;
    default:
      return false;
  }
}

// The board a level-1 list shows (the kinds 0 to 7 are their board codes).
int RankPanel::listRankType() const {
  return static_cast<int>(kind());
}

// --- Levels --------------------------------------------------------------------------------

void RankPanel::initialize() {
  menuStage = RankMenu::FirstMenu;
  mFirstMenuIndex = 0;
  mFirstTime = true;
  mFirstTime2 = true;
  mInviting = false;
  CancelDelay(mReplyWait);
  buildFirstMenu();
  // onHide cancels the wait but leaves this flag as it was, so a panel closed during a wait would
  // still refuse gestures when opened again without this line.
  mCanDouble = true;
  ShowGrid();
  fill();
  tips();
}

// Run on each return to the first menu as well, because deeper levels have overwritten the shared
// text lists and because the open functions are asked afresh.
void RankPanel::buildFirstMenu() {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  mFirstMenuList.clear();
  for (const KindRow& row : kKinds) {
    if (row.function != 0 && !hub::Guide().IsFunctionOpen(row.function)) continue;
    mFirstMenuList.push_back(row.kind);
    addEntry(row.text);
  }
  // The order matters: row 0 shows the combat comparison and the other row invites a friend, as
  // OnDoubleTap tells them apart by index alone.
  mListPlayerMenuTxt = {Utils::GetString(TTS_SHOW_INFO), Utils::GetString(TTS_ADD_FRINEND)};
  mListPlayerMenuTTS = {Utils::GetTTSText(TTS_SHOW_INFO), Utils::GetTTSText(TTS_ADD_FRINEND)};
}

// For a kind with a sub menu this builds the options at once. For the others it asks page 0 of the
// board and leaves with the widgets hidden; OnDataChange then builds the list.
void RankPanel::enterSecondMenu() {
  // Taken before menuStage moves, because block() must be told the level to return to should the
  // request fail.
  const RankMenu from = menuStage;
  menuStage = RankMenu::SecondMenu;
  mFirstTime = true;
  mSecondMenuIndex = 0;
  if (isSubMenuKind()) {
    mListMenuTxt.clear();
    mListMenuTTS.clear();
    mSubKinds.clear();
    // Keeps mSubKinds in step with the entries, so that subKind() can look up the chosen row.
    auto add = [this](int value, int text) {
      mSubKinds.push_back(value);
      addEntry(text);
    };
    switch (kind()) {
      case Kind::Combat:
      case Kind::Xuezhan:
        add(static_cast<int>(Sub::MyRank), TTS_MYRANK);
        add(static_cast<int>(Sub::Rank), TTS_CHECK_RANK);
        add(static_cast<int>(Sub::RankReward), TTS_CHECK_RANK_REWARD);
        break;
      case Kind::Luandou:
        add(static_cast<int>(Sub::MyRank), TTS_MYRANK);
        add(static_cast<int>(Sub::Rank), TTS_CHECK_RANK);
        break;
      case Kind::Menpai:
        for (int i = 0; i < 4; ++i) add(i, kSchools[i]);
        break;
      default:
        for (int i = 0; i < 3; ++i) add(i, kExamMenu[i]);
        break;
    }
    ShowGrid();
    fill();
    tips();
    return;
  }
  // 0 means that no page was turned, so OnDataChange plays no page sound for the first page.
  mLeftOrRight = 0;
  mCurrentPage = 0;
  block(from);
  waitFor(Mgr().getRank(listRankType(), 0));
}

// What lies below the second level depends on the kind: title bands or their rewards, a school's
// list of players from the server, or the two actions on the player chosen from a list.
void RankPanel::enterThirdMenu() {
  const RankMenu from = menuStage;
  menuStage = RankMenu::ThirdMenu;
  mFirstTime = true;
  mThirdMenuIndex = 0;
  switch (kind()) {
    case Kind::Combat:
      mCurrentPage = 0;
      toBands(subKind() == static_cast<int>(Sub::Rank) ? RankMenu::CombatRank
                                                       : RankMenu::CombatRankReward,
              cfg::RankType::combatRank);
      return;
    case Kind::Luandou:
      mCurrentPage = 0;
      // The other option of this kind, the player's own rank, is answered in doubleTapSecond and
      // never leads here.
      if (subKind() == static_cast<int>(Sub::Rank))
        toBands(RankMenu::ContestRank, cfg::RankType::contestRank);
      return;
    case Kind::Xuezhan:
      mCurrentPage = 0;
      toBands(subKind() == static_cast<int>(Sub::Rank) ? RankMenu::XuezhanRank
                                                       : RankMenu::XuezhanRankRewad,
              cfg::RankType::xuezhanRank);
      return;
    case Kind::Menpai:
      mCurrentPage = 0;
      mLeftOrRight = 0;
      block(from);
      waitFor(Mgr().getRank(cfg::RankType::daokeRank + mSecondMenuIndex, 0));
      return;
    // Reached from the level, gold, silver and ladder lists, after doubleTapSecond has stored the
    // chosen player in mCurrentRoleId.
    default:
      ShowGrid();
      fill();
      tips();
      return;
  }
}

// Takes the row from mranknameindex without resetting it, so a step back from a band's players
// lands on the band they came from.
void RankPanel::toBands(RankMenu level, int rankType) {
  menuStage = level;
  fillRankName(mranknameindex, rankType);
  ShowBar();
  tips();
}

void RankPanel::enterFourthMenu() {
  menuStage = RankMenu::FourthMenu;
  mFirstTime = true;
  mFourthMenuIndex = 0;
  ShowGrid();
  fill();
  tips();
}

void RankPanel::enterKejuMenu() {
  menuStage = RankMenu::ThirdKejuMenu;
  // doubleTapKeju asks for page mCurrentPage, so this is what makes the exam ranking open at its
  // first page.
  mCurrentPage = 0;
  mFirstTime = true;
  mKejuThirdMenuIndex = 0;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (int id : kExamThird) addEntry(id);
  ShowGrid();
  fillGrid(mListMenuTxt, 0, kSecondMenuLevel);
  tips();
}

void RankPanel::onBackFirstMenu() {
  resetLabel();
  menuStage = RankMenu::FirstMenu;
  mFirstTime = true;
  buildFirstMenu();
  // The menu may have become shorter or longer since it was left. Rows with function 0 are always
  // offered, so the list is not empty and the upper bound is not negative.
  mFirstMenuIndex = std::clamp(mFirstMenuIndex, 0, static_cast<int>(mFirstMenuList.size()) - 1);
  ShowGrid();
  fill();
  tips();
}

void RankPanel::onBackSecondMenu() {
  resetLabel();
  // enterSecondMenu sets the row to 0, so the old one is put back afterwards and the grid is
  // filled a second time to show it.
  const int keep = mSecondMenuIndex;
  if (isSubMenuKind()) {
    enterSecondMenu();
    mSecondMenuIndex = keep;
    fill();
    mFirstTime = true;
    tips();
    return;
  }
  // The list kinds need no new request: the player menu was drawn from mListPlayerMenuTxt, so
  // mListMenuTxt still holds the page that was left.
  menuStage = RankMenu::SecondMenu;
  mFirstTime = true;
  mLeftOrRight = 0;
  ShowBar();
  fill();
  tips();
}

// The fourth menu is shared by several player lists. The flag raised in OnDoubleTap tells which
// one it was opened from, and it is cleared here once used; with no flag raised, the list was a
// school's.
void RankPanel::onBackThirdMenu() {
  resetLabel();
  if (isCombat) {
    isCombat = false;
    menuStage = RankMenu::CombatRankNext;
    combatranknextindex = 0;
  } else if (isLuandou) {
    isLuandou = false;
    menuStage = RankMenu::ContestRankNext;
    contestranknextindex = 0;
  } else if (isXuezhan) {
    isXuezhan = false;
    menuStage = RankMenu::XuezhanRankNext;
    xuezhanranknextindex = 0;
  } else if (isKeju) {
    isKeju = false;
    menuStage = RankMenu::XiangShiRank;
  } else {
    menuStage = RankMenu::ThirdMenu;
  }
  mFirstTime = true;
  mLeftOrRight = 0;
  ShowBar();
  fill();
  tips();
}

void RankPanel::OnStepBack() {
  switch (menuStage) {
    case RankMenu::FirstMenu:
      resetLabel();
      Hide();
      return;
    case RankMenu::SecondMenu:
      onBackFirstMenu();
      return;
    case RankMenu::ThirdMenu:
    case RankMenu::CombatRank:
    case RankMenu::CombatRankReward:
    case RankMenu::ContestRank:
    case RankMenu::XuezhanRank:
    case RankMenu::XuezhanRankRewad:
    case RankMenu::ThirdKejuMenu:
      // Leaving the band level forgets its page and row, so the next band list opens at the top.
      mPageNum = 0;
      mPage = 0;
      mranknameindex = 0;
      onBackSecondMenu();
      return;
    case RankMenu::FourthMenu:
      onBackThirdMenu();
      return;
    case RankMenu::CombatRankNext:
      readpage = 0;
      toBands(RankMenu::CombatRank, cfg::RankType::combatRank);
      return;
    case RankMenu::CombatRankRewardNext:
      mrewardPage = 0;
      mrewardPageNum = 0;
      toBands(RankMenu::CombatRankReward, cfg::RankType::combatRank);
      return;
    case RankMenu::ContestRankNext:
      readpage = 0;
      toBands(RankMenu::ContestRank, cfg::RankType::contestRank);
      return;
    case RankMenu::XuezhanRankNext:
      readpage = 0;
      xuezhanranknextindex = 0;
      // On this level mPage counts pages of players, on the level below it counts pages of bands,
      // so the value must not be carried over.
      mPage = 0;
      toBands(RankMenu::XuezhanRank, cfg::RankType::xuezhanRank);
      return;
    case RankMenu::XuezhanRankRewadNext:
      mrewardPage = 0;
      mrewardPageNum = 0;
      toBands(RankMenu::XuezhanRankRewad, cfg::RankType::xuezhanRank);
      return;
    case RankMenu::XiangShiRank:
      readpage = 0;
      mXiangshiRankindex = 0;
      // Rebuilds the exam options, since the ranking has replaced the shared text lists.
      enterKejuMenu();
      return;
    case RankMenu::KejuRankReward:
      enterKejuMenu();
      return;
  }
}

void RankPanel::OnSwipeDown() {
  resetLabel();
  SpokenPanel::OnSwipeDown();
}

void RankPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  // Swipes are ignored while an answer is awaited, as are double taps.
  if (!mCanDouble) return;
  StandardSwipe(gesture);
}

// --- Widgets -------------------------------------------------------------------------------

void RankPanel::fillGrid(const std::vector<std::string>& shown, int index, int menuLevel) {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(shown.size()), index, menuLevel);
  for (std::size_t i = 0; i < shown.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), shown[i]);
}

void RankPanel::fillBars(const std::vector<std::string>& shown, int index) {
  if (mTouchList == nullptr) return;
  mTouchList->Init(static_cast<int>(shown.size()), index, true, false);
  for (std::size_t i = 0; i < shown.size(); ++i)
    mTouchList->SetLabel(static_cast<int>(i), shown[i]);
}

// Redraws the current level from the held lists with that level's own index. It asks nothing of
// the server, so it can be repeated at will.
void RankPanel::fill() {
  switch (menuStage) {
    case RankMenu::FirstMenu:
      fillGrid(mListMenuTxt, mFirstMenuIndex, kFirstMenuLevel);
      return;
    case RankMenu::SecondMenu:
      if (isSubMenuKind())
        fillGrid(mListMenuTxt, mSecondMenuIndex, kSecondMenuLevel);
      else
        fillBars(mListMenuTxt, mSecondMenuIndex);
      return;
    case RankMenu::ThirdMenu:
      // ThirdMenu has two meanings: for a school it is the list of players, for the other kinds
      // the actions on one player.
      if (kind() == Kind::Menpai)
        fillBars(mListMenuTxt, mThirdMenuIndex);
      else
        fillGrid(mListPlayerMenuTxt, mThirdMenuIndex, kThirdMenuLevel);
      return;
    case RankMenu::FourthMenu:
      fillGrid(mListPlayerMenuTxt, mFourthMenuIndex, kFourthMenuLevel);
      return;
    case RankMenu::CombatRank:
    case RankMenu::CombatRankReward:
      fillRankName(mranknameindex, cfg::RankType::combatRank);
      return;
    case RankMenu::ContestRank:
      fillRankName(mranknameindex, cfg::RankType::contestRank);
      return;
    case RankMenu::XuezhanRank:
    case RankMenu::XuezhanRankRewad:
      fillRankName(mranknameindex, cfg::RankType::xuezhanRank);
      return;
    case RankMenu::CombatRankNext:
      fillBars(mListMenuTxt, combatranknextindex);
      return;
    case RankMenu::ContestRankNext:
      fillBars(mListMenuTxt, contestranknextindex);
      return;
    case RankMenu::XuezhanRankNext:
      fillXuezhanrank(xuezhanranknextindex);
      return;
    case RankMenu::XiangShiRank:
      fillBars(mListMenuTxt, mXiangshiRankindex);
      return;
    case RankMenu::CombatRankRewardNext:
      // FillListPage returns the number of pages, which turnRewardPage later uses as its limit.
      mrewardPageNum = FillListPage(mListMenuTxt, mrewardPage, mrewardindex);
      return;
    case RankMenu::XuezhanRankRewadNext:
      mrewardPageNum = FillListPage(mListMenuTxt, mrewardPage, mxuezhanrewardindex);
      return;
    case RankMenu::KejuRankReward:
      mrewardPageNum = FillListPage(mListMenuTxt, mrewardPage, mkejurewardindex);
      return;
    case RankMenu::ThirdKejuMenu:
      fillGrid(mListMenuTxt, mKejuThirdMenuIndex, kSecondMenuLevel);
      return;
  }
}

// The grid at the grid levels, the bars at the list levels.
void RankPanel::showWidgetOfLevel() {
  switch (menuStage) {
    case RankMenu::FirstMenu:
    case RankMenu::FourthMenu:
    case RankMenu::ThirdKejuMenu:
      ShowGrid();
      return;
    case RankMenu::SecondMenu:
      isSubMenuKind() ? ShowGrid() : ShowBar();
      return;
    case RankMenu::ThirdMenu:
      kind() == Kind::Menpai ? ShowBar() : ShowGrid();
      return;
    default:
      ShowBar();
      return;
  }
}

// --- The wait for an answer ----------------------------------------------------------------

void RankPanel::block(RankMenu from) {
  // Only the first block of a chain records the level. For the gold board the own rank is asked at
  // FirstMenu, and its answer calls enterSecondMenu, which blocks again before any unblock; a
  // failure of either request therefore returns to FirstMenu.
  if (mCanDouble) mBlockedAt = from;
  mCanDouble = false;
  HideBoth();
  // A chained request starts a full wait of its own, so the earlier timer must go.
  CancelDelay(mReplyWait);
  mReplyWait = DelayCall(static_cast<float>(kReplySeconds), [this] {
    // The timer has just fired, so its handle is cleared before giveBack() reaches CancelDelay.
    mReplyWait = 0;
    engine::Log::Error("[RankPanel.block] no answer at level " +
                       std::to_string(static_cast<int>(menuStage)));
    giveBack(TTS_NO_REPLY);
  });
}

void RankPanel::unblock() {
  CancelDelay(mReplyWait);
  mCanDouble = true;
}

// Called with the result of the request right after block(). A refusal is undone at once, without
// sitting out the timer; a request that went out leaves the panel blocked until its answer.
void RankPanel::waitFor(bool sent) {
  if (!sent) giveBack(TTS_NOOPEN);
}

// Back to the level the blocked request was made at, its widget shown, and the reason spoken.
void RankPanel::giveBack(int textId) {
  // The level has to be restored before the widget is shown and filled, since both read menuStage.
  unblock();
  mInviting = false;
  menuStage = mBlockedAt;
  showWidgetOfLevel();
  fill();
  tip(textId);
}

void RankPanel::tip(int id) {
  Notice(id);
}

// --- Gestures ------------------------------------------------------------------------------

void RankPanel::OnSelect(int index) {
  switch (menuStage) {
    case RankMenu::FirstMenu:
      mFirstMenuIndex = index;
      break;
    case RankMenu::SecondMenu:
      mSecondMenuIndex = index;
      break;
    case RankMenu::ThirdMenu:
      mThirdMenuIndex = index;
      break;
    case RankMenu::FourthMenu:
      mFourthMenuIndex = index;
      break;
    case RankMenu::CombatRank:
    case RankMenu::CombatRankReward:
    case RankMenu::ContestRank:
    case RankMenu::XuezhanRank:
    case RankMenu::XuezhanRankRewad:
      mranknameindex = index;
      break;
    case RankMenu::CombatRankNext:
      combatranknextindex = index;
      break;
    case RankMenu::CombatRankRewardNext:
      mrewardindex = index;
      break;
    case RankMenu::ContestRankNext:
      contestranknextindex = index;
      break;
    case RankMenu::XuezhanRankNext:
      xuezhanranknextindex = index;
      break;
    case RankMenu::XuezhanRankRewadNext:
      mxuezhanrewardindex = index;
      break;
    case RankMenu::ThirdKejuMenu:
      mKejuThirdMenuIndex = index;
      break;
    case RankMenu::XiangShiRank:
      mXiangshiRankindex = index;
      break;
    case RankMenu::KejuRankReward:
      mkejurewardindex = index;
      break;
  }
  tips();
}

// Finds whom a row of mPlayerList stands for. For a ladder entry that is not a player, roleId
// receives the entry's id instead, and isPlayer is false so that showCombat and inviteFriend can
// tell the difference.
bool RankPanel::entryRole(int index, std::int64_t* roleId, bool* isPlayer) const {
  if (index < 0 || index >= static_cast<int>(mPlayerList.size())) return false;
  const RankManager::Entry& entry = mPlayerList[index];
  *isPlayer = true;
  if (const auto* role = std::get_if<role::msg::OtherRoleInfo>(&entry)) {
    *roleId = role->roleId;
  } else if (const auto* ladder = std::get_if<ladder::msg::LadderPlayerInfoTo>(&entry)) {
    *isPlayer = ladder->isPlayer;
    *roleId = ladder->isPlayer ? ladder->roleInfo.roleId : ladder->id;
  } else if (const auto* bloody = std::get_if<bloody::msg::NewBloodyRankRoleInfo>(&entry)) {
    *roleId = bloody->roleId;
  } else if (const auto* contest = std::get_if<contest::msg::ContestRankRoleInfo>(&entry)) {
    *roleId = contest->roleId;
  } else if (const auto* exam = std::get_if<answer::msg::AnswerRankInfo>(&entry)) {
    *roleId = exam->roleId;
  } else {
    // Factions and homes carry no single role, so their rows open nothing.
    return false;
  }
  return true;
}

void RankPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  std::int64_t roleId = 0;
  bool isPlayer = true;
  switch (menuStage) {
    case RankMenu::FirstMenu:
      switch (kind()) {
        case Kind::Level:
        case Kind::Gold:
        case Kind::Silver:
        case Kind::Ladder:
          // For these lists the own rank is asked first; its arrival in OnMyRankChange then opens
          // the list. The kinds' values double as the board codes.
          block(menuStage);
          waitFor(Mgr().GetMyRank(static_cast<int>(kind())));
          return;
        default:
          enterSecondMenu();
          return;
      }
    case RankMenu::SecondMenu:
      doubleTapSecond();
      return;
    case RankMenu::ThirdMenu:
      if (kind() == Kind::Menpai) {
        if (!entryRole(mThirdMenuIndex, &roleId, &isPlayer)) return;
        mCurrentIsPlayer = true;
        mCurrentRoleId = roleId;
        enterFourthMenu();
        return;
      }
      if (mThirdMenuIndex == 0)
        showCombat(mCurrentIsPlayer);
      else
        inviteFriend(true);
      return;
    case RankMenu::FourthMenu:
      if (mFourthMenuIndex == 0)
        showCombat(true);
      else
        inviteFriend(false);
      return;
    case RankMenu::CombatRank:
      chooseBand(RankMenu::CombatRankNext, cfg::RankType::combatRank);
      return;
    case RankMenu::ContestRank:
      chooseBand(RankMenu::ContestRankNext, cfg::RankType::contestRank);
      return;
    // Rewards are filled without asking the server, so no block is needed and the level can be
    // spoken straight away.
    case RankMenu::CombatRankReward:
      mrewardindex = 0;
      menuStage = RankMenu::CombatRankRewardNext;
      fillRewardList(mranknameindex, cfg::RankType::combatRank);
      ShowBar();
      tips();
      return;
    // The second argument of getRank is a tier here and not a page: row 0 asks tier 9 and row 2
    // asks tier 7.
    case RankMenu::XuezhanRank:
      block(menuStage);
      menuStage = RankMenu::XuezhanRankNext;
      mLeftOrRight = 0;
      xuezhanranknextindex = 0;
      // The tier list's first row is tier 9.
      waitFor(Mgr().getRank(cfg::RankType::xuezhanRank, 9 - mranknameindex));
      return;
    case RankMenu::XuezhanRankRewad:
      mxuezhanrewardindex = 0;
      menuStage = RankMenu::XuezhanRankRewadNext;
      fillRewardList(mranknameindex, cfg::RankType::xuezhanRank);
      ShowBar();
      tips();
      return;
    case RankMenu::CombatRankNext:
    case RankMenu::ContestRankNext:
    case RankMenu::XiangShiRank: {
      const int index = menuStage == RankMenu::CombatRankNext    ? combatranknextindex
                        : menuStage == RankMenu::ContestRankNext ? contestranknextindex
                                                                 : mXiangshiRankindex;
      if (!entryRole(index, &roleId, &isPlayer)) return;
      // Exactly one of the three becomes true, and onBackThirdMenu reads them to find the way
      // back.
      isCombat = menuStage == RankMenu::CombatRankNext;
      isLuandou = menuStage == RankMenu::ContestRankNext;
      isKeju = menuStage == RankMenu::XiangShiRank;
      mCurrentRoleId = roleId;
      enterFourthMenu();
      return;
    }
    case RankMenu::XuezhanRankNext:
      // The whole tier is held in mPlayerList and paged on the panel, so the row on screen needs
      // the offset of its page. With 5 bars a page, row 2 of page 1 is entry 7.
      if (!entryRole(xuezhanranknextindex + ListCol() * mPage, &roleId, &isPlayer)) return;
      isXuezhan = true;
      mCurrentRoleId = roleId;
      enterFourthMenu();
      return;
    case RankMenu::ThirdKejuMenu:
      doubleTapKeju();
      return;
    // Reward rows are only read out, so a double tap does nothing.
    case RankMenu::CombatRankRewardNext:
    case RankMenu::XuezhanRankRewadNext:
    case RankMenu::KejuRankReward:
      return;
  }
}

void RankPanel::doubleTapSecond() {
  // Everyone counts as a player unless the chosen ladder entry says otherwise further down.
  mCurrentIsPlayer = true;
  std::int64_t roleId = 0;
  bool isPlayer = true;
  const bool myRank = subKind() == static_cast<int>(Sub::MyRank);
  switch (kind()) {
    case Kind::Combat:
    case Kind::Luandou:
    case Kind::Xuezhan:
      if (myRank) {
        // The answer is only spoken and the level does not change, so the menu stays usable and
        // nothing is blocked.
        if (!Mgr().GetMyRank(static_cast<int>(kind()))) tip(TTS_NOOPEN);
        return;
      }
      enterThirdMenu();
      return;
    case Kind::Level:
    case Kind::Gold:
    case Kind::Silver:
    case Kind::Ladder:
      if (!entryRole(mSecondMenuIndex, &roleId, &isPlayer)) return;
      mCurrentIsPlayer = isPlayer;
      mCurrentRoleId = roleId;
      enterThirdMenu();
      return;
    case Kind::Faction:
      return;
    case Kind::Menpai:
      // Schools count from 1 and rows from 0, so school 2 is row 1. For the player's own school
      // the own rank is asked first and OnMyRankChange then opens the list; another school's list
      // opens directly.
      if (hub::Role().MenPai() == mSecondMenuIndex + 1) {
        block(menuStage);
        waitFor(Mgr().GetMyRank(cfg::RankType::daokeRank + mSecondMenuIndex));
      } else {
        enterThirdMenu();
      }
      return;
    case Kind::KeJu:
      if (subKind() == static_cast<int>(RankSecondKejuMenu::XiangshiRankMenu))
        enterKejuMenu();
      else
        tip(TTS_NOOPEN);
      return;
  }
}

void RankPanel::doubleTapKeju() {
  switch (static_cast<RankThirdKeju>(mKejuThirdMenuIndex)) {
    case RankThirdKeju::XiangshiMyRank:
      if (!Mgr().GetMyRank(cfg::RankType::kejuXiangRank)) tip(TTS_NOOPEN);
      return;
    case RankThirdKeju::XiangshiRank:
      // The level moves before the request, because OnDataChange accepts a page only at a level
      // that shows a list. A refusal puts the level and the grid back here, without block() and
      // waitFor().
      menuStage = RankMenu::XiangShiRank;
      mXiangshiRankindex = 0;
      HideBoth();
      if (!Mgr().getRank(cfg::RankType::kejuXiangRank, mCurrentPage)) {
        menuStage = RankMenu::ThirdKejuMenu;
        ShowGrid();
        tip(TTS_NOOPEN);
      }
      return;
    case RankThirdKeju::XiangshiRankReward:
      mkejurewardindex = 0;
      menuStage = RankMenu::KejuRankReward;
      fillRewardList(0, cfg::RankType::kejuXiangRank);
      ShowBar();
      tips();
      return;
    case RankThirdKeju::XiangshiRankExplain:
      tip(TTS_KEJU_EXPLAIN_INFO);
      return;
  }
}

// A title band chosen: its players from the server page of its first rank.
void RankPanel::chooseBand(RankMenu level, int rankType) {
  // The bands are paged on the panel, so the row on screen is offset by the pages before it.
  const cfg::RankNameCfg* band = BandAt(rankType, mranknameindex + ListCol() * mPage);
  if (band == nullptr) return;
  const RankMenu from = menuStage;
  menuStage = level;
  // minpage is the page on show, counted from 1, while firstpage and maxpage are the limits of the
  // band. With 10 ranks a page, a band of ranks 11 to 30 gives a first page of 2 and a last page
  // of 3.
  minpage = firstpage = PageOf(band->rankmin);
  // Keeps the last page from falling below the first, whatever the band's upper rank is.
  maxpage = std::max(PageOf(band->rankmax), minpage);
  readpage = 0;
  mLeftOrRight = 0;
  combatranknextindex = 0;
  contestranknextindex = 0;
  block(from);
  // getRank counts pages from 0, so page 2 is asked as 1.
  waitFor(Mgr().getRank(rankType, minpage - 1));
}

void RankPanel::showCombat(bool asPlayer) {
  OtherRoleCombatParam param;
  if (asPlayer) {
    param.type = OtherRoleCombatParam::Role;
    param.roleId = mCurrentRoleId;
  } else {
    param.type = OtherRoleCombatParam::LadderAI;
    // For a ladder entry that is not a player, mCurrentRoleId holds the id that entryRole took
    // from the entry.
    param.ladderAICfgId = static_cast<std::int32_t>(mCurrentRoleId);
  }
  ShowChildView(kCombatPanel, -1, param, false);
}

// levelTwo is true from the menu under the lists that may hold ladder entries, where
// mCurrentIsPlayer has to be respected. From the fourth menu the target is always taken as a
// player.
void RankPanel::inviteFriend(bool levelTwo) {
  const int why = hub::InviteFriendOrWhy(mCurrentRoleId, !levelTwo || mCurrentIsPlayer,
                                         hub::Role().RoleId(), cfg::Consts::MAX_FRIEND_NUM);
  // A value other than 0 is the id of the text saying why no invitation was made, so the menu
  // stays as it is.
  if (why != 0) {
    tip(why);
    return;
  }
  block(menuStage);
  mInviting = true;
}

void RankPanel::OnInviteResult(int result) {
  // The event is heard whoever caused it, so a result is taken only while this panel waits for
  // one.
  if (!mInviting) return;
  mInviting = false;
  // Only the timer stops here. Gestures stay blocked until the notice has been spoken, and the
  // callback below then unblocks and brings the menu back.
  CancelDelay(mReplyWait);
  const int id = FriendEvent::InviteResultText(result, TTS_ALREADY_FRIEND);
  // Once the answer is said, the menu is back and says where the player is.
  NoticeThen(id != 0 ? id : TTS_FRIEND_NOT_ASKED, [this] {
    unblock();
    menuStage = mBlockedAt;
    showWidgetOfLevel();
    tips();
  });
}

// --- Pages ---------------------------------------------------------------------------------

bool RankPanel::OnSwipeLeft2Fingers() {
  switch (menuStage) {
    case RankMenu::SecondMenu:
      return !isSubMenuKind() && turnServerPage(1, listRankType());
    case RankMenu::ThirdMenu:
      return kind() == Kind::Menpai &&
             turnServerPage(1, cfg::RankType::daokeRank + mSecondMenuIndex);
    case RankMenu::CombatRank:
    case RankMenu::CombatRankReward:
    case RankMenu::ContestRank:
    case RankMenu::XuezhanRank:
    case RankMenu::XuezhanRankRewad:
      return turnBandPage(1);
    case RankMenu::CombatRankNext:
      return turnBandPlayers(1, cfg::RankType::combatRank);
    case RankMenu::ContestRankNext:
      return turnBandPlayers(1, cfg::RankType::contestRank);
    case RankMenu::CombatRankRewardNext:
    case RankMenu::XuezhanRankRewadNext:
    case RankMenu::KejuRankReward:
      return turnRewardPage(1);
    case RankMenu::XuezhanRankNext:
      return turnBloodyPlayers(1);
    case RankMenu::XiangShiRank:
      return turnExamPage(1);
    default:
      return false;
  }
}

bool RankPanel::OnSwipeRight2Fingers() {
  switch (menuStage) {
    case RankMenu::SecondMenu:
      return !isSubMenuKind() && turnServerPage(-1, listRankType());
    case RankMenu::ThirdMenu:
      return kind() == Kind::Menpai &&
             turnServerPage(-1, cfg::RankType::daokeRank + mSecondMenuIndex);
    case RankMenu::CombatRank:
    case RankMenu::CombatRankReward:
    case RankMenu::ContestRank:
    case RankMenu::XuezhanRank:
    case RankMenu::XuezhanRankRewad:
      return turnBandPage(-1);
    case RankMenu::CombatRankNext:
      return turnBandPlayers(-1, cfg::RankType::combatRank);
    case RankMenu::ContestRankNext:
      return turnBandPlayers(-1, cfg::RankType::contestRank);
    case RankMenu::CombatRankRewardNext:
    case RankMenu::XuezhanRankRewadNext:
    case RankMenu::KejuRankReward:
      return turnRewardPage(-1);
    case RankMenu::XuezhanRankNext:
      return turnBloodyPlayers(-1);
    case RankMenu::XiangShiRank:
      return turnExamPage(-1);
    default:
      return false;
  }
}

// A server-paged list (levels 1 and 2): the next or previous page asked; the counter moves
// only when the request goes out.
bool RankPanel::turnServerPage(int step, int rankType) {
  // Only the precise ranks are paged: whole pages of them.
  const int pages = cfg::Consts::MAX_PRECISE_RANK_NUM / PerPage();
  // An empty result means there is no page in that direction. The order of the test below matters,
  // because the request is made only when a page exists.
  const std::optional<int> page = shell::TurnPage(mCurrentPage, step, pages);
  if (!page || !Mgr().getRank(rankType, *page)) return false;
  // 2 marks a step forward and 1 a step back; OnDataChange chooses the page sound by it when the
  // page arrives.
  mLeftOrRight = step > 0 ? 2 : 1;
  mCurrentPage = *page;
  return true;
}

bool RankPanel::turnBandPage(int step) {
  const std::optional<int> page = shell::TurnPage(mPage, step, mPageNum);
  if (!page) return false;
  mPage = *page;
  mranknameindex = 0;
  fill();
  tips();
  return true;
}

bool RankPanel::turnBandPlayers(int step, int rankType) {
  // The band's own limits stop the paging, so the player does not slide into the next band's
  // pages.
  if (step > 0 && minpage >= maxpage) {
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  if (step < 0 && minpage <= firstpage) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  // minpage counts from 1 and getRank from 0. In a band on pages 2 to 3, a step forward from 2
  // asks page 2, which is the third, and then sets minpage to 3; another step forward finds the
  // last page.
  if (!Mgr().getRank(rankType, minpage + step - 1)) return false;
  minpage += step;
  readpage += step;
  mLeftOrRight = step > 0 ? 2 : 1;
  return true;
}

// The tier came in one reply, so the page is redrawn from the held entries without a request.
bool RankPanel::turnBloodyPlayers(int step) {
  const std::optional<int> page = shell::TurnPage(mPage, step, mPageNum);
  if (!page) return false;
  mPage = *page;
  readpage += step;
  mFirstTime2 = true;
  xuezhanranknextindex = 0;
  fillXuezhanrank(0);
  tips();
  return true;
}

// The exam ranking is paged by the server: the counter moves only when the request goes out.
bool RankPanel::turnExamPage(int step) {
  const int pages = shell::Pager(hub::Minigames().AnswerRankSize(), PerPage()).Pages();
  const std::optional<int> page = shell::TurnPage(mCurrentPage, step, pages);
  if (!page || !Mgr().getRank(cfg::RankType::kejuXiangRank, *page)) return false;
  // The counter moves before the page arrives. If that page turns out empty, OnDataChange takes
  // the step back.
  mCurrentPage = *page;
  readpage += step;
  mXiangshiRankindex = 0;
  mFirstTime2 = true;
  return true;
}

bool RankPanel::turnRewardPage(int step) {
  const std::optional<int> page = shell::TurnPage(mrewardPage, step, mrewardPageNum);
  if (!page) return false;
  mrewardPage = *page;
  // The reward lists share mrewardPage, and only one of them is on show at a time, so all their
  // rows can be reset together.
  mrewardindex = mxuezhanrewardindex = mkejurewardindex = 0;
  fill();
  tips();
  return true;
}

// --- Arrivals ------------------------------------------------------------------------------

void RankPanel::OnDataChange(int rankType) {
  const bool showsList =
      (menuStage == RankMenu::SecondMenu && !isSubMenuKind()) ||
      (menuStage == RankMenu::ThirdMenu && kind() == Kind::Menpai) ||
      menuStage == RankMenu::CombatRankNext || menuStage == RankMenu::ContestRankNext ||
      menuStage == RankMenu::XuezhanRankNext || menuStage == RankMenu::XiangShiRank;
  if (!showsList) {
    // A page that comes after its wait was given up: the level on show has no list for it.
    engine::Log::Warning("[RankPanel.OnDataChange] a page of board " + std::to_string(rankType) +
                         " arrived at level " + std::to_string(static_cast<int>(menuStage)));
    return;
  }
  const auto& list = Mgr().CurrentRankList;
  // Decides what an empty page means: on the first page the ranking itself is empty, on a later
  // one the player has gone past the end. Band lists are judged by minpage, because their first
  // page is seldom the board's.
  const bool firstPage =
      menuStage == RankMenu::CombatRankNext || menuStage == RankMenu::ContestRankNext
          ? minpage == firstpage
          : mCurrentPage == 0;
  if (list.empty() && !firstPage) {
    // A page past the last: the page on show stays.
    unblock();
    ShowBar();
    ProjectUtils::AlreadyLastPage();
    if (menuStage == RankMenu::CombatRankNext || menuStage == RankMenu::ContestRankNext) {
      // The counters moved when the request went out, so they return to the page still on show:
      // with minpage at 3, it goes back to 2.
      minpage -= 1;
      readpage -= 1;
    } else {
      mCurrentPage -= 1;
      if (menuStage == RankMenu::XiangShiRank) readpage -= 1;
    }
    return;
  }
  unblock();
  ShowBar();
  if (list.empty()) {
    // With no entries left, entryRole refuses a double tap on the line that says the ranking is
    // empty.
    mPlayerList.clear();
    mListMenuTxt = {Utils::GetString(TTS_TIP_RANK_IS_NULL) + "," + Utils::GetString(TTS_TIP_UP)};
    mListMenuTTS = {Utils::GetTTSText(TTS_TIP_RANK_IS_NULL) + "," + Utils::GetTTSText(TTS_TIP_UP)};
    fill();
    tips();
    return;
  }
  if (mLeftOrRight == 2) ProjectUtils::PlayAudioTurnPageRight();
  if (mLeftOrRight == 1) ProjectUtils::PlayAudioTurnPageLeft();
  // For a school mSecondMenuIndex names the board that the next page swipe will ask, so the
  // arrival of a page must leave it alone.
  if (kind() == Kind::Combat || kind() == Kind::Menpai)
    mThirdMenuIndex = 0;
  else
    mSecondMenuIndex = 0;
  if (menuStage == RankMenu::CombatRankNext) combatranknextindex = 0;
  if (menuStage == RankMenu::ContestRankNext) contestranknextindex = 0;
  if (menuStage == RankMenu::XuezhanRankNext) {
    xuezhanranknextindex = 0;
    // Until now mPage held the page of the tier list; from here on it counts the pages of this
    // tier's players.
    mPage = 0;
  }
  if (menuStage == RankMenu::XiangShiRank) mXiangshiRankindex = 0;
  mFirstTime2 = true;
  // A copy is kept, because CurrentRankList changes with the next page received, while the rows on
  // show must keep matching their entries.
  mPlayerList = list;
  buildEntries(rankType);
  fill();
  tips();
}

// Besides showing the rank, this is the second half of some double taps: for the list kinds and
// the player's own school it opens the list, for the other kinds it only speaks a sentence.
void RankPanel::OnMyRankChange(int rank) {
  if (m_rank != nullptr) m_rank->SetActive(true);
  SetLabelText(txt_rank, getMyRank(rank, kind() == Kind::Ladder, false));
  switch (kind()) {
    case Kind::Level:
    case Kind::Gold:
    case Kind::Silver:
    case Kind::Ladder:
    case Kind::Faction:
      // The list opens only from the first menu. An answer that comes at another level just
      // updates the label.
      if (menuStage == RankMenu::FirstMenu) enterSecondMenu();
      return;
    case Kind::Menpai:
      if (menuStage == RankMenu::CombatRank) {
        engine::Log::Error("这里");
        return;
      }
      if (menuStage == RankMenu::SecondMenu) enterThirdMenu();
      return;
    case Kind::Combat:
      SpeakTip(ownRankSentence(cfg::RankType::combatRank, rank, 0));
      return;
    case Kind::Luandou:
      SpeakTip(ownRankSentence(cfg::RankType::contestRank, rank, 0));
      return;
    case Kind::Xuezhan:
      // Only this kind adds the player's tier, since the rank alone does not tell which tier it
      // was reached in.
      SpeakTip(ownRankSentence(cfg::RankType::xuezhanRank, rank, hub::Pvp().BloodyBigRank()));
      return;
    case Kind::KeJu:
      SpeakTip(ownRankSentence(cfg::RankType::kejuXiangRank, rank, 0));
      return;
  }
}

}  // namespace rankings
