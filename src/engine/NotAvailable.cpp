/*
 * Logs unfinished features and raises one event per player action that runs into them, using the
 * frame number of the action to decide whether it still counts.
 */
#include "engine/NotAvailable.h"

#include <cstdint>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"

namespace engine {

namespace {
std::int64_t gActionFrame = -1;  // frame of the last player's action; -1: none yet
bool gActionAnswered = false;
}  // namespace

void NotAvailable(std::string_view what, std::string_view detail) {
  Log::NotAvailable(what, detail);
  // Take marks the action answered before the event is raised, so a handler that reaches
  // NotAvailable again does not raise it twice.
  if (PlayerAction::Take()) PlayerAction::OnReachedByPlayer.Raise();
}

void PlayerAction::Begin() {
  gActionFrame = Clock::FrameCount();
  gActionAnswered = false;
}

bool PlayerAction::Take() {
  if (gActionFrame < 0 || gActionAnswered) return false;
  // An action begun in frame 100 can be answered in frames 100 and 101, not in 102.
  if (Clock::FrameCount() > gActionFrame + 1) return false;
  gActionAnswered = true;
  return true;
}

Event<> PlayerAction::OnReachedByPlayer{"PlayerAction.OnReachedByPlayer"};

void PlayerAction::Reset() {
  gActionFrame = -1;
  gActionAnswered = false;
}
const engine::Resets::Entry kResetEntry("PlayerAction", engine::Resets::kEngine,
                                        &PlayerAction::Reset);

}  // namespace engine
