/*
 * Runs Patrol::Init on small routes and checks both of its results: the point list, which lies on
 * the ground, and the lines handed to a WireRenderer, which lie slightly above it. The fixture
 * builds three keys under a route object and collects log messages, so a test only sets the
 * route's type and keys before calling Init. Tests that look at lines create the renderer before
 * Init. A last test covers the Billboard component, using one of the keys as its board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "features/world/Patrol.h"
#include "features/world/WireRenderer.h"

namespace patrol_test {

namespace {

using engine::Vector3;

// A route object with three keys above the ground, a line renderer, and the log lines.
class PatrolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    // The callback captures this fixture, so TearDown has to unsubscribe before the fixture goes
    // away.
    token = engine::Log::Subscribe(
        [this](const std::string& m, const std::string&, engine::LogKind) { logs.push_back(m); });
    route = engine::SceneObject::Create("route");
    // The heights 2, 0 and 0.5 differ on purpose: they show the points being flattened to y = 0
    // and the lines being raised only where a key is too low.
    a = Key("a", {1, 2, 1});
    b = Key("b", {4, 0, 1});
    c = Key("c", {4, 0.5f, 5});
    patrol = &route->AddComponent<Patrol>();
  }
  void TearDown() override {
    engine::Log::Unsubscribe(token);
    engine::Resets::ResetAll();
  }
  engine::SceneObject* Key(const std::string& name, Vector3 pos) {
    auto* k = engine::SceneObject::Create(name, route);
    k->SetPosition(pos);
    return k;
  }
  WireRenderer& Renderer() {
    return engine::SceneObject::Create("Camera")->AddComponent<WireRenderer>();
  }
  struct Line {
    Vector3 from, to;
  };
  // Flattens the renderer's nested batches into one list. Start, end and colour are parallel
  // arrays sharing an index, and the colour is checked here so that callers need to compare
  // positions only.
  static std::vector<Line> Lines(const WireRenderer& wire) {
    std::vector<Line> out;
    for (const auto& [id, batch] : wire.Batches())
      for (const auto& [key, block] : batch.dic)
        for (std::size_t i = 0; i < block.listStartVertex.size(); ++i) {
          EXPECT_EQ(block.listColor[i], Patrol::kLineColor);
          out.push_back({block.listStartVertex[i], block.listEndVertex[i]});
        }
    return out;
  }

  engine::SceneObject* route = nullptr;
  engine::SceneObject *a = nullptr, *b = nullptr, *c = nullptr;
  Patrol* patrol = nullptr;
  engine::LogToken token = 0;
  std::vector<std::string> logs;
};

TEST_F(PatrolTest, ALineRouteGoesFromKeyToKeyOnTheGround) {
  WireRenderer& wire = Renderer();
  patrol->keys = {a, b, c};
  patrol->Init();
  EXPECT_EQ(patrol->GetPatrolPosList(), (std::vector<Vector3>{{1, 0, 1}, {4, 0, 1}, {4, 0, 5}}));
  EXPECT_TRUE(logs.empty());
  // The lines run at the keys' heights, at least 0.01.
  auto lines = Lines(wire);
  // Three keys make two legs. Key b at height 0 is lifted to 0.01, while a and c keep their own
  // heights.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].from, Vector3(1, 2, 1));
  EXPECT_EQ(lines[0].to, Vector3(4, 0.01f, 1));
  EXPECT_EQ(lines[1].to, Vector3(4, 0.5f, 5));
}

TEST_F(PatrolTest, MissingAndRepeatedKeysAreLoggedAndSkipped) {
  // The logs member hides the fixture's logs inside a case, hence cs.logs below. A repeated key is
  // logged but its point stays: {a, b, b, c} gives four points, with b's twice. A missing last key
  // adds no point, so {a, b, nullptr} leaves a's alone.
  struct Case {
    std::vector<engine::SceneObject*> keys;
    std::vector<Vector3> points;
    std::vector<std::string> logs;
  } cases[] = {
      // Both legs touching the missing key are skipped; the last key ends the list.
      {{a, nullptr, c}, {{4, 0, 5}}, {"[Patrol.Init] route has null key."}},
      // A missing first key is missing and "the same" as the no key before it.
      {{nullptr, b, c},
       {{4, 0, 1}, {4, 0, 5}},
       {"[Patrol.Init] route has null key.", "[Patrol.Init] route has two adjacent same key."}},
      {{a, b, b, c},
       {{1, 0, 1}, {4, 0, 1}, {4, 0, 1}, {4, 0, 5}},
       {"[Patrol.Init] route has two adjacent same key."}},
      {{a, b, nullptr}, {{1, 0, 1}}, {"[Patrol.Init] route has null key."}},
      {{}, {}, {}},
      {{b}, {{4, 0, 1}}, {}},
  };
  for (const auto& cs : cases) {
    // All cases reuse one patrol and one log, so messages are cleared here, and Init must rebuild
    // the points instead of appending.
    logs.clear();
    patrol->keys.assign(cs.keys.begin(), cs.keys.end());
    patrol->Init();
    EXPECT_EQ(patrol->GetPatrolPosList(), cs.points) << cs.keys.size();
    EXPECT_EQ(logs, cs.logs) << cs.keys.size();
  }
}

TEST_F(PatrolTest, ASmoothRouteTakesTheCurvesPoints) {
  patrol->type = Patrol::Smooth;
  // Two keys: the curve between them is straight, so the route is the two keys.
  patrol->keys = {a, b};
  patrol->Init();
  EXPECT_EQ(patrol->GetPatrolPosList(), (std::vector<Vector3>{{1, 0, 1}, {4, 0, 1}}));
  // Built afresh by a second Init, not added to.
  patrol->keys = {b};
  patrol->Init();
  // This differs from a line route, where a single key still yields its own point.
  EXPECT_TRUE(patrol->GetPatrolPosList().empty()) << "one key makes no segment";

  WireRenderer& wire = Renderer();
  patrol->keys = {a, b, c};
  patrol->Init();
  const auto& points = patrol->GetPatrolPosList();
  // More points than keys proves the curve was sampled between them; the exact number is left
  // open.
  ASSERT_GT(points.size(), 3u);
  EXPECT_EQ(points.front(), Vector3(1, 0, 1));
  EXPECT_EQ(points.back(), Vector3(4, 0, 5));
  for (const auto& p : points) EXPECT_EQ(p.y, 0);
  auto lines = Lines(wire);
  // Consecutive points are joined, so n points give n - 1 lines.
  EXPECT_EQ(lines.size(), points.size() - 1);
  // Unlike a line route, a smooth one is drawn at 0.01 throughout: even the line leaving key a,
  // whose height is 2, starts there.
  for (const auto& l : lines) EXPECT_EQ(l.from.y, 0.01f);
}

TEST_F(PatrolTest, AClosedSmoothRouteEndsWhereItStarted) {
  // Only 0.005 from key a along x, but one unit higher. The route still counts as closed, so its
  // last point is a's x = 1 and not 1.005.
  auto* back = Key("back", {1.005f, 3, 1});
  patrol->type = Patrol::Smooth;
  patrol->keys = {a, b, c, back};
  patrol->Init();
  const auto& points = patrol->GetPatrolPosList();
  ASSERT_GT(points.size(), 4u);
  EXPECT_EQ(points.front(), Vector3(1, 0, 1));
  EXPECT_EQ(points.back(), Vector3(1, 0, 1));
}

TEST_F(PatrolTest, ABillboardFacesAwayFromItsCamera) {
  auto& board = a->AddComponent<Billboard>();
  board.Tick();  // no camera: nothing
  EXPECT_EQ(a->Rotation(), engine::Quaternion::Identity());
  auto* camera = engine::SceneObject::Create("cam");
  camera->SetPosition({1, 2, -9});
  board.mCamera = camera;
  board.Tick();
  // From the camera at (1, 2, -9) to the board at (1, 2, 1) is (0, 0, 10), which normalizes to (0,
  // 0, 1). The tolerance absorbs rounding in the rotation.
  const Vector3 forward = a->Forward();
  EXPECT_NEAR(forward.x, 0, 1e-5f);
  EXPECT_NEAR(forward.y, 0, 1e-5f);
  EXPECT_NEAR(forward.z, 1, 1e-5f);
}

}  // namespace

}  // namespace patrol_test
