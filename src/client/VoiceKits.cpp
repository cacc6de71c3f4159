/*
 * Builds a new desktop voice kit, owned by the caller, when given an address.
 */
#include "client/VoiceKits.h"

#include "audio/DesktopVoiceKit.h"

namespace client {

std::unique_ptr<audio::VoiceKit> MakeVoiceKit(const std::string& server) {
  if (server.empty()) return nullptr;
  return std::make_unique<audio::DesktopVoiceKit>(server);
}

}  // namespace client
