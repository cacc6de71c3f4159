#pragma once
// VeinEvent: the veins' two results, raised by VeinMgr after it applied the server's answer.
// The vein panel joins them while it shows.

#include "engine/Event.h"
#include "features/growth/VeinMsg.h"

namespace growth {

class VeinEvent {
 public:
  // One vein raised: its property type and the levels added.
  static engine::Event<int, int> OnSUpLevelVein;
  // The answer to raising all veins (also when it added nothing).
  static engine::Event<const vein::msg::SAllUpLevelVein&> OnSAllUpLevelVein;
  // Empties the lists (tests, the module reset).
  static void Reset() {
    OnSUpLevelVein.Clear();
    OnSAllUpLevelVein.Clear();
  }
};

}  // namespace growth
