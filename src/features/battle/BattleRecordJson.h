#pragma once
// BattleRecordJson: one battle's narrative record as it is stored, one compact JSON object per
// file N.json in the role's record folder (data directory + "/BattleRecord/BattleRecord_" +
// role id), members in declaration order; LoadBattleRecordJson: the folder's operations
// (creating it, reading the records of one kind, deleting one, saving a new one with its
// number and the pruning of the oldest of its kind beyond 30).
//
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace battle {

struct BattleRecordJson {
  std::int32_t BattleTimesOfPlayLife = 0;  // the record's number, also its file name
  bool IsPk = false;
  std::int32_t BattleCfgId = 0;
  std::string RecordName;
  std::string RecordNameTTS;
  std::string OurTeamLeaderName;
  std::string OurTeamLeaderPinYin;
  std::string EnemyTeamLeaderName;
  std::string EnemyTeamLeaderPinYin;
  // Seconds since 1970 in UTC plus 28800; 64-bit so that it does not overflow in 2038.
  std::int64_t Time = 0;
  bool IsWin = false;
  std::int32_t RoundNumber = 0;
  std::vector<std::string> RoundListTxt;
  std::vector<std::string> RoundListTTS;

  // The compact JSON text of the record.
  std::string ToJson() const;
  // The record of a JSON text; none when the text is not a record.
  static std::optional<BattleRecordJson> FromJson(const std::string& text);
};

// Newest first: the greater number first; equal numbers compare equal.
struct BattleRecordJsonComparer {
  bool operator()(const BattleRecordJson& x, const BattleRecordJson& y) const {
    return x.BattleTimesOfPlayLife > y.BattleTimesOfPlayLife;
  }
};

class LoadBattleRecordJson {
 public:
  static constexpr int kMaxRecordsOfAKind = 30;

  // The role's folder, made when missing; none when it cannot be made.
  static std::optional<std::filesystem::path> CreatBattleRecordJsonFolder(std::int64_t roleId);
  // The valid records of one kind, in listing order.
  static std::vector<BattleRecordJson> LoadJsonFromFile(const std::filesystem::path& folder,
                                                        bool isPk);
  static bool DeleteRecord(const std::string& fileNameWithSuffix,
                           const std::filesystem::path& folder);
  // Numbers the record, prunes the oldest of its kind and writes it; true when written.
  static bool SaveOneRecord(std::int64_t roleId, BattleRecordJson& recordJson,
                            const std::filesystem::path& folder);
  // The record with the greatest number (isMax; a new record numbered 0 when none is above 0)
  // or the least (a new record numbered 2147483647 when none is below); the first of equal
  // ones wins.
  static BattleRecordJson getBattleRecordJsonPlayerLifeTime(
      const std::vector<BattleRecordJson>& battleRecordJsons, bool isMax);
};

}  // namespace battle
