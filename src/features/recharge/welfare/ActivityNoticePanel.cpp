/*
 * Runs a spoken panel with four states held in mMenu: a grid of activity notices and three paged
 * lists (activities, standings, reward bands). Current() and CurrentIndex() pick the lines and the
 * cursor for the state, so selection, page turns and speech share one code path and mMenu must be
 * set before any of them runs. A double tap on the grid either sends a request, whose reply event
 * fills a list and opens it through ShowList(), or builds the reward bands at once. Stepping back
 * from a list rebuilds the grid.
 */
#include "features/recharge/welfare/ActivityNoticePanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/RechargeTables.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

using recharge::ActivityNoticeMgr;
using MT = ActivityNoticeMgr::MenuType;

std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

}  // namespace

void ActivityNoticePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void ActivityNoticePanel::onInit() {
  InitMenuAndList();
}

// State left from an earlier showing is reset here. The grid has to be built before tips(), which
// reads the lines BuildGrid() fills. Menu and list share OnTouchSelect(), because the cursor it
// writes is chosen by mMenu.
void ActivityNoticePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); }, [this](bool) { return OnSwipeRight2Fingers(); });
  Join(recharge::ActivityNoticeEvent::OnCheckActivity,
       [this](const std::vector<std::int32_t>& ids) { OnSCheckActivity(ids); });
  Join(recharge::ActivityNoticeEvent::OnActivityRank,
       [this](const rank::msg::SActivityRank& m) { OnSActivityRank(m); });
  mPage = 0;
  mMenu = Menu::Menu;
  mMenuTypeIndex = 0;
  ShowGrid();
  BuildGrid();
  tips();
}

void ActivityNoticePanel::onHide(ui::ViewType) {
  LeaveAll();
}

// Keeps mMenuTypeList parallel to mEntries, one line per entry in the same order, because
// OnDoubleTap() uses the cursor of the spoken lines to index mEntries. An entry without a table
// row therefore gets an empty line instead of being skipped.
void ActivityNoticePanel::BuildGrid() {
  mEntries = ActivityNoticeMgr::Instance().Entries();
  mMenuTypeList.clear();
  for (const ActivityNoticeMgr::Entry& e : mEntries) {
    if (e.type == MT::Today || e.type == MT::Foreshow) {
      const int id = e.type == MT::Today ? TTS_TODAY_ACTIVITY : TTS_FORESHOW_ACTIVITY;
      mMenuTypeList.push_back({Utils::GetString(id), Utils::GetTTSText(id)});
      continue;
    }
    const cfg::ActivityRankCfg* row = cfg::ActivityRankCfg::Get(e.rankId);
    // Both kinds of entry look up the same table by rankId: a standings entry is labelled with the
    // activity's name, a reward entry with the ranking's name.
    const bool rank = e.type == MT::OneRank || e.type == MT::TwoRank;
    if (row == nullptr)
      mMenuTypeList.push_back({});
    else if (rank)
      mMenuTypeList.push_back(
          {row->activityName, Utils::GetTTSText(row->activityName, row->activityNamePinyin)});
    else
      mMenuTypeList.push_back({row->rankName, Utils::GetTTSText(row->rankName, row->rankNamePinyin)});
  }
  mMenuTypeIndex = std::clamp(mMenuTypeIndex, 0, EntryCount() - 1);
  // Without a touch menu only the labels are skipped; the lines are already filled, so tips() can
  // still speak them.
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(EntryCount(), mMenuTypeIndex, 2);
  for (int i = 0; i < EntryCount(); ++i)
    mTouchMenu->SetLabel(i, mMenuTypeList[static_cast<std::size_t>(i)].shown);
}

std::vector<ActivityNoticePanel::Line>& ActivityNoticePanel::Current() {
  switch (mMenu) {
    case Menu::SecondMenu:
      return mActivityInfo;
    case Menu::RankMenu:
      return mActivityRankInfo;
    case Menu::RewardMenu:
      return mRewardList;
    case Menu::Menu:
      break;
  }
  return mMenuTypeList;
}

// Returns a reference so that callers can move the cursor through it. For the three lists the
// value is a position within the page, for the grid a position among all entries.
int& ActivityNoticePanel::CurrentIndex() {
  switch (mMenu) {
    case Menu::SecondMenu:
      return mActivityInfoIndex;
    case Menu::RankMenu:
      return mActivityRankInfoIndex;
    case Menu::RewardMenu:
      return mRewardIndex;
    case Menu::Menu:
      break;
  }
  return mMenuTypeIndex;
}

// mMenu is set first, since fillList() and tips() find their lines through it. The callers have
// already filled the list that belongs to the state.
void ActivityNoticePanel::ShowList(Menu menu) {
  mMenu = menu;
  mPage = 0;
  mFirstInPage = menu != Menu::SecondMenu;
  ShowBar();
  fillList(0);
  tips();
}

// Lays out page mPage of the current list and puts the cursor at index, counted within the page.
// The page's first line must agree with the mPage * kPerPage that tips() works out for itself, or
// the label and the speech would differ.
void ActivityNoticePanel::fillList(int index) {
  const std::vector<Line>& lines = Current();
  const shell::Pager pager(static_cast<int>(lines.size()), kPerPage);
  mPageNum = pager.Pages();
  const int first = pager.First(mPage);
  const int size = pager.Size(mPage);
  // The inner max keeps the range valid for an empty list: size 0 gives the range 0 to 0 and the
  // cursor rests at 0.
  CurrentIndex() = std::clamp(index, 0, std::max(0, size - 1));
  if (mTouchList == nullptr) return;
  mTouchList->Init(size, CurrentIndex(), true, true);
  for (int i = 0; i < size; ++i)
    mTouchList->SetLabel(i, lines[static_cast<std::size_t>(first + i)].shown);
}

void ActivityNoticePanel::tips() {
  const std::vector<Line>& lines = Current();
  const int at = (mMenu == Menu::Menu ? 0 : mPage * kPerPage) + CurrentIndex();
  // An empty list, such as a ranking without reward bands, ends here with nothing said.
  if (at < 0 || at >= static_cast<int>(lines.size())) return;
  std::string text;
  // The rankings and the reward bands name a new page; the activity list numbers its entries.
  if ((mMenu == Menu::RankMenu || mMenu == Menu::RewardMenu) && mFirstInPage) {
    text = ProjectUtils::GetPageTips(mPage);
    // Cleared once used, so moving within the page or repeating the tip does not name the page
    // again.
    mFirstInPage = false;
  }
  SpeakTip(text + lines[static_cast<std::size_t>(at)].spoken);
}

void ActivityNoticePanel::OnTouchSelect(int index) {
  CurrentIndex() = index;
  tips();
}

// The grid never turns pages. When TurnPage gives no page, the list, the cursor and the flag stay
// as they are and nothing is said.
bool ActivityNoticePanel::OnSwipeLeft2Fingers() {
  if (mMenu == Menu::Menu) return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  // Set before tips(), which reads and clears it; the new page starts at its first line.
  mFirstInPage = true;
  fillList(0);
  tips();
  return true;
}

bool ActivityNoticePanel::OnSwipeRight2Fingers() {
  if (mMenu == Menu::Menu) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  fillList(0);
  tips();
  return true;
}

// Works on the grid only, so a double tap inside a list does nothing. For activities and standings
// the grid stays up until the reply arrives.
void ActivityNoticePanel::OnDoubleTap() {
  if (mMenu != Menu::Menu || mMenuTypeIndex < 0 || mMenuTypeIndex >= EntryCount()) return;
  const ActivityNoticeMgr::Entry e = mEntries[static_cast<std::size_t>(mMenuTypeIndex)];
  ActivityNoticeMgr& mgr = ActivityNoticeMgr::Instance();
  switch (e.type) {
    case MT::Today:
    case MT::Foreshow:
      // Noted before the request goes out, because an empty reply is worded from it: after asking
      // for the coming activities it is 1 and text 9144 is said.
      mAskedType = e.type == MT::Today ? 0 : 1;
      mgr.CheckActivityNotice(mAskedType);
      return;
    case MT::OneRank:
    case MT::TwoRank:
      mgr.ActivityRank(e.rankId);
      return;
    case MT::OneReward:
    case MT::TwoReward:
      ShowRewards(e.rankId);
      return;
  }
}

void ActivityNoticePanel::OnSCheckActivity(const std::vector<std::int32_t>& ids) {
  // An empty reply changes neither the state nor the list filled earlier.
  if (ids.empty()) {
    // The reply does not say which it answers: the one last asked for.
    SpeakTip(Utils::GetTTSText(mAskedType == 0 ? TTS_NO_TODAY_ACTIVITY : TTS_NO_FORESHOW_ACTIVITY));
    return;
  }
  mActivityInfo.clear();
  int n = 0;
  for (std::int32_t id : ids) {
    // Counted before the row lookup, so an id without a row keeps its place: if the second of
    // three ids is unknown, its line is just "2" and the next one is still number 3.
    ++n;
    const cfg::ActivityNoticeCfg* row = cfg::ActivityNoticeCfg::Get(id);
    if (row == nullptr) {
      mActivityInfo.push_back({std::to_string(n), N(n)});
      continue;
    }
    mActivityInfo.push_back(
        {Utils::GetString(TTS_ACTIVITY_INFO, {std::to_string(n), row->activityname, row->activitydec}),
         Utils::GetTTSText(TTS_ACTIVITY_INFO,
                           {N(n), Utils::GetTTSText(row->activityname, row->activitynamepinyin),
                            Utils::GetTTSText(row->activitydec, row->activitydecpinyin)})});
  }
  mActivityInfoIndex = 0;
  ShowList(Menu::SecondMenu);
}

void ActivityNoticePanel::OnSActivityRank(const rank::msg::SActivityRank& m) {
  if (m.currentRankList.empty()) {
    Say(Utils::GetTTSText(TTS_NO_RANK));
    return;
  }
  mActivityRankInfo.clear();
  int place = 0;
  for (const auto& r : m.currentRankList) {
    // The place comes from the order of the message: the first record is 1, the second 2, so the
    // list must not be reordered before this loop.
    ++place;
    mActivityRankInfo.push_back(
        {Utils::GetString(TTS_RANK_INFO, {std::to_string(place), r.serverName, r.roleName,
                                          std::to_string(r.rankScore)}),
         Utils::GetTTSText(TTS_RANK_INFO, {N(place), r.serverName,
                                           Utils::GetTTSText(r.roleName, r.roleNamePinYin),
                                           N(r.rankScore)})});
  }
  mActivityRankInfoIndex = 0;
  ShowList(Menu::RankMenu);
}

// Needs no reply: the bands come straight from ActivityNoticeMgr and the list opens at once. The
// reward texts are made for the role's level at this moment.
void ActivityNoticePanel::ShowRewards(std::int32_t activityRankId) {
  mRewardList.clear();
  const int level = hub::Role().Level();
  for (const ActivityNoticeMgr::Band& b : ActivityNoticeMgr::RewardBands(activityRankId)) {
    // A band covering a single place gets the one-number text: 1 to 1 names only 1, while 4 to 10
    // names both ends.
    const bool one = b.startRank == b.endRank;
    const std::string shown =
        (one ? Utils::GetString(TTS_REWARD_ONE, {std::to_string(b.startRank)})
             : Utils::GetString(TTS_REWARD_TWO,
                                {std::to_string(b.startRank), std::to_string(b.endRank)})) +
        Utils::GetString(TTS_REWARD, {Utils::GetDropInfo(b.rewardId, level, false, false, true)});
    // Mirrors the shown text piece by piece, with numbers in their spoken form and the first
    // GetDropInfo flag true instead of false. A change to one text needs the same change in the
    // other.
    const std::string spoken =
        (one ? Utils::GetTTSText(TTS_REWARD_ONE, {N(b.startRank)})
             : Utils::GetTTSText(TTS_REWARD_TWO, {N(b.startRank), N(b.endRank)})) +
        Utils::GetTTSText(TTS_REWARD, {Utils::GetDropInfo(b.rewardId, level, true, false, true)});
    mRewardList.push_back({shown, spoken});
  }
  mRewardIndex = 0;
  ShowList(Menu::RewardMenu);
}

void ActivityNoticePanel::OnStepBack() {
  if (mMenu == Menu::Menu) {
    Hide();
    return;
  }
  // mMenuTypeIndex is not reset, so the grid comes back at the entry the list was opened from.
  // mMenu has to change before tips(), or the old list would be spoken.
  mPage = 0;
  mMenu = Menu::Menu;
  ShowGrid();
  BuildGrid();
  tips();
}
