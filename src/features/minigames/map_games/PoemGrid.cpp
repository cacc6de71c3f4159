/*
 * Lays the riddle's words out on a grid and finds the word under a touch. Place gives the cell
 * centres, Attach deals the words to the cells, and At reads that deal, so it finds nothing before
 * the first Attach.
 */
#include "features/minigames/map_games/PoemGrid.h"

#include <algorithm>

#include "app/Utils.h"

namespace minigames {

std::vector<PoemGrid::Point> PoemGrid::Place(const cfg::PoemConstantCfg& row, float height,
                                             float screenWidth, float screenHeight) {
  std::vector<Point> out;
  if (row.row < 1 || row.col < 1 || !(screenHeight > 0)) return out;
  const float width = height * screenWidth / screenHeight;
  // Cells go row by row from the top left, with the origin at the root's centre: two columns on a
  // width of 4 sit at x -1 and 1.
  for (int r = 0; r < row.row; ++r)
    for (int c = 0; c < row.col; ++c)
      out.push_back(
          {width / row.col * (c + 0.5f) - width / 2, height / 2 - height / row.row * (r + 0.5f)});
  return out;
}

void PoemGrid::Attach(const cfg::PoemConstantCfg& row, int count) {
  const int cells = std::max(0, row.row) * std::max(0, row.col);
  std::vector<int> words;
  for (int i = 0; i < count; ++i) words.push_back(i);
  // The whole list is shuffled before it is cut to the cells, so with more words than cells the
  // ones left out vary.
  Utils::Shuffle(words);
  mCells.assign(static_cast<std::size_t>(cells), -1);
  for (int k = 0; k < cells && k < count; ++k) mCells[static_cast<std::size_t>(k)] = words[k];
}

std::optional<PoemGrid::Touched> PoemGrid::At(const cfg::PoemConstantCfg& row, float x, float y,
                                              float screenWidth, float screenHeight) const {
  const std::optional<int> cell =
      cfg::PoemConstantCfg::CellAt(row, x, y, screenWidth, screenHeight);
  if (!cell || *cell < 0 || *cell >= static_cast<int>(mCells.size())) return std::nullopt;
  const int word = mCells[static_cast<std::size_t>(*cell)];
  if (word < 0) return std::nullopt;
  return Touched{*cell, word};
}

}  // namespace minigames
