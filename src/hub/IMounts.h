#pragma once
// IMounts: what the mounts answer.

#include <utility>
#include <vector>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IMounts {
 public:
  static constexpr const char* kProvider = "Mounts";
  static constexpr const char* kAnsweredBy = "mounts";
  virtual ~IMounts();  // defined in Hub.cpp, with the vtable and the defaults

  // Asks the server for the owned mounts; MountEvent::OnOpenMountPanel follows the reply.
  virtual void GetMount() { engine::NotAvailable("MountMgr.GetMount"); }

  // The play list of the ridden mount's footsteps (0: none ridden).
  virtual int GetAudioPlayListId() { return 0; }
  // What the ridden mount adds to the role's walking speed (world units per second; 0: none).
  virtual float MountAddSpeed() { return 0; }
  // The waiting sound of the ridden mount (below 1: none, or no mount ridden).
  virtual int AwaitAudio() { return 0; }
  // The ridden mount's further properties and its equipment's special ones: (cfg::PropType
  // code, value), empty without a ridden mount.
  virtual std::vector<std::pair<int, int>> GetMountDetailProperty() { return {}; }
  virtual std::vector<std::pair<int, int>> GetMountEquipPropSpecial() { return {}; }
};

// The installed provider, or the defaults above.
IMounts& Mounts();

}  // namespace hub
