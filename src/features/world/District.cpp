#include "features/world/District.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "engine/Log.h"
#include "features/world/MapMgr.h"
#include "shell/ProjectUtils.h"

void District::OnFirstTick() {
  const engine::Collider* collider = GetComponent<engine::Collider>();
  if (collider == nullptr)
    engine::Log::Error("[District.OnFirstTick] no collider attached to " + name);
  else if (!collider->Enabled())
    engine::Log::Error("[District.OnFirstTick] collider is not enabled. name is " + name);
  else if (!collider->isTrigger)
    engine::Log::Error("[District.OnFirstTick] collider isTrigger is not checked. name is " + name);
}

void District::OnZoneEnter(engine::Collider& /*other*/) {
  MapMgr& map = MapMgr::Instance();
  map.TriggerDistrict(this);
  if (map.CurrentTriggeredDistrict() != this) return;
  if (TTSController* tts = ProjectUtils::GetTTSController())
    tts->Synthesis(Utils::GetTTSText(name, pinyin), TTSController::Less);
}

void District::OnZoneExit(engine::Collider& /*other*/) {
  MapMgr::Instance().UntriggerDistrict(this);
}

// The zone's exit is reported when the district goes while the role is inside; this also
// covers a district destroyed before the physics step saw it.
void District::OnDestroyed() {
  MapMgr::Instance().UntriggerDistrict(this);
}
