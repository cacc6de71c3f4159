/*
 * Keeps the role's kongfu souls in two maps, the worn ones by equipment slot and the others by
 * soul id, and answers questions about their rolls and scores. A request checks what the client
 * can know and sends a message; it changes no soul itself. The handlers joined by Init update the
 * maps from the server's messages, and those that carry a result then raise an event, so a
 * listener already reads the new state. A soul belongs to one map at a time, and the handlers keep
 * it so. Scores are worked out from the rolls at each call.
 */
#include "features/skills/KongfuSoulManager.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "app/KongfuSoulScore.h"
#include "app/Utils.h"
#include "config/KongfuTables.h"
#include "config/TextTables.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

namespace skills {

using namespace kongfusoul::msg;

namespace {

void ResetManager() {
  KongfuSoulManager::Instance().Reset();
}

const engine::Resets::Entry kResetEntry("KongfuSoulManager", engine::Resets::kFeatures + 1,
                                        &ResetManager);

void Log(const char* method, const std::string& message) {
  engine::Log::Error(std::string("[KongfuSoulManager.") + method + "] " + message);
}

// Gives null for an id the table lacks, after logging it under the caller's name; each caller has
// to test for that and pass over the roll.
const cfg::KongfuSoulRandomPropertyCfg* PropertyRow(const KongfuSoulRP& rp, const char* where) {
  const auto* row = cfg::KongfuSoulRandomPropertyCfg::Get(rp.randomPropertyCfgId);
  if (row == nullptr) {
    Log(where, "no property row, randomPropertyCfgId=" + std::to_string(rp.randomPropertyCfgId));
  }
  return row;
}

const cfg::KongfuSoulCfg* SoulRow(const KongfuSoul& soul, const char* where) {
  const auto* row = cfg::KongfuSoulCfg::Get(soul.kongfuSoulCfgId);
  if (row == nullptr) {
    Log(where, "no soul row, kongfuSoulCfgId=" + std::to_string(soul.kongfuSoulCfgId));
  }
  return row;
}

// The score of rolls: each roll rounded on its own (a missing row logged under the combat's name).
long long Score(const std::vector<KongfuSoulRP>& rolls) {
  return kongfusoul::RollsScore(rolls, "KongfuSoulManager.GetOneKongfuSoulCombat");
}

// Scores stay long long through sums and differences, and the public methods clamp to int only at
// the end, so an intermediate value does not overflow an int.
long long CurrentScore(const KongfuSoul& soul) {
  return Score(soul.fixedSoul) + Score(soul.randomSoul);
}

long long WaitScore(const KongfuSoul& soul) {
  return Score(soul.waitFixedSoul) + Score(soul.waitRandomSoul);
}

// Whether a current roll (fixed or random) has that property type.
bool HasType(const KongfuSoul& soul, int type, const char* where) {
  for (const auto* list : {&soul.fixedSoul, &soul.randomSoul}) {
    for (const KongfuSoulRP& rp : *list) {
      const auto* row = PropertyRow(rp, where);
      // A roll without a row is logged and counts as no match, so the search goes on to the next
      // one.
      if (row != nullptr && row->propertyType == type) return true;
    }
  }
  return false;
}

// The sum of the current rolls of one property type.
long long SumOfType(const KongfuSoul& soul, int type) {
  long long sum = 0;
  for (const auto* list : {&soul.fixedSoul, &soul.randomSoul}) {
    for (const KongfuSoulRP& rp : *list) {
      const auto* row = PropertyRow(rp, "GetEquipKongfuSoulProperty");
      if (row != nullptr && row->propertyType == type) sum += rp.property;
    }
  }
  return sum;
}

// Types 0 to 12 and the six listed below are kept out of GetEquipDetailProperty; whatever is left
// passes, negative types too. So 12 is out, 13 and 91 are in, and 104 is out.
bool IsDetailType(int type) {
  if (type >= 0 && type <= 12) return false;
  switch (type) {
    case 88:
    case 89:
    case 90:
    case 104:
    case 105:
    case 106:
      return false;
    default:
      return true;
  }
}

// Both ends of the range count as valid slots.
bool ValidSlot(int equipmentType) {
  return equipmentType >= KongfuSoulManager::kFirstEquipmentType &&
         equipmentType <= KongfuSoulManager::kLastEquipmentType;
}

std::string Id(std::int64_t id) {
  return "kongfuSoulId=" + std::to_string(id);
}

}  // namespace

KongfuSoulManager& KongfuSoulManager::Instance() {
  static KongfuSoulManager mgr;
  return mgr;
}

void KongfuSoulManager::Init() {
  // Leaves the handlers of an earlier Init first, so that calling Init again does not join them
  // twice.
  Shutdown();
  mLeave = {Net::SetHandler(&KongfuSoulManager::OnSKongfuSoul),
            Net::SetHandler(&KongfuSoulManager::OnSAddKongfuSoulInBag),
            Net::SetHandler(&KongfuSoulManager::OnSEquipKongfuSoul),
            Net::SetHandler(&KongfuSoulManager::OnSResolveKongfuSoul),
            Net::SetHandler(&KongfuSoulManager::OnSWashKongfuSoul),
            Net::SetHandler(&KongfuSoulManager::OnSSaveKongfuSoul),
            Net::SetHandler(&KongfuSoulManager::OnSPutawayKongfuSoul),
            Net::SetHandler(&KongfuSoulManager::OnSUplevelKongfuSoul)};
  // The first four rows are the qualities' roll counts; from the fifth on, the appearance
  // limits of the random properties (-1: none).
  mPropertyId2LimitNumber.clear();
  // Without the table the map stays empty, and isBestProperty then has only the number of rolls to
  // go by.
  if (const auto* rows = cfg::NoticeKongfuSoulCfg::GetAllList()) {
    for (std::size_t i = 4; i < rows->size(); ++i) {
      const cfg::NoticeKongfuSoulCfg& row = *(*rows)[i];
      if (row.appearNumber == -1) continue;
      // isBestProperty looks this key up by a roll's randomPropertyCfgId. When two rows name the
      // same property, the later one's limit stands.
      mPropertyId2LimitNumber[row.propertyId] = row.appearNumber;
    }
  }
}

// Can be called repeatedly: once the list is empty there is nothing left to leave. The souls and
// the limits stay.
void KongfuSoulManager::Shutdown() {
  for (auto& leave : mLeave) leave();
  mLeave.clear();
}

// Drops what belongs to the role only. The handlers and the limits, which come from the tables,
// remain in use for the next role.
void KongfuSoulManager::ClearRoleState() {
  mEquipKongfuSoul.clear();
  mKongfuSoulInBag.clear();
}

// Init has to run again after this, for the handlers as well as for the limits.
void KongfuSoulManager::Reset() {
  Shutdown();
  ClearRoleState();
  mPropertyId2LimitNumber.clear();
}

// The worn map is keyed by slot, so it is scanned for the id, while the bag is looked up directly.
// The result shares the stored object: the wash and save handlers change the soul in place through
// it, wherever it is held. Null means the role has no such soul.
KongfuSoulManager::Soul KongfuSoulManager::Find(std::int64_t kongfuSoulId) const {
  for (const auto& [type, soul] : mEquipKongfuSoul) {
    if (soul->kongfuSoulId == kongfuSoulId) return soul;
  }
  auto it = mKongfuSoulInBag.find(kongfuSoulId);
  return it == mKongfuSoulInBag.end() ? nullptr : it->second;
}

// Returns 0 both for a missing row and for a slot out of range, each logged, so that a bad table
// row never becomes a key of the worn map. OnSEquipKongfuSoul uses the 0 as a plain false.
int KongfuSoulManager::EquipmentTypeOf(const KongfuSoul& soul, const char* where) {
  const auto* row = SoulRow(soul, where);
  if (row == nullptr) return 0;
  if (!ValidSlot(row->equipmentType)) {
    Log(where,
        "equipment type out of range, kongfuSoulCfgId=" + std::to_string(soul.kongfuSoulCfgId) +
            " equipmentType=" + std::to_string(row->equipmentType));
    return 0;
  }
  return row->equipmentType;
}

// --- Requests ------------------------------------------------------------------------------

bool KongfuSoulManager::EquipKongfuSoul(std::int64_t kongfuSoulId) {
  // Only the bag is searched, so a soul already worn is refused here.
  auto it = mKongfuSoulInBag.find(kongfuSoulId);
  if (it == mKongfuSoulInBag.end()) {
    Log("EquipKongfuSoul", "there is not this kongfuSoulId in bag");
    return false;
  }
  const auto* row = SoulRow(*it->second, "EquipKongfuSoul");
  if (row == nullptr) return false;
  // An equal level is enough: a level 40 soul is refused at role level 39 and requested at 40.
  if (hub::Role().Level() < row->level) {
    Log("EquipKongfuSoul", "role level is less than kongfuSoul level");
    return false;
  }
  CEquipKongfuSoul m;
  m.kongfuSoulId = kongfuSoulId;
  // The soul is still in the bag after this. True means the request was handed on, and the move
  // waits for OnSEquipKongfuSoul.
  OnlineMgr::Ins().Send<SEquipKongfuSoul>(m);
  return true;
}

bool KongfuSoulManager::ResolveKongfuSoul(std::int64_t kongfuSoulId) {
  // A worn soul is not in this map and so cannot be resolved; it has to go back to the bag first.
  if (!mKongfuSoulInBag.count(kongfuSoulId)) {
    Log("ResolveKongfuSoul", "there is not this kongfuSoulId in bag");
    return false;
  }
  CResolveKongfuSoul m;
  m.kongfuSoulId = kongfuSoulId;
  OnlineMgr::Ins().Send<SResolveKongfuSoul>(m);
  return true;
}

// Uses Find, so worn souls can be washed as well as those in the bag. The checks run in order and
// the first that fails is the one logged; the stones are only counted here, not taken.
bool KongfuSoulManager::WashKongfuSoul(std::int64_t kongfuSoulId) {
  Soul soul = Find(kongfuSoulId);
  if (!soul) {
    Log("WashKongfuSoul", "player not have this kongfuSoulId");
    return false;
  }
  const auto* row = SoulRow(*soul, "WashKongfuSoul");
  const cfg::KongfuSoulConstCfg* consts = cfg::KongfuSoulConstCfg::First();
  if (row == nullptr || consts == nullptr) return false;
  if (hub::Bag().GetItemNum(consts->itemId) < static_cast<std::int64_t>(row->washNumber)) {
    Log("WashKongfuSoul", "player not have enough wash stone");
    return false;
  }
  if (!CanWash(*soul)) {
    Log("WashKongfuSoul", "this kongfusoul has no wash property");
    return false;
  }
  CWashKongfuSoul m;
  m.kongfuSoulId = kongfuSoulId;
  OnlineMgr::Ins().Send<SWashKongfuSoul>(m);
  return true;
}

bool KongfuSoulManager::SaveKongfuSoul(std::int64_t kongfuSoulId) {
  Soul soul = Find(kongfuSoulId);
  if (!soul) {
    Log("SaveKongfuSoul", "player not have this kongfuSoulId");
    return false;
  }
  // Rolls in either waiting list are enough; the request is refused only when both are empty.
  if (soul->waitFixedSoul.empty() && soul->waitRandomSoul.empty()) {
    Log("SaveKongfuSoul", "this kongfuSoul not have wait property");
    return false;
  }
  CSaveKongfuSoul m;
  m.kongfuSoulId = kongfuSoulId;
  OnlineMgr::Ins().Send<SSaveKongfuSoul>(m);
  return true;
}

bool KongfuSoulManager::UplevelKongfuSoul(std::int64_t kongfuSoulId) {
  // Ownership is the only thing checked before sending; other refusals come back in uplevelResult.
  if (!Find(kongfuSoulId)) {
    Log("UplevelKongfuSoul", "player not have this kongfuSoulId");
    return false;
  }
  CUplevelKongfuSoul m;
  m.kongfuSoulId = kongfuSoulId;
  OnlineMgr::Ins().Send<SUplevelKongfuSoul>(m);
  return true;
}

// --- Queries -------------------------------------------------------------------------------

KongfuSoulManager::SoulPtr KongfuSoulManager::GetKongfuSoulInBag(std::int64_t kongfuSoulId) const {
  auto it = mKongfuSoulInBag.find(kongfuSoulId);
  return it == mKongfuSoulInBag.end() ? nullptr : it->second;
}

KongfuSoulManager::SoulPtr KongfuSoulManager::GetEquipKongfuSoul(int equipmentType) const {
  auto it = mEquipKongfuSoul.find(equipmentType);
  return it == mEquipKongfuSoul.end() ? nullptr : it->second;
}

// The returned slot serves as a test and as a key: 0 means not worn, and OnSUplevelKongfuSoul
// writes to the slot it gets.
int KongfuSoulManager::isEquipKongfuSoul(std::int64_t kongfuSoulId) const {
  for (const auto& [type, soul] : mEquipKongfuSoul) {
    if (soul->kongfuSoulId == kongfuSoulId) return type;
  }
  return 0;
}

// The list comes out by ascending soul id, the order of the bag map, and not by value. Its entries
// share the stored souls, and a soul without a table row is left out.
std::vector<KongfuSoulManager::SoulPtr> KongfuSoulManager::GetOneTypeKongfuSoulListInBag(
    int equipmentType) const {
  std::vector<SoulPtr> out;
  for (const auto& [id, soul] : mKongfuSoulInBag) {
    const auto* row = SoulRow(*soul, "GetOneTypeKongfuSoulListInBag");
    if (row != nullptr && row->equipmentType == equipmentType) out.push_back(soul);
  }
  return out;
}

// A slot holds at most one soul, so one worn and three in the bag give 4, and an empty slot with
// the same bag gives 3.
int KongfuSoulManager::GetOneTypeKongfuSoulNumber(int equipmentType) const {
  const int worn = mEquipKongfuSoul.count(equipmentType) ? 1 : 0;
  return worn + static_cast<int>(GetOneTypeKongfuSoulListInBag(equipmentType).size());
}

// Counts the fixed and random rolls in force; rolls waiting to be saved are not part of it.
int KongfuSoulManager::GetOneKongfuSoulCombat(const KongfuSoul& one) {
  return engine::ClampTo<int>(CurrentScore(one));
}

int KongfuSoulManager::GetOneKongfuSoulCombat(std::int64_t kongfuSoulId) const {
  Soul soul = Find(kongfuSoulId);
  return soul ? GetOneKongfuSoulCombat(*soul) : 0;
}

int KongfuSoulManager::GetOneKongfuSoulPropertyNumber(const KongfuSoul& one, bool isWait) {
  const std::size_t n = isWait ? one.waitFixedSoul.size() + one.waitRandomSoul.size()
                               : one.fixedSoul.size() + one.randomSoul.size();
  return static_cast<int>(n);
}

// The new soul's score less that of the soul worn in its slot: 500 against 420 gives 80, and
// against an empty slot the whole 500. A negative result means the worn soul scores higher.
int KongfuSoulManager::GetEquipNewKongfuSoulCombatChange(const KongfuSoul& newKongfuSoul) const {
  long long change = CurrentScore(newKongfuSoul);
  const int type = EquipmentTypeOf(newKongfuSoul, "GetEquipNewKongfuSoulCombatChange");
  if (SoulPtr worn = GetEquipKongfuSoul(type)) change -= CurrentScore(*worn);
  return engine::ClampTo<int>(change);
}

// Waiting rolls of 300 against current ones of 340 give -40. With no waiting rolls the result is
// the current score negated, so it only makes sense for a washed soul.
int KongfuSoulManager::GetSavePropertyCombatChange(const KongfuSoul& one) {
  return engine::ClampTo<int>(WaitScore(one) - CurrentScore(one));
}

// One current roll of kNoWashType is enough to forbid washing; the waiting rolls are not looked
// at.
bool KongfuSoulManager::CanWash(const KongfuSoul& one) {
  return !HasType(one, kNoWashType, "CanWash");
}

bool KongfuSoulManager::HaveNoDealProperty(const KongfuSoul& one) {
  return HasType(one, kNoDealType, "HaveNoDealProperty");
}

// A soul has to pass two tests: none of its own rolls may forbid dealing, and the trade side must
// allow its table id. The highest score comes first.
std::vector<KongfuSoulManager::SoulPtr> KongfuSoulManager::GetCanDealKongfuSoulInBag() const {
  std::vector<SoulPtr> out;
  for (const auto& [id, soul] : mKongfuSoulInBag) {
    if (HaveNoDealProperty(*soul)) continue;
    if (!hub::Trade().CanDeal(kDealType, soul->kongfuSoulCfgId)) continue;
    out.push_back(soul);
  }
  std::sort(out.begin(), out.end(),
            [](const SoulPtr& a, const SoulPtr& b) { return CanDealKongfuSoulCamparer(*a, *b); });
  return out;
}

// Two separate ways lead to true: enough rolls for the soul's quality, or one property that
// appears as often as its limit. The lists are passed in, so current and waiting rolls can be
// judged alike.
bool KongfuSoulManager::isBestProperty(int kongfuSoulCfgId,
                                       const std::vector<KongfuSoulRP>& fixedList,
                                       const std::vector<KongfuSoulRP>& RandomList) const {
  if (fixedList.empty() && RandomList.empty()) return false;
  const std::size_t n = fixedList.size() + RandomList.size();
  const auto* soul = cfg::KongfuSoulCfg::Get(kongfuSoulCfgId);
  if (soul == nullptr) {
    Log("isBestProperty", "no soul row, kongfuSoulCfgId=" + std::to_string(kongfuSoulCfgId));
  } else {
    const auto* rows = cfg::NoticeKongfuSoulCfg::GetAllList();
    // Quality 1 to 4 picks row 0 to 3. If the row of quality 2, at index 1, asks for 4 rolls, then
    // 3 fixed and 1 random pass. A missing soul or notice row is logged and the repeat test below
    // still runs.
    const int index = soul->quality - 1;
    if (rows == nullptr || index < 0 || index >= 4 || index >= static_cast<int>(rows->size())) {
      Log("isBestProperty", "no notice row of quality " + std::to_string(soul->quality));
    } else if (static_cast<long long>(n) >= (*rows)[index]->propertyNumber) {
      return true;
    }
  }
  std::map<int, int> counts;  // ascending ids
  for (const auto* list : {&fixedList, &RandomList}) {
    // Fixed and random rolls are counted together: with a limit of 2, one roll of a property in
    // each list reaches it. A property without a limit cannot make the result true.
    for (const KongfuSoulRP& rp : *list) ++counts[rp.randomPropertyCfgId];
  }
  for (const auto& [id, count] : counts) {
    auto limit = mPropertyId2LimitNumber.find(id);
    if (limit != mPropertyId2LimitNumber.end() && count >= limit->second) return true;
  }
  return false;
}

// The flag chooses between the spoken text and the written string of the same id. A quality
// outside 1 to 4 gives an empty string.
std::string KongfuSoulManager::GetKongfuSoulQuality(int quality, bool isTTS) {
  int id = 0;
  switch (quality) {
    case 1:
      id = TTS_JIA;
      break;
    case 2:
      id = TTS_YI;
      break;
    case 3:
      id = TTS_BING;
      break;
    case 4:
      id = TTS_DING;
      break;
    default:
      return {};
  }
  return isTTS ? Utils::GetTTSText(id) : Utils::GetString(id);
}

int KongfuSoulManager::GetEquipKongfuSoulProperty(int propertyType) const {
  long long sum = 0;
  // The clamp comes after the sum over all slots, so a large value on one soul can still be offset
  // by a negative one on another.
  for (const auto& [type, soul] : mEquipKongfuSoul) sum += SumOfType(*soul, propertyType);
  return engine::ClampTo<int>(sum);
}

int KongfuSoulManager::GetEquipKongfuSoulProperty(int propertyType, int equipmentType) const {
  SoulPtr soul = GetEquipKongfuSoul(equipmentType);
  return soul ? engine::ClampTo<int>(SumOfType(*soul, propertyType)) : 0;
}

// Sums by property id and not by type, so two ids of the same type stay separate entries. Rolls of
// 10 and 15 with the same id on two worn souls give one entry of 25.
std::map<int, int> KongfuSoulManager::GetEquipDetailProperty() const {
  std::map<int, long long> sums;
  for (const auto& [type, soul] : mEquipKongfuSoul) {
    for (const auto* list : {&soul->fixedSoul, &soul->randomSoul}) {
      for (const KongfuSoulRP& rp : *list) {
        const auto* row = PropertyRow(rp, "GetEquipDetailProperty");
        if (row != nullptr && IsDetailType(row->propertyType)) {
          sums[rp.randomPropertyCfgId] += rp.property;
        }
      }
    }
  }
  std::map<int, int> out;
  for (const auto& [id, sum] : sums) out[id] = engine::ClampTo<int>(sum);
  return out;
}

// --- Orders --------------------------------------------------------------------------------

bool KongfuSoulManager::KongfuSoulCamparer(const KongfuSoul& a, const KongfuSoul& b) {
  const auto* ra = SoulRow(a, "KongfuSoulCamparer");
  const auto* rb = SoulRow(b, "KongfuSoulCamparer");
  const int la = ra ? ra->level : 0, lb = rb ? rb->level : 0;
  if (la != lb) return la > lb;
  const int qa = ra ? ra->quality : 0, qb = rb ? rb->quality : 0;
  if (qa != qb) return qa < qb;
  const long long ca = CurrentScore(a), cb = CurrentScore(b);
  if (ca != cb) return ca > cb;
  return a.kongfuSoulId < b.kongfuSoulId;
}

bool KongfuSoulManager::CanDealKongfuSoulCamparer(const KongfuSoul& a, const KongfuSoul& b) {
  const long long ca = CurrentScore(a), cb = CurrentScore(b);
  if (ca != cb) return ca > cb;
  return a.kongfuSoulId < b.kongfuSoulId;
}

bool KongfuSoulManager::PropertyCamparer(const KongfuSoulRP& a, const KongfuSoulRP& b) {
  return kongfusoul::PropertyCamparer(a, b);
}

// --- Handlers ------------------------------------------------------------------------------

void KongfuSoulManager::OnSKongfuSoul(const SKongfuSoul& msg) {
  std::map<int, Soul> equip;
  for (const auto& [type, soul] : msg.equipKongfuSoul) {
    if (!ValidSlot(type)) {
      Log("OnSKongfuSoul", "equipment type out of range, skipped: " + std::to_string(type));
      continue;
    }
    equip[type] = std::make_shared<KongfuSoul>(soul);
  }
  std::map<std::int64_t, Soul> bag;
  for (const KongfuSoul& soul : msg.kongfuSoulInBag) {
    bool worn = false;
    // Compares ids over all the worn souls, since the map is keyed by slot. Without this a soul
    // could sit in both maps and be counted twice.
    for (const auto& [type, w] : equip) worn = worn || w->kongfuSoulId == soul.kongfuSoulId;
    if (worn) {
      Log("OnSKongfuSoul",
          "a worn soul listed in the bag too, kept worn, " + Id(soul.kongfuSoulId));
      continue;
    }
    if (bag.count(soul.kongfuSoulId)) {
      Log("OnSKongfuSoul", "soul listed twice, the later kept, " + Id(soul.kongfuSoulId));
    }
    bag[soul.kongfuSoulId] = std::make_shared<KongfuSoul>(soul);
  }
  mEquipKongfuSoul.swap(equip);
  mKongfuSoulInBag.swap(bag);
}

void KongfuSoulManager::OnSAddKongfuSoulInBag(const SAddKongfuSoulInBag& msg) {
  const std::int64_t id = msg.newKongfuSoul.kongfuSoulId;
  // A worn soul stays where it is and the incoming data is dropped, which keeps each soul in one
  // map.
  if (isEquipKongfuSoul(id) != 0) {
    Log("OnSAddKongfuSoulInBag", "the soul is worn, not added, " + Id(id));
    return;
  }
  if (mKongfuSoulInBag.count(id)) {
    Log("OnSAddKongfuSoulInBag", "soul already in the bag, replaced, " + Id(id));
  }
  // This makes a new object, so a pointer taken from the bag earlier goes on showing the old
  // values.
  mKongfuSoulInBag[id] = std::make_shared<KongfuSoul>(msg.newKongfuSoul);
}

void KongfuSoulManager::OnSEquipKongfuSoul(const SEquipKongfuSoul& msg) {
  if (msg.equipResult == KongfuSoulResult::Success) {
    auto it = mKongfuSoulInBag.find(msg.kongfuSoulId);
    if (it == mKongfuSoulInBag.end()) {
      Log("OnSEquipKongfuSoul", "there is not this kongfuSoulId in bag, " + Id(msg.kongfuSoulId));
    } else if (const int type = EquipmentTypeOf(*it->second, "OnSEquipKongfuSoul")) {
      // The pointer is copied before the erase, which makes the iterator invalid and drops the
      // bag's own reference.
      Soul soul = it->second;
      mKongfuSoulInBag.erase(it);
      auto worn = mEquipKongfuSoul.find(type);
      if (worn != mEquipKongfuSoul.end()) {
        // The soul that was worn returns to the bag before its slot is overwritten, as worn refers
        // to that very entry. With 11 worn and 12 equipped, 12 ends in the slot and 11 in the bag.
        mKongfuSoulInBag[worn->second->kongfuSoulId] = worn->second;
      }
      mEquipKongfuSoul[type] = soul;
    }
  }
  // Raised on a refusal too, and also when the soul was not found, so a listener has to look at
  // the result.
  KongfuSoulEvents::OnEquipKongfuSoul.Raise(msg.equipResult);
}

void KongfuSoulManager::OnSResolveKongfuSoul(const SResolveKongfuSoul& msg) {
  if (msg.resolveResult == KongfuSoulResult::Success) {
    if (mKongfuSoulInBag.erase(msg.kongfuSoulId) == 0) {
      Log("OnSResolveKongfuSoul", "there is not this kongfuSoulId in bag, " + Id(msg.kongfuSoulId));
    }
  }
  KongfuSoulEvents::OnResolveKongfuSoul.Raise(msg.resolveResult, msg.soulStoneNumber);
}

void KongfuSoulManager::OnSWashKongfuSoul(const SWashKongfuSoul& msg) {
  int change = 0;
  if (msg.washResult == KongfuSoulResult::Success) {
    if (Soul soul = Find(msg.kongfuSoulId)) {
      // Only the waiting rolls and the wash score change; the current rolls remain in force until
      // a save is confirmed.
      soul->waitFixedSoul = msg.waitFixedSoul;
      soul->waitRandomSoul = msg.waitRandomSoul;
      soul->washScore = msg.washScore;
      change = GetSavePropertyCombatChange(*soul);
    } else {
      Log("OnSWashKongfuSoul", "player not have this kongfuSoulId, " + Id(msg.kongfuSoulId));
    }
  }
  // The change is 0 for a failed wash or an unknown soul, so 0 alone does not say that the scores
  // are equal.
  KongfuSoulEvents::OnWashKongfuSoul.Raise(msg.washResult, change);
}

void KongfuSoulManager::OnSSaveKongfuSoul(const SSaveKongfuSoul& msg) {
  int change = 0;
  if (msg.saveResult == KongfuSoulResult::Success) {
    if (Soul soul = Find(msg.kongfuSoulId)) {
      // Has to come before the moves. Current rolls of 340 and waiting ones of 400 give 60; after
      // the moves the waiting lists would be empty and the result -400.
      change = GetSavePropertyCombatChange(*soul);
      soul->fixedSoul = std::move(soul->waitFixedSoul);
      // A moved-from vector has no promised content, and SaveKongfuSoul takes empty waiting lists
      // to mean that there is nothing to save.
      soul->waitFixedSoul.clear();
      soul->randomSoul = std::move(soul->waitRandomSoul);
      soul->waitRandomSoul.clear();
    } else {
      Log("OnSSaveKongfuSoul", "player not have this kongfuSoulId, " + Id(msg.kongfuSoulId));
    }
  }
  KongfuSoulEvents::OnSaveKongfuSoul.Raise(msg.saveResult, change);
}

// Takes the soul out of the bag without raising an event, so whoever shows the bag has to read it
// again.
void KongfuSoulManager::OnSPutawayKongfuSoul(const SPutawayKongfuSoul& msg) {
  if (mKongfuSoulInBag.erase(msg.kongfuSoulId) == 0) {
    Log("OnSPutawayKongfuSoul", "there is not this kongfuSoulId in bag, " + Id(msg.kongfuSoulId));
  }
}

void KongfuSoulManager::OnSUplevelKongfuSoul(const SUplevelKongfuSoul& msg) {
  if (msg.uplevelResult == KongfuSoulResult::Success) {
    auto next = std::make_shared<KongfuSoul>(msg.newKongfuSoul);
    // The upgraded soul may carry a new id. A worn one is replaced in the slot it already had; in
    // the bag the old key is erased and the new one added, so 21 turning into 35 leaves no entry
    // under 21.
    if (const int type = isEquipKongfuSoul(msg.oldKongfuSoulId)) {
      mEquipKongfuSoul[type] = next;
    } else if (mKongfuSoulInBag.erase(msg.oldKongfuSoulId) != 0) {
      mKongfuSoulInBag[next->kongfuSoulId] = next;
    } else {
      Log("OnSUplevelKongfuSoul", "player not have this kongfuSoulId, " + Id(msg.oldKongfuSoulId));
    }
  }
  // Passes the message by reference, so a listener that needs it after the call has to take a
  // copy.
  KongfuSoulEvents::OnUplevelKongfuSoul.Raise(msg);
}

engine::Event<int> KongfuSoulEvents::OnEquipKongfuSoul{"KongfuSoulEvents.OnEquipKongfuSoul"};
engine::Event<int, int> KongfuSoulEvents::OnResolveKongfuSoul{
    "KongfuSoulEvents.OnResolveKongfuSoul"};
engine::Event<int, int> KongfuSoulEvents::OnWashKongfuSoul{"KongfuSoulEvents.OnWashKongfuSoul"};
engine::Event<int, int> KongfuSoulEvents::OnSaveKongfuSoul{"KongfuSoulEvents.OnSaveKongfuSoul"};
engine::Event<const kongfusoul::msg::SUplevelKongfuSoul&> KongfuSoulEvents::OnUplevelKongfuSoul{
    "KongfuSoulEvents.OnUplevelKongfuSoul"};

// Lists each event by hand: one added to KongfuSoulEvents needs its own line here to be cleared on
// a reset.
void KongfuSoulEvents::Reset() {
  OnEquipKongfuSoul.Clear();
  OnResolveKongfuSoul.Clear();
  OnWashKongfuSoul.Clear();
  OnSaveKongfuSoul.Clear();
  OnUplevelKongfuSoul.Clear();
}

const engine::Resets::Entry kKongfuSoulEventsResetEntry{
    "KongfuSoulEvents", engine::Resets::kFeatures, &KongfuSoulEvents::Reset};

}  // namespace skills
