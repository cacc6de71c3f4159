/*
 * Gives the wedding gift panels their shared grid, selection, speech and sending checks. Opening
 * collects the texts from MenuTexts(), builds the grid and speaks the selected entry; later
 * touches and double taps go through OnSelect() and OnDoubleTap() to the hooks OnSelected() and
 * DoubleTap(). canDoubleTap holds input back until the grid is ready, and playTextAndAudioState
 * marks speech that hiding must cut.
 */
#include "features/relations/WeddingGiftPanel.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "features/relations/GiveCandyPanel.h"
#include "features/relations/MarryMsg.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace relations {

const cfg::MarryCfg& WeddingGiftPanel::Settings() {
  // The static empty row outlives every call, so the returned reference stays valid and callers
  // need no null check when the config has no row.
  static const cfg::MarryCfg kNone{};
  const cfg::MarryCfg* row = cfg::MarryCfg::Settings();
  return row != nullptr ? *row : kNone;
}

void WeddingGiftPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(mName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void WeddingGiftPanel::onInit() {
  InitMenuAndList();
}

void WeddingGiftPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // The handlers are joined before the grid is filled; while this is false, touches, swipes and
  // double taps are ignored, so none can act on half-built texts.
  canDoubleTap = false;
  JoinMenu([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) {
    if (canDoubleTap) StandardSwipe(g);
  });
  JoinAnswers();
  HoldRoleControl();
  HideBoth();
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (int id : MenuTexts()) {
    mListMenuTxt.push_back(Utils::GetString(id));
    mListMenuTTS.push_back(Utils::GetTTSText(id));
  }
  const int count = static_cast<int>(mListMenuTxt.size());
  // An entry left on that is gone (the leave entry of a role now in a team): the first one.
  if (selectIndex < 0 || selectIndex >= count) selectIndex = 0;
  ShowGrid();
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(count, selectIndex, menuLevel);
    for (int i = 0; i < count; ++i)
      mTouchMenu->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
  }
  canDoubleTap = true;
  // Runs before the first speech, so a selection it changes is the one read out.
  AfterBuild();
  speakSelection();
}

void WeddingGiftPanel::onHide(ui::ViewType) {
  stopOwnSpeech();
}

void WeddingGiftPanel::stopOwnSpeech() {
  // Only state 1, set by speakSelection(), is cut; answers and closing words spoken through
  // speak() or Say() do not set it. Clearing the state afterwards makes a second call harmless.
  if (playTextAndAudioState == 1 && Speech() != nullptr) Speech()->StopSynthesis();
  playTextAndAudioState = 0;
}

TTSInfoPtr WeddingGiftPanel::speak(const std::string& text) {
  return Say(text);
}

void WeddingGiftPanel::speakSelection() {
  if (selectIndex < 0 || selectIndex >= static_cast<int>(mListMenuTTS.size())) return;
  Say(mListMenuTTS[static_cast<std::size_t>(selectIndex)] + Suffix(selectIndex));
  playTextAndAudioState = 1;
}

void WeddingGiftPanel::SetSelect(int index) {
  // The index is taken without a range check; speakSelection() and OnSelect() do their own.
  selectIndex = index;
  if (mTouchMenu != nullptr) mTouchMenu->SetIndex(index);
}

void WeddingGiftPanel::OnSelect(int index) {
  if (!canDoubleTap || index < 0 || index >= static_cast<int>(mListMenuTTS.size())) return;
  // Stored before the hook and the speech, which both work from the new selection.
  selectIndex = index;
  OnSelected();
  speakSelection();
}

void WeddingGiftPanel::OnDoubleTap() {
  if (!canDoubleTap) return;
  ProjectUtils::PlayAudioDoubleTap();
  DoubleTap(selectIndex);
}

void WeddingGiftPanel::OnSwipeDown() {
  stopOwnSpeech();
  Hide();
}

void WeddingGiftPanel::OnStepBack() {
  // The closing words are not the panel's own speech that hiding stops.
  playTextAndAudioState = 0;
  Say(Utils::GetTTSText(TTS_TIP_CLOSE));
  Hide();
}

// Checks the count first, then the silver, and calls send at once only if both pass. With a limit
// of 3, a count of 2 goes on and 3 is refused; silver equal to the price is enough.
void WeddingGiftPanel::SendIfAllowed(int count, int limit, int silver,
                                     const std::function<void()>& send) {
  if (count >= limit) {
    speak(Utils::GetTTSText(TTS_TIMES_NOT_ENOUGH));
    return;
  }
  if (hub::Role().Silver() < static_cast<std::int64_t>(silver)) {
    speak(Utils::GetTTSText(TTS_SILVER_NOT_ENOUGH));
    return;
  }
  send();
}

// A refusal leaves the panel open with its reason spoken. On success the state is cleared before
// hiding, so the farewell is heard to its end, and the chat panel is closed too if it is showing.
void WeddingGiftPanel::LeaveWeddingResponse(int result) {
  if (result != marry::msg::SLeaveWedding::Success) {
    speak(Utils::GetTTSText(TTS_CANNOT_LEAVE));
    return;
  }
  // The leave entry's own words, which hiding does not cut.
  playTextAndAudioState = 0;
  speak(Utils::GetTTSText(GiveCandyPanel::candyEndID));
  ViewManager& views = ViewManager::GetInstance();
  const ui::ViewType chat = ViewManager::Name2Type("MarryChatPanel");
  if (chat != nullptr && views.IsShow(chat)) views.HideView(chat);
  Hide();
}

}  // namespace relations
