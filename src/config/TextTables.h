// Tables of texts, sounds, platforms and notices: the text bank behind every shown and spoken
// line, the sound definitions of the audio engine (sounds, mixer classes, play lists, reverb
// presets, footstep surfaces), the login platforms and channels, and the notice settings.
// Strings, AudioCfg, AudioTypeCfg, NotificationCfg and PlatformLoginCfg are also loaded early,
// before the login services start.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/Table.h"
#include "config/TableList.h"
#include "engine/Fields.h"

namespace cfg {

// Lays out the rows of the text, sound, login and notice files for the shared table reader. The
// sound tables form a chain of ids: a surface names a play list, the play list's entries name
// sounds, and a sound's type code is the key of its mixer class. Keys are int32_t except in the
// two channel tables, which are keyed by string. Because a struct passes itself to Table while
// still incomplete, the base can use Path and fields only where the struct is already complete, as
// in function bodies.
struct Strings : Table<Strings> {
  int32_t id = 0;
  std::string content;
  std::string pinyin;
  static constexpr const char* Path = "cfg.Strings.oc";
  static constexpr auto fields =
      engine::FieldList<&Strings::id, &Strings::content, &Strings::pinyin>{};
};

struct AudioCfg : Table<AudioCfg> {
  int32_t id = 0;
  std::string resource;
  // Also the key into AudioTypeCfg: a sound with type 3 (MinorMusic) takes its mixerGroup from the
  // row whose audioType is 3.
  int32_t type = 0;  // an AudioType code
  int32_t delay = 0;
  float spatialBlend = 0;
  float minDistance = 0;
  float maxDistance = 0;
  float volume = 0;
  float pitch = 0;
  bool loop = false;
  // The two intervals are separate values read from the row, and the struct does not put them in
  // order: the data has to keep the minimum at or below the maximum.
  int32_t minLoopInterval = 0;
  int32_t maxLoopInterval = 0;
  bool effectedByReverbZone = false;
  bool effectedByRoom = false;
  float stereoPan = 0;
  bool hasPostfix = false;
  static constexpr const char* Path = "cfg.AudioCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&AudioCfg::id, &AudioCfg::resource, &AudioCfg::type, &AudioCfg::delay,
                        &AudioCfg::spatialBlend, &AudioCfg::minDistance, &AudioCfg::maxDistance,
                        &AudioCfg::volume, &AudioCfg::pitch, &AudioCfg::loop,
                        &AudioCfg::minLoopInterval, &AudioCfg::maxLoopInterval,
                        &AudioCfg::effectedByReverbZone, &AudioCfg::effectedByRoom,
                        &AudioCfg::stereoPan, &AudioCfg::hasPostfix>{};
};

struct AudioTypeCfg : Table<AudioTypeCfg> {
  // The key is the class code, so a class has its settings in one place and sounds do not repeat
  // them.
  int32_t audioType = 0;  // an AudioType code
  std::string mixerGroup;
  bool hasFrontBack = false;
  static constexpr const char* Path = "cfg.AudioTypeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&AudioTypeCfg::audioType, &AudioTypeCfg::mixerGroup,
                        &AudioTypeCfg::hasFrontBack>{};
};

// Wraps a sound id with intervals that belong to this entry alone. The same sound can therefore
// stand in several lists, or twice in one, with different pauses.
struct PlayListOne {
  int32_t audioCfgId = 0;
  int32_t minInterval = 0;
  int32_t maxInterval = 0;
  static constexpr auto fields =
      engine::FieldList<&PlayListOne::audioCfgId, &PlayListOne::minInterval,
                        &PlayListOne::maxInterval>{};
};

struct PlayListCfg : Table<PlayListCfg> {
  int32_t id = 0;
  // Keeps the order of the data, which matters for the play types that go through the list in
  // order (OrderReset, OrderUnReset).
  std::vector<PlayListOne> listPlayListOne;
  int32_t playType = 0;  // a PlayType code
  int32_t loopTimes = 0;
  static constexpr const char* Path = "cfg.PlayListCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&PlayListCfg::id, &PlayListCfg::listPlayListOne, &PlayListCfg::playType,
                        &PlayListCfg::loopTimes>{};
};

// A named number. Presets carry their settings as a list of these, so a preset can have more or
// fewer of them without a change to the row layout.
struct Param {
  std::string paramName;
  float paramValue = 0;
  static constexpr auto fields = engine::FieldList<&Param::paramName, &Param::paramValue>{};
};

struct ReverbPreset : Table<ReverbPreset> {
  // The key is the preset's code; name is only a text beside it and is not what the table is
  // looked up by.
  int32_t reverbPreset = 0;
  std::string name;
  std::vector<Param> listParam;
  static constexpr const char* Path = "cfg.ReverbPreset.oc";
  static constexpr auto fields = engine::FieldList<&ReverbPreset::reverbPreset, &ReverbPreset::name,
                                                   &ReverbPreset::listParam>{};
};

struct TerrainSurfaceCfg : Table<TerrainSurfaceCfg> {
  int32_t id = 0;
  // Names a PlayListCfg row and not a sound, so a footstep goes through the list's playType before
  // an AudioCfg row is reached.
  int32_t playListCfgId = 0;
  static constexpr const char* Path = "cfg.TerrainSurfaceCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&TerrainSurfaceCfg::id, &TerrainSurfaceCfg::playListCfgId>{};
};

struct PlatformLoginCfg : Table<PlatformLoginCfg> {
  int32_t platformType = 0;  // a Platform code
  // Held as one string, so "3,7,12" stands for three servers and has to be split by the reader.
  // Comparing by substring would be wrong, as "1" also occurs in "12".
  std::string serverList;    // server ids separated by ","
  static constexpr const char* Path = "cfg.PlatformLoginCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&PlatformLoginCfg::platformType, &PlatformLoginCfg::serverList>{};
};

// The second template argument sets the key type, and it has to fit the first member, channel.
// Lookups here take a string where the other tables of this group, apart from ChannelDownCfg, take
// a number.
struct ChannelCfg : Table<ChannelCfg, std::string> {
  std::string channel;
  std::string name;
  std::string pinyin;
  bool enableDot = false;
  static constexpr const char* Path = "cfg.ChannelCfg.oc";
  static constexpr auto fields = engine::FieldList<&ChannelCfg::channel, &ChannelCfg::name,
                                                   &ChannelCfg::pinyin, &ChannelCfg::enableDot>{};
};

// Keyed by channel like ChannelCfg but loaded from its own file, so a channel present in one table
// is not bound to be present in the other.
struct ChannelDownCfg : Table<ChannelDownCfg, std::string> {
  std::string channel;
  std::string url;
  std::string name;
  static constexpr const char* Path = "cfg.ChannelDownCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ChannelDownCfg::channel, &ChannelDownCfg::url, &ChannelDownCfg::name>{};
};

struct NotificationCfg : Table<NotificationCfg> {
  int32_t id = 0;
  int32_t type = 0;  // a NotificationType code
  std::string content;
  // Together with minute and interval this gives the time: 20, 30 and Day (0) mean 20:30 every
  // day. The row has no member for a weekday or a date, so for Week and Month the day is not part
  // of the data.
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t interval = 0;  // a NotificationIntervalType code
  static constexpr const char* Path = "cfg.NotificationCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NotificationCfg::id, &NotificationCfg::type, &NotificationCfg::content,
                        &NotificationCfg::hour, &NotificationCfg::minute,
                        &NotificationCfg::interval>{};
};

struct TipsCfg : Table<TipsCfg> {
  int32_t id = 0;
  std::string content;
  // Bounds the levels the tip is meant for, together with endLevel. Both start at 0, so a default
  // row covers no level above 0.
  int32_t startLevel = 0;
  int32_t endLevel = 0;
  static constexpr const char* Path = "cfg.TipsCfg.oc";
  static constexpr auto fields = engine::FieldList<&TipsCfg::id, &TipsCfg::content,
                                                   &TipsCfg::startLevel, &TipsCfg::endLevel>{};
};

// The notice board's settings: only the first row of the file counts.
struct NoticeCfg : Table<NoticeCfg> {
  // Does not choose the settings: the first row applies whatever its id. A row placed above it
  // replaces the settings in use.
  int32_t id = 0;
  int32_t maxTime = 0;
  int32_t maxNum = 0;
  int32_t addRewardTime = 0;
  int32_t maxRewardNum = 0;
  static constexpr const char* Path = "cfg.NoticeCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NoticeCfg::id, &NoticeCfg::maxTime, &NoticeCfg::maxNum,
                        &NoticeCfg::addRewardTime, &NoticeCfg::maxRewardNum>{};
};

// Read by position in file order, not by key.
struct NoticeKongfuSoulCfg : Table<NoticeKongfuSoulCfg> {
  // Not used to find the row. If a row is inserted at the front, the one formerly at position 0 is
  // found at position 1, although its id has not changed.
  int32_t id = 0;
  int32_t timeId = 0;
  int32_t quality = 0;  // a KongfuSoulQualityCfg code
  int32_t propertyNumber = 0;
  int32_t propertyId = 0;
  int32_t appearNumber = 0;
  static constexpr const char* Path = "cfg.NoticeKongfuSoulCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NoticeKongfuSoulCfg::id, &NoticeKongfuSoulCfg::timeId,
                        &NoticeKongfuSoulCfg::quality, &NoticeKongfuSoulCfg::propertyNumber,
                        &NoticeKongfuSoulCfg::propertyId, &NoticeKongfuSoulCfg::appearNumber>{};
};

// Has the same members as the equipment, Lingshi and ShenZhuang notices but must stay a type of
// its own: Table is instantiated per struct, and Path ties each to its own file.
struct NoticeBaoyuCfg : Table<NoticeBaoyuCfg> {
  int32_t id = 0;
  int32_t timeId = 0;
  int32_t level = 0;
  static constexpr const char* Path = "cfg.NoticeBaoyuCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NoticeBaoyuCfg::id, &NoticeBaoyuCfg::timeId, &NoticeBaoyuCfg::level>{};
};

struct NoticeEquipmentCfg : Table<NoticeEquipmentCfg> {
  int32_t id = 0;
  int32_t timeId = 0;
  int32_t level = 0;
  static constexpr const char* Path = "cfg.NoticeEquipmentCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NoticeEquipmentCfg::id, &NoticeEquipmentCfg::timeId,
                        &NoticeEquipmentCfg::level>{};
};

struct NoticeLingshiCfg : Table<NoticeLingshiCfg> {
  int32_t id = 0;
  int32_t timeId = 0;
  int32_t level = 0;
  static constexpr const char* Path = "cfg.NoticeLingshiCfg.oc";
  static constexpr auto fields = engine::FieldList<&NoticeLingshiCfg::id, &NoticeLingshiCfg::timeId,
                                                   &NoticeLingshiCfg::level>{};
};

// The only notice row here that names an item; it has no timeId, so code written for the other
// notice rows cannot be reused on it unchanged.
struct NoticeLudingCfg : Table<NoticeLudingCfg> {
  int32_t id = 0;
  int32_t itemID = 0;
  static constexpr const char* Path = "cfg.NoticeLudingCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NoticeLudingCfg::id, &NoticeLudingCfg::itemID>{};
};

struct NoticeRankCfg : Table<NoticeRankCfg> {
  int32_t id = 0;
  int32_t timeId = 0;
  // Stands where level stands in the similar rows. The type is the same, so only the name shows
  // that the third number is a time.
  int32_t minTime = 0;
  static constexpr const char* Path = "cfg.NoticeRankCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NoticeRankCfg::id, &NoticeRankCfg::timeId, &NoticeRankCfg::minTime>{};
};

struct NoticeShenZhuangCfg : Table<NoticeShenZhuangCfg> {
  int32_t id = 0;
  int32_t timeId = 0;
  int32_t level = 0;
  static constexpr const char* Path = "cfg.NoticeShenZhuangCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NoticeShenZhuangCfg::id, &NoticeShenZhuangCfg::timeId,
                        &NoticeShenZhuangCfg::level>{};
};

struct NoticeWuxueCfg : Table<NoticeWuxueCfg> {
  int32_t id = 0;
  int32_t timeId = 0;
  // Takes the third place as level does elsewhere, but is a grade, so the two must not be compared
  // with each other.
  int32_t grade = 0;
  static constexpr const char* Path = "cfg.NoticeWuxueCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&NoticeWuxueCfg::id, &NoticeWuxueCfg::timeId, &NoticeWuxueCfg::grade>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Text, CFG_EXTERN_TABLE)

}  // namespace cfg
