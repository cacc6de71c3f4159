/*
 * Keeps the client's record of the role's jewelry, sends the jewelry requests and computes
 * property and combat values from the config tables. Two maps hold the state: owned pieces by
 * instance id and worn pieces by jewelry type, the worn ones being separate copies. Requests
 * change neither map; the server's messages do, through the handlers that Init registers, and
 * several handlers pass their answer on as a JewelryEvent. Properties are computed from the owned
 * record, so a star change has to be written to both maps before listeners are told. Init has to
 * run before messages arrive, and again after Reset.
 */
#include "features/bag/JewelryMgr.h"

#include <cstdint>
#include <optional>
#include <set>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "features/bag/EquipmentMgr.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

namespace bag {

using namespace jewelry::msg;
using Part = JewelryMgr::JewelryProperty;

namespace {

void ResetJewelry() {
  JewelryMgr::Instance().Reset();
}

const engine::Resets::Entry kResetEntry("JewelryMgr", engine::Resets::kFeatures + 1, &ResetJewelry);

std::string N(long long v) {
  return std::to_string(v);
}

// The type of a piece's config; 0 (logged under `where`) without its row.
int TypeOf(const JewelryInfo& info, const char* where) {
  // Callers can use 0 as "no type": WornByType skips such a piece.
  const cfg::JewelryCfg* row = cfg::JewelryCfg::Get(info.jewelryCfgId);
  if (row == nullptr) {
    engine::Log::Error(std::string("[JewelryMgr.") + where + "] no jewelry row, jewelryCfgId=" +
                       N(info.jewelryCfgId) + ", instanceId=" + N(info.instanceId));
    return 0;
  }
  return row->type;
}

// The property curve over quality, in single precision.
float Curve(const cfg::JewelryQualityCfg& row, float q) {
  // With coef0 10, coef1 2, coef2 0.5 and quality 4 this gives 8 + 8 + 10 = 26. The grouping
  // matters: float sums depend on their order, and a last-bit change can tip the truncated result
  // by one.
  return row.prop.coef0 + (row.prop.coef2 * q * q + row.prop.coef1 * q);
}

// Cuts toward zero. Callers that want rounding add 0.5 first: 7.6 becomes 8.1 and then 8, while a
// bare 7.6 gives 7.
std::int32_t Trunc(float v) {
  return static_cast<std::int32_t>(v);
}

const cfg::CombatCfg* CombatRow() {
  const cfg::CombatCfg* row = cfg::CombatCfg::Get(cfg::Consts::COMBAT_CFG_ID);
  if (row == nullptr)
    engine::Log::Error("[JewelryMgr.GetJewelryCombat] no combat row " +
                       N(cfg::Consts::COMBAT_CFG_ID));
  return row;
}

}  // namespace

// Sorts best first: higher config level, then higher quality, then lower instance id, so two
// different ids never tie. It reads the live records, so a sequence sorted with it has to be
// sorted again after those change. The star plays no part.
bool JewelryComparer::operator()(int x, int y) const {
  const JewelryMgr& mgr = JewelryMgr::Instance();
  const JewelryInfo* a = mgr.GetJewelryInfo(x);
  const JewelryInfo* b = mgr.GetJewelryInfo(y);
  // When just one id is owned, it goes first. Two unknown ids skip the comparison of records and
  // are ordered by id alone.
  if ((a == nullptr) != (b == nullptr)) return a != nullptr;
  if (a != nullptr) {
    const cfg::JewelryCfg* ra = cfg::JewelryCfg::Get(a->jewelryCfgId);
    const cfg::JewelryCfg* rb = cfg::JewelryCfg::Get(b->jewelryCfgId);
    // A piece without a config row counts as level 0 and so sorts behind those of higher level.
    const int la = ra == nullptr ? 0 : ra->level, lb = rb == nullptr ? 0 : rb->level;
    if (la != lb) return la > lb;
    if (a->quality != b->quality) return a->quality > b->quality;
  }
  return x < y;
}

JewelryMgr& JewelryMgr::Instance() {
  static JewelryMgr mgr;
  return mgr;
}

void JewelryMgr::Init() {
  // Drops the handlers of an earlier Init, so calling it twice does not leave two sets of entries
  // in mLeave.
  Shutdown();
  mLeave = {Net::SetHandler(&JewelryMgr::OnSJewelryTaskFinish),
            Net::SetHandler(&JewelryMgr::OnSJewelrys),
            Net::SetHandler(&JewelryMgr::OnSAddJewelry),
            Net::SetHandler(&JewelryMgr::OnSReduceJewlry),
            Net::SetHandler(&JewelryMgr::OnSChangeEquipedJewelry),
            Net::SetHandler(&JewelryMgr::OnSOneWear),
            Net::SetHandler(&JewelryMgr::OnSChangeJewelry),
            Net::SetHandler(&JewelryMgr::OnSUplevelJewelry),
            Net::SetHandler(&JewelryMgr::OnSUnequipJewelry),
            Net::SetHandler(&JewelryMgr::OnSResolveJewelry),
            Net::SetHandler(&JewelryMgr::onSEnterIntensityJewelry),
            Net::SetHandler(&JewelryMgr::onSLeaveIntensityJewelry),
            Net::SetHandler(&JewelryMgr::onSIntensityJewelry)};
}

void JewelryMgr::Shutdown() {
  // Each entry undoes one registration. The list is emptied afterwards, so a second Shutdown does
  // nothing.
  for (auto& leave : mLeave) leave();
  mLeave.clear();
}

// Forgets the role's data but leaves the handlers registered, so the next SJewelrys message can
// fill the maps again.
void JewelryMgr::ClearRoleState() {
  mDicEquiped2JewelryInfos.clear();
  mDicAll2JewelryInfos.clear();
  jewelryForgeInstanceId = 0;
  mIsJewelryFinish = false;
}

// Unlike ClearRoleState this also takes the handlers away; without a new Init the maps stay empty.
void JewelryMgr::Reset() {
  Shutdown();
  ClearRoleState();
}

// --- Requests ----------------------------------------------------------------------------

void JewelryMgr::OneWear(int jewelryType) {
  // The template argument of Send names the answering message. OnSOneWear raises an event when it
  // comes, while the worn map changes through SChangeEquipedJewelry or SJewelrys.
  COneWear m;
  m.jewelryType = jewelryType;
  OnlineMgr::Ins().Send<SOneWear>(m);
}

void JewelryMgr::ChangeJewelry(int jewelryType, int instanceId) {
  CChangeJewelry m;
  m.jewelryType = jewelryType;
  m.instanceId = instanceId;
  OnlineMgr::Ins().Send<SChangeJewelry>(m);
}

void JewelryMgr::UnequipJewelry(int jewelryType) {
  CUnequipJewelry m;
  m.jewelryType = jewelryType;
  OnlineMgr::Ins().Send<SUnequipJewelry>(m);
}

void JewelryMgr::UplevelJewelry(int instanceId) {
  CUpLevelJewelry m;
  m.instanceId = instanceId;
  OnlineMgr::Ins().Send<SUpLevelJewelry>(m);
}

void JewelryMgr::ResolveJewelry(int resolveType, int instanceId, int jewelryType) {
  CResolveJewelry m;
  m.resolveType = resolveType;
  m.instanceId = instanceId;
  m.jewelryType = jewelryType;
  OnlineMgr::Ins().Send<SResolveJewelry>(m);
}

bool JewelryMgr::enterIntensity() {
  // Any team state other than NoTeam is refused on the spot. Nothing is sent and no event follows,
  // so the caller has to act on the false.
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    engine::Log::Error("[JewelryMgr.enterIntensity] can not enter when in team");
    return false;
  }
  OnlineMgr::Ins().Send<SEnterIntensityJewelry>(CEnterIntensityJewelry{});
  return true;
}

void JewelryMgr::leaveIntensity() {
  OnlineMgr::Ins().Send<SLeaveIntensityJewelry>(CLeaveIntensityJewelry{});
}

// Neither stones nor money are checked here; JewelryIntensityPanel does that before calling. The
// star changes when onSIntensityJewelry gets the answer.
void JewelryMgr::IntensityJewelry(int jewelryType, int instanceId, int itemCfgId) {
  CIntensifyJewelry m;
  m.jewelryType = jewelryType;
  m.instanceId = instanceId;
  m.itemCfgId = itemCfgId;
  OnlineMgr::Ins().Send<SIntensifyJewelry>(m);
}

// --- Queries -----------------------------------------------------------------------------

const JewelryInfo* JewelryMgr::GetJewelryInfo(int instanceId) const {
  // The pointer leads into the map. It stays valid while other pieces are added, but not after
  // this piece is erased or after OnSJewelrys or ClearRoleState replaces or clears the map, so it
  // should not be kept across messages.
  auto it = mDicAll2JewelryInfos.find(instanceId);
  return it == mDicAll2JewelryInfos.end() ? nullptr : &it->second;
}

const JewelryInfo* JewelryMgr::GetEquipedJewelryInfo(int jewelryType) const {
  auto it = mDicEquiped2JewelryInfos.find(jewelryType);
  return it == mDicEquiped2JewelryInfos.end() ? nullptr : &it->second;
}

bool JewelryMgr::isEquiped(int jewelryType) const {
  return GetEquipedJewelryInfo(jewelryType) != nullptr;
}

int JewelryMgr::GetEquipedJewelryInstanceId(int jewelryType) const {
  // 0 stands for an empty slot.
  const JewelryInfo* worn = GetEquipedJewelryInfo(jewelryType);
  return worn == nullptr ? 0 : worn->instanceId;
}

std::vector<int> JewelryMgr::GetAllJewelryTypeList(int jewelryType) const {
  std::vector<int> out;
  // The ids come out in ascending order, as the map is sorted by them. Pieces without a config row
  // have no known type and are left out.
  for (const auto& [id, info] : mDicAll2JewelryInfos) {
    const cfg::JewelryCfg* row = cfg::JewelryCfg::Get(info.jewelryCfgId);
    if (row != nullptr && row->type == jewelryType) out.push_back(id);
  }
  return out;
}

std::vector<int> JewelryMgr::GetUnequipJewelryTypeList(int jewelryType) const {
  // With nothing of this type worn the id is 0, so the filter below leaves the owned pieces of the
  // type in place.
  const int worn = GetEquipedJewelryInstanceId(jewelryType);
  std::vector<int> out;
  for (int id : GetAllJewelryTypeList(jewelryType))
    if (id != worn) out.push_back(id);
  return out;
}

std::string JewelryMgr::GetJewelryType(int type, bool isTTS) {
  // Types run from 7 to 12; any other gives an empty string without a log.
  static const std::map<int, int> kNames = {{7, TTS_XIANGLIANG}, {8, TTS_ERHUAN},
                                            {9, TTS_SHOUZHUO},   {10, TTS_FAZAN},
                                            {11, TTS_JIEZHI},    {12, TTS_HUFU}};
  auto it = kNames.find(type);
  if (it == kNames.end()) return {};
  return isTTS ? Utils::GetTTSText(it->second) : Utils::GetString(it->second);
}

std::string JewelryMgr::GetJewelryPropertyType(int jewelryType, bool isTTS) {
  const cfg::JewelryPropCfg* row = cfg::JewelryPropCfg::Get(jewelryType);
  if (row == nullptr) {
    engine::Log::Error("[JewelryMgr.GetJewelryPropertyType] no property row, jewelryType=" +
                       N(jewelryType));
    return {};
  }
  return isTTS ? Utils::GetTTSText(row->propName, row->propNamePinyin) : row->propName;
}

int JewelryMgr::GetQualityCfgId(int jewelryType, int star) {
  const cfg::JewelryQualityCfg* row = cfg::JewelryQualityCfg::Find(jewelryType, star);
  return row == nullptr ? 0 : row->id;
}

int JewelryMgr::GetIntensityCfgId(int itemCfgId, int star) {
  const cfg::JewelryUpgradeCfg* row = cfg::JewelryUpgradeCfg::Find(itemCfgId, star);
  return row == nullptr ? 0 : row->id;
}

int JewelryMgr::GetJewelryAddCfgId(int jewelryType) const {
  // The bonus hangs on equipment, not on the jewelry's own star: the type leads to its paired
  // equipment type, and the star of that slot selects the row. A missing pair, slot or row gives
  // 0.
  const int equipType = cfg::JewelryAddCfg::PairedEquipType(jewelryType);
  if (equipType == 0) return 0;
  const equipment::msg::EquipedEquipmentInfo* slot =
      EquipmentMgr::Instance().GetEquipedEquipmentInfo(equipType);
  if (slot == nullptr) return 0;
  const cfg::JewelryAddCfg* row = cfg::JewelryAddCfg::Find(jewelryType, equipType, slot->star);
  return row == nullptr ? 0 : row->id;
}

// Computes one share of a piece's property. With a curve value of 100, convertCoef 1.25 and
// addPercent 1250, BaseProperty is 100, UpgradeProperty 25, JiChengProperty 12 (12.5 cut) and
// AllProperty 12.5 + 125 + 0.5 = 138. The shares are rounded one by one, so they need not add up
// to AllProperty: here they make 137.
int JewelryMgr::GetJewelryProperty(int instanceId, Part part) const {
  const JewelryInfo* info = GetJewelryInfo(instanceId);
  if (info == nullptr) return 0;
  const int type = TypeOf(*info, "GetJewelryProperty");
  const cfg::JewelryQualityCfg* quality = cfg::JewelryQualityCfg::Find(type, info->star);
  if (quality == nullptr) {
    engine::Log::Error("[JewelryMgr.GetJewelryProperty] no quality row, jewelryType=" + N(type) +
                       ", star=" + N(info->star));
    return 0;
  }
  const float base = Curve(*quality, static_cast<float>(info->quality));
  float inherited = 0;
  // addPercent counts in ten-thousandths: 1250 is 0.125 of the base. If no row is found, inherited
  // stays 0.
  if (const cfg::JewelryAddCfg* add = cfg::JewelryAddCfg::Get(GetJewelryAddCfgId(type)))
    inherited = base * (static_cast<float>(add->addPercent) / 10000.0f);
  const float coef = quality->convertCoef;
  switch (part) {
    case Part::AllProperty:
      return Trunc(inherited + base * coef + 0.5f);
    case Part::BaseProperty:
      return Trunc(base + 0.5f);
    case Part::UpgradeProperty:
      // Just the gain over the base: convertCoef 1.25 leaves 0.25, and a coefficient of 1 leaves
      // nothing.
      return Trunc(base * (coef - 1.0f) + 0.5f);
    case Part::JiChengProperty:
      return Trunc(inherited);
    case Part::OldAllProperty:
      // Leaves out the inherited share. The product is made in float but 0.5 is added in double,
      // so close to a rounding edge the result can differ from a sum made wholly in float.
      return static_cast<std::int32_t>(static_cast<double>(base * coef) + 0.5);
  }
  return 0;
}

int JewelryMgr::GetJewelryBaseProperty(const cfg::JewelryCfg& jewelryCfg, int star) {
  const cfg::JewelryQualityCfg* quality = cfg::JewelryQualityCfg::Find(jewelryCfg.type, star);
  if (quality == nullptr) {
    engine::Log::Error("[JewelryMgr.GetJewelryBaseProperty] no quality row, jewelryType=" +
                       N(jewelryCfg.type) + ", star=" + N(star));
    return 0;
  }
  // Works from a config row instead of an owned piece, so it takes the row's maxQuality: the base
  // value at the best quality for that star, without upgrade or inherited share.
  return Trunc(Curve(*quality, static_cast<float>(jewelryCfg.maxQuality)) + 0.5f);
}

int JewelryMgr::getProp(int propType, Part part) const {
  const auto* props = cfg::JewelryPropCfg::GetAllList();
  if (props == nullptr) return 0;
  // First collects the jewelry types that feed this property, then the worn pieces of those types.
  // Holding the instance ids in a set makes each piece count once.
  std::set<int> types;
  for (const auto& row : *props)
    if (row->propType == propType) types.insert(row->jewelryType);
  if (types.empty()) return 0;
  std::set<int> ids;
  for (const auto& [type, worn] : mDicEquiped2JewelryInfos)
    if (types.count(type) != 0) ids.insert(worn.instanceId);
  int sum = 0;
  // GetJewelryProperty looks the id up among the owned pieces, so a worn id missing there adds 0.
  for (int id : ids) sum += GetJewelryProperty(id, part);
  return sum;
}

double JewelryMgr::GetJewelryCombat() const {
  const cfg::CombatCfg* c = CombatRow();
  if (c == nullptr) return 0;
  // Base and inherited shares are added as whole numbers before weighting: 100 + 12 with a
  // coefficient of 1.5 gives 168. The upgrade share is left to GetJewelryUpgradeCombat.
  const int atk = getProp(cfg::PropType::XuanAttack, Part::BaseProperty) +
                  getProp(cfg::PropType::XuanAttack, Part::JiChengProperty);
  const int def = getProp(cfg::PropType::XuanDefence, Part::BaseProperty) +
                  getProp(cfg::PropType::XuanDefence, Part::JiChengProperty);
  return 0.0 + atk * static_cast<double>(c->xuanAtkCoef) +
         def * static_cast<double>(c->xuanDefCoef);
}

double JewelryMgr::GetJewelryUpgradeCombat() const {
  const cfg::CombatCfg* c = CombatRow();
  if (c == nullptr) return 0;
  // The share of combat that comes from stars alone; the coefficients are widened first, so the
  // weighting is done in double.
  return getProp(cfg::PropType::XuanAttack, Part::UpgradeProperty) *
             static_cast<double>(c->xuanAtkCoef) +
         getProp(cfg::PropType::XuanDefence, Part::UpgradeProperty) *
             static_cast<double>(c->xuanDefCoef);
}

std::vector<const JewelryInfo*> JewelryMgr::GetCanDealJewelryInBag() const {
  std::vector<const JewelryInfo*> out;
  for (const auto& [id, info] : mDicAll2JewelryInfos) {
    const cfg::JewelryCfg* row = cfg::JewelryCfg::Get(info.jewelryCfgId);
    // Leaves out the worn piece of each type. A piece without a config row cannot be matched to a
    // slot and stays in the list. The pointers returned lead into the owned map and last as long
    // as those of GetJewelryInfo.
    if (row != nullptr && GetEquipedJewelryInstanceId(row->type) == id) continue;
    out.push_back(&info);
  }
  return out;
}

// Reads nothing but the given record, so the piece need not be owned by this role. The result
// holds no inherited share, as that depends on the role's own equipment.
int JewelryMgr::GetDealJewelryProperty(const JewelryInfo* jewelryInfo) {
  if (jewelryInfo == nullptr) return 0;
  const int type = TypeOf(*jewelryInfo, "GetDealJewelryProperty");
  const cfg::JewelryQualityCfg* quality = cfg::JewelryQualityCfg::Find(type, jewelryInfo->star);
  // A type and star without a row fall back to the row with id 1; the result is 0 when that is
  // missing as well.
  if (quality == nullptr) quality = cfg::JewelryQualityCfg::Get(1);
  if (quality == nullptr) {
    engine::Log::Error("[JewelryMgr.GetDealJewelryProperty] no quality row, jewelryType=" +
                       N(type) + ", star=" + N(jewelryInfo->star));
    return 0;
  }
  // Cut without rounding: a curve value of 102 with convertCoef 1.25 is 127.5 and gives 127, where
  // OldAllProperty would give 128.
  return Trunc(quality->convertCoef * Curve(*quality, static_cast<float>(jewelryInfo->quality)));
}

int JewelryMgr::GetJewelryLeftDealTimes(int star, int dealTimes) {
  // The optional keeps "no row" apart from "none left": the test below asks whether a value is
  // present, so 0 remaining trades is returned as 0 and not as unlimited.
  const std::optional<int32_t> left = cfg::JewelryDealTimesCfg::RemainingTrades(star, dealTimes);
  if (!left) {
    // A star the table does not name limits nothing.
    engine::Log::Error("[JewelryMgr.GetJewelryLeftDealTimes] no deal times row, star=" + N(star));
    return UnlimitedDealTimes;
  }
  return *left;
}

bool JewelryMgr::JewelryMoneyEnough(int currency, std::int64_t num) {
  // Currency 0 means no price, so any amount passes. Table values 1 to 5 map to the role's
  // currencies 0 to 4, so 3 asks about 2; values outside that range are refused.
  if (currency == 0) return true;
  if (currency >= 1 && currency <= 5) return hub::Role().MoneyEnough(currency - 1, num);
  return false;
}

// --- Handlers ----------------------------------------------------------------------------

std::map<int, JewelryInfo> JewelryMgr::WornByType(const std::vector<JewelryInfo>& set,
                                                  const char* where) {
  std::map<int, JewelryInfo> worn;
  for (const JewelryInfo& info : set) {
    const int type = TypeOf(info, where);
    // Type 0 has no slot to go into, so a piece without a config row is dropped from the worn set.
    if (type == 0) continue;
    if (worn.count(type) != 0)
      engine::Log::Error(std::string("[JewelryMgr.") + where + "] a second worn piece of type " +
                         N(type) + ", the later one is kept: instanceId=" + N(info.instanceId));
    worn[type] = info;
  }
  return worn;
}

void JewelryMgr::OnSJewelryTaskFinish(const SJewelryTaskFinish& msg) {
  mIsJewelryFinish = msg.isFinish;
}

void JewelryMgr::OnSJewelrys(const SJewelrys& msg) {
  // Built aside and swapped in whole: the message is a full snapshot, so pieces it does not name
  // disappear from both maps.
  std::map<int, JewelryInfo> owned;
  for (const JewelryInfo& info : msg.setJewelryInfos) {
    if (owned.count(info.instanceId) != 0)
      engine::Log::Error("[JewelryMgr.OnSJewelrys] instanceId " + N(info.instanceId) +
                         " repeated, the later record is kept");
    owned[info.instanceId] = info;
  }
  mDicEquiped2JewelryInfos = WornByType(msg.setEquipedJewelryInfos, "OnSJewelrys");
  mDicAll2JewelryInfos = std::move(owned);
}

void JewelryMgr::OnSAddJewelry(const SAddJewelry& msg) {
  const JewelryInfo& info = msg.jewelryInfo;
  // Remembers the piece added last, whether its id is new or replaces a record.
  jewelryForgeInstanceId = info.instanceId;
  if (mDicAll2JewelryInfos.count(info.instanceId) != 0)
    engine::Log::Error("[JewelryMgr.OnSAddJewelry] instanceId " + N(info.instanceId) +
                       " already owned, the new record replaces it");
  mDicAll2JewelryInfos[info.instanceId] = info;
}

void JewelryMgr::OnSReduceJewlry(const SReduceJewelry& msg) {
  // Erasing an unknown id does nothing. The worn map is not touched here; it is replaced when the
  // server sends a new worn set.
  mDicAll2JewelryInfos.erase(msg.instanceId);
}

void JewelryMgr::OnSChangeEquipedJewelry(const SChangeEquipedJewelry& msg) {
  // Carries the complete worn set, not a difference, so an empty set takes everything off.
  mDicEquiped2JewelryInfos = WornByType(msg.setEquipedJewelryInfos, "OnSChangeEquipedJewelry");
}

void JewelryMgr::OnSOneWear(const SOneWear& msg) {
  JewelryEvent::OnSOneWear.Raise(msg.result, msg.diffcombat);
}

void JewelryMgr::OnSChangeJewelry(const SChangeJewelry& msg) {
  JewelryEvent::OnSChangeJewelry.Raise(msg.diffcombat);
}

void JewelryMgr::OnSUplevelJewelry(const SUpLevelJewelry& msg) {
  // Listeners get the message by reference, so one that needs it after the call should copy it.
  JewelryEvent::OnSUplevelJewelry.Raise(msg);
}

void JewelryMgr::OnSUnequipJewelry(const SUnequipJewelry& msg) {
  JewelryEvent::OnSUnequipJewelry.Raise(msg.diffcombat);
}

void JewelryMgr::OnSResolveJewelry(const SResolveJewelry& msg) {
  JewelryEvent::OnSResolveJewelry.Raise(msg);
}

void JewelryMgr::onSEnterIntensityJewelry(const SEnterIntensityJewelry& msg) {
  // The result is passed on without a check; JewelryIntensityPanel picks out the team refusal.
  JewelryEvent::OnEnterIntensityJewelry.Raise(msg.result);
}

void JewelryMgr::onSLeaveIntensityJewelry(const SLeaveIntensityJewelry&) {
  JewelryEvent::OnLeaveIntensityJewelry.Raise();
}

void JewelryMgr::onSIntensityJewelry(const SIntensifyJewelry& msg) {
  // An answer for a piece that is not owned is logged and raises no event, since there is no old
  // star to compare with.
  auto it = mDicAll2JewelryInfos.find(msg.instanceId);
  if (it == mDicAll2JewelryInfos.end()) {
    engine::Log::Error("[JewelryMgr.onSIntensityJewelry] instanceId " + N(msg.instanceId) +
                       " is not owned");
    return;
  }
  // Read before it is overwritten, because listeners get the difference: 4 to 5 raises 1, 5 to 3
  // raises -2.
  const int oldStar = it->second.star;
  it->second.star = msg.star;
  // The worn map holds its own copy, which would otherwise keep the old star. Comparing the
  // instance id protects a different piece worn in the same slot.
  auto worn = mDicEquiped2JewelryInfos.find(msg.jewelryType);
  if (worn != mDicEquiped2JewelryInfos.end() && worn->second.instanceId == msg.instanceId)
    worn->second.star = msg.star;
  // Raised last, since the panel reads the new star from the owned record inside its listener.
  JewelryEvent::OnIntensityJewelry.Raise(msg.star - oldStar);
}

// Carries the server's result first, then the combat difference; both are ints, so swapped
// arguments would still compile.
engine::Event<int, int> JewelryEvent::OnSOneWear{"JewelryEvent.OnSOneWear"};
engine::Event<int> JewelryEvent::OnSChangeJewelry{"JewelryEvent.OnSChangeJewelry"};
engine::Event<int> JewelryEvent::OnSUnequipJewelry{"JewelryEvent.OnSUnequipJewelry"};
engine::Event<const jewelry::msg::SUpLevelJewelry&> JewelryEvent::OnSUplevelJewelry{
    "JewelryEvent.OnSUplevelJewelry"};
engine::Event<const jewelry::msg::SResolveJewelry&> JewelryEvent::OnSResolveJewelry{
    "JewelryEvent.OnSResolveJewelry"};
engine::Event<int> JewelryEvent::OnEnterIntensityJewelry{"JewelryEvent.OnEnterIntensityJewelry"};
engine::Event<> JewelryEvent::OnLeaveIntensityJewelry{"JewelryEvent.OnLeaveIntensityJewelry"};
engine::Event<int> JewelryEvent::OnIntensityJewelry{"JewelryEvent.OnIntensityJewelry"};

// Drops the listeners of each jewelry event. A new event has to be added here too, or its
// listeners outlive the reset.
void JewelryEvent::Reset() {
  OnSOneWear.Clear();
  OnSChangeJewelry.Clear();
  OnSUnequipJewelry.Clear();
  OnSUplevelJewelry.Clear();
  OnSResolveJewelry.Clear();
  OnEnterIntensityJewelry.Clear();
  OnLeaveIntensityJewelry.Clear();
  OnIntensityJewelry.Clear();
}

// JewelryMgr::Reset leaves listeners alone, so the events have an entry of their own, with kApp
// where the manager's entry uses kFeatures + 1.
const engine::Resets::Entry kJewelryEventResetEntry{"JewelryEvent", engine::Resets::kApp,
                                                    &JewelryEvent::Reset};

}  // namespace bag
