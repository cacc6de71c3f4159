#include "features/tasks/TaskMsg.h"

#include "net/MessageRegistry.h"

namespace task::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CStartLogicTree, SStartLogicTree, CLogicTreeOpt, SLogicTreeOpt, CEndLogicTree,
                  SEndLogicTree>();
}

}  // namespace task::msg
