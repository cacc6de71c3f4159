/*
 * Defines the dream mode's events and registers the reset that clears them together.
 */
#include "hub/DreamEvent.h"

engine::Event<> DreamEvent::OnShowResurgence{"DreamEvent.OnShowResurgence"};
engine::Event<bool> DreamEvent::OnShowDreamLevel{"DreamEvent.OnShowDreamLevel"};
// The result comes first, then the unfinished play; the types alone do not tell them apart.
engine::Event<int, int> DreamEvent::OnStartDream{"DreamEvent.OnStartDream"};
engine::Event<int> DreamEvent::OnCardLevel{"DreamEvent.OnCardLevel"};
engine::Event<int> DreamEvent::OnZhougongUpLevel{"DreamEvent.OnZhougongUpLevel"};

// An event added above needs its own line here.
void DreamEvent::Reset() {
  OnShowResurgence.Clear();
  OnShowDreamLevel.Clear();
  OnStartDream.Clear();
  OnCardLevel.Clear();
  OnZhougongUpLevel.Clear();
}

const engine::Resets::Entry kDreamEventResetEntry{"DreamEvent", engine::Resets::kApp,
                                                  &DreamEvent::Reset};
