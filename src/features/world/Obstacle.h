#pragma once
// Obstacle: a solid collider of the map's object template (a wall, a tree, a house) that the
// role's body bumps into. While the body carrying the listener (EarTrigger) is in contact, every
// physics step hands the contact's direction to the role controller, which plays the bump
// sound; the end of the contact lets that sound finish.
//
// At its first tick it checks its collider (present, enabled, solid) and logs what is wrong with
// the object's name; it keeps working either way.
//
// Main thread only.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class Obstacle : public engine::Component, public engine::ContactReceiver {
 public:
  engine::Handle<engine::Collider> mCollider;

  void OnContactEnter(const engine::Contact& contact) override;
  void OnContactStay(const engine::Contact& contact) override;
  void OnContactExit(const engine::Contact& contact) override;

 protected:
  void OnFirstTick() override;

 private:
  void bump(const engine::Contact& contact);
};
