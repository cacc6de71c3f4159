/*
 * Runs the spoken tower menu as a set of levels, with mMenu deciding what is drawn, what is spoken
 * and what a touch, a double tap or a step back does. The main, climb, floor and operation levels
 * share the touch menu, while the ranking and the reward bands share the paged bar list. A change
 * of level sets mMenu and its index first, then fills the menu or list, then calls tips, because
 * the later steps read what the earlier ones set. Requests go through TowerMgr, and the answers
 * arrive through events joined in onShow.
 */
#include "features/challenges/TowerPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "engine/Text.h"
#include "features/challenges/TowerMgr.h"
#include "hub/FriendEvent.h"
#include "hub/IActivities.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/OtherRoleCombatParam.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using tower::msg::SKeyClimbToMax;
using tower::msg::STowerWeekRank;
using tower::msg::TowerRankRoleInfo;

namespace {

// The order is fixed by OnDoubleTap, which reads index 0 as the climb, 1 as the ranking and 2 as
// the rewards.
constexpr int kMainCells[] = {TowerPanel::TTS_MENUTYPE_STARTCLIMB,
                              TowerPanel::TTS_MENUTYPE_WEEKRANK,
                              TowerPanel::TTS_MENUTYPE_WEEKRANKREWARDDETAIL};
// The position carries the meaning: 0 starts the battle, and tips adds the floor's reward for 1
// and its first-win reward for 2.
constexpr int kFloorCells[] = {TowerPanel::TTS_CURFLOORMENU_STARTBATTLE,
                               TowerPanel::TTS_CURFLOORMENU_CURFLOORREWARD,
                               TowerPanel::TTS_CURFLOORMENU_FIRSTWINREWARD};
// Position 0 opens the player's details and 1 sends a friend invitation, as OnDoubleTap reads
// them.
constexpr int kCaoZuoCells[] = {TowerPanel::TTS_OTCHER_ROLE_INFO, TowerPanel::TTS_ADD_FRIEND};
// A bar's place in the full data is its index plus the page times this: bar 3 on page 2 is item
// 23, counting from 0.
constexpr int kBarsPerPage = 10;

std::string Number(long long value) {
  return Utils::GetNumberTTSText(std::to_string(value));
}

std::string RoleName(const TowerRankRoleInfo& e, bool tts) {
  const auto& r = e.otherRoleInfo;
  return engine::text::NeutraliseSoundMarkers(tts ? Utils::GetTTSText(r.roleName, r.roleNamePinYin)
                                                  : r.roleName);
}

// The text depends on the role's level, which is why onShow builds the band texts anew each time.
std::string Reward(int dropId, bool tts) {
  return Utils::GetDropInfo(dropId, hub::Role().Level(), tts, false, true);
}

}  // namespace

void TowerPanel::OnCreated() {
  View::OnCreated();
  // Both pointers may be null; showPanels and showBand test them before use.
  m_info = Owner().Find("m_info");
  txt_info = Owner().Find("m_info/info/txt_info");
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void TowerPanel::onInit() {
  InitMenuAndList();
}

// Joins the gestures and events for as long as the panel is shown; onHide leaves them all. The
// starting level depends on the caller: with a param it is the main menu with its last entry kept,
// without one it is the climb menu, or the main menu's first entry when no floor remains.
void TowerPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType childView) {
  HoldRoleControl();
  buildBands();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(TowerEvent::OnGetWeekRankList, [this](const STowerWeekRank& m) { OnGetWeekRankList(m); });
  Join(TowerEvent::OnGetKeyClimbResult,
       [this](const SKeyClimbToMax& m) { OnGetKeyClimbResult(m); });
  Join(TowerEvent::OnClimbTower, [this](int result) { OnClimbTower(result); });
  Join(FriendEvent::OnInviteResult, [this](int result) { OnInviteResult(result); });
  mFirstInPage = false;
  mFirstTime = true;
  if (ui::NameOf(childView) == "OtherRoleCombatPanel" && mMenu == Menu::Caozuo) {
    // Back from the player's details: the operation menu as it was.
    tips();
    return;
  }
  showPanels(true, false, false);
  // The rank arrives later and only updates TowerMgr::Rank, so the first tip does not wait for it.
  TowerMgr::Instance().CGetMyRank();
  if (param.has_value() || !FloorRemains()) {
    if (!param.has_value()) mMenuIndex = 0;
    mMenu = Menu::Menu;
  } else {
    mMenu = Menu::StarClimb;
    mClimbIndex = 0;
  }
  fillMenu();
  tips();
}

void TowerPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// --- Levels and filling --------------------------------------------------------------------

bool TowerPanel::FloorRemains() {
  return TowerMgr::Instance().Progress <= cfg::TowerCfg::FloorCount();
}

void TowerPanel::showPanels(bool grid, bool list, bool info) {
  ShowMenuAndList(grid, list);
  if (m_info != nullptr) m_info->SetActive(info);
}

void TowerPanel::toMain() {
  showPanels(true, false, false);
  mPage = 0;
  mMenu = Menu::Menu;
  fillMenu();
  tips();
}

// A one-key climb may have passed the last floor, so a step back from it can end in the main menu
// instead.
void TowerPanel::toClimb() {
  showPanels(true, false, false);
  if (!FloorRemains()) return toMain();
  mMenu = Menu::StarClimb;
  fillMenu();
  tips();
}

// Searches the table for the row of the next floor; the name is empty when the table or the row is
// missing.
std::string TowerPanel::climbFloorName(bool tts) const {
  const auto* rows = cfg::TowerCfg::GetAllList();
  if (rows != nullptr)
    for (const auto& row : *rows)
      if (row->floorId == TowerMgr::Instance().Progress)
        return tts ? Utils::GetTTSText(row->floorName, row->floorNamePinyin) : row->floorName;
  return {};
}

void TowerPanel::fillMenu() {
  if (mTouchMenu == nullptr) return;
  std::vector<std::string> labels;
  int selected = 0;
  int level = 3;
  switch (mMenu) {
    case Menu::Menu:
      for (int id : kMainCells) labels.push_back(Utils::GetString(id));
      selected = mMenuIndex;
      level = 2;
      break;
    case Menu::StarClimb:
    // KeyClimb draws the same two cells as StarClimb, so the floor name can be refreshed while
    // that level is still current.
    case Menu::KeyClimb:
      labels = {climbFloorName(false), Utils::GetString(TTS_CLIMBMENU_KEYCLIMB)};
      selected = mClimbIndex;
      break;
    case Menu::CurFloor:
      for (int id : kFloorCells) labels.push_back(Utils::GetString(id));
      selected = mFloorIndex;
      break;
    case Menu::Caozuo:
      for (int id : kCaoZuoCells) labels.push_back(Utils::GetString(id));
      selected = mCaoZuoIndex;
      break;
    // The two list levels have no menu cells, so the menu is left untouched for them.
    default:
      return;
  }
  const int count = static_cast<int>(labels.size());
  mTouchMenu->Init(count, selected, level);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, labels[static_cast<std::size_t>(i)]);
}

// Builds the shown and the spoken text of each band in step, so one index serves both vectors.
// Without the table both stay empty and the reward list has no bars.
void TowerPanel::buildBands() {
  mBandTXT.clear();
  mBandTTS.clear();
  const auto* rows = cfg::TowerRankRawardCfg::GetAllList();
  if (rows == nullptr) return;
  for (const auto& row : *rows) {
    // A band from 1 to 1 is worded as a single place, one from 4 to 10 as a range.
    const bool one = row->minRank == row->maxRank;
    const std::string shown = one ? Utils::GetString(TTS_RANK_ONE, {std::to_string(row->maxRank)})
                                  : Utils::GetString(TTS_RANK_TWO, {std::to_string(row->minRank),
                                                                    std::to_string(row->maxRank)});
    const std::string spoken =
        one ? Utils::GetTTSText(TTS_RANK_ONE, {Number(row->maxRank)})
            : Utils::GetTTSText(TTS_RANK_TWO, {Number(row->minRank), Number(row->maxRank)});
    // The bar mark splits the places from the reward: fillList cuts the text there for the short
    // list label, while showBand puts the whole text in the info box.
    mBandTXT.push_back(shown + "|\n" + Utils::GetString(TTS_THE_REWARD) + ":" +
                       Reward(row->rewardId, false));
    mBandTTS.push_back(spoken + "," + Utils::GetTTSText(TTS_THE_REWARD) + ":" +
                       Reward(row->rewardId, true));
  }
}

// Draws the current page from the ranking or the bands, as mMenu says, so mMenu and mPage must be
// set beforehand. With 23 entries, page 2 starts at item 20 and has 3 bars.
void TowerPanel::fillList(int selected) {
  const int total = mMenu == Menu::WeekRank ? static_cast<int>(mRanking.size())
                                            : static_cast<int>(mBandTXT.size());
  const shell::Pager pager(total, kBarsPerPage);
  // Page turns and the spoken page tips rely on this count, so the list has to be filled before
  // either.
  mPageNum = pager.Pages();
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  mLabels.clear();
  for (int i = first; i < first + count; ++i) {
    if (mMenu == Menu::WeekRank) {
      // The ranking comes in rank order, so the place is the position plus one: item 10 is shown
      // as 11.
      mLabels.push_back(std::to_string(i + 1) + ":" +
                        RoleName(mRanking[static_cast<std::size_t>(i)], false));
    } else {
      const std::string& band = mBandTXT[static_cast<std::size_t>(i)];
      mLabels.push_back(band.substr(0, band.find('|')));
    }
  }
  if (mTouchList == nullptr) return;
  mTouchList->Init(count, selected, true, true);
  for (int i = 0; i < count; ++i) mTouchList->SetLabel(i, mLabels[static_cast<std::size_t>(i)]);
}

void TowerPanel::showBand() {
  const int item = mBandIndex + mPage * kBarsPerPage;
  if (txt_info != nullptr && item < static_cast<int>(mBandTXT.size()))
    SetLabelText(txt_info, mBandTXT[static_cast<std::size_t>(item)]);
}

// --- Speech --------------------------------------------------------------------------------

void TowerPanel::RepeatTip() {
  // Setting the flag makes tips speak the level's heading again, not just the selected entry.
  mFirstTime = true;
  tips();
}

// Builds one utterance for the current level: a heading while mFirstTime is set, then the selected
// entry. It leaves mFirstTime set, since a touch clears it, but uses up mFirstInPage so the page
// number is spoken once per turn.
void TowerPanel::tips() {
  const TowerMgr& mgr = TowerMgr::Instance();
  std::string text;
  switch (mMenu) {
    case Menu::Menu:
      if (mFirstTime) text += hub::Activities().ActivityTTSName(kActivityType) + ",";
      // The index goes straight into the cell array, so it must stay within 0 to 2; OnTouchSelect
      // clamps it.
      text += Utils::GetTTSText(kMainCells[mMenuIndex]);
      break;
    case Menu::StarClimb:
      if (mFirstTime) text += Utils::GetTTSText(TTS_MENUTYPE_STARTCLIMB) + ",";
      text += mClimbIndex == 0 ? climbFloorName(true) : Utils::GetTTSText(TTS_CLIMBMENU_KEYCLIMB);
      break;
    case Menu::CurFloor: {
      text += Utils::GetTTSText(kFloorCells[mFloorIndex]) + ",";
      const auto* rows = cfg::TowerCfg::GetAllList();
      const cfg::TowerCfg* floor = nullptr;
      if (rows != nullptr)
        for (const auto& row : *rows)
          if (row->floorId == mgr.Progress) floor = row.get();
      if (floor != nullptr && mFloorIndex == 1) text += Reward(floor->rewardId, true);
      if (floor != nullptr && mFloorIndex == 2) text += Reward(floor->firstwinRewardId, true);
      break;
    }
    case Menu::Caozuo:
      if (mFirstTime) text += Utils::GetTTSText(TTS_CAOZUO_MENU);
      text += Utils::GetTTSText(kCaoZuoCells[mCaoZuoIndex]);
      break;
    case Menu::WeekRank: {
      if (mFirstTime) {
        text += Utils::GetTTSText(TTS_MENUTYPE_WEEKRANK) + "," +
                Utils::GetTTSText(TTS_MY_RANK_MENU) +
                (mgr.Rank < 1 ? Utils::GetTTSText(TTS_NO_RANK)
                              : Utils::GetTTSText(TTS_RANG_NUM, {Number(mgr.Rank)})) +
                Utils::GetTTSText(TTS_RANK_MENU) + ProjectUtils::GetPageTips(mPageNum, mPage);
      } else if (mFirstInPage) {
        // Reached only without the full heading, which already names the page.
        text += ProjectUtils::GetPageTips(mPage);
        mFirstInPage = false;
      }
      const int item = mRankIndex + mPage * kBarsPerPage;
      if (item < static_cast<int>(mRanking.size())) {
        const TowerRankRoleInfo& e = mRanking[static_cast<std::size_t>(item)];
        text += Utils::GetTTSText(TTS_RANG_NUM, {Number(item + 1)}) + RoleName(e, true) +
                Utils::GetTTSText(TTS_FLOOR, {Number(e.floors)});
      } else if (mRanking.empty()) {
        // With no ranking yet, even the heading is dropped. OnGetWeekRankList calls tips again
        // once the entries are there.
        return;
      }
      break;
    }
    case Menu::WeekRankRewardDetail: {
      if (mFirstTime) {
        text += Utils::GetTTSText(TTS_MENUTYPE_WEEKRANKREWARDDETAIL) + ",";
        if (mgr.Rank < 1) {
          text += Utils::GetTTSText(TTS_MY_RANK_MENU) + Utils::GetTTSText(TTS_NO_RANK);
        } else {
          // What the rank gets is announced also when no band holds it (then nothing follows).
          text += Utils::GetTTSText(TTS_YOUER_RANK, {Number(mgr.Rank)}) +
                  Utils::GetTTSText(TTS_TIP_CAN_GET);
          if (const auto* band = cfg::TowerRankRawardCfg::ForPlace(mgr.Rank))
            text += Reward(band->rewardId, true);
        }
      }
      // Unlike in the ranking, this is tested apart from the heading, so both are spoken when both
      // flags are set.
      if (mFirstInPage) {
        text += ProjectUtils::GetPageTips(mPage) + ",";
        mFirstInPage = false;
      }
      const int item = mBandIndex + mPage * kBarsPerPage;
      if (item < static_cast<int>(mBandTTS.size()))
        text += mBandTTS[static_cast<std::size_t>(item)];
      break;
    }
    default:
      return;
  }
  SpeakTip(text);
}

// --- Gestures ------------------------------------------------------------------------------

void TowerPanel::OnTouchSelect(int index) {
  switch (mMenu) {
    case Menu::Menu:
      mMenuIndex = std::clamp(index, 0, 2);
      break;
    case Menu::StarClimb:
      mClimbIndex = std::clamp(index, 0, 1);
      break;
    case Menu::CurFloor:
      mFloorIndex = std::clamp(index, 0, 2);
      break;
    case Menu::Caozuo:
      mCaoZuoIndex = std::clamp(index, 0, 1);
      break;
    case Menu::WeekRank:
      // List indexes are stored as they come, because the number of bars varies by page; the code
      // that reads an entry compares the item with the size of the data.
      mRankIndex = index;
      break;
    case Menu::WeekRankRewardDetail:
      mBandIndex = index;
      showBand();
      break;
    default:
      return;
  }
  // Once the player moves between entries the heading is not repeated.
  mFirstTime = false;
  tips();
}

void TowerPanel::OnDoubleTap() {
  TowerMgr& mgr = TowerMgr::Instance();
  switch (mMenu) {
    case Menu::Menu:
      if (mMenuIndex == 0) {
        mClimbIndex = 0;
        mPage = mPageNum = 0;
        mFirstTime = true;
        const int floors = cfg::TowerCfg::FloorCount();
        // Either count can show that the tower is finished: with 100 floors, a next floor of 101
        // or 100 floors won. This is tested before the challenges, so a finished tower is
        // announced as such even with none left.
        if (mgr.Progress > floors || mgr.WinFloors >= floors) {
          Say(Utils::GetTTSText(TTS_KEYCLIMB_HASGET));
        } else if (mgr.LeftChallengeTimes > 0) {
          toClimb();
        } else {
          Say(Utils::GetTTSText(TTS_CHALLENGCE_TIMES_UNENOUGH));
        }
      } else if (mMenuIndex == 1) {
        mMenu = Menu::WeekRank;
        showPanels(false, true, false);
        // Marks the next answer as the first of this visit, which makes OnGetWeekRankList speak
        // the full heading.
        mGotFirstRanking = false;
        mRankIndex = 0;
        mFirstTime = true;
        // Always from the first page: the page kept from an earlier visit (all panels closed
        // on a later one) is not where a new visit starts.
        mPage = mPageNum = 0;
        mgr.CGetWeekRankList(mPage);
        // The ranking of an earlier visit is still in mRanking and is shown until the new answer
        // replaces it.
        fillList(0);
        tips();
      } else {
        mMenu = Menu::WeekRankRewardDetail;
        showPanels(false, true, true);
        mBandIndex = 0;
        mFirstTime = true;
        mPage = mPageNum = 0;
        fillList(0);
        showBand();
        tips();
      }
      break;
    case Menu::StarClimb:
      if (mClimbIndex == 1) {
        mgr.CKeyClimb();
        // This level waits for the answer and ignores touches and double taps, so a second tap
        // sends no second request. A step back leaves it.
        mMenu = Menu::KeyClimb;
        StopTips();
      } else {
        mFloorIndex = 0;
        mFirstTime = true;
        mMenu = Menu::CurFloor;
        mPage = mPageNum = 0;
        fillMenu();
        tips();
      }
      break;
    case Menu::WeekRank:
      // Without entries there is no player for the operation menu to act on.
      if (mRanking.empty()) break;
      // mPage and mRankIndex are kept, since the operation menu finds its player through them.
      mMenu = Menu::Caozuo;
      showPanels(true, false, false);
      mCaoZuoIndex = 0;
      fillMenu();
      tips();
      break;
    case Menu::CurFloor:
      // Only the first cell acts; the other two are just read out. The result comes back through
      // OnClimbTower.
      if (mFloorIndex == 0) mgr.CStartClimbTower(mgr.Progress);
      break;
    case Menu::Caozuo: {
      // Recovers the player chosen in the ranking: bar 4 on page 1 is item 14.
      const int item = mRankIndex + mPage * kBarsPerPage;
      if (item >= static_cast<int>(mRanking.size())) break;
      const std::int64_t roleId = mRanking[static_cast<std::size_t>(item)].otherRoleInfo.roleId;
      if (mCaoZuoIndex == 0) {
        OtherRoleCombatParam p;
        p.type = OtherRoleCombatParam::Role;
        p.roleId = roleId;
        ShowChildView("OtherRoleCombatPanel", -1, p);
      } else if (roleId != hub::Role().RoleId()) {
        hub::ISocial& social = hub::Social();
        if (social.IsFriend(roleId)) {
          SpeakTip(Utils::GetTTSText(TTS_ALREADY_FRIEND));
        } else if (static_cast<int>(social.ListFriend().size()) < cfg::Consts::MAX_FRIEND_NUM) {
          social.InviteFriend(roleId);
        } else {
          SpeakTip(Utils::GetTTSText(TTS_FRIEND_FULL));
        }
      }
      break;
    }
    default:
      break;
  }
}

void TowerPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      break;
    case Menu::StarClimb:
    case Menu::WeekRank:
    case Menu::WeekRankRewardDetail:
      toMain();
      break;
    case Menu::CurFloor:
    case Menu::KeyClimb:
      toClimb();
      break;
    case Menu::Caozuo:
      showPanels(false, true, false);
      // The level must change before fillList, which picks its data by mMenu. The page is kept,
      // but the selection returns to its first bar.
      mMenu = Menu::WeekRank;
      mRankIndex = 0;
      fillList(0);
      tips();
      break;
    default:
      break;
  }
}

// Turns a page of data already held, with no request to the server. It returns false when the
// level has no pages or no next page exists.
bool TowerPanel::OnSwipeLeft2Fingers() {
  if (mMenu != Menu::WeekRank && mMenu != Menu::WeekRankRewardDetail) return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  mFirstInPage = true;
  (mMenu == Menu::WeekRank ? mRankIndex : mBandIndex) = 0;
  fillList(0);
  if (mMenu == Menu::WeekRankRewardDetail) showBand();
  tips();
  return true;
}

bool TowerPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mMenu != Menu::WeekRank && mMenu != Menu::WeekRankRewardDetail) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  (mMenu == Menu::WeekRank ? mRankIndex : mBandIndex) = 0;
  fillList(0);
  if (mMenu == Menu::WeekRankRewardDetail) showBand();
  // A turn back made without two fingers redraws the page but stays silent.
  if (twoFingers) tips();
  return true;
}

// --- The answers ---------------------------------------------------------------------------

void TowerPanel::OnGetWeekRankList(const STowerWeekRank& msg) {
  // An answer that comes after the player has left the ranking is dropped. This also keeps
  // mRanking unchanged under the operation menu, whose player is found by position.
  if (mMenu != Menu::WeekRank) return;
  if (!msg.listTowerRankRoleInfo.empty()) {
    // The list is copied because the panel reads it long after the event has ended.
    mRanking = msg.listTowerRankRoleInfo;
    mRankIndex = 0;
    if (mGotFirstRanking) {
      showPanels(false, true, false);
    } else {
      mGotFirstRanking = true;
      mFirstTime = true;
    }
    fillList(0);
    tips();
    return;
  }
  // An empty answer does not wipe a ranking already held.
  if (!mRanking.empty()) return;
  if (mPage > 0) {
    --mPage;
    ProjectUtils::AlreadyLastPage();
    return;
  }
  // Nothing is ranked at all, so the panel returns to the main menu and speaks the lack of data in
  // place of the usual tip.
  mFirstTime = true;
  showPanels(true, false, false);
  mMenu = Menu::Menu;
  fillMenu();
  SpeakTip(Utils::GetTTSText(TTS_NO_DATA));
}

void TowerPanel::OnGetKeyClimbResult(const SKeyClimbToMax& msg) {
  switch (msg.result) {
    case SKeyClimbToMax::HasGet:
      SpeakTip(Utils::GetTTSText(TTS_KEYCLIMB_HASGET));
      break;
    case SKeyClimbToMax::InTeam:
      SpeakTip(Utils::GetTTSText(TTS_KEYCLIMB_INTEAM));
      break;
    case SKeyClimbToMax::Success:
      SpeakTip(Utils::GetTTSText(TTS_KEYCLIMB_SUCCESS) +
               Utils::GetDropInfo(msg.dropInfo, true, true, false));
      // TowerMgr stored the new progress before raising this event, so the first cell now names
      // the new next floor. With no floor left there is no name to draw, and the cells stay as
      // they were.
      if (FloorRemains()) fillMenu();
      break;
    default:
      SpeakTip("");
      break;
  }
}

void TowerPanel::OnClimbTower(int result) {
  switch (result) {
    case tower::msg::SClimbTower::TimesNotEnough:
      SpeakTip(Utils::GetTTSText(TTS_CHALLENGCE_TIMES_UNENOUGH));
      break;
    case tower::msg::SClimbTower::IsMost:
      SpeakTip(Utils::GetTTSText(TTS_KEYCLIMB_HASGET));
      break;
    case tower::msg::SClimbTower::InTeam:
      SpeakTip(Utils::GetTTSText(TTS_IN_TEAM));
      break;
    default:
      SpeakTip(Utils::GetTTSText(TTS_SUCCESS_TOCLIMB));
      break;
  }
}

void TowerPanel::OnInviteResult(int result) {
  // A text id of 0 means the result has nothing to announce.
  if (const int text = FriendEvent::InviteResultText(result, TTS_ALREADY_FRIEND); text != 0)
    SpeakTip(Utils::GetTTSText(text));
}
