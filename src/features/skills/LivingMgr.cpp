/*
 * Keeps the living-skill records that the server sends, answers queries about them through lookups
 * built from the config tables, and checks requests before they go out. A request only sends: the
 * records change when the answer reaches a handler. A handler that changes a record rebuilds that
 * skill's product list before it raises an event, so listeners read current data. Init must run
 * before the lookups give results, and ClearRoleState before another role's records arrive,
 * because OnSLiving merges into what is already stored.
 */
#include "features/skills/LivingMgr.h"

#include <algorithm>
#include <string>

#include "config/Consts.h"
#include "config/KongfuEnums.h"
#include "config/KongfuTables.h"
#include "config/RoleEnums.h"
#include "config/TaskEnums.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace living::msg;

namespace skills {

namespace {

void Error(const std::string& line, int id) {
  engine::Log::Error(line + std::to_string(id));
}

// These are the types that get a product list. GetProduceTypeCfgId spells out the same three, so a
// new work type has to be added in both places.
bool IsWorkSkill(int type) {
  return type == cfg::LivingType::Smith || type == cfg::LivingType::Leather ||
         type == cfg::LivingType::Cloth;
}

// Learning, upgrading and producing share the one Forge switch, so closing it refuses all three.
// The queries and CanUpgrade do not look at it.
bool FunctionOpen(const char* method) {
  if (hub::Guide().IsFunctionOpen(cfg::Function::Forge)) return true;
  engine::Log::Error(std::string("[LivingMgr.") + method + "] function is not open yet");
  return false;
}

}  // namespace

void LivingEvent::Reset() {
  OnLearnLiving.Clear();
  OnLivingProduce.Clear();
  OnUpgradeLiving.Clear();
  OnLivingLevelChanged.Clear();
}
const engine::Resets::Entry kLivingEventReset("skills::LivingEvent", engine::Resets::kFeatures,
                                              &LivingEvent::Reset);

namespace {
// Between test cases: no handlers, no records, no timer.
const engine::Resets::Entry kResetEntry("LivingMgr", engine::Resets::kFeatures + 1,
                                        [] { LivingMgr::Instance().Reset(); });
}  // namespace

LivingMgr& LivingMgr::Instance() {
  static LivingMgr instance;
  return instance;
}

// --- Life cycle --------------------------------------------------------------------------------

void LivingMgr::Init() {
  // Leaving first lets Init run again. Without it each handler would be joined twice, and a single
  // SUpgradeLiving would raise the level by two.
  Shutdown();
  leaveHandlers_ = {
      Net::JoinHandler(&LivingMgr::OnSLiving),
      Net::JoinHandler(&LivingMgr::OnSLearnLiving),
      Net::JoinHandler(&LivingMgr::OnSUpgradeLiving),
      Net::JoinHandler(&LivingMgr::OnSLivingProduce),
      Net::JoinHandler(&LivingMgr::OnSLivingBuddyLevelChanged),
      Net::JoinHandler(&LivingMgr::OnSLivingSoulLevelChanged),
  };
  buildLookups();
}

void LivingMgr::Shutdown() {
  // Each stored function undoes one join; emptying the list afterwards keeps a second Shutdown
  // from calling them again.
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// The three lookups stay, because they come from the config tables and are the same for any role.
void LivingMgr::ClearRoleState() {
  mDicLivingInfos.clear();
  mDicLivingCfgId2ProduceCfgIdList.clear();
}

// After this the id lookups are empty as well, so Init has to run before the manager is used
// again.
void LivingMgr::Reset() {
  Shutdown();
  ClearRoleState();
  mDicUpgrade.clear();
  mDicLivingType2LivingCfgId.clear();
  mDicLivingProduceCfgId2LevelList.clear();
}

void LivingMgr::buildLookups() {
  mDicUpgrade.clear();
  mDicLivingType2LivingCfgId.clear();
  mDicLivingProduceCfgId2LevelList.clear();
  // When two rows share a type, the later one wins.
  if (const auto* rows = cfg::LivingCfg::GetAllList())
    for (const auto& row : *rows) mDicLivingType2LivingCfgId[row->type] = row->id;
  if (const auto* rows = cfg::LivingUpgradeCfg::GetAllList()) {
    for (const auto& row : *rows) {
      // Keyed by skill first and level second, which lets GetUpgradeCfgId tell an unknown skill
      // from an unknown level.
      mDicUpgrade[row->livingCfgId][row->level] = row->id;
      // An id below 1 means the row opens no product. emplace keeps the first row that names a
      // product, so the table's order counts: rows at levels 3 and 5, in that order, make
      // GetProduceLevel answer 3.
      if (row->livingProduceCfgId >= 1)
        mDicLivingProduceCfgId2LevelList.emplace(row->livingProduceCfgId, row->level);
    }
  }
}

// --- Queries -----------------------------------------------------------------------------------

const LivingMgr::LivingInfo* LivingMgr::GetLivingInfo(int livingCfgId) const {
  // The pointer leads into the map, so it follows later changes of the record and ends with
  // ClearRoleState.
  auto it = mDicLivingInfos.find(livingCfgId);
  return it == mDicLivingInfos.end() ? nullptr : &it->second;
}

int LivingMgr::GetLivingCfgIdByLivingType(int livingType) const {
  auto it = mDicLivingType2LivingCfgId.find(livingType);
  return it == mDicLivingType2LivingCfgId.end() ? -1 : it->second;
}

int LivingMgr::GetUpgradeCfgId(int livingCfgId, int level) const {
  auto skill = mDicUpgrade.find(livingCfgId);
  if (skill == mDicUpgrade.end()) return 0;
  auto row = skill->second.find(level);
  return row == skill->second.end() ? -1 : row->second;
}

// The braces widen the first level, which carries the whole sum into 64 bits: 2147483647 + 1 + 0
// would overflow an int, while here it is clamped to 2147483647.
int LivingMgr::GetTotalLevel(int livingCfgId) const {
  const LivingInfo* info = GetLivingInfo(livingCfgId);
  if (info == nullptr) return 0;
  // The three levels are the server's: summed in 64 bits.
  return engine::ClampTo<int>(std::int64_t{info->level} + info->buddyLevel + info->soulLevel);
}

// An empty list is not the same as nullptr: it belongs to a learned work skill whose total level
// reaches no product yet.
const std::vector<int>* LivingMgr::GetProduceCfgIdList(int livingCfgId) const {
  auto it = mDicLivingCfgId2ProduceCfgIdList.find(livingCfgId);
  return it == mDicLivingCfgId2ProduceCfgIdList.end() ? nullptr : &it->second;
}

int LivingMgr::GetProduceLevel(int produceCfgId) const {
  auto it = mDicLivingProduceCfgId2LevelList.find(produceCfgId);
  if (it == mDicLivingProduceCfgId2LevelList.end()) {
    Error("[LivingMgr.GetProduceLevel] no upgrade row names the product, produceCfgId=",
          produceCfgId);
    return 0;
  }
  return it->second;
}

// A type without a config row gives -1, which finds no record and is left out like an unlearned
// skill.
std::vector<int> LivingMgr::GetProduceTypeCfgId() const {
  std::vector<int> out;
  for (int type : {cfg::LivingType::Smith, cfg::LivingType::Leather, cfg::LivingType::Cloth}) {
    const int id = GetLivingCfgIdByLivingType(type);
    if (GetLivingInfo(id) != nullptr) out.push_back(id);
  }
  return out;
}

// Maps the property to a living type, then reads the value of that skill's upgrade row. The three
// attack properties share the Atk skill and so get the same bonus. An unmapped property or an
// unlearned skill gives 0 without a log line.
int LivingMgr::GetProp(int propType) const {
  int type = -1;
  switch (propType) {
    case cfg::PropType::Health:
      type = cfg::LivingType::Hp;
      break;
    case cfg::PropType::PhysicalAttack:
    case cfg::PropType::MagicAttack:
    case cfg::PropType::BothAttack:
      type = cfg::LivingType::Atk;
      break;
    case cfg::PropType::PhysicalDefence:
      type = cfg::LivingType::PhysicalDef;
      break;
    case cfg::PropType::MagicDefence:
      type = cfg::LivingType::MagicDef;
      break;
    default:
      return 0;
  }
  const int id = GetLivingCfgIdByLivingType(type);
  if (GetLivingInfo(id) == nullptr) return 0;
  // With own level 10, buddy 2 and soul 1 this reads the row of level 13.
  const cfg::LivingUpgradeCfg* row =
      cfg::LivingUpgradeCfg::Get(GetUpgradeCfgId(id, GetTotalLevel(id)));
  if (row == nullptr) {
    // A level the table lacks gives no bonus.
    Error("[LivingMgr.GetProp] no upgrade row of the total level, livingCfgId=", id);
    return 0;
  }
  return row->value;
}

// --- Requests ----------------------------------------------------------------------------------

std::optional<std::int64_t> LivingMgr::UpgradeCopperCost(int livingCfgId) const {
  // With own level 4 and buddy level 3 the price comes from the row of level 5, not 8.
  const LivingInfo* info = GetLivingInfo(livingCfgId);
  // A role at the highest level has no next one.
  if (info == nullptr || engine::StepUp(info->level) == info->level) return std::nullopt;
  const cfg::LivingUpgradeCfg* row =
      cfg::LivingUpgradeCfg::Get(GetUpgradeCfgId(livingCfgId, info->level + 1));
  if (row == nullptr) return std::nullopt;
  const std::int64_t merit = hub::Faction().MeritCurrent();
  // Needing 500 merit with 320 held leaves 180 points, which cost 180 * MERIT_COPPER_RATIO copper;
  // with 500 or more held the answer is 0.
  if (row->needMerit <= merit) return 0;
  return std::int64_t{cfg::Consts::MERIT_COPPER_RATIO} * (row->needMerit - merit);
}

// The order of the tests decides which reason is logged. UpgradeCopperCost also answers nothing
// for a missing record, so that case has to be ruled out before its empty answer can mean a
// missing row.
bool LivingMgr::CanUpgrade(int livingCfgId, bool logError) const {
  auto refuse = [&](const char* line) {
    if (logError) Error(line, livingCfgId);
    return false;
  };
  const LivingInfo* info = GetLivingInfo(livingCfgId);
  if (info == nullptr) return refuse("[CanUpgrade] have not learned this living yet, livingCfgId=");
  const cfg::LivingCfg* living = cfg::LivingCfg::Get(livingCfgId);
  if (living == nullptr) return refuse("[CanUpgrade] living is not exist, livingCfgId=");
  if (info->level >= living->maxUpgradeLevel)
    return refuse("[CanUpgrade] already reach max upgrade level, livingCfgId=");
  const std::optional<std::int64_t> cost = UpgradeCopperCost(livingCfgId);
  if (!cost) return refuse("[CanUpgrade] no upgrade row of the next level, livingCfgId=");
  if (*cost > hub::Role().Copper())
    return refuse("[CanUpgrade] do not have enough copper, livingCfgId=");
  return true;
}

// Unlearned or unaffordable skills are normal here, so the refusals are not logged. One affordable
// skill is enough to stop the search.
bool LivingMgr::CanUpgradeAnyExercise() const {
  for (int type : {cfg::LivingType::Hp, cfg::LivingType::Atk, cfg::LivingType::MagicDef,
                   cfg::LivingType::PhysicalDef}) {
    if (CanUpgrade(GetLivingCfgIdByLivingType(type), false)) return true;
  }
  return false;
}

// Stores nothing: the record appears when OnSLearnLiving receives the answer.
bool LivingMgr::LearnLiving(int livingCfgId) {
  if (!FunctionOpen("LearnLiving")) return false;
  CLearnLiving req;
  req.livingCfgId = livingCfgId;
  OnlineMgr::Ins().Send<SLearnLiving>(req);
  return true;
}

bool LivingMgr::UpgradeLiving(int livingCfgId) {
  if (!FunctionOpen("UpgradeLiving")) return false;
  if (!CanUpgrade(livingCfgId, true)) {
    // CanUpgrade has already logged the reason; this line adds which request was dropped.
    Error("[UpgradeLiving] can not upgrade living ", livingCfgId);
    return false;
  }
  CUpgradeLiving req;
  req.livingCfgId = livingCfgId;
  OnlineMgr::Ins().Send<SUpgradeLiving>(req);
  return true;
}

bool LivingMgr::LivingProduce(int produceCfgId, int times) {
  // Tested before the vigour, because a count of 0 or less would make the cost zero or negative
  // and pass that comparison.
  if (times < 1) {
    Error("[LivingMgr.LivingProduce] illegal produce times, times=", times);
    return false;
  }
  if (!FunctionOpen("LivingProduce")) return false;
  const cfg::LivingProduceCfg* row = cfg::LivingProduceCfg::Get(produceCfgId);
  if (row == nullptr) {
    Error("[LivingMgr.LivingProduce] produce is not exist, produceCfgId = ", produceCfgId);
    return false;
  }
  // Multiplied in 64 bits: 100000 times at 30000 vigour is 3000000000, more than an int holds.
  if (hub::Role().Vigour() < std::int64_t{times} * row->costVigour) {
    Error("[LivingMgr.LivingProduce] not have vigour, produceCfgId = ", produceCfgId);
    return false;
  }
  CLivingProduce req;
  req.produceCfgId = produceCfgId;
  req.times = times;
  OnlineMgr::Ins().Send<SLivingProduce>(req);
  return true;
}

// --- Server messages ---------------------------------------------------------------------------

void LivingMgr::updateAvailableProduceCfgId(int livingCfgId) {
  // The record must be stored before this call, since the total level is read from it. The list is
  // rebuilt rather than extended, so a fall in the buddy or soul level also takes products away.
  const cfg::LivingCfg* living = cfg::LivingCfg::Get(livingCfgId);
  if (living == nullptr || !IsWorkSkill(living->type) || GetLivingInfo(livingCfgId) == nullptr)
    return;
  const int total = GetTotalLevel(livingCfgId);
  std::vector<int> list;
  if (const auto* rows = cfg::LivingUpgradeCfg::GetAllList()) {
    for (const auto& row : *rows) {
      // With a total of 4, a product opened at level 3 is listed and one opened at level 5 is not.
      if (row->livingCfgId != livingCfgId || row->livingProduceCfgId < 1 || row->level > total)
        continue;
      // Several levels may name the same product; it is listed once, at its first place in the
      // table.
      if (std::find(list.begin(), list.end(), row->livingProduceCfgId) == list.end())
        list.push_back(row->livingProduceCfgId);
    }
  }
  mDicLivingCfgId2ProduceCfgIdList[livingCfgId] = std::move(list);
}

// The result points into mDicLivingInfos and stays valid while the handlers call
// updateAvailableProduceCfgId, which writes to a different map.
LivingMgr::LivingInfo* LivingMgr::recordOf(int livingCfgId, const char* method) {
  auto it = mDicLivingInfos.find(livingCfgId);
  if (it != mDicLivingInfos.end()) return &it->second;
  Error(std::string("[LivingMgr.") + method + "] have not learned this living, livingCfgId=",
        livingCfgId);
  return nullptr;
}

void LivingMgr::OnSLiving(SLiving& msg) {
  // Records are merged by id: a repeat replaces the earlier one, and a skill the message does not
  // name keeps its old record. No event is raised for this message.
  for (const LivingInfo& info : msg.setLivingInfo) {
    mDicLivingInfos[info.livingCfgId] = info;
    updateAvailableProduceCfgId(info.livingCfgId);
  }
}

void LivingMgr::OnSLearnLiving(SLearnLiving& msg) {
  const int id = msg.livingInfo.livingCfgId;
  mDicLivingInfos[id] = msg.livingInfo;
  updateAvailableProduceCfgId(id);
  LivingEvent::OnLearnLiving.Raise(id);
}

// The message carries no level, so the client counts its own record up by one for each message
// received.
void LivingMgr::OnSUpgradeLiving(SUpgradeLiving& msg) {
  LivingInfo* info = recordOf(msg.livingCfgId, "OnSUpgradeLiving");
  if (info == nullptr) return;
  // The server's level may be any value; the highest one is not stepped past.
  info->level = engine::StepUp(info->level);
  updateAvailableProduceCfgId(msg.livingCfgId);
  LivingEvent::OnUpgradeLiving.Raise(msg.livingCfgId);
}

void LivingMgr::OnSLivingProduce(SLivingProduce& msg) {
  LivingEvent::OnLivingProduce.Raise(msg.produceCfgId, msg.times, msg.num);
}

// The message gives the new buddy level itself, not a difference: 2 followed by a message with 5
// is 5, not 7.
void LivingMgr::OnSLivingBuddyLevelChanged(SLivingBuddyLevelChanged& msg) {
  LivingInfo* info = recordOf(msg.livingCfgId, "OnSLivingBuddyLevelChanged");
  if (info == nullptr) return;
  info->buddyLevel = msg.buddyLevel;
  updateAvailableProduceCfgId(msg.livingCfgId);
  LivingEvent::OnLivingLevelChanged.Raise(msg.livingCfgId);
}

void LivingMgr::OnSLivingSoulLevelChanged(SLivingSoulLevelChanged& msg) {
  LivingInfo* info = recordOf(msg.livingCfgId, "OnSLivingSoulLevelChanged");
  if (info == nullptr) return;
  info->soulLevel = msg.soulLevel;
  updateAvailableProduceCfgId(msg.livingCfgId);
  LivingEvent::OnLivingLevelChanged.Raise(msg.livingCfgId);
}

engine::Event<int> LivingEvent::OnLearnLiving{"LivingEvent.OnLearnLiving"};
engine::Event<int, int, int> LivingEvent::OnLivingProduce{"LivingEvent.OnLivingProduce"};
engine::Event<int> LivingEvent::OnUpgradeLiving{"LivingEvent.OnUpgradeLiving"};
engine::Event<int> LivingEvent::OnLivingLevelChanged{"LivingEvent.OnLivingLevelChanged"};

}  // namespace skills
