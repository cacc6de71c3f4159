/*
 * Answers from fixed tables whether a battle type is recorded, whether it counts as PK, and what
 * the battle is called. The type code is the index into one table, and a second table of id ranges
 * refines the name of chapter battles. KindName picks either an activity or a text id, and
 * getBattleType turns that choice into a shown or spoken string. The tables are constant, so the
 * queries share no changing state and need no order of calls.
 */
#include "features/battle/BattleTypeTable.h"

#include <array>

#include "app/Utils.h"
#include "config/ActivityEnums.h"
#include "config/BattleEnums.h"
#include "config/BattleTables.h"
#include "hub/IActivities.h"

namespace battle {

namespace {

using A = cfg::ActivityType;

// A name holds an activity or a text id, with 0 for the unused one; both 0 means unnamed. The rows
// carry no code of their own, so inserting or moving one changes the meaning of every code after
// it.
struct Row {
  bool recorded;
  bool pk;
  BattleKindName name;
};

// By type code 0 to 14; 15 to 22 and unknown codes are neither recorded, nor PK, nor named.
constexpr std::array<Row, 15> kRows = {{
    {false, false, {}},                                                  // Test
    {true, true, {A::MenPaiTiaoZhan, 0}},                                // DataPK
    {true, false, {0, BattleTypeTable::TTS_BATTLE_TYPE_ZHUXIAN}},        // Task
    {true, false, {A::YuZhuLin, 0}},                                     // Grab
    {true, true, {A::LuanDouTang, 0}},                                   // Contest
    {true, true, {A::BangPaiLianSai, 0}},                                // FactionPK
    {false, false, {0, BattleTypeTable::TTS_BATTLE_TYPE_MINE}},          // Mine
    {true, false, {A::MingXiangXiuLian, 0}},                             // Recall
    {true, false, {}},                                                   // Plot
    {true, true, {A::XueZhanDaoDi, 0}},                                  // Bloody
    {true, true, {0, BattleTypeTable::TTS_BATTLE_TYPE_FRIEND}},          // Compete
    {false, false, {0, BattleTypeTable::TTS_BATTLE_TYPE_BAOXIANG}},      // Treasure
    {true, false, {A::JingYingBoss, 0}},                                 // Boss
    {true, true, {A::WenQuan, 0}},                                       // Spring
    {true, false, {0, BattleTypeTable::TTS_BATTLE_TYPE_FESTIVAL_BOSS}},  // TaskBoss
}};

const Row* RowOf(int battleType) {
  // The negative test must come before the cast, which would turn -1 into a huge index. Code 14
  // gives the last row and 15 gives null.
  if (battleType < 0 || battleType >= static_cast<int>(kRows.size())) return nullptr;
  return &kRows[static_cast<std::size_t>(battleType)];
}

struct Range {
  int first, last, activity;
};

// Tested in order; every range is inclusive.
constexpr Range kChapterRanges[] = {
    {11001, 11005, A::YeLangKu},
    {11021, 11025, A::YeLangKu},
    {11041, 11045, A::YeLangKu},
    {11201, 11204, A::JinFuDaZhan},
    {11221, 11224, A::JinFuDaZhan},
    {11241, 11244, A::JinFuDaZhan},
    {170001, 170034, A::ShaMoLvZhou},
    {170101, 170134, A::ShaMoLvZhou},
    {170201, 170234, A::ShaMoLvZhou},
    {180001, 180005, A::JingZhongHuanJing},
    {180011, 180015, A::JingZhongHuanJing},
    {180021, 180025, A::JingZhongHuanJing},
    {181001, 181004, A::FuQiFuBen},
    {181011, 181014, A::FuQiFuBen},
    {181021, 181024, A::FuQiFuBen},
};

}  // namespace

bool BattleTypeTable::BattleTypeIsPk(int battleType) {
  // An unknown type answers false. In the table every PK type is also recorded, but not the
  // reverse: type 4 is both, type 7 is only recorded.
  const Row* row = RowOf(battleType);
  return row != nullptr && row->pk;
}

bool BattleTypeTable::getBattleTypeIsRecord(int battleType) {
  const Row* row = RowOf(battleType);
  return row != nullptr && row->recorded;
}

int BattleTypeTable::ChapterActivity(int battleCfgId) {
  // Id 11003 lies in 11001 to 11005 and gives YeLangKu. Id 11010 falls in the gap before 11021,
  // matches no range and gets the default below.
  for (const Range& r : kChapterRanges)
    if (r.first <= battleCfgId && battleCfgId <= r.last) return r.activity;
  return A::KaiZongDaDian;
}

BattleKindName BattleTypeTable::KindName(int battleType, int battleCfgId) {
  const Row* row = RowOf(battleType);
  if (row == nullptr) return {};
  // Only type 2 looks at the battle's configuration. A chapter battle is named after its activity;
  // a missing row or another kind keeps the general text of the table.
  if (battleType == 2) {
    const cfg::BattleCfg* battle = cfg::BattleCfg::Get(battleCfgId);
    if (battle != nullptr && battle->kind == cfg::BattleKind::Chapter)
      return {ChapterActivity(battleCfgId), 0};
  }
  return row->name;
}

std::string BattleTypeTable::getBattleType(int battleType, int battleCfgId, bool isTTS) {
  const BattleKindName name = KindName(battleType, battleCfgId);
  // The activity is tried first and the text id second. Types with neither, such as 0 and 8, and
  // unknown codes give an empty string, so callers must expect one.
  if (name.activity != 0)
    return isTTS ? hub::Activities().ActivityTTSName(name.activity)
                 : hub::Activities().ActivityName(name.activity);
  if (name.textId != 0)
    return isTTS ? Utils::GetTTSText(name.textId) : Utils::GetString(name.textId);
  return {};
}

}  // namespace battle
