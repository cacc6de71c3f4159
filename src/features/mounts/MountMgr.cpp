/*
 * Keeps the role's mounts, mount equipment and feeding troughs as the server last sent them, and
 * answers questions about them from that state and the config tables. A request method just sends
 * a message; the stored mounts and equipment change when the answer reaches its handler, which
 * puts the data away and usually raises a MountEvent. The ridden mount is held as a separate copy
 * beside the owned list, and the property sums go by that copy, so the two have to be kept in
 * step. Init joins the handlers; Reset takes them off and empties the state.
 */
#include "features/mounts/MountMgr.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "app/Utils.h"
#include "config/ItemTables.h"
#include "config/MapEnums.h"
#include "config/RoleTables.h"
#include "config/TableQuery.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/ITeam.h"
#include "hub/ITrade.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "ui/ViewManager.h"

using namespace mount::msg;

namespace mounts {

engine::Event<int, int> MountEvent::OnSRideOrDown{"MountEvent.OnSRideOrDown"};
engine::Event<> MountEvent::OnSGetMount{"MountEvent.OnSGetMount"};
engine::Event<std::int64_t, int> MountEvent::OnMountUpLevel{"MountEvent.OnMountUpLevel"};
engine::Event<const MountEquipInfo&> MountEvent::OnMountEquipUpLevel{
    "MountEvent.OnMountEquipUpLevel"};
engine::Event<const MountEquipInfo&> MountEvent::OnMountEquipXiLian{
    "MountEvent.OnMountEquipXiLian"};
engine::Event<const MountEquipInfo&> MountEvent::OnMountEquipXiLianConfirm{
    "MountEvent.OnMountEquipXiLianConfirm"};
engine::Event<> MountEvent::OnMountEquipDecompose{"MountEvent.OnMountEquipDecompose"};
engine::Event<> MountEvent::OnMountEquipWears{"MountEvent.OnMountEquipWears"};
engine::Event<> MountEvent::OnMountEquipUnload{"MountEvent.OnMountEquipUnload"};
engine::Event<> MountEvent::OnGetFeedingTroughList{"MountEvent.OnGetFeedingTroughList"};
engine::Event<> MountEvent::OnOpenFeedingTrough{"MountEvent.OnOpenFeedingTrough"};
engine::Event<> MountEvent::OnMountFeed{"MountEvent.OnMountFeed"};
engine::Event<> MountEvent::OnMountRecall{"MountEvent.OnMountRecall"};
engine::Event<bool> MountEvent::OnMountDrive{"MountEvent.OnMountDrive"};
engine::Event<> MountEvent::OnGetDineFreeloadList{"MountEvent.OnGetDineFreeloadList"};
engine::Event<> MountEvent::OnSDineFreeload{"MountEvent.OnSDineFreeload"};
engine::Event<int> MountEvent::OnSInteractionRecording{"MountEvent.OnSInteractionRecording"};
engine::Event<const SMountInteractionReceiveReward&> MountEvent::OnSMountInteractionReceiveReward{
    "MountEvent.OnSMountInteractionReceiveReward"};
engine::Event<> MountEvent::OnSMountCorralProtection{"MountEvent.OnSMountCorralProtection"};

void MountEvent::Reset() {
  OnSRideOrDown.Clear();
  OnSGetMount.Clear();
  OnMountUpLevel.Clear();
  OnMountEquipUpLevel.Clear();
  OnMountEquipXiLian.Clear();
  OnMountEquipXiLianConfirm.Clear();
  OnMountEquipDecompose.Clear();
  OnMountEquipWears.Clear();
  OnMountEquipUnload.Clear();
  OnGetFeedingTroughList.Clear();
  OnOpenFeedingTrough.Clear();
  OnMountFeed.Clear();
  OnMountRecall.Clear();
  OnMountDrive.Clear();
  OnGetDineFreeloadList.Clear();
  OnSDineFreeload.Clear();
  OnSInteractionRecording.Clear();
  OnSMountInteractionReceiveReward.Clear();
  OnSMountCorralProtection.Clear();
}

namespace {

const engine::Resets::Entry kEventsEntry{"mounts::MountEvent", engine::Resets::kFeatures,
                                         &MountEvent::Reset};
const engine::Resets::Entry kMgrEntry{"MountMgr", engine::Resets::kFeatures, &MountMgr::Reset};

// A name without a type counts as not shown, and the check keeps a null type away from IsShow.
bool Shows(const char* panel) {
  ui::ViewType type = ViewManager::Name2Type(panel);
  return type != nullptr && ViewManager::GetInstance().IsShow(type);
}

// Types 1 to 6 and the two xuan types are the basic ones; every other type is special.
bool Basic(int type) {
  return (type >= 1 && type <= 6) || type == 163 || type == 164;
}

// The name of a property type, spoken with its pinyin or shown plain; nothing for a type
// without a row (its value is still said).
std::string PropName(const cfg::PropTypeCfg* row, bool isTts) {
  if (row == nullptr) return "";
  return isTts ? Utils::GetTTSText(row->name, row->pinyin) : row->name;
}

// A negative value is given as plain decimal text even for speech, so GetNumberTTSText receives
// digits without a sign.
std::string Number(std::int64_t value, bool isTts) {
  if (!isTts) return std::to_string(value);
  if (value < 0) return std::to_string(value);
  return Utils::GetNumberTTSText(std::to_string(value));
}

std::string Decimal(float value) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros: 1.5 gives "1.5" and 2.0 gives "2".
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
  return buf;
}

}  // namespace

MountMgr& MountMgr::Instance() {
  static MountMgr ins;
  return ins;
}

void MountMgr::Init() {
  // Leaving first makes a second Init replace the handlers instead of joining them twice. A new
  // handler needs its entry in the list below, or its message is not heard.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&MountMgr::OnRidingMount),
      Net::JoinHandler(&MountMgr::OnGetMount),
      Net::JoinHandler(&MountMgr::OnRideOrDown),
      Net::JoinHandler(&MountMgr::OnSMountUpLevel),
      Net::JoinHandler(&MountMgr::OnSGetMountEquip),
      Net::JoinHandler(&MountMgr::OnSMountEquipInfo),
      Net::JoinHandler(&MountMgr::OnMountEquipUpLevel),
      Net::JoinHandler(&MountMgr::OnSMountEquipXiLian),
      Net::JoinHandler(&MountMgr::OnSMountEquipXiLianConfirm),
      Net::JoinHandler(&MountMgr::OnSMountEquipDecompose),
      Net::JoinHandler(&MountMgr::OnSMountEquipWears),
      Net::JoinHandler(&MountMgr::OnSMountEquipUnload),
      Net::JoinHandler(&MountMgr::OnSGetFeedingTroughList),
      Net::JoinHandler(&MountMgr::OnSOpenFeedingTrough),
      Net::JoinHandler(&MountMgr::OnSMountFeed),
      Net::JoinHandler(&MountMgr::OnSMountRecall),
      Net::JoinHandler(&MountMgr::OnSMountDrive),
      Net::JoinHandler(&MountMgr::OnSGetDineFreeloadList),
      Net::JoinHandler(&MountMgr::OnSDineFreeload),
      Net::JoinHandler(&MountMgr::OnSInteractionRecording),
      Net::JoinHandler(&MountMgr::OnSMountInteractionReceiveReward),
      Net::JoinHandler(&MountMgr::OnSRefreshMount),
      Net::JoinHandler(&MountMgr::OnSMountCorralProtection),
  };
  mBumPage = 0;
}

void MountMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void MountMgr::Reset() {
  MountMgr& ins = Instance();
  ins.removeHandlers();
  ins.ClearRoleState();
}

// A new field that holds a role's server data needs its line here, or it would outlive a reset.
void MountMgr::ClearRoleState() {
  ClearMountInfo();
  mDicOwnMounts.clear();
  mDicEquipSeqId2MountEquipInfo.clear();
  mTroughNum = 0;
  mDicTroughId2FeedingTroughInfos.clear();
  mDineRoleInfoList.clear();
  mInteractionRecordingInfos.clear();
  mBumPage = 0;
  mBumTotalPage = 0;
  mInteractionTotalPage = 0;
  mProtectionEndTime = 0;
}

// -1 marks a missing addition row because AdditionRow looks up ids from 0 upwards. RiddenRow goes
// by mCurMountInfo instead, so the 0 in mMountCfgId is not looked up.
void MountMgr::ClearMountInfo() {
  mCurMountInfo.reset();
  mMountAdditionCfgId = -1;
  mMountCfgId = 0;
}

const cfg::MountAdditionCfg* MountMgr::AdditionRow() const {
  return mMountAdditionCfgId < 0 ? nullptr : cfg::MountAdditionCfg::Get(mMountAdditionCfgId);
}

const cfg::MountCfg* MountMgr::RiddenRow() const {
  return mCurMountInfo ? cfg::MountCfg::Get(mMountCfgId) : nullptr;
}

// ---- owned and ridden mounts ----

MountInfo* MountMgr::Owned(int mountCfgId) {
  // The code here keeps one entry per mount_cfg_id, so the first match is the one. The pointer
  // goes into a vector and holds until an entry is added or removed or the list is swapped.
  for (MountInfo& m : mDicOwnMounts)
    if (m.mount_cfg_id == mountCfgId) return &m;
  return nullptr;
}

const MountInfo* MountMgr::GetMountInfo(int mountCfgId) const {
  for (const MountInfo& m : mDicOwnMounts)
    if (m.mount_cfg_id == mountCfgId) return &m;
  return nullptr;
}

int MountMgr::GetMountStatus(int mountCfgId) const {
  const MountInfo* m = GetMountInfo(mountCfgId);
  return m != nullptr ? m->status : MountStatus::NotGain;
}

void MountMgr::PutOwned(const MountInfo& info) {
  if (MountInfo* m = Owned(info.mount_cfg_id)) {
    *m = info;
  } else {
    mDicOwnMounts.push_back(info);
  }
}

// The copy, the config id and the addition id change together here. The addition id depends on the
// level, so a level change has to come through this method for speed and properties to follow.
// Null means nothing is ridden.
void MountMgr::SetRidden(const MountInfo* info) {
  if (info == nullptr) {
    ClearMountInfo();
    return;
  }
  mCurMountInfo = *info;
  mMountCfgId = info->mount_cfg_id;
  mMountAdditionCfgId = getMountAdditionCfgId(info->mount_cfg_id, info->level);
}

void MountMgr::UpdateOwned(const MountInfo& info) {
  PutOwned(info);
  // The ridden copy is matched by seq id, the owned list by config id. The test for an empty id
  // keeps two unset ids from counting as the same mount.
  if (mCurMountInfo && !info.mounts_seq_id.empty() &&
      mCurMountInfo->mounts_seq_id == info.mounts_seq_id)
    SetRidden(&info);
}

void MountMgr::GetMount() {
  OnlineMgr::Ins().Send<SGetMount>(CGetMount{});
}

// True means the request was handed over, not that the mount changed: the status moves when
// OnRideOrDown gets the answer. The request names the mount by seq id, which only an owned mount
// can supply.
bool MountMgr::RideOrDown(int mountCfgId) {
  const MountInfo* m = GetMountInfo(mountCfgId);
  if (m == nullptr) {
    engine::Log::Error("RideOrDown.mDicOwnMounts=" + std::to_string(mDicOwnMounts.size()) +
                       ",mountCfgId=" + std::to_string(mountCfgId));
    return false;
  }
  CRideOrDown req;
  req.mounts_seq_id = m->mounts_seq_id;
  OnlineMgr::Ins().Send(req);
  return true;
}

bool MountMgr::MountUpLevel(int mountCfgId, int itemId, int itemNum) {
  const MountInfo* m = GetMountInfo(mountCfgId);
  if (m == nullptr || itemNum < 1) {
    engine::Log::Error("[MountMgr.MountUpLevel] no owned mount " + std::to_string(mountCfgId) +
                       " or count " + std::to_string(itemNum));
    return false;
  }
  CMountUpLevel req;
  req.mounts_seq_id = m->mounts_seq_id;
  req.item_id = itemId;
  req.item_num = itemNum;
  OnlineMgr::Ins().Send(req);
  return true;
}

// The cases are tried in order: a hot spring map gives 0, a team member takes the team mount's
// speed, and otherwise the role's own ridden mount counts, with 0 when there is none.
float MountMgr::MountAddSpeed() const {
  if (hub::World().MapType(hub::World().MapCfgId()) == cfg::MapType::HotSpring) return 0;
  if (hub::Team().GetTeamState() == hub::ITeam::TeamMember)
    return hub::Team().GetTeamMount().velocity;
  const cfg::MountAdditionCfg* row = AdditionRow();
  return row != nullptr ? row->speedAdd : 0;
}

// Same order of cases as MountAddSpeed, with -1 for no play list. A team member without a team
// mount gets -1 and does not fall back to a mount of their own.
int MountMgr::GetAudioPlayListId() const {
  if (hub::World().MapType(hub::World().MapCfgId()) == cfg::MapType::HotSpring) return -1;
  if (hub::Team().GetTeamState() == hub::ITeam::TeamMember) {
    const int id = hub::Team().GetTeamMount().mountsId;
    if (id <= 0) return -1;
    const cfg::MountCfg* row = cfg::MountCfg::Get(id);
    return row != nullptr ? row->playListCfgId : -1;
  }
  const cfg::MountCfg* row = RiddenRow();
  return row != nullptr ? row->playListCfgId : -1;
}

int MountMgr::GetAwaitAudioId() const {
  const cfg::MountCfg* row = RiddenRow();
  return row != nullptr ? row->awaitAudio : -1;
}

// Experience still missing at this level: needExp 500 with curExp 120 gives 380. A negative
// needExp in the table gives -1 and a missing row gives 0, so neither is a real remainder.
int MountMgr::GetMountUpLevelNeedExp(int mountCfgId, int level, int curExp) const {
  const cfg::MountLevelCfg* row = cfg::MountLevelCfg::Find(mountCfgId, level);
  if (row == nullptr) return 0;
  if (row->needExp < 0) return -1;
  return row->needExp - curExp;
}

int MountMgr::getMountAdditionCfgId(int mountCfgId, int level) const {
  const cfg::MountAdditionCfg* row = cfg::MountAdditionCfg::Find(mountCfgId, level);
  if (row == nullptr) {
    engine::Log::Error("[MountMgr.GetMountAdditionCfg]  No matching MountAdditionCfg found");
    return -1;
  }
  return row->id;
}

std::string MountMgr::GetMountAdditionTxt(int mountCfgId) const {
  const MountInfo* m = GetMountInfo(mountCfgId);
  // A mount that is not owned is described at level 1.
  const int id = getMountAdditionCfgId(mountCfgId, m != nullptr ? m->level : 1);
  const cfg::MountAdditionCfg* row = id < 0 ? nullptr : cfg::MountAdditionCfg::Get(id);
  if (row == nullptr) return "";
  std::string text;
  for (const cfg::MountAttribute& a : row->attribute) {
    if (a.type < 1) continue;
    const cfg::PropTypeCfg* type = cfg::PropTypeCfg::Get(a.type);
    text += PropName(type, true);
    if (type != nullptr && type->isPercent) {
      // Percent values are stored in ten-thousandths: 1250 goes on as 0.125.
      text += Utils::GetPercent(a.value / 10000.0, true);
    } else {
      text += Number(a.value, true) + ",";
    }
  }
  if (row->speedAdd > 0)
    text +=
        Utils::GetTTSText(TTS_MOUNT_ADDSPEED, {Utils::GetNumberTTSText(Decimal(row->speedAdd))});
  return text;
}

// ---- equipment ----

void MountMgr::GetMountEquip() {
  OnlineMgr::Ins().Send<SGetMountEquip>(CGetMountEquip{});
}

// This and the next three methods send the seq id unchecked; the changed piece or list comes back
// through the matching handler.
void MountMgr::MountEquipUpLevel(const std::string& seq_id) {
  CMountEquipUpLevel req;
  req.seq_id = seq_id;
  OnlineMgr::Ins().Send(req);
}

void MountMgr::MountEquipXiLian(const std::string& seq_id) {
  CMountEquipXiLian req;
  req.seq_id = seq_id;
  OnlineMgr::Ins().Send(req);
}

void MountMgr::MountEquipXiLianConfirm(const std::string& seq_id) {
  CMountEquipXiLianConfirm req;
  req.seq_id = seq_id;
  OnlineMgr::Ins().Send(req);
}

void MountMgr::MountEquipDecompose(const std::string& seq_id) {
  CMountEquipDecompose req;
  req.seq_id = seq_id;
  OnlineMgr::Ins().Send(req);
}

bool MountMgr::MountEquipWears(const std::string& equip_seq_id, int mMountCfgId, int position) {
  const MountInfo* m = GetMountInfo(mMountCfgId);
  if (m == nullptr) {
    engine::Log::Error("[MountMgr.MountEquipWears] no owned mount " + std::to_string(mMountCfgId));
    return false;
  }
  CMountEquipWears req;
  req.equip_seq_id = equip_seq_id;
  req.mounts_seq_id = m->mounts_seq_id;
  req.location = position;
  OnlineMgr::Ins().Send(req);
  return true;
}

void MountMgr::MountEquipUnload(const std::string& equip_seq_id) {
  CMountEquipUnload req;
  req.equip_seq_id = equip_seq_id;
  OnlineMgr::Ins().Send(req);
}

int MountMgr::GetMountMaxEquipCount(int mountCfgId) const {
  int most = 0;
  for (const cfg::MountLevelCfg* r : cfg::query::AllWhere<cfg::MountLevelCfg>(
           [&](const cfg::MountLevelCfg& r) { return r.mountCfgId == mountCfgId; }))
    most = std::max(most, r->equipCount);
  return most;
}

int MountMgr::GetMountOpenEquipCount(int mountCfgId, int level) const {
  const cfg::MountLevelCfg* row = cfg::MountLevelCfg::Find(mountCfgId, level);
  return row != nullptr ? row->equipCount : 0;
}

// Finds the lowest level that opens at least `count` places: with counts 1, 1 and 2 at levels 1, 2
// and 3, asking for 2 gives 3. 0 means no level reaches it.
int MountMgr::GetMountOpenEquipCountLevel(int mountCfgId, int count) const {
  int level = 0;
  bool found = false;
  for (const cfg::MountLevelCfg* r :
       cfg::query::AllWhere<cfg::MountLevelCfg>([&](const cfg::MountLevelCfg& r) {
         return r.mountCfgId == mountCfgId && r.equipCount >= count;
       })) {
    // `level` starts at 0, so the first hit has to be taken by the flag; the comparison alone
    // would leave it at 0 for positive levels.
    if (!found || r->level < level) level = r->level;
    found = true;
  }
  return level;
}

// Equipment points to its mount by seq id, so the config id is first turned into the owned mount.
// Null when the mount is not owned or no piece is at that place; otherwise the pointer holds until
// the equipment list next changes.
const MountEquipInfo* MountMgr::GetMountEquipInfo(int mountCfgId, int position) const {
  const MountInfo* m = GetMountInfo(mountCfgId);
  if (m == nullptr) return nullptr;
  for (const MountEquipInfo& e : mDicEquipSeqId2MountEquipInfo)
    if (e.mounts_seq_id == m->mounts_seq_id && e.location == position) return &e;
  return nullptr;
}

// An empty mounts_seq_id marks a piece that is on no mount. Copies are returned, so the result
// stays usable when an answer changes the list.
std::vector<MountEquipInfo> MountMgr::GetNoMountEquipInfo() const {
  std::vector<MountEquipInfo> out;
  for (const MountEquipInfo& e : mDicEquipSeqId2MountEquipInfo)
    if (e.mounts_seq_id.empty()) out.push_back(e);
  return out;
}

const MountEquipInfo* MountMgr::FindEquip(const std::string& equip_seq_id) const {
  for (const MountEquipInfo& e : mDicEquipSeqId2MountEquipInfo)
    if (e.equip_seq_id == equip_seq_id) return &e;
  return nullptr;
}

int MountMgr::GetMountEquipLevelId(int mountEquipCfgId, int level) const {
  const cfg::MountEquipLevelCfg* row = cfg::MountEquipLevelCfg::Find(mountEquipCfgId, level);
  return row != nullptr ? row->id : 0;
}

// Keeps one entry per equip_seq_id. Overwriting leaves the order alone; a new piece goes to the
// end and may invalidate pointers from FindEquip and GetMountEquipInfo.
void MountMgr::PutEquip(const MountEquipInfo& info) {
  for (MountEquipInfo& e : mDicEquipSeqId2MountEquipInfo)
    if (e.equip_seq_id == info.equip_seq_id) {
      e = info;
      return;
    }
  mDicEquipSeqId2MountEquipInfo.push_back(info);
}

// Replaces the whole equipment, so a piece missing from `list` is gone and an empty list leaves
// nothing. Of a repeated id the later data stays in the earlier place: A, B, A gives A with the
// last values, then B. `method` just names the caller in the log.
void MountMgr::SwapEquipment(const std::vector<MountEquipInfo>& list, const char* method) {
  std::vector<MountEquipInfo> fresh;
  fresh.reserve(list.size());
  for (const MountEquipInfo& e : list) {
    auto it = std::find_if(fresh.begin(), fresh.end(), [&](const MountEquipInfo& f) {
      return f.equip_seq_id == e.equip_seq_id;
    });
    if (it != fresh.end()) {
      engine::Log::Error(std::string("[MountMgr.") + method + "] equipment " + e.equip_seq_id +
                         " listed twice; the later kept");
      *it = e;
    } else {
      fresh.push_back(e);
    }
  }
  mDicEquipSeqId2MountEquipInfo.swap(fresh);
}

// ---- sums ----

int MountMgr::GetMountProp(int propType) const {
  // Counts the ridden mount's addition row without its equipment, which GetMountEquipPropBase
  // covers. A type listed twice is added up.
  const cfg::MountAdditionCfg* row = AdditionRow();
  if (row == nullptr) return 0;
  int sum = 0;
  for (const cfg::MountAttribute& a : row->attribute)
    if (a.type == propType) sum += a.value;
  return sum;
}

// Sums over the pieces on the ridden mount, fixed and random attributes together: type 3 with 20
// fixed on one piece and 5 random on another gives 25. Nothing comes back without a ridden mount
// or when its pieces carry no attributes.
std::optional<MountMgr::PropMap> MountMgr::getMountEquipProp() const {
  if (!mCurMountInfo) return std::nullopt;
  PropMap sums;
  for (const MountEquipInfo& e : mDicEquipSeqId2MountEquipInfo) {
    if (e.mounts_seq_id != mCurMountInfo->mounts_seq_id) continue;
    for (const AttributeInfo& a : e.fixed_attribute) sums[a.type] += a.value;
    for (const AttributeInfo& a : e.random_attribute) sums[a.type] += a.value;
  }
  if (sums.empty()) return std::nullopt;
  return sums;
}

int MountMgr::GetMountEquipPropBase(int propType) const {
  const auto sums = getMountEquipProp();
  if (!sums) return 0;
  auto it = sums->find(propType);
  return it != sums->end() ? it->second : 0;
}

// Picks the special types from the sums: {3: 20, 9: 4, 163: 7} leaves {9: 4}. An empty map means
// there are sums but none of them special, while nullopt means no sums.
std::optional<MountMgr::PropMap> MountMgr::GetMountEquipPropSpecial() const {
  const auto sums = getMountEquipProp();
  if (!sums) return std::nullopt;
  PropMap special;
  for (const auto& [type, value] : *sums)
    if (type > 6 && type != 163 && type != 164) special[type] = value;
  return special;
}

// Reads the addition row, not the equipment. nullopt means no ridden mount or no row for it; a row
// without such types gives an empty map.
std::optional<MountMgr::PropMap> MountMgr::GetMountDetailProperty() const {
  const cfg::MountAdditionCfg* row = AdditionRow();
  if (row == nullptr) return std::nullopt;
  PropMap detail;
  for (const cfg::MountAttribute& a : row->attribute)
    if (a.type > 7 && !Basic(a.type)) detail[a.type] = a.value;
  return detail;
}

// ---- texts ----

std::string MountMgr::GetMountEquipQualityTxt(int quality, bool tts) {
  static constexpr int kIds[] = {TTS_JIA, TTS_YI, TTS_BING, TTS_DING, TTS_WU};
  // The array counts from 0 and quality from 1, so 1 takes TTS_JIA and 5 takes TTS_WU. The range
  // check keeps the index inside the array.
  if (quality < 1 || quality > 5) return "";
  const int id = kIds[quality - 1];
  return tts ? Utils::GetTTSText(id) : Utils::GetString(id);
}

std::string MountMgr::GetMountEquipProptypeTxt(const std::vector<AttributeInfo>& list, bool isTts) {
  std::string text;
  for (const AttributeInfo& a : list) {
    const cfg::PropTypeCfg* type = cfg::PropTypeCfg::Get(a.type);
    text += PropName(type, isTts);
    if (type != nullptr && type->isPercent) {
      text += Utils::GetPercent(a.value / 10000.0, isTts);
    } else {
      text += Number(a.value, isTts);
    }
    text += "，";
  }
  return text;
}

std::string MountMgr::GetCostItemTxt(const std::vector<cfg::ItemCfgIdNum>& list, bool isTts) {
  std::string text;
  for (const cfg::ItemCfgIdNum& c : list) {
    if (c.id < 0) continue;
    const cfg::ItemCfg* item = cfg::ItemCfg::Get(c.id);
    // An item without a row is named by its id, so the cost is still said.
    const std::string name = item == nullptr ? std::to_string(c.id)
                             : isTts         ? Utils::GetTTSText(item->name, item->namePinyin)
                                             : item->name;
    text += isTts ? Utils::GetTTSText(TTS_COST_ITEM, {Utils::GetNumberTTSText(c.num), name})
                  : Utils::GetString(TTS_COST_ITEM, {c.num, name});
  }
  return text;
}

std::string MountMgr::GetCostCurrencyTxt(const std::vector<cfg::MoneyBean>& list, bool isTts) {
  std::string text;
  for (const cfg::MoneyBean& c : list) {
    if (c.id < 0) continue;
    // The name is used as it stands: formatting it would throw on a brace in a table text.
    text += hub::Trade().GetCurrencyType(c.id, isTts);
    text += Number(c.num, isTts);
  }
  return text;
}

// ---- handlers ----

void MountMgr::OnRidingMount(const SRidingMount& msg) {
  const MountInfo& m = msg.riding_mount;
  // Any status but Riding goes into the owned list, where the fresh entry moves to the end; a
  // ridden mount goes into the ridden copy and leaves the list alone.
  if (m.status != MountStatus::Riding) {
    auto it = std::find_if(mDicOwnMounts.begin(), mDicOwnMounts.end(),
                           [&](const MountInfo& o) { return o.mount_cfg_id == m.mount_cfg_id; });
    if (it != mDicOwnMounts.end()) mDicOwnMounts.erase(it);
    mDicOwnMounts.push_back(m);
    return;
  }
  SetRidden(&m);
}

void MountMgr::OnGetMount(const SGetMount& msg) {
  // An empty answer leaves the owned mounts as they were.
  if (!msg.mount_list.empty()) {
    std::vector<MountInfo> fresh;
    fresh.reserve(msg.mount_list.size());
    for (const MountInfo& m : msg.mount_list) {
      auto it = std::find_if(fresh.begin(), fresh.end(),
                             [&](const MountInfo& f) { return f.mount_cfg_id == m.mount_cfg_id; });
      if (it != fresh.end()) {
        engine::Log::Error("[MountMgr.OnGetMount] mount " + std::to_string(m.mount_cfg_id) +
                           " listed twice; the later kept");
        *it = m;
      } else {
        fresh.push_back(m);
      }
    }
    mDicOwnMounts.swap(fresh);
  }
  // An open mount or trough panel takes the answer as a refresh. With neither shown the same
  // answer raises OnOpenMountPanel instead, so it matters where GetMount is sent from.
  if (Shows(kMountPanel) || Shows(kTroughPanel)) {
    MountEvent::OnSGetMount.Raise();
  } else {
    MountEvent::OnOpenMountPanel.Raise();
  }
}

void MountMgr::OnSRefreshMount(const SRefreshMount& msg) {
  for (const MountInfo& m : msg.mount_list) UpdateOwned(m);
}

void MountMgr::OnRideOrDown(const SRideOrDown& msg) {
  const MountInfo& target = msg.target_mount_info_1;
  MountInfo* acted = Owned(target.mount_cfg_id);
  if (acted == nullptr) {
    engine::Log::Error("[MountMgr.OnRideOrDown] no owned mount " +
                       std::to_string(target.mount_cfg_id));
    return;
  }
  acted->status = target.status;
  // The second mount is optional and recognised by its seq id. If it is not owned, that is logged
  // and the first mount's change still goes through.
  if (!msg.mount_info_2.mounts_seq_id.empty()) {
    if (MountInfo* other = Owned(msg.mount_info_2.mount_cfg_id)) {
      other->status = msg.mount_info_2.status;
    } else {
      engine::Log::Error("[MountMgr.OnRideOrDown] no owned mount " +
                         std::to_string(msg.mount_info_2.mount_cfg_id));
    }
  }
  // Listeners run with the owned statuses already new but the ridden copy still the one from
  // before: SetRidden follows below.
  MountEvent::OnSRideOrDown.Raise(target.status, target.mount_cfg_id);
  // The ridden mount is looked up by status and not taken from the message, since the mount acted
  // on may be the one just left. With none riding, the null clears the ridden copy.
  const MountInfo* ridden = nullptr;
  for (const MountInfo& m : mDicOwnMounts)
    if (m.status == MountStatus::Riding) {
      ridden = &m;
      break;
    }
  SetRidden(ridden);
}

void MountMgr::OnSMountUpLevel(const SMountUpLevel& msg) {
  const MountInfo& n = msg.mount;
  const MountInfo* o = GetMountInfo(n.mount_cfg_id);
  if (o == nullptr) {
    engine::Log::Error("[MountMgr.OnSMountUpLevel] no owned mount " +
                       std::to_string(n.mount_cfg_id));
    return;
  }
  // Both differences have to be taken before UpdateOwned, which overwrites the entry `o` points
  // to. Going from level 3 to 4 raises level 4; staying at 4 raises 0, which means no level
  // gained.
  const std::int64_t diff = n.exp - o->exp;
  const int level = n.level - o->level >= 1 ? n.level : 0;
  UpdateOwned(n);
  MountEvent::OnMountUpLevel.Raise(diff, level);
}

void MountMgr::OnSGetMountEquip(const SGetMountEquip& msg) {
  SwapEquipment(msg.mount_list, "OnSGetMountEquip");
}

void MountMgr::OnSMountEquipInfo(const SMountEquipInfo& msg) {
  PutEquip(msg.equip_info);
}

void MountMgr::OnMountEquipUpLevel(const SMountEquipUpLevel& msg) {
  PutEquip(msg.equip_info);
  MountEvent::OnMountEquipUpLevel.Raise(msg.equip_info);
}

void MountMgr::OnSMountEquipXiLian(const SMountEquipXiLian& msg) {
  PutEquip(msg.equip_info);
  MountEvent::OnMountEquipXiLian.Raise(msg.equip_info);
}

void MountMgr::OnSMountEquipXiLianConfirm(const SMountEquipXiLianConfirm& msg) {
  PutEquip(msg.equip_info);
  MountEvent::OnMountEquipXiLianConfirm.Raise(msg.equip_info);
}

void MountMgr::OnSMountEquipDecompose(const SMountEquipDecompose& msg) {
  // The answer's list is taken as the equipment left over, not as the pieces taken apart, because
  // it replaces the stored list whole.
  SwapEquipment(msg.equip_list, "OnSMountEquipDecompose");
  MountEvent::OnMountEquipDecompose.Raise();
}

void MountMgr::OnSMountEquipWears(const SMountEquipWears& msg) {
  PutEquip(msg.equip_info);
  MountEvent::OnMountEquipWears.Raise();
}

void MountMgr::OnSMountEquipUnload(const SMountEquipUnload& msg) {
  PutEquip(msg.equip_info);
  MountEvent::OnMountEquipUnload.Raise();
}

// ---- feeding trough ----

void MountMgr::GetFeedingTroughList() {
  OnlineMgr::Ins().Send<SGetFeedingTroughList>(CGetFeedingTroughList{});
}

void MountMgr::OpenFeedingTrough() {
  OnlineMgr::Ins().Send(COpenFeedingTrough{});
}

void MountMgr::MountCorralProtection() {
  OnlineMgr::Ins().Send(CMountCorralProtection{});
}

void MountMgr::FeedMount(int position, const std::string& mountsSeqId, int feedingIndex) {
  CMountFeed m;
  m.location = position;
  m.mounts_seq_id = mountsSeqId;
  m.feeding_index = feedingIndex;
  OnlineMgr::Ins().Send(m);
}

void MountMgr::FeedMountRange(int feedingIndex) {
  // The same message as FeedMount, with the place and the mount left at their defaults.
  CMountFeed m;
  m.feeding_index = feedingIndex;
  OnlineMgr::Ins().Send(m);
}

void MountMgr::MountRecall(const std::string& mountsSeqId) {
  CMountRecall m;
  m.mounts_seq_id = mountsSeqId;
  OnlineMgr::Ins().Send(m);
}

void MountMgr::MountDrive(int position, bool isHit, const std::string& mountsSeqId,
                          std::int64_t roleId, int serverId) {
  CMountDrive m;
  m.position = position;
  m.is_hit = isHit;
  m.target_mounts_seq_id = mountsSeqId;
  m.target_roleId = roleId;
  m.target_server_id = serverId;
  OnlineMgr::Ins().Send(m);
}

void MountMgr::GetDineFreeloadList() {
  // Steps to the page after the last one received and wraps: with a total of 3, page 2 is followed
  // by 3 and page 3 by 1. mBumPage moves on when the answer comes, so calls made before it ask for
  // the same page again.
  int next = mBumPage + 1;
  if (next > mBumTotalPage) {
    next = 1;
    mBumPage = 0;
  }
  CGetDineFreeloadList m;
  m.page = next;
  OnlineMgr::Ins().Send(m);
}

void MountMgr::DineFreeload(std::int64_t roleId, int serverId, int position,
                            const std::string& mountsSeqId, const std::string& id) {
  CDineFreeload m;
  m.target_role_id = roleId;
  m.target_server_id = serverId;
  m.location = position;
  m.mounts_seq_id = mountsSeqId;
  m.id = id;
  OnlineMgr::Ins().Send(m);
}

void MountMgr::InteractionRecording(int page) {
  CInteractionRecording m;
  // Callers count pages from 0 and the request from 1: page 0 asks for 1.
  m.page = page + 1;
  OnlineMgr::Ins().Send(m);
}

void MountMgr::MountInteractionReceiveReward(const std::string& recordingSeqId) {
  CMountInteractionReceiveReward m;
  m.recording_seq_id = recordingSeqId;
  OnlineMgr::Ins().Send(m);
}

// Null for a position with no stored trough. The pointer does not outlast the next trough list,
// which replaces the whole map.
const MsgFeedingTroughInfo* MountMgr::GetFeedingTroughInfo(int position) const {
  const auto it = mDicTroughId2FeedingTroughInfos.find(position);
  return it != mDicTroughId2FeedingTroughInfos.end() ? &it->second : nullptr;
}

const cfg::FeedingTroughCfg* MountMgr::GetFeedingTroughCfg() {
  return cfg::FeedingTroughCfg::First();
}

std::vector<MountInfo> MountMgr::GetNoDineMountList() const {
  std::vector<MountInfo> out;
  for (const MountInfo& m : mDicOwnMounts)
    if (m.dine_status == DineStatus::NoDine) out.push_back(m);
  return out;
}

std::vector<MountInfo> MountMgr::GetBumMountList() const {
  std::vector<MountInfo> out;
  for (const MountInfo& m : mDicOwnMounts)
    if (m.dine_status == DineStatus::Bum) out.push_back(m);
  return out;
}

void MountMgr::OnSGetFeedingTroughList(const SGetFeedingTroughList& msg) {
  mTroughNum = msg.trough_num;
  // The list replaces the map, so a trough absent from it is dropped.
  mDicTroughId2FeedingTroughInfos = msg.feeding_trough_list;
  MountEvent::OnGetFeedingTroughList.Raise();
}

void MountMgr::OnSOpenFeedingTrough(const SOpenFeedingTrough& msg) {
  mTroughNum = msg.trough_num;
  MountEvent::OnOpenFeedingTrough.Raise();
}

void MountMgr::OnSMountFeed(const SMountFeed& msg) {
  // Mount and troughs are both stored before the event, so a listener reads them in step.
  UpdateOwned(msg.mount_info);
  mDicTroughId2FeedingTroughInfos = msg.feeding_trough_list;
  MountEvent::OnMountFeed.Raise();
}

void MountMgr::OnSMountRecall(const SMountRecall& msg) {
  UpdateOwned(msg.mount_info);
  MountEvent::OnMountRecall.Raise();
}

void MountMgr::OnSMountDrive(const SMountDrive& msg) {
  // One trough is written, and added when the position is new; the others stay.
  mDicTroughId2FeedingTroughInfos[msg.position] = msg.feeding_trough;
  MountEvent::OnMountDrive.Raise(msg.is_hit);
}

void MountMgr::OnSGetDineFreeloadList(const SGetDineFreeloadList& msg) {
  // These two steer the next GetDineFreeloadList. The stored list holds this page alone, since it
  // is replaced and not appended to.
  mBumPage = msg.page;
  mBumTotalPage = msg.total_page;
  mDineRoleInfoList = msg.dine_freeload_list;
  MountEvent::OnGetDineFreeloadList.Raise();
}

void MountMgr::OnSDineFreeload(const SDineFreeload& msg) {
  UpdateOwned(msg.mount_info);
  MountEvent::OnSDineFreeload.Raise();
}

void MountMgr::OnSInteractionRecording(const SInteractionRecording& msg) {
  mInteractionTotalPage = msg.total_page;
  mInteractionRecordingInfos = msg.recording_list;
  MountEvent::OnSInteractionRecording.Raise(msg.page);
}

void MountMgr::OnSMountInteractionReceiveReward(const SMountInteractionReceiveReward& msg) {
  // Nothing is stored: the reward reaches listeners through the message alone, so one not
  // subscribed at this moment misses it.
  MountEvent::OnSMountInteractionReceiveReward.Raise(msg);
}

void MountMgr::OnSMountCorralProtection(const SMountCorralProtection& msg) {
  mProtectionEndTime = msg.protection_end_time;
  MountEvent::OnSMountCorralProtection.Raise();
}

}  // namespace mounts
