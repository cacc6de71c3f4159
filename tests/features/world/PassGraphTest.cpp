#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "features/world/PassGraph.h"

namespace pass_graph_test {

namespace {

class PassGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    token = engine::Log::Subscribe(
        [this](const std::string& m, const std::string&, engine::LogKind) { logs.push_back(m); });
    pass = &engine::SceneObject::Create("pass")->AddComponent<PassGraph>();
  }
  void TearDown() override {
    engine::Log::Unsubscribe(token);
    engine::Resets::ResetAll();
  }
  // Cells from rows of text: '.' passable, '#' blocked, a digit that byte.
  void Fill(const std::vector<std::string>& rows, float offsetX, float offsetZ) {
    GridFile f;
    f.rows = static_cast<std::int32_t>(rows.size());
    f.cols = static_cast<std::int32_t>(rows[0].size());
    f.offsetX = offsetX;
    f.offsetZ = offsetZ;
    f.gridSize = pass->gridSize;
    for (const auto& r : rows)
      for (char c : r) f.cells.push_back(c == '#' ? 0 : c == '.' ? 1 : c - '0');
    pass->Assign(f);
  }

  PassGraph* pass = nullptr;
  engine::LogToken token = 0;
  std::vector<std::string> logs;
};

TEST_F(PassGraphTest, APositionIsAvailableOnAPassableCellOfTheGrid) {
  EXPECT_FLOAT_EQ(pass->gridSize, 0.25f);
  EXPECT_TRUE(pass->showLine);
  // 2 rows x 4 columns of 0.25 around (1, 2): columns at x = 0.625, 0.875, 1.125, 1.375 and rows
  // at z = 2.125, 1.875.
  Fill({".#.7", "..#."}, 1, 2);
  struct Case {
    float x, z;
    bool available;
  } cases[] = {
      {0.625f, 2.125f, true},  {0.875f, 2.125f, false},
      {1.375f, 2.125f, true},  // byte 7
      {1.125f, 1.875f, false}, {0.875f, 1.875f, true},
      {1.62f, 2.125f, true},    // less than a cell past the last column's centre
      {1.625f, 2.125f, false},  // a whole cell past it
      {0.38f, 2.125f, true},    // less than a cell before column 0's centre: truncated into it
      {0.375f, 2.125f, false},  // a whole cell before it
      {0.625f, 2.37f, true},    // less than a cell above row 0's centre
      {0.625f, 2.375f, false},  // a whole cell above
      {0.625f, 1.63f, true},    // less than a cell below the last row's centre
      {0.625f, 1.625f, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pass->IsPosAvailable({c.x, 5, c.z}), c.available) << c.x << "," << c.z;
  // An empty pass graph holds no position.
  auto& empty = engine::SceneObject::Create("empty")->AddComponent<PassGraph>();
  EXPECT_FALSE(empty.IsPosAvailable({0, 0, 0}));
}

TEST_F(PassGraphTest, SaveWritesTheGridFileAndReplacesAnOlderLargerOne) {
  auto dir = std::filesystem::temp_directory_path() / "passgraph-save";
  std::filesystem::remove_all(dir);
  auto file = dir / "map.pass";
  Fill({"....", "#..#", "...."}, 3.5f, -1);
  ASSERT_TRUE(pass->Save(file.string()));
  EXPECT_EQ(engine::FileSystem::FileSize(file), 20 + 12);
  Fill({".#"}, -2, 4);
  ASSERT_TRUE(pass->Save(file.string()));
  auto bytes = engine::FileSystem::ReadBytes(file);
  ASSERT_TRUE(bytes);
  // The header, then the two cells, and nothing of the older file after them.
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0, 0, 0, 0xc0, 0, 0, 0x80, 0x40, 1,    0, 0,
                                               0, 2, 0, 0,    0, 0, 0,    0x80, 0x3e, 1, 0}));
  auto back = GridFile::Parse(*bytes);
  ASSERT_TRUE(back);
  auto& other = engine::SceneObject::Create("other")->AddComponent<PassGraph>();
  other.Assign(*back);
  EXPECT_EQ(other.GetRow(), 1);
  EXPECT_EQ(other.GetCol(), 2);
  EXPECT_FLOAT_EQ(other.offsetX, -2);
  EXPECT_FLOAT_EQ(other.offsetZ, 4);
  EXPECT_FLOAT_EQ(other.gridSize, 0.25f);
  EXPECT_EQ(other.mGuideposts, (std::vector<std::uint8_t>{1, 0}));
  std::filesystem::remove_all(dir);
}

TEST_F(PassGraphTest, FindPathRunsUntilNoOpenCellIsLeft) {
  // A winding corridor: its path needs far more rounds than a quarter of the cells, a limit
  // that refused it once.
  Fill({".........",  //
        "########.",  //
        ".........",  //
        ".########",  //
        ".........",  //
        "########.",  //
        "........."},
       0, 0);
  std::vector<int> path = pass->FindPath(0, pass->GetId(6, 0));
  ASSERT_FALSE(path.empty());
  EXPECT_GT(static_cast<int>(path.size()) - 1, pass->GetRow() * pass->GetCol() / 4);
  EXPECT_EQ(path.front(), 0);
  EXPECT_EQ(path.back(), pass->GetId(6, 0));
  for (std::size_t i = 1; i < path.size(); ++i) {
    EXPECT_NE(pass->GetValue(pass->getRow(path[i]), pass->getCol(path[i])), 0);
    EXPECT_LE(pass->getCost(path[i - 1], path[i]), 1.5f) << "neighbouring cells";
  }
  // A wall across: no path, logged as the pass graph's.
  Fill({"...", "###", "..."}, 0, 0);
  EXPECT_TRUE(pass->FindPath(0, 8).empty());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0], "[PassGraph.FindPath] can not find path.");
}

}  // namespace

}  // namespace pass_graph_test
