/*
 * Runs one reward pop-up from showing to hiding. onShow takes the shared record out of the
 * parameter; fill and SpeakReward both read it from mRewardContext, so it is set before either
 * runs. The end of the speech hides the panel, and onHide drops the record and ends the queue's
 * pop-up.
 */
#include "shell/RewardPanel.h"

#include "app/Utils.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace shell {

void RewardPanel::OnCreated() {
  View::OnCreated();
  engine::SceneObject& root = Owner();
  txt_title = root.Find("txt_title");
  txt_info = root.Find("txt_info");
  txt_drop = root.Find("txt_drop");
  ViewManager::GetInstance().addView(this);
}

void RewardPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form yields null for another type instead of throwing; an empty shared_ptr needs
  // its own check.
  const auto* record = std::any_cast<std::shared_ptr<RewardContext>>(&param);
  if (record == nullptr || !*record) {
    engine::Log::Warning("[" + Owner().Name() + ".onShow] shown without a reward: hidden");
    Hide();
    return;
  }
  HoldRoleControl();
  mRewardContext = *record;
  fill();
  Present();
  ProjectUtils::PlayAudioUIOpen();
}

void RewardPanel::fill() {
  SetLabelText(txt_title, mRewardContext->title);
  SetLabelText(txt_info, mRewardContext->info);
  std::string shown = Utils::GetDropInfo(mRewardContext->dropInfo, false, true, false);
  for (char& c : shown)
    if (c == ',') c = '\n';
  SetLabelText(txt_drop, shown);
}

void RewardPanel::SpeakReward() {
  // After onHide there is no record left to say.
  if (!mRewardContext) return;
  const std::string text =
      mRewardContext->tts + Utils::GetDropInfo(mRewardContext->dropInfo, true, true, false);
  HideWhenSpoken("tips", Say(text));
}

void RewardPanel::onHide(ui::ViewType) {
  mRewardContext.reset();
  EndQueuedPopUp();
}

}  // namespace shell
