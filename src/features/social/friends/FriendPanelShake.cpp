// The friend panel's shake match: shaking the phone at the Shake entry of the ways of adding
// friends plays the shake sound, says that matching starts, asks the server for a random player
// and plays the matching sound until the answer names one (or nobody). A new match may start
// only once the waiting window after the last request has closed; inside it a shake says the
// seconds left.
//
// The match routine ("match") holds the shake sound only while it plays: a routine stopped
// during it (going up, closing, the panel going away) stops and releases it. A request the
// friend manager refused, and an answer that does not come within kReplyWaitSeconds, end the
// match with a notice and give the guide's lock back, so a match never waits for ever with its
// sound playing.

#include <cmath>
#include <string>
#include <utility>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "audio/HeldSound.h"
#include "audio/TTSInfo.h"
#include "config/Consts.h"
#include "config/TextTables.h"
#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/friends/FriendPanel.h"
#include "hub/IGuide.h"
#include "shell/ProjectUtils.h"

namespace social {

namespace {

double Now() {
  return engine::Clock::RealTime();
}

}  // namespace

bool FriendPanel::AtShakeLevel() const {
  return menuStage == FriendMenu::ThirdMenu &&
         mFirstMenuIndex == static_cast<int>(FriendFirstMenu::AddFriend) &&
         mSecondMenuIndex == static_cast<int>(FriendAddMenu::Shake);
}

void FriendPanel::SetShakeEntry(int textId) {
  ClearEntries();
  AddEntry(textId);
}

void FriendPanel::enterShakeLevel() {
  if (m_menus != nullptr) m_menus->SetActive(false);
  ClearEntries();
  if (mMatchType == MatchType::Succeed && mShakeFriend) {
    SetSucceedEntry(true);
    if (m_menus != nullptr) m_menus->SetActive(true);
  } else {
    mMatchType = MatchType::Wait;
    SetShakeEntry(TTS_TIP_PLEASE_SHAKE);
  }
  if (m_list != nullptr) m_list->SetActive(false);
  fill();
  tips();
}

bool FriendPanel::ShakeWindowOpen() const {
  const double since = Now() - static_cast<double>(mMatchTime);
  return since > 0 && since < cfg::Consts::FRIEND_SHAKE_WAITING_TIME_LENGTH + 1;
}

int FriendPanel::ShakeSecondsLeft() const {
  const double left =
      cfg::Consts::FRIEND_SHAKE_WAITING_TIME_LENGTH + 1 - (Now() - static_cast<double>(mMatchTime));
  return static_cast<int>(std::trunc(left));
}

std::string FriendPanel::WaitNotice() const {
  return Utils::GetTTSText(TTS_TIP_WAIT_TO_SHAKE, {Utils::GetNumberTTSText(ShakeSecondsLeft())});
}

void FriendPanel::SetSucceedEntry(bool withLevel) {
  if (!mShakeFriend) return;
  const Friend& found = *mShakeFriend;
  const std::string shown = Utils::GetString(TTS_TIP_MATCHING_SUCCEED) + ":" + found.name + "," +
                            std::to_string(found.level) + Utils::GetString(TTS_LEVEL) + "," +
                            Utils::GetString(TTS_TIP_NEXT_MATCH);
  std::string spoken =
      Utils::GetTTSText(TTS_TIP_MATCHING_SUCCEED) + ":" + SpokenName(found.name, found.namePinYin);
  if (withLevel)
    spoken += "," + Utils::GetNumberTTSText(found.level) + Utils::GetTTSText(TTS_LEVEL);
  spoken += "," + Utils::GetTTSText(TTS_TIP_NEXT_MATCH);
  ClearEntries();
  AddEntry(shown, spoken);
}

void FriendPanel::OnShake() {
  if (!AtShakeLevel()) return;
  if (mMatchType != MatchType::Wait && mMatchType != MatchType::Succeed) return;
  if (ShakeWindowOpen()) {
    SpeakTip(WaitNotice());
    return;
  }
  // A guided shake holds the panel until the match has ended.
  mShakeLocked = hub::Guide().IsGuiding();
  if (mShakeLocked) mCanDouble = false;
  // A reply wait left from an earlier match must not end this one.
  CancelDelay(mShakeReplyWait);
  StartRoutine(kMatchRoutine, match());
}

engine::Routine FriendPanel::match() {
  if (m_menus != nullptr) m_menus->SetActive(false);
  mMatchType = MatchType::Matching;
  {
    HeldSound shake(cfg::Consts::AUDIO_CFG_ID_SHAKE);
    if (shake) {
      shake.Get()->Play();
      co_await shake.Get()->WaitPlayOnce();
    }
  }
  SetShakeEntry(TTS_TIP_MATCHING);
  TTSInfoPtr info = SpeakTip(Utils::GetTTSText(TTS_TIP_START_MATCHING) + "," + mListMenuTTS[0]);
  fill();
  if (info) co_await UntilSpoken(info);

  mMatchTime = static_cast<float>(Now());
  if (!FriendManager::Instance().shakeFriend()) {
    // Nothing was asked, so no answer will come.
    EndShakeMatch(MatchType::Wait, TTS_TIP_PLEASE_SHAKE, TTS_FRIEND_REQUEST_NOT_SENT);
    co_return;
  }
  if (Audio* matching = MatchingSound()) matching->Play();
  mShakeReplyWait = DelayCall(static_cast<float>(kReplyWaitSeconds), [this] {
    mShakeReplyWait = 0;
    if (!AtShakeLevel() || mMatchType != MatchType::Matching) return;
    EndShakeMatch(MatchType::Wait, TTS_TIP_MATCHING_FAIL, TTS_FRIEND_NO_REPLY);
  });
}

Audio* FriendPanel::MatchingSound() {
  const int id = cfg::Consts::AUDIO_CFG_ID_MATCHING;
  // A sound the audio engine took back (a scene change) may since play another row.
  const bool stale = !mMatchingAudioHold || mMatchingAudioHold->Released ||
                     mMatchingAudioHold->audioCfg == nullptr ||
                     mMatchingAudioHold->audioCfg->id != id;
  if (stale) {
    AudioController* sounds = ProjectUtils::GetAudioController();
    mMatchingAudioHold =
        sounds != nullptr ? sounds->Create(id, nullptr, engine::Vector3{}, "") : nullptr;
  }
  mMatchingAudio = mMatchingAudioHold.get();
  return mMatchingAudio;
}

void FriendPanel::EndShakeMatch(MatchType state, int entryId, int noticeId) {
  if (mMatchingAudio != nullptr) mMatchingAudio->Stop();
  mMatchType = state;
  SetShakeEntry(entryId);
  if (!IsShow()) {
    EndShakeLock();
    return;
  }
  fill();
  WhenSpoken(Notice(noticeId), [this] { EndShakeLock(); });
}

void FriendPanel::OnSShakeFriend(const Friend& friend_) {
  if (!AtShakeLevel() || mMatchType != MatchType::Matching) return;
  CancelDelay(mShakeReplyWait);
  if (mMatchingAudio != nullptr) mMatchingAudio->Stop();
  TTSInfoPtr info;
  if (friend_.roleId != 0) {
    mShakeFriend = friend_;
    mMatchType = MatchType::Succeed;
    SetSucceedEntry(false);
    info = Notice(mListMenuTxt[0], mListMenuTTS[0]);
    fill();
    if (m_menus != nullptr) m_menus->SetActive(true);
  } else {
    mShakeFriend.reset();
    mMatchType = MatchType::Wait;
    SetShakeEntry(TTS_TIP_MATCHING_FAIL);
    info = Notice(mListMenuTxt[0], mListMenuTTS[0]);
  }
  WhenSpoken(info, [this] {
    hub::Guide().Continue();
    EndShakeLock();
  });
}

void FriendPanel::EndShakeLock() {
  // The lock is given back by the match that took it, also when the guide ended meanwhile.
  if (!mShakeLocked) return;
  mShakeLocked = false;
  mCanDouble = true;
}

}  // namespace social
