#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class Recorder : public engine::Component, public engine::TriggerReceiver {
 public:
  std::vector<std::string> events;
  void OnZoneEnter(engine::Collider& c) override { events.push_back("enter " + c.Owner().Name()); }
  void OnZoneStay(engine::Collider& c) override { events.push_back("stay " + c.Owner().Name()); }
  void OnZoneExit(engine::Collider& c) override { events.push_back("exit " + c.Owner().Name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Log::SetMuted(true);
    engine::Physics::Reset();
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Physics::Reset();
  }
  template <class T>
  T& Trigger(const char* name, Recorder*& rec) {
    auto* go = engine::SceneObject::Create(name);
    auto& c = go->AddComponent<T>();
    c.isTrigger = true;
    rec = &go->AddComponent<Recorder>();
    return c;
  }
  engine::SceneObject* Body(const char* name, Vector3 at) {
    auto* go = engine::SceneObject::Create(name);
    go->SetPosition(at);
    auto& c = go->AddComponent<engine::CapsuleCollider>();
    c.radius = 0.5f;
    c.height = 2;
    return go;
  }
};

TEST_F(PhysicsTest, EnterStayAndExitCarryTheEnteringObject) {
  Recorder* rec = nullptr;
  Trigger<engine::SphereCollider>("zone", rec).radius = 2;
  auto* body = Body("player", {5, 0, 0});
  engine::Physics::Step();
  body->SetPosition({2.4f, 0, 0});  // 2.4 - 0.5 < 2: touching
  engine::Physics::Step();
  engine::Physics::Step();
  body->SetPosition({3, 0, 0});
  engine::Physics::Step();
  EXPECT_EQ(rec->events, (std::vector<std::string>{"enter player", "stay player", "exit player"}));
}

TEST_F(PhysicsTest, DisablingATouchingBodyCountsAsAnExit) {
  Recorder* rec = nullptr;
  Trigger<engine::SphereCollider>("zone", rec).radius = 2;
  auto* body = Body("player", {0, 0, 0});
  engine::Physics::Step();
  body->SetActive(false);
  engine::Physics::Step();
  EXPECT_EQ(rec->events, (std::vector<std::string>{"enter player", "exit player"}));
}

TEST_F(PhysicsTest, ATurnedBoxAndAPolygonPrismTestTheirVolumes) {
  Recorder* boxRec = nullptr;
  auto& box = Trigger<engine::BoxCollider>("box", boxRec);
  box.size = {2, 2, 8};
  box.Owner().SetEulerAngles({0, 90, 0});  // the long side along x
  struct Case {
    Vector3 p;
    float distance;
  };
  const Case cases[] = {{{3.5f, 0, 0}, 0.f}, {{0, 0, 3}, 2.f}, {{5, 0, 0}, 1.f}};
  for (const auto& c : cases) EXPECT_NEAR(box.DistanceTo(c.p), c.distance, 1e-4) << c.p.x;

  Recorder* polyRec = nullptr;
  auto& poly = Trigger<engine::PolygonCollider>("poly", polyRec);
  poly.points = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  poly.yMin = 0;
  poly.yMax = 2;
  EXPECT_EQ(poly.DistanceTo({2, 1, 2}), 0.f);
  EXPECT_NEAR(poly.DistanceTo({6, 1, 2}), 2.f, 1e-5);
  EXPECT_NEAR(poly.DistanceTo({2, 5, 2}), 3.f, 1e-5);
}

TEST_F(PhysicsTest, PolygonHelpers) {
  std::vector<Vector2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  EXPECT_TRUE(engine::PolygonFuncs::IsInPolyGon({1, 1}, square));
  EXPECT_FALSE(engine::PolygonFuncs::IsInPolyGon({3, 1}, square));
  EXPECT_FALSE(engine::PolygonFuncs::IsInPolyGon({0, 0}, {{0, 0}, {1, 1}}));
  EXPECT_NEAR(engine::PolygonFuncs::Distance2Polygon({3, 1}, square), 1.f, 1e-6);
  EXPECT_NEAR(engine::PolygonFuncs::Distance2Polygon({1, 1}, square), 1.f, 1e-6);
}

}  // namespace
