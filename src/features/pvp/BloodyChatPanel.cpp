/*
 * Hands each url the button reports to the chat call of the current battle type, listening from
 * onShow until onHide or destruction.
 */
#include "features/pvp/BloodyChatPanel.h"

#include "features/pvp/BloodyMgr.h"
#include "hub/IActivities.h"
#include "hub/IBattle.h"
#include "hub/ISocial.h"
#include "ui/ViewManager.h"

namespace pvp {

void BloodyChatPanel::OnCreated() {
  View::OnCreated();
  mButton.Bind(Owner(), kName);
  ViewManager::GetInstance().addView(this);
}

void BloodyChatPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  mButton.JoinUploads(WhileAlive<const std::string&>(&BloodyChatPanel::OnUpload));
}

void BloodyChatPanel::onHide(ui::ViewType) {
  mButton.LeaveUploads();
}

// Leaves here too, so destruction without a prior onHide still ends the listening.
void BloodyChatPanel::OnDestroyed() {
  mButton.LeaveUploads();
  SpokenPanel::OnDestroyed();
}

void BloodyChatPanel::OnUpload(const std::string& url) {
  // The type is read when the url arrives, not at onShow; a type without a case drops the url
  // silently.
  switch (hub::Battle().BattleType()) {
    case kBattleTypeBloody:
      BloodyMgr::Instance().Chat(url);
      break;
    case kBattleTypeCompete:
      hub::Social().FriendPKChat(url);
      break;
    case kBattleTypeSpring:
      hub::Activities().SpringBattleTalk(url);
      break;
    default:
      break;
  }
}

}  // namespace pvp
