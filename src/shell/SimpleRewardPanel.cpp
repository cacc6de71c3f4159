/*
 * Shows a reward from the pop-up queue and closes itself when its words end. onShow unpacks the
 * reward, fills the labels and starts the speech, whose info goes to the HideAfter routine. That
 * routine hides the panel, and onHide then gives the role's control back and moves the queue on.
 */
#include "shell/SimpleRewardPanel.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "engine/Log.h"
#include "hub/RoleEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

void SimpleRewardPanel::OnCreated() {
  View::OnCreated();
  engine::SceneObject& root = Owner();
  txt_title = root.Find("txt_title");
  txt_info = root.Find("txt_info");
  txt_drop = root.Find("txt_drop");
  ViewManager::GetInstance().addView(this);
}

void SimpleRewardPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast gives null for a parameter of another type instead of throwing.
  const auto* record = std::any_cast<std::shared_ptr<RewardContext>>(&param);
  if (record == nullptr || !*record) {
    engine::Log::Warning("[SimpleRewardPanel.onShow] shown without a reward: hidden");
    Hide();
    return;
  }
  // Raised only after the check above, so a showing without a reward takes no control.
  RoleEvent::OnRoleControl.Raise(false);
  mRewardContext = *record;
  fill();
  tips();
  ProjectUtils::PlayAudioUIOpen();
}

void SimpleRewardPanel::fill() {
  SetLabelText(txt_title, mRewardContext->title);
  SetLabelText(txt_info, mRewardContext->info);
  std::string shown = Utils::GetDropInfo(mRewardContext->dropInfo, false, true, false);
  // Drops read one to a line in the label: "a,b" becomes two lines. The spoken text in tips()
  // keeps its commas.
  for (char& c : shown)
    if (c == ',') c = '\n';
  SetLabelText(txt_drop, shown);
}

void SimpleRewardPanel::tips() {
  const std::string text =
      mRewardContext->tts + Utils::GetDropInfo(mRewardContext->dropInfo, true, true, false);
  TTSController* tts = ProjectUtils::GetTTSController();
  if (!tts) tts = TTSController::Instance();
  TTSInfoPtr info = tts ? tts->Synthesis(text, TTSController::Normal) : nullptr;
  if (!info || (info->finished && !info->succeed)) {
    // Refused or empty: the queue must not wait for a speech that never comes.
    Hide();
    return;
  }
  StopRoutine("HideAfter");
  StartRoutine("HideAfter", HideAfter(std::move(info)));
}

engine::Routine SimpleRewardPanel::HideAfter(TTSInfoPtr info) {
  auto spoken = UntilSpoken(info);
  if (!co_await spoken)
    engine::Log::Warning("[SimpleRewardPanel.tips] the speech did not report its end; closing");
  Hide();
}

void SimpleRewardPanel::onHide(ui::ViewType) {
  StopAllRoutines();
  // Read before the reset, so that control is given back only by a showing that took it.
  const bool held = mRewardContext != nullptr;
  mRewardContext.reset();
  if (held) RoleEvent::OnRoleControl.Raise(true);
  if (ViewQueue* q = ViewQueue::Instance()) q->HideView();
  ProjectUtils::PlayAudioUIClose();
}
