// The content audit reports over a package written by the test: table files from rows built
// here, map objects as bundles of JSON object trees.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/ContentAudit.h"
#include "common/TableWriter.h"
#include "config/CfgManager.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TableCatalog.h"
#include "config/TaskTables.h"
#include "config/TextTables.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Zip.h"

namespace content_audit_test {

namespace fs = std::filesystem;
using tools::ContentAudit;

namespace {

// Each test builds a throwaway package on disk with Table and MapObject, reads it through Load,
// then compares the text that ContentAudit returns with an exact expected report. The loaded
// tables are global state in CfgManager, so they are reset both before and after each test and no
// rows leak into the next one. Files must be written before Load, and the reports that look at
// maps are also given the package path.
class ContentAuditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    log = std::make_unique<engine::LogRecorder>();
    cfg::CfgManager::ResetAllTables();
    // The process id keeps parallel test processes apart and the counter keeps tests within one
    // process apart. A directory left by an earlier process with the same id is still possible,
    // hence the removal before the directories are created.
    static int counter = 0;
    package = fs::temp_directory_path() /
              ("audit_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(package);
    fs::create_directories(package / "res/cfg");
  }
  void TearDown() override {
    cfg::CfgManager::ResetAllTables();
    engine::FileSystem::Reset();
    // The recorder goes before the log is reset, the reverse of SetUp, where the reset comes first
    // and the recorder after it.
    log.reset();
    engine::Log::Reset();
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so leftover files cannot
    // fail a test that has passed.
    fs::remove_all(package, ec);
  }

  // The file name comes from Row::Path and the file is opened for overwriting, so a second call
  // with the same row type replaces the first rows. Put all rows of a table into one call. fopen
  // creates no directories and relies on res/cfg from SetUp.
  template <class Row>
  void Table(const std::vector<Row>& rows) {
    const cfg::Bytes bytes = tools::TableWriter::Write(rows);
    FILE* f = std::fopen((package / "res/cfg" / Row::Path).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // A bundle holding one map object tree.
  void MapObject(const std::string& bundle, const std::string& asset, const std::string& json) {
    engine::ZipWriter zip;
    zip.AddText(asset, json);
    fs::create_directories((package / bundle).parent_path());
    // An ASSERT inside a helper returns only from the helper: the test is marked as failed but its
    // body carries on.
    ASSERT_TRUE(zip.WriteTo(package / bundle));
  }
  void Load() {
    // Only notes containing "failed" count as errors. Other notes are tolerated, as each test
    // writes just the few tables it needs.
    for (const std::string& note : ContentAudit::LoadPackage(package))
      EXPECT_EQ(note.find("failed"), std::string::npos) << note;
  }

  // The resource has the form "bundle|asset"; the audio report prints the part after the bar.
  static cfg::AudioCfg Audio(int id, std::string resource) {
    cfg::AudioCfg a;
    a.id = id;
    a.resource = std::move(resource);
    return a;
  }
  static cfg::MapCfg Map(int id, std::string resource) {
    cfg::MapCfg m;
    m.id = id;
    m.resource = std::move(resource);
    return m;
  }
  // The defaults put a spot at the origin of map 1, so only tests that care about maps or
  // distances pass the last three arguments.
  static cfg::SpotCfg Spot(int id, int type, int mapCfgId = 1, float x = 0, float z = 0) {
    cfg::SpotCfg s;
    s.id = id;
    s.type = type;
    s.mapCfgId = mapCfgId;
    s.x = x;
    s.z = z;
    return s;
  }
  static cfg::SpotAudio SpotSound(int audioCfgId) {
    cfg::SpotAudio a;
    a.audioCfgId = audioCfgId;
    return a;
  }

  fs::path package;
  std::unique_ptr<engine::LogRecorder> log;
};

TEST_F(ContentAuditTest, UselessAudiosLeaveOutEverySoundInUse) {
  Table(std::vector{
      Audio(1, "res/a.ab|gold"),      // a marker constant (DROP_AUDIO_EFFECT_GOLD)
      Audio(2, "res/a.ab|potion"),    // an item's gain sound
      Audio(3, "res/a.ab|shared"),    // the spend sound constant
      Audio(4, "res/a.ab|shared"),    // useless, but its file is still needed by 3
      Audio(5, "res/b.ab|lonely"),    // useless, its file can go
      Audio(6, "res/a.ab|spoken"),    // a marker inside a text of the strings table
      Audio(7, "res/a.ab|river"),     // a sound of a spot
      Audio(8, "res/a.ab|music"),     // the music of an active audio zone of a map
      Audio(9, "res/c.ab|hidden"),    // only in an inactive part of a map: useless
      Audio(10, "res/a.ab|leaf"),     // the diamond (leaf) marker constant
      Audio(2510, "res/a.ab|fixed"),  // played by number
      Audio(11, "res/a.ab|ear"),      // an audio container inside an active object
      Audio(12, "res/a.ab|well"),     // a zone of a map whose object is a scene file
  });
  cfg::ItemCfg item;
  item.id = 1;
  item.name = "potion";
  item.gainAudioCfgId = 2;
  Table(std::vector{item});
  cfg::Strings text;
  text.id = 1;
  text.content = "你听#6#,";
  Table(std::vector{text});
  cfg::SpotCfg spot = Spot(1, cfg::SpotType::Normal);
  spot.listAudio = {SpotSound(7)};
  Table(std::vector{spot});
  // Three ways to name a map: a bundle with an asset, a bundle that is deliberately never written,
  // and a plain JSON scene file.
  Table(std::vector{Map(1, "res/map/one.ab|One"), Map(2, "res/map/missing.ab"),
                    Map(3, "res/scene/three.json")});
  fs::create_directories(package / "res/scene");
  std::ofstream(package / "res/scene/three.json")
      << R"({"version": 1, "children": [{"name": "well", "components": [
             {"type": "Audio2DZone", "attachAudioCfgId": 12}]}]})";
  // Sound 9 appears twice, once under an inactive object and once in a disabled component of an
  // active object. Neither may count as use, while 8 and 11 sit in active, enabled places.
  MapObject("res/map/one.ab", "One.json", R"({
    "name": "One",
    "components": [{"type": "AudioZone", "musicId": 8, "ambienceId": 0}],
    "children": [
      {"name": "off", "active": false,
       "components": [{"type": "AudioZone", "musicId": 9}]},
      {"name": "on", "components": [{"type": "Audio2DZone", "attachAudioCfgId": 9,
                                     "enabled": false},
                                    {"type": "AudioContainer", "attachedAudioCfgId": 11}]}
    ]})");
  Load();
  // These are set directly because no table written above holds them. They cover both forms a
  // constant can take: a marker string, with or without a trailing comma, and a plain number.
  cfg::Consts::DROP_AUDIO_EFFECT_GOLD = "#1#";
  cfg::Consts::AUDIO_CFG_ID_SPEND = 3;
  cfg::Consts::DROP_AUDIO_EFFECT_LEAF = "#10#,";

  const std::string report = ContentAudit::GetNotUseAudioCfgId(package);
  // The cut at the first note separates the report body from the remarks about maps. The leading
  // 13 equals the number of audio rows above, and 4, 5 and 9 are the three left over.
  EXPECT_EQ(report.substr(0, report.find("\nnote: ")),
            "13\n"
            "useless audios : \n"
            "4\tshared\t\n"
            "5\tlonely\t文件可删\n"
            "9\thidden\t文件可删\n"
            "count: 3");
  EXPECT_NE(report.find("\nnote: map 2 skipped: res/map/missing.ab cannot be opened"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("map 3 skipped"), std::string::npos) << report;
}

TEST_F(ContentAuditTest, SpotReportsKeepOnlySpotsNothingNeeds) {
  std::vector<cfg::SpotCfg> spots = {
      Spot(1, cfg::SpotType::Normal),    // nothing: useless
      Spot(2, cfg::SpotType::Normal),    // sound only: pure audio
      Spot(3, cfg::SpotType::Normal),    // the target of spot 4's teleporter
      Spot(4, cfg::SpotType::Teleport),  //
      Spot(5, cfg::SpotType::Task),      // where a task begins
      Spot(6, cfg::SpotType::Normal),    // has a hint
      Spot(7, cfg::SpotType::Task),      // an end condition's spot
      Spot(8, cfg::SpotType::Task),      // nothing: useless
      Spot(9, 1),                        // a battle spot is never listed
  };
  // Indexes start at zero and ids at one, so spots[1] is spot 2, spots[3] is spot 4 and spots[5]
  // is spot 6.
  spots[1].listAudio = {SpotSound(1)};
  spots[3].teleporterType = cfg::TeleporterType::Spot;
  spots[3].teleportSpotCfgId = 3;
  spots[5].hint = "look";
  Table(spots);
  cfg::TaskCfg task;
  task.id = 1;
  task.beginSpotCfgId = 5;
  Table(std::vector{task});
  cfg::EndConditionCfg end;
  end.id = 1;
  end.spotCfgId = 7;
  Table(std::vector{end});
  Load();

  EXPECT_EQ(ContentAudit::GetNoUseSpotCfgId(), "useless spot : \n1\n8\nuseless spot num : 2");
  // This list is wider than the useless one: spots 1 and 8 have no sound at all and still appear,
  // joined by 2, whose sound alone keeps it out of the first report.
  EXPECT_EQ(ContentAudit::GetPureSpotCfgId(),
            "pure audio spot : \n1\n2\n8\npure audio spot num : 3");
}

TEST_F(ContentAuditTest, TaskSpotsPairWithTheLastSoundSpotOfTheirMap) {
  std::vector<cfg::SpotCfg> spots = {
      Spot(20, cfg::SpotType::Task, 1, 0, 0),   Spot(21, cfg::SpotType::Normal, 1, 3, 4),
      Spot(22, cfg::SpotType::Normal, 1, 6, 8), Spot(23, cfg::SpotType::Normal, 1, 1, 1),
      Spot(10, cfg::SpotType::Task, 1, 1, 1),   Spot(30, cfg::SpotType::Task, 2, 0, 0),
      Spot(31, cfg::SpotType::Normal, 3, 0, 0),
  };
  // Sounds go to spots 21, 22 and 31. Spot 23 stays silent, so it is no partner for task spot 10
  // although both stand at (1, 1).
  spots[1].listAudio = {SpotSound(1)};
  spots[2].listAudio = {SpotSound(1)};
  spots[6].listAudio = {SpotSound(1)};  // another map
  Table(spots);
  Load();
  // Spot 22 wins over 21 even though 21 is nearer. From (1, 1) to (6, 8) is the root of 25 + 49,
  // about 8.6; from (0, 0) it is 10. Rows come out by task id, not in table order, and task spot
  // 30 gets no row because map 2 has no sound spot.
  EXPECT_EQ(ContentAudit::GetGuideTaskPairSpot(),
            "task\t\tguide\t\tdistance:\n"
            "10\t\t22\t\t8.6\n"
            "20\t\t22\t\t10.0\n"
            "count:2");
}

TEST_F(ContentAuditTest, NpcsOnlyInTheTableOrOnlyInMaps) {
  std::vector<cfg::NpcCfg> npcs(2);
  npcs[0].id = 1;
  npcs[1].id = 2;
  Table(npcs);
  Table(std::vector{Map(1, "res/map/a.ab"), Map(2, "res/map/b.ab")});
  MapObject("res/map/a.ab", "a.json", R"({"name": "a", "children": [
      {"name": "n1", "components": [{"type": "NpcContainer", "attachedNpcCfgId": 1}]},
      {"name": "n9", "components": [{"type": "NpcContainer", "attachedNpcCfgId": 9}]}]})");
  MapObject("res/map/b.ab", "b.json", R"({"name": "b", "children": [
      {"name": "n9", "components": [{"type": "NpcContainer", "attachedNpcCfgId": 9}]},
      {"name": "off", "active": false,
       "components": [{"type": "NpcContainer", "attachedNpcCfgId": 2}]}]})");
  Load();
  // Npc 2 is placed only under an inactive object, which counts as not placed. Npc 9 stands in
  // both maps but is listed once, with the later map.
  EXPECT_EQ(ContentAudit::GetNotMatchNpcs(package),
            "Npcs in form but not in map:\n2\n\n"
            "Npcs in map but not in form:\n9 in map 2\n");
}

TEST_F(ContentAuditTest, SoundMarkers) {
  EXPECT_EQ(ContentAudit::GetAudioCfgId2String("#123#"), 123);
  EXPECT_EQ(ContentAudit::GetAudioCfgId2String("#12#,"), 12);
  // The last value is all digits but too large for an int. It must also give invalid_argument; the
  // out_of_range that std::stoi throws is not derived from it and would fail here.
  for (const char* bad : {"", "#", "#a1#", "#99999999999#"})
    EXPECT_THROW(ContentAudit::GetAudioCfgId2String(bad), std::invalid_argument) << bad;
  // "#x#" holds no digits and "#3" is never closed, so only 1 and 22 remain.
  EXPECT_EQ(ContentAudit::MarkerIds("a#1#b#22#,#x##3"), (std::vector<int>{1, 22}));
  // The closing sign of one marker must not be taken as the opening sign of the next.
  EXPECT_EQ(ContentAudit::MarkerIds("#5##6#"), (std::vector<int>{5, 6}));
  EXPECT_TRUE(ContentAudit::MarkerIds("no markers # here").empty());
}

// The fields the audio report must know, as the tables declare them: each is found in its
// table's schema and recognised as an audio field; fields named after a sound but holding
// something else are not.
TEST_F(ContentAuditTest, AudioFieldsOfTheDeclaredTables) {
  cfg::CfgManager::Loaders();
  const std::pair<const char*, const char*> used[] = {
      {"EquipmentCfg", "gainAudioCfgId"},
      {"ItemCfg", "gainAudioCfgId"},
      {"GemCfg", "gainAudioCfgId"},
      {"JewelryCfg", "gainAudioCfgId"},
      {"MountCfg", "getAudio"},
      {"BuddyCfg", "greetingsAudioCfgId"},
      {"BuddyCfg", "BuddyPartTypeAudioList.partTypeAudio"},
      {"BattleCfg", "winAudioCfgId"},
      {"MonsterCfg", "openingAudioCfgId"},
      {"AIActionCfg", "voiceAudioCfgId"},
      {"BattleConstantCfg", "listHitAudioCfgId"},
      {"PlayListCfg", "listPlayListOne.audioCfgId"},
      {"AnswerEverydayCfg", "succeedAudio"},
      {"LogicTreeCfg", "dialogAudioCfgId"},
      {"SpotCfg", "listAudio.audioCfgId"},
      {"SpotCfg", "backwardAudioCfgId"},
      {"TrickPhaseCfg", "listMaskAudio.audioCfgId2"},
      {"ShopCfg", "audioDesc"},
      {"RoleCfg", "introAudioCfgId"},
      {"PlotPhaseCfg", "audioCfgId"},
      {"NpcCfg", "listGossipAudioCfgId"},
      {"MelodyConstantCfg", "leftHintAudioCfgId"},
      {"PoemConstantCfg", "resultAudioCfgId"},
      {"LivingProduceCfg", "produceAudioCfgId"},
      {"GuidePhaseCfg", "afterTips.afterAudioCfgId"},
  };
  // Follows a dotted path through nested schemas and returns the field of the last part, or null
  // when a part is missing. For "listAudio.audioCfgId" it finds listAudio, steps through the list
  // to its element and looks up audioCfgId there.
  auto find = [](const cfg::Schema* s, std::string path) -> const cfg::SchemaField* {
    const cfg::SchemaField* field = nullptr;
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '.');) {
      while (s && s->kind == cfg::FieldKind::List) s = s->element.get();
      if (!s) return nullptr;
      // Cleared for each part, so an unknown name gives null and not the field found for the part
      // before it.
      field = nullptr;
      for (const auto& f : s->fields)
        if (f.name == part) field = &f;
      if (!field) return nullptr;
      s = field->type.get();
    }
    return field;
  };
  for (const auto& [table, path] : used) {
    const cfg::TableInfo* info = cfg::TableCatalog::Instance().FindClass(table);
    ASSERT_NE(info, nullptr) << table;
    // Held in a local because the field pointer returned by find points into this schema.
    const auto schema = info->schema();
    const cfg::SchemaField* field = find(schema.get(), path);
    ASSERT_NE(field, nullptr) << table << "." << path;
    // Only the last part of the path is judged, so the name of an enclosing list does not help a
    // field to pass.
    EXPECT_TRUE(ContentAudit::IsAudioField(field->name)) << table << "." << path;
  }
  for (const char* notAnId :
       {"audioPos", "audioType", "audioTime", "audioTrailId", "name", "AUDIO_UNLOAD_RADIUS"})
    EXPECT_FALSE(ContentAudit::IsAudioField(notAnId)) << notAnId;
  // Constants are recognised by their upper-case names too, while AUDIO_UNLOAD_RADIUS above shows
  // that the word audio alone is not enough.
  EXPECT_TRUE(ContentAudit::IsAudioField("AUDIO_CFG_ID_SPEND"));
}

}  // namespace

}  // namespace content_audit_test
