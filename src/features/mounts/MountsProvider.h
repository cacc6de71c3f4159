#pragma once
// MountsProvider: the mounts' answers in the hub (the ridden mount's speed, footsteps and
// waiting sound, the owned-mounts request of the role panel, the property maps of the role
// panel), and the role's bonus sources of the mount's level and its equipment.

#include <utility>
#include <vector>

#include "hub/IMounts.h"

namespace mounts {

class MountsProvider : public hub::IMounts {
 public:
  // Installs the provider and registers the bonus sources.
  static void Install();

  void GetMount() override;
  // 0 for none (the footsteps read 0 as no mount).
  int GetAudioPlayListId() override;
  float MountAddSpeed() override;
  int AwaitAudio() override;
  std::vector<std::pair<int, int>> GetMountDetailProperty() override;
  std::vector<std::pair<int, int>> GetMountEquipPropSpecial() override;
};

}  // namespace mounts
