/*
 * Feeds scene text and grid bytes to SceneFile and checks what stands in the engine afterwards.
 * The fixture gives a test its own package folder with one grid file and gathers log lines,
 * because a refusal shows as a false result plus a line that tells why. Build turns JSON into
 * objects, which the tests look up by path and read component by component. Problems come in two
 * grades: an unknown field, type or key is skipped and the scene still stands, while broken
 * structure or a broken grid file fails the build. ParseGrid is also called directly on bytes,
 * with no scene around them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/Audio2DZone.h"
#include "audio/AudioRoom.h"
#include "audio/AudioZone.h"
#include "common/SceneSource.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resets.h"
#include "features/world/Obstacle.h"
#include "features/world/SceneFile.h"
#include "features/world/SceneParts.h"

namespace scene_file_test {

namespace {

// A package folder of its own with one small grid file, and the log lines of each case.
class SceneFileTest : public ::testing::Test {
 protected:
  // The reset comes first so that objects and settings left by an earlier test cannot answer the
  // lookups of this one.
  void SetUp() override {
    engine::Resets::ResetAll();
    // The folder carries the running test's name, so two different tests do not write into the
    // same place.
    dir = std::filesystem::temp_directory_path() /
          ("scenefile-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was cut short may have left the folder behind; removing it keeps old files from
    // being found.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "res/scene");
    engine::FileSystem::SetPackageDir(dir);
    // Cells lie row after row, so cell (row, col) is at row * 3 + col: row 0 is 1 0 1 and row 1 is
    // 1 1 0. The walkability test depends on this layout.
    tools::SceneGrid grid{.offsetX = 0,
                          .offsetZ = 0,
                          .rows = 2,
                          .cols = 3,
                          .gridSize = 1,
                          .cells = {1, 0, 1, 1, 1, 0}};
    Write("res/scene/t.pass", tools::SceneSource::GridBytes(grid));
    // Subscribed after the reset, and last, so logs starts with the lines of the test body.
    token = engine::Log::Subscribe(
        [this](const std::string& m, const std::string&, engine::LogKind) { logs.push_back(m); });
  }
  // The log callback holds a pointer to this fixture, so it is unsubscribed before anything else
  // is torn down and before logs goes away.
  void TearDown() override {
    engine::Log::Unsubscribe(token);
    engine::Resets::ResetAll();
    std::filesystem::remove_all(dir);
  }
  // Takes a path relative to the package folder, the same form a scene uses in its "file" fields.
  void Write(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
    engine::FileSystem::WriteBytes(dir / rel, bytes);
  }
  // Looks for a part of a line, not a whole one, in the lines gathered since the last clear. A
  // test with several cases has to clear logs between them, or an earlier case's line would count.
  bool Logged(const std::string& part) const {
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir;
  engine::LogToken token = 0;
  std::vector<std::string> logs;
};

// A house with a room and its doorway, a district, an NPC on a patrol, a character template and
// the walkability grid.
constexpr const char* kScene = R"({
  "version": 1, "name": "t", "terrain": "res/scene/t.ppm",
  "children": [
    {"name": "house", "position": [4, 0, -2], "rotation": [0, 90, 0], "scale": [6, 3, 4],
     "components": [{"type": "BoxCollider", "isTrigger": true},
                    {"type": "AudioRoom", "index": 2, "closeSoundProof": 0.25},
                    {"type": "AudioZone", "musicId": 7, "snapshot": "Indoor", "priority": 5}],
     "children": [
       {"name": "door", "position": [0, 0, 0.5],
        "components": [{"type": "SphereCollider", "isTrigger": true},
                       {"type": "AudioPortal", "index": 0, "radius": 1.5}]}]},
    {"name": "market", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [8, 2, 8]},
                                      {"type": "District", "name": "集市", "pinyin": "ji2 shi4", "priority": 3}]},
    {"name": "well", "components": [{"type": "Audio2DZone", "shape": "Sphere", "radius": 2, "attachAudioCfgId": 40},
                                    {"type": "AudioContainer", "attachedAudioCfgId": 41}]},
    {"name": "wall", "components": [{"type": "PolygonCollider", "points": [[0, 0], [1, 0], [1, 1]]},
                                    {"type": "Obstacle"}]},
    {"name": "route", "children": [{"name": "k1", "position": [1, 0, 1]}, {"name": "k2", "position": [2, 0, 2]}],
     "components": [{"type": "Patrol", "ID": 9, "curve": "Smooth", "keys": ["route/k1", "route/k2"]}]},
    {"name": "npc_5", "active": false, "components": [{"type": "NpcContainer", "attachedNpcCfgId": 5, "hasCollider": false}]},
    {"name": "man", "components": [{"type": "CharacterTemplate"}],
     "children": [{"name": "mouth", "position": [0, 1.6, 0]}, {"name": "feet"}, {"name": "listener"}]},
    {"name": "start", "components": [{"type": "Marker", "kind": "born", "id": 1}]},
    {"name": "grid", "components": [{"type": "PassGraph", "file": "res/scene/t.pass"}]}
  ]})";

TEST_F(SceneFileTest, ASceneFileBuildsItsObjectTreeWithItsComponents) {
  SceneFile::Info info;
  ASSERT_TRUE(SceneFile::Build(kScene, "t.json", nullptr, &info));
  // The message after << is evaluated only on failure, that is when logs has an entry, so front()
  // is not called on an empty list.
  EXPECT_TRUE(logs.empty()) << logs.front();
  EXPECT_EQ(info.name, "t");
  EXPECT_EQ(info.terrain, "res/scene/t.ppm");
  // Counts top-level entries only: door, k1, k2, mouth, feet and listener hang below other objects
  // and are not roots.
  ASSERT_EQ(info.roots.size(), 9u);

  auto* house = engine::Engine::Find("house");
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->LocalPosition(), engine::Vector3(4, 0, -2));
  EXPECT_NEAR(house->LocalEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(house->LocalScale(), engine::Vector3(6, 3, 4));
  ASSERT_NE(house->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_TRUE(house->GetComponent<engine::BoxCollider>()->isTrigger);
  ASSERT_NE(house->GetComponent<AudioRoom>(), nullptr);
  EXPECT_EQ(house->GetComponent<AudioRoom>()->index, 2);
  EXPECT_FLOAT_EQ(house->GetComponent<AudioRoom>()->closeSoundProof, 0.25f);
  // The scene text does not set this field, so the component's own default has to survive the
  // load.
  EXPECT_FLOAT_EQ(house->GetComponent<AudioRoom>()->lowPassCutOffFrequency, 3000) << "default";
  ASSERT_NE(house->GetComponent<AudioZone>(), nullptr);
  EXPECT_EQ(house->GetComponent<AudioZone>()->musicId, 7);
  EXPECT_EQ(house->GetComponent<AudioZone>()->snapshot, "Indoor");
  // A nested object is found by its path from the root, with a slash between names.
  auto* door = engine::Engine::Find("house/door");
  ASSERT_NE(door, nullptr);
  ASSERT_NE(door->GetComponent<AudioPortal>(), nullptr);
  EXPECT_FLOAT_EQ(door->GetComponent<AudioPortal>()->radius, 1.5f);

  auto* district = engine::Engine::Find("market")->GetComponent<District>();
  ASSERT_NE(district, nullptr);
  EXPECT_EQ(district->name, "集市");
  EXPECT_EQ(district->priority, 3);
  auto* zone = engine::Engine::Find("well")->GetComponent<Audio2DZone>();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->shape, Audio2DZone::Sphere);
  EXPECT_EQ(zone->attachAudioCfgId, 40);
  EXPECT_EQ(engine::Engine::Find("well")->GetComponent<AudioContainer>()->attachedAudioCfgId, 41);
  EXPECT_EQ(engine::Engine::Find("wall")->GetComponent<engine::PolygonCollider>()->points.size(),
            3u);
  EXPECT_NE(engine::Engine::Find("wall")->GetComponent<Obstacle>(), nullptr);

  auto* patrol = engine::Engine::Find("route")->GetComponent<Patrol>();
  ASSERT_NE(patrol, nullptr);
  EXPECT_EQ(patrol->ID, 9);
  EXPECT_EQ(patrol->type, Patrol::Smooth);
  ASSERT_EQ(patrol->keys.size(), 2u);
  // Keys are written as paths in the scene and held as references to objects. The order of the
  // list is kept, so index 1 is route/k2.
  EXPECT_EQ(patrol->keys[1].Get(), engine::Engine::Find("route/k2"));

  // The object is inactive, yet Find has to return it and its components have to be there.
  auto* npc = engine::Engine::Find("npc_5");
  EXPECT_FALSE(npc->ActiveSelf());
  ASSERT_NE(npc->GetComponent<NpcContainer>(), nullptr);
  EXPECT_EQ(npc->GetComponent<NpcContainer>()->attachedNpcCfgId, 5);
  EXPECT_FALSE(npc->GetComponent<NpcContainer>()->hasCollider);

  auto* man = engine::Engine::Find("man")->GetComponent<CharacterTemplate>();
  ASSERT_NE(man, nullptr);
  // Mouth, Feet and Listener answer from child objects of the same names; the height 1.6 shows
  // that the right child was taken.
  ASSERT_NE(man->Mouth(), nullptr);
  EXPECT_FLOAT_EQ(man->Mouth()->LocalPosition().y, 1.6f);
  EXPECT_NE(man->Feet(), nullptr);
  EXPECT_NE(man->Listener(), nullptr);
  EXPECT_EQ(engine::Engine::Find("start")->GetComponent<SceneMarker>()->kind, "born");

  auto* pass = engine::Engine::FindComponent<PassGraph>();
  ASSERT_NE(pass, nullptr);
  // The scene names just the grid's path; the row and column counts and the cells come from the
  // file that SetUp wrote.
  EXPECT_EQ(pass->GetRow(), 2);
  EXPECT_EQ(pass->GetCol(), 3);
  EXPECT_EQ(pass->mGuideposts, (std::vector<std::uint8_t>{1, 0, 1, 1, 1, 0}));
}

TEST_F(SceneFileTest, ThePassGraphAnswersByTheCellUnderAPosition) {
  // Called without the last two arguments, which are optional.
  ASSERT_TRUE(SceneFile::Build(kScene, "t.json"));
  auto* pass = engine::Engine::FindComponent<PassGraph>();
  ASSERT_NE(pass, nullptr);
  // Rows 0 (z = 0.5) and 1 (z = -0.5); columns 0, 1, 2 at x = -1, 0, 1.
  struct Case {
    float x, z;
    bool available;
  } cases[] = {
      {-1, 0.5f, true},     {0, 0.5f, false},   {1, 0.5f, true},   {1, -0.5f, false},
      {0, -0.5f, true},     {1.9f, 0.5f, true},  // less than a cell past the last centre
      {2.0f, 0.5f, false},                       // a whole cell past it: outside
      {-1.9f, 0.5f, true},                       // truncation keeps it in column 0
      {-2.0f, 0.5f, false}, {-1, 1.4f, true},   {-1, 1.5f, false}, {-1, -1.5f, false},
  };
  // The expected answers fit column = x + 1 and row = 0.5 - z, both cut toward zero. For x = 1.9
  // that is 2.9, column 2; for x = 2 it is 3, past the last column. For z = 1.4 it is -0.9, row 0;
  // for z = 1.5 it is -1, outside. The height 7 plays no part.
  for (const auto& c : cases)
    EXPECT_EQ(pass->IsPosAvailable({c.x, 7, c.z}), c.available) << c.x << "," << c.z;
}

TEST_F(SceneFileTest, UnknownFieldsAndTypesAreLoggedAndSkipped) {
  // Build still succeeds: what it does not know, or finds of the wrong kind, costs that one field,
  // component or key and not the scene.
  ASSERT_TRUE(SceneFile::Build(R"({"version": 1, "colour": "red", "children": [
      {"name": "a", "wings": 2, "position": "here",
       "components": [{"type": "Dragon"}, {"type": "SphereCollider", "radius": "big", "glow": 1}]},
      {"name": "r", "components": [{"type": "Patrol", "ID": 1, "keys": ["r/none", "a"]}]}]})",
                               "odd.json"));
  // A line begins with the source name given to Build, then the place: "scene" for the top level,
  // otherwise the object.
  EXPECT_TRUE(Logged("odd.json: scene: unknown field \"colour\" skipped"));
  EXPECT_TRUE(Logged("odd.json: a: unknown field \"wings\" skipped"));
  EXPECT_TRUE(Logged("a: field \"position\" has the wrong kind"));
  EXPECT_TRUE(Logged("unknown component type \"Dragon\" skipped"));
  EXPECT_TRUE(Logged("a SphereCollider: field \"radius\" has the wrong kind"));
  EXPECT_TRUE(Logged("a SphereCollider: unknown field \"glow\" skipped"));
  EXPECT_TRUE(Logged("key \"r/none\" names no object"));
  auto* a = engine::Engine::Find("a");
  ASSERT_NE(a, nullptr);
  // A field of the wrong kind leaves the default in place, here the origin and, further down, a
  // radius of 0.5.
  EXPECT_EQ(a->LocalPosition(), engine::Vector3(0, 0, 0));
  ASSERT_NE(a->GetComponent<engine::SphereCollider>(), nullptr);
  EXPECT_FLOAT_EQ(a->GetComponent<engine::SphereCollider>()->radius, 0.5f);
  auto* patrol = engine::Engine::Find("r")->GetComponent<Patrol>();
  // The key that names nothing is dropped without leaving an empty slot, so "a", second in the
  // text, ends up at index 0.
  ASSERT_EQ(patrol->keys.size(), 1u);
  EXPECT_EQ(patrol->keys[0].Get(), a);
}

// The table goes from text that does not parse, through wrong structure, to grid files that cannot
// be used. In the case with "ok" a valid object comes before the nameless one, so the test also
// shows that no earlier sibling remains when a later entry fails.
TEST_F(SceneFileTest, ABrokenFileFailsWithALogLineAndBuildsNothing) {
  // A broken grid file: a header that promises more cells than follow.
  Write("res/scene/short.pass", {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 128, 63, 1});
  struct Case {
    const char* text;
    const char* logged;
  } cases[] = {
      {"{\"version\": 1, \"children\": [", "not JSON"},
      {"[]", "not a JSON object"},
      {R"({"version": 2, "children": []})", "format version is not 1"},
      {R"({"version": 1})", "\"children\" is missing"},
      {R"({"version": 1, "children": [{"name": "ok"}, {"position": [1, 2, 3]}]})",
       "an object has no name"},
      {R"({"version": 1, "children": [{"name": "a", "children": [7]}]})",
       "a: an object entry is not a JSON object"},
      {R"({"version": 1, "children": [{"name": "a", "components": {}}]})", "is not a list"},
      {R"({"version": 1, "children": [{"name": "g", "components": [{"type": "Navigator"}]}]})",
       "no grid file named"},
      {R"({"version": 1, "children": [{"name": "g", "components": [{"type": "PassGraph", "file": "res/scene/none.pass"}]}]})",
       "is missing"},
      {R"({"version": 1, "children": [{"name": "g", "components": [{"type": "PassGraph", "file": "res/scene/short.pass"}]}]})",
       "holds 1 cell bytes of 9"},
  };
  for (const auto& c : cases) {
    // Without this, the "not loaded" line of the previous case would satisfy the check for the
    // present one.
    logs.clear();
    EXPECT_FALSE(SceneFile::Build(c.text, "bad.json")) << c.text;
    // The message picks "" for an empty list because back() may not be called on one.
    EXPECT_TRUE(Logged(c.logged)) << c.text << " logged " << (logs.empty() ? "" : logs.back());
    EXPECT_TRUE(Logged("the scene is not loaded")) << c.text;
    EXPECT_EQ(engine::Engine::Find("ok"), nullptr) << "nothing is built: " << c.text;
    EXPECT_EQ(engine::Engine::Find("a"), nullptr) << c.text;
  }
  logs.clear();
  // Load takes a path inside the package folder. The missing file is reported by its own line, so
  // the old lines are cleared first.
  EXPECT_FALSE(SceneFile::Load("res/scene/absent.json"));
  EXPECT_TRUE(Logged("scene file \"res/scene/absent.json\" is missing"));
}

// The text is built from the inside out: the loop wraps the leaf kMaxDepth times, giving kMaxDepth
// + 1 levels of objects. With a limit of 2 it would be n, n, leaf.
TEST_F(SceneFileTest, TheTreeIsCappedInDepth) {
  std::string deep = R"({"name": "leaf"})";
  for (int i = 0; i < SceneFile::kMaxDepth; ++i)
    deep = R"({"name": "n", "children": [)" + deep + "]}";
  EXPECT_FALSE(SceneFile::Build(R"({"version": 1, "children": [)" + deep + "]}", "deep.json"));
  EXPECT_TRUE(Logged("nested deeper than"));
  // The outer objects are within the limit by themselves, but they must not remain once a deeper
  // one is refused.
  EXPECT_EQ(engine::Engine::Find("n"), nullptr);
}

TEST_F(SceneFileTest, GridFilesAreCheckedBeforeUse) {
  tools::SceneGrid g{
      .offsetX = 1.5f, .offsetZ = -2, .rows = 1, .cols = 2, .gridSize = 0.25f, .cells = {0, 7}};
  auto bytes = tools::SceneSource::GridBytes(g);
  bytes.push_back(9);  // an older, longer file's tail is ignored
  // The second argument, which receives the reason for a refusal, may be left out.
  auto grid = SceneFile::ParseGrid(bytes);
  ASSERT_TRUE(grid);
  EXPECT_FLOAT_EQ(grid->offsetX, 1.5f);
  EXPECT_FLOAT_EQ(grid->offsetZ, -2);
  EXPECT_FLOAT_EQ(grid->gridSize, 0.25f);
  EXPECT_EQ(grid->cells, (std::vector<std::uint8_t>{0, 7}));

  struct Case {
    tools::SceneGrid grid;
    // A grid of two cells takes 20 + 2 = 22 bytes. Cutting 1 leaves the header and one cell;
    // cutting 6 leaves 16 bytes, less than the header itself.
    std::size_t cut;  // bytes dropped from the end
    const char* why;
  } cases[] = {
      {{.rows = 0, .cols = 2, .gridSize = 1, .cells = {}}, 0, "is empty"},
      {{.rows = -1, .cols = 2, .gridSize = 1, .cells = {}}, 0, "is empty"},
      {{.rows = 1, .cols = 1, .gridSize = 0, .cells = {1}}, 0, "cell size is not positive"},
      {{.rows = 1, .cols = 2, .gridSize = 1, .cells = {1, 1}}, 1, "holds 1 cell bytes of 2"},
      {{.rows = 1, .cols = 2, .gridSize = 1, .cells = {1, 1}}, 6, "shorter than the 20-byte"},
      {{.rows = 8192, .cols = 8192, .gridSize = 1, .cells = {}}, 0, "more than"},
  };
  // The 8192 by 8192 grid would need 67108864 cells and lists none. It has to be refused for its
  // size, so that limit is tested before the cell bytes are counted.
  for (const auto& c : cases) {
    auto b = tools::SceneSource::GridBytes(c.grid);
    b.resize(b.size() - c.cut);
    std::string why;
    // A refusal gives an empty result and puts its reason into why; the test looks for a part of
    // that text.
    EXPECT_FALSE(SceneFile::ParseGrid(b, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

}  // namespace

}  // namespace scene_file_test
