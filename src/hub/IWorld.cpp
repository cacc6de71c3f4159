#include "hub/IWorld.h"

namespace hub {

engine::Routine IWorld::Wait() {
  co_return;
}

}  // namespace hub
