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

// Solid contacts: a body (rigid body + capsule) against obstacles.
class ContactRecorder : public engine::Component, public engine::ContactReceiver {
 public:
  std::vector<std::string> events;
  std::vector<Vector3> normals;
  void OnContactEnter(const engine::Contact& c) override { Note("enter", c); }
  void OnContactStay(const engine::Contact& c) override { Note("stay", c); }
  void OnContactExit(const engine::Contact& c) override { Note("exit", c); }
  void Note(const char* what, const engine::Contact& c) {
    events.push_back(std::string(what) + " " + c.collider->Owner().Name());
    if (!c.points.empty()) normals.push_back(c.points[0].normal);
  }
};

class SolidTest : public PhysicsTest {
 protected:
  engine::RigidBody& RigidBodyAt(Vector3 at) {
    auto* go = Body("player", at);
    auto& rb = go->AddComponent<engine::RigidBody>();
    rb.freezePositionY = true;
    rb.freezeRotation = true;
    return rb;
  }
  template <class T>
  T& Solid(const char* name, ContactRecorder*& rec) {
    auto* go = engine::SceneObject::Create(name);
    auto& c = go->AddComponent<T>();
    rec = &go->AddComponent<ContactRecorder>();
    return c;
  }
};

TEST_F(SolidTest, AMovedBodySlidesAlongAWallInsteadOfPassingThrough) {
  ContactRecorder* rec = nullptr;
  auto& wall = Solid<engine::BoxCollider>("wall", rec);
  wall.size = {10, 4, 1};  // x -5..5, z -0.5..0.5
  auto& rb = RigidBodyAt({0, 0, -2});
  // a diagonal step into the wall keeps its x part and stops at the wall's face
  rb.MovePosition({1, 0, -0.6f});
  EXPECT_NEAR(rb.Owner().Position().x, 1.f, 1e-4);
  EXPECT_NEAR(rb.Owner().Position().z, -1.f, 1e-4);  // face -0.5 minus radius 0.5
  EXPECT_EQ(rb.Owner().Position().y, 0.f);
  // placed directly inside: pushed out at the next step, through the nearest side
  rb.Owner().SetPosition({2, 0, 0.2f});
  engine::Physics::Step();
  EXPECT_NEAR(rb.Owner().Position().z, 1.f, 1e-4);
  EXPECT_NEAR(rb.Owner().Position().x, 2.f, 1e-4);
}

TEST_F(SolidTest, TurnedBoxesPolygonsAndSpheresPushOutOnTheGroundPlane) {
  ContactRecorder* rec = nullptr;
  auto& box = Solid<engine::BoxCollider>("box", rec);
  box.size = {1, 2, 10};
  box.Owner().SetEulerAngles({0, 90, 0});  // the long side along x, the face at z 0.5
  auto& poly = Solid<engine::PolygonCollider>("poly", rec);
  poly.points = {{20, -2}, {24, -2}, {24, 2}, {20, 2}};
  auto& sphere = Solid<engine::SphereCollider>("sphere", rec);
  sphere.radius = 1;
  sphere.Owner().SetPosition({40, 0, 0});
  struct Case {
    Vector3 to, expected;
  };
  const Case cases[] = {
      {{3, 0, 0.7f}, {3, 0, 1}},        // the box's turned face
      {{19.7f, 0, 0}, {19.5f, 0, 0}},   // the polygon's west edge
      {{40, 0, -1.2f}, {40, 0, -1.5f}}  // the sphere's rim
  };
  for (const auto& c : cases) {
    auto& rb = RigidBodyAt({c.to.x, 0, 10});
    rb.MovePosition(c.to);
    EXPECT_NEAR(rb.Owner().Position().x, c.expected.x, 1e-4) << c.to.x;
    EXPECT_NEAR(rb.Owner().Position().z, c.expected.z, 1e-4) << c.to.x;
    engine::Destroy(&rb.Owner());
    engine::Engine::RunFrame();
  }
}

TEST_F(SolidTest, ContactsReportEnterStayAndExitWithTheNormalTowardsTheObstacle) {
  ContactRecorder* rec = nullptr;
  auto& wall = Solid<engine::BoxCollider>("wall", rec);
  wall.size = {10, 4, 1};
  auto& rb = RigidBodyAt({0, 0, -3});
  auto& bodyRec = rb.Owner().AddComponent<ContactRecorder>();
  engine::Physics::Step();
  EXPECT_TRUE(rec->events.empty());
  rb.MovePosition({0, 0, -0.8f});  // pressed against the wall's south face
  engine::Physics::Step();
  engine::Physics::Step();
  rb.MovePosition({0, 0, -3});
  engine::Physics::Step();
  EXPECT_EQ(rec->events, (std::vector<std::string>{"enter player", "stay player", "exit player"}));
  ASSERT_EQ(rec->normals.size(), 2u);
  EXPECT_NEAR(rec->normals[0].z, 1.f, 1e-4);  // from the body into the wall
  EXPECT_NEAR(rec->normals[0].x, 0.f, 1e-4);
  // the body's side hears the same contact with the normal turned round
  EXPECT_EQ(bodyRec.events, (std::vector<std::string>{"enter wall", "stay wall", "exit wall"}));
  ASSERT_FALSE(bodyRec.normals.empty());
  EXPECT_NEAR(bodyRec.normals[0].z, -1.f, 1e-4);
}

TEST_F(SolidTest, DisablingEitherSideEndsTheContact) {
  for (bool disableWall : {true, false}) {
    engine::Engine::Reset();
    engine::Physics::Reset();
    ContactRecorder* rec = nullptr;
    auto& wall = Solid<engine::BoxCollider>("wall", rec);
    wall.size = {10, 4, 1};
    auto& rb = RigidBodyAt({0, 0, -1});
    engine::Physics::Step();
    if (disableWall)
      wall.SetEnabled(false);
    else
      rb.Owner().SetActive(false);
    engine::Physics::Step();
    engine::Physics::Step();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"enter player", "exit player"}))
        << disableWall;
  }
}

TEST_F(SolidTest, TriggersAndObstaclesOnOtherFloorsDoNotBlock) {
  Recorder* zoneRec = nullptr;
  Trigger<engine::BoxCollider>("zone", zoneRec).size = {10, 4, 10};
  ContactRecorder* rec = nullptr;
  auto& high = Solid<engine::BoxCollider>("high", rec);
  high.size = {10, 1, 10};
  high.Owner().SetPosition({0, 10, 20});
  auto& rb = RigidBodyAt({0, 0, 0});
  rb.MovePosition({0, 0, 20});
  EXPECT_NEAR(rb.Owner().Position().z, 20.f, 1e-5);
  engine::Physics::Step();
  EXPECT_TRUE(rec->events.empty());
}

}  // namespace
