#include "shell/SpeechTurn.h"

#include <utility>

#include "audio/TTSController.h"
#include "shell/ViewQueue.h"

namespace shell {

namespace {

std::weak_ptr<TTSInfo> gTurnHolder;
int gTurnWaiters = 0;

}  // namespace

bool VoiceFreeReplacing(engine::SpeechPriority replaces) {
  const TTSController* tts = TTSController::Instance();
  if (tts == nullptr || !tts->IsSpeaking()) return true;
  const TTSInfoPtr current = tts->GetCurTTSInfo();
  return current == nullptr || current->host || current->priority <= replaces;
}

bool VoiceFree() {
  const TTSController* tts = TTSController::Instance();
  if (tts == nullptr || !tts->IsSpeaking()) return true;
  const TTSInfoPtr current = tts->GetCurTTSInfo();
  return current == nullptr || current->host;
}

bool PopUpsDone() {
  const ViewQueue* queue = ViewQueue::Instance();
  return queue == nullptr || queue->IsEmpty();
}

bool VoiceAndPopUpFree() {
  const ViewQueue* queue = ViewQueue::Instance();
  return VoiceFree() && (queue == nullptr || !queue->IsShowing());
}

void HoldTurn(const std::shared_ptr<TTSInfo>& line) {
  gTurnHolder = line;
}

bool TurnHeld() {
  const std::shared_ptr<TTSInfo> line = gTurnHolder.lock();
  const TTSController* tts = TTSController::Instance();
  return line && !line->finished && tts != nullptr && tts->GetCurTTSInfo() == line;
}

TurnWaiter::TurnWaiter() {
  ++gTurnWaiters;
}

TurnWaiter::~TurnWaiter() {
  --gTurnWaiters;
}

bool AlertsFirst() {
  return gTurnWaiters > 0 || TurnHeld();
}

engine::UntilOr UntilTurn(std::function<bool()> free) {
  return engine::UntilOr(std::move(free), kTurnWaitSeconds);
}

}  // namespace shell
