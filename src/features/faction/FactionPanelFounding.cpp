// The faction panel's founding and applying. Founding under a random name and applying to a
// faction are not built yet (the double tap says so); an admission or a founding told by the
// server while the panel is open outside a faction rebuilds the member's menu.

#include "engine/NotAvailable.h"
#include "features/faction/FactionManager.h"
#include "features/faction/FactionPanel.h"

namespace faction {

void FactionPanel::randomFactionName(int) {
  mNameList.clear();
  mNamePinYinTTSList.clear();
  engine::NotAvailable("FactionPanel.randomFactionName");
}

void FactionPanel::OnFoundingSwipe(const engine::Gesture&) {}

void FactionPanel::CancelFoundingConfirm() {
  mCreat = false;
  SetLabelText(txt_tip, std::string());
  mFirstTime = true;
  tips();
}

void FactionPanel::OnCreateFaction(int) {
  mCreateFaction = false;
  NotBuilt("OnCreateFaction");
}

void FactionPanel::OnCreateFactionTTSFinish() {
  mCreat = true;
  mCanDouble = true;
  resetLabel();
}

void FactionPanel::OnMyInfoChange() {
  if (mJoinFaction || FactionManager::Instance().FactionId() == 0) return;
  mCreateFaction = false;
  OnJoinFactionTTSFinish();
}

void FactionPanel::OnJoinFactionTTSFinish() {
  resetLabel();
  initialize();
}

void FactionPanel::OnApplyFaction(int) {
  NotBuilt("OnApplyFaction");
}

void FactionPanel::OnApplyFactionTTSFinish() {
  mCanDouble = true;
  ShowBar();
}

}  // namespace faction
