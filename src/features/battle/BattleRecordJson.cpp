// A minimal stand-in of the record files, written with the records panel so that it builds and
// its tests read real files; the recorder's own implementation replaces this file whole.
#include "features/battle/BattleRecordJson.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/FileSystem.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace battle {

std::string BattleRecordJson::ToJson() const {
  // These keys are the contract with FromJson. A key renamed here alone reads back as its default,
  // or makes the whole file invalid if it is one of the two that FromJson requires.
  engine::Json::Value v = {{"BattleTimesOfPlayLife", BattleTimesOfPlayLife},
                           {"IsPk", IsPk},
                           {"BattleCfgId", BattleCfgId},
                           {"RecordName", RecordName},
                           {"RecordNameTTS", RecordNameTTS},
                           {"OurTeamLeaderName", OurTeamLeaderName},
                           {"OurTeamLeaderPinYin", OurTeamLeaderPinYin},
                           {"EnemyTeamLeaderName", EnemyTeamLeaderName},
                           {"EnemyTeamLeaderPinYin", EnemyTeamLeaderPinYin},
                           {"Time", Time},
                           {"IsWin", IsWin},
                           {"RoundNumber", RoundNumber},
                           {"RoundListTxt", RoundListTxt},
                           {"RoundListTTS", RoundListTTS}};
  return engine::Json::Dump(v);
}

std::optional<BattleRecordJson> BattleRecordJson::FromJson(const std::string& text) {
  std::optional<engine::Json::Value> v = engine::Json::Parse(text);
  if (!v || !v->is_object()) return std::nullopt;
  // Only the number and the kind are required: at() throws when they are missing and the catch
  // turns that into no record. The other members fall back to defaults, so a text with just number
  // 7 and IsPk true gives record 7 with no rounds.
  try {
    BattleRecordJson r;
    r.BattleTimesOfPlayLife = v->at("BattleTimesOfPlayLife").get<std::int32_t>();
    r.IsPk = v->at("IsPk").get<bool>();
    r.BattleCfgId = v->value("BattleCfgId", 0);
    r.RecordName = v->value("RecordName", std::string());
    r.RecordNameTTS = v->value("RecordNameTTS", std::string());
    r.OurTeamLeaderName = v->value("OurTeamLeaderName", std::string());
    r.OurTeamLeaderPinYin = v->value("OurTeamLeaderPinYin", std::string());
    r.EnemyTeamLeaderName = v->value("EnemyTeamLeaderName", std::string());
    r.EnemyTeamLeaderPinYin = v->value("EnemyTeamLeaderPinYin", std::string());
    r.Time = v->value("Time", std::int64_t{0});
    r.IsWin = v->value("IsWin", false);
    r.RoundNumber = v->value("RoundNumber", 0);
    r.RoundListTxt = v->value("RoundListTxt", std::vector<std::string>());
    r.RoundListTTS = v->value("RoundListTTS", std::vector<std::string>());
    // Round i is shown from one list and spoken from the other, so 5 shown lines with 4 spoken
    // ones reject the record.
    if (r.RoundListTxt.size() != r.RoundListTTS.size()) return std::nullopt;
    return r;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::filesystem::path> LoadBattleRecordJson::CreatBattleRecordJsonFolder(
    std::int64_t roleId) {
  // Role 42 gets BattleRecord/BattleRecord_42 under the data path. An empty path means there is no
  // place to store, and nothing is created.
  const std::filesystem::path folder =
      engine::FileSystem::DataPath("BattleRecord/BattleRecord_" + std::to_string(roleId));
  if (folder.empty()) return std::nullopt;
  // With an error code the call reports a failure instead of throwing. A folder that already
  // exists is not an error, so this serves for reading as well as for saving.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    engine::Log::Error("[LoadBattleRecordJson.CreatBattleRecordJsonFolder]" + ec.message());
    return std::nullopt;
  }
  return folder;
}

std::vector<BattleRecordJson> LoadBattleRecordJson::LoadJsonFromFile(
    const std::filesystem::path& folder, bool isPk) {
  std::vector<BattleRecordJson> out;
  std::error_code ec;
  // The error code makes a folder that cannot be opened yield no entries, so the result is then
  // empty. Directory order is unspecified; a caller that needs the newest first must sort.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::optional<BattleRecordJson> r = BattleRecordJson::FromJson(text.str());
    // A file that does not parse as a record is skipped without a log line, and the others still
    // load.
    if (r && r->IsPk == isPk) out.push_back(std::move(*r));
  }
  return out;
}

bool LoadBattleRecordJson::DeleteRecord(const std::string& fileNameWithSuffix,
                                        const std::filesystem::path& folder) {
  std::error_code ec;
  // filename() drops any directories in the given name, so "x/3.json" removes 3.json in this
  // folder. The result is false both when there was no such file and when removing it failed.
  return std::filesystem::remove(folder / std::filesystem::path(fileNameWithSuffix).filename(), ec);
}

bool LoadBattleRecordJson::SaveOneRecord(std::int64_t /*roleId*/, BattleRecordJson& recordJson,
                                         const std::filesystem::path& folder) {
  // Both kinds share one folder and the number is the file name, so the highest is sought over
  // both. With records 1 and 4 of one kind and 5 of the other, the new one becomes 6.json; an
  // empty folder starts at 1.
  int highest = 0;
  for (bool kind : {true, false})
    for (const BattleRecordJson& r : LoadJsonFromFile(folder, kind))
      highest = std::max(highest, r.BattleTimesOfPlayLife);
  recordJson.BattleTimesOfPlayLife = highest + 1;
  std::ofstream out(folder / (std::to_string(recordJson.BattleTimesOfPlayLife) + ".json"),
                    std::ios::binary);
  out << recordJson.ToJson();
  return static_cast<bool>(out);
}

}  // namespace battle
