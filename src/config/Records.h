// Small records that several tables hold inline or in lists. A record is its fields in file
// order plus their `fields` list; it has no file, no key and no statics of its own.
//
// The last twelve are held by no table and read by no code; they are declared so the whole set
// of the game data's records can be read and written by the tools.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"

namespace cfg {

// coef2 * x * x + coef1 * x + coef0 of a level, star or quality x (evaluated by Utils).
struct QuadraticCoef {
  float coef2 = 0;
  float coef1 = 0;
  float coef0 = 0;
  static constexpr auto fields =
      engine::FieldList<&QuadraticCoef::coef2, &QuadraticCoef::coef1, &QuadraticCoef::coef0>{};
};

// The reward of the ranking places minRank..maxRank (both included).
struct RankReward {
  int32_t minRank = 0;
  int32_t maxRank = 0;
  int32_t dropMainCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&RankReward::minRank, &RankReward::maxRank, &RankReward::dropMainCfgId>{};
};

struct ItemCfgIdNum {
  int32_t id = 0;
  int32_t num = 0;
  static constexpr auto fields = engine::FieldList<&ItemCfgIdNum::id, &ItemCfgIdNum::num>{};
};

struct SkillCfgIdLevel {
  int32_t id = 0;
  int32_t level = 0;
  static constexpr auto fields = engine::FieldList<&SkillCfgIdLevel::id, &SkillCfgIdLevel::level>{};
};

// A sound placed at a spot or a home decoration; an audioCfgId below 1 is no sound.
struct SpotAudio {
  int32_t audioCfgId = 0;
  float offsetX = 0;
  float offsetY = 0;
  float offsetZ = 0;
  bool loop = false;
  int32_t minLoopInterval = 0;
  int32_t maxLoopInterval = 0;
  static constexpr auto fields =
      engine::FieldList<&SpotAudio::audioCfgId, &SpotAudio::offsetX, &SpotAudio::offsetY,
                        &SpotAudio::offsetZ, &SpotAudio::loop, &SpotAudio::minLoopInterval,
                        &SpotAudio::maxLoopInterval>{};
};

struct DealSubCategory {
  std::string name;
  std::string namePinYin;
  int32_t function = 0;
  static constexpr auto fields =
      engine::FieldList<&DealSubCategory::name, &DealSubCategory::namePinYin,
                        &DealSubCategory::function>{};
};

struct DropSubDetail {
  int32_t dropType = 0;
  int32_t id = 0;
  int32_t num = 0;
  int32_t prob = 0;
  static constexpr auto fields = engine::FieldList<&DropSubDetail::dropType, &DropSubDetail::id,
                                                   &DropSubDetail::num, &DropSubDetail::prob>{};
};

struct DropSubProb {
  int32_t dropSubCfgId = 0;
  int32_t prob = 0;
  static constexpr auto fields =
      engine::FieldList<&DropSubProb::dropSubCfgId, &DropSubProb::prob>{};
};

struct NpcService {
  int32_t type = 0;
  int32_t activateLevel = 0;
  int32_t activatePreviousTaskCfgId = 0;
  int32_t activateTimeCfgId = 0;
  int32_t activateAcceptTaskCfgId = 0;
  int32_t logicTreeCfgId = 0;
  int32_t closeBattleCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&NpcService::type, &NpcService::activateLevel,
                        &NpcService::activatePreviousTaskCfgId, &NpcService::activateTimeCfgId,
                        &NpcService::activateAcceptTaskCfgId, &NpcService::logicTreeCfgId,
                        &NpcService::closeBattleCfgId>{};
};

struct MonsterOccurProb {
  int32_t monsterCfgId = 0;
  int32_t prob = 0;
  static constexpr auto fields =
      engine::FieldList<&MonsterOccurProb::monsterCfgId, &MonsterOccurProb::prob>{};
};

struct RandomMonster {
  std::vector<MonsterOccurProb> listOccurProb;
  static constexpr auto fields = engine::FieldList<&RandomMonster::listOccurProb>{};
};

struct SwornSoulPAndP {
  int32_t id = 0;
  int32_t possibility = 0;
  static constexpr auto fields =
      engine::FieldList<&SwornSoulPAndP::id, &SwornSoulPAndP::possibility>{};
};

struct SwornSoulPropNumAndP {
  int32_t num = 0;
  int32_t possibility = 0;
  static constexpr auto fields =
      engine::FieldList<&SwornSoulPropNumAndP::num, &SwornSoulPropNumAndP::possibility>{};
};

struct TaskBeginEnd {
  int32_t beginTaskCfgId = 0;
  int32_t endTaskCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&TaskBeginEnd::beginTaskCfgId, &TaskBeginEnd::endTaskCfgId>{};
};

struct UpgradeSkillTaskBeginEnds {
  std::vector<TaskBeginEnd> listTaskBeginEnd;
  static constexpr auto fields = engine::FieldList<&UpgradeSkillTaskBeginEnds::listTaskBeginEnd>{};
};

struct UseTrickProb {
  int32_t trickCfgId = 0;
  QuadraticCoef level;
  int32_t prob = 0;
  static constexpr auto fields =
      engine::FieldList<&UseTrickProb::trickCfgId, &UseTrickProb::level, &UseTrickProb::prob>{};
};

struct WuxueList {
  int32_t wuxuejuanid = 0;
  int32_t levelupper = 0;
  static constexpr auto fields =
      engine::FieldList<&WuxueList::wuxuejuanid, &WuxueList::levelupper>{};
};

}  // namespace cfg
