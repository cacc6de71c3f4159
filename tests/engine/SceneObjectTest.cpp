/*
 * Checks the scene tree and the components on it: hook order, ticking, destruction, lookup,
 * placement and scene changes. Most tests attach a Recorder, act on the tree, run a frame and
 * compare the recorded list with the exact order expected. Activation hooks run inside the call
 * that causes them, whereas Destroy only marks its target and the work is done at the end of the
 * frame or by FlushDestroys. After that, only a Handle may be asked whether an object is still
 * there, because raw pointers and references to it dangle.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace scene_object_test {

namespace {

using engine::Component;
using engine::Engine;
using engine::Handle;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// The scene is static state shared by the tests, so it is cleared on both sides of each one. The
// reset in TearDown destroys what is left and runs its last hooks.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    engine::Log::Reset();
    engine::Log::SetMuted(true);
  }
  void TearDown() override {
    Engine::Reset();
    engine::Log::Reset();
  }
  std::vector<std::string> ev;  // outlives the objects, whose hooks run in TearDown
};

// Records every hook, prefixed with its tag.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>* events, std::string tag)
      : events_(events), tag_(std::move(tag)) {}
  // Runs after "tick" is recorded and lets a test change the scene in the middle of a pass.
  std::function<void()> onTick;

 protected:
  void OnCreated() override { Add("created"); }
  void OnActivated() override { Add("activated"); }
  void OnFirstTick() override { Add("firsttick"); }
  void Tick() override {
    Add("tick");
    if (onTick) onTick();
  }
  void LateTick() override { Add("latetick"); }
  void OnDeactivated() override { Add("deactivated"); }
  void OnDestroyed() override { Add("destroyed"); }
  void OnAppFocus(bool f) override { Add(f ? "focus" : "unfocus"); }
  void OnAppPause(bool p) override { Add(p ? "pause" : "resume"); }
  void OnAppQuit() override { Add("quit"); }

 private:
  // An empty tag leaves the bare hook name; the tag "a" turns tick into "a:tick".
  void Add(const std::string& e) { events_->push_back(tag_.empty() ? e : tag_ + ":" + e); }
  // Not owned. It must outlive the component, whose last hooks still write to it on destruction.
  std::vector<std::string>* events_;
  std::string tag_;
};

class Plain : public Component {};
class Derived : public Plain {};

TEST_F(SceneTest, HookOrderOverALifetime) {
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent);
  child->AddComponent<Recorder>(&ev, "");
  // The object is active, so both hooks run inside AddComponent, before any frame.
  EXPECT_EQ(ev, (std::vector<std::string>{"created", "activated"}));

  Engine::RunFrame();
  EXPECT_EQ(ev,
            (std::vector<std::string>{"created", "activated", "firsttick", "tick", "latetick"}));

  ev.clear();
  Engine::RunFrame();
  EXPECT_EQ(ev, (std::vector<std::string>{"tick", "latetick"}));

  ev.clear();
  // The parent's switch reaches the child's component at once, and the frame that follows adds no
  // tick.
  parent->SetActive(false);
  Engine::RunFrame();
  EXPECT_EQ(ev, (std::vector<std::string>{"deactivated"}));
  // The child's own flag stays set; only the state that also counts its ancestors changes.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());

  ev.clear();
  parent->SetActive(true);
  // Creation happens once in a lifetime, so turning the tree on again repeats only the activation.
  EXPECT_EQ(ev, (std::vector<std::string>{"activated"}));

  ev.clear();
  parent->Destroy();
  EXPECT_TRUE(ev.empty());  // deferred
  Engine::RunFrame();
  // The destroyed tree still gets a full frame of ticks. The first tick is not repeated after the
  // reactivation.
  EXPECT_EQ(ev, (std::vector<std::string>{"tick", "latetick", "deactivated", "destroyed"}));
  EXPECT_EQ(Engine::Find("parent"), nullptr);
}

TEST_F(SceneTest, ComponentOnInactiveObjectIsCreatedWhenFirstActivated) {
  SceneObject* o = SceneObject::Create("o");
  o->SetActive(false);
  // The component is constructed here, but its creation hook is held back until the object becomes
  // active.
  o->AddComponent<Recorder>(&ev, "");
  Engine::RunFrame();
  EXPECT_TRUE(ev.empty());
  o->SetActive(true);
  Engine::RunFrame();
  EXPECT_EQ(ev,
            (std::vector<std::string>{"created", "activated", "firsttick", "tick", "latetick"}));
}

TEST_F(SceneTest, DestroyedWithoutEverBeingActiveGetsNoHooks) {
  SceneObject* o = SceneObject::Create("o");
  o->SetActive(false);
  o->AddComponent<Recorder>(&ev, "");
  o->Destroy();
  Engine::RunFrame();
  // No creation hook ran, so no destruction hook may run either. A component can therefore rely on
  // the two coming as a pair.
  EXPECT_TRUE(ev.empty());
}

TEST_F(SceneTest, DisablingComponentDeactivatesAndSkipsTicks) {
  SceneObject* o = SceneObject::Create("o");
  auto& r = o->AddComponent<Recorder>(&ev, "");
  // Disabled before any frame has run, so the component is deactivated without having had its
  // first tick.
  r.SetEnabled(false);
  Engine::RunFrame();
  EXPECT_EQ(ev, (std::vector<std::string>{"created", "activated", "deactivated"}));
  ev.clear();
  r.SetEnabled(true);
  Engine::RunFrame();
  // The first tick waits for the first frame in which it is active.
  EXPECT_EQ(ev, (std::vector<std::string>{"activated", "firsttick", "tick", "latetick"}));
}

TEST_F(SceneTest, ComponentAddedDuringTickStartsNextFrame) {
  SceneObject* o = SceneObject::Create("o");
  auto& a = o->AddComponent<Recorder>(&ev, "a");
  Engine::RunFrame();
  ev.clear();
  bool added = false;
  // Ticks come every frame, so the flag keeps this from adding another component each time.
  a.onTick = [&] {
    if (added) return;
    added = true;
    o->AddComponent<Recorder>(&ev, "b");
  };
  Engine::RunFrame();
  // The new component is created and activated at once but gets no late tick in this frame,
  // because its first tick has not run yet.
  EXPECT_EQ(ev, (std::vector<std::string>{"a:tick", "b:created", "b:activated", "a:latetick"}));
  ev.clear();
  Engine::RunFrame();
  // First ticks are a pass of their own ahead of the ticks, which is why b:firsttick comes before
  // a:tick.
  EXPECT_EQ(ev, (std::vector<std::string>{"b:firsttick", "a:tick", "b:tick", "a:latetick",
                                          "b:latetick"}));
}

TEST_F(SceneTest, DestroyDuringTickIsDeferredToEndOfFrame) {
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b");
  auto& ra = a->AddComponent<Recorder>(&ev, "a");
  b->AddComponent<Recorder>(&ev, "b");
  Engine::RunFrame();
  ev.clear();
  Handle<SceneObject> hb = b;
  // Object b comes after a in the pass, so it is already marked for destruction when its turn
  // comes, and it must still be ticked.
  ra.onTick = [&] {
    b->Destroy();
    EXPECT_TRUE(hb);  // still there within the frame
    EXPECT_FALSE(b->IsDestroyed());
  };
  Engine::RunFrame();
  EXPECT_EQ(ev, (std::vector<std::string>{"a:tick", "b:tick", "a:latetick", "b:latetick",
                                          "b:deactivated", "b:destroyed"}));
  // From here on b is a dangling pointer; the handle is what tells that the object is gone.
  EXPECT_FALSE(hb);
  EXPECT_EQ(hb.Get(), nullptr);
}

TEST_F(SceneTest, TicksFollowTheTreeAsItChangesBetweenAndWithinFrames) {
  // The frame's tick list is kept between frames: every change of the tree shows in the next
  // pass, in tree order, and a tick that changes the tree under a running pass (turning a later
  // object off, moving one, destroying one at once by a scene change) is safe.
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b");
  SceneObject* c = SceneObject::Create("c");
  auto& ra = a->AddComponent<Recorder>(&ev, "a");
  b->AddComponent<Recorder>(&ev, "b");
  c->AddComponent<Recorder>(&ev, "c");
  // Gets the first ticks out of the way and lets the engine build the list that the changes below
  // must update.
  Engine::RunFrame();
  // Runs one frame and returns only the plain ticks. The colon in the compared ending matters:
  // a:firsttick and a:latetick also end in "tick" but not in ":tick".
  auto ticks = [&] {
    ev.clear();
    Engine::RunFrame();
    std::vector<std::string> out;
    for (auto& e : ev)
      if (e.size() > 5 && e.compare(e.size() - 5, 5, ":tick") == 0) out.push_back(e);
    return out;
  };
  using V = std::vector<std::string>;
  b->SetParent(c);  // b is now below c
  // The order is depth first: a parent, then what is below it, then the next root.
  EXPECT_EQ(ticks(), (V{"a:tick", "c:tick", "b:tick"}));
  c->SetActive(false);
  EXPECT_EQ(ticks(), (V{"a:tick"}));
  c->SetActive(true);
  // Object a ticks first, so c is off by the time the pass would reach it. That also silences b,
  // which is below c.
  ra.onTick = [&] { c->SetActive(false); };
  EXPECT_EQ(ticks(), (V{"a:tick"}));
  // Starts from the state the last step left, with c off.
  ra.onTick = [&] { c->SetActive(true); };
  EXPECT_EQ(ticks(), (V{"a:tick"}));  // turned on during the pass: ticked from the next one
  ra.onTick = nullptr;
  EXPECT_EQ(ticks(), (V{"a:tick", "c:tick", "b:tick"}));
  // The scene change below is made from a's own tick. Without this mark, a would be destroyed
  // while its code is running.
  a->SetPersistent(true);
  // Unlike Destroy, a scene change does not wait for the end of the frame, so the running pass has
  // to pass over entries whose objects are gone.
  ra.onTick = [&] { Engine::LoadScene("next", [] {}); };  // c and b are destroyed at once
  EXPECT_EQ(ticks(), (V{"a:tick"}));
  EXPECT_EQ(Engine::Roots().size(), 1u);
  // Without this the next frame would load the scene again.
  ra.onTick = nullptr;
  EXPECT_EQ(ticks(), (V{"a:tick"}));
}

// The passes call only the classes that have a Tick or LateTick of their own; these are the
// shapes a class can get one in.
class Counting : public Component {
 public:
  // Public so that the test can read the counts through the common base, whatever the derived
  // class is.
  int ticks = 0, lates = 0;
};
class OwnTick : public Counting {
 protected:
  void Tick() override { ++ticks; }
};
class InheritedTick : public OwnTick {};
// Counts twice per frame, once in the base's Tick and once here, so three frames give 6.
class ExtendedTick : public OwnTick {
 protected:
  void Tick() override {
    OwnTick::Tick();
    ++ticks;
  }
};
class LateOnly : public Counting {
 protected:
  void LateTick() override { ++lates; }
};
// Has a virtual function, so it brings its own virtual table into SecondBase, separate from the
// one of the Component side.
class Other {
 public:
  virtual ~Other() = default;
  virtual int Value() { return 1; }
};
// Component not the first base: its hooks reach it through an adjusting entry.
class SecondBase : public Other, public Counting {
 protected:
  void Tick() override { ++ticks; }
  void LateTick() override { ++lates; }
};

TEST_F(SceneTest, EveryClassWithItsOwnTickOrLateTickIsTickedWhateverItsShape) {
  SceneObject* o = SceneObject::Create("o");
  struct Case {
    const char* name;
    // Points at the Counting part. For SecondBase the conversion from the full object moves the
    // pointer past the first base.
    Counting* c;
    int ticks, lates;  // after three frames
  };
  const Case cases[] = {
      {"own tick", &o->AddComponent<OwnTick>(), 3, 0},
      {"inherited tick", &o->AddComponent<InheritedTick>(), 3, 0},
      {"tick extending its base's", &o->AddComponent<ExtendedTick>(), 6, 0},
      {"late tick only", &o->AddComponent<LateOnly>(), 0, 3},
      {"second base", &o->AddComponent<SecondBase>(), 3, 3},
  };
  Engine::RunFrames(3);
  for (const Case& k : cases) {
    EXPECT_EQ(k.c->ticks, k.ticks) << k.name;
    EXPECT_EQ(k.c->lates, k.lates) << k.name;
  }
  // Added later, on a changed tree, and to an object that was off: ticked from their start.
  auto& late = o->AddComponent<InheritedTick>();
  SceneObject* off = SceneObject::Create("off");
  off->SetActive(false);
  auto& waiting = off->AddComponent<SecondBase>();
  // Two frames while the second object is off: late reaches 2 and waiting stays at 0. The frame
  // after the switch makes them 3 and 1.
  Engine::RunFrames(2);
  off->SetActive(true);
  Engine::RunFrame();
  EXPECT_EQ(late.ticks, 3);
  EXPECT_EQ(waiting.ticks, 1);
  EXPECT_EQ(waiting.lates, 1);
}

TEST_F(SceneTest, DestroyTakesChildrenAndComponentsAlong) {
  SceneObject* root = SceneObject::Create("root");
  SceneObject* kid = SceneObject::Create("kid", root);
  SceneObject* grandkid = SceneObject::Create("grandkid", kid);
  root->AddComponent<Recorder>(&ev, "root");
  grandkid->AddComponent<Recorder>(&ev, "grandkid");
  Handle<SceneObject> hk = kid, hg = grandkid;
  Handle<Recorder> hr = grandkid->GetComponent<Recorder>();
  ev.clear();
  root->Destroy();
  // Carries out the pending destruction without running a frame, so no ticks show up in the list.
  Engine::FlushDestroys();
  // Destruction takes two sweeps over the tree, each from the root down: everything is deactivated
  // before anything is destroyed. A destruction hook thus sees its whole tree already switched
  // off.
  EXPECT_EQ(ev, (std::vector<std::string>{"root:deactivated", "grandkid:deactivated",
                                          "root:destroyed", "grandkid:destroyed"}));
  EXPECT_FALSE(hk);
  EXPECT_FALSE(hg);
  EXPECT_FALSE(hr);
  EXPECT_TRUE(Engine::Roots().empty());
}

TEST_F(SceneTest, DestroyingOneComponentLeavesTheObject) {
  SceneObject* o = SceneObject::Create("o");
  auto& r = o->AddComponent<Recorder>(&ev, "");
  o->AddComponent<Plain>();
  ev.clear();
  // Deferred like the destruction of an object, so the component still has its full first frame.
  // After that frame r must not be used.
  engine::Destroy(&r);
  Engine::RunFrame();
  EXPECT_EQ(
      ev, (std::vector<std::string>{"firsttick", "tick", "latetick", "deactivated", "destroyed"}));
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(o->GetComponent<Plain>(), nullptr);
  EXPECT_FALSE(o->IsDestroyed());
}

TEST_F(SceneTest, FindByPath) {
  SceneObject* ui = SceneObject::Create("ui");
  SceneObject* panel = SceneObject::Create("panel", ui);
  SceneObject* list = SceneObject::Create("list", panel);
  SceneObject* item = SceneObject::Create("item", list);
  list->SetActive(false);  // inactive objects are found too
  SceneObject* hidden = SceneObject::CreateHiddenPersistent("utils");
  SceneObject::Create("x", hidden);

  struct Case {
    const SceneObject* from;
    const char* path;
    const SceneObject* expected;
  };
  // Empty path segments are skipped, so "panel//list" equals "panel/list" and an empty path gives
  // the object itself. The search only goes downwards: from item, its ancestor panel is not found.
  const Case cases[] = {
      {ui, "panel/list/item", item}, {ui, "panel//list", list},      {ui, "", ui},
      {panel, "list/item", item},    {ui, "panel/missing", nullptr}, {item, "panel", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.from->Find(c.path), c.expected) << c.path;
  }
  // The path starts with the name of a root. Path() below gives the same form, so its result can
  // be used here.
  EXPECT_EQ(Engine::Find("ui/panel/list/item"), item);
  EXPECT_EQ(Engine::Find("ui"), ui);
  EXPECT_EQ(Engine::Find("utils/x"), nullptr);  // hidden roots are not searched
  EXPECT_EQ(item->Path(), "ui/panel/list/item");
  EXPECT_EQ(panel->FindChild("list"), list);
  // FindChild looks at direct children only; list is a grandchild of ui.
  EXPECT_EQ(ui->FindChild("list"), nullptr);
}

TEST_F(SceneTest, WorldTransformThroughParents) {
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b", a);
  SceneObject* c = SceneObject::Create("c", b);
  a->SetLocalPosition({10, 0, 0});
  a->SetLocalRotation(Quaternion::Euler(0, 90, 0));  // local z turns to world x
  a->SetLocalScale({2, 2, 2});
  b->SetLocalPosition({0, 0, 1});
  c->SetLocalPosition({0, 1, 0});
  c->SetLocalScale({1, 3, 1});

  // In a's space, b is at z = 1. The scale makes that 2, the turn points it along x, and adding
  // a's 10 gives 12.
  EXPECT_EQ(b->Position(), Vector3(12, 0, 0));
  // One up in b is doubled by a's scale, which gives y = 2 on top of b's own position.
  EXPECT_EQ(c->Position(), Vector3(12, 2, 0));
  EXPECT_EQ(c->LossyScale(), Vector3(2, 6, 2));
  EXPECT_EQ(c->Forward(), Vector3(1, 0, 0));
  // The point at z = 1 is scaled to 2 by a, turned to x and added to (12, 2, 0), which gives (14,
  // 2, 0).
  EXPECT_EQ(c->TransformPoint({0, 0, 1}), Vector3(14, 2, 0));
  EXPECT_EQ(c->InverseTransformPoint({14, 2, 0}), Vector3(0, 0, 1));
  EXPECT_EQ(c->LocalToWorld().MultiplyPoint({0, 0, 1}), Vector3(14, 2, 0));

  c->SetPosition({0, 0, 0});
  EXPECT_EQ(c->Position(), Vector3(0, 0, 0));
  c->SetRotation(Quaternion::Identity());
  EXPECT_EQ(c->Rotation(), Quaternion::Identity());
  // Facing straight ahead in the world means undoing the parent's 90 degree turn in the local
  // value.
  EXPECT_EQ(c->LocalRotation(), Quaternion::Euler(0, -90, 0));
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacementOrLocalValues) {
  SceneObject* a = SceneObject::Create("a");
  a->SetLocalPosition({5, 0, 0});
  a->SetLocalScale({2, 2, 2});
  SceneObject* o = SceneObject::Create("o");
  o->SetLocalPosition({7, 0, 0});

  o->SetParent(a);
  EXPECT_EQ(o->Position(), Vector3(7, 0, 0));
  // The world place stays at 7, so the local one is worked out from the parent: (7 - 5) / 2 = 1.
  EXPECT_EQ(o->LocalPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(o->LossyScale(), Vector3(1, 1, 1));
  EXPECT_EQ(a->Child(0), o);

  // With false the local values are kept and the world place changes: local 1 is now world 1. The
  // object joins the roots at the end.
  o->SetParent(nullptr, false);
  EXPECT_EQ(o->Parent(), nullptr);
  EXPECT_EQ(o->Position(), Vector3(1, 0, 0));
  EXPECT_EQ(Engine::Roots().back(), o);

  // A cycle is refused.
  a->SetParent(o);
  // The new object x is below a, and a is below o, so the call would hang o beneath its own
  // descendant. The tree is left as it was.
  o->SetParent(SceneObject::Create("x", a));
  EXPECT_EQ(o->Parent(), nullptr);
}

// The world position, rotation and scale are kept from one reading to the next while the
// placement version stays. After every kind of move the leaf of a chain must read what a fresh
// copy of its chain (the same local values, never read before) reads, and the move must give a
// new version to what it moved and to nothing else.
TEST_F(SceneTest, KeptWorldPlacementFollowsEveryKindOfMove) {
  // The leaf is the object measured. The other two serve as controls: other shares only the top,
  // and q stands apart and becomes the new parent in some cases.
  struct Chain {
    SceneObject *top, *mid, *leaf, *other, *q;
  };
  struct Case {
    const char* name;
    std::function<void(Chain&)> move;
    bool movesOther;  // the sibling of mid under top moves along
  };
  // Local and world setters are both covered, on the leaf and on what is above it, since a kept
  // value can go stale through a change at any level of the chain.
  const Case cases[] = {
      {"leaf moved",
       [](Chain& c) {
         c.leaf->SetLocalPosition({1, 2, 3});
       },
       false},
      {"leaf placed in the world",
       [](Chain& c) {
         c.leaf->SetPosition({-4, 0, 9});
       },
       false},
      {"leaf turned", [](Chain& c) { c.leaf->SetLocalRotation(Quaternion::Euler(0, 30, 0)); },
       false},
      {"leaf turned in the world",
       [](Chain& c) { c.leaf->SetRotation(Quaternion::Euler(10, 0, 0)); }, false},
      {"leaf turned by angles",
       [](Chain& c) {
         c.leaf->SetLocalEulerAngles({0, 0, 45});
       },
       false},
      {"leaf turned by world angles",
       [](Chain& c) {
         c.leaf->SetEulerAngles({0, 60, 0});
       },
       false},
      {"leaf scaled",
       [](Chain& c) {
         c.leaf->SetLocalScale({2, 1, 3});
       },
       false},
      {"parent moved",
       [](Chain& c) {
         c.mid->SetLocalPosition({0, 0, -5});
       },
       false},
      {"parent turned",
       [](Chain& c) {
         c.mid->SetEulerAngles({0, 90, 0});
       },
       false},
      {"parent scaled",
       [](Chain& c) {
         c.mid->SetLocalScale({3, 3, 3});
       },
       false},
      {"root placed",
       [](Chain& c) {
         c.top->SetPosition({100, 0, 0});
       },
       true},
      {"root turned", [](Chain& c) { c.top->SetLocalRotation(Quaternion::Euler(0, 180, 0)); },
       true},
      {"leaf re-parented keeping its place", [](Chain& c) { c.leaf->SetParent(c.q); }, false},
      {"leaf re-parented with its local values", [](Chain& c) { c.leaf->SetParent(c.q, false); },
       false},
      {"parent re-parented", [](Chain& c) { c.mid->SetParent(c.q, false); }, false},
      {"leaf made a root", [](Chain& c) { c.leaf->SetParent(nullptr, false); }, false},
  };
  for (const Case& k : cases) {
    // Some moves change the shape of the tree, so every case starts from a new one. The pointers
    // of the case before are dead after this.
    Engine::Reset();
    Chain c{};
    c.top = SceneObject::Create("top");
    c.top->SetLocalPosition({1, 0, 2});
    // The turn here and the uneven values below make position, rotation and scale all count in the
    // leaf's result, so a stale part would show.
    c.top->SetLocalRotation(Quaternion::Euler(0, 45, 0));
    c.mid = SceneObject::Create("mid", c.top);
    c.mid->SetLocalPosition({0, 1, 4});
    c.mid->SetLocalScale({2, 2, 2});
    c.leaf = SceneObject::Create("leaf", c.mid);
    c.leaf->SetLocalPosition({3, 0, 0});
    c.other = SceneObject::Create("other", c.top);
    c.q = SceneObject::Create("q");
    c.q->SetPosition({-7, 0, 3});
    c.q->SetEulerAngles({0, -30, 0});
    c.q->SetLocalScale({1, 2, 1});
    // Read once, so that the values are kept.
    (void)c.leaf->Position(), (void)c.leaf->Rotation(), (void)c.leaf->LossyScale();
    const std::uint64_t leafBefore = c.leaf->PlacementVersion();
    const std::uint64_t otherBefore = c.other->PlacementVersion();
    const std::uint64_t qBefore = c.q->PlacementVersion();

    k.move(c);

    // The fresh copy of the leaf's chain as it stands now.
    std::vector<SceneObject*> chain;
    // Inserted at the front so that the root comes first, because a copy needs its parent to
    // exist. After "parent re-parented" the chain is q, mid, leaf; after "leaf made a root" it is
    // the leaf alone.
    for (SceneObject* o = c.leaf; o; o = o->Parent()) chain.insert(chain.begin(), o);
    SceneObject* twin = nullptr;
    for (SceneObject* o : chain) {
      twin = SceneObject::Create(o->Name() + "'", twin);
      twin->SetLocalPosition(o->LocalPosition());
      twin->SetLocalRotation(o->LocalRotation());
      twin->SetLocalScale(o->LocalScale());
    }
    EXPECT_EQ(c.leaf->Position(), twin->Position()) << k.name;
    EXPECT_EQ(c.leaf->Rotation(), twin->Rotation()) << k.name;
    EXPECT_EQ(c.leaf->LossyScale(), twin->LossyScale()) << k.name;
    EXPECT_EQ(c.leaf->Forward(), twin->Forward()) << k.name;
    // Must change even when the leaf keeps its world place under a new parent, because its chain
    // is a different one.
    EXPECT_NE(c.leaf->PlacementVersion(), leafBefore) << k.name;
    // Compared as two booleans, so a needless new version fails the test just as a missing one
    // does.
    EXPECT_EQ(c.other->PlacementVersion() != otherBefore, k.movesOther) << k.name;
    // Gaining a child does not move q, so its version stays in the re-parenting cases as well.
    EXPECT_EQ(c.q->PlacementVersion(), qBefore) << k.name;
  }
}

TEST_F(SceneTest, ReparentingUnderInactiveObjectDeactivates) {
  SceneObject* off = SceneObject::Create("off");
  off->SetActive(false);
  SceneObject* o = SceneObject::Create("o");
  o->AddComponent<Recorder>(&ev, "");
  ev.clear();
  // The object becomes inactive through its new parent. The hook has to come from this call, as no
  // frame is run before the check.
  o->SetParent(off);
  EXPECT_EQ(ev, (std::vector<std::string>{"deactivated"}));
}

TEST_F(SceneTest, ComponentsByType) {
  SceneObject* root = SceneObject::Create("root");
  SceneObject* kid = SceneObject::Create("kid", root);
  SceneObject* off = SceneObject::Create("off", root);
  off->SetActive(false);
  Derived& d = kid->AddComponent<Derived>();
  Plain& p = off->AddComponent<Plain>();

  // Looks at the object itself only; the component is on a child.
  EXPECT_EQ(root->GetComponent<Plain>(), nullptr);
  EXPECT_EQ(kid->GetComponent<Plain>(), &d);  // a derived type counts
  EXPECT_EQ(kid->GetComponent<Derived>(), &d);
  EXPECT_EQ(root->GetComponentInChildren<Plain>(), &d);
  // Components on inactive objects are left out unless asked for: 1 without off, 2 with it.
  EXPECT_EQ(root->GetComponentsInChildren<Plain>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Plain>(true).size(), 2u);
  // The search upwards begins with the object itself and finds its component although the object
  // is inactive.
  EXPECT_EQ(off->GetComponentInParent<Plain>(), &p);
  EXPECT_EQ(&kid->GetOrAddComponent<Derived>(), &d);
  Plain& added = root->GetOrAddComponent<Plain>();
  EXPECT_EQ(root->GetComponent<Plain>(), &added);
  EXPECT_EQ(d.GetComponent<Derived>(), &d);
  EXPECT_EQ(&d.Owner(), kid);
  EXPECT_EQ(Engine::FindComponent<Derived>(), &d);
  // Three in all: the Derived on kid, the Plain on off and the one just added to root.
  EXPECT_EQ(Engine::FindComponents<Plain>(true).size(), 3u);
}

class OwnerInConstructor : public Component {
 public:
  // Reads the owner in the initializer list, so the engine must have tied the component to its
  // object before the constructor runs.
  OwnerInConstructor() : ownerName(Owner().Name()) {}
  std::string ownerName;
};

TEST_F(SceneTest, ComponentConstructorSeesItsObject) {
  SceneObject* o = SceneObject::Create("carrier");
  EXPECT_EQ(o->AddComponent<OwnerInConstructor>().ownerName, "carrier");
}

TEST_F(SceneTest, PersistentObjectsSurviveLoadScene) {
  // Both ways to outlive a scene change are tried: created persistent here, and marked so
  // afterwards below.
  SceneObject* keep = SceneObject::CreateHiddenPersistent("utils");
  SceneObject* kept = SceneObject::Create("kept");
  kept->SetPersistent(true);
  SceneObject* old = SceneObject::Create("old");
  old->AddComponent<Recorder>(&ev, "old");
  keep->AddComponent<Recorder>(&ev, "utils");
  ev.clear();
  Handle<SceneObject> hOld = old, hKeep = keep, hKept = kept;

  bool built = false;
  Engine::LoadScene("map1", [&] {
    built = true;
    EXPECT_FALSE(hOld);  // the old scene is gone before the new one is built
    SceneObject::Create("new");
  });
  EXPECT_TRUE(built);
  // The persistent object's component got no hook at all: it is not switched off and on again
  // around the change.
  EXPECT_EQ(ev, (std::vector<std::string>{"old:deactivated", "old:destroyed"}));
  EXPECT_TRUE(hKeep);
  EXPECT_TRUE(hKept);
  EXPECT_NE(Engine::Find("new"), nullptr);
  EXPECT_EQ(Engine::SceneName(), "map1");
}

TEST_F(SceneTest, SceneLoaderHook) {
  engine::LogRecorder log;
  // No loader is set yet, so a load by name alone fails and is logged.
  EXPECT_FALSE(Engine::LoadScene("nowhere"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[Engine.LoadScene]"));
  // The loader builds the scene for a name and returns whether it knew that name; LoadScene hands
  // the answer on.
  Engine::SetSceneLoader([](const std::string& name) {
    if (name != "battle") return false;
    SceneObject::Create("field");
    return true;
  });
  SceneObject::Create("before");
  EXPECT_TRUE(Engine::LoadScene("battle"));
  EXPECT_NE(Engine::Find("field"), nullptr);
  EXPECT_EQ(Engine::Find("before"), nullptr);
  EXPECT_FALSE(Engine::LoadScene("unknown"));
}

class ThrowsInTick : public Component {
 protected:
  void Tick() override { throw std::runtime_error("tick failed"); }
};

TEST_F(SceneTest, ThrowingHookIsLoggedAndFrameGoesOn) {
  engine::LogRecorder log;
  // Created first, so its exception comes before the good component has had its turn in the tick
  // pass.
  SceneObject::Create("bad")->AddComponent<ThrowsInTick>();
  SceneObject::Create("good")->AddComponent<Recorder>(&ev, "");
  Engine::RunFrame();
  EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "tick failed"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "[Engine.Tick]"));
  // A late tick from the other component shows that the rest of that frame's passes still ran.
  EXPECT_NE(std::find(ev.begin(), ev.end(), "latetick"), ev.end());
}

TEST_F(SceneTest, ApplicationEventsReachEveryCreatedComponent) {
  SceneObject* a = SceneObject::Create("a");
  a->AddComponent<Recorder>(&ev, "a");
  SceneObject* b = SceneObject::Create("b");
  b->AddComponent<Recorder>(&ev, "b");
  // Switched off after its creation hook has run, so it still gets application events; being
  // created counts, not being active.
  b->SetActive(false);
  // Inactive before the component is added, so the creation hook has not run and no event reaches
  // it.
  SceneObject* never = SceneObject::Create("never");
  never->SetActive(false);
  never->AddComponent<Recorder>(&ev, "never");
  ev.clear();
  Engine::SetFocus(false);
  Engine::SetPaused(true);
  Engine::BroadcastQuit();
  Engine::BroadcastQuit();  // once only
  EXPECT_EQ(ev, (std::vector<std::string>{"a:unfocus", "b:unfocus", "a:pause", "b:pause", "a:quit",
                                          "b:quit"}));
  EXPECT_FALSE(Engine::HasFocus());
  EXPECT_TRUE(Engine::IsPaused());
}

TEST_F(SceneTest, HandleOfEmptyAndReset) {
  Handle<SceneObject> h;
  EXPECT_FALSE(h);
  SceneObject* o = SceneObject::Create("o");
  h = o;
  EXPECT_EQ(h.Get(), o);
  EXPECT_EQ(h->Name(), "o");
  h.Reset();
  EXPECT_FALSE(h);
  // A handle to a base class can be made from a derived component and converted further up. Both
  // handles follow the same component, so the reset empties both.
  Handle<Plain> hp = o->AddComponent<Derived>();
  Handle<Component> hc = hp;
  EXPECT_TRUE(hc);
  Engine::Reset();
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
}

}  // namespace

}  // namespace scene_object_test
