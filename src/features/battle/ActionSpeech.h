#pragma once
// The speaking and waiting that the playback actions share. Every action speaks at Normal
// priority; a speech the controller refuses (a higher priority running, an empty text) or no
// speech controller at all never holds the action that waits for it.
//
// Main thread only.

#include <string>

#include "audio/TTSController.h"
#include "audio/TTSInfo.h"
#include "engine/Routine.h"

namespace battle {

// Speaks the text at Normal; null without a speech controller.
inline TTSInfoPtr SpeakNormal(const std::string& text) {
  TTSController* tts = TTSController::Instance();
  return tts != nullptr ? tts->Synthesis(text, TTSController::Priority::Normal) : nullptr;
}

// Ends when the speech has been spoken, at once for a refused one or none.
inline engine::Routine UntilSpokenOrRefused(TTSInfoPtr info) {
  if (info == nullptr || info->finished) co_return;
  co_await UntilSpoken(info);
}

// The speech's estimated length in seconds (what a refused one reports; 0 for none).
inline double EstimatedSeconds(const TTSInfoPtr& info) {
  return info != nullptr ? info->duration / 1000.0 : 0.0;
}

}  // namespace battle
