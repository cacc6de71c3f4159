/*
 * Forwards the voice feature's registration, start and per-role clearing to the chat::msg family,
 * VoiceReportPanel and VoiceReportMgr, keeping no state of its own.
 */
#include "features/voice/VoiceModule.h"

#include "features/voice/VoiceMsg.h"
#include "features/voice/VoiceReportMgr.h"
#include "features/voice/VoiceReportPanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace voice {

void RegisterMessages(Net::MessageRegistry& registry) {
  chat::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<VoiceReportPanel>();
}

void Init() {
  VoiceReportMgr::Instance().Init();
}

void ClearRoleState() {
  VoiceReportMgr::Instance().ClearRoleState();
}

}  // namespace voice
