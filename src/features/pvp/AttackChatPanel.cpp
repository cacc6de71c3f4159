/*
 * Joins the record button's uploads while the panel is shown and passes each clip's file id to
 * AttackMgr, with the room and camp read at that moment.
 */
#include "features/pvp/AttackChatPanel.h"

#include "features/pvp/AttackMgr.h"
#include "ui/ViewManager.h"

namespace pvp {

void AttackChatPanel::OnCreated() {
  View::OnCreated();
  mButton.Bind(Owner(), kName, kRecordButton);
  ViewManager::GetInstance().addView(this);
}

void AttackChatPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  mButton.JoinUploads(WhileAlive<const std::string&>([](const std::string& fileId) {
    AttackMgr& m = AttackMgr::Instance();
    m.AttackChat(m.RoomId, m.Camp, fileId);
  }));
}

void AttackChatPanel::onHide(ui::ViewType) {
  mButton.LeaveUploads();
}

void AttackChatPanel::OnDestroyed() {
  // Leaves here too, in case destruction comes without onHide.
  mButton.LeaveUploads();
  SpokenPanel::OnDestroyed();
}

}  // namespace pvp
