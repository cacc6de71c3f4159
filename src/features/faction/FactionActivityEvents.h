#pragma once
// faction::FactionActivityEvents: every event of the station activities manager. It extends the
// hub's ::FactionActivityEvents (the quiz opening and closing, which the base screen and the
// instance menu join) with the manager's other news, which only the banquet and quiz panel
// joins. Inside the faction feature `FactionActivityEvents::X` names either kind.
//
// Each list is raised by FactionActivityManager after it has applied the server message.
// Payloads are the message's own objects, valid for the call only: a listener that keeps one
// copies it.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/faction/FactionActivityMsg.h"
#include "hub/FactionEvents.h"

namespace faction {

class FactionActivityEvents : public ::FactionActivityEvents {
 public:
  // The banquet opened / closed (closing ends the quiz too).
  static engine::Event<> OnOpenDrink;
  static engine::Event<> OnCloseDrink;
  // The player entered the station / left it (the server's code).
  static engine::Event<> OnEnterDrink;
  static engine::Event<int> OnQuitDrink;
  // A question of the quiz arrived.
  static engine::Event<const factionactivity::msg::FactionQuestion&> OnReceiveQuestion;
  // The answer phase / the talk phase of the current question began.
  static engine::Event<> OnBeginAnswer;
  static engine::Event<> OnBeginTalk;
  // The server's verdict on the player's answer (true: right).
  static engine::Event<bool> OnAnswerResult;
  // A clip posted to the station (its url already checked to be a voice-service file id).
  static engine::Event<const factionactivity::msg::SReceiveMessage&> OnReceiveUrl;

  static void Reset();
};

}  // namespace faction
