#include "features/world/SpotTaskTips.h"

#include "audio/TTSController.h"
#include "engine/Log.h"
#include "hub/TaskEvent.h"

bool SpotTaskTipsViewContext::Play(ViewQueue& queue) {
  PlayTips();
  queue.HideView();
  return true;
}

void SpotTaskTipsViewContext::PlayTips() {
  TTSController* speech = TTSController::Instance();
  TTSInfoPtr info = speech != nullptr ? speech->Synthesis(tts, TTSController::Normal) : nullptr;
  const int spot = spotCfgId;
  if (!info || info->finished) {
    if (speech == nullptr)
      engine::Log::Error("[SpotTaskTipsViewContext.PlayTips] there is no speech controller");
    mTTSId.clear();
    TaskEvent::OnSpotTaskTipsFinish.Raise(spot);
    return;
  }
  mTTSId = info->id;
  // The controller ends a cut-off utterance too, through the same report; the callback owns
  // what it needs, so the report comes also after the queue has let this context go.
  info->OnFinish = [spot](const TTSInfoPtr&) { TaskEvent::OnSpotTaskTipsFinish.Raise(spot); };
}
