#pragma once
// client::MakeVoiceKit: the one place where the voice-message service's kit is chosen for this
// host. The composition root hands it to the voice-message controller before its Init; without
// a kit (nullptr) voice messages answer "not available".

#include <memory>

#include "audio/VoiceKit.h"

namespace client {

std::unique_ptr<audio::VoiceKit> MakeVoiceKit();

}  // namespace client
