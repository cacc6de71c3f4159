/*
 * Defines the equipment events and one reset for them all. Payloads that hold drops go by const
 * reference, so the forward declaration of DropInfo in the header is enough for these signatures.
 */
#include "hub/EquipmentEvent.h"

engine::Event<int, int> EquipmentEvent::OnGemChanged{"EquipmentEvent.OnGemChanged"};
engine::Event<> EquipmentEvent::OnEquipChangedEvent{"EquipmentEvent.OnEquipChangedEvent"};
engine::Event<> EquipmentEvent::OnWearEquipmentEvent{"EquipmentEvent.OnWearEquipmentEvent"};
engine::Event<int> EquipmentEvent::OnEmbedGem{"EquipmentEvent.OnEmbedGem"};
// Carries a difference, not the star itself: going from 5 to 4 raises -1.
engine::Event<int> EquipmentEvent::OnUpgradeEquipment{"EquipmentEvent.OnUpgradeEquipment"};
engine::Event<const drop::msg::DropInfo&> EquipmentEvent::OnSellEquipEvent{
    "EquipmentEvent.OnSellEquipEvent"};
engine::Event<int> EquipmentEvent::OnEnterUpgradeEquipment{
    "EquipmentEvent.OnEnterUpgradeEquipment"};
engine::Event<> EquipmentEvent::OnLeaveUpgradeEquipment{"EquipmentEvent.OnLeaveUpgradeEquipment"};
engine::Event<std::int64_t, const std::vector<drop::msg::DropInfo>&>
    EquipmentEvent::OnSellRquipmentCopper{"EquipmentEvent.OnSellRquipmentCopper"};
// The position in the vector is the equipment type and the value is the instance id, so the order
// must be kept.
engine::Event<const std::vector<int>&> EquipmentEvent::OnAutoChangeEquipment{
    "EquipmentEvent.OnAutoChangeEquipment"};

// Clears each event by name, so a new one must be added here as well.
void EquipmentEvent::Reset() {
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

const engine::Resets::Entry kEquipmentEventResetEntry{"EquipmentEvent", engine::Resets::kApp,
                                                      &EquipmentEvent::Reset};
