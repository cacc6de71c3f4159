/*
 * Turns a request for an NPC, a position or a map into a queue of phases and works it off frame by
 * frame. plan builds the queue; Tick looks at its front, starts a waiting phase as a routine and
 * drops it once that routine has set its state to Finished. When a walk or map change cannot go
 * on, the routine calls Stop directly or through fail, which empties the queue, so later phases
 * never start. mIsNavigating stays true until the closing line has been spoken, which is how a new
 * request knows there is still something to replace.
 */
#include "features/navigation/NavigationController.h"

#include <cmath>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "audio/TTSInfo.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Clock.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "hub/RoleEvent.h"
#include "shell/ProjectUtils.h"

namespace navigation {

namespace {

// The routine names: every phase runs under one name, the closing speech under another.
constexpr const char* kPhaseRoutine = "phase";
constexpr const char* kFinishRoutine = "navigationFinish";

// A static inside the function is built on the first call, so it does not depend on the
// initialization order of other files. Instance makes a controller whenever this handle resolves
// to null.
engine::Handle<NavigationController>& Current() {
  static engine::Handle<NavigationController> current;
  return current;
}

// The distance on the ground plane.
float GroundDistance(engine::Vector3 a, engine::Vector3 b) {
  // Height is left out: from (0, 5, 0) to (3, 0, 4) the result is 5, whatever the two y values
  // are.
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Null means there is nothing to wait for, so callers test the result before they await it.
TTSInfoPtr Speak(const std::string& text) {
  TTSController* tts = ProjectUtils::GetTTSController();
  return tts != nullptr ? tts->Synthesis(text, TTSController::More) : nullptr;
}

// An unknown map gives an empty name, and the sentence around it is still spoken.
std::string MapName(int mapCfgId) {
  const cfg::MapCfg* map = cfg::MapCfg::Get(mapCfgId);
  return map != nullptr ? Utils::GetTTSText(map->name, map->pinyin) : std::string();
}

// Half the NPC's trigger radius, in world units (the table gives centimetres).
float NpcArrivalRadius(int npcCfgId) {
  const cfg::NpcCfg* npc = cfg::NpcCfg::Get(npcCfgId);
  // A triggerRadius of 300 gives 300 * 0.01 * 0.5 = 1.5 units. An unknown NPC gives 0, which asks
  // for the exact spot.
  return npc != nullptr ? static_cast<float>(npc->triggerRadius) * 0.01f * 0.5f : 0.0f;
}

NavigationController::Phase NpcPhase(int npcCfgId) {
  NavigationController::Phase phase;
  const cfg::NpcCfg* npc = cfg::NpcCfg::Get(npcCfgId);
  // The kind of walk is settled while planning: a patrolId of 1 or more gets the walk that follows
  // the NPC, while 0, a negative id or an unknown NPC gets the walk to a fixed point.
  phase.type = npc != nullptr && npc->patrolId >= 1 ? NavigationController::Phase::Type::PatrolNpc
                                                    : NavigationController::Phase::Type::FixedNpc;
  phase.npcCfgId = npcCfgId;
  return phase;
}

// The map a teleport spot leads to (0: none, or a spot that is no teleporter).
int TeleportDestination(const cfg::SpotCfg& spot) {
  if (spot.teleporterType == 1) return spot.teleportMapCfgId;
  // This type names another spot instead of a map, so the destination is the map on which that
  // other spot lies.
  if (spot.teleporterType == 2) {
    const cfg::SpotCfg* target = cfg::SpotCfg::Get(spot.teleportSpotCfgId);
    return target != nullptr ? target->mapCfgId : 0;
  }
  return 0;
}

// An unknown map counts as neither type and is refused by the caller.
bool NormalOrFaction(int mapCfgId) {
  const cfg::MapCfg* map = cfg::MapCfg::Get(mapCfgId);
  return map != nullptr &&
         (map->type == cfg::MapType::Normal || map->type == cfg::MapType::Faction);
}

}  // namespace

NavigationController& NavigationController::Instance() {
  if (NavigationController* found = Find()) return *found;
  engine::SceneObject* go = engine::SceneObject::CreateHiddenPersistent("NavigationController");
  NavigationController& ins = go->AddComponent<NavigationController>();
  // Stored at once, so that the next Instance or Find returns this same controller.
  Current() = &ins;
  return ins;
}

NavigationController* NavigationController::Find() {
  return Current().Get();
}

void NavigationController::OnDestroyed() {
  // The listener captures this, so it must be gone before the controller is.
  RoleEvent::OnTeleport.Remove(teleportToken_);
  teleportToken_ = 0;
}

// --- Planning --------------------------------------------------------------------------------

bool NavigationController::NavigateNpc(int npcCfgId) {
  const cfg::NpcCfg* npc = cfg::NpcCfg::Get(npcCfgId);
  if (npc == nullptr) {
    engine::Log::Error("[NavigationController.NavigateNpc] npc is not exist, npcCfgId=" +
                       std::to_string(npcCfgId));
    return false;
  }
  // The map comes from the NPC's table row, and the walk to the NPC is the last phase after
  // whatever hops lead there.
  return plan(NavigateType::Npc, npc->mapCfgId, NpcPhase(npcCfgId));
}

bool NavigationController::NavigateMap(int mapCfgId, engine::Vector3 targetPos) {
  // This comes before the type test, so the scene's sounds return even when the request is
  // refused.
  hub::World().MuteSceneAudios(false);
  if (!NormalOrFaction(hub::World().MapCfgId()) || !NormalOrFaction(mapCfgId)) return false;
  return NavigateAttackMap(mapCfgId, targetPos);
}

bool NavigationController::NavigateAttackMap(int mapCfgId, engine::Vector3 targetPos) {
  Phase phase;
  // Only x and z of the position matter later; targetPosPhase sets the height to 0.
  phase.type = Phase::Type::TargetPos;
  phase.targetPos = targetPos;
  return plan(NavigateType::TargetPos, mapCfgId, phase);
}

void NavigationController::NavigateMap(int mapCfgId) {
  // There is no closing walk here. For the map the role already stands on the queue is therefore
  // empty, and plan stops what is running and starts nothing.
  plan(NavigateType::Map, mapCfgId, std::nullopt);
}

bool NavigationController::plan(NavigateType type, int mapCfgId, std::optional<Phase> last) {
  hub::IWorld& world = hub::World();
  world.MuteSceneAudios(false);
  // The phases are gathered in a local queue because the returns below may still refuse the
  // request; until then mListPhase and the running routine are not touched.
  std::deque<PhasePtr> phases;
  const int current = world.MapCfgId();
  if (mapCfgId != current) {
    const std::vector<int> route = world.GetMapToMapPath(current, mapCfgId);
    if (route.empty()) return false;
    // Each neighbouring pair of the route is one hop of two phases. A route {1, 2, 3} with a final
    // walk gives 2 + 2 + 1 = 5 phases.
    for (size_t i = 0; i + 1 < route.size(); ++i) {
      // A map repeated in the route needs no hop: {1, 1, 2} plans only the step from 1 to 2.
      if (route[i] == route[i + 1]) continue;
      auto hop = getMapToMapPhases(route[i], route[i + 1]);
      // One hop that cannot be made refuses the whole request, so the role is never led halfway.
      if (!hop || hop->empty()) return false;
      for (Phase& p : *hop) phases.push_back(std::make_shared<Phase>(p));
    }
  }
  if (last) phases.push_back(std::make_shared<Phase>(*last));

  // The running navigation gives way: its routine must no longer move or stop the body, and
  // its closing speech must not end the new one.
  if (mIsNavigating) {
    // With nothing new to start, the old navigation ends in full: the role is told and
    // OnNavigationFinishedEnd is raised. When a new one follows, only the routines and the walk
    // stop; mIsNavigating stays true and no end event is raised in between.
    if (phases.empty()) {
      Stop();
    } else {
      stopRoutines(true);
    }
  }
  // A pause left over from the previous navigation would keep Tick from ever starting the new
  // phases.
  mPaused = false;
  mListPhase = std::move(phases);
  if (!mListPhase.empty()) {
    hub::Role().StartNavigate();
    mIsNavigating = true;
  }
  // navigationFinish chooses the closing line by this type.
  mNavigateType = type;
  return true;
}

std::optional<std::vector<NavigationController::Phase>> NavigationController::getMapToMapPhases(
    int startMapCfgId, int endMapCfgId) {
  const cfg::MapCfg* start = cfg::MapCfg::Get(startMapCfgId);
  const cfg::MapCfg* end = cfg::MapCfg::Get(endMapCfgId);
  // Two main maps are joined through the station NPC of the start map; if either is not a main
  // map, a teleport spot has to lead across. An empty result makes plan refuse the request.
  if (start != nullptr && end != nullptr && start->ifMainMap && end->ifMainMap) {
    const int station = hub::World().GetStationNpcCfgId(startMapCfgId);
    if (station <= 0) {
      engine::Log::Error("[NavigationController.getMapToMapPhases] no station in map " +
                         std::to_string(startMapCfgId));
      return std::nullopt;
    }
    Phase change;
    change.type = Phase::Type::ChangeMap;
    // Kept in the phase for the entry itself and for the closing line, which names the map of the
    // last phase.
    change.mapCfgId = endMapCfgId;
    return std::vector<Phase>{NpcPhase(station), change};
  }
  for (int spotCfgId : hub::World().GetTeleportSpots(startMapCfgId)) {
    const cfg::SpotCfg* spot = cfg::SpotCfg::Get(spotCfgId);
    // The first spot in the list that leads to the wanted map is taken; distances are not
    // compared.
    if (spot == nullptr || TeleportDestination(*spot) != endMapCfgId) continue;
    Phase walk;
    walk.type = Phase::Type::TargetPos;
    walk.targetPos = engine::Vector3(spot->x, 0, spot->z);
    Phase teleport;
    teleport.type = Phase::Type::Teleport;
    teleport.spotCfgId = spotCfgId;
    // spotCfgId triggers the teleport, while this id tells waitForMap which map to expect.
    teleport.mapCfgId = endMapCfgId;
    return std::vector<Phase>{walk, teleport};
  }
  engine::Log::Error("[NavigationController.getMapToMapPhases] no teleport spot found from map " +
                     std::to_string(startMapCfgId) + " to map " + std::to_string(endMapCfgId));
  return std::nullopt;
}

// --- Running ---------------------------------------------------------------------------------

void NavigationController::Tick() {
  // While paused, a phase that is already finished stays at the front and the next one does not
  // start.
  if (mPaused || mListPhase.empty()) return;
  if (mListPhase.front()->state == Phase::State::Finished) {
    // The shared pointer keeps the phase alive after it leaves the queue, since navigationFinish
    // still reads its map.
    PhasePtr done = mListPhase.front();
    mListPhase.pop_front();
    if (mListPhase.empty()) {
      navigationFinish(done);
      if (!MapEvent::OnNavigationFinishedStart.Empty()) MapEvent::OnNavigationFinishedStart.Raise();
      return;
    }
  }
  // After a finished phase was dropped this is its successor, so the next phase starts in the same
  // tick.
  PhasePtr current = mListPhase.front();
  if (current->state == Phase::State::NotStarted) startPhase(current);
}

void NavigationController::startPhase(const PhasePtr& phase) {
  // Set before the routine starts: the next tick must not start the phase again, and a routine
  // that finishes quickly must not have its Finished overwritten.
  phase->state = Phase::State::Started;
  switch (phase->type) {
    case Phase::Type::Teleport:
      StartRoutine(kPhaseRoutine, teleportPhase(phase));
      break;
    case Phase::Type::FixedNpc:
      StartRoutine(kPhaseRoutine, fixedNpcPhase(phase));
      break;
    case Phase::Type::PatrolNpc:
      StartRoutine(kPhaseRoutine, patrolNpcPhase(phase));
      break;
    case Phase::Type::ChangeMap:
      StartRoutine(kPhaseRoutine, changeMapPhase(phase));
      break;
    case Phase::Type::TargetPos:
      StartRoutine(kPhaseRoutine, targetPosPhase(phase));
      break;
  }
}

void NavigationController::navigationFinish(const PhasePtr& phase) {
  std::string text;
  switch (mNavigateType) {
    case NavigateType::Npc:
    case NavigateType::TargetPos:
      text = Utils::GetTTSText(TTS_NAV_FINISHED_TIP);
      break;
    case NavigateType::Map:
      // A map navigation is planned without a final walk, so its last phase is a map change or a
      // teleport, and both carry mapCfgId.
      text = Utils::GetTTSText(TTS_NAV_FINISHED_CHANGEMAP, {MapName(phase->mapCfgId)});
      break;
    case NavigateType::None:
      break;
  }
  StartRoutine(kFinishRoutine, finishSpeech(text));
}

engine::Routine NavigationController::finishSpeech(std::string text) {
  // An empty text is refused like any other refused speech: the end comes at once.
  TTSInfoPtr info = text.empty() ? nullptr : Speak(text);
  if (info) co_await UntilSpoken(info);
  // The flag falls before the event is raised, so a listener that asks IsNavigating hears false,
  // and a navigation started by a listener keeps its own true.
  mIsNavigating = false;
  hub::Role().StopNavigate();
  if (!MapEvent::OnNavigationFinishedEnd.Empty()) MapEvent::OnNavigationFinishedEnd.Raise();
}

// Phase routines call this on themselves and return right after. It runs in full even when nothing
// is under way, so each call tells the role and raises the end event.
void NavigationController::Stop() {
  hub::Role().StopNavigate();
  mIsNavigating = false;
  mListPhase.clear();
  stopRoutines(true);
  // Raised last, when queue, flag and routines are already cleared; a navigation started by a
  // listener is not wiped out by this call.
  if (!MapEvent::OnNavigationFinishedEnd.Empty()) MapEvent::OnNavigationFinishedEnd.Raise();
}

void NavigationController::ClearRoleState() {
  // Read before the fields are cleared, because the event below is raised only if something was
  // under way. The queue counts as well as the flag.
  const bool was = mIsNavigating || !mListPhase.empty();
  mIsNavigating = false;
  mListPhase.clear();
  mNavigateType = NavigateType::None;
  mPaused = false;
  StopRoutine(kPhaseRoutine);
  StopRoutine(kFinishRoutine);
  if (was && !MapEvent::OnNavigationFinishedEnd.Empty()) MapEvent::OnNavigationFinishedEnd.Raise();
}

void NavigationController::stopRoutines(bool stopCruise) {
  StopRoutine(kPhaseRoutine);
  StopRoutine(kFinishRoutine);
  // waitForMap normally removes this listener, but a routine stopped in the middle of its wait
  // never gets that far.
  RoleEvent::OnTeleport.Remove(teleportToken_);
  teleportToken_ = 0;
  hub::IWorld& world = hub::World();
  // Stop is also reached because the body has gone, so its presence is tested before it is told to
  // halt.
  if (stopCruise && world.HasRoleController()) world.RoleControllerStopCruise();
}

// --- Walking ---------------------------------------------------------------------------------

bool NavigationController::cruise(engine::Vector3 start, engine::Vector3 target) {
  std::vector<engine::Vector3> points{start};
  if (GroundDistance(start, target) > static_cast<float>(cfg::Consts::MIN_NAVIGATION_DISTANCE)) {
    const std::vector<engine::Vector3> cells = hub::World().FindGridPath(start, target);
    // Returning before the cruise call leaves the body without new orders; the caller then speaks
    // the failure and stops.
    if (cells.empty()) return false;
    points.insert(points.end(), cells.begin(), cells.end());
  }
  // The grid gives cell centres, so the exact target is added as the last point.
  points.push_back(target);
  hub::World().RoleControllerCruise(points);
  return true;
}

engine::Routine NavigationController::fixedNpcPhase(PhasePtr phase) {
  hub::IWorld& world = hub::World();
  engine::Vector3 target;
  // The position is read once, as this NPC stands still. If it is missing, the phase counts as
  // finished and Tick moves on, unlike a walk that breaks off on its way.
  if (!world.GetNpcPos(phase->npcCfgId, target)) {
    engine::Log::Error(
        "[NavigationController.fixedNpcPhase] npc is not exist in current map, npcCfgId=" +
        std::to_string(phase->npcCfgId));
    phase->state = Phase::State::Finished;
    co_return;
  }
  target.y = 0;
  // walkTo sets the phase to Finished or stops the navigation itself, so nothing is left to do
  // after it.
  co_await walkTo(phase, target, NpcArrivalRadius(phase->npcCfgId), "fixedNpcPhase");
}

engine::Routine NavigationController::patrolNpcPhase(PhasePtr phase) {
  hub::IWorld& world = hub::World();
  engine::Vector3 target;
  if (!world.GetNpcPos(phase->npcCfgId, target)) {
    engine::Log::Error(
        "[NavigationController.patrolNpcPhase] npc is not exist in current map, npcCfgId=" +
        std::to_string(phase->npcCfgId));
    phase->state = Phase::State::Finished;
    co_return;
  }
  const float radius = NpcArrivalRadius(phase->npcCfgId);
  // Remembered so that the loop notices when the map changes under the walk.
  const int map = world.MapCfgId();
  // Milliseconds become seconds, and the floating divisor keeps fractions: 1500 gives 1.5.
  const double interval = cfg::Consts::NAVIGATION_INTERVAL_TIME / 1000.0;
  double lastPlan = engine::Clock::RealTime();
  target.y = 0;
  // A role already within the radius gets no cruise, and the loop finishes the phase after the
  // next frame.
  if (GroundDistance(world.RoleControllerPos(), target) > radius &&
      !cruise(world.RoleControllerPos(), target)) {
    co_await fail(Utils::GetTTSText(TTS_CAN_NOT_NAVIGATE));
    co_return;
  }
  for (;;) {
    co_await engine::EndOfFrame();
    // A pause holds back the checks and the new plans below; it does not itself halt a cruise
    // already handed to the world.
    if (mPaused) continue;
    // Besides testing that the walk can go on, GetNpcPos refreshes target in each frame. The body
    // is tested here before its position is read below.
    if (world.MapCfgId() != map || !world.HasRoleController() ||
        !world.GetNpcPos(phase->npcCfgId, target)) {
      engine::Log::Error("[NavigationController.patrolNpcPhase] the role left map " +
                         std::to_string(map) + " or npc " + std::to_string(phase->npcCfgId) +
                         " left it; the navigation ends");
      Stop();
      co_return;
    }
    target.y = 0;
    const engine::Vector3 body = world.RoleControllerPos();
    if (GroundDistance(body, target) <= radius) {
      phase->state = Phase::State::Finished;
      world.RoleControllerStopCruise();
      co_return;
    }
    // The NPC walks on: the way is planned again from where both stand now. An interval of 0
    // or less plans once.
    if (interval > 0 && engine::Clock::RealTime() - lastPlan >= interval) {
      lastPlan = engine::Clock::RealTime();
      // The old cruise halts first, so when no new way is found the body stands still while the
      // failure is spoken.
      world.RoleControllerStopCruise();
      if (!cruise(body, target)) {
        co_await fail(Utils::GetTTSText(TTS_CAN_NOT_NAVIGATE));
        co_return;
      }
    }
  }
}

engine::Routine NavigationController::targetPosPhase(PhasePtr phase) {
  // The planned height is dropped, as the walk is measured on the ground plane.
  const engine::Vector3 target(phase->targetPos.x, 0, phase->targetPos.z);
  co_await walkTo(phase, target, kTargetPosRadius, "targetPosPhase");
}

// A walk to a fixed point: the role is led there (unless it already stands within the radius)
// and the phase finishes once it is within the radius; the navigation ends when the role
// leaves the map on its way, or when no way is found ("no path" spoken).
engine::Routine NavigationController::walkTo(PhasePtr phase, engine::Vector3 target, float radius,
                                             const char* where) {
  hub::IWorld& world = hub::World();
  const int map = world.MapCfgId();
  if (GroundDistance(world.RoleControllerPos(), target) > radius &&
      !cruise(world.RoleControllerPos(), target)) {
    co_await fail(Utils::GetTTSText(TTS_CAN_NOT_NAVIGATE));
    co_return;
  }
  for (;;) {
    co_await engine::EndOfFrame();
    if (mPaused) continue;
    // Tested before the distance: on another map the same coordinates would mean a different
    // place, and without a body there is no position to read.
    if (world.MapCfgId() != map || !world.HasRoleController()) {
      engine::Log::Error(std::string("[NavigationController.") + where + "] the role left map " +
                         std::to_string(map) + " on its way; the navigation ends");
      Stop();
      co_return;
    }
    // Arrival is judged by distance in each frame, not by the end of the cruise. With radius 1, a
    // body at x 9.2 has reached a target at x 10 on the same z.
    if (GroundDistance(world.RoleControllerPos(), target) <= radius) {
      phase->state = Phase::State::Finished;
      world.RoleControllerStopCruise();
      co_return;
    }
  }
}

// --- Changing maps ---------------------------------------------------------------------------

engine::Routine NavigationController::changeMapPhase(PhasePtr phase) {
  const int map = phase->mapCfgId;
  TTSInfoPtr tip = Speak(Utils::GetTTSText(TTS_STATION_TIP) + MapName(map));
  // The wait is the length of the tip, from milliseconds to seconds: 3500 waits 3.5 s. A tip that
  // has already finished is not waited for.
  if (tip && !tip->finished) co_await engine::RealSeconds(tip->duration / 1000.0);
  co_await checkWhenChangeMap(map, true);
  // On a refusal the check has already spoken and stopped the navigation, so this routine just
  // leaves.
  if (!mCheckPassed) co_return;
  if (!hub::Role().EnterMap(map)) {
    engine::Log::Error("[NavigationController.changeMapPhase] map " + std::to_string(map) +
                       " cannot be entered; the navigation ends");
    Stop();
    co_return;
  }
  bool arrived = false;
  // arrived lives in this routine's frame, which stays suspended during the wait, so the pointer
  // remains valid. On false waitForMap has already called Stop.
  co_await waitForMap(map, false, &arrived);
  if (!arrived) co_return;
  TTSInfoPtr entered = Speak(Utils::GetTTSText(TTS_ENTER_MAP, {hub::Role().GetMapTTSText()}));
  if (entered) co_await UntilSpoken(entered);
  // Set only after the line has been spoken, so the next phase does not walk off while it is still
  // heard.
  phase->state = Phase::State::Finished;
}

engine::Routine NavigationController::teleportPhase(PhasePtr phase) {
  // Taken before the teleport; the entering line is spoken only if the map differs afterwards.
  const int before = hub::World().MapCfgId();
  const int map = phase->mapCfgId;
  TTSInfoPtr tip = Speak(Utils::GetTTSText(TTS_TELEPORT_TIP));
  if (tip) co_await UntilSpoken(tip);
  co_await checkWhenChangeMap(map, false);
  if (!mCheckPassed) co_return;
  // Flag and listener are prepared before Teleport is called, so an earlier teleport does not
  // count and an answer that comes during the call is not missed.
  mTeleported = false;
  RoleEvent::OnTeleport.Remove(teleportToken_);
  teleportToken_ = RoleEvent::OnTeleport.Add([this](int, int) { mTeleported = true; });
  if (!hub::Role().Teleport(phase->spotCfgId)) {
    engine::Log::Error("[NavigationController.teleportPhase] spot " +
                       std::to_string(phase->spotCfgId) + " cannot teleport; the navigation ends");
    Stop();
    co_return;
  }
  bool arrived = false;
  co_await waitForMap(map, true, &arrived);
  if (!arrived) co_return;
  if (hub::World().MapCfgId() != before) {
    TTSInfoPtr entered = Speak(Utils::GetTTSText(TTS_ENTER_MAP, {hub::Role().GetMapTTSText()}));
    if (entered) co_await UntilSpoken(entered);
  }
  phase->state = Phase::State::Finished;
}

engine::Routine NavigationController::waitForMap(int mapCfgId, bool teleport, bool* arrived) {
  auto there = [this, mapCfgId, teleport] {
    hub::IWorld& world = hub::World();
    // Being on the map is not enough, it must be ready too. A station entry passes teleport as
    // false and does not wait for the teleport event.
    return (!teleport || mTeleported) && world.MapCfgId() == mapCfgId && world.IsReady();
  };
  *arrived = co_await engine::UntilOr(there, kChangeMapSeconds);
  // The wait is over either way, so the listener goes on success as well as on timeout.
  RoleEvent::OnTeleport.Remove(teleportToken_);
  teleportToken_ = 0;
  if (!*arrived) {
    engine::Log::Error("[NavigationController.waitForMap] map " + std::to_string(mapCfgId) +
                       " was not reached in time; the navigation ends");
    Stop();
  }
}

engine::Routine NavigationController::checkWhenChangeMap(int mapCfgId, bool fromStation) {
  // False from the start, so that only the one passing path at the end can let the caller
  // continue.
  mCheckPassed = false;
  const cfg::MapCfg* map = cfg::MapCfg::Get(mapCfgId);
  bool failed = false;
  std::string text;
  // These refusals are only logged: text stays empty, and fail then stops without speaking.
  auto refuse = [mapCfgId, &failed](const char* why) {
    engine::Log::Error(std::string("[NavigationController.checkWhenChangeMap] ") + why +
                       ", mapCfgId=" + std::to_string(mapCfgId));
    failed = true;
  };
  if (map == nullptr) {
    refuse("map is not exist");
  } else {
    // Both tests run and each failure is logged: a map may fail both.
    if (map->type == cfg::MapType::Battle || map->type == cfg::MapType::Plot)
      refuse("battle or plot map can not enter");
    if (fromStation && !hub::World().IsStationOpen(mapCfgId)) refuse("station is not open yet");
  }
  // A missing map has already set failed, so map is not null from here on.
  if (!failed) {
    const std::string level = Utils::GetNumberTTSText(std::to_string(map->accessLevel));
    const std::string name = Utils::GetTTSText(map->name, map->pinyin);
    // Reaching the limit is enough: with accessLevel 20, level 20 passes and level 19 is refused.
    if (hub::Role().Level() < map->accessLevel) {
      text = Utils::GetTTSText(TTS_LEVEL_LOWER_THAN_MAP_LIMIT, {level, name});
      failed = true;
    } else {
      hub::ITeam& team = hub::Team();
      const int state = team.GetTeamState();
      // A team member is refused whatever the map; a leader is judged by the map's team rule and
      // then by the levels of the members.
      if (state == hub::ITeam::TeamMember) {
        text = Utils::GetTTSText(TTS_CANNOT_TELEPORT_WHEN_IS_TEAM_MEMBER);
        failed = true;
      } else if (state == hub::ITeam::TeamLeader && !map->allowTeam) {
        text = name + Utils::GetTTSText(TTS_CANNOT_ENTER_MAP_WHEN_IN_TEAM);
        failed = true;
      } else if (state == hub::ITeam::TeamLeader) {
        for (const hub::ITeam::Member& member : team.Members()) {
          // The first member below the limit is named and the search ends: with limit 20 and
          // levels 30, 18 and 12, the one with 18 is spoken of.
          if (member.level >= map->accessLevel) continue;
          text =
              Utils::GetTTSText(TTS_TEAM_MEMBER_LEVEL_LOWER_THAN_MAP_LIMIT,
                                {Utils::GetTTSText(member.name, member.namePinyin), level, name});
          failed = true;
          break;
        }
      }
    }
  }
  if (!failed) {
    mCheckPassed = true;
    co_return;
  }
  co_await fail(text);
}

engine::Routine NavigationController::fail(std::string text) {
  // Listeners get the same pair of events as after an arrival: this one before the speech, and the
  // end event from Stop after it.
  if (!MapEvent::OnNavigationFinishedStart.Empty()) MapEvent::OnNavigationFinishedStart.Raise();
  if (!text.empty()) {
    TTSInfoPtr info = Speak(text);
    if (info) co_await UntilSpoken(info);
  }
  Stop();
}

}  // namespace navigation
