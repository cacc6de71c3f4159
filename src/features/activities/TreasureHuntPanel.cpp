/*
 * Runs the treasure hunt as a spoken menu whose state, mMenu, decides what a touch, double tap,
 * page turn or step back does. Opening the hunt and asking for the ranking only send a request;
 * the screen changes when the manager's event arrives. A draw goes from Start through DrawWait and
 * DrawIng, then back to Start, or to DrawNext when the round was renewed. Lists are built whole,
 * as matching shown and spoken texts, before showList pages through them.
 */
#include "features/activities/TreasureHuntPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/ActivityTables.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "features/activities/ActivityMsg.h"
#include "features/activities/TreasureHuntMgr.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "login/OnlineEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using activity::msg::SGetTreasureHuntRank;
using activity::msg::STreasureHuntDraw;

namespace {

constexpr int kTopCells[] = {TreasureHuntPanel::TTS_START_HUNT, TreasureHuntPanel::TTS_HUNT_RANK,
                             TreasureHuntPanel::TTS_RANK_REWARD, TreasureHuntPanel::TTS_EXPLAIN};

// An index outside the list gives an empty string, so an empty list or a stale index is harmless
// to the callers.
std::string At(const std::vector<std::string>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(i)];
}

// Numbers come in two forms: digits for labels, and words from Utils for speech.
std::string Num(std::int64_t n) {
  return std::to_string(n);
}
std::string Spelled(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

}  // namespace

void TreasureHuntPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  // These three may be missing from the view: later code tests each one before using it.
  m_special = Owner().Find("m_special");
  m_specialLabel = Owner().Find("m_special/txt_Label");
  m_specialInfo = Owner().Find("m_special/txt_info");
  ViewManager::GetInstance().addView(this);
}

void TreasureHuntPanel::onInit() {
  InitMenuAndList();
}

void TreasureHuntPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  // The callbacks return whether the page really turned.
  JoinListPages([this] { return turnPage(1); }, [this](bool) { return turnPage(-1); });
  Join(TreasureHuntEvent::OnSGetActivityTreasureHunt, [this] { OnOpened(); });
  Join(TreasureHuntEvent::OnSTreasureHuntDraw, [this](const STreasureHuntDraw& m) { OnDrawn(m); });
  Join(TreasureHuntEvent::OnSGetTreasureHuntRank,
       [this](const SGetTreasureHuntRank& m) { OnRank(m); });
  // The connection gave the awaited result up (it closes the panels): nothing waits any more.
  Join(OnlineEvent::OnReplyWaitGaveUp, [this](const std::set<std::int32_t>& awaited) {
    // Both tests matter: another request's lost reply must not move the panel, and without
    // showStart it would stay in DrawWait, where double taps and step back do nothing.
    if (mMenu == Menu::DrawWait && awaited.count(STreasureHuntDraw::TYPE) != 0) showStart();
  });
  mMenuTypeIndex = 0;
  showMenu();
}

void TreasureHuntPanel::onHide(ui::ViewType) {
  // Drops what onShow joined; otherwise the next onShow would join a second time and callbacks
  // would run twice.
  LeaveAll();
}

// The one place that ties a state to its list. showList, tips and OnTouchSelect use the result
// unchecked in the list states, so a new list state needs a case here as well.
TreasureHuntPanel::List* TreasureHuntPanel::list() {
  switch (mMenu) {
    case Menu::AllReward:
      return &mRewardList;
    case Menu::Rank:
      return &mRankList;
    case Menu::RankReward:
      return &mRankRewardList;
    default:
      return nullptr;
  }
}

const TreasureHuntPanel::List* TreasureHuntPanel::list() const {
  return const_cast<TreasureHuntPanel*>(this)->list();
}

const std::vector<std::string>& TreasureHuntPanel::ListTxt() const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::vector<std::string> kNone;
  const List* l = list();
  return l != nullptr ? l->txt : kNone;
}

void TreasureHuntPanel::showMenu() {
  mMenu = Menu::Menu;
  ShowGrid();
  if (m_special) m_special->SetActive(false);
  if (mTouchMenu != nullptr) {
    // mMenuTypeIndex is kept, so coming back from a list lands on the cell that opened it.
    mTouchMenu->Init(static_cast<int>(std::size(kTopCells)), mMenuTypeIndex, TTS_MENU_LEVEL);
    for (int i = 0; i < static_cast<int>(std::size(kTopCells)); ++i)
      mTouchMenu->SetLabel(i, Utils::GetString(kTopCells[i]));
  }
  tips();
}

void TreasureHuntPanel::showStart() {
  mMenu = Menu::Start;
  ShowGrid();
  if (m_special) m_special->SetActive(false);
  // Both names stay empty when the activity or its cost item has no row; the draw cell is still
  // shown.
  std::string item, itemTts;
  if (mActivityBaseInfoCfg != nullptr) {
    if (const cfg::ItemCfg* row = cfg::ItemCfg::Get(mActivityBaseInfoCfg->costItemId)) {
      item = row->name;
      itemTts = Utils::GetTTSText(row->name, row->namePinyin);
    }
  }
  const int round = TreasureHuntMgr::Instance().RoundsCount;
  mStartTypeTxt = {Utils::GetString(TTS_CUR_ROUND_COUNT, {Num(round)}),
                   Utils::GetString(TTS_START_DRAW, {item}), Utils::GetString(TTS_CHECK_CUR_REWARD),
                   Utils::GetString(TTS_CHECK_ALL_REWARD)};
  // Same order as mStartTypeTxt and as StartType: one index picks the label, the speech and the
  // action.
  mStartTypeTts = {Utils::GetTTSText(TTS_CUR_ROUND_COUNT, {Spelled(round)}),
                   Utils::GetTTSText(TTS_START_DRAW, {itemTts}),
                   Utils::GetTTSText(TTS_CHECK_CUR_REWARD),
                   Utils::GetTTSText(TTS_CHECK_ALL_REWARD)};
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(static_cast<int>(mStartTypeTxt.size()), mStartTypeIndex, TTS_MENU_LEVEL);
    for (int i = 0; i < static_cast<int>(mStartTypeTxt.size()); ++i)
      mTouchMenu->SetLabel(i, mStartTypeTxt[static_cast<std::size_t>(i)]);
  }
  tips();
}

// The state is set first because list() depends on it. The caller must have filled that list
// already and pass a list state, or list() returns null here.
void TreasureHuntPanel::showList(Menu state) {
  mMenu = state;
  mPage = 0;
  mFirstInPage = true;
  list()->index = 0;
  ShowBar();
  if (m_special) m_special->SetActive(false);
  fillList();
  tips();
}

void TreasureHuntPanel::fillList() {
  const List* l = list();
  if (l == nullptr) return;
  // The returned page count is the upper bound that turnPage checks.
  mPageNum = FillListPage(l->txt, mPage, l->index);
}

void TreasureHuntPanel::tips() {
  switch (mMenu) {
    case Menu::Menu:
      SpeakTip(Utils::GetTTSText(kTopCells[std::clamp(mMenuTypeIndex, 0, 3)]));
      return;
    case Menu::Start:
      SpeakTip(At(mStartTypeTts, mStartTypeIndex));
      return;
    case Menu::DrawNext:
      // Names the round before the stored one: RoundsCount 3 speaks 2. The max keeps a count of 0
      // from giving -1.
      SpeakTip(Utils::GetTTSText(
          TTS_REFRESH_HUNT, {Spelled(std::max(0, TreasureHuntMgr::Instance().RoundsCount - 1))}));
      return;
    case Menu::AllReward:
    case Menu::Rank:
    case Menu::RankReward: {
      const List* l = list();
      std::string text;
      // The page is announced once, on its first tip; later moves within it speak only the row.
      if (mFirstInPage) {
        text = ProjectUtils::GetPageTips(mPage);
        mFirstInPage = false;
      }
      // The index counts within the page. With 5 rows a page, page 2 and index 3 give entry 2 * 5
      // + 3 = 13.
      text += At(l->tts, mPage * ListCol() + l->index);
      SpeakTip(text);
      return;
    }
    // Silent while a draw is awaited or its result is being told, so a touch then adds no speech.
    case Menu::DrawIng:
    case Menu::DrawWait:
      return;
  }
}

void TreasureHuntPanel::OnTouchSelect(int index) {
  switch (mMenu) {
    case Menu::Menu:
      mMenuTypeIndex = index;
      break;
    case Menu::Start:
      mStartTypeIndex = index;
      break;
    case Menu::AllReward:
    case Menu::Rank:
    case Menu::RankReward:
      list()->index = index;
      break;
    default:
      break;
  }
  // In DrawNext a touch selects nothing and just repeats the finished-round line.
  tips();
}

void TreasureHuntPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu:
      onMenuDoubleTap();
      return;
    case Menu::Start:
      onStartDoubleTap();
      return;
    case Menu::DrawNext:
      if (mActivityBaseInfoCfg != nullptr)
        ProjectUtils::PlayAudio(mActivityBaseInfoCfg->nextDrawAudio);
      // Goes to the menu, not to Start, so the hunt is entered again through a new request for its
      // state.
      showMenu();
      return;
    default:
      return;
  }
}

void TreasureHuntPanel::onMenuDoubleTap() {
  switch (static_cast<MenuType>(std::clamp(mMenuTypeIndex, 0, 3))) {
    case MenuType::Start:
      // The state stays Menu until OnOpened. If the hunt is closed no event comes, and the player
      // remains here.
      TreasureHuntMgr::Instance().GetActivityTreasureHunt();
      return;
    case MenuType::Rank:
      TreasureHuntMgr::Instance().GetTreasureHuntRank();
      return;
    case MenuType::RankReward: {
      // Built from the config table alone, without a request. Assigning a fresh list drops the
      // rows of an earlier visit.
      mRankRewardList = {};
      const int level = hub::Role().Level();
      if (const auto* rows = cfg::TreasureHuntingRankCfg::GetAllList()) {
        for (const auto& row : *rows) {
          const cfg::RankReward& r = row->rankReward;
          std::string head, headTts;
          // Ranks 1 to 1 are worded as a single place, ranks 4 to 10 as a range.
          if (r.minRank == r.maxRank) {
            head = Utils::GetString(TTS_RANK_ONE, {Num(r.minRank)});
            headTts = Utils::GetTTSText(TTS_RANK_ONE, {Spelled(r.minRank)});
          } else {
            head = Utils::GetString(TTS_RANK_TWO, {Num(r.minRank), Num(r.maxRank)});
            headTts = Utils::GetTTSText(TTS_RANK_TWO, {Spelled(r.minRank), Spelled(r.maxRank)});
          }
          mRankRewardList.txt.push_back(
              head +
              Utils::GetString(TTS_RANK_REWARD_INFO,
                               {Utils::GetDropInfo(r.dropMainCfgId, level, false, false, true)}));
          mRankRewardList.tts.push_back(
              headTts +
              Utils::GetTTSText(TTS_RANK_REWARD_INFO,
                                {Utils::GetDropInfo(r.dropMainCfgId, level, true, false, true)}));
        }
      }
      showList(Menu::RankReward);
      return;
    }
    case MenuType::Explain:
      SpeakTip(Utils::GetTTSText(TTS_EXPLAIN_INFO));
      return;
  }
}

void TreasureHuntPanel::onStartDoubleTap() {
  TreasureHuntMgr& mgr = TreasureHuntMgr::Instance();
  switch (static_cast<StartType>(std::clamp(mStartTypeIndex, 0, 3))) {
    case StartType::CurRound:
      return;
    case StartType::Draw: {
      // A missing activity row counts as being unable to pay, so no draw is sent without a known
      // cost.
      if (mActivityBaseInfoCfg == nullptr ||
          hub::Bag().GetItemNum(mActivityBaseInfoCfg->costItemId) <
              static_cast<std::int64_t>(mActivityBaseInfoCfg->costItemNum)) {
        SpeakTip(Utils::GetTTSText(TTS_NO_ITEM));
        return;
      }
      // Set before sending: a second double tap finds DrawWait and is ignored, so it cannot ask
      // for another draw.
      mMenu = Menu::DrawWait;
      mgr.TreasureHuntDraw();
      return;
    }
    case StartType::CheckCur: {
      const auto left = mgr.GetLeftRewardDic();
      // The text is empty when the round has no rows, when all is drawn out, or when none of the
      // items is known; all three get the same answer.
      const std::string s = left ? rewardText(*left, true) : std::string{};
      SpeakTip(s.empty() ? Utils::GetTTSText(TTS_NO_LEFT_REWARD)
                         : Utils::GetTTSText(TTS_LEFT_REWARD, {s}));
      return;
    }
    case StartType::CheckAll: {
      const auto all = mgr.GetAllRewadDic();
      if (all.empty()) {
        SpeakTip(Utils::GetTTSText(TTS_NO_REWARD));
        return;
      }
      mRewardList = {};
      for (const auto& [round, items] : all) {
        // With MaxRoundsCount 5, rounds 1 to 4 use the ordinary wording and round 5 the one for
        // the last round.
        const int id = round < mgr.MaxRoundsCount ? TTS_REWARD_INFO : TTS_REWAD_MAX_INFO;
        mRewardList.txt.push_back(Utils::GetString(id, {Num(round), rewardText(items, false)}));
        mRewardList.tts.push_back(Utils::GetTTSText(id, {Spelled(round), rewardText(items, true)}));
      }
      showList(Menu::AllReward);
      return;
    }
  }
}

std::string TreasureHuntPanel::rewardText(const Items& items, bool isTts) {
  std::string out;
  for (const auto& [id, count] : items) {
    const cfg::ItemCfg* row = cfg::ItemCfg::Get(id);
    // An unknown item is logged and left out, so the text can be empty even when items is not.
    if (row == nullptr) {
      engine::Log::Error("[TreasureHuntPanel.rewardText] no item " + std::to_string(id));
      continue;
    }
    out +=
        isTts ? Utils::GetTTSText(TTS_NUM_ITEM,
                                  {Spelled(count), Utils::GetTTSText(row->name, row->namePinyin)}) +
                    ","
              : Utils::GetString(TTS_NUM_ITEM, {Num(count), row->name}) + ",\n";
  }
  return out;
}

void TreasureHuntPanel::OnOpened() {
  mActivityBaseInfoCfg =
      cfg::ActivityBaseInfoCfg::Get(TreasureHuntMgr::Instance().TreasureActivityId);
  // Start is shown even without the row, but then a draw is refused.
  if (mActivityBaseInfoCfg == nullptr)
    engine::Log::Error("[TreasureHuntPanel.OnOpened] no activity " +
                       std::to_string(TreasureHuntMgr::Instance().TreasureActivityId));
  mStartTypeIndex = 0;
  showStart();
}

void TreasureHuntPanel::OnDrawn(const STreasureHuntDraw& msg) {
  // Set before anything is spoken, so double taps and step back are ignored until afterDraw
  // chooses the next state.
  mMenu = Menu::DrawIng;
  HideBoth();
  Items items;
  // A reward string that gives no dictionary leaves items empty, which is handled below.
  if (const auto dic = Utils::GetArrayStringToDic(msg.rewardItem))
    for (const auto& [id, count] : *dic) items.emplace_back(id, count);
  // Copied out because the callback runs after the speech, when the message reference may no
  // longer be valid.
  const bool refresh = msg.refresh;
  const int rounds = msg.roundsCount;
  if (items.empty()) {
    // Nothing to say of the prize: the round goes on as after a spoken result.
    engine::Log::Error("[TreasureHuntPnael]mDicItem is error");
    afterDraw(refresh, rounds);
    return;
  }
  const std::string shown = Utils::GetString(TTS_GAIN) + "\n" + rewardText(items, false);
  std::string spoken = Utils::GetTTSText(TTS_GAIN) + "," + rewardText(items, true);
  if (msg.isSpecialReward) {
    if (mActivityBaseInfoCfg) ProjectUtils::PlayAudio(mActivityBaseInfoCfg->specialAudio);
    if (m_special) m_special->SetActive(true);
    if (m_specialLabel) SetLabelText(m_specialLabel, Utils::GetString(TTS_SPECIAL_REWARD));
    if (m_specialInfo) SetLabelText(m_specialInfo, shown);
    // Put in front, so the special announcement is heard before the prize itself.
    spoken = Utils::GetTTSText(TTS_SPECIAL_REWARD) + spoken;
  } else if (mActivityBaseInfoCfg) {
    ProjectUtils::PlayAudio(mActivityBaseInfoCfg->ordinaryAudio);
  }
  // A refused result speech ends at once, so the round goes on then too.
  ThenWhileShown(Say(spoken), [this, refresh, rounds] { afterDraw(refresh, rounds); });
}

// The label takes the round from the reply, while tips reads it from the manager. They agree
// because the manager stores the reply before raising the event.
void TreasureHuntPanel::afterDraw(bool refresh, int roundsCount) {
  if (refresh) {
    if (m_specialInfo)
      SetLabelText(m_specialInfo,
                   Utils::GetString(TTS_REFRESH_HUNT, {Num(std::max(0, roundsCount - 1))}));
    mMenu = Menu::DrawNext;
    tips();
    return;
  }
  // The round was not renewed, so the cells showStart built are shown again as they are, with the
  // same one selected.
  mMenu = Menu::Start;
  ShowGrid();
  tips();
}

void TreasureHuntPanel::OnRank(const SGetTreasureHuntRank& msg) {
  mRankList = {};
  for (std::size_t i = 0; i < msg.rankList.size(); ++i) {
    const auto& e = msg.rankList[i];
    // The rank is the position in the reply, counted from 1, so the list's order is taken as the
    // ranking.
    const auto rank = static_cast<std::int64_t>(i) + 1;
    mRankList.txt.push_back(Utils::GetString(TTS_RANK_INFO, {Num(rank), e.roleName, Num(e.score)}));
    // A name is the other player's choice: spoken as text, never as a sound marker.
    mRankList.tts.push_back(Utils::GetTTSText(
        TTS_RANK_INFO,
        {Spelled(rank),
         engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(e.roleName, e.roleNamePinYin)),
         Spelled(e.score)}));
  }
  showList(Menu::Rank);
}

bool TreasureHuntPanel::turnPage(int step) {
  List* l = list();
  if (l == nullptr) return false;
  const int page = mPage + step;
  // Pages count from 0: with mPageNum 3, a step forward from page 2 gives 3 and is refused. A
  // refused step leaves page and index untouched.
  if (page >= mPageNum) {
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  if (page < 0) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  mPage = page;
  // Makes tips announce the new page before its first row.
  mFirstInPage = true;
  l->index = 0;
  fillList();
  tips();
  return true;
}

void TreasureHuntPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::Start:
    case Menu::Rank:
    case Menu::RankReward:
      showMenu();
      return;
    // The prize list was opened from Start, so it returns there; the two rank lists return to the
    // menu.
    case Menu::AllReward:
      showStart();
      return;
    // Step back does nothing in the draw states and in DrawNext; DrawNext is left by a double tap.
    default:
      return;
  }
}

void TreasureHuntPanel::OnSwipeDown() {
  // A renewed round is heard out before the panel goes.
  if (mMenu == Menu::DrawNext) return;
  SpokenPanel::OnSwipeDown();
}
