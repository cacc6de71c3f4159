// Panels built from test layout bundles: loading, show by layer, chains, the cache, requests
// during a load and the mends for failed loads.

#include <gtest/gtest.h>

#include "TestPanels.h"
#include "UiTestEnv.h"
#include "common/TableWriter.h"
#include "config/TextTables.h"
#include "engine/ui/BoxCollider.h"

namespace view_manager_test {

using namespace uitest;
using ui::ViewTypeOf;

namespace {

// Runs ViewManager against real layout bundles in a temporary package folder. SetUp writes one
// bundle per test panel; a test then asks for a show, hide or destroy, Pump runs enough frames for
// the load to finish, and Events returns what the panels' hooks recorded since it was last called.
// The recorded texts carry the order of the steps, and the manager's own queries tell the state
// left behind. The hook record is shared by all panels and is reset on both sides of each test.
class ViewManagerTest : public UiTest {
 protected:
  void SetUp() override {
    // The base goes first: it creates the package folder that WriteLayout writes into.
    UiTest::SetUp();
    Hooks::Reset();
    // MissingPanel is left out on purpose, so that its load fails until a test writes its layout.
    for (const char* n : {"PanelA", "PanelB", "PanelC", "PanelD", "PanelE", "PanelF", "GmConsole"})
      WriteLayout(n, PanelLayout(n));
  }
  void TearDown() override {
    UiTest::TearDown();
    // Reset after the base's teardown, so that hooks run while the engine is being reset leave
    // nothing for the next test.
    Hooks::Reset();
  }
  ViewManager& VM() { return ViewManager::GetInstance(); }
  // Takes the record and empties it. A call whose result is ignored therefore discards the events
  // of the preparation steps.
  std::vector<std::string> Events() {
    auto e = Hooks::events;
    Hooks::events.clear();
    return e;
  }
  template <class T>
  void Open() {
    // ShowView only starts the load of a panel that is not cached; the frames of Pump finish it.
    VM().ShowView<T>();
    Pump();
  }
  using V = std::vector<std::string>;
};

TEST_F(ViewManagerTest, PanelOpensFromItsBundleUnderTheCameraAtItsLayer) {
  Open<PanelA>();
  EXPECT_TRUE(VM().IsShow<PanelA>());
  // The brackets after "show" hold the parent, then the child that has just closed, then a
  // parameter if one was passed. A panel opened by itself has neither parent nor child.
  EXPECT_EQ(Events(), (V{"PanelA.init", "PanelA.show(,)"}));
  auto* a = VM().GetView<PanelA>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Owner().Name(), "PanelA");
  EXPECT_EQ(a->RealType(), ViewTypeOf<PanelA>());
  EXPECT_EQ(a->Owner().Parent(), &VM().uiCamera()->Owner());
  EXPECT_EQ(a->layer(), ui::View::LAYER_DEFAULT);
  // The first tick after the show does not initialise again.
  Pump(2);
  EXPECT_TRUE(Events().empty());
}

TEST_F(ViewManagerTest, TwoShowsDuringTheLoadStartOneLoadAndShowOnce) {
  VM().ShowView<PanelA>();
  // The second request finds the load running: it starts no other load and adds no second show.
  VM().ShowView<PanelA>();
  EXPECT_TRUE(VM().IsLoading(ViewTypeOf<PanelA>()));
  Pump();
  EXPECT_EQ(LoadMgr::Instance().StartedLoads(), 1);
  EXPECT_EQ(Events(), (V{"PanelA.init", "PanelA.show(,)"}));
}

TEST_F(ViewManagerTest, ShowThenHideDuringTheLoadShowsAndHidesInOrder) {
  VM().ShowView<PanelA>();
  // A hide during the load does not cancel the show. Both are carried out once the panel exists,
  // so the hooks see a complete show and hide.
  VM().HideView<PanelA>();
  Pump();
  EXPECT_EQ(Events(), (V{"PanelA.init", "PanelA.show(,)", "PanelA.hide()"}));
  EXPECT_FALSE(VM().IsShow<PanelA>());
  // Hiding keeps the object: the panel can still be fetched, but reports that it is not shown.
  ASSERT_NE(VM().GetView<PanelA>(), nullptr);
  EXPECT_FALSE(VM().GetView<PanelA>()->IsShow());
}

TEST_F(ViewManagerTest, ShowThenDestroyDuringTheLoadShowsThenDestroys) {
  VM().ShowView<PanelA>();
  VM().Destroy<PanelA>();
  Pump();
  // Destroying a shown panel goes through hide first, also when the request was made during the
  // load.
  EXPECT_EQ(Events(), (V{"PanelA.init", "PanelA.show(,)", "PanelA.hide()", "PanelA.destroy"}));
  EXPECT_FALSE(VM().IsCached(ViewTypeOf<PanelA>()));
  EXPECT_FALSE(VM().IsShow<PanelA>());
  EXPECT_EQ(engine::Engine::Find("UI Root/Camera/PanelA"), nullptr);
}

TEST_F(ViewManagerTest, ShowChainUnwindsInOrder) {
  Open<PanelA>();
  VM().GetView<PanelA>()->ShowChildView<PanelB>();
  Pump();
  VM().GetView<PanelB>()->ShowChildView<PanelC>();
  Pump();
  // The chain runs from the first parent to the panel on top, and only that last one is visible.
  EXPECT_EQ(VM().GetShowChains(),
            (std::vector<ui::ViewType>{ViewTypeOf<PanelA>(), ViewTypeOf<PanelB>(),
                                       ViewTypeOf<PanelC>()}));
  EXPECT_FALSE(VM().IsShow<PanelA>());
  EXPECT_FALSE(VM().IsShow<PanelB>());
  Events();

  // The rows depend on each other: each hide starts from the chain left by the row before, which
  // shrinks from 3 to 2, 1 and 0.
  struct Step {
    const char* hide;
    V events;
    size_t chain;
  } steps[] = {
      {"PanelC", {"PanelC.hide()", "PanelB.show(PanelA,PanelC,back)"}, 2},
      {"PanelB", {"PanelB.hide()", "PanelA.show(,PanelB,back)"}, 1},
      {"PanelA", {"PanelA.hide()"}, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.hide);
    // "back" is handed to the parent that shows again, not to the hide hook of the closing panel.
    // Hiding PanelC gives PanelB its parent PanelA, the closed child PanelC and then "back".
    VM().HideView(ViewManager::Name2Type(s.hide), std::string("back"));
    EXPECT_EQ(Events(), s.events);
    EXPECT_EQ(VM().GetShowChains().size(), s.chain);
  }
  EXPECT_TRUE(VM().Visible().empty());
}

TEST_F(ViewManagerTest, ParentStaysVisibleUntilTheChildHasLoaded) {
  Open<PanelA>();
  Events();
  VM().ShowChildView<PanelB>(ViewTypeOf<PanelA>());
  // The parent is hidden only when the child is ready, so there is no stretch of frames with
  // neither on screen.
  EXPECT_TRUE(VM().IsShow<PanelA>());
  EXPECT_TRUE(Events().empty());
  Pump();
  EXPECT_EQ(Events(), (V{"PanelA.hide(PanelB)", "PanelB.init", "PanelB.show(PanelA,)"}));
  EXPECT_FALSE(VM().IsShow<PanelA>());
}

TEST_F(ViewManagerTest, HidingAPanelBelowTheTopReshowsNothing) {
  Open<PanelA>();
  VM().ShowChildView<PanelB>(ViewTypeOf<PanelA>());
  Pump();
  Events();
  // PanelA is in the chain but not on top. Hiding it raises no hook and leaves both entries in
  // place.
  VM().HideView<PanelA>();
  EXPECT_TRUE(Events().empty());  // PanelA is hidden already; nothing else shows
  EXPECT_EQ(VM().GetShowChains().size(), 2u);
  EXPECT_TRUE(VM().IsShow<PanelB>());
}

TEST_F(ViewManagerTest, CacheEvictsTheOldestHiddenPanelOnly) {
  // Five hidden panels, then a sixth: the least recently used one goes.
  for (auto t : {ViewTypeOf<PanelA>(), ViewTypeOf<PanelB>(), ViewTypeOf<PanelC>(),
                 ViewTypeOf<PanelD>(), ViewTypeOf<PanelE>()}) {
    // Each panel is hidden before the next one opens, which makes PanelA the one unused for
    // longest.
    VM().ShowView(t);
    Pump();
    VM().HideView(t);
  }
  EXPECT_EQ(VM().CachedCount(), 5);
  Events();
  Open<PanelF>();
  // PanelF would be the sixth, so PanelA goes and the count is back at 5.
  EXPECT_EQ(VM().CachedCount(), 5);
  EXPECT_FALSE(VM().IsCached(ViewTypeOf<PanelA>()));
  // Kept in a variable because Events empties the record: begin and end must come from the same
  // vector.
  auto ev = Events();
  EXPECT_NE(std::find(ev.begin(), ev.end(), "PanelA.destroy"), ev.end());
}

TEST_F(ViewManagerTest, CacheNeverEvictsShownOrChainedPanels) {
  for (auto t : {ViewTypeOf<PanelA>(), ViewTypeOf<PanelB>(), ViewTypeOf<PanelC>(),
                 ViewTypeOf<PanelD>(), ViewTypeOf<PanelE>()}) {
    VM().ShowView(t);
    Pump();
  }
  Open<PanelF>();
  // All six are on screen and none may go, so the count exceeds the usual limit of 5.
  EXPECT_EQ(VM().CachedCount(), 6);
  for (auto t : VM().Visible()) EXPECT_TRUE(VM().IsCached(t));

  // A hidden panel on the show chain stays too.
  VM().HideAll();
  // Put on the chain by hand while hidden. Opening one more panel then gives the cache a reason to
  // evict, and PanelA has to be passed over.
  VM().PushInShowChain(ViewTypeOf<PanelA>());
  Open<GmConsole>();
  EXPECT_TRUE(VM().IsCached(ViewTypeOf<PanelA>()));
}

TEST_F(ViewManagerTest, FailedLoadCanBeShownAgainLater) {
  VM().ShowView<MissingPanel>();
  Pump();
  // The loading mark must be gone after a failure. If it stayed, the next ShowView would count as
  // a repeat of a running load and never start one.
  EXPECT_FALSE(VM().IsLoading(ViewTypeOf<MissingPanel>()));
  EXPECT_FALSE(VM().IsShow<MissingPanel>());
  EXPECT_TRUE(Logged("[ViewManager.OnUILoaded] load view MissingPanel"));
  WriteLayout("MissingPanel", PanelLayout("MissingPanel"));
  VM().ShowView<MissingPanel>();
  Pump();
  EXPECT_TRUE(VM().IsShow<MissingPanel>());
}

TEST_F(ViewManagerTest, HookFailuresAreLoggedWithTheirTextsAndTheStepGoesOn) {
  int shows = 0, hides = 0;
  VM().AddOnShowEvent<PanelA>([&](ui::ViewType) { ++shows; });
  VM().AddOnHideEvent<PanelA>([&](ui::ViewType) { ++hides; });
  // Every hook of the panel throws, so each step below shows what still happens after its hook has
  // failed.
  Hooks::throwIn = {"PanelA.init", "PanelA.show", "PanelA.hide", "PanelA.destroy"};
  Open<PanelA>();
  EXPECT_TRUE(Logged("[view]init view PanelA error."));
  EXPECT_TRUE(Logged("[view]show view PanelA error."));
  // Still shown, but a failed show raises no show event.
  EXPECT_TRUE(VM().GetView<PanelA>()->IsShow());
  EXPECT_EQ(shows, 0);
  // The show guard logs the exception first, the others the text first.
  const auto& e = log->Entries();
  // Gives the index of the first log entry containing the text, or -1, so that neighbouring
  // entries can be compared.
  auto pos = [&](const std::string& t) {
    for (size_t i = 0; i < e.size(); ++i)
      if (e[i].message.find(t) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  int showText = pos("[view]show view PanelA error.");
  // Has to stop the test here, since the next line reads the entry before this one.
  ASSERT_GT(showText, 0);
  EXPECT_EQ(e[showText - 1].kind, engine::LogKind::Exception);
  int initText = pos("[view]init view PanelA error.");
  EXPECT_EQ(e[initText + 1].kind, engine::LogKind::Exception);

  VM().HideView<PanelA>();
  EXPECT_TRUE(Logged("[view]hide view PanelA error."));
  // A failed hide still raises its event, while a failed show does not.
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(VM().GetView<PanelA>()->IsShow());
  VM().Destroy<PanelA>();
  EXPECT_TRUE(Logged("[view]destroy view PanelA error."));
  // The scene object is removed even though the destroy hook threw.
  EXPECT_EQ(engine::Engine::Find("UI Root/Camera/PanelA"), nullptr);
}

TEST_F(ViewManagerTest, OnInitRunsOncePerPanelObject) {
  Open<PanelA>();
  VM().HideView<PanelA>();
  VM().ShowView<PanelA>();
  Pump();
  auto ev = Events();
  // The second show reuses the hidden object, so init stays at one while show is counted twice.
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "PanelA.init"), 1);
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "PanelA.show(,)"), 2);
}

TEST_F(ViewManagerTest, ShowingAShownPanelOnlyChangesLayerAndCollider) {
  Open<PanelA>();
  Events();
  int shows = 0;
  VM().AddOnShowEvent<PanelA>([&](ui::ViewType) { ++shows; });
  auto* a = VM().GetView<PanelA>();
  a->singleton = false;  // let the request through to the panel
  VM().ShowView<PanelA>(200, {}, true, false);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(shows, 0);
  EXPECT_EQ(a->layer(), 200);
  // The layer is mirrored into z with the opposite sign, so a higher layer has a lower z.
  EXPECT_FLOAT_EQ(a->Owner().LocalPosition().z, -200);
  EXPECT_NE(a->Owner().GetComponent<engine::ui::BoxCollider>(), nullptr);
  VM().ShowView<PanelA>(-1, {}, true, false);
  // Asking again for a collider that is already there must not add a second one.
  EXPECT_EQ(a->Owner().GetComponents<engine::ui::BoxCollider>().size(), 1u);
  EXPECT_EQ(a->layer(), 200);  // -1 keeps the layer
  // Unlike -1, layer 0 is a real value and is applied; passing false takes the collider away
  // again.
  VM().ShowView<PanelA>(0, {}, false, false);
  EXPECT_EQ(a->Owner().GetComponent<engine::ui::BoxCollider>(), nullptr);
  EXPECT_EQ(a->layer(), 0);
}

TEST_F(ViewManagerTest, LabelsWithAStringIdAreFilledOnTheFirstShowOnly) {
  cfg::Strings seven;
  seven.id = 7;
  seven.content = "Seven";
  // The table holds only id 7 and must be loaded before the panel's first show, when the labels
  // are filled.
  cfg::Strings::Load(tools::TableWriter::Write(std::vector{seven}));
  // Replaces the plain layout from SetUp. The second label is inactive and carries an id without a
  // row.
  WriteLayout(
      "PanelB",
      PanelLayout("PanelB", {Node("txt_a", {Label("x"), {{"type", "IDCarrier"}, {"id", 7}}}),
                             Node("txt_b", {Label("y"), {{"type", "IDCarrier"}, {"id", 99}}},
                                  Json::Value::array(), false)}));
  Open<PanelB>();
  auto& root = VM().GetView<PanelB>()->Owner();
  EXPECT_EQ(ui::View::GetLabelText(root.Find("txt_a")), "Seven");
  // The "y" from the layout is gone, so inactive labels are filled too, and an unknown id gives an
  // empty text.
  EXPECT_EQ(ui::View::GetLabelText(root.Find("txt_b")), "");  // inactive, unknown id
  // A text set by code has to survive the next show, which a second fill would overwrite with
  // "Seven".
  ui::View::SetLabelText(root.Find("txt_a"), "changed");
  VM().HideView<PanelB>();
  VM().ShowView<PanelB>();
  EXPECT_EQ(ui::View::GetLabelText(root.Find("txt_a")), "changed");
}

TEST_F(ViewManagerTest, HideAllExceptKeepsTheGivenPanelsAndGmConsole) {
  Open<PanelA>();
  Open<PanelB>();
  Open<GmConsole>();
  VM().HideAllExcept(ViewTypeOf<PanelB>());
  EXPECT_FALSE(VM().IsShow<PanelA>());
  EXPECT_TRUE(VM().IsShow<PanelB>());
  // GmConsole was not in the list given, yet it stays.
  EXPECT_TRUE(VM().IsShow<GmConsole>());
}

TEST_F(ViewManagerTest, DestroyingAShownChildHidesFirstAndGivesTheParentBack) {
  Open<PanelA>();
  VM().ShowChildView<PanelB>(ViewTypeOf<PanelA>());
  Pump();
  Events();
  VM().Destroy<PanelB>();
  // The parent returns between the child's hide and its destroy, so it is told about PanelB while
  // that panel still exists.
  EXPECT_EQ(Events(), (V{"PanelB.hide()", "PanelA.show(,PanelB)", "PanelB.destroy"}));
  EXPECT_TRUE(VM().IsShow<PanelA>());
  EXPECT_FALSE(VM().IsCached(ViewTypeOf<PanelB>()));
}

TEST_F(ViewManagerTest, DestroyAllEmptiesEverything) {
  Open<PanelA>();
  Open<PanelB>();
  VM().DestroyAll();
  EXPECT_EQ(VM().CachedCount(), 0);
  EXPECT_TRUE(VM().Visible().empty());
  auto ev = Events();
  EXPECT_NE(std::find(ev.begin(), ev.end(), "PanelA.destroy"), ev.end());
  EXPECT_NE(std::find(ev.begin(), ev.end(), "PanelB.destroy"), ev.end());
  Open<PanelA>();  // loads again
  EXPECT_TRUE(VM().IsShow<PanelA>());
}

TEST_F(ViewManagerTest, ByNameRequestsFindRegisteredClassesAndIgnoreUnknownNames) {
  // Registration ties the class name to its type, which the request by name relies on.
  ui::RegisterView<PanelC>();
  VM().ShowView("PanelC");
  VM().ShowView("NoSuchPanel");
  Pump();
  EXPECT_TRUE(VM().IsShow<PanelC>());
  EXPECT_EQ(ViewManager::Name2Type("NoSuchPanel"), nullptr);
}

TEST_F(ViewManagerTest, PrepareLoadsWithoutShowing) {
  VM().Prepare<PanelA>();
  Pump();
  // Only the prepare hook runs; neither init nor show is recorded, though the panel is now cached.
  EXPECT_EQ(Events(), (V{"PanelA.prepare"}));
  EXPECT_FALSE(VM().IsShow<PanelA>());
  EXPECT_TRUE(VM().IsCached(ViewTypeOf<PanelA>()));
}

TEST_F(ViewManagerTest, TouchPositionOfTheScreenCentreIsTheUiOrigin) {
  engine::Vector3 p = ViewManager::GetUiPosFromTouchPos({600, 400});
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, 0);
  engine::Vector3 corner = ViewManager::GetUiPosFromTouchPos({0, 0});
  // The screen is 1200 x 800 and the UI is 640 high, a scale of 0.8. The corner lies 600 and 400
  // pixels from the centre, giving -480 and -320.
  EXPECT_FLOAT_EQ(corner.x, -480);
  EXPECT_FLOAT_EQ(corner.y, -320);
}

// A registered panel opens by its name alone; a name nobody registered is reported once as
// not available and shows nothing.
TEST_F(ViewManagerTest, PanelsOpenByNameAndAnUnknownNameIsReportedAsNotAvailable) {
  ui::RegisterView<PanelD>();
  VM().ShowView("PanelD");
  VM().ShowView("NoSuchPanel");
  VM().ShowView("NoSuchPanel");
  Pump();
  EXPECT_TRUE(VM().IsShow<PanelD>());
  size_t lines = 0;
  // Each entry equal to the whole message adds one, so a total of 1 means the second request for
  // the unknown name was silent.
  for (const auto& e : log->Entries())
    lines += e.message == "[ViewManager.ShowView] NoSuchPanel not available";
  EXPECT_EQ(lines, 1u);
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DestroyAllExceptTest : public ViewManagerTest {};

TEST_F(DestroyAllExceptTest, KeptPanelsStayKnownSoTheyAreNotLoadedTwice) {
  Open<PanelA>();
  Open<PanelB>();
  auto* a = VM().GetView<PanelA>();
  VM().DestroyAllExcept({ViewTypeOf<PanelA>()});
  EXPECT_TRUE(VM().IsShow<PanelA>());
  EXPECT_FALSE(VM().IsShow<PanelB>());
  EXPECT_EQ(VM().CachedCount(), 1);
  EXPECT_EQ(VM().GetView<PanelA>(), a);
  // Taken after both panels have loaded, so any further load of PanelA would raise it. The pointer
  // comparison below also rules out a rebuilt object.
  long loads = LoadMgr::Instance().StartedLoads();
  VM().HideView<PanelA>();
  VM().ShowView<PanelA>();
  Pump();
  EXPECT_EQ(LoadMgr::Instance().StartedLoads(), loads);
  EXPECT_EQ(VM().GetView<PanelA>(), a);
}

}  // namespace

namespace {

TEST_F(ViewManagerTest, WaitsEndInTheFrameThePanelShowsOrHides) {
  // Waiting does not ask for the panel. PanelA stays hidden until Open, so this wait is pending
  // while the wait for hiding is over at once.
  auto shown = VM().WaitShow(ViewTypeOf<PanelA>());
  auto hidden = VM().WaitHide(ViewTypeOf<PanelA>());
  EXPECT_FALSE(shown.Done());
  EXPECT_TRUE(hidden.Done());  // tested once at the start
  Open<PanelA>();
  EXPECT_TRUE(shown.Done());
  auto hiddenLater = VM().WaitHide(ViewTypeOf<PanelA>());
  Pump(1);
  EXPECT_FALSE(hiddenLater.Done());
  VM().HideView<PanelA>();
  // The wait looks again once per frame, so one frame after the hide is enough to end it.
  Pump(1);
  EXPECT_TRUE(hiddenLater.Done());
}

// A panel that never shows (its layout is missing) does not hold the wait for good.
TEST_F(ViewManagerTest, AWaitForAPanelThatNeverShowsEndsAtItsDeadlineWithALogLine) {
  // No request for PanelB is made in this test, so the wait can end only through its deadline.
  auto shown = VM().WaitShow(ViewTypeOf<PanelB>());
  // At one second per frame, frames count seconds: the first Pump stops two short of the deadline,
  // and four more frames pass it.
  Clock().SetFrameStep(1.0);
  Pump(static_cast<int>(ViewManager::kPanelWaitSeconds) - 2);
  EXPECT_FALSE(shown.Done());
  Pump(4);
  EXPECT_TRUE(shown.Done());
  EXPECT_TRUE(log->Contains("[ViewManager.WaitShow] PanelB did not show in time"));
}

}  // namespace

}  // namespace view_manager_test
