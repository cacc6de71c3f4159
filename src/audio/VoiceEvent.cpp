#include "audio/VoiceEvent.h"

void VoiceEvent::Reset() {
  OnUpload.Clear();
  OnPlaySucceed.Clear();
  OnPlayFail.Clear();
  OnStopRecord.Clear();
  OnCanelRecord.Clear();
  OnDownload.Clear();
  OnRecognition.Clear();
  OnRecognitionFailed.Clear();
  OnGetVoiceLog.Clear();
  OnVoiceReport.Clear();
  OnSpeechToText.Clear();
}
