/*
 * Runs the referral grid as a small state machine held in mMenu: browsing, the dialog for an id,
 * the read-back of that id, and the wait for the server. OnDoubleTap drives it forward, two joined
 * events bring in the typed id and the server's result, and BackToMenu ends the round. tips speaks
 * in the browsing and read-back states and stays silent in the other two. The handlers test mMenu
 * before acting, so an event that arrives in the wrong state is dropped.
 */
#include "features/recharge/welfare/RecommendPanel.h"

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "features/recharge/welfare/RecommendMgr.h"
#include "hub/IRole.h"
#include "hub/RecommendEvent.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

using recharge::RecommendMgr;

const cfg::RecommendCfg* Row() {
  return cfg::RecommendCfg::Get(cfg::Consts::RECOMMEND_CFG_ID);
}

std::string Digits(std::int64_t n) {
  return Utils::GetNumberTTSText(n, true);
}

}  // namespace

// Codes 3 and 4 share one text. A code outside 0 to 5 gives 0, which OnSetRecommendResult turns
// into an empty speech instead of looking up a text.
int RecommendPanel::ResultText(int result) {
  switch (result) {
    case 0:
      return TTS_SUCCESS;
    case 1:
      return TTS_HAVESET;
    case 2:
      return TTS_NEWBEE;
    case 3:
    case 4:
      return TTS_ANOTHERROLEIDHAVESET;
    case 5:
      return TTS_NOT_EXIST;
    default:
      return 0;
  }
}

void RecommendPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void RecommendPanel::onInit() {
  InitMenuAndList();
}

void RecommendPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  Join(RecommendEvent::OnSetRecommendRoleId,
       [this](std::int64_t roleId) { OnSetRecommendRoleId(roleId); });
  Join(recharge::RecommendResultEvent::OnSetRecommendResult,
       [this](const recommend::msg::SSetRecommend& m) { OnSetRecommendResult(m); });
  // A wait left from an earlier request must not fire into the fresh grid, so it is cancelled
  // before the state returns to browsing.
  CancelDelay(mReplyWait);
  mMenuIndex = 0;
  mMenu = Menu::Menu;
  ShowGrid();
  FillGrid();
  tips();
}

void RecommendPanel::onHide(ui::ViewType) {
  CancelDelay(mReplyWait);
  LeaveAll();
}

void RecommendPanel::FillGrid() {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(mMenuTypeList.size()), mMenuIndex, TTS_MENU_LEVEL);
  for (std::size_t i = 0; i < mMenuTypeList.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(mMenuTypeList[i]));
}

void RecommendPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

// The index matters only while browsing, where tips uses it on mMenuTypeList without a check,
// hence the range test here. In the read-back a touch just repeats the number.
void RecommendPanel::OnTouchSelect(int index) {
  if (mMenu == Menu::Menu) {
    if (index < 0 || index >= static_cast<int>(mMenuTypeList.size())) return;
    mMenuIndex = index;
  }
  mFirstTime = false;
  tips();
}

void RecommendPanel::tips() {
  if (mMenu == Menu::SpeakNum) {
    SpeakTip(Utils::GetTTSText(TTS_QUEDING, {Digits(mRecommendNum)}));
    return;
  }
  if (mMenu != Menu::Menu) return;
  const RecommendMgr& mgr = RecommendMgr::Instance();
  const cfg::RecommendCfg* row = Row();
  const int qualified = row != nullptr ? row->qualifiedLevel : 0;
  std::string text = mFirstTime ? Utils::GetTTSText(TTS_MENU) : std::string();
  text += Utils::GetTTSText(mMenuTypeList[static_cast<std::size_t>(mMenuIndex)]) + ",";
  // The cell index doubles as the MenuType value, so mMenuTypeList must keep the enum's order:
  // index 1 is both TTS_SELF_RECOMMEND and SelfRecommend.
  switch (static_cast<MenuType>(mMenuIndex)) {
    case MenuType::InPutNum:
      text += Utils::GetTTSText(TTS_INPUT_MENU);
      break;
    case MenuType::SelfRecommend:
      text += Utils::GetTTSText(
          TTS_SELF_Menu,
          {Digits(hub::Role().RoleId()), Utils::GetNumberTTSText(mgr.RecommendedNum),
           Utils::GetNumberTTSText(mgr.QualifiedRecommendedNum),
           Utils::GetNumberTTSText(qualified)});
      break;
    case MenuType::RecommendRewards:
      // Adds one line per reward of the row; without a row, just the closing mail line follows the
      // cell's title.
      if (row != nullptr)
        for (const cfg::RecommendReward& r : row->listReward)
          text += Utils::GetTTSText(
              TTS_REWARDS_MENU,
              {Utils::GetNumberTTSText(r.recommendNum), Utils::GetNumberTTSText(qualified),
               Utils::GetDropInfo(r.dropMainCfgId, hub::Role().Level(), true, false, true)});
      text += Utils::GetTTSText(TTS_MAIL);
      break;
  }
  SpeakTip(text);
}

void RecommendPanel::OnDoubleTap() {
  RecommendMgr& mgr = RecommendMgr::Instance();
  if (mMenu == Menu::SpeakNum) {
    if (mRecommendNum == hub::Role().RoleId()) {
      SpeakTip(Utils::GetTTSText(TTS_NO_SELF));
      return;
    }
    // The state changes before the request goes out, so a second double tap matches neither branch
    // and cannot send again.
    mMenu = Menu::SpeakNumIng;
    StopTips();
    if (!mgr.SetRecommend(mRecommendNum)) {
      // Refused before it was sent: the recommender is named already.
      mMenu = Menu::Menu;
      ThenWhileShown(SpeakTip(Utils::GetTTSText(TTS_ALREADY_RECOMMENDS)), [this] { BackToMenu(); });
      return;
    }
    mReplyWait = DelayCall(kReplyWaitSeconds, [this] {
      mReplyWait = 0;
      if (mMenu != Menu::SpeakNumIng) return;
      engine::Log::Error("[RecommendPanel.OnDoubleTap] no answer to the recommender; browsing");
      BackToMenu();
    });
    return;
  }
  if (mMenu != Menu::Menu || static_cast<MenuType>(mMenuIndex) != MenuType::InPutNum) return;
  const cfg::RecommendCfg* row = Row();
  // The limit itself still passes: with levelLimit 30, a level 30 role goes on and a level 31 role
  // is refused. Without a row no limit is applied.
  if (row != nullptr && row->levelLimit < hub::Role().Level()) {
    SpeakTip(Utils::GetTTSText(TTS_LEVEL));
  } else if (!mgr.Recommended()) {
    // OnSetRecommendRoleId accepts an id only in this state, so it is set before the dialog is
    // requested.
    mMenu = Menu::InPutNum;
    StopTips();
    HideBoth();
    RecommendMgr::SetRecommend();
  } else if (mgr.RecommendRole.roleId == RecommendMgr::BeRecommendedRoleId()) {
    // The name and gsId are spoken when RecommendRole holds the very role that was named;
    // otherwise the general text of the last branch is used.
    SpeakTip(Utils::GetTTSText(TTS_ALREADY_RECOMMEND,
                               {Utils::GetNumberTTSText(mgr.RecommendRole.gsId),
                                mgr.RecommendRole.name}));
  } else {
    SpeakTip(Utils::GetTTSText(TTS_ALREADY_RECOMMENDS));
  }
}

void RecommendPanel::OnSetRecommendRoleId(std::int64_t roleId) {
  if (mMenu != Menu::InPutNum) return;
  // An id below 1, such as 0, cannot name a role, so the grid returns and nothing is read back.
  if (roleId < 1) {
    BackToMenu();
    return;
  }
  mRecommendNum = roleId;
  mMenu = Menu::SpeakNum;
  tips();
}

void RecommendPanel::OnSetRecommendResult(const recommend::msg::SSetRecommend& m) {
  if (mMenu != Menu::SpeakNumIng) return;
  // The answer has come, so the timeout must not also bring the grid back. The state stays
  // SpeakNumIng until the speech ends, which keeps taps and swipes ignored meanwhile.
  CancelDelay(mReplyWait);
  const int text = ResultText(m.result);
  // A refused speech (or a code without a text) still brings the grid back.
  ThenWhileShown(SpeakTip(text != 0 ? Utils::GetTTSText(text) : std::string()),
                 [this] { BackToMenu(); });
}

void RecommendPanel::BackToMenu() {
  mFirstTime = true;
  mMenu = Menu::Menu;
  mMenuIndex = 0;
  ShowGrid();
  FillGrid();
  tips();
}

// Unlike BackToMenu, this leaves mFirstTime as it was, so the introduction is not forced.
void RecommendPanel::OnStepBack() {
  if (mMenu == Menu::SpeakNum) {
    mMenuIndex = 0;
    mMenu = Menu::Menu;
    ShowGrid();
    FillGrid();
    tips();
  } else if (mMenu == Menu::Menu) {
    Hide();
  }
}

void RecommendPanel::OnSwipeDown() {
  if (mMenu == Menu::Menu || mMenu == Menu::SpeakNum) SpokenPanel::OnSwipeDown();
}
