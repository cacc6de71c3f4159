#include "features/world_menus/ChapterFinishPanel.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/world_menus/ChapterMgr.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

namespace world_menus {

void ChapterFinishPanel::OnCreated() {
  View::OnCreated();
  txt_title = Owner().Find("txt_title");
  if (txt_title == nullptr)
    engine::Log::Error("[ChapterFinishPanel.OnCreated] the layout lacks txt_title");
  ViewManager::GetInstance().addView(this);
}

void ChapterFinishPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  const auto* finish = std::any_cast<ChapterFinish>(&param);
  if (finish == nullptr) {
    engine::Log::Warning("[ChapterFinishPanel.onShow] shown without a chapter finish: hidden");
    Hide();
    return;
  }
  HoldRoleControl();
  SetLabelText(txt_title, finish->title);
  TTSInfoPtr info = Say(finish->tts);
  if (!info || (info->finished && !info->succeed))
    Hide();  // the queue must not wait for a speech that never comes
  else
    AfterSpeech("speech", std::move(info), [this] { Hide(); });
  ProjectUtils::PlayAudioUIOpen();
}

void ChapterFinishPanel::onHide(ui::ViewType) {
  StopAllRoutines();
  // Given back before the queue moves on, so the next pop-up holds it anew.
  ReleaseRoleControl();
  if (ViewQueue* q = ViewQueue::Instance()) q->HideView();
  ProjectUtils::PlayAudioUIClose();
}

}  // namespace world_menus
