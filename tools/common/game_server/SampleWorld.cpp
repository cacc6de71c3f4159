/*
 * Reads a world folder into the members of SampleWorld and answers which maps a role may enter.
 * Load takes world.json and the map and role tables first, where a failure throws and ends the
 * load, then the optional tables through ReadOptionalTable, where a broken file or row only costs
 * its own rows. The field readers return an empty optional for a value of the wrong kind, which
 * makes the row readers refuse the row. CanEnter, ServiceMap and EntryRefusal all look the map up
 * in `maps`, so they know no map before Load has filled it.
 */
#include "common/game_server/SampleWorld.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/game_server/DeclaredJson.h"
#include "engine/FileSystem.h"
#include "engine/Json.h"

namespace tools {

namespace fs = std::filesystem;
using Json = engine::Json::Value;

namespace {

// Failures are thrown with the file's path in the text: Load turns them into its false result,
// while ReadOptionalTable catches them and goes on with no rows.
Json ReadJsonFile(const fs::path& file) {
  std::string error;
  auto text = engine::FileSystem::ReadText(file, &error);
  if (!text) throw std::runtime_error(file.string() + ": cannot be read");
  auto json = engine::Json::Parse(*text, &error);
  if (!json) throw std::runtime_error(file.string() + ": " + error);
  return *json;
}

// An integer field that fits 32 bits, or fallback when the row lacks it; none when it holds
// something else.
std::optional<std::int32_t> IntField(const Json& row, const char* name, std::int32_t fallback) {
  auto it = row.find(name);
  if (it == row.end() || it->is_null()) return fallback;
  if (!it->is_number_integer()) return std::nullopt;
  // Unsigned values are compared before the signed read below: 18446744073709551615 read as a
  // signed 64-bit number would become -1 and pass the range check.
  if (it->is_number_unsigned() &&
      it->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(v);
}

// A missing or null field reads as 0, so only a present value that is no number, or one no float
// can hold (1e39, say), gives none.
std::optional<float> FloatField(const Json& row, const char* name) {
  auto it = row.find(name);
  if (it == row.end() || it->is_null()) return 0.0f;
  if (!it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

// The rows of an optional table, each read by read (false: the row is left out); a missing or
// broken table gives none. The rows are keyed by their id; a repeated id keeps the later row.
template <class Row, class Read>
std::map<std::int32_t, Row> ReadOptionalTable(const fs::path& file, Read read,
                                              const std::function<void(const std::string&)>& log) {
  // `log` may be an empty function, as it is by default in Load, and calling an empty
  // std::function throws.
  auto say = [&](const std::string& line) {
    if (log) log("[SampleWorld.Load] " + file.filename().string() + ": " + line);
  };
  std::map<std::int32_t, Row> rows;
  if (!fs::exists(file)) {
    say("missing; the world has none of its rows");
    return rows;
  }
  Json table;
  try {
    table = ReadJsonFile(file);
  } catch (const std::exception& e) {
    say(std::string(e.what()) + "; the world has none of its rows");
    return rows;
  }
  if (!table.is_array()) {
    say("not a list of rows; the world has none of its rows");
    return rows;
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Json& json = table[i];
    Row row;
    // `read` must run before the id test, since it fills row.id. A row without an id reads as id 0
    // and so fails that test.
    if (!json.is_object() || !read(json, row) || row.id <= 0) {
      say("row " + std::to_string(i) +
          " has no positive id or a field of the wrong kind; left out");
      continue;
    }
    if (rows.count(row.id) != 0)
      say("id " + std::to_string(row.id) + " is repeated; the later row is kept");
    rows[row.id] = row;
  }
  return rows;
}

bool ReadSpot(const Json& json, SampleWorld::Spot& spot) {
  // Each field is read before any is judged: a missing one counts as 0 and keeps the row, while a
  // single one of the wrong kind refuses the whole row.
  auto id = IntField(json, "id", 0), map = IntField(json, "mapCfgId", 0);
  auto type = IntField(json, "teleporterType", 0), kind = IntField(json, "type", 0);
  auto toSpot = IntField(json, "teleportSpotCfgId", 0),
       toMap = IntField(json, "teleportMapCfgId", 0);
  auto shape = IntField(json, "shape", 0), radius = IntField(json, "radius", 0),
       length = IntField(json, "length", 0), width = IntField(json, "width", 0);
  auto x = FloatField(json, "x"), z = FloatField(json, "z");
  if (!id || !map || !type || !toSpot || !toMap || !x || !z || !shape || !radius || !length ||
      !width || !kind)
    return false;
  // The values go by position, so their order must match the declaration of Spot; two swapped
  // integers would still compile. The local `type` holds the teleporter type, and `kind` the row's
  // own "type", which comes last.
  spot = SampleWorld::Spot{*id,     *map,   *x,    *z,      *shape, *radius,
                           *length, *width, *type, *toSpot, *toMap, *kind};
  return true;
}

// A list of 32-bit integers, empty when the row lacks it; none when it holds something else.
std::optional<std::vector<std::int32_t>> IntListField(const Json& row, const char* name) {
  std::vector<std::int32_t> list;
  auto it = row.find(name);
  if (it == row.end() || it->is_null()) return list;
  if (!it->is_array()) return std::nullopt;
  for (const Json& item : *it) {
    // The value is read in its own signedness before the range check, so a huge unsigned one
    // cannot wrap into range. One unfit item voids the whole list.
    const bool fits =
        item.is_number_unsigned()
            ? std::in_range<std::int32_t>(item.get<std::uint64_t>())
            : item.is_number_integer() && std::in_range<std::int32_t>(item.get<std::int64_t>());
    if (!fits) return std::nullopt;
    list.push_back(item.get<std::int32_t>());
  }
  return list;
}

bool ReadFunction(const Json& json, SampleWorld::Function& function) {
  auto id = IntField(json, "function", 0);
  auto male = IntListField(json, "listForcedGuideMale");
  auto female = IntListField(json, "listForcedGuideFemale");
  if (!id || !male || !female) return false;
  // Level 1 stands until Load applies "functionLevels"; the battle id, not given here, keeps its
  // default of 0.
  function = SampleWorld::Function{*id, 1, *male, *female};
  return true;
}

bool ReadNpc(const Json& json, SampleWorld::Npc& npc) {
  auto id = IntField(json, "id", 0), map = IntField(json, "mapCfgId", 0);
  if (!id || !map) return false;
  npc = SampleWorld::Npc{*id, *map};
  return true;
}

}  // namespace

// The members are filled in place as the files are read, so a load that returns false may leave
// some of them new and others as they were.
bool SampleWorld::Load(const fs::path& dir, std::string* error,
                       const std::function<void(const std::string&)>& log) {
  try {
    Json world = ReadJsonFile(dir / "world.json");
    serverId = world.value("serverId", 1);
    selectRoleType = world.value("selectRoleType", false);
    firstMap = world.at("firstMap").get<std::int32_t>();
    // Reset first, so that a second Load keeps no value of the earlier world for a field the new
    // "newRole" does not name.
    newRole = {};
    if (world.contains("newRole")) declared::ReadFields(world["newRole"], newRole, "newRole");
    maps.clear();
    for (const Json& row : ReadJsonFile(dir / "tables" / "MapCfg.json")) {
      Map m;
      m.id = row.at("id").get<std::int32_t>();
      m.name = row.value("name", std::string());
      m.type = row.value("type", 0);
      m.mainMap = row.value("ifMainMap", false);
      m.accessLevel = row.value("accessLevel", 0);
      m.bornX = row.value("bornX", 0.0f);
      m.bornZ = row.value("bornZ", 0.0f);
      maps[m.id] = m;
    }
    roleGenders.clear();
    for (const Json& row : ReadJsonFile(dir / "tables" / "RoleCfg.json"))
      roleGenders[row.at("id").get<std::int32_t>()] = row.value("gender", 0);
    // This has to follow the map table, because CanEnter searches `maps`. The throw ends in the
    // catch below like any broken file.
    if (!CanEnter(firstMap))
      throw std::runtime_error("the first map " + std::to_string(firstMap) +
                               " is not a map a role can stand on");
    // A starting level of 0 or less, such as -3, becomes 1.
    if (newRole.level < 1) newRole.level = 1;
    spots = ReadOptionalTable<Spot>(dir / "tables" / "SpotCfg.json", &ReadSpot, log);
    npcs = ReadOptionalTable<Npc>(dir / "tables" / "NpcCfg.json", &ReadNpc, log);
    functions =
        ReadOptionalTable<Function>(dir / "tables" / "FunctionCfg.json", &ReadFunction, log);
    std::map<std::int32_t, std::int32_t> levels;
    if (world.contains("functionLevels"))
      declared::FromJson(world["functionLevels"], levels, "functionLevels");
    std::map<std::int32_t, std::int32_t> battles;
    if (world.contains("functionBattles"))
      declared::FromJson(world["functionBattles"], battles, "functionBattles");
    // The rules are joined to the rows by function id. With levels 7 -> 10 and 9 -> 3 and only
    // function 7 in the table, function 7 opens at level 10 and the entry for 9 has no effect.
    for (auto& [id, function] : functions) {
      auto level = levels.find(id);
      if (level != levels.end()) function.openLevel = level->second;
      auto battle = battles.find(id);
      if (battle != battles.end()) function.openBattleCfgId = battle->second;
    }
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

// Service maps pass here as well; EntryRefusal is what turns them away.
bool SampleWorld::CanEnter(std::int32_t mapCfgId) const {
  auto it = maps.find(mapCfgId);
  return it != maps.end() && it->second.type != 1 && it->second.type != 2;
}

bool SampleWorld::ServiceMap(std::int32_t mapCfgId) const {
  auto it = maps.find(mapCfgId);
  return it != maps.end() &&
         (it->second.type == 3 || it->second.type == 8 || it->second.type == 11 ||
          it->second.type == 12 || it->second.type == 13 || it->second.type == 14 ||
          it->second.type == 15);
}

// The unknown map is ruled out first because the later checks read through the iterator. The first
// reason found wins: a type 3 map with access level 20 refuses a level 5 role as a service map,
// not for its level. A level equal to the access level is enough.
std::string SampleWorld::EntryRefusal(std::int32_t mapCfgId, std::int32_t level) const {
  auto it = maps.find(mapCfgId);
  if (it == maps.end()) return "map " + std::to_string(mapCfgId) + " does not exist";
  if (!CanEnter(mapCfgId)) return "map " + std::to_string(mapCfgId) + " is a battle or plot map";
  if (ServiceMap(mapCfgId))
    return "map " + std::to_string(mapCfgId) + " is entered through its service only";
  if (level < it->second.accessLevel)
    return "map " + std::to_string(mapCfgId) + " asks for level " +
           std::to_string(it->second.accessLevel) + ", the role has " + std::to_string(level);
  return {};
}

}  // namespace tools
