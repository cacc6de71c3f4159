/*
 * Keeps a local mirror of the role's pieces, worn slots and gem stock, and lets only server
 * messages and the school transfer change its contents. A request reads the mirror, refuses or
 * sends, and leaves the pieces, slots and gem counts as they are; the matching handler later
 * writes the result, raises an event for the panels and, where the change matters to them,
 * recomputes the hints. Init must run before replies can arrive, since it registers those
 * handlers. The bag is not stored: it is derived as the pieces that no slot refers to, so changing
 * a slot moves two pieces at once.
 */
#include "features/bag/EquipmentMgr.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "config/ItemTables.h"
#include "config/RoleEnums.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/bag/ItemMgr.h"
#include "hub/EquipmentEvent.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/HintController.h"

namespace bag {

using namespace equipment::msg;
using HT = HintController::HintType;

namespace {

void ResetEquipment() {
  EquipmentMgr::Instance().Reset();
}

// Constructing this object at namespace scope does the registration during static initialization,
// so no other code has to name the manager for its Reset to be reachable. It passes a plain
// function because Reset is a member and needs the instance, which Instance() creates on first
// use.
const engine::Resets::Entry kResetEntry("EquipmentMgr", engine::Resets::kFeatures + 1,
                                        &ResetEquipment);

// Takes long long so that ids, counts and 64-bit amounts can all go through it without narrowing.
std::string N(long long v) {
  return std::to_string(v);
}

// The hint controller may not exist yet, or no longer, when a message arrives. The hint change is
// then dropped and not kept for later, as in the two helpers below.
void Activate(HT type) {
  if (HintController* hint = HintController::Instance()) hint->ActivateHint(type);
}
void Freeze(HT type) {
  if (HintController* hint = HintController::Instance()) hint->FreezeHint(type);
}
void SwitchOff(HT type) {
  if (HintController* hint = HintController::Instance()) hint->SwitchOff(type);
}

// The config row of an instance's config id; logged under `where` when missing.
const cfg::EquipmentCfg* CfgOf(const EquipmentInfo& info, const char* where) {
  // Callers must still test the result for null: logging does not stop them, and most skip the
  // piece or refuse the request.
  const cfg::EquipmentCfg* row = cfg::EquipmentCfg::Get(info.equipmentCfgId);
  if (row == nullptr)
    engine::Log::Error(std::string("[EquipmentMgr.") + where +
                       "] no equipment row, equipmentCfgId=" + N(info.equipmentCfgId) +
                       ", instanceId=" + N(info.instanceId));
  return row;
}

}  // namespace

// Reads the live mirror on each comparison, so the pieces must not change while a sort runs. An
// unknown instance or config counts as type 0, and the id breaks ties: with types 2, 1, 2 for ids
// 5, 9, 3 the order is 9, 3, 5.
bool ChangeEquipmentCompare::operator()(int x, int y) const {
  auto typeOf = [](int id) {
    const EquipmentInfo* info = EquipmentMgr::Instance().GetEquipmentInfo(id);
    const cfg::EquipmentCfg* row =
        info == nullptr ? nullptr : cfg::EquipmentCfg::Get(info->equipmentCfgId);
    return row == nullptr ? 0 : row->type;
  };
  const int tx = typeOf(x), ty = typeOf(y);
  if (tx != ty) return tx < ty;
  return x < y;
}

// A gem without a config row counts as level 0 and so sorts ahead of the level 1 gems. CanEmbed
// takes the front of the sorted list, which is why it has to look that row up again and handle
// null.
bool GemLevelComparor::operator()(int x, int y) const {
  auto levelOf = [](int id) {
    const cfg::GemCfg* row = cfg::GemCfg::Get(id);
    return row == nullptr ? 0 : row->level;
  };
  const int lx = levelOf(x), ly = levelOf(y);
  if (lx != ly) return lx < ly;
  return x < y;
}

EquipmentMgr& EquipmentMgr::Instance() {
  static EquipmentMgr mgr;
  return mgr;
}

void EquipmentMgr::Init() {
  // Dropping earlier registrations first makes a second Init harmless: otherwise the joined
  // handlers could be registered twice and the old leave functions would be overwritten without
  // being called.
  Shutdown();
  mLeave = {Net::SetHandler(&EquipmentMgr::OnSEquipments),
            Net::SetHandler(&EquipmentMgr::OnSAddEquipment),
            Net::SetHandler(&EquipmentMgr::OnSWearEquipment),
            Net::SetHandler(&EquipmentMgr::OnSSellEquipment),
            Net::SetHandler(&EquipmentMgr::OnSSellAllEquipmentInBag),
            Net::SetHandler(&EquipmentMgr::OnSUpgradeEquipment),
            Net::SetHandler(&EquipmentMgr::OnSEmbedGem),
            Net::JoinHandler(&EquipmentMgr::OnSGems),
            Net::JoinHandler(&EquipmentMgr::OnSGemChanged),
            Net::SetHandler(&EquipmentMgr::onSEnterUpgradeEquipment),
            Net::SetHandler(&EquipmentMgr::onSLeaveUpgradeEquipment),
            Net::SetHandler(&EquipmentMgr::OnSAutoChangeEquipment)};
  // Clearing both marks makes EnsureIndexes rebuild from any loaded table, even one at the address
  // it indexed last time.
  mIndexedUpgrade = mIndexedQuality = nullptr;
  EnsureIndexes();
}

void EquipmentMgr::Shutdown() {
  // Each stored function undoes one registration. Clearing the list afterwards means a repeated
  // Shutdown has nothing left to call.
  for (auto& leave : mLeave) leave();
  mLeave.clear();
}

// The handlers stay registered, so the next role's messages fill the emptied mirror without
// another Init.
void EquipmentMgr::ClearRoleState() {
  mDicId2EquipmentInfo.clear();
  mDicType2EquipedEquipmentInfo.clear();
  mDicGemId2Amount.clear();
  mDicCfgId2EquipmentInfoSet.clear();
  isEmbededInEmptySlot = false;
}

// Goes further than ClearRoleState: it also removes the handlers and the table indexes, so Init is
// needed before messages are received again.
void EquipmentMgr::Reset() {
  Shutdown();
  ClearRoleState();
  mDicUpgrade.clear();
  mDicQuality.clear();
  mIndexedUpgrade = mIndexedQuality = nullptr;
}

void EquipmentMgr::EnsureIndexes() const {
  // The address of the row list serves as the mark of what was indexed, so an unchanged table
  // costs one comparison per lookup. A row with itemCfgId 50, star 3 and id 12 is stored as
  // mDicUpgrade[50][3] = 12; if two rows share item and star, the later one wins. A null list
  // leaves an empty index.
  const auto* upgrades = cfg::EquipmentUpgradeCfg::GetAllList();
  if (upgrades != mIndexedUpgrade) {
    mDicUpgrade.clear();
    if (upgrades != nullptr)
      for (const auto& row : *upgrades) mDicUpgrade[row->itemCfgId][row->star] = row->id;
    mIndexedUpgrade = upgrades;
  }
  const auto* qualities = cfg::EquipmentQualityCfg::GetAllList();
  if (qualities != mIndexedQuality) {
    mDicQuality.clear();
    if (qualities != nullptr)
      for (const auto& row : *qualities) mDicQuality[row->equipmentType][row->star] = row->id;
    mIndexedQuality = qualities;
  }
}

// --- Queries -----------------------------------------------------------------------------

const EquipmentInfo* EquipmentMgr::GetEquipmentInfo(int instanceId) const {
  // The pointer refers into the map. It must not be kept across messages, because a sale erases
  // entries and OnSEquipments replaces the whole map.
  auto it = mDicId2EquipmentInfo.find(instanceId);
  return it == mDicId2EquipmentInfo.end() ? nullptr : &it->second;
}

const EquipedEquipmentInfo* EquipmentMgr::GetEquipedEquipmentInfo(int equipmentType) const {
  auto it = mDicType2EquipedEquipmentInfo.find(equipmentType);
  return it == mDicType2EquipedEquipmentInfo.end() ? nullptr : &it->second;
}

std::vector<EquipedEquipmentInfo> EquipmentMgr::getEquipedEquipmentListId() const {
  std::vector<EquipedEquipmentInfo> list;
  for (const auto& [type, slot] : mDicType2EquipedEquipmentInfo) list.push_back(slot);
  return list;
}

// Compares each piece with each worn slot by instance id, so a piece leaves or enters this list as
// soon as a slot's instanceId changes, with no list to keep in step.
std::vector<int> EquipmentMgr::GetEquipmentInsIdListInBag() const {
  std::vector<int> ids;
  for (const auto& [id, info] : mDicId2EquipmentInfo) {
    bool worn = false;
    for (const auto& [type, slot] : mDicType2EquipedEquipmentInfo) worn |= slot.instanceId == id;
    if (!worn) ids.push_back(id);
  }
  return ids;  // the map's order: ascending id
}

std::vector<int> EquipmentMgr::GetBetterEquipmentInsIdListInBag() const {
  std::vector<int> better;
  const int level = hub::Role().Level();
  const int school = hub::Role().MenPai();
  for (int id : GetEquipmentInsIdListInBag()) {
    // The id comes from this same map, so at() cannot throw here.
    const EquipmentInfo& info = mDicId2EquipmentInfo.at(id);
    const cfg::EquipmentCfg* row = CfgOf(info, "GetBetterEquipmentInsIdListInBag");
    if (row == nullptr || row->level > level) continue;
    const EquipedEquipmentInfo* slot = GetEquipedEquipmentInfo(row->type);
    // With nothing worn in that slot there is no quality to beat, so the piece is taken before the
    // school test below is reached.
    if (slot == nullptr) {
      better.push_back(id);
      continue;
    }
    if (row->belong2MenPai != cfg::MenPai::Whichever && row->belong2MenPai != school) continue;
    const EquipmentInfo* worn = GetEquipmentInfo(slot->instanceId);
    // Equal quality is not better: against a worn piece of quality 3, a 3 is left out and a 4 is
    // listed. If the worn instance is not in the mirror there is nothing to compare with and the
    // piece is left out.
    if (worn != nullptr && worn->quality < info.quality) better.push_back(id);
  }
  return better;
}

// Stops at the first match. For a filled slot the quality test is the reverse of the one for
// better pieces, so equal quality counts as sellable here; level and school play no part. Pieces
// whose slot is empty are passed over.
bool EquipmentMgr::GetCanSellEquipmentInBag() const {
  for (int id : GetEquipmentInsIdListInBag()) {
    const EquipmentInfo& info = mDicId2EquipmentInfo.at(id);
    const cfg::EquipmentCfg* row = CfgOf(info, "GetCanSellEquipmentInBag");
    if (row == nullptr) continue;
    const EquipedEquipmentInfo* slot = GetEquipedEquipmentInfo(row->type);
    if (slot == nullptr) continue;
    const EquipmentInfo* worn = GetEquipmentInfo(slot->instanceId);
    if (worn != nullptr && worn->quality >= info.quality) return true;
  }
  return false;
}

int EquipmentMgr::GetUpgradeCfgId(int itemCfgId, int star) const {
  EnsureIndexes();
  // Uses find and not operator[], which would add an empty entry for an unknown stone and turn the
  // answer 0 into -1 on the next call.
  auto stone = mDicUpgrade.find(itemCfgId);
  if (stone == mDicUpgrade.end()) return 0;
  auto row = stone->second.find(star);
  return row == stone->second.end() ? -1 : row->second;
}

int EquipmentMgr::GetQualityCfgId(int equipmentType, int star) const {
  EnsureIndexes();
  auto type = mDicQuality.find(equipmentType);
  if (type == mDicQuality.end()) return 0;
  auto row = type->second.find(star);
  return row == type->second.end() ? 0 : row->second;
}

// Works through gem row, level, stock, worn slot and free places, and refuses at the first that
// fails. With logError false it can be used as a quiet probe, though a missing config row for the
// worn piece or for the lowest embedded gem is logged even then.
bool EquipmentMgr::CanEmbed(int gemCfgId, bool logError) {
  const cfg::GemCfg* gem = cfg::GemCfg::Get(gemCfgId);
  if (gem == nullptr) {
    if (logError) engine::Log::Error("[EquipmentMgr.CanEmbed]no gem row, gemCfgId=" + N(gemCfgId));
    return false;
  }
  if (gem->level != 1) {
    if (logError) engine::Log::Error("[EquipmentMgr.CanEmbed]only level 1 gem can embed");
    return false;
  }
  // The stock map can hold a gem with count 0, so being present in it is not enough.
  const int held = GetGemNum(gemCfgId);
  if (held <= 0) {
    if (logError)
      engine::Log::Error("[EquipmentMgr.CanEmbed]do not have this gem, gemCfgId=" + N(gemCfgId));
    return false;
  }
  auto slotIt = mDicType2EquipedEquipmentInfo.find(gem->embedEquipmentType);
  if (slotIt == mDicType2EquipedEquipmentInfo.end()) {
    if (logError)
      engine::Log::Error("[EquipmentMgr.CanEmbed]no equipment at, type=" +
                         N(gem->embedEquipmentType));
    return false;
  }
  EquipedEquipmentInfo& slot = slotIt->second;
  const EquipmentInfo* worn = GetEquipmentInfo(slot.instanceId);
  if (worn == nullptr) return false;
  const cfg::EquipmentCfg* row = CfgOf(*worn, "CanEmbed");
  if (row == nullptr) return false;
  // Gem type 0 uses the normal places and list; any other type uses the advanced ones. Both
  // choices must follow the same flag, or the gem count would be compared with the wrong limit.
  const bool normal = gem->type == 0;
  const int places = normal ? row->embedNum : row->advancedEmbedNum;
  // A reference on purpose: the sort further down has to act on the stored slot, not on a copy.
  std::vector<std::int32_t>& list = normal ? slot.listNormalGemCfgId : slot.listAdvancedGemCfgId;
  if (places == 0) {
    if (logError)
      engine::Log::Error(
          "[EquipmentMgr.CanEmbed]the equipment has no place for this gem, "
          "gemCfgId=" +
          N(gemCfgId));
    return false;
  }
  if (static_cast<int>(list.size()) < places) return true;
  // Guards the front() below, since a negative number of places would reach this point with an
  // empty list.
  if (list.empty()) return false;
  // Full: the lowest embedded gem of this kind would rise a level with enough level-1 gems.
  // The slot's list is sorted in place, lowest level first.
  std::sort(list.begin(), list.end(), GemLevelComparor{});
  const int lowestId = list.front();
  const cfg::GemCfg* lowest = cfg::GemCfg::Get(lowestId);
  if (lowest == nullptr) {
    engine::Log::Error("[EquipmentMgr.CanEmbed]no gem row, gemCfgId=" + N(lowestId));
    return false;
  }
  // Example: two places, both filled, and the lowest gem has upgradeNeedNum 3. Holding 3 of the
  // offered gem returns true, holding 2 returns false. An upgradeNeedNum of 0 or less means that
  // gem cannot rise, whatever is held.
  if (lowest->upgradeNeedNum > 0 && held >= lowest->upgradeNeedNum) return true;
  if (logError)
    engine::Log::Error(
        "[EquipmentMgr.CanEmbed]no free place and the lowest gem can not rise, "
        "gemCfgId=" +
        N(gemCfgId));
  return false;
}

std::optional<WornSlot> EquipmentMgr::GetWornSlot(int equipmentType) const {
  const EquipedEquipmentInfo* worn = GetEquipedEquipmentInfo(equipmentType);
  // An empty optional means nothing is worn, which callers can tell apart from a slot whose piece
  // is unknown: the latter still carries its star and gems.
  if (worn == nullptr) return std::nullopt;
  WornSlot slot;
  // A slot whose instance the mirror does not hold keeps config 0: the values log the missing
  // row and count it as nothing.
  if (const EquipmentInfo* piece = GetEquipmentInfo(worn->instanceId)) {
    slot.equipmentCfgId = piece->equipmentCfgId;
    slot.quality = piece->quality;
  }
  slot.star = worn->star;
  // The gem ids are copied, so the result is a snapshot. Code that has to reorder the stored lists
  // needs pointers to them, as GetCanEmbedTip passes.
  slot.normalGems.assign(worn->listNormalGemCfgId.begin(), worn->listNormalGemCfgId.end());
  slot.advancedGems.assign(worn->listAdvancedGemCfgId.begin(), worn->listAdvancedGemCfgId.end());
  return slot;
}

int EquipmentMgr::GetEquipEquipmentProperty(int equipmentType, EquipmentProperty part) const {
  // The optional must outlive the call below, which receives a pointer to its content, or null
  // when nothing is worn.
  const std::optional<WornSlot> slot = GetWornSlot(equipmentType);
  return EquipmentValues::GetEquipEquipmentProperty(slot ? &*slot : nullptr, part);
}

std::string EquipmentMgr::GetCanEmbedTip(int gemCfgId, bool isTTS, GemEmbedState& state) {
  // The tip reads the slot's own gem lists (and sorts a full one in place).
  auto slotOf = [this](int equipmentType) -> std::optional<EmbedSlot> {
    const std::optional<WornSlot> worn = GetWornSlot(equipmentType);
    auto stored = mDicType2EquipedEquipmentInfo.find(equipmentType);
    if (!worn || stored == mDicType2EquipedEquipmentInfo.end()) return std::nullopt;
    // The pointers lead into the slot map and hold only while that entry exists, so they are meant
    // for use during the call below and not for keeping.
    return EmbedSlot{worn->equipmentCfgId, &stored->second.listNormalGemCfgId,
                     &stored->second.listAdvancedGemCfgId};
  };
  return EquipmentValues::GetCanEmbedTip(gemCfgId, isTTS, state, slotOf, GetGemNum(gemCfgId));
}

// Stops at the first gem that can be embedded. It is not const because the probe may sort the gem
// list of a full slot.
bool EquipmentMgr::haveCanEmbededGem() {
  std::vector<int> ids;
  for (const auto& [id, num] : mDicGemId2Amount) ids.push_back(id);
  for (int id : ids)
    if (CanEmbed(id, false)) return true;
  return false;
}

int EquipmentMgr::GetGemNum(int gemCfgId) const {
  auto it = mDicGemId2Amount.find(gemCfgId);
  return it == mDicGemId2Amount.end() ? 0 : it->second;
}

std::vector<int> EquipmentMgr::GetGemCfgIdListInBag() const {
  // Gems that ran out keep their entry with count 0, so they are filtered here; Gems() returns
  // them unfiltered.
  std::vector<int> ids;
  for (const auto& [id, num] : mDicGemId2Amount)
    if (num > 0) ids.push_back(id);
  return ids;
}

// --- Requests ----------------------------------------------------------------------------

bool EquipmentMgr::WearEquipment(int instanceId) {
  const EquipmentInfo* info = GetEquipmentInfo(instanceId);
  if (info == nullptr) {
    engine::Log::Error("[EquipmentMgr.WearEquipment]do not have this equipment, instanceId=" +
                       N(instanceId));
    return false;
  }
  const cfg::EquipmentCfg* row = CfgOf(*info, "WearEquipment");
  if (row == nullptr) return false;
  if (hub::Role().Level() < row->level) {
    engine::Log::Error("[EquipmentMgr.WearEquipment]equipment level > role level");
    return false;
  }
  // An empty slot skips the comparison. Otherwise only a strictly higher quality passes: with
  // quality 3 worn, another 3 is refused and a 4 is sent.
  if (const EquipedEquipmentInfo* slot = GetEquipedEquipmentInfo(row->type)) {
    const EquipmentInfo* worn = GetEquipmentInfo(slot->instanceId);
    if (worn != nullptr && worn->quality >= info->quality) {
      engine::Log::Error("[EquipmentMgr.WearEquipment]the equipment is not better, instanceId=" +
                         N(instanceId));
      return false;
    }
  }
  // Placed after all the checks, so a refused request leaves the reminder showing. The slot itself
  // changes only when OnSWearEquipment handles the reply.
  SwitchOff(HT::BetterEquip);
  CWearEquipment m;
  m.instanceId = instanceId;
  OnlineMgr::Ins().Send<SWearEquipment>(m);
  return true;
}

bool EquipmentMgr::SellEquipment(int instanceId) {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::FirstEquip)) {
    engine::Log::Error("[EquipmentMgr.SellEquipment] function is not open yet");
    return false;
  }
  const EquipmentInfo* info = GetEquipmentInfo(instanceId);
  if (info == nullptr) {
    engine::Log::Error("[EquipmentMgr.SellEquipment]do not have this equipment, instanceId=" +
                       N(instanceId));
    return false;
  }
  const cfg::EquipmentCfg* row = CfgOf(*info, "SellEquipment");
  if (row == nullptr) return false;
  // Nothing of its type worn: the piece is not offered for sale, so nothing is said.
  const EquipedEquipmentInfo* slot = GetEquipedEquipmentInfo(row->type);
  if (slot == nullptr) return false;
  const EquipmentInfo* worn = GetEquipmentInfo(slot->instanceId);
  // Only a strictly better piece is refused, so one of equal quality may be sold, in agreement
  // with GetCanSellEquipmentInBag.
  if (worn != nullptr && worn->quality < info->quality) {
    engine::Log::Error(
        "[EquipmentMgr.SellEquipment]the equipment is better than the equiped one, instanceId=" +
        N(instanceId));
    return false;
  }
  CSellEquipment m;
  m.instanceId = instanceId;
  OnlineMgr::Ins().Send<SSellEquipment>(m);
  return true;
}

bool EquipmentMgr::SellAllEquipmentInBag() {
  // One sellable piece is enough to send. The request carries no ids: the reply lists what was
  // sold, and OnSSellAllEquipmentInBag removes exactly those. A bag holding only better pieces is
  // refused here as well.
  if (!GetCanSellEquipmentInBag()) {
    engine::Log::Error("[EquipmentMgr.SellAllEquipmentInBag]no equipment in bag");
    return false;
  }
  OnlineMgr::Ins().Send<SSellAllEquipmentInBag>(CSellAllEquipmentInBag{});
  return true;
}

bool EquipmentMgr::AntoChangeBetterEquipment() {
  // The list only decides whether to ask. The request names no pieces, and the mirror follows the
  // ids in the reply, which may differ from this list.
  if (GetBetterEquipmentInsIdListInBag().empty()) {
    engine::Log::Error("[EquipmentMgr.ChangeEquipment]no better equipment");
    return false;
  }
  OnlineMgr::Ins().Send<SAutoChangeEquipment>(CAutoChangeEquipment{});
  return true;
}

bool EquipmentMgr::enterUpgrade() {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::EquipUpgrade)) {
    engine::Log::Error("[EquipmentMgr.enterUpgrade] function EquipUpgrade is not open yet");
    return false;
  }
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    engine::Log::Error("[EquipmentMgr.enterUpgrade] can not enter when in team");
    return false;
  }
  OnlineMgr::Ins().Send<SEnterUpgradeEquipment>(CEnterUpgradeEquipment{});
  return true;
}

bool EquipmentMgr::leaveUpgrade() {
  // Unlike entering, leaving does not look at the team state, so a role that has since joined a
  // team can still send it.
  if (!hub::Guide().IsFunctionOpen(cfg::Function::EquipUpgrade)) {
    engine::Log::Error("[EquipmentMgr.leaveUpgrade] function EquipUpgrade is not open yet");
    return false;
  }
  OnlineMgr::Ins().Send<SLeaveUpgradeEquipment>(CLeaveUpgradeEquipment{});
  return true;
}

bool EquipmentMgr::UpgradeEquipment(int equipmentType, int itemCfgId) {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::EquipUpgrade)) {
    engine::Log::Error("[EquipmentMgr.UpgradeEquipment] function is not open yet");
    return false;
  }
  const EquipedEquipmentInfo* slot = GetEquipedEquipmentInfo(equipmentType);
  if (slot == nullptr) {
    engine::Log::Error("[EquipmentMgr.UpgradeEquipment]no equipment at, type=" + N(equipmentType));
    return false;
  }
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    engine::Log::Error("[EquipmentMgr.UpgradeEquipment] can not upgrade when in team");
    return false;
  }
  const int star = slot->star;
  const std::string when = ", itemCfgId=" + N(itemCfgId) + " , when star=" + N(star);
  // Rows are keyed by the star to be reached: a slot at star 4 looks for the row of star 5. At the
  // highest star there is no such row and the request is refused below.
  const int rowId = GetUpgradeCfgId(itemCfgId, star + 1);
  // The lookup answers 0 or -1 when it finds nothing, and both become a null row here, so one test
  // covers them.
  const cfg::EquipmentUpgradeCfg* row = rowId >= 1 ? cfg::EquipmentUpgradeCfg::Get(rowId) : nullptr;
  if (row == nullptr) {
    engine::Log::Error("[EquipmentMgr.UpgradeEquipment]no upgrade for the next star" + when);
    return false;
  }
  // Both costs are widened to 64 bits before comparing, so a large stock or purse is not cut down
  // to fit. Holding exactly the needed amount is enough.
  if (ItemMgr::Instance().GetItemNum(itemCfgId) < static_cast<std::int64_t>(row->itemNum)) {
    engine::Log::Error("[EquipmentMgr.UpgradeEquipment]do not have enough item to upgrade" + when);
    return false;
  }
  if (hub::Role().Copper() < static_cast<std::int64_t>(row->price)) {
    engine::Log::Error("[EquipmentMgr.UpgradeEquipment]do not have enough copper to upgrade" +
                       when);
    return false;
  }
  CUpgradeEquipment m;
  m.equipmentType = equipmentType;
  m.itemCfgId = itemCfgId;
  OnlineMgr::Ins().Send<SUpgradeEquipment>(m);
  return true;
}

bool EquipmentMgr::EmbedGem(int gemCfgId) {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Gem)) {
    engine::Log::Error("[EquipmentMgr.EmbedGem] function Gem is not open yet");
    return false;
  }
  // Asks for logging, because here the player chose the gem and the refusal should leave a reason;
  // the hint checks pass false.
  if (!CanEmbed(gemCfgId, true)) return false;
  // Turned off while the reply is awaited; OnSEmbedGem then sets the hint again from the new gem
  // lists.
  SwitchOff(HT::EmbedGem);
  CEmbedGem m;
  m.gemCfgId = gemCfgId;
  OnlineMgr::Ins().Send<SEmbedGem>(m);
  return true;
}

// --- School transfer ---------------------------------------------------------------------

void EquipmentMgr::BeginTranMenpai() {
  // The groups freeze each piece's config id as it is before the first rename. With rows 101 to
  // 201 and 201 to 301, a piece that starts as 101 stays in group 101, ends as 201 and is not
  // picked up by the second row.
  mDicCfgId2EquipmentInfoSet.clear();
  for (const auto& [id, info] : mDicId2EquipmentInfo)
    mDicCfgId2EquipmentInfoSet[info.equipmentCfgId].push_back(id);
}

void EquipmentMgr::TranMenpai(int srcEquipmentCfgId, int destEquipmentCfgId) {
  auto group = mDicCfgId2EquipmentInfoSet.find(srcEquipmentCfgId);
  if (group == mDicCfgId2EquipmentInfoSet.end()) return;
  for (int id : group->second) {
    // The id is looked up again because the grouping holds ids, not pointers, and a piece may have
    // been removed since it was made. Worn slots need no change, as they refer to instance ids.
    auto it = mDicId2EquipmentInfo.find(id);
    if (it != mDicId2EquipmentInfo.end()) it->second.equipmentCfgId = destEquipmentCfgId;
  }
}

void EquipmentMgr::EndTranMenpai() {
  mDicCfgId2EquipmentInfoSet.clear();
}

// --- Handlers ----------------------------------------------------------------------------

bool EquipmentMgr::Wear(int instanceId, const char* where) {
  // Changes the mirror only, without events or hints, so both wear replies can share it and add
  // their own. The piece worn before stays in the map and counts as a bag piece from then on.
  const EquipmentInfo* info = GetEquipmentInfo(instanceId);
  if (info == nullptr) {
    engine::Log::Error(std::string("[EquipmentMgr.") + where +
                       "] equipment not held, instanceId=" + N(instanceId));
    return false;
  }
  const cfg::EquipmentCfg* row = CfgOf(*info, where);
  if (row == nullptr) return false;
  auto slot = mDicType2EquipedEquipmentInfo.find(row->type);
  if (slot != mDicType2EquipedEquipmentInfo.end()) {
    slot->second.instanceId = instanceId;  // the star and the gems stay with the slot
  } else {
    EquipedEquipmentInfo fresh;
    fresh.instanceId = instanceId;
    mDicType2EquipedEquipmentInfo[row->type] = fresh;
  }
  return true;
}

void EquipmentMgr::OnSEquipments(const SEquipments& msg) {
  // Both maps are built aside and swapped in at the end, so the old state is replaced as a whole:
  // a piece or slot the message does not list is gone afterwards.
  std::map<int, EquipmentInfo> infos;
  for (const EquipmentInfo& info : msg.setEquipmentInfos) {
    if (infos.count(info.instanceId))
      engine::Log::Error(
          "[EquipmentMgr.OnSEquipments] equipment listed twice, the later kept, instanceId=" +
          N(info.instanceId));
    infos[info.instanceId] = info;
  }
  std::map<int, EquipedEquipmentInfo> slots;
  for (const EquipedEquipmentInfo& slot : msg.setEquipedEquipmentInfos) {
    // Looks in the new list and not in the member, which still holds the old pieces. A slot is
    // filed under its piece's config type, so without piece or row it has no key and is dropped.
    auto info = infos.find(slot.instanceId);
    if (info == infos.end()) {
      engine::Log::Error("[EquipmentMgr.OnSEquipments] worn equipment not listed, instanceId=" +
                         N(slot.instanceId));
      continue;
    }
    const cfg::EquipmentCfg* row = CfgOf(info->second, "OnSEquipments");
    if (row == nullptr) continue;
    if (slots.count(row->type))
      engine::Log::Error("[EquipmentMgr.OnSEquipments] slot listed twice, the later kept, type=" +
                         N(row->type));
    slots[row->type] = slot;
  }
  mDicId2EquipmentInfo.swap(infos);
  mDicType2EquipedEquipmentInfo.swap(slots);
  // Must come after both swaps, since the query reads the members.
  if (!GetBetterEquipmentInsIdListInBag().empty()) Activate(HT::BetterEquip);
}

void EquipmentMgr::OnSAddEquipment(const SAddEquipment& msg) {
  // An instance id already held is overwritten, so a repeated message does not create a second
  // piece.
  mDicId2EquipmentInfo[msg.equipmentInfo.instanceId] = msg.equipmentInfo;
  if (!GetBetterEquipmentInsIdListInBag().empty()) Activate(HT::BetterEquip);
}

void EquipmentMgr::OnSGems(const SGems& msg) {
  mDicGemId2Amount = std::map<int, int>(msg.gems.begin(), msg.gems.end());
  if (haveCanEmbededGem()) Activate(HT::EmbedGem);
}

void EquipmentMgr::OnSGemChanged(const SGemChanged& msg) {
  // Read before the new count is stored; afterwards a gain could not be told from a loss.
  const int before = GetGemNum(msg.gemId);
  mDicGemId2Amount[msg.gemId] = msg.num;
  EquipmentEvent::OnGemChanged.Raise(msg.gemId, msg.num);
  // msg.num is the new total, not a difference. Going from 2 to 3 with the gem embeddable turns
  // the hint on. Going from 3 to 2 leaves it as it is while some gem can still be embedded, and
  // freezes it when none can.
  if (msg.num > before && CanEmbed(msg.gemId, false))
    Activate(HT::EmbedGem);
  else if (!haveCanEmbededGem())
    Freeze(HT::EmbedGem);
}

void EquipmentMgr::OnSWearEquipment(const SWearEquipment& msg) {
  // An unknown piece changes nothing, but the events still go out: the panel waits for them.
  Wear(msg.instanceId, "OnSWearEquipment");
  EquipmentEvent::OnEquipChangedEvent.Raise();
  EquipmentEvent::OnWearEquipmentEvent.Raise();
  // Checked after the slot has changed, so the piece just put on no longer counts as a better one
  // in the bag.
  if (GetBetterEquipmentInsIdListInBag().empty()) Freeze(HT::BetterEquip);
}

void EquipmentMgr::OnSSellEquipment(const SSellEquipment& msg) {
  mDicId2EquipmentInfo.erase(msg.instanceId);
  EquipmentEvent::OnSellEquipEvent.Raise(msg.dropInfo);
}

void EquipmentMgr::OnSSellAllEquipmentInBag(const SSellAllEquipmentInBag& msg) {
  for (int id : msg.soldIds) mDicId2EquipmentInfo.erase(id);
  std::int64_t copper = 0;
  std::vector<drop::msg::DropInfo> withThings;
  for (const drop::msg::DropInfo& drop : msg.dropInfoList) {
    // Negative amounts are left out of the sum: 100, -1 and 50 give 150. A drop that also holds
    // items is passed on whole, with its own copper still in it although the sum already includes
    // that.
    if (drop.copper >= 0) copper += drop.copper;
    if (!drop.setDropDetailInfo.empty()) withThings.push_back(drop);
  }
  EquipmentEvent::OnSellRquipmentCopper.Raise(copper, withThings);
}

void EquipmentMgr::OnSUpgradeEquipment(const SUpgradeEquipment& msg) {
  auto slot = mDicType2EquipedEquipmentInfo.find(msg.equipmentType);
  if (slot == mDicType2EquipedEquipmentInfo.end()) {
    // No slot to raise; the panel that waits still hears that nothing changed.
    engine::Log::Error("[EquipmentMgr.OnSUpgradeEquipment] no equipment at, type=" +
                       N(msg.equipmentType));
    EquipmentEvent::OnUpgradeEquipment.Raise(0);
    return;
  }
  // The message carries the star reached, while the event reports the gain, so the old value must
  // be read before it is overwritten: from 4 to 7 raises 3.
  const int before = slot->second.star;
  slot->second.star = msg.star;
  EquipmentEvent::OnUpgradeEquipment.Raise(msg.star - before);
}

void EquipmentMgr::OnSEmbedGem(const SEmbedGem& msg) {
  const cfg::GemCfg* gem = cfg::GemCfg::Get(msg.gemCfgId);
  // A missing gem row is mapped to end(), so one test covers both failures and gem is known to be
  // non-null in the branches that read its type.
  auto slot = gem == nullptr ? mDicType2EquipedEquipmentInfo.end()
                             : mDicType2EquipedEquipmentInfo.find(gem->embedEquipmentType);
  if (slot == mDicType2EquipedEquipmentInfo.end()) {
    engine::Log::Error("[EquipmentMgr.OnSEmbedGem] no gem row or no slot for it, gemCfgId=" +
                       N(msg.gemCfgId));
  } else if (gem->type == 0) {
    slot->second.listNormalGemCfgId = msg.listGemCfgId;
  } else {
    slot->second.listAdvancedGemCfgId = msg.listGemCfgId;
  }
  // Set before the event is raised, so a listener can already ask IsEmbededInEmptySlot about this
  // embed. The event goes out even when the slot was not found.
  isEmbededInEmptySlot = msg.isEmbededInEmptySlot;
  EquipmentEvent::OnEmbedGem.Raise(msg.gemCfgId);
  if (haveCanEmbededGem())
    Activate(HT::EmbedGem);
  else
    Freeze(HT::EmbedGem);
}

void EquipmentMgr::onSEnterUpgradeEquipment(const SEnterUpgradeEquipment& msg) {
  EquipmentEvent::OnEnterUpgradeEquipment.Raise(msg.result);
}

void EquipmentMgr::onSLeaveUpgradeEquipment(const SLeaveUpgradeEquipment&) {
  EquipmentEvent::OnLeaveUpgradeEquipment.Raise();
}

void EquipmentMgr::OnSAutoChangeEquipment(const SAutoChangeEquipment& msg) {
  std::vector<int> worn;
  // Ids that could not be put on are logged by Wear and left out, so listeners receive only pieces
  // the mirror now shows as worn.
  for (int id : msg.setInstanceId)
    if (Wear(id, "OnSAutoChangeEquipment")) worn.push_back(id);
  // The sort follows the wearing and puts the pieces in equipment type order for the listeners.
  // Each id passed Wear, so its type is known.
  std::sort(worn.begin(), worn.end(), ChangeEquipmentCompare{});
  EquipmentEvent::OnAutoChangeEquipment.Raise(worn);
  // Freezes without checking the bag again, unlike the reply to wearing a single piece.
  Freeze(HT::BetterEquip);
}

}  // namespace bag
