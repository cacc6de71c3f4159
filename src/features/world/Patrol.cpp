/*
 * Init checks the keys, builds the point list, draws the same legs when there is a renderer, and
 * last sets each point to height 0. Until Init runs the list is empty. Billboard shares nothing
 * with the route: its Tick only turns its own object.
 */
#include "features/world/Patrol.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/world/WireRenderer.h"

namespace {

// Lifts only low points, for drawing: y 0 becomes 0.01, y 2 stays 2.
engine::Vector3 Raised(engine::Vector3 v) {
  v.y = std::max(v.y, 0.01f);
  return v;
}

}  // namespace

void Patrol::Init() {
  const std::string& name = Owner().Name();
  engine::SceneObject* previous = nullptr;
  for (const auto& key : keys) {
    engine::SceneObject* k = key.Get();
    if (k == nullptr) engine::Log::Error("[Patrol.Init] " + name + " has null key.");
    // The first key is compared with no key, so a missing first key gets both lines.
    if (k == previous) engine::Log::Error("[Patrol.Init] " + name + " has two adjacent same key.");
    previous = k;
  }

  WireRenderer* renderer = WireRenderer::Find();
  const int batch = renderer != nullptr ? renderer->CreateBatch() : 0;
  mListPoint.clear();
  if (type == Smooth) {
    mBezier.Clear();
    for (const auto& key : keys)
      if (engine::SceneObject* k = key.Get()) {
        engine::Vector3 p = k->Position();
        mBezier.AddPoint({p.x, 0, p.z});
      }
    mListPoint = mBezier.AllPoints();
    if (renderer != nullptr)
      for (std::size_t i = 0; i + 1 < mListPoint.size(); ++i)
        renderer->AddLine(batch, Raised(mListPoint[i]), Raised(mListPoint[i + 1]), kLineColor);
  } else {
    // A key is left out when it or its successor is missing; the last key ends the list.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
      engine::SceneObject* a = keys[i].Get();
      engine::SceneObject* b = keys[i + 1].Get();
      // With keys A, missing, B, C both legs at the gap are skipped, so A is lost too and the list
      // is B, C.
      if (a == nullptr || b == nullptr) continue;
      if (renderer != nullptr)
        renderer->AddLine(batch, Raised(a->Position()), Raised(b->Position()), kLineColor);
      mListPoint.push_back(a->Position());
    }
    // The loop adds only the start of each leg, so the end is added here; a single key gives one
    // point.
    if (!keys.empty())
      if (engine::SceneObject* last = keys.back().Get()) mListPoint.push_back(last->Position());
  }
  // Runs after drawing, so straight legs are drawn at the keys' own heights.
  for (auto& p : mListPoint) p.y = 0;
}

void Billboard::Tick() {
  engine::SceneObject* camera = mCamera.Get();
  if (camera == nullptr) return;
  engine::Vector3 d = Owner().Position() - camera->Position();
  Owner().SetRotation(
      engine::Quaternion::LookRotation(d, camera->Rotation() * engine::Vector3::Up()));
}
