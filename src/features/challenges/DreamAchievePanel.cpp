/*
 * Runs on the state in mMenu: a menu of two rows, the list of claimable achievements, the list of
 * unfinished ones, and Rewarding, in which taps, back steps and page turns do nothing. A list is
 * built from DreamManager when it is opened, with ids, screen text and speech text at the same
 * positions. fill() draws the current page and tips() speaks the selected row, so state, page and
 * index must be set before them. A double tap sends a claim; the answer arrives as an event, is
 * spoken, and then the claimable list is built again.
 */
#include "features/challenges/DreamAchievePanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/DreamTables.h"
#include "features/challenges/DreamManager.h"
#include "features/challenges/DreamPlayEvent.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

void DreamAchievePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Both);
  ViewManager::GetInstance().addView(this);
}

void DreamAchievePanel::onInit() {
  InitMenuAndList();
}

void DreamAchievePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  // The list's rows and the menu's rows share one handler, which tells them apart by mMenu.
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnNextPage(); },
                [this](bool twoFingers) { return OnPrevPage(twoFingers); });
  Join(DreamPlayEvent::OnGetDreamAchieveReward,
       [this](const dream::msg::SDreamAchieveGetReward& m) { OnGetReward(m); });
  toMenu(0);
}

void DreamAchievePanel::onHide(ui::ViewType) {
  LeaveAll();
}

// The index is the menu row to start on: 0 on show and after the last claim, or the row that led
// to the list when stepping back.
void DreamAchievePanel::toMenu(int index) {
  mMenu = Menu::Menu;
  mPage = 0;
  mSelectIndex = index;
  ShowGrid();
  // Without a touch menu only the labels are skipped; the selected row is still spoken.
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(2, mSelectIndex, 2);
    mTouchMenu->SetLabel(0, Utils::GetString(TTS_CANREWARD_DREAMACHIEVE));
    mTouchMenu->SetLabel(1, Utils::GetString(TTS_NOFINISH_DREAMACHIEVE));
  }
  tips();
}

// Returns false when there is nothing to claim, and both callers then show no list. An id without
// a table row gets its number as text, so a position in the texts still finds the right id for a
// claim.
bool DreamAchievePanel::buildCanReward() {
  mCanRewardAchieveList = DreamManager::Instance().GetCanRewardAchieveList();
  mCanrewardTxt.clear();
  mCanrewardTts.clear();
  // The level goes into each row's drop text, so the entries hold for the role's level at the time
  // of the build.
  const int level = hub::Role().Level();
  for (int id : mCanRewardAchieveList) {
    const cfg::DreamAchieveCfg* row = cfg::DreamAchieveCfg::Get(id);
    if (row == nullptr) {
      mCanrewardTxt.push_back(std::to_string(id));
      mCanrewardTts.push_back(Utils::GetNumberTTSText(id));
      continue;
    }
    mCanrewardTxt.push_back(
        Utils::GetString(
            TTS_DREAMACHIEVE_CANREWARD_INFO,
            {row->name, row->desc, Utils::GetDropInfo(row->dropId, level, false, false, true)}) +
        Utils::GetString(TTS_DOUBLE_REWARD));
    mCanrewardTts.push_back(
        Utils::GetTTSText(TTS_DREAMACHIEVE_CANREWARD_INFO,
                          {Utils::GetTTSText(row->name, row->namePinyin),
                           Utils::GetTTSText(row->desc, row->descPinyin),
                           Utils::GetDropInfo(row->dropId, level, true, false, true)}) +
        Utils::GetTTSText(TTS_DOUBLE_REWARD));
  }
  return !mCanRewardAchieveList.empty();
}

// Built like buildCanReward(), but the entries tell only name and description, with no reward. A
// double tap does nothing on this list.
bool DreamAchievePanel::buildNoFinish() {
  mNofinishAchieveList = DreamManager::Instance().GetNoFinishAchieveList();
  mNofinishTxt.clear();
  mNofinishTts.clear();
  for (int id : mNofinishAchieveList) {
    const cfg::DreamAchieveCfg* row = cfg::DreamAchieveCfg::Get(id);
    if (row == nullptr) {
      mNofinishTxt.push_back(std::to_string(id));
      mNofinishTts.push_back(Utils::GetNumberTTSText(id));
      continue;
    }
    mNofinishTxt.push_back(
        Utils::GetString(TTS_DREAMACHIEVE_NOFINISH_INFO, {row->name, row->desc}));
    mNofinishTts.push_back(Utils::GetTTSText(TTS_DREAMACHIEVE_NOFINISH_INFO,
                                             {Utils::GetTTSText(row->name, row->namePinyin),
                                              Utils::GetTTSText(row->desc, row->descPinyin)}));
  }
  return !mNofinishAchieveList.empty();
}

void DreamAchievePanel::fill() {
  const auto& shown = mMenu == Menu::NoFinish ? mNofinishTxt : mCanrewardTxt;
  // A page that a claim emptied turns back to the page that is now the last.
  const int pages = shell::Pager(static_cast<int>(shown.size()), ListCol()).Pages();
  // With 10 rows a page, claiming the only entry on page 1 of 11 leaves one page, so mPage goes
  // from 1 to 0 and the page tip is spoken again. The test of pages keeps mPage from becoming -1
  // when no page is left.
  if (pages > 0 && mPage >= pages) {
    mPage = pages - 1;
    mFirstPage = true;
  }
  ShowBar();
  mPageNum = FillListPage(shown, mPage, listIndex());
}

void DreamAchievePanel::tips() {
  std::string text;
  switch (mMenu) {
    // The reward is being told at this time; OnGetReward() calls tips() again once the state has
    // changed.
    case Menu::Rewarding:
      return;
    case Menu::Menu:
      text = Utils::GetTTSText(mSelectIndex == 0 ? TTS_CANREWARD_DREAMACHIEVE
                                                 : TTS_NOFINISH_DREAMACHIEVE);
      break;
    case Menu::CanReward:
    case Menu::NoFinish: {
      const int pos = listIndex() + mPage * ListCol();
      // With 13 entries and 10 rows a page, index 5 on page 1 gives 15 and nothing is said. The
      // page tip is not used up by such a touch.
      if (pos < 0 || pos >= static_cast<int>(listTts().size())) return;
      if (mFirstPage) {
        text = ProjectUtils::GetPageTips(mPage);
        mFirstPage = false;
      }
      text += listTts()[static_cast<std::size_t>(pos)];
      break;
    }
  }
  SpeakTip(text);
}

void DreamAchievePanel::OnTouchSelect(int index) {
  if (mMenu == Menu::Rewarding) return;
  // The menu has exactly two rows, so its index is held at both ends. A list index is only kept
  // from going below 0, since tips() and OnDoubleTap() test the position against the list.
  if (mMenu == Menu::Menu)
    mSelectIndex = std::clamp(index, 0, 1);
  else
    listIndex() = std::max(0, index);
  tips();
}

void DreamAchievePanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::CanReward: {
      const int pos = mCanrewardIndex + mPage * ListCol();
      if (pos < 0 || pos >= static_cast<int>(mCanRewardAchieveList.size())) return;
      // The state stays CanReward here and changes only when the answer reaches OnGetReward(), so
      // the list remains usable if no reward comes.
      DreamManager::Instance().DreamAchieveGetReward(
          mCanRewardAchieveList[static_cast<std::size_t>(pos)]);
      return;
    }
    case Menu::Menu: {
      const bool claimable = mSelectIndex == 0;
      // The list is built before mMenu changes, so an empty one is told while the menu stays open.
      if (!(claimable ? buildCanReward() : buildNoFinish())) {
        SpeakTip(Utils::GetTTSText(claimable ? TTS_NOT_CANREWARD : TTS_NOT_NOFINISH));
        return;
      }
      mMenu = claimable ? Menu::CanReward : Menu::NoFinish;
      mPage = 0;
      listIndex() = 0;
      mFirstPage = true;
      fill();
      tips();
      return;
    }
    case Menu::NoFinish:
    case Menu::Rewarding:
      return;
  }
}

// mSelectIndex does not change while a list is open, so a step back lands on the menu row that
// opened it.
void DreamAchievePanel::OnStepBack() {
  if (mMenu == Menu::Menu)
    Hide();
  else if (mMenu != Menu::Rewarding)
    toMenu(mSelectIndex);
}

bool DreamAchievePanel::OnNextPage() {
  if (mMenu != Menu::CanReward && mMenu != Menu::NoFinish) return false;
  // mPage counts from 0: with an mPageNum of 3, page 2 is the last. The count comes from the
  // latest fill().
  if (mPageNum == mPage + 1) {
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  ++mPage;
  mFirstPage = true;
  // The index is reset before fill(), which passes it on with the new page.
  listIndex() = 0;
  fill();
  tips();
  return true;
}

bool DreamAchievePanel::OnPrevPage(bool) {
  if (mMenu != Menu::CanReward && mMenu != Menu::NoFinish) return false;
  if (mPage == 0) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  --mPage;
  mFirstPage = true;
  listIndex() = 0;
  fill();
  tips();
  return true;
}

void DreamAchievePanel::OnGetReward(const dream::msg::SDreamAchieveGetReward& msg) {
  // Set before the speech starts, so input is ignored until the function handed over below has
  // run.
  mMenu = Menu::Rewarding;
  ThenWhileShown(SpeakTip(Utils::GetDropInfo(msg.dropInfo, true, true, true)), [this] {
    // The list is taken from the manager again; the claimed id is not removed by hand. With
    // nothing left to claim there is no page to show, so the panel returns to the menu.
    if (!buildCanReward()) {
      toMenu(0);
      return;
    }
    mMenu = Menu::CanReward;
    // Only the index goes back to 0. mPage is kept, so the user goes on with the same page, and
    // fill() moves it back if that page no longer exists.
    mCanrewardIndex = 0;
    fill();
    tips();
  });
}
