/*
 * Guards a playback action's Play and Update and looks after the routines it starts. Start and
 * Step turn an exception into a logged failure followed by Finish, so whoever polls IsFinished can
 * move on. Routines run on the controller, while their handles stay here for the destructor to
 * stop.
 */
#include "features/battle/Action.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "features/battle/ActionController.h"

namespace Oskaro {

namespace {

// Indexed by the numeric value of Action::Type, so the order must match the enum: Round is 2 and
// reads the third entry. An entry left out gives a null pointer at the end, not a compile error.
constexpr const char* kTypeNames[Action::kTypeCount] = {
    "ActionStartBattle",
    "ActionStartOpening",
    "ActionRound",
    "ActionTrick",
    "ActionTrickPhase",
    "ActionBalance",
    "ActionResult",
    "ActionAIAction",
    "ActionFlee",
    "ActionSummon",
    "ActionHpChanged",
    "ActionPhysicalAtkChanged",
    "ActionMagicAtkChanged",
    "ActionPhysicalDefChanged",
    "ActionMagicDefChanged",
    "ActionAddBuff",
    "ActionRemoveBuff",
    "ActionDie",
    "ActionBloodyReward",
    "ActionGoWild",
};

}  // namespace

const char* Action::TypeName(Type type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < kTypeCount ? kTypeNames[i] : "";
}

Action::Action(ActionController* controller) : mActionController(controller) {}

Action::~Action() {
  for (engine::RoutineHandle& h : mRoutines) h.Stop();
}

void Action::Add(std::shared_ptr<Action> /*action*/) {}
void Action::Clear() {}
void Action::Update() {}
void Action::RemoveAction(Action* /*action*/) {}

void Action::Finish() {
  m_bFinished = true;
  m_bPlaying = false;
}

void Action::Start() {
  try {
    Play();
  } catch (...) {
    Failed("Play");
  }
}

void Action::Step() {
  try {
    Update();
  } catch (...) {
    Failed("Update");
  }
}

void Action::Failed(const char* where) {
  std::string what = "unknown fault";
  try {
    // Rethrows the exception being handled to read its message, so Failed may only be called from
    // inside a catch block; with none active, this throw ends the program.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  engine::Log::Error("[Action." + std::string(where) + "] action " + std::to_string(mID) +
                     " failed and counts as finished: " + what);
  Finish();
}

engine::RoutineHandle Action::StartRoutine(engine::Routine routine) {
  if (mActionController == nullptr) return {};
  // Drop the handles of routines that are over, so a long action does not collect them.
  std::erase_if(mRoutines, [](const engine::RoutineHandle& h) { return h.Done(); });
  engine::RoutineHandle h = mActionController->StartRoutine(std::move(routine));
  if (h.Running()) mRoutines.push_back(h);
  return h;
}

}  // namespace Oskaro
