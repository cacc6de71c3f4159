/*
 * Behaviours for placed scene objects: one mirrors its object's position, two check their setup on
 * the first tick and only log what they find, and one walks a character over a sphere centred on
 * the world origin. The walker loops between two states held in mDrinking. While it is false, each
 * tick moves towards mTarget; arrival starts the drink routine, which sets it, waits, then picks a
 * new target and so clears it.
 */
#include "features/world/SceneMarkers.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/Animation.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"

void WorldPosition::Tick() {
  pos = Owner().Position();
}

void EnemyArea::OnFirstTick() {
  engine::Collider* collider = GetComponent<engine::Collider>();
  const std::string& name = Owner().Name();
  if (collider == nullptr)
    engine::Log::Error("[EnemyArea.OnFirstTick] no collider attached to " + name);
  else if (!collider->Enabled())
    engine::Log::Error("[EnemyArea.OnFirstTick] collider is not enabled. name is " + name);
  else if (!collider->isTrigger)
    engine::Log::Error("[EnemyArea.OnFirstTick] collider isTrigger is not checked. name is " +
                       name);
}

// Adding an id again replaces its earlier cost.
void Guidepost::AddPath(int id, float cost) {
  mDicId2Cost[id] = cost;
}

std::vector<int> Guidepost::GetNodeIdList() const {
  std::vector<int> ids;
  ids.reserve(mDicId2Cost.size());
  for (const auto& [id, cost] : mDicId2Cost) ids.push_back(id);
  return ids;
}

// An id with no path costs the largest float, so a search for the cheapest never prefers it.
float Guidepost::GetCost(int id) const {
  auto it = mDicId2Cost.find(id);
  return it == mDicId2Cost.end() ? std::numeric_limits<float>::max() : it->second;
}

void Guidepost::OnFirstTick() {
  for (const auto& link : guideposts)
    if (link.Get() == &Owner())
      engine::Log::Error("[Guidepost.OnFirstTick] " + Owner().Name() + " has self node.");
}

void DrunkardController::OnFirstTick() {
  mInitPos = Owner().Position();
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // The seed is the local second, 0 to 59; a leap second of 60 folds to 0.
  engine::Random::InitState(static_cast<std::uint32_t>(local.tm_sec % 60));
  getTarget();
}

void DrunkardController::Tick() {
  if (!mDrinking) tickMove(static_cast<float>(engine::Clock::DeltaTime()));
}

void DrunkardController::getTarget() {
  mDrinking = false;
  // The rectangle lies on the ground plane, so its y and height give z: y -5 and height 10 yield z
  // from -5 to 5.
  float x = engine::Random::Range(MoveRect.x, MoveRect.x + MoveRect.width);
  float z = engine::Random::Range(MoveRect.y, MoveRect.y + MoveRect.height);
  mTarget = {x, 0, z};
  play("walk");
}

void DrunkardController::tickMove(float dt) {
  engine::SceneObject& o = Owner();
  engine::Vector3 pos = o.Position();
  // Distance is measured flat, since mTarget has y 0; updateHeight puts the height back
  // afterwards.
  pos.y = 0;
  engine::Vector3 direction = mTarget - pos;
  float step = SPEED * dt;
  if (direction.Magnitude() > step) {
    o.SetPosition(pos + direction.Normalized() * step);
  } else {
    // Landing exactly on the target avoids overshooting it when less than one step remains.
    o.SetPosition(mTarget);
    StartRoutine("drink", drink());
  }
  updateHeight();
  // Must follow updateHeight, because the up vector comes from the final position.
  updateRotation(direction);
}

void DrunkardController::updateHeight() {
  engine::SceneObject& o = Owner();
  engine::Vector3 p = o.Position();
  // Outside the sphere's circle there is no ground under it; it stays on the rim's plane
  // instead of taking a height that is not a number.
  float under = RADIUS_2 - p.x * p.x - p.z * p.z;
  p.y = std::sqrt(under > 0 ? under : 0.0f) + kAboveGround;
  o.SetPosition(p);
}

void DrunkardController::updateRotation(engine::Vector3 direction) {
  engine::SceneObject& o = Owner();
  engine::Vector3 up = o.Position().Normalized();
  engine::Vector3 d = direction.Normalized();
  // The double cross product removes the part of d along up, leaving a tangent to the sphere. With
  // up (0,1,0) and d (1,0,0) it gives (1,0,0).
  engine::Vector3 forward = engine::Vector3::Cross(up, engine::Vector3::Cross(d, up));
  if (forward.SqrMagnitude() < 1e-10f) return;  // no walking direction: keep the facing
  o.SetRotation(engine::Quaternion::LookRotation(forward, up));
}

engine::Routine DrunkardController::drink() {
  mDrinking = true;
  play("drink");
  float length = 0;
  if (auto* player = GetComponent<engine::Animation>()) length = player->ClipLength("drink");
  // A 2 second clip waits 2.5 to 3 seconds; with no player the length stays 0 and only the random
  // part remains.
  co_await engine::Seconds(length + engine::Random::Range(0.5f, 1.0f));
  getTarget();
}

void DrunkardController::play(const char* clip) {
  auto* player = GetComponent<engine::Animation>();
  if (player == nullptr) {
    if (!mNoPlayerLogged)
      engine::Log::Warning("[DrunkardController.play] no animation player on " + Owner().Name());
    // Limits the warning to one per object, as play runs at every change of state.
    mNoPlayerLogged = true;
    return;
  }
  player->Play(clip);
}
