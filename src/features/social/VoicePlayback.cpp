/*
 * Starts a clip on the voice-message controller, infers from the state around it whether an end
 * will be reported, and computes the longest wait for that end.
 */
#include "features/social/VoicePlayback.h"

#include <algorithm>

#include "audio/VoiceKit.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace social {

bool StartVoicePlay(const std::string& fileId, const std::string& where) {
  VoiceMessageController* voice = VoiceMessageController::Instance();
  if (voice == nullptr) {
    engine::Log::Error("[" + where + "] no voice-message controller");
    return false;
  }
  // Play logs a missing kit and an id that is not the voice service's.
  voice->Play(fileId);
  if (voice->IsAvailable() && engine::Engine::HasFocus() &&
      audio::VoiceKit::IsServiceFileId(fileId))
    return true;
  if (!engine::Engine::HasFocus())
    engine::Log::Error("[" + where + "] the game has no focus, nothing plays");
  return false;
}

double PlayWaitSeconds() {
  // Dividing by 1000.0 keeps fractions of a second. With limits of 10000 and 60000 ms the sum is
  // 10 + 60 + 5 = 75 seconds; a negative record limit counts as 0.
  return VoiceMessageController::kTransferTimeoutMs / 1000.0 +
         std::max(0, cfg::Consts::RECORD_MAX_TIME) / 1000.0 + kPlayGraceSeconds;
}

}  // namespace social
