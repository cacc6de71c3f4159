#pragma once
// EarTrigger: marks the object that carries the listener's collider (the player's body, the
// battle field's ear, the plot's ear). Audio zones, rooms and portals react only to colliders
// whose object has one. No data, no behaviour.

#include "engine/Component.h"

class EarTrigger : public engine::Component {};
