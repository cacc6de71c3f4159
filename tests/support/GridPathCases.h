#pragma once
// Small ASCII grids with the path the grid's finder gives on each, shared by the finder's tests
// (tests/features/world) and the gridpath tool's (tests/tools), so that the tool is checked on
// the very cases the finder is.
//
// Rows from row 0: '.' passable, '#' blocked, a digit that byte. Cells of 1 centred on the
// origin: cell (row, col) has its centre at x = col - (cols - 1) / 2, z = (rows - 1) / 2 - row.
// An end is a cell id ("4") or a world position ("x,z"): the start position becomes the passable
// cell near it nearest to the target, the target position the one near it nearest to the start.

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace testgrid {

struct GridPathCase {
  const char* name;
  std::vector<std::string> rows;
  const char* from;
  const char* to;
  std::vector<int> path;  // empty: none
  const char* reason;     // the tool's line when there is none
};

inline const std::vector<GridPathCase>& GridPathCases() {
  static const std::vector<GridPathCase> cases = {
      // Round a wall: over and under tie, over is met first.
      {"path", {".....", ".###.", "....."}, "5", "9", {5, 1, 2, 3, 9}, ""},
      {"same cell", {"...", "...", "..."}, "4", "4", {4}, ""},
      {"none",
       {"...", "###", "..."},
       "0",
       "8",
       {},
       "no path: the target cell 8 cannot be reached from 0"},
      {"blocked target",
       {"...", ".#.", "..."},
       "0",
       "4",
       {},
       "no path: the target cell 4 is blocked"},
      // A blocked start is left through its passable neighbours.
      {"blocked start", {"#..", "..."}, "0", "2", {0, 1, 2}, ""},
      // The diagonal between two blocked cells that share its corner is taken.
      {"corner", {".#", "#."}, "0", "3", {0, 3}, ""},
      // Upwards left and right tie; left is met first.
      {"ties", {"...", ".#.", "..."}, "7", "1", {7, 3, 1}, ""},
      // Byte 0 blocks, byte 9 passes; the diagonal is cheaper than the detour through 9.
      {"bytes", {".0.", "9.."}, "0", "2", {0, 4, 2}, ""},
      // (-2, 1) is on blocked cell 0: of its ring, 6 lies nearest to the target (2, -1); that
      // lies on 14, but of 14's ring 13 lies nearest to the start.
      {"nearest", {"#....", "#.##.", "....."}, "-2,1", "2,-1", {6, 12, 13}, ""},
      // Just off the grid (column -1): its ring reaches column 0, where 3 lies nearest to 5.
      {"nearest off the edge", {"...", "..."}, "-2.2,0.5", "5", {3, 4, 5}, ""},
      {"outside id",
       {"...", "###", "..."},
       "0",
       "9",
       {},
       "no path: target 9 is not a cell of the grid (ids 0 to 8)"},
      {"outside id below",
       {"..."},
       "-1",
       "2",
       {},
       "no path: start -1 is not a cell of the grid (ids 0 to 2)"},
      // The rings end at the grid's size long before they reach the grid.
      {"outside position",
       {"...", "..."},
       "100,0",
       "0",
       {},
       "no path: no passable cell near the start"},
  };
  return cases;
}

// One end as the tool reads it: a cell id, or a position when the text holds a comma.
struct GridEnd {
  bool isPosition = false;
  int id = 0;
  float x = 0, z = 0;
};

inline GridEnd ParseGridEnd(std::string_view s) {
  GridEnd e;
  auto comma = s.find(',');
  if (comma == std::string_view::npos) {
    std::from_chars(s.data(), s.data() + s.size(), e.id);
    return e;
  }
  e.isPosition = true;
  std::from_chars(s.data(), s.data() + comma, e.x);
  std::from_chars(s.data() + comma + 1, s.data() + s.size(), e.z);
  return e;
}

}  // namespace testgrid
