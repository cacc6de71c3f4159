// What a renderer would draw a scene object with, as data: its material, its mesh and the
// camera that looks at it.
//
// Nothing here draws (this client is played by ear; the terminal host has no screen for the
// world). The scene's visual components still set materials, vertex colours and cameras, so
// they keep their behaviour and tests read what they set:
// - Renderer: the object's shared material (a widget-toolkit Material, engine/ui/Material.h:
//   shader, texture slots with tiling and offset, tint). Objects that share the material see
//   each other's changes.
// - Mesh and MeshFilter: a mesh's vertex count and vertex colours; SetColors counts its uploads.
// - Camera: a perspective camera on its object's position and forward axis, with the screen
//   size in pixels, that turns a screen point into a ray (origin bottom-left, as touches are).
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ray.h"
#include "engine/ui/Material.h"

namespace engine {

// A colour of 8-bit channels (vertex colours).
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel clamped to [0, 1] and rounded to the nearest of 0..255.
  static Color32 From(Color c);
};

bool operator==(Color32 a, Color32 b);
bool operator!=(Color32 a, Color32 b);

class Mesh {
 public:
  explicit Mesh(std::size_t vertexCount = 0) : vertexCount_(vertexCount) {}

  std::size_t vertexCount() const { return vertexCount_; }
  const std::vector<Color32>& colors32() const { return colors_; }
  // Takes one colour per vertex; a list of another length is refused (logged, nothing kept).
  void SetColors(const std::vector<Color32>& colors);
  // How many colour lists were taken (tests).
  int ColorUploads() const { return uploads_; }

 private:
  std::size_t vertexCount_;
  std::vector<Color32> colors_;
  int uploads_ = 0;
};

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

class Renderer : public Component {
 public:
  std::shared_ptr<ui::Material> sharedMaterial;
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float pixelWidth = 1280;
  float pixelHeight = 720;
  // The scene's main camera (see Main).
  bool isMainCamera = false;

  // The ray from the camera's position through the screen point (pixels from the bottom left).
  Ray ScreenPointToRay(Vector2 screen) const;

  // The first active camera marked isMainCamera, or null.
  static Camera* Main();
};

}  // namespace engine
