#pragma once
// ChapterFinishViewContext: the announcement of a completed chapter level waiting in the pop-up
// queue. When its turn comes the queue shows ChapterFinishPanel with the ChapterFinish as the
// panel's parameter; the panel ends the context when it hides.

#include <any>

#include "features/world_menus/ChapterMgr.h"
#include "shell/ViewQueue.h"

namespace world_menus {

class ChapterFinishViewContext : public ViewContext {
 public:
  Type GetType() const override { return Type::ChapterFinish; }
  std::any Param() const override { return chapterFinish; }

  ChapterFinish chapterFinish;
};

}  // namespace world_menus
