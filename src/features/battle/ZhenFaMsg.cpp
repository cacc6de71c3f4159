/*
 * Enters the family's eight message types, requests as well as answers, in the caller's registry.
 */
#include "features/battle/ZhenFaMsg.h"

#include "net/MessageRegistry.h"

namespace zhenfa::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SZhenFa, CUseZhenFa, SUseZhenFa, CZhenYanUpgrade, SZhenYanUpgrade,
                  CAddZhenYanBuddy, SAddZhenYanBuddy, SZhenFaUpgrade>();
}

}  // namespace zhenfa::msg
