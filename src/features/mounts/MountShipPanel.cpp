/*
 * Fills and speaks a one-line notice when shown and ties its own hiding to the end of that speech;
 * the hide handler then ends the queued pop-up, so each showing must pass through it before the
 * queue can move on.
 */
#include "features/mounts/MountShipPanel.h"

#include "app/Utils.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

void MountShipPanel::OnCreated() {
  View::OnCreated();
  m_menu = Owner().Find("m_menu");
  txt_content = Owner().Find("m_menu/txt_content");
  if (txt_content == nullptr)
    engine::Log::Error("[MountShipPanel.OnCreated] the layout lacks m_menu/txt_content");
  ViewManager::GetInstance().addView(this);
}

void MountShipPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  SetLabelText(txt_content, Utils::GetString(TTS_MOUNTSHIPTIPS));
  HoldRoleControl();
  HideWhenSpoken("notice", Say(Utils::GetTTSText(TTS_MOUNTSHIPTIPS)));
  ProjectUtils::PlayAudioUIOpen();
}

void MountShipPanel::onHide(ui::ViewType) {
  EndQueuedPopUp();
}
