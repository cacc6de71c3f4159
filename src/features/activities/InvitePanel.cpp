/*
 * Shows two three-cell grids built from constant tables and answers a double tap according to the
 * cell type that the current grid and index resolve to. mMenu picks the table and mMenuIndex the
 * cell, and labels, tips and actions all go through CellOf, so they stay in step. The campaign id
 * is copied at show, while counts, link and rewards are read from InvitePanelManager at the moment
 * they are needed. Claiming has two halves: the double tap sends the request, and the manager's
 * event later brings OnReceiveReward, which speaks the stored outcome.
 */
#include "features/activities/InvitePanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/ActivityTables.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "features/activities/InvitePanelManager.h"
#include "hub/IRole.h"
#include "hub/InviteEvent.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

// label is the text id written on the cell, tip the one spoken when it is selected; the two differ
// only for CopyURL.
struct Cell {
  InvitePanel::MenuType type;
  int label;
  int tip;
};

using T = InvitePanel::MenuType;
constexpr Cell kInvite[] = {
    {T::ViewTime, InvitePanel::TTS_VIEW_TIME, InvitePanel::TTS_VIEW_TIME},
    {T::ViewInviteReward, InvitePanel::TTS_VIEW_INVITE_REWARD, InvitePanel::TTS_VIEW_INVITE_REWARD},
    {T::CopyURL, InvitePanel::TTS_COPY_URL_BUTTON, InvitePanel::TTS_COPY_URL}};
constexpr Cell kReward[] = {
    {T::ViewNumber, InvitePanel::TTS_VIEW_NUMBER, InvitePanel::TTS_VIEW_NUMBER},
    {T::ViewCurrentReward, InvitePanel::TTS_VIEW_CURRENT_REWARD,
     InvitePanel::TTS_VIEW_CURRENT_REWARD},
    {T::ReceiveReward, InvitePanel::TTS_RECEIVE_REWARD, InvitePanel::TTS_RECEIVE_REWARD}};
// Both tables must have this many rows: CellOf clamps to it and buildMenu labels exactly this many
// cells.
constexpr int kCells = 3;

// Clamping keeps a stray index inside the table: 5 gives the third cell, -1 the first.
const Cell& CellOf(InvitePanel::Menu menu, int index) {
  const Cell* cells = menu == InvitePanel::Menu::Invite ? kInvite : kReward;
  return cells[std::clamp(index, 0, kCells - 1)];
}

}  // namespace

void InvitePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_info = Owner().Find("m_info");
  ViewManager::GetInstance().addView(this);
}

void InvitePanel::onInit() {
  InitMenuAndList();
}

void InvitePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // The campaign in use now: the panel may have been kept since an earlier one.
  activityId = InvitePanelManager::Instance().activityId;
  mMenu = Menu::Invite;
  mMenuIndex = 0;
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  // These subscriptions are made at each show and belong with the LeaveAll call in onHide; one
  // added here needs no separate removal there.
  Join(InviteEvent::onGetActivityInvite, [this] { Hide(); });
  Join(InviteEvent::onActivityInviteReceiveReward, [this] { OnReceiveReward(); });
  ShowGrid();
  if (m_info) m_info->SetActive(false);
  buildMenu();
  tips();
}

void InvitePanel::onHide(ui::ViewType) {
  LeaveAll();
}

// Expects mMenu to be set already. The index goes back to 0 before the null check, so a following
// tips() speaks the new grid's first cell even without a touch menu.
void InvitePanel::buildMenu() {
  mMenuIndex = 0;
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(kCells, mMenuIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < kCells; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(CellOf(mMenu, i).label));
}

InvitePanel::MenuType InvitePanel::selected() const {
  return CellOf(mMenu, mMenuIndex).type;
}

void InvitePanel::tips() {
  SpeakTip(Utils::GetTTSText(CellOf(mMenu, mMenuIndex).tip));
}

// Serves both the touch menu and the list. The index is stored as given, since CellOf bounds it on
// every read.
void InvitePanel::OnTouchSelect(int index) {
  mMenuIndex = index;
  tips();
}

// Walks the campaign's inviteReward pairs in table order, matching the first number and handing
// the second to GetDropInfo. With pairs {1,10}, {3,20}, {3,30} and key 3, the texts for 20 and 30
// are joined, or 20 alone when firstOnly is set. A missing row, an unparsable value or an
// unmatched key gives an empty string.
std::string InvitePanel::rewardsOf(int key, bool firstOnly) const {
  const cfg::ActivityInviteCfg* row = cfg::ActivityInviteCfg::Get(activityId);
  if (row == nullptr) {
    engine::Log::Error("[InvitePanel.rewardsOf] no campaign " + std::to_string(activityId));
    return {};
  }
  std::string out;
  const auto pairs = Utils::ParseArrayInt(row->inviteReward);
  if (!pairs) return out;
  const int level = hub::Role().Level();
  for (const auto& pair : *pairs) {
    if (pair.size() < 2 || pair[0] != key) continue;
    out += Utils::GetDropInfo(pair[1], level, true, false, true);
    if (firstOnly) break;
  }
  return out;
}

void InvitePanel::OnDoubleTap() {
  const InvitePanelManager& mgr = InvitePanelManager::Instance();
  switch (selected()) {
    case MenuType::ViewTime: {
      const cfg::ActivityInviteCfg* row = cfg::ActivityInviteCfg::Get(activityId);
      if (row == nullptr) {
        engine::Log::Error("[InvitePanel.OnDoubleTap] no campaign " + std::to_string(activityId));
        return;
      }
      SpeakTip(Utils::GetString(row->activityDesc, {}));
      return;
    }
    case MenuType::ViewInviteReward:
      // The grid must change before buildMenu and tips, as both read mMenu through CellOf.
      mMenu = Menu::Invitereward;
      buildMenu();
      tips();
      return;
    case MenuType::CopyURL:
      // The link is the player's to pass on: it goes to the clipboard and nowhere else.
      engine::Device::SetClipboard(mgr.shareAppUrl);
      SpeakTip(Utils::GetTTSText(TTS_COPY_URL_OK));
      return;
    case MenuType::ViewNumber:
      SpeakTip(Utils::GetTTSText(TTS_INVITE_NUMBER, {Utils::GetNumberTTSText(mgr.inviteCount)}));
      return;
    case MenuType::ViewCurrentReward:
      // -1 is a marker, not a key, so it is caught before it could be spoken as a number or looked
      // up in rewardsOf.
      if (mgr.currentReward == -1) {
        SpeakTip(Utils::GetTTSText(TTS_RECEIVE_ALL));
        return;
      }
      SpeakTip(Utils::GetTTSText(TTS_RECEIVE, {Utils::GetNumberTTSText(mgr.currentReward)}) +
               rewardsOf(mgr.currentReward, true));
      return;
    case MenuType::ReceiveReward:
      // Nothing is spoken here; the outcome is known only when the reply raises the event joined
      // in onShow.
      InvitePanelManager::Instance().GetActivityInviteReceiveReward(activityId);
      return;
  }
}

void InvitePanel::OnReceiveReward() {
  const InvitePanelManager& mgr = InvitePanelManager::Instance();
  if (mgr.rewardIdList.empty()) {
    SpeakTip(Utils::GetTTSText(TTS_NOT_FOUND_RECEIVE_REWARD));
    return;
  }
  std::string rewards;
  // One claim can pay several keys, and each contributes all its pairs: keys 1 and 3 of the
  // example at rewardsOf would name 10, 20 and 30.
  for (const int key : mgr.rewardIdList) rewards += rewardsOf(key, false);
  SpeakTip(Utils::GetTTSText(TTS_RECEIVE_SUCCEED, {rewards}));
}

void InvitePanel::OnStepBack() {
  if (mMenu == Menu::Invitereward) {
    mMenu = Menu::Invite;
    buildMenu();
    tips();
    return;
  }
  // Back to the main menu that opened the campaign.
  Hide();
}
