// The gesture recogniser: listeners, the global switch, the filter hook, recognition from raw
// finger contacts, and the terminal host's keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/KeyMap.h"
#include "engine/Log.h"

namespace {

using engine::Gesture;
using engine::GestureKind;
using engine::Gestures;
using engine::SwipeDirection;

class GesturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    Gestures::Reset();
    engine::Input::Reset();
    for (int k = 0; k < engine::kGestureKindCount; ++k) {
      Gestures::Instance().Add(static_cast<GestureKind>(k), [this](const Gesture& g) {
        std::string s(engine::ToString(g.kind));
        if (g.swipe != SwipeDirection::None) s += ":" + std::string(engine::ToString(g.swipe));
        s += "/" + std::to_string(g.touchCount);
        seen.push_back(s);
      });
    }
  }
  void TearDown() override { Gestures::Reset(); }
  std::vector<std::string> Take() {
    auto s = seen;
    seen.clear();
    return s;
  }
  std::vector<std::string> seen;
};

using V = std::vector<std::string>;

TEST_F(GesturesTest, SwitchAndFilterSeeEveryGestureFirst) {
  auto& g = Gestures::Instance();
  g.SetEnabled(false);
  g.DoubleTap(1, 1);
  EXPECT_TRUE(Take().empty());
  g.SetEnabled(true);
  g.SetFilter([](Gesture& e) {
    if (e.kind == GestureKind::SimpleTap) return false;                   // dropped
    if (e.kind == GestureKind::SwipeEnd) e.swipe = SwipeDirection::Left;  // changed
    return true;
  });
  g.SimpleTap(1, 1);
  g.Swipe(SwipeDirection::Right, 0.1f);
  EXPECT_EQ(Take(), (V{"SwipeEnd:Left/1"}));
}

TEST_F(GesturesTest, AListenerRemovedDuringARaiseIsNotCalledLaterInIt) {
  auto& g = Gestures::Instance();
  int second = 0;
  int token2 = 0;
  g.Add(GestureKind::LongTap, [&](const Gesture&) { g.Remove(token2); });
  token2 = g.Add(GestureKind::LongTap, [&](const Gesture&) { ++second; });
  g.Add(GestureKind::LongTap, [&](const Gesture&) { throw std::runtime_error("bad"); });
  g.LongTap(0, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(Take(), (V{"LongTap/1"}));
}

TEST_F(GesturesTest, RecogniserTellsTapsLongTapsAndSwipesApart) {
  engine::GestureRecognizer r;
  struct Case {
    const char* name;
    std::function<void()> play;
    V expected;
  } cases[] = {
      {"tap",
       [&] {
         r.FingerDown(0, 100, 100, 0.0f);
         r.FingerUp(0, 102, 101, 0.1f);
         r.Update(0.2f);
         r.Update(0.5f);
       },
       {"TouchStart/1", "TouchUp/1", "SimpleTap/1"}},
      {"double tap",
       [&] {
         r.FingerDown(0, 100, 100, 1.0f);
         r.FingerUp(0, 100, 100, 1.05f);
         r.FingerDown(0, 100, 100, 1.2f);
         r.FingerUp(0, 100, 100, 1.25f);
         r.Update(2.0f);
       },
       {"TouchStart/1", "TouchUp/1", "TouchStart/1", "DoubleTap/1", "TouchUp/1"}},
      {"long tap",
       [&] {
         r.FingerDown(0, 100, 100, 3.0f);
         r.Update(3.5f);
         r.Update(3.9f);
         r.FingerUp(0, 100, 100, 4.0f);
         r.Update(5.0f);
       },
       {"TouchStart/1", "TouchDown/1", "TouchDown/1", "LongTap/1", "TouchUp/1"}},
      {"swipe right",
       [&] {
         r.FingerDown(0, 100, 100, 6.0f);
         r.FingerMove(0, 300, 110, 6.1f);
         r.FingerUp(0, 300, 110, 6.15f);
       },
       {"TouchStart/1", "SwipeEnd:Right/1", "TouchUp/1"}},
      {"two-finger swipe up",
       [&] {
         r.FingerDown(0, 100, 100, 7.0f);
         r.FingerDown(1, 200, 100, 7.01f);
         r.FingerMove(0, 100, 300, 7.1f);
         r.FingerUp(1, 200, 300, 7.12f);
         r.FingerUp(0, 100, 300, 7.15f);
       },
       {"TouchStart/1", "TwoFingerSwipeEnd:Up/2", "TouchUp/1"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.play();
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(GesturesTest, TerminalKeysMapToGestures) {
  // Bytes as a terminal sends them, through the built-in key map, to the gestures they raise.
  struct Case {
    std::string bytes;
    std::string key;
    size_t used;
    V gestures;
    bool back;
  } cases[] = {
      {"\x1b[A", "Up", 3, {"SwipeEnd:Left/1"}, false},
      {"\x1b[B", "Down", 3, {"SwipeEnd:Right/1"}, false},
      {"\x1b[C", "Right", 3, {"SwipeEnd:Right/1"}, false},
      {"\x1b[D", "Left", 3, {"SwipeEnd:Left/1"}, false},
      {"\x7f", "Backspace", 1, {"SwipeEnd:Up/1"}, false},
      {"\x1b[H", "Home", 3, {"SwipeEnd:Down/1"}, false},
      {"\x1b[1;2D", "Shift+Left", 6, {"TwoFingerSwipeEnd:Left/2"}, false},
      {"\x1b[6~", "PageDown", 4, {"TwoFingerSwipeEnd:Left/2"}, false},
      {"\x1b[5~", "PageUp", 4, {"TwoFingerSwipeEnd:Right/2"}, false},
      {"\x1b[1;2A", "Shift+Up", 6, {"TwoFingerSwipeEnd:Up/2"}, false},
      {"\x1b[c", "Shift+Right", 3, {"TwoFingerSwipeEnd:Right/2"}, false},
      {"\r\n", "Enter", 2, {"DoubleTap/1"}, false},
      {" ", "Space", 1, {"SimpleTap/1"}, false},
      {"l", "l", 1, {"TouchStart/1", "LongTap/1", "TouchUp/1"}, false},
      {"\x1b", "Escape", 1, {}, true},
      // Host commands and walking raise nothing by themselves; unbound keys nothing at all.
      {"q", "q", 1, {}, false},
      {"\x1bOP", "F1", 3, {}, false},
      {"w", "w", 1, {}, false},
      {"x", "x", 1, {}, false},
  };
  const engine::KeyMap map = engine::KeyMap::BuiltIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    size_t used = 0;
    std::string key = engine::KeyGestures::Parse(c.bytes, &used);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(used, c.used);
    engine::Input::Reset();
    bool back =
        engine::KeyGestures::Execute(engine::KeyGestures::ActionFor(map.CommandOf(key), 640, 360));
    EXPECT_EQ(back, c.back);
    EXPECT_EQ(Take(), c.gestures);
    engine::Input::BeginFrame();
    EXPECT_EQ(engine::Input::GetKeyDown(engine::Key::Escape), c.back);
  }
}

TEST_F(GesturesTest, AWalkingKeyHoldsATouchThatDragsFromTheCentre) {
  engine::KeyGestures::Walker walker;
  using engine::KeyGestures::Command;
  std::vector<Gesture> raw;
  Gestures::Instance().SetFilter([&](Gesture& g) {
    raw.push_back(g);
    return true;
  });
  walker.Press(Command::WalkForward, 640, 360, 1.0f);
  walker.Update(1.1f);
  walker.Press(Command::WalkForward, 640, 360, 1.3f);  // a repeat: the touch stays down
  walker.Update(1.7f);
  walker.Press(Command::WalkRight, 640, 360, 1.75f);  // turning without lifting
  walker.Update(1.8f);
  walker.Update(2.25f);  // the last press ran out at 2.25 s
  walker.Update(2.3f);
  EXPECT_FALSE(walker.Walking());
  EXPECT_EQ(Take(), (V{"TouchStart/1", "TouchDown/1", "TouchDown/1", "TouchDown/1", "TouchUp/1"}));
  ASSERT_EQ(raw.size(), 5u);
  EXPECT_EQ(raw[0].x, 640);
  EXPECT_EQ(raw[0].y, 360);
  EXPECT_EQ(raw[1].y, 360 + engine::KeyGestures::Walker::kDragPixels);  // up the screen
  EXPECT_EQ(raw[3].x, 640 + engine::KeyGestures::Walker::kDragPixels);
  EXPECT_EQ(raw[3].y, 360);
  EXPECT_FLOAT_EQ(raw[4].deltaTime, 1.25f);  // held since the first press
}

}  // namespace
