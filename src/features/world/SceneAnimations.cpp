/*
 * Drives two per-frame effects from the scene clock: a scrolling, tinted water material and a fade
 * of a mesh's vertex colours. The first tick finds the renderer or mesh and prepares it, and later
 * ticks derive the offset or colour from the current time rather than adding up steps. The water
 * effect works on a shared material, so it resets offset and tiling when it is destroyed.
 */
#include "features/world/SceneAnimations.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace {
const char* const kMainTex = "_MainTex";
}

// Prefers what the renderer shows now, so a material swapped in later is scrolled too; the one
// kept from the first tick serves once the renderer is gone.
std::shared_ptr<engine::ui::Material> WaterAnimation::material() const {
  if (engine::Renderer* r = mRenderer.Get())
    if (r->sharedMaterial) return r->sharedMaterial;
  return mMaterial;
}

void WaterAnimation::OnFirstTick() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) {
    mAvailable = false;
    return;
  }
  if (!renderer->sharedMaterial) {
    // A renderer without a material has nothing to scroll.
    engine::Log::Error("[WaterAnimation.OnFirstTick] renderer has no material. name is " +
                       Owner().Name());
    mAvailable = false;
    return;
  }
  mRenderer = renderer;
  // Read before the material may be replaced below, so the new water material shows the same
  // texture.
  mTexture = renderer->sharedMaterial->mainTexture();
  const auto& shader = renderer->sharedMaterial->GetShader();
  if (!shader || shader->Name() != SHADER_NAME) {
    engine::ui::Shader::Register(SHADER_NAME);
    auto water = std::make_shared<engine::ui::Material>(engine::ui::Shader::Find(SHADER_NAME));
    water->SetMainTexture(mTexture);
    renderer->sharedMaterial = water;
  }
  mMaterial = renderer->sharedMaterial;
  mMaterial->SetTextureOffset(kMainTex, {0, 0});
  mMaterial->SetTextureScale(kMainTex, {kRestTiling, kRestTiling});
  mAvailable = true;
}

void WaterAnimation::Tick() {
  if (!mAvailable) return;
  auto m = material();
  float t = static_cast<float>(engine::Clock::Time());
  m->SetTextureOffset(kMainTex, {t * USpeed, t * VSpeed});
  m->color = color;
  m->SetTextureScale(kMainTex, {Scale, Scale});
}

void WaterAnimation::OnDestroyed() {
  auto m = material();
  // Null when the component is destroyed before a first tick found a material.
  if (!m) return;
  m->SetTextureOffset(kMainTex, {0, 0});
  m->SetTextureScale(kMainTex, {kRestTiling, kRestTiling});
}

void MeshColorAnimation::OnActivated() {
  mStartTime = static_cast<float>(engine::Clock::Time());
  if (mMesh) write(engine::Color::White());
}

void MeshColorAnimation::OnFirstTick() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (filter == nullptr || !filter->mesh) return;
  mMesh = filter->mesh;
  colors.assign(mMesh->vertexCount(), engine::Color32{});
}

void MeshColorAnimation::Tick() {
  float t = static_cast<float>(engine::Clock::Time()) - mStartTime - StartTime;
  if (t < 0) return;
  // A fade of no length is at its end at once (rather than dividing by zero).
  float share = Duration > 0 ? std::min(t, Duration) / Duration : 1.0f;
  engine::Color c = engine::Color::Lerp(StartColor, EndColor, share);
  // Once share stays at 1 the colour stops changing, and that marks the end: a fade from white to
  // white writes once and ends on the next tick.
  if (c != mLastColor) {
    if (mMesh) write(c);
    mLastColor = c;
  } else if (AutoDestroy) {
    DestroySelf();
  }
}

void MeshColorAnimation::write(engine::Color c) {
  std::fill(colors.begin(), colors.end(), engine::Color32::From(c));
  mMesh->SetColors(colors);
}
