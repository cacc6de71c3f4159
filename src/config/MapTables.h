// MapTables
//
// Maps, terrain surfaces, spots, NPCs and their chats and services, chapters, the cannibal contest,
// the drinking hall and training places.
//
// Each table is a plain row struct read field by field in declaration order; the key is the
// first field. Lookups beyond the key are static functions of the table they read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/Records.h"
#include "config/Table.h"
#include "config/TableList.h"
#include "engine/Fields.h"

namespace cfg {

struct ChapterLevel {
  int32_t mapCfgId = 0;
  int32_t levelLimit = 0;
  int32_t recommendCombat = 0;
  static constexpr auto fields =
      engine::FieldList<&ChapterLevel::mapCfgId, &ChapterLevel::levelLimit,
                        &ChapterLevel::recommendCombat>{};
};

struct CannibalItemScore {
  int32_t itemCfgId = 0;
  int32_t score = 0;
  bool canRob = false;
  static constexpr auto fields =
      engine::FieldList<&CannibalItemScore::itemCfgId, &CannibalItemScore::score,
                        &CannibalItemScore::canRob>{};
};

// One row per map.
struct MapCfg : Table<MapCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t type = 0;
  bool ifMainMap = false;
  int32_t preMapCfgId = 0;
  int32_t accessLevel = 0;
  bool allowTeam = false;
  float leftX = 0;
  float topZ = 0;
  float rightX = 0;
  float bottomZ = 0;
  float bornX = 0;
  float bornZ = 0;
  int32_t expDropMainCfgId = 0;
  int32_t recommendLevel = 0;
  std::string resource;
  std::string texture;
  std::vector<int32_t> listTerrainSurfaceCfgId;

  // The colour code of a surface pixel: 4 * (red > 0.5) + 2 * (green > 0.5) + (blue > 0.5).
  static int32_t ColourCode(float red, float green, float blue);
  struct Pixel {
    int32_t column = 0;
    int32_t row = 0;
  };
  // The pixel of the surface picture (width x height) under scene position (x, z); none when the
  // map's bounds are empty.
  static std::optional<Pixel> PixelAt(const MapCfg& map, float x, float z, int32_t width,
                                      int32_t height);
  struct Name {
    std::string text;
    std::string pinyin;
  };
  // The spoken map name: the top map of the preMapCfgId chain followed by this map's own name
  // (only its own name for a top map). A broken or looping chain is logged and cut there.
  static Name SpokenName(const MapCfg& map);
  // Whether the map can be a teleport or navigation target: not a Battle (1) or Plot (2) map.
  static bool IsTravelTarget(const MapCfg& map);

  static constexpr const char* Path = "cfg.MapCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MapCfg::id, &MapCfg::name, &MapCfg::pinyin, &MapCfg::type,
                        &MapCfg::ifMainMap, &MapCfg::preMapCfgId, &MapCfg::accessLevel,
                        &MapCfg::allowTeam, &MapCfg::leftX, &MapCfg::topZ, &MapCfg::rightX,
                        &MapCfg::bottomZ, &MapCfg::bornX, &MapCfg::bornZ, &MapCfg::expDropMainCfgId,
                        &MapCfg::recommendLevel, &MapCfg::resource, &MapCfg::texture,
                        &MapCfg::listTerrainSurfaceCfgId>{};
};

// One row per spot.
struct SpotCfg : Table<SpotCfg> {
  int32_t id = 0;
  int32_t type = 0;
  int32_t priority = 0;
  int32_t battleCfgId = 0;
  int32_t logicTreeCfgId = 0;
  int32_t mapCfgId = 0;
  float x = 0;
  float z = 0;
  int32_t shape = 0;
  int32_t radius = 0;
  int32_t length = 0;
  int32_t width = 0;
  int32_t teleporterType = 0;
  int32_t teleportAudioCfgId = 0;
  int32_t teleportMapCfgId = 0;
  int32_t teleportSpotCfgId = 0;
  bool useMyListAudio = false;
  std::vector<SpotAudio> listAudio;
  int32_t tapAudioCfgId = 0;
  int32_t doubleTapAudioCfgId = 0;
  std::string hint;
  std::string hintPinyin;
  std::string interact;
  std::string interactPinyin;
  int32_t forwardAudioCfgId = 0;
  int32_t backwardAudioCfgId = 0;

  // A guide spot: forwardAudioCfgId or backwardAudioCfgId above 0.
  static bool IsGuideSpot(const SpotCfg& spot);
  struct Extent {
    float minX = 0;
    float maxX = 0;
    float minZ = 0;
    float maxZ = 0;
  };
  // The stretch of a guide spot in scene units: x +- radius/100, z +- radius/100 for a circle;
  // x +- length/200, z +- width/200 for a rectangle.
  static Extent GuideExtent(const SpotCfg& spot);

  static constexpr const char* Path = "cfg.SpotCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &SpotCfg::id, &SpotCfg::type, &SpotCfg::priority, &SpotCfg::battleCfgId,
      &SpotCfg::logicTreeCfgId, &SpotCfg::mapCfgId, &SpotCfg::x, &SpotCfg::z, &SpotCfg::shape,
      &SpotCfg::radius, &SpotCfg::length, &SpotCfg::width, &SpotCfg::teleporterType,
      &SpotCfg::teleportAudioCfgId, &SpotCfg::teleportMapCfgId, &SpotCfg::teleportSpotCfgId,
      &SpotCfg::useMyListAudio, &SpotCfg::listAudio, &SpotCfg::tapAudioCfgId,
      &SpotCfg::doubleTapAudioCfgId, &SpotCfg::hint, &SpotCfg::hintPinyin, &SpotCfg::interact,
      &SpotCfg::interactPinyin, &SpotCfg::forwardAudioCfgId, &SpotCfg::backwardAudioCfgId>{};
};

struct NpcCfg : Table<NpcCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t height = 0;
  bool canNavigate = false;
  int32_t priority = 0;
  int32_t triggerRadius = 0;
  std::vector<int32_t> listGreetingAudioCfgId;
  std::vector<int32_t> listGossipAudioCfgId;
  int32_t mapCfgId = 0;
  int32_t patrolId = 0;
  static constexpr const char* Path = "cfg.NpcCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NpcCfg::id, &NpcCfg::name, &NpcCfg::pinyin, &NpcCfg::height,
                        &NpcCfg::canNavigate, &NpcCfg::priority, &NpcCfg::triggerRadius,
                        &NpcCfg::listGreetingAudioCfgId, &NpcCfg::listGossipAudioCfgId,
                        &NpcCfg::mapCfgId, &NpcCfg::patrolId>{};
};

// One row per NPC chat (a conversation that plays when the role enters a Dialog spot).
struct NpcChatCfg : Table<NpcChatCfg> {
  int32_t id = 0;
  int32_t spotCfgId = 0;
  std::vector<int32_t> listLogicTreeCfgId;

  // The chat of a spot (later rows of the same spot replace earlier ones; rows with a spot id
  // below 1 or an empty list are left out); nullptr too when the spot is not of kind Dialog (4).
  static const NpcChatCfg* BySpot(int32_t spotCfgId);

  static constexpr const char* Path = "cfg.NpcChatCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NpcChatCfg::id, &NpcChatCfg::spotCfgId, &NpcChatCfg::listLogicTreeCfgId>{};
};

// One row per NPC service kind, giving the label under which the service is listed in an NPC's
// menu.
struct NpcTypeCfg : Table<NpcTypeCfg> {
  int32_t id = 0;
  int32_t type = 0;
  int32_t str_table_id = 0;
  int32_t activity_table_type = 0;
  int32_t relevancy_str_id = 0;
  static constexpr const char* Path = "cfg.NpcTypeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NpcTypeCfg::id, &NpcTypeCfg::type, &NpcTypeCfg::str_table_id,
                        &NpcTypeCfg::activity_table_type, &NpcTypeCfg::relevancy_str_id>{};
};

// One row per chapter (a team instance with several difficulty levels).
struct ChapterCfg : Table<ChapterCfg> {
  int32_t id = 0;
  int32_t dailyTimes = 0;
  std::vector<ChapterLevel> listChapterLevel;
  static constexpr const char* Path = "cfg.ChapterCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ChapterCfg::id, &ChapterCfg::dailyTimes, &ChapterCfg::listChapterLevel>{};
};

// Settings of the cannibal contest.
struct CannibalCfg : Table<CannibalCfg> {
  int32_t id = 0;
  int32_t prepareMapCfgId = 0;
  int32_t contestMapCfgId = 0;
  std::vector<CannibalItemScore> listItemScore;
  std::vector<RankReward> listRankReward;

  // The cannibal-contest settings: the first row in file order (nullptr, logged, when empty).
  static const CannibalCfg* First();

  static constexpr const char* Path = "cfg.CannibalCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&CannibalCfg::id, &CannibalCfg::prepareMapCfgId,
                        &CannibalCfg::contestMapCfgId, &CannibalCfg::listItemScore,
                        &CannibalCfg::listRankReward>{};
};

// The faction drinking-hall activity.
struct DrinkCfg : Table<DrinkCfg> {
  int32_t id = 0;
  int32_t mapCfgId = 0;
  int32_t period = 0;
  int32_t time = 0;
  int32_t liveness = 0;

  // The drinking-hall settings: the first row in file order (nullptr, logged, when empty).
  static const DrinkCfg* First();

  static constexpr const char* Path = "cfg.DrinkCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&DrinkCfg::id, &DrinkCfg::mapCfgId, &DrinkCfg::period, &DrinkCfg::time,
                        &DrinkCfg::liveness>{};
};

// One row per training place.
struct TrainCfg : Table<TrainCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  int32_t mapCfgId = 0;
  int32_t levelLimit = 0;
  int32_t recommendCombat = 0;
  static constexpr const char* Path = "cfg.TrainCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TrainCfg::id, &TrainCfg::name, &TrainCfg::pinyin, &TrainCfg::mapCfgId,
                        &TrainCfg::levelLimit, &TrainCfg::recommendCombat>{};
};

// The training settings, one row, whose id is the game constant TRAIN_CONSTANT_CFG_ID (the training
// panel reads the first row).
struct TrainConstantCfg : Table<TrainConstantCfg> {
  int32_t id = 0;
  int32_t levelLimit = 0;
  int32_t dailyDuration = 0;
  int32_t minEnterTime = 0;

  // The training settings: the first row in file order (nullptr, logged, when empty).
  static const TrainConstantCfg* First();

  static constexpr const char* Path = "cfg.TrainConstantCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TrainConstantCfg::id, &TrainConstantCfg::levelLimit,
                        &TrainConstantCfg::dailyDuration, &TrainConstantCfg::minEnterTime>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Map, CFG_EXTERN_TABLE)

}  // namespace cfg
