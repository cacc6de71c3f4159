#include "audio/AudioEvent.h"

#include "engine/AndroidHost.h"

void AudioEvent::JoinHostSpeechReports() {
  auto& host = engine::AndroidHost::Instance();
  host.RegisterReceiverMethod("SdkMessager", "OnSpeechFinish",
                              [](const std::string& id) { OnTTSFinish.Raise(id); });
  host.RegisterReceiverMethod("SdkMessager", "OnSpeechProgressChanged",
                              [](const std::string& text) { OnTTSProgressChanged.Raise(text); });
}

void AudioEvent::Reset() {
  OnEnterAudioZone.Clear();
  OnExitAudioZone.Clear();
  OnTTSStart.Clear();
  OnTTSFinish.Clear();
  OnTTSProgressChanged.Clear();
  OnEnterAudioRoom.Clear();
  OnExitAudioRoom.Clear();
}
