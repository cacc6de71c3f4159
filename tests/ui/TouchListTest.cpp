// The gesture bar list: stepping without wrapping, paging by over-swipe, the one-bar rule, the
// valid band, fixed width, bar sounds and clamped counts.

#include <gtest/gtest.h>

#include "TestPanels.h"
#include "UiTestEnv.h"

namespace touch_list_test {

using namespace uitest;
using engine::SwipeDirection;

namespace {

// Injects gestures into the ten-bar list of a shown MenuPanel and checks the selected index, the
// raised events and the sounds played. Listeners added in SetUp turn each list event into a line
// of text in `events`, while sounds gather in `cues`. A test first calls Fill, which leaves both
// records empty, then makes gestures and reads the records with the Take methods, which empty them
// again. What a page listener returns matters too: it tells the list whether a page was really
// turned.
class TouchListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    WriteLayout("MenuPanel", PanelLayout("MenuPanel", {MenuNode(12), ListNode(10)}));
    ViewManager::GetInstance().ShowView<MenuPanel>();
    Pump();
    panel = ViewManager::GetInstance().GetView<MenuPanel>();
    ASSERT_NE(panel, nullptr);
    list = panel->list;
    ASSERT_NE(list, nullptr);
    // The grid shares the panel and would otherwise hear the same gestures.
    panel->menu->Owner().SetActive(false);
    ui::TouchList::OnSwipeLeft.Add(
        [this](int i) { events.push_back("SwipeLeft(" + std::to_string(i) + ")"); });
    ui::TouchList::OnSwipeRight.Add(
        [this](int i) { events.push_back("SwipeRight(" + std::to_string(i) + ")"); });
    ui::TouchList::OnTouchSelect.Add(
        [this](int i) { events.push_back("TouchSelect(" + std::to_string(i) + ")"); });
    ui::TouchList::OnSwipeLeft2Fingers.Add([this] {
      events.push_back("NextPage");
      return false;
    });
    // The flag is true for a two-finger swipe and false for a one-finger swipe past the first bar.
    // Returning true tells the list that it was refilled, and it then selects its last bar.
    ui::TouchList::OnSwipeRight2Fingers.Add([this](bool two) {
      events.push_back(std::string("PreviousPage(") + (two ? "true" : "false") + ")");
      if (refillOnPrevious) {
        // Calls Init directly, since Fill would wipe the PreviousPage line just recorded.
        list->Init(10, 0, false, true);
        return true;
      }
      return false;
    });
    cfg::Consts::AUDIO_CFG_ID_SWIPE_LEFT = 61;
    cfg::Consts::AUDIO_CFG_ID_SWIPE_RIGHT = 62;
    // Distinct ids let a cue name its bar: in ascending order bar i plays 152 + i, in descending
    // order 161 - i.
    int ids[10] = {152, 153, 154, 155, 156, 157, 158, 159, 160, 161};
    cfg::Consts::AUDIO_CFG_ID_BAR01 = ids[0];
    cfg::Consts::AUDIO_CFG_ID_BAR02 = ids[1];
    cfg::Consts::AUDIO_CFG_ID_BAR03 = ids[2];
    cfg::Consts::AUDIO_CFG_ID_BAR04 = ids[3];
    cfg::Consts::AUDIO_CFG_ID_BAR05 = ids[4];
    cfg::Consts::AUDIO_CFG_ID_BAR06 = ids[5];
    cfg::Consts::AUDIO_CFG_ID_BAR07 = ids[6];
    cfg::Consts::AUDIO_CFG_ID_BAR08 = ids[7];
    cfg::Consts::AUDIO_CFG_ID_BAR09 = ids[8];
    cfg::Consts::AUDIO_CFG_ID_BAR10 = ids[9];
  }

  // Clears the records after Init, so that nothing raised by the filling itself counts in the
  // test.
  void Fill(int count, int idx, bool fixedWidth = false, bool ascending = true) {
    list->Init(count, idx, fixedWidth, ascending);
    events.clear();
    cues.clear();
  }
  std::vector<std::string> TakeEvents() {
    auto e = events;
    events.clear();
    return e;
  }
  std::vector<int> TakeCues() {
    auto c = cues;
    cues.clear();
    return c;
  }
  // A new frame comes first because a swipe is ignored in the frame that is marked as the end of a
  // pinch.
  void Swipe(SwipeDirection d) {
    Pump(1);
    engine::Gestures::Instance().Swipe(d, 0.1f);
  }
  // Rests a finger for 0.3 s and lifts it. No frame is pumped, so the selection has to happen
  // within these calls, unlike that of a tap, which comes later.
  void Hold(float x, float y) {
    auto& g = engine::Gestures::Instance();
    g.TouchStart(x, y);
    Clock().Advance(0.3);
    g.TouchUp(x, y, 0.3f);
  }

  MenuPanel* panel = nullptr;
  ui::TouchList* list = nullptr;
  std::vector<std::string> events;
  bool refillOnPrevious = false;
};

using V = std::vector<std::string>;
using Cues = std::vector<int>;

TEST_F(TouchListTest, SwipesPastTheEndsAskForPagesInsteadOfWrapping) {
  // Five bars have indices 0 to 4. From 3 the first swipe right reaches 4 and the second only asks
  // for the next page. The listeners return false here, so the index stays put at either end.
  Fill(5, 3);
  struct Step {
    SwipeDirection dir;
    int index;
    V events;
  } script[] = {
      {SwipeDirection::Right, 4, {"SwipeRight(4)"}},
      {SwipeDirection::Right, 4, {"NextPage"}},
      {SwipeDirection::Left, 3, {"SwipeLeft(3)"}},
      {SwipeDirection::Left, 2, {"SwipeLeft(2)"}},
      {SwipeDirection::Left, 1, {"SwipeLeft(1)"}},
      {SwipeDirection::Left, 0, {"SwipeLeft(0)"}},
      {SwipeDirection::Left, 0, {"PreviousPage(false)"}},
  };
  for (const auto& s : script) {
    Swipe(s.dir);
    EXPECT_EQ(list->mIndex, s.index);
    EXPECT_EQ(TakeEvents(), s.events);
  }
}

TEST_F(TouchListTest, TurningBackToAPreviousPageSelectsItsLastBar) {
  Fill(5, 0);
  refillOnPrevious = true;
  // The listener refills the list at index 0 and returns true; the list then moves to 9 and raises
  // a touch selection, not SwipeLeft.
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(list->mIndex, 9);
  EXPECT_EQ(TakeEvents(), (V{"PreviousPage(false)", "TouchSelect(9)"}));
}

// With a single bar the index cannot show movement, so the list remembers per direction whether
// the bar was announced. The first swipe one way announces it, the second turns the page, and a
// swipe the other way makes the first direction announce again.
TEST_F(TouchListTest, OneBarAnnouncesItselfOnceBeforeTurningThePage) {
  Fill(1, 0);
  struct Step {
    SwipeDirection dir;
    V events;
  } script[] = {
      {SwipeDirection::Right, {"SwipeRight(0)"}},      {SwipeDirection::Right, {"NextPage"}},
      {SwipeDirection::Left, {"SwipeLeft(0)"}},  // re-arms the right side
      {SwipeDirection::Right, {"SwipeRight(0)"}},      {SwipeDirection::Left, {"SwipeLeft(0)"}},
      {SwipeDirection::Left, {"PreviousPage(false)"}},
  };
  for (const auto& s : script) {
    Swipe(s.dir);
    EXPECT_EQ(list->mIndex, 0);
    EXPECT_EQ(TakeEvents(), s.events);
    EXPECT_EQ(TakeCues().size(), 1u);  // every swipe plays its cue
  }
}

TEST_F(TouchListTest, BarSoundsFollowTheOrderAndTouchesCountOnlyInTheBand) {
  Fill(10, 5, false, false);
  // The screen is 1200 pixels wide, so ten bars take 120 each: x = 60 falls on bar 0 and x = 1150
  // on bar 9.
  Hold(60, 700);  // bar 0, in the top half
  EXPECT_EQ(list->mIndex, 0);
  EXPECT_EQ(TakeCues(), (Cues{161}));  // the tenth bar sound
  Hold(1150, 700);
  EXPECT_EQ(TakeCues(), (Cues{152}));
  EXPECT_EQ(TakeEvents(), (V{"TouchSelect(0)", "TouchSelect(9)"}));
  Hold(600, 300);  // below the valid band
  EXPECT_EQ(list->mIndex, 9);
  EXPECT_TRUE(TakeEvents().empty());

  Fill(10, 5, false, true);
  Hold(60, 700);
  EXPECT_EQ(TakeCues(), (Cues{152}));
}

TEST_F(TouchListTest, FixedWidthKeepsTenColumns) {
  Fill(4, 0, true);
  EXPECT_EQ(list->GetCol(), 10);
  // The centre of column 3 at 120 pixels a column, x = 420. The next touch, x = 900, falls in
  // column 7, which has no bar among the four, so the selection stays.
  Hold(3 * 120 + 60, 700);
  EXPECT_EQ(list->mIndex, 3);
  Hold(7 * 120 + 60, 700);
  EXPECT_EQ(list->mIndex, 3);
  Fill(4, 0, false);
  EXPECT_EQ(list->GetCol(), 4);
  // Four columns now share the 1200 pixels, 300 each, so x = 960 lies in column 3. Fill has put
  // the index back to 0, so this touch must really move it.
  Hold(3 * 300 + 60, 700);
  EXPECT_EQ(list->mIndex, 3);
}

TEST_F(TouchListTest, BadBarCountsAreRejectedOrClamped) {
  Fill(3, 0);
  list->SetBarCount(11);
  EXPECT_TRUE(Logged("bar count is wrong, count=11"));
  EXPECT_EQ(list->mCount, 3);
  // Init with a count beyond the bars keeps the old count and never more columns than bars.
  list->Init(12, 0, false, true);
  EXPECT_EQ(list->mCount, 3);
  EXPECT_EQ(list->GetCol(), 3);

  WriteLayout("PanelF", PanelLayout("PanelF", {ListNode(4)}));
  ViewManager::GetInstance().ShowView<PanelF>();
  Pump();
  auto* obj = ViewManager::GetInstance().GetView<PanelF>()->Owner().Find("m_list");
  auto& small = *obj->GetComponent<ui::TouchList>();
  // PanelF, unlike MenuPanel, does not initialise its list, so this has to be done before Init.
  small.OnInit();
  // Seven is more than the four bars of this layout, and the count is cut to 4. In the list above,
  // 12 left the old count of 3 in place.
  small.Init(7, 0, false, true);
  EXPECT_EQ(small.mCount, 4);
  EXPECT_EQ(small.GetCol(), 4);
}

TEST_F(TouchListTest, TwoFingerSwipesPageWithoutMovingTheSelection) {
  Fill(5, 2);
  Pump(1);
  // Two fingers page the opposite way to one finger at the ends: right asks for the previous page,
  // left for the next.
  engine::Gestures::Instance().Swipe(SwipeDirection::Right, 0.1f, 2);
  EXPECT_EQ(TakeEvents(), (V{"PreviousPage(true)"}));
  engine::Gestures::Instance().Swipe(SwipeDirection::Left, 0.1f, 2);
  EXPECT_EQ(TakeEvents(), (V{"NextPage"}));
  EXPECT_EQ(list->mIndex, 2);
  EXPECT_TRUE(TakeCues().empty());
}

// Without a page listener a two-finger swipe sideways is the list's to leave unused; a tap on the
// selected bar, or past the bars in use, selects the selected bar again.
TEST_F(TouchListTest, UnheardPageTurnsAreUnusedAndATapOnNoOtherBarSelectsTheSelectedOne) {
  Fill(3, 1);
  int unused = 0;
  ui::GestureMenu::OnUnused.Add([&](ui::GestureMenu* m, const engine::Gesture&) {
    if (m == list) ++unused;
  });
  // SetUp's listeners must go first: with a listener present the swipe counts as used, even when
  // that listener returns false.
  ui::TouchList::OnSwipeLeft2Fingers.Clear();
  ui::TouchList::OnSwipeRight2Fingers.Clear();
  Pump(1);
  engine::Gestures::Instance().Swipe(SwipeDirection::Left, 0.1f, 2);
  engine::Gestures::Instance().Swipe(SwipeDirection::Right, 0.1f, 2);
  EXPECT_EQ(unused, 2);
  EXPECT_TRUE(TakeEvents().empty());
  // Three bars across the screen: the middle one is selected, the right one is another.
  for (float x : {600.0f, 1100.0f}) {
    // Each bar is 400 pixels wide, so x = 600 hits the selected bar 1 and x = 1100 hits bar 2.
    // Only the second plays a sound, 152 + 2 = 154.
    engine::Gestures::Instance().SimpleTap(x, 700);
    // A tap selects only after a delay, in which a double tap could still follow, so time must
    // pass and a frame must run.
    Clock().Advance(0.31);
    Pump(1);
  }
  EXPECT_EQ(TakeEvents(), (V{"TouchSelect(1)", "TouchSelect(2)"}));
  EXPECT_EQ(TakeCues(), (Cues{154}));
  EXPECT_EQ(unused, 2);
}

TEST_F(TouchListTest, ThePinchFrameAndCurrentLabelAreTheListsOwnNotTheGrids) {
  Fill(3, 1);
  list->SetLabel(1, "bar one");
  Pump(1);
  auto& g = engine::Gestures::Instance();
  ui::TouchMenu::SetPinchEndFrameCount(static_cast<int>(engine::Clock::FrameCount()));
  g.Swipe(SwipeDirection::Left, 0.1f);  // a pinch on the grid does not hold the list
  EXPECT_EQ(list->mIndex, 0);
  // No frame has passed since the swipe that worked, so only the list's own pinch mark can explain
  // why the next one is ignored.
  ui::TouchList::SetPinchEndFrameCount(static_cast<int>(engine::Clock::FrameCount()));
  g.Swipe(SwipeDirection::Right, 0.1f);  // its own does
  EXPECT_EQ(list->mIndex, 0);
  list->SetIndex(1);
  EXPECT_EQ(ui::TouchList::CurLabel(), "bar one");
  EXPECT_EQ(ui::TouchMenu::CurLabel(), "");
}

TEST_F(TouchListTest, BarsSitAtTheCentresOfEqualColumns) {
  Fill(4, 0);
  // The layout is 960 units wide with its origin in the middle. Four columns are 240 each, so bar
  // 0 sits at 120 - 480 = -360 and bar 3 at 840 - 480 = 360.
  EXPECT_FLOAT_EQ(list->mGTouchList->m_list[0]->LocalPosition().x, 960.0f / 4 * 0.5f - 480);
  EXPECT_FLOAT_EQ(list->mGTouchList->m_list[3]->LocalPosition().x, 960.0f / 4 * 3.5f - 480);
  EXPECT_FALSE(list->mGTouchList->m_list[4]->ActiveSelf());
}

}  // namespace

}  // namespace touch_list_test
