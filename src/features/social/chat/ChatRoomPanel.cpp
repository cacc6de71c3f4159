/*
 * Runs a voice room while it is on screen. Clips from the room or the player's team go to the
 * voice controller for playback, and clips recorded on the button go out through the chat manager.
 * onShow connects both directions, and onHide drops the upload and team hooks. The right to post
 * is checked at each upload, not on entry, so it follows the manager's state at that moment.
 */
#include "features/social/chat/ChatRoomPanel.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "config/SocialEnums.h"
#include "engine/NotAvailable.h"
#include "features/social/chat/ChatEvents.h"
#include "features/social/chat/ChatManager.h"
#include "features/social/team/TeamEvent.h"
#include "hub/IFaction.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace social {

namespace {

ChatManager& Mgr() {
  return ChatManager::Instance();
}

void StopPlay() {
  if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
}

// The player sits in the station's faction room while the station mutes it, and his post is
// below the elders'.
bool MutedForPlayer() {
  // All four conditions must hold, so a world room is never muted here. A larger job value counts
  // as a lower post, and the comparison is strict: a player whose job equals ZhangLao may still
  // post.
  ChatManager& chat = Mgr();
  return chat.chatType == cfg::ChatType::FactionRoom &&
         chat.roomNum == cfg::Consts::FACTION_CHAT_ROOM_NUMBER_IN_STATION &&
         chat.FactionRoom2BannedChat() && hub::Faction().Job() > cfg::FactionJob::ZhangLao;
}

}  // namespace

void ChatRoomPanel::OnCreated() {
  View::OnCreated();
  mButton.Bind(Owner(), kName);
  ViewManager::GetInstance().addView(this);
}

void ChatRoomPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  mButton.JoinUploads(
      WhileAlive<const std::string&>([this](const std::string& url) { OnUpload(url); }));
  TeamEvent::OnTeamChat.Set(
      WhileAlive<const std::string&>([this](const std::string& url) { OnTeamChat(url); }));
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(ChatEvents::OnReceiveRoomChat,
       [this](const std::string&, const std::string& url, int) { OnReceiveRoomChat(url); });
  // What the room sent while this panel was still loading after the entry.
  for (const ChatManager::RoomClip& clip : Mgr().TakeWaitingRoomClips())
    OnReceiveRoomChat(clip.url);
  const int kind = Mgr().chatType;
  const std::string room = kind == cfg::ChatType::FactionRoom ? Utils::GetTTSText(TTSID_FACTIONROOM)
                           : kind == cfg::ChatType::WorldRoom ? Utils::GetTTSText(TTSID_WORLDROOM)
                                                              : std::string();
  // Spoken after the waiting clips are handed over, because OnReceiveRoomChat stops synthesis:
  // said earlier, this line would be cut off by the first waiting clip. A chat type that is
  // neither room kind leaves the name empty.
  Say(Utils::GetTTSText(TTS_ENTER_CHAT, {room}));
  HoldRoleControl();
}

void ChatRoomPanel::onHide(ui::ViewType) {
  mButton.LeaveUploads();
  TeamEvent::OnTeamChat.Clear();
}

// Leaves the uploads here as well, so that letting go of the button does not depend on onHide
// having run.
void ChatRoomPanel::OnDestroyed() {
  mButton.LeaveUploads();
  SpokenPanel::OnDestroyed();
}

void ChatRoomPanel::OnUpload(const std::string& url) {
  if (MutedForPlayer()) {
    Say(Utils::GetTTSText(TTS_TIP_IN_BANNEDING));
    return;
  }
  Mgr().chat2Room(url);
}

// A clip of the room or the team cuts what is being said and joins the playback queue.
void ChatRoomPanel::OnReceiveRoomChat(const std::string& url) {
  if (TTSController* tts = Speech()) tts->StopSynthesis();
  VoiceMessageController* voice = VoiceMessageController::Instance();
  if (voice == nullptr) {
    engine::NotAvailable("VoiceMessageController.Play");
    return;
  }
  voice->Play(url);
}

void ChatRoomPanel::OnTeamChat(const std::string& url) {
  OnReceiveRoomChat(url);
}

// Both directions stop playback and quit the room through the manager. Any other swipe changes
// nothing.
void ChatRoomPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (gesture.swipe == engine::SwipeDirection::Down) {
    ProjectUtils::CloseAllPanel(this, true, false);
    StopPlay();
    Mgr().quit();
  } else if (gesture.swipe == engine::SwipeDirection::Up) {
    Hide();
    Mgr().quit();
    StopPlay();
  }
}

}  // namespace social
