/*
 * Keeps a client-side copy of the role's buddy tower, filled by server messages and read through
 * the queries. Requests go out through OnlineMgr and change no tower data themselves; answers come
 * back to the OnS handlers joined in Init, which store what they carry before raising the matching
 * BuddyTowerEvent, if there is one. Two flags tie requests to replies: one lets a warned floor
 * entry be confirmed, the other holds back a second hit-point reset. The combat query adds the
 * chosen floor buffs on top of BuddyMgr's figure.
 */
#include "features/buddies/BuddyTowerMgr.h"

#include <algorithm>
#include <set>

#include "app/Utils.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "features/buddies/BuddyMgr.h"
#include "hub/IHome.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

namespace buddies {

using namespace buddytower::msg;

namespace {

void ResetManager() {
  BuddyTowerMgr::Instance().Reset();
}

const engine::Resets::Entry kResetEntry("BuddyTowerMgr", engine::Resets::kFeatures + 1,
                                        &ResetManager);

void Log(const char* method, const std::string& message) {
  engine::Log::Error(std::string("[BuddyTowerMgr.") + method + "] " + message);
}

// Each id once, in the order of its first occurrence.
std::vector<int> Once(const std::vector<std::int32_t>& ids) {
  std::vector<int> out;
  std::set<int> seen;
  // insert().second is true only for an id not yet seen, so 7, 3, 7, 5 gives 7, 3, 5; the set
  // alone would lose the server's order.
  for (int id : ids)
    if (seen.insert(id).second) out.push_back(id);
  return out;
}

// Raises a list only when someone listens.
template <class... Args, class... Values>
void RaiseIfJoined(engine::Event<Args...>& ev, Values&&... values) {
  // With no listener the reply is not kept for later; a panel that joins afterwards has to read
  // the stored state through the queries.
  if (!ev.Empty()) ev.Raise(std::forward<Values>(values)...);
}

}  // namespace

BuddyTowerMgr& BuddyTowerMgr::Instance() {
  static BuddyTowerMgr mgr;
  return mgr;
}

void BuddyTowerMgr::Init() {
  // Leaves the lists first, so a second Init does not join the handlers twice and have each
  // message handled twice.
  Shutdown();
  using B = BuddyTowerMgr;
  // Each join returns the callable that undoes it; Shutdown needs them, so a new handler belongs
  // in this list.
  mLeave = {Net::JoinHandler(&B::OnSBuddyTowers),
            Net::JoinHandler(&B::OnSCheckPropAdd),
            Net::JoinHandler(&B::OnSPreEnterBuddyTowerBattle),
            Net::JoinHandler(&B::OnSAddBattleBuddy),
            Net::JoinHandler(&B::OnSReFreshPropAdd),
            Net::JoinHandler(&B::OnSAgainReFreshPropAdd),
            Net::JoinHandler(&B::OnSelectPropAdd),
            Net::JoinHandler(&B::OnSBuddyHpReset),
            Net::JoinHandler(&B::OnSBuddyTowerFloor),
            Net::JoinHandler(&B::OnSAddBuddyTower),
            Net::JoinHandler(&B::OnSUpdateBuddyTower),
            Net::JoinHandler(&B::OnSBuffids),
            Net::JoinHandler(&B::OnSHpReSet)};
}

void BuddyTowerMgr::Shutdown() {
  for (auto& leave : mLeave) leave();
  // Emptying the list makes a repeated Shutdown do nothing.
  mLeave.clear();
}

// Leaves the handlers joined, so the next role's messages still arrive without another Init.
void BuddyTowerMgr::ClearRoleState() {
  mDicBuddyTowers.clear();
  mTowerBuddyCfgIdList.clear();
  mCurFloor = 0;
  mPropBuffIdList.clear();
  mBuffids.clear();
  mDicFloor2Buffid.clear();
  mHpreset = false;
  mRealEnterArmed = false;
  // Without this, a reset left unanswered by the previous role would keep the next one from
  // sending its own.
  mHpResetPending = false;
}

void BuddyTowerMgr::Reset() {
  // After this no tower message reaches the manager until Init runs again.
  Shutdown();
  ClearRoleState();
}

// --- Requests ----------------------------------------------------------------------------------

bool BuddyTowerMgr::AddBattleBuddy(int buddyCfgId, int postion) {
  CAddBattleBuddy m;
  m.buddyCfgId = buddyCfgId;
  m.position = postion;
  // The template argument names the reply that belongs to this request. The returned true only
  // means it was handed over; the outcome comes with OnSAddBattleBuddy.
  OnlineMgr::Ins().Send<SAddBattleBuddy>(m);
  return true;
}

// Records nothing locally: the buff counts in GetBuddyTowerCombat only once OnSBuffids brings the
// new floor map.
bool BuddyTowerMgr::SelectPropAdd(int buddyTowerBuffid) {
  CSelectPropAdd m;
  m.buddytowerbuffid = buddyTowerBuffid;
  OnlineMgr::Ins().Send(m);
  return true;
}

bool BuddyTowerMgr::CheckPropAdd() {
  OnlineMgr::Ins().Send<SCheckPropAdd>(CCheckPropAdd{});
  return true;
}

bool BuddyTowerMgr::BuddyHpReset() {
  if (mHpResetPending) {
    Log("BuddyHpReset", "a reset is already on its way");
    return false;
  }
  // Set before sending, so that a reply can only ever clear it afterwards; set later, it could
  // outlast its own answer and block further resets.
  mHpResetPending = true;
  OnlineMgr::Ins().Send(CBuddyHpReset{});
  return true;
}

bool BuddyTowerMgr::PreEnterBuddyTowerBattle(int floor) {
  CPreEnterBuddyTowerBattle m;
  m.floor = floor;
  OnlineMgr::Ins().Send<SPreEnterBuddyTowerBattle>(m);
  return true;
}

bool BuddyTowerMgr::RealEnterBuddyTowerBattle(int floor) {
  // Arming keeps no floor number, so the caller must pass the same floor it asked about in the
  // pre-entry.
  if (!mRealEnterArmed) {
    Log("RealEnterBuddyTowerBattle",
        "no warned pre-entry to confirm, floor=" + std::to_string(floor));
    return false;
  }
  // Uses up the confirmation: a second call returns false until another pre-entry is answered with
  // a warning.
  mRealEnterArmed = false;
  CRealEnterBuddyTowerBattle m;
  m.floor = floor;
  OnlineMgr::Ins().Send(m);
  return true;
}

bool BuddyTowerMgr::ReFreshPropAdd() {
  OnlineMgr::Ins().Send<SReFreshPropAdd>(CReFreshPropAdd{});
  return true;
}

bool BuddyTowerMgr::AgainReFreshPropAdd() {
  OnlineMgr::Ins().Send<SAgainReFreshPropAdd>(CAgainReFreshPropAdd{});
  return true;
}

// --- Queries -----------------------------------------------------------------------------------

const BuddyTowerMgr::BuddyTowerInfo* BuddyTowerMgr::GetBuddyTowerInfo(int buddyCfgId) const {
  auto it = mDicBuddyTowers.find(buddyCfgId);
  // The pointer leads into the stored map. An update of the same buddy changes the record behind
  // it, while OnSBuddyTowers and ClearRoleState destroy it, so do not hold it across messages.
  return it == mDicBuddyTowers.end() ? nullptr : &it->second;
}

int BuddyTowerMgr::GetLeftHp(int buddyCfgId) const {
  const BuddyTowerInfo* info = GetBuddyTowerInfo(buddyCfgId);
  return info == nullptr ? 0 : info->curhp;
}

int BuddyTowerMgr::GetCurFloorBuffid(int floor) const {
  auto it = mDicFloor2Buffid.find(floor);
  return it == mDicFloor2Buffid.end() ? 0 : it->second;
}

std::vector<int> BuddyTowerMgr::GetOtherBuddyTowerCfgIdList() const {
  // Works on a copy, so erasing does not touch the buddy manager's list. Owned 11, 12, 13 with 12
  // in the line-up gives 11, 13; a line-up id that is not owned is passed over.
  std::vector<int> list = BuddyMgr::Instance().GetBuddiesCfgIdList();
  for (int id : mTowerBuddyCfgIdList) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
  }
  return list;
}

std::string BuddyTowerMgr::GetPropName(int prop, bool istts) {
  int text = 0;
  switch (prop) {
    case cfg::PropType::Health:
      text = TTS_HP;
      break;
    case cfg::PropType::PhysicalDefence:
      text = TTS_PHY_DEF;
      break;
    case cfg::PropType::MagicDefence:
      text = TTS_MAG_DEF;
      break;
    case cfg::PropType::BothAttack:
      text = TTS_BOTH_ATK;
      break;
    default:
      return {};
  }
  return istts ? Utils::GetTTSText(text) : Utils::GetString(text);
}

// Adds to the running sums without checking for repeats: the same buff chosen on two floors counts
// twice, so a propadd of 500 becomes 1000.
void BuddyTowerMgr::AddBuff(BuffSums& sums, int buffid, const char* caller) {
  const cfg::BuddyTowerBuffCfg* buff = cfg::BuddyTowerBuffCfg::Get(buffid);
  if (buff == nullptr) {
    Log(caller, "no BuddyTowerBuffCfg row " + std::to_string(buffid));
    return;
  }
  switch (buff->proptype) {
    case cfg::PropType::Health:
      sums.hp += buff->propadd;
      break;
    case cfg::PropType::BothAttack:
      sums.atk += buff->propadd;
      break;
    case cfg::PropType::PhysicalDefence:
      sums.pdef += buff->propadd;
      break;
    case cfg::PropType::MagicDefence:
      sums.mdef += buff->propadd;
      break;
    default:
      break;
  }
}

double BuddyTowerMgr::GetBuddyTowerCombat(int buddyCfgId, int star, int level,
                                          int steplevel) const {
  // The unbuffed power is also the fallback: the early returns below give it back when there is no
  // buff or a needed row is missing.
  const double combat = BuddyMgr::Instance().GetBuddyCombat(buddyCfgId, star, level, steplevel);
  std::vector<int> chosen;
  // Takes the buff of every floor, repeats included; passing these through Once would drop a buff
  // chosen on two floors.
  for (const auto& [floor, buffid] : mDicFloor2Buffid) chosen.push_back(buffid);
  const BuffSums b = SumBuffs(chosen, "GetBuddyTowerCombat");
  if (b.Empty()) return combat;
  const cfg::CombatCfg* c = cfg::CombatCfg::Get(cfg::Consts::COMBAT_CFG_ID);
  if (c == nullptr) {
    Log("GetBuddyTowerCombat", "no CombatCfg row " + std::to_string(cfg::Consts::COMBAT_CFG_ID));
    return combat;
  }
  // The buddy combat weighs each base property (the star's and the wish step's curves and the
  // home's gain) by its coefficient; a buff raises that property by its share, so the tower
  // adds the share of each weighted property on top. The rows are the buddy manager's own.
  const BuddyMgr& buddies = BuddyMgr::Instance();
  const cfg::BuddyStarCfg* s = cfg::BuddyStarCfg::Get(buddies.GetBuddyStarCfgId(buddyCfgId, star));
  if (s == nullptr) return combat;  // the buddy combat has logged it
  // Unlike the star row, a missing wish row does not end the calculation; the share then rests on
  // the star curve and the home's gain.
  const cfg::BuddyWishCfg* w =
      cfg::BuddyWishCfg::Get(buddies.GetBuddyWishCfgId(buddyCfgId, steplevel));
  hub::IHome& home = hub::Home();
  // One property's share: its buff of the curves and the home's gain, weighed.
  auto share = [&](long long add, cfg::QuadraticCoef cfg::BuddyStarCfg::*starCurve,
                   cfg::QuadraticCoef cfg::BuddyWishCfg::*wishCurve, int propType, float coef) {
    // The curves are evaluated at the buddy's level, while the home's gain is added as it is.
    double property = Utils::GetQuadraticValueLF(s->*starCurve, level) +
                      home.GetBuddyGainProp(buddyCfgId, propType);
    if (w != nullptr) property += Utils::GetQuadraticValueLF(w->*wishCurve, level);
    // Dividing by 10000.0 keeps the fraction that integer division would cut to 0. For example,
    // add 500, property 2000 and coef 2 give 0.05 * 2000 * 2 = 200.
    return add / 10000.0 * property * static_cast<double>(coef);
  };
  using P = cfg::PropType;
  using S = cfg::BuddyStarCfg;
  using W = cfg::BuddyWishCfg;
  // Each buff sum must stay paired with the curves, property type and coefficient of its own
  // property; fightBuddyCoef then scales the four shares together.
  const double extra =
      (share(b.hp, &S::healthCoef, &W::healthCoef, P::Health, c->hpCoef) +
       share(b.atk, &S::physicalAttackCoef, &W::physicalAttackCoef, P::BothAttack, c->atkCoef) +
       share(b.pdef, &S::physicalDefenceCoef, &W::physicalDefenceCoef, P::PhysicalDefence,
             c->pdefCoef) +
       share(b.mdef, &S::magicDefenceCoef, &W::magicDefenceCoef, P::MagicDefence, c->mdefCoef)) *
      static_cast<double>(c->fightBuddyCoef);
  return combat + extra;
}

// --- Server messages ---------------------------------------------------------------------------

void BuddyTowerMgr::OnSBuddyTowers(SBuddyTowers& msg) {
  std::map<int, BuddyTowerInfo> records;
  for (const BuddyTowerInfo& info : msg.buddyTowers) {
    if (records.count(info.buddyCfgId))
      Log("OnSBuddyTowers", "buddy " + std::to_string(info.buddyCfgId) +
                                " is listed twice; the later record is kept");
    records[info.buddyCfgId] = info;
  }
  // Replaces the whole map, so a buddy absent from the message loses its record. The floor buffs,
  // the current offer and both request flags are left as they were.
  mDicBuddyTowers = std::move(records);
  mTowerBuddyCfgIdList = Once(msg.listTowerBuddyCfgId);
  mCurFloor = msg.curFloor;
  mBuffids = Once(msg.buffids);
}

void BuddyTowerMgr::OnSCheckPropAdd(SCheckPropAdd& msg) {
  // Stored before the event, so a listener calling GetPropAddList sees the new list. The message
  // passed on still holds the ids as received, repeats included.
  mBuffids = Once(msg.buffids);
  RaiseIfJoined(BuddyTowerEvent::OnCheckPropAdd, msg);
}

void BuddyTowerMgr::OnSPreEnterBuddyTowerBattle(SPreEnterBuddyTowerBattle& msg) {
  // Only a warning leaves the player a floor entry to confirm.
  mRealEnterArmed = msg.result == SPreEnterBuddyTowerBattle::NoPropAdd ||
                    msg.result == SPreEnterBuddyTowerBattle::BuddyIsLow;
  // By now the flag has been assigned for every result, so Success and NoBuddy also withdraw a
  // confirmation left from an earlier warning.
  if (msg.result == SPreEnterBuddyTowerBattle::Success) return;
  RaiseIfJoined(BuddyTowerEvent::OnPreEnterBuddyTowerBattle, msg.result);
}

// Passes on the result only; the stored line-up changes when OnSBuddyTowers arrives.
void BuddyTowerMgr::OnSAddBattleBuddy(SAddBattleBuddy& msg) {
  RaiseIfJoined(BuddyTowerEvent::OnAddBattleBuddy, msg.result);
}

void BuddyTowerMgr::OnSReFreshPropAdd(SReFreshPropAdd& msg) {
  mPropBuffIdList = Once(msg.setPropAddBuffid);
  RaiseIfJoined(BuddyTowerEvent::OnReFreshPropAdd);
}

void BuddyTowerMgr::OnSAgainReFreshPropAdd(SAgainReFreshPropAdd& msg) {
  // Shares its list with the first offer, so a new offer replaces the old one entirely.
  mPropBuffIdList = Once(msg.setPropAddBuffid);
  RaiseIfJoined(BuddyTowerEvent::OnAgainReFreshPropAdd);
}

void BuddyTowerMgr::OnSelectPropAdd(SSelectPropAdd&) {
  RaiseIfJoined(BuddyTowerEvent::OnSelectPropAdd);
}

void BuddyTowerMgr::OnSBuddyHpReset(SBuddyHpReset& msg) {
  // Cleared whatever the result and before the event, so a listener may send another reset at
  // once. Whether the day's reset is used up comes separately, in OnSHpReSet.
  mHpResetPending = false;
  RaiseIfJoined(BuddyTowerEvent::OnBuddyHpReset, msg.result);
}

void BuddyTowerMgr::OnSBuddyTowerFloor(SBuddyTowerFloor& msg) {
  // Raises no event, so a reader sees the new floor only when it next calls curFloor().
  mCurFloor = msg.floor;
}

void BuddyTowerMgr::OnSAddBuddyTower(SAddBuddyTower& msg) {
  // Inserts or overwrites one record and leaves the line-up list alone.
  mDicBuddyTowers[msg.buddyTowerInfo.buddyCfgId] = msg.buddyTowerInfo;
}

void BuddyTowerMgr::OnSUpdateBuddyTower(SUpdateBuddyTower& msg) {
  // Handled like an addition, so an update for a buddy without a record creates one.
  mDicBuddyTowers[msg.buddyTowerInfo.buddyCfgId] = msg.buddyTowerInfo;
}

void BuddyTowerMgr::OnSBuffids(SBuffids& msg) {
  std::map<int, int> floors;
  for (const buddy::msg::IntEntry& e : msg.mfloor2buffid) {
    if (floors.count(e.key))
      Log("OnSBuffids",
          "floor " + std::to_string(e.key) + " is listed twice; the later buff is kept");
    floors[e.key] = e.value;
  }
  // The message is a full snapshot: floors it does not name lose their buff. Entries 3 -> 10 and 3
  // -> 12 leave 12 on floor 3.
  mDicFloor2Buffid = std::move(floors);
}

void BuddyTowerMgr::OnSHpReSet(SHpReset& msg) {
  mHpreset = msg.hpreset;
  // Either this message or SBuddyHpReset frees the next reset request, whichever comes first.
  mHpResetPending = false;
}

engine::Event<const buddytower::msg::SCheckPropAdd&> BuddyTowerEvent::OnCheckPropAdd{
    "BuddyTowerEvent.OnCheckPropAdd"};
engine::Event<int> BuddyTowerEvent::OnPreEnterBuddyTowerBattle{
    "BuddyTowerEvent.OnPreEnterBuddyTowerBattle"};
engine::Event<int> BuddyTowerEvent::OnAddBattleBuddy{"BuddyTowerEvent.OnAddBattleBuddy"};
engine::Event<> BuddyTowerEvent::OnReFreshPropAdd{"BuddyTowerEvent.OnReFreshPropAdd"};
engine::Event<> BuddyTowerEvent::OnAgainReFreshPropAdd{"BuddyTowerEvent.OnAgainReFreshPropAdd"};
engine::Event<> BuddyTowerEvent::OnSelectPropAdd{"BuddyTowerEvent.OnSelectPropAdd"};
engine::Event<int> BuddyTowerEvent::OnBuddyHpReset{"BuddyTowerEvent.OnBuddyHpReset"};

// An event added to the class needs its own line here, or its listeners outlive a reset.
void BuddyTowerEvent::Reset() {
  OnCheckPropAdd.Clear();
  OnPreEnterBuddyTowerBattle.Clear();
  OnAddBattleBuddy.Clear();
  OnReFreshPropAdd.Clear();
  OnAgainReFreshPropAdd.Clear();
  OnSelectPropAdd.Clear();
  OnBuddyHpReset.Clear();
}

// Registered apart from the manager's entry, since BuddyTowerMgr::Reset does not clear the event
// listeners.
const engine::Resets::Entry kBuddyTowerEventResetEntry{
    "buddies::BuddyTowerEvent", engine::Resets::kFeatures, &BuddyTowerEvent::Reset};

}  // namespace buddies
