// The gesture grid menu driven by injected gestures: each script step is a gesture and the
// selection, events and cues it must give.

#include <gtest/gtest.h>

#include "TestPanels.h"
#include "UiTestEnv.h"
#include "client/HostKeys.h"
#include "hub/IGuide.h"
#include "support/FakeProvider.h"
#include "ui/GestureMenu.h"

namespace touch_menu_test {

using namespace uitest;
using engine::SwipeDirection;

namespace {

class TouchMenuTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    WriteLayout("MenuPanel", PanelLayout("MenuPanel", {MenuNode(12), ListNode(10)}));
    ViewManager::GetInstance().ShowView<MenuPanel>();
    Pump();
    panel = ViewManager::GetInstance().GetView<MenuPanel>();
    ASSERT_NE(panel, nullptr);
    menu = panel->menu;
    ASSERT_NE(menu, nullptr);
    // The bar list of the same panel stays out of the way.
    panel->list->Owner().SetActive(false);
    ui::TouchMenu::OnSwipeLeft.Add(
        [this](int i) { events.push_back("SwipeLeft(" + std::to_string(i) + ")"); });
    ui::TouchMenu::OnSwipeRight.Add(
        [this](int i) { events.push_back("SwipeRight(" + std::to_string(i) + ")"); });
    ui::TouchMenu::OnTouchSelect.Add(
        [this](int i) { events.push_back("TouchSelect(" + std::to_string(i) + ")"); });
    ui::TouchMenu::OnSwipeLeft2Fingers.Add([this] { events.push_back("SwipeLeft2Fingers"); });
    ui::TouchMenu::OnSwipeRight2Fingers.Add([this] { events.push_back("SwipeRight2Fingers"); });
    ui::TouchMenu::OnShow.Add([this](int r, int c, int n, int l) {
      events.push_back("Show(" + std::to_string(r) + "," + std::to_string(c) + "," +
                       std::to_string(n) + "," + std::to_string(l) + ")");
    });
    cfg::Consts::AUDIO_CFG_ID_SWIPE_LEFT = 61;
    cfg::Consts::AUDIO_CFG_ID_SWIPE_RIGHT = 62;
    cfg::Consts::AUDIO_CFG_ID_TOUCH_SELECT = 73;
  }

  void Fill(int count, int idx) {
    menu->Init(count, idx, 1);
    for (int i = 0; i < count; ++i) menu->SetLabel(i, "entry " + std::to_string(i));
    events.clear();
    cues.clear();
  }

  // The centre of grid cell `index` in screen pixels (1200 x 800, origin bottom-left).
  static engine::Vector2 CellCentre(int index) {
    int row = index / 4, col = index % 4;
    return {300.0f * col + 150.0f, 800.0f - (800.0f / 3) * row - 130.0f};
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

  MenuPanel* panel = nullptr;
  ui::TouchMenu* menu = nullptr;
  std::vector<std::string> events;
};

using V = std::vector<std::string>;
using Cues = std::vector<int>;

TEST_F(TouchMenuTest, OneFingerSwipesStepAndWrap) {
  Fill(5, 4);
  struct Step {
    SwipeDirection dir;
    int index;
    V events;
    Cues cues;
  } script[] = {
      {SwipeDirection::Right, 0, {"SwipeRight(0)"}, {62}},
      {SwipeDirection::Left, 4, {"SwipeLeft(4)"}, {61}},
      {SwipeDirection::Left, 3, {"SwipeLeft(3)"}, {61}},
      {SwipeDirection::Up, 3, {}, {}},
      {SwipeDirection::UpRight, 3, {}, {}},
  };
  for (const auto& s : script) {
    SCOPED_TRACE(std::string(engine::ToString(s.dir)));
    engine::Gestures::Instance().Swipe(s.dir, 0.1f);
    EXPECT_EQ(menu->mIndex, s.index);
    EXPECT_EQ(TakeEvents(), s.events);
    EXPECT_EQ(TakeCues(), s.cues);
  }
  EXPECT_EQ(ui::TouchMenu::CurLabel(), "entry 3");
  auto* cell = menu->mGTouchMenu->m_menu_3;
  EXPECT_TRUE(cell->m_selected->ActiveSelf());
  EXPECT_FALSE(cell->m_unselected->ActiveSelf());
  EXPECT_FALSE(menu->mGTouchMenu->m_menu_4->m_selected->ActiveSelf());
}

TEST_F(TouchMenuTest, GuideSelectionSendsTheFirstSwipeToEntryZero) {
  struct Guide : hub::IGuide {
    bool selecting = true;
    bool IsGuideSelecting() override { return selecting; }
  };
  testsupport::FakeProvider<hub::IGuide, Guide> guide;
  bool& selecting = guide->selecting;
  ui::GestureMenu::OnGuideSelectionUsed.Add([&] { selecting = false; });
  Fill(5, 2);
  engine::Gestures::Instance().Swipe(SwipeDirection::Right, 0.1f);
  EXPECT_EQ(menu->mIndex, 0);
  EXPECT_FALSE(selecting);
  EXPECT_EQ(TakeEvents(), (V{"SwipeRight(0)"}));
}

TEST_F(TouchMenuTest, SlowSwipesAndSwipesInATwoFingerFrameAreIgnored) {
  Fill(5, 1);
  auto& g = engine::Gestures::Instance();
  g.Swipe(SwipeDirection::Right, 0.25f);  // longer than 200 ms
  EXPECT_EQ(menu->mIndex, 1);
  g.Swipe(SwipeDirection::Left, 0.1f, 2);  // two fingers: paging only
  EXPECT_EQ(TakeEvents(), (V{"SwipeLeft2Fingers"}));
  g.Swipe(SwipeDirection::Right, 0.1f);  // same frame as the two-finger swipe
  EXPECT_EQ(menu->mIndex, 1);
  Pump(1);
  ui::TouchMenu::SetPinchEndFrameCount(static_cast<int>(engine::Clock::FrameCount()));
  g.Swipe(SwipeDirection::Right, 0.1f);  // the frame of a pinch
  EXPECT_EQ(menu->mIndex, 1);
  EXPECT_TRUE(TakeCues().empty());
  Pump(1);
  g.Swipe(SwipeDirection::Right, 0.1f);
  EXPECT_EQ(menu->mIndex, 2);
}

TEST_F(TouchMenuTest, SingleTapSelectsAfterTheDelayAndADoubleTapCancelsIt) {
  Fill(12, 0);
  auto& g = engine::Gestures::Instance();
  engine::Vector2 c6 = CellCentre(6);
  g.SimpleTap(c6.x, c6.y);
  EXPECT_EQ(menu->mIndex, 0);
  Clock().Advance(0.25);
  Pump(1);
  EXPECT_EQ(menu->mIndex, 6);
  EXPECT_EQ(TakeEvents(), (V{"TouchSelect(6)"}));
  EXPECT_EQ(TakeCues(), (Cues{73}));

  engine::Vector2 c2 = CellCentre(2);
  g.SimpleTap(c2.x, c2.y);
  g.DoubleTap(c2.x, c2.y);
  Clock().Advance(0.25);
  Pump(1);
  EXPECT_EQ(menu->mIndex, 6);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(TouchMenuTest, TouchOnTheSelectedCellOrBeyondTheCountDoesNothing) {
  Fill(5, 1);
  auto& g = engine::Gestures::Instance();
  for (int cell : {1, 5, 11}) {
    SCOPED_TRACE(cell);
    engine::Vector2 c = CellCentre(cell);
    g.TouchStart(c.x, c.y);
    Clock().Advance(0.3);
    g.TouchUp(c.x, c.y, 0.3f);
    EXPECT_EQ(menu->mIndex, 1);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(TakeCues().empty());
  }
}

// A tap is answered even where it selects nothing new: on the selected cell, or beyond the
// cells in use, the selected cell is selected again (its touch selection raised, no cue), so that
// the panel says it.
TEST_F(TouchMenuTest, ATapThatSelectsNoOtherCellSelectsTheSelectedOneAgain) {
  Fill(5, 1);
  auto& g = engine::Gestures::Instance();
  for (int cell : {1, 5, 11}) {
    SCOPED_TRACE(cell);
    engine::Vector2 c = CellCentre(cell);
    g.SimpleTap(c.x, c.y);
    Clock().Advance(0.31);
    Pump(1);
    EXPECT_EQ(menu->mIndex, 1);
    EXPECT_EQ(TakeEvents(), (V{"TouchSelect(1)"}));
    EXPECT_TRUE(TakeCues().empty());
  }
}

// What the menu does nothing with is raised as unused, with the menu: the two-finger swipes up
// and down always, the sideways ones when no page listener hears them.
TEST_F(TouchMenuTest, TwoFingerSwipesItDoesNothingWithAreRaisedAsUnused) {
  Fill(5, 1);
  V unused;
  ui::GestureMenu::OnUnused.Add([&](ui::GestureMenu* m, const engine::Gesture& e) {
    unused.push_back(std::string(m == menu ? "menu " : "other ") +
                     std::string(engine::ToString(e.swipe)));
  });
  auto& g = engine::Gestures::Instance();
  for (SwipeDirection d :
       {SwipeDirection::Up, SwipeDirection::Down, SwipeDirection::Left, SwipeDirection::Right})
    g.Swipe(d, 0.1f, 2);
  EXPECT_EQ(TakeEvents(), (V{"SwipeLeft2Fingers", "SwipeRight2Fingers"}));
  ui::TouchMenu::OnSwipeLeft2Fingers.Clear();
  ui::TouchMenu::OnSwipeRight2Fingers.Clear();
  g.Swipe(SwipeDirection::Left, 0.1f, 2);
  g.Swipe(SwipeDirection::Right, 0.1f, 2);
  const std::string up(engine::ToString(SwipeDirection::Up));
  const std::string down(engine::ToString(SwipeDirection::Down));
  const std::string left(engine::ToString(SwipeDirection::Left));
  const std::string right(engine::ToString(SwipeDirection::Right));
  EXPECT_EQ(unused, (V{"menu " + up, "menu " + down, "menu " + left, "menu " + right}));
  EXPECT_EQ(menu->mIndex, 1);
  EXPECT_TRUE(TakeEvents().empty());
}

// A long tap is unused unless its touch selected an entry by resting on it.
TEST_F(TouchMenuTest, ALongTapWhoseTouchSelectedNothingIsUnused) {
  Fill(12, 0);
  int unused = 0;
  ui::GestureMenu::OnUnused.Add([&](ui::GestureMenu*, const engine::Gesture& e) {
    if (e.kind == engine::GestureKind::LongTap) ++unused;
  });
  auto& g = engine::Gestures::Instance();
  engine::Vector2 c0 = CellCentre(0), c3 = CellCentre(3);
  for (int fingers : {1, 2}) {  // a key's: touch, long tap and lift at once
    g.TouchStart(c3.x, c3.y, 0);
    g.LongTap(c3.x, c3.y, fingers);
    g.TouchUp(c3.x, c3.y, 1.0f);
  }
  EXPECT_EQ(unused, 2);
  // A finger held on a cell until the long tap.
  auto hold = [&g, this](engine::Vector2 c) {
    g.TouchStart(c.x, c.y);
    Clock().Advance(0.4);
    g.TouchDown(c.x, c.y, 0.4f);
    g.LongTap(c.x, c.y);
    g.TouchUp(c.x, c.y, 1.0f);
  };
  // Held on the chosen entry: nothing selected, unused too.
  hold(c0);
  EXPECT_EQ(unused, 3);
  // Held on another entry, which the rest selects: the long tap ends that selection.
  hold(c3);
  EXPECT_EQ(unused, 3);
  EXPECT_EQ(TakeEvents(), (V{"TouchSelect(3)"}));
}

TEST_F(TouchMenuTest, HeldFingerSelectsUnderItUntilALongTap) {
  Fill(12, 0);
  auto& g = engine::Gestures::Instance();
  engine::Vector2 c2 = CellCentre(2), c3 = CellCentre(3), c7 = CellCentre(7);
  g.TouchStart(c2.x, c2.y);
  g.TouchDown(c2.x, c2.y, 0.1f);  // not yet rested long enough
  EXPECT_EQ(menu->mIndex, 0);
  Clock().Advance(0.25);
  g.TouchDown(c2.x, c2.y, 0.25f);
  g.TouchDown(c3.x, c3.y, 0.3f);
  EXPECT_EQ(TakeEvents(), (V{"TouchSelect(2)", "TouchSelect(3)"}));
  g.LongTap(c3.x, c3.y);
  g.TouchDown(c7.x, c7.y, 1.0f);
  EXPECT_EQ(menu->mIndex, 3);
  g.TouchUp(c7.x, c7.y, 1.0f);  // lifting after a long tap selects nothing
  EXPECT_EQ(menu->mIndex, 3);
  EXPECT_FALSE(menu->mLongTap);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(TouchMenuTest, InitWithTooManyEntriesKeepsTheOldCells) {
  Fill(5, 2);
  menu->Init(13, 0, 1);
  EXPECT_TRUE(Logged("menu count is wrong, count=13"));
  EXPECT_EQ(menu->mCount, 5);
  EXPECT_EQ(menu->mIndex, 0);
  EXPECT_EQ(TakeEvents(), (V{"Show(3,4,5,1)"}));
  EXPECT_TRUE(menu->mGTouchMenu->m_list[4]->ActiveSelf());
  EXPECT_FALSE(menu->mGTouchMenu->m_list[5]->ActiveSelf());
}

TEST_F(TouchMenuTest, CountsAboveTheLayoutsCellsAreClamped) {
  WriteLayout("PanelE", PanelLayout("PanelE", {MenuNode(6)}));
  ViewManager::GetInstance().ShowView<PanelE>();
  Pump();
  auto* obj = ViewManager::GetInstance().GetView<PanelE>()->Owner().Find("m_menus");
  auto& m = *obj->GetComponent<ui::TouchMenu>();
  m.OnInit();
  m.Init(9, 0, 0);
  EXPECT_EQ(m.mCount, 6);
  m.SetLabel(5, "last");  // in range of the cells that exist
  EXPECT_EQ(ui::View::GetLabelText(m.mGTouchMenu->m_menu_5->txt_name), "last");
  m.SetLabel(6, "none");
  EXPECT_TRUE(Logged("out of range, count=6, idx=6"));
}

TEST_F(TouchMenuTest, LabelsTakeWhiteByDefaultAndTheSelectedOneIsTheCurrentLabel) {
  Fill(3, 1);
  menu->SetLabel(1, "chosen");
  auto* label = menu->mGTouchMenu->m_menu_1->txt_name->GetComponent<engine::ui::UILabel>();
  EXPECT_EQ(label->color, engine::Color::White());
  EXPECT_EQ(ui::TouchMenu::CurLabel(), "chosen");
  menu->SetLabel(2, "red", engine::Color::Red());
  EXPECT_EQ(menu->mGTouchMenu->m_menu_2->txt_name->GetComponent<engine::ui::UILabel>()->color,
            engine::Color::Red());
  EXPECT_EQ(ui::TouchMenu::CurLabel(), "chosen");
}

TEST_F(TouchMenuTest, CellsAreLaidOutAtTheCentresOfEqualRectangles) {
  // 640 high; 1200 x 800 pixels make 960 wide.
  auto p0 = menu->mGTouchMenu->m_list[0]->LocalPosition();
  auto p11 = menu->mGTouchMenu->m_list[11]->LocalPosition();
  EXPECT_FLOAT_EQ(p0.x, -360);
  EXPECT_FLOAT_EQ(p0.y, 640.0f / 2 - 640.0f / 6);
  EXPECT_FLOAT_EQ(p11.x, 360);
  EXPECT_FLOAT_EQ(p11.y, -(640.0f / 2 - 640.0f / 6));
}

TEST_F(TouchMenuTest, HidingThePanelLeavesTheGesturesAndClearsTheLabel) {
  Fill(3, 1);
  ViewManager::GetInstance().HideView<MenuPanel>();
  EXPECT_EQ(ui::TouchMenu::CurLabel(), "");
  engine::Gestures::Instance().Swipe(SwipeDirection::Right, 0.1f);
  EXPECT_EQ(menu->mIndex, 1);
  EXPECT_EQ(engine::Gestures::Instance().ListenerCount(engine::GestureKind::SwipeEnd), 0);
}

TEST_F(TouchMenuTest, KeysOfTheTerminalHostDriveTheMenu) {
  Fill(4, 0);
  client::HostKeys::Start(client::KeyMap::BuiltIn());
  struct Step {
    const char* bytes;
    int index;
    V events;
  } script[] = {
      {"\x1b[C", 1, {"SwipeRight(1)"}},
      {"\x1b[D", 0, {"SwipeLeft(0)"}},
      {"\x1b[D", 3, {"SwipeLeft(3)"}},
      {"\x1b[A", 2, {"SwipeLeft(2)"}},  // Up and Down step through the menu too
      {"\x1b[B", 3, {"SwipeRight(3)"}},
      {"\x1b[1;2C", 3, {"SwipeLeft2Fingers"}},  // Shift+Right: the next page
  };
  for (const auto& s : script) {
    SCOPED_TRACE(s.bytes + 1);
    client::HostKeys::Feed(s.bytes);
    Pump(1);  // each key in its own frame
    EXPECT_EQ(menu->mIndex, s.index);
    EXPECT_EQ(TakeEvents(), s.events);
  }
  client::HostKeys::Stop();
}

}  // namespace

}  // namespace touch_menu_test
