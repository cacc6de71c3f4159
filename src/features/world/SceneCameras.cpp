/*
 * Turns touches, keys and mouse movement into camera motion for four scene-viewing components. The
 * tilting rig and the panning camera hook press and drag listeners onto named scene objects at
 * their first tick, while the free-flight controls poll the pointer on each tick. The rig never
 * turns itself directly from a drag: drags, glide and springs change the position of a helper
 * object, and the late tick copies that position to the rig as angles. Listeners hold handles, so
 * an event that arrives after a component is gone does nothing.
 */
#include "features/world/SceneCameras.h"

#include <cmath>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Pointer.h"
#include "engine/Ray.h"
#include "engine/Render.h"
#include "engine/SceneObject.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/UIEventCamera.h"
#include "engine/ui/UIEventListener.h"
#include "ui/View.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Depth first, an object before its children. An inactive object ends the search of its whole
// branch, so a match below it is not found.
engine::SceneObject* FindIn(engine::SceneObject& o, std::string_view name) {
  if (!o.ActiveInHierarchy()) return nullptr;
  if (o.Name() == name) return &o;
  for (engine::SceneObject* c : o.Children())
    if (auto* found = FindIn(*c, name)) return found;
  return nullptr;
}

// The first active object of the scene with that name, depth first from the roots in order.
engine::SceneObject* FindInScene(std::string_view name) {
  for (engine::SceneObject* r : engine::Engine::Roots()) {
    if (r->IsHidden()) continue;
    if (auto* found = FindIn(*r, name)) return found;
  }
  return nullptr;
}

// An angle in degrees brought into (-180, 180].
float Signed(float degrees) {
  // fmod keeps the sign of its input, so both corrections are needed: 350 becomes -10, -190
  // becomes 170 and -180 becomes 180.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

}  // namespace

// --- CameraRotate --------------------------------------------------------------------------

void CameraRotate::OnCreated() {
  // Rigs on objects of other names do not subscribe; their token stays 0, which OnDestroyed tests
  // before removing it.
  if (Owner().Name() != "camera_rotater") return;
  engine::Handle<CameraRotate> self(this);
  mLockToken = ui::View::OnLockCameraRotate.Add([self](bool lock) {
    if (CameraRotate* c = self.Get()) lock ? c->LockRotate() : c->UnlockRotate();
  });
}

void CameraRotate::OnDestroyed() {
  if (mLockToken != 0) ui::View::OnLockCameraRotate.Remove(mLockToken);
  mLockToken = 0;
}

void CameraRotate::OnFirstTick() {
  mLock = false;
  if (engine::Camera* main = engine::Camera::Main()) {
    // The free camera would also react to the same fingers, so it is switched off but kept on its
    // object.
    if (auto* free = main->GetComponent<FreeCameraCtrl>()) free->SetEnabled(false);
  } else {
    engine::Log::Warning("[CameraRotate.OnFirstTick] no main camera; no free camera to stop");
  }
  mPressed = false;
  engine::SceneObject* sphere = FindInScene("m_sphere_collider");
  if (sphere != nullptr) {
    engine::Handle<CameraRotate> self(this);
    auto& listener = engine::ui::UIEventListener::Get(*sphere);
    listener.onPress = [self](engine::SceneObject& o, bool pressed) {
      if (CameraRotate* c = self.Get()) c->OnPressTerrain(o, pressed);
    };
    listener.onDrag = [self](engine::SceneObject& o, Vector2 delta) {
      if (CameraRotate* c = self.Get()) c->OnDragTerrain(o, delta);
    };
  } else {
    engine::Log::Warning(
        "[CameraRotate.OnFirstTick] no scene object m_sphere_collider; the rig takes no "
        "touches");
  }
  engine::SceneObject* doll = FindInScene("doll");
  // A doll already in the scene keeps its position, which then sets the rig's angles. A new one
  // starts from the rig's own angles, with pitch and roll signed because the bounds lie around
  // zero: a pitch of 350 must count as -10. Without the sphere the new doll has no parent.
  if (doll == nullptr) {
    doll = engine::SceneObject::Create("doll", sphere);
    doll->SetLocalRotation(engine::Quaternion::Identity());
    doll->SetLocalScale(Vector3::One());
    Vector3 e = Owner().LocalEulerAngles();
    doll->SetLocalPosition({Signed(e.x), e.y, Signed(e.z)});
  }
  mDoll = doll;
  // With the bounds -13 to 5 the pitch centre is -4 and the half-span 9; for roll, -14.5 to 9
  // gives -2.75 and 11.75.
  mCenterX = (minRotateX + maxRotateX) / 2;
  mHalfX = (maxRotateX - minRotateX) / 2;
  mCenterZ = (minRotateZ + maxRotateZ) / 2;
  mHalfZ = (maxRotateZ - minRotateZ) / 2;
  mLastReal = engine::Clock::RealTime();
}

void CameraRotate::SetTarget(Vector3 targetEuler) {
  if (engine::SceneObject* doll = mDoll.Get()) {
    Vector3 current = doll->LocalPosition();
    engine::ui::SpringPosition::Begin(*doll, {targetEuler.x, current.y, targetEuler.z},
                                      kTargetStrength);
  }
  // The lock makes later presses and drags return early; a press would otherwise switch off the
  // spring just started. It holds until UnlockRotate.
  mLock = true;
}

void CameraRotate::OnPressTerrain(engine::SceneObject&, bool pressed) {
  if (mLock) return;
  mPressed = pressed;
  float now = static_cast<float>(engine::Clock::Time());
  if (pressed) {
    mFirstDrag = true;
    mPressTime = now;
    mMomentum = {0, 0};
    // A spring still running from a dock would pull against the finger, so a press stops it.
    if (engine::SceneObject* doll = mDoll.Get())
      if (auto* spring = doll->GetComponent<engine::ui::SpringPosition>())
        spring->SetEnabled(false);
  } else {
    // The length of the whole press, held between 0.05 and 0.5 s; Tick scales the glide by it.
    mDeltaTime = clamp(now - mPressTime, MIN_DELTA_TIME, MAX_DELTA_TIME);
  }
}

void CameraRotate::OnDragTerrain(engine::SceneObject&, Vector2 delta) {
  if (mLock) return;
  engine::ui::UIEventCamera::CurrentTouch().clickNotification =
      engine::ui::UIEventCamera::ClickNotification::BasedOnDelta;
  // The first drag after a press is swallowed: it neither moves the doll nor adds momentum.
  if (mFirstDrag) {
    mFirstDrag = false;
    return;
  }
  move(delta * MOVE_SCALE);
  // Adds about two thirds of the drag: from rest, a drag of 10 pixels gives a momentum of 6.7.
  mMomentum = Vector2::Lerp(mMomentum, mMomentum + delta, 0.67f);
  mMomentum.x = clamp(mMomentum.x, -MAX_MOMENTUM, MAX_MOMENTUM);
  mMomentum.y = clamp(mMomentum.y, -MAX_MOMENTUM, MAX_MOMENTUM);
  // The limits per component still allow (30, 30), whose length is about 42; this brings it back
  // to 30, about 21 on each axis.
  if (mMomentum.Magnitude() > MAX_MOMENTUM) mMomentum = mMomentum.Normalized() * MAX_MOMENTUM;
}

float CameraRotate::realDelta() {
  // Subtracts in double and narrows only the difference, since a large running time in float would
  // lose the short frame step.
  double now = engine::Clock::RealTime();
  float dt = static_cast<float>(now - mLastReal);
  mLastReal = now;
  return dt;
}

void CameraRotate::Tick() {
  // Read on each tick, even without a glide; otherwise the first glide step would cover the whole
  // idle time before it.
  float dt = realDelta();
  if (std::fabs(mMomentum.x) > kMinMomentum || std::fabs(mMomentum.y) > kMinMomentum) {
    Vector2 offset = engine::ui::SpringDampen(mMomentum, kGlideDampen, dt);
    // The momentum has already been dampened above, so a finger that rests before lifting loses
    // its glide.
    if (mPressed) return;
    // Short presses glide further: a press of 0.1 s keeps 0.8 of the offset, one of 0.5 s or
    // longer keeps none.
    move(offset * MOVE_SCALE * (MAX_DELTA_TIME - mDeltaTime) / MAX_DELTA_TIME);
    engine::SceneObject* doll = mDoll.Get();
    // Past the bounds the spring takes over, and the much stronger dampening uses up the rest of
    // the momentum so that the glide does not work against it.
    if (doll && outOfBounds(doll->LocalPosition())) {
      dock();
      engine::ui::SpringDampen(mMomentum, kDockDampen, dt);
    }
  } else {
    mMomentum = {0, 0};
  }
}

void CameraRotate::LateTick() {
  // Not tied to the lock, so the motion started by SetTarget still reaches the rig.
  if (engine::SceneObject* doll = mDoll.Get())
    Owner().SetLocalRotation(engine::Quaternion::Euler(doll->LocalPosition()));
}

bool CameraRotate::outOfBounds(Vector3 e) const {
  // Yaw has no bounds. The edges themselves count as inside, and the negated form makes a NaN
  // angle count as outside.
  return !(e.x >= minRotateX && e.x <= maxRotateX && e.z >= minRotateZ && e.z <= maxRotateZ);
}

void CameraRotate::move(Vector2 delta) {
  engine::SceneObject* doll = mDoll.Get();
  if (doll == nullptr) return;
  Vector3 e = doll->LocalPosition();
  // Tested on the angles before the move: a drag of 100 pixels, scaled to 3 degrees, turns the rig
  // by 3 inside the bounds and by 1.5 outside. Either way the pitch stays within -4 plus or minus
  // 15.3, that is -19.3 to 11.3.
  if (outOfBounds(e)) delta = delta * SCALE_OUT_BOUNDS;
  float pitch =
      clamp(e.x + delta.y, mCenterX - LIMIT_SCALE * mHalfX, mCenterX + LIMIT_SCALE * mHalfX);
  float roll =
      clamp(e.z - delta.x, mCenterZ - LIMIT_SCALE * mHalfZ, mCenterZ + LIMIT_SCALE * mHalfZ);
  doll->SetLocalPosition({pitch, e.y, roll});
}

void CameraRotate::dock() {
  engine::SceneObject* doll = mDoll.Get();
  if (doll == nullptr) return;
  Vector3 e = doll->LocalPosition();
  if (!outOfBounds(e)) {
    engine::ui::SpringPosition::Begin(*doll, e, kDockInside);
    return;
  }
  // The nearest point of the bounds: a pitch of 8 springs back to 5, while an angle already inside
  // keeps its value.
  Vector3 inside{clamp(e.x, minRotateX, maxRotateX), e.y, clamp(e.z, minRotateZ, maxRotateZ)};
  engine::ui::SpringPosition::Begin(*doll, inside, kDockOutside);
}

// --- SceneCamera ---------------------------------------------------------------------------

void SceneCamera::OnFirstTick() {
  Owner().GetOrAddComponent<engine::ui::UIEventCamera>();
  auto* camera = GetComponent<engine::Camera>();
  if (camera == nullptr) {
    engine::Log::Warning("[SceneCamera.OnFirstTick] no camera on " + Owner().Name());
    return;
  }
  if (auto* free = camera->GetComponent<FreeCameraCtrl>()) engine::Destroy(free);
  engine::SceneObject* terrain = FindInScene("Terrain");
  if (terrain == nullptr) {
    engine::Log::Warning("[SceneCamera.OnFirstTick] no scene object Terrain; nothing to pan on");
    return;
  }
  // The engine has no terrain collider: the box below stands for the ground.
  auto* box = terrain->GetComponent<engine::BoxCollider>();
  // A box already on the terrain is reused, but its size and centre are overwritten. The height of
  // 0 makes it a flat sheet.
  if (box == nullptr) box = &terrain->AddComponent<engine::BoxCollider>();
  box->size = {256, 0, 256};
  box->center = {0, 0, 0};
  engine::ui::UIEventCamera::SetGenericEventHandler(terrain);
  engine::Handle<SceneCamera> self(this);
  auto& listener = engine::ui::UIEventListener::Get(*terrain);
  listener.onDrag = [self](engine::SceneObject& o, Vector2 delta) {
    if (SceneCamera* c = self.Get()) c->OnDragScene(o, delta);
  };
  listener.onPress = [self](engine::SceneObject& o, bool pressed) {
    if (SceneCamera* c = self.Get()) c->OnPressScene(o, pressed);
  };
}

// The toolkit can deliver events on the terrain through another event camera; a pan based on those
// would use the wrong view, so press and drag ignore them.
bool SceneCamera::fromOwnCamera() const {
  engine::Camera* current = engine::ui::UIEventCamera::CurrentCamera();
  return current != nullptr && current == GetComponent<engine::Camera>();
}

Vector3 SceneCamera::GetLastTouchedWorldPos() const {
  auto* camera = GetComponent<engine::Camera>();
  if (camera == nullptr) return {};
  engine::Ray ray = camera->ScreenPointToRay(engine::ui::UIEventCamera::LastTouchPosition());
  // Three points with y = 0 span the ground plane.
  engine::Plane ground({1, 0, 0}, {0, 0, 1}, {-1, 0, 0});
  float enter = 0;
  if (!ground.Raycast(ray, enter)) return {};
  return ray.GetPoint(enter);
}

void SceneCamera::pan() {
  Vector3 touched = GetLastTouchedWorldPos();
  // Moving by the difference puts the grabbed point back under the finger, so mDragPosStart stays
  // valid for the whole drag. Grabbed at (10, 0, 5) with the finger now over (12, 0, 5), the
  // camera moves by -2 in x. Both points lie on the ground, so the height does not change.
  Owner().SetPosition(Owner().Position() - (touched - mDragPosStart));
  OnSceneCameraPositionChanged.Raise();
}

void SceneCamera::OnPressScene(engine::SceneObject&, bool pressed) {
  if (!fromOwnCamera()) return;
  if (pressed) {
    mDragPosStart = GetLastTouchedWorldPos();
    return;
  }
  // The last pan needs the grabbed point, so it comes before the reset.
  pan();
  mDragPosStart = {0, 0, 0};
}

void SceneCamera::OnDragScene(engine::SceneObject&, Vector2) {
  if (!fromOwnCamera()) return;
  pan();
}

// --- Free flight ---------------------------------------------------------------------------

void FreeFlightControl::moveByKeys(float dt) {
  using engine::Key;
  using engine::Pointer;
  engine::SceneObject& o = Owner();
  float step = m_MoveSpeed * dt;
  Vector3 p = o.Position();
  if (Pointer::GetKey(Key::W)) p += o.Forward() * step;
  if (Pointer::GetKey(Key::S)) p -= o.Forward() * step;
  if (Pointer::GetKey(Key::D)) p += o.Right() * step;
  if (Pointer::GetKey(Key::A)) p -= o.Right() * step;
  if (Pointer::GetKey(Key::E)) p += o.Up() * step;
  if (Pointer::GetKey(Key::Q)) p -= o.Up() * step;
  o.SetPosition(p);
}

void FreeFlightControl::turn(Vector2 movement) {
  engine::SceneObject& o = Owner();
  // Pitch turns about the object's own right axis and yaw about the world's up axis, which keeps
  // the horizon level. The second step reads the rotation the first one set. A movement of 100
  // pixels turns by 0.4 degrees.
  o.SetRotation(engine::Quaternion::AngleAxis(-kTurnPerPixel * movement.y, o.Right()) *
                o.Rotation());
  o.SetRotation(engine::Quaternion::AngleAxis(kTurnPerPixel * movement.x, Vector3::Up()) *
                o.Rotation());
}

void FreeFlightControl::mouse(bool turns) {
  using engine::Pointer;
  // Starting from the pointer's place at the press makes the first movement zero instead of a jump
  // from the last use.
  if (Pointer::GetMouseButtonDown(1)) vScreenPos = Pointer::MousePosition();
  if (!Pointer::GetMouseButton(1)) return;
  Vector2 now = Pointer::MousePosition();
  if (turns) turn(now - vScreenPos);
  vScreenPos = now;
}

void FreeFlightControl::touch() {
  using engine::Pointer;
  if (Pointer::TouchCount() != 1) return;
  Vector2 p = Pointer::TouchPosition(0);
  if (!bTapDown) {
    bTapDown = true;
    vTapDownPos = p;
    vTapUpPos = p;
    fTapDownTime = static_cast<float>(engine::Clock::Time());
  }
  Vector2 movement = p - vTapUpPos;
  // While a finger is down this is its last known place; after the lift it is where the finger
  // left, which flyAndTap reads.
  vTapUpPos = p;
  // A finger 2 pixels right and 1 up from its start reaches the squared distance 5 and turns; 2
  // pixels right alone gives 4 and does not.
  if ((p - vTapDownPos).SqrMagnitude() >= kTapSqrDistance) turn(movement);
}

void FreeFlightControl::flyAndTap(float dt) {
  engine::SceneObject& o = Owner();
  auto* camera = GetComponent<engine::Camera>();
  if (bStartMove && camera != nullptr) {
    Vector3 direction = vTargetPos - o.Position();
    if (direction.SqrMagnitude() < 1) bStartMove = false;
    o.SetPosition(o.Position() + direction.Normalized() * m_MoveSpeed * dt);
  }
  // Judges a touch once, on the first tick with no finger down, from what touch() noted earlier;
  // bTapDown is then cleared for the next touch.
  if (engine::Pointer::TouchCount() != 0 || !bTapDown) return;
  float held = static_cast<float>(engine::Clock::Time()) - fTapDownTime;
  if (camera != nullptr && (vTapUpPos - vTapDownPos).SqrMagnitude() < kTapSqrDistance &&
      held < kTapTime) {
    engine::RaycastHit hit;
    if (engine::RaycastColliders(camera->ScreenPointToRay(vTapUpPos), hit))
      vTargetPos = {hit.point.x, o.Position().y, hit.point.z};
  }
  bTapDown = false;
}

// The order matters: touch() must note the finger before flyAndTap decides whether a touch has
// ended.
void FreeCameraCtrl::Tick() {
  if (GetComponent<engine::Camera>() == nullptr) return;
  float dt = static_cast<float>(engine::Clock::DeltaTime());
  moveByKeys(dt);
  mouse(true);
  touch();
  flyAndTap(dt);
}

void FreeSceneObjectCtrl::Tick() {
  float dt = static_cast<float>(engine::Clock::DeltaTime());
  moveByKeys(dt);
  // The mouse does not turn the object here, though its place is still noted; one finger turns it
  // as it does the camera.
  mouse(false);
  touch();
  flyAndTap(dt);
  engine::SceneObject* camera = FindInScene("SCamera");
  if (camera == nullptr) {
    if (!mNoCameraLogged)
      engine::Log::Warning("[FreeSceneObjectCtrl.Tick] no scene object SCamera to follow");
    mNoCameraLogged = true;
    return;
  }
  // Uses the camera's own view direction, so the object stays in the middle of the view however
  // the camera is turned.
  camera->SetPosition(Owner().Position() - camera->Forward() * kCameraDistance);
}

void FreeSceneObjectCtrl::OnContactEnter(const engine::Contact&) {
  engine::Log::Error("[FreeSceneObjectCtrl.OnContactEnter] enter");
}

void FreeSceneObjectCtrl::OnContactExit(const engine::Contact&) {
  engine::Log::Error("[FreeSceneObjectCtrl.OnContactExit] exit");
}
