/*
 * Defines the storage of the two vein events and gives each its log-style name.
 */
#include "features/growth/VeinEvent.h"

namespace growth {

engine::Event<int, int> VeinEvent::OnSUpLevelVein{"VeinEvent.OnSUpLevelVein"};
engine::Event<const vein::msg::SAllUpLevelVein&> VeinEvent::OnSAllUpLevelVein{
    "VeinEvent.OnSAllUpLevelVein"};

}  // namespace growth
