/*
 * Registers the five voice messages, requests and replies alike, with the message registry.
 */
#include "features/voice/VoiceMsg.h"

#include "net/MessageRegistry.h"

namespace chat::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CGetVoiceLog, SGetVoiceLog, CVoiceReport, SVoiceReport, CVoiceToText>();
}

}  // namespace chat::msg
