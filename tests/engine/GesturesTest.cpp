// The gesture recogniser: listeners, the global switch, the filter hook and recognition from
// raw finger contacts. The terminal host's keys are the host's (tests/client/HostKeysTest.cpp).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace gestures_test {

namespace {

using engine::Gesture;
using engine::GestureKind;
using engine::Gestures;
using engine::SwipeDirection;

// Listens to every gesture kind and writes each gesture as text: its name, a colon and the
// direction if it has one, then a slash and the finger count, as in "SwipeEnd:Right/1". One list
// thus shows kind, direction, count and order together. The listeners capture this, so TearDown
// resets the shared instance before the fixture is gone.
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
  // Empties the list as it returns it, so the next comparison sees new gestures only.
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
  // The filter gets the gesture by reference before any listener: false drops it, and changes it
  // makes are what listeners see. The tap therefore vanishes and the swipe to the right arrives as
  // Left.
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
  // Reads token2 when the gesture is raised, by which time the line below has assigned it.
  g.Add(GestureKind::LongTap, [&](const Gesture&) { g.Remove(token2); });
  token2 = g.Add(GestureKind::LongTap, [&](const Gesture&) { ++second; });
  g.Add(GestureKind::LongTap, [&](const Gesture&) { throw std::runtime_error("bad"); });
  g.LongTap(0, 0);
  EXPECT_EQ(second, 0);
  // The fixture's own listener was added first and has recorded the gesture once. The exception
  // from the last listener does not leave LongTap.
  EXPECT_EQ(Take(), (V{"LongTap/1"}));
}

TEST_F(GesturesTest, RecogniserTellsTapsLongTapsAndSwipesApart) {
  // One recogniser serves all cases and keeps its state between them, so their times keep rising
  // from 0 to 7.15 s and the cases depend on their order.
  engine::GestureRecognizer r;
  struct Case {
    const char* name;
    std::function<void()> play;
    V expected;
  } cases[] = {
      {"tap",
       [&] {
         // A drift of 2 and 1 units still counts as a tap. SimpleTap follows TouchUp, because a
         // second tap might still come and turn it into a double tap.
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
         // The second press comes 0.15 s after the first release. DoubleTap precedes the second
         // TouchUp, and the late Update adds no SimpleTap.
         r.FingerDown(0, 100, 100, 1.2f);
         r.FingerUp(0, 100, 100, 1.25f);
         r.Update(2.0f);
       },
       {"TouchStart/1", "TouchUp/1", "TouchStart/1", "DoubleTap/1", "TouchUp/1"}},
      {"long tap",
       [&] {
         // Each Update while the finger rests gives a TouchDown. Once LongTap has been raised,
         // neither the release nor the last Update adds a SimpleTap.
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
         // The finger moves 200 across and 10 upwards; the larger part decides, hence Right. The
         // direction is given with the end of the swipe, not while it runs.
         r.FingerMove(0, 300, 110, 6.1f);
         r.FingerUp(0, 300, 110, 6.15f);
       },
       {"TouchStart/1", "Swipe/1", "SwipeEnd:Right/1", "TouchUp/1"}},
      {"two-finger swipe up",
       [&] {
         r.FingerDown(0, 100, 100, 7.0f);
         r.FingerDown(1, 200, 100, 7.01f);
         // Growing y means Up. The second finger raises no TouchStart of its own but lifts the
         // count to 2, and although both fingers are released, the swipe end and TouchUp come
         // once.
         r.FingerMove(0, 100, 300, 7.1f);
         r.FingerUp(1, 200, 300, 7.12f);
         r.FingerUp(0, 100, 300, 7.15f);
       },
       {"TouchStart/1", "Swipe/2", "TwoFingerSwipeEnd:Up/2", "TouchUp/1"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.play();
    EXPECT_EQ(Take(), c.expected);
  }
}

}  // namespace

}  // namespace gestures_test
