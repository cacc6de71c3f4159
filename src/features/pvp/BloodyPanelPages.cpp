// The arena panel's info pages: the own tier and win rates, the timed tasks with their rewards,
// the faction point ranking and its reward bands.

#include <algorithm>

#include "app/Utils.h"
#include "features/pvp/BloodyMgr.h"
#include "features/pvp/BloodyPanel.h"
#include "hub/IRole.h"
#include "ui/TouchMenu.h"

using namespace bloody::msg;

namespace pvp {

namespace {

// The info-page menus share this one level, passed to fillMenu by both toXianShiTask and
// toFactionPoint.
constexpr int kPageMenuLevel = 4;
// The order is a contract: pagesDoubleTap acts on the row's position, not on its text id. Row 0
// requests the task list and the other row speaks the passive text, so reordering here means
// changing the branches there, and the clamp bounds in pagesTips follow the length.
const std::vector<int> kTaskMenu = {BloodyPanel::TTS_BLOODY_CHECK_XIANSHITASK,
                                    BloodyPanel::TTS_BLOODY_CHECK_PASSIVE};
// Position decides here too: 0 requests the ranking, 1 opens the reward bands, and the last row
// speaks the explanation.
const std::vector<int> kFactionMenu = {BloodyPanel::TTS_BLOODY_CHECK_FACTIONPOINT_RANK,
                                       BloodyPanel::TTS_BLOODY_CHECK_FACTIONPOINT_REWARD,
                                       BloodyPanel::TTS_BLOODY_CHECK_FACTIONPOINT_PLAYEXPLAIN};

BloodyMgr& Mgr() {
  return BloodyMgr::Instance();
}

std::string Num(std::int64_t n) {
  return Utils::GetNumberTTSText(n, false);
}

// A tier's name: shown, or spoken with its pinyin twin.
std::string Tier(int tier, bool spoken) {
  // The display name is looked up first in both cases because the spoken form pairs it with the
  // pinyin name; the display form returns it untouched.
  const std::string shown = BloodyMgr::GetDuanWeiName(tier, false);
  return spoken ? Utils::GetTTSText(shown, BloodyMgr::GetDuanWeiName(tier, true)) : shown;
}

// Answers an empty string for an index outside the list, negative ones included, so a selection
// that no longer matches a rebuilt list cannot read past its end. The size is cast to int because
// comparing against the unsigned size would turn -1 into a huge number.
std::string Line(const std::vector<std::string>& lines, int i) {
  return i >= 0 && i < static_cast<int>(lines.size()) ? lines[i] : std::string();
}

}  // namespace

// Speaks the selected row of whichever info page mStage names, which is why page openers set the
// stage and index before calling tips(). Other stages say nothing here.
void BloodyPanel::pagesTips() {
  switch (mStage) {
    case Stage::XianShiTask:
      // Clamped because kTaskMenu is indexed directly, without the bounds check that Line gives
      // the other lists.
      SpeakTip(Utils::GetTTSText(kTaskMenu[std::clamp(mXianshiTaskmenuindex, 0, 1)]));
      return;
    case Stage::FactionPoint:
      SpeakTip(Utils::GetTTSText(kFactionMenu[std::clamp(mFactionPointmenuIndex, 0, 2)]));
      return;
    case Stage::FactionPointRank:
      // The index counts rows within the page, while the spoken list holds all pages. With ten
      // rows a page, mPage 2 and row 3 read element 23.
      SpeakTip(Line(mfactionpointrankTts, mPage * kPerPage + mfactionpointrankIndex));
      return;
    case Stage::FactionPointReward:
      SpeakTip(Line(mFactionPointRewardListTTS, mPage * kPerPage + mFactionPointRewardIndex));
      return;
    case Stage::XianshiTaskList:
      // No page offset is added: the row is the element itself, matching mPage = 0 set when the
      // task list opens and the direct indexing in pagesDoubleTap.
      SpeakTip(Line(mXianShiTaskTts, mXianshiTaskIndex));
      return;
    default:
      return;
  }
}

// Keeps a separate index per page, so a selection on one does not disturb another. For the ranking
// and the rewards the stored number is the row within the current page; pagesTips adds the page
// offset.
void BloodyPanel::pagesSelect(int index) {
  switch (mStage) {
    case Stage::XianShiTask:
      mXianshiTaskmenuindex = index;
      return;
    case Stage::FactionPoint:
      mFactionPointmenuIndex = index;
      return;
    case Stage::FactionPointRank:
      mfactionpointrankIndex = index;
      return;
    case Stage::FactionPointReward:
      mFactionPointRewardIndex = index;
      return;
    case Stage::XianshiTaskList:
      mXianshiTaskIndex = index;
      return;
    default:
      return;
  }
}

void BloodyPanel::toXianShiTask() {
  mStage = Stage::XianShiTask;
  mXianshiTaskmenuindex = 0;
  ShowGrid();
  fillMenu(kTaskMenu, mXianshiTaskmenuindex, kPageMenuLevel);
  tips();
}

void BloodyPanel::toFactionPoint() {
  mStage = Stage::FactionPoint;
  // The ranking and the reward bands share mPage, so coming back from a later page of either has
  // to start the next one from the first page.
  mPage = 0;
  mFactionPointmenuIndex = 0;
  ShowGrid();
  fillMenu(kFactionMenu, mFactionPointmenuIndex, kPageMenuLevel);
  tips();
}

// Returns true when the tap belongs to an info page, even if nothing was sent, and false to leave
// it to the caller. In the main menu only four entries are taken here; the description, matching,
// records and rules fall through as false.
bool BloodyPanel::pagesDoubleTap() {
  switch (mStage) {
    case Stage::Menu:
      switch (static_cast<Menu>(mMenuIndex)) {
        case Menu::MyRank:
          // Only sends the request. The menu stays as it is, and OnCheckBloodyMyRank speaks the
          // answer from the message it is given.
          Mgr().CheckBloodyMyRank();
          return true;
        case Menu::MyWinRate:
          Mgr().CheckBloodyMyWinRate();
          return true;
        case Menu::XianshiTask:
          toXianShiTask();
          return true;
        case Menu::FactionPointRank:
          toFactionPoint();
          return true;
        default:
          return false;
      }
    case Stage::XianShiTask:
      if (mXianshiTaskmenuindex == 0)
        Mgr().CheckBloodyXianShiTask();
      else
        SpeakTip(Utils::GetTTSText(TTS_BLOODY_PASSIVE));
      return true;
    case Stage::FactionPoint:
      if (mFactionPointmenuIndex == 0) {
        // The stage does not change yet: OnCheckBloodyFactionPoint switches to the ranking once
        // there are rows to show, so an empty answer leaves the player in this menu.
        Mgr().CheckBloodyFactionPointRank();
      } else if (mFactionPointmenuIndex == 1) {
        // The bands need no request at this point, since OnGetFactionPointRewardList has already
        // put them into the two lists. Stage, row and page are set before fillPage and tips, which
        // work from them.
        mStage = Stage::FactionPointReward;
        mFactionPointRewardIndex = 0;
        mPage = 0;
        ShowBar();
        fillPage(mFactionPointRewardListTxt, mFactionPointRewardIndex);
        tips();
      } else {
        SpeakTip(Utils::GetTTSText(TTS_BLOODY_FACTIONPOINT_PLAYEXPLAIN));
      }
      return true;
    case Stage::XianshiTaskList: {
      // Guards the direct access below, for instance when the task list is empty and the index is
      // still 0. The tap still counts as handled.
      if (mXianshiTaskIndex < 0 || mXianshiTaskIndex >= static_cast<int>(mXianShiTaskList.size()))
        return true;
      const XianshiTaskInfo& task = mXianShiTaskList[mXianshiTaskIndex];
      // Only a task that is reached and not yet taken sends a request, the same condition under
      // which its line carries the double-tap hint.
      if (task.isachieve && !task.isget) Mgr().GetBloodyReward(task.id, task.tasktype);
      return true;
    }
    default:
      return false;
  }
}

// Goes one level up, from a list to the menu that led to it, and rebuilds that menu with its first
// entry selected. False tells the caller that the swipe was not for an info list.
bool BloodyPanel::pagesSwipeUp() {
  switch (mStage) {
    case Stage::FactionPointRank:
    case Stage::FactionPointReward:
      toFactionPoint();
      return true;
    case Stage::XianshiTaskList:
      toXianShiTask();
      return true;
    default:
      return false;
  }
}

void BloodyPanel::OnCheckBloodyMyRank(const SCheckBloodyMyRank& msg) {
  // A needed amount of zero selects the text without a next tier, so nextrank is not read in that
  // case. The values are positional and must keep the order the strings expect.
  if (msg.needrankexp != 0)
    SpeakTip(Utils::GetTTSText(TTS_BLOODY_MY_RANK,
                               {Num(msg.numseason), Tier(msg.currank, true), Num(msg.rankexp),
                                Num(msg.needrankexp), Tier(msg.nextrank, true)}));
  else
    SpeakTip(Utils::GetTTSText(TTS_BLOODY_MY_RANK_MAX,
                               {Num(msg.numseason), Tier(msg.currank, true), Num(msg.rankexp)}));
}

void BloodyPanel::OnCheckBloodyMyWinRate(const SCheckBloodyMyWinRate& msg) {
  // Scale 10 means the rates arrive in tenths of a percent: 525 is spoken as 52.5.
  SpeakTip(Utils::GetTTSText(TTS_BLOODY_WINRATE,
                             {SpokenRate(msg.seasonwinrate, 10), SpokenRate(msg.allwinrate, 10)}));
}

void BloodyPanel::OnCheckBloodyFactionPoint(const SCheckBloodyFactionPointRank& msg) {
  // Cleared before the empty check, so an empty answer does not leave the previous ranking behind.
  // Both lists are filled in step, because the row shown from one is spoken from the other at the
  // same index.
  mfactionpointrankTxt.clear();
  mfactionpointrankTts.clear();
  if (msg.FactionPointRank.empty()) {
    SpeakTip(Utils::GetTTSText(TTS_BLOODY_NO_FACTIONPOINT_RANK));
    return;
  }
  // Places are counted from 1 in the order of the message; nothing is sorted here, so the first
  // faction received is read as first.
  int place = 0;
  for (const BloodyFactionInfoTo& f : msg.FactionPointRank) {
    ++place;
    mfactionpointrankTxt.push_back(
        Utils::GetString(TTS_BLOODY_FACTIONPOINT_NUM, {place, f.name, f.xuezhanPoint}));
    mfactionpointrankTts.push_back(Utils::GetTTSText(
        TTS_BLOODY_FACTIONPOINT_NUM,
        {Num(place), Utils::GetTTSText(f.name, f.namePinyin), Num(f.xuezhanPoint)}));
  }
  mStage = Stage::FactionPointRank;
  mfactionpointrankIndex = 0;
  mPage = 0;
  ShowBar();
  fillPage(mfactionpointrankTxt, mfactionpointrankIndex);
  tips();
}

// Rebuilds both forms of the reward list without showing anything; pagesDoubleTap opens the page
// from them. A missing table leaves both lists empty. The rewards are worked out for the role's
// level at this moment, so a later level change needs another call.
void BloodyPanel::OnGetFactionPointRewardList() {
  mFactionPointRewardListTxt.clear();
  mFactionPointRewardListTTS.clear();
  const cfg::FactionPointRawardCfg::List* rows = cfg::FactionPointRawardCfg::GetAllList();
  if (rows == nullptr) return;
  const int level = hub::Role().Level();
  for (const auto& rowPtr : *rows) {
    const cfg::FactionPointRawardCfg& row = *rowPtr;
    const std::string shownReward = Utils::GetString(TTS_BLOODY_FACTIONPOINT_REWARD) + ":" +
                                    Utils::GetDropInfo(row.rewardId, level, false, false, true);
    const std::string spokenReward = Utils::GetTTSText(TTS_BLOODY_FACTIONPOINT_REWARD) + ":" +
                                     Utils::GetDropInfo(row.rewardId, level, true, false, true);
    // A band of a single place uses the one-number text. A row from 4 to 10 takes the two-number
    // text instead, with the lower number first.
    if (row.minRank == row.maxRank) {
      mFactionPointRewardListTxt.push_back(
          Utils::GetString(TTS_BLOODY_FACTIONPOINT_RANK_ONE, {row.maxRank}) + "|\n" + shownReward);
      mFactionPointRewardListTTS.push_back(
          Utils::GetTTSText(TTS_BLOODY_FACTIONPOINT_RANK_ONE, {Num(row.maxRank)}) + "," +
          spokenReward);
    } else {
      mFactionPointRewardListTxt.push_back(
          Utils::GetString(TTS_BLOODY_FACTIONPOINT_RANK_TWO, {row.minRank, row.maxRank}) + "|\n" +
          shownReward);
      mFactionPointRewardListTTS.push_back(Utils::GetTTSText(TTS_BLOODY_FACTIONPOINT_RANK_TWO,
                                                             {Num(row.minRank), Num(row.maxRank)}) +
                                           "," + spokenReward);
    }
  }
}

void BloodyPanel::OnCheckBloodyXianShiTask(const SCheckBloodyXianshiTask& msg) {
  mXianShiTaskTxt.clear();
  mXianShiTaskTts.clear();
  // Tasks, display lines and spoken lines must stay parallel: the selected row indexes all three,
  // and pagesDoubleTap takes the task id from the first.
  mXianShiTaskList = msg.XianshiTaskList;
  const int level = hub::Role().Level();
  BloodyMgr& mgr = Mgr();
  for (const XianshiTaskInfo& task : mXianShiTaskList) {
    // Progress comes from the manager's counters, not from the message. It stays 0 for other task
    // types; the season tier task does not use it and shows the current tier instead.
    int progress = 0;
    switch (task.tasktype) {
      case BloodyTaskType::DayBattle:
        progress = mgr.DayBattle;
        break;
      case BloodyTaskType::DayWin:
        progress = mgr.DayWin;
        break;
      case BloodyTaskType::WeekBattle:
        progress = mgr.WeekBattle;
        break;
      case BloodyTaskType::WeekWin:
        progress = mgr.WeekWin;
        break;
      default:
        break;
    }
    const cfg::BloodyXianShiTaskCfg* row = cfg::BloodyXianShiTaskCfg::Get(task.id);
    // A task without a settings row falls back to a default row, so it still gets a line. Skipping
    // it would shift later lines away from their tasks. The fallback is a local because r may
    // refer to it until the end of the iteration.
    const cfg::BloodyXianShiTaskCfg none;
    const cfg::BloodyXianShiTaskCfg& r = row != nullptr ? *row : none;
    const std::string shownReward = Utils::GetDropInfo(r.dropid, level, false, false, true);
    const std::string spokenReward =
        Utils::GetTTSText(shownReward, Utils::GetDropInfo(r.dropid, level, true, false, true));
    // One line per task: taken, not reached, or reached and waiting to be taken.
    std::string shownState, spokenState;
    // Taken is tested first, since a task can be both reached and taken; tested the other way
    // round, it would still offer the reward.
    if (task.isget) {
      shownState = Utils::GetString(TTS_BLOODY_HASGETED);
      spokenState = Utils::GetTTSText(TTS_BLOODY_HASGETED);
    } else if (!task.isachieve) {
      shownState = Utils::GetString(TTS_BLOODY_WEIWANCHENG);
      spokenState = Utils::GetTTSText(TTS_BLOODY_WEIWANCHENG);
    } else {
      shownState =
          Utils::GetString(TTS_BLOODY_YIWANCHENG) + "," + Utils::GetString(TTS_BLOODY_DOUBLEGET);
      spokenState =
          Utils::GetTTSText(TTS_BLOODY_YIWANCHENG) + "," + Utils::GetTTSText(TTS_BLOODY_DOUBLEGET);
    }
    // A tier task compares tiers, so its target number and the current rank are turned into tier
    // names; the other types speak target and progress as plain numbers.
    if (task.tasktype == BloodyTaskType::SeasonDuanwei) {
      mXianShiTaskTxt.push_back(Utils::GetString(
          TTS_BLOODY_XIANSHITASK_CURRANK,
          {task.id, shownState, Tier(r.num, false), Tier(mgr.CurRank, false), shownReward}));
      mXianShiTaskTts.push_back(Utils::GetTTSText(
          TTS_BLOODY_XIANSHITASK_CURRANK,
          {Num(task.id), spokenState, Tier(r.num, true), Tier(mgr.CurRank, true), spokenReward}));
    } else {
      mXianShiTaskTxt.push_back(
          Utils::GetString(TTS_BLOODY_XIANSHITASK_BATTLE,
                           {task.id, shownState, BloodyMgr::GetXianShiTaskName(r, false), r.num,
                            progress, shownReward}));
      mXianShiTaskTts.push_back(Utils::GetTTSText(
          TTS_BLOODY_XIANSHITASK_BATTLE,
          {Num(task.id), spokenState, Utils::GetTTSText(r.bloodytaskname, r.bloodytasknamepinyin),
           Num(r.num), Num(progress), spokenReward}));
    }
  }
  mPage = 0;
  ShowBar();
  mXianshiTaskIndex = 0;
  mStage = Stage::XianshiTaskList;
  fillPage(mXianShiTaskTxt, mXianshiTaskIndex);
  tips();
}

void BloodyPanel::OnSGetBloodyReward(int result) {
  // Any other result maps to 0, which is used as "no text" and is not looked up in the strings
  // table.
  const int id = result == SGetBloodyReward::Success   ? TTS_BLOODY_GET_TASKREWARD_SUCCESS
                 : result == SGetBloodyReward::Defeate ? TTS_BLOODY_GET_TASKREWARD_DEFEAT
                                                       : 0;
  SpeakTip(id != 0 ? Utils::GetTTSText(id) : std::string());
}

}  // namespace pvp
