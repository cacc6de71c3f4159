#pragma once
// BattleTypeTable: what the client knows of each battle type (battle::msg::BattleType): whether
// its battles are recorded, whether they are player against player, and what names the kind
// of battle: an activity (cfg::ActivityType) or a text id. Task battles of the chapter kind are
// named by the activity their battle id belongs to.

#include <cstdint>
#include <string>

namespace battle {

struct BattleKindName {
  int activity = 0;  // cfg::ActivityType, 0 when a text or nothing names it
  int textId = 0;    // a text id, 0 when an activity or nothing names it
  bool operator==(const BattleKindName&) const = default;
};

class BattleTypeTable {
 public:
  static constexpr int TTS_BATTLE_TYPE_ZHUXIAN = 1490;
  static constexpr int TTS_BATTLE_TYPE_FRIEND = 1491;
  static constexpr int TTS_BATTLE_TYPE_BAOXIANG = 1492;
  static constexpr int TTS_BATTLE_TYPE_MINE = 1493;
  static constexpr int TTS_BATTLE_TYPE_FESTIVAL_BOSS = 1494;

  static bool BattleTypeIsPk(int battleType);
  static bool getBattleTypeIsRecord(int battleType);
  // The activity of a chapter battle by its battle id (KaiZongDaDian outside the known ranges).
  static int ChapterActivity(int battleCfgId);
  // What names the battle kind; a task battle asks cfg.BattleCfg whether it is a chapter one.
  static BattleKindName KindName(int battleType, int battleCfgId);
  // The name itself, spoken (isTTS) or shown; empty for a kind without a name.
  static std::string getBattleType(int battleType, int battleCfgId, bool isTTS);
};

}  // namespace battle
