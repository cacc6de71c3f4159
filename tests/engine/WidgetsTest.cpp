// The headless widget toolkit: layouts into trees, widget state, toggles, tweens, colliders
// that catch touches, and the per-object listeners.

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITweener.h"

namespace widgets_test {

namespace {

using engine::Json;
using engine::SceneObject;
namespace eui = engine::ui;

// Engine, log, device and layout registry are reached through static calls, so their state would
// carry from one test to the next. Each test therefore starts from a reset of all four. The tests
// never delete the scene objects they create.
class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Log::Reset();
    // Muting does not hide lines from a LogRecorder: the layout tests below still find their
    // messages in one.
    engine::Log::SetMuted(true);
    engine::Device::Reset();
    eui::Layout::ResetRegistry();
  }
  void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(WidgetsTest, LayoutBuildsTheTreeWithItsWidgets) {
  const char* text = R"({
    "name": "Panel", "components": [{"type": "UIPanel", "depth": 3, "alpha": 0.5}],
    "children": [
      {"name": "txt", "position": [10, 20, 0],
       "components": [{"type": "UILabel", "text": "hi", "color": [1, 0, 0, 1], "depth": 2}]},
      {"name": "hidden", "active": false, "children": [{"name": "deep"}]},
      {"name": "odd", "components": [{"type": "NoSuchWidget"}]}
    ]})";
  engine::LogRecorder rec;
  SceneObject* root = eui::Layout::Instantiate(std::string_view(text));
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(root->GetComponent<eui::UIPanel>()->depth, 3);
  auto* label = root->Find("txt")->GetComponent<eui::UILabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "hi");
  EXPECT_EQ(label->color, engine::Color::Red());
  // The label's own colour has alpha 1, so the 0.5 comes from the panel above it: 1 * 0.5.
  EXPECT_FLOAT_EQ(label->finalAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(root->Find("txt")->LocalPosition().y, 20);
  EXPECT_FALSE(root->Find("hidden")->ActiveSelf());
  // An inactive object is still built with its children, and a path lookup goes through it.
  EXPECT_NE(root->Find("hidden/deep"), nullptr);
  // A component type that is not known costs only that component. It is logged, and the rest of
  // the tree is still returned.
  EXPECT_TRUE(rec.Contains("[Layout.Instantiate] unknown component type NoSuchWidget"));
}

TEST_F(WidgetsTest, MalformedLayoutsGiveNothingAndALogLine) {
  engine::LogRecorder rec;
  // In order: cut-off JSON, a root that is not an object, an empty name, children that are not an
  // array, and a component without a type.
  for (const char* bad : {"{", "[]", R"({"name": ""})", R"({"name": "a", "children": {}})",
                          R"({"name": "a", "components": [{"text": 1}]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(eui::Layout::Instantiate(std::string_view(bad)), nullptr);
  }
  EXPECT_TRUE(rec.Contains("[Layout.Instantiate]"));
}

TEST_F(WidgetsTest, TogglesOfAGroupAreExclusive) {
  SceneObject* root = SceneObject::Create("root");
  auto& a = SceneObject::Create("a", root)->AddComponent<eui::UIToggle>();
  auto& b = SceneObject::Create("b", root)->AddComponent<eui::UIToggle>();
  // Both join the group before either is set, so setting b can switch a off.
  a.group = b.group = 1;
  a.SetValue(true);
  b.SetValue(true);
  EXPECT_FALSE(a.value());
  EXPECT_TRUE(b.value());
}

TEST_F(WidgetsTest, AlphaTweenRunsOnTheFrameClockAndStops) {
  SceneObject* o = SceneObject::Create("o");
  auto& label = o->AddComponent<eui::UILabel>();
  auto& t = eui::TweenAlpha::Begin(*o, 1.0f, 0.0f, 1.0f);
  // Begin applies the starting value at once, before a frame has run.
  EXPECT_FLOAT_EQ(label.alpha(), 0.0f);
  // Fifteen of the 16 frames advance the tween, and half of its one second has then passed, so a
  // frame is about 1/30 s. The 20 frames after that go beyond the end, where the value stops at 1
  // and the tween disables itself.
  engine::Engine::RunFrames(16);  // the first frame has no delta time
  EXPECT_NEAR(label.alpha(), 0.5f, 0.05f);
  engine::Engine::RunFrames(20);
  EXPECT_FLOAT_EQ(label.alpha(), 1.0f);
  EXPECT_FALSE(t.Enabled());
  // With a duration of zero the end value is there on return, with no frame needed.
  eui::TweenAlpha::Begin(*o, 0, 1.0f, 0.25f);
  EXPECT_FLOAT_EQ(label.alpha(), 0.25f);
}

TEST_F(WidgetsTest, ACollidersCatchTouchesAndTheNearestWins) {
  engine::Device::SetScreenSize(960, 640);
  SceneObject* root = SceneObject::Create("UI Root");
  root->AddComponent<eui::UIRoot>().manualHeight = 640;
  SceneObject* cam = SceneObject::Create("Camera", root);
  auto& camera = cam->AddComponent<eui::UICamera>();
  SceneObject* back = SceneObject::Create("back", cam);
  back->SetLocalPosition({0, 0, -50});
  auto& small = back->AddComponent<eui::BoxCollider>();
  small.size = {100, 100, 0};
  // The point is the centre of the 960 by 640 screen, where the small box lies.
  EXPECT_EQ(camera.HitTest(480, 320), back);
  EXPECT_EQ(camera.HitTest(10, 10), nullptr);
  SceneObject* modal = SceneObject::Create("modal", cam);
  modal->SetLocalPosition({0, 0, -400});
  auto& big = modal->AddComponent<eui::BoxCollider>();
  big.size = {10000, 10000, 0};
  // The offset moves the box to z -395, still nearer than the -50 of the other one.
  big.center = {0, 0, 5};
  EXPECT_EQ(camera.HitTest(480, 320), modal);
  EXPECT_EQ(camera.HitTest(10, 10), modal);
  // A disabled collider no longer catches touches, though its object stays active.
  big.SetEnabled(false);
  EXPECT_EQ(camera.HitTest(480, 320), back);
}

TEST_F(WidgetsTest, ListenersHearOnlyActiveObjects) {
  SceneObject* o = SceneObject::Create("button");
  int clicks = 0, presses = 0, outs = 0;
  auto& l = eui::UIEventListener::Get(*o);
  l.onClick = [&](SceneObject&) { ++clicks; };
  l.onPress = [&](SceneObject&, bool down) { presses += down ? 1 : 0; };
  l.onDragOut = [&](SceneObject&) { ++outs; };
  l.Press(true);
  l.DragOut();
  l.Click();
  o->SetActive(false);
  // The object is inactive now, so this click must not be counted.
  l.Click();
  EXPECT_EQ(&eui::UIEventListener::Get(*o), &l);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(outs, 1);
}

TEST_F(WidgetsTest, SliderClampsAndReports) {
  SceneObject* o = SceneObject::Create("bar");
  auto& s = o->AddComponent<eui::UISlider>();
  std::vector<float> seen;
  s.onChange = [&](float v) { seen.push_back(v); };
  // 1.7 is clamped to 1 and reported. Setting 1 again changes nothing and is not reported, and -2
  // is clamped to 0.
  s.SetValue(1.7f);
  s.SetValue(1.0f);
  s.SetValue(-2);
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.0f}));
}

}  // namespace

}  // namespace widgets_test
