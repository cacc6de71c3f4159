#include "features/activities/ActivityManager.h"

#include <iterator>

#include "app/Utils.h"
#include "config/ActivityEnums.h"
#include "config/ActivityTables.h"
#include "config/TaskEnums.h"
#include "engine/Text.h"
#include "hub/IGuide.h"

ActivityManager& ActivityManager::Instance() {
  static ActivityManager instance;
  return instance;
}

std::string ActivityManager::getActivityName(int activityType) const {
  const cfg::ActivityCfg* row = cfg::ActivityCfg::Get(activityType);
  return row ? row->name : std::string();
}

std::string ActivityManager::getActivityTTSName(int activityType) const {
  const cfg::ActivityCfg* row = cfg::ActivityCfg::Get(activityType);
  return row ? Utils::GetTTSText(row->name, row->namePinYin) : std::string();
}

std::string ActivityManager::getInfo(int activityType) const {
  const cfg::ActivityCfg* row = cfg::ActivityCfg::Get(activityType);
  if (row == nullptr) return {};
  const std::string mode = row->teamMode == 0   ? Utils::GetTTSText(ONEPLAYER)
                           : row->teamMode == 1 ? Utils::GetTTSText(TEAM)
                                                : Utils::GetTTSText(TEAM_OR_ONEPLAYER);
  std::string out = mode + "," + Utils::GetTTSText(TIME) + "," +
                    Utils::GetTTSText(row->time, row->timePinyin) + ",";
  if (!engine::text::IsBlank(row->drop))
    out += Utils::GetTTSText(DROP) + "," + Utils::GetTTSText(row->drop, row->dropPinYin) + ".";
  return out;
}

int ActivityManager::HowToPlayExplainType(int activityType) {
  using F = cfg::FunctionExplainType;
  // By activity code from 2 (cfg::ActivityType) to 30; 0 where the activity has no text (the
  // bloody arena 17 and the treasure-map loop 19).
  static constexpr int kByType[] = {F::houshanshiku,
                                    F::shimengongxian,
                                    F::xunmizhiyin,
                                    F::yinshizuodui,
                                    F::keju,
                                    F::mingxiangxiulian,
                                    F::biwudahui,
                                    F::yelangku,
                                    F::kaizongdadian,
                                    F::yuzhulin,
                                    F::jinfudazhan,
                                    F::luandoutang,
                                    F::banghuihejiu,
                                    F::bangpaigongxian,
                                    F::bangzhan,
                                    0,
                                    F::Boss,
                                    0,
                                    F::Spring,
                                    F::cannibal,
                                    F::tower,
                                    F::ShaMoLvZhou,
                                    F::JingZhongHuanJing,
                                    F::QuanFuZhengBaSai,
                                    F::FuQiFuBen,
                                    F::BuddyTower,
                                    F::SpouseFight,
                                    F::Attack,
                                    F::NewTower};
  static_assert(std::size(kByType) ==
                cfg::ActivityType::NewTower - cfg::ActivityType::HouShanShiKu + 1);
  if (activityType < cfg::ActivityType::HouShanShiKu || activityType > cfg::ActivityType::NewTower)
    return 0;
  return kByType[activityType - cfg::ActivityType::HouShanShiKu];
}

std::string ActivityManager::getHowToPlay(int activityType) const {
  const int explain = HowToPlayExplainType(activityType);
  return explain == 0 ? std::string() : hub::Guide().GetIntro(explain);
}
