#include "common/ContentAudit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "common/TableJson.h"
#include "config/CfgManager.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TableCatalog.h"
#include "config/TaskTables.h"
#include "config/TextTables.h"
#include "engine/FileSystem.h"
#include "engine/ResourceBundle.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

void AddId(std::set<int>& ids, std::int64_t id) {
  if (id > 0 && id <= INT32_MAX) ids.insert(static_cast<int>(id));
}

// Every audio id in a decoded row value: integer fields (and integer lists) with an audio name,
// markers in every text, and the same inside nested records and lists.
void CollectValue(std::set<int>& ids, const std::string& name, const TableJson::Json& v) {
  if (v.is_number_integer()) {
    if (ContentAudit::IsAudioField(name)) AddId(ids, v.get<std::int64_t>());
  } else if (v.is_string()) {
    for (int id : ContentAudit::MarkerIds(v.get<std::string>())) AddId(ids, id);
  } else if (v.is_array()) {
    for (const auto& e : v) CollectValue(ids, name, e);
  } else if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) CollectValue(ids, it.key(), it.value());
  }
}

bool TableFileExists(const std::string& fileName) {
  const fs::path file = engine::FileSystem::ResolveOrPackaged("res/cfg/" + fileName);
  std::error_code ec;
  return !file.empty() && fs::is_regular_file(file, ec);
}

// The object tree of one map, or nothing with the reason.
std::optional<nlohmann::json> ReadMapTree(const std::string& resource, std::string& why) {
  if (resource.empty()) {
    why = "has no resource";
    return std::nullopt;
  }
  std::string bundlePath = resource;
  std::string asset;
  if (auto address = engine::ResourceBundle::SplitAddress(resource)) {
    bundlePath = address->bundlePath;
    asset = address->assetName;
  }
  const fs::path file = engine::FileSystem::ResolveOrPackaged(bundlePath);
  std::string error;
  // A scene file (res/scene/<name>.json) is the tree itself.
  if (asset.empty() && fs::path(bundlePath).extension() == ".json") {
    auto text = file.empty() ? std::nullopt : engine::FileSystem::ReadText(file, &error);
    if (!text) {
      why = bundlePath + " cannot be read" + (error.empty() ? "" : ": " + error);
      return std::nullopt;
    }
    try {
      return nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
      why = bundlePath + " is not JSON: " + e.what();
      return std::nullopt;
    }
  }
  auto bundle = file.empty() ? nullptr : engine::ResourceBundle::Open(file, &error);
  if (!bundle) {
    why = bundlePath + " cannot be opened" + (error.empty() ? "" : ": " + error);
    return std::nullopt;
  }
  if (asset.empty()) {
    const auto names = bundle->AssetNames();
    if (names.size() == 1)
      asset = names.front();
    else
      asset = fs::path(bundlePath).stem().string();
  }
  auto text = bundle->ReadAssetText(asset, &error);
  if (!text) {
    why = "asset " + asset + " of " + bundlePath + " cannot be read" +
          (error.empty() ? "" : ": " + error);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(*text);
  } catch (const std::exception& e) {
    why = "asset " + asset + " of " + bundlePath + " is not JSON: " + e.what();
    return std::nullopt;
  }
}

int IntField(const nlohmann::json& c, const char* name) {
  auto it = c.find(name);
  return it != c.end() && it->is_number_integer() ? it->get<int>() : 0;
}

void WalkMapNode(const nlohmann::json& node, int mapId, ContentAudit::MapObjects& out) {
  if (!node.is_object()) return;
  if (auto a = node.find("active"); a != node.end() && a->is_boolean() && !a->get<bool>()) return;
  if (auto cs = node.find("components"); cs != node.end() && cs->is_array()) {
    for (const auto& c : *cs) {
      if (!c.is_object()) continue;
      if (auto e = c.find("enabled"); e != c.end() && e->is_boolean() && !e->get<bool>()) continue;
      const std::string type = c.value("type", std::string());
      if (type == "AudioZone") {
        AddId(out.audioIds, IntField(c, "musicId"));
        AddId(out.audioIds, IntField(c, "ambienceId"));
      } else if (type == "Audio2DZone") {
        AddId(out.audioIds, IntField(c, "attachAudioCfgId"));
      } else if (type == "AudioContainer") {
        AddId(out.audioIds, IntField(c, "attachedAudioCfgId"));
      } else if (type == "NpcContainer") {
        const int npc = IntField(c, "attachedNpcCfgId");
        if (npc > 0) out.npcs.emplace_back(npc, mapId);
      }
      // Any other sound a component names.
      for (auto it = c.begin(); it != c.end(); ++it)
        if (it->is_number_integer() && ContentAudit::IsAudioField(it.key()))
          AddId(out.audioIds, it->get<std::int64_t>());
    }
  }
  if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
    for (const auto& child : *ch) WalkMapNode(child, mapId, out);
}

// The rows of a table in file order (none before a load).
template <class Row>
std::vector<const Row*> Rows() {
  std::vector<const Row*> out;
  if (const auto* list = Row::GetAllList())
    for (const auto& row : *list) out.push_back(row.get());
  return out;
}

std::string SpotReport(bool pureAudio) {
  std::vector<int> candidates;
  std::set<int> teleportTargets;
  for (const cfg::SpotCfg* s : Rows<cfg::SpotCfg>()) {
    candidates.push_back(s->id);
    if (s->type == cfg::SpotType::Teleport && s->teleporterType == cfg::TeleporterType::Spot)
      teleportTargets.insert(s->teleportSpotCfgId);
  }
  std::set<int> needed = teleportTargets;
  for (const cfg::TaskCfg* t : Rows<cfg::TaskCfg>()) needed.insert(t->beginSpotCfgId);
  for (const cfg::EndConditionCfg* e : Rows<cfg::EndConditionCfg>()) needed.insert(e->spotCfgId);

  std::vector<int> found;
  std::set<int> seen;
  for (int id : candidates) {
    if (needed.count(id) || !seen.insert(id).second) continue;
    const cfg::SpotCfg* s = cfg::SpotCfg::Get(id);
    if (s == nullptr) continue;
    if (s->type != cfg::SpotType::Normal && s->type != cfg::SpotType::Task) continue;
    if (!s->interact.empty() || !s->hint.empty()) continue;
    if (!pureAudio && !s->listAudio.empty()) continue;
    found.push_back(id);
  }
  std::ostringstream out;
  out << (pureAudio ? "pure audio spot : \n" : "useless spot : \n");
  for (int id : found) out << id << "\n";
  out << (pureAudio ? "pure audio spot num : " : "useless spot num : ") << found.size();
  return out.str();
}

}  // namespace

std::vector<std::string> ContentAudit::LoadPackage(const fs::path& package) {
  engine::FileSystem::SetPackageDir(package);
  engine::FileSystem::SetDataDir(package);
  cfg::CfgManager::Registry present;
  for (auto& entry : cfg::CfgManager::GetAll())
    if (TableFileExists(entry.name)) present.push_back(std::move(entry));
  const auto report = cfg::CfgManager::LoadFiles(present);
  std::vector<std::string> notes;
  notes.push_back(std::to_string(present.size()) + " of " + std::to_string(report.built) +
                  " table files present");
  for (const std::string& name : report.failed) notes.push_back(name + " failed to load");
  return notes;
}

int ContentAudit::GetAudioCfgId2String(std::string_view str) {
  std::string digits;
  for (char c : str)
    if (c != '#' && c != ',') digits += c;
  if (digits.empty() || digits.size() > 10 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw std::invalid_argument("not a sound marker: " + std::string(str));
  const long long v = std::stoll(digits);
  if (v > INT32_MAX) throw std::invalid_argument("not a sound marker: " + std::string(str));
  return static_cast<int>(v);
}

std::vector<int> ContentAudit::MarkerIds(std::string_view text) {
  std::vector<int> ids;
  std::size_t pos = 0;
  while ((pos = text.find('#', pos)) != std::string_view::npos) {
    std::size_t end = pos + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end < text.size() && text[end] == '#' && end > pos + 1) {
      try {
        ids.push_back(GetAudioCfgId2String(text.substr(pos, end - pos + 1)));
      } catch (const std::invalid_argument&) {
        // too long for an id: not a marker
      }
      pos = end + 1;
    } else {
      pos = end;
    }
  }
  return ids;
}

bool ContentAudit::IsAudioField(std::string_view name) {
  const std::string n = Lower(name);
  if (n.find("audio") == std::string::npos) return false;
  for (const char* notAnId : {"pos", "type", "time", "trailid", "radius"})
    if (EndsWith(n, notAnId)) return false;
  return true;
}

std::set<int> ContentAudit::AudioIdsOfTables(const fs::path& package) {
  engine::FileSystem::SetPackageDir(package);
  cfg::CfgManager::Loaders();  // every declared table is in the catalog afterwards
  std::set<int> ids;
  for (const cfg::TableInfo* table : cfg::TableCatalog::Instance().All()) {
    if (!table->rows) continue;  // the constants are read through their slots
    // The audio table's own rows define sounds rather than use them.
    if (table->className == "AudioCfg" || table->className == "AudioTypeCfg") continue;
    if (!TableFileExists(table->path)) continue;
    const auto file = engine::FileSystem::ResolveOrPackaged("res/cfg/" + table->path);
    auto bytes = engine::FileSystem::ReadBytes(file);
    if (!bytes) continue;
    try {
      const TableJson::Json rows = TableJson::Decode(*table, *bytes);
      CollectValue(ids, "", rows);
    } catch (const std::exception&) {
      // LoadPackage has reported the file; its rows are not trusted.
    }
  }
  return ids;
}

std::set<int> ContentAudit::AudioIdsOfConsts() {
  std::set<int> ids;
  for (const cfg::Consts::Slot& slot : cfg::Consts::Slots()) {
    if (slot.kind == cfg::FieldKind::Int32 && IsAudioField(slot.name)) {
      AddId(ids, *static_cast<const std::int32_t*>(slot.value));
    } else if (slot.kind == cfg::FieldKind::String) {
      for (int id : MarkerIds(*static_cast<const std::string*>(slot.value))) AddId(ids, id);
    }
  }
  return ids;
}

ContentAudit::MapObjects ContentAudit::ReadMapObjects(const fs::path& package) {
  engine::FileSystem::SetPackageDir(package);
  MapObjects out;
  // One map object at a time: each tree is dropped before the next is read.
  for (const cfg::MapCfg* map : Rows<cfg::MapCfg>()) {
    std::string why;
    auto tree = ReadMapTree(map->resource, why);
    if (!tree) {
      out.notes.push_back("map " + std::to_string(map->id) + " skipped: " + why);
      continue;
    }
    WalkMapNode(*tree, map->id, out);
  }
  return out;
}

std::string ContentAudit::GetNotUseAudioCfgId(const fs::path& package) {
  const MapObjects maps = ReadMapObjects(package);
  std::set<int> left;
  for (const cfg::AudioCfg* a : Rows<cfg::AudioCfg>()) left.insert(a->id);
  std::ostringstream out;
  out << left.size() << "\n";

  auto remove = [&](const std::set<int>& used) {
    for (int id : used) left.erase(id);
  };
  remove(AudioIdsOfTables(package));
  remove(AudioIdsOfConsts());
  for (int id = kFixedAudioFirst; id <= kFixedAudioLast; ++id) left.erase(id);
  remove(maps.audioIds);

  std::set<std::string> usedResources;
  for (const cfg::AudioCfg* a : Rows<cfg::AudioCfg>())
    if (!left.count(a->id)) usedResources.insert(a->resource);

  std::vector<std::string> notes = maps.notes;
  out << "useless audios : \n";
  for (int id : left) {
    const cfg::AudioCfg* a = cfg::AudioCfg::Get(id);
    const std::string& resource = a->resource;
    const std::size_t bar = resource.find('|');
    if (bar == std::string::npos)
      notes.push_back("audio " + std::to_string(id) + " has no asset name in " + resource);
    out << id << "\t" << (bar == std::string::npos ? resource : resource.substr(bar + 1)) << "\t"
        << (usedResources.count(resource) ? "" : "文件可删") << "\n";
  }
  out << "count: " << left.size();
  for (const std::string& n : notes) out << "\nnote: " << n;
  return out.str();
}

std::string ContentAudit::GetNoUseSpotCfgId() {
  return SpotReport(false);
}

std::string ContentAudit::GetPureSpotCfgId() {
  return SpotReport(true);
}

std::string ContentAudit::GetGuideTaskPairSpot() {
  std::vector<const cfg::SpotCfg*> tasks, sounds;
  for (const cfg::SpotCfg* s : Rows<cfg::SpotCfg>()) {
    if (s->type == cfg::SpotType::Task) tasks.push_back(s);
    if (s->type == cfg::SpotType::Normal && !s->listAudio.empty()) sounds.push_back(s);
  }
  std::map<int, const cfg::SpotCfg*> taskById;
  std::map<int, const cfg::SpotCfg*> pair;
  for (const cfg::SpotCfg* t : tasks) {
    taskById[t->id] = t;
    for (const cfg::SpotCfg* s : sounds)
      if (s->mapCfgId == t->mapCfgId) pair[t->id] = s;  // the last one in table order wins
  }
  std::ostringstream out;
  out << "task\t\tguide\t\tdistance:\n";
  for (const auto& [taskId, sound] : pair) {
    const cfg::SpotCfg* t = taskById[taskId];
    const double dx = static_cast<double>(t->x) - sound->x;
    const double dz = static_cast<double>(t->z) - sound->z;
    char distance[64];
    std::snprintf(distance, sizeof distance, "%.1f", std::sqrt(dx * dx + dz * dz));
    out << taskId << "\t\t" << sound->id << "\t\t" << distance << "\n";
  }
  out << "count:" << pair.size();
  return out.str();
}

std::string ContentAudit::GetNotMatchNpcs(const fs::path& package) {
  const MapObjects maps = ReadMapObjects(package);
  std::vector<int> inTable;
  for (const cfg::NpcCfg* n : Rows<cfg::NpcCfg>()) inTable.push_back(n->id);
  std::set<int> inMaps;
  std::vector<int> mapOrder;
  std::map<int, int> lastMap;
  for (const auto& [npc, mapId] : maps.npcs) {
    if (inMaps.insert(npc).second) mapOrder.push_back(npc);
    lastMap[npc] = mapId;  // a later map replaces an earlier one
  }
  std::ostringstream out;
  bool first = true;
  auto section = [&]() -> std::ostringstream& {
    if (!first) out << "\n";
    first = false;
    return out;
  };
  std::vector<int> onlyTable;
  for (int id : inTable)
    if (!inMaps.count(id)) onlyTable.push_back(id);
  if (!onlyTable.empty()) {
    section() << "Npcs in form but not in map:\n";
    for (int id : onlyTable) out << id << "\n";
  }
  std::vector<int> onlyMaps;
  for (int id : mapOrder)
    if (cfg::NpcCfg::Get(id) == nullptr) onlyMaps.push_back(id);
  if (!onlyMaps.empty()) {
    section() << "Npcs in map but not in form:\n";
    for (int id : onlyMaps) out << id << " in map " << lastMap[id] << "\n";
  }
  for (const std::string& n : maps.notes) section() << "note: " << n;
  return out.str();
}

}  // namespace tools
