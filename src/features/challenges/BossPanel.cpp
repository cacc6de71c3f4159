/*
 * Drives a spoken, gesture-led panel about the world bosses, with mMenu naming the level the user
 * is on. A double tap leads from the operations menu to the boss list, on to one boss's info, and
 * from there to its rank rewards or damage ranking; a step back climbs the same way. A level's
 * method sets mMenu, index and page before it fills the widget and calls tips(), because filling
 * and speaking both read those fields. Boss records stay with BossMgr and are looked up by id, and
 * the ranking opens when BossEvent::OnMyRank brings the role's own place.
 */
#include "features/challenges/BossPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/Text.h"
#include "features/challenges/BossMgr.h"
#include "hub/BossEvent.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using boss::msg::BossInfo;
using boss::msg::BossRoleInfo;

namespace {

std::string Number(long long value) {
  return Utils::GetNumberTTSText(std::to_string(value));
}

// The name of the map that holds a spot, shown or spoken.
std::string MapOfSpot(int spotCfgId, bool tts) {
  const cfg::SpotCfg* spot = cfg::SpotCfg::Get(spotCfgId);
  const cfg::MapCfg* map = spot ? cfg::MapCfg::Get(spot->mapCfgId) : nullptr;
  if (map == nullptr) return {};
  return tts ? Utils::GetTTSText(map->name, map->pinyin) : map->name;
}

// Fighter names come from server messages, not from config rows as map and boss names do, so label
// and speech both pass through NeutraliseSoundMarkers.
std::string FighterName(const BossRoleInfo& role, bool tts) {
  return engine::text::NeutraliseSoundMarkers(tts ? Utils::GetTTSText(role.name, role.namePinyin)
                                                  : role.name);
}

}  // namespace

void BossPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void BossPanel::onInit() {
  InitMenuAndList();
  // The order must match the CaoZuoMenu and InfoMenu values: tips() and OnDoubleTap compare the
  // selected index with those enums, so moving an entry here alone would give it another entry's
  // text or action.
  mCaoZuoMenuList = {TTS_EXPLAIN, TTS_INTRODUCES, TTS_BOSS_INTRODUCE};
  mInfoMenuList = {TTS_TIME, TTS_LEVEL, TTS_REWARD, TTS_INTRODUCE, TTS_ATKRANK};
}

void BossPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  HideBoth();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(BossEvent::OnMyRank, [this](int boss, int rank, int harm) { OnMyRank(boss, rank, harm); });
  // The title is kept as it was: a new panel's first prompt has none.
  mFirstInPage = false;
  toOperations();
}

void BossPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// --- The levels ----------------------------------------------------------------------------

void BossPanel::toOperations(const std::string& before) {
  ShowGrid();
  mMenu = Menu::CaoZuoMenu;
  mCaoZuoIndex = 0;
  fillCaoZuoMenu();
  if (!before.empty()) Say(before);
  tips();
}

// Returns false with the level unchanged when no boss is known, which OnStepBack relies on. Ids
// are kept instead of the record pointers, as those end with the next whole-state report.
bool BossPanel::toBossList() {
  const std::vector<const BossInfo*> bosses = BossMgr::Instance().GetBossInfos();
  if (bosses.empty()) {
    Say(Utils::GetTTSText(TTS_NONE, {Utils::GetTTSText(TTS_MENU)}));
    return false;
  }
  mBossIds.clear();
  for (const BossInfo* boss : bosses) mBossIds.push_back(boss->bossCfgId);
  ShowBar();
  mMenu = Menu::Menu;
  mMenuIndex = 0;
  mPage = 0;
  mFirstTime = true;
  fillInit(0);
  tips();
  return true;
}

// Shows the boss at mBossPos, so a caller coming from the list sets that first. On the way back
// from rewards or ranking it still names the same boss.
void BossPanel::toInfo() {
  ShowGrid();
  mMenu = Menu::Info;
  mInfoMenuIndex = 0;
  mFirstTime = true;
  fillInfoMenu();
  tips();
}

// --- Filling -------------------------------------------------------------------------------

void BossPanel::fillCaoZuoMenu() {
  if (mTouchMenu == nullptr) return;
  const int count = static_cast<int>(mCaoZuoMenuList.size());
  mTouchMenu->Init(count, mCaoZuoIndex, 2);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, Utils::GetString(mCaoZuoMenuList[i]));
}

void BossPanel::fillInfoMenu() {
  if (mTouchMenu == nullptr) return;
  const int count = static_cast<int>(mInfoMenuList.size());
  mTouchMenu->Init(count, mInfoMenuIndex, 3);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, Utils::GetString(mInfoMenuList[i]));
}

int BossPanel::listCount() const {
  switch (mMenu) {
    case Menu::Menu:
      return static_cast<int>(mBossIds.size());
    case Menu::Reward:
      return static_cast<int>(mRankRewards.size());
    case Menu::AtkRank:
      return static_cast<int>(mBossRoleInfos.size());
    default:
      return 0;
  }
}

// The item counts through the whole list, not the page. The reward and ranking cases index without
// a check, so it must lie below listCount().
std::string BossPanel::barLabel(int item) const {
  switch (mMenu) {
    case Menu::Menu: {
      const BossInfo* boss = bossAt(item);
      return boss ? bossText(*boss, false) : std::string();
    }
    case Menu::Reward:
      return rewardText(mRankRewards[static_cast<std::size_t>(item)], false);
    case Menu::AtkRank: {
      const BossRoleInfo& role = mBossRoleInfos[static_cast<std::size_t>(item)];
      return Utils::GetString(TTS_ATKRANK_MENU, {std::to_string(item + 1), FighterName(role, false),
                                                 std::to_string(role.harm)});
    }
    default:
      return {};
  }
}

// Needs mMenu, mPage and the level's data set beforehand, since listCount() and barLabel() choose
// by them. It also refreshes mPageNum, which the page swipes pass to TurnPage.
void BossPanel::fillInit(int selected) {
  const shell::Pager pager(listCount(), ListCol());
  mPageNum = pager.Pages();
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  mLabels.clear();
  for (int i = 0; i < count; ++i) mLabels.push_back(barLabel(first + i));
  // The labels are complete before this return, so mLabels holds the page's texts even when there
  // is no list widget.
  if (mTouchList == nullptr) return;
  mTouchList->Init(count, selected, true, true);
  for (int i = 0; i < count; ++i) mTouchList->SetLabel(i, mLabels[static_cast<std::size_t>(i)]);
}

// Returns a reference so that callers can write the selected bar of the current level. The index
// counts within the page: with 5 bars to a page, index 2 on page 1 (pages count from 0) is item 2
// + 1 * 5 = 7.
int& BossPanel::listIndex() {
  switch (mMenu) {
    case Menu::Reward:
      return mRewardIndex;
    case Menu::AtkRank:
      return mAtkRankIndex;
    default:
      return mMenuIndex;
  }
}

// Null means either a position outside mBossIds or an id that a newer whole-state report no longer
// holds, so callers must check even for a position taken from the list.
const BossInfo* BossPanel::bossAt(int pos) const {
  if (pos < 0 || pos >= static_cast<int>(mBossIds.size())) return nullptr;
  return BossMgr::Instance().GetBossInfo(mBossIds[static_cast<std::size_t>(pos)]);
}

const BossInfo* BossPanel::selectedBoss() const {
  return bossAt(mBossPos);
}

// --- Texts ---------------------------------------------------------------------------------

std::string BossPanel::bossText(const BossInfo& info, bool tts) const {
  // Without a config row the name stays empty, but the state is still told.
  const cfg::BossCfg* row = cfg::BossCfg::Get(info.bossCfgId);
  std::string text = row ? (tts ? Utils::GetTTSText(row->name, row->pinyin) : row->name) : "";
  auto state = [tts](int id, const Utils::TextArgs& args = {}) {
    return tts ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
  };
  // The label shows name and state apart; the speech runs them together.
  if (!tts) text += ",";
  switch (info.state) {
    case BossInfo::Dead:
      return text + state(TTS_DEAD);
    case BossInfo::Finished:
      return text + state(TTS_FINISHED);
    case BossInfo::NotDead:
      return text + state(TTS_NOT_DEAD, {MapOfSpot(info.spotCfgId, tts)});
    case BossInfo::NotOpen:
      return text + state(TTS_NOT_OPEN);
    default:
      return text;
  }
}

std::string BossPanel::rewardText(const cfg::RankReward& row, bool tts) const {
  const std::string reward =
      Utils::GetDropInfo(row.dropMainCfgId, hub::Role().Level(), tts, false, tts);
  auto number = [tts](int n) { return tts ? Number(n) : std::to_string(n); };
  // A row for a single place has a text of its own. For a range, maxRank goes in first and minRank
  // second, in label and speech alike, so the placeholders in both strings depend on this order.
  if (row.minRank == row.maxRank) {
    return tts ? Utils::GetTTSText(TTS_REWARD_MENU_TWO, {number(row.minRank), reward})
               : Utils::GetString(TTS_REWARD_MENU_TWO, {number(row.maxRank), reward});
  }
  const Utils::TextArgs args = {number(row.maxRank), number(row.minRank), reward};
  return tts ? Utils::GetTTSText(TTS_REWARD_MENU, args) : Utils::GetString(TTS_REWARD_MENU, args);
}

std::string BossPanel::timeText(const BossInfo& info) const {
  // Turns seconds after midnight into hours and minutes: 45000 gives 12 hours and 1800 / 60 = 30
  // minutes, while 43200 gives 12 hours and no minute part. Leftover seconds are dropped.
  auto clock = [](int t) {
    std::string text = Number(t / 3600) + Utils::GetTTSText(TTS_SHI);
    if (const int minute = t % 3600 / 60; minute > 0)
      text += Number(minute) + Utils::GetTTSText(TTS_FEN);
    return text;
  };
  return clock(info.startTime) + Utils::GetTTSText(TTS_TIME_MENU) + clock(info.endTime);
}

void BossPanel::RepeatTip() {
  // Setting the flag makes tips() speak the level's opening words again, as on entry.
  mFirstTime = true;
  tips();
}

void BossPanel::tips() {
  std::string text;
  const BossInfo* boss = selectedBoss();
  const cfg::BossCfg* row = boss ? cfg::BossCfg::Get(boss->bossCfgId) : nullptr;
  switch (mMenu) {
    case Menu::CaoZuoMenu: {
      if (mFirstTime) text += Utils::GetTTSText(TTS_CAOZUO_MENU);
      text += Utils::GetTTSText(mCaoZuoMenuList[static_cast<std::size_t>(mCaoZuoIndex)]) + ",";
      if (mCaoZuoIndex == static_cast<int>(CaoZuoMenu::Explain))
        text += hub::Activities().ActivityInfo(kActivityType);
      else if (mCaoZuoIndex == static_cast<int>(CaoZuoMenu::Introduce))
        text += hub::Guide().GetIntro(kExplainType);
      break;
    }
    case Menu::Menu: {
      // On entry the title is spoken with the page count and page. After a page turn the page
      // alone is told, and clearing the flag keeps it from being repeated at the next bar.
      if (mFirstTime) {
        text += Utils::GetTTSText(TTS_MENU) + ProjectUtils::GetPageTips(mPageNum, mPage);
      } else if (mFirstInPage) {
        text += ProjectUtils::GetPageTips(mPage);
        mFirstInPage = false;
      }
      if (const BossInfo* shown = bossAt(mMenuIndex + mPage * ListCol()))
        text += bossText(*shown, true);
      break;
    }
    case Menu::Info: {
      if (mFirstTime) text += Utils::GetTTSText(TTS_INFO_MENU);
      text += Utils::GetTTSText(mInfoMenuList[static_cast<std::size_t>(mInfoMenuIndex)]);
      // The boss can vanish while its info is open, when a new whole-state report leaves it out;
      // then the entry's name is all that is spoken.
      if (boss == nullptr) break;
      switch (static_cast<InfoMenu>(mInfoMenuIndex)) {
        case InfoMenu::Time:
          text += timeText(*boss);
          break;
        case InfoMenu::Level:
          if (row != nullptr)
            text +=
                Utils::GetTTSText(TTS_LEVEL_MENU, {Number(row->minLevel), Number(row->maxLevel)});
          break;
        case InfoMenu::Introduce:
          if (row != nullptr) text += Utils::GetTTSText(row->desc, row->descPinyin);
          break;
        // The reward and ranking entries add nothing to their name here; a double tap opens them.
        default:
          break;
      }
      break;
    }
    case Menu::Reward: {
      const int item = mRewardIndex + mPage * ListCol();
      if (item < static_cast<int>(mRankRewards.size()))
        text += rewardText(mRankRewards[static_cast<std::size_t>(item)], true);
      break;
    }
    case Menu::AtkRank: {
      // The role's own place comes once, ahead of the first bar; a rank below 1 means it is not
      // ranked.
      if (mFirstTime) {
        text += mMyRank < 1 ? Utils::GetTTSText(TTS_NO_RANK)
                            : Utils::GetTTSText(TTS_MY_RANK, {Number(mMyRank), Number(mMyHarm)});
      }
      const int item = mAtkRankIndex + mPage * ListCol();
      if (item < static_cast<int>(mBossRoleInfos.size())) {
        const BossRoleInfo& role = mBossRoleInfos[static_cast<std::size_t>(item)];
        text += Utils::GetTTSText(TTS_ATKRANK_MENU,
                                  {Number(item + 1), FighterName(role, true), Number(role.harm)});
      }
      break;
    }
    case Menu::OpenAtkRankIng:
      // Returns before SpeakTip, so the panel stays silent while the rank answer is awaited.
      return;
  }
  SpeakTip(text);
}

// --- Gestures ------------------------------------------------------------------------------

void BossPanel::OnTouchSelect(int index) {
  switch (mMenu) {
    case Menu::CaoZuoMenu:
      mCaoZuoIndex = index;
      break;
    case Menu::Info:
      mInfoMenuIndex = index;
      break;
    case Menu::Menu:
    case Menu::Reward:
    case Menu::AtkRank:
      listIndex() = index;
      break;
    case Menu::OpenAtkRankIng:
      return;
  }
  // Moving within a level drops the opening words from the prompt; entering a level or RepeatTip
  // brings them back.
  mFirstTime = false;
  tips();
}

void BossPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::CaoZuoMenu:
      Hide();
      break;
    case Menu::Menu:
      mFirstTime = true;
      toOperations();
      break;
    case Menu::Info:
      // A whole new state may have come meanwhile: the list is taken again.
      if (!toBossList()) {
        // toBossList has already said that there are no bosses and left the level as it was, so
        // the panel goes up to the operations menu instead.
        mFirstTime = true;
        toOperations();
      }
      break;
    case Menu::Reward:
    case Menu::AtkRank:
      toInfo();
      break;
    case Menu::OpenAtkRankIng:
      break;
  }
}

void BossPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::CaoZuoMenu:
      if (mCaoZuoIndex == static_cast<int>(CaoZuoMenu::BossIntroduce)) toBossList();
      break;
    case Menu::Menu:
      // The position in the whole list is stored because mPage is shared: opening rewards or the
      // ranking sets it to 0, after which index and page would no longer lead to this boss.
      mBossPos = mMenuIndex + mPage * ListCol();
      toInfo();
      break;
    case Menu::Info: {
      const BossInfo* boss = selectedBoss();
      if (boss == nullptr) break;
      if (mInfoMenuIndex == static_cast<int>(InfoMenu::Reward)) {
        const cfg::BossCfg* row = cfg::BossCfg::Get(boss->bossCfgId);
        if (row == nullptr || row->listRankReward.empty()) {
          Say(Utils::GetTTSText(TTS_NONE, {Utils::GetTTSText(TTS_REWARD)}));
          break;
        }
        mRankRewards = row->listRankReward;
        ShowBar();
        mMenu = Menu::Reward;
        mRewardIndex = 0;
        mPage = 0;
        fillInit(0);
        tips();
      } else if (mInfoMenuIndex == static_cast<int>(InfoMenu::AtkRank)) {
        // The ranking rows are already in the boss's record; the request below asks just for the
        // role's own place, which tips() speaks first.
        mBossRoleInfos = boss->listBossRoleInfo;
        if (mBossRoleInfos.empty()) {
          SpeakTip(Utils::GetTTSText(TTS_NOT_ATKRANK));
          break;
        }
        // The waiting level must be set before the request goes out, as OnMyRank drops an answer
        // that finds the panel on another level. Touches, double taps and page swipes do nothing
        // during the wait.
        mMenu = Menu::OpenAtkRankIng;
        HideBoth();
        StopTips();
        BossMgr::Instance().BossMyRank(boss->bossCfgId);
      }
      break;
    }
    default:
      break;
  }
}

// False means that no page was turned, either because the level has no pages or because TurnPage
// gave none; index, page and labels are then untouched.
bool BossPanel::OnSwipeLeft2Fingers() {
  if (mMenu != Menu::Menu && mMenu != Menu::Reward && mMenu != Menu::AtkRank) return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  mFirstInPage = true;
  listIndex() = 0;
  fillInit(0);
  tips();
  return true;
}

bool BossPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mMenu != Menu::Menu && mMenu != Menu::Reward && mMenu != Menu::AtkRank) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  listIndex() = 0;
  fillInit(0);
  // A one-finger swipe before the first bar: the list selects the page's last bar and speaks it
  // through its selection.
  if (twoFingers) tips();
  return true;
}

void BossPanel::OnMyRank(int, int rank, int harm) {
  // Only the answer this panel waits for opens the ranking.
  if (mMenu != Menu::OpenAtkRankIng) return;
  // Rank and damage are stored and mMenu is switched before filling and speaking: fillInit picks
  // the ranking rows by mMenu, and tips() opens with the role's own place.
  mMyRank = rank;
  mMyHarm = harm;
  mFirstTime = true;
  mMenu = Menu::AtkRank;
  ShowBar();
  mAtkRankIndex = 0;
  mPage = 0;
  fillInit(0);
  tips();
}
