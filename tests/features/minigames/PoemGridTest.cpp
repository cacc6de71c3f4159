// The poem game's word grid: the cells' places over the whole screen (row 0 at the top), every
// word attached once with the spare cells empty, and a touch to its cell and word (an empty
// cell and a place off the grid give none).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "features/minigames/map_games/PoemGrid.h"

namespace poem_grid_test {

namespace {

using minigames::PoemGrid;

cfg::PoemConstantCfg Grid(int rows, int cols) {
  cfg::PoemConstantCfg row;
  row.row = rows;
  row.col = cols;
  return row;
}

}  // namespace

TEST(PoemGridTest, TheCellsDivideTheScreenRowZeroAtTheTop) {
  const auto cells = PoemGrid::Place(Grid(2, 3), 720, 1920, 1080);
  ASSERT_EQ(cells.size(), 6u);
  struct Case {
    int cell;
    float x, y;
  };
  for (const Case& c : {Case{0, -426.67f, 180}, Case{1, 0, 180}, Case{5, 426.67f, -180}}) {
    EXPECT_NEAR(cells[c.cell].x, c.x, 0.01f) << c.cell;
    EXPECT_NEAR(cells[c.cell].y, c.y, 0.01f) << c.cell;
  }
  EXPECT_TRUE(PoemGrid::Place(Grid(0, 3), 720, 1920, 1080).empty());
}

TEST(PoemGridTest, EveryWordIsAttachedOnceAndTheSpareCellsAreEmpty) {
  PoemGrid grid;
  for (int count : {0, 4, 6, 8}) {
    SCOPED_TRACE(count);
    grid.Attach(Grid(2, 3), count);
    std::vector<int> cells = grid.Cells();
    ASSERT_EQ(cells.size(), 6u);
    const int words = std::min(count, 6);
    for (int k = words; k < 6; ++k) EXPECT_EQ(cells[k], -1);
    std::vector<int> attached(cells.begin(), cells.begin() + words);
    std::sort(attached.begin(), attached.end());
    // Distinct words of the riddle: all of them when the grid has room.
    for (int w : attached) EXPECT_TRUE(w >= 0 && w < count) << w;
    if (count <= 6) {
      EXPECT_EQ(static_cast<int>(attached.size()), count);
    }
    EXPECT_EQ(std::adjacent_find(attached.begin(), attached.end()), attached.end());
  }
}

// Touch pixel -> cell and word.
TEST(PoemGridTest, ATouchFindsItsCellAndAnEmptyCellIgnoresIt) {
  PoemGrid grid;
  grid.Attach(Grid(2, 3), 5);
  const std::vector<int> cells = grid.Cells();
  struct Case {
    float x, y;
    int cell;  // -1: none
  };
  for (const Case& c : {Case{700, 300, 4}, Case{0, 1079, 0}, Case{1919, 541, 2},
                        Case{1919, 0, -1} /* cell 5 holds no word */, Case{-5, 300, -1}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const auto touched = grid.At(Grid(2, 3), c.x, c.y, 1920, 1080);
    ASSERT_EQ(touched.has_value(), c.cell >= 0);
    if (touched) {
      EXPECT_EQ(touched->cell, c.cell);
      EXPECT_EQ(touched->word, cells[c.cell]);
    }
  }
}

}  // namespace poem_grid_test
