/*
 * Turns presses of a talk button into recordings made by VoiceMessageController. A press starts
 * recordProcess, which opens the microphone only after a minimum hold; a release, a drag off the
 * button, the time limit or deactivation ends it. The ending code sets mRecording and
 * mRecordSuccess before it calls StopRecording, because the stop event arrives inside that call
 * and OnStopRecord decides from these flags whether to upload. Uploading, ban checks and volume
 * changes apply only to controls with sends_ set.
 */
#include "audio/VoiceRecord.h"

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "audio/VoiceEvent.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/ui/UIEventListener.h"
#include "hub/ISocial.h"

namespace {

constexpr const char* kRoutineName = "recordProcess";

void PlayCue(int audioCfgId) {
  AudioController::PlayAudio(audioCfgId, 1, 0, {});
}

void Speak(const std::string& text, engine::SpeechPriority priority) {
  if (TTSController* tts = TTSController::Instance()) tts->Synthesis(text, priority);
}

const char* Flag(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void PressToTalk::OnActivated() {
  mVoiceController = VoiceMessageController::Instance();
  stopToken_ =
      VoiceEvent::OnStopRecord.Add([this](const std::string& path) { OnStopRecord(path); });
  auto& listener = engine::ui::UIEventListener::Get(Owner());
  listener.onPress = [this](engine::SceneObject& button, bool pressed) {
    OnPressRecord(button, pressed);
  };
  listener.onDragOut = [this](engine::SceneObject& button) { OnDragOut(button); };
}

void PressToTalk::OnDeactivated() {
  // A hidden panel takes no message with it: a running press is cancelled, nothing is sent.
  if (pressed_ || mRecording) {
    // Set before StopRecording, while the control is still joined to OnStopRecord: with
    // mRecordSuccess left true, the stop event would upload the cancelled message.
    mRecordSuccess = false;
    mRecording = false;
    mCanceled = true;
    pressed_ = false;
    StopRoutine(kRoutineName);
    StopRecording();
  }
  VoiceEvent::OnStopRecord.Remove(stopToken_);
  stopToken_ = 0;
  if (auto* listener = Owner().GetComponent<engine::ui::UIEventListener>()) {
    listener->onPress = nullptr;
    listener->onDragOut = nullptr;
  }
  if (sends_) RestoreVolumes();
}

void PressToTalk::OnPressRecord(engine::SceneObject&, bool pressed) {
  if (pressed)
    Press();
  else
    Release();
}

void PressToTalk::Press() {
  if (pressed_ || mRecording) return;  // a second finger on the button
  mVoiceController = VoiceMessageController::Instance();
  if (!mVoiceController || !mVoiceController->IsAvailable()) {
    engine::NotAvailable("VoiceMessageController.StartRecord");
    return;
  }
  if (sends_) {
    const int left = hub::Social().LeftBannedTime();
    if (left > 0) {
      // Rounds up to whole minutes: 60 gives 1, 61 gives 2, and 59 gives 1 rather than 0.
      const int minutes = left / 60 + (left % 60 > 0 ? 1 : 0);
      Speak(Utils::GetTTSText(VoiceRecord::TTS_BANNED_TIPS, {Utils::GetNumberTTSText(minutes)}),
            engine::SpeechPriority::Normal);
      return;
    }
    if (!hub::Social().CanRecord()) return;
  }
  if (TTSController* tts = TTSController::Instance()) tts->StopSynthesis();
  PlayCue(cfg::Consts::AUDIO_CHAT_ID_START);
  mStartRecordTime = static_cast<float>(engine::Clock::RealTime());
  // Means that a press is under way, not that the microphone is open; startedRecording_ tells the
  // latter.
  mRecording = true;
  mRecordSuccess = true;
  mCanceled = false;
  pressed_ = true;
  StartRoutine(kRoutineName, recordProcess());
}

// Counts from the press, so it includes the wait before the microphone opens.
double PressToTalk::ElapsedMs() const {
  return (engine::Clock::RealTime() - mStartRecordTime) * 1000.0;
}

engine::Routine PressToTalk::recordProcess() {
  // Waits for the same sum that Release uses as its lower limit, so a press that is too short
  // normally ends before any recording exists.
  co_await engine::RealSeconds(
      (cfg::Consts::RECORD_MISTAKE_TOUCH_TIME + cfg::Consts::RECORD_MIN_TIME) / 1000.0);
  if (sends_) {
    if (AudioController* ac = AudioController::Instance()) ac->VolumeDown();
  }
  StartRecording();
  while (true) {
    co_await engine::EndOfFrame();
    // A normal Release does not stop this routine; clearing mRecording is what ends it here.
    if (!mRecording) co_return;
    // The limit is measured from the press, so the recording itself is shorter by the initial
    // wait. pressed_ stays set, which blocks a new press until the finger lifts.
    if (ElapsedMs() > cfg::Consts::RECORD_MAX_TIME) {
      PlayCue(cfg::Consts::AUDIO_CHAT_ID_SEED);
      mRecordSuccess = true;
      mRecording = false;
      StopRecording();
      if (sends_) RestoreVolumes();
      co_return;
    }
  }
}

void PressToTalk::Release() {
  if (!pressed_) return;
  pressed_ = false;
  if (mCanceled) return;
  if (sends_ && !mRecording) return;
  // Beyond the maximum neither branch below applies: recordProcess has ended the recording or does
  // so at the end of the frame.
  const double t = ElapsedMs();
  const int mistake = cfg::Consts::RECORD_MISTAKE_TOUCH_TIME;
  if (t < mistake + cfg::Consts::RECORD_MIN_TIME) {
    mRecordSuccess = false;
    mRecording = false;
    // The routine may still be in its first wait and would otherwise open the microphone after the
    // button was let go.
    StopRoutine(kRoutineName);
    StopRecording();
    // An accidental touch is dropped silently; a short press is told.
    if (t >= mistake) Speak(Utils::GetTTSText(TTS_RECORD_TOO_SHOT), engine::SpeechPriority::Least);
  } else if (t <= cfg::Consts::RECORD_MAX_TIME) {
    PlayCue(cfg::Consts::AUDIO_CHAT_ID_SEED);
    mRecordSuccess = true;
    mRecording = false;
    StopRecording();
  }
  if (sends_) RestoreVolumes();
}

void PressToTalk::OnDragOut(engine::SceneObject&) {
  if (sends_ && !mRecording) return;
  PlayCue(cfg::Consts::AUDIO_CHAT_ID_CANCEL);
  mRecordSuccess = false;
  mRecording = false;
  // The finger is still down, so pressed_ stays set; this flag makes the later Release do nothing
  // more.
  mCanceled = true;
  StopRoutine(kRoutineName);
  StopRecording();
  if (sends_) {
    RestoreVolumes();
    VoiceEvent::OnCanelRecord.Raise();
  }
}

void PressToTalk::StartRecording() {
  if (!mVoiceController) return;
  mVoiceController->StartRecord();
  // StartRecord returns nothing, so the controller's state is read to learn whether there is a
  // recording to stop later.
  startedRecording_ = mVoiceController->isRecording();
}

void PressToTalk::StopRecording() {
  if (!startedRecording_ || !mVoiceController) return;
  startedRecording_ = false;
  // Marks the time in which the controller raises OnStopRecord, which is how this control tells
  // its own stop from another's. Clearing startedRecording_ first makes a repeated call do
  // nothing.
  stopping_ = true;
  mVoiceController->StopRecord();
  stopping_ = false;
}

void PressToTalk::OnStopRecord(const std::string& path) {
  engine::Log::Warning(std::string("[") + logName_ + ".OnStopRecord] " + (sends_ ? "vu" : "vr") +
                       ":mRecording-" + Flag(mRecording) + "   mRecordSuccess-" +
                       Flag(mRecordSuccess));
  // Every control hears every stop; only its own recording is its to send.
  if (!stopping_ || !sends_) return;
  if (!mRecording && mRecordSuccess && !path.empty() && mVoiceController) {
    // The upload ends in a later frame, when the control may be gone; the handle then yields null
    // and the id is dropped.
    engine::Handle<PressToTalk> self(this);
    mVoiceController->Upload(path, [self](const std::string& fileId) {
      if (PressToTalk* control = self.Get()) control->OnUploaded(fileId);
    });
  }
  RestoreVolumes();
}

void PressToTalk::RestoreVolumes() const {
  if (AudioController* ac = AudioController::Instance()) ac->VolumeUp(true);
}
