/*
 * Defines the dialogue-tree events and enters their common Reset on the kApp list. Four of them
 * carry one id, while the two reading events carry a pair.
 */
#include "hub/LogicTreeEvent.h"

engine::Event<int> LogicTreeEvent::OnOpt{"LogicTreeEvent.OnOpt"};
engine::Event<int> LogicTreeEvent::OnLogicTreeStart{"LogicTreeEvent.OnLogicTreeStart"};
engine::Event<int> LogicTreeEvent::OnLogicTreeFinish{"LogicTreeEvent.OnLogicTreeFinish"};
engine::Event<int> LogicTreeEvent::OnSpeak{"LogicTreeEvent.OnSpeak"};
// Root id comes first and node id second, here and in OnReadFinishContent; both are plain int, so
// a listener that swaps them still compiles.
engine::Event<int, int> LogicTreeEvent::OnReadContent{"LogicTreeEvent.OnReadContent"};
engine::Event<int, int> LogicTreeEvent::OnReadFinishContent{"LogicTreeEvent.OnReadFinishContent"};

void LogicTreeEvent::Reset() {
  OnOpt.Clear();
  OnLogicTreeStart.Clear();
  OnLogicTreeFinish.Clear();
  OnSpeak.Clear();
  OnReadContent.Clear();
  OnReadFinishContent.Clear();
}

const engine::Resets::Entry kLogicTreeEventResetEntry{"LogicTreeEvent", engine::Resets::kApp,
                                                      &LogicTreeEvent::Reset};
