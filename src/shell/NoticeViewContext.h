#pragma once
// NoticeViewContext: the pop-up queue's context of kind Notice: a line spoken when its turn
// comes. The queue ends it when the speech ends (at once when the speech is refused). A map
// notice (sub-type MapNotice, the name of a map just entered) is one the queue can find and
// replace by the next map's (ViewQueue::RemoveMapNoticeViewContext).
//
// A notice whose speech is refused (a more urgent line holds the voice) is not lost at once: it
// goes back to the head of the queue, once; refused again, it is dropped. An empty text is
// dropped at once.

#include <string>
#include <utility>

#include "shell/ViewQueue.h"

class NoticeViewContext : public ViewContext {
 public:
  enum class SubType : int { Normal = 0, MapNotice = 1 };

  explicit NoticeViewContext(std::string text, SubType subType = SubType::Normal)
      : text(std::move(text)), subType(subType) {}

  Type GetType() const override { return Type::Notice; }
  bool IsMapNotice() const override { return subType == SubType::MapNotice; }
  // Speaks the text at Normal and hands the speech to the queue, which ends the context with it;
  // a refused first try is queued again at the head.
  bool Play(ViewQueue& queue) override;
  double MaxShowSeconds() const override { return 60; }

  std::string text;
  SubType subType = SubType::Normal;
  // This is the notice's second try.
  bool retried = false;
};
