#pragma once
// PoemGrid: the word grid of the poem game. The row × col cells divide the whole screen evenly,
// row 0 at the top; each holds the position of a word of the riddle in its list, or -1 when
// the riddle has fewer words than cells (an empty cell ignores touches). Main thread only.

#include <optional>
#include <vector>

#include "config/MinigameTables.h"

namespace minigames {

class PoemGrid {
 public:
  struct Point {
    float x = 0;
    float y = 0;
  };
  // The local position of each cell on a UI root `height` high and a screen of the given pixels
  // (the root's width is height × screen width / screen height); none with no rows.
  static std::vector<Point> Place(const cfg::PoemConstantCfg& row, float height, float screenWidth,
                                  float screenHeight);

  // Attaches the words 0..count-1 to the first cells in a new random order; the rest hold -1.
  void Attach(const cfg::PoemConstantCfg& row, int count);
  // The cells' words as attached.
  const std::vector<int>& Cells() const { return mCells; }
  // The cell under a touch at pixel (x, y), y from the bottom, and its word: none outside the
  // grid or on an empty cell.
  struct Touched {
    int cell = 0;
    int word = 0;
  };
  std::optional<Touched> At(const cfg::PoemConstantCfg& row, float x, float y, float screenWidth,
                            float screenHeight) const;

 private:
  std::vector<int> mCells;
};

}  // namespace minigames
