/*
 * Converts colours to bytes, guards a mesh's colour list by its vertex count, and derives picking
 * rays from the pose of a camera's owner.
 */
#include "engine/Render.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace engine {

Color32 Color32::From(Color c) {
  auto channel = [](float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
  };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

bool operator==(Color32 a, Color32 b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool operator!=(Color32 a, Color32 b) {
  return !(a == b);
}

void Mesh::SetColors(const std::vector<Color32>& colors) {
  if (colors.size() != vertexCount_) {
    Log::Error("[Mesh.SetColors] " + std::to_string(colors.size()) + " colours for " +
               std::to_string(vertexCount_) + " vertices; nothing kept");
    return;
  }
  colors_ = colors;
  ++uploads_;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  float w = pixelWidth > 0 ? pixelWidth : 1;
  float h = pixelHeight > 0 ? pixelHeight : 1;
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // Maps pixels to -1..1 and scales them to a view plane one unit ahead. At 1280 x 720 and 60
  // degrees, the point (1280, 360) gives x = 1 * 0.577 * 1.778, about 1.03, and y = 0.
  float x = (2 * screen.x / w - 1) * tanHalf * (w / h);
  float y = (2 * screen.y / h - 1) * tanHalf;
  const SceneObject& o = Owner();
  // The direction is not unit length here; Ray's constructor normalises it.
  return Ray(o.Position(), o.Rotation() * Vector3{x, y, 1});
}

Camera* Camera::Main() {
  for (Camera* c : Engine::FindComponents<Camera>())
    if (c->isMainCamera && c->IsActive()) return c;
  return nullptr;
}

}  // namespace engine
