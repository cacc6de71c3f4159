#include "features/world/District.h"

#include "app/Utils.h"
#include "audio/EarTrigger.h"
#include "audio/TTSController.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/world/MapMgr.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "shell/SpeechTurn.h"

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

// Nothing the name would cut or be refused by: the pop-up queue has played out, no alert waits
// for its turn or speaks, no panel holds the role (its lines would cut the name), no question
// takes the screen (the quit question speaks alone), and the voice is free or holds a line no
// more urgent than the name (another district's name). A host line (the answer to a key, a
// typed character read back) is not cut by the name either.
bool NameCanBeSaid() {
  const TTSController* tts = ProjectUtils::GetTTSController();
  return shell::PopUpsDone() && !shell::AlertsFirst() && hub::Role().IsRoleControllable() &&
         !engine::Gestures::Instance().Captured() &&
         shell::VoiceFreeReplacing(TTSController::Less) && (tts == nullptr || !tts->HostSpeaking());
}

bool NameWaitsOn(const District* district) {
  return MapMgr::Instance().CurrentTriggeredDistrict() == district && !NameCanBeSaid();
}

}  // namespace

engine::Routine District::sayName() {
  // No time limit: said late the name is still where the role stands, said over a busy voice it
  // would only be refused. The wait ends with the role's stay in the district.
  co_await engine::Until([this] { return !NameWaitsOn(this); });
  if (MapMgr::Instance().CurrentTriggeredDistrict() != this) co_return;
  if (TTSController* tts = ProjectUtils::GetTTSController())
    MapMgr::Instance().SaidName(tts->Synthesis(Utils::GetTTSText(name, pinyin), TTSController::Less));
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
