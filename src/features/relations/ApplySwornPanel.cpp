/*
 * Drives a three-entry menu whose double taps either send a request at once or first move the
 * panel into a confirming state. mMenu says what the next double tap and step back mean, while
 * mCanDouble shuts out double taps between a request and the end of its spoken answer. Relieving
 * is the exception: its confirmation keeps mMenu at Menu and is marked by mConfirmRelieve. Answers
 * arrive through the events joined in onShow, and toTop brings the grid back.
 */
#include "features/relations/ApplySwornPanel.h"

#include "app/Utils.h"
#include "config/ItemTables.h"
#include "config/SocialTables.h"
#include "features/relations/RelationsText.h"
#include "features/relations/SwornMgr.h"
#include "hub/IAccountSafety.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace relations {

namespace {

// The order must match MenuType, since OnDoubleTap casts the selected index to that enum;
// kMenuCount must match the length.
constexpr int kMenuTexts[] = {ApplySwornPanel::TTS_APPLY_SWORN, ApplySwornPanel::TTS_UPLEVEL,
                              ApplySwornPanel::TTS_RELIEVE_SWORN};
constexpr int kMenuCount = 3;
constexpr int kMenuLevel = 2;

}  // namespace

// The position in the table is the result code: 1 gives 9841, and 7 or a negative code gives 0.
int ApplySwornPanel::ApplyTextId(int result) {
  static constexpr int kTexts[] = {TTS_APPLY_SWORN_SUCCESS, TTS_NOTEAM,
                                   TTS_TEAM_LESSMEMBER,     TTS_YOU_SWORN,
                                   TTS_OTHER_SWORN,         TTS_OTHER_NOOPEN_FUNCTION,
                                   TTS_OTHER_OFFLINE};
  return result >= 0 && result < 7 ? kTexts[result] : 0;
}

int ApplySwornPanel::RelieveTextId(int result) {
  static constexpr int kTexts[] = {TTS_RELIEVE_SUCCESS, TTS_RELIEVE_NOSWORN, TTS_RELIEVE_NOGOLD,
                                   TTS_RELIEVE_LESSMEMBER};
  return result >= 0 && result < 4 ? kTexts[result] : 0;
}

int ApplySwornPanel::UpgradeTextId(int result) {
  static constexpr int kTexts[] = {
      TTS_SUCCESS_SPEAK,      TTS_TOTAL_LOW,         TTS_ONE_LOW,
      TTS_ONE_ITEM_LOW,       TTS_UPLEVEL_NOBROTHER, TTS_UPLEVEL_NOTEAM,
      TTS_UPLEVEL_LESSMEMBER, TTS_UPLEVEL_MAXLEVEL};
  return result >= 0 && result < 8 ? kTexts[result] : 0;
}

void ApplySwornPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void ApplySwornPanel::onInit() {
  InitMenuAndList();
}

void ApplySwornPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  // Double taps open again only when the answer has been said, so a new request cannot cut into
  // it.
  Join(SwornEvents::OnApplySworn, [this](int result) {
    WhenSpoken(Say(TextOrEmpty(ApplyTextId(result))), [this] { mCanDouble = true; });
  });
  Join(SwornEvents::OnRelieveSworn, [this](int result) {
    if (result == sworn::msg::SRelieveSworn::Success) {
      if (const cfg::SwornConstCfg* row = cfg::SwornConstCfg::First())
        ProjectUtils::PlayAudio(row->relieveAudioCfgId, 1, 0);
    }
    // The confirmation hid the grid, so it is shown again here, after a refusal as well as after a
    // success.
    WhenSpoken(Say(TextOrEmpty(RelieveTextId(result))), [this] {
      mCanDouble = true;
      ShowGrid();
    });
  });
  Join(SwornEvents::OnUpgradeSwornLevel,
       [this](const sworn::msg::SUpgradeSwornLevel& m) { OnSUpgradeSwornLevel(m); });
  // State left from an earlier showing is dropped, so a half-made confirmation cannot carry over
  // into this one.
  mCanDouble = true;
  mConfirmRelieve = false;
  mMenuTypeIndex = 0;
  mMenu = Menu::Menu;
  ShowGrid();
  buildMenu();
}

// Runs on each showing and each return to the top, so the lists are emptied first; otherwise the
// second run would leave six entries instead of three. The selected index is kept, and its entry
// is spoken at the end.
void ApplySwornPanel::buildMenu() {
  mMenuTypeListText.clear();
  mMenuTypeListTts.clear();
  for (int id : kMenuTexts) {
    mMenuTypeListText.push_back(Utils::GetString(id));
    mMenuTypeListTts.push_back(Utils::GetTTSText(id));
  }
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(kMenuCount, mMenuTypeIndex, kMenuLevel);
    for (int i = 0; i < kMenuCount; ++i)
      mTouchMenu->SetLabel(i, mMenuTypeListText[static_cast<std::size_t>(i)]);
  }
  tips();
}

void ApplySwornPanel::tips() {
  // The spoken list is empty until buildMenu has run, so the index is checked before use.
  if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mMenuTypeListTts.size())) return;
  SpeakTip(mMenuTypeListTts[static_cast<std::size_t>(mMenuTypeIndex)]);
}

void ApplySwornPanel::toTop() {
  mMenu = Menu::Menu;
  ShowGrid();
  buildMenu();
}

void ApplySwornPanel::OnTouchSelect(int index) {
  // A touch must not change the selection while an upgrade or the password step is open.
  if (mMenu != Menu::Menu || index < 0 || index >= kMenuCount) return;
  mMenuTypeIndex = index;
  tips();
}

void ApplySwornPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      // The relieve confirmation shares the Menu state, so the flag alone tells a step back to the
      // grid from closing the panel.
      if (mConfirmRelieve) {
        mConfirmRelieve = false;
        toTop();
        return;
      }
      OnSwipeDown();
      return;
    case Menu::ConfirmMenu:
    case Menu::VerifyPassword:
      toTop();
      return;
    // An upgrade has been sent; stepping back is ignored until its answer leads to toTop.
    case Menu::WaitMenu:
      return;
  }
}

void ApplySwornPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  switch (mMenu) {
    case Menu::VerifyPassword:
      hub::AccountSafety().SetPasswordAmend(false);
      ProjectUtils::VerifyPassword();
      ProjectUtils::CloseAllPanel(this, false, false);
      return;
    case Menu::ConfirmMenu:
      // The state changes before the send, so another double tap falls into the WaitMenu case and
      // sends nothing.
      mMenu = Menu::WaitMenu;
      SwornMgr::Instance().UpgradeSwornLevel();
      return;
    case Menu::WaitMenu:
      return;
    case Menu::Menu:
      break;
  }
  switch (static_cast<MenuType>(mMenuTypeIndex)) {
    case MenuType::Apply:
      SwornMgr::Instance().ApplySworn();
      mCanDouble = false;
      return;
    case MenuType::Uplevel:
      upLevel();
      return;
    case MenuType::Relieve:
      relieve();
      return;
  }
}

void ApplySwornPanel::upLevel() {
  const cfg::SwornLevelCfg::List* rows = cfg::SwornLevelCfg::GetAllList();
  const int top = rows == nullptr ? 0 : static_cast<int>(rows->size());
  const int level = SwornMgr::Instance().SwornLevel;
  // The number of rows serves as the highest level: with 5 rows, level 5 is refused here, while
  // level 4 goes on to read row 4 for its needs.
  if (level >= top) {
    Say(Utils::GetTTSText(TTS_UPLEVEL_MAXLEVEL));
    return;
  }
  const cfg::SwornLevelCfg* row = cfg::SwornLevelCfg::Get(level);
  if (row == nullptr) {
    // Not sworn (level 0, or -1 after a relief): there is no level to raise.
    Say(Utils::GetTTSText(TTS_UPLEVEL_NOBROTHER));
    return;
  }
  // From here OnDoubleTap takes the ConfirmMenu branch, so the next double tap sends the upgrade
  // instead of coming back to this method.
  mMenu = Menu::ConfirmMenu;
  HideBoth();
  // The needs and the closing question are joined into one text and spoken as a single line; an
  // item whose count is 0 is left out.
  std::string text =
      Utils::GetTTSText(TTS_UPLEVEL_TIPS, {Spelled(row->maxTotalPast), Spelled(row->oneTotal)});
  if (row->itemNum1 > 0)
    text += Utils::GetTTSText(TTS_UPLEVEL_HAVE) +
            Utils::GetTTSText(TTS_UPLEVEL_NEEDITEM,
                              {ItemName(row->itemId1, true), Spelled(row->itemNum1)});
  if (row->itemNum2 > 0)
    text += Utils::GetTTSText(TTS_UPLEVEL_NEEDITEM,
                              {ItemName(row->itemId2, true), Spelled(row->itemNum2)});
  text += Utils::GetTTSText(TTS_CONRIM_UPLEVEL);
  SpeakTip(text);
}

void ApplySwornPanel::relieve() {
  // Checked before anything else, so a pending password holds up even a relief that has already
  // been asked for once.
  if (hub::AccountSafety().PasswordPending()) {
    HideBoth();
    mMenu = Menu::VerifyPassword;
    Say(Utils::GetTTSText(TTS_IS_VERIFY_PASSWORD));
    return;
  }
  if (!SwornMgr::Instance().IsSworn) {
    Say(Utils::GetTTSText(TTS_RELIEVE_NOSWORN));
    return;
  }
  // Second double tap: the request goes out, and mCanDouble stays false until the relieve answer
  // has been spoken.
  if (mConfirmRelieve) {
    SwornMgr::Instance().RelieveSworn();
    mCanDouble = false;
    mConfirmRelieve = false;
    return;
  }
  // mMenu stays at Menu, so the next double tap passes through OnDoubleTap and reaches relieve
  // again, now with the flag set.
  mConfirmRelieve = true;
  HideBoth();
  Say(Utils::GetTTSText(TTS_CONFIRM_RELIEVE));
}

void ApplySwornPanel::OnSUpgradeSwornLevel(const sworn::msg::SUpgradeSwornLevel& m) {
  using M = sworn::msg::SUpgradeSwornLevel;
  const int id = UpgradeTextId(m.result);
  Utils::TextArgs args;
  // Only these two results name a brother, and ItemLow adds the item; the other texts are built
  // without arguments.
  if (m.result == M::OneLow) args = {SpokenName(m.brotherName, m.brotherPinyin)};
  if (m.result == M::ItemLow)
    args = {SpokenName(m.brotherName, m.brotherPinyin), ItemName(m.itemId, true)};
  const bool success = m.result == M::Success;
  // The callback runs after the speech, when the message reference may be gone, so it keeps the
  // outcome by value. Until toTop runs, mMenu is still WaitMenu and double taps do nothing. A
  // success speaks a second line before returning to the grid.
  ThenWhileShown(SpeakTip(TextOrEmpty(id, args)), [this, success] {
    if (!success) {
      toTop();
      return;
    }
    ThenWhileShown(SpeakTip(Utils::GetTTSText(TTS_UPLEVEL_SUCCESS)), [this] { toTop(); });
  });
}

}  // namespace relations
