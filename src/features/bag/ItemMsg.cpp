/*
 * Adds the module's eight messages, the client's and the server's alike, to the registry.
 */
#include "features/bag/ItemMsg.h"

#include "net/MessageRegistry.h"

namespace item::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SItems, SItemChanged, CUseItem, SUseItem, CCompose, SCompose, SFormula,
                  SFormulaAddOrDelete>();
}

}  // namespace item::msg
