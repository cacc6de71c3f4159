#pragma once
// NavigationController: leads the player automatically to an NPC, to a position or to another
// map. A navigation is planned as a list of phases, each of which walks the role's body to a
// target (an NPC that stands still, an NPC that patrols, a position) or moves the role to the
// next map (a station NPC's map change, or a teleport spot). The phases run one at a time, each
// in its own routine; the controller speaks what happens at each map change and at the end, and
// tells the server when a navigation starts and stops (through the role, hub::Role()).
//
// Walking: the points are the body's position, then (only when the target lies farther than
// cfg::Consts MIN_NAVIGATION_DISTANCE) the cell centres of the map's grid path (hub::World()
// FindGridPath), then the target; the body cruises along them at its own speed. An NPC phase
// ends within half the NPC's trigger radius, a position phase within 1 unit. A patrolling NPC's
// walk is planned again every NAVIGATION_INTERVAL_TIME ms of real time.
//
// What it takes care of beyond the plain plan:
// - a walk whose grid has no path says so (TTS_CAN_NOT_NAVIGATE) and ends the navigation;
// - a map entry or teleport that is refused here, by the role's rules, or that never leads to
//   the map within kChangeMapSeconds ends the navigation (the server's own refusals reach Stop
//   through the role manager); a walk whose map changes under it ends it too;
// - a new navigation replaces a running one: the old phase routine and the old closing speech
//   are stopped first, so they no longer move or stop the body nor clear IsNavigating. A
//   request that cannot be planned leaves the running navigation as it was.
//
// One instance, on a hidden persistent object made on first use (Instance()); the navigation's
// provider (hub::INavigation) and its panels reach it. Main thread only.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace navigation {

class NavigationController : public engine::Component {
 public:
  enum class NavigateType { None = 0, Npc = 1, Map = 2, TargetPos = 3 };

  struct Phase {
    enum class Type { Teleport = 0, FixedNpc = 1, PatrolNpc = 2, ChangeMap = 3, TargetPos = 4 };
    enum class State { NotStarted = 0, Started = 1, Finished = 2 };
    Type type = Type::TargetPos;
    State state = State::NotStarted;
    int npcCfgId = 0;           // FixedNpc, PatrolNpc
    int spotCfgId = 0;          // Teleport
    int mapCfgId = 0;           // ChangeMap, Teleport
    engine::Vector3 targetPos;  // TargetPos (x and z)
  };
  using PhasePtr = std::shared_ptr<Phase>;

  static constexpr int TTS_CAN_NOT_NAVIGATE = 230;
  static constexpr int TTS_NAV_FINISHED_TIP = 707;
  static constexpr int TTS_STATION_TIP = 709;
  static constexpr int TTS_NAV_FINISHED_CHANGEMAP = 710;
  static constexpr int TTS_ENTER_MAP = 711;
  static constexpr int TTS_TELEPORT_TIP = 712;
  static constexpr int TTS_CANNOT_ENTER_MAP_WHEN_IN_TEAM = 3601;
  static constexpr int TTS_TEAM_MEMBER_LEVEL_LOWER_THAN_MAP_LIMIT = 3602;
  static constexpr int TTS_CANNOT_TELEPORT_WHEN_IS_TEAM_MEMBER = 3636;
  static constexpr int TTS_LEVEL_LOWER_THAN_MAP_LIMIT = 3645;

  // The longest wait for a map entry or teleport to lead to its map (the role's own teleport
  // waits up to 30 s for its sound and 60 s for the map).
  static constexpr double kChangeMapSeconds = 120;
  // A position phase ends this near its target.
  static constexpr float kTargetPosRadius = 1;

  // The one controller, made on first use.
  static NavigationController& Instance();
  // The controller if one has been made.
  static NavigationController* Find();

  // Plans and starts a navigation to an NPC on its own map; false when no route is planned.
  bool NavigateNpc(int npcCfgId);
  // To a position on a map; false when either map is neither Normal nor Faction, or no route.
  bool NavigateMap(int mapCfgId, engine::Vector3 targetPos);
  // The same without the map-type test (the siege map's spots).
  bool NavigateAttackMap(int mapCfgId, engine::Vector3 targetPos);
  // To a map.
  void NavigateMap(int mapCfgId);
  // Ends the navigation at once: the server hears the stop, the walk stops,
  // MapEvent::OnNavigationFinishedEnd is raised.
  void Stop();
  // Forgets the navigation without a word to the server (the role has gone).
  void ClearRoleState();
  void Pause(bool pause) { mPaused = pause; }
  bool IsNavigating() const { return mIsNavigating; }

  // --- Read-outs (tests) ---------------------------------------------------------------------
  const std::deque<PhasePtr>& Phases() const { return mListPhase; }
  NavigateType GetNavigateType() const { return mNavigateType; }

 protected:
  // Made on the first request, the controller starts idle: its first tick must not clear the
  // navigation that request has just started.
  void OnFirstTick() override {}
  void Tick() override;
  void OnDestroyed() override;

 private:
  // Plans into a new list; on success it replaces the running navigation and starts.
  bool plan(NavigateType type, int mapCfgId, std::optional<Phase> last);
  std::optional<std::vector<Phase>> getMapToMapPhases(int startMapCfgId, int endMapCfgId);
  void startPhase(const PhasePtr& phase);
  void navigationFinish(const PhasePtr& phase);
  // Stops the phase routine and the closing speech (and the walk when asked).
  void stopRoutines(bool stopCruise);

  engine::Routine fixedNpcPhase(PhasePtr phase);
  engine::Routine patrolNpcPhase(PhasePtr phase);
  engine::Routine targetPosPhase(PhasePtr phase);
  engine::Routine walkTo(PhasePtr phase, engine::Vector3 target, float radius, const char* where);
  engine::Routine changeMapPhase(PhasePtr phase);
  engine::Routine teleportPhase(PhasePtr phase);
  engine::Routine finishSpeech(std::string text);
  // Sets mCheckPassed; on a refusal speaks why and stops the navigation.
  engine::Routine checkWhenChangeMap(int mapCfgId, bool fromStation);
  // Says why the navigation cannot go on (after OnNavigationFinishedStart) and stops it.
  engine::Routine fail(std::string text);
  // Starts the body's walk from start to target; false (logged by the world) when the grid has
  // no path between them.
  bool cruise(engine::Vector3 start, engine::Vector3 target);
  // Waits until the role stands on the map and it is ready (after the teleport's answer, for a
  // teleport); stops the navigation when that does not happen in time.
  engine::Routine waitForMap(int mapCfgId, bool teleport, bool* arrived);

  std::deque<PhasePtr> mListPhase;
  bool mPaused = false;
  bool mIsNavigating = false;
  NavigateType mNavigateType = NavigateType::None;
  bool mCheckPassed = false;
  bool mTeleported = false;
  engine::Event<int, int>::Token teleportToken_ = 0;
};

}  // namespace navigation
