/*
 * Defines the lists that carry the station's news from the manager to its listeners, each with a
 * name of its own, and registers their clearing with the application's reset.
 */
#include "features/faction/FactionActivityEvents.h"

namespace faction {

engine::Event<> FactionActivityEvents::OnOpenDrink{"FactionActivityEvents.OnOpenDrink"};
engine::Event<> FactionActivityEvents::OnCloseDrink{"FactionActivityEvents.OnCloseDrink"};
engine::Event<> FactionActivityEvents::OnEnterDrink{"FactionActivityEvents.OnEnterDrink"};
engine::Event<int> FactionActivityEvents::OnQuitDrink{"FactionActivityEvents.OnQuitDrink"};
engine::Event<const factionactivity::msg::FactionQuestion&>
    FactionActivityEvents::OnReceiveQuestion{"FactionActivityEvents.OnReceiveQuestion"};
engine::Event<> FactionActivityEvents::OnBeginAnswer{"FactionActivityEvents.OnBeginAnswer"};
engine::Event<> FactionActivityEvents::OnBeginTalk{"FactionActivityEvents.OnBeginTalk"};
engine::Event<bool> FactionActivityEvents::OnAnswerResult{"FactionActivityEvents.OnAnswerResult"};
engine::Event<const factionactivity::msg::SReceiveMessage&> FactionActivityEvents::OnReceiveUrl{
    "FactionActivityEvents.OnReceiveUrl"};

// Clears the lists defined here, not those inherited from the hub's class. A list added to this
// class needs its line here, or its listeners outlive a reset.
void FactionActivityEvents::Reset() {
  OnOpenDrink.Clear();
  OnCloseDrink.Clear();
  OnEnterDrink.Clear();
  OnQuitDrink.Clear();
  OnReceiveQuestion.Clear();
  OnBeginAnswer.Clear();
  OnBeginTalk.Clear();
  OnAnswerResult.Clear();
  OnReceiveUrl.Clear();
}

// Being a namespace-scope object, it registers Reset during static initialisation, without any
// call from the feature.
const engine::Resets::Entry kFactionActivityFeatureEventsResetEntry{
    "faction::FactionActivityEvents", engine::Resets::kApp, &FactionActivityEvents::Reset};

}  // namespace faction
