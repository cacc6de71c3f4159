/*
 * Shows one finished achievement on a label, plays its sound and speaks its name after a pause.
 * onShow checks the id and its table row, then starts the Announce routine, which waits, speaks
 * and leaves the hiding to the end of the speech. onHide clears the id and lets the pop-up queue
 * go on.
 */
#include "features/growth/AchieveFinishedPanel.h"

#include <string>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace growth {

void AchieveFinishedPanel::OnCreated() {
  View::OnCreated();
  m_menu = Owner().Find("m_menu");
  txt_Label = Owner().Find("m_menu/txt_Label");
  ViewManager::GetInstance().addView(this);
}

void AchieveFinishedPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast gives null for an empty or differently typed parameter instead of
  // throwing.
  const int* id = std::any_cast<int>(&param);
  if (id == nullptr) {
    engine::Log::Warning("[AchieveFinishedPanel.onShow] shown without an achievement: hidden");
    Hide();
    return;
  }
  const cfg::AchieveCfg* row = cfg::AchieveCfg::Get(*id);
  if (row == nullptr) {
    engine::Log::Error("[AchieveFinishedPanel.onShow] achieveCfgId is not exist: " +
                       std::to_string(*id));
    Hide();
    return;
  }
  // Reached only after both checks, so the early exits hide without having taken the role's
  // controls.
  HoldRoleControl();
  mAchieveCfgId = *id;
  SetLabelText(txt_Label, Utils::GetString(TTS_ACHIEVE_FINISHED, {row->name}));
  StartRoutine("announce", Announce(*id));
  ProjectUtils::PlayAudioUIOpen();
}

engine::Routine AchieveFinishedPanel::Announce(int achieveCfgId) {
  ProjectUtils::PlayAudio(cfg::Consts::AUDIO_CFG_ID_ACHIEVE_FINISHED, 1.0f, 0.0f, "");
  co_await engine::Seconds(kSpeechDelaySeconds);
  // The row is looked up afresh after the wait; if it is gone, a null speech is passed on.
  const cfg::AchieveCfg* row = cfg::AchieveCfg::Get(achieveCfgId);
  TTSInfoPtr info = row ? Say(Utils::GetTTSText(TTS_ACHIEVE_FINISHED,
                                                {Utils::GetTTSText(row->name, row->namePinyin)}))
                        : nullptr;
  HideWhenSpoken("speech", std::move(info));
}

void AchieveFinishedPanel::onHide(ui::ViewType) {
  mAchieveCfgId = 0;
  EndQueuedPopUp();
}

}  // namespace growth
