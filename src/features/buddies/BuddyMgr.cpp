/*
 * Keeps the role's buddies by copying server messages into a map and checks the client's requests
 * against that copy before sending them. A request changes nothing here: the handlers joined in
 * Init write the new state when a message arrives, then raise BuddyEvent or switch a reminder.
 * Ordering, combat power and the star check read the stored records together with the config
 * tables, the bag and the home bonuses at each call. Init must run before star and token lookups
 * give results, since it builds them from the tables.
 */
#include "features/buddies/BuddyMgr.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/BuddyEvent.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IHome.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"

using namespace buddy::msg;

namespace buddies {

namespace {

// Text ids of the body parts (cfg.BuddyPartType codes 0..13) and of the fortunes
// (cfg.Guaxiang codes 0..5).
constexpr int TTS_HEAD = 4403;
constexpr int TTS_LEFTARM = 4404;
constexpr int TTS_RIGHTARM = 4405;
constexpr int TTS_LEFTHAND = 4406;
constexpr int TTS_RIGHTHAND = 4407;
constexpr int TTS_LEFTLEG = 4408;
constexpr int TTS_RIGHTLEG = 4409;
constexpr int TTS_LEFTFOOT = 4410;
constexpr int TTS_RIGHTFOOT = 4411;
constexpr int TTS_PRIVATE = 4412;
constexpr int TTS_CHEST = 4413;
constexpr int TTS_BELLY = 4414;
constexpr int TTS_BACK = 4415;
constexpr int TTS_NONE = 4402;
constexpr int TTS_IN_TEAM = 4122;
constexpr int TTS_IN_NOT_NORMAL = 4123;
constexpr int TTS_DAJI = 4441;
constexpr int TTS_JI = 4442;
constexpr int TTS_XIAOJI = 4443;
constexpr int TTS_XIAOXIONG = 4444;
constexpr int TTS_XIONG = 4445;
constexpr int TTS_DAXIONG = 4446;

// The index is the body part code, so the order must follow the codes and not the text ids: code 0
// gives 4403, while the last code, 13, gives 4402.
constexpr int kPartTexts[] = {TTS_HEAD,    TTS_LEFTARM,  TTS_RIGHTARM, TTS_LEFTHAND,  TTS_RIGHTHAND,
                              TTS_LEFTLEG, TTS_RIGHTLEG, TTS_LEFTFOOT, TTS_RIGHTFOOT, TTS_PRIVATE,
                              TTS_CHEST,   TTS_BELLY,    TTS_BACK,     TTS_NONE};
// Indexed by fortune code as well: code 0 gives 4441 and code 5 gives 4446.
constexpr int kLotTexts[] = {TTS_DAJI, TTS_JI, TTS_XIAOJI, TTS_XIAOXIONG, TTS_XIONG, TTS_DAXIONG};

// The text of code `code` in a list of texts by code; empty for a code outside it.
template <std::size_t N>
std::string TextOfCode(const int (&texts)[N], int code, bool tts) {
  // The sign is tested before the cast, so the unsigned comparison with N only sees codes of zero
  // or more.
  if (code < 0 || static_cast<std::size_t>(code) >= N) return {};
  const int id = texts[code];
  return tts ? Utils::GetTTSText(id) : Utils::GetString(id);
}

using HT = HintController::HintType;

void Error(const std::string& line) {
  engine::Log::Error(line);
}

std::string Id(int id) {
  return std::to_string(id);
}

// The function a request needs is open; otherwise its line is logged.
bool FunctionOpen(int function, const char* method) {
  // The function's state is asked anew at each request, so one that opens during play needs no
  // refresh here.
  if (hub::Guide().IsFunctionOpen(function)) return true;
  Error(std::string("[BuddyMgr.") + method + "]function is not open yet");
  return false;
}

// Looked up from the role's present map at each call; nothing is cached, so the checks follow a
// map change at once.
int CurrentMapType() {
  return hub::World().MapType(hub::Role().MapCfgId());
}

// With no hint controller the reminder is dropped, not queued for later.
void Activate(HT type) {
  if (HintController* hints = HintController::Instance()) hints->ActivateHint(type);
}

void Freeze(HT type) {
  if (HintController* hints = HintController::Instance()) hints->FreezeHint(type);
}

// A column of the fortune table.
using GuaXiangColumn = int32_t cfg::GuaXiangProbabilityCfg::*;

// A position's weight and fortune columns; false for a position other than 1..3.
bool GuaXiangColumns(int position, GuaXiangColumn& weight, GuaXiangColumn& fortune) {
  using R = cfg::GuaXiangProbabilityCfg;
  // Handing out member pointers lets the summing and the drawing loops serve all three positions
  // with the same code. For any other position both outputs stay as the caller set them.
  switch (position) {
    case 1:
      weight = &R::probability1;
      fortune = &R::position1;
      return true;
    case 2:
      weight = &R::probability2;
      fortune = &R::position2;
      return true;
    case 3:
      weight = &R::probability3;
      fortune = &R::position3;
      return true;
    default:
      return false;
  }
}

// Between test cases: no handlers, no records, no lookups.
const engine::Resets::Entry kResetEntry("BuddyMgr", engine::Resets::kFeatures + 1,
                                        [] { BuddyMgr::Instance().Reset(); });

}  // namespace

BuddyMgr& BuddyMgr::Instance() {
  static BuddyMgr instance;
  return instance;
}

// --- Life cycle --------------------------------------------------------------------------------

void BuddyMgr::Init() {
  // Leaving first makes a repeated Init harmless: otherwise the handlers would be joined twice and
  // a message would raise its events twice.
  Shutdown();
  leaveHandlers_ = {
      Net::JoinHandler(&BuddyMgr::OnSBuddies),
      Net::JoinHandler(&BuddyMgr::OnSAddBuddy),
      Net::JoinHandler(&BuddyMgr::OnSUpdateBuddy),
      Net::JoinHandler(&BuddyMgr::OnSChangeCurBuddy),
      Net::JoinHandler(&BuddyMgr::OnSUpgradeBuddyStar),
      Net::JoinHandler(&BuddyMgr::OnSSetFightBuddy),
      Net::JoinHandler(&BuddyMgr::OnSUpdateBuddyLevelExp),
      Net::JoinHandler(&BuddyMgr::OnSUpdateBuddyStepLevel),
      Net::JoinHandler(&BuddyMgr::OnSStepLevelTimesChanged),
      Net::JoinHandler(&BuddyMgr::OnSAcupoint),
      Net::JoinHandler(&BuddyMgr::OnSAcupointTimesChanged),
      Net::JoinHandler(&BuddyMgr::OnSAddAcupointTimes),
      Net::JoinHandler(&BuddyMgr::OnSEnterAcupoint),
      Net::JoinHandler(&BuddyMgr::OnSLeaveAcupoint),
      Net::JoinHandler(&BuddyMgr::OnSBuddyWish),
      Net::JoinHandler(&BuddyMgr::OnSPreBuddyWish),
  };
  // Only the line-up is emptied here. The records, the current buddy and the counters stay until
  // ClearRoleState or a message replaces them.
  mFightBuddyCfgIdList = {};
  buildLookups();
}

void BuddyMgr::Shutdown() {
  // Each stored function undoes one join. Clearing the list afterwards means a second Shutdown has
  // nothing left to call.
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// The star and token lookups are kept, because they come from the config tables and hold for the
// next role too.
void BuddyMgr::ClearRoleState() {
  mDicBuddies.clear();
  mCurrentBuddyCfgId = 0;
  mFightBuddyCfgIdList = {};
  mTimes = 0;
  mWishFreeTimes = 0;
  mWishCostTimes = 0;
  mUpBuddyWish = false;
  mBuddyLevelUp = false;
}

// After this the lookups are empty as well, so GetBuddyStarCfgId answers -1 and
// GetBuddyIdByTokenItemId answers 0 until Init builds them again.
void BuddyMgr::Reset() {
  Shutdown();
  ClearRoleState();
  mDicUpgrade.clear();
  mDicItemId2BuddyId.clear();
}

void BuddyMgr::buildLookups() {
  mDicUpgrade.clear();
  mDicItemId2BuddyId.clear();
  // Buddy id, then star, leads to the row id. A missing table leaves the lookup empty, and of two
  // rows with the same buddy and star the later one wins.
  if (const auto* rows = cfg::BuddyStarCfg::GetAllList())
    for (const auto& row : *rows) mDicUpgrade[row->buddyCfgId][row->star] = row->id;
  // If two buddies shared a token item, the later row would win.
  if (const auto* rows = cfg::BuddyCfg::GetAllList())
    for (const auto& row : *rows) mDicItemId2BuddyId[row->tokenItemCfgId] = row->id;
}

// --- Queries -----------------------------------------------------------------------------------

const BuddyMgr::BuddyInfo* BuddyMgr::GetBuddyInfo(int buddyCfgId) const {
  // The pointer leads into the map. Updates of the same buddy keep it valid, but OnSBuddies
  // replaces the whole map and ClearRoleState empties it, so callers must not hold it across
  // those.
  auto it = mDicBuddies.find(buddyCfgId);
  return it == mDicBuddies.end() ? nullptr : &it->second;
}

std::vector<int> BuddyMgr::GetBuddiesCfgIdList() const {
  std::vector<int> ids;
  ids.reserve(mDicBuddies.size());
  for (const auto& [id, info] : mDicBuddies) ids.push_back(id);
  // The comparison works out combat afresh for owned buddies of equal quality, so a sort may
  // compute the same buddy's power several times.
  std::sort(ids.begin(), ids.end(), [this](int a, int b) { return CompareBuddies(a, b) < 0; });
  return ids;
}

int BuddyMgr::CompareBuddies(int x, int y) const {
  if (x == y) return 0;
  const cfg::BuddyCfg* rx = cfg::BuddyCfg::Get(x);
  const cfg::BuddyCfg* ry = cfg::BuddyCfg::Get(y);
  // A buddy without a row counts as the lowest quality.
  const int qx = rx != nullptr ? rx->quality : INT_MIN;
  const int qy = ry != nullptr ? ry->quality : INT_MIN;
  // The higher quality comes first: 5 against 3 answers -1, whatever the combat or ownership.
  if (qx != qy) return qx > qy ? -1 : 1;
  const BuddyInfo* bx = GetBuddyInfo(x);
  const BuddyInfo* by = GetBuddyInfo(y);
  // Owned buddies before the others: ordering a mixed pair by id alone while owned pairs go by
  // combat would make the order circular (owned 1 < other 2 < owned 3 < owned 1).
  if ((bx == nullptr) != (by == nullptr)) return bx != nullptr ? -1 : 1;
  // Both are owned or neither is at this point, so testing one of them is enough.
  if (bx != nullptr) {
    const double cx = GetBuddyCombat(x, bx->star, bx->level, bx->steplevel);
    const double cy = GetBuddyCombat(y, by->star, by->level, by->steplevel);
    // Compared rather than subtracted: a difference such as 0.4 would become 0 as an int and pass
    // for a tie.
    if (cx > cy) return -1;
    if (cx < cy) return 1;
  }
  // The ids differ here, so a tie is broken the same way whichever of the two is given first.
  return x < y ? -1 : 1;
}

bool BuddyMgr::isBuddyFight(int buddyCfgId) const {
  return std::find(mFightBuddyCfgIdList.begin(), mFightBuddyCfgIdList.end(), buddyCfgId) !=
         mFightBuddyCfgIdList.end();
}

// Uses find at both levels, since operator[] would add empty entries for unknown buddies and
// cannot be used in a const method.
int BuddyMgr::GetBuddyStarCfgId(int buddyCfgId, int star) const {
  auto buddy = mDicUpgrade.find(buddyCfgId);
  if (buddy == mDicUpgrade.end()) return -1;
  auto row = buddy->second.find(star);
  return row == buddy->second.end() ? -1 : row->second;
}

int BuddyMgr::GetBuddyWishCfgId(int buddyCfgId, int steplevel) const {
  const cfg::BuddyWishCfg* row = cfg::BuddyWishCfg::Find(buddyCfgId, steplevel);
  return row == nullptr ? -1 : row->id;
}

int BuddyMgr::GetBuddyIdByTokenItemId(int tokenItemId) const {
  auto it = mDicItemId2BuddyId.find(tokenItemId);
  return it == mDicItemId2BuddyId.end() ? 0 : it->second;
}

// Each of the four properties is the star row's value at this level plus the home gain plus the
// wish value. Their weighted sum is scaled by fightBuddyCoef, and the decoration part is added
// unscaled. With health 100 at weight 0.5, attack 50 at weight 2, no defence and a scale of 0.8,
// the base is (50 + 100) * 0.8 = 120; a decoration value of 10 at weight 1.5 makes it 135.
double BuddyMgr::GetBuddyCombat(int buddyCfgId, int star, int level, int steplevel) const {
  const cfg::CombatCfg* c = cfg::CombatCfg::Get(cfg::Consts::COMBAT_CFG_ID);
  const cfg::BuddyStarCfg* s = cfg::BuddyStarCfg::Get(GetBuddyStarCfgId(buddyCfgId, star));
  if (c == nullptr || s == nullptr) {
    // Tables out of step with the buddy: it weighs nothing rather than a made-up figure.
    engine::Log::Warning("[BuddyMgr.GetBuddyCombat] no combat or star row, buddyCfgId=" +
                         Id(buddyCfgId) + ",star=" + Id(star));
    return 0;
  }
  // Star and wish coefficients are both evaluated at the buddy's level, so a wish step is worth a
  // different amount as the level changes.
  auto q = [level](const cfg::QuadraticCoef& coef) {
    return Utils::GetQuadraticValueLF(coef, level);
  };
  // The wish part is optional: without a row for this step the four values stay 0 and the rest
  // still counts, whereas a missing star row ends the calculation.
  double wH = 0, wA = 0, wP = 0, wM = 0;
  const int w = GetBuddyWishCfgId(buddyCfgId, steplevel);
  if (w >= 1) {
    if (const cfg::BuddyWishCfg* wish = cfg::BuddyWishCfg::Get(w)) {
      wH = q(wish->healthCoef);
      wA = q(wish->physicalAttackCoef);
      wP = q(wish->physicalDefenceCoef);
      wM = q(wish->magicDefenceCoef);
    }
  }
  hub::IHome& home = hub::Home();
  auto g = [&](int propType) {
    return static_cast<double>(home.GetBuddyGainProp(buddyCfgId, propType));
  };
  using P = cfg::PropType;
  const double health = q(s->healthCoef) + g(P::Health) + wH;
  // The home's gain is read under BothAttack, although the star and wish values come from the
  // physical attack coefficients.
  const double attack = q(s->physicalAttackCoef) + g(P::BothAttack) + wA;
  const double pdef = q(s->physicalDefenceCoef) + g(P::PhysicalDefence) + wP;
  const double mdef = q(s->magicDefenceCoef) + g(P::MagicDefence) + wM;
  const double base = (health * double{c->hpCoef} + attack * double{c->atkCoef} +
                       pdef * double{c->pdefCoef} + mdef * double{c->mdefCoef}) *
                      double{c->fightBuddyCoef};
  double extra = 0;
  // Added after the scaling, so fightBuddyCoef does not touch these weights.
  for (const auto& [prop, value] : home.GetBuddyGainAllProp(buddyCfgId))
    extra += cfg::CombatCfg::HomeDecorationWeight(*c, prop) * value;
  return base + extra;
}

// An unowned buddy is refused without a log line even when logError is set; UpgradeBuddyStar has
// already logged that case through ownedFor.
bool BuddyMgr::CanUpgradeBuddyStar(int buddyCfgId, bool logError) const {
  const BuddyInfo* info = GetBuddyInfo(buddyCfgId);
  if (info == nullptr) return false;
  // The id is appended to the text, so every line passed in must end with "buddyCfgId=".
  auto refuse = [&](const char* line) {
    if (logError) Error(std::string("[BuddyMgr.CanUpgradeBuddyStar] ") + line + Id(buddyCfgId));
    return false;
  };
  if (info->star >= cfg::Consts::MAX_BUDDY_STAR)
    return refuse("already reach max star, buddyCfgId=");
  const cfg::BuddyCfg* buddy = cfg::BuddyCfg::Get(buddyCfgId);
  const cfg::BuddyQualityCfg* quality =
      buddy != nullptr ? cfg::BuddyQualityCfg::Get(buddy->quality) : nullptr;
  // A missing buddy row or quality row ends up as an empty count. The bag check below relies on
  // this: need holds a value only if buddy is not null.
  const std::optional<int32_t> need =
      quality != nullptr ? cfg::BuddyQualityCfg::TokensForNextStar(*quality, info->star)
                         : std::nullopt;
  if (!need) return refuse("no token count for the next star, buddyCfgId=");
  // Holding exactly the needed number is enough: with 20 needed, 20 passes and 19 is refused.
  if (hub::Bag().GetItemNum(buddy->tokenItemCfgId) < *need)
    return refuse("do not have enough token to upgrade, buddyCfgId=");
  return true;
}

bool BuddyMgr::HaveCanUpgradeBuddy() const {
  // Asks quietly, because a buddy that cannot be upgraded is the normal case here and no error.
  // The search ends at the first that can.
  for (const auto& [id, info] : mDicBuddies)
    if (CanUpgradeBuddyStar(id, false)) return true;
  return false;
}

// The team is tested before the map, so a role in a team on a special map hears only the team
// text. EnterAcupoint repeats both conditions but logs instead of speaking.
bool BuddyMgr::CanEnterAcupoint() const {
  int text = 0;
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam)
    text = TTS_IN_TEAM;
  else if (CurrentMapType() != cfg::MapType::Normal)
    text = TTS_IN_NOT_NORMAL;
  if (text == 0) return true;
  // Without a speech controller nothing is said, but the answer is still false.
  if (TTSController* tts = ProjectUtils::GetTTSController())
    tts->Synthesis(Utils::GetTTSText(text), TTSController::Normal);
  return false;
}

std::string BuddyMgr::GetBuddyPart(int partIndex, bool isTTS) const {
  return TextOfCode(kPartTexts, partIndex, isTTS);
}

std::string BuddyMgr::GetLotsTTS(int lot, bool istts) const {
  return TextOfCode(kLotTexts, lot, istts);
}

// With weights 10, 0 and 30 the running totals are 10 and 40: draws 1 to 10 give the first row, 11
// to 40 the third, and 41 gives 0.
int BuddyMgr::GuaXiangOfDraw(int position, int b) const {
  GuaXiangColumn weight = nullptr;
  GuaXiangColumn fortune = nullptr;
  if (b < 1 || !GuaXiangColumns(position, weight, fortune)) return 0;
  const auto* rows = cfg::GuaXiangProbabilityCfg::GetAllList();
  if (rows == nullptr) return 0;
  // A 64-bit total, so that adding up large weights cannot overflow an int.
  std::int64_t total = 0;
  for (const auto& row : *rows) {
    // A row of weight 0 (or below) can never be drawn.
    if ((*row).*weight <= 0) continue;
    total += (*row).*weight;
    if (total >= b) return (*row).*fortune;
  }
  return 0;
}

int BuddyMgr::GetGuaXiang(int position) const {
  GuaXiangColumn weight = nullptr;
  GuaXiangColumn fortune = nullptr;
  if (!GuaXiangColumns(position, weight, fortune)) return 0;
  // Negative weights count as 0, matching the rows GuaXiangOfDraw skips. The two loops must agree,
  // or some draws would reach no row.
  std::int64_t sum = 0;
  if (const auto* rows = cfg::GuaXiangProbabilityCfg::GetAllList())
    for (const auto& row : *rows) sum += std::max((*row).*weight, 0);
  // INT_MAX itself is refused too, since sum + 1 is passed on as an int below.
  if (sum <= 0 || sum >= INT_MAX) {
    Error("[BuddyMgr.GetGuaXiang] the weights give no draw, position=" + Id(position) +
          ",sum=" + std::to_string(sum));
    return 0;
  }
  // Random's upper bound is excluded: 1..sum, each with the same chance.
  return GuaXiangOfDraw(position, Utils::Random(1, static_cast<int>(sum) + 1));
}

// --- Requests ----------------------------------------------------------------------------------

bool BuddyMgr::ownedFor(int buddyCfgId, const char* method) const {
  if (GetBuddyInfo(buddyCfgId) != nullptr) return true;
  Error(std::string("[BuddyMgr.") + method + "]do not have buddy,BuddyCfgId=" + Id(buddyCfgId));
  return false;
}

// Sending does not touch mCurrentBuddyCfgId; it changes when SChangeCurBuddy arrives, so a caller
// that reads it right after a true answer still sees the old buddy.
bool BuddyMgr::ChangeCurBuddy(int buddyCfgId) {
  if (!FunctionOpen(cfg::Function::Buddy, "ChangeCurBuddy")) return false;
  if (!ownedFor(buddyCfgId, "ChangeCurBuddy")) return false;
  CChangeCurBuddy req;
  req.curBuddyCfgId = buddyCfgId;
  OnlineMgr::Ins().Send<SChangeCurBuddy>(req);
  return true;
}

bool BuddyMgr::UpgradeBuddyStar(int buddyCfgId) {
  if (!FunctionOpen(cfg::Function::Buddy, "UpgradeBuddyStar")) return false;
  if (!ownedFor(buddyCfgId, "UpgradeBuddyStar")) return false;
  // Passes true so that a refused request leaves its reason in the log, unlike the quiet reminder
  // check.
  if (!CanUpgradeBuddyStar(buddyCfgId, true)) return false;
  CUpgradeBuddyStar req;
  req.buddyCfgId = buddyCfgId;
  OnlineMgr::Ins().Send<SUpgradeBuddyStar>(req);
  return true;
}

bool BuddyMgr::SetFightBuddy(const std::vector<int>& listFightBuddyCfgId) {
  if (!FunctionOpen(cfg::Function::GetBuddy, "SetFightBuddy")) return false;
  const int size = static_cast<int>(listFightBuddyCfgId.size());
  // An empty line-up is refused, so this request cannot remove the last fighter.
  if (size < 1 || size > cfg::Consts::MAX_FIGHT_BUDDY_NUM) {
    Error("[BuddyMgr.SetFightBuddy]fight buddy list size is out of scope, curSize=" + Id(size));
    return false;
  }
  // One unowned id refuses the whole list; no shortened line-up is sent.
  for (int id : listFightBuddyCfgId) {
    if (GetBuddyInfo(id) == nullptr) {
      Error("[BuddyMgr.SetFightBuddy]do not have buddy " + Id(id));
      return false;
    }
  }
  CSetFightBuddy req;
  req.listFightBuddyCfgId.assign(listFightBuddyCfgId.begin(), listFightBuddyCfgId.end());
  OnlineMgr::Ins().Send<SSetFightBuddy>(req);
  return true;
}

bool BuddyMgr::EnterAcupoint() {
  if (!FunctionOpen(cfg::Function::GetBuddy, "EnterAcupoint")) return false;
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    Error("[BuddyMgr.EnterAcupoint] can not enter when in team");
    return false;
  }
  if (CurrentMapType() != cfg::MapType::Normal) {
    Error("[BuddyMgr.EnterAcupoint] can not enter when not from normal map");
    return false;
  }
  OnlineMgr::Ins().Send<SEnterAcupoint>(CEnterAcupoint{});
  return true;
}

// The reverse of EnterAcupoint's map rule: it is sent only from the acupoint map itself.
bool BuddyMgr::LeaveAcupoint() {
  if (!FunctionOpen(cfg::Function::GetBuddy, "LeaveAcupoint")) return false;
  if (CurrentMapType() != cfg::MapType::Acupoint) {
    Error("[BuddyMgr.LeaveAcupoint] must in Acupoint map");
    return false;
  }
  OnlineMgr::Ins().Send<SLeaveAcupoint>(CLeaveAcupoint{});
  return true;
}

bool BuddyMgr::Acupoint(int buddyCfgId, int times) {
  if (!FunctionOpen(cfg::Function::GetBuddy, "Acupoint")) return false;
  if (!ownedFor(buddyCfgId, "Acupoint")) return false;
  CAcupoint req;
  req.buddyCfgId = buddyCfgId;
  req.times = times;
  OnlineMgr::Ins().Send<SAcupoint>(req);
  return true;
}

// Needs at least one of the item in the bag. Neither the item count nor mTimes is changed here;
// the plays left arrive with SAcupointTimesChanged.
bool BuddyMgr::AddAcupointTimes() {
  if (!FunctionOpen(cfg::Function::GetBuddy, "AddAcupointTimes")) return false;
  const std::int64_t have = hub::Bag().GetItemNum(cfg::Consts::ACUPOINT_ADD_TIMES_ITEM_ID);
  if (have < 1) {
    Error("[BuddyMgr.AddAcupointTimes]do not have Item,itemNum=" + std::to_string(have));
    return false;
  }
  OnlineMgr::Ins().Send<SAddAcupointTimes>(CAddAcupointTimes{});
  return true;
}

// Sent without a local check: the question is whether a wish is possible, and the answer's result
// code reaches listeners through OnPreBuddyWish.
bool BuddyMgr::PreBuddyWish(int buddyCfgId) {
  CPreBuddyWish req;
  req.buddyCfgId = buddyCfgId;
  OnlineMgr::Ins().Send<SPreBuddyWish>(req);
  return true;
}

bool BuddyMgr::BuddyWish(int buddyCfgId, int freetimes, int costtimes) {
  // Counts below zero or no wish at all ask the server for nothing sensible.
  if (freetimes < 0 || costtimes < 0 || freetimes + costtimes < 1) {
    Error("[BuddyMgr.BuddyWish] illegal wish times, freetimes=" + Id(freetimes) +
          ",costtimes=" + Id(costtimes));
    return false;
  }
  CBuddyWish req;
  req.buddyCfgId = buddyCfgId;
  req.freetimes = freetimes;
  req.costtimes = costtimes;
  OnlineMgr::Ins().Send<SBuddyWish>(req);
  return true;
}

// --- Server messages ---------------------------------------------------------------------------

BuddyMgr::BuddyInfo* BuddyMgr::recordOf(int buddyCfgId, const char* method) {
  auto it = mDicBuddies.find(buddyCfgId);
  if (it != mDicBuddies.end()) return &it->second;
  Error(std::string("[BuddyMgr.") + method + "] do not have buddy, buddyCfgId=" + Id(buddyCfgId));
  return nullptr;
}

// One fighter out of one owned buddy gives no reminder, one out of two does, and two or more
// fighters never do.
void BuddyMgr::remindLineUp() const {
  const std::size_t n = mFightBuddyCfgIdList.size();
  if (n <= 1 && n < mDicBuddies.size()) Activate(HT::FightBuddy);
}

void BuddyMgr::OnSBuddies(SBuddies& msg) {
  // Filled aside and swapped in afterwards, so buddies absent from the message disappear and the
  // stored map is never half built.
  std::map<int, BuddyInfo> buddies;
  for (const BuddyInfo& info : msg.buddies) {
    auto [it, added] = buddies.insert_or_assign(info.buddyCfgId, info);
    if (!added)
      Error("[BuddyMgr.OnSBuddies] repeated buddy, the later record is kept, buddyCfgId=" +
            Id(info.buddyCfgId));
  }
  mDicBuddies.swap(buddies);
  mFightBuddyCfgIdList.assign(msg.listFightBuddyCfgId.begin(), msg.listFightBuddyCfgId.end());
  // Must follow both assignments, since it compares the size of the new line-up with the number of
  // new records.
  remindLineUp();
  if (HaveCanUpgradeBuddy()) Activate(HT::UpgradeBuddy);
}

// The reminder is checked again because one more buddy can be what makes the line-up too small:
// with one fighter, going from one owned to two raises it.
void BuddyMgr::OnSAddBuddy(SAddBuddy& msg) {
  mDicBuddies.insert_or_assign(msg.buddyInfo.buddyCfgId, msg.buddyInfo);
  remindLineUp();
}

void BuddyMgr::OnSUpdateBuddy(SUpdateBuddy& msg) {
  mDicBuddies.insert_or_assign(msg.buddyInfo.buddyCfgId, msg.buddyInfo);
}

void BuddyMgr::OnSChangeCurBuddy(SChangeCurBuddy& msg) {
  // Kept before the overwrite, because listeners receive both the former and the new buddy.
  const int old = mCurrentBuddyCfgId;
  mCurrentBuddyCfgId = msg.curBuddyCfgId;
  BuddyEvent::OnBuddyChanged.Raise(old, mCurrentBuddyCfgId);
}

void BuddyMgr::OnSUpgradeBuddyStar(SUpgradeBuddyStar& msg) {
  BuddyInfo* info = recordOf(msg.buddyCfgId, "OnSUpgradeBuddyStar");
  if (info == nullptr) return;
  // Stored before the event is raised, so listeners that read the record already see the new star.
  info->star = msg.star;
  BuddyEvent::OnUpgradeBuddyStar.Raise(msg.buddyCfgId);
  // Asked over all owned buddies and not just this one: the tokens of another may still suffice,
  // and then the reminder has to stay.
  if (HaveCanUpgradeBuddy())
    Activate(HT::UpgradeBuddy);
  else
    Freeze(HT::UpgradeBuddy);
}

void BuddyMgr::OnSSetFightBuddy(SSetFightBuddy& msg) {
  mFightBuddyCfgIdList.assign(msg.listFightBuddyCfgId.begin(), msg.listFightBuddyCfgId.end());
  BuddyEvent::OnSetFightBuddies.Raise();
  // Turned off whatever the size of the new line-up; remindLineUp can raise it again at the next
  // SBuddies or SAddBuddy.
  Freeze(HT::FightBuddy);
}

void BuddyMgr::OnSUpdateBuddyLevelExp(SUpdateBuddyLevelExp& msg) {
  BuddyInfo* info = recordOf(msg.buddyCfgId, "OnSUpdateBuddyLevelExp");
  if (info == nullptr) return;
  // Must be read before the record is overwritten, or the comparison below would never find a
  // change.
  const int oldLevel = info->level;
  info->exp = msg.exp;
  info->level = msg.level;
  // Written at every such message, so a gain of experience within the same level clears it.
  // OnSAcupoint and GetBuddyLevelUp read it later.
  mBuddyLevelUp = info->level != oldLevel;
  if (!mBuddyLevelUp) return;
  // On the acupoint map the game tells the rise itself.
  if (CurrentMapType() == cfg::MapType::Acupoint) return;
  hub::IRole& role = hub::Role();
  if (role.IsDroping()) {
    // Shown with the rest of the batch when it ends.
    role.AddLevelUpBuddy(msg.buddyCfgId);
    return;
  }
  // Outside a batch the sum is emptied first, so that buddies from an earlier rise are not shown
  // again with this one.
  role.ClearLevelUpSum();
  role.AddLevelUpBuddy(msg.buddyCfgId);
  role.AddLevelUpPanelToViewQueue();
}

void BuddyMgr::OnSUpdateBuddyStepLevel(SUpdateBuddyStepLevel& msg) {
  BuddyInfo* info = recordOf(msg.buddyCfgId, "OnSUpdateBuddyStepLevel");
  if (info == nullptr) return;
  // A step below 1 leaves the stored step alone but still updates the experience: with step 3
  // stored, a message of step 0 and wishexp 40 gives step 3 and wishexp 40.
  mUpBuddyWish = msg.steplevel >= 1;
  if (mUpBuddyWish) info->steplevel = msg.steplevel;
  info->wishexp = msg.wishexp;
}

void BuddyMgr::OnSStepLevelTimesChanged(SStepLevelTimesChanged& msg) {
  mWishFreeTimes = msg.freetimes;
  mWishCostTimes = msg.costtimes;
}

void BuddyMgr::OnSAcupoint(SAcupoint& msg) {
  // No experience means this play raised no level, so a flag left by an earlier
  // SUpdateBuddyLevelExp must not be reported with it. With experience gained, the flag is passed
  // on as the last level message set it.
  if (msg.deltaExp == 0) mBuddyLevelUp = false;
  BuddyEvent::OnAcupoint.Raise(msg.times, msg.deltaExp, mBuddyLevelUp);
}

void BuddyMgr::OnSAcupointTimesChanged(SAcupointTimesChanged& msg) {
  mTimes = msg.times;
  BuddyEvent::OnAcupoinTimesChanged.Raise(mTimes);
}

void BuddyMgr::OnSAddAcupointTimes(SAddAcupointTimes&) {
  BuddyEvent::OnAddAcupointTimes.Raise();
}

void BuddyMgr::OnSEnterAcupoint(SEnterAcupoint& msg) {
  BuddyEvent::OnEnterAcupoint.Raise(msg.result);
}

// The map change that follows is what the acupoint game waits for.
void BuddyMgr::OnSLeaveAcupoint(SLeaveAcupoint&) {}

void BuddyMgr::OnSBuddyWish(SBuddyWish& msg) {
  BuddyEvent::OnBuddyWish.Raise(msg.addexp);
}

// The code is handed on unread; SPreBuddyWish names its values, 0 for success and 1 to 4 for the
// refusals.
void BuddyMgr::OnSPreBuddyWish(SPreBuddyWish& msg) {
  BuddyEvent::OnPreBuddyWish.Raise(msg.result);
}

}  // namespace buddies
