#include "hub/DreamEvent.h"

engine::Event<> DreamEvent::OnShowResurgence{"DreamEvent.OnShowResurgence"};
engine::Event<bool> DreamEvent::OnShowDreamLevel{"DreamEvent.OnShowDreamLevel"};
engine::Event<int, int> DreamEvent::OnStartDream{"DreamEvent.OnStartDream"};

void DreamEvent::Reset() {
  OnShowResurgence.Clear();
  OnShowDreamLevel.Clear();
  OnStartDream.Clear();
}

const engine::Resets::Entry kDreamEventResetEntry{"DreamEvent", engine::Resets::kApp,
                                                  &DreamEvent::Reset};
