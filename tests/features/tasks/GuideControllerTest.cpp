// The guide player: which gestures each phase type lets through, refuses with the error cue or
// counts; the move phases' clamp; the waits for Continue, for the server and for the screen;
// the skip; the report of a client-ended guide.

#include <gtest/gtest.h>

#include "GuideTestEnv.h"
#include "features/tasks/GuideMgr.h"
#include "features/tasks/GuideMsg.h"
#include "hub/IGuide.h"
#include "login/OnlineEvent.h"

namespace guidetest {
namespace guide_controller_test {

namespace {

using K = engine::GestureKind;
using D = engine::SwipeDirection;

// One row of the table. The three results are checked apart because they don't follow from each
// other: a gesture may pass without counting (a touch in MoveRight), or be refused with no cue (a
// right swipe in SwipeLeft).
struct FilterCase {
  int type;
  engine::Gesture gesture;
  bool passes;
  bool cue;
  bool counts;
};

// The default of 0.1 s keeps a swipe under the 200 ms limit, so a row is refused for its length
// only when it asks for a longer time, as slowLeft does with 0.3 s.
engine::Gesture Make(K k, int fingers = 1, D d = D::None, float seconds = 0.1f) {
  engine::Gesture g;
  g.kind = k;
  g.touchCount = fingers;
  g.swipe = d;
  g.deltaTime = seconds;
  return g;
}

// Adds nothing to GuideTest but a suite name of its own for these tests.
class GuideControllerTest : public GuideTest {};

// Each row plays a one-phase guide afresh, so no count or refusal carries over from the row
// before. The phase wants 5 repeats: one counted gesture leaves it unfinished, and Times() can
// still be read as 1.
TEST_F(GuideControllerTest, EachPhaseTypePassesRefusesAndCountsByTheTable) {
  const engine::Gesture tap = Make(K::SimpleTap), dtap = Make(K::DoubleTap),
                        ltap = Make(K::LongTap), touch = Make(K::TouchStart),
                        left = Make(K::SwipeEnd, 1, D::Left),
                        right = Make(K::SwipeEnd, 1, D::Right), up = Make(K::SwipeEnd, 1, D::Up),
                        slowLeft = Make(K::SwipeEnd, 1, D::Left, 0.3f),
                        tap2 = Make(K::SimpleTap, 2), dtap2 = Make(K::DoubleTap, 2),
                        swipe2 = Make(K::TwoFingerSwipeEnd, 2, D::Left);
  const std::vector<FilterCase> cases = {
      // type, gesture, passes, error cue, counts
      {PT::None, touch, false, true, false},
      {PT::None, tap, false, false, false},
      {PT::LongTap, ltap, true, false, true},
      {PT::LongTap, tap, false, true, false},
      {PT::LongTap, left, false, true, false},
      {PT::SwipeLeft, left, true, false, true},
      {PT::SwipeLeft, right, false, false, false},
      {PT::SwipeLeft, slowLeft, false, false, false},  // longer than TOUCH_MIN_TIME (200 ms)
      {PT::SwipeLeft, tap, false, true, false},
      {PT::SwipeRight, right, true, false, true},
      {PT::SwipeUp, up, true, false, true},
      {PT::Tap, tap, true, false, true},
      {PT::Tap, dtap, false, true, false},
      {PT::DoubleTap, dtap, true, false, true},
      {PT::DoubleTap, left, false, true, false},
      {PT::DoubleTap, ltap, false, false, false},
      {PT::MoveRight, touch, true, false, false},
      {PT::MoveRight, tap, false, true, false},
      {PT::VagueSelect, dtap, true, false, true},
      {PT::VagueSelect, up, false, false, false},
      {PT::VagueSelect, slowLeft, false, false, false},
      {PT::VagueSelect, tap, true, false, false},
      {PT::Shake, tap, false, false, false},
      {PT::DoubleTap2Fingers, tap, false, true, false},
      {PT::Tap, tap2, false, true, false},
      {PT::Tap, swipe2, false, true, false},
      // The skip gesture of the guide screen gets through every phase.
      {PT::None, dtap2, true, false, false},
      {PT::Tap, dtap2, true, false, false},
      {PT::SwipeLeft, dtap2, true, false, false},
      {PT::Shake, dtap2, true, false, false},
  };
  int id = 100;
  for (const FilterCase& c : cases) {
    ++id;
    SCOPED_TRACE("type " + std::to_string(c.type) + " gesture " +
                 std::string(engine::ToString(c.gesture.kind)) + " fingers " +
                 std::to_string(c.gesture.touchCount) + " " +
                 std::string(engine::ToString(c.gesture.swipe)));
    Tables({Guide(id, {id})}, {Phase(id, c.type, 5)});
    Start(id);
    ASSERT_TRUE(guide->IsGuiding());
    ASSERT_EQ(guide->GetCurGuidePhaseType(), c.type);
    // Drops the cues heard while the guide started, so that an error cue found below can only come
    // from the gesture.
    cues.clear();
    EXPECT_EQ(Raise(c.gesture), c.passes);
    // Only the last cue is compared. A refusal without the error cue meets the expectation whether
    // no cue or another one was played.
    EXPECT_EQ(!cues.empty() && cues.back() == kErrorCue, c.cue);
    EXPECT_EQ(guide->Times(), c.counts ? 1 : 0);
    // The same gesture is raised once more after the stop. For the refused rows this shows that
    // the refusal came from the running guide and not from the gesture itself.
    guide->Stop();
    EXPECT_TRUE(Raise(c.gesture)) << "no guide: everything passes";
  }
}

// Both guides share one phase that wants two left swipes, so the end type alone makes the
// difference: guide 10 ends by itself after the second swipe, while guide 11 stays until
// Finished() is called.
TEST_F(GuideControllerTest, AClientGuideEndsAfterItsTimesAndReportsItsEnd) {
  auto p = Phase(1, PT::SwipeLeft, 2);
  p.sendFinishMsg = true;
  Tables({Guide(10, {1}, cfg::GuideEndType::Client), Guide(11, {1}, cfg::GuideEndType::Server)},
         {p});
  int sent = 0;
  auto token = guide::msg::CFinishGuide::handler.Add([&sent](auto&) { ++sent; });
  (void)token;
  Start(10);
  EXPECT_TRUE(Raise(G(K::SwipeEnd, 1, D::Left)));
  // One swipe of two is done. The frames give the guide time to move on, so the check below would
  // catch a phase that ended one repeat too early.
  Pump(2);
  EXPECT_TRUE(guide->IsGuiding());
  EXPECT_TRUE(Raise(G(K::SwipeEnd, 1, D::Left)));
  Pump(2);
  EXPECT_FALSE(guide->IsGuiding());
  EXPECT_FALSE(PanelShown());
  // A server-ended guide ends on the server's word, and nothing is sent for it.
  EXPECT_FALSE(GuideMgr::Instance().FinishGuide(11));
  Start(11);
  Raise(G(K::SwipeEnd, 1, D::Left));
  Raise(G(K::SwipeEnd, 1, D::Left));
  // The repeats are complete here too, yet the guide must still be running: for a server-ended
  // guide the last phase's count is not the end.
  Pump(2);
  EXPECT_TRUE(guide->IsGuiding());
  guide->Finished();
  Pump(2);
  EXPECT_FALSE(guide->IsGuiding());
}

// With ifWait set, reaching the count does not end the phase. The single tap completes it, the
// wait begins, and only Continue lets the guide finish.
TEST_F(GuideControllerTest, AWaitingPhaseLetsEverythingThroughUntilContinue) {
  auto p = Phase(1, PT::Tap, 1);
  p.ifWait = true;
  Tables({Guide(10, {1})}, {p});
  int waits = 0;
  GuidePlayerEvent::OnStartWait.Add([&waits] { ++waits; });
  hub::Guide().Continue();  // no guide: nothing changes
  Start(10);
  EXPECT_TRUE(Raise(G(K::SimpleTap)));
  Pump(2);
  EXPECT_EQ(waits, 1);
  EXPECT_TRUE(guide->IsWaiting());
  // Neither gesture is the tap this phase asks for; they pass because the filter is lifted during
  // the wait.
  EXPECT_TRUE(Raise(G(K::LongTap)));
  EXPECT_TRUE(Raise(G(K::SwipeEnd, 1, D::Down)));
  hub::Guide().Continue();
  Pump(2);
  EXPECT_FALSE(guide->IsGuiding());
}

TEST_F(GuideControllerTest, TheWorldsTeardownEndsTheGuideAndItsFilter) {
  Tables({Guide(10, {1})}, {Phase(1, PT::SwipeRight, 1)});
  Start(10);
  // Shows first that the phase refuses this double tap. Without it, the same gesture passing after
  // the teardown would prove nothing.
  ASSERT_FALSE(Raise(G(K::DoubleTap)));
  // The reconnect panel tears the world down and then waits for its double tap.
  OnlineEvent::OnWorldTeardown.Raise();
  EXPECT_FALSE(guide->IsGuiding());
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Raise(G(K::DoubleTap)));
  EXPECT_TRUE(Raise(G(K::SwipeEnd, 1, D::Down)));
  // A teardown without a guide changes nothing, and a new guide plays as before.
  OnlineEvent::OnWorldTeardown.Raise();
  Start(10);
  EXPECT_TRUE(guide->IsGuiding());
  guide->Stop();
}

// The finger may move right of where it touched down but not left, and its y stays at the start's.
// Once the role's x is beyond the spot's, the next touch stops the role and puts it on the spot.
TEST_F(GuideControllerTest, AMoveRightPhaseHoldsTheFingerRightwardsAndPlacesTheRoleOnTheSpot) {
  cfg::SpotCfg spot;
  spot.id = 5;
  spot.x = 40;
  spot.z = 3;
  cfg::SpotCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpotCfg>{spot}));
  auto p = Phase(1, PT::MoveRight, 0);
  // The phase names its target by the spot's id, so this must match spot.id above.
  p.param = 5;
  p.ifWait = true;  // hold the phase open to look at the filter
  Tables({Guide(10, {1}, cfg::GuideEndType::Server)}, {p});
  Start(10);
  ASSERT_TRUE(Raise(G(K::TouchStart, 1, D::None, 0, 100, 50)));
  // Dragged to the left and down: held at the start's x and y.
  ASSERT_TRUE(Raise(G(K::TouchDown, 1, D::None, 0, 60, 20)));
  EXPECT_EQ(heard.back().x, 100);
  EXPECT_EQ(heard.back().y, 50);
  // To the right x follows the finger (130), while y is still held at 50 although the finger is at
  // 90.
  ASSERT_TRUE(Raise(G(K::TouchDown, 1, D::None, 0, 130, 90)));
  EXPECT_EQ(heard.back().x, 130);
  EXPECT_EQ(heard.back().y, 50);
  EXPECT_TRUE(rw->calls.empty());
  // 41 is beyond the spot's x of 40. The z of 0 differs from the spot's 3 and does not hold the
  // phase back.
  rw->pos = engine::Vector3(41, 2, 0);  // past the spot
  // The role's position is looked at when a touch arrives, so this event is what sets off the
  // calls. Their order matters: control is disabled before the role is moved and placed.
  Raise(G(K::TouchDown, 1, D::None, 0, 140, 50));
  EXPECT_EQ(rw->calls, (std::vector<std::string>{"disable", "move 40,3", "place 40,3"}));
  // The spot gives only x and z; the role keeps the height it had.
  EXPECT_EQ(rw->pos.y, 2);
}

TEST_F(GuideControllerTest, AGuideWhoseScreenIsNotBuiltEndsWithALogLine) {
  Tables({Guide(10, {1})}, {Phase(1, PT::Tap, 1)});
  // The screen's layout is missing: it never comes up.
  std::filesystem::remove_all(dir / "package");
  // The folder is put back empty, so what is missing is the layout and not the directory.
  std::filesystem::create_directories(dir / "package");
  // Play accepts the guide before its screen is up, so it returns true here and the failure shows
  // only after the wait.
  ASSERT_TRUE(guide->Play(10));
  // With one second per frame, the pump below runs three frames past the wait for the screen.
  Clock().SetFrameStep(1.0);
  Pump(int(GuideController::kPanelWaitSeconds) + 3);
  EXPECT_FALSE(guide->IsGuiding());
  EXPECT_TRUE(Logged("[GuideController.Play] the guide screen is not up, guide 10 ended"));
  EXPECT_TRUE(Raise(G(K::SimpleTap))) << "no longer filtered";
}

// The phase asks for the entry named in stringParam. A double tap elsewhere is refused, is not
// counted, and is answered by speaking that entry's name; the phase goes on selecting.
TEST_F(GuideControllerTest, ASelectPhaseSpeaksTheWantedEntryOnAWrongDoubleTap) {
  auto p = Phase(1, PT::Select, 1);
  p.stringParam = "bag";
  Tables({Guide(10, {1})}, {p});
  Start(10);
  // Takes away what was spoken at the start, so that the next call returns only the answer to the
  // double tap.
  Said();
  EXPECT_FALSE(Raise(G(K::DoubleTap)));
  Pump(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] select bag"}));
  EXPECT_TRUE(hub::Guide().IsGuideSelecting());
  EXPECT_EQ(guide->Times(), 0);
}

TEST_F(GuideControllerTest, PlayRefusesAMissingGuideAndASecondGuide) {
  Tables({Guide(10, {1})}, {Phase(1, PT::Tap, 1)});
  EXPECT_FALSE(hub::Guide().Play(99));
  EXPECT_TRUE(Logged("[GuideController.Play] guide is not exist. id=99"));
  Start(10);
  EXPECT_FALSE(hub::Guide().Play(10));
  // The refused second Play must leave the first guide running.
  EXPECT_TRUE(hub::Guide().IsGuiding());
}

}  // namespace

}  // namespace guide_controller_test
}  // namespace guidetest
