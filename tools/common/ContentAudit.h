// ContentAudit: five cross-checks of a content package's tables and map objects, for content
// authors (tools/audit prints them):
//
//   - useless audios: audio-table entries that nothing plays: no table field, no constant, no
//     sound marker in any text and no audio component of a map object names them;
//   - useless spots: spots nothing needs (no task begins there, no end condition and no spot
//     teleporter points at them) that have no sound, no interaction and no hint;
//   - pure audio spots: the same, but with sounds allowed;
//   - task spots with the last sound spot of their map, and the distance between the two;
//   - NPCs in the table but in no map, and NPCs placed in a map but missing from the table.
//
// What counts as a sound in use is read from the code's own declarations, not from a copy of
// them: every table field whose name says it holds an audio id (IsAudioField) in every table the
// catalog declares, every audio constant of cfg::Consts (Slots), every "#id#" sound marker in
// any text of a table or constant, the fixed ids the speech front end plays by number, and the
// audio components of every map object.
//
// A map object is the JSON object tree (the layout format of engine/ui/Layout.h) of the asset
// that the map's `resource` names inside its bundle; its components are read from the tree as
// written ("AudioZone", "Audio2DZone", "AudioContainer", "NpcContainer"), active objects and
// enabled components only. A map whose object cannot be read is skipped with a line in the
// report's notes; the other maps are still checked.
//
// Main thread only (the tables are global).
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

class ContentAudit {
 public:
  // The fixed audio ids 2501..2528 that are played by number rather than through a table.
  static constexpr int kFixedAudioFirst = 2501;
  static constexpr int kFixedAudioLast = 2528;

  // What the map objects of a package hold.
  struct MapObjects {
    std::set<int> audioIds;                 // of active audio zones, 2D zones and containers
    std::vector<std::pair<int, int>> npcs;  // (NPC id, map id) of active NPC containers
    std::vector<std::string> notes;         // maps that could not be read
  };

  // Points the file system at the package and loads every table file of its "res/cfg" folder
  // that this build declares. Returns one line per file that is missing or failed to load.
  static std::vector<std::string> LoadPackage(const std::filesystem::path& package);

  // The audio id of a sound-marker text: every "#" and "," removed, the rest read as a decimal
  // integer; std::invalid_argument when anything else is left (or nothing).
  static int GetAudioCfgId2String(std::string_view str);
  // Every "#digits#" marker in a text, in order.
  static std::vector<int> MarkerIds(std::string_view text);
  // A table field that holds audio ids: its name mentions "audio" (in any case) and it is not
  // a position, type, time or trail of one.
  static bool IsAudioField(std::string_view name);

  // Audio ids named by the rows of every loaded table (fields and markers; the audio table's
  // own rows aside), read from the package's table files.
  static std::set<int> AudioIdsOfTables(const std::filesystem::path& package);
  // Audio ids held by the constants (audio fields and markers in texts).
  static std::set<int> AudioIdsOfConsts();
  static MapObjects ReadMapObjects(const std::filesystem::path& package);

  // The five reports, each one text as the tools print it.
  static std::string GetNotUseAudioCfgId(const std::filesystem::path& package);
  static std::string GetNoUseSpotCfgId();
  static std::string GetPureSpotCfgId();
  static std::string GetGuideTaskPairSpot();
  static std::string GetNotMatchNpcs(const std::filesystem::path& package);
};

}  // namespace tools
