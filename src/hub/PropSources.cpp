/*
 * Empties both registries, so lookups answer their neutral values until owners register again.
 */
#include "hub/PropSources.h"

namespace hub {

void PropSources::Reset() {
  for (Fn& fn : Slots()) fn = nullptr;
  CombatSources::Reset();
}

void CombatSources::Reset() {
  // Assigning a fresh Fns also covers members added later.
  Registered() = Fns{};
}

}  // namespace hub
