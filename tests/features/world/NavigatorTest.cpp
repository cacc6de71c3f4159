#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "features/world/Navigator.h"
#include "features/world/PassGraph.h"
#include "support/GridPathCases.h"
#include "support/ReferenceGridSearch.h"

namespace navigator_test {

namespace {

using testgrid::ReferenceFindPath;

// A grid from rows of text: '.' passable, '#' blocked, a digit that byte.
void Fill(GridGraph& g, const std::vector<std::string>& rows, float offsetX = 0,
          float offsetZ = 0) {
  GridFile f;
  f.rows = static_cast<std::int32_t>(rows.size());
  f.cols = static_cast<std::int32_t>(rows[0].size());
  f.offsetX = offsetX;
  f.offsetZ = offsetZ;
  f.gridSize = g.gridSize;
  for (const auto& r : rows)
    for (char c : r)
      f.cells.push_back(c == '#' ? 0 : c == '.' ? 1 : static_cast<std::uint8_t>(c - '0'));
  g.Assign(f);
}
template <class G>
G& Grid(engine::SceneObject& o, const std::vector<std::string>& rows, float offsetX = 0,
        float offsetZ = 0) {
  auto& g = o.AddComponent<G>();
  Fill(g, rows, offsetX, offsetZ);
  return g;
}

class NavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    token = engine::Log::Subscribe(
        [this](const std::string& m, const std::string&, engine::LogKind) { logs.push_back(m); });
    obj = engine::SceneObject::Create("grid");
  }
  void TearDown() override {
    engine::Log::Unsubscribe(token);
    engine::Resets::ResetAll();
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : logs) n += l == line;
    return n;
  }

  engine::SceneObject* obj = nullptr;
  engine::LogToken token = 0;
  std::vector<std::string> logs;
};

TEST_F(NavigatorTest, CellCentresAndCellsOfPositionsFollowTheGridsLayout) {
  // 3 rows x 4 columns of 1 around (10, -4): columns at x = 8.5, 9.5, 10.5, 11.5 and rows at
  // z = -3, -4, -5 (row 0 at the largest z).
  auto& g = Grid<Navigator>(*obj, {"....", "....", "...."}, 10, -4);
  EXPECT_FLOAT_EQ(g.gridSize, 1);
  EXPECT_EQ(g.GetPos(0, 0), engine::Vector3(8.5f, 0, -3));
  EXPECT_EQ(g.GetPos(2, 3), engine::Vector3(11.5f, 0, -5));
  EXPECT_EQ(g.GetPos(g.GetId(1, 2)), engine::Vector3(10.5f, 0, -4));
  EXPECT_EQ(g.GetId(2, 3), 11);
  EXPECT_EQ(g.getRow(11), 2);
  EXPECT_EQ(g.getCol(11), 3);
  struct Case {
    float x, z;
    bool inside;
    int row, col;
  } cases[] = {
      {8.5f, -3, true, 0, 0},       {11.5f, -5, true, 2, 3},
      {12.49f, -5.99f, true, 2, 3},  // less than a cell past the last centres
      {12.5f, -5, false, 0, 0},      // a whole cell past the last column
      {11.5f, -6, false, 0, 0},      // a whole cell past the last row
      {7.51f, -2.01f, true, 0, 0},   // less than a cell before the first centres: truncated
      {7.5f, -3, false, 0, 0},      {8.5f, -2, false, 0, 0},
      {1e30f, 0, false, 0, 0},      {-1e30f, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    int row = -7, col = -7;
    ASSERT_EQ(g.CellAt(c.x, c.z, row, col), c.inside) << c.x << "," << c.z;
    if (c.inside) {
      EXPECT_EQ(std::pair(row, col), std::pair(c.row, c.col)) << c.x << "," << c.z;
    }
  }
}

TEST_F(NavigatorTest, NeighboursCostsAndEstimates) {
  auto& g = Grid<Navigator>(*obj, {"#..", "...", ".#."});
  EXPECT_EQ(g.getNeighbors(1, 1), (std::vector<int>{1, 2, 3, 5, 6, 8}));
  EXPECT_EQ(g.getNeighbors(0, 0), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(g.getNeighbors(8), (std::vector<int>{4, 5}));
  EXPECT_EQ(g.getRightBottomNeighbors(1, 0), (std::vector<int>{1, 4, 6}));
  EXPECT_EQ(g.getRightBottomNeighbors(1, 1), (std::vector<int>{2, 5, 8}));
  EXPECT_EQ(g.getCost(0, 1), 1.0f);
  EXPECT_EQ(g.getCost(0, 4), 1.414f * 1.0f + 1.0f - 1.0f) << "evaluated in the written order";
  EXPECT_EQ(g.getCost(0, 8), 1.414f * 2.0f + 2.0f - 2.0f);
  EXPECT_EQ(g.getCost(6, 2), 1.414f * 2.0f + 2.0f - 2.0f);
  EXPECT_EQ(g.getCost(0, 7), 1.414f * 1.0f + 2.0f - 1.0f);
  EXPECT_EQ(g.getH(0, 8), std::sqrt(8.0f));
  EXPECT_EQ(g.getH(6, 2), std::sqrt(8.0f));
  EXPECT_EQ(g.getH(3, 5), 2.0f);
  EXPECT_EQ(g.GetValue(0, 0), 0);
  EXPECT_EQ(g.GetValue(0, 1), 1);
  EXPECT_EQ(g.GetValue(3, 0), 0) << "outside";
}

TEST_F(NavigatorTest, FindPathAtItsEdges) {
  auto& g = Grid<Navigator>(*obj, {".#.", "#..", "..#"});
  // The same cell; a blocked start is left through its neighbours; a diagonal between two
  // blocked cells is taken.
  EXPECT_EQ(g.FindPath(4, 4), (std::vector<int>{4}));
  EXPECT_EQ(g.FindPath(1, 5), (std::vector<int>{1, 5}));
  EXPECT_EQ(g.FindPath(0, 4), (std::vector<int>{0, 4}));
  EXPECT_EQ(g.FindPath(6, 2), (std::vector<int>{6, 4, 2}));
  EXPECT_TRUE(logs.empty());
  // Ids outside the grid: no path and no log line.
  for (int id : {-1, 9, 100}) {
    EXPECT_TRUE(g.FindPath(id, 4).empty()) << id;
    EXPECT_TRUE(g.FindPath(4, id).empty()) << id;
  }
  EXPECT_TRUE(logs.empty());
  // A blocked end is never entered.
  EXPECT_TRUE(g.FindPath(0, 8).empty());
  EXPECT_EQ(Count("[Navigator.FindPath] can not find path."), 1);
}

TEST_F(NavigatorTest, OfEqualValuesTheCellMetFirstIsChosen) {
  // Round a wall: above and below tie (1.414 + sqrt(2)); above is met first.
  auto& g = Grid<Navigator>(*obj, {"...", ".#.", "..."});
  EXPECT_EQ(g.FindPath(3, 5), (std::vector<int>{3, 1, 5}));
  EXPECT_EQ(g.FindPath(5, 3), (std::vector<int>{5, 1, 3}));
  // Upwards the left and right columns tie; left is met first.
  auto* o = engine::SceneObject::Create("column");
  auto& h = Grid<Navigator>(*o, {"...", ".#.", "..."});
  EXPECT_EQ(h.FindPath(7, 1), (std::vector<int>{7, 3, 1}));
  // The open set empties when (5, 2) is chosen; its neighbours (4, 3) and (6, 3) tie and take
  // the places from the first one again, so (4, 3) is met first. Taking the places freed before
  // would put (6, 3) first and lead the path through it.
  auto* m = engine::SceneObject::Create("maze");
  auto& maze = Grid<Navigator>(*m, {"#......",  //
                                    ".#####.",  //
                                    "#..##.#",  //
                                    "....#..",  //
                                    "###.##.",  //
                                    "#..#..#",  //
                                    "..#.#.."});
  EXPECT_EQ(maze.FindPath(42, 40), (std::vector<int>{42, 43, 37, 31, 39, 40}));
  EXPECT_EQ(maze.FindPath(42, 40), ReferenceFindPath(maze, 42, 40, 49));
}

TEST_F(NavigatorTest, TheSmallGridsGiveTheirPaths) {
  // The table the gridpath tool is checked on too: ends by id or by position (the nearest cell
  // at each end, as the navigation picks them).
  for (const auto& c : testgrid::GridPathCases()) {
    auto* o = engine::SceneObject::Create(c.name);
    auto& g = Grid<Navigator>(*o, c.rows);
    const testgrid::GridEnd from = testgrid::ParseGridEnd(c.from);
    const testgrid::GridEnd to = testgrid::ParseGridEnd(c.to);
    auto where = [&](const testgrid::GridEnd& e) {
      return e.isPosition ? engine::Vector3(e.x, 0, e.z) : g.GetPos(e.id);
    };
    const int start = from.isPosition ? g.GetNearestId(where(from), where(to)) : from.id;
    const int target = to.isPosition ? g.GetNearestId(where(to), where(from)) : to.id;
    if (start < 0 || target < 0) {
      EXPECT_TRUE(c.path.empty()) << c.name << ": no cell near an end";
      continue;
    }
    const std::vector<int> path = g.FindPath(start, target);
    EXPECT_EQ(path, c.path) << c.name;
    EXPECT_EQ(path, ReferenceFindPath(g, start, target, g.GetRow() * g.GetCol())) << c.name;
  }
}

TEST_F(NavigatorTest, FindPathAgreesWithThePlainSearchOnRandomGridsWithTies) {
  std::mt19937 rng(20240611);
  auto below = [&](std::uint32_t n) { return static_cast<int>(rng() % n); };
  auto& g = obj->AddComponent<Navigator>();
  int paths = 0, failures = 0;
  for (int round = 0; round < 3000; ++round) {
    const int rows = 1 + below(18), cols = 1 + below(18);
    // Open plains (many ties), scattered walls and mazes; bytes other than 1 pass too.
    static constexpr int kDensity[] = {0, 5, 20, 35, 50};
    const int density = kDensity[below(5)];
    std::vector<std::string> text(static_cast<std::size_t>(rows), std::string(cols, '.'));
    for (auto& r : text)
      for (char& c : r)
        if (below(100) < density) c = '#';
    Fill(g, text);
    for (int id = 0; id < rows * cols; ++id)
      if (g.GetValue(g.getRow(id), g.getCol(id)) != 0 && below(4) == 0)
        g.SetValue(id, static_cast<std::uint8_t>(2 + below(200)));
    for (int pair = 0; pair < 3; ++pair) {
      const int start = below(static_cast<std::uint32_t>(rows * cols));
      const int end = below(static_cast<std::uint32_t>(rows * cols));
      std::vector<int> expected =
          ReferenceFindPath(g, start, end, static_cast<long long>(rows) * cols);
      ASSERT_EQ(g.FindPath(start, end), expected) << "grid " << round << " (" << rows << " x "
                                                  << cols << ") from " << start << " to " << end;
      ++(expected.empty() ? failures : paths);
    }
  }
  // Both outcomes are well represented.
  EXPECT_GT(paths, 3000);
  EXPECT_GT(failures, 1000);
}

// The marks of a search carry a small stamp that wraps after a few hundred searches on one
// grid: the searches after the wrap must not take the old marks for their own.
TEST_F(NavigatorTest, SearchesOnOneGridStayRightPastTheirStampsWrap) {
  auto& g = obj->AddComponent<Navigator>();
  Fill(g, {"..#.....", ".##.###.", "....#...", ".####.#.", "......#."});
  const long long cells = static_cast<long long>(g.GetRow()) * g.GetCol();
  for (int search = 0; search < 700; ++search) {
    const int start = search % 7, end = static_cast<int>(cells) - 1 - search % 5;
    ASSERT_EQ(g.FindPath(start, end), ReferenceFindPath(g, start, end, cells)) << search;
  }
}

// The finder keeps what it has learnt of the cells between searches: a cell changed after a
// search, by SetValue or written straight into the cells as the scene loader does, changes the
// next path.
TEST_F(NavigatorTest, ACellChangedBetweenSearchesChangesTheNextPath) {
  auto& g = obj->AddComponent<Navigator>();
  Fill(g, {".....", ".....", "....."});
  const int start = g.GetId(1, 0), end = g.GetId(1, 4);
  const long long cells = static_cast<long long>(g.GetRow()) * g.GetCol();
  const std::vector<int> straight = g.FindPath(start, end);
  ASSERT_EQ(straight, (std::vector<int>{5, 6, 7, 8, 9}));
  g.SetValue(1, 2, 0);
  EXPECT_EQ(g.FindPath(start, end), ReferenceFindPath(g, start, end, cells));
  EXPECT_NE(g.FindPath(start, end), straight);
  g.SetValue(1, 2, 1);
  g.mGuideposts[static_cast<std::size_t>(g.GetId(1, 3))] = 0;
  const std::vector<int> around = g.FindPath(start, end);
  EXPECT_EQ(around, ReferenceFindPath(g, start, end, cells));
  EXPECT_EQ(std::count(around.begin(), around.end(), g.GetId(1, 3)), 0);
  g.mGuideposts[static_cast<std::size_t>(g.GetId(1, 3))] = 1;
  EXPECT_EQ(g.FindPath(start, end), straight);
}

TEST_F(NavigatorTest, TheNearestCellIsSearchedInSquareRings) {
  // 5 x 5 of 1 around the origin: cell (r, c) has its centre at (c - 2, 2 - r).
  auto& g = Grid<Navigator>(*obj, {".....",  //
                                   "#####",  //
                                   "##.##",  //
                                   "#####",  //
                                   "....."});
  struct Case {
    engine::Vector3 start, target;
    int id;
  } cases[] = {
      // On a passable cell: the first ring holds it.
      {{0, 0, 0}, {0, 0, 0}, 12},
      // Ring 1 around (2, 2) has only (2, 2); ring 2 is not searched.
      {{0.2f, 0, -0.3f}, {0, 0, 9}, 12},
      // Around (0, 0): ring 1 gives 0 and 1; the one nearer the target wins.
      {{-2, 0, 2}, {5, 0, 2}, 1},
      {{-2, 0, 2}, {-5, 0, 2}, 0},
      // Around (3, 2) (blocked row): ring 1 gives (2, 2) and row 4's 3 cells; the target picks.
      {{0, 0, -1}, {0, 0, 0}, 12},
      {{0, 0, -1}, {-1, 0, -3}, 21},
      {{0, 0, -1}, {0, 0, -9}, 22},
      // Of equal distances the first collected wins.
      {{-2, 0, 2}, {-1.5f, 0, 5}, 0},
      // Outside the grid (column -1): the rings still reach the cells nearby.
      {{-5, 0, 2}, {0, 0, 0}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(g.GetNearestId(c.start, c.target), c.id)
        << c.start.x << "," << c.start.z << " -> " << c.target.x << "," << c.target.z;
  // Far outside: the rings end at the grid's size before they reach it.
  EXPECT_EQ(g.GetNearestId({100, 0, 100}, {0, 0, 0}), -1);
  EXPECT_EQ(g.GetNearestId({1e30f, 0, 0}, {0, 0, 0}), -1);
}

TEST_F(NavigatorTest, TheNearestCellOfATinyOrBlockedGrid) {
  auto& one = Grid<Navigator>(*obj, {"."});
  EXPECT_EQ(one.GetNearestId({0, 0, 0}, {0, 0, 0}), 0);
  EXPECT_EQ(one.GetNearestId({1.2f, 0, 0}, {0, 0, 0}), 0);
  // One ring only: a start two cells off finds nothing.
  EXPECT_EQ(one.GetNearestId({2.2f, 0, 0}, {0, 0, 0}), -1);
  auto* o = engine::SceneObject::Create("walls");
  auto& walls = Grid<Navigator>(*o, {"###", "###"});
  EXPECT_EQ(walls.GetNearestId({0, 0, 0}, {0, 0, 0}), -1);
}

TEST_F(NavigatorTest, TheEdgeSetNamesEachEdgeOnceAndFollowsChanges) {
  auto& g = Grid<Navigator>(*obj, {"..", ".#"});
  g.UpdateAfterDataChanged({0}, false);  // not built yet: nothing
  EXPECT_TRUE(g.mSetRelations.empty());
  g.calRelations();
  EXPECT_EQ(g.mSetRelations, (std::unordered_set<PairKey>{{0, 1}, {0, 2}, {1, 2}}));
  g.SetValue(1, 1, 1);
  g.UpdateAfterDataChanged({3}, true);
  EXPECT_EQ(g.mSetRelations.size(), 6u);
  g.SetValue(0, 0);
  g.UpdateAfterDataChanged({0}, false);
  EXPECT_EQ(g.mSetRelations, (std::unordered_set<PairKey>{{1, 2}, {1, 3}, {2, 3}}));
}

TEST_F(NavigatorTest, GenerateMakesAPassableGridCoveringTheArea) {
  auto& g = obj->AddComponent<Navigator>();
  g.calRelations();
  g.Generate(10.5f, 4, 3, -2);
  EXPECT_EQ(g.GetRow(), 5);
  EXPECT_EQ(g.GetCol(), 12);
  EXPECT_EQ(g.mGuideposts, std::vector<std::uint8_t>(60, 1));
  EXPECT_TRUE(g.mSetRelations.empty());
  EXPECT_EQ(g.GetPos(2, 0), engine::Vector3(3 - 5.5f, 0, -2));
  g.SetValue(9, 0, 1);
  EXPECT_EQ(Count("[Navigator.SetValue] no cell at row 9, column 0"), 1);
}

}  // namespace

}  // namespace navigator_test
