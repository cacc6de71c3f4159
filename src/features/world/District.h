#pragma once
// District: a named area of the map (a component beside a trigger collider in the map's object
// template). When the role walks into it and it is the most important district there (the map
// manager's current district: the smallest priority), its name is spoken; walking out only
// hands the area back to the district around it, which says nothing.
//
// The name is the quieter line (Less): it is said once the pop-up queue has played what it holds
// (the map's own notice on entering a map), no panel holds the role and no more urgent line holds
// the voice, so that it is heard whole instead of being cut by them; a district name before it
// is still cut, as a newer place replaces an older one. An alert waiting for its turn speaks
// first (shell/SpeechTurn). The name waits as long as the role stays in the district; a name
// whose district is no longer the current one by then is not said.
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
