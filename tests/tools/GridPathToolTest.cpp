#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/SceneSource.h"
#include "support/GridPathCases.h"

namespace grid_path_tool_test {

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int code = -1;
  std::string out;
};

// Runs the tool with the arguments (each quoted), its standard output captured.
ToolRun Gridpath(const std::vector<std::string>& args) {
  std::string command = "'" GRIDPATH_EXE "'";
  for (const auto& a : args) command += " '" + a + "'";
  command += " 2>/dev/null";
  ToolRun r;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) r.out += buf;
  int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class GridPathToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("gridpath-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path f = dir / name;
    std::ofstream(f, std::ios::binary) << bytes;
    return f.string();
  }

  fs::path dir;
};

TEST_F(GridPathToolTest, PrintsThePathOrWhyThereIsNoneOnTheFindersCases) {
  for (const auto& c : testgrid::GridPathCases()) {
    std::string text;
    for (const auto& row : c.rows) text += row + "\n";
    ToolRun r = Gridpath({Write("grid.txt", text), c.from, c.to});
    if (c.path.empty()) {
      EXPECT_EQ(r.code, 1) << c.name;
      EXPECT_EQ(r.out, std::string(c.reason) + "\n") << c.name;
      continue;
    }
    std::string line;
    for (int id : c.path) line += (line.empty() ? "" : " ") + std::to_string(id);
    EXPECT_EQ(r.code, 0) << c.name;
    EXPECT_EQ(r.out, line + "\n") << c.name;
  }
}

TEST_F(GridPathToolTest, TheCellSizeAndOffsetsPlacePositions) {
  // 2 x 3 cells; with cells of 2 around (10, 0) the columns lie at x = 8, 10, 12 and the rows at
  // z = 1, -1. (8.1, 1) is in cell 0, whose ring holds 0, 1 and 3; 1 lies nearest to cell 5.
  std::string ascii = Write("grid.txt", "...\r\n.#.\r\n");
  EXPECT_EQ(Gridpath({"--size", "2", "--offset", "10", "0", ascii, "8.1,1", "5"}).out, "1 5\n");
  // With cells of 1 around the origin the position is far off the grid.
  EXPECT_EQ(Gridpath({ascii, "8.1,1", "5"}).out, "no path: no passable cell near the start\n");
  // A grid file carries its own: cells of 0.25 around (-4, 2), columns at x = -4.25, -4, -3.75
  // and rows at z = 2.125, 1.875.
  tools::SceneGrid g{.offsetX = -4,
                     .offsetZ = 2,
                     .rows = 2,
                     .cols = 3,
                     .gridSize = 0.25f,
                     .cells = {1, 0, 1, 7, 1, 0}};
  auto bytes = tools::SceneSource::GridBytes(g);
  std::string pass = Write("map.pass", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(Gridpath({pass, "0", "2"}).out, "0 4 2\n") << "byte 7 passes, the diagonal is shorter";
  // (-4.25, 2.125) is the centre of cell 0; of its ring, 4 lies nearest to cell 2.
  EXPECT_EQ(Gridpath({pass, "-4.25,2.125", "2"}).out, "4 2\n");
  EXPECT_EQ(Gridpath({pass, "0", "5"}).out, "no path: the target cell 5 is blocked\n");
}

TEST_F(GridPathToolTest, ABrokenGridOrCommandLineIsRefused) {
  std::string ok = Write("ok.txt", "...\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"rows of different lengths", {Write("ragged.txt", "...\n..\n"), "0", "1"}},
      {"an empty row", {Write("gap.txt", "...\n\n...\n"), "0", "1"}},
      {"a grid file shorter than its cells",
       {Write("short.pass", std::string("\0\0\0\0\0\0\0\0\2\0\0\0\2\0\0\0\0\0\x80\x3e\1", 21)), "0",
        "1"}},
      {"a missing file", {(dir / "missing.txt").string(), "0", "1"}},
      {"an end that is neither an id nor a position", {ok, "0", "one"}},
      {"a position without its z", {ok, "0", "1,"}},
      {"a cell size that is not positive", {"--size", "0", ok, "0", "1"}},
      {"a missing target", {ok, "0"}},
  };
  for (const auto& c : cases) {
    ToolRun r = Gridpath(c.args);
    EXPECT_EQ(r.code, 2) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
  }
}

}  // namespace

}  // namespace grid_path_tool_test
