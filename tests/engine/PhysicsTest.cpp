#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"

namespace physics_test {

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

// The broad phase: the grid of cells must never cost a pair that touches, whatever the shapes,
// their turns and scales, where they stand against the cell borders, or how far a body moves.
class BroadPhaseTest : public PhysicsTest {
 protected:
  // Writes "<trigger> enter|stay|exit <body>" in the order the reports come.
  class Log : public engine::Component, public engine::TriggerReceiver {
   public:
    std::vector<std::string>* out = nullptr;
    void OnZoneEnter(engine::Collider& c) override { Note("enter", c); }
    void OnZoneStay(engine::Collider& c) override { Note("stay", c); }
    void OnZoneExit(engine::Collider& c) override { Note("exit", c); }
    void Note(const char* what, engine::Collider& c) {
      out->push_back(Owner().Name() + " " + what + " " + c.Owner().Name());
    }
  };
  template <class T>
  T& Zone(const std::string& name, Vector3 at) {
    auto* go = engine::SceneObject::Create(name);
    go->SetPosition(at);
    auto& c = go->AddComponent<T>();
    c.isTrigger = true;
    go->AddComponent<Log>().out = &events;
    return c;
  }
  std::vector<std::string> Steps(int n) {
    events.clear();
    for (int i = 0; i < n; ++i) engine::Physics::Step();
    return events;
  }
  std::vector<std::string> events;
};

TEST_F(BroadPhaseTest, PairsAcrossCellBordersAndBodiesChangingCellsAreAllMet) {
  constexpr float cell = engine::Physics::kCellSize;
  // A zone just west of a border and a body just east of it, 1.45 apart (1 + 0.5 reach 1.5):
  // touching across the border, on either side of the origin and at it.
  for (float border : {cell, 0.f, -cell, -3 * cell}) {
    engine::Engine::Reset();
    engine::Physics::Reset();
    Zone<engine::SphereCollider>("zone", {border - 1.2f, 0, 3}).radius = 1;
    auto* body = Body("body", {border + 0.25f, 0, 3});
    EXPECT_EQ(Steps(1), std::vector<std::string>{"zone enter body"}) << border;
    body->SetPosition({border + 0.35f, 0, 3});
    EXPECT_EQ(Steps(1), std::vector<std::string>{"zone exit body"}) << border;
  }

  engine::Engine::Reset();
  engine::Physics::Reset();
  Zone<engine::SphereCollider>("west", {cell - 1.2f, 0, 3}).radius = 1;
  // A long box over many cells, turned 90 degrees (x -100 .. 100, z -20.5 .. -19.5), and a zone
  // too large to be looked up cell by cell.
  auto& wall = Zone<engine::BoxCollider>("wall", {0, 0, -20});
  wall.size = {1, 2, 200};
  wall.Owner().SetEulerAngles({0, 90, 0});
  Zone<engine::SphereCollider>("sky", {0, 0, 0}).radius = 1000;
  auto* walker = Body("walker", {cell + 0.25f, 0, 3});
  Body("far", {98, 0, -20.9f});
  EXPECT_EQ(Steps(1), (std::vector<std::string>{"west enter walker", "wall enter far",
                                                "sky enter walker", "sky enter far"}));
  // The walker leaves the zone, then crosses several cells in one step each.
  walker->SetPosition({cell + 0.35f, 0, 3});
  EXPECT_EQ(Steps(1), (std::vector<std::string>{"west exit walker", "wall stay far",
                                                "sky stay walker", "sky stay far"}));
  walker->SetPosition({-3 * cell, 0, -20});  // into the wall, three cells west of the origin
  EXPECT_EQ(Steps(1), (std::vector<std::string>{"wall enter walker", "wall stay far",
                                                "sky stay walker", "sky stay far"}));
  walker->SetPosition({cell - 0.6f, 0, 3.5f});
  EXPECT_EQ(Steps(1),
            (std::vector<std::string>{"wall exit walker", "west enter walker", "wall stay far",
                                      "sky stay walker", "sky stay far"}));
}

TEST_F(BroadPhaseTest, ReportsComeInTheOrderOfEveryPairTestedAgainstATouchTestOfEachPair) {
  // A fixed random scene of every shape, turned and scaled, and bodies walking through it:
  // each step the reported pairs are exactly those that touch, in trigger then body order.
  std::uint32_t seed = 12345;
  auto rnd = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<engine::Collider*> triggers;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "t" + std::to_string(i);
    const Vector3 at{rnd(-30, 30), rnd(-1, 1), rnd(-30, 30)};
    engine::Collider* c = nullptr;
    switch (i % 4) {
      case 0: {
        auto& s = Zone<engine::SphereCollider>(name, at);
        s.radius = rnd(0.2f, 12);
        s.center = {rnd(-1, 1), 0, rnd(-1, 1)};
        c = &s;
        break;
      }
      case 1: {
        auto& b = Zone<engine::BoxCollider>(name, at);
        b.size = {rnd(0.5f, 20), rnd(1, 4), rnd(0.5f, 3)};
        b.center = {rnd(-2, 2), 0, rnd(-2, 2)};
        c = &b;
        break;
      }
      case 2: {
        auto& p = Zone<engine::PolygonCollider>(name, at);
        p.points = {{0, 0}, {rnd(2, 9), 0}, {rnd(2, 9), rnd(2, 9)}, {0, rnd(2, 9)}};
        c = &p;
        break;
      }
      default: {
        auto& k = Zone<engine::CapsuleCollider>(name, at);
        k.radius = rnd(0.3f, 3);
        k.height = rnd(1, 8);
        c = &k;
        break;
      }
    }
    c->Owner().SetEulerAngles({i % 3 == 0 ? rnd(-20, 20) : 0, rnd(0, 360), 0});
    c->Owner().SetLocalScale({rnd(0.5f, 2), rnd(0.5f, 2), rnd(0.5f, 2)});
    triggers.push_back(c);
  }
  std::vector<engine::SceneObject*> walkers;
  std::vector<engine::Collider*> bodies;
  for (int i = 0; i < 12; ++i) {
    auto* go = Body(("b" + std::to_string(i)).c_str(), {rnd(-30, 30), 0, rnd(-30, 30)});
    walkers.push_back(go);
    bodies.push_back(go->GetComponent<engine::Collider>());
  }
  auto* solid = engine::SceneObject::Create("solid");  // a box body, tested as its sphere
  solid->SetPosition({3, 0, 3});
  solid->SetLocalScale({4, 4, 4});
  solid->AddComponent<engine::BoxCollider>();
  bodies.push_back(solid->GetComponent<engine::Collider>());

  std::set<std::string> touching;
  int met = 0;
  for (int step = 0; step < 60; ++step) {
    for (auto* w : walkers) w->SetPosition(w->Position() + Vector3{rnd(-3, 3), 0, rnd(-3, 3)});
    std::vector<std::string> exits;
    std::set<std::string> now;
    for (engine::Collider* t : triggers)
      for (engine::Collider* b : bodies)
        if (t->Touches(*b)) now.insert(t->Owner().Name() + " " + b->Owner().Name());
    for (const std::string& pair : touching)
      if (!now.count(pair)) exits.push_back(pair);
    std::vector<std::string> enters, stays;
    for (engine::Collider* t : triggers)
      for (engine::Collider* b : bodies) {
        if (!t->Touches(*b)) continue;
        const std::string tn = t->Owner().Name(), bn = b->Owner().Name();
        if (touching.count(tn + " " + bn))
          stays.push_back(tn + " stay " + bn);
        else
          enters.push_back(tn + " enter " + bn);
      }
    touching = now;
    met += static_cast<int>(now.size());
    const std::vector<std::string> got = Steps(1);
    // Exits come first (in an order of their own), then the entries and stays in pair order.
    ASSERT_GE(got.size(), exits.size()) << "step " << step;
    std::multiset<std::string> gotExits(got.begin(), got.begin() + static_cast<long>(exits.size()));
    std::multiset<std::string> wantExits;
    for (const std::string& pair : exits) {
      const auto space = pair.find(' ');
      wantExits.insert(pair.substr(0, space) + " exit" + pair.substr(space));
    }
    EXPECT_EQ(gotExits, wantExits) << "step " << step;
    std::vector<std::string> expected = enters;
    expected.insert(expected.end(), stays.begin(), stays.end());
    EXPECT_EQ(std::vector<std::string>(got.begin() + static_cast<long>(exits.size()), got.end()),
              expected)
        << "step " << step;
  }
  EXPECT_GT(met, 100) << "the scene must make pairs touch";
}

// A zone's bounds are kept from step to step: every change of its placement or its shape must
// still be met at the next step. The zone "z" (a sphere of radius 1) stands 10 m east of its
// parent "p" (at the origin, below "top" directly or through six more objects, deeper than the
// bounds keep track of); the body stands at (-10, 0, 0). Each change brings the zone onto the
// body: the step after it reports the entry, the next a stay, and putting it back an exit.
TEST_F(BroadPhaseTest, KeptZoneBoundsFollowEveryChangeOfPlacementOrShape) {
  struct Scene {
    engine::SceneObject *top, *up, *p, *z;
    engine::SphereCollider* sphere;
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> apply, undo;
  };
  const Case cases[] = {
      {"zone moved",
       [](Scene& s) {
         s.z->SetLocalPosition({-10, 0, 0});
       },
       [](Scene& s) {
         s.z->SetLocalPosition({10, 0, 0});
       }},
      {"parent moved",
       [](Scene& s) {
         s.p->SetLocalPosition({-20, 0, 0});
       },
       [](Scene& s) {
         s.p->SetLocalPosition({0, 0, 0});
       }},
      {"parent turned",
       [](Scene& s) {
         s.p->SetEulerAngles({0, 180, 0});
       },
       [](Scene& s) {
         s.p->SetEulerAngles({0, 0, 0});
       }},
      {"zone scaled",
       [](Scene& s) {
         s.z->SetLocalScale({21, 21, 21});
       },
       [](Scene& s) {
         s.z->SetLocalScale({1, 1, 1});
       }},
      {"radius grown", [](Scene& s) { s.sphere->radius = 20; },
       [](Scene& s) { s.sphere->radius = 1; }},
      {"centre moved",
       [](Scene& s) {
         s.sphere->center = {-20, 0, 0};
       },
       [](Scene& s) { s.sphere->center = {}; }},
      {"far ancestor moved",
       [](Scene& s) {
         s.top->SetLocalPosition({-20, 0, 0});
       },
       [](Scene& s) {
         s.top->SetLocalPosition({0, 0, 0});
       }},
      {"reparented",
       [](Scene& s) {
         auto* q = engine::SceneObject::Create("q");
         q->SetPosition({-20, 0, 0});
         s.z->SetParent(q, false);
       },
       [](Scene& s) { s.z->SetParent(s.p, false); }},
      {"parent re-parented",
       [](Scene& s) {
         auto* q = engine::SceneObject::Create("q");
         q->SetPosition({-20, 0, 0});
         s.p->SetParent(q, false);
       },
       [](Scene& s) { s.p->SetParent(s.up, false); }},
      {"zone placed in the world",
       [](Scene& s) {
         s.z->SetPosition({-10, 0, 0});
       },
       [](Scene& s) {
         s.z->SetLocalPosition({10, 0, 0});
       }},
  };
  using V = std::vector<std::string>;
  for (int depth : {0, 6})
    for (const Case& k : cases) {
      engine::Engine::Reset();
      engine::Physics::Reset();
      Scene s{};
      s.top = engine::SceneObject::Create("top");
      engine::SceneObject* up = s.top;
      for (int i = 0; i < depth; ++i) up = engine::SceneObject::Create("g" + std::to_string(i), up);
      s.up = up;
      s.p = engine::SceneObject::Create("p", up);
      s.sphere = &Zone<engine::SphereCollider>("z", {10, 0, 0});
      s.sphere->radius = 1;
      s.z = &s.sphere->Owner();
      s.z->SetParent(s.p, false);
      Body("body", {-10, 0, 0});
      EXPECT_EQ(Steps(2), V{}) << k.name << " " << depth;
      k.apply(s);
      EXPECT_EQ(Steps(2), (V{"z enter body", "z stay body"})) << k.name << " " << depth;
      k.undo(s);
      EXPECT_EQ(Steps(2), V{"z exit body"}) << k.name << " " << depth;
    }
  // A shallow zone (kept bounds) and the other shapes' fields.
  engine::Engine::Reset();
  engine::Physics::Reset();
  auto& box = Zone<engine::BoxCollider>("box", {10, 0, 0});
  auto& poly = Zone<engine::PolygonCollider>("poly", {10, 0, 0});
  poly.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  auto& capsule = Zone<engine::CapsuleCollider>("capsule", {10, 0, 0});
  capsule.radius = 0.5f;
  Body("body", {0, 0, 0});
  EXPECT_EQ(Steps(2), V{});
  box.size = {19.5f, 1, 1};
  EXPECT_EQ(Steps(1), V{"box enter body"});
  poly.points[0] = {-10.2f, 0};
  EXPECT_EQ(Steps(1), (V{"poly enter body", "box stay body"}));
  capsule.radius = 9.8f;
  EXPECT_EQ(Steps(1), (V{"capsule enter body", "box stay body", "poly stay body"}));
  box.Owner().SetLocalPosition({40, 0, 0});
  poly.yMin = 2;
  capsule.center = {5, 0, 0};
  EXPECT_EQ(Steps(1).size(), 3u);  // three exits
  EXPECT_EQ(Steps(1), V{});
}

// Two zones and two bodies touching, step after step: every change to one side between two
// steps is met at the next one, and putting it back again, with the other pairs staying. The
// zones "a" and "b" (spheres of radius 2) stand at x 0 and 20, the bodies "p" at x 1 and "q"
// at x 21.
TEST_F(BroadPhaseTest, ReportsAcrossStepsFollowEveryChangeOfAColliderAndItsUndoing) {
  struct Scene {
    engine::SphereCollider *a, *b;
    engine::SceneObject *p, *q;
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> apply, undo;
    std::vector<std::string> applied, undone;  // the step after each
  };
  using V = std::vector<std::string>;
  const V stays{"a stay p", "b stay q"};
  const Case cases[] = {
      {"nothing changes", [](Scene&) {}, [](Scene&) {}, stays, stays},
      {"body moved away", [](Scene& s) { s.p->SetPosition({-10, 0, 0}); },
       [](Scene& s) { s.p->SetPosition({1, 0, 0}); }, V{"a exit p", "b stay q"},
       V{"a enter p", "b stay q"}},
      {"body moved into the other zone", [](Scene& s) { s.p->SetPosition({19, 0, 0}); },
       [](Scene& s) { s.p->SetPosition({1, 0, 0}); }, V{"a exit p", "b enter p", "b stay q"},
       V{"b exit p", "a enter p", "b stay q"}},
      {"zone disabled", [](Scene& s) { s.a->SetEnabled(false); },
       [](Scene& s) { s.a->SetEnabled(true); }, V{"a exit p", "b stay q"},
       V{"a enter p", "b stay q"}},
      {"zone's object turned off", [](Scene& s) { s.b->Owner().SetActive(false); },
       [](Scene& s) { s.b->Owner().SetActive(true); }, V{"b exit q", "a stay p"},
       V{"b enter q", "a stay p"}},
      {"body's collider disabled",
       [](Scene& s) { s.q->GetComponent<engine::Collider>()->SetEnabled(false); },
       [](Scene& s) { s.q->GetComponent<engine::Collider>()->SetEnabled(true); },
       V{"b exit q", "a stay p"}, V{"b enter q", "a stay p"}},
      {"zone shrunk", [](Scene& s) { s.a->radius = 0.2f; }, [](Scene& s) { s.a->radius = 2; },
       V{"a exit p", "b stay q"}, V{"a enter p", "b stay q"}},
      {"zone's centre moved", [](Scene& s) { s.b->center = {10, 0, 0}; },
       [](Scene& s) { s.b->center = {}; }, V{"b exit q", "a stay p"},
       V{"b enter q", "a stay p"}},
      {"zone made a body", [](Scene& s) { s.a->isTrigger = false; },
       [](Scene& s) { s.a->isTrigger = true; }, V{"a exit p", "b stay q"},
       V{"a enter p", "b stay q"}},
  };
  for (const Case& k : cases) {
    engine::Engine::Reset();
    engine::Physics::Reset();
    Scene s{};
    s.a = &Zone<engine::SphereCollider>("a", {0, 0, 0});
    s.b = &Zone<engine::SphereCollider>("b", {20, 0, 0});
    s.a->radius = s.b->radius = 2;
    s.p = Body("p", {1, 0, 0});
    s.q = Body("q", {21, 0, 0});
    EXPECT_EQ(Steps(1), (V{"a enter p", "b enter q"})) << k.name;
    EXPECT_EQ(Steps(1), stays) << k.name;
    k.apply(s);
    EXPECT_EQ(Steps(1), k.applied) << k.name;
    k.undo(s);
    EXPECT_EQ(Steps(1), k.undone) << k.name;
    // Both pairs stay again (a collider turned on again is tested after those already on).
    V again = Steps(1);
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, stays) << k.name;
  }
}

// A zone or a body destroyed while touching ends its pair (no exit is told for a zone that
// goes: its receivers go with it) and the other pair goes on, step after step.
TEST_F(BroadPhaseTest, ADestroyedZoneOrBodyEndsItsPairAndTheOthersStay) {
  using V = std::vector<std::string>;
  for (bool zoneGoes : {true, false}) {
    engine::Engine::Reset();
    engine::Physics::Reset();
    auto& a = Zone<engine::SphereCollider>("a", {0, 0, 0});
    auto& b = Zone<engine::SphereCollider>("b", {20, 0, 0});
    a.radius = b.radius = 2;
    auto* p = Body("p", {1, 0, 0});
    Body("q", {21, 0, 0});
    EXPECT_EQ(Steps(1), (V{"a enter p", "b enter q"}));
    engine::Destroy(zoneGoes ? &a.Owner() : p);
    engine::Engine::RunFrame();
    V after = Steps(1);
    std::erase(after, "a exit p");
    EXPECT_EQ(after, V{"b stay q"}) << zoneGoes;
    EXPECT_EQ(Steps(1), V{"b stay q"}) << zoneGoes;
  }
}

// The components that hear an object's reports are those it has when each report is sent:
// one added between steps, or by the hook of an earlier report of the same step, hears the
// next; one removed hears no more.
TEST_F(BroadPhaseTest, ReceiversAddedOrRemovedHearTheReportsSentAfterwards) {
  using V = std::vector<std::string>;
  // Adds a second log to its object the first time it hears an entry.
  class Adder : public engine::Component, public engine::TriggerReceiver {
   public:
    std::vector<std::string>* out = nullptr;
    void OnZoneEnter(engine::Collider& c) override {
      if (added) return;
      added = true;
      auto& more = Owner().AddComponent<Log>();
      more.out = out;
      (void)c;
    }
    bool added = false;
  };
  auto& zone = Zone<engine::SphereCollider>("z", {0, 0, 0});
  zone.radius = 2;
  Body("p", {1, 0, 0});
  EXPECT_EQ(Steps(1), V{"z enter p"});
  auto& second = zone.Owner().AddComponent<Log>();
  second.out = &events;
  EXPECT_EQ(Steps(1), (V{"z stay p", "z stay p"}));
  engine::Destroy(zone.Owner().GetComponent<Log>());
  engine::Engine::RunFrame();
  EXPECT_EQ(Steps(1), V{"z stay p"});
  engine::Destroy(&second);
  engine::Engine::RunFrame();
  EXPECT_EQ(Steps(1), V{});
  // An entry's hook adds a log: the entry of the next body, in the same step, is heard by it.
  auto* y = engine::SceneObject::Create("y");
  y->SetPosition({40, 0, 0});
  auto& ySphere = y->AddComponent<engine::SphereCollider>();
  ySphere.isTrigger = true;
  ySphere.radius = 2;
  y->AddComponent<Adder>().out = &events;
  Body("r", {41, 0, 0});
  Body("s", {39, 0, 0});
  EXPECT_EQ(Steps(1), V{"y enter s"});
  EXPECT_EQ(Steps(1), (V{"y stay r", "y stay s"}));
}

namespace {

// A solid far from every body is passed over by its bounds; one within reach is still met,
// whatever its turn and scale. A body walks out from the middle of each solid in steps of
// 5 cm along four directions: it is in contact exactly while it stands within its radius of
// the solid (the solid's distance at the body's height), up to a step's rounding.
TEST_F(SolidTest, ContactsHoldUpToTheRimOfTurnedAndScaledSolids) {
  struct Case {
    const char* name;
    std::function<engine::Collider&(ContactRecorder*&)> make;
  };
  const Case cases[] = {
      {"box turned",
       [this](ContactRecorder*& rec) -> engine::Collider& {
         auto& box = Solid<engine::BoxCollider>("solid", rec);
         box.size = {6, 2, 3};
         box.Owner().SetEulerAngles({0, 40, 0});
         return box;
       }},
      {"polygon scaled and turned",
       [this](ContactRecorder*& rec) -> engine::Collider& {
         auto& poly = Solid<engine::PolygonCollider>("solid", rec);
         poly.points = {{-2, -1}, {3, -1}, {1, 2}};
         poly.Owner().SetLocalScale({2, 1, 0.5f});
         poly.Owner().SetEulerAngles({0, 70, 0});
         return poly;
       }},
      {"sphere off its centre",
       [this](ContactRecorder*& rec) -> engine::Collider& {
         auto& sphere = Solid<engine::SphereCollider>("solid", rec);
         sphere.radius = 2;
         sphere.center = {1, 0, -1};
         return sphere;
       }},
      {"capsule scaled",
       [this](ContactRecorder*& rec) -> engine::Collider& {
         auto& capsule = Solid<engine::CapsuleCollider>("solid", rec);
         capsule.radius = 1;
         capsule.Owner().SetLocalScale({3, 1, 3});
         return capsule;
       }},
  };
  const Vector3 start{30, 0, -20};
  const Vector3 directions[] = {{1, 0, 0}, {0, 0, 1}, {-0.6f, 0, 0.8f}, {-0.8f, 0, -0.6f}};
  for (const Case& k : cases)
    for (Vector3 d : directions) {
      engine::Engine::Reset();
      engine::Physics::Reset();
      ContactRecorder* rec = nullptr;
      engine::Collider& solid = k.make(rec);
      solid.Owner().SetPosition(start);
      auto* body = Body("player", start);
      body->AddComponent<engine::RigidBody>();
      int touched = 0, apart = 0;
      for (int i = 0; i <= 300; ++i) {
        const Vector3 at = start + d * (0.05f * static_cast<float>(i));
        body->SetPosition(at);
        rec->events.clear();
        engine::Physics::StepContacts();
        const bool now = !rec->events.empty() && rec->events.back() != "exit player";
        const float gap = solid.DistanceTo(at);
        if (gap < 0.5f - 0.02f) EXPECT_TRUE(now) << k.name << " " << d.x << "," << d.z << " " << i;
        if (gap > 0.5f + 0.03f) EXPECT_FALSE(now) << k.name << " " << d.x << "," << d.z << " " << i;
        (now ? touched : apart) += 1;
      }
      EXPECT_GT(touched, 10) << k.name;
      EXPECT_GT(apart, 100) << k.name;
    }
}

// Contacts of a wall whose object is given a rigid body (it becomes a body itself, no longer an
// obstacle) and loses it again, and of a body whose receiver comes late.
TEST_F(SolidTest, AnObstacleGivenARigidBodyStopsBeingOneUntilItLosesIt) {
  ContactRecorder* rec = nullptr;
  auto& wall = Solid<engine::BoxCollider>("wall", rec);
  wall.size = {10, 4, 1};
  auto& rb = RigidBodyAt({0, 0, -1});
  engine::Physics::Step();
  engine::Physics::Step();
  auto& wallBody = wall.Owner().AddComponent<engine::RigidBody>();
  engine::Physics::Step();
  engine::Physics::Step();
  EXPECT_EQ(rec->events, (std::vector<std::string>{"enter player", "stay player", "exit player"}));
  engine::Destroy(&wallBody);
  engine::Engine::RunFrame();
  rec->events.clear();
  auto& bodyRec = rb.Owner().AddComponent<ContactRecorder>();
  engine::Physics::Step();
  engine::Physics::Step();
  EXPECT_EQ(rec->events, (std::vector<std::string>{"enter player", "stay player"}));
  EXPECT_EQ(bodyRec.events, (std::vector<std::string>{"enter wall", "stay wall"}));
  // A contact's point comes with each report, also on a still scene.
  EXPECT_EQ(bodyRec.normals.size(), 2u);
}


// A step that finds the scene as the last one left it gives the reports a full step gives.
// The scene: a body "p" (a small trigger "ear" on its object before its capsule, a rigid
// body) stands among four zones, one of each shape, and within the contact offset of four
// solids, one of each shape. Each case changes one input between two steps (or from the hook
// of a stay report), and three steps follow; the reports, points included, must equal those
// of the same scene stepped full every time.
class StillStepTest : public PhysicsTest {
 protected:
  // Writes "<object> <report> <other> [<point> <normal>]" in the order the reports come; runs
  // onStay once at its first zone stay.
  class Log : public engine::Component,
              public engine::TriggerReceiver,
              public engine::ContactReceiver {
   public:
    std::vector<std::string>* out = nullptr;
    std::function<void()> onStay;
    void OnZoneEnter(engine::Collider& c) override { Note("enter", c.Owner().Name(), nullptr); }
    void OnZoneStay(engine::Collider& c) override {
      Note("stay", c.Owner().Name(), nullptr);
      if (onStay) std::exchange(onStay, nullptr)();
    }
    void OnZoneExit(engine::Collider& c) override { Note("exit", c.Owner().Name(), nullptr); }
    void OnContactEnter(const engine::Contact& c) override { Contact("touch", c); }
    void OnContactStay(const engine::Contact& c) override { Contact("press", c); }
    void OnContactExit(const engine::Contact& c) override { Contact("leave", c); }
    void Contact(const char* what, const engine::Contact& c) {
      Note(what, c.collider->Owner().Name(), c.points.empty() ? nullptr : &c.points[0]);
    }
    void Note(const char* what, const std::string& other, const engine::ContactPoint* cp) {
      std::string line = Owner().Name() + " " + what + " " + other;
      if (cp) {
        char buf[96];
        std::snprintf(buf, sizeof buf, " %.5f,%.5f %.5f,%.5f", cp->point.x, cp->point.z,
                      cp->normal.x, cp->normal.z);
        line += buf;
      }
      out->push_back(line);
    }
  };
  struct Scene {
    engine::SceneObject* p;
    engine::SphereCollider* ear;
    engine::CapsuleCollider* body;
    engine::RigidBody* rb;
    engine::SphereCollider* z;
    engine::BoxCollider* bz;
    engine::PolygonCollider* pz;
    engine::CapsuleCollider* cz;
    engine::BoxCollider* wall;
    engine::SphereCollider* rock;
    engine::PolygonCollider* slab;
    engine::CapsuleCollider* post;
    Log* zlog;
  };
  template <class T>
  T& Part(const char* name, Vector3 at, bool trigger, Log** log = nullptr) {
    auto* go = engine::SceneObject::Create(name);
    go->SetPosition(at);
    auto& c = go->AddComponent<T>();
    c.isTrigger = trigger;
    Log& l = go->AddComponent<Log>();
    l.out = &events;
    if (log) *log = &l;
    return c;
  }
  Scene Build() {
    engine::Engine::Reset();
    engine::Physics::Reset();
    events.clear();
    Scene s{};
    s.p = engine::SceneObject::Create("p");
    s.p->SetPosition({-0.005f, 0, 0});
    s.ear = &s.p->AddComponent<engine::SphereCollider>();
    s.ear->isTrigger = true;
    s.ear->radius = 0.2f;
    s.body = &s.p->AddComponent<engine::CapsuleCollider>();
    s.body->radius = 0.5f;
    s.body->height = 2;
    s.rb = &s.p->AddComponent<engine::RigidBody>();
    s.rb->freezePositionY = true;
    s.p->AddComponent<Log>().out = &events;
    s.z = &Part<engine::SphereCollider>("z", {0, 0, 0}, true, &s.zlog);
    s.z->radius = 3;
    s.bz = &Part<engine::BoxCollider>("bz", {1, 0, 1}, true);
    s.bz->size = {4, 2, 4};
    s.pz = &Part<engine::PolygonCollider>("pz", {0, 0, 0}, true);
    s.pz->points = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    s.cz = &Part<engine::CapsuleCollider>("cz", {-1, 0, 0}, true);
    s.cz->radius = 1;
    s.wall = &Part<engine::BoxCollider>("wall", {1, 0, 0}, false);
    s.wall->size = {1, 2, 6};
    s.rock = &Part<engine::SphereCollider>("rock", {0, 0, -1.5f}, false);
    s.rock->radius = 0.995f;
    s.slab = &Part<engine::PolygonCollider>("slab", {-1.5f, 0, 0}, false);
    s.slab->points = {{-1, -3}, {0.99f, -3}, {0.99f, 3}, {-1, 3}};
    s.post = &Part<engine::CapsuleCollider>("post", {0, 0, 1.505f}, false);
    s.post->radius = 1;
    return s;
  }
  // One step, full when forced; the reports it gave. The exits of a step come in the order of
  // the colliders' addresses, which differ from one build of the scene to the next: each run
  // of them is sorted by name.
  std::vector<std::string> Step(bool forceFull) {
    events.clear();
    if (forceFull) engine::Physics::ForceFullStep();
    engine::Physics::Step();
    auto ends = [](const std::string& l) {
      return l.find(" exit ") != std::string::npos || l.find(" leave ") != std::string::npos;
    };
    for (auto it = events.begin(); it != events.end();) {
      auto end = std::find_if_not(it, events.end(), ends);
      std::sort(it, end);
      it = end == it ? it + 1 : end;
    }
    return events;
  }
  static void Gone(engine::Component* c) {
    engine::Destroy(c);
    engine::Engine::RunFrame();
  }
  static std::size_t Count(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
      return l.find(part) != std::string::npos;
    }));
  }
  std::vector<std::string> events;
};

TEST_F(StillStepTest, EveryChangeOfAnInputGivesTheReportsOfAFullStep) {
  using V = std::vector<std::string>;
  // full: the steps (of the three after the change) that must be full; {-1} for a still
  // scene, every step of which must be still.
  struct Case {
    const char* name;
    std::function<void(Scene&)> apply;
    std::vector<int> full;
  };
  const std::vector<int> first{0};
  const Case cases[] = {
      {"nothing changes", [](Scene&) {}, {-1}},
      {"body moved a little", [](Scene& s) { s.p->SetPosition({-0.05f, 0, 0}); }, first},
      {"body moved away", [](Scene& s) { s.p->SetPosition({-20, 0, 0}); }, first},
      {"body placed into the wall", [](Scene& s) { s.p->SetPosition({0.3f, 0, 0}); }, first},
      {"body turned", [](Scene& s) { s.p->SetEulerAngles({0, 30, 0}); }, first},
      {"sphere zone moved", [](Scene& s) { s.z->Owner().SetPosition({4, 0, 0}); }, first},
      {"box zone moved", [](Scene& s) { s.bz->Owner().SetPosition({5, 0, 0}); }, first},
      {"solid moved", [](Scene& s) { s.wall->Owner().SetPosition({3, 0, 0}); }, first},
      {"solid scaled", [](Scene& s) { s.wall->Owner().SetLocalScale({2, 1, 1}); }, first},
      {"zone made a body", [](Scene& s) { s.z->isTrigger = false; }, first},
      {"solid made a zone", [](Scene& s) { s.wall->isTrigger = true; }, first},
      {"ear made the body's volume", [](Scene& s) { s.ear->isTrigger = false; }, first},
      {"sphere zone radius", [](Scene& s) { s.z->radius = 0.1f; }, first},
      {"sphere zone centre", [](Scene& s) { s.z->center = {5, 0, 0}; }, first},
      {"box zone size", [](Scene& s) { s.bz->size = {0.5f, 2, 0.5f}; }, first},
      {"box zone centre", [](Scene& s) { s.bz->center = {3, 0, 0}; }, first},
      {"polygon zone points", [](Scene& s) { s.pz->points[1] = {-1.5f, -2}; }, first},
      {"polygon zone point added", [](Scene& s) { s.pz->points.push_back({-2, 0}); }, first},
      {"polygon zone height", [](Scene& s) { s.pz->yMin = 3; }, first},
      {"capsule zone radius", [](Scene& s) { s.cz->radius = 0.1f; }, first},
      {"capsule zone height", [](Scene& s) { s.cz->height = 0.5f; }, first},
      {"capsule zone centre", [](Scene& s) { s.cz->center = {-2, 0, 0}; }, first},
      {"body's capsule radius", [](Scene& s) { s.body->radius = 0.3f; }, first},
      {"body's capsule centre", [](Scene& s) { s.body->center = {0, 3, 0}; }, first},
      {"solid box size", [](Scene& s) { s.wall->size = {3, 2, 6}; }, first},
      {"solid sphere radius", [](Scene& s) { s.rock->radius = 0.5f; }, first},
      {"solid polygon points", [](Scene& s) { s.slab->points[1].x = 0.5f; }, first},
      {"solid capsule radius", [](Scene& s) { s.post->radius = 0.7f; }, first},
      {"zone disabled", [](Scene& s) { s.z->SetEnabled(false); }, first},
      {"solid disabled", [](Scene& s) { s.wall->SetEnabled(false); }, first},
      {"body's capsule disabled", [](Scene& s) { s.body->SetEnabled(false); }, first},
      {"rigid body disabled", [](Scene& s) { s.rb->SetEnabled(false); }, first},
      {"body's object turned off", [](Scene& s) { s.p->SetActive(false); }, first},
      {"zone destroyed", [](Scene& s) { Gone(s.z); }, first},
      {"solid destroyed", [](Scene& s) { Gone(s.rock); }, first},
      {"rigid body destroyed", [](Scene& s) { Gone(s.rb); }, first},
      {"receiver added to a zone",
       [](Scene& s) { s.z->Owner().AddComponent<Log>().out = s.zlog->out; }, first},
      {"receiver removed from a zone", [](Scene& s) { Gone(s.zlog); }, first},
      {"rigid body given to a solid",
       [](Scene& s) { s.wall->Owner().AddComponent<engine::RigidBody>(); }, first},
      {"a stay's hook moves the body",
       [](Scene& s) { s.zlog->onStay = [p = s.p] { p->SetPosition({-0.3f, 0, 0}); }; }, {1}},
      {"a stay's hook shrinks a solid",
       [](Scene& s) { s.zlog->onStay = [rock = s.rock] { rock->radius = 0.5f; }; }, {1}},
      {"a stay's hook makes the ear the body's volume",
       [](Scene& s) { s.zlog->onStay = [ear = s.ear] { ear->isTrigger = false; }; }, {1}},
      {"a stay's hook turns a solid into a zone",
       [](Scene& s) { s.zlog->onStay = [post = s.post] { post->isTrigger = true; }; }, {1}},
      {"a stay's hook disables a solid",
       [](Scene& s) { s.zlog->onStay = [slab = s.slab] { slab->SetEnabled(false); }; }, {1}},
      {"body pressed between two solids",
       [](Scene&) {
         for (float x : {1.1f, -1.1f}) {
           auto* jaw = engine::SceneObject::Create("jaw");
           jaw->SetPosition({x, 0, 0});
           jaw->AddComponent<engine::BoxCollider>().size = {1.8f, 2, 40};
         }
       },
       {0, 1, 2}},
  };
  for (const Case& k : cases) {
    std::vector<V> got[2];
    std::vector<bool> still;
    for (bool forced : {false, true}) {
      Scene s = Build();
      for (int i = 0; i < 3; ++i) Step(forced);
      if (!forced) {
        EXPECT_TRUE(engine::Physics::LastStepWasStill()) << k.name;
      }
      k.apply(s);
      for (int i = 0; i < 3; ++i) {
        got[forced].push_back(Step(forced));
        if (forced) {
          EXPECT_FALSE(engine::Physics::LastStepWasStill()) << k.name;
        }
        still.push_back(engine::Physics::LastStepWasStill());
      }
    }
    EXPECT_EQ(got[0], got[1]) << k.name;
    for (int i : k.full) {
      if (i >= 0) {
        EXPECT_FALSE(still[static_cast<std::size_t>(i)]) << k.name << " step " << i;
      }
    }
    if (k.full == std::vector<int>{-1}) {
      EXPECT_EQ(still, (std::vector<bool>{true, true, true, false, false, false})) << k.name;
      // Frame after frame the same stays: every zone's of p, each contact on both sides with
      // its point.
      for (const char* zone : {"z stay p", "bz stay p", "pz stay p", "cz stay p"})
        EXPECT_EQ(std::count(got[0][0].begin(), got[0][0].end(), zone), 1) << k.name << zone;
      EXPECT_EQ(Count(got[0][0], " press "), 8u) << k.name;
      EXPECT_EQ(got[0][1], got[0][0]) << k.name;
      EXPECT_EQ(got[0][2], got[0][0]) << k.name;
    }
  }
}

// The stays of a still scene come in the order a full step tests the pairs in, also when the
// pairs entered at different steps: p is in z and bz first and enters pz and cz later (whose
// entries a full step reports before the stays of z and bz).
TEST_F(StillStepTest, StaysKeepTheOrderOfAFullStepAfterPairsEnteredAtDifferentSteps) {
  using V = std::vector<std::string>;
  Scene s = Build();
  s.pz->yMin = 3;
  s.cz->radius = 0.1f;
  Step(false);
  Step(false);
  s.pz->yMin = -1;
  s.cz->radius = 1;
  V entered = Step(false);
  std::erase_if(entered, [](const std::string& l) { return l.size() < 2 || l.back() != 'p'; });
  EXPECT_EQ(entered, (V{"pz enter p", "cz enter p", "z stay p", "bz stay p"}));
  const V still = Step(false);
  EXPECT_TRUE(engine::Physics::LastStepWasStill());
  EXPECT_EQ(still, Step(true));
  V zones = still;
  std::erase_if(zones, [](const std::string& l) { return l.size() < 2 || l.back() != 'p'; });
  EXPECT_EQ(zones, (V{"z stay p", "bz stay p", "pz stay p", "cz stay p"}));
}

}  // namespace

}  // namespace physics_test
