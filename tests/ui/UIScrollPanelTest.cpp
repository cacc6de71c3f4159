// The scroll lists: the plain list's stable sort, cache, layout and centring; the virtualised
// lists' visible range, recycling, refills, drags and scroll-to.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIScrollPanel.h"
#include "ui/UIScrollPanel2.h"
#include "ui/UiTestEnv.h"

namespace ui_scroll_panel_test {

using engine::SceneObject;
using engine::ui::UIScrollView;

namespace {

// Checks the scroll lists on a small scene: MakeList builds a root with the scroll view and the
// template cell, and the test adds the list component to that root. Plain-list tests add cells by
// hand, lay them out with ReRange and read back names, positions and cache counts.
// Virtualised-list tests give Reset an item count and callbacks, let Rerange or a pumped frame
// fill the cells, then compare the range shown and the events the callbacks recorded. `view`
// points to the scroll view of the list built last, so MakeList has to run before a test drags or
// moves it.
class ScrollPanelTest : public UiTest {
 protected:
  // A list object with "panel" (scroll view) and its template "cell" (a widget w x h).
  SceneObject* MakeList(UIScrollView::Movement movement, int w, int h) {
    SceneObject* root = SceneObject::Create("list");
    SceneObject* panel = SceneObject::Create("panel", root);
    view = &panel->AddComponent<UIScrollView>();
    view->movement = movement;
    SceneObject* cell = SceneObject::Create("cell", panel);
    cell->AddComponent<engine::ui::UIWidget>().SetDimensions(w, h);
    return root;
  }
  // Compares cells by name in list order, which makes a wrong order readable in the failure text
  // where bare pointers would not be.
  static std::vector<std::string> Names(const std::list<SceneObject*>& cells) {
    std::vector<std::string> out;
    for (SceneObject* c : cells) out.push_back(c->Name());
    return out;
  }
  // Null until MakeList runs; the merge sort test builds no list and leaves it so.
  UIScrollView* view = nullptr;
};

// --- Plain list ------------------------------------------------------------------------------

TEST_F(ScrollPanelTest, MergeSortIsStableForEveryLength) {
  // Cells named "<key><original position>", compared by key only.
  for (int n : {0, 1, 2, 3, 5, 8, 13}) {
    SCOPED_TRACE(n);
    std::list<SceneObject*> list;
    // The keys repeat as b, a, b, so five cells are b0 a1 b2 b3 a4 and must come out as a1 a4 b0
    // b2 b3.
    for (int i = 0; i < n; ++i)
      list.push_back(SceneObject::Create(std::string(1, "bab"[i % 3]) + std::to_string(i)));
    // The comparison gives a negative, zero or positive number. Equal keys give zero, and those
    // ties are what the stability check is about: the position in the name is ignored here.
    ui::UIScrollPanel::MergeSort(list, [](SceneObject* a, SceneObject* b) {
      return a->Name()[0] - b->Name()[0];
    });
    // Built without sorting: one pass over the original positions for each key keeps ties in their
    // first order. For n = 0 both sides are empty.
    std::vector<std::string> expected;
    for (char key : {'a', 'b'})
      for (int i = 0; i < n; ++i)
        if ("bab"[i % 3] == key) expected.push_back(std::string(1, key) + std::to_string(i));
    EXPECT_EQ(Names(list), expected);
  }
}

TEST_F(ScrollPanelTest, CellsAreLaidOutByTruncatedStepsAlongTheAxis) {
  SceneObject* root = MakeList(UIScrollView::Movement::Vertical, 100, 100);
  auto& list = root->AddComponent<ui::UIScrollPanel>();
  // Without a gap the step is the cell size alone, so the fraction tested below comes from one
  // number.
  list.SetGap(0);
  list.SetCellSize(100, 99.7f);  // a step of 99.7 advances by 99
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 3; ++i) {
    cells.push_back(list.MakeCell());
    list.AddLast(cells.back());
  }
  list.ReRange();
  EXPECT_FLOAT_EQ(cells[1]->LocalPosition().y, -99);
  // Each step is truncated by itself: 99 + 99 = 198. Truncating the sum 199.4 would give 199.
  // Positions further down the list are more negative in y.
  EXPECT_FLOAT_EQ(cells[2]->LocalPosition().y, -198);
  EXPECT_FLOAT_EQ(cells[2]->LocalPosition().x, 0);

  view->movement = UIScrollView::Movement::Horizontal;
  // From here each cell advances by its own size plus the gap: 30 + 10 = 40, then 50.5 + 10 =
  // 60.5, cut to 60. The last cell's size moves nothing, as no cell follows it.
  list.fixedCellSize = false;
  list.SetGap(10);
  list.SetCellSize(cells[0], {30, 5});
  list.SetCellSize(cells[1], {50.5f, 5});
  list.SetCellSize(cells[2], {1, 5});
  list.ReRange();
  EXPECT_FLOAT_EQ(cells[1]->LocalPosition().x, 40);
  EXPECT_FLOAT_EQ(cells[2]->LocalPosition().x, 100);  // 40 + trunc(60.5)
  EXPECT_EQ(list.Cell()->ActiveSelf(), false) << "the template stays inactive";
}

TEST_F(ScrollPanelTest, InsertionNextToACellAndRemoval) {
  SceneObject* root = MakeList(UIScrollView::Movement::Vertical, 100, 100);
  auto& list = root->AddComponent<ui::UIScrollPanel>();
  SceneObject* a = list.MakeCell();
  SceneObject* b = list.MakeCell();
  SceneObject* c = list.MakeCell();
  SceneObject* d = list.MakeCell();
  a->SetName("a");
  b->SetName("b");
  c->SetName("c");
  d->SetName("d");
  list.AddLast(b);
  list.AddFirst(a);
  // The first argument is the position and the second the new cell. The list grows from a b to a b
  // d, and then c goes in before d.
  EXPECT_TRUE(list.AddAfter(b, d));
  EXPECT_TRUE(list.AddBefore(d, c));
  SceneObject* stranger = SceneObject::Create("x");
  EXPECT_FALSE(list.AddAfter(stranger, stranger)) << "a position not in the list";
  EXPECT_EQ(Names(list.ListCell()), (std::vector<std::string>{"a", "b", "c", "d"}));
  // With false the cell is only taken out and deactivated; with true, as for c below, it goes to
  // the cache for MakeCell to hand out again.
  list.RemoveCell(b, false);
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(list.CacheCount(), 0);
  list.RemoveCell(c, true);
  EXPECT_EQ(list.CacheCount(), 1);
  list.RemoveCell(stranger, true);  // not in the list: left alone
  EXPECT_EQ(list.CacheCount(), 1);
  EXPECT_EQ(list.MakeCell(), c) << "the cache hands out its last object first";
}

TEST_F(ScrollPanelTest, TheCacheKeepsAtMostItsCapacity) {
  SceneObject* root = MakeList(UIScrollView::Movement::Vertical, 100, 100);
  auto& list = root->AddComponent<ui::UIScrollPanel>();
  list.SetCacheCapacity(2);
  for (int i = 0; i < 3; ++i) list.AddLast(list.MakeCell());
  // Three cells are cleared into a cache of two, so one does not fit and the count stops at 2.
  list.Clear();
  EXPECT_EQ(list.CacheCount(), 2);
  EXPECT_TRUE(list.ListCell().empty());
  // The cache is full already, so filling it adds nothing.
  list.FillCache();
  EXPECT_EQ(list.CacheCount(), 2);
  list.SetCacheCapacity(-1);  // ignored
  list.SetCacheCapacity(0);   // every removed or cleared cell is destroyed from now on
  // Lowering the capacity also drops the cells cached before, not just later ones.
  EXPECT_EQ(list.CacheCount(), 0);
  // With nothing cached, MakeCell has to produce a new object.
  SceneObject* fresh = list.MakeCell();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Name(), "cell") << "a copy of the template";
  list.AddLast(fresh);
  list.Clear();
  EXPECT_EQ(list.CacheCount(), 0);
}

TEST_F(ScrollPanelTest, MoveToCentresTheCellOrScrollsToTheStart) {
  SceneObject* root = MakeList(UIScrollView::Movement::Vertical, 100, 100);
  auto& list = root->AddComponent<ui::UIScrollPanel>();
  // The view height V in the sums below. Ten cells of 100 with nine gaps of 10 make a content
  // length T of 1090.
  list.clip.height = 300;
  for (int i = 0; i < 10; ++i) list.AddLast(list.MakeCell());
  struct Case {
    int index;
    float amount;
  } cases[] = {
      {0, 0},                                     // P = 200 within the first view
      {-5, 0},                                    // as 0
      {1, 0},                                     // P = 310 > 300: just past
      {9, (1190.f - 300) / (1090 - 300)},         // P = 150 + 50 + 9 x 110
      {20, (1190.f - 300) / (1090 - 300)},        // past the end: the last cell
  };
  // P is where the view's end lies when the cell is centred, and the amount is (P - V) / (T - V).
  // For index 1 that is 10 / 790, which replaces the 0 in the table. For index 9 it is 890 / 790:
  // more than 1, as the amount is not clamped.
  cases[2].amount = (310.f - 300) / (1090 - 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    list.MoveTo(c.index);
    // Both axes carry the same amount although the list only scrolls vertically.
    EXPECT_FLOAT_EQ(list.DragAmount().x, c.amount);
    EXPECT_FLOAT_EQ(list.DragAmount().y, c.amount);
  }
  // Measured sizes: P = V/2 + n G + the extents before n + half of n's.
  list.fixedCellSize = false;
  int i = 0;
  // The first cell gets 400 and the other nine 50, so an average or fixed step would give a wrong
  // position for index 1.
  for (SceneObject* cell : list.ListCell()) list.SetCellSize(cell, {10, i++ == 0 ? 400.f : 50.f});
  list.MoveTo(1);  // P = 150 + 10 + 400 + 25 = 585, T = 400 + 9 x 50 + 9 x 10 = 940
  EXPECT_FLOAT_EQ(list.DragAmount().y, (585.f - 300) / (940 - 300));
}

// --- Virtualised lists -------------------------------------------------------------------------

class VirtualListTest : public ScrollPanelTest {
 protected:
  // A vertical list of cells 200 x 40, the view's top at the content's top, `viewHeight` high.
  ui::UIScrollPanel2& MakeList2(float viewHeight, int gap = 10) {
    SceneObject* root = MakeList(UIScrollView::Movement::Vertical, 200, 40);
    auto& list = root->AddComponent<ui::UIScrollPanel2>();
    list.SetGap(gap);
    // The clip's centre lies half its height below zero: a height of 200 puts it at -100, so the
    // view covers 0 down to -200.
    list.clip = {0, -viewHeight / 2, 200, viewHeight, 200, viewHeight, 0, 0};
    return list;
  }
  ui::VirtualScrollPanel::FillCell Filler() {
    // The cell is renamed after its item because the cleaner gets no index. A later "clean item0"
    // thus tells which item the cell last held, provided it is cleaned before it is filled again.
    return [this](SceneObject* cell, int index) {
      events.push_back("fill " + std::to_string(index));
      cell->SetName("item" + std::to_string(index));
    };
  }
  ui::VirtualScrollPanel::CleanCell Cleaner() {
    return [this](SceneObject* cell) { events.push_back("clean " + cell->Name()); };
  }
  // Returns the item numbers alone, for tests that care about the range and not about which object
  // shows an item.
  static std::vector<int> Shown(const ui::VirtualScrollPanel& list) {
    std::vector<int> out;
    for (const auto& [i, cell] : list.ShownCells()) out.push_back(i);
    return out;
  }
  // Filler and Cleaner write to this one list, so the order of cleans against fills can be
  // checked. Tests clear it to look at a single step.
  std::vector<std::string> events;
};

TEST_F(VirtualListTest, AShortListSpansTheViewAndShowsEveryItem) {
  auto& list = MakeList2(500);
  list.clip.rangeHeight = 500;
  list.clip.softnessY = 5;
  list.Reset(3, Filler());
  EXPECT_TRUE(list.ShownCells().empty()) << "nothing is filled before the re-range";
  list.Rerange();
  EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2}));
  // Three cells and two gaps make 3 x 40 + 2 x 10 = 140, less than the view, so the placeholder
  // takes the view's inner height instead.
  EXPECT_EQ(list.Placeholder()->height(), 490);  // content 140 < 500 - 2 x 5
  EXPECT_EQ(list.Placeholder()->width(), 200);
  EXPECT_FLOAT_EQ(list.ShownCells().at(0)->LocalPosition().y, -20);  // its top at the top
  // A position is the cell's middle: half of 40, then two steps of 50, gives -120.
  EXPECT_FLOAT_EQ(list.ShownCells().at(2)->LocalPosition().y, -120);
}

TEST_F(VirtualListTest, ScrollingRecyclesCellsFirstInFirstOut) {
  auto& list = MakeList2(200);
  list.Reset(100, Filler(), Cleaner());
  list.Rerange();
  // Items start every 50 units. Item 4 would start at 200, just where the view ends, so it is left
  // out.
  EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list.Placeholder()->height(), 4990);
  SceneObject* cell0 = list.ShownCells().at(0);
  SceneObject* cell1 = list.ShownCells().at(1);
  events.clear();
  view->BeginDrag();
  view->Drag({0, 120});  // the view spans 120..320: items 2 to 6
  // The drag only moves the view; the checks on the new range come after one frame.
  Pump(1);
  EXPECT_EQ(Shown(list), (std::vector<int>{2, 3, 4, 5, 6}));
  // Both cells that left the view are cleaned before the first fill, which is what lets items 4
  // and 5 reuse them. Item 6 finds the cache empty and needs another cell.
  EXPECT_EQ(events, (std::vector<std::string>{"clean item0", "clean item1", "fill 4", "fill 5",
                                              "fill 6"}));
  EXPECT_EQ(list.ShownCells().at(4), cell0) << "the first cell handed back is reused first";
  EXPECT_EQ(list.ShownCells().at(5), cell1);
  EXPECT_FLOAT_EQ(list.ShownCells().at(6)->LocalPosition().y, -320);
  view->EndDrag();
  list.OnMovingStopped();
  EXPECT_EQ(list.CacheCount(), 0) << "cells are never destroyed; the cache only grows";
  // Cells that stay in view are not refilled.
  events.clear();
  list.Rerange();
  EXPECT_TRUE(events.empty());
}

TEST_F(VirtualListTest, ResettingTheSameCountRefillsAndZeroClears) {
  auto& list = MakeList2(200);
  list.Reset(10, Filler(), Cleaner());
  list.Rerange();
  events.clear();
  list.Reset(10, Filler(), Cleaner());
  Pump(1);
  // Four cells are in view, and each gives a clean followed by its own fill, in pairs rather than
  // all cleans first.
  EXPECT_EQ(events.size(), 8u) << "each shown cell cleaned and filled again";
  EXPECT_EQ(events[0], "clean item0");
  EXPECT_EQ(events[1], "fill 0");
  events.clear();
  list.Reset(0, Filler(), Cleaner());
  // Unlike a refill, emptying the list takes effect at once, without a frame, and cleans the four
  // shown cells.
  EXPECT_TRUE(list.ShownCells().empty());
  EXPECT_EQ(events.size(), 4u);
  EXPECT_EQ(list.CellMax(), 0);
  // An emptied list can grow again through the count alone; three items take 140 units and all fit
  // the view.
  list.SetCellNum(3);
  Pump(1);
  EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2}));
}

TEST_F(VirtualListTest, MoveToScrollsTheItemToTheMiddleAndZeroToTheStart) {
  auto& list = MakeList2(200);
  list.Reset(100, Filler());
  list.Rerange();
  // Q is the view's end with the item centred: half a cell, ten steps of 50 and half the view. The
  // view then covers 420..620, which touches items 8 to 12.
  list.MoveTo(10);  // Q = 20 + 500 + 100 = 620; H = 4990
  Pump(1);
  EXPECT_FLOAT_EQ(list.DragAmount().y, (620.f - 200) / (4990 - 200));
  EXPECT_EQ(Shown(list), (std::vector<int>{8, 9, 10, 11, 12}));
  list.MoveTo(500);  // past the end: the last item
  Pump(1);
  // The last item can give an amount above 1, here 4870 / 4790, because it is centred even though
  // the content ends before the view does.
  EXPECT_FLOAT_EQ(list.DragAmount().y, (20.f + 50 * 99 + 100 - 200) / (4990 - 200));
  EXPECT_EQ(list.LastIndexEnd(), 99);
  list.MoveTo(0);
  Pump(1);
  EXPECT_FLOAT_EQ(view->offset().y, 0);
  EXPECT_EQ(Shown(list).front(), 0);
}

TEST_F(VirtualListTest, ADraggedCellStaysWhileTheDragLasts) {
  auto& list = MakeList2(200);
  list.Reset(100, Filler(), Cleaner());
  list.Rerange();
  SceneObject* first = list.ShownCells().at(0);
  SceneObject* label = SceneObject::Create("label", first);
  // Stands in for the object under the finger. It has to be set before BeginDrag, where the list
  // looks it up and finds the cell that holds the pressed label.
  ui::VirtualScrollPanel::PressedObject() = [label] { return label; };
  view->BeginDrag();
  EXPECT_EQ(list.DraggingCell(), first);
  // The view moves to 300..500, far from item 0 at the top, so only the drag can keep that cell.
  view->Drag({0, 300});
  Pump(1);
  EXPECT_EQ(list.ShownCells().count(0), 1u) << "kept, and positioned, while dragged";
  view->EndDrag();
  list.OnMovingStopped();
  // The hook is static and would outlive the test, along with the label pointer it captured.
  ui::VirtualScrollPanel::PressedObject() = nullptr;
  EXPECT_EQ(list.DraggingCell(), nullptr);
  // The next re-range that finds a changed range returns it to the cache.
  view->MoveRelative({0, 10});
  list.Rerange();
  EXPECT_EQ(list.ShownCells().count(0), 0u);
}

TEST_F(VirtualListTest, AFailingFillIsLoggedAndTheOthersStillFill) {
  auto& list = MakeList2(200);
  list.Reset(4, [this](SceneObject*, int index) {
    // Recorded before the throw, so the failing row appears in the events as well.
    events.push_back("fill " + std::to_string(index));
    if (index == 1) throw std::runtime_error("broken row");
  });
  list.Rerange();
  EXPECT_EQ(events, (std::vector<std::string>{"fill 0", "fill 1", "fill 2", "fill 3"}));
  EXPECT_TRUE(Logged("broken row"));
  // The cell whose fill threw stays in the list like the other three.
  EXPECT_EQ(list.ShownCells().size(), 4u);
}

TEST_F(VirtualListTest, TheSizedListPlacesItemsBySizeAndKeepsSizesAskedBefore) {
  SceneObject* root = MakeList(UIScrollView::Movement::Vertical, 200, 40);
  auto& list = root->AddComponent<ui::UIScrollPanel3>();
  list.SetGap(10);
  list.clip = {0, -100, 200, 200, 200, 200, 0, 0};
  std::vector<int> asked;
  // The size goes back through the reference `s`, and each index asked for is noted so that
  // repeated questions show up.
  auto size = [&asked](SceneObject*, int index, float& s) {
    asked.push_back(index);
    s = index == 0 ? 150.f : 30.f;
  };
  list.Reset(6, Filler(), size);
  // Reset asks for every size up front, before any cell is filled, since the content length
  // depends on all of them.
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  list.Rerange();
  // Item 0 spans 0..160, item 1 160..200, item 2 200..240: the view (0..200) ends in item 1.
  EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2}));
  // The -20 is half the template's height, not half of the item's own 30.
  EXPECT_FLOAT_EQ(list.ShownCells().at(1)->LocalPosition().y, -180);  // -20 - 160
  EXPECT_EQ(list.Placeholder()->height(), 350);  // 160 + 5 x 40 - 10
  asked.clear();
  list.Reset(8, Filler(), size);
  EXPECT_EQ(asked, (std::vector<int>{6, 7})) << "a size stored before is not asked again";
  // Centring does use the item's own size: 15 is half of 30. H is 160 + 7 x 40 - 10 = 430 for the
  // eight items.
  list.MoveTo(3);  // Q = 100 + 160 + 40 + 40 + 15 = 355; H = 430
  Pump(1);
  EXPECT_FLOAT_EQ(list.DragAmount().y, (355.f - 200) / (430 - 200));
  // Reset keeps the stored sizes, so it takes Clear to drop them.
  list.Clear();
  EXPECT_TRUE(list.Sizes().empty());
}

}  // namespace

}  // namespace ui_scroll_panel_test
