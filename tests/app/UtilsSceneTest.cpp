/*
 * Exercises the Utils helpers that work on scene objects: colour parsing, widget depths, scale
 * signs, tree and collider helpers, plane and line geometry, and the routines that run over
 * several frames. Tests build their objects with SceneObject::Create on top of the AppTest
 * environment, after Utils::Init has run. A routine passed to StartConroutine has already taken
 * its first step when the handle comes back, so its opening state can be asserted before a frame
 * runs. The test then advances frames until the handle is Done, under a fixed bound so that an
 * unending routine cannot hang the run.
 */
#include <algorithm>

#include "AppTestEnv.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

namespace utils_scene_test {

namespace {
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

class UtilsSceneTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Utils::Init();
  }
};

// Six hex digits give an opaque colour; eight carry alpha last, so 80 is 128 and comes out as
// 128/255. Text that does not parse, including a leading '#' and empty text, gives opaque white.
TEST_F(UtilsSceneTest, GetColor) {
  struct Case {
    const char* text;
    float r, g, b, a;
  } cases[] = {{"ff0000", 1, 0, 0, 1},
               {"00FF0080", 0, 1, 0, 128.0f / 255.0f},
               {"#FF0000", 1, 1, 1, 1},
               {"GG0000", 1, 1, 1, 1},
               {"", 1, 1, 1, 1}};
  for (const Case& c : cases) {
    engine::Color col = Utils::GetColor(c.text);
    EXPECT_FLOAT_EQ(col.r, c.r) << c.text;
    EXPECT_FLOAT_EQ(col.g, c.g) << c.text;
    EXPECT_FLOAT_EQ(col.b, c.b) << c.text;
    EXPECT_FLOAT_EQ(col.a, c.a) << c.text;
  }
}

TEST_F(UtilsSceneTest, SortAndSwapWidgetDepths) {
  SceneObject* top = SceneObject::Create("top");
  SceneObject* bottom = SceneObject::Create("bottom");
  auto& t = top->AddComponent<engine::ui::UIWidget>();
  auto& b = bottom->AddComponent<engine::ui::UIWidget>();
  t.depth = 5;
  b.depth = 3;
  // The first argument must end with the greater depth. 5 over 3 is already in order and stays;
  // the 3 and 5 set next are exchanged.
  Utils::SortWidget(top, bottom);
  EXPECT_EQ(t.depth, 5);
  t.depth = 3;
  b.depth = 5;
  Utils::SortWidget(top, bottom);
  EXPECT_EQ(t.depth, 5);
  EXPECT_EQ(b.depth, 3);
  // Unlike SortWidget, this exchanges the depths whatever their order, so the sorted 5 and 3 are
  // turned round again.
  Utils::SwapWidgetDepth(top, bottom);
  EXPECT_EQ(t.depth, 3);
  SceneObject* plain = SceneObject::Create("plain");
  Utils::SwapWidgetDepth(top, plain);  // no widget: nothing
  EXPECT_EQ(t.depth, 3);
}

// Each flag chooses a sign and the magnitude stays: true gives a positive axis, false a negative
// one. It is not a toggle, so -2 with false remains -2 while 3 becomes -3.
TEST_F(UtilsSceneTest, FlipSetsTheSignOfEachAxis) {
  SceneObject* go = SceneObject::Create("go");
  go->SetLocalScale(Vector3(-2, 3, -1));
  Utils::Flip(go, true, true, true);
  EXPECT_EQ(go->LocalScale(), Vector3(2, 3, 1));
  go->SetLocalScale(Vector3(-2, 3, -1));
  Utils::Flip(go, false, false, false);
  EXPECT_EQ(go->LocalScale(), Vector3(-2, -3, -1));
}

TEST_F(UtilsSceneTest, TreeHelpers) {
  SceneObject* p = SceneObject::Create("p");
  SceneObject* a = SceneObject::Create("A", p);
  SceneObject* b = SceneObject::Create("B", a);
  SceneObject* c = SceneObject::Create("c", b);
  // The path leaves out the starting object's own name, except when both ends are the same object.
  EXPECT_EQ(Utils::GetRelativePath(p, c), "A/B/c");
  EXPECT_EQ(Utils::GetRelativePath(p, p), "p");
  // c sits three levels below p, so the layer has to travel down the whole tree and not just to
  // direct children.
  Utils::SetAllChildrenLayer(p, 7);
  EXPECT_EQ(c->Layer(), 7);
  SceneObject* x = SceneObject::Create("x");
  for (int i = 0; i < 3; ++i) SceneObject::Create("k" + std::to_string(i), x);
  Utils::DestroyChildren(x);
  // The count is read without running a frame, so the children must be gone from x as soon as
  // DestroyChildren returns.
  EXPECT_EQ(x->ChildCount(), 0u);
  std::vector<SceneObject*> goes = {SceneObject::Create("0"), SceneObject::Create("1"),
                                    SceneObject::Create("2")};
  Utils::ToggleOn(goes, 1);
  EXPECT_FALSE(goes[0]->ActiveSelf());
  EXPECT_TRUE(goes[1]->ActiveSelf());
  Utils::ToggleOff(goes, 1);
  EXPECT_TRUE(goes[0]->ActiveSelf());
  EXPECT_FALSE(goes[1]->ActiveSelf());
  // Index 1 was just switched off, so this shows that ActiveN turns the first two on as well as
  // turning the rest off.
  Utils::ActiveN(goes, 2);
  EXPECT_TRUE(goes[1]->ActiveSelf());
  EXPECT_FALSE(goes[2]->ActiveSelf());
}

TEST_F(UtilsSceneTest, ModalColliderAndLabels) {
  SceneObject* go = SceneObject::Create("panel");
  Utils::AddModalCollider(go);
  auto* box = go->GetComponent<engine::ui::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, Vector3(10000, 10000, 0));
  EXPECT_EQ(box->center, Vector3(0, 0, 5));
  // A repeated call must keep the collider already there; a second one would make the count 2.
  Utils::AddModalCollider(go);
  EXPECT_EQ(go->GetComponents<engine::ui::BoxCollider>().size(), 1u);
  Utils::EnableComponent<engine::ui::BoxCollider>(go, false);
  EXPECT_FALSE(box->Enabled());
  // A disabled collider still counts as present, so the same pointer comes back and nothing is
  // added.
  EXPECT_EQ(Utils::AddComponentIfNotExist<engine::ui::BoxCollider>(go), box);
}

TEST_F(UtilsSceneTest, Geometry) {
  Vector3 foot;
  // The foot of the perpendicular from (1, 2, 0) to the x axis is (1, 0, 0), at distance 2; it is
  // returned through the last argument.
  EXPECT_FLOAT_EQ(
      Utils::DistanceFromPointToLine(Vector3(1, 2, 0), Vector3(0, 0, 0), Vector3(3, 0, 0), foot),
      2.0f);
  EXPECT_EQ(foot, Vector3(1, 0, 0));
  Vector2 hit;
  // The arguments are point, direction, point, direction. Here (1, 0) and (2, 0) are parallel, so
  // there is no crossing and hit is zero.
  EXPECT_FALSE(
      Utils::LineIntersect(Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(2, 0), hit));
  EXPECT_EQ(hit, Vector2(0, 0));
  // The upright line x = 2 crosses y = 0 at (2, 0). That is three units behind its given point (2,
  // 3) against its direction, so lines extend both ways.
  ASSERT_TRUE(
      Utils::LineIntersect(Vector2(0, 0), Vector2(1, 0), Vector2(2, 3), Vector2(0, 1), hit));
  EXPECT_NEAR(hit.x, 2, 1e-5);
  EXPECT_NEAR(hit.y, 0, 1e-5);
  engine::Quaternion def = engine::Quaternion::Euler(0, 45, 0);
  // A direction only 0.03 long gives back the supplied default rotation.
  EXPECT_EQ(Utils::LookRotation(Vector3(0.03f, 0, 0), def), def);
  engine::Matrix4x4 m = Utils::GetRotateYMatrix4X4(90);
  // In float arithmetic the cosine of 90 degrees is a tiny non-zero number. EXPECT_FLOAT_EQ allows
  // only a few units in the last place, so a matrix holding a plain 0 would fail; the final check
  // on c guards that premise.
  float c = std::cos(90.0f * 3.1415927f / 180.0f);
  EXPECT_FLOAT_EQ(m.m[0][0], c);
  EXPECT_FLOAT_EQ(m.m[0][2], -1);
  EXPECT_FLOAT_EQ(m.m[2][0], 1);
  EXPECT_NE(c, 0.0f);
}

// --- Routines ---------------------------------------------------------------------------------

TEST_F(UtilsSceneTest, DoWaitTrueEndsAtOnceForATrueCondition) {
  auto h = Utils::WaitTrue([] { return true; });
  EXPECT_TRUE(h.Done());
  int n = 0;
  // The condition is evaluated once in the call itself (n = 1) and once in each of the two frames,
  // reaching 3 in the second.
  auto h2 = Utils::WaitTrue([&] { return ++n >= 3; });
  EXPECT_FALSE(h2.Done());
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(h2.Done());
}

TEST_F(UtilsSceneTest, ScalePingpongSwingsAndAttenuates) {
  SceneObject* go = SceneObject::Create("go");
  go->SetLocalScale(Vector3(2, 2, 2));
  // With equal bounds there is no swing: the routine ends at once and the scale stays 2 instead of
  // becoming 2.2.
  auto same = Utils::StartConroutine(Utils::ScalePingpong(go, 3, 1, 1.1f, 1.1f, 0.5f));
  EXPECT_TRUE(same.Done());
  EXPECT_EQ(go->LocalScale(), Vector3(2, 2, 2));

  std::vector<float> seen;
  auto h = Utils::StartConroutine(Utils::ScalePingpong(go, 2, 1, 0.8f, 1.2f, 0.5f));
  for (int i = 0; i < 400 && !h.Done(); ++i) {
    // Dividing by the starting scale of 2 turns the sample into the swing factor. Sampling before
    // the frame runs keeps the state left by the first step, the 0.8 end.
    seen.push_back(go->LocalScale().x / 2);
    engine::Engine::RunFrame();
  }
  EXPECT_TRUE(h.Done());
  EXPECT_EQ(go->LocalScale(), Vector3(2, 2, 2));  // restored at the end
  // The first swing runs from 0.8 to 1.2; the second, halved, from 0.9 to 1.1.
  auto top = std::find_if(seen.begin(), seen.end(), [](float f) { return f >= 1.2f - 1e-5f; });
  // The first sample at 1.2 divides the two swings: the lowest factor before it belongs to the
  // first, the lowest after it to the second.
  ASSERT_NE(top, seen.end());
  EXPECT_NEAR(*std::min_element(seen.begin(), top), 0.8f, 1e-5);
  EXPECT_NEAR(*std::min_element(top, seen.end()), 0.9f, 1e-5);
  // Skips samples still at the 1.2 peak. Everything after must stay within 1.1, so the scale has
  // to jump to the second swing's start and not glide down through 1.15.
  auto afterTop = std::find_if(top, seen.end(), [](float f) { return f < 1.19f; });
  EXPECT_NEAR(*std::max_element(afterTop, seen.end()), 1.1f, 1e-5);
}

// No frame is run here, so every routine has to finish inside StartConroutine, among them a Cruise
// without points and a ScalePingpong with a count of 0.
TEST_F(UtilsSceneTest, RoutinesThatEndAtTheirFirstStep) {
  SceneObject* go = SceneObject::Create("go");
  go->SetLocalScale(Vector3(1, 1, 1));
  EXPECT_TRUE(
      Utils::StartConroutine(Utils::RotatePingpong(go, 3, 1, 0, 1, Vector3(0, 0, 1))).Done());
  EXPECT_TRUE(Utils::StartConroutine(Utils::CastSceneObject(go, 2, 1, 0)).Done());
  EXPECT_EQ(go->LocalScale(), Vector3(1, 1, 1));
  EXPECT_TRUE(Utils::StartConroutine(Utils::Cruise(go, {}, 1, false)).Done());
  auto zero = Utils::StartConroutine(Utils::ScalePingpong(go, 0, 1, 0.5f, 1.5f, 1));
  EXPECT_TRUE(zero.Done());
}

TEST_F(UtilsSceneTest, NumberChangeCountsTowardTheTarget) {
  SceneObject* go = SceneObject::Create("label");
  auto& label = go->AddComponent<engine::ui::UILabel>();
  std::vector<std::string> shown;
  auto h = Utils::StartConroutine(Utils::NumberChange(0, 10, 3, go, 0.1f));
  shown.push_back(label.text());
  for (int i = 0; i < 100 && !h.Done(); ++i) {
    engine::Engine::RunFrame();
    // A text that stays for several frames is recorded once. Steps of 3 give 3, 6 and 9; the next
    // would be 12 and is held at the target 10. The starting 0 is not shown, as the first step
    // already writes 3.
    if (shown.back() != label.text()) shown.push_back(label.text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "6", "9", "10"}));
}

TEST_F(UtilsSceneTest, CruiseReachesEveryPointExactly) {
  SceneObject* go = SceneObject::Create("go");
  auto h =
      Utils::StartConroutine(Utils::Cruise(go, {Vector3(1, 0, 0), Vector3(1, 2, 0)}, 30, false));
  for (int i = 0; i < 200 && !h.Done(); ++i) engine::Engine::RunFrame();
  // Done is checked before the position, so (1, 2, 0) is where the object stops and not a point it
  // passes.
  EXPECT_TRUE(h.Done());
  EXPECT_EQ(go->Position(), Vector3(1, 2, 0));
}

TEST_F(UtilsSceneTest, ShowPopupWindowStartsAtHalfSizeAndEndsAtItsOwn) {
  SceneObject* go = SceneObject::Create("popup");
  go->SetLocalScale(Vector3(2, 2, 2));
  // Starts inactive so that the activation seen below must come from the routine's first step,
  // which also halves the scale from 2 to 1.
  go->SetActive(false);
  auto h = Utils::StartConroutine(Utils::ShowPopupWindow(go));
  EXPECT_TRUE(go->ActiveSelf());
  EXPECT_EQ(go->LocalScale(), Vector3(1, 1, 1));
  for (int i = 0; i < 60 && !h.Done(); ++i) engine::Engine::RunFrame();
  EXPECT_TRUE(h.Done());
  EXPECT_EQ(go->LocalScale(), Vector3(2, 2, 2));
  auto hide = Utils::StartConroutine(Utils::HidePopupWindow(go));
  for (int i = 0; i < 60 && !hide.Done(); ++i) engine::Engine::RunFrame();
  EXPECT_FALSE(go->ActiveSelf());
  // Hiding must put the full scale back once the object is inactive, because the next show takes
  // its target size from the object.
  EXPECT_EQ(go->LocalScale(), Vector3(2, 2, 2));
}

TEST_F(UtilsSceneTest, FlickerShowsForItsDuration) {
  SceneObject* a = SceneObject::Create("a");
  a->SetActive(false);
  auto h = Utils::StartConroutine(Utils::FlickSceneObject(a, 0.1f));
  EXPECT_TRUE(a->ActiveSelf());
  // The 0.1 duration has to run out within these 30 frames, or the object is still active below.
  for (int i = 0; i < 30 && !h.Done(); ++i) engine::Engine::RunFrame();
  EXPECT_FALSE(a->ActiveSelf());
}

TEST_F(UtilsSceneTest, AndroidIdIsEmptyWithALogLineElsewhere) {
  EXPECT_EQ(Utils::GetAndroidId(), "");
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[Utils.GetAndroidId]"));
  // The system information is written as Error lines too, although nothing has failed.
  Utils::PrintSystemInfo();
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "OperatingSystem:"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "ProcessorCount:"));
}
}  // namespace

}  // namespace utils_scene_test
