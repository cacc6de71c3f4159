#pragma once
// EquipmentEvent: the equipment's events. A gem count changing and a piece being worn are
// joined by any feature that shows the role's equipment or its totals (they sit in the hub,
// below every feature, so that features meet here without including one another). The replies
// that carry drops are read through the drop records of the net library.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"

namespace drop::msg {
struct DropInfo;
}  // namespace drop::msg

class EquipmentEvent {
 public:
  // A gem's new count (gem config id, count), after every SGemChanged.
  static inline engine::Event<int, int> OnGemChanged{"EquipmentEvent.OnGemChanged"};
  // A piece was worn (SWearEquipment): first this one, then OnWearEquipmentEvent.
  static inline engine::Event<> OnEquipChangedEvent{"EquipmentEvent.OnEquipChangedEvent"};
  static inline engine::Event<> OnWearEquipmentEvent{"EquipmentEvent.OnWearEquipmentEvent"};
  // A gem was embedded (gem config id).
  static inline engine::Event<int> OnEmbedGem{"EquipmentEvent.OnEmbedGem"};
  // A slot's star changed: new star minus old star (negative when it was lowered).
  static inline engine::Event<int> OnUpgradeEquipment{"EquipmentEvent.OnUpgradeEquipment"};
  // A piece was sold: what the sale gave.
  static inline engine::Event<const drop::msg::DropInfo&> OnSellEquipEvent{
      "EquipmentEvent.OnSellEquipEvent"};
  // The answer to entering the upgrade state (SEnterUpgradeEquipment.result).
  static inline engine::Event<int> OnEnterUpgradeEquipment{
      "EquipmentEvent.OnEnterUpgradeEquipment"};
  static inline engine::Event<> OnLeaveUpgradeEquipment{"EquipmentEvent.OnLeaveUpgradeEquipment"};
  // Everything in the bag that could go was sold: the copper total and the drops that carry
  // things (the kongfu souls the sale gave).
  static inline engine::Event<std::int64_t, const std::vector<drop::msg::DropInfo>&>
      OnSellRquipmentCopper{"EquipmentEvent.OnSellRquipmentCopper"};
  // The server put better pieces on: their instance ids by equipment type.
  static inline engine::Event<const std::vector<int>&> OnAutoChangeEquipment{
      "EquipmentEvent.OnAutoChangeEquipment"};

  static void Reset() {
    OnGemChanged.Clear();
    OnEquipChangedEvent.Clear();
    OnWearEquipmentEvent.Clear();
    OnEmbedGem.Clear();
    OnUpgradeEquipment.Clear();
    OnSellEquipEvent.Clear();
    OnEnterUpgradeEquipment.Clear();
    OnLeaveUpgradeEquipment.Clear();
    OnSellRquipmentCopper.Clear();
    OnAutoChangeEquipment.Clear();
  }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kEquipmentEventResetEntry{"EquipmentEvent", engine::Resets::kApp,
                                                             &EquipmentEvent::Reset};
