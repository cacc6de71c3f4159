// The mail panel's opened mail: its labels, its spoken text or its voice clip, reading an unread
// mail, taking a reward (the end of the reward's speech and the server's confirmation, in either
// order) and the voice clip's end, failure or silence.

#include <string>

#include "app/Utils.h"
#include "audio/VoiceMessageController.h"
#include "engine/Log.h"
#include "features/social/VoicePlayback.h"
#include "features/social/mail/MailPanel.h"
#include "hub/IGuide.h"

namespace social {

namespace {

std::string T(int id) {
  return Utils::GetTTSText(id);
}

}  // namespace

void MailPanel::fillMailInfo() {
  const MailInfo* mail = mOpenMail.get();
  if (mail == nullptr) return;
  switch (mMenu) {
    case Menu::ReadInfo:
    case Menu::UnReadInfo:
    case Menu::HaveDropInfo:
      SetLabelText(txt_headline, mail->subject);
      SetLabelText(txt_info, mail->isVoiceMail
                                 ? Utils::GetString(TTS_MAIL_URL)
                                 : mail->content + "\n" +
                                       Utils::GetDropInfo(mail->dropInfo, false, true, false));
      return;
    case Menu::GetDropInfo:
      SetLabelText(txt_headline, Utils::GetString(TTS_MAIL_DROP_MENU));
      SetLabelText(txt_info, Utils::GetDropInfo(mail->dropInfo, false, true, false));
      return;
    default:
      return;
  }
}

void MailPanel::MailTips(bool repeat) {
  const MailInfo* mail = mOpenMail.get();
  if (mail == nullptr) return;
  if (mMenu == Menu::GetDropInfo) {
    mReadOver = mNoReadOver = false;
    WhenSpoken(SpeakTip(Utils::GetDropInfo(mail->dropInfo, true, true, false)),
               [this] { onFinish(); });
    return;
  }
  if (mail->isVoiceMail && !repeat) {
    PlayVoice();
    return;
  }
  // A voice mail's clip plays once, when the mail is opened: the idle repeat only names it, so
  // that neither a clip that ended nor one the player stopped starts again by itself.
  std::string text = mail->isVoiceMail ? T(TTS_MAIL_URL) + "。"
                                       : SpokenText(mail->subject, mail->subjectPinyin) + "。" +
                                             SpokenText(mail->content, mail->contentPinyin) + "。";
  if (!Utils::IsDropInfoEmpty(mail->dropInfo)) {
    if (mMenu == Menu::ReadInfo)
      text += Utils::GetDropInfo(mail->dropInfo, true, true, true);
    else
      text += Utils::GetDropInfo(mail->dropInfo, true, true, false) + T(TTS_MAIL_LINGQU);
  }
  SpeakTip(text);
}

// --- Reading and the reward -------------------------------------------------------------------

bool MailPanel::SendRead() {
  if (mOpenMail != nullptr && MailMgr::Instance().ReadMail(mOpenMail->mailId)) return true;
  // The mail has left the box since the list was copied (logged by the manager): no answer will
  // come, so the panel says so and lists what is left.
  mMenu = Menu::NoMail;
  WhenSpoken(SpeakTip(T(TTS_REQUEST_NOT_SENT)), [this] {
    if (IsShow() && mMenu == Menu::NoMail) BackToUnreadList();
  });
  return false;
}

void MailPanel::OpenUnread() {
  mOpenMail = SelectedPtr();
  if (mOpenMail == nullptr) return;
  mPlayEnded = true;
  mReadOver = mNoReadOver = false;
  ShowMail();
  if (!Utils::IsDropInfoEmpty(mOpenMail->dropInfo)) {
    // Nothing is sent until the reward is taken.
    mMenu = Menu::HaveDropInfo;
    fillMailInfo();
    tips();
    return;
  }
  if (!SendRead()) return;
  mMenu = Menu::UnReadInfo;
  fillMailInfo();
  tips();
}

void MailPanel::TakeReward() {
  mMenu = Menu::GetDropInfo;
  mReadOver = mNoReadOver = false;
  if (!SendRead()) return;
  fillMailInfo();
  tips();
}

void MailPanel::onFinish() {
  // A guide phase waiting for the reward to be taken goes on.
  hub::Guide().Continue();
  if (!IsShow() || mMenu != Menu::GetDropInfo) return;
  if (!mReadOver) {
    // The confirmation is still to come: it takes the panel back.
    mNoReadOver = true;
    return;
  }
  BackToUnreadList();
}

void MailPanel::OnReadMail(std::int64_t mailId, bool) {
  // Only the confirmation of the mail opened here counts.
  if (mOpenMail == nullptr || mOpenMail->mailId != mailId) return;
  mReadOver = true;
  if (mMenu != Menu::GetDropInfo || !mNoReadOver) return;
  mNoReadOver = false;
  mMailInfoList = MailMgr::Instance().GetUnreadMailList();
  if (mMailInfoList.empty()) {
    SayThenMenu(TTS_MAIL_NO);
    return;
  }
  mPage = mMenuIndex = 0;
  mFirstTimeInMail = false;
  mMenu = Menu::UnRead;
  ShowList();
  fillInit(0);
  tips();
}

// --- The voice clip ---------------------------------------------------------------------------

bool MailPanel::VoicePending() const {
  return mOpenMail != nullptr && mOpenMail->isVoiceMail && !mPlayEnded;
}

void MailPanel::PlayVoice() {
  CancelDelay(mPlayWait);
  mPlaySucceed = false;
  mPlayEnded = false;
  mLastMenu = mMenu;
  mMenu = Menu::Playing;
  RestartTipCount();
  // The player hears that a voice mail plays; its clip starts once that is said.
  ThenWhileShown(SayOnce(T(TTS_MAIL_URL) + "，" + kClipBegins), [this] { StartClip(); });
}

void MailPanel::StartClip() {
  // Left (or stopped) while the line was said: nothing plays.
  if (mMenu != Menu::Playing || mPlayEnded || mOpenMail == nullptr) return;
  if (!StartVoicePlay(mOpenMail->voiceUrl, "MailPanel.PlayVoice")) {
    PlayFailed();
    return;
  }
  mPlayWait = DelayCall(static_cast<float>(PlayWaitSeconds()), [this] {
    mPlayWait = 0;
    if (mMenu != Menu::Playing) return;
    engine::Log::Error("[MailPanel.PlayVoice] the voice mail did not end in time");
    if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
    PlayFailed();
  });
}

void MailPanel::OnPlaySucceed(const std::string&) {
  if (mMenu != Menu::Playing) return;
  CancelDelay(mPlayWait);
  mPlaySucceed = true;
  mPlayEnded = true;
  mMenu = mLastMenu;
  SpeakTip(kClipEnded);
}

void MailPanel::OnPlayFail(const std::string&) {
  if (mMenu != Menu::Playing) return;
  // The clip's address stays out of the log.
  engine::Log::Error("[MailPanel.OnPlayFail] the voice mail did not play");
  PlayFailed();
}

void MailPanel::PlayFailed() {
  CancelDelay(mPlayWait);
  mPlayEnded = true;
  mMenu = mLastMenu;
  SpeakTip(T(TTS_PLAY_FAIL));
}

void MailPanel::StopPlaying() {
  if (mMenu != Menu::Playing) return;
  StopVoice();
  mMenu = mLastMenu;
  SpeakTip(kClipStopped);
}

void MailPanel::StopVoice() {
  if (mOpenMail == nullptr || !mOpenMail->isVoiceMail) return;
  CancelDelay(mPlayWait);
  mPlayEnded = true;
  if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
}

}  // namespace social
