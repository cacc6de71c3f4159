#pragma once
// ItemEvent: the bag's events. A count or a known formula changing is joined by any feature
// that shows a count or a formula (they sit in the hub, below every feature, so that features
// meet here without including one another). The two replies carry the bag's own messages:
// their listeners read them through the bag's message header, so only the bag's panels join
// them.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

namespace item::msg {
struct SCompose;
struct SUseItem;
}  // namespace item::msg

class ItemEvent {
 public:
  // An item's new count (item config id, count), after every SItemChanged.
  static engine::Event<int, int> OnItemChangedEvent;
  // The server's answer to a composition.
  static engine::Event<const item::msg::SCompose&> OnCompose;
  // The server's answer to a use.
  static engine::Event<const item::msg::SUseItem&> OnUseItem;
  // A formula was added to (isAdd) or removed from the known set (formula id, isAdd).
  static engine::Event<int, bool> OnFormulaChange;

  static void Reset();
};
