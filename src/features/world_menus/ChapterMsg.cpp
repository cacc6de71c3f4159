/*
 * Enters the seven chapter messages in the registry the caller passes; no state is kept.
 */
#include "features/world_menus/ChapterMsg.h"

#include "net/MessageRegistry.h"

namespace chapter::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SChapter, CStartChapter, SStartChapter, CLeaveChapter, SLeaveChapter,
                  SChapterTimesChanged, SChapterFinished>();
}

}  // namespace chapter::msg
