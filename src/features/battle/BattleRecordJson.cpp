#include "features/battle/BattleRecordJson.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/FileSystem.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace battle {

namespace {

using engine::FileSystem;
using engine::Json;

constexpr std::string_view kJson = ".json";
constexpr std::string_view kMeta = ".json.meta";
constexpr const char* kLoad = "[LoadBattleRecordJson.LoadJsonFromFile]";

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The name with every ".json" taken out.
std::string WithoutJson(std::string name) {
  for (auto at = name.find(kJson); at != std::string::npos; at = name.find(kJson))
    name.erase(at, kJson.size());
  return name;
}

// A decimal 32-bit integer, the whole text (an optional minus sign, then digits).
std::optional<std::int32_t> ReadNumber(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

void DeleteFile(const std::filesystem::path& file) {
  // FileSystem logs a failure; the file then stays and is met again at the next read.
  FileSystem::Delete(file);
}

}  // namespace

// --- The record's text -------------------------------------------------------------------------

std::string BattleRecordJson::ToJson() const {
  // An ordered object keeps the members in the order they are set: the file's order.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["BattleTimesOfPlayLife"] = BattleTimesOfPlayLife;
  j["IsPk"] = IsPk;
  j["BattleCfgId"] = BattleCfgId;
  j["RecordName"] = RecordName;
  j["RecordNameTTS"] = RecordNameTTS;
  j["OurTeamLeaderName"] = OurTeamLeaderName;
  j["OurTeamLeaderPinYin"] = OurTeamLeaderPinYin;
  j["EnemyTeamLeaderName"] = EnemyTeamLeaderName;
  j["EnemyTeamLeaderPinYin"] = EnemyTeamLeaderPinYin;
  j["Time"] = Time;
  j["IsWin"] = IsWin;
  j["RoundNumber"] = RoundNumber;
  j["RoundListTxt"] = RoundListTxt;
  j["RoundListTTS"] = RoundListTTS;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<BattleRecordJson> BattleRecordJson::FromJson(const std::string& text) {
  std::string error;
  std::optional<Json::Value> parsed = Json::Parse(text, &error);
  if (!parsed) {
    engine::Log::Error("[BattleRecordJson.FromJson]" + error);
    return std::nullopt;
  }
  const Json::Value& j = *parsed;
  if (!j.is_object()) {
    engine::Log::Error("[BattleRecordJson.FromJson]not a JSON object");
    return std::nullopt;
  }
  // By name: unknown members are passed over, a missing or mistyped one keeps its default.
  BattleRecordJson r;
  r.BattleTimesOfPlayLife = Json::Get<std::int32_t>(j, "BattleTimesOfPlayLife");
  r.IsPk = Json::Get<bool>(j, "IsPk");
  r.BattleCfgId = Json::Get<std::int32_t>(j, "BattleCfgId");
  r.RecordName = Json::Get<std::string>(j, "RecordName");
  r.RecordNameTTS = Json::Get<std::string>(j, "RecordNameTTS");
  r.OurTeamLeaderName = Json::Get<std::string>(j, "OurTeamLeaderName");
  r.OurTeamLeaderPinYin = Json::Get<std::string>(j, "OurTeamLeaderPinYin");
  r.EnemyTeamLeaderName = Json::Get<std::string>(j, "EnemyTeamLeaderName");
  r.EnemyTeamLeaderPinYin = Json::Get<std::string>(j, "EnemyTeamLeaderPinYin");
  r.Time = Json::Get<std::int64_t>(j, "Time");
  r.IsWin = Json::Get<bool>(j, "IsWin");
  r.RoundNumber = Json::Get<std::int32_t>(j, "RoundNumber");
  r.RoundListTxt = Json::Get<std::vector<std::string>>(j, "RoundListTxt");
  r.RoundListTTS = Json::Get<std::vector<std::string>>(j, "RoundListTTS");
  return r;
}

// --- The role's folder ---------------------------------------------------------------------------

std::optional<std::filesystem::path> LoadBattleRecordJson::CreatBattleRecordJsonFolder(
    std::int64_t roleId) {
  const std::filesystem::path& data = FileSystem::DataDir();
  if (data.empty()) {
    // Without a data folder the records would land in the working folder.
    engine::Log::Error("[LoadBattleRecordJson.CreatBattleRecordJsonFolder]no data folder");
    return std::nullopt;
  }
  const std::filesystem::path root = data / "BattleRecord";
  const std::string name = "BattleRecord_" + std::to_string(roleId);
  FileSystem::MakeDirs(root);
  FileSystem::MakeDirs(root / name);
  for (const FileSystem::DirEntry& e : FileSystem::ListDir(root))
    if (e.isDirectory && e.name == name) return root / name;
  return std::nullopt;
}

std::vector<BattleRecordJson> LoadBattleRecordJson::LoadJsonFromFile(
    const std::filesystem::path& folder, bool isPk) {
  std::vector<BattleRecordJson> list;
  if (!FileSystem::IsDirectory(folder)) return list;
  for (const FileSystem::DirEntry& e : FileSystem::ListDir(folder)) {
    if (e.isDirectory) continue;  // only files are records; a folder is never deleted here
    const std::filesystem::path file = folder / e.name;
    if (EndsWith(e.name, kMeta)) continue;
    if (!EndsWith(e.name, kJson)) {
      engine::Log::Error(kLoad + e.name + " is not a record file,had delete!");
      DeleteFile(file);
      continue;
    }
    if (!ReadNumber(WithoutJson(e.name))) {
      engine::Log::Error(kLoad + e.name + " is not a decimal 32-bit integer");
      engine::Log::Error(kLoad + e.name + " file name is not a number,had delete!");
      DeleteFile(file);
      continue;
    }
    std::string error;
    std::optional<std::string> text = FileSystem::ReadText(file, &error);
    if (!text) {
      // A file that cannot be read now may be read later: it is kept, only left out.
      engine::Log::Error(kLoad + e.name + " cannot be read, kept: " + error);
      continue;
    }
    std::optional<BattleRecordJson> record = BattleRecordJson::FromJson(*text);
    if (!record) {
      engine::Log::Error(kLoad + e.name + " record file is damaged,had delete!");
      DeleteFile(file);
      continue;
    }
    if (e.name != std::to_string(record->BattleTimesOfPlayLife) + std::string(kJson)) {
      engine::Log::Error(kLoad + e.name + " != this json.BattleTimesOfPlayLife,had delete!");
      DeleteFile(file);
      continue;
    }
    if (record->IsPk == isPk) list.push_back(std::move(*record));
  }
  return list;
}

bool LoadBattleRecordJson::DeleteRecord(const std::string& fileNameWithSuffix,
                                        const std::filesystem::path& folder) {
  if (!FileSystem::IsDirectory(folder)) return false;
  // Looked up among the folder's own files, so no name can reach outside it.
  for (const FileSystem::DirEntry& e : FileSystem::ListDir(folder)) {
    if (!e.isDirectory && e.name == fileNameWithSuffix) return FileSystem::Delete(folder / e.name);
  }
  engine::Log::Error("[LoadBattleRecordJson.DeleteRecord] There is no name for fileName");
  return false;
}

BattleRecordJson LoadBattleRecordJson::getBattleRecordJsonPlayerLifeTime(
    const std::vector<BattleRecordJson>& battleRecordJsons, bool isMax) {
  BattleRecordJson best;
  best.BattleTimesOfPlayLife = isMax ? 0 : std::numeric_limits<std::int32_t>::max();
  for (const BattleRecordJson& r : battleRecordJsons) {
    if (isMax ? r.BattleTimesOfPlayLife > best.BattleTimesOfPlayLife
              : r.BattleTimesOfPlayLife < best.BattleTimesOfPlayLife)
      best = r;
  }
  return best;
}

bool LoadBattleRecordJson::SaveOneRecord(std::int64_t /*roleId*/, BattleRecordJson& recordJson,
                                         const std::filesystem::path& folder) {
  std::vector<BattleRecordJson> pk = LoadJsonFromFile(folder, true);
  std::vector<BattleRecordJson> other = LoadJsonFromFile(folder, false);
  const std::int32_t maxPk = getBattleRecordJsonPlayerLifeTime(pk, true).BattleTimesOfPlayLife;
  const std::int32_t maxOther =
      getBattleRecordJsonPlayerLifeTime(other, true).BattleTimesOfPlayLife;
  const std::int32_t greatest = std::max(maxPk, maxOther);
  if (greatest == std::numeric_limits<std::int32_t>::max()) {
    engine::Log::Error("[LoadBattleRecordJson.SaveOneRecord]no record number left");
    return false;
  }

  // Only the record's own kind is pruned, oldest first, down to room for the new one.
  std::vector<BattleRecordJson>& own = recordJson.IsPk ? pk : other;
  while (own.size() > static_cast<std::size_t>(kMaxRecordsOfAKind - 1)) {
    const std::int32_t least = getBattleRecordJsonPlayerLifeTime(own, false).BattleTimesOfPlayLife;
    if (!DeleteRecord(std::to_string(least) + std::string(kJson), folder)) return false;
    for (auto it = own.begin(); it != own.end(); ++it) {
      if (it->BattleTimesOfPlayLife == least) {
        own.erase(it);
        break;
      }
    }
  }

  recordJson.BattleTimesOfPlayLife = greatest + 1;
  const std::filesystem::path file =
      folder / (std::to_string(recordJson.BattleTimesOfPlayLife) + std::string(kJson));
  return FileSystem::WriteText(file, recordJson.ToJson());
}

}  // namespace battle
