/*
 * Defines the static events through which the poem game's results reach their listeners, and a
 * Reset that clears them together. Reset is handed to engine::Resets under kApp, whereas PoemMgr
 * registers its own under kFeatures.
 */
#include "features/minigames/map_games/PoemEvent.h"

#include "engine/Resets.h"

engine::Event<> PoemEvent::OnStartPoem{"PoemEvent.OnStartPoem"};
engine::Event<int, int, int, const drop::msg::TotalDropInfo&> PoemEvent::OnFinishPoem{
    "PoemEvent.OnFinishPoem"};
engine::Event<int, int> PoemEvent::OnPoemRiddle{"PoemEvent.OnPoemRiddle"};
engine::Event<bool> PoemEvent::OnPoemPickWord{"PoemEvent.OnPoemPickWord"};
engine::Event<const minigame::poem::msg::SPoemRank&> PoemEvent::OnPoemRank{"PoemEvent.OnPoemRank"};
engine::Event<int> PoemEvent::OnMyPoemRank{"PoemEvent.OnMyPoemRank"};
engine::Event<int> PoemEvent::OnEnterPoem{"PoemEvent.OnEnterPoem"};

// An event added to the class needs its line here too, or its listeners outlive the reset.
void PoemEvent::Reset() {
  OnStartPoem.Clear();
  OnFinishPoem.Clear();
  OnPoemRiddle.Clear();
  OnPoemPickWord.Clear();
  OnPoemRank.Clear();
  OnMyPoemRank.Clear();
  OnEnterPoem.Clear();
}

namespace {
const engine::Resets::Entry kPoemEventResetEntry{"PoemEvent", engine::Resets::kApp,
                                                 &PoemEvent::Reset};
}
