#include "features/social/team/TeamChatPanel.h"

#include "audio/VoiceMessageController.h"
#include "audio/VoiceRecord.h"
#include "config/RankTables.h"
#include "engine/Log.h"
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
  ui::ViewType panel = ui::FindViewType(TeamChatPanel::kFactionFightPanel);
  return panel != nullptr && ViewManager::GetInstance().IsShow(panel);
}

// The tournament cue once, released when it has played.
void PlayCue(const int* audioId) {
  if (audioId != nullptr) ProjectUtils::PlayAudio(*audioId, 1, 0, "");
}

}  // namespace

void TeamChatPanel::OnCreated() {
  View::OnCreated();
  m_chat = Owner().Find("m_chat");
  btn_chat = Owner().Find("m_chat/btn_chat");
  if (btn_chat != nullptr)
    mRecord = engine::Handle<VoiceRecord>(AddComponentIfNotExist<VoiceRecord>(btn_chat));
  else
    engine::Log::Error("[TeamChatPanel.OnCreated] the layout lacks m_chat/btn_chat");
  ViewManager::GetInstance().addView(this);
}

void TeamChatPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  if (FactionFightShows()) {
    Hide();
    return;
  }
  if (VoiceRecord* record = mRecord.Get())
    mUploadToken = record->OnUploadedFile.Add(
        WhileAlive<const std::string&>([this](const std::string& url) { OnUpload(url); }));
  TeamEvent::OnTeamChat.Set(
      WhileAlive<const std::string&>([this](const std::string& url) { OnTeamChat(url); }));
  Join(AllServerFightEvent::OnPlayAudio, [this](int play) { OnPlayAudio(play); });
  Join(SpouseFightEvent::OnSpousePlayAudio, [this](int play) { OnPlaySpouseFightAudio(play); });
}

void TeamChatPanel::onHide(ui::ViewType) {
  LeaveUploads();
  TeamEvent::OnTeamChat.Clear();
}

void TeamChatPanel::OnDestroyed() {
  LeaveUploads();
  SpokenPanel::OnDestroyed();
}

void TeamChatPanel::LeaveUploads() {
  if (VoiceRecord* record = mRecord.Get()) record->OnUploadedFile.Remove(mUploadToken);
  mUploadToken = 0;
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
