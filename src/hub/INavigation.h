#pragma once
// INavigation: what the automatic navigation answers: whether the role is being led, stopping
// it, and the requests that start a navigation to a task's target, an activity's NPC, an NPC or
// a spot. Each request answers a NavData: what the navigation leads to, for the navigation
// panel ("NavigationPanel", shown with the NavData as its parameter when canNav is set).

#include <string>

#include "engine/Math.h"
#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

// The target of a navigation request (NavigationWrapper's NavData).
struct NavData {
  bool canNav = false;  // a navigation was started (or the task's request was accepted)
  int npcCfgId = 0;     // the target NPC, 0 for a position
  int navType = 0;      // 1: an NPC; a task's cfg::TaskNavType for its position; 0 a spot
  int mapCfgId = 0;     // the target's map
  engine::Vector3 targetPos;
  std::string targetName;  // the NPC's name, or the position as "(x, y, z)" with one decimal
};

class INavigation {
 public:
  static constexpr const char* kProvider = "Navigation";
  static constexpr const char* kAnsweredBy = "navigation";
  virtual ~INavigation();  // defined in Hub.cpp, with the vtable and the defaults

  virtual bool IsNavigating() { return false; }
  virtual void Stop() {}
  // Leads the role to an activity's NPC; canNav clear when no way is found (nothing started
  // then; the refusal has been spoken).
  virtual NavData NavigateActivityNpc(int /*npcCfgId*/) {
    engine::NotAvailable("NavigationWrapper.NavigateActivityNpc");
    return {};
  }
  // Leads the role to the NPC of an activity (its school's NPC when it names one).
  virtual NavData NavigateActivity(int /*activityType*/) {
    engine::NotAvailable("NavigationWrapper.NavigateActivity");
    return {};
  }
  // Leads the role to the target of a task in its present state.
  virtual NavData NavigateTask(int /*taskCfgId*/) {
    engine::NotAvailable("NavigationWrapper.NavigateTask");
    return {};
  }
  // Leads the role to a spot's place on its map (any map type).
  virtual NavData NavigateSpot(int /*spotCfgId*/) {
    engine::NotAvailable("NavigationWrapper.NavigateSpot");
    return {};
  }
};

// The installed provider, or the defaults above.
INavigation& Navigation();

}  // namespace hub
