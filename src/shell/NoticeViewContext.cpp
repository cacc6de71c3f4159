#include "shell/NoticeViewContext.h"

#include <memory>

#include "audio/TTSController.h"
#include "shell/Turn.h"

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
  auto gone = [self] {
    NoticeViewContext* notice = self();
    return notice == nullptr || notice->mStopped;
  };
  // An unasked line: it waits for the line being said and for the lines asked before it.
  co_await engine::UntilOr([gone] { return gone() || shell::MayBegin(shell::LineKind::Unasked); },
                           shell::kLongestTurnWaitSeconds);
  NoticeViewContext* notice = self();
  if (notice == nullptr) co_return;
  if (notice->mStopped) {
    queue.HideView();
    co_return;
  }
  notice->Speak(queue);
}

void NoticeViewContext::Speak(ViewQueue& queue) {
  TTSInfoPtr info = shell::SayNow(text, shell::LineKind::Unasked);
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
