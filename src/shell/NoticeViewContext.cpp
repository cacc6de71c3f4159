#include "shell/NoticeViewContext.h"

#include <memory>

#include "audio/TTSController.h"
#include "shell/ProjectUtils.h"

bool NoticeViewContext::Play(ViewQueue& queue) {
  TTSController* tts = ProjectUtils::GetTTSController();
  TTSInfoPtr info = tts != nullptr ? tts->Synthesis(text, TTSController::Normal) : nullptr;
  const bool refused = info == nullptr || (info->finished && !info->succeed);
  std::shared_ptr<NoticeViewContext> again;
  if (refused && !retried && !text.empty()) {
    again = std::make_shared<NoticeViewContext>(*this);
    again->retried = true;
  }
  queue.EndWhenSpeechEnds(std::move(info));
  if (again) queue.AddFront(std::move(again));
  return true;
}
