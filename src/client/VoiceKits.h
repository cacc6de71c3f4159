#pragma once
// client::MakeVoiceKit: the one place where the voice-message service's kit is chosen for this
// host. The composition root hands it to the voice-message controller before its Init; without
// a kit (nullptr) voice messages answer "not available".
//
// The desktop host's kit is the local voice store's (audio::DesktopVoiceKit) at the voice
// service's address of the settings; without an address there is no kit.

#include <memory>
#include <string>

#include "audio/VoiceKit.h"

namespace client {

std::unique_ptr<audio::VoiceKit> MakeVoiceKit(const std::string& server);

}  // namespace client
