/*
 * Hands the registry the message types of TaskMsg.h, the task and loop messages first and the
 * dialogue-tree messages second; a new struct there must be listed here too.
 */
#include "features/tasks/TaskMsg.h"

#include "net/MessageRegistry.h"

namespace task::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<STasks, SAddCanGetTask, SUpdateTask, CAcceptTask, SAcceptTask, CSubmitTask,
                  SSubmitTask, SRemoveTasks, CStartTaskLoop, SStartTaskLoop, SEndTaskLoop,
                  SResetTaskLoops, CInTask, COutTask>();
  registry.AddAll<CStartLogicTree, SStartLogicTree, CLogicTreeOpt, SLogicTreeOpt, CEndLogicTree,
                  SEndLogicTree>();
}

}  // namespace task::msg
