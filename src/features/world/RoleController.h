#pragma once
// RoleController: the character controller of the player's own role. The map manager adds it to
// the role's body when a map is initialised. It carries the audio listener (the world is heard
// from the role), walks the role by touch drag, reports the role's position to the server while
// it walks, plays a bump sound while the body presses against an obstacle, and plays the guide
// spot's hints.
//
// Main thread only.

#include <string>

#include "engine/Math.h"
#include "features/world/CharacterBaseController.h"

class RoleController : public CharacterBaseController {
 public:
  enum class Collision { None = 0, Front = 1, Back = 2, Lateral = 3 };

  // The base Init with the role's id and height; the listener point, the kind and the speed.
  void Init(float height);
  // The role may walk now (controllable or led, no task teleport, not a team member, map ready).
  bool canMove() const;
  // Ends a touch walk at once (always announces the stop).
  void Stop();
  // A straight cruise to pos at the running speed (a short move the server asks for).
  void MoveTo(engine::Vector3 pos);
  // Places the role without reporting the jump back to the server.
  void SetPos(engine::Vector3 pos);
  std::string GetPostfix(PostfixType postfixType) override;
};
