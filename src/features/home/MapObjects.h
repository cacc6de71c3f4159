#pragma once
// MapObjects: a scene component naming the places of a board layout (ground, park, bank, random
// card, fate, luck, lottery, hospital, jail and four start points) and telling whether one of
// them bears a given name. The scene sets the references; any may be empty.
//
// Main thread only.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace home {

class MapObjects : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> ground, park, bank, randomCard, fate, luck, lottery, hospital,
      jail, startPoint1, startPoint2, startPoint3, startPoint4;

  // Collects the thirteen places, in the order above, into the set.
  void Init();
  // Puts a live object into the set; an empty or destroyed one is skipped.
  void add(const engine::Handle<engine::SceneObject>& obj);
  // An object of the set has exactly this name (case-sensitive).
  bool HasSameNameObj(std::string_view name) const;
  // The live members.
  std::size_t Count() const;

 private:
  // Each object once; handles, as a member may be destroyed with its scene later.
  std::vector<engine::Handle<engine::SceneObject>> SetSceneObjects;
};

}  // namespace home
