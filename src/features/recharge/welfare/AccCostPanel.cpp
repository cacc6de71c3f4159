/*
 * Speaks the spending grades page by page and carries a claim from the double tap to its spoken
 * result. Rebuild takes the grade order from AccCostManager, fillInit puts one page of it into the
 * touch list, and tips speaks the entry that mPage and mMenuIndex point at. mMenu separates
 * browsing from waiting for a reply: while it waits, taps, swipes and tips do nothing, and
 * BackToMenu, reached from the reply or the timeout, resumes browsing.
 */
#include "features/recharge/welfare/AccCostPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/ItemTables.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "features/recharge/welfare/AccCostManager.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"

namespace {

using recharge::AccCostManager;

constexpr int kGold = 0;
constexpr int kItem = 1;
constexpr int kGem = 2;

const cfg::AccCostCfg* Row() {
  return cfg::AccCostCfg::Get(AccCostManager::Instance().mCostCfgId);
}

std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

// Any type but kItem is looked up as a gem, so callers test the type first. An id without a row
// gives an empty name.
std::string NameOf(int type, std::int32_t id) {
  if (type == kItem) {
    const cfg::ItemCfg* item = cfg::ItemCfg::Get(id);
    return item != nullptr ? Utils::GetTTSText(item->name, item->namePinyin) : std::string();
  }
  const cfg::GemCfg* gem = cfg::GemCfg::Get(id);
  return gem != nullptr ? Utils::GetTTSText(gem->name, gem->pinyin) : std::string();
}

}  // namespace

void AccCostPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void AccCostPanel::onInit() {
  InitMenuAndList();
}

void AccCostPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(recharge::AccCostEvent::OnAccCostGetReward,
       [this](const acccost::msg::SAccCostGetReward& m) { OnAccCostGetReward(m); });
  CancelDelay(mReplyWait);
  mFirstInAccCost = true;
  mMenuIndex = mPage = mPageNum = 0;
  // A panel hidden during a claim still holds GetReward here; without this the tips call below
  // would stay silent and taps would be ignored.
  mMenu = Menu::Menu;
  ShowBar();
  Rebuild();
  tips();
}

void AccCostPanel::onHide(ui::ViewType) {
  CancelDelay(mReplyWait);
  LeaveAll();
}

void AccCostPanel::Rebuild() {
  mAccCosts = AccCostManager::Instance().SortedGrades();
  const shell::Pager pager(Count(), kPerPage);
  mPageNum = pager.Pages();
  // The page is fitted to the new count before fillInit, which reads mPage.
  mPage = pager.Within(mPage);
  fillInit(mMenuIndex);
}

void AccCostPanel::fillInit(int index) {
  const shell::Pager pager(Count(), kPerPage);
  const int first = pager.First(mPage);
  const int size = pager.Size(mPage);
  // The inner max keeps the upper bound at 0 for an empty page; std::clamp is undefined when its
  // upper bound lies below the lower one.
  mMenuIndex = std::clamp(index, 0, std::max(0, size - 1));
  if (mTouchList == nullptr) return;
  mTouchList->Init(size, mMenuIndex, true, true);
  // The label shows the grade, not the bar's place, and counts from 1: if the third bar holds
  // grade 7, it reads 8.
  for (int i = 0; i < size; ++i)
    mTouchList->SetLabel(
        i, Utils::GetString(TTS_GEARS,
                            {std::to_string(mAccCosts[static_cast<std::size_t>(first + i)] + 1)}));
}

void AccCostPanel::RepeatTip() {
  mFirstInAccCost = true;
  tips();
}

// Row() must not be null and grade must be an index into its list; the row is not tested here, so
// both callers do it first.
std::string AccCostPanel::Shortfall(std::int32_t grade) const {
  const cfg::AccCostCfg* row = Row();
  const std::int64_t missing = cfg::AccCostCfg::Missing(
      row->accCostList[static_cast<std::size_t>(grade)], AccCostManager::Instance().mCostNum);
  if (missing < 1) return {};
  return Utils::GetTTSText(row->type == kGold ? TTS_DIFFER_GOLD : TTS_DIFFER_NUM, {N(missing)});
}

void AccCostPanel::tips() {
  if (mMenu != Menu::Menu) return;
  const cfg::AccCostCfg* row = Row();
  // Pages and bars count from 0: page 2, bar 3 is entry 23 of mAccCosts.
  const int at = mPage * kPerPage + mMenuIndex;
  if (row == nullptr || at < 0 || at >= Count()) {
    // A run without a row or grades: the introduction alone, the panel still leaves by a swipe.
    SpeakTip(Utils::GetTTSText(TTS_MENU));
    return;
  }
  const AccCostManager& mgr = AccCostManager::Instance();
  std::string text;
  // The introduction takes precedence over the page line; mFirstInPage is cleared only when the
  // page line is really used.
  if (mFirstInAccCost) {
    text = Utils::GetTTSText(TTS_MENU);
  } else if (mFirstInPage) {
    text = ProjectUtils::GetPageTips(mPage);
    mFirstInPage = false;
  }
  const std::int32_t grade = mAccCosts[static_cast<std::size_t>(at)];
  // The grade's label reads as its bar shows it, with the figure.
  text += Utils::GetString(TTS_GEARS, {std::to_string(grade + 1)});
  const cfg::AccCost& g = row->accCostList[static_cast<std::size_t>(grade)];
  const std::string reward =
      Utils::GetDropInfo(g.dropMainCfgId, hub::Role().Level(), true, false, true);
  const std::string shortfall = Shortfall(grade);
  const std::string last = shortfall.empty() ? Utils::GetTTSText(TTS_LINGQU) : shortfall;
  // A claimed grade leaves out the threshold, reward and amounts. For a row type outside the
  // three, nothing follows the label in either case.
  if (mgr.mGotSet.count(grade) != 0) {
    if (row->type == kGold || row->type == kItem || row->type == kGem)
      text += Utils::GetTTSText(TTS_ALREADY_GET);
  } else if (row->type == kGold) {
    text += Utils::GetTTSText(TTS_COST_1, {N(g.costNum), reward, N(mgr.mCostNum)}) + last;
  } else if (row->type == kItem || row->type == kGem) {
    text += Utils::GetTTSText(TTS_COST_2);
    for (std::int32_t id : row->itemCfgId) text += NameOf(row->type, id) + ",";
    text += Utils::GetTTSText(TTS_COST_3, {N(g.costNum), reward});
    if (!mgr.mDicItemCfgOrGemCfgId2Num.empty()) {
      text += Utils::GetTTSText(TTS_COST_4);
      for (const auto& [id, num] : mgr.mDicItemCfgOrGemCfgId2Num)
        text += Utils::GetTTSText(TTS_COST_5, {NameOf(row->type, id), std::to_string(num)});
    }
    text += Utils::GetTTSText(TTS_COST_6, {N(mgr.mCostNum)}) + last;
  }
  SpeakTip(text);
}

void AccCostPanel::OnTouchSelect(int index) {
  if (mMenu != Menu::Menu) return;
  mMenuIndex = index;
  mFirstInAccCost = false;
  tips();
}

bool AccCostPanel::OnSwipeLeft2Fingers() {
  if (mMenu != Menu::Menu) return false;
  // Page and flags change only once TurnPage has yielded a page, so a refused turn leaves the
  // selection as it was.
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  mFirstInPage = true;
  mFirstInAccCost = false;
  // Must precede tips, since it moves the selection to the first bar. With 13 grades, bar 7 kept
  // from page 0 would point at entry 17 on page 1, past the end.
  fillInit(0);
  tips();
  return true;
}

bool AccCostPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mMenu != Menu::Menu) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  mFirstInAccCost = false;
  fillInit(0);
  // Without twoFingers the page turns in silence, and mFirstInPage stays set for the next tip,
  // such as the one from OnTouchSelect.
  if (twoFingers) tips();
  return true;
}

void AccCostPanel::OnDoubleTap() {
  if (mMenu != Menu::Menu) return;
  AccCostManager& mgr = AccCostManager::Instance();
  const int at = mPage * kPerPage + mMenuIndex;
  // Tested before the row and the grades, so a closed activity is announced even when the list is
  // empty.
  if (!mgr.mIsOpen) {
    SpeakTip(Utils::GetTTSText(TTS_ON_OPEN));
    return;
  }
  if (Row() == nullptr || at < 0 || at >= Count()) return;
  const std::int32_t grade = mAccCosts[static_cast<std::size_t>(at)];
  if (mgr.mGotSet.count(grade) != 0) {
    SpeakTip(Utils::GetTTSText(TTS_ALREADY_GET));
    return;
  }
  // Not reached: what is still missing, which the player can act on.
  if (const std::string shortfall = Shortfall(grade); !shortfall.empty()) {
    SpeakTip(shortfall);
    return;
  }
  // The manager makes its own checks; if it refuses, nothing was sent and the panel must go on
  // browsing rather than wait for a reply.
  if (!mgr.AccCostGetReward(mgr.mCostCfgId, grade)) return;
  mMenu = Menu::GetReward;
  StopTips();
  HideBoth();
  mReplyWait = DelayCall(kReplyWaitSeconds, [this] {
    // The delay has run, so its handle is dropped; 0 stands for no pending wait.
    mReplyWait = 0;
    if (mMenu != Menu::GetReward) return;
    engine::Log::Error("[AccCostPanel.OnDoubleTap] no answer to the claim; browsing");
    BackToMenu();
  });
}

void AccCostPanel::OnAccCostGetReward(const acccost::msg::SAccCostGetReward& m) {
  // Ended at the reply, not after its speech: mMenu is still GetReward while the result is spoken,
  // so the timeout would pass its own test and return to the list in mid-speech.
  CancelDelay(mReplyWait);
  std::string text;
  // The cases are the result codes of SAccCostGetReward, but the texts are numbered differently:
  // code 3, NotOpen, takes LOSE_1 and code 1 takes LOSE_2. An unknown code leaves the text empty
  // and still leads back to the list.
  switch (m.result) {
    case 0:
      text = Utils::GetTTSText(
          TTS_GET_REWARD_SUCCESS,
          {Utils::GetDropInfo(m.dropCfgId, hub::Role().Level(), true, true, true)});
      break;
    case 1:
      text = Utils::GetTTSText(TTS_GET_REWARD_LOSE_2);
      break;
    case 2:
      text = Utils::GetTTSText(TTS_GET_REWARD_LOSE_3);
      break;
    case 3:
      text = Utils::GetTTSText(TTS_GET_REWARD_LOSE_1);
      break;
    default:
      break;
  }
  ThenWhileShown(SpeakTip(text), [this] { BackToMenu(); });
}

void AccCostPanel::BackToMenu() {
  mMenu = Menu::Menu;
  mMenuIndex = 0;
  mFirstInAccCost = true;
  ShowBar();
  // A grade just claimed has moved behind the unclaimed ones, so the first bar may now hold
  // another grade. mPage is kept if it still fits.
  Rebuild();
  tips();
}

void AccCostPanel::OnStepBack() {
  if (mMenu == Menu::Menu) Hide();
}

// Like OnStepBack, ignored while a claim is pending, so a swipe cannot close the panel before the
// result is spoken.
void AccCostPanel::OnSwipeDown() {
  if (mMenu == Menu::Menu) SpokenPanel::OnSwipeDown();
}
