// RoleMgr: role control, movement, map entry, teleports, the navigation bracket and the names
// of the current map.
#include <set>
#include <vector>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "audio/TTSInfo.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/RoleTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/role/RoleMgr.h"
#include "hub/IBattle.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IPvp.h"
#include "hub/IStartup.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/RoleEvent.h"
#include "login/OnlineMgr.h"
#include "net/RoleMsg.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace {

// True only for a member who follows a leader. A leader, or a role without a team, gets false and
// may move and change maps on its own.
bool IsTeamMember() {
  return hub::Team().GetTeamState() == hub::ITeam::TeamMember;
}

// Returns null when there is no speech controller, so a caller that keeps the result has to allow
// for null.
TTSInfoPtr SpeakNormal(const std::string& text) {
  if (TTSController* tts = ProjectUtils::GetTTSController())
    return tts->Synthesis(text, TTSController::Normal);
  return nullptr;
}

void RaisePosChanged() {
  if (!RoleEvent::OnPosChanged.Empty()) RoleEvent::OnPosChanged.Raise();
}

void StopNavigationIfRunning() {
  if (hub::Navigation().IsNavigating()) hub::Navigation().Stop();
}

// The map rows from `row` up to its top ancestor, bounded: a parent link that loops or leads
// to a missing row ends the walk with the ancestors found so far (logged).
const cfg::MapCfg* TopAncestor(const cfg::MapCfg& row, const char* who) {
  // The starting map counts as seen, so a map that names itself as parent is caught on the first
  // step. With parents 7 to 3 to 1 to 0 the walk visits 3 and 1, stops at 0 and returns map 1.
  std::set<int> seen{row.id};
  const cfg::MapCfg* top = nullptr;
  int next = row.preMapCfgId;
  while (next >= 1) {
    if (!seen.insert(next).second) {
      engine::Log::Error(std::string("[RoleMgr.") + who + "] the parent maps of map " +
                         std::to_string(row.id) + " form a cycle at map " + std::to_string(next));
      // A cycle has no top, so the result is null and the callers use the map's own name alone. A
      // missing parent instead breaks out of the loop and keeps the last ancestor found, or null
      // if there was none.
      return nullptr;
    }
    const cfg::MapCfg* parent = cfg::MapCfg::Get(next);
    if (parent == nullptr) {
      engine::Log::Error(std::string("[RoleMgr.") + who +
                         "] map is not exist, mapCfgId=" + std::to_string(next));
      break;
    }
    top = parent;
    next = parent->preMapCfgId;
  }
  return top;
}

}  // namespace

// --- Role control ----------------------------------------------------------------------------

void RoleMgr::EnableRoleController(bool enabled) {
  // Counts as an operation of the player whether control is given or taken, and even when a
  // teleport delays the change.
  LastOperationTime = static_cast<float>(engine::Clock::RealTime());
  if (mIsTeleporting) {
    // The teleport gives control back when it ends, as last asked meanwhile.
    controlAfterTeleport_ = enabled;
    return;
  }
  IsRoleControllable = enabled;
  hub::IWorld& world = hub::World();
  // The controller is stopped in both directions, so a walk begun earlier does not run on after
  // control changes hands.
  if (world.HasRoleController()) world.RoleControllerStop();
  world.MuteSceneAudios(!enabled);
}

void RoleMgr::RecordLastOperationTime() {
  LastOperationTime = static_cast<float>(engine::Clock::RealTime());
}

// --- Movement --------------------------------------------------------------------------------

void RoleMgr::Move(float x, float z) {
  // A team member does not steer itself, and before the world is ready there is no place to move
  // in. In both cases the position stays and nothing is sent.
  if (IsTeamMember() || !hub::World().IsReady()) return;
  // The position is set and announced at once, without waiting for the server. Height is kept at
  // 0; only x and z travel in the messages.
  CurPos = engine::Vector3(x, 0, z);
  RaisePosChanged();
  role::msg::CMove msg;
  msg.mapCfgId = MapCfgId;
  msg.x = x;
  msg.z = z;
  OnlineMgr::Ins().Send(msg);
}

void RoleMgr::OnSMove(role::msg::SMove& msg) {
  // During a teleport TeleportRoutine sets the position, and a late move message would pull the
  // role back to where it was.
  if (mIsTeleporting || !hub::World().IsReady()) return;
  // Kept before CurPos is overwritten, because the distance below is measured from it.
  const engine::Vector3 old = CurPos;
  CurPos = engine::Vector3(msg.x, 0, msg.z);
  RaisePosChanged();
  if (msg.mapCfgId == MapCfgId) {
    hub::IWorld& world = hub::World();
    if (!world.HasRoleController()) return;
    const float dx = CurPos.x - old.x;
    const float dz = CurPos.z - old.z;
    const float speed = cfg::Consts::ROLE_RUN_SPEED;
    // Compares squares to avoid a root: 12.25 is 3.5 squared, so the limit is 3.5 times the run
    // speed. With a speed of 4 it is 14, or 196 squared: a step of 10 and 10 gives 200 and jumps,
    // one of 9 and 9 gives 162 and runs there.
    if (dx * dx + dz * dz > 12.25f * speed * speed)
      world.RoleControllerSetPos(CurPos);
    else
      world.RoleControllerMoveTo(CurPos);
  } else {
    // EnterRoleMap reads MapCfgId, so it has to be set first.
    MapCfgId = msg.mapCfgId;
    EnterRoleMap();
  }
}

void RoleMgr::OnSRolePosInfo(role::msg::SRolePosInfo& msg) {
  // Only records where the role is. The map is not entered from here.
  MapCfgId = msg.mapCfgId;
  CurPos = engine::Vector3(msg.x, 0, msg.z);
  RaisePosChanged();
}

// --- Map entry -------------------------------------------------------------------------------

bool RoleMgr::checkWhenChangeMap(int mapCfgId, bool fromStation) {
  // Decides whether the role, and the team it leads, may go to a map. Config errors are logged,
  // while refusals that concern the player are spoken. It changes no state, so EnterMap and
  // Teleport can call it before sending anything.
  const cfg::MapCfg* map = cfg::MapCfg::Get(mapCfgId);
  if (map == nullptr) {
    engine::Log::Error("[RoleMgr.checkWhenChangeMap] map is not exist, mapCfgId=" +
                       std::to_string(mapCfgId));
    return false;
  }
  if (map->type == 1 || map->type == 2) {
    engine::Log::Error("[RoleMgr.checkWhenChangeMap] battle or plot map can not enter, mapCfgId=" +
                       std::to_string(mapCfgId));
    return false;
  }
  // Only travel by station needs the station to be open. Teleport passes false and skips this.
  if (fromStation && !hub::World().IsStationOpen(mapCfgId)) {
    engine::Log::Error("[RoleMgr.checkWhenChangeMap] station is not open yet, mapCfgId=" +
                       std::to_string(mapCfgId));
    return false;
  }
  // Built before the checks because more than one of the refusals below speaks them.
  const std::string level = Utils::GetNumberTTSText(std::to_string(map->accessLevel));
  const std::string name = Utils::GetTTSText(map->name, map->pinyin);
  // The access level itself is enough: for a map of level 30 a role of level 30 passes and one of
  // 29 is refused.
  if (Level < map->accessLevel) {
    SpeakNormal(Utils::GetTTSText(TTS_LEVEL_LOWER_THAN_MAP_LIMIT, {level, name}));
    return false;
  }
  const int state = hub::Team().GetTeamState();
  if (state == hub::ITeam::TeamMember) {
    SpeakNormal(Utils::GetTTSText(TTS_CANNOT_TELEPORT_WHEN_IS_TEAM_MEMBER));
    return false;
  }
  // A role without a team is done here. The checks below are for a leader, whose team comes along.
  if (state != hub::ITeam::TeamLeader) return true;
  if (!map->allowTeam) {
    SpeakNormal(name + Utils::GetTTSText(TTS_CANNOT_ENTER_MAP_WHEN_IN_TEAM));
    return false;
  }
  // The first member below the level stops the check and is the one named in the speech; others
  // too low are not mentioned.
  for (const hub::ITeam::Member& member : hub::Team().Members()) {
    if (member.level < map->accessLevel) {
      SpeakNormal(
          Utils::GetTTSText(TTS_TEAM_MEMBER_LEVEL_LOWER_THAN_MAP_LIMIT,
                            {Utils::GetTTSText(member.name, member.namePinyin), level, name}));
      return false;
    }
  }
  return true;
}

// True means that the request was sent, not that the map was entered. Position and map change in
// OnSEnterMap when the reply comes.
bool RoleMgr::EnterMap(int mapCfgId) {
  if (IsTeamMember()) {
    engine::Log::Error("[RoleMgr.EnterMap] only team leader or not in team can enter map.");
    return false;
  }
  if (!checkWhenChangeMap(mapCfgId, true)) return false;
  role::msg::CEnterMap msg;
  msg.mapCfgId = mapCfgId;
  OnlineMgr::Ins().Send<role::msg::SEnterMap>(msg);
  return true;
}

void RoleMgr::OnSEnterMap(role::msg::SEnterMap& msg) {
  if (msg.result == role::msg::SEnterMap::TeamMember) {
    SpeakNormal(Utils::GetTTSText(TTS_CANNOT_TELEPORT_WHEN_IS_TEAM_MEMBER));
    StopNavigationIfRunning();
    return;
  }
  if (msg.result == role::msg::SEnterMap::MemberStationNotOpen) {
    // The navigation is stopped only after the sentence has been spoken, so the routine holds on
    // to the speech and stops it in its callback.
    TTSInfoPtr info =
        SpeakNormal(Utils::GetTTSText(TTS_MEMBER_NOT_OPEN_STATION, {MapName(msg.mapCfgId, true)}));
    Utils::StartConroutine(AfterSpoken(
        info, [] { StopNavigationIfRunning(); }, "RoleMgr.OnSEnterMap"));
    return;
  }
  // Every result other than the two refusals above is taken as an entry.
  CurPos = engine::Vector3(msg.x, 0, msg.z);
  RaisePosChanged();
  if (msg.mapCfgId != MapCfgId) {
    MapCfgId = msg.mapCfgId;
    // In a battle the new map is only recorded, not loaded, so the battle is not torn away from
    // the player.
    if (!hub::Battle().InBattle()) EnterRoleMap();
  } else if (hub::World().HasRoleController()) {
    // On the same map nothing needs loading; the role is just set on its new place.
    hub::World().RoleControllerSetPos(CurPos);
  }
  // Raised for the same map as well as a new one. For a new map the load has only been started by
  // now, so listeners cannot count on it being ready.
  if (!RoleEvent::OnTaskTeleportEnterMap.Empty()) RoleEvent::OnTaskTeleportEnterMap.Raise();
}

// An empty string means the map may be entered; otherwise it is the reason for the log.
std::string RoleMgr::WhyNotRoleMap(int mapCfgId) {
  // A map the table lacks is refused by the world's load, which tells OnEnterMapFailed.
  const cfg::MapCfg* map = cfg::MapCfg::Get(mapCfgId);
  if (map != nullptr && (map->type == cfg::MapType::Battle || map->type == cfg::MapType::Plot))
    return "battle or plot map can not enter";
  return {};
}

void RoleMgr::EnterRoleMap() {
  const std::string why = WhyNotRoleMap(MapCfgId);
  if (!why.empty()) {
    RoleMapNotEntered(MapCfgId, why);
    return;
  }
  // Returns before the map is loaded, since the load runs as a routine. Code that needs the map
  // has to wait for the world to be ready, as TeleportRoutine does.
  Utils::StartConroutine(ProjectUtils::EnterMap(MapCfgId));
}

void RoleMgr::RoleMapNotEntered(int mapCfgId, const std::string& why) {
  engine::Log::Error("[RoleMgr.RoleMapNotEntered] the role's map cannot be entered, mapCfgId=" +
                     std::to_string(mapCfgId) + ": " + why + "; back to the login");
  // Once per login, and only from a login that has finished.
  OnlineMgr& online = OnlineMgr::Ins();
  if (leavingForMap_ || online.GetOnlineStatus() != OnlineMgr::OnlineStatus::Online) return;
  // Set before the speech starts, so a second failure during it does not start another logout. The
  // callback checks the flag again and clears it before logging out, which lets a later login use
  // this path anew.
  leavingForMap_ = true;
  EnableRoleController(false);
  TTSInfoPtr said = nullptr;
  if (TTSController* tts = Tts())
    said = tts->Synthesis(Utils::GetTTSText(TTS_ROLE_MAP_CANNOT_ENTER), TTSController::More);
  Utils::StartConroutine(AfterSpoken(
      said,
      [] {
        RoleMgr& role = RoleMgr::Instance();
        if (!role.leavingForMap_) return;  // the role was left meanwhile
        role.leavingForMap_ = false;
        // The role leaves by itself, as from the role creation: no connection was lost.
        OnlineMgr& online = OnlineMgr::Ins();
        online.DisconnectByRole = true;
        online.DoLogout();
      },
      "RoleMgr.RoleMapNotEntered"));
}

void RoleMgr::EnteredMap(int mapCfgId) {
  // Ignores a map that is no longer the role's, for instance when another one was chosen while it
  // loaded.
  if (mapCfgId != MapCfgId) return;
  role::msg::CEnteredMap msg;
  msg.mapCfgId = mapCfgId;
  OnlineMgr::Ins().Send(msg);
}

void RoleMgr::OnEnterMapFinished(int) {
  hub::IBattle& battle = hub::Battle();
  // Acts only for a battle that has ended but is still held: its end is announced once a map has
  // been entered, and the guide goes on after that.
  if (!battle.InBattle() || !battle.IsBattleFinished()) return;
  battle.BroadBattleFinished();
  hub::Guide().Continue();
}

// --- Teleports -------------------------------------------------------------------------------

bool RoleMgr::Teleport(int spotCfgId) {
  if (IsTeamMember()) return false;
  const cfg::SpotCfg* spot = cfg::SpotCfg::Get(spotCfgId);
  if (spot == nullptr) {
    engine::Log::Error("[RoleMgr.Teleport] spot is not exist, spotCfgId=" +
                       std::to_string(spotCfgId));
    return false;
  }
  // Type 0 leads nowhere. Type 1 leads to a map and type 2 to another spot, whose own map is the
  // one to check.
  if (spot->teleporterType == 0) return false;
  if (spot->teleporterType == 1) {
    if (!checkWhenChangeMap(spot->teleportMapCfgId, false)) return false;
  } else if (spot->teleporterType == 2) {
    const cfg::SpotCfg* target = cfg::SpotCfg::Get(spot->teleportSpotCfgId);
    if (target == nullptr) {
      engine::Log::Error("[RoleMgr.Teleport] target spot is not exist, spotCfgId=" +
                         std::to_string(spot->teleportSpotCfgId));
      return false;
    }
    if (!checkWhenChangeMap(target->mapCfgId, false)) return false;
  }
  role::msg::CTeleport msg;
  msg.spotCfgId = spotCfgId;
  OnlineMgr::Ins().Send<role::msg::STeleport>(msg);
  return true;
}

void RoleMgr::OnSTeleport(role::msg::STeleport& msg) {
  if (msg.result == role::msg::STeleport::TeamMember) {
    SpeakNormal(Utils::GetTTSText(TTS_CANNOT_TELEPORT_WHEN_IS_TEAM_MEMBER));
    StopNavigationIfRunning();
    return;
  }
  // Handles of ended teleports are dropped first, so the list does not grow with each teleport.
  // What remains is running or waiting its turn.
  std::erase_if(teleports_, [](const engine::RoutineHandle& h) { return h.Done(); });
  teleports_.push_back(Utils::StartConroutine(TeleportRoutine(msg.spotCfgId, msg.result)));
}

engine::Routine RoleMgr::TeleportRoutine(int spotCfgId, int result) {
  // One at a time: a later reply waits until the running teleport has ended.
  while (teleportBusy_) co_await engine::NextFrame();
  // However the routine ends (at its end, stopped at a logout, or by a throw), the teleport no
  // longer holds the role.
  struct Hold {
    RoleMgr& mgr;
    // Nothing suspends between the end of the wait above and this line, so two waiting routines
    // cannot both go ahead.
    explicit Hold(RoleMgr& m) : mgr(m) { mgr.teleportBusy_ = true; }
    ~Hold() {
      mgr.teleportBusy_ = false;
      mgr.mIsTeleporting = false;
    }
  } hold(*this);
  mIsTeleporting = true;
  // Control comes back by default. If EnableRoleController(false) is called during the teleport,
  // this turns false and the role stays uncontrollable at the end.
  controlAfterTeleport_ = true;
  if (hub::Pvp().IsAttackMap(MapCfgId)) hub::Pvp().AttackTeleport(true);
  IsRoleControllable = false;
  hub::World().PauseSpot(spotCfgId, true);

  const cfg::SpotCfg* spot = cfg::SpotCfg::Get(spotCfgId);
  // The routine goes on without a spot: there is no sound and no change of place, but the steps at
  // the end still run, so the role is not left locked.
  if (spot == nullptr)
    engine::Log::Error("[RoleMgr.TeleportRoutine] spot is not exist, spotCfgId=" +
                       std::to_string(spotCfgId) + "; the role stays where it is");
  if (spot != nullptr && spot->teleportAudioCfgId > 0) {
    ViewManager::GetInstance().ShowModalView("WaitingPanel");
    AudioController* ac = AudioController::Instance();
    AudioPtr sound =
        ac ? ac->Create(spot->teleportAudioCfgId, nullptr, engine::Vector3(), std::string())
           : nullptr;
    if (sound) {
      sound->Play();
      engine::RoutineHandle played = sound->WaitPlayOnce();
      auto playedOnce = [played] { return played.Done(); };
      // Waits for the sound to end, but no longer than kTeleportSoundSeconds, so a sound that
      // never reports its end cannot hold the role. It is released in either case.
      if (!co_await engine::UntilOr(playedOnce, kTeleportSoundSeconds))
        engine::Log::Warning("[RoleMgr.TeleportRoutine] the teleport sound " +
                             std::to_string(spot->teleportAudioCfgId) + " did not end in time");
      ac->Release(sound);
    } else {
      engine::Log::Error("[RoleMgr.TeleportRoutine] the teleport sound " +
                         std::to_string(spot->teleportAudioCfgId) + " could not be made");
    }
    // Hidden on both paths, also when the sound could not be made, since the panel was shown
    // before that was known.
    if (ui::ViewType waiting = ViewManager::Name2Type("WaitingPanel"))
      ViewManager::GetInstance().HideView(waiting);
  }

  if (spot != nullptr && spot->teleporterType == 2) {
    if (const cfg::SpotCfg* target = cfg::SpotCfg::Get(spot->teleportSpotCfgId)) {
      // A spot leads to its target's own coordinates, whereas a map teleport below lands on that
      // map's birth point.
      PlaceAfterTeleport(target->mapCfgId, target->x, target->z);
    } else {
      engine::Log::Error("[RoleMgr.TeleportRoutine] target spot is not exist, spotCfgId=" +
                         std::to_string(spot->teleportSpotCfgId));
    }
  } else if (spot != nullptr && spot->teleporterType == 1) {
    if (const cfg::MapCfg* map = cfg::MapCfg::Get(spot->teleportMapCfgId)) {
      PlaceAfterTeleport(map->id, map->bornX, map->bornZ);
    } else {
      engine::Log::Error("[RoleMgr.TeleportRoutine] map is not exist, mapCfgId=" +
                         std::to_string(spot->teleportMapCfgId));
    }
  }

  // PlaceAfterTeleport may just have started a load. The wait has a limit too, and when it runs
  // out the teleport still finishes and gives control back.
  if (!co_await engine::UntilOr([] { return hub::World().IsReady(); }, kTeleportMapSeconds))
    engine::Log::Warning("[RoleMgr.TeleportRoutine] map " + std::to_string(MapCfgId) +
                         " was not ready in time; the teleport ends");

  hub::World().PauseSpot(spotCfgId, false);
  // Raised while mIsTeleporting is still true, so a listener that calls EnableRoleController only
  // sets controlAfterTeleport_, which is applied two lines further down.
  if (!RoleEvent::OnTeleport.Empty()) RoleEvent::OnTeleport.Raise(spotCfgId, result);
  mIsTeleporting = false;
  IsRoleControllable = controlAfterTeleport_;
  if (hub::Pvp().IsAttackMap(MapCfgId)) hub::Pvp().AttackTeleport(false);
  // Sends the place of arrival to the server. For a team member, or when the world did not get
  // ready in time, Move returns without sending.
  Move(CurPos.x, CurPos.z);
}

// On the same map the role is set down directly without a walk. For another map MapCfgId is
// changed first, as EnterRoleMap loads the map it names.
void RoleMgr::PlaceAfterTeleport(int mapCfgId, float x, float z) {
  CurPos = engine::Vector3(x, 0, z);
  RaisePosChanged();
  if (mapCfgId == MapCfgId) {
    if (hub::World().HasRoleController()) hub::World().RoleControllerSetPos(CurPos);
  } else {
    MapCfgId = mapCfgId;
    EnterRoleMap();
  }
}

// --- Navigation bracket ----------------------------------------------------------------------

void RoleMgr::StartNavigate() {
  OnlineMgr::Ins().Send(role::msg::CStartNavigate{});
}

void RoleMgr::StopNavigate() {
  // The last position goes out before the end of the navigation is told. For a team member Move
  // sends nothing, but the stop message still goes.
  Move(CurPos.x, CurPos.z);
  OnlineMgr::Ins().Send(role::msg::CStopNavigate{});
}

// --- Names -----------------------------------------------------------------------------------

std::string RoleMgr::MapName(int mapCfgId, bool tts) const {
  // Gives an empty string for an unknown map, so a sentence built from it simply lacks the name.
  const cfg::MapCfg* map = cfg::MapCfg::Get(mapCfgId);
  if (map == nullptr) {
    engine::Log::Error("[RoleMgr.MapName] map is not exist, mapCfgId=" + std::to_string(mapCfgId));
    return {};
  }
  return tts ? Utils::GetTTSText(map->name, map->pinyin) : map->name;
}

std::string RoleMgr::GetMapTTSText() const {
  const cfg::MapCfg* map = cfg::MapCfg::Get(MapCfgId);
  if (map == nullptr) {
    engine::Log::Error("[RoleMgr.GetMapTTSText] map is not exist, mapCfgId=" +
                       std::to_string(MapCfgId));
    return {};
  }
  const std::string own = Utils::GetTTSText(map->name, map->pinyin);
  const cfg::MapCfg* top = TopAncestor(*map, "GetMapTTSText");
  // The top ancestor's name comes first, then the map's own, and levels between them are left out:
  // for map 7 in 3 in 1 the result names 1 and 7. A map without a parent gives its own name alone.
  return top ? Utils::GetTTSText(top->name, top->pinyin) + own : own;
}

std::string RoleMgr::GetMapString() const {
  const cfg::MapCfg* map = cfg::MapCfg::Get(MapCfgId);
  if (map == nullptr) {
    engine::Log::Error("[RoleMgr.GetMapString] map is not exist, mapCfgId=" +
                       std::to_string(MapCfgId));
    return {};
  }
  const cfg::MapCfg* top = TopAncestor(*map, "GetMapString");
  return top ? top->name + map->name : map->name;
}

std::string RoleMgr::GetPostfix() {
  // The plot test scene plays with the voice of the role config it is given, which becomes the
  // role's.
  if (const int testRole = hub::Startup().TestRoleCfgId(); testRole > 0) RoleCfgId = testRole;
  const cfg::RoleCfg* row = cfg::RoleCfg::Get(RoleCfgId);
  if (row == nullptr) {
    engine::Log::Error("[RoleMgr.GetPostfix] role is not exist, roleCfgId=" +
                       std::to_string(RoleCfgId));
    return {};
  }
  return row->postfix;
}

void RoleMgr::InitForAudioTest(int mapCfgId) {
  // Sets the two ids that GetPostfix and the map names read. No map is loaded and no event is
  // raised.
  RoleCfgId = 1;
  MapCfgId = mapCfgId;
}
