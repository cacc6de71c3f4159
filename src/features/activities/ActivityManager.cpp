#include "features/activities/ActivityManager.h"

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
  const int mode = row->teamMode == 0 ? ONEPLAYER : row->teamMode == 1 ? TEAM : TEAM_OR_ONEPLAYER;
  std::string out = Utils::GetTTSText(mode) + "," + Utils::GetTTSText(TIME) + "," +
                    Utils::GetTTSText(row->time, row->timePinyin) + ",";
  if (!engine::text::IsBlank(row->drop))
    out += Utils::GetTTSText(DROP) + "," + Utils::GetTTSText(row->drop, row->dropPinYin) + ".";
  return out;
}

int ActivityManager::HowToPlayExplainType(int activityType) {
  using A = cfg::ActivityType;
  using F = cfg::FunctionExplainType;
  switch (activityType) {
    case A::HouShanShiKu:
      return F::houshanshiku;
    case A::ShiMenGongXian:
      return F::shimengongxian;
    case A::XunMiZhiYin:
      return F::xunmizhiyin;
    case A::YinShiZuoDui:
      return F::yinshizuodui;
    case A::KeJu:
      return F::keju;
    case A::MingXiangXiuLian:
      return F::mingxiangxiulian;
    case A::MenPaiTiaoZhan:
      return F::biwudahui;
    case A::YeLangKu:
      return F::yelangku;
    case A::KaiZongDaDian:
      return F::kaizongdadian;
    case A::YuZhuLin:
      return F::yuzhulin;
    case A::JinFuDaZhan:
      return F::jinfudazhan;
    case A::LuanDouTang:
      return F::luandoutang;
    case A::BangPaiHeJiu:
      return F::banghuihejiu;
    case A::BangPaiGongXian:
      return F::bangpaigongxian;
    case A::BangPaiLianSai:
      return F::bangzhan;
    case A::JingYingBoss:
      return F::Boss;
    case A::WenQuan:
      return F::Spring;
    case A::ShiRenGu:
      return F::cannibal;
    case A::LiLianZhiTa:
      return F::tower;
    case A::ShaMoLvZhou:
      return F::ShaMoLvZhou;
    case A::JingZhongHuanJing:
      return F::JingZhongHuanJing;
    case A::QuanFuZhengBaSai:
      return F::QuanFuZhengBaSai;
    case A::FuQiFuBen:
      return F::FuQiFuBen;
    case A::BuddyTower:
      return F::BuddyTower;
    case A::SpouseZhengBaSai:
      return F::SpouseFight;
    case A::Attack:
      return F::Attack;
    case A::NewTower:
      return F::NewTower;
    default:
      return 0;  // the bloody arena, the treasure-map loop and unknown codes
  }
}

std::string ActivityManager::getHowToPlay(int activityType) const {
  const int explain = HowToPlayExplainType(activityType);
  return explain == 0 ? std::string() : hub::Guide().GetIntro(explain);
}
