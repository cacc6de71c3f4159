/*
 * Defines the bag's four events and the reset entry that clears them together. The two reply
 * events take their messages by const reference, which is why forward declarations of SCompose and
 * SUseItem are enough here.
 */
#include "hub/ItemEvent.h"

engine::Event<int, int> ItemEvent::OnItemChangedEvent{"ItemEvent.OnItemChangedEvent"};
engine::Event<const item::msg::SCompose&> ItemEvent::OnCompose{"ItemEvent.OnCompose"};
engine::Event<const item::msg::SUseItem&> ItemEvent::OnUseItem{"ItemEvent.OnUseItem"};
engine::Event<int, bool> ItemEvent::OnFormulaChange{"ItemEvent.OnFormulaChange"};

void ItemEvent::Reset() {
  OnItemChangedEvent.Clear();
  OnCompose.Clear();
  OnUseItem.Clear();
  OnFormulaChange.Clear();
}

const engine::Resets::Entry kItemEventResetEntry{"ItemEvent", engine::Resets::kApp,
                                                 &ItemEvent::Reset};
