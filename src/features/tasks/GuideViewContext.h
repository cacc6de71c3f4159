#pragma once
// GuideViewContext: a guide waiting in the pop-up queue. When its turn comes the queue asks the
// guide player (hub::Guide().Play) to play it; the context stays the showing one until the
// guide screen hides. The queue's look-ups (ViewQueue::RemoveGuideViewContext) compare the
// guide's id.

#include <any>
#include <cstdint>

#include "shell/ViewQueue.h"

class GuideViewContext : public ViewContext {
 public:
  explicit GuideViewContext(int guideCfgId = 0) : guideCfgId(guideCfgId) {}
  Type GetType() const override { return Type::Guide; }
  std::any Param() const override { return guideCfgId; }
  std::int64_t Key() const override { return guideCfgId; }

  // The cfg.GuideCfg key of the guide to play.
  int guideCfgId = 0;
};
