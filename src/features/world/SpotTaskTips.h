#pragma once
// SpotTaskTipsViewContext: the pop-up through which a spot's task tip is spoken when the player
// walks into the spot of a task that cannot be accepted or finished there yet. The task manager
// prepares the text and queues it (hub::World().QueueSpotTaskTips); the pop-up queue plays it
// when the player is free. It has no panel: playing speaks the tip and ends the pop-up at once,
// so the queue goes on while the tip is still heard. The tip's end (spoken through, cut off by
// a later speech, or refused) is reported once through TaskEvent::OnSpotTaskTipsFinish with the
// spot's id. A context that is never played never reports.
//
// Main thread only.

#include <string>

#include "shell/ViewQueue.h"

class SpotTaskTipsViewContext : public ViewContext {
 public:
  Type GetType() const override { return Type::SpotTaskTips; }
  bool Play(ViewQueue& queue) override;
  // Speaks the tip at normal priority; the report comes when it ends (at once when refused).
  void PlayTips();

  int spotCfgId = 0;
  std::string tts;
  // The utterance of the tip while it is spoken.
  std::string mTTSId;
};
