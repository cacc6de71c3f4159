/*
 * Defines the NPC manager's four events and the Reset that clears them.
 */
#include "hub/NpcEvent.h"

engine::Event<> NpcEvent::OnGetNpcInfos{"NpcEvent.OnGetNpcInfos"};
engine::Event<> NpcEvent::OnGetCanRaidingList{"NpcEvent.OnGetCanRaidingList"};
engine::Event<> NpcEvent::OnSRaiding{"NpcEvent.OnSRaiding"};
engine::Event<int, bool> NpcEvent::OnSetNpcActive{"NpcEvent.OnSetNpcActive"};

void NpcEvent::Reset() {
  OnGetNpcInfos.Clear();
  OnGetCanRaidingList.Clear();
  OnSRaiding.Clear();
  OnSetNpcActive.Clear();
}

// This entry is registered under kFeatures, not kApp as the hub's other event classes are, so it
// belongs to a different reset group.
const engine::Resets::Entry kNpcEventResetEntry{"NpcEvent", engine::Resets::kFeatures,
                                                &NpcEvent::Reset};
