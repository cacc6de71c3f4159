/*
 * Passes the urls of clips uploaded by the bound record button to the spring manager while the
 * panel is shown.
 */
#include "features/activities/HotSpringChatPanel.h"

#include "engine/SceneObject.h"
#include "features/activities/SpringMgr.h"
#include "ui/ViewManager.h"

namespace activities {

void HotSpringChatPanel::OnCreated() {
  View::OnCreated();
  mButton.Bind(Owner(), kName, kButton);
  ViewManager::GetInstance().addView(this);
}

void HotSpringChatPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  mButton.JoinUploads(WhileAlive<const std::string&>(
      [](const std::string& url) { SpringMgr::Instance().SpringChat(url); }));
}

void HotSpringChatPanel::onHide(ui::ViewType) {
  mButton.LeaveUploads();
}

void HotSpringChatPanel::OnDestroyed() {
  // Left here as well, so teardown does not rely on onHide having run.
  mButton.LeaveUploads();
  SpokenPanel::OnDestroyed();
}

}  // namespace activities
