/*
 * Runs a spoken menu as a small state machine held in mMenu: the paged list of activities, the
 * grid of actions for the selected one, and the states in which a child panel, a walk or a pending
 * cannibal entry has taken over. The list selection is mMenuIndex within mPage, the grid selection
 * is mCaoZuoIndex, and tips turns the current one into speech. A double tap in the grid leads to
 * DirectJoin or NavJoin, which leave through another panel or a notice. Later events or the next
 * onShow bring the list or the grid back, and onShow reads mMenu to decide which.
 */
#include "features/activities/ActivityPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/ActivityEnums.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "features/activities/ActivityManager.h"
#include "hub/CannibalEvent.h"
#include "hub/IActivities.h"
#include "hub/IChallenges.h"
#include "hub/IChapters.h"
#include "hub/IMinigames.h"
#include "hub/INavigation.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/ITraining.h"
#include "hub/MapEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

using State = ActivityManager::ActivityState;
using T = cfg::ActivityType;

ActivityManager& Mgr() {
  return ActivityManager::Instance();
}

int CellText(ActivityPanel::CaoZuoMenu cell) {
  using C = ActivityPanel::CaoZuoMenu;
  switch (cell) {
    case C::Explain:
      return ActivityPanel::TTS_EXPLAIN;
    case C::DirectJoin:
      return ActivityPanel::TTS_DIRECT_JOIN;
    case C::NavJoin:
      return ActivityPanel::TTS_NAV_JOIN;
    case C::HowToPlay:
      return ActivityPanel::TTS_HOW_TO_PLAY;
    case C::FactionBet:
      return ActivityPanel::TTS_FACTION_BET;
    case C::CannibalFormula:
      return ActivityPanel::TTS_CANNIBAL_FORMULA;
  }
  return 0;
}

std::string Times(int n) {
  return Utils::GetTTSText(ActivityPanel::TTS_RESIDUE_TIMES, {Utils::GetNumberTTSText(n)});
}

// Without progress for this loop the result is empty, so the list tip ends after the state.
// Otherwise the difference is spoken: 20 tasks with taskIndex 5 give 15.
std::string LoopLeft(int taskLoopCfgId) {
  const auto loop = hub::Tasks().TaskLoopProgress(taskLoopCfgId);
  return loop ? Times(loop->taskNum - loop->taskIndex) : std::string();
}

// An absent count adds nothing, while a count of 0 is still spoken as a number.
std::string ChapterLeft(int chapterCfgId) {
  const auto left = hub::Chapters().ChapterLeftTimes(chapterCfgId);
  return left ? Times(*left) : std::string();
}

// The role's school has its own NPC of the activity, or the activity has one.
bool HasNpc(const cfg::ActivityCfg& row) {
  const int menPai = hub::Role().MenPai();
  // Schools are numbered from 1 and the list from 0, so school 3 reads entry 2. A list too short,
  // a school outside 1 to 4 or an entry of 0 falls through to the activity's general NPC.
  if (menPai >= 1 && menPai <= 4 && static_cast<int>(row.listMenPaiNpcCfgId.size()) >= menPai &&
      row.listMenPaiNpcCfgId[static_cast<std::size_t>(menPai - 1)] > 0)
    return true;
  return row.npcCfgId > 0;
}

constexpr int kFormulaCannibal = 2;

}  // namespace

void ActivityPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void ActivityPanel::onInit() {
  InitMenuAndList();
}

int ActivityPanel::SelectedActivity() const {
  // The bar index counts within one page: with 10 rows a page, page 2 and bar 3 select entry 23.
  // Outside the list the answer is NULL_ rather than a read past the end.
  const int at = mMenuIndex + mPage * ListCol();
  if (at < 0 || at >= static_cast<int>(mMenuList.size())) return T::NULL_;
  return mMenuList[static_cast<std::size_t>(at)];
}

void ActivityPanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(MapEvent::OnNavigationFinishedStart, [this] { RestartTipCount(); });
  Join(MapEvent::OnNavigationFinishedEnd, [this] { OnNavigationFinishedEnd(); });
  // Cancel start only raises the flag; the grid is restored at cancel end. The flag keeps a finish
  // event that arrives afterwards from closing the panels.
  Join(MapEvent::OnNavigationCancelStart, [this] { mNavCanceled = true; });
  Join(MapEvent::OnNavigationCancelEnd, [this] { OnNavigationCancelEnd(); });
  Join(CannibalEvent::OnEnterPrepare, [this](int result) { OnEnterPrepare(result); });

  const bool fromChild = childView != nullptr;
  // mMenu still holds the state set before the child was opened. Bets and formulas leave the list,
  // page and bar untouched, so the grid is rebuilt for the same activity; a return from another
  // child goes on below and reloads the list.
  if (fromChild && (mMenu == Menu::CannibalFormula || mMenu == Menu::FactionBet)) {
    ShowCaoZuo(true);
    return;
  }
  // A list opened afresh names itself again, whatever the last showing had walked; back from an
  // activity's own panel it goes on without its name.
  if (!fromChild) mFristTime = true;
  if (!LoadList()) return;
  ShowList();
}

void ActivityPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// --- The list ----------------------------------------------------------------------------

bool ActivityPanel::LoadList() {
  Mgr().load();
  mMenuList = Mgr().GetActivityList();
  if (!mMenuList.empty()) return true;
  HideBoth();
  HideWhenSpoken("empty", Notice(TTS_NO_ACTIVITY));
  return false;
}

// Starts again at page 0, bar 0, whatever was selected before. The sorted list must be in
// mMenuList before fillInit, because SelectedActivity indexes the same vector the names are drawn
// from, and mMenu must be Menu before tips picks its text.
void ActivityPanel::ShowList() {
  ShowBar();
  mMenu = Menu::Menu;
  mPage = 0;
  mMenuIndex = 0;
  mMenuList = Mgr().SortedActivityList();
  fillInit(0);
  tips();
}

// Names keep the order of mMenuList, so a bar position maps back to its activity. The names of all
// pages are passed, not just the current one's, and the returned page count becomes the limit for
// the page swipes.
void ActivityPanel::fillInit(int index) {
  std::vector<std::string> names;
  names.reserve(mMenuList.size());
  for (int type : mMenuList) names.push_back(Mgr().getActivityName(type));
  mPageNum = FillListPage(names, mPage, index);
}

bool ActivityPanel::OnSwipeLeft2Fingers() {
  if (mMenu != Menu::Menu) return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  mFirstInPage = true;
  mMenuIndex = 0;
  fillInit(0);
  tips();
  return true;
}

bool ActivityPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mMenu != Menu::Menu) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  mMenuIndex = 0;
  fillInit(0);
  // The page turns either way, but it is announced only when twoFingers is set; otherwise the turn
  // is silent.
  if (twoFingers) tips();
  return true;
}

// --- The grid ----------------------------------------------------------------------------

void ActivityPanel::BuildCaoZuo() {
  mCaoZuoMenus.clear();
  const int type = SelectedActivity();
  const cfg::ActivityCfg* row = cfg::ActivityCfg::Get(type);
  mCaoZuoMenus.push_back(CaoZuoMenu::Explain);
  // Exactly one way of joining is offered: a walk when there is an NPC, else direct entry, which
  // is also the choice when the activity has no config row.
  mCaoZuoMenus.push_back(row && HasNpc(*row) ? CaoZuoMenu::NavJoin : CaoZuoMenu::DirectJoin);
  mCaoZuoMenus.push_back(CaoZuoMenu::HowToPlay);
  if (type == T::BangPaiLianSai) mCaoZuoMenus.push_back(CaoZuoMenu::FactionBet);
  if (type == T::ShiRenGu) mCaoZuoMenus.push_back(CaoZuoMenu::CannibalFormula);
  const int count = static_cast<int>(mCaoZuoMenus.size());
  // Three cells are pushed for any activity, so count - 1 is at least 2 and the clamp range is
  // valid.
  mCaoZuoIndex = std::clamp(mCaoZuoIndex, 0, count - 1);
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(count, mCaoZuoIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(CellText(mCaoZuoMenus[static_cast<std::size_t>(i)])));
}

void ActivityPanel::ShowCaoZuo(bool prompt) {
  ShowGrid();
  mMenu = Menu::CaoZuo;
  // Reset before BuildCaoZuo, which merely clamps the index it finds and would otherwise keep an
  // earlier cell.
  mCaoZuoIndex = 0;
  BuildCaoZuo();
  if (prompt) tips();
}

void ActivityPanel::RefuseThenGrid(int textId) {
  NoticeThen(textId, [this] { ShowCaoZuo(false); });
}

// True means the refusal has already been spoken, so a caller only has to return. Any team state
// other than NoTeam refuses.
bool ActivityPanel::TeamRefuses() {
  if (hub::Team().GetTeamState() == hub::ITeam::NoTeam) return false;
  Notice(TTS_IN_TEAM);
  return true;
}

void ActivityPanel::OpenActivityPanel(const std::string& name, const std::any& param,
                                      bool keepGrid) {
  if (!ViewManager::Name2Type(name)) {
    // Not built yet: said once for this action; the grid stays.
    engine::NotAvailable("ActivityPanel.OnDoubleTap", name);
    return;
  }
  // In EnterChildView touch, double tap and step back do nothing until onShow rebuilds the list.
  // With keepGrid mMenu stays on CaoZuo and this panel does not hide its grid.
  if (!keepGrid) {
    mMenu = Menu::EnterChildView;
    HideBoth();
  }
  ShowChildView(name, -1, param);
}

// Where an activity has both a team check and a condition of its own, the team check comes first,
// so a role in a team hears that reason even with no attempts left. Types without a case do
// nothing.
void ActivityPanel::DirectJoin(int type) {
  const cfg::ActivityCfg* row = cfg::ActivityCfg::Get(type);
  switch (type) {
    case T::HouShanShiKu:
      if (TeamRefuses()) return;
      if (hub::Training().LeftTime() > 0)
        OpenActivityPanel("TrainPanel");
      else
        Notice(TTS_YIWANCHENG);
      return;
    case T::XunMiZhiYin:
      if (!TeamRefuses()) OpenActivityPanel("MelodyPanel");
      return;
    case T::YinShiZuoDui:
      if (!TeamRefuses()) OpenActivityPanel("PoemPanel");
      return;
    case T::KeJu: {
      if (TeamRefuses()) return;
      const std::string name = Mgr().getActivityTTSName(type);
      switch (hub::Minigames().AnswerState()) {
        case 0:
          Notice(Utils::GetString(TTS_NO_OPEN, {name}), Utils::GetTTSText(TTS_NO_OPEN, {name}));
          return;
        case 1:
          // The current question is treated as counting from 1: with times at 20, question 20
          // still opens (19 < 20) and 21 is refused as done. A missing row is refused the same
          // way.
          if (row && hub::Minigames().CurQuestionNum() - 1 < row->times)
            OpenActivityPanel("AnswerPanel");
          else
            Notice(TTS_YIWANCHENG);
          return;
        case 2:
          Notice(Utils::GetString(TTS_OVER, {name}), Utils::GetTTSText(TTS_OVER, {name}));
          return;
        default:
          OpenActivityPanel("AnswerPanel");
          return;
      }
    }
    case T::MingXiangXiuLian:
      if (TeamRefuses()) return;
      if (hub::Activities().RecallLeftTimes() > 0)
        OpenActivityPanel("RecallPanel");
      else
        Notice(TTS_YIWANCHENG);
      return;
    case T::MenPaiTiaoZhan:
      if (!TeamRefuses()) OpenActivityPanel("LadderPanel");
      return;
    case T::YuZhuLin:
      OpenActivityPanel("GrabPanel");
      return;
    case T::XueZhanDaoDi:
      if (TeamRefuses()) return;
      if (hub::Pvp().BloodyIsOpen())
        OpenActivityPanel("BloodyPanel");
      else
        Notice(TTS_WEIKAISHI);
      return;
    case T::JingYingBoss:
      if (!TeamRefuses()) OpenActivityPanel("BossPanel");
      return;
    case T::WenQuan:
      if (TeamRefuses()) return;
      if (Mgr().GetActivityState(type) == State::YiKaiShi)
        OpenActivityPanel("HotSpringPanel");
      else
        Notice(TTS_WEIKAISHI);
      return;
    case T::ShiRenGu: {
      using Ch = hub::IChallenges;
      switch (hub::Challenges().CannibalStatus()) {
        case Ch::CannibalNotToday:
          Notice(TTS_NO_CANNIBAL);
          return;
        case Ch::CannibalNotOpen: {
          const std::int64_t open = hub::Challenges().CannibalOpenTime();
          Notice(Utils::GetString(TTS_NO_OPEN_TIME,
                                  {Utils::GetOneTimeWithTimeZone(open, false, true)}),
                 Utils::GetTTSText(TTS_NO_OPEN_TIME,
                                   {Utils::GetOneTimeWithTimeZone(open, true, true)}));
          return;
        }
        case Ch::CannibalPrepare:
          // Setting the state and hiding the grid must come before the request: a refusal brings
          // the grid back, and hiding it afterwards would undo that.
          mMenu = Menu::EnterPrepare;
          HideBoth();
          // Refused here, nothing asked: while preparing the one local refusal is a team
          // member's, said as the server's answer would say it before the grid comes back.
          if (!hub::Challenges().CannibalEnterPrepare()) RefuseThenGrid(TTS_IN_TEAM);
          return;
        case Ch::CannibalContest:
          Notice(TTS_YIGUO);
          return;
        case Ch::CannibalFinished:
          Notice(TTS_CANNIBAL_OVER);
          return;
        default:
          engine::Log::Error("[ActivityPanel.DirectJoin] wrong cannibal status");
          return;
      }
    }
    case T::LiLianZhiTa:
      if (!TeamRefuses()) OpenActivityPanel("TowerPanel", true);
      return;
    case T::QuanFuZhengBaSai:
      // The first true is the parameter handed to the child panel, the second is keepGrid.
      // TowerPanel and BuddyTowerPanel get only the first, so the grid is hidden for them.
      OpenActivityPanel("AllServerFightPanel", true, true);
      return;
    case T::BuddyTower:
      if (!TeamRefuses()) OpenActivityPanel("BuddyTowerPanel", true);
      return;
    case T::SpouseZhengBaSai:
      OpenActivityPanel("SpouseFightPanel", true, true);
      return;
    case T::Attack:
      OpenActivityPanel("AttackMatchPanel", true, true);
      return;
    case T::NewTower:
      if (hub::Challenges().IsNewTowerMaxFloor())
        Say(Utils::GetTTSText(TTS_NEWTOWER_HAS_MAX_FLOOR));
      else
        OpenActivityPanel("NewTowerPanel", true, true);
      return;
    default:
      return;
  }
}

void ActivityPanel::NavJoin(int type) {
  // These three are the task loops whose remainder comes from LoopLeft. Once complete they are
  // refused before a walk starts; other types go to the navigation whatever their state.
  const bool loop =
      type == T::ShiMenGongXian || type == T::BangPaiGongXian || type == T::ChuangWangBaoZang;
  if (loop && Mgr().GetActivityState(type) == State::YiWanCheng) {
    Notice(TTS_ACTIVITY_OVER);
    return;
  }
  // Cleared for each new walk; a flag left from an earlier cancelled one would make
  // OnNavigationFinishedEnd ignore this arrival.
  mNavCanceled = false;
  // The navigation walks to the school's own NPC first, else to the activity's; a refusal is
  // spoken by it.
  const hub::NavData nav = hub::Navigation().NavigateActivity(type);
  if (!nav.canNav) return;
  // Both navigation end handlers act only in this state, so it marks the walk as this panel's own.
  mMenu = Menu::TaskNavigation;
  HideBoth();
  ViewManager::GetInstance().ShowView(std::string("NavigationPanel"), -1, nav, false, true);
}

void ActivityPanel::OnEnterPrepare(int result) {
  switch (result) {
    case 0:
      ProjectUtils::CloseAllPanel(this, false, false);
      return;
    case 1:
      RefuseThenGrid(TTS_IN_TEAM);
      return;
    case 2:
      RefuseThenGrid(TTS_MEMBER_NOT_FUNCTION);
      return;
    case 3:
      RefuseThenGrid(TTS_CANNIBAL_OVER);
      return;
    default:
      return;
  }
}

void ActivityPanel::OnNavigationFinishedEnd() {
  // A walk not started from this panel, or a finish that follows a cancel, must not close every
  // panel.
  if (mMenu != Menu::TaskNavigation || mNavCanceled) return;
  ProjectUtils::CloseAllPanel(nullptr, false, false);
}

void ActivityPanel::OnNavigationCancelEnd() {
  if (mMenu != Menu::TaskNavigation) return;
  // The grid is brought back here without going through onShow, so the hold on the role is taken
  // again.
  HoldRoleControl();
  ShowCaoZuo(true);
}

// --- Speech ------------------------------------------------------------------------------

std::string ActivityPanel::Remainder(int type) const {
  using C = cfg::Consts;
  // ListTip appends the result directly after the state, so an empty string means nothing is said
  // of a remainder. It asks only for WeiWanCheng and YiKaiShi.
  switch (type) {
    case T::HouShanShiKu:
      return Utils::GetTTSText(TTS_HOUSHANSHIKU_TIME,
                               {Utils::SecondToTime(hub::Training().LeftTime(), true, false)});
    case T::ShiMenGongXian: {
      const cfg::MenPaiCfg* school = cfg::MenPaiCfg::Get(hub::Role().MenPai());
      return school ? LoopLeft(school->taskLoopCfgId) : std::string();
    }
    case T::KeJu: {
      const cfg::ActivityCfg* row = cfg::ActivityCfg::Get(T::KeJu);
      if (row == nullptr) return {};
      // The current question still counts as left: with times at 20 and question 5 current, 20 - 5
      // + 1 gives 16.
      return Utils::GetTTSText(
          TTS_KEJI_TIMES,
          {Utils::GetNumberTTSText(row->times - hub::Minigames().CurQuestionNum() + 1)});
    }
    case T::MingXiangXiuLian:
      return Times(hub::Activities().RecallLeftTimes());
    case T::MenPaiTiaoZhan:
      return Times(hub::Pvp().LadderTimes());
    case T::YeLangKu:
      return ChapterLeft(C::CHAPTER_CFG_ID_WOLF_CAVE);
    case T::KaiZongDaDian:
      return ChapterLeft(C::CHAPTER_CFG_ID_SET_UP_MENPAI);
    case T::JinFuDaZhan:
      return ChapterLeft(C::CHAPTER_CFG_ID_KING_HOUSE);
    case T::ShaMoLvZhou:
      return ChapterLeft(C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou);
    case T::JingZhongHuanJing:
      return ChapterLeft(C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing);
    case T::FuQiFuBen:
      return ChapterLeft(C::CHAPTER_CFG_ID_FuQi_UP_FuBen);
    case T::YuZhuLin:
      return Times(hub::Challenges().GrabTotalRewardTimes() - hub::Challenges().GrabRewardTimes());
    case T::BangPaiGongXian:
      return LoopLeft(C::TASK_LOOP_CFG_ID_FACTION);
    case T::ChuangWangBaoZang:
      return LoopLeft(C::TASK_LOOP_CFG_ID_TREASURE_MAP);
    case T::WenQuan: {
      const int left = hub::Activities().SpringLeftTime();
      if (left < 1) return Utils::GetTTSText(TTS_NO_LEFT_REWARD_TIME);
      return Utils::GetTTSText(TTS_LEFT_REWARD_TIME, {Utils::SecondToTime(left, true, false)});
    }
    case T::LiLianZhiTa:
      return Times(hub::Challenges().TowerLeftChallengeTimes());
    default:
      return {};
  }
}

std::string ActivityPanel::ListTip() {
  std::string text;
  // The menu title wins over the page announcement. mFristTime is not cleared here but by the next
  // touch, so until then each list tip carries the title; mFirstInPage is used up once its
  // announcement is made.
  if (mFristTime) {
    text = Utils::GetTTSText(TTS_MENU);
  } else if (mFirstInPage) {
    mFirstInPage = false;
    text = ProjectUtils::GetPageTips(mPage);
  }
  const int type = SelectedActivity();
  text += Mgr().getActivityTTSName(type) + ",";
  switch (Mgr().GetActivityState(type)) {
    case State::WeiWanCheng:
      text += Utils::GetTTSText(TTS_WEIWANCHENG) + Remainder(type);
      break;
    case State::WeiKaiShi:
      text += Utils::GetTTSText(TTS_WEIKAISHI);
      break;
    case State::YiWanCheng:
      text += Utils::GetTTSText(TTS_YIWANCHENG);
      break;
    case State::YiJieShu:
      text += Utils::GetTTSText(TTS_YIJIESHU);
      break;
    case State::YiKaiShi:
      text += Utils::GetTTSText(TTS_JINXINGZHONG) + Remainder(type);
      break;
    case State::Error:
      break;
  }
  return text;
}

std::string ActivityPanel::CaoZuoTip() {
  if (mCaoZuoIndex < 0 || mCaoZuoIndex >= static_cast<int>(mCaoZuoMenus.size())) return {};
  const CaoZuoMenu cell = mCaoZuoMenus[static_cast<std::size_t>(mCaoZuoIndex)];
  std::string text = Utils::GetTTSText(CellText(cell)) + ",";
  if (cell == CaoZuoMenu::Explain) text += Mgr().getInfo(SelectedActivity());
  if (cell == CaoZuoMenu::HowToPlay) text += Mgr().getHowToPlay(SelectedActivity());
  return text;
}

void ActivityPanel::tips() {
  if (mMenu == Menu::Menu)
    SpeakTip(ListTip());
  else if (mMenu == Menu::CaoZuo)
    SpeakTip(CaoZuoTip());
}

void ActivityPanel::RepeatTip() {
  mFristTime = true;
  tips();
}

// --- Gestures ----------------------------------------------------------------------------

void ActivityPanel::OnTouchSelect(int index) {
  // Cleared before the tip below, so moving along the list no longer repeats the title. For the
  // list the index is relative to the page, for the grid it is the cell itself.
  mFristTime = false;
  if (mMenu == Menu::Menu)
    mMenuIndex = index;
  else if (mMenu == Menu::CaoZuo)
    mCaoZuoIndex = index;
  else
    return;
  tips();
}

void ActivityPanel::OnDoubleTap() {
  if (mMenu == Menu::Menu) {
    ShowCaoZuo(true);
    return;
  }
  if (mMenu != Menu::CaoZuo) return;
  if (mCaoZuoIndex < 0 || mCaoZuoIndex >= static_cast<int>(mCaoZuoMenus.size())) return;
  const int type = SelectedActivity();
  switch (mCaoZuoMenus[static_cast<std::size_t>(mCaoZuoIndex)]) {
    case CaoZuoMenu::DirectJoin:
      DirectJoin(type);
      return;
    case CaoZuoMenu::NavJoin:
      NavJoin(type);
      return;
    case CaoZuoMenu::FactionBet:
      if (!ViewManager::Name2Type("FactionBetPanel")) {
        engine::NotAvailable("ActivityPanel.OnDoubleTap", "FactionBetPanel");
        return;
      }
      // Not opened through OpenActivityPanel, which would set EnterChildView: this state, like
      // CannibalFormula below, is what makes onShow return to the grid instead of the list.
      mMenu = Menu::FactionBet;
      ShowChildView("FactionBetPanel");
      return;
    case CaoZuoMenu::CannibalFormula:
      if (!ViewManager::Name2Type("FormulaPanel")) {
        engine::NotAvailable("ActivityPanel.OnDoubleTap", "FormulaPanel");
        return;
      }
      mMenu = Menu::CannibalFormula;
      ShowChildView("FormulaPanel", -1, kFormulaCannibal);
      return;
    case CaoZuoMenu::Explain:
    case CaoZuoMenu::HowToPlay:
      return;
  }
}

void ActivityPanel::OnStepBack() {
  // Goes back one level at a time: the list closes the panel, the grid gives way to the list at
  // its start. In other states the step is ignored, and their own events lead out.
  if (mMenu == Menu::Menu) {
    Hide();
  } else if (mMenu == Menu::CaoZuo) {
    mMenuList = Mgr().GetActivityList();
    ShowList();
  }
}

void ActivityPanel::OnSwipeDown() {
  // A walk under way is not cut short by a swipe.
  if (mMenu == Menu::TaskNavigation) return;
  SpokenPanel::OnSwipeDown();
}
