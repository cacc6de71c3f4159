/*
 * Fills two labels and one speech from a single game-over message, then ties the hide to the end
 * of that speech. The labels take the written play name, the speech its pinyin-based form.
 */
#include "features/challenges/DreamGameoverPanel.h"

#include "app/Utils.h"
#include "config/DreamTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/challenges/DreamModeMsg.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

void DreamGameoverPanel::OnCreated() {
  View::OnCreated();
  txt_title = Owner().Find("txt_title");
  txt_content = Owner().Find("txt_content");
  if (txt_title == nullptr || txt_content == nullptr)
    engine::Log::Error("[DreamGameoverPanel.OnCreated] the layout lacks txt_title or txt_content");
  ViewManager::GetInstance().addView(this);
}

void DreamGameoverPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  const auto* msg = std::any_cast<dream::msg::SDreamGameover>(&param);
  // Also reached when the parameter holds another type, as the pointer cast then yields null.
  if (msg == nullptr) {
    engine::Log::Warning("[DreamGameoverPanel.onShow] shown without a message: hidden");
    Hide();
    return;
  }
  HoldRoleControl();
  const cfg::DreamPlayCfg* play = cfg::DreamPlayCfg::Get(msg->dreamPlayId);
  // Without a row for the play both names stay empty, and the outcome is still shown and spoken.
  const std::string name = play ? play->playName : std::string();
  const std::string spokenName =
      play ? Utils::GetTTSText(play->playName, play->playNamePinyin) : "";
  const int outcome = msg->isVictory ? TTS_DREAM_VICTORY : TTS_DREAM_LOSE;
  SetLabelText(txt_title, Utils::GetString(TTS_DREAM_TITLE));
  SetLabelText(txt_content, Utils::GetString(outcome, {name}));
  tts = Utils::GetTTSText(TTS_DREAM_TITLE) + Utils::GetTTSText(outcome, {spokenName});
  HideWhenSpoken("speech", Say(tts));
  ProjectUtils::PlayAudioUIOpen();
}

void DreamGameoverPanel::onHide(ui::ViewType) {
  // Tells the queue this pop-up is done, whichever path led to the hide.
  EndQueuedPopUp();
}
