#pragma once
// SceneMesh: the mesh that a scene object carries (vertices in its local space and triangles by
// vertex index), read by the line renderer to draw the object's edges. Data only; nothing here
// renders surfaces.
//
// Main thread only.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class SceneMesh : public engine::Component {
 public:
  std::vector<engine::Vector3> vertices;
  std::vector<int> triangles;
};
