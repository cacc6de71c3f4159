#pragma once
// District: a named area of the map (a component beside a trigger collider in the map's object
// template). When the role walks into it and it is the most important district there (the map
// manager's current district: the smallest priority), its name is spoken; walking out only
// hands the area back to the district around it, which says nothing.
//
// The name takes its turn as shell/Turn says: walked into, it answers the player's walk and is
// said at once; otherwise it is an unasked, quieter line (Less) said once the pop-up queue has
// played what it holds (the map's own notice on entering a map), no panel holds the role and the
// voice is free, and a key's answer cuts it. The name waits as long as the role stays in the
// district; a name whose district is no longer the current one by then is not said.
//
// At its first tick it checks its collider (present, enabled, a trigger zone) and logs what is
// wrong with the district's name.
//
// Main thread only.

#include <string>

#include "engine/Component.h"
#include "engine/Physics.h"
#include "engine/Routine.h"

class District : public engine::Component, public engine::TriggerReceiver {
 public:
  std::string name;
  std::string pinyin;
  int priority = 128;

  void OnZoneEnter(engine::Collider& other) override;
  void OnZoneExit(engine::Collider& other) override;

 protected:
  void OnFirstTick() override;
  void OnDestroyed() override;

 private:
  engine::Routine sayName();
};
