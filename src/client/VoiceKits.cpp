#include "client/VoiceKits.h"

namespace client {

std::unique_ptr<audio::VoiceKit> MakeVoiceKit() {
  // No kit of this host yet.
  return nullptr;
}

}  // namespace client
