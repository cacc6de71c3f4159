/*
 * Checks how a JSON scene source becomes the files of a scene. GridFromSource turns an inline grid
 * description into cells, GridBytes lays such a grid out as bytes, and Build runs over a whole
 * source, writing the scene's JSON with its grid and terrain files under res/scene. The first
 * tests call the grid functions on their own; the fixture's tests write a source to a scratch
 * folder, build it and read the results back from disk. Refusals are checked by the reason they
 * give as well as by their result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/SceneSource.h"
#include "engine/FileSystem.h"
#include "engine/Json.h"

namespace scene_source_test {

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SceneSourceTest, AGridFileIsItsHeaderThenItsCells) {
  tools::SceneGrid g{.offsetX = 1.5f,
                     .offsetZ = -2,
                     .rows = 2,
                     .cols = 3,
                     .gridSize = 0.25f,
                     .cells = {1, 0, 1, 0, 2, 1}};
  // The header is five 4-byte values, low byte first: 1.5f is 0x3FC00000, so it starts with 00 00
  // C0 3F. That makes 20 bytes before the first cell, the offset the build tests below count from;
  // each cell then takes one byte, row after row.
  Bytes expected = {
      0x00, 0x00, 0xC0, 0x3F,  // offsetX 1.5
      0x00, 0x00, 0x00, 0xC0,  // offsetZ -2
      0x02, 0x00, 0x00, 0x00,  // rows
      0x03, 0x00, 0x00, 0x00,  // cols
      0x00, 0x00, 0x80, 0x3E,  // gridSize 0.25
      1,    0,    1,    0,    2, 1,
  };
  EXPECT_EQ(tools::SceneSource::GridBytes(g), expected);
}

TEST(SceneSourceTest, InlineGridsBecomeCells) {
  using engine::Json;
  std::string error;
  // The source's own gridSize of 2 wins over the default of 1 passed in. '.' becomes 1, '#'
  // becomes 0 and a digit its own value, so ".#3" gives 1, 0, 3.
  auto rows = tools::SceneSource::GridFromSource(
      *Json::Parse(R"({"gridSize": 2, "offsetX": 3, "cells": [".#3", "#.."]})"), 1, &error);
  ASSERT_TRUE(rows) << error;
  EXPECT_EQ(rows->rows, 2);
  EXPECT_EQ(rows->cols, 3);
  EXPECT_FLOAT_EQ(rows->gridSize, 2);
  EXPECT_FLOAT_EQ(rows->offsetX, 3);
  EXPECT_EQ(rows->cells, (Bytes{1, 0, 3, 0, 1, 1}));

  // 2 x 1 units at cell size 1: 2 rows (z = 0.5, -0.5) of 3 columns (x = -1, 0, 1); the
  // rectangle covers the centres (0, 0.5) and (1, 0.5).
  auto area = tools::SceneSource::GridFromSource(
      *Json::Parse(R"({"width": 2, "length": 1, "blocked": [[1.2, 0, -0.2, 1]]})"), 1, &error);
  ASSERT_TRUE(area) << error;
  EXPECT_EQ(area->rows, 2);
  EXPECT_EQ(area->cols, 3);
  // Row 0 is the one at z = 0.5: x = -1 stays open, x = 0 and 1 are blocked. The rectangle's
  // corners are given with the larger x first, so their order must not matter.
  EXPECT_EQ(area->cells, (Bytes{1, 0, 0, 1, 1, 1}));
  auto fine = tools::SceneSource::GridFromSource(*Json::Parse(R"({"width": 1, "length": 1})"),
                                                 0.25f, &error);
  ASSERT_TRUE(fine);
  // With no gridSize in the source the passed 0.25 counts: 1 / 0.25 = 4 steps, and centres on both
  // ends make 5 rows.
  EXPECT_EQ(fine->rows, 5) << "the pass graph's default cell size";

  const char* bad[] = {
      R"({"cells": []})",
      R"({"cells": ["..", "."]})",
      R"({"cells": [".x"]})",
      R"({"gridSize": 0, "cells": ["."]})",
      R"({"width": 0, "length": 1})",
      R"({"width": 1, "length": 1, "blocked": [[1, 2]]})",
      R"({"width": 1, "length": 1, "obstacles": true})",  // no scene to take them from
  };
  for (const char* b : bad) {
    // Emptied for each case, or the reason left by the case before would satisfy the check below.
    error.clear();
    EXPECT_FALSE(tools::SceneSource::GridFromSource(*Json::Parse(b), 1, &error)) << b;
    EXPECT_FALSE(error.empty()) << b;
  }
}

// Gives each test a folder of its own, named after the test, with the source in src and the
// build's results in out.
class SceneSourceBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("scenesource-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left, so that a file found in out comes from this
    // run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "src");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  bool Build(const std::string& source, std::string* error) {
    engine::FileSystem::WriteText(dir / "src/Town.json", source);
    std::string name;
    bool ok = tools::SceneSource::Build(dir / "src/Town.json", dir / "out", &name, error);
    // The name comes from the source file's stem and is expected on a refused build too, even when
    // the text is not JSON.
    EXPECT_EQ(name, "Town");
    return ok;
  }
  std::filesystem::path dir;
};

TEST_F(SceneSourceBuildTest, ASourceBecomesTheSceneWithItsGridAndTerrainFiles) {
  std::string error;
  ASSERT_TRUE(Build(R"({"terrain": {"palette": {"g": [0, 255, 0], "s": [255, 255, 0]},
                                   "rows": ["gs", "sg"]},
                       "children": [{"name": "nav", "components": [
                         {"type": "Navigator", "cells": [".#"]},
                         {"type": "PassGraph", "width": 0.25, "length": 0.25}]}]})",
                    &error))
      << error;
  auto text = engine::FileSystem::ReadText(dir / "out/res/scene/Town.json");
  ASSERT_TRUE(text);
  auto doc = engine::Json::Parse(*text);
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["version"], 1);
  EXPECT_EQ((*doc)["name"], "Town");
  EXPECT_EQ((*doc)["terrain"], "res/scene/Town.ppm");
  const auto& objects = (*doc)["children"];
  // The source has one object; the terrain adds a second, placed after the source's own.
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[1]["name"], "simpleTerrain");
  // The whole component is compared, so the inline "cells" must be gone once "file" stands in
  // their place.
  EXPECT_EQ(objects[0]["components"][0],
            engine::Json::Parse(R"({"type": "Navigator", "file": "res/scene/Town.nav"})").value());
  EXPECT_EQ(objects[0]["components"][1]["file"], "res/scene/Town.pass");

  auto nav = engine::FileSystem::ReadBytes(dir / "out/res/scene/Town.nav");
  ASSERT_TRUE(nav);
  ASSERT_EQ(nav->size(), 22u);
  EXPECT_EQ((Bytes(nav->begin() + 20, nav->end())), (Bytes{1, 0}));
  auto pass = engine::FileSystem::ReadBytes(dir / "out/res/scene/Town.pass");
  ASSERT_TRUE(pass);
  // 0.25 / 0.25 + 1 = 2 cells each way with no gridSize given: 4 cells after the 20 header bytes.
  EXPECT_EQ(pass->size(), 24u) << "2 x 2 cells of 0.25";
  auto ppm = engine::FileSystem::ReadBytes(dir / "out/res/scene/Town.ppm");
  ASSERT_TRUE(ppm);
  std::string header = "P6\n2 2\n255\n";
  Bytes expected(header.begin(), header.end());
  // Three bytes a pixel, rows in the source's order: "gs" is green, yellow and "sg" is yellow,
  // green.
  for (int v : {0, 255, 0, 255, 255, 0, 255, 255, 0, 0, 255, 0})
    expected.push_back(static_cast<std::uint8_t>(v));
  EXPECT_EQ(*ppm, expected);
}

TEST_F(SceneSourceBuildTest, APassGraphIsBlockedUnderTheScenesObstacles) {
  // 5 rows x 7 columns of 1: centres at x = -3 .. 3, z = 2 .. -2 (row 0 at the top).
  // - wall: a 1 x 3 box turned a quarter round, under a moved parent: x -0.5 .. 2.5, z 0.5 .. 1.5;
  // - rock: a sphere of 1 scaled by 1.5 at (-2, -1): the 3 x 3 cells round it (diagonals 1.41);
  // - a trigger with an Obstacle, a solid box without one and an inactive obstacle block nothing.
  std::string error;
  // The zone would cover the whole grid if triggers counted. The post and the inactive object
  // stand on the corner cells (3, -2) and (3, 2), which no other obstacle reaches, so either one
  // blocking would show in the last column.
  ASSERT_TRUE(Build(R"({"children": [
      {"name": "grids", "components": [
        {"type": "PassGraph", "gridSize": 1, "width": 6, "length": 4, "obstacles": true}]},
      {"name": "walls", "position": [-1, 0, 1], "children": [
        {"name": "wall", "position": [2, 0, 0], "rotation": [0, 90, 0], "components": [
          {"type": "BoxCollider", "size": [1, 2, 3]}, {"type": "Obstacle"}]}]},
      {"name": "rock", "position": [-2, 0, -1], "scale": [1.5, 1, 1.5], "components": [
        {"type": "SphereCollider", "radius": 1}, {"type": "Obstacle"},
        {"type": "AudioContainer", "attachedAudioCfgId": 1}]},
      {"name": "zone", "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [20, 2, 20]}, {"type": "Obstacle"}]},
      {"name": "post", "position": [3, 0, -2], "components": [{"type": "BoxCollider"}]},
      {"name": "gone", "active": false, "position": [3, 0, 2], "components": [
        {"type": "BoxCollider"}, {"type": "Obstacle"}]}]})",
                    &error))
      << error;
  auto pass = engine::FileSystem::ReadBytes(dir / "out/res/scene/Town.pass");
  ASSERT_TRUE(pass);
  std::string cells;
  for (std::size_t i = 20; i < pass->size(); ++i) cells += (*pass)[i] ? '.' : '#';
  // The wall takes x = 0, 1, 2 at z = 1, which is row 1, columns 3 to 5; the rock takes columns 0
  // to 2 of rows 2 to 4.
  EXPECT_EQ(cells,
            "......."
            "...###."
            "###...."
            "###...."
            "###....");
  // The scene itself keeps its obstacles as they were.
  auto text = engine::FileSystem::ReadText(dir / "out/res/scene/Town.json");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"AudioContainer\""), std::string::npos);
}

TEST_F(SceneSourceBuildTest, ABrokenSourceIsRefusedWithItsReason) {
  struct Case {
    const char* source;
    // A part of the expected message, looked for anywhere in it.
    const char* why;
  } cases[] = {
      {"{", "not JSON"},
      {R"({"children": {}})", "\"children\" is missing or not a list"},
      {R"({"children": [{"position": [0, 0, 0]}]})", "an object has no name"},
      {R"({"children": [{"name": "a", "children": [{"name": ""}]}]})", "an object has no name"},
      {R"({"children": [{"name": "a", "components": [{"type": "PassGraph", "cells": ["."]},
                                                    {"type": "PassGraph", "cells": ["."]}]}]})",
       "a second PassGraph"},
      {R"({"children": [{"name": "a", "components": [{"type": "Navigator"}]}]})",
       "a Navigator: needs \"cells\""},
      {R"({"terrain": {"palette": {}, "rows": ["x"]}, "children": []})",
       "terrain: letter 'x' is not in the palette"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Build(c.source, &error)) << c.source;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    // The cases share one out folder, so a scene written by any refused build would also fail the
    // cases after it.
    EXPECT_FALSE(std::filesystem::exists(dir / "out/res/scene/Town.json")) << c.source;
  }
}

}  // namespace

}  // namespace scene_source_test
