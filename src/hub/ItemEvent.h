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
  static inline engine::Event<int, int> OnItemChangedEvent{"ItemEvent.OnItemChangedEvent"};
  // The server's answer to a composition.
  static inline engine::Event<const item::msg::SCompose&> OnCompose{"ItemEvent.OnCompose"};
  // The server's answer to a use.
  static inline engine::Event<const item::msg::SUseItem&> OnUseItem{"ItemEvent.OnUseItem"};
  // A formula was added to (isAdd) or removed from the known set (formula id, isAdd).
  static inline engine::Event<int, bool> OnFormulaChange{"ItemEvent.OnFormulaChange"};

  static void Reset() {
    OnItemChangedEvent.Clear();
    OnCompose.Clear();
    OnUseItem.Clear();
    OnFormulaChange.Clear();
  }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kItemEventResetEntry{"ItemEvent", engine::Resets::kApp,
                                                        &ItemEvent::Reset};
