#pragma once
// The press-to-talk controls, components on a talk button of a chat panel's layout.
//
// VoiceRecord: holding the button records a voice message through the voice-message
// controller; releasing it sends the message unless the press was too short; dragging the
// finger off the button cancels. The recording starts RECORD_MISTAKE_TOUCH_TIME +
// RECORD_MIN_TIME ms after the press (an earlier release is an accidental touch or too short)
// and is sent by itself once RECORD_MAX_TIME ms have passed. A player banned from chat hears the
// minutes left (a started minute counts whole); the chat's send cool-down speaks its own notice.
// The service's file id of a sent message goes to this control alone: the panel that owns the
// button joins OnUploaded and puts the id into its chat request.
//
// VoiceRecognition: the same gestures, with no ban or cool-down check and no change of the
// volumes; its recordings are not sent.
//
// A control that is deactivated while it records cancels the recording. Times are measured on
// the real-time clock from the press. Main thread only.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

class VoiceMessageController;

// What both controls share; `sends` tells VoiceRecord from VoiceRecognition.
class PressToTalk : public engine::Component {
 public:
  static constexpr int TTS_RECORD_TOO_SHOT = 52;

  void OnPressRecord(engine::SceneObject& button, bool pressed);
  void OnDragOut(engine::SceneObject& button);
  // Handler of VoiceEvent::OnStopRecord.
  void OnStopRecord(const std::string& path);

 protected:
  explicit PressToTalk(bool sends, const char* logName) : sends_(sends), logName_(logName) {}
  void OnActivated() override;
  void OnDeactivated() override;

  // The upload of this control's recording has given the service's file id.
  virtual void OnUploaded(const std::string& /*fileId*/) {}

  float mStartRecordTime = 0;
  bool mRecording = false;
  bool mCanceled = false;
  bool mRecordSuccess = false;
  VoiceMessageController* mVoiceController = nullptr;

 private:
  void Press();
  void Release();
  engine::Routine recordProcess();
  double ElapsedMs() const;
  void StartRecording();
  // Stops the controller's recording when this control started it.
  void StopRecording();
  void RestoreVolumes() const;

  const bool sends_;
  const char* const logName_;
  bool pressed_ = false;           // a press of this control waits for its release
  bool startedRecording_ = false;  // the controller records for this control
  bool stopping_ = false;          // inside this control's stop: the stop event is its own
  engine::Event<const std::string&>::Token stopToken_ = 0;
};

class VoiceRecord : public PressToTalk {
 public:
  static constexpr int TTS_BANNED_TIPS = 2053;

  VoiceRecord() : PressToTalk(true, "VoiceRecord") {}
  bool isRecording() const { return mRecording; }

  // The service's file id of each message this control sent.
  engine::Event<const std::string&> OnUploadedFile{"VoiceRecord.OnUploadedFile"};

 protected:
  void OnUploaded(const std::string& fileId) override { OnUploadedFile.Raise(fileId); }
};

class VoiceRecognition : public PressToTalk {
 public:
  VoiceRecognition() : PressToTalk(false, "VoiceRecognition") {}
};
