/*
 * Keeps the player's formations in a map that the server's messages fill and change, and derives
 * two property bonuses from it on demand. Requests only send; the handlers, joined by Init, write
 * the records, call Changed to drop the cached sums, and in most cases raise a ZhenFaEvent. The
 * bonus queries first call Rows, which rebuilds the row index when a table was loaded again, and
 * then recompute only what is marked stale. The caches are mutable, so const queries write to
 * them.
 */
#include "features/battle/ZhenFaMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/RoleEnums.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IBuddies.h"
#include "login/OnlineMgr.h"

namespace battle {

using namespace zhenfa::msg;

namespace {

void ResetZhenFa() {
  ZhenFaMgr::Instance().Reset();
  ZhenFaEvent::Reset();
}

const engine::Resets::Entry kResetEntry("ZhenFaMgr", engine::Resets::kFeatures + 1, &ResetZhenFa);

// The slot of a property in the flat sums (Health .. MagicDefence), or -1.
int Slot(int proptype) {
  // The result indexes arrays of five, so the five types must be consecutive. GetZhenFaProp also
  // fills its values in the order health, physical attack, magic attack, physical defence, magic
  // defence, and the types must follow that order.
  return proptype >= cfg::PropType::Health && proptype <= cfg::PropType::MagicDefence
             ? proptype - cfg::PropType::Health
             : -1;
}

int Flat(const cfg::ZhenYanUpgradeCfg& row, int proptype) {
  switch (proptype) {
    case cfg::PropType::Health:
      return row.addHp;
    case cfg::PropType::PhysicalAttack:
      return row.addPatk;
    case cfg::PropType::MagicAttack:
      return row.addMatk;
    case cfg::PropType::PhysicalDefence:
      return row.addPdef;
    case cfg::PropType::MagicDefence:
      return row.addMdef;
    default:
      return 0;
  }
}

// The values are ten-thousandths, since GetZhenFaProp divides by 10000: 250 means 2.5 percent.
int Percent(const cfg::ZhenYanUpgradeCfg& row, int proptype) {
  switch (proptype) {
    case cfg::PropType::Health:
      return row.addHpPercent;
    case cfg::PropType::PhysicalAttack:
      return row.addPatkPercent;
    case cfg::PropType::MagicAttack:
      return row.addMatkPercent;
    case cfg::PropType::PhysicalDefence:
      return row.addPdefPercent;
    case cfg::PropType::MagicDefence:
      return row.addMdefPercent;
    default:
      return 0;
  }
}

template <class M>
std::function<void()> Join(void (ZhenFaMgr::*handler)(const M&)) {
  // The member pointer is captured by value and the manager is looked up at each message. The
  // returned closure holds the token and knows M, so mLeave can keep the leave calls of different
  // message types in one list.
  const auto token = M::handler.Add([handler](M& m) { (ZhenFaMgr::Instance().*handler)(m); });
  return [token] { M::handler.Remove(token); };
}

}  // namespace

void ZhenFaEvent::Reset() {
  OnUseZhenFa.Clear();
  OnZhenYanUpgrade.Clear();
  OnSAddZhenYanBuddy.Clear();
}

// The rows of one load of the two tables, keyed for the look-ups of the manager. It keeps the
// loaded lists alive, so a row it points to stays valid until the index is rebuilt.
struct ZhenFaMgr::Index {
  // The two lists also identify the load: Rows compares these pointers with the tables' current
  // ones. As the index keeps the old lists alive, a new list can't reuse their addresses and pass
  // for the same load.
  std::shared_ptr<const cfg::ZhenYanUpgradeCfg::List> eyes;
  std::shared_ptr<const cfg::ZhenFaCfg::List> formations;
  std::map<std::pair<int, int>, const cfg::ZhenYanUpgradeCfg*> eyeRows;  // first in file order
  std::map<std::pair<int, int>, int> formationRows;
  std::map<int, int> eyeTop;  // eye -> level of its last row
};

ZhenFaMgr& ZhenFaMgr::Instance() {
  static ZhenFaMgr mgr;
  return mgr;
}

void ZhenFaMgr::Init() {
  Shutdown();
  mLeave = {Join<SZhenFa>(&ZhenFaMgr::OnSZhenFa), Join<SUseZhenFa>(&ZhenFaMgr::OnSUseZhenFa),
            Join<SZhenYanUpgrade>(&ZhenFaMgr::OnSZhenYanUpgrade),
            Join<SZhenFaUpgrade>(&ZhenFaMgr::OnSZhenFaUpgrade),
            Join<SAddZhenYanBuddy>(&ZhenFaMgr::OnSAddZhenYanBuddy)};
}

void ZhenFaMgr::Shutdown() {
  for (auto& leave : mLeave) leave();
  // Emptying the list makes a second Shutdown harmless, as each token is removed once.
  mLeave.clear();
}

void ZhenFaMgr::ClearRoleState() {
  mDicZhenfaInfos.clear();
  mOrder.clear();
  Changed();
}

// Every handler that alters mDicZhenfaInfos must end here, or the bonuses keep answering from the
// old state. Dropping mPercentEyes also drops the buddy properties stored in it, so those are
// computed again at the next GetZhenFaProp.
void ZhenFaMgr::Changed() {
  mFlatValid = false;
  mPercentEyesValid = false;
  mPercentValid = false;
  mPercentEyes.clear();
}

// Beyond leaving the lists and forgetting the formations, this drops the row index, the remembered
// buddy tables and both build counters.
void ZhenFaMgr::Reset() {
  Shutdown();
  ClearRoleState();
  mIndex.reset();
  mIndexBuilds = 0;
  mStarList = mWishList = nullptr;
  mBuddyPropBuilds = 0;
}

// --- Requests ----------------------------------------------------------------------------------

void ZhenFaMgr::UseZhenFa(int zhenfaId) {
  CUseZhenFa m;
  m.zhenfaid = zhenfaId;
  // The local record stays as it is until OnSUseZhenFa receives the answer; the other two requests
  // work the same way with their own answers.
  OnlineMgr::Ins().Send<SUseZhenFa>(m);
}

void ZhenFaMgr::ZhenYanUpgrade(int zhenfaId, int zhenyanId) {
  CZhenYanUpgrade m;
  m.zhenfaid = zhenfaId;
  m.zhenyanid = zhenyanId;
  OnlineMgr::Ins().Send<SZhenYanUpgrade>(m);
}

void ZhenFaMgr::AddZhenYanBuddy(int zhenfaId, int zhenyanId, int buddyCfgId) {
  CAddZhenYanBuddy m;
  m.zhenfaid = zhenfaId;
  m.zhenyanid = zhenyanId;
  m.buddycfgid = buddyCfgId;
  OnlineMgr::Ins().Send<SAddZhenYanBuddy>(m);
}

// --- Queries -----------------------------------------------------------------------------------

const ZhenFaInfo* ZhenFaMgr::GetZhenFaInfo(int zhenfaId) const {
  auto it = mDicZhenfaInfos.find(zhenfaId);
  // The pointer leads into the map, so it must not be kept across ClearRoleState; a later SZhenFa
  // overwrites the record in place, eyes included.
  return it == mDicZhenfaInfos.end() ? nullptr : &it->second;
}

const ZhenYanInfo* ZhenFaMgr::GetZhenYanInfo(int zhenfaId, int zhenyanId) const {
  const ZhenFaInfo* f = GetZhenFaInfo(zhenfaId);
  if (f == nullptr) return nullptr;
  auto it = f->zhenyanid2zhenfa.find(zhenyanId);
  return it == f->zhenyanid2zhenfa.end() ? nullptr : &it->second;
}

ZhenFaInfo* ZhenFaMgr::Find(int zhenfaId) {
  auto it = mDicZhenfaInfos.find(zhenfaId);
  return it == mDicZhenfaInfos.end() ? nullptr : &it->second;
}

ZhenYanInfo* ZhenFaMgr::FindEye(int zhenfaId, int zhenyanId, const char* method) {
  ZhenFaInfo* f = Find(zhenfaId);
  if (f != nullptr) {
    auto it = f->zhenyanid2zhenfa.find(zhenyanId);
    if (it != f->zhenyanid2zhenfa.end()) return &it->second;
  }
  // Reached both when the formation is unknown and when it lacks the eye; `method` tells which
  // handler asked.
  engine::Log::Error(std::string("[ZhenFaMgr.") + method + "] no eye, zhenfaid=" +
                     std::to_string(zhenfaId) + ",zhenyanid=" + std::to_string(zhenyanId));
  return nullptr;
}

std::vector<int> ZhenFaMgr::GetZhenFaIdList() const {
  return mOrder;
}

std::vector<int> ZhenFaMgr::GetMyZhenYanIdList(int zhenfaId) const {
  std::vector<int> ids;
  if (const ZhenFaInfo* f = GetZhenFaInfo(zhenfaId))
    for (const auto& [id, eye] : f->zhenyanid2zhenfa) ids.push_back(id);
  return ids;
}

std::string ZhenFaMgr::GetZhenFaName(int zhenfaId, bool tts) const {
  const cfg::ZhenFaDescCfg* row = cfg::ZhenFaDescCfg::Get(zhenfaId);
  if (row == nullptr) return {};
  return tts ? row->namepinyin : row->name;
}

std::string ZhenFaMgr::GetZhenFaDesc(int zhenfaId, bool tts) const {
  const cfg::ZhenFaDescCfg* row = cfg::ZhenFaDescCfg::Get(zhenfaId);
  if (row == nullptr) return {};
  return tts ? row->descpinyin : row->desc;
}

// May clear the valid flags, so a bonus query must call it before testing them. A null table
// leaves its part of the index empty, and that result is kept too, since null compares equal to
// null the next time.
const ZhenFaMgr::Index& ZhenFaMgr::Rows() const {
  const auto& eyes = cfg::ZhenYanUpgradeCfg::allList;
  const auto& formations = cfg::ZhenFaCfg::allList;
  if (mIndex && mIndex->eyes == eyes && mIndex->formations == formations) return *mIndex;
  auto index = std::make_shared<Index>();
  index->eyes = eyes;
  index->formations = formations;
  if (eyes) {
    // emplace keeps the first row of a repeated key: if eye 3, level 1 appears with id 7 and later
    // with id 9, the look-up answers 7.
    for (const auto& row : *eyes)
      index->eyeRows.emplace(std::pair{row->zhenyanid, row->level}, row.get());
    // The count test makes MaxLevel run once per eye instead of once per row.
    for (const auto& row : *eyes)
      if (index->eyeTop.count(row->zhenyanid) == 0)
        index->eyeTop[row->zhenyanid] = cfg::ZhenYanUpgradeCfg::MaxLevel(row->zhenyanid);
  }
  if (formations)
    for (const auto& row : *formations)
      index->formationRows.emplace(std::pair{row->zhenfaid, row->zhenfalevel}, row->id);
  mIndex = std::move(index);
  ++mIndexBuilds;
  // The kept sums and eye rows belong to the tables before.
  mFlatValid = false;
  mPercentEyesValid = false;
  mPercentValid = false;
  mPercentEyes.clear();
  return *mIndex;
}

const cfg::ZhenYanUpgradeCfg* ZhenFaMgr::EyeRow(int zhenyanId, int zhenyanLevel) const {
  const Index& index = Rows();
  auto it = index.eyeRows.find({zhenyanId, zhenyanLevel});
  return it == index.eyeRows.end() ? nullptr : it->second;
}

int ZhenFaMgr::GetZhenYanInsId(int zhenyanId, int zhenyanLevel) const {
  const cfg::ZhenYanUpgradeCfg* row = EyeRow(zhenyanId, zhenyanLevel);
  return row != nullptr ? row->id : 0;
}

int ZhenFaMgr::GetZhenFaInsId(int zhenfaId, int zhenfaLevel) const {
  const Index& index = Rows();
  auto it = index.formationRows.find({zhenfaId, zhenfaLevel});
  return it == index.formationRows.end() ? 0 : it->second;
}

// The eye's last row gives its top level, whatever the eye's own level: an eye at level 0 is
// not measured against the levels of the eyes after it.
int ZhenFaMgr::GetZhenYanMaxLevel(int zhenyanId, int /*zhenyanLevel*/, int zhenyanInsId) const {
  const Index& index = Rows();
  const std::size_t rows = index.eyes ? index.eyes->size() : 0;
  // The id is measured against the number of rows, not looked up: with 40 rows, 40 passes and 41
  // gives 0.
  if (zhenyanInsId < 0 || rows < static_cast<std::size_t>(zhenyanInsId)) return 0;
  auto it = index.eyeTop.find(zhenyanId);
  return it == index.eyeTop.end() ? 0 : it->second;
}

std::vector<int> ZhenFaMgr::GetBuddiesTypeCfgIdList(int zhenfaId, int zhenyanId) const {
  std::vector<int> out;
  const ZhenYanInfo* eye = GetZhenYanInfo(zhenfaId, zhenyanId);
  if (eye == nullptr) return out;
  const cfg::ZhenYanUpgradeCfg* row = EyeRow(zhenyanId, eye->zhenyanlevel);
  // The row of the eye's current level decides the buddy kind, so a level without a row leaves
  // nothing to match and the list stays empty.
  if (row == nullptr) {
    engine::Log::Error("[ZhenFaMgr.GetBuddiesTypeCfgIdList] no row, zhenyanid=" +
                       std::to_string(zhenyanId) + ",level=" + std::to_string(eye->zhenyanlevel));
    return out;
  }
  for (int buddy : hub::Buddies().GetBuddiesCfgIdList()) {
    const cfg::BuddyCfg* b = cfg::BuddyCfg::Get(buddy);
    // Only the buddy in this very eye is left out; one placed in another eye is still offered, and
    // the server's answer then names the eye it left.
    if (b == nullptr || b->homeDefendType != row->buddyType || buddy == eye->buddyCfgid) continue;
    out.push_back(buddy);
  }
  return out;
}

int ZhenFaMgr::CurrentZhenFaId() const {
  for (int id : mOrder) {
    const ZhenFaInfo* f = GetZhenFaInfo(id);
    // The search stops at the first formation in use even when its id is below 1; it answers 0
    // then and does not go on to a later one.
    if (f != nullptr && f->status >= 1) return id >= 1 ? id : 0;
  }
  return 0;
}

// --- Bonuses -----------------------------------------------------------------------------------

int ZhenFaMgr::GetZhenYanProp(int proptype) const {
  const int slot = Slot(proptype);
  if (slot < 0) return 0;
  Rows();  // a table loaded again drops the sums
  if (!mFlatValid) {
    // The set holds row addresses, and equal (eye, level) pairs lead to the same indexed row. Eye
    // 3 at level 2 in two formations, with addHp 100, therefore adds 100 to Health, not 200.
    std::set<const cfg::ZhenYanUpgradeCfg*> rows;
    for (const auto& [id, f] : mDicZhenfaInfos)
      for (const auto& [eyeId, eye] : f.zhenyanid2zhenfa)
        if (eye.zhenyanlevel >= 1)
          if (const cfg::ZhenYanUpgradeCfg* row = EyeRow(eye.zhenyanid, eye.zhenyanlevel))
            if (row->id >= 1) rows.insert(row);
    // Summed in 64 bits, so many rows can't overflow on the way; the conversion to int comes once,
    // at the end.
    std::array<std::int64_t, 5> sums{};
    for (const cfg::ZhenYanUpgradeCfg* row : rows)
      for (int s = 0; s < 5; ++s) sums[s] += Flat(*row, cfg::PropType::Health + s);
    for (int s = 0; s < 5; ++s) mFlat[s] = engine::Truncated<int>(static_cast<double>(sums[s]));
    mFlatValid = true;
  }
  return mFlat[slot];
}

void ZhenFaMgr::CollectPercentEyes() const {
  mPercentEyes.clear();
  // A formation in use whose id is below 1 gives no bonus (CurrentZhenFaId answers 0 then).
  const int current = CurrentZhenFaId();
  const ZhenFaInfo* f = current >= 1 ? GetZhenFaInfo(current) : nullptr;
  if (f != nullptr) {
    for (const auto& [eyeId, eye] : f->zhenyanid2zhenfa) {
      // An empty eye holds -1 and is skipped, so only eyes with a buddy are kept.
      if (eye.buddyCfgid < 0) continue;
      const cfg::ZhenYanUpgradeCfg* row = EyeRow(eye.zhenyanid, eye.zhenyanlevel);
      if (row == nullptr) continue;
      // A new entry starts with owned false, which makes GetZhenFaProp compute the buddy's
      // properties on its first pass.
      PercentEye e;
      e.buddyCfgId = eye.buddyCfgid;
      for (int s = 0; s < 5; ++s) e.percent[s] = Percent(*row, cfg::PropType::Health + s);
      mPercentEyes.push_back(e);
    }
  }
  mPercentEyesValid = true;
  mPercentValid = false;
}

// Works in stages: refresh the index, the eyes, the buddy properties, then the sums. All five sums
// are made together, so asking for the next property type costs only a comparison of each buddy's
// state.
int ZhenFaMgr::GetZhenFaProp(int proptype) const {
  const int slot = Slot(proptype);
  if (slot < 0) return 0;
  Rows();  // a table loaded again drops the kept eyes
  if (!mPercentEyesValid) CollectPercentEyes();
  // Buddy tables loaded again: every buddy's properties are computed again.
  const void* stars = cfg::BuddyStarCfg::GetAllList();
  const void* wishes = cfg::BuddyWishCfg::GetAllList();
  if (stars != mStarList || wishes != mWishList) {
    mStarList = stars;
    mWishList = wishes;
    // Clearing owned defeats the skip test below, which needs it set, so each buddy is computed
    // from the new tables.
    for (PercentEye& e : mPercentEyes) e.owned = false;
    mPercentValid = false;
  }
  // The buddies keep their own state: a buddy that rose since the last question is computed
  // again, the others are not.
  hub::IBuddies& buddies = hub::Buddies();
  for (PercentEye& e : mPercentEyes) {
    const auto buddy = buddies.GetBuddyInfo(e.buddyCfgId);
    if (!buddy) {  // not among the player's buddies: no contribution
      // The sums go stale only if this buddy was counted before; one that was already absent
      // changes nothing.
      if (e.owned) mPercentValid = false;
      e.owned = false;
      continue;
    }
    // Star, level and step are the whole key of the stored properties; another input to
    // PropertiesAt would have to be compared here as well.
    if (e.owned && e.star == buddy->star && e.level == buddy->level &&
        e.steplevel == buddy->steplevel)
      continue;
    const cfg::BuddyStarCfg::Props p =
        cfg::BuddyStarCfg::PropertiesAt(e.buddyCfgId, buddy->star, buddy->steplevel, buddy->level);
    e.value = {p.health, p.physicalAttack, p.magicAttack, p.physicalDefence, p.magicDefence};
    e.owned = true;
    e.star = buddy->star;
    e.level = buddy->level;
    e.steplevel = buddy->steplevel;
    ++mBuddyPropBuilds;
    mPercentValid = false;
  }
  if (!mPercentValid) {
    for (int s = 0; s < 5; ++s) {
      // Each eye is truncated before adding. Two eyes with value 1999 and percent 250 give 49.975
      // each, so 49 + 49 = 98, where truncating the total would give 99.
      std::int64_t sum = 0;
      for (const PercentEye& e : mPercentEyes)
        if (e.owned) sum += engine::Truncated<int>(e.value[s] * e.percent[s] / 10000.0);
      mPercent[s] = engine::Truncated<int>(static_cast<double>(sum));
    }
    mPercentValid = true;
  }
  return mPercent[slot];
}

double ZhenFaMgr::GetBuddyProp(int proptype, int buddyCfgId, int star, int level, int steplevel) {
  if (Slot(proptype) < 0) return 0;
  const cfg::BuddyStarCfg::Props p =
      cfg::BuddyStarCfg::PropertiesAt(buddyCfgId, star, steplevel, level);
  switch (proptype) {
    case cfg::PropType::Health:
      return p.health;
    case cfg::PropType::PhysicalAttack:
      return p.physicalAttack;
    case cfg::PropType::MagicAttack:
      return p.magicAttack;
    case cfg::PropType::PhysicalDefence:
      return p.physicalDefence;
    // Only MagicDefence gets here, because the Slot test has already turned away types outside the
    // range.
    default:
      return p.magicDefence;
  }
}

// --- Handlers ----------------------------------------------------------------------------------

void ZhenFaMgr::OnSZhenFa(const SZhenFa& msg) {
  for (const ZhenFaInfo& info : msg.zhenfainfos) {
    // Must come before the assignment, as operator[] creates the entry and the id would then never
    // reach mOrder. A formation sent again keeps its place, and those not named stay.
    if (mDicZhenfaInfos.count(info.zhenfaid) == 0) mOrder.push_back(info.zhenfaid);
    mDicZhenfaInfos[info.zhenfaid] = info;
  }
  Changed();
}

void ZhenFaMgr::OnSUseZhenFa(const SUseZhenFa& msg) {
  if (msg.result == SUseZhenFa::Success) {
    if (ZhenFaInfo* f = Find(msg.newzhenfaid))
      f->status = 1;
    else
      engine::Log::Error("[ZhenFaMgr.OnSUseZhenFa] no formation, newzhenfaid=" +
                         std::to_string(msg.newzhenfaid));
    // The replaced formation must fall below status 1, because CurrentZhenFaId takes the first
    // match: with the order 1, 2 and a change from 1 to 2, formation 1 would still win.
    if (msg.oldzhenfaid > 0)
      if (ZhenFaInfo* old = Find(msg.oldzhenfaid)) old->status = -1;
    Changed();
  }
  // Raised for every result code, so panels hear of refusals too; on success the record is already
  // updated.
  ZhenFaEvent::OnUseZhenFa.Raise(msg);
}

void ZhenFaMgr::OnSZhenYanUpgrade(const SZhenYanUpgrade& msg) {
  if (msg.result == SZhenYanUpgrade::Success) {
    if (ZhenYanInfo* eye = FindEye(msg.zhenfaid, msg.zhenyanid, "OnSZhenYanUpgrade")) {
      eye->zhenyanlevel = msg.zhenyanlevel;
      // Needed only when the eye was found and written; the event below is raised either way.
      Changed();
    }
  }
  ZhenFaEvent::OnZhenYanUpgrade.Raise(msg);
}

// The answer has no result code and is applied as it comes; no ZhenFaEvent follows, so panels are
// not told from here.
void ZhenFaMgr::OnSZhenFaUpgrade(const SZhenFaUpgrade& msg) {
  if (ZhenFaInfo* f = Find(msg.zhenfaid)) {
    f->zhenfalevel = msg.zhenfaidlevel;
    Changed();
  } else
    engine::Log::Error("[ZhenFaMgr.OnSZhenFaUpgrade] no formation, zhenfaid=" +
                       std::to_string(msg.zhenfaid));
}

void ZhenFaMgr::OnSAddZhenYanBuddy(const SAddZhenYanBuddy& msg) {
  // The old eye is emptied before the new one is filled. If both ids name the same eye, the buddy
  // ends up in it; the other order would leave it empty.
  if (msg.oldzhenyanid > 0)
    if (ZhenYanInfo* old = FindEye(msg.zhenfaid, msg.oldzhenyanid, "OnSAddZhenYanBuddy"))
      old->buddyCfgid = -1;
  if (ZhenYanInfo* eye = FindEye(msg.zhenfaid, msg.zhenyanid, "OnSAddZhenYanBuddy"))
    eye->buddyCfgid = msg.buddycfgid;
  // Called whether or not both eyes were found, since either write alone makes the percent bonus
  // stale.
  Changed();
  ZhenFaEvent::OnSAddZhenYanBuddy.Raise(msg);
}

engine::Event<const zhenfa::msg::SUseZhenFa&> ZhenFaEvent::OnUseZhenFa{"ZhenFaEvent.OnUseZhenFa"};
engine::Event<const zhenfa::msg::SZhenYanUpgrade&> ZhenFaEvent::OnZhenYanUpgrade{
    "ZhenFaEvent.OnZhenYanUpgrade"};
engine::Event<const zhenfa::msg::SAddZhenYanBuddy&> ZhenFaEvent::OnSAddZhenYanBuddy{
    "ZhenFaEvent.OnSAddZhenYanBuddy"};

}  // namespace battle
