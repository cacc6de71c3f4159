#include "shell/NoticeViewContext.h"

#include "audio/TTSController.h"
#include "shell/ProjectUtils.h"

bool NoticeViewContext::Play(ViewQueue& queue) {
  TTSController* tts = ProjectUtils::GetTTSController();
  queue.EndWhenSpeechEnds(tts != nullptr ? tts->Synthesis(text, TTSController::Normal) : nullptr);
  return true;
}
