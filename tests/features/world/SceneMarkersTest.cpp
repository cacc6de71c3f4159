/*
 * Puts scene marker components on objects made by hand, runs engine frames and checks their
 * fields, the object's position and the log. Nothing is read from a scene file here. Component
 * work happens inside frames, so a test sets fields first, then calls RunFrame, then looks. The
 * walker tests build on the same fixture and shrink the walking area to one point, which makes
 * targets, steps and heights computable by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "features/world/SceneMarkers.h"

namespace scene_markers_test {

namespace {

using engine::Vector3;

class SceneMarkersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    recorder.emplace();  // after the reset, which would drop its subscription
  }
  // The recorder goes before the reset, the reverse of SetUp, so it is not left holding a
  // subscription that the reset has dropped.
  void TearDown() override {
    recorder.reset();
    engine::Resets::ResetAll();
  }
  std::optional<engine::LogRecorder> recorder;
  // Valid only between SetUp and TearDown, since outside them the optional is empty.
  engine::LogRecorder& log() { return *recorder; }
};

// The parent is neither turned nor scaled, so the world position is a plain sum: (10, 0, 0) + (1,
// 2, 3), then (0, 0, 5) + (1, 2, 3). The second half moves only the parent, which the child's
// marker has to notice.
TEST_F(SceneMarkersTest, WorldPositionFollowsItsObjectEveryFrame) {
  auto* parent = engine::SceneObject::Create("parent");
  parent->SetPosition({10, 0, 0});
  auto* o = engine::SceneObject::Create("o", parent);
  o->SetLocalPosition({1, 2, 3});
  auto& w = o->AddComponent<WorldPosition>();
  engine::Engine::RunFrame();
  EXPECT_EQ(w.pos, Vector3(11, 2, 3));
  parent->SetPosition({0, 0, 5});
  engine::Engine::RunFrame();
  EXPECT_EQ(w.pos, Vector3(1, 2, 8));
}

TEST_F(SceneMarkersTest, EnemyAreaChecksItsColliderAtTheFirstTick) {
  struct Case {
    const char* collider;  // "", "disabled", "solid", "trigger"
    const char* logged;    // "" when nothing
  };
  const Case cases[] = {
      {"", "[EnemyArea.OnFirstTick] no collider attached to area"},
      {"disabled", "[EnemyArea.OnFirstTick] collider is not enabled. name is area"},
      {"solid", "[EnemyArea.OnFirstTick] collider isTrigger is not checked. name is area"},
      {"trigger", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collider);
    log().Clear();
    auto* o = engine::SceneObject::Create("area");
    std::string kind = c.collider;
    if (!kind.empty()) {
      auto& box = o->AddComponent<engine::BoxCollider>();
      // The disabled box is a trigger too, so its enabled state is the one thing that sets it
      // apart from the accepted case.
      box.isTrigger = kind == "trigger" || kind == "disabled";
      box.SetEnabled(kind != "disabled");
    }
    o->AddComponent<EnemyArea>().battleCfgId = 12;
    // Two frames, while exactly one line is expected: the check must not repeat on the second
    // tick.
    engine::Engine::RunFrames(2);
    std::vector<std::string> lines;
    // Other parts of the engine may log as well, so only lines with the component's own prefix are
    // compared.
    for (const auto& e : log().Entries())
      if (e.message.find("[EnemyArea") != std::string::npos) lines.push_back(e.message);
    if (*c.logged)
      EXPECT_EQ(lines, std::vector<std::string>{c.logged});
    else
      EXPECT_TRUE(lines.empty());
    o->Destroy();
    // Lets a frame pass after Destroy before the next case creates another object named "area".
    engine::Engine::RunFrame();
  }
}

// Ids come back in rising order, 3 then 7, although 7 was added first. The second AddPath for 7
// overwrites 2.5 with 4 and adds no second entry. An unknown id gives the largest float, so a
// search for the cheapest path would not prefer it.
TEST_F(SceneMarkersTest, GuidepostKeepsOneCostPerNodeAndTheLargestFloatForNoPath) {
  auto* o = engine::SceneObject::Create("node");
  auto& g = o->AddComponent<Guidepost>();
  g.AddPath(7, 2.5f);
  g.AddPath(3, 1.0f);
  g.AddPath(7, 4.0f);  // replaces
  EXPECT_EQ(g.GetNodeIdList(), (std::vector<int>{3, 7}));
  EXPECT_FLOAT_EQ(g.GetCost(7), 4.0f);
  EXPECT_FLOAT_EQ(g.GetCost(3), 1.0f);
  EXPECT_EQ(g.GetCost(5), std::numeric_limits<float>::max());
  // The list is a copy: changing it leaves the node as it was.
  auto ids = g.GetNodeIdList();
  ids.push_back(9);
  EXPECT_EQ(g.GetNodeIdList().size(), 2u);
}

TEST_F(SceneMarkersTest, GuidepostLogsEachLinkToItself) {
  auto* a = engine::SceneObject::Create("a");
  auto* b = engine::SceneObject::Create("b");
  auto& g = a->AddComponent<Guidepost>();
  // Node a is listed twice and b once. Two lines in two frames mean one line per link to itself,
  // written on one tick only; a check on both ticks would give four.
  g.guideposts = {a, b, a};
  engine::Engine::RunFrames(2);
  int selfLines = 0;
  for (const auto& e : log().Entries())
    if (e.message == "[Guidepost.OnFirstTick] a has self node.") ++selfLines;
  EXPECT_EQ(selfLines, 2);
}

// A walker with a "walk" and a two-second "drink" clip whose rectangle is a single point.
class DrunkardTest : public SceneMarkersTest {
 protected:
  // Places the object and gives it a player with both clips before adding the controller. MoveRect
  // has width and height 0, so whatever point is picked in it is (targetX, targetZ).
  DrunkardController& Walker(Vector3 at, float targetX, float targetZ) {
    auto* o = engine::SceneObject::Create("drunkard");
    o->SetPosition(at);
    player = &o->AddComponent<engine::Animation>();
    player->AddClip("walk", 1);
    player->AddClip("drink", 2);
    auto& d = o->AddComponent<DrunkardController>();
    d.MoveRect = {targetX, targetZ, 0, 0};
    return d;
  }
  engine::Animation* player = nullptr;
};

TEST_F(DrunkardTest, AWalkerCloserThanOneStepArrivesExactlyAndDrinksOnTheSameFrame) {
  // One frame is 1/30 s, so a step is 0.1; the target is 0.05 away.
  auto& d = Walker({1, 0, 0}, 1, 0.05f);
  engine::Engine::RunFrame();
  Vector3 p = d.Owner().Position();
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.z, 0.05f);
  // The ground is a sphere of radius 300 around the origin, and the walker stands 0.15 above it: y
  // = sqrt(300² - x² - z²) + 0.15, with 0.05² = 0.0025.
  EXPECT_FLOAT_EQ(p.y, std::sqrt(90000.0f - 1 - 0.0025f) + 0.15f);
  EXPECT_TRUE(d.mDrinking);
  EXPECT_EQ(player->Playing(), "drink");
}

TEST_F(DrunkardTest, AWalkerFarFromItsTargetStepsThreeUnitsPerSecond) {
  auto& d = Walker({0, 0, 0}, 10, 0);
  engine::Engine::RunFrame();  // the first frame lasted 1/30 s
  Vector3 p = d.Owner().Position();
  EXPECT_NEAR(p.x, 0.1f, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-6);
  EXPECT_FALSE(d.mDrinking);
  EXPECT_EQ(player->Playing(), "walk");
  // Upright on the sphere, looking along the walk.
  EXPECT_NEAR(Vector3::Angle(d.Owner().Up(), p.Normalized()), 0, 0.01);
  // Forward lies along the ground, which tilts by about 0.1 / 300 radians, or 0.02 degrees, at
  // this spot; the tolerance of 0.05 leaves room for that.
  EXPECT_NEAR(Vector3::Angle(d.Owner().Forward(), {1, 0, 0}), 0, 0.05);
}

// The starting height of 5 is overwritten: at x = z = 0 the formula gives 300 + 0.15.
TEST_F(DrunkardTest, AWalkerAtTheCentreStandsAtTheSpheresTop) {
  auto& d = Walker({0, 5, 0}, 0, 0);
  engine::Engine::RunFrame();
  EXPECT_FLOAT_EQ(d.Owner().Position().y, 300.15f);
}

TEST_F(DrunkardTest, DrinkingLastsTheClipAndHalfASecondToASecondMore) {
  auto& d = Walker({0, 0, 0}, 0, 0);
  engine::Engine::RunFrame();
  ASSERT_TRUE(d.mDrinking);
  double drankAt = engine::Clock::Time();
  while (d.mDrinking && engine::Clock::Time() < 10) engine::Engine::RunFrame();
  // The clip takes 2 s and the pause adds 0.5 to 1 s. The end is noticed on a frame, so up to 1/30
  // s may come on top. The limit of 10 s in the loop keeps a walker that never stops drinking from
  // hanging the test.
  double lasted = engine::Clock::Time() - drankAt;
  EXPECT_GE(lasted, 2.5);
  EXPECT_LE(lasted, 3.0 + 1.0 / 30 + 1e-6);
  EXPECT_EQ(player->Playing(), "walk");
}

// At x = 400 the value under the root is 90000 - 160000, below zero. The height then counts as 0,
// leaving just the 0.15, instead of becoming NaN.
TEST_F(DrunkardTest, AWalkerOutsideTheLittleWorldStaysOnItsRimPlane) {
  auto& d = Walker({400, 0, 0}, 400, 0);
  engine::Engine::RunFrame();
  EXPECT_FLOAT_EQ(d.Owner().Position().y, 0.15f);
}

TEST_F(SceneMarkersTest, AWalkerWithoutAnAnimationPlayerSaysSoOnce) {
  auto* o = engine::SceneObject::Create("drunkard");
  o->AddComponent<DrunkardController>();
  for (int i = 0; i < 200; ++i) engine::Engine::RunFrame();  // walks, drinks and walks again
  int lines = 0;
  for (const auto& e : log().Entries())
    if (e.message == "[DrunkardController.play] no animation player on drunkard") ++lines;
  // The 200 frames cover more than one change of clip, so a message per attempt would give more
  // than one line.
  EXPECT_EQ(lines, 1);
}

}  // namespace

}  // namespace scene_markers_test
