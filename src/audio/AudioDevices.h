#pragma once
// audio::InstallDevices: puts the audio and speech layer's devices in place at start.
//
// - With realDevices: the OpenAL backend (the default sound device, or a silent loopback
//   device when there is none), the host speech engine that app::SpeechOptions choose
//   (speech-dispatcher, espeak-ng or none; engine::MakeSpeechEngine), OpenAL microphone capture.
//   Without: the sound and microphone fakes stay, and the speech engine installed before (the
//   recording fake in tests, the silent engine in a headless run), whatever the options say.
// - The in-process desktop host, whose speech class is served by the speech engine, and the
//   host's two speech reports on the receiver "SdkMessager".
// - The per-frame pumps (host answers, speech reports, microphone, physics triggers, the sound
//   device) as engine frame services.
// Call once, before the first frame; again after engine::Engine::Reset in tests.

#include "app/SpeechOptions.h"

namespace audio {

// `speech` names the speech engine and voice (the command line, else the settings).
void InstallDevices(bool realDevices, const app::SpeechOptions& speech = {});

// Creates, when missing, the persistent objects "AudioController" (AudioController),
// "AudioListener" (AudioListener) and "TTSController" (TTSController, Recorder,
// VoiceMessageController; the latter joins the speech controller's object where that exists).
void CreateControllers();

}  // namespace audio
