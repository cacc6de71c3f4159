// Textures, shaders and materials of the widget toolkit, as data.
//
// Nothing here draws: a texture is a named size, a shader a name, a material a shader with
// named texture slots (each with a scale and an offset), a tint and a render queue. Widgets choose
// materials and textures; tests read what they chose. Shaders are found by name among those
// registered (the four the widgets use are registered from the start); a name nobody
// registered finds nothing.
//
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine::ui {

class Texture {
 public:
  Texture(std::string name, int width, int height)
      : name_(std::move(name)), width_(width), height_(height) {}
  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  std::string name_;
  int width_;
  int height_;
};

class Shader {
 public:
  explicit Shader(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  // The shader registered under that name, or null.
  static std::shared_ptr<Shader> Find(std::string_view name);
  static void Register(std::string name);
  // Only the built-in shaders stay registered (tests).
  static void Reset();

 private:
  std::string name_;
};

class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

  const std::shared_ptr<Shader>& GetShader() const { return shader_; }

  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  std::shared_ptr<Texture> GetTexture(const std::string& slot) const;
  void SetTexture(const std::string& slot, std::shared_ptr<Texture> texture);
  Vector2 GetTextureScale(const std::string& slot) const;
  void SetTextureScale(const std::string& slot, Vector2 scale);
  Vector2 GetTextureOffset(const std::string& slot) const;
  void SetTextureOffset(const std::string& slot, Vector2 offset);

  int renderQueue = 3000;
  // The material's tint ("_Color").
  Color color = Color::White();

 private:
  struct Slot {
    std::shared_ptr<Texture> texture;
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
  };
  std::shared_ptr<Shader> shader_;
  std::map<std::string, Slot> slots_;
};

}  // namespace engine::ui
