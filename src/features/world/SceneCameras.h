#pragma once
// Touch-driven cameras for looking at a scene. Scenes and object templates may carry them; the
// program never creates them (the game's own views are the map manager's top-down camera and
// the battle camera).
//
// CameraRotate (on a camera rig): drags on the scene object "m_sphere_collider" tilt the rig
//   (pitch and roll) within fixed bounds; a drag may pull up to LIMIT_SCALE half-spans past the
//   centre at half rate, a release glides on with the drag's momentum and springs back into the
//   bounds. The angles live in the local position of the helper object "doll" (x pitch, y yaw,
//   z roll) so that a SpringPosition can animate them; LateTick turns the rig to them. The rig
//   on "camera_rotater" follows ui::View's lock and unlock.
// SceneCamera (on a camera): drags on the scene object "Terrain" pan the camera over the ground
//   plane so that the grabbed ground point stays under the finger.
// FreeCameraCtrl and FreeSceneObjectCtrl: free flight for inspecting a scene (held keys w, s, a,
//   d, q, e; the right mouse button and one finger turn; a short tap picks a point to fly to).
//   FreeSceneObjectCtrl flies its own object and keeps the object "SCamera" 5 units behind it.
//
// Presses and drags arrive through the widget toolkit's event listeners (engine/ui); the keys,
// mouse and fingers through engine::Pointer. A scene object one of them looks for and does not
// find is logged once and the step that needs it does nothing.
//
// Main thread only.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Physics.h"

class CameraRotate : public engine::Component {
 public:
  static constexpr float minRotateX = -13.0f;
  static constexpr float maxRotateX = 5.0f;
  static constexpr float minRotateZ = -14.5f;
  static constexpr float maxRotateZ = 9.0f;
  static constexpr float LIMIT_SCALE = 1.7f;
  static constexpr float SCALE_OUT_BOUNDS = 0.5f;
  static constexpr float MOVE_SCALE = 0.03f;
  static constexpr float MAX_MOMENTUM = 30.0f;
  static constexpr float MIN_DELTA_TIME = 0.05f;
  static constexpr float MAX_DELTA_TIME = 0.5f;
  // Spring strengths: the glide's dampening, the dock inside and outside the bounds, SetTarget.
  static constexpr float kGlideDampen = 0.01f;
  static constexpr float kDockDampen = 15.0f;
  static constexpr float kDockInside = 2.0f;
  static constexpr float kDockOutside = 5.0f;
  static constexpr float kTargetStrength = 10.0f;
  // The momentum below which the glide has ended (per component).
  static constexpr float kMinMomentum = 0.1f;

  engine::Vector2 mMomentum;
  bool mPressed = false;
  bool mLock = false;
  bool mFirstDrag = true;
  float mPressTime = 0;
  float mDeltaTime = 0;
  engine::Handle<engine::SceneObject> mDoll;

  void LockRotate() { mLock = true; }
  void UnlockRotate() { mLock = false; }
  // Springs to the pitch x and roll z of targetEuler (yaw kept) with strength 10 and locks.
  void SetTarget(engine::Vector3 targetEuler);

  void OnPressTerrain(engine::SceneObject& obj, bool pressed);
  void OnDragTerrain(engine::SceneObject& obj, engine::Vector2 delta);

  template <class T>
  static T clamp(T value, T min, T max) {
    if (value < min) return min;
    if (max < value) return max;
    return value;
  }

  // The bounds as centre and half-span (set at the first tick).
  float CenterX() const { return mCenterX; }
  float HalfX() const { return mHalfX; }
  float CenterZ() const { return mCenterZ; }
  float HalfZ() const { return mHalfZ; }

 protected:
  void OnCreated() override;
  void OnFirstTick() override;
  void Tick() override;
  void LateTick() override;
  void OnDestroyed() override;

 private:
  bool outOfBounds(engine::Vector3 euler) const;
  void move(engine::Vector2 delta);
  void dock();
  float realDelta();

  float mCenterX = 0, mHalfX = 0, mCenterZ = 0, mHalfZ = 0;
  double mLastReal = 0;
  engine::Event<bool>::Token mLockToken = 0;
};

class SceneCamera : public engine::Component {
 public:
  using VoidDelegate = std::function<void()>;
  // Raised after each pan.
  engine::Event<> OnSceneCameraPositionChanged{"SceneCamera.OnSceneCameraPositionChanged"};
  engine::Vector3 mDragPosStart;

  // Where the ray from this camera through the toolkit's last touch meets the ground plane
  // y = 0; (0, 0, 0) when it does not (or there is no camera).
  engine::Vector3 GetLastTouchedWorldPos() const;

  void OnPressScene(engine::SceneObject& obj, bool pressed);
  void OnDragScene(engine::SceneObject& obj, engine::Vector2 delta);

 protected:
  void OnFirstTick() override;

 private:
  bool fromOwnCamera() const;
  void pan();
};

// The fields and steps the two free-flight controls share.
class FreeFlightControl : public engine::Component {
 public:
  // Turning per pixel of pointer or finger movement (degrees).
  static constexpr float kTurnPerPixel = 0.004f;
  // A touch moves when it lies at least sqrt(5) pixels from where it went down.
  static constexpr float kTapSqrDistance = 5.0f;
  static constexpr float kTapTime = 0.5f;

  float m_MoveSpeed = 15.0f;
  engine::Vector2 vScreenPos;
  engine::Vector3 vTargetPos;
  bool bStartMove = false;
  engine::Vector2 vTapDownPos;
  engine::Vector2 vTapUpPos;
  bool bTapDown = false;
  float fTapDownTime = 0;

 protected:
  void moveByKeys(float dt);
  void turn(engine::Vector2 movement);
  // The right mouse button: notes the pointer and, when turns, turns by its movement.
  void mouse(bool turns);
  // One finger: notes where it went down and where it is, and turns once it moved.
  void touch();
  // The flight to vTargetPos and the tap on release, both through the object's camera.
  void flyAndTap(float dt);
};

class FreeCameraCtrl : public FreeFlightControl {
 protected:
  void Tick() override;
};

class FreeSceneObjectCtrl : public FreeFlightControl, public engine::ContactReceiver {
 public:
  static constexpr float kCameraDistance = 5.0f;

  void OnContactEnter(const engine::Contact& contact) override;
  void OnContactExit(const engine::Contact& contact) override;

 protected:
  void Tick() override;

 private:
  bool mNoCameraLogged = false;
};
