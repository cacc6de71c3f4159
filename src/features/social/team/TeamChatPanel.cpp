/*
 * Voice clips cross this overlay in two directions, each as a URL. A clip uploaded by the button
 * goes out through TeamMgr::TeamChat, and a URL raised on TeamEvent::OnTeamChat goes to the
 * voice-message controller. onShow connects both paths and onHide disconnects them.
 */
#include "features/social/team/TeamChatPanel.h"

#include "audio/VoiceMessageController.h"
#include "audio/VoiceRecord.h"
#include "config/RankTables.h"
#include "engine/NotAvailable.h"
#include "engine/SceneObject.h"
#include "features/social/team/TeamEvent.h"
#include "features/social/team/TeamMgr.h"
#include "hub/AllServerFightEvent.h"
#include "hub/SpouseFightEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace social {

namespace {

bool FactionFightShows() {
  // A panel name that resolves to no view type counts as not showing, so the overlay may then
  // appear.
  ui::ViewType panel = ui::FindViewType(TeamChatPanel::kFactionFightPanel);
  return panel != nullptr && ViewManager::GetInstance().IsShow(panel);
}

// The tournament cue once, released when it has played.
void PlayCue(const int* audioId) {
  // Null stands for a cue table without a first row; the cue is then silently skipped.
  if (audioId != nullptr) ProjectUtils::PlayAudio(*audioId, 1, 0, "");
}

}  // namespace

void TeamChatPanel::OnCreated() {
  View::OnCreated();
  mButton.Bind(Owner(), kName);
  ViewManager::GetInstance().addView(this);
}

void TeamChatPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // This check precedes the joins because the early return must leave no listener connected for an
  // overlay that is hiding.
  if (FactionFightShows()) {
    Hide();
    return;
  }
  mButton.JoinUploads(
      WhileAlive<const std::string&>([this](const std::string& url) { OnUpload(url); }));
  TeamEvent::OnTeamChat.Set(
      WhileAlive<const std::string&>([this](const std::string& url) { OnTeamChat(url); }));
  Join(AllServerFightEvent::OnPlayAudio, [this](int play) { OnPlayAudio(play); });
  Join(SpouseFightEvent::OnSpousePlayAudio, [this](int play) { OnPlaySpouseFightAudio(play); });
}

void TeamChatPanel::onHide(ui::ViewType) {
  mButton.LeaveUploads();
  TeamEvent::OnTeamChat.Clear();
}

void TeamChatPanel::OnDestroyed() {
  // Leaving here too covers a destruction that onHide did not precede.
  mButton.LeaveUploads();
  SpokenPanel::OnDestroyed();
}

void TeamChatPanel::OnUpload(const std::string& url) {
  TeamMgr::Instance().TeamChat(url);
}

void TeamChatPanel::OnTeamChat(const std::string& url) {
  VoiceMessageController* voice = VoiceMessageController::Instance();
  if (voice == nullptr) {
    engine::NotAvailable("VoiceMessageController.Play");
    return;
  }
  voice->Play(url);
}

void TeamChatPanel::OnPlayAudio(int play) {
  // Only the value 1 asks for the cue; 0 or 2, for example, plays nothing.
  if (play != 1) return;
  const cfg::AllServerFightCfg* row = cfg::AllServerFightCfg::First();
  PlayCue(row ? &row->audioid : nullptr);
}

void TeamChatPanel::OnPlaySpouseFightAudio(int play) {
  if (play != 1) return;
  const cfg::SpouseFightCfg* row = cfg::SpouseFightCfg::First();
  PlayCue(row ? &row->audioid : nullptr);
}

}  // namespace social
