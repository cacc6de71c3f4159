/*
 * Runs the binding menu as a small state machine: mMenu names the page, an index per grid page
 * holds the selected entry, and lists matched by position turn that index into a text and an
 * action. A touch moves the index, a double tap acts on it, and tips speaks where the player
 * stands. Requests go to QornManager, and results return as QornEvent notices joined in onShow.
 * onInit must fill the lists before a page that uses them is opened.
 */
#include "login/QornPanel.h"

#include <utility>

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "login/QornEvent.h"
#include "login/QornManager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

QornManager& Mgr() {
  return QornManager::Instance();
}

// The entry at `index` of a page, or nothing when the index is outside it.
template <class T>
const T* At(const std::vector<T>& entries, int index) {
  // The negative test must come before the cast to size_t, which would turn -1 into a huge number.
  // Null is an ordinary result that callers answer by doing nothing, as for index 3 on the three
  // bind entries.
  if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
  return &entries[static_cast<std::size_t>(index)];
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void QornPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void QornPanel::onInit() {
  InitMenuAndList();
  // Each pair of lists is matched by position: index 1 is UnBind here and TTS_UNBIND_EXPLAIN in
  // the text list. An entry added or moved in one must be added or moved in the other.
  mDicIndex2ExplainTypes = {ExplainType::Bind, ExplainType::UnBind, ExplainType::Reward};
  mExplainListTxt = {TTS_BIND_EXPLAIN, TTS_UNBIND_EXPLAIN, TTS_REWARD_EXPLAIN};
  mDicIndex2BindTypes = {BindType::InputAccount, BindType::GainCaptcha, BindType::InputCaptcha};
  mBindTypeListTxt = {TTS_INPUT_ACCOUNT, TTS_GAIN_CAPTCHA, TTS_INPUT_CAPTCHA};
}

void QornPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  Join(QornEvent::OnAccountBind, [this] { SpeakThenMenu(TTS_BIND_SUCCESS); });
  Join(QornEvent::OnAccountBindFailed, [this] { Say(Utils::GetTTSText(TTS_ACCOUNT_ERROR)); });
  Join(QornEvent::OnCancelAccountBind, [this] { SpeakThenMenu(TTS_UNBIND_SUCCESS); });
  Join(QornEvent::OnGetAccountBindCaptcha,
       [this](const std::string& text) { Say(Utils::GetTTSText(text, kCaptchaPinyin)); });
  Join(QornEvent::OnQoRNInputCanceled, [this] { Say(Utils::GetTTSText(TTS_CANCEL_INPUT_QORN)); });
  Join(QornEvent::OnQoRNCaptchaInputCanceled,
       [this] { Say(Utils::GetTTSText(TTS_CANCEL_INPUT_QORNCAPTCHA)); });
  mCurMenuIndex = 0;
  // The last visit may have ended on the UnBind page, which hides the grid.
  ShowGrid();
  mMenu = Menu::Menu;
  initMenu();
  tips();
}

void QornPanel::onHide(ui::ViewType) {
  // A typed account is not kept for the next visit.
  Mgr().SetInputAccount("");
}

// --- Pages -----------------------------------------------------------------------------------

std::vector<int> QornPanel::Entries() const {
  switch (mMenu) {
    case Menu::Menu:
      return mMenuIds;
    case Menu::Explain:
      return mExplainListTxt;
    case Menu::Bind:
      return mBindTypeListTxt;
    case Menu::UnBind:
      return {};
  }
  return {};
}

int QornPanel::SelectedIndex() const {
  switch (mMenu) {
    case Menu::Menu:
      return mCurMenuIndex;
    case Menu::Explain:
      return mExplainTypeIndex;
    case Menu::Bind:
      return mBindTypeIndex;
    case Menu::UnBind:
      return -1;
  }
  return -1;
}

void QornPanel::initMenu() {
  // OnDoubleTap relies on these positions: 0 binds or unbinds, 1 opens the explanations. The label
  // of entry 0 is fixed when the list is built, so a change of binding shows only after another
  // initMenu.
  mMenuIds = {Mgr().IsBound() ? TTS_HAS_BIND : TTS_NO_BIND, TTS_QORN_BIND_EXPLAIN};
  mMenuListTxt.clear();
  mMenuListTts.clear();
  for (int id : mMenuIds) {
    mMenuListTxt.push_back(Utils::GetString(id));
    mMenuListTts.push_back(Utils::GetTTSText(id));
  }
  fillGrid(mMenuIds, mCurMenuIndex);
}

void QornPanel::fillGrid(const std::vector<int>& ids, int index) {
  // Without a touch menu only the labels are lost; the page and its index are kept by the callers,
  // so speech still works.
  if (!mTouchMenu) return;
  const int count = static_cast<int>(ids.size());
  mTouchMenu->Init(count, index, MENU_LEVEL);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(ids[static_cast<std::size_t>(i)]));
}

// mCurMenuIndex is left as it was, so stepping back from Explain lands on entry 1, from which it
// was opened. SpeakThenMenu sets it to 0 first to land on the binding entry.
void QornPanel::BackToMenu() {
  ShowGrid();
  mMenu = Menu::Menu;
  initMenu();
  tips();
}

void QornPanel::tips() {
  switch (mMenu) {
    case Menu::Menu:
      if (const std::string* text = At(mMenuListTts, mCurMenuIndex)) SpeakTip(*text);
      return;
    case Menu::Explain:
      if (const int* id = At(mExplainListTxt, mExplainTypeIndex)) SpeakTip(Utils::GetTTSText(*id));
      return;
    case Menu::Bind:
      if (const int* id = At(mBindTypeListTxt, mBindTypeIndex)) SpeakTip(Utils::GetTTSText(*id));
      return;
    case Menu::UnBind:
      SpeakTip(Utils::GetTTSText(TTS_CONFIRM_UNBIND));
      return;
  }
}

void QornPanel::SpeakThenMenu(int textId) {
  // The return waits for the end of the speech because BackToMenu speaks a tip of its own, which
  // would otherwise follow at once on the result.
  AfterSpeech("menu", Say(Utils::GetTTSText(textId)), [this] {
    // The panel may have been hidden while the text was spoken; going on would show the grid and
    // speak a tip for a panel out of view.
    if (!IsShow()) return;
    mCurMenuIndex = 0;
    BackToMenu();
  });
}

// --- Gestures --------------------------------------------------------------------------------

void QornPanel::OnTouchSelect(int index) {
  switch (mMenu) {
    case Menu::Menu:
      mCurMenuIndex = index;
      break;
    case Menu::Explain:
      mExplainTypeIndex = index;
      break;
    case Menu::Bind:
      mBindTypeIndex = index;
      break;
    case Menu::UnBind:
      // This page has no entries, so a touch changes no index and only repeats the confirmation.
      break;
  }
  tips();
}

void QornPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The time is scaled by 1000 before the comparison, so 0.3 counts as 300. A swipe exactly at the
  // limit still passes.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (g.swipe == engine::SwipeDirection::Down) {
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (g.swipe != engine::SwipeDirection::Up) return;
  // On the UnBind page this step back is how the player declines: leaving it sends nothing.
  if (mMenu == Menu::Menu)
    Hide();
  else
    BackToMenu();
}

void QornPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu:
      // The binding is asked of the manager at the tap, not read from the label, since a reply may
      // have changed it after the grid was built.
      if (mCurMenuIndex == 1) {
        mMenu = Menu::Explain;
        mExplainTypeIndex = 0;
        fillGrid(mExplainListTxt, mExplainTypeIndex);
      } else if (mCurMenuIndex == 0 && !Mgr().IsBound()) {
        mMenu = Menu::Bind;
        mBindTypeIndex = 0;
        fillGrid(mBindTypeListTxt, mBindTypeIndex);
      } else if (mCurMenuIndex == 0) {
        // The confirmation is speech only. ShowGrid in BackToMenu brings the grid back.
        HideBoth();
        mMenu = Menu::UnBind;
      } else {
        return;
      }
      tips();
      return;
    case Menu::Explain:
      if (const ExplainType* type = At(mDicIndex2ExplainTypes, mExplainTypeIndex)) {
        const int detail = *type == ExplainType::Bind     ? TTS_BIND_EXPLAIN_INFO
                           : *type == ExplainType::UnBind ? TTS_UNBIND_EXPLAIN_INFO
                                                          : TTS_REWARD_EXPLAIN_INFO;
        SpeakTip(Utils::GetTTSText(detail));
      }
      return;
    case Menu::Bind:
      OnBindEntry();
      return;
    case Menu::UnBind:
      // The page stays on UnBind until the reply comes; OnCancelAccountBind then speaks the result
      // and returns to the main grid.
      Mgr().CancelAccountBind();
      return;
  }
}

void QornPanel::OnBindEntry() {
  const BindType* type = At(mDicIndex2BindTypes, mBindTypeIndex);
  if (type == nullptr) return;
  // On a fresh visit this is false, because onHide empties the account. Both code entries then
  // only speak a hint, and nothing is sent or opened.
  const bool typed = !Mgr().InputAccount().empty();
  switch (*type) {
    case BindType::InputAccount:
      // A typed account comes back through QoRNInputEnd, which raises no event: page and selection
      // stay, and the panel sees the account at the next double tap.
      Mgr().OpenInputQoRN();
      return;
    case BindType::GainCaptcha:
      if (!typed) {
        Say(Utils::GetTTSText(TTS_ACCOUNT_ERROR));
        return;
      }
      // "Sent" only for a request that left: one refused as too soon is said so by the manager.
      if (Mgr().GetAccountBindCaptcha(Mgr().InputAccount()))
        Say(Utils::GetTTSText(TTS_SEND_NOTE_SUCCESS));
      return;
    case BindType::InputCaptcha:
      if (typed)
        Mgr().OpenInputQoRNCaptcha();
      else
        Say(Utils::GetTTSText(TTS_MUST_INPUT_QORN));
      return;
  }
}
