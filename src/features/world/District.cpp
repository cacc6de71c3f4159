#include "features/world/District.h"

#include "app/Utils.h"
#include "audio/EarTrigger.h"
#include "audio/TTSController.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/world/MapMgr.h"
#include "hub/IBattle.h"
#include "hub/IPlot.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"

void District::OnFirstTick() {
  const engine::Collider* collider = GetComponent<engine::Collider>();
  if (collider == nullptr)
    engine::Log::Error("[District.OnFirstTick] no collider attached to " + name);
  else if (!collider->Enabled())
    engine::Log::Error("[District.OnFirstTick] collider is not enabled. name is " + name);
  else if (!collider->isTrigger)
    engine::Log::Error("[District.OnFirstTick] collider isTrigger is not checked. name is " + name);
}

// The district is the role's: like the NPCs and spots it answers only the body that carries the
// listener's ear. The map's own solids inside the zone (a well's stones) and other bodies
// passing through neither speak the name again nor make the role leave the district.
void District::OnZoneEnter(engine::Collider& other) {
  if (other.Owner().GetComponent<EarTrigger>() == nullptr) return;
  MapMgr& map = MapMgr::Instance();
  map.TriggerDistrict(this);
  if (map.CurrentTriggeredDistrict() != this) return;
  // Walking in again while the name waits says it once.
  StopRoutine("name");
  StartRoutine("name", sayName());
}

namespace {

// The name's turn (shell/Turn): a district the player walks into answers his walk and is said
// at once (no question taking the screen); one he did not walk to (the map entered, a move by
// the server) is unasked and comes once the entry's pop-ups have played out and the voice is
// free, in a menu the player opened too. It waits while the game takes the role (a battle, a
// plot, a teleport), whose lines it would cut.
bool NameCanBeSaid(bool walkedIn) {
  if (hub::Battle().InBattle() || hub::Plot().IsPlaying() || hub::Role().IsTeleporting() ||
      engine::Gestures::Instance().Captured())
    return false;
  if (walkedIn) return shell::MayBegin(shell::LineKind::Answer);
  // A newer place replaces the name of an older one.
  return shell::PopUpsDone() && !shell::AlertsFirst() &&
         (MapMgr::Instance().SayingName() || shell::MayBegin(shell::LineKind::Unasked));
}

bool NameWaitsOn(const District* district, bool walkedIn) {
  return MapMgr::Instance().CurrentTriggeredDistrict() == district && !NameCanBeSaid(walkedIn);
}

}  // namespace

engine::Routine District::sayName() {
  // No time limit: said late the name is still where the role stands, said over a busy voice it
  // would only be refused. The wait ends with the role's stay in the district.
  // Walked into: the name answers the walk. Otherwise (the map entered, a move by the server, a
  // walk that began later) it stays an unasked line.
  const bool walkedIn = MapMgr::Instance().PlayerWalking();
  co_await engine::Until([this, walkedIn] { return !NameWaitsOn(this, walkedIn); });
  if (MapMgr::Instance().CurrentTriggeredDistrict() != this) co_return;
  MapMgr::Instance().SaidName(
      shell::SayNow(Utils::GetTTSText(name, pinyin),
                    walkedIn ? shell::LineKind::Answer : shell::LineKind::Unasked,
                    walkedIn ? TTSController::Normal : TTSController::Less));
}

void District::OnZoneExit(engine::Collider& other) {
  if (other.Owner().GetComponent<EarTrigger>() == nullptr) return;
  MapMgr::Instance().UntriggerDistrict(this);
}

// The zone's exit is reported when the district goes while the role is inside; this also
// covers a district destroyed before the physics step saw it.
void District::OnDestroyed() {
  MapMgr::Instance().UntriggerDistrict(this);
}
