// UISceneObjectList: an ordered list of scene objects set in the layout (the cells of a grid
// menu, the bars of a bar list). In a layout its "objects" are paths relative to the object
// that carries the list, resolved once the whole layout exists; a path that finds nothing is
// logged and left out.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace ui {

class UISceneObjectList : public engine::Component {
 public:
  std::vector<engine::SceneObject*> objects;
};

}  // namespace ui
