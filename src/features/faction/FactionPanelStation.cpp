// The faction panel's way to the station, renaming, the friend invitation's answer, the voice
// notice's playback and the idle repeat. The walk, the rename and the invitation are not built
// yet: reaching them says so and gives the menu back.

#include "engine/NotAvailable.h"
#include "features/faction/FactionPanel.h"

namespace faction {

void FactionPanel::GoToStation() {
  NotBuilt("GoToStation");
}

void FactionPanel::OnNavigationFinishedStart() {}

void FactionPanel::OnNavigationFinishedEnd() {}

void FactionPanel::OnNavigationCancelStart() {}

void FactionPanel::OnNavigationCancelEnd() {}

void FactionPanel::ChangeName() {
  NotBuilt("ChangeName");
}

void FactionPanel::OnCancelChangeFactionName() {
  mRenameStep = RenameStep::None;
  mTwoConfirm = false;
  NotBuilt("OnCancelChangeFactionName");
}

void FactionPanel::OnChangeFactionName(int) {
  mRenameStep = RenameStep::None;
  mTwoConfirm = false;
  NotBuilt("OnChangeFactionName");
}

void FactionPanel::OnChangeFactionName2(const std::string&) {
  mRenameStep = RenameStep::None;
  mTwoConfirm = false;
  NotBuilt("OnChangeFactionName2");
}

void FactionPanel::OnInviteResult(int) {
  // The panel sends no invitation yet: an answer is another panel's.
  engine::NotAvailable("FactionPanel.OnInviteResult");
}

void FactionPanel::OnNoticeTTSFinish() {
  engine::NotAvailable("FactionPanel.OnNoticeTTSFinish");
}

void FactionPanel::RepeatTip() {
  mFirstTime = true;
  mFirstTime2 = true;
  tips();
}

bool FactionPanel::TipRepeats() const {
  return true;
}

}  // namespace faction
