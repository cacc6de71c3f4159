/*
 * Shows two pages of choices in one touch grid, the main menu and the change page, and steers the
 * password dialogue from them. A double tap sends a request or opens a dialog through PasswordMgr;
 * the outcome returns as a PasswordEvent, and the handlers at the end speak it or open the next
 * dialog. mMenu says which page is current, and so which list and index apply. canDouble shuts
 * swipes and double taps while a message with a follow-up step is being spoken.
 */
#include "features/role/PasswordPanel.h"

#include <utility>

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/role/PasswordEvent.h"
#include "features/role/PasswordMgr.h"
#include "features/role/PasswordMsg.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using password::msg::SPassword;
using password::msg::SPreparePassword;
using password::msg::SVerifyPassword;

namespace {

PasswordMgr& Mgr() {
  return PasswordMgr::Instance();
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void PasswordPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("PasswordPanel", MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void PasswordPanel::onInit() {
  InitMenuAndList();
}

void PasswordPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  // The outcomes reach the panel only through these lists, so they are joined before the menu
  // opens and the player can ask for anything.
  Join(PasswordEvent::OnPreparePassword, [this](int r) { OnPreparePassword(r); });
  Join(PasswordEvent::OnPasswordDiff, [this](int c) { OnPasswordDiff(c); });
  Join(PasswordEvent::OnPassword, [this](int r) { OnPassword(r); });
  Join(PasswordEvent::OnVerifyPassword, [this](int r) { OnVerifyPassword(r); });
  Join(PasswordEvent::OnCancelInputPassword, [this] { OnCancelInputPassword(); });
  Join(PasswordEvent::OnCancelVerifyPassword, [this] { OnCancelVerifyPassword(); });
  // A panel hidden during a success message opens with its gestures.
  canDouble = true;
  ShowGrid();
  OpenMenu();
}

// --- Pages -----------------------------------------------------------------------------------

const std::vector<int>& PasswordPanel::Entries() const {
  // Along with SelectedIndex, picks the current page's data, so that tips serves both pages
  // without knowing which is open.
  return mMenu == Menu::Menu ? mMenuTypeList : mAmendTypeList;
}

int PasswordPanel::SelectedIndex() const {
  return mMenu == Menu::Menu ? mMenuTypeIndex : mAmendTypeIndex;
}

void PasswordPanel::OpenMenu() {
  mMenu = Menu::Menu;
  // Each opening starts at the first entry, also on the way back from the change page. The index
  // is set before initMenu, which passes it to the grid, and before tips, which speaks that entry.
  mMenuTypeIndex = 0;
  initMenu();
  tips();
}

void PasswordPanel::OpenAmend() {
  mMenu = Menu::Amend;
  mAmendTypeIndex = 0;
  initAmend();
  tips();
}

void PasswordPanel::initMenu() {
  // Read anew at each build, so the first entry follows the server's latest word: set a password
  // when there is none, change it when there is one.
  const bool set = Mgr().IsPassword();
  // Kept in step with mMenuTypeList below: position i must be the same entry in both, since one
  // decides what is spoken and the other what a double tap does.
  mDicIndex2MenuTypes = {set ? MenuType::AmendPassword : MenuType::SetPassword, MenuType::Explain};
  mMenuTypeList = {set ? TTS_AMEND_PASSWORD : TTS_SET_PASSWORD, TTS_EXPLAIN_PASSWORD};
  fillGrid(mMenuTypeList, mMenuTypeIndex);
}

void PasswordPanel::initAmend() {
  mDicIndex2AmendTypes = {AmendType::Verify, AmendType::Force};
  mAmendTypeList = {TTS_VERIFY_PASSWORD, TTS_FORCE_PASSWORD};
  fillGrid(mAmendTypeList, mAmendTypeIndex);
}

void PasswordPanel::fillGrid(const std::vector<int>& ids, int index) {
  // Without a touch menu only the labels are missing. The callers have already filled their lists,
  // so speech and double taps still work.
  if (!mTouchMenu) return;
  const int count = static_cast<int>(ids.size());
  mTouchMenu->Init(count, index, MENU_LEVEL);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(ids[static_cast<std::size_t>(i)]));
}

void PasswordPanel::tips() {
  const std::vector<int>& ids = Entries();
  const int i = SelectedIndex();
  // An index outside the page is passed over in silence; OnTouchSelect stores what it gets
  // unchecked.
  if (i >= 0 && i < static_cast<int>(ids.size()))
    SpeakTip(Utils::GetTTSText(ids[static_cast<std::size_t>(i)]));
}

void PasswordPanel::SpeakThen(int textId, std::function<void()> then) {
  // Shut until the speech is over, so that a swipe or double tap cannot change the page before the
  // follow-up runs.
  canDouble = false;
  TTSInfoPtr info = Say(Utils::GetTTSText(textId));
  // A refused speech goes on at once, one that never reports its end after its estimate.
  AfterSpeech("next", std::move(info), [this, then = std::move(then)] {
    // Reopened before the IsShow test, so the gestures come back even when the panel was hidden
    // meanwhile; only the follow-up is dropped then.
    canDouble = true;
    if (IsShow()) then();
  });
}

// --- Gestures --------------------------------------------------------------------------------

void PasswordPanel::OnTouchSelect(int index) {
  // Not held back by canDouble: the selection can move, and be spoken, during a message.
  if (mMenu == Menu::Menu)
    mMenuTypeIndex = index;
  else
    mAmendTypeIndex = index;
  tips();
}

void PasswordPanel::OnSwipeEnd(const engine::Gesture& g) {
  if (!canDouble) return;
  // The gesture's time is in seconds and the limit in milliseconds: 0.25 becomes 250 before the
  // comparison. A slower movement is no swipe here.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (g.swipe == engine::SwipeDirection::Down) {
    // Down leaves from either page at once, whereas up goes back one step: from the change page to
    // the menu, from the menu out of the panel.
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (g.swipe != engine::SwipeDirection::Up) return;
  if (mMenu == Menu::Menu)
    Hide();
  else
    OpenMenu();
}

void PasswordPanel::OnDoubleTap() {
  if (!canDouble) return;
  if (mMenu == Menu::Menu) {
    if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mDicIndex2MenuTypes.size()))
      return;
    switch (mDicIndex2MenuTypes[static_cast<std::size_t>(mMenuTypeIndex)]) {
      case MenuType::SetPassword:
        // Only asks the server. The entry dialog opens later, in OnPreparePassword, if the reply
        // permits it.
        Mgr().PreparePassword(false);
        return;
      case MenuType::AmendPassword:
        OpenAmend();
        return;
      case MenuType::Explain:
        SpeakTip(Utils::GetTTSText(TTS_EXPLAIN_PASSWORD_DES));
        return;
    }
    return;
  }
  if (mAmendTypeIndex < 0 || mAmendTypeIndex >= static_cast<int>(mDicIndex2AmendTypes.size()))
    return;
  switch (mDicIndex2AmendTypes[static_cast<std::size_t>(mAmendTypeIndex)]) {
    case AmendType::Verify:
      // Set before the dialog opens, because the manager copies the flag into the check when the
      // answer comes. An Amend reply then leads on to the new password.
      Mgr().SetIsAmend(true);
      Mgr().OpenVerifyPassword();
      return;
    case AmendType::Force:
      // Takes the same road as a first password; the reply's Force result is what marks the later
      // entry as forced.
      Mgr().PreparePassword(true);
      return;
  }
}

// --- Replies and dialog results --------------------------------------------------------------

void PasswordPanel::OnPreparePassword(int result) {
  switch (result) {
    case SPreparePassword::Normal:
    case SPreparePassword::Force:
      // Follows the server's reply, not the entry that was tapped, and is set before the dialog
      // opens because the manager puts it into CPassword when the answer comes.
      Mgr().SetIsForce(result == SPreparePassword::Force);
      Mgr().OpenInputPassword();
      return;
    case SPreparePassword::NoPass:
      Say(Utils::GetTTSText(TTS_SET_PASSWORD_NOPASS));
      return;
    case SPreparePassword::ForceTime:
      Say(Utils::GetTTSText(TTS_FORCE_PASSWORD_TIME));
      return;
    default:
      engine::Log::Error("[PasswordPanel.OnPreparePassword] unknown result " +
                         std::to_string(result));
      return;
  }
}

void PasswordPanel::OnPasswordDiff(int code) {
  // These two refusals come from the manager before anything is sent. The server's NoPass and
  // LessSix in OnPassword are spoken with the same two texts.
  if (code == 1)
    Say(Utils::GetTTSText(TTS_SET_PASSWORD_DIFF));
  else if (code == 2)
    Say(Utils::GetTTSText(TTS_SET_PASSWORD_NOT_SIX));
}

void PasswordPanel::OnPassword(int result) {
  switch (result) {
    case SPassword::Success:
      // The menu is rebuilt after the speech, not with it, so that the tip for its first entry
      // does not compete with the success message.
      SpeakThen(TTS_SET_PASSWORD_SUCCESS, [this] {
        // After a first password the menu's first entry now reads as a change.
        if (mMenu != Menu::Menu) return;
        // Skipped on the change page, which looks the same with the new password; the menu is
        // built afresh when the player swipes back to it.
        mMenuTypeIndex = 0;
        initMenu();
        tips();
      });
      return;
    case SPassword::NoPass:
      Say(Utils::GetTTSText(TTS_SET_PASSWORD_DIFF));
      return;
    case SPassword::LessSix:
      Say(Utils::GetTTSText(TTS_SET_PASSWORD_NOT_SIX));
      return;
    case SPassword::NoSame:
      Say(Utils::GetTTSText(TTS_SET_PASSWORD_SAME));
      return;
    default:
      engine::Log::Error("[PasswordPanel.OnPassword] unknown result " + std::to_string(result));
      return;
  }
}

void PasswordPanel::OnVerifyPassword(int result) {
  switch (result) {
    case SVerifyPassword::Normal:
      Say(Utils::GetTTSText(TTS_VERIFY_PASSWORD_SUCCESS));
      return;
    case SVerifyPassword::NoPass:
      Say(Utils::GetTTSText(TTS_VERIFY_PASSWORD_NOPASS));
      return;
    case SVerifyPassword::Amend:
      // The second half of a change: the old password has been accepted, and the new one is asked
      // for once this has been spoken, provided the panel still shows.
      SpeakThen(TTS_VERIFY_PASSWORD_SUCCESS_AMEND, [] {
        // Clears what an earlier forced reset may have left, or this ordinary change would be sent
        // as forced.
        Mgr().SetIsForce(false);
        Mgr().OpenInputPassword();
      });
      return;
    default:
      engine::Log::Error("[PasswordPanel.OnVerifyPassword] unknown result " +
                         std::to_string(result));
      return;
  }
}

void PasswordPanel::OnCancelInputPassword() {
  Say(Utils::GetTTSText(TTS_PASSWORD_CANNCEL));
  // Reopens the gestures at once, without waiting for the cancel message to end.
  canDouble = true;
}

void PasswordPanel::OnCancelVerifyPassword() {
  Say(Utils::GetTTSText(TTS_VERIFY_PASSWORD_CANNCEL));
  canDouble = true;
}
