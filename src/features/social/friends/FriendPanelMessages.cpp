// The friend panel's private voice messages: the fourth level of a chosen friend's Message entry
// lists what that friend sent (10 a page), plays one on a double tap, marks it heard once it has
// played to its end, and sends the clip the record area's press-to-talk button records.
//
// A playback locks the panel until its end. The lock also ends when the playback can never
// start (no voice-message controller, no kit, no focus, not a clip id of the voice service) and
// when no end comes within PlayWaitSeconds() (a failed download reports nothing): both are said
// as a failed playback, and the list comes back unchanged. A playback's end counts only while
// one of this level's messages plays, so another panel's clip never marks a message heard.

#include <algorithm>
#include <cstddef>
#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "audio/VoiceMessageController.h"
#include "config/SocialTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/social/VoicePlayback.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/friends/FriendPanel.h"
#include "features/social/team/TeamMgr.h"
#include "hub/ISocial.h"

namespace social {

namespace {

bool InTeam() {
  return TeamMgr::Instance().GetTeamState() != TeamMgr::NotInTeam;
}

}  // namespace

bool FriendPanel::AtMessageLevel() const {
  return menuStage == FriendMenu::FourthMenu && ChosenOperation() == FriendOperationMenu::Message;
}

void FriendPanel::ShowChatArea(bool shown) {
  if (m_chat != nullptr) m_chat->SetActive(shown);
}

void FriendPanel::enterMessageLevel() {
  mListenOver = true;
  CancelDelay(mPlayWait);
  RebuildMessages();
  if (!mFriendChats.empty()) {
    hub::ISocial& chat = hub::Social();
    if (chat.HadMessageFrom(mCurrentFriendId)) chat.ForgetHadMessage(mCurrentFriendId);
    chat.HintPanelIsHide();
  }
  // The team's voice overlay would take the clips of this level; it comes back one level up.
  if (InTeam()) TeamMgr::Instance().HideTeamChatPanel();
  ShowChatArea(true);
  ShowBar();
  fill();
  tips();
}

void FriendPanel::RebuildMessages() {
  mFourthMenuIndex = 0;
  ClearEntries();
  mFriendChats = hub::Social().GetOneFriendChat(mCurrentFriendId);
  mCurrentPage = 0;
  if (!mFriendChats.empty()) {
    mMessageListPageMax = PageCount(static_cast<int>(mFriendChats.size()));
    getMessageInfo();
    return;
  }
  mMessageListPageMax = 1;
  AddEntry(Utils::GetString(TTS_NO_MESSAGE) + "|", Utils::GetTTSText(TTS_NO_MESSAGE));
}

void FriendPanel::getMessageInfo() {
  ClearEntries();
  const int count = static_cast<int>(mFriendChats.size());
  const int first = std::max(0, mCurrentPage) * kPageSize;
  const bool lastPage = mCurrentPage + 1 == mMessageListPageMax;
  const int end = std::min(count, lastPage ? count : first + kPageSize);
  const std::string shownSuffix = Utils::GetString(TTS_MESSAGE_SUFFIX);
  const std::string spokenSuffix = Utils::GetTTSText(TTS_MESSAGE_SUFFIX);
  for (int i = first; i < end; ++i) {
    const std::int64_t time = mFriendChats[static_cast<std::size_t>(i)].time;
    AddEntry(Utils::GetOneTime(time, false, true) + (lastPage ? "" : ",") + shownSuffix + "|",
             Utils::GetOneTime(time, true, true) + "," + spokenSuffix);
  }
}

void FriendPanel::playMessageContent() {
  const int index = mCurrentPage * kPageSize + mFourthMenuIndex;
  if (index < 0 || index >= static_cast<int>(mFriendChats.size())) {
    engine::Log::Error("[FriendPanel.playMessageContent] no message at " + std::to_string(index));
    ShowMessageList();
    return;
  }
  mListenOver = false;
  if (TTSController* speech = Speech()) speech->StopSynthesis();
  mCurrentChat = mFriendChats[static_cast<std::size_t>(index)];
  CancelDelay(mPlayWait);
  if (!StartVoicePlay(mCurrentChat->url, "FriendPanel.playMessageContent")) {
    // Nothing was queued, so no end will be reported: said as a failed playback at once.
    PlaybackFailed();
    return;
  }
  mPlayWait = DelayCall(static_cast<float>(PlayWaitSeconds()), [this] {
    mPlayWait = 0;
    if (!PlayingHere()) return;
    engine::Log::Error("[FriendPanel.playMessageContent] the message did not end in time");
    if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
    PlaybackFailed();
  });
}

bool FriendPanel::PlayingHere() const {
  return !mListenOver && mCurrentChat.has_value() && AtMessageLevel();
}

void FriendPanel::LeaveForLostFriend() {
  if (!FriendManager::Instance().ListFriend().empty())
    enterSecondMenu(false);
  else
    onBackFirstMenu();
  mCanDouble = true;
}

void FriendPanel::ShowMessageList() {
  RebuildMessages();
  ShowChatArea(true);
  mCanDouble = true;
  ShowBar();
  fill();
  tips();
}

void FriendPanel::OnPlaySucceed(const std::string& /*url*/) {
  // Another panel's clip (or one after this level was left) is not this level's business.
  if (!PlayingHere()) return;
  CancelDelay(mPlayWait);
  mListenOver = true;
  const std::int64_t sender = mCurrentChat->senderRoleId;
  if (!FriendManager::Instance().IsFriend(sender)) {
    LeaveForLostFriend();
    return;
  }
  hub::Social().ReadPrivateChat(sender, mCurrentChat->time);
  ShowMessageList();
}

void FriendPanel::OnPlayFail(const std::string& /*url*/) {
  if (!PlayingHere()) return;
  // The clip's address stays out of the log.
  engine::Log::Error("[FriendPanel.OnPlayFail] Friend message play fail");
  PlaybackFailed();
}

void FriendPanel::PlaybackFailed() {
  CancelDelay(mPlayWait);
  mListenOver = true;
  if (!FriendManager::Instance().IsFriend(mCurrentChat->senderRoleId)) {
    LeaveForLostFriend();
    return;
  }
  WhenSpoken(SpeakTip(Utils::GetTTSText(TTS_PLAY_FAIL)), [this] { OnPlayFailTTSFinish(); });
}

void FriendPanel::OnPlayFailTTSFinish() {
  // A removal handled meanwhile may have moved the panel on; the lock ends in every case.
  if (!AtMessageLevel()) {
    mCanDouble = true;
    return;
  }
  ShowMessageList();
}

void FriendPanel::OnUpload(const std::string& url) {
  if (!IsShow() || !AtMessageLevel()) return;
  if (!FriendManager::Instance().IsFriend(mCurrentFriendId)) return;
  // A message the chat refused to send gets no answer: said here, never left unheard.
  if (!hub::Social().SendPrivateChat(mCurrentFriendId, std::string(), url))
    Notice(TTS_FRIEND_REQUEST_NOT_SENT);
}

void FriendPanel::OnPrivateChatResult(int result) {
  constexpr int kSuccess = 0, kPrivateChatFull = 7;
  if (result == kSuccess) {
    Notice(TTS_TIP_SEND_SUCCEED);
    return;
  }
  if (result != kPrivateChatFull) return;
  const cfg::ChatCfg* limits = cfg::ChatCfg::First();
  if (limits == nullptr) {
    // Logged by First(); the notice is said without the count.
    Notice(Utils::GetString(TTS_TIP_MESSAGE_FULL, {std::string()}),
           Utils::GetTTSText(TTS_TIP_MESSAGE_FULL, {std::string()}));
    return;
  }
  const int most = limits->privateChatMaxNum;
  Notice(Utils::GetString(TTS_TIP_MESSAGE_FULL, {most}),
         Utils::GetTTSText(TTS_TIP_MESSAGE_FULL, {Utils::GetNumberTTSText(most)}));
}

void FriendPanel::OnPrivateChatChanged(const hub::ISocial::PrivateChat& chat) {
  if (!AtMessageLevel() || chat.senderRoleId != mCurrentFriendId || !mListenOver) return;
  hub::ISocial& social = hub::Social();
  if (social.HadMessageFrom(mCurrentFriendId)) social.ForgetHadMessage(mCurrentFriendId);
  social.HintPanelIsHide();
  RebuildMessages();
  fill();
  tips();
}

void FriendPanel::OnRemoveFriendChat(std::int64_t sendId) {
  if (!AtMessageLevel() || sendId != mCurrentFriendId) return;
  if (!mListenOver) {
    // The message playing is gone too: its end would find nothing to mark, and the lock must
    // not wait for it.
    CancelDelay(mPlayWait);
    if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
    mListenOver = true;
    mCanDouble = true;
  }
  if (!mFriendChats.empty())
    enterFourthMenu();
  else
    enterThirdMenu(true);
}

}  // namespace social
