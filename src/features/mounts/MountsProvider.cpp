/*
 * Answers the hub's questions about mounts by asking the MountMgr singleton afresh on each call.
 * Install puts one provider in the hub and registers callbacks for the bonus sources; these go
 * straight to the manager and hold no pointer to the provider. On the way out the manager's
 * results are made plain for callers: an id below 1 becomes 0 and an absent map becomes an empty
 * one.
 */
#include "features/mounts/MountsProvider.h"

#include <map>
#include <memory>
#include <optional>

#include "features/mounts/MountMgr.h"
#include "hub/PropSources.h"

namespace mounts {

namespace {

MountMgr& Mgr() {
  return MountMgr::Instance();
}

// No map and an empty map give the same empty list. Pairs come out by ascending key, so {5: 10, 2:
// 7} yields (2, 7), (5, 10).
std::vector<std::pair<int, int>> Pairs(const std::optional<std::map<int, int>>& map) {
  if (!map) return {};
  return {map->begin(), map->end()};
}

}  // namespace

void MountsProvider::Install() {
  hub::Hub::Install<hub::IMounts>(std::make_shared<MountsProvider>(), hub::IMounts::kAnsweredBy);
  hub::PropSources::Register(hub::PropSource::Mount,
                             [](int propType) { return Mgr().GetMountProp(propType); });
  hub::PropSources::Register(hub::PropSource::MountEquipBase,
                             [](int propType) { return Mgr().GetMountEquipPropBase(propType); });
  hub::CombatSources::Registered().mountDetailProperty = [] {
    return Mgr().GetMountDetailProperty().value_or(std::map<int, int>{});
  };
  hub::CombatSources::Registered().mountEquipPropSpecial = [] {
    return Mgr().GetMountEquipPropSpecial().value_or(std::map<int, int>{});
  };
}

void MountsProvider::GetMount() {
  Mgr().GetMount();
}

int MountsProvider::GetAudioPlayListId() {
  const int id = Mgr().GetAudioPlayListId();
  return id > 0 ? id : 0;
}

float MountsProvider::MountAddSpeed() {
  return Mgr().MountAddSpeed();
}

int MountsProvider::AwaitAudio() {
  const int id = Mgr().GetAwaitAudioId();
  return id > 0 ? id : 0;
}

std::vector<std::pair<int, int>> MountsProvider::GetMountDetailProperty() {
  return Pairs(Mgr().GetMountDetailProperty());
}

std::vector<std::pair<int, int>> MountsProvider::GetMountEquipPropSpecial() {
  return Pairs(Mgr().GetMountEquipPropSpecial());
}

}  // namespace mounts
