/*
 * Announces one opened function: onShow checks the id and shows its text, the announce coroutine
 * plays the sound and speaks after a pause, and onHide ends the pop-up's turn in the queue.
 */
#include "features/tasks/OpenFunctionPanel.h"

#include <string>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

void OpenFunctionPanel::OnCreated() {
  View::OnCreated();
  txt_content = Owner().Find("txt_content");
  if (txt_content == nullptr)
    engine::Log::Error("[OpenFunctionPanel.OnCreated] the layout lacks txt_content");
  ViewManager::GetInstance().addView(this);
}

void OpenFunctionPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  mFunction = 0;
  // The pointer form of any_cast gives null instead of throwing when the parameter is empty or
  // holds another type than int.
  const int* function = std::any_cast<int>(&param);
  const cfg::FunctionCfg* row = function ? cfg::FunctionCfg::Get(*function) : nullptr;
  if (row == nullptr) {
    engine::Log::Error(std::string("[OpenFunctionPanel.onShow] nothing to announce: ") +
                       (function ? "function is not exist. id=" + std::to_string(*function)
                                 : std::string("the parameter is not a function id")));
    Hide();
    return;
  }
  // Set before the coroutine starts, because announce reads it again after its delay.
  mFunction = *function;
  SetLabelText(txt_content, row->content);
  HoldRoleControl();
  StartRoutine("announce", announce());
  ProjectUtils::PlayAudioUIOpen();
}

engine::Routine OpenFunctionPanel::announce() {
  ProjectUtils::PlayAudio(cfg::Consts::AUDIO_CFG_ID_OPEN_FUNCTION, 1, 0, "");
  co_await engine::Seconds(kSpeakDelaySeconds);
  const cfg::FunctionCfg* row = cfg::FunctionCfg::Get(mFunction);
  // Without a row the lead-in is spoken alone.
  const std::string text = Utils::GetTTSText(TTS_OPEN_FUNCTION) +
                           (row ? Utils::GetTTSText(row->content, row->contentPinyin) : "");
  HideWhenSpoken("announced", Say(text));
}

// Also runs after the early Hide in onShow, so a rejected id still releases the queue.
void OpenFunctionPanel::onHide(ui::ViewType) {
  mFunction = 0;
  EndQueuedPopUp();
}
