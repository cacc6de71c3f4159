#pragma once
// NoticeViewContext: the pop-up queue's context of kind Notice: a line spoken when its turn
// comes. The queue ends it when the speech ends. A map notice (sub-type MapNotice, the name of a
// map just entered) is one the queue can find and replace by the next map's
// (ViewQueue::RemoveMapNoticeViewContext): the showing one stops speaking (Stop), so the newer
// place is heard at once instead of after the older one.
//
// A notice waits its turn (shell/SpeechTurn) before it speaks, so that it is neither refused by
// a more urgent line nor cuts a line that holds the voice, the host's answer to a key included.
// Refused all the same (the wait gave up), it goes back to the head of the queue, once; refused
// again, it is dropped. An empty text is dropped at once.

#include <string>
#include <utility>

#include "engine/Routine.h"
#include "shell/ViewQueue.h"

class NoticeViewContext : public ViewContext {
 public:
  enum class SubType : int { Normal = 0, MapNotice = 1 };

  explicit NoticeViewContext(std::string text, SubType subType = SubType::Normal)
      : text(std::move(text)), subType(subType) {}

  Type GetType() const override { return Type::Notice; }
  bool IsMapNotice() const override { return subType == SubType::MapNotice; }
  // Waits for the turn (a routine of the queue), speaks the text at Normal and hands the speech
  // to the queue, which ends the context with it; a refused try is queued again at the head.
  bool Play(ViewQueue& queue) override;
  // Ends the notice: its speech stops, or, still waiting for its turn, it is not said.
  void Stop() override;
  double MaxShowSeconds() const override { return 60; }
  // A line the player did not ask for: a key acts while it is said, and its answer cuts it (the
  // line stays in the spoken history).
  bool HoldsKeys() const override { return false; }

  std::string text;
  SubType subType = SubType::Normal;
  // This is the notice's second try.
  bool retried = false;

 private:
  static engine::Routine SpeakInTurn(ViewQueue& queue, int contextId);
  void Speak(ViewQueue& queue);

  TTSInfoPtr mSpeech;
  bool mStopped = false;
};
