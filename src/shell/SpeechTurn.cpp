/*
 * Decides whether a line may use the voice now, from what the TTSController is saying and what the
 * ViewQueue shows or keeps back. Alerts leave their mark in shared state, a count of waiters and
 * the line holding the turn, which AlertsFirst reads. SayInTurn runs a routine that waits with
 * UntilTurn and then speaks.
 */
#include "shell/SpeechTurn.h"

#include <optional>
#include <utility>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "shell/ViewQueue.h"

namespace shell {

namespace {

// Weak, so that holding the turn does not keep a finished speech in memory.
std::weak_ptr<TTSInfo> gTurnHolder;
int gTurnWaiters = 0;
int gLastTurnWaiter = 0;

// No game line holds the voice but, with `replaces`, lines of at most that priority.
bool FreeFor(std::optional<engine::SpeechPriority> replaces) {
  const TTSController* tts = TTSController::Instance();
  if (tts == nullptr || !tts->IsSpeaking()) return true;
  const TTSInfoPtr current = tts->GetCurTTSInfo();
  // Without `replaces` only a host line, or no line, leaves the voice free. With it an equal
  // priority passes too, so a newer line can replace one of its own kind.
  return current == nullptr || current->host || (replaces && current->priority <= *replaces);
}

}  // namespace

bool VoiceFreeReplacing(engine::SpeechPriority replaces) {
  return FreeFor(replaces);
}

bool VoiceFree() {
  return FreeFor(std::nullopt);
}

bool PopUpsDone() {
  const ViewQueue* queue = ViewQueue::Instance();
  return queue == nullptr || queue->IsEmpty();
}

bool PopUpFree() {
  const ViewQueue* queue = ViewQueue::Instance();
  return queue == nullptr || (!queue->IsShowing() && !queue->KeepsNext());
}

bool VoiceAndPopUpFree() {
  return VoiceFree() && PopUpFree();
}

void HoldTurn(const std::shared_ptr<TTSInfo>& line) {
  gTurnHolder = line;
}

bool TurnHeld() {
  const TTSController* tts = TTSController::Instance();
  return tts != nullptr && tts->Speaks(gTurnHolder.lock());
}

// The number only grows while the count falls again in the destructor, so a number is not given
// twice.
TurnWaiter::TurnWaiter() : mNumber(++gLastTurnWaiter) {
  ++gTurnWaiters;
}

TurnWaiter::~TurnWaiter() {
  --gTurnWaiters;
}

bool AlertsFirst() {
  return gTurnWaiters > 0 || TurnHeld();
}

int LastTurnWaiter() {
  return gLastTurnWaiter;
}

bool HeldBack(const TurnWaiter& waiter) {
  const ViewQueue* queue = ViewQueue::Instance();
  return queue != nullptr && queue->HoldsBack(waiter.Number());
}

engine::UntilOr UntilTurn(std::function<bool()> free) {
  return engine::UntilOr(std::move(free), kTurnWaitSeconds);
}

namespace {

engine::Routine SayWhenFree(std::string text,
                            std::function<void(const std::shared_ptr<TTSInfo>&)> said) {
  // The result is not read: the line is said after a timeout too.
  co_await UntilTurn();
  TTSController* tts = TTSController::Instance();
  const TTSInfoPtr info = tts != nullptr ? tts->Synthesis(text, TTSController::Normal) : nullptr;
  if (said) said(info);
}

}  // namespace

void SayInTurn(std::string text, std::function<void(const std::shared_ptr<TTSInfo>&)> said) {
  Utils::StartConroutine(SayWhenFree(std::move(text), std::move(said)));
}

}  // namespace shell
