// WorldModule: the spots and NPCs of the map the role stands on, and the teleports through
// spots (spot.msg, npc.msg and role.msg's teleport).
//   the role's map loaded  SSpots (every spot of that map, no decoration, no treasure found;
//                          the cannibal contest's boxes are left to the cannibal module, the
//                          siege's treasures to the siege module, which places those not
//                          picked up yet, and the dream floors' spots to the dream
//                          module, which places those of the floor the role plays),
//                          STeleportSpots (every teleport spot of the world) and SNpcInfos
//                          (every NPC of that map, without services)
//   CTeleport              STeleport: result 0 and the role moved to the target (a type 2
//                          spot's target spot, a type 1 spot's map at its birth point) when the
//                          spot is a teleport spot of the role's map, the role stands at it and
//                          its target is a place the role may go to (a map of its level a role
//                          can stand on); else the refusal and the role stays
//   CStartNavigate,        nothing (the client waits for no answer); logged, so that a run shows
//   CStopNavigate          where the client's navigation began and ended
// The role stands at a spot as the client finds it there: its body (a capsule of radius half a
// unit) touches the spot's zone (a circle of the row's radius, or a rectangle of its length by
// its width, in centimetres around the spot). The server knows the position the client last
// reported (CMove), which lags behind the body: the client reports once it has walked more than
// a unit and half a second has passed since its last report, so up to about 1.75 units at run
// speed go unreported, more on a slow frame or a mount. A teleport is accepted from within the
// zone widened by the body and that stretch (kReach).
// The client places the role itself when the teleport succeeds (from its own spot table) and
// reports the new position and the loaded map afterwards, so no SEnterMap follows: the reply
// only has to agree with where the role is stored. The client runs the teleport on every result
// but TeamMember, so a refusal is sent with that code: any other would move the client's role
// while the stored one stays. The client speaks it and ends a navigation that waited for it.
// The spots and NPCs come from the world's optional tables (SampleWorld.h); the module keeps no
// section of the stored role: the place is the role module's, reached through the core.
#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "features/world/NpcMsg.h"
#include "features/world/SpotMsg.h"
#include "net/RoleMsg.h"

namespace tools {

namespace {

using role::msg::CTeleport;
using role::msg::STeleport;

// The one refusal the client honours (see above).
constexpr std::int32_t kTeleportRefused = STeleport::TeamMember;
// A spot without a decoration.
constexpr std::int32_t kNoDeco = -1;
// The cannibal contest's boxes (cfg::SpotType CannibalTreasure), placed by its module.
constexpr std::int32_t kCannibalTreasure = 11;
// The siege battleground's treasures (cfg::SpotType AttackTreasure), placed by its module.
constexpr std::int32_t kSiegeTreasure = 14;
// The dream floors' spots (cfg::SpotType DreamPlot to DreamEnd), placed by the dream module.
constexpr std::int32_t kFirstDreamSpot = 17;
constexpr std::int32_t kLastDreamSpot = 22;

// Whether another module places the spots of the type on their map.
bool PlacedByModule(std::int32_t type) {
  return type == kCannibalTreasure || type == kSiegeTreasure ||
         (type >= kFirstDreamSpot && type <= kLastDreamSpot);
}
// How far from a spot's zone the last reported position may lie for a teleport through it: the
// body's radius and the walk the client may not have reported yet (see above).
constexpr float kBodyRadius = 0.5f;
constexpr float kUnreportedWalk = 3.0f;
constexpr float kReach = kBodyRadius + kUnreportedWalk;

// How far (x, z) lies outside the spot's zone; 0 within it.
float OutsideZone(const SampleWorld::Spot& spot, float x, float z) {
  const float dx = std::fabs(x - spot.x), dz = std::fabs(z - spot.z);
  if (spot.shape == 0) return std::max(std::hypot(dx, dz) - spot.radius / 100.0f, 0.0f);
  return std::hypot(std::max(dx - spot.length / 200.0f, 0.0f),
                    std::max(dz - spot.width / 200.0f, 0.0f));
}

class WorldModule final : public FeatureModule {
 public:
  WorldModule() : FeatureModule("WorldModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(role::msg::Register);
    core.Speaks(spot::msg::Register);
    core.Speaks(npc::msg::Register);
    core.OnMapEntered([this](GameConnection& c, const GameRole&, std::int32_t mapCfgId) {
      SendMapLists(c, mapCfgId);
    });
    core.On<CTeleport>([this](GameConnection& c, const CTeleport& m) { Teleport(c, m.spotCfgId); });
    core.On<role::msg::CStartNavigate>([this](GameConnection& c, const role::msg::CStartNavigate&) {
      core_->Log(Head(c, "Navigate") + "the navigation starts");
    });
    core.On<role::msg::CStopNavigate>([this](GameConnection& c, const role::msg::CStopNavigate&) {
      core_->Log(Head(c, "Navigate") + "the navigation stops");
    });
  }

 private:
  void SendMapLists(GameConnection& c, std::int32_t mapCfgId) {
    const SampleWorld& world = core_->World();
    spot::msg::SSpots spots;
    spots.mapCfgId = mapCfgId;
    spot::msg::STeleportSpots teleports;
    for (const auto& [id, spot] : world.spots) {
      if (spot.mapCfgId == mapCfgId && !PlacedByModule(spot.type))
        spots.spotCfgId2DecoId[id] = kNoDeco;
      if (spot.teleporterType != 0) teleports.setSpotCfgId.insert(id);
    }
    npc::msg::SNpcInfos npcs;
    npcs.mapCfgId = mapCfgId;
    for (const auto& [id, npc] : world.npcs) {
      if (npc.mapCfgId != mapCfgId) continue;
      npc::msg::NpcInfo info;
      info.npcCfgId = id;
      npcs.setNpcInfo.push_back(info);
    }
    core_->Send(c, spots);
    core_->Send(c, teleports);
    core_->Send(c, npcs);
    std::ostringstream line;
    line << Head(c, "SendMapLists") << "map " << mapCfgId << ", " << spots.spotCfgId2DecoId.size()
         << " spots, " << teleports.setSpotCfgId.size() << " teleport spots, "
         << npcs.setNpcInfo.size() << " npcs";
    core_->Log(line.str());
  }

  void Teleport(GameConnection& c, std::int32_t spotCfgId) {
    STeleport reply;
    reply.spotCfgId = spotCfgId;
    reply.result = kTeleportRefused;
    std::string why;
    if (GameRole* role = core_->RoleOf(c)) {
      const GamePlace from = core_->Places().PlaceOf(*role);
      GamePlace to;
      if (Target(*role, spotCfgId, &to, &why) && !core_->Places().MoveTo(*role, to))
        why = "the role cannot stand at its target";
      if (why.empty()) {
        reply.result = STeleport::Success;
        std::ostringstream line;
        line << Head(c, "Teleport") << "spot " << spotCfgId << " takes role " << role->roleId
             << " to map " << to.mapCfgId << " at (" << to.x << ", " << to.z << "), from ("
             << from.x << ", " << from.z << ")";
        core_->Log(line.str());
      }
    } else {
      why = "no role logged in";
    }
    if (!why.empty())
      core_->Log(Head(c, "Teleport") + "spot " + std::to_string(spotCfgId) + " refused: " + why);
    core_->Send(c, reply);
  }

  // Where the spot takes the role; false with the reason when it takes it nowhere.
  bool Target(const GameRole& role, std::int32_t spotCfgId, GamePlace* to, std::string* why) {
    const SampleWorld& world = core_->World();
    auto spot = world.spots.find(spotCfgId);
    if (spot == world.spots.end()) {
      *why = "no such spot";
      return false;
    }
    const SampleWorld::Spot& from = spot->second;
    const GamePlace at = core_->Places().PlaceOf(role);
    if (at.mapCfgId != from.mapCfgId) {
      *why = "the role is not on the spot's map " + std::to_string(from.mapCfgId);
      return false;
    }
    if (from.teleporterType != 1 && from.teleporterType != 2) {
      *why = "not a teleport spot";
      return false;
    }
    if (const float off = OutsideZone(from, at.x, at.z); off > kReach) {
      std::ostringstream line;
      line << "the role stands at (" << at.x << ", " << at.z << "), " << off
           << " units from the spot's zone";
      *why = line.str();
      return false;
    }
    if (from.teleporterType == 2) {
      auto target = world.spots.find(from.teleportSpotCfgId);
      if (target == world.spots.end()) {
        *why = "its target spot " + std::to_string(from.teleportSpotCfgId) + " does not exist";
        return false;
      }
      *to = GamePlace{target->second.mapCfgId, target->second.x, target->second.z};
    } else {
      auto map = world.maps.find(from.teleportMapCfgId);
      if (map == world.maps.end()) {
        *why = "its target map " + std::to_string(from.teleportMapCfgId) + " does not exist";
        return false;
      }
      *to = GamePlace{map->second.id, map->second.bornX, map->second.bornZ};
    }
    *why = world.EntryRefusal(to->mapCfgId, core_->RoleInfos().InfoOf(role).level);
    return why->empty();
  }
};

}  // namespace

std::unique_ptr<GameModule> MakeWorldModule() {
  return std::make_unique<WorldModule>();
}

}  // namespace tools
