/*
 * Drives a spoken, gesture-operated menu as a state machine over mMenu: the stage decides which
 * index a selection writes, what a double tap does and where a step back leads. Showing the panel
 * joins the gestures and the buddy events, then either resumes after a child panel or enters a
 * stage through StartAt. The list stages share mPage and, apart from BuddyStar, mBuddyCfgIdList,
 * so the stage, list and page are set before anything is drawn. The usual order is fillbuddyList,
 * which corrects page and selection, then fillBuddyInfo, then tips. While mAwaiting is set, double
 * taps and the way back are ignored.
 */
#include "features/buddies/BuddyPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "app/Utils.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/buddies/BuddyMgr.h"
#include "hub/BuddyEvent.h"
#include "hub/IGuide.h"
#include "hub/ITeam.h"
#include "shell/HintController.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GFeatureBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace buddies {

namespace {

using M = BuddyPanel::Menu;

BuddyMgr& Mgr() {
  return BuddyMgr::Instance();
}

// The opening parameter: a stage (or its integer); none opens the main menu.
std::optional<M> StageOf(const std::any& param) {
  if (!param.has_value()) return std::nullopt;
  // Stays -1 when the parameter is of another type, so that case fails the same range check as a
  // bad number.
  int stage = -1;
  if (const int* i = std::any_cast<int>(&param))
    stage = *i;
  else if (const auto* m = std::any_cast<M>(&param))
    stage = static_cast<int>(*m);
  // NoDouble is the last Menu value, 20: 0 to 20 pass, while -1 and 21 are logged and treated like
  // no parameter. A stage added after NoDouble must move this bound.
  if (stage < 0 || stage > static_cast<int>(M::NoDouble)) {
    engine::Log::Error("[BuddyPanel.onShow] the parameter is no stage");
    return std::nullopt;
  }
  return static_cast<M>(stage);
}

bool InTeam() {
  return hub::Team().GetTeamState() != hub::ITeam::NoTeam;
}

// The catalogue: every buddy of the table in the buddies' order.
std::vector<int> AllBuddies() {
  std::vector<int> ids;
  if (const auto* rows = cfg::BuddyCfg::GetAllList())
    for (const auto& row : *rows) ids.push_back(row->id);
  // CompareBuddies is a three-way comparison, negative when a comes first. The stable sort keeps
  // buddies that compare equal in table order.
  std::stable_sort(ids.begin(), ids.end(),
                   [](int a, int b) { return Mgr().CompareBuddies(a, b) < 0; });
  return ids;
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------

void BuddyPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_buddy_info = Owner().Find("m_buddy_info");
  m_buddy_info_menu = Owner().Find("m_buddy_info/m_buddy_info_menu");
  // Without this component both label pointers stay null, and InfoHeadline and InfoBody then
  // return empty strings.
  if (auto* info = AddComponentIfNotExist<ui::GBuddyInfoMenu>(m_buddy_info_menu)) {
    txt_headline = info->txt_headline;
    txt_info = info->txt_info;
  } else {
    engine::Log::Error("[BuddyPanel.OnCreated] the layout lacks m_buddy_info/m_buddy_info_menu");
  }
  ViewManager::GetInstance().addView(this);
}

void BuddyPanel::onInit() {
  InitMenuAndList();
}

void BuddyPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType childView) {
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  // The grid and the bar list share one handler, because OnTouchSelect picks the index to write by
  // stage and not by widget.
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(BuddyEvent::OnSetFightBuddies, [this] { OnSetFightBuddies(); });
  Join(BuddyEvent::OnUpgradeBuddyStar, [this](int id) { OnUpgradeBuddyStar(id); });
  Join(BuddyEvent::OnBuddyWish, [this](int addexp) { OnBuddyWish(addexp); });
  Join(BuddyEvent::OnPreBuddyWish, [this](int result) { OnPreBuddyWish(result); });
  HoldRoleControl();
  if (HintController* hints = HintController::Instance()) {
    hints->SwitchOff(HintController::HintType::FightBuddy);
    hints->SwitchOff(HintController::HintType::UpgradeBuddy);
  }
  mFirstInPage = false;
  // A wait left over from an earlier showing would otherwise block double taps and the way back in
  // this one.
  mAwaiting = false;

  const std::string& child = ui::NameOf(childView);
  if (child == "OtherRoleCombatPanel" || child == kAcupointPanel || child == kTavernPanel) {
    // Back from a child panel: the stage, lists and selections are as they were. A stage that
    // only opened the child has nothing to say: the main menu is offered instead.
    if (mMenu == M::BuddyRecruit || mMenu == M::BuddyAcupoint) {
      // OpenChildOrRefuse leaves mMenu alone when it opens a child, so a panel started at one of
      // these stages still has it here, with neither grid nor list built. A child opened from the
      // main menu leaves mMenu at Menu and takes the path below.
      BackToMenu(true);
      return;
    }
    mFirstTimeInbuddy = true;
    tips();
    return;
  }
  // A fresh showing begins with nothing visible; the stage entered by StartAt shows the grid or
  // the bar list itself.
  HideBoth();
  ShowBox(false);
  mMenuTypeIndex = 0;
  const std::optional<M> start = StageOf(param);
  StartAt(start.value_or(M::Menu));
}

void BuddyPanel::onHide(ui::ViewType) {
  // The flows' routines end with the showing, and their sound is given back.
  playTextAndAudioState = 0;
  StopAllRoutines();
  ReleaseAudio();
}

void BuddyPanel::StartAt(M stage) {
  mMenu = stage;
  switch (stage) {
    case M::Menu:
      BackToMenu(true);
      return;
    case M::ChangeFight:
    case M::BuddyUpStar: {
      std::vector<int> owned = Mgr().GetBuddiesCfgIdList();
      if (owned.empty()) {
        // Nothing to list: the main menu is offered after the refusal.
        BackToMenu(true, Utils::GetTTSText(TTS_FIGHT_NO_BUDDY) + ",");
        return;
      }
      // The fighting list keeps the order the manager returns; the upgrade list is sorted here
      // because EnterList does not order what it is given.
      if (stage == M::BuddyUpStar) std::stable_sort(owned.begin(), owned.end(), UpStarBefore);
      EnterList(stage, std::move(owned));
      return;
    }
    case M::BuddyRecruit:
      OpenChildOrRefuse(RecruitRefusal(), kTavernPanel, true);
      return;
    case M::BuddyQunXia:
      OpenCatalogue();
      return;
    case M::BuddyAcupoint:
      OpenChildOrRefuse(AcupointRefusal(), kAcupointPanel, true);
      return;
    case M::PreBuddyWish:
      // The wish list is the owned list, built anew (the panel may hold none, or another list).
      mBuddyCfgIdList = Mgr().GetBuddiesCfgIdList();
      if (mBuddyCfgIdList.empty()) {
        BackToMenu(true, Utils::GetTTSText(TTS_NOT_BUDDY_SHUANGXIU) + ",");
        return;
      }
      // The stage becomes BuddyWish, so PreBuddyWish does not last beyond this call. EnterList
      // takes its ids by value, so the member is copied before it is overwritten.
      EnterList(M::BuddyWish, mBuddyCfgIdList);
      return;
    default:
      return;
  }
}

// --- Stages ------------------------------------------------------------------------------

void BuddyPanel::EnterList(M stage, std::vector<int> ids, bool firstTime,
                           const std::string& before) {
  // The stage must change first: SelectionField chooses the index by mMenu, and resetting it
  // earlier would clear the selection of the stage being left.
  mMenu = stage;
  mBuddyCfgIdList = std::move(ids);
  mPage = 0;
  if (int* field = SelectionField()) *field = 0;
  // With firstTime false the flag is left as it was, not cleared.
  if (firstTime) mFirstTimeInbuddy = true;
  ShowBar();
  ShowBox(true);
  // This clamps the page and the selection that SelectedBuddy reads, so it comes before the box
  // and the tip.
  fillbuddyList();
  fillBuddyInfo();
  tips(before);
}

void BuddyPanel::BackToMenu(bool firstCell, const std::string& before) {
  mMenu = M::Menu;
  if (firstCell) mMenuTypeIndex = 0;
  mFirstTimeInbuddy = true;
  ShowGrid();
  ShowBox(false);
  // Asks again which functions are open, since the set may differ from the last visit, and brings
  // a kept cell back into range before fillMenus draws it.
  initMenus();
  fillMenus();
  tips(before);
}

void BuddyPanel::OpenCatalogue() {
  mQunXiaIndex = 0;
  EnterList(M::BuddyQunXia, AllBuddies());
}

int BuddyPanel::RecruitRefusal() const {
  return InTeam() ? TTS_IN_TEAM : 0;
}

int BuddyPanel::AcupointRefusal() const {
  // The first failing check decides the text: with no times left and a team joined, only
  // TTS_NUM_NOT is returned.
  if (Mgr().Times() < 1) return TTS_NUM_NOT;
  if (Mgr().GetBuddiesCfgIdList().empty()) return TTS_NOT_BUDDY_SHUANGXIU;
  if (InTeam()) return TTS_IN_TEAM;
  return 0;
}

void BuddyPanel::OpenChildOrRefuse(int refusal, const char* panel, bool fromStart) {
  if (refusal == 0) {
    // mMenu keeps its value; onShow reads it when the child closes to decide what to offer.
    ShowChildView(panel, -1, {}, false);
    return;
  }
  // A start stage that only opens the child has nothing else to offer: the main menu follows.
  if (fromStart)
    BackToMenu(true, Utils::GetTTSText(refusal) + ",");
  else
    Refuse(refusal);
}

void BuddyPanel::Refuse(int textId) {
  SpeakTip(Utils::GetTTSText(textId));
}

void BuddyPanel::ShowBox(bool shown) {
  if (m_buddy_info) m_buddy_info->SetActive(shown);
}

bool BuddyPanel::InfoShown() const {
  return m_buddy_info != nullptr && m_buddy_info->ActiveSelf();
}

bool BuddyPanel::InfoOnRight() const {
  // The sign of the local x tells the side, as setBuddyInfoPos writes it; exactly 0 counts as
  // left.
  return m_buddy_info != nullptr && m_buddy_info->LocalPosition().x > 0;
}

std::string BuddyPanel::InfoHeadline() const {
  return txt_headline ? GetLabelText(txt_headline) : std::string();
}

std::string BuddyPanel::InfoBody() const {
  return txt_info ? GetLabelText(txt_info) : std::string();
}

// --- Menus -------------------------------------------------------------------------------

void BuddyPanel::initMenus() {
  // Cells are numbered without gaps, so a cell's number is not its MenuType value. With GetBuddy
  // closed and Buddy open, cell 0 is BuddyUpStar, 1 BuddyRecruit, 2 BuddyQunXia and 3
  // BuddyExplain. OnMenuDoubleTap therefore has to go through mDicIdx2MenuType.
  mMenuTypeList.clear();
  mDicIdx2MenuType.clear();
  const bool getBuddy = hub::Guide().IsFunctionOpen(cfg::Function::GetBuddy);
  const bool buddy = hub::Guide().IsFunctionOpen(cfg::Function::Buddy);
  auto add = [this](bool when, MenuType type, int text) {
    if (!when) return;
    // Written before the push_back, while the list's size is still the number of the new cell.
    mDicIdx2MenuType[static_cast<int>(mMenuTypeList.size())] = type;
    mMenuTypeList.push_back(text);
  };
  add(getBuddy, MenuType::ChangeFight, TTS_FIGHT);
  add(buddy, MenuType::BuddyUpStar, TTS_UP_STAR);
  add(buddy, MenuType::BuddyRecruit, TTS_RECRUIT);
  add(true, MenuType::BuddyQunXia, TTS_QUNXIA);
  add(getBuddy, MenuType::BuddyAcupoint, TTS_MY_BUDDY);
  add(getBuddy, MenuType::BuddyWish, TTS_BUDDY_WISH);
  add(true, MenuType::BuddyExplain, TTS_EXPLAIN);
  const int n = static_cast<int>(mMenuTypeList.size());
  // Two entries are added unconditionally, so n is at least 2 and the upper bound stays above the
  // lower, as std::clamp requires. If just those two remain, a kept cell 5 becomes 1.
  mMenuTypeIndex = std::clamp(mMenuTypeIndex, 0, n - 1);
}

void BuddyPanel::fillMenus() {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(mMenuTypeList.size()), mMenuTypeIndex, 2);
  for (std::size_t i = 0; i < mMenuTypeList.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(mMenuTypeList[i]));
}

void BuddyPanel::initExplainMenus() {
  // The texts, the map and the clamp's upper bound 3 describe the same four cells in the same
  // order, so a new explanation has to change all three. The index is clamped, not reset, so the
  // last selected cell is kept.
  mExplainTypeList = {TTS_BUDD_WANFA, TTS_BUDDY_UP_STAR_WANFA, TTS_SHUANGXIU_WANFA,
                      TTS_BUDDYWISH_WANFA};
  mDicIdx2ExplainType = {{0, ExplainType::Buddy},
                         {1, ExplainType::buddyUpStar},
                         {2, ExplainType::Acupoint},
                         {3, ExplainType::BuddyWish}};
  mExplainTypeIndex = std::clamp(mExplainTypeIndex, 0, 3);
}

void BuddyPanel::fillExplainMenus() {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(mExplainTypeList.size()), mExplainTypeIndex, 3);
  for (std::size_t i = 0; i < mExplainTypeList.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(mExplainTypeList[i]));
}

// --- Lists and pages ---------------------------------------------------------------------

int* BuddyPanel::SelectionField() {
  // std::as_const selects the const overload; without it this function would call itself
  // endlessly. Casting the const away is allowed because this object is not const here.
  return const_cast<int*>(std::as_const(*this).SelectionField());
}

const int* BuddyPanel::SelectionField() const {
  switch (mMenu) {
    case M::ChangeFight:
    case M::FightOne:
      return &mFightIndex;
    case M::BuddyUpStar:
      return &mUpStarIndex;
    case M::BuddyQunXia:
      return &mQunXiaIndex;
    case M::BuddyStar:
      return &mBuddyStarIndex;
    case M::BuddyWish:
      return &mBuddyWishIndex;
    default:
      return nullptr;
  }
}

// Turns the bar on the page into a position in the whole list. With ten bars a page, bar 3 on page
// 2 (pages count from 0) gives k = 23. The result is 0 when the list is empty, k lies outside it
// or the stage has no selection.
int BuddyPanel::SelectedBuddy() const {
  int bar = 0;
  switch (mMenu) {
    // The upgrade's follow-up stages have no bar of their own and rely on mUpStarIndex and mPage
    // staying as the list left them.
    case M::BuddyUpStarInfo:
    case M::BuddyUpStarNo:
    case M::BuddyUpStarOK:
      bar = mUpStarIndex;
      break;
    case M::BuddyStar:
      // The bars are star rows here, so their index would point at an unrelated buddy in
      // mBuddyCfgIdList; the catalogue buddy is remembered separately.
      return mStarBuddyCfgId;
    case M::SelectWishNum:
    case M::NoDouble:
      return mWishBuddyCfgId;
    default: {
      const int* field = SelectionField();
      if (field == nullptr) return 0;
      bar = *field;
    }
  }
  const int k = bar + mPage * ListCol();
  if (k < 0 || k >= static_cast<int>(mBuddyCfgIdList.size())) return 0;
  return mBuddyCfgIdList[static_cast<std::size_t>(k)];
}

void BuddyPanel::fillbuddyList() {
  if (int* field = SelectionField()) fillInit(*field);
}

void BuddyPanel::fillInit(int index) {
  const bool stars = mMenu == M::BuddyStar;
  const std::vector<int>& list = stars ? mBuddyStarCfgList : mBuddyCfgIdList;
  const int col = ListCol();
  const int n = static_cast<int>(list.size());
  const shell::Pager pager(n, col);
  mPageNum = pager.Pages();
  // A page kept from a longer list is brought within the present pages before its first row and
  // size are taken.
  mPage = pager.Within(mPage);
  const int first = pager.First(mPage);
  const int shown = pager.Size(mPage);
  // A selection kept from a longer list stays inside this page.
  index = std::clamp(index, 0, std::max(0, shown - 1));
  // Written back so that SelectedBuddy names the bar that is drawn, and done before the widget
  // check so it holds without a list too.
  if (int* field = SelectionField()) *field = index;
  if (mTouchList == nullptr) return;
  mTouchList->Init(shown, index, true, true);
  for (int b = 0; b < shown; ++b) {
    const int id = list[static_cast<std::size_t>(first + b)];
    std::string label;
    if (stars) {
      const cfg::BuddyStarCfg* row = cfg::BuddyStarCfg::Get(id);
      label = Utils::GetString(TTS_BUDDY_STAR, {row ? row->star : 0});
    } else if (const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(id)) {
      label = row->name;
    }
    // A buddy without a table row still gets a bar, with an empty label, so bar numbers keep
    // matching positions in the list.
    mTouchList->SetLabel(b, label);
  }
}

void BuddyPanel::setBuddyInfoPos(int bar) {
  if (m_buddy_info == nullptr) return;
  engine::Vector3 p = m_buddy_info->LocalPosition();
  // With ten bars a page, bars 0 to 4 put the box on the right and 5 to 9 on the left. Taking fabs
  // first makes the side depend on the bar alone, so repeated calls do not flip it.
  if (bar < ListCol() / 2)
    p.x = std::fabs(p.x);
  else
    p.x = -std::fabs(p.x);
  m_buddy_info->SetLocalPosition(p);
}

bool BuddyPanel::OnSwipeLeft2Fingers() {
  // mPageNum is a count while mPage starts at 0: of 3 pages, page 2 is the last, since 3 <= 2 + 1.
  // A count of 0 is refused as well. The return value says whether the page turned.
  if (mPageNum <= mPage + 1) {
    stopTextAndAudio();
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  ++mPage;
  mFirstInPage = true;
  if (int* field = SelectionField()) *field = 0;
  fillInit(0);
  fillBuddyInfo();
  tips();
  return true;
}

bool BuddyPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mPage == 0) {
    stopTextAndAudio();
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  --mPage;
  mFirstInPage = true;
  if (int* field = SelectionField()) *field = 0;
  fillInit(0);
  fillBuddyInfo();
  // A one-finger swipe before the first bar: the list selects the page's last bar and speaks
  // it through its selection.
  if (twoFingers) tips();
  return true;
}

// --- Gestures ----------------------------------------------------------------------------

void BuddyPanel::OnTouchSelect(int index) {
  switch (mMenu) {
    case M::Menu:
      mMenuTypeIndex = index;
      break;
    case M::BuddyExplain:
      mExplainTypeIndex = index;
      break;
    case M::ChangeFighting:
      // The first buddy's voice is cut short: the second choice comes at once.
      stopTextAndAudio();
      // The touch only moves the flow on: its index is dropped and the second choice starts at bar
      // 0 of page 0. The stage is set before fillbuddyList, which finds the index field through
      // it.
      mMenu = M::FightOne;
      mFightIndex = 0;
      mPage = 0;
      ShowBar();
      ShowBox(true);
      fillbuddyList();
      break;
    default:
      if (int* field = SelectionField()) *field = index;
      break;
  }
  // Moving the selection is no arrival at a stage; EnterList, BackToMenu and RepeatTip raise this
  // flag again.
  mFirstTimeInbuddy = false;
  fillBuddyInfo();
  tips();
}

void BuddyPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (!StandardSwipe(gesture)) return;
  switch (gesture.swipe) {
    case engine::SwipeDirection::Left:
    case engine::SwipeDirection::Right:
      // Horizontal swipes change the wish counts in this stage and are ignored by this handler in
      // the others.
      if (mMenu == M::SelectWishNum)
        SwipeWishNum(gesture, gesture.swipe == engine::SwipeDirection::Right);
      return;
    default:
      return;
  }
}

void BuddyPanel::OnSwipeDown() {
  // The panel's own sounds stop before the base class acts, so these calls cannot cut off anything
  // it starts.
  stopUpStarAudio();
  stopTextAndAudio();
  SpokenPanel::OnSwipeDown();
}

void BuddyPanel::OnStepBack() {
  // Leaving now would let the answer arrive in a stage other than the one that sent the request.
  if (mAwaiting) return;
  switch (mMenu) {
    case M::Menu:
      Hide();
      return;
    // These two return to the kept menu cell, while the next group starts again at cell 0.
    case M::ChangeFight:
    case M::BuddyWish:
      BackToMenu(false);
      return;
    case M::BuddyUpStar:
    case M::BuddyQunXia:
    case M::BuddyExplain:
      BackToMenu(true);
      return;
    case M::BuddyStar:
      mQunXiaIndex = 0;
      // mBuddyCfgIdList still holds the sorted catalogue, because the star rows live in
      // mBuddyStarCfgList. Nothing is rebuilt, but the selection returns to the first bar of the
      // first page.
      EnterList(M::BuddyQunXia, mBuddyCfgIdList);
      return;
    case M::BuddyUpStarNo:
      mMenu = M::BuddyUpStarInfo;
      mFirstTimeInbuddy = true;
      fillBuddyInfo();
      tips();
      return;
    case M::BuddyUpStarInfo: {
      // The order is worked out again on a copy, since an upgrade may have changed how
      // UpStarBefore ranks the buddies. The list reopens at its first bar, not at the buddy just
      // viewed.
      std::vector<int> ids = mBuddyCfgIdList;
      std::stable_sort(ids.begin(), ids.end(), UpStarBefore);
      EnterList(M::BuddyUpStar, std::move(ids), false);
      return;
    }
    case M::SelectWishNum:
      mFreetimes = 0;
      mCosttimes = 0;
      BackToWishList();
      return;
    default:
      return;
  }
}

void BuddyPanel::OnDoubleTap() {
  if (mAwaiting) return;
  switch (mMenu) {
    case M::Menu:
      OnMenuDoubleTap();
      return;
    case M::BuddyQunXia: {
      // Has to be read before mMenu changes: in BuddyStar, SelectedBuddy returns mStarBuddyCfgId
      // instead of the catalogue's bar.
      const int buddy = SelectedBuddy();
      if (buddy == 0) return;
      mBuddyStarCfgList.clear();
      if (const auto* rows = cfg::BuddyStarCfg::GetAllList())
        for (const auto& row : *rows)
          if (row->buddyCfgId == buddy) mBuddyStarCfgList.push_back(row->id);
      mStarBuddyCfgId = buddy;
      mMenu = M::BuddyStar;
      mBuddyStarIndex = 0;
      // The page is shared between the list stages, so the catalogue's page is given up here.
      mPage = 0;
      // With the stage already BuddyStar, fillInit draws from mBuddyStarCfgList.
      fillbuddyList();
      fillBuddyInfo();
      tips();
      return;
    }
    case M::ChangeFight:
      DoubleTapChangeFight();
      return;
    case M::FightOne:
      DoubleTapFightOne();
      return;
    case M::BuddyUpStar:
      DoubleTapUpStar();
      return;
    case M::BuddyUpStarInfo:
      DoubleTapUpStarInfo();
      return;
    case M::BuddyWish:
      DoubleTapWish();
      return;
    case M::SelectWishNum:
      DoubleTapSelectWishNum();
      return;
    default:
      return;
  }
}

void BuddyPanel::OnMenuDoubleTap() {
  const auto it = mDicIdx2MenuType.find(mMenuTypeIndex);
  if (it == mDicIdx2MenuType.end()) return;
  switch (it->second) {
    case MenuType::ChangeFight: {
      std::vector<int> owned = Mgr().GetBuddiesCfgIdList();
      if (owned.empty()) {
        // The grid is still on screen and mMenu is still Menu, so speaking is enough; StartAt has
        // to build the menu as well.
        Refuse(TTS_FIGHT_NO_BUDDY);
        return;
      }
      EnterList(M::ChangeFight, std::move(owned));
      return;
    }
    case MenuType::BuddyUpStar: {
      std::vector<int> owned = Mgr().GetBuddiesCfgIdList();
      if (owned.empty()) {
        Refuse(TTS_NO_BUDDY_UP_START);
        return;
      }
      std::stable_sort(owned.begin(), owned.end(), UpStarBefore);
      EnterList(M::BuddyUpStar, std::move(owned));
      return;
    }
    case MenuType::BuddyRecruit:
      OpenChildOrRefuse(RecruitRefusal(), kTavernPanel, false);
      return;
    case MenuType::BuddyQunXia:
      OpenCatalogue();
      return;
    case MenuType::BuddyAcupoint:
      OpenChildOrRefuse(AcupointRefusal(), kAcupointPanel, false);
      return;
    case MenuType::BuddyWish:
      OpenWishes();
      return;
    case MenuType::BuddyExplain:
      // The explanations reuse the grid that is already shown. The stage is set before the tip,
      // and Cells also depends on it to return the explanation texts.
      mMenu = M::BuddyExplain;
      initExplainMenus();
      fillExplainMenus();
      tips();
      return;
  }
}

void BuddyPanel::RepeatTip() {
  mFirstTimeInbuddy = true;
  tips();
}

// Stages repeat their tip by default, so a new stage that waits silently has to be added to this
// list.
bool BuddyPanel::TipRepeats() const {
  switch (mMenu) {
    case M::BuddyRecruit:
    case M::BuddyAcupoint:
    case M::ChangeFighting:
    case M::FightTwo:
    case M::changeFightOK:
    case M::changeFightOk2:
    case M::NoDouble:
    case M::BuddyUpStarOK:
      // The stage waits for an answer, a sound or a speech's end: it says nothing of its own.
      return false;
    default:
      return true;
  }
}

}  // namespace buddies
