/*
 * Presents the new tower as a five-cell menu and, on request, a paged ranking list; mMenu says
 * which of the two the gestures act on. The menu's double tap sends requests through TowerMgr, and
 * the answers return as TowerEvent callbacks that are spoken or, for the ranking, open the list.
 * Display text and spoken text are kept in parallel vectors, so an index must mean the same entry
 * in both. Stepping back from the list rebuilds the menu, and stepping back from the menu closes
 * the panel.
 */
#include "features/challenges/NewTowerPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "features/challenges/TowerMgr.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using newtower::msg::SStartTower;

void NewTowerPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Both);
  ViewManager::GetInstance().addView(this);
}

void NewTowerPanel::onInit() {
  InitMenuAndList();
}

void NewTowerPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  // Menu and list share one handler; mMenu decides which index a touch changes.
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnNextPage(); },
                [this](bool twoFingers) { return OnPrevPage(twoFingers); });
  Join(TowerEvent::OnStartTower, [this](int result) { OnStartTower(result); });
  Join(TowerEvent::OnMyNewtowerRank, [this](int rank) { OnMyNewtowerRank(rank); });
  Join(TowerEvent::OnNewtowerRank,
       [this](const newtower::msg::SNewtowerRank& m) { OnNewtowerRank(m); });
  toMenu();
}

void NewTowerPanel::onHide(ui::ViewType) {
  LeaveAll();
}

void NewTowerPanel::toMenu() {
  // Reads the floor and the attempts anew on each call, so coming back from the ranking also
  // refreshes them. The selection returns to the first cell.
  TowerMgr& tower = TowerMgr::Instance();
  mMenu = Menu::Menu;
  selectIndex = 0;
  std::string times;
  // Free attempts are named first, paid ones only when those are used up. Free 2 speaks the count;
  // free 0 and cost 3 speaks the item needed; free 0 and cost 0 says none are left today.
  if (tower.NewTowerFreeTimes >= 1) {
    times = Utils::GetTTSText(TTS_LEFTTIMES, {Utils::GetNumberTTSText(tower.NewTowerFreeTimes)});
  } else if (tower.NewTowerCostTimes < 1) {
    times = Utils::GetTTSText(TTS_TODAY_NOTIMES);
  } else {
    const cfg::ItemCfg* item = cfg::ItemCfg::Get(cfg::Consts::NEWTOWER_COSTITEM);
    times = Utils::GetTTSText(
        TTS_NEED_ITEM, {item ? Utils::GetTTSText(item->name, item->namePinyin) : std::string()});
  }
  // These five entries, the spoken ones below and the cases in OnDoubleTap share one order and
  // must be changed together. Only the spoken first entry also tells the attempts.
  mMenuText = {Utils::GetString(TTS_NEXT_FLOOR, {std::to_string(tower.NextNewTowerFloor)}),
               Utils::GetString(TTS_CHECK_REWARD), Utils::GetString(TTS_MYRANK),
               Utils::GetString(TTS_RANK_LIST), Utils::GetString(TTS_ALL_RANK)};
  mMenuTts = {
      Utils::GetTTSText(TTS_NEXT_FLOOR, {Utils::GetNumberTTSText(tower.NextNewTowerFloor)}) + times,
      Utils::GetTTSText(TTS_CHECK_REWARD), Utils::GetTTSText(TTS_MYRANK),
      Utils::GetTTSText(TTS_RANK_LIST), Utils::GetTTSText(TTS_ALL_RANK)};
  ShowGrid();
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(static_cast<int>(mMenuText.size()), selectIndex, 2);
    for (std::size_t i = 0; i < mMenuText.size(); ++i)
      mTouchMenu->SetLabel(static_cast<int>(i), mMenuText[i]);
  }
  tips();
}

void NewTowerPanel::tips() {
  std::string text;
  if (mMenu == Menu::RankList) {
    // Turns the row on the page into a place in the whole ranking: with ListCol() at 8, row 2 on
    // page 1 is entry 10. A touch on a row past the last entry stays silent.
    const int pos = mranknameindex + mPage * ListCol();
    if (pos < 0 || pos >= static_cast<int>(mListRanknameTTS.size())) return;
    // The page is announced once, with the first entry spoken after a turn; moving along the same
    // page then gives entries only.
    if (mFirstInPage) {
      text = ProjectUtils::GetPageTips(mPage);
      mFirstInPage = false;
    }
    text += mListRanknameTTS[static_cast<std::size_t>(pos)];
  } else {
    if (selectIndex < 0 || selectIndex >= static_cast<int>(mMenuTts.size())) return;
    text = mMenuTts[static_cast<std::size_t>(selectIndex)];
  }
  SpeakTip(text);
}

void NewTowerPanel::OnTouchSelect(int index) {
  if (mMenu == Menu::RankList)
    mranknameindex = std::max(0, index);
  else
    selectIndex = index;
  tips();
}

void NewTowerPanel::OnDoubleTap() {
  // Entries of the ranking have no action of their own.
  if (mMenu != Menu::Menu) return;
  TowerMgr& tower = TowerMgr::Instance();
  switch (selectIndex) {
    case 0:
      // Checked here so that a role in a team hears the reason without a request; the server's
      // HasTeam answer is spoken with the same text.
      if (hub::Team().GetTeamState() != hub::ITeam::NoTeam)
        Say(Utils::GetTTSText(TTS_IN_TEAM));
      else
        tower.CStartNewTower(tower.NextNewTowerFloor);
      return;
    case 1: {
      // At the top there is no next floor whose reward could be told, so this comes before the row
      // lookup.
      if (tower.IsNewTowerMaxFloor()) {
        Say(Utils::GetTTSText(TTS_HAS_MAX_FLOOR));
        return;
      }
      const cfg::NewTowerCfg* row = cfg::NewTowerCfg::Get(tower.NextNewTowerFloor);
      const std::string reward =
          row ? Utils::GetDropInfo(row->rewardId, hub::Role().Level(), true, true, true) : "";
      Say(Utils::GetTTSText(TTS_PASS_FLOOR, {reward}));
      return;
    }
    case 2:
      // Nothing is spoken yet; OnMyNewtowerRank speaks when the answer arrives.
      tower.MyNewtowerRank();
      return;
    case 3:
      tower.NewtowerRank();
      return;
    case 4:
      SpeakTip(Utils::GetTTSText(TTS_ALL_RANK_INFO));
      return;
    default:
      return;
  }
}

void NewTowerPanel::OnStepBack() {
  if (mMenu == Menu::RankList)
    toMenu();
  else
    Hide();
}

bool NewTowerPanel::OnNextPage() {
  if (mMenu != Menu::RankList) return false;
  // An empty result means there is no page in that direction; returning false leaves page, row and
  // speech as they were.
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  // Must be set before tips(), which uses it to put the page announcement first.
  mFirstInPage = true;
  mranknameindex = 0;
  mPageNum = FillListPage(mListRanknameTxt, mPage, mranknameindex);
  tips();
  return true;
}

// Mirrors OnNextPage; the two-finger argument makes no difference here.
bool NewTowerPanel::OnPrevPage(bool) {
  if (mMenu != Menu::RankList) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  mranknameindex = 0;
  mPageNum = FillListPage(mListRanknameTxt, mPage, mranknameindex);
  tips();
  return true;
}

void NewTowerPanel::OnStartTower(int result) {
  int text = 0;
  switch (result) {
    case SStartTower::HasTeam:
      text = TTS_IN_TEAM;
      break;
    case SStartTower::MaxFloor:
      text = TTS_HAS_MAX_FLOOR;
      break;
    case SStartTower::NoTimes:
      text = TTS_NOTIMES;
      break;
    case SStartTower::NoItem:
      text = TTS_NOITEM;
      break;
    default:
      // Success and any unknown result end here without speech.
      return;  // the battle starts
  }
  SpeakTip(Utils::GetTTSText(text));
}

void NewTowerPanel::OnMyNewtowerRank(int rank) {
  Say(rank < 1 ? Utils::GetTTSText(TTS_NORANK)
               : Utils::GetTTSText(TTS_MYRANK_INFO, {Utils::GetNumberTTSText(rank)}));
}

void NewTowerPanel::OnNewtowerRank(const newtower::msg::SNewtowerRank& msg) {
  // Returns before anything is changed, so the menu stays in use when there is no ranking to show.
  if (msg.listNewtowerRankRoleInfo.empty()) {
    Say(Utils::GetTTSText(TTS_RANK_LIST_NULL));
    return;
  }
  mListRanknameTxt.clear();
  mListRanknameTTS.clear();
  // The entries carry no place of their own, so it is counted from their order, starting at 1.
  int place = 0;
  for (const auto& r : msg.listNewtowerRankRoleInfo) {
    ++place;
    mListRanknameTxt.push_back(Utils::GetString(TTS_OTHER_RANK, {std::to_string(place)}) + "," +
                               r.roleName + "," +
                               Utils::GetString(TTS_RANK_FLOOR, {std::to_string(r.floor)}));
    // Pushed in step with the display text: FillListPage shows one vector while tips() speaks from
    // the other.
    mListRanknameTTS.push_back(
        Utils::GetTTSText(TTS_OTHER_RANK, {Utils::GetNumberTTSText(place)}) + "," +
        Utils::GetTTSText(r.roleName, r.roleNamePinYin) + "," +
        Utils::GetTTSText(TTS_RANK_FLOOR, {Utils::GetNumberTTSText(r.floor)}));
  }
  // A ranking always opens at its first page, also after one left on a later page.
  mPage = 0;
  mFirstInPage = true;
  mranknameindex = 0;
  // Set before tips(), which would otherwise speak the menu cell instead of the first entry.
  mMenu = Menu::RankList;
  ShowBar();
  mPageNum = FillListPage(mListRanknameTxt, mPage, mranknameindex);
  tips();
}
