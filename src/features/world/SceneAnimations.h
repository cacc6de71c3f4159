#pragma once
// Two visual components that map scenes and object templates carry; nothing in the client
// creates or calls them.
//
// WaterAnimation scrolls the main texture of its object's shared material so that a surface
// looks like moving water, tints it and tiles it. Every object that shares the material scrolls
// with it. Its destruction puts the offset and tiling back to the values of its first tick and
// leaves the tint as last set.
//
// MeshColorAnimation fades the vertex colours of its object's mesh from StartColor to EndColor
// over Duration seconds, StartTime seconds after it became active, writing the mesh only when
// the colour changed; with AutoDestroy it removes itself the frame after the last change.
// Reactivating its object restarts the delay (and puts the vertices back to white).
//
// Both read the frame clock (engine::Clock::Time).
//
// Main thread only.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Render.h"

class WaterAnimation : public engine::Component {
 public:
  // The engine's built-in transparent diffuse shader, which the water material must use.
  static constexpr const char* SHADER_NAME = "Transparent/Diffuse";
  // The offset and tiling the first tick sets and destruction puts back.
  static constexpr float kRestTiling = 20.0f;

  float USpeed = 0.1f;
  float VSpeed = 0.1f;
  engine::Color color{1, 1, 1, 0.3f};
  float Scale = 30.0f;

  bool mAvailable = false;
  std::shared_ptr<engine::ui::Texture> mTexture;

 protected:
  void OnFirstTick() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  std::shared_ptr<engine::ui::Material> material() const;

  engine::Handle<engine::Renderer> mRenderer;
  std::shared_ptr<engine::ui::Material> mMaterial;  // the material set up at the first tick
};

class MeshColorAnimation : public engine::Component {
 public:
  engine::Color StartColor = engine::Color::White();
  engine::Color EndColor = engine::Color::White();
  float Duration = 1.0f;
  float StartTime = 3.0f;
  bool AutoDestroy = true;

  std::shared_ptr<engine::Mesh> mMesh;
  float mStartTime = 0;
  std::vector<engine::Color32> colors;
  engine::Color mLastColor = engine::Color::Clear();

 protected:
  void OnActivated() override;
  void OnFirstTick() override;
  void Tick() override;

 private:
  void write(engine::Color c);
};
