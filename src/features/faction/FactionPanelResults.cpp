// The faction panel's answers to management requests. Until they are built, an answer says that
// its part is not available and gives the menu back; being expelled rebuilds the menu outside a
// faction after its notice.

#include "engine/NotAvailable.h"
#include "features/faction/FactionPanel.h"

namespace faction {

void FactionPanel::OnQuit(int) {
  NotBuilt("OnQuit");
}

void FactionPanel::OnQuitTTSFinish(bool quitSucceeded) {
  if (quitSucceeded) {
    initialize();
    return;
  }
  onBackFirstMenu();
  mCanDouble = true;
}

void FactionPanel::OnImpeach(int) {
  NotBuilt("OnImpeach");
}

void FactionPanel::OnSetJob(int) {
  NotBuilt("OnSetJob");
}

void FactionPanel::OnAgreeApplication(int) {
  NotBuilt("OnAgreeApplication");
}

void FactionPanel::OnDisagreeApplication(int) {
  NotBuilt("OnDisagreeApplication");
}

void FactionPanel::OnMyKickMember(int) {
  NotBuilt("OnMyKickMember");
}

void FactionPanel::OnIsKicked() {
  mCanDouble = false;
  HideBoth();
  NoticeThen(TTS_TIP_ISKICKED, [this] { OnKickOutTTSFinish(); });
}

void FactionPanel::OnKickOutTTSFinish() {
  initialize();
}

void FactionPanel::OnMyJobChange() {
  engine::NotAvailable("FactionPanel.OnMyJobChange");
}

void FactionPanel::OnUpload(const std::string&) {
  NotBuilt("OnUpload");
}

void FactionPanel::OnPlaySucceed(const std::string&) {
  mPlaying = false;
}

void FactionPanel::OnPlayFail(const std::string&) {
  mPlaying = false;
}

}  // namespace faction
