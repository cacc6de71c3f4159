// The sample package's scenes: every map's scene file loads whole, and its NPCs, spots, patrols
// and born point agree with the sample tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "config/BattleTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/world/SceneFile.h"
#include "features/world/SceneParts.h"

namespace sample_scenes_test {

#ifdef CLIENT_SAMPLE_PACKAGE
namespace {

// Fixture for tests that read real package data. SetUp points the engine's file system at the
// sample package and loads the four tables the tests look rows up in; from then on logs collects
// the message of each log entry, whatever its kind.
class SampleScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    const std::filesystem::path sample = CLIENT_SAMPLE_PACKAGE;
    // Empty.json stands for the whole package: without it the skip returns from SetUp and the test
    // body doesn't run, though TearDown still does.
    if (!std::filesystem::exists(sample / "res/scene/Empty.json"))
      GTEST_SKIP() << "no sample package at " << sample << " (scripts/sample.sh builds it)";
    engine::FileSystem::SetPackageDir(sample);
    // Tables load after SetPackageDir because LoadTable builds its paths through PackagePath. A
    // failed ASSERT here also keeps the test body from running.
    ASSERT_TRUE(LoadTable<cfg::MapCfg>());
    ASSERT_TRUE(LoadTable<cfg::SpotCfg>());
    ASSERT_TRUE(LoadTable<cfg::NpcCfg>());
    ASSERT_TRUE(LoadTable<cfg::BattleCfg>());
    // The callback captures this, so TearDown has to unsubscribe before the fixture is destroyed.
    token = engine::Log::Subscribe(
        [this](const std::string& m, const std::string&, engine::LogKind) { logs.push_back(m); });
  }
  void TearDown() override {
    engine::Log::Unsubscribe(token);
    engine::Resets::ResetAll();
  }
  template <class T>
  static bool LoadTable() {
    auto bytes = engine::FileSystem::ReadBytes(
        engine::FileSystem::PackagePath(std::string("res/cfg/") + T::Path));
    if (!bytes) return false;
    T::Load(*bytes);
    return true;
  }
  // Loads a map's scene alone (the previous one gone) and returns its pass graph.
  const PassGraph* LoadMap(const cfg::MapCfg& map) {
    // The load result comes back through the members ok and info, not the return value, so callers
    // check ok after each call. The returned graph belongs to the loaded scene and must not be
    // kept across the next LoadMap.
    engine::Engine::LoadScene(map.resource,
                              [&] { ok = SceneFile::Load(map.resource, nullptr, &info); });
    return engine::Engine::FindComponent<PassGraph>(true);
  }

  engine::LogToken token = 0;
  std::vector<std::string> logs;
  SceneFile::Info info;
  bool ok = false;
};

TEST_F(SampleScenesTest, EveryMapsSceneLoadsAndAgreesWithTheTables) {
  const auto* maps = cfg::MapCfg::GetAllList();
  ASSERT_NE(maps, nullptr);
  ASSERT_GE(maps->size(), 2u);
  std::set<int> teleportMaps;
  for (const auto& map : *maps) {
    SCOPED_TRACE("map " + std::to_string(map->id) + " " + map->resource);
    // Cleared per map, so that a message is blamed on the map whose load wrote it.
    logs.clear();
    const PassGraph* pass = LoadMap(*map);
    ASSERT_TRUE(ok);
    // The streamed part is evaluated only on failure, that is when logs has an entry, so front()
    // is never called on an empty vector.
    EXPECT_TRUE(logs.empty()) << logs.front();
    EXPECT_EQ(info.terrain, map->texture);
    EXPECT_TRUE(engine::FileSystem::Resolve(map->texture)) << "the terrain image is packed";
    EXPECT_NE(engine::Engine::Find("simpleTerrain"), nullptr);
    EXPECT_NE(engine::Engine::FindComponent<Navigator>(true), nullptr);
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(pass->IsPosAvailable({map->bornX, 0, map->bornZ})) << "the born point";

    // Every NPC of this map has its container; each container names an NPC of this map.
    std::set<int> containers;
    // This loop checks from scene to table; the ids gathered here let the NPC loop below check
    // from table to scene.
    for (auto* c : engine::Engine::FindComponents<NpcContainer>(true)) {
      containers.insert(c->attachedNpcCfgId);
      const cfg::NpcCfg* npc = cfg::NpcCfg::Get(c->attachedNpcCfgId);
      ASSERT_NE(npc, nullptr) << c->attachedNpcCfgId;
      EXPECT_EQ(npc->mapCfgId, map->id);
      EXPECT_TRUE(pass->IsPosAvailable(c->Owner().Position())) << "NPC " << npc->id;
    }
    std::set<int> patrols;
    for (auto* p : engine::Engine::FindComponents<Patrol>(true)) {
      patrols.insert(p->ID);
      EXPECT_GE(p->keys.size(), 2u) << "patrol " << p->ID;
    }
    for (const auto& npc : *cfg::NpcCfg::GetAllList()) {
      if (npc->mapCfgId != map->id) continue;
      EXPECT_TRUE(containers.count(npc->id)) << "NPC " << npc->id;
      // A patrolId of 0 or less asks for no patrol in the scene.
      if (npc->patrolId > 0) {
        EXPECT_TRUE(patrols.count(npc->patrolId)) << "NPC " << npc->id;
      }
    }
    // Spots stand on walkable ground; a teleport leads to a spot of another map.
    for (const auto& spot : *cfg::SpotCfg::GetAllList()) {
      if (spot->mapCfgId != map->id) continue;
      EXPECT_TRUE(pass->IsPosAvailable({spot->x, 0, spot->z})) << "spot " << spot->id;
      if (spot->teleporterType != cfg::TeleporterType::Spot) continue;
      const cfg::SpotCfg* target = cfg::SpotCfg::Get(spot->teleportSpotCfgId);
      ASSERT_NE(target, nullptr) << "spot " << spot->id;
      EXPECT_NE(target->mapCfgId, map->id);
      // Teleports come in pairs: if spot 5 on map 1 leads to spot 8 on map 2, then spot 8 must
      // name spot 5.
      EXPECT_EQ(target->teleportSpotCfgId, spot->id) << "the way back";
      teleportMaps.insert(map->id);
    }
  }
  // The set holds ids of maps with an outgoing teleport, so several teleports on one map count
  // once.
  EXPECT_GE(teleportMaps.size(), 2u) << "two maps joined by a teleport";
}

TEST_F(SampleScenesTest, TheEmptySceneLoadsWithNoObjects) {
  SceneFile::Info empty;
  ASSERT_TRUE(SceneFile::Load(SceneFile::PathOf("Empty"), nullptr, &empty));
  EXPECT_TRUE(empty.roots.empty());
  EXPECT_TRUE(logs.empty());
  EXPECT_TRUE(SceneFile::LoadNamedScene("Empty"));
  // A name that steps out of the scene folder must be refused, while the plain name just above
  // loads.
  EXPECT_FALSE(SceneFile::LoadNamedScene("../Empty"));
}

// A battle spot's battle is fought on a battle map, whose scene holds the battle field with
// every part the battle places fighters, sounds and the listener on.
TEST_F(SampleScenesTest, BattleSpotsLeadToBattleMapsWithAWholeBattleField) {
  // Counted so that a table with no battle spot fails at the end instead of passing with nothing
  // checked.
  int battleSpots = 0;
  for (const auto& spot : *cfg::SpotCfg::GetAllList()) {
    if (spot->type != cfg::SpotType::Battle) continue;
    SCOPED_TRACE("spot " + std::to_string(spot->id));
    ++battleSpots;
    const cfg::BattleCfg* battle = cfg::BattleCfg::Get(spot->battleCfgId);
    ASSERT_NE(battle, nullptr);
    const cfg::MapCfg* map = cfg::MapCfg::Get(battle->mapCfgId);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->type, cfg::MapType::Battle);
    LoadMap(*map);
    ASSERT_TRUE(ok);
    engine::SceneObject* field = engine::Engine::Find("BattleField");
    ASSERT_NE(field, nullptr);
    std::vector<std::string> parts = {
        "SelfCenter",  "EnemyCenter",      "FieldCenter",      "Ear",     "SelfEscape",
        "EnemyEscape", "AudioZoneBattle1", "AudioZoneBattle2", "CameraGo"};
    // Adds SelfSeats/1 to SelfSeats/4 and the same for EnemySeats, making 17 paths with the nine
    // above.
    for (const char* side : {"SelfSeats/", "EnemySeats/"})
      for (int seat = 1; seat <= 4; ++seat) parts.push_back(side + std::to_string(seat));
    // EXPECT rather than ASSERT, so one run lists all the missing parts.
    for (const std::string& part : parts) EXPECT_NE(field->Find(part), nullptr) << part;
  }
  EXPECT_GE(battleSpots, 1) << "the sample world has a battle spot";
}

}  // namespace
#endif

}  // namespace sample_scenes_test
