/*
 * Lets the player walk, by touch and speech, through the activities that are not on today's list.
 * It has two levels, a paged list of names and a grid of cells about the chosen activity, and
 * mMenu tells which one a gesture or a spoken tip applies to. A fresh showing loads the lists,
 * fills the first page and speaks; a double tap opens the grid, and a step back returns to the
 * list and then hides the panel. Two grid cells can open a child panel, whose closing comes back
 * through onShow.
 */
#include "features/activities/ActivityNoOpenPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/ActivityEnums.h"
#include "config/ActivityTables.h"
#include "engine/NotAvailable.h"
#include "features/activities/ActivityManager.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

using T = cfg::ActivityType;
using Cell = ActivityNoOpenPanel::CaoZuoMenu;
using P = ActivityNoOpenPanel;

ActivityManager& Mgr() {
  return ActivityManager::Instance();
}

// The same id gives the cell's printed label and the start of its spoken line, so the two stay in
// step.
int CellText(Cell cell) {
  switch (cell) {
    case Cell::Explain:
      return P::TTS_EXPLAIN;
    case Cell::HowToPlay:
      return P::TTS_HOWTOPLAY;
    case Cell::NotOpen:
      return P::TTS_NOTOPEN;
    case Cell::NotLevel:
      return P::TTS_NOTLEVEL;
    case Cell::NotWeek:
      return P::TTS_NOTWEEK;
    case Cell::FactionBet:
      return P::TTS_FACTIONFIGHT;
    case Cell::CannibalFormula:
      return P::TTS_CANNIBALFORMULA;
  }
  return 0;
}

constexpr int kFormulaCannibal = 2;

std::string NeedLevel(const cfg::ActivityCfg& row) {
  return Utils::GetTTSText(P::TTS_NEED_LEVEL, {Utils::GetNumberTTSText(row.levelLimit)});
}

// What opens the activity's function: the level it needs while the role is below it, else the
// activity's own explanation, which tells what else opens it (a battle's first win, a task).
std::string WhatOpens(int type, const cfg::ActivityCfg* row) {
  // Asked first because an activity can be in this list for its level or weekday alone while its
  // function is already open.
  if (Mgr().isFunctionOpened(type)) return Utils::GetTTSText(P::TTS_FUNCTION_OPENED);
  if (row != nullptr && hub::Role().Level() < row->levelLimit) return NeedLevel(*row);
  return Mgr().getHowToPlay(type);
}

}  // namespace

// A weekTime holds one digit a day, 1 Monday to 6 Saturday and 0 (or 7) Sunday, with or without
// commas between ("1,3,0", "0123456"): each day digit is one day in the order written; anything
// else is skipped, so a run of digits is never read as one number.
std::string ActivityNoOpenPanel::WeekDays(const std::string& weekTime) {
  // For "1,3,0" the text is the opening label, then the numbered day text with 1 and with 3, then
  // the Sunday text. An empty weekTime leaves the label alone.
  std::string out = Utils::GetTTSText(TTS_OPEN_TIME);
  for (const char c : weekTime) {
    if (c < '0' || c > '7') continue;
    if (c == '0' || c == '7')
      out += Utils::GetTTSText(TTS_ZHOU_RI);
    else
      out += Utils::GetTTSText(TTS_ZHOU, {Utils::GetNumberTTSText(std::string(1, c))});
  }
  return out;
}

void ActivityNoOpenPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void ActivityNoOpenPanel::onInit() {
  InitMenuAndList();
}

// mMenuIndex counts within the page, so the page's offset is added: with 6 entries a page, entry 2
// of page 1 is item 8 of the list. A place outside the list gives NULL_, for which callers find no
// row.
int ActivityNoOpenPanel::SelectedActivity() const {
  const int at = mMenuIndex + mPage * ListCol();
  if (at < 0 || at >= static_cast<int>(mMenuList.size())) return T::NULL_;
  return mMenuList[static_cast<std::size_t>(at)];
}

// The gestures are joined before any branch returns, so they also work after a child panel closes;
// onHide leaves them again.
void ActivityNoOpenPanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  if (childView != nullptr) {
    if (mMenu != Menu::FactionBet && mMenu != Menu::CannibalFormula) return;
    // Back from the bets or the formulas: the grid as it was, on the same cell.
    ShowGrid();
    // Only the level is set back. The list, the page and the cell index were not touched and
    // load() is not run, so the tip speaks about the same cell of the same activity.
    mMenu = Menu::CaoZuoMenu;
    tips();
    return;
  }
  // A list opened afresh names itself again, whatever the last showing had walked.
  mFristTime = true;
  // Level, weekday and open functions may have changed since the last showing, so the split is
  // made anew before the list is copied.
  Mgr().load();
  mMenuList = Mgr().GetNotOpenActivityList();
  if (mMenuList.empty()) {
    HideBoth();
    HideWhenSpoken("empty", Notice(TTS_NOT_ACTIVITY));
    return;
  }
  ShowList();
}

void ActivityNoOpenPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// Serves both the first showing and the step back from the grid, so leaving the grid lands on the
// first entry of the first page, not on the activity just read.
void ActivityNoOpenPanel::ShowList() {
  ShowBar();
  mMenu = Menu::Menu;
  mPage = 0;
  mMenuIndex = 0;
  mMenuList = Mgr().GetNotOpenActivityList();
  fillInit(0);
  tips();
}

// Passes the names of the whole list, not of one page; the returned page count is what the page
// turns are later checked against.
void ActivityNoOpenPanel::fillInit(int index) {
  std::vector<std::string> names;
  names.reserve(mMenuList.size());
  for (int type : mMenuList) names.push_back(Mgr().getActivityName(type));
  mPageNum = FillListPage(names, mPage, index);
}

bool ActivityNoOpenPanel::OnSwipeLeft2Fingers() {
  if (mMenu != Menu::Menu) return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  // At the last page nothing changes and false is returned, so the caller learns that no page was
  // turned.
  if (!next) return false;
  mPage = *next;
  // Makes the next list tip start with the page, unless that tip opens with the panel's name.
  mFirstInPage = true;
  mMenuIndex = 0;
  fillInit(0);
  tips();
  return true;
}

bool ActivityNoOpenPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mMenu != Menu::Menu) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  mMenuIndex = 0;
  fillInit(0);
  // Without two fingers the page turns silently; mFirstInPage stays set, so the next touch on an
  // entry speaks the page as well.
  if (twoFingers) tips();
  return true;
}

void ActivityNoOpenPanel::BuildCaoZuo() {
  const int type = SelectedActivity();
  // The cell's index is its place in this vector, so the extra cell must come last to keep the
  // five common ones in place. The faction league and ShiRenGu get six cells, other activities
  // five.
  mCaoZuoMenus = {Cell::Explain, Cell::HowToPlay, Cell::NotOpen, Cell::NotLevel, Cell::NotWeek};
  if (type == T::BangPaiLianSai) mCaoZuoMenus.push_back(Cell::FactionBet);
  if (type == T::ShiRenGu) mCaoZuoMenus.push_back(Cell::CannibalFormula);
  const int count = static_cast<int>(mCaoZuoMenus.size());
  mCaoZuoIndex = std::clamp(mCaoZuoIndex, 0, count - 1);
  // The cells are already built at this point, so the spoken tips work even without the touch
  // menu.
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(count, mCaoZuoIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(CellText(mCaoZuoMenus[static_cast<std::size_t>(i)])));
}

void ActivityNoOpenPanel::tips() {
  const int type = SelectedActivity();
  std::string text;
  if (mMenu == Menu::Menu) {
    // The panel's name takes precedence over the page tip, and mFirstInPage is then left set for a
    // later tip.
    if (mFristTime) {
      text = Utils::GetTTSText(TTS_NO_OPEN_MENU);
    } else if (mFirstInPage) {
      mFirstInPage = false;
      text = ProjectUtils::GetPageTips(mPage);
    }
    text += Mgr().getActivityTTSName(type);
  } else if (mMenu == Menu::CaoZuoMenu) {
    if (mCaoZuoIndex < 0 || mCaoZuoIndex >= static_cast<int>(mCaoZuoMenus.size())) return;
    const Cell cell = mCaoZuoMenus[static_cast<std::size_t>(mCaoZuoIndex)];
    text = Utils::GetTTSText(CellText(cell)) + ",";
    const cfg::ActivityCfg* row = cfg::ActivityCfg::Get(type);
    switch (cell) {
      case Cell::Explain:
        text += Mgr().getInfo(type);
        break;
      case Cell::HowToPlay:
        text += Mgr().getHowToPlay(type);
        break;
      case Cell::NotOpen:
        text += WhatOpens(type, row);
        break;
      case Cell::NotLevel:
        // Tells the required level even to a role that has reached it, unlike the NotOpen cell,
        // which names it only while the role is below it.
        if (row) text += NeedLevel(*row);
        break;
      case Cell::NotWeek:
        if (row) text += WeekDays(row->weekTime);
        break;
      // The bet and formula cells have no text of their own: just their label is spoken, and a
      // double tap opens their panel.
      default:
        break;
    }
  } else {
    // While a child panel is up this panel stays silent.
    return;
  }
  SpeakTip(text);
}

void ActivityNoOpenPanel::RepeatTip() {
  // Makes a repeated list tip begin with the panel's name again; in the grid the flag has no
  // effect.
  mFristTime = true;
  tips();
}

void ActivityNoOpenPanel::OnTouchSelect(int index) {
  if (mMenu == Menu::Menu)
    mMenuIndex = index;
  else if (mMenu == Menu::CaoZuoMenu)
    mCaoZuoIndex = index;
  else
    return;
  // Once the player has touched an entry, the panel's name is no longer put before every activity.
  mFristTime = false;
  tips();
}

void ActivityNoOpenPanel::OnDoubleTap() {
  if (mMenu == Menu::Menu) {
    ShowGrid();
    mMenu = Menu::CaoZuoMenu;
    mCaoZuoIndex = 0;
    // Must come before tips(), which reads the cells and would otherwise speak from those of the
    // activity opened before.
    BuildCaoZuo();
    tips();
    return;
  }
  if (mMenu != Menu::CaoZuoMenu) return;
  if (mCaoZuoIndex < 0 || mCaoZuoIndex >= static_cast<int>(mCaoZuoMenus.size())) return;
  const Cell cell = mCaoZuoMenus[static_cast<std::size_t>(mCaoZuoIndex)];
  const char* child = cell == Cell::FactionBet        ? "FactionBetPanel"
                      : cell == Cell::CannibalFormula ? "FormulaPanel"
                                                      : nullptr;
  if (child == nullptr) {
    // A cell with nothing to do answers with its line again.
    tips();
    return;
  }
  // Checked before mMenu changes, so when the child panel is not registered the grid stays in use.
  if (!ViewManager::Name2Type(child)) {
    engine::NotAvailable("ActivityNoOpenPanel.OnDoubleTap", child);
    return;
  }
  if (cell == Cell::FactionBet) {
    // Set before the child is shown, because onShow restores the grid only if it finds one of the
    // two child states.
    mMenu = Menu::FactionBet;
    ShowChildView(child);
  } else {
    mMenu = Menu::CannibalFormula;
    ShowChildView(child, -1, kFormulaCannibal);
  }
}

// Goes up one level at a time: grid to list, list to hidden. In the child states it does nothing.
void ActivityNoOpenPanel::OnStepBack() {
  if (mMenu == Menu::Menu)
    Hide();
  else if (mMenu == Menu::CaoZuoMenu)
    ShowList();
}
