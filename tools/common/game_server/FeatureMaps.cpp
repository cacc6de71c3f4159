/*
 * Moves a role between maps of the world, those of type Normal, and feature maps, and keeps the
 * place it goes back to. Install has to run first, since it sets the core pointer and the section
 * the other methods work on. Enter records the starting place, MoveOn changes maps along the way,
 * and Leave or the login handler of ReturnAtLogin brings the role back through GoBack. Instances
 * share their sections through the core's list, so one feature can continue or end a road that
 * another began.
 */
#include "common/game_server/FeatureMaps.h"

#include "config/MapEnums.h"
#include "net/RoleMsg.h"

namespace tools {

// Both core and this object must outlive the login handler registered here, which captures this
// and reads core_.
void FeatureMaps::Install(GameCore& core, const std::string& sectionKey) {
  core_ = &core;
  back_ =
      core.Accounts().AddSection<FeatureMapReturn>(sectionKey, [] { return FeatureMapReturn{}; });
  // Listing the section lets Kept and Keep of other instances find and clear the place stored
  // here.
  core.FeatureMapReturns().push_back(back_);
  // A role that a login finds in the world has nothing to go back to: a place kept from a stay
  // that ended by another road (a service map left by the login itself) is forgotten, so that no
  // later entry from a feature map takes it for the road's beginning.
  core.OnLoginPlace([this](GameConnection&, GameRole& role) {
    if (back_.Of(role).mapCfgId == 0 || !InWorld(core_->Places().PlaceOf(role).mapCfgId)) return;
    back_.Of(role) = FeatureMapReturn{};
    core_->Changed(GameCore::Write::Now);
  });
}

// An id that the map table lacks counts as outside the world, so a kept place whose map is gone is
// treated as no place.
bool FeatureMaps::InWorld(std::int32_t mapCfgId) const {
  const SampleWorld& world = core_->World();
  auto map = world.maps.find(mapCfgId);
  return map != world.maps.end() && map->second.type == cfg::MapType::Normal;
}

// Looks in its own section first, then in those of the other features, because the road may have
// begun with one of them. A result with mapCfgId 0 means that nothing usable is kept.
FeatureMapReturn FeatureMaps::Kept(const GameRole& role) const {
  if (const FeatureMapReturn& own = back_.Of(role); InWorld(own.mapCfgId)) return own;
  for (const RoleSection<FeatureMapReturn>& section : core_->FeatureMapReturns())
    if (const FeatureMapReturn& other = section.Of(role); InWorld(other.mapCfgId)) return other;
  return FeatureMapReturn{};
}

// Clears the sections before writing, so at most one listed section holds a place for the role.
// The argument must not refer into one of those sections, or the clearing would wipe it before it
// is stored; callers pass local copies or temporaries.
void FeatureMaps::Keep(GameRole& role, const FeatureMapReturn& place) {
  for (const RoleSection<FeatureMapReturn>& section : core_->FeatureMapReturns())
    section.Of(role) = FeatureMapReturn{};
  back_.Of(role) = place;
}

bool FeatureMaps::FunctionOpen(const GameRole& role, std::int32_t functionId) const {
  return core_->FunctionOpen(role, functionId);
}

bool FeatureMaps::Enter(GameConnection& c, GameRole& role, std::int32_t mapCfgId,
                        const Net::Message& answer, std::string* why) {
  return Enter(c, role, mapCfgId, &answer, why);
}

bool FeatureMaps::Enter(GameConnection& c, GameRole& role, std::int32_t mapCfgId,
                        std::string* why) {
  return Enter(c, role, mapCfgId, nullptr, why);
}

bool FeatureMaps::Leave(GameConnection& c, GameRole& role, std::int32_t mapCfgId,
                        const Net::Message& answer, std::string* why) {
  return Leave(c, role, mapCfgId, &answer, why);
}

bool FeatureMaps::Leave(GameConnection& c, GameRole& role, std::int32_t mapCfgId,
                        std::string* why) {
  return Leave(c, role, mapCfgId, nullptr, why);
}

// Nothing is sent or stored on a refusal, and why must then point to a string. On success the
// answer goes out before the map message. For example, a role at x 5, z 7 on world map 1 enters
// feature map 20 and then 21: the first entry keeps {1, 5, 7}, the second gets the same place from
// Kept, and leaving 21 leads back to it.
bool FeatureMaps::Enter(GameConnection& c, GameRole& role, std::int32_t mapCfgId,
                        const Net::Message* answer, std::string* why) {
  const SampleWorld& world = core_->World();
  auto map = world.maps.find(mapCfgId);
  if (map == world.maps.end() || !world.CanEnter(mapCfgId)) {
    *why = "map " + std::to_string(mapCfgId) + " is no map to stand on";
    return false;
  }
  // Read before MoveTo, which changes where the role stands.
  const GamePlace from = core_->Places().PlaceOf(role);
  if (from.mapCfgId == mapCfgId) {
    *why = "the role stands on map " + std::to_string(mapCfgId) + " already";
    return false;
  }
  // From the world the place is where the role stands; from a feature map the road goes on and
  // the place kept at its beginning stays.
  const FeatureMapReturn back =
      InWorld(from.mapCfgId) ? FeatureMapReturn{from.mapCfgId, from.x, from.z} : Kept(role);
  const GamePlace to{mapCfgId, map->second.bornX, map->second.bornZ};
  if (!core_->Places().MoveTo(role, to)) {
    *why = "the role cannot stand on map " + std::to_string(mapCfgId);
    return false;
  }
  Keep(role, back);
  core_->Changed(GameCore::Write::Now);
  if (answer != nullptr) core_->Send(c, *answer);
  Tell(c, to);
  return true;
}

// The answer, if there is one, is sent even when the leave is then refused.
bool FeatureMaps::Leave(GameConnection& c, GameRole& role, std::int32_t mapCfgId,
                        const Net::Message* answer, std::string* why) {
  if (answer != nullptr) core_->Send(c, *answer);
  if (core_->Places().PlaceOf(role).mapCfgId != mapCfgId) {
    *why = "the role does not stand on map " + std::to_string(mapCfgId);
    return false;
  }
  GamePlace to;
  if (!GoBack(role, mapCfgId, &to, why)) return false;
  Tell(c, to);
  return true;
}

// Stores the place reached in to and sends nothing, so telling the client is left to the caller.
bool FeatureMaps::GoBack(GameRole& role, std::int32_t fromMapCfgId, GamePlace* to,
                         std::string* why) {
  const FeatureMapReturn back = Kept(role);
  *to = GamePlace{back.mapCfgId, back.x, back.z};
  // The last condition does the move itself; the first map is tried only if no place is kept, it
  // is the map being left, or that move fails.
  if (to->mapCfgId == 0 || to->mapCfgId == fromMapCfgId || !core_->Places().MoveTo(role, *to)) {
    // The world's firstMap must be in the map table, since at throws on a missing key.
    const SampleWorld::Map& first = core_->World().maps.at(core_->World().firstMap);
    *to = GamePlace{first.id, first.bornX, first.bornZ};
    if (!core_->Places().MoveTo(role, *to)) {
      *why = "the role cannot stand on the first map";
      return false;
    }
  }
  // Forgotten only after a successful move, so a failed return leaves the kept place for another
  // try.
  Keep(role, FeatureMapReturn{});
  core_->Changed(GameCore::Write::Now);
  return true;
}

void FeatureMaps::ReturnAtLogin(StayGone gone) {
  core_->OnLoginPlace([this, gone = std::move(gone)](GameConnection& c, GameRole& role) {
    const std::int32_t here = core_->Places().PlaceOf(role).mapCfgId;
    // The callback gone is asked only about roles found outside the world; a false answer leaves
    // the role where it is.
    if (InWorld(here) || !gone(role, here)) return;
    GamePlace to;
    std::string why;
    if (!GoBack(role, here, &to, &why)) {
      core_->Log("[FeatureMaps.ReturnAtLogin] connection " + std::to_string(c.id) + ": role " +
                 std::to_string(role.roleId) + " stays on map " + std::to_string(here) + ": " +
                 why);
      return;
    }
    core_->Log("[FeatureMaps.ReturnAtLogin] connection " + std::to_string(c.id) + ": role " +
               std::to_string(role.roleId) + " has no stay on map " + std::to_string(here) +
               " any more; back on map " + std::to_string(to.mapCfgId));
  });
}

// Unlike Enter, it records no starting place: moving on to another feature map leaves the kept one
// untouched.
bool FeatureMaps::MoveOn(GameConnection& c, GameRole& role, std::int32_t fromMapCfgId,
                         std::int32_t toMapCfgId, std::string* why) {
  if (core_->Places().PlaceOf(role).mapCfgId != fromMapCfgId) {
    *why = "the role does not stand on map " + std::to_string(fromMapCfgId);
    return false;
  }
  const SampleWorld& world = core_->World();
  auto map = world.maps.find(toMapCfgId);
  if (map == world.maps.end() || !world.CanEnter(toMapCfgId)) {
    *why = "map " + std::to_string(toMapCfgId) + " is no map to stand on";
    return false;
  }
  const GamePlace to{toMapCfgId, map->second.bornX, map->second.bornZ};
  if (!core_->Places().MoveTo(role, to)) {
    *why = "the role cannot stand on map " + std::to_string(toMapCfgId);
    return false;
  }
  // A move onto a map of the world ends the road: nothing is left to go back to.
  if (InWorld(toMapCfgId)) Keep(role, FeatureMapReturn{});
  core_->Changed(GameCore::Write::Now);
  Tell(c, to);
  return true;
}

// Callers run this after MoveTo has succeeded, so the result is Success in each case.
void FeatureMaps::Tell(GameConnection& c, const GamePlace& place) {
  role::msg::SEnterMap moved;
  moved.result = role::msg::SEnterMap::Success;
  moved.mapCfgId = place.mapCfgId;
  moved.x = place.x;
  moved.z = place.z;
  core_->Send(c, moved);
}

}  // namespace tools
