#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "audio/AudioTestEnv.h"
#include "audio/EarTrigger.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/TextTables.h"
#include "engine/Gestures.h"
#include "engine/Physics.h"
#include "features/world/Obstacle.h"
#include "features/world/RoleController.h"
#include "features/world/SpotMgr.h"
#include "hub/IMounts.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/RoleEvent.h"
#include "support/FakeProvider.h"

namespace role_controller_test {

namespace {

using engine::Vector3;
using Collision = RoleController::Collision;

constexpr int kFront = 51, kBack = 52, kLateral = 53;

struct FakeRole : hub::IRole {
  bool controllable = true;
  float x = 0, z = 0;
  int MapCfgId() override { return 1; }
  float PosX() override { return x; }
  float PosZ() override { return z; }
  std::vector<std::pair<float, float>> moves;
  std::int64_t RoleId() override { return 5; }
  bool IsRoleControllable() override { return controllable; }
  void Move(float x, float z) override { moves.emplace_back(x, z); }
};
struct FakeTasks : hub::ITasks {
  bool teleporting = false;
  int navGuideUpdates = 0;
  bool TaskTeleporting() override { return teleporting; }
  void UpdateTaskNavGuide() override { ++navGuideUpdates; }
};
struct FakeMounts : hub::IMounts {
  float addSpeed = 0;
  float MountAddSpeed() override { return addSpeed; }
};

// The role's controller on a map that is ready, with a walkability test the test chooses.
class TestRole : public RoleController {
 public:
  std::function<bool(Vector3)> available = [](Vector3) { return true; };

 protected:
  bool isMapReady() const override { return true; }
  bool isPosAvailable(Vector3 pos) const override { return available(pos); }
};

class RoleControllerTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    using testsupport::kUse;
    roleProvider = std::make_unique<testsupport::FakeProvider<hub::IRole, FakeRole>>(kUse, role);
    tasksProvider =
        std::make_unique<testsupport::FakeProvider<hub::ITasks, FakeTasks>>(kUse, tasks);
    mountsProvider =
        std::make_unique<testsupport::FakeProvider<hub::IMounts, FakeMounts>>(kUse, mounts);
    std::vector<cfg::AudioCfg> rows;
    for (int id : {kFront, kBack, kLateral})
      rows.push_back(audiotest::Row(id, cfg::AudioType::MinorFX3D, 1));
    audiotest::SetRows(rows);
    cfg::Consts::ROLE_RUN_SPEED = 5;
    cfg::Consts::COLLISION_ANGLE_THRESHHOLD = 30;
    cfg::Consts::AUDIO_CFG_ID_COLLIDE_FRONT = kFront;
    cfg::Consts::AUDIO_CFG_ID_COLLIDE_BACK = kBack;
    cfg::Consts::AUDIO_CFG_ID_COLLIDE_LATERAL = kLateral;
    cfg::Consts::SYNTHESIS_DELAY_TIME_LONG = 5000;
    clock = engine::Clock::Fake();
    clock->SetFrameStep(0.1);
    clock->SetReal(0);
    RoleEvent::OnMoveStart.Add([this](std::int64_t, int) { ++starts; });
    RoleEvent::OnMoveStop.Add([this](std::int64_t, int) { ++stops; });
  }

  // A fresh role body at `at` with its controller (first tick run: the touches are joined).
  TestRole& Make(Vector3 at = {}) {
    if (go) engine::Destroy(go);
    go = engine::SceneObject::Create("role");
    engine::SceneObject* root = engine::SceneObject::Create("root", go);
    for (const char* name : {"mouth", "feet", "arms", "listener"})
      engine::SceneObject::Create(name, root);
    TestRole& c = go->AddComponent<TestRole>();
    c.Init(2);
    c.SetPos(at);
    Frames(1);
    starts = stops = 0;
    return c;
  }

  // The finger at (x, y), the touch held `held` seconds so far.
  void Drag(float x, float y, float held = 0) {
    engine::Gestures::Instance().TouchDown(x, y, held);
  }

  static void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
  }

  // Installed after the fixture's reset of the hub.
  std::shared_ptr<FakeRole> role = std::make_shared<FakeRole>();
  std::shared_ptr<FakeTasks> tasks = std::make_shared<FakeTasks>();
  std::shared_ptr<FakeMounts> mounts = std::make_shared<FakeMounts>();
  std::unique_ptr<testsupport::FakeProvider<hub::IRole, FakeRole>> roleProvider;
  std::unique_ptr<testsupport::FakeProvider<hub::ITasks, FakeTasks>> tasksProvider;
  std::unique_ptr<testsupport::FakeProvider<hub::IMounts, FakeMounts>> mountsProvider;
  engine::FakeClock* clock = nullptr;
  engine::SceneObject* go = nullptr;
  int starts = 0, stops = 0;
};

TEST_F(RoleControllerTest, InitCarriesTheListenerAndRunsAtTheRunningSpeed) {
  TestRole& c = Make();
  EXPECT_EQ(c.Id, 5);
  EXPECT_EQ(c.type, CharacterBaseController::Type::Role);
  EXPECT_FLOAT_EQ(c.Speed, 5);
  ASSERT_TRUE(c.mListener);
  EXPECT_EQ(c.mListener->Name(), "listener");
}

TEST_F(RoleControllerTest, ADragOf20PixelsWalksAndAnnouncesTheStartOnce) {
  TestRole& c = Make();
  auto& g = engine::Gestures::Instance();
  g.TouchStart(100, 100);
  Drag(119, 100);  // 19 pixels
  EXPECT_FALSE(c.mMove);
  EXPECT_EQ(starts, 0);
  Drag(100, 120);  // 20 pixels up the screen: world z
  EXPECT_TRUE(c.mMove);
  ExpectNear(c.mDir, {0, 0, 1});
  Drag(200, 200);  // the direction follows the finger, measured from the touch's start
  Drag(250, 100);
  ExpectNear(c.mDir, {1, 0, 0});
  EXPECT_EQ(starts, 1);

  // a second finger does not begin a touch walk
  g.TouchUp(250, 100, 1);
  g.Raise({engine::GestureKind::TouchStart, 0, 2, 0, 0});
  EXPECT_FALSE(c.mTouchStart);
  Drag(100, 300);
  EXPECT_FALSE(c.mMove);
}

TEST_F(RoleControllerTest, LiftingTheFingerStopsAndReportsAtOnce) {
  TestRole& c = Make({3, 0, 4});
  auto& g = engine::Gestures::Instance();
  g.TouchStart(0, 0);
  Drag(0, 50);
  role->moves.clear();
  g.TouchUp(0, 50, 0);
  EXPECT_FALSE(c.mMove);
  EXPECT_FALSE(c.mTouchStart);
  EXPECT_EQ(c.mDir.SqrMagnitude(), 0.f);
  EXPECT_EQ(stops, 1);
  ASSERT_EQ(role->moves.size(), 1u);
  EXPECT_FLOAT_EQ(role->moves[0].first, 3);
  EXPECT_FLOAT_EQ(role->moves[0].second, 4);

  // while the role may not move, the end of a touch changes nothing
  g.TouchStart(0, 0);
  Drag(0, 50);
  role->controllable = false;
  g.TouchUp(0, 50, 1);
  EXPECT_TRUE(c.mMove);
  EXPECT_TRUE(c.mTouchStart);
  EXPECT_EQ(stops, 1);
}

TEST_F(RoleControllerTest, ReportsFollowRealMovementAtMostEveryHalfSecond) {
  TestRole& c = Make();
  clock->SetFrameStep(0);
  role->moves.clear();
  struct Step {
    double real;
    float x;
    bool reported;
  };
  const Step steps[] = {
      {0.0, 0.5f, false},  // not a unit from the last position (the placing)
      {0.1, 1.5f, true},   // the first report: moved more than a unit
      {0.3, 3.0f, false},  // too soon
      {0.7, 3.2f, true},   // 0.6 s later
      {1.5, 3.2f, false},  // standing still
      {1.6, 4.3f, true},
  };
  for (const Step& s : steps) {
    go->SetPosition({s.x, go->Position().y, 0});
    clock->SetReal(s.real);
    std::size_t before = role->moves.size();
    Frames(1);
    EXPECT_EQ(role->moves.size() - before, s.reported ? 1u : 0u) << "at " << s.real;
  }
  EXPECT_FLOAT_EQ(c.mLastPos.x, 4.3f);
  EXPECT_FLOAT_EQ(c.mLastMoveTime, 1.6f);
}

TEST_F(RoleControllerTest, ABlockedStepIsSkippedAndAMountSpeedsOnlyTheTouchWalk) {
  TestRole& c = Make();
  c.available = [](Vector3 p) { return p.x <= 1.01f; };
  auto& g = engine::Gestures::Instance();
  g.TouchStart(0, 0);
  Drag(100, 0);        // east
  Drag(100, 0, 0.4f);  // 2 units at 5 a second, walked in pieces up to the blocked cell
  ExpectNear(c.GetPos(), {1, 0, 0});
  Frames(4);
  EXPECT_EQ(tasks->navGuideUpdates, 4);
  g.TouchUp(100, 0, 0.4f);

  c.available = [](Vector3) { return true; };
  mounts->addSpeed = 5;
  g.TouchStart(0, 0);
  Drag(100, 0);
  g.TouchUp(100, 0, 0.1f);
  ExpectNear(c.GetPos(), {2, 0, 0});  // (5 + 5) x 0.1

  // a short move asked by the server walks at the running speed alone
  clock->SetFrameStep(0);
  clock->SetReal(10);
  c.MoveTo({12, 0, 0});
  Frames(1);
  clock->SetReal(11);
  Frames(1);
  ExpectNear(c.GetPos(), {7, 0, 0});
}

TEST_F(RoleControllerTest, ATouchWalksTheTimeItWasHeldWhateverTheFramesThatReportIt) {
  // One touch from (0, 0): its touch downs and its lift, each with the time held so far; the
  // frames between them change nothing. At 5 units a second.
  struct Report {
    float held;
    float x, y;           // where the finger is
    bool movable = true;  // the role may move when it comes
    bool lift = false;    // the touch up
  };
  struct Case {
    const char* what;
    std::vector<Report> reports;
    Vector3 end;
  };
  const Case cases[] = {
      {"a drag and its lift alone", {{0, 100, 0}, {1.2f, 100, 0, true, true}}, {6, 0, 0}},
      {"a report every 0.1 s",
       {{0, 100, 0},
        {0.1f, 100, 0},
        {0.2f, 100, 0},
        {0.3f, 100, 0},
        {0.4f, 100, 0},
        {0.5f, 100, 0},
        {0.6f, 100, 0},
        {0.7f, 100, 0},
        {0.8f, 100, 0},
        {0.9f, 100, 0},
        {1.0f, 100, 0},
        {1.1f, 100, 0},
        {1.2f, 100, 0, true, true}},
       {6, 0, 0}},
      {"one long frame", {{0, 100, 0}, {0.7f, 100, 0}, {1.2f, 100, 0, true, true}}, {6, 0, 0}},
      {"a lift reported later than the last drag",
       {{0, 100, 0}, {1.0f, 100, 0}, {1.2f, 100, 0, true, true}},
       {6, 0, 0}},
      {"a turn: the time before it goes the old way",
       {{0, 100, 0}, {0.4f, 0, 100}, {1.0f, 0, 100, true, true}},
       {2, 0, 3}},
      {"time held while the role may not move is not walked after",
       {{0, 100, 0},
        {0.2f, 100, 0},
        {0.6f, 100, 0, false},
        {0.8f, 100, 0},
        {1.0f, 100, 0, true, true}},
       {3, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TestRole& c = Make();
    auto& g = engine::Gestures::Instance();
    g.TouchStart(0, 0);
    for (const Report& r : k.reports) {
      role->controllable = r.movable;
      if (r.lift)
        g.TouchUp(r.x, r.y, r.held);
      else
        Drag(r.x, r.y, r.held);
      role->controllable = true;
      Frames(1);
    }
    EXPECT_FALSE(c.mMove);
    ExpectNear(c.GetPos(), k.end);
  }

  // A second finger's touch downs neither walk nor turn the first one's walk.
  TestRole& c = Make();
  auto& g = engine::Gestures::Instance();
  g.TouchStart(0, 0);
  Drag(100, 0);
  g.TouchDown(0, 100, 0.1f, 1);
  Drag(100, 0, 0.4f);
  g.TouchUp(100, 0, 0.4f);
  ExpectNear(c.GetPos(), {2, 0, 0});
}

// Stopping ends the walk, not the finger on the screen: the touch's next drag walks again, from
// where the role stands and from that drag's time on (the time before it is not walked).
TEST_F(RoleControllerTest, StopEndsTheWalkAndAlwaysAnnouncesIt) {
  TestRole& c = Make();
  c.Stop();
  EXPECT_EQ(stops, 1);
  engine::Gestures::Instance().TouchStart(0, 0);
  Drag(0, 40);
  c.Stop();
  EXPECT_EQ(stops, 2);
  EXPECT_FALSE(c.mMove);
  const Vector3 stoodAt = c.GetPos();
  Drag(0, 80, 1.0f);
  EXPECT_TRUE(c.mMove);
  ExpectNear(c.GetPos(), stoodAt);
}

TEST_F(RoleControllerTest, BumpsAreClassedByWhereTheObstacleIsAndHowTheRoleWalks) {
  struct Case {
    Vector3 dir, offset;
    int sound;  // 0: silent
  };
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, 0},               // along a wall beside the role
      {{0, 0, -1}, {-1, 0, 0}, 0},             // the same, walking back
      {{0.6f, 0, 0.8f}, {1, 0, 0}, kLateral},  // into the wall beside at 37 degrees
      {{0, 0, 1}, {0, 0, 1}, kFront},
      {{0, 0, -1}, {0, 0, -1}, kBack},
      {{1, 0, 0}, {0, 0, 1}, 0},               // along a wall ahead
      {{-0.8f, 0, -0.6f}, {0, 0, -1}, kBack},  // 37 degrees off the x axis
      {{0.7f, 0, 0.7f}, {0.7f, 0, 0.7f}, kFront},
  };
  for (const Case& k : cases) {
    TestRole& c = Make();
    c.mMove = true;
    c.mDir = k.dir.Normalized();
    c.PlayAudioCollision(k.offset);
    if (k.sound == 0) {
      EXPECT_FALSE(c.mAudioCollision) << k.dir.x << "," << k.dir.z;
      EXPECT_EQ(c.mCollision, Collision::None);
      continue;
    }
    ASSERT_TRUE(c.mAudioCollision) << k.dir.x << "," << k.dir.z;
    EXPECT_EQ(c.mAudioCollision->audioCfg->id, k.sound);
    EXPECT_EQ(c.mAudioCollision->mTransform.Get(), c.mListener.Get());
    ExpectNear(c.mAudioCollision->mOffset, k.offset);
  }

  // not walking: no sound; a missing sound id: silent
  TestRole& c = Make();
  c.PlayAudioCollision({0, 0, 1});
  EXPECT_FALSE(c.mAudioCollision);
  cfg::Consts::AUDIO_CFG_ID_COLLIDE_FRONT = 0;
  c.mMove = true;
  c.mDir = {0, 0, 1};
  c.PlayAudioCollision({0, 0, 1});
  EXPECT_FALSE(c.mAudioCollision);
}

TEST_F(RoleControllerTest, TurningFromAWallAheadToOneBesideLetsTheFrontSoundFinishFirst) {
  clock->SetFrameStep(0);
  TestRole& c = Make();
  c.mMove = true;
  c.mDir = Vector3{0.6f, 0, 0.8f};
  c.PlayAudioCollision({0, 0, 1});
  Frames(1);
  ASSERT_TRUE(c.mAudioCollision);
  AudioPtr front = c.mAudioCollision;
  EXPECT_EQ(front->audioCfg->id, kFront);

  c.PlayAudioCollision({1, 0, 0});  // now beside
  EXPECT_EQ(c.mCollision, Collision::Lateral);
  EXPECT_EQ(c.mAudioCollision, front);  // still the front sound, finishing
  EXPECT_TRUE(c.mStoped);
  Frames(1);
  c.PlayAudioCollision({1, 0, 0});
  EXPECT_EQ(c.mAudioCollision, front);

  clock->SetReal(1.5);  // the front clip (1 s) has played through
  Frames(3);
  EXPECT_FALSE(c.mAudioCollision);
  c.PlayAudioCollision({1, 0, 0});
  ASSERT_TRUE(c.mAudioCollision);
  EXPECT_EQ(c.mAudioCollision->audioCfg->id, kLateral);
  EXPECT_FALSE(c.mStoped);
}

TEST_F(RoleControllerTest, ObstaclesCheckTheirColliderAtTheirFirstTick) {
  auto make = [](const char* name) { return engine::SceneObject::Create(name); };
  make("bare")->AddComponent<Obstacle>();
  engine::SceneObject* off = make("off");
  off->AddComponent<engine::BoxCollider>().SetEnabled(false);
  off->AddComponent<Obstacle>();
  engine::SceneObject* zone = make("zone");
  zone->AddComponent<engine::BoxCollider>().isTrigger = true;
  zone->AddComponent<Obstacle>();
  engine::SceneObject* wall = make("wall");
  wall->AddComponent<engine::BoxCollider>();
  Obstacle& good = wall->AddComponent<Obstacle>();
  Frames(1);
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error, "[Obstacle.OnFirstTick] no collider attached to bare"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[Obstacle.OnFirstTick] collider is not enabled. name is off"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[Obstacle.OnFirstTick] collider isTrigger is checked. name is zone"));
  EXPECT_FALSE(log->Contains(engine::LogKind::Error, "wall"));
  EXPECT_EQ(good.mCollider.Get(), wall->GetComponent<engine::BoxCollider>());

  // a contact of the listener's body while the map has no role controller is silent
  engine::SceneObject* body = make("body");
  body->AddComponent<EarTrigger>();
  body->AddComponent<engine::CapsuleCollider>();
  body->AddComponent<engine::RigidBody>().MovePosition({0, 0, -1});
  Frames(2);
  EXPECT_TRUE(LiveIds().empty());
}

TEST_F(RoleControllerTest, TheGuideSpotHintsPlayAtMostEverySynthesisDelay) {
  constexpr int kForward = 61, kBackward = 62;
  audiotest::SetRows(
      std::vector<cfg::AudioCfg>{audiotest::Row(kForward, cfg::AudioType::MajorUI, 0),
                                 audiotest::Row(kBackward, cfg::AudioType::MajorUI, 0)});
  cfg::Strings right;
  right.id = RoleController::TTS_GESTURE_GUIDE_RIGHT;
  right.content = "go right";
  audiotest::SetRows(std::vector<cfg::Strings>{right});
  auto spot = [](int id, float x, float z) {
    cfg::SpotCfg s;
    s.id = id;
    s.mapCfgId = 1;
    s.priority = 1;
    s.x = x;
    s.z = z;
    s.radius = 100;  // a circle of one unit
    s.forwardAudioCfgId = kForward;
    s.backwardAudioCfgId = kBackward;
    return s;
  };
  audiotest::SetRows(std::vector<cfg::SpotCfg>{spot(30, 0, 10), spot(31, 50, 0)});
  cfg::Consts::SPOT_CFG_ID_GESTURE_GUIDE_1 = 31;
  clock->SetFrameStep(0);
  TestRole& c = Make();

  clock->SetReal(100);
  SpotMgr::Instance().AddGuideSpotCfgId(30);  // ahead of the role: changed, hinted at once
  ASSERT_EQ(SpotMgr::Instance().GetGuideSpotData().status, GuideSpotData::Status::Forward);
  EXPECT_FLOAT_EQ(c.mLastGuideSpotHintTime, 100);
  EXPECT_EQ(LiveIds(), std::vector<int>{kForward});
  clock->SetReal(103);
  Frames(1);
  EXPECT_FLOAT_EQ(c.mLastGuideSpotHintTime, 100);
  clock->SetReal(105.5);
  Frames(1);
  EXPECT_FLOAT_EQ(c.mLastGuideSpotHintTime, 105.5f);

  // beside no guide spot, left of the gesture guide: told to go right (crosswise)
  SpotMgr::Instance().RemoveGuideSpotCfgId(30);
  SpotMgr::Instance().AddGuideSpotCfgId(31);
  ASSERT_EQ(SpotMgr::Instance().GetGuideSpotData().status, GuideSpotData::Status::Left);
  ASSERT_FALSE(c.mGestureGuideTTSId.empty());
  TTSInfoPtr info = tts->GetTTSInfo(c.mGestureGuideTTSId);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->text, "go right");
}

}  // namespace

}  // namespace role_controller_test
