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
  static engine::Event<int, int> OnGemChanged;
  // A piece was worn (SWearEquipment): first this one, then OnWearEquipmentEvent.
  static engine::Event<> OnEquipChangedEvent;
  static engine::Event<> OnWearEquipmentEvent;
  // A gem was embedded (gem config id).
  static engine::Event<int> OnEmbedGem;
  // A slot's star changed: new star minus old star (negative when it was lowered).
  static engine::Event<int> OnUpgradeEquipment;
  // A piece was sold: what the sale gave.
  static engine::Event<const drop::msg::DropInfo&> OnSellEquipEvent;
  // The answer to entering the upgrade state (SEnterUpgradeEquipment.result).
  static engine::Event<int> OnEnterUpgradeEquipment;
  static engine::Event<> OnLeaveUpgradeEquipment;
  // Everything in the bag that could go was sold: the copper total and the drops that carry
  // things (the kongfu souls the sale gave).
  static engine::Event<std::int64_t, const std::vector<drop::msg::DropInfo>&> OnSellRquipmentCopper;
  // The server put better pieces on: their instance ids by equipment type.
  static engine::Event<const std::vector<int>&> OnAutoChangeEquipment;

  static void Reset();
};
