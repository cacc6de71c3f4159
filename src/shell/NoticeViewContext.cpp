#include "shell/NoticeViewContext.h"

#include <memory>

#include "audio/TTSController.h"
#include "shell/SpeechTurn.h"

namespace {

// A notice's turn: no game line holds the voice, nor the host's answer to a key. A notice
// answers no key, so it never cuts a line that does; under a flood of them the next one would
// otherwise cut every answer of the host in the frame after it began.
bool NoticeTurn() {
  const TTSController* tts = TTSController::Instance();
  return shell::VoiceFree() && (tts == nullptr || !tts->AnswerSpeaking());
}

}  // namespace

bool NoticeViewContext::Play(ViewQueue& queue) {
  mStopped = false;
  queue.StartRoutine(SpeakInTurn(queue, id));
  return true;
}

engine::Routine NoticeViewContext::SpeakInTurn(ViewQueue& queue, int contextId) {
  // The context is looked up again after the wait: the queue may have moved on meanwhile.
  auto self = [&queue, contextId]() -> NoticeViewContext* {
    if (!queue.IsShowing() || queue.CurID() != contextId) return nullptr;
    return dynamic_cast<NoticeViewContext*>(queue.CurViewContext());
  };
  co_await shell::UntilTurn([self] {
    NoticeViewContext* notice = self();
    return notice == nullptr || notice->mStopped || NoticeTurn();
  });
  NoticeViewContext* notice = self();
  if (notice == nullptr) co_return;
  if (notice->mStopped) {
    queue.HideView();
    co_return;
  }
  notice->Speak(queue);
}

void NoticeViewContext::Speak(ViewQueue& queue) {
  TTSController* tts = TTSController::Instance();
  TTSInfoPtr info = tts != nullptr ? tts->Synthesis(text, TTSController::Normal) : nullptr;
  mSpeech = info;
  const bool refused = info == nullptr || (info->finished && !info->succeed);
  std::shared_ptr<NoticeViewContext> again;
  if (refused && !retried && !text.empty()) {
    again = std::make_shared<NoticeViewContext>(*this);
    again->retried = true;
    again->mSpeech.reset();
  }
  queue.EndWhenSpeechEnds(std::move(info));
  if (again) queue.AddFront(std::move(again));
}

void NoticeViewContext::Stop() {
  mStopped = true;
  if (TTSController* tts = TTSController::Instance()) tts->Stop(mSpeech);
}
