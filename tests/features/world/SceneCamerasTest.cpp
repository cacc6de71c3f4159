/*
 * Tests the camera controls by feeding them touches, keys and mouse input and running frames, then
 * reading back positions, angles and springs. CameraRotate turns a rig by way of a helper object
 * whose local position stores the angles; SceneCamera drags the view over the ground; the
 * free-flight controls move a camera or a body from raw pointer state. Components do their setup
 * in their first frame, so the fixtures run one before input is sent or leave that to the test.
 * All share global engine state, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Pointer.h"
#include "engine/Ray.h"
#include "engine/Render.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/UIEventCamera.h"
#include "engine/ui/UIEventListener.h"
#include "features/world/SceneCameras.h"
#include "ui/View.h"

namespace scene_cameras_test {

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Compares component by component, not by distance. A failure is reported at these lines, not at
// the caller's. Checks on springs pass a wider tolerance, since a spring only approaches its
// target.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// --- CameraRotate --------------------------------------------------------------------------

// A rig "camera_rotater", the drag surface "m_sphere_collider" and a main camera with a
// free-flight control; one frame has run.
class CameraRotateTest : public ::testing::Test {
 protected:
  // The rotate component isn't added here but in Start, so a test can choose the rig's starting
  // angles and can rely on the sphere and camera already existing.
  void SetUp() override {
    engine::Resets::ResetAll();
    mainCamera = engine::SceneObject::Create("Main Camera");
    mainCamera->AddComponent<engine::Camera>().isMainCamera = true;
    free = &mainCamera->AddComponent<FreeCameraCtrl>();
    sphere = engine::SceneObject::Create("m_sphere_collider");
    rig = engine::SceneObject::Create("camera_rotater");
  }
  void TearDown() override { engine::Resets::ResetAll(); }
  CameraRotate& Start(Vector3 euler = {}) {
    // Angles are set before the component's first frame, because that is when it reads them into
    // the doll.
    rig->SetLocalEulerAngles(euler);
    rotate = &rig->AddComponent<CameraRotate>();
    engine::Engine::RunFrame();
    return *rotate;
  }
  // Press and Drag go through the sphere's listener, so they also prove that CameraRotate hooked
  // itself up to it.
  void Press(bool pressed) { engine::ui::UIEventListener::Get(*sphere).Press(pressed); }
  void Drag(Vector2 delta) { engine::ui::UIEventListener::Get(*sphere).Drag(delta); }
  // The doll's local position is used as a triple of degrees: x pitch, y yaw, z roll. This lets a
  // position spring animate angles.
  Vector3 Angles() const { return rotate->mDoll->LocalPosition(); }

  engine::SceneObject* mainCamera = nullptr;
  engine::SceneObject* sphere = nullptr;
  engine::SceneObject* rig = nullptr;
  FreeCameraCtrl* free = nullptr;
  CameraRotate* rotate = nullptr;
};

TEST_F(CameraRotateTest, StartMakesTheDollFromTheRigsAnglesAndStopsTheFreeCamera) {
  auto& r = Start({-10, 30, 350});
  ASSERT_NE(r.mDoll.Get(), nullptr);
  EXPECT_EQ(r.mDoll->Parent(), sphere);
  EXPECT_EQ(r.mDoll->Name(), "doll");
  // 350 is stored as -10: angles are brought to signed form so they can be compared with bounds
  // around zero.
  ExpectNear(Angles(), {-10, 30, -10});
  EXPECT_FALSE(free->Enabled());
  EXPECT_FALSE(r.mLock);
  // Centre and half width give the free ranges: pitch -4 ± 9 is -13 to 5, roll -2.75 ± 11.75 is
  // -14.5 to 9.
  EXPECT_FLOAT_EQ(r.CenterX(), -4);
  EXPECT_FLOAT_EQ(r.HalfX(), 9);
  EXPECT_FLOAT_EQ(r.CenterZ(), -2.75f);
  EXPECT_FLOAT_EQ(r.HalfZ(), 11.75f);
  // The rig takes the doll's angles after every frame.
  engine::Engine::RunFrame();
  EXPECT_EQ(rig->LocalRotation(), Quaternion::Euler(-10, 30, -10));
}

TEST_F(CameraRotateTest, ADragPastTheBoundsGoesAtHalfRateStopsAtTheLimitAndSpringsBack) {
  Start();
  Press(true);
  Drag({0, 100});  // the first drag of a press is ignored
  EXPECT_FLOAT_EQ(Angles().x, 0);
  // 100 pixels are 3 degrees inside the bounds (pitch up to 5), 1.5 outside, up to 11.3.
  const float pitch[] = {3, 6, 7.5f, 9, 10.5f, 11.3f, 11.3f};
  for (float expected : pitch) {
    Drag({0, 100});
    EXPECT_NEAR(Angles().x, expected, 1e-4) << expected;
  }
  Press(false);
  engine::Engine::RunFrame();
  auto* spring = rotate->mDoll->GetComponent<engine::ui::SpringPosition>();
  ASSERT_NE(spring, nullptr);
  EXPECT_TRUE(spring->Enabled());
  // The spring aims at the bound that was passed, 5, and not at the centre or the starting angle.
  ExpectNear(spring->target, {5, 0, 0});
  EXPECT_FLOAT_EQ(spring->strength, 5);
  engine::Engine::RunFrames(300);
  ExpectNear(Angles(), {5, 0, 0}, 0.02f);
  EXPECT_EQ(rig->LocalRotation(), Quaternion::Euler(Angles()));
}

TEST_F(CameraRotateTest, RollFollowsTheDragAgainstItsDirectionUpToItsOwnLimit) {
  Start();
  Press(true);
  Drag({100, 0});
  // The same rule with the sign turned: full steps of 3 until -15 lies past the bound of -14.5,
  // then 1.5 a drag. The stop is -2.75 - 1.7 * 11.75 = -22.725.
  const float roll[] = {-3, -6, -9, -12, -15, -16.5f, -18, -19.5f, -21, -22.5f, -22.725f};
  for (float expected : roll) {
    Drag({100, 0});
    EXPECT_NEAR(Angles().z, expected, 1e-4) << expected;
  }
}

TEST_F(CameraRotateTest, TheFirstDragOfEveryPressIsIgnoredAndMarksTheTouch) {
  Start();
  Press(true);
  // Set to another value first, so that the change made by the ignored drag can be seen.
  engine::ui::UIEventCamera::CurrentTouch().clickNotification =
      engine::ui::UIEventCamera::ClickNotification::Always;
  Drag({0, 10});
  EXPECT_EQ(engine::ui::UIEventCamera::CurrentTouch().clickNotification,
            engine::ui::UIEventCamera::ClickNotification::BasedOnDelta);
  EXPECT_FLOAT_EQ(Angles().x, 0);
  Drag({0, 10});
  EXPECT_NEAR(Angles().x, 0.3f, 1e-5);
  Press(false);
  // A new press arms the ignore rule again: without that the next drag would bring the pitch to
  // 0.6.
  Press(true);
  Drag({0, 10});
  EXPECT_NEAR(Angles().x, 0.3f, 1e-5);
}

TEST_F(CameraRotateTest, APressWhileLockedChangesNothing) {
  auto& r = Start();
  r.LockRotate();
  Press(true);
  EXPECT_FALSE(r.mPressed);
  Drag({0, 50});
  // Two drags are needed: the first of a press would be ignored even without the lock.
  Drag({0, 50});
  EXPECT_FLOAT_EQ(Angles().x, 0);
  EXPECT_EQ(r.mMomentum, Vector2(0, 0));
  r.UnlockRotate();
  Press(true);
  EXPECT_TRUE(r.mPressed);
}

TEST_F(CameraRotateTest, TheViewLocksOnlyTheRigNamedCameraRotater) {
  auto& r = Start();
  auto* other = engine::SceneObject::Create("other_rig");
  auto& o = other->AddComponent<CameraRotate>();
  engine::Engine::RunFrame();
  // Both rigs carry the same component, so this shows that the view picks its rig by object name.
  ui::View::LockMainSceneRotate();
  EXPECT_TRUE(r.mLock);
  EXPECT_FALSE(o.mLock);
  ui::View::UnlockMainSceneRotate();
  EXPECT_FALSE(r.mLock);
}

TEST_F(CameraRotateTest, AHoldOfHalfASecondLeavesNoGlide) {
  Start();
  Press(true);
  Drag({0, 20});
  Drag({0, 20});
  float before = Angles().x;
  for (int i = 0; i < 18; ++i) engine::Engine::RunFrame();  // 0.6 s pressed: no glide yet
  EXPECT_FLOAT_EQ(Angles().x, before);
  Press(false);
  // The press time is capped at 0.5 s although 0.6 s went by. At the cap the glide factor is 0, so
  // momentum left from the drags moves nothing.
  EXPECT_FLOAT_EQ(rotate->mDeltaTime, 0.5f);
  engine::Engine::RunFrames(5);
  EXPECT_FLOAT_EQ(Angles().x, before);
}

TEST_F(CameraRotateTest, AFlickGlidesWithNinetyPercentOfTheDampenedOffset) {
  Start();
  Press(true);
  Drag({0, 20});
  Drag({0, 20});  // 0.6 degrees; momentum 0.67 * 20
  Press(false);   // at once: the press counts as 0.05 s
  EXPECT_FLOAT_EQ(rotate->mDeltaTime, 0.05f);
  // A copy taken before the frame, so the test can work out the dampened offset by itself from the
  // same starting momentum.
  Vector2 momentum = rotate->mMomentum;
  EXPECT_NEAR(momentum.y, 13.4f, 1e-4);
  Vector2 offset = engine::ui::SpringDampen(momentum, 0.01f, 1.0f / 30);
  engine::Engine::RunFrame();
  // 0.03 is degrees per pixel. The 0.9 fits 1 - 0.05 / 0.5: the shorter the press, the more of the
  // glide remains.
  EXPECT_NEAR(Angles().x, 0.6f + offset.y * 0.03f * 0.9f, 1e-4);
}

TEST_F(CameraRotateTest, MomentumIsCappedAtThirtyInLength) {
  auto& r = Start();
  Press(true);
  Drag({0, 1});
  Drag({100, 100});
  // (100, 100) * 0.67 is about 94.8 long. The vector is shortened as a whole, so both parts stay
  // equal at about 21.2; capping them one by one at 30 would give a length of 42.4.
  EXPECT_NEAR(r.mMomentum.Magnitude(), 30, 1e-3);
  EXPECT_NEAR(r.mMomentum.x, r.mMomentum.y, 1e-4);
}

TEST_F(CameraRotateTest, SetTargetSpringsPitchAndRollKeepsYawAndLocks) {
  auto& r = Start({0, 40, 0});
  r.SetTarget({3, 99, -4});
  EXPECT_TRUE(r.mLock);
  auto* spring = r.mDoll->GetComponent<engine::ui::SpringPosition>();
  ASSERT_NE(spring, nullptr);
  // The 99 passed as yaw is dropped in favour of the current 40. Strength is 10 here, against 5
  // for the spring back from a drag.
  ExpectNear(spring->target, {3, 40, -4});
  EXPECT_FLOAT_EQ(spring->strength, 10);
  engine::Engine::RunFrames(200);
  ExpectNear(Angles(), {3, 40, -4}, 0.02f);
}

// Stands outside the fixture because that would create the sphere and main camera. It therefore
// resets the engine itself, and makes the recorder after the reset so the subscription survives.
TEST(CameraRotateAloneTest, ARigWithoutItsSceneObjectsSaysSoAndStillTurns) {
  engine::Resets::ResetAll();
  engine::LogRecorder log;
  auto* rig = engine::SceneObject::Create("rig");
  auto& r = rig->AddComponent<CameraRotate>();
  engine::Engine::RunFrame();
  EXPECT_TRUE(log.Contains("[CameraRotate.OnFirstTick] no scene object m_sphere_collider"));
  ASSERT_NE(r.mDoll.Get(), nullptr);
  r.SetTarget({2, 0, 1});
  engine::Engine::RunFrames(200);
  EXPECT_EQ(rig->LocalRotation(), Quaternion::Euler(r.mDoll->LocalPosition()));
  ExpectNear(r.mDoll->LocalPosition(), {2, 0, 1}, 0.02f);
  engine::Resets::ResetAll();
}

// --- SceneCamera ---------------------------------------------------------------------------

// A camera 10 above (2, 0, 3) looking straight down, a free-flight control on it, the ground
// object "Terrain"; one frame has run.
class SceneCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    terrain = engine::SceneObject::Create("Terrain");
    cam = engine::SceneObject::Create("cam");
    cam->SetPosition({2, 10, 3});
    cam->SetEulerAngles({90, 0, 0});
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<FreeCameraCtrl>();
    scene = &cam->AddComponent<SceneCamera>();
    // Counts position reports, which the tests use to tell a handled event from an ignored one.
    scene->OnSceneCameraPositionChanged.Add([this] { ++moved; });
    engine::Engine::RunFrame();
    // Fetched after the frame because SceneCamera adds the event camera itself during its first
    // tick.
    events = cam->GetComponent<engine::ui::UIEventCamera>();
  }
  void TearDown() override { engine::Resets::ResetAll(); }

  // Screen points for a 1280 by 720 view, with y growing upwards: the middle and the middle of the
  // top edge.
  static constexpr Vector2 kCentre{640, 360};
  static constexpr Vector2 kTop{640, 720};
  // How far the top of the screen reaches on the ground from 10 up with a 60-degree view.
  static float TopReach() { return 10 * std::tan(30 * engine::Mathf::Deg2Rad); }

  engine::SceneObject* terrain = nullptr;
  engine::SceneObject* cam = nullptr;
  SceneCamera* scene = nullptr;
  engine::ui::UIEventCamera* events = nullptr;
  int moved = 0;
};

TEST_F(SceneCameraTest, StartMakesTheTerrainTheDragSurface) {
  ASSERT_NE(events, nullptr);
  ExpectNear(cam->Forward(), {0, -1, 0});
  EXPECT_EQ(cam->GetComponent<FreeCameraCtrl>(), nullptr);
  auto* box = terrain->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // The box is flat, with no height, so touches land on the ground plane y = 0.
  EXPECT_EQ(box->size, Vector3(256, 0, 256));
  EXPECT_EQ(box->center, Vector3(0, 0, 0));
  EXPECT_EQ(engine::ui::UIEventCamera::GenericEventHandler(), terrain);
}

TEST_F(SceneCameraTest, ADragKeepsTheGrabbedGroundPointUnderTheFinger) {
  events->Press(*terrain, true, kCentre);
  // The centre ray goes straight down from (2, 10, 3), so it meets the ground right below the
  // camera.
  ExpectNear(scene->mDragPosStart, {2, 0, 3});
  Vector3 up = cam->Up();
  events->Drag(*terrain, {0, 360}, kTop);
  // With the camera looking down, its up axis lies level, so the move back by about 5.77 keeps the
  // height at 10. The start point needn't be updated, as the same ground point is under the finger
  // again.
  ExpectNear(cam->Position(), Vector3(2, 10, 3) - up * TopReach());
  EXPECT_EQ(moved, 1);
  ExpectNear(scene->mDragPosStart, {2, 0, 3});  // not moved on by the drag
  // Released where the drag left it: the grabbed point is under the finger, nothing moves.
  events->Press(*terrain, false, kTop);
  ExpectNear(cam->Position(), Vector3(2, 10, 3) - up * TopReach());
  // The release is reported as a change too, even though the position stays the same.
  EXPECT_EQ(moved, 2);
  ExpectNear(scene->mDragPosStart, {0, 0, 0});
}

TEST_F(SceneCameraTest, EventsOfAnotherEventCameraAreIgnored) {
  auto* other = engine::SceneObject::Create("other");
  other->AddComponent<engine::Camera>();
  auto& otherEvents = other->AddComponent<engine::ui::UIEventCamera>();
  // A marker no touch in this test would produce: a handled press would replace it and a handled
  // release would set it to zero.
  scene->mDragPosStart = {7, 0, 7};
  otherEvents.Press(*terrain, true, kCentre);
  otherEvents.Drag(*terrain, {0, 100}, kTop);
  otherEvents.Press(*terrain, false, kTop);
  ExpectNear(scene->mDragPosStart, {7, 0, 7});
  ExpectNear(cam->Position(), {2, 10, 3});
  EXPECT_EQ(moved, 0);
  // Outside any report there is no current camera either.
  scene->OnPressScene(*terrain, true);
  ExpectNear(scene->mDragPosStart, {7, 0, 7});
}

TEST_F(SceneCameraTest, TheTerrainHearsTouchesOnOtherObjectsOnce) {
  auto* rock = engine::SceneObject::Create("rock");
  int rockPresses = 0;
  engine::ui::UIEventListener::Get(*rock).onPress = [&](engine::SceneObject&, bool) {
    ++rockPresses;
  };
  // The rock's own listener gets the press as usual; the terrain gets it as well because it is the
  // generic handler.
  events->Press(*rock, true, kCentre);
  EXPECT_EQ(rockPresses, 1);
  ExpectNear(scene->mDragPosStart, {2, 0, 3});
  events->Drag(*terrain, {0, 1}, kTop);
  EXPECT_EQ(moved, 1);  // the terrain is the touched object and the handler: heard once
}

TEST_F(SceneCameraTest, ATouchWhoseRayMissesTheGroundCountsAsTheOrigin) {
  cam->SetEulerAngles({-90, 0, 0});  // looking up
  scene->mDragPosStart = {7, 0, 7};
  events->Press(*terrain, true, kCentre);
  // The miss overwrites the marker with zero rather than keeping the previous start point.
  ExpectNear(scene->mDragPosStart, {0, 0, 0});
  EXPECT_EQ(scene->GetLastTouchedWorldPos(), Vector3(0, 0, 0));
}

TEST(SceneCameraAloneTest, WithoutACameraOrATerrainItSaysSoAndDoesNothing) {
  engine::Resets::ResetAll();
  engine::LogRecorder log;
  // Two objects, one for each missing piece: a has no camera, b has a camera but finds no Terrain.
  auto* a = engine::SceneObject::Create("a");
  a->AddComponent<SceneCamera>();
  auto* b = engine::SceneObject::Create("b");
  b->AddComponent<engine::Camera>();
  b->AddComponent<SceneCamera>();
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(log.Contains("[SceneCamera.OnFirstTick] no camera on a"));
  EXPECT_TRUE(log.Contains("[SceneCamera.OnFirstTick] no scene object Terrain"));
  EXPECT_NE(a->GetComponent<engine::ui::UIEventCamera>(), nullptr);
  EXPECT_EQ(engine::ui::UIEventCamera::GenericEventHandler(), nullptr);
  engine::Resets::ResetAll();
}

// --- Free flight ---------------------------------------------------------------------------

// A camera 10 above the origin looking straight down over a ground box; one frame has run.
class FreeCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    auto* ground = engine::SceneObject::Create("ground");
    // The ground gives tap rays something to hit; its top face is at y = 0.1.
    ground->AddComponent<engine::BoxCollider>().size = {100, 0.2f, 100};
    cam = engine::SceneObject::Create("cam");
    cam->SetPosition({0, 10, 0});
    cam->SetEulerAngles({90, 0, 0});
    cam->AddComponent<engine::Camera>();
    ctrl = &cam->AddComponent<FreeCameraCtrl>();
    engine::Engine::RunFrame();
  }
  void TearDown() override { engine::Resets::ResetAll(); }
  // One frame with these fingers down.
  static void Touch(std::vector<Vector2> fingers) {
    // Replaces the whole set of fingers, which stays down until the next call; an empty list lifts
    // them all.
    engine::Pointer::SetTouches(std::move(fingers));
    engine::Engine::RunFrame();
  }

  engine::SceneObject* cam = nullptr;
  FreeCameraCtrl* ctrl = nullptr;
};

TEST_F(FreeCameraTest, HeldKeysFlyAlongTheCamerasOwnAxes) {
  using engine::Key;
  struct Row {
    Key key;
    // A plain function pointer is enough, as the lambdas below capture nothing and convert to it.
    // Taking the axis from the camera matters because it looks down: W lowers it instead of moving
    // it level.
    Vector3 (*axis)(const engine::SceneObject&);
    float sign;
  };
  auto fwd = [](const engine::SceneObject& o) { return o.Forward(); };
  auto right = [](const engine::SceneObject& o) { return o.Right(); };
  auto up = [](const engine::SceneObject& o) { return o.Up(); };
  const Row rows[] = {{Key::W, fwd, 1},    {Key::S, fwd, -1}, {Key::D, right, 1},
                      {Key::A, right, -1}, {Key::E, up, 1},   {Key::Q, up, -1}};
  for (const Row& row : rows) {
    // Back to the start for each key, and the key is released after its frame, so moves don't add
    // up.
    cam->SetPosition({0, 10, 0});
    engine::Pointer::SetKey(row.key, true);
    engine::Engine::RunFrame();  // 1/30 s at 15 units a second
    engine::Pointer::SetKey(row.key, false);
    ExpectNear(cam->Position(), Vector3(0, 10, 0) + row.axis(*cam) * (0.5f * row.sign));
  }
}

TEST_F(FreeCameraTest, WithoutACameraNothingMoves) {
  // A second object beside the fixture's camera: it has the control but no Camera component.
  auto* o = engine::SceneObject::Create("plain");
  o->AddComponent<FreeCameraCtrl>();
  engine::Pointer::SetKey(engine::Key::W, true);
  engine::Engine::RunFrame();
  EXPECT_EQ(o->Position(), Vector3(0, 0, 0));
}

TEST_F(FreeCameraTest, TheRightButtonTurnsByThePointersMovement) {
  cam->SetEulerAngles({0, 0, 0});
  engine::Pointer::SetMousePosition({100, 100});
  engine::Pointer::SetMouseButton(1, true);
  // This first frame must not turn the view, or the jump from wherever the pointer was before
  // would count as movement.
  engine::Engine::RunFrame();  // goes down: notes the pointer
  EXPECT_EQ(cam->Rotation(), Quaternion::Identity());
  engine::Pointer::SetMousePosition({150, 80});
  engine::Engine::RunFrame();
  Vector3 e = cam->EulerAngles();
  EXPECT_NEAR(e.x, 0.08f, 1e-4);  // -0.004 x -20 about its right axis
  EXPECT_NEAR(e.y, 0.2f, 1e-4);   // 0.004 x 50 about the world's up
  engine::Engine::RunFrame();     // no movement since the last note
  EXPECT_NEAR(cam->EulerAngles().y, 0.2f, 1e-4);
}

TEST_F(FreeCameraTest, ATouchUnderRootFivePixelsNeverTurnsAndAQuickReleaseIsATap) {
  Quaternion before = cam->Rotation();
  // A marker: a tap overwrites it, so the tests below can also prove that no tap happened.
  ctrl->vTargetPos = {50, 50, 50};
  // Movement is measured from where the touch began, giving squared distances 2, 4 and 1, all
  // under 5. Measured from the previous frame, the last step from (640, 362) to (639, 360) would
  // be 5 and would count as a move.
  for (Vector2 p : {Vector2{640, 360}, Vector2{641, 361}, Vector2{640, 362}, Vector2{639, 360}})
    Touch({p});
  EXPECT_EQ(cam->Rotation(), before);
  EXPECT_TRUE(ctrl->bTapDown);
  Touch({});
  EXPECT_FALSE(ctrl->bTapDown);
  // Straight below the camera, at the camera's height.
  ExpectNear(ctrl->vTargetPos, {0, 10, 0}, 0.05f);
  EXPECT_FALSE(ctrl->bStartMove);  // a tap picks the point; it starts no flight
}

TEST_F(FreeCameraTest, ATouchHeldHalfASecondIsNoTap) {
  ctrl->vTargetPos = {50, 50, 50};
  // 16 frames of 1/30 s pass the half-second limit for a tap, though the finger never moves.
  for (int i = 0; i < 16; ++i) Touch({{640, 360}});  // 0.53 s
  Touch({});
  ExpectNear(ctrl->vTargetPos, {50, 50, 50});
}

TEST_F(FreeCameraTest, ATouchThatMovedTurnsAndIsNoTap) {
  ctrl->vTargetPos = {50, 50, 50};
  Quaternion before = cam->Rotation();
  Touch({{640, 360}});
  Touch({{641, 362}});  // squared distance 5: from here on it turns by each frame's movement
  Touch({{691, 362}});  // 50 pixels: 0.2 degrees about the world's up
  // The bound lies a little under the 0.2 degrees (50 * 0.004) the last drag gives.
  EXPECT_GT(Quaternion::Angle(before, cam->Rotation()), 0.15f);
  Touch({});
  ExpectNear(ctrl->vTargetPos, {50, 50, 50});
}

TEST_F(FreeCameraTest, TwoFingersNeitherTurnNorTap) {
  Quaternion before = cam->Rotation();
  Touch({{640, 360}, {900, 100}});
  // The first finger moves by (60, 40), far beyond what would turn the view if it were alone.
  Touch({{700, 400}, {900, 100}});
  EXPECT_EQ(cam->Rotation(), before);
  EXPECT_FALSE(ctrl->bTapDown);
}

TEST_F(FreeCameraTest, AFlightGoesToItsTargetAndEndsWithinOneUnit) {
  ctrl->vTargetPos = {10, 10, 0};
  ctrl->bStartMove = true;
  int frames = 0;
  // The limit of 100 keeps a flight that never ends from hanging the test; it would fail below
  // instead.
  while (ctrl->bStartMove && frames < 100) {
    engine::Engine::RunFrame();
    ++frames;
  }
  EXPECT_FALSE(ctrl->bStartMove);
  EXPECT_LT(Vector3::Distance(cam->Position(), {10, 10, 0}), 1.0f);
  EXPECT_EQ(frames, 20);  // 0.5 a frame: within 1 after 19 frames, which still moves once
}

// Fixture for the control that flies its own object while a separate camera follows. The control
// isn't given the camera; it finds it by the name SCamera.
class FreeSceneObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    body = engine::SceneObject::Create("body");
    follower = engine::SceneObject::Create("SCamera");
    follower->SetEulerAngles({30, 0, 0});
    ctrl = &body->AddComponent<FreeSceneObjectCtrl>();
    // Held in an optional so that SetUp decides when it starts and TearDown can end it ahead of
    // the engine reset.
    recorder.emplace();  // after the reset, which would drop its subscription
  }
  void TearDown() override {
    recorder.reset();
    engine::Resets::ResetAll();
  }
  engine::SceneObject* body = nullptr;
  engine::SceneObject* follower = nullptr;
  FreeSceneObjectCtrl* ctrl = nullptr;
  std::optional<engine::LogRecorder> recorder;
};

TEST_F(FreeSceneObjectTest, ItFliesItsObjectAndKeepsTheCameraFiveUnitsBehind) {
  engine::Engine::RunFrame();
  // Behind is taken along the camera's own view direction, pitched by 30 degrees, not along the
  // body's axes.
  ExpectNear(follower->Position(), Vector3(0, 0, 0) - follower->Forward() * 5);
  engine::Pointer::SetKey(engine::Key::D, true);
  engine::Engine::RunFrame();
  ExpectNear(body->Position(), {0.5f, 0, 0});
  ExpectNear(follower->Position(), Vector3(0.5f, 0, 0) - follower->Forward() * 5);
  // The expected 30 goes through the same quaternion conversion, so the exact comparison isn't
  // upset by rounding.
  EXPECT_EQ(follower->EulerAngles().x, Quaternion::Euler(30, 0, 0).EulerAngles().x);
}

TEST_F(FreeSceneObjectTest, TheRightButtonOnlyNotesThePointer) {
  engine::Pointer::SetMousePosition({100, 100});
  engine::Pointer::SetMouseButton(1, true);
  engine::Engine::RunFrame();
  engine::Pointer::SetMousePosition({300, 10});
  engine::Engine::RunFrame();
  // Unlike the free camera, this control leaves the rotation alone, even for a pointer move of 200
  // by 90 pixels.
  EXPECT_EQ(body->Rotation(), Quaternion::Identity());
  EXPECT_EQ(ctrl->vScreenPos, Vector2(300, 10));
}

TEST_F(FreeSceneObjectTest, ContactsAreLoggedAndAMissingCameraOnce) {
  engine::Contact contact;
  ctrl->OnContactEnter(contact);
  ctrl->OnContactExit(contact);
  EXPECT_TRUE(
      recorder->Contains(engine::LogKind::Error, "[FreeSceneObjectCtrl.OnContactEnter] enter"));
  EXPECT_TRUE(
      recorder->Contains(engine::LogKind::Error, "[FreeSceneObjectCtrl.OnContactExit] exit"));
  follower->Destroy();
  // Three frames without the camera must yield one line, so the error can't fill the log while the
  // object is gone.
  engine::Engine::RunFrames(3);
  int lines = 0;
  for (const auto& e : recorder->Entries())
    if (e.message == "[FreeSceneObjectCtrl.Tick] no scene object SCamera to follow") ++lines;
  EXPECT_EQ(lines, 1);
}

}  // namespace

}  // namespace scene_cameras_test
