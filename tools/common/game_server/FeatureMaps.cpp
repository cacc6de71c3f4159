#include "common/game_server/FeatureMaps.h"

#include "net/RoleMsg.h"

namespace tools {

void FeatureMaps::Install(GameCore& core, const std::string& sectionKey) {
  core_ = &core;
  back_ =
      core.Accounts().AddSection<FeatureMapReturn>(sectionKey, [] { return FeatureMapReturn{}; });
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

bool FeatureMaps::Enter(GameConnection& c, GameRole& role, std::int32_t mapCfgId,
                        const Net::Message* answer, std::string* why) {
  const SampleWorld& world = core_->World();
  auto map = world.maps.find(mapCfgId);
  if (map == world.maps.end() || !world.CanEnter(mapCfgId)) {
    *why = "map " + std::to_string(mapCfgId) + " is no map to stand on";
    return false;
  }
  const GamePlace from = core_->Places().PlaceOf(role);
  if (from.mapCfgId == mapCfgId) {
    *why = "the role stands on map " + std::to_string(mapCfgId) + " already";
    return false;
  }
  const GamePlace to{mapCfgId, map->second.bornX, map->second.bornZ};
  if (!core_->Places().MoveTo(role, to)) {
    *why = "the role cannot stand on map " + std::to_string(mapCfgId);
    return false;
  }
  back_.Of(role) = FeatureMapReturn{from.mapCfgId, from.x, from.z};
  core_->Changed(GameCore::Write::Now);
  if (answer != nullptr) core_->Send(c, *answer);
  Tell(c, to);
  return true;
}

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

bool FeatureMaps::GoBack(GameRole& role, std::int32_t fromMapCfgId, GamePlace* to,
                         std::string* why) {
  const FeatureMapReturn back = back_.Of(role);
  *to = GamePlace{back.mapCfgId, back.x, back.z};
  if (to->mapCfgId == 0 || to->mapCfgId == fromMapCfgId || !core_->Places().MoveTo(role, *to)) {
    const SampleWorld::Map& first = core_->World().maps.at(core_->World().firstMap);
    *to = GamePlace{first.id, first.bornX, first.bornZ};
    if (!core_->Places().MoveTo(role, *to)) {
      *why = "the role cannot stand on the first map";
      return false;
    }
  }
  back_.Of(role) = FeatureMapReturn{};
  core_->Changed(GameCore::Write::Now);
  return true;
}

void FeatureMaps::ReturnAtLogin(StayGone gone) {
  core_->OnLoginPlace([this, gone = std::move(gone)](GameConnection& c, GameRole& role) {
    if (back_.Of(role).mapCfgId == 0) return;
    const std::int32_t here = core_->Places().PlaceOf(role).mapCfgId;
    if (!gone(role, here)) return;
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
  core_->Changed(GameCore::Write::Now);
  Tell(c, to);
  return true;
}

void FeatureMaps::Tell(GameConnection& c, const GamePlace& place) {
  role::msg::SEnterMap moved;
  moved.result = role::msg::SEnterMap::Success;
  moved.mapCfgId = place.mapCfgId;
  moved.x = place.x;
  moved.z = place.z;
  core_->Send(c, moved);
}

}  // namespace tools
