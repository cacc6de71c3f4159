/*
 * Looks up a character's mouth, feet and listener children by name at each call, caching nothing.
 */
#include "features/world/SceneParts.h"

engine::SceneObject* CharacterTemplate::Mouth() const {
  return Owner().FindChild("mouth");
}
engine::SceneObject* CharacterTemplate::Feet() const {
  return Owner().FindChild("feet");
}
engine::SceneObject* CharacterTemplate::Listener() const {
  return Owner().FindChild("listener");
}
