// BuddiesModule: the role's buddies (buddy.msg, the tavern's messages included) and the buddy
// tower (buddytower.msg).
//   the role's login      SBuddies (the owned buddies, the current buddy, the fighting line-up,
//                         the free banquets left per tables/TavernCfg.json row), SAcupointTimes-
//                         Changed, SStepLevelTimesChanged, SChangeCurBuddy while one follows,
//                         SUpdateCombat while buddies fight; SBuddyTowers, SBuffids, SHpReset.
//                         None of them in a world without tables/BuddyCfg.json rows
//   CChangeCurBuddy       SChangeCurBuddy; refused (logged, nothing sent) for a buddy not owned
//   CSetFightBuddy        SSetFightBuddy, then SUpdateCombat; refused for 0 or more than
//                         cfg.Consts MAX_FIGHT_BUDDY_NUM buddies, one not owned or named twice
//   CUpgradeBuddyStar     the star's tokens (entry star of the quality's listStarItemNum, of
//                         the buddy's tokenItemCfgId) taken: SUpgradeBuddyStar, SUpdateCombat for
//                         a fighting buddy; refused at MAX_BUDDY_STAR or without the tokens
//   CEnterTavern          SEnterTavern Success, then SEnterMap to MAP_CFG_ID_TAVERN (FeatureMaps);
//   CLeaveTavern          SLeaveTavern, then SEnterMap back
//   CParty                on the tavern map: a free banquet while the row has free times
//                         (SChangeFreeTimes), else its price (priceType 2 gold, 0 copper, from the
//                         core's purses); SAddBuddy (and SAddBuddyTower) per new buddy, the tokens
//                         into the bag, then SParty with the reward. Refused for a row the table
//                         does not have, another currency or too little money
//   CEnterAcupoint        SEnterAcupoint Success, then SEnterMap to MAP_CFG_ID_ACUPOINT;
//   CLeaveAcupoint        SLeaveAcupoint, then SEnterMap back
//   CAcupoint             on the acupoint map with a play left: SAcupointTimesChanged,
//                         SUpdateBuddyLevelExp, SAcupoint (strokes counted up to the row's
//                         acupointMaxTimes, expPerStroke each), SUpdateCombat after a level of a
//                         fighting buddy
//   CAddAcupointTimes     one cfg.Consts ACUPOINT_ADD_TIMES_ITEM_ID taken: SAddAcupointTimes and
//                         SAcupointTimesChanged
//   CPreBuddyWish         SPreBuddyWish: NotWish for a buddy not owned or that takes no wishes,
//                         MaxLevel at BUDDY_WISH_MAXLEVEL or without a row of its step,
//                         LevelLimt / StarLimt below the row's limitbuddylevel / limitbuddystar
//   CBuddyWish            after the same checks, for 1 to 100 wishes no more than those left (the
//                         paid ones each taking a BUDDY_WISH_NEED_ITEMCFGID from the bag):
//                         SUpdateBuddyStepLevel (the new step, or 0 when none was reached),
//                         SStepLevelTimesChanged, SBuddyWish, SUpdateCombat after a step of a
//                         fighting buddy
//   CAddBattleBuddy       SAddBattleBuddy Success and the tower state (SUpdateBuddyTower of each
//                         changed record, SBuddyTowers); Defeat for a buddy not owned, fallen or
//                         a position outside 1..3
//   CReFreshPropAdd, CAgainReFreshPropAdd  the offer (three buffs of towerOffer) in
//                         SReFreshPropAdd / SAgainReFreshPropAdd; the second paid with
//                         BUDDY_TOWER_REFRESH_GOLD gold and turning the offer by one
//   CSelectPropAdd        an offered buff for the current floor: SSelectPropAdd, SBuffids
//   CCheckPropAdd         SCheckPropAdd with the buffs held
//   CBuddyHpReset         BUDDY_TOWER_SETBUDDYHP_ITEM_NUM of BUDDY_TOWER_SETBUDDYHP_ITEM taken,
//                         once a day: every record back to towerHp, SBuddyHpReset Success,
//                         SHpReset; Defeat when used up or without the items
//   CPreEnterBuddyTowerBattle  for the current floor: NoBuddy without a line-up with hit
//                         points, NoPropAdd without the floor's buff (the client then confirms
//                         with CRealEnterBuddyTowerBattle), else Success and the floor's battle
//                         at once through the core's battles (the client sends nothing more)
//   a won battle          the floor the role last entered is cleared: SBuddyTowerFloor
// A level is gained when the experience reaches the level's buddyNeedExp
// (tables/RoleUpgradeCfg.json), up to the role's level; a wish step when the wish experience
// reaches the needexp of the step's row (tables/BuddyWishCfg.json, the first row by id of the
// buddy and step). The combat told is the role module's value plus, rounded once, the fighting
// buddies' combat computed as the client does: the star row's and the step row's curves at the
// buddy's level with the home gains, weighted by tables/CombatCfg.json (cfg.Consts
// COMBAT_CFG_ID), and the decoration properties 13..24 by their coefficients, 17 and 18 the
// magic ones and 19 and 20 the physical ones. The server's own rules, which no client table
// carries, are "buddies.json" beside world.json. The buddy requests are gated as the client's
// checks are: the tavern, stars, the acupoint and wishes by function Buddy (4), the line-up by
// GetBuddy (24); the tavern and the acupoint map are entered from a normal map only. The sample
// world has no teams, so no entry is refused as InTeam. Its sections of the stored role:
// "buddies" and "buddyMaps" (where the role stood before the tavern or the acupoint map).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/Utils.h"
#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/BuddyTables.h"
#include "config/ItemEnums.h"
#include "config/MapEnums.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "engine/Fields.h"
#include "features/buddies/BuddyMsg.h"
#include "features/buddies/BuddyTowerMsg.h"
#include "net/RoleMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace buddy::msg;
using namespace buddytower::msg;

constexpr std::int32_t kTopWishes = 100;  // wishes in one request at most
constexpr std::int32_t kPositions = 3;    // tower line-up positions 1..3
constexpr std::size_t kOffered = 3;       // buffs in one offer
constexpr std::int32_t kDropItem = 0;     // cfg.DropType Item
constexpr std::int32_t kDropBuddy = 3;    // cfg.DropType Buddy

struct Banquet {
  std::vector<std::int32_t> buddies;
  std::map<std::int32_t, std::int32_t> tokens;  // item cfg id -> count
  static constexpr auto fields = engine::FieldList<&Banquet::buddies, &Banquet::tokens>{};
};

struct BuddyRules {
  std::vector<std::int32_t> newBuddies;
  std::int32_t acupointTimes = 0;
  std::int32_t expPerStroke = 0;
  std::int32_t wishExpPerWish = 0;
  std::int32_t addAcupointTimes = 1;
  std::map<std::int32_t, Banquet> banquets;  // cfg.TavernCfg id -> what it brings
  std::int32_t towerHp = 1;
  std::map<std::int32_t, std::int32_t> towerFloors;  // floor -> cfg.BattleCfg id
  std::vector<std::int32_t> towerOffer;
  // buddy -> property code -> value, as the client's home gains
  std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> homeGains;
  static constexpr auto fields =
      engine::FieldList<&BuddyRules::newBuddies, &BuddyRules::acupointTimes,
                        &BuddyRules::expPerStroke, &BuddyRules::wishExpPerWish,
                        &BuddyRules::addAcupointTimes, &BuddyRules::banquets, &BuddyRules::towerHp,
                        &BuddyRules::towerFloors, &BuddyRules::towerOffer,
                        &BuddyRules::homeGains>{};
};

struct BuddiesState {
  std::vector<BuddyInfo> buddies;  // in the order gained
  std::int32_t current = 0;
  std::vector<std::int32_t> fighting;
  std::map<std::int32_t, std::int32_t> freeBanquets;  // cfg.TavernCfg id -> free times left
  std::int32_t acupointTimes = 0;
  std::int32_t wishFree = 0;
  std::int32_t wishCost = 0;
  std::vector<BuddyTowerInfo> tower;                // one record per owned buddy
  std::int32_t floor = 1;                           // the floor to fight next
  std::vector<std::int32_t> buffs;                  // held buff ids, in the order taken
  std::map<std::int32_t, std::int32_t> floorBuffs;  // floor -> the buff taken on it
  std::vector<std::int32_t> offer;                  // the buffs on offer
  std::int32_t offers = 0;                          // paid new offers made, turning the offer
  bool hpReset = false;                             // the day's reset is used
  static constexpr auto fields =
      engine::FieldList<&BuddiesState::buddies, &BuddiesState::current, &BuddiesState::fighting,
                        &BuddiesState::freeBanquets, &BuddiesState::acupointTimes,
                        &BuddiesState::wishFree, &BuddiesState::wishCost, &BuddiesState::tower,
                        &BuddiesState::floor, &BuddiesState::buffs, &BuddiesState::floorBuffs,
                        &BuddiesState::offer, &BuddiesState::offers, &BuddiesState::hpReset>{};
};

// The world's constants the module reads (tables/Consts.json).
struct BuddyConsts {
  std::int32_t tavernMap = 0;
  std::int32_t acupointMap = 0;
  std::int32_t maxStar = 0;
  std::int32_t maxFighters = 0;
  std::int32_t wishFree = 0;
  std::int32_t wishCost = 0;
  std::int32_t wishItem = 0;
  std::int32_t wishMaxStep = 0;
  std::int32_t refreshGold = 0;
  std::int32_t hpItem = 0;
  std::int32_t hpItemNum = 0;
  std::int32_t acupointItem = 0;
  std::int32_t combatCfgId = 0;
};

class BuddiesModule final : public FeatureModule {
 public:
  BuddiesModule() : FeatureModule("BuddiesModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(buddy::msg::Register);
    core.Speaks(buddytower::msg::Register);
    maps_.Install(core, "buddyMaps");
    Load();
    state_ = core.Accounts().AddSection<BuddiesState>(
        "buddies", [this] { return NewRole(); },
        [this](const GameRole&, BuddiesState& s) { Settle(s); });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.OnBattleWon(
        [this](GameConnection& c, GameRole& role, std::int32_t battleCfgId,
               const std::map<std::int32_t, std::int32_t>&) { BattleWon(c, role, battleCfgId); });
    On<CChangeCurBuddy>("ChangeCurBuddy", &BuddiesModule::ChangeCurrent);
    On<CSetFightBuddy>("SetFightBuddy", &BuddiesModule::SetFighting);
    On<CUpgradeBuddyStar>("UpgradeBuddyStar", &BuddiesModule::UpgradeStar);
    On<CEnterTavern>("EnterTavern", &BuddiesModule::EnterTavern);
    On<CLeaveTavern>("LeaveTavern", &BuddiesModule::LeaveTavern);
    On<CParty>("Party", &BuddiesModule::Party);
    On<CEnterAcupoint>("EnterAcupoint", &BuddiesModule::EnterAcupoint);
    On<CLeaveAcupoint>("LeaveAcupoint", &BuddiesModule::LeaveAcupoint);
    On<CAcupoint>("Acupoint", &BuddiesModule::Acupoint);
    On<CAddAcupointTimes>("AddAcupointTimes", &BuddiesModule::AddAcupointTimes);
    On<CPreBuddyWish>("PreBuddyWish", &BuddiesModule::PreWish);
    On<CBuddyWish>("BuddyWish", &BuddiesModule::Wish);
    On<CAddBattleBuddy>("AddBattleBuddy", &BuddiesModule::AddBattleBuddy);
    On<CReFreshPropAdd>("ReFreshPropAdd", &BuddiesModule::FirstOffer);
    On<CAgainReFreshPropAdd>("AgainReFreshPropAdd", &BuddiesModule::PaidOffer);
    On<CSelectPropAdd>("SelectPropAdd", &BuddiesModule::SelectBuff);
    On<CCheckPropAdd>("CheckPropAdd", &BuddiesModule::CheckBuffs);
    On<CBuddyHpReset>("BuddyHpReset", &BuddiesModule::ResetHp);
    On<CPreEnterBuddyTowerBattle>("PreEnterTower", &BuddiesModule::PreEnterTower);
    On<CRealEnterBuddyTowerBattle>("RealEnterTower", &BuddiesModule::RealEnterTower);
  }

 private:
  // --- Content -----------------------------------------------------------------------------

  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "BuddiesModule.Load";
    const fs::path tables = dir / "tables";
    buddies_ = content::ReadTable<cfg::BuddyCfg>(tables / "BuddyCfg.json", where, log);
    qualities_ =
        content::ReadTable<cfg::BuddyQualityCfg>(tables / "BuddyQualityCfg.json", where, log);
    for (const auto& [id, row] :
         content::ReadTable<cfg::BuddyStarCfg>(tables / "BuddyStarCfg.json", where, log))
      stars_[{row.buddyCfgId, row.star}] = row;
    // The first row by id of a buddy and step counts, as the client's lookup finds it.
    for (const auto& [id, row] :
         content::ReadTable<cfg::BuddyWishCfg>(tables / "BuddyWishCfg.json", where, log))
      wishes_.emplace(std::pair{row.buddycfgid, row.level}, row);
    taverns_ = content::ReadTable<cfg::TavernCfg>(tables / "TavernCfg.json", where, log);
    floors_ = content::ReadTable<cfg::BuddyTowerCfg>(tables / "BuddyTowerCfg.json", where, log);
    towerBuffs_ =
        content::ReadTable<cfg::BuddyTowerBuffCfg>(tables / "BuddyTowerBuffCfg.json", where, log);
    levels_ = content::ReadTable<cfg::RoleUpgradeCfg>(tables / "RoleUpgradeCfg.json", where, log);
    combats_ = content::ReadTable<cfg::CombatCfg>(tables / "CombatCfg.json", where, log);
    if (auto consts = content::ReadJson(tables / "Consts.json", where, log);
        consts && consts->is_object()) {
      auto get = [&](const char* name) {
        auto it = consts->find(name);
        return it != consts->end() && it->is_number_integer() ? it->get<std::int32_t>() : 0;
      };
      consts_ = BuddyConsts{get("MAP_CFG_ID_TAVERN"),
                            get("MAP_CFG_ID_ACUPOINT"),
                            get("MAX_BUDDY_STAR"),
                            get("MAX_FIGHT_BUDDY_NUM"),
                            get("BUDDY_WISH_FREE_TIMES"),
                            get("BUDDY_WISH_COST_TIMES"),
                            get("BUDDY_WISH_NEED_ITEMCFGID"),
                            get("BUDDY_WISH_MAXLEVEL"),
                            get("BUDDY_TOWER_REFRESH_GOLD"),
                            get("BUDDY_TOWER_SETBUDDYHP_ITEM"),
                            get("BUDDY_TOWER_SETBUDDYHP_ITEM_NUM"),
                            get("ACUPOINT_ADD_TIMES_ITEM_ID"),
                            get("COMBAT_CFG_ID")};
    }
    rules_ = content::ReadRules<BuddyRules>(dir / "buddies.json", where, log,
                                            "a new role owns no buddy");
    auto known = [&](const char* what, auto& ids, const auto& table) {
      std::erase_if(ids, [&](std::int32_t id) {
        if (table.count(id) != 0) return false;
        log(std::string("[BuddiesModule.Load] ") + what + " " + std::to_string(id) +
            " is not in the tables; left out");
        return true;
      });
    };
    known("new role's buddy", rules_.newBuddies, buddies_);
    known("offered buff", rules_.towerOffer, towerBuffs_);
    for (auto& [id, banquet] : rules_.banquets) known("banquet's buddy", banquet.buddies, buddies_);
    rules_.towerHp = std::max(rules_.towerHp, 1);
  }

  BuddiesState NewRole() const {
    BuddiesState s;
    for (std::int32_t id : rules_.newBuddies)
      if (Owned(s, id) == nullptr) s.buddies.push_back(NewBuddy(id));
    for (const auto& [id, row] : taverns_)
      if (row.freeTime != 0) s.freeBanquets[id] = std::max(row.freeTime, 0);
    s.acupointTimes = std::max(rules_.acupointTimes, 0);
    s.wishFree = std::max(consts_.wishFree, 0);
    s.wishCost = std::max(consts_.wishCost, 0);
    Settle(s);
    return s;
  }

  static BuddyInfo NewBuddy(std::int32_t id) {
    BuddyInfo info;
    info.buddyCfgId = id;
    info.level = 1;
    return info;
  }

  // A buddy the tables no longer have is forgotten; every owned buddy has a tower record.
  void Settle(BuddiesState& s) const {
    std::erase_if(s.buddies,
                  [this](const BuddyInfo& b) { return buddies_.count(b.buddyCfgId) == 0; });
    std::erase_if(s.fighting, [&](std::int32_t id) { return Owned(s, id) == nullptr; });
    if (Owned(s, s.current) == nullptr) s.current = 0;
    std::erase_if(s.tower,
                  [&](const BuddyTowerInfo& t) { return Owned(s, t.buddyCfgId) == nullptr; });
    for (const BuddyInfo& b : s.buddies)
      if (Record(s, b.buddyCfgId) == nullptr) s.tower.push_back(NewRecord(b.buddyCfgId));
  }

  BuddyTowerInfo NewRecord(std::int32_t id) const {
    BuddyTowerInfo t;
    t.buddyCfgId = id;
    t.curhp = rules_.towerHp;
    return t;
  }

  static BuddyInfo* Owned(BuddiesState& s, std::int32_t id) {
    for (BuddyInfo& b : s.buddies)
      if (b.buddyCfgId == id) return &b;
    return nullptr;
  }
  static const BuddyInfo* Owned(const BuddiesState& s, std::int32_t id) {
    return Owned(const_cast<BuddiesState&>(s), id);
  }
  static BuddyTowerInfo* Record(BuddiesState& s, std::int32_t id) {
    for (BuddyTowerInfo& t : s.tower)
      if (t.buddyCfgId == id) return &t;
    return nullptr;
  }
  static const BuddyTowerInfo* Record(const BuddiesState& s, std::int32_t id) {
    return Record(const_cast<BuddiesState&>(s), id);
  }
  static bool Fighting(const BuddiesState& s, std::int32_t id) {
    return std::find(s.fighting.begin(), s.fighting.end(), id) != s.fighting.end();
  }

  // --- Combat ------------------------------------------------------------------------------

  std::int32_t HomeGain(std::int32_t buddyCfgId, std::int32_t property) const {
    auto gains = rules_.homeGains.find(buddyCfgId);
    if (gains == rules_.homeGains.end()) return 0;
    auto gain = gains->second.find(property);
    return gain == gains->second.end() ? 0 : gain->second;
  }

  // The buddy's combat as the client computes it; 0 without its star row or the combat row.
  double BuddyCombat(const BuddyInfo& b) const {
    auto star = stars_.find({b.buddyCfgId, b.star});
    auto combat = combats_.find(consts_.combatCfgId);
    if (star == stars_.end() || combat == combats_.end()) return 0;
    const cfg::BuddyStarCfg& s = star->second;
    const cfg::CombatCfg& c = combat->second;
    const int level = b.level;
    double wh = 0, wa = 0, wp = 0, wm = 0;
    if (auto wish = wishes_.find({b.buddyCfgId, b.steplevel}); wish != wishes_.end()) {
      wh = Utils::GetQuadraticValueLF(wish->second.healthCoef, level);
      wa = Utils::GetQuadraticValueLF(wish->second.physicalAttackCoef, level);
      wp = Utils::GetQuadraticValueLF(wish->second.physicalDefenceCoef, level);
      wm = Utils::GetQuadraticValueLF(wish->second.magicDefenceCoef, level);
    }
    const std::int32_t id = b.buddyCfgId;
    const double health = Utils::GetQuadraticValueLF(s.healthCoef, level) + HomeGain(id, 2) + wh;
    const double attack =
        Utils::GetQuadraticValueLF(s.physicalAttackCoef, level) + HomeGain(id, 7) + wa;
    const double pdef =
        Utils::GetQuadraticValueLF(s.physicalDefenceCoef, level) + HomeGain(id, 5) + wp;
    const double mdef =
        Utils::GetQuadraticValueLF(s.magicDefenceCoef, level) + HomeGain(id, 6) + wm;
    const double base = (health * double{c.hpCoef} + attack * double{c.atkCoef} +
                         pdef * double{c.pdefCoef} + mdef * double{c.mdefCoef}) *
                        double{c.fightBuddyCoef};
    double extra = 0;
    if (auto gains = rules_.homeGains.find(id); gains != rules_.homeGains.end())
      for (const auto& [property, value] : gains->second)
        extra += cfg::CombatCfg::HomeDecorationWeight(c, property) * value;
    return base + extra;
  }

  // Tells the role's combat: the role module's value and the fighting buddies', rounded once.
  void SendCombat(GameConnection& c, const GameRole& role) {
    const BuddiesState& s = state_.Of(role);
    double buddies = 0;
    for (std::int32_t id : s.fighting)
      if (const BuddyInfo* b = Owned(s, id)) buddies += BuddyCombat(*b);
    const std::int64_t combat = std::int64_t{core_->RoleInfos().InfoOf(role).combat} +
                                static_cast<std::int64_t>(std::trunc(buddies + 0.5));
    role::msg::SUpdateCombat update;
    update.combat = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(combat, 0, std::numeric_limits<std::int32_t>::max()));
    core_->Send(c, update);
  }

  // --- Login ---------------------------------------------------------------------------------

  void LoginRole(GameConnection& c, const GameRole& role) {
    fights_.erase(role.roleId);
    if (buddies_.empty()) return;  // a world without buddies says nothing of them
    const BuddiesState& s = state_.Of(role);
    SBuddies all;
    all.buddies = s.buddies;
    all.curBuddyCfgId = s.current;
    all.listFightBuddyCfgId = s.fighting;
    all.leftTimes = FreeBanquets(s);
    core_->Send(c, all);
    SAcupointTimesChanged plays;
    plays.times = s.acupointTimes;
    core_->Send(c, plays);
    SendWishesLeft(c, s);
    if (s.current != 0) {
      SChangeCurBuddy current;
      current.curBuddyCfgId = s.current;
      core_->Send(c, current);
    }
    if (!s.fighting.empty()) SendCombat(c, role);
    SendTower(c, s);
    SendFloorBuffs(c, s);
    SHpReset reset;
    reset.hpreset = s.hpReset;
    core_->Send(c, reset);
    core_->Log(Head(c, "LoginRole") + std::to_string(s.buddies.size()) + " buddies, " +
               std::to_string(s.fighting.size()) + " fighting, tower floor " +
               std::to_string(s.floor));
  }

  static std::vector<IntEntry> FreeBanquets(const BuddiesState& s) {
    std::vector<IntEntry> left;
    for (const auto& [id, times] : s.freeBanquets) left.push_back(IntEntry{id, times});
    return left;
  }

  void SendWishesLeft(GameConnection& c, const BuddiesState& s) {
    SStepLevelTimesChanged wishes;
    wishes.freetimes = s.wishFree;
    wishes.costtimes = s.wishCost;
    core_->Send(c, wishes);
  }

  void SendTower(GameConnection& c, const BuddiesState& s) {
    SBuddyTowers tower;
    tower.buddyTowers = s.tower;
    for (const BuddyTowerInfo& t : s.tower)
      if (t.position >= 1 && t.position <= kPositions)
        tower.listTowerBuddyCfgId.push_back(t.buddyCfgId);
    tower.curFloor = s.floor;
    tower.buffids = s.buffs;
    core_->Send(c, tower);
  }

  void SendFloorBuffs(GameConnection& c, const BuddiesState& s) {
    SBuffids buffs;
    for (const auto& [floor, id] : s.floorBuffs) buffs.mfloor2buffid.push_back(IntEntry{floor, id});
    core_->Send(c, buffs);
  }

  bool Open(const GameRole& role, std::int32_t function) const {
    return maps_.FunctionOpen(role, function);
  }

  // --- The owned buddies ---------------------------------------------------------------------

  std::string ChangeCurrent(GameConnection& c, GameRole& role, const CChangeCurBuddy& m) {
    BuddiesState& s = state_.Of(role);
    if (!Open(role, cfg::Function::Buddy)) return "function Buddy is not open";
    if (Owned(s, m.curBuddyCfgId) == nullptr)
      return "buddy " + std::to_string(m.curBuddyCfgId) + " is not owned";
    s.current = m.curBuddyCfgId;
    core_->Changed(GameCore::Write::Now);
    SChangeCurBuddy reply;
    reply.curBuddyCfgId = s.current;
    core_->Send(c, reply);
    core_->Log(Head(c, "ChangeCurBuddy") + "buddy " + std::to_string(s.current) + " follows");
    return {};
  }

  std::string SetFighting(GameConnection& c, GameRole& role, const CSetFightBuddy& m) {
    BuddiesState& s = state_.Of(role);
    const auto& list = m.listFightBuddyCfgId;
    if (!Open(role, cfg::Function::GetBuddy)) return "function GetBuddy is not open";
    if (list.empty() || static_cast<std::int64_t>(list.size()) > consts_.maxFighters)
      return std::to_string(list.size()) + " buddies, 1 to " + std::to_string(consts_.maxFighters) +
             " fight";
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (Owned(s, list[i]) == nullptr) return "buddy " + std::to_string(list[i]) + " is not owned";
      if (std::count(list.begin(), list.end(), list[i]) > 1)
        return "buddy " + std::to_string(list[i]) + " is named twice";
    }
    s.fighting = list;
    core_->Changed(GameCore::Write::Now);
    SSetFightBuddy reply;
    reply.listFightBuddyCfgId = s.fighting;
    core_->Send(c, reply);
    SendCombat(c, role);
    core_->Log(Head(c, "SetFightBuddy") + std::to_string(list.size()) + " buddies fight");
    return {};
  }

  std::string UpgradeStar(GameConnection& c, GameRole& role, const CUpgradeBuddyStar& m) {
    BuddiesState& s = state_.Of(role);
    if (!Open(role, cfg::Function::Buddy)) return "function Buddy is not open";
    BuddyInfo* b = Owned(s, m.buddyCfgId);
    if (b == nullptr) return "buddy " + std::to_string(m.buddyCfgId) + " is not owned";
    if (b->star >= consts_.maxStar) return "at the highest star";
    const cfg::BuddyCfg& row = buddies_.at(b->buddyCfgId);
    auto quality = qualities_.find(row.quality);
    const std::optional<std::int32_t> need =
        quality == qualities_.end()
            ? std::nullopt
            : cfg::BuddyQualityCfg::TokensForNextStar(quality->second, b->star);
    if (!need) return "its quality " + std::to_string(row.quality) + " has no price of the star";
    if (stars_.count({b->buddyCfgId, b->star + 1}) == 0)
      return "no row of star " + std::to_string(b->star + 1) + " in BuddyStarCfg.json";
    std::string why;
    if (*need > 0 && !core_->TakeItems(c, role, {{row.tokenItemCfgId, *need}}, &why)) return why;
    ++b->star;
    core_->Changed(GameCore::Write::Now);
    SUpgradeBuddyStar reply;
    reply.buddyCfgId = b->buddyCfgId;
    reply.star = b->star;
    core_->Send(c, reply);
    if (Fighting(s, b->buddyCfgId)) SendCombat(c, role);
    core_->Log(Head(c, "UpgradeBuddyStar") + "buddy " + std::to_string(b->buddyCfgId) +
               " at star " + std::to_string(b->star) + " for " + std::to_string(*need) + " tokens");
    return {};
  }

  // Adds experience and gains the levels it reaches, up to the role's level and the table's;
  // true when a level is gained.
  bool Gain(BuddyInfo& b, std::int64_t exp, std::int32_t roleLevel) const {
    std::int64_t total = std::int64_t{b.exp} + exp;
    const std::int32_t start = b.level;
    for (auto row = levels_.find(b.level);
         row != levels_.end() && b.level < roleLevel && levels_.count(b.level + 1) != 0 &&
         total >= row->second.buddyNeedExp;
         row = levels_.find(b.level)) {
      total -= std::max(row->second.buddyNeedExp, 0);
      ++b.level;
    }
    b.exp = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(total, 0, std::numeric_limits<std::int32_t>::max()));
    return b.level > start;
  }

  // --- The tavern and the acupoint map -------------------------------------------------------

  // Enters a buddy service map from a normal map.
  std::string EnterMap(GameConnection& c, GameRole& role, std::int32_t mapCfgId,
                       const Net::Message& answer) {
    if (!Open(role, cfg::Function::Buddy)) return "function Buddy is not open";
    if (mapCfgId == 0) return "the world has no such map";
    const SampleWorld& world = core_->World();
    auto here = world.maps.find(core_->Places().PlaceOf(role).mapCfgId);
    if (here == world.maps.end() || here->second.type != cfg::MapType::Normal)
      return "the role is not on a normal map";
    std::string why;
    maps_.Enter(c, role, mapCfgId, answer, &why);
    return why;
  }

  // Leaves a buddy service map: the answer, then the way back.
  std::string LeaveMap(GameConnection& c, GameRole& role, std::int32_t mapCfgId,
                       const Net::Message& answer) {
    std::string why;
    maps_.Leave(c, role, mapCfgId, answer, &why);
    return why;
  }

  // The entries answer Success (0) and the leaves nothing of their own.
  std::string EnterTavern(GameConnection& c, GameRole& role, const CEnterTavern&) {
    return EnterMap(c, role, consts_.tavernMap, SEnterTavern{});
  }
  std::string LeaveTavern(GameConnection& c, GameRole& role, const CLeaveTavern&) {
    return LeaveMap(c, role, consts_.tavernMap, SLeaveTavern{});
  }
  std::string EnterAcupoint(GameConnection& c, GameRole& role, const CEnterAcupoint&) {
    return EnterMap(c, role, consts_.acupointMap, SEnterAcupoint{});
  }
  std::string LeaveAcupoint(GameConnection& c, GameRole& role, const CLeaveAcupoint&) {
    return LeaveMap(c, role, consts_.acupointMap, SLeaveAcupoint{});
  }

  using FeatureModule::On;  // the requests' steps beside this one
  bool On(const GameRole& role, std::int32_t mapCfgId) {
    return mapCfgId != 0 && core_->Places().PlaceOf(role).mapCfgId == mapCfgId;
  }

  std::string Party(GameConnection& c, GameRole& role, const CParty& m) {
    BuddiesState& s = state_.Of(role);
    if (!On(role, consts_.tavernMap)) return "the role is not in the tavern";
    auto row = taverns_.find(m.id);
    if (row == taverns_.end())
      return "banquet " + std::to_string(m.id) + " is not in TavernCfg.json";
    const cfg::TavernCfg& r = row->second;
    std::string why;
    auto free = s.freeBanquets.find(r.id);
    const bool freeOne = r.freeTime != 0 && free != s.freeBanquets.end() && free->second > 0;
    if (freeOne) {
      --free->second;
    } else if (!core_->TakeMoney(c, role, r.priceType, std::max(r.price, 0), &why)) {
      return why;
    }
    core_->Changed(GameCore::Write::Now);
    if (freeOne) {
      SChangeFreeTimes left;
      left.leftTimes = FreeBanquets(s);
      core_->Send(c, left);
    }
    SParty reply;
    reply.id = r.id;
    std::map<std::int32_t, std::int32_t> tokens;
    auto banquet = rules_.banquets.find(r.id);
    if (banquet != rules_.banquets.end()) {
      for (std::int32_t id : banquet->second.buddies) {
        if (Owned(s, id) == nullptr) {
          GainBuddy(c, s, id);
          reply.dropInfo.setDropDetailInfo.push_back({kDropBuddy, id, 0, 1});
          continue;
        }
        // A buddy owned already comes as its quality's exchange of tokens.
        const cfg::BuddyCfg& b = buddies_.at(id);
        auto quality = qualities_.find(b.quality);
        const std::int32_t n = quality == qualities_.end() ? 0 : quality->second.exchangeNum;
        if (n > 0) tokens[b.tokenItemCfgId] += n;
      }
      for (const auto& [item, n] : banquet->second.tokens)
        if (n > 0) tokens[item] += n;
    }
    for (const auto& [item, n] : tokens)
      reply.dropInfo.setDropDetailInfo.push_back({kDropItem, item, 0, n});
    if (!tokens.empty() && !core_->GiveItems(c, role, tokens, &why))
      core_->Log(Head(c, "Party") + "the tokens reach no bag: " + why);
    core_->Send(c, reply);
    core_->Log(Head(c, "Party") + "banquet " + std::to_string(r.id) +
               (freeOne ? " held free" : " paid") + ": " +
               std::to_string(reply.dropInfo.setDropDetailInfo.size()) + " rewards");
    return {};
  }

  void GainBuddy(GameConnection& c, BuddiesState& s, std::int32_t id) {
    s.buddies.push_back(NewBuddy(id));
    s.tower.push_back(NewRecord(id));
    SAddBuddy added;
    added.buddyInfo = s.buddies.back();
    core_->Send(c, added);
    SAddBuddyTower record;
    record.buddyTowerInfo = s.tower.back();
    core_->Send(c, record);
  }

  std::string Acupoint(GameConnection& c, GameRole& role, const CAcupoint& m) {
    BuddiesState& s = state_.Of(role);
    if (!On(role, consts_.acupointMap)) return "the role is not on the acupoint map";
    BuddyInfo* b = Owned(s, m.buddyCfgId);
    if (b == nullptr) return "buddy " + std::to_string(m.buddyCfgId) + " is not owned";
    if (s.acupointTimes < 1) return "no play is left";
    const cfg::BuddyCfg& row = buddies_.at(b->buddyCfgId);
    std::int32_t strokes = std::max(m.times, 0);
    if (row.acupointMaxTimes > 0) strokes = std::min(strokes, row.acupointMaxTimes);
    const std::int64_t exp = std::int64_t{strokes} * std::max(rules_.expPerStroke, 0);
    --s.acupointTimes;
    const bool levelled = Gain(*b, exp, core_->RoleInfos().InfoOf(role).level);
    core_->Changed(GameCore::Write::Now);
    SAcupointTimesChanged plays;
    plays.times = s.acupointTimes;
    core_->Send(c, plays);
    SUpdateBuddyLevelExp level;
    level.buddyCfgId = b->buddyCfgId;
    level.level = b->level;
    level.exp = b->exp;
    core_->Send(c, level);
    SAcupoint reply;
    reply.buddyCfgId = b->buddyCfgId;
    reply.times = strokes;
    reply.deltaExp = static_cast<std::int32_t>(exp);
    core_->Send(c, reply);
    if (levelled && Fighting(s, b->buddyCfgId)) SendCombat(c, role);
    core_->Log(Head(c, "Acupoint") + "buddy " + std::to_string(b->buddyCfgId) + " stroked " +
               std::to_string(strokes) + " times for " + std::to_string(exp) + " exp: level " +
               std::to_string(b->level));
    return {};
  }

  std::string AddAcupointTimes(GameConnection& c, GameRole& role, const CAddAcupointTimes&) {
    BuddiesState& s = state_.Of(role);
    if (!Open(role, cfg::Function::Buddy)) return "function Buddy is not open";
    if (consts_.acupointItem <= 0) return "no item adds plays";
    std::string why;
    if (!core_->TakeItems(c, role, {{consts_.acupointItem, 1}}, &why)) return why;
    s.acupointTimes += std::max(rules_.addAcupointTimes, 0);
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, SAddAcupointTimes{});
    SAcupointTimesChanged plays;
    plays.times = s.acupointTimes;
    core_->Send(c, plays);
    return {};
  }

  // --- Wishes ------------------------------------------------------------------------------

  // Whether the buddy may be wished for now: SPreBuddyWish's code and the reason when not.
  std::int32_t WishCheck(const GameRole& role, const BuddiesState& s, std::int32_t id,
                         std::string* why) const {
    const BuddyInfo* b = Owned(s, id);
    if (!Open(role, cfg::Function::Buddy)) {
      *why = "function Buddy is not open";
      return SPreBuddyWish::NotWish;
    }
    if (b == nullptr || !buddies_.at(id).canbuddywish) {
      *why = "buddy " + std::to_string(id) + (b == nullptr ? " is not owned" : " takes no wishes");
      return SPreBuddyWish::NotWish;
    }
    auto row = wishes_.find({id, b->steplevel});
    if (b->steplevel >= consts_.wishMaxStep || row == wishes_.end()) {
      *why = "at the highest step";
      return SPreBuddyWish::MaxLevel;
    }
    if (b->level < row->second.limitbuddylevel) {
      *why = "below level " + std::to_string(row->second.limitbuddylevel);
      return SPreBuddyWish::LevelLimt;
    }
    if (b->star < row->second.limitbuddystar) {
      *why = "below star " + std::to_string(row->second.limitbuddystar);
      return SPreBuddyWish::StarLimt;
    }
    return SPreBuddyWish::Success;
  }

  std::string PreWish(GameConnection& c, GameRole& role, const CPreBuddyWish& m) {
    std::string why;
    SPreBuddyWish reply;
    reply.result = WishCheck(role, state_.Of(role), m.buddyCfgId, &why);
    core_->Send(c, reply);
    return why.empty() ? "" : "answered " + std::to_string(reply.result) + ": " + why;
  }

  std::string Wish(GameConnection& c, GameRole& role, const CBuddyWish& m) {
    BuddiesState& s = state_.Of(role);
    std::string why;
    if (WishCheck(role, s, m.buddyCfgId, &why) != SPreBuddyWish::Success) return why;
    const std::int32_t count = m.freetimes + m.costtimes;
    if (m.freetimes < 0 || m.costtimes < 0 || count < 1 || count > kTopWishes)
      return std::to_string(m.freetimes) + " free and " + std::to_string(m.costtimes) +
             " paid wishes";
    if (m.freetimes > s.wishFree || m.costtimes > s.wishCost)
      return "only " + std::to_string(s.wishFree) + " free and " + std::to_string(s.wishCost) +
             " paid wishes are left";
    if (m.costtimes > 0 && (consts_.wishItem <= 0 ||
                            !core_->TakeItems(c, role, {{consts_.wishItem, m.costtimes}}, &why)))
      return why.empty() ? "no item pays a wish" : why;
    s.wishFree -= m.freetimes;
    s.wishCost -= m.costtimes;
    BuddyInfo& b = *Owned(s, m.buddyCfgId);
    const std::int64_t addexp = std::int64_t{count} * std::max(rules_.wishExpPerWish, 0);
    std::int64_t total = b.wishexp + addexp;
    const std::int32_t start = b.steplevel;
    for (auto row = wishes_.find({b.buddyCfgId, b.steplevel});
         row != wishes_.end() && b.steplevel < consts_.wishMaxStep &&
         wishes_.count({b.buddyCfgId, b.steplevel + 1}) != 0 && total >= row->second.needexp;
         row = wishes_.find({b.buddyCfgId, b.steplevel})) {
      total -= std::max(row->second.needexp, 0);
      ++b.steplevel;
    }
    b.wishexp = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(total, 0, std::numeric_limits<std::int32_t>::max()));
    core_->Changed(GameCore::Write::Now);
    SUpdateBuddyStepLevel step;
    step.buddyCfgId = b.buddyCfgId;
    step.steplevel = b.steplevel > start ? b.steplevel : 0;  // 0: the step stays
    step.wishexp = b.wishexp;
    core_->Send(c, step);
    SendWishesLeft(c, s);
    SBuddyWish reply;
    reply.addexp = static_cast<std::int32_t>(addexp);
    core_->Send(c, reply);
    if (b.steplevel > start && Fighting(s, b.buddyCfgId)) SendCombat(c, role);
    core_->Log(Head(c, "BuddyWish") + std::to_string(count) + " wishes for buddy " +
               std::to_string(b.buddyCfgId) + ": " + std::to_string(addexp) + " wish exp, step " +
               std::to_string(b.steplevel));
    return {};
  }

  // --- The tower -----------------------------------------------------------------------------

  std::string AddBattleBuddy(GameConnection& c, GameRole& role, const CAddBattleBuddy& m) {
    BuddiesState& s = state_.Of(role);
    BuddyTowerInfo* record = Record(s, m.buddyCfgId);
    std::string why;
    if (record == nullptr)
      why = "buddy " + std::to_string(m.buddyCfgId) + " is not owned";
    else if (record->curhp < 1)
      why = "buddy " + std::to_string(m.buddyCfgId) + " has fallen";
    else if (m.position < 1 || m.position > kPositions)
      why = "position " + std::to_string(m.position);
    SAddBattleBuddy reply;
    if (!why.empty()) {
      reply.result = SAddBattleBuddy::Defeat;
      core_->Send(c, reply);
      return why;
    }
    std::vector<BuddyTowerInfo> changed;
    for (BuddyTowerInfo& t : s.tower)
      if (t.position == m.position && t.buddyCfgId != m.buddyCfgId) {
        t.position = 0;
        changed.push_back(t);
      }
    record->position = m.position;
    changed.push_back(*record);
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, reply);
    for (const BuddyTowerInfo& t : changed) {
      SUpdateBuddyTower update;
      update.buddyTowerInfo = t;
      core_->Send(c, update);
    }
    SendTower(c, s);
    core_->Log(Head(c, "AddBattleBuddy") + "buddy " + std::to_string(m.buddyCfgId) +
               " at position " + std::to_string(m.position));
    return {};
  }

  // The offer after so many paid new offers: three buffs of the rules' list, turned by one each.
  std::vector<std::int32_t> Offer(std::int32_t turns) const {
    std::vector<std::int32_t> offer;
    const auto& list = rules_.towerOffer;
    for (std::size_t i = 0; i < std::min(kOffered, list.size()); ++i)
      offer.push_back(list[(static_cast<std::size_t>(turns) + i) % list.size()]);
    return offer;
  }

  std::string FirstOffer(GameConnection& c, GameRole& role, const CReFreshPropAdd&) {
    BuddiesState& s = state_.Of(role);
    if (s.floorBuffs.count(s.floor) != 0)
      return "floor " + std::to_string(s.floor) + " has its buff";
    s.offer = Offer(s.offers);
    core_->Changed(GameCore::Write::Now);
    SReFreshPropAdd reply;
    reply.setPropAddBuffid = s.offer;
    core_->Send(c, reply);
    return {};
  }

  std::string PaidOffer(GameConnection& c, GameRole& role, const CAgainReFreshPropAdd&) {
    BuddiesState& s = state_.Of(role);
    if (s.floorBuffs.count(s.floor) != 0)
      return "floor " + std::to_string(s.floor) + " has its buff";
    std::string why;
    if (!core_->TakeGold(c, role, std::max(consts_.refreshGold, 0), &why)) return why;
    s.offers = s.offers == std::numeric_limits<std::int32_t>::max() ? 0 : s.offers + 1;
    s.offer = Offer(s.offers);
    core_->Changed(GameCore::Write::Now);
    SAgainReFreshPropAdd reply;
    reply.setPropAddBuffid = s.offer;
    core_->Send(c, reply);
    return {};
  }

  std::string SelectBuff(GameConnection& c, GameRole& role, const CSelectPropAdd& m) {
    BuddiesState& s = state_.Of(role);
    if (std::find(s.offer.begin(), s.offer.end(), m.buddytowerbuffid) == s.offer.end())
      return "buff " + std::to_string(m.buddytowerbuffid) + " is not on offer";
    if (s.floorBuffs.count(s.floor) != 0)
      return "floor " + std::to_string(s.floor) + " has its buff";
    s.floorBuffs[s.floor] = m.buddytowerbuffid;
    s.buffs.push_back(m.buddytowerbuffid);
    s.offer.clear();
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, SSelectPropAdd{});
    SendFloorBuffs(c, s);
    core_->Log(Head(c, "SelectPropAdd") + "buff " + std::to_string(m.buddytowerbuffid) +
               " on floor " + std::to_string(s.floor));
    return {};
  }

  std::string CheckBuffs(GameConnection& c, GameRole& role, const CCheckPropAdd&) {
    SCheckPropAdd reply;
    reply.buffids = state_.Of(role).buffs;
    core_->Send(c, reply);
    return {};
  }

  std::string ResetHp(GameConnection& c, GameRole& role, const CBuddyHpReset&) {
    BuddiesState& s = state_.Of(role);
    SBuddyHpReset reply;
    reply.result = SBuddyHpReset::Defeat;
    std::string why;
    if (s.hpReset)
      why = "the day's reset is used";
    else if (consts_.hpItem <= 0 || consts_.hpItemNum < 1)
      why = "no item resets the hit points";
    else
      core_->TakeItems(c, role, {{consts_.hpItem, consts_.hpItemNum}}, &why);
    if (!why.empty()) {
      core_->Send(c, reply);
      return why;
    }
    s.hpReset = true;
    for (BuddyTowerInfo& t : s.tower) t.curhp = rules_.towerHp;
    core_->Changed(GameCore::Write::Now);
    reply.result = SBuddyHpReset::Success;
    core_->Send(c, reply);
    for (const BuddyTowerInfo& t : s.tower) {
      SUpdateBuddyTower update;
      update.buddyTowerInfo = t;
      core_->Send(c, update);
    }
    SHpReset reset;
    reset.hpreset = true;
    core_->Send(c, reset);
    return {};
  }

  // Why the floor cannot be fought (empty: it can).
  std::string FloorRefusal(const BuddiesState& s, std::int32_t floor) const {
    if (floor != s.floor) return "floor " + std::to_string(floor) + " is not the next one";
    if (floors_.count(floor) == 0 || rules_.towerFloors.count(floor) == 0)
      return "floor " + std::to_string(floor) + " has no battle";
    return {};
  }

  static bool LineUpStands(const BuddiesState& s) {
    std::int64_t hp = 0;
    for (const BuddyTowerInfo& t : s.tower)
      if (t.position >= 1 && t.position <= kPositions) hp += std::max(t.curhp, 0);
    return hp > 0;
  }

  std::string PreEnterTower(GameConnection& c, GameRole& role, const CPreEnterBuddyTowerBattle& m) {
    BuddiesState& s = state_.Of(role);
    if (std::string why = FloorRefusal(s, m.floor); !why.empty()) return why;
    SPreEnterBuddyTowerBattle reply;
    if (!LineUpStands(s))
      reply.result = SPreEnterBuddyTowerBattle::NoBuddy;
    else if (s.floorBuffs.count(m.floor) == 0)
      reply.result = SPreEnterBuddyTowerBattle::NoPropAdd;
    core_->Send(c, reply);
    if (reply.result != SPreEnterBuddyTowerBattle::Success) {
      core_->Log(Head(c, "PreEnterTower") + "floor " + std::to_string(m.floor) + " answered " +
                 std::to_string(reply.result));
      return {};
    }
    return Fight(c, role, m.floor);
  }

  std::string RealEnterTower(GameConnection& c, GameRole& role,
                             const CRealEnterBuddyTowerBattle& m) {
    const BuddiesState& s = state_.Of(role);
    if (std::string why = FloorRefusal(s, m.floor); !why.empty()) return why;
    if (!LineUpStands(s)) return "the line-up has no hit points";
    return Fight(c, role, m.floor);
  }

  std::string Fight(GameConnection& c, GameRole& role, std::int32_t floor) {
    const std::int32_t battleCfgId = rules_.towerFloors.at(floor);
    std::string why;
    if (!core_->StartBattle(c, role, battleCfgId, &why)) return "no battle starts: " + why;
    fights_[role.roleId] = floor;
    core_->Log(Head(c, "Fight") + "role " + std::to_string(role.roleId) + " fights floor " +
               std::to_string(floor) + " in battle " + std::to_string(battleCfgId));
    return {};
  }

  void BattleWon(GameConnection& c, GameRole& role, std::int32_t battleCfgId) {
    auto fight = fights_.find(role.roleId);
    if (fight == fights_.end() || rules_.towerFloors.at(fight->second) != battleCfgId) return;
    BuddiesState& s = state_.Of(role);
    fights_.erase(fight);
    ++s.floor;
    core_->Changed(GameCore::Write::Now);
    SBuddyTowerFloor next;
    next.floor = s.floor;
    core_->Send(c, next);
    core_->Log(Head(c, "BattleWon") + "role " + std::to_string(role.roleId) + " climbs to floor " +
               std::to_string(s.floor));
  }

  FeatureMaps maps_;
  RoleSection<BuddiesState> state_;
  BuddyRules rules_;
  BuddyConsts consts_;
  std::map<std::int32_t, cfg::BuddyCfg> buddies_;
  std::map<std::int32_t, cfg::BuddyQualityCfg> qualities_;
  std::map<std::pair<std::int32_t, std::int32_t>, cfg::BuddyStarCfg> stars_;   // (buddy, star)
  std::map<std::pair<std::int32_t, std::int32_t>, cfg::BuddyWishCfg> wishes_;  // (buddy, step)
  std::map<std::int32_t, cfg::TavernCfg> taverns_;
  std::map<std::int32_t, cfg::BuddyTowerCfg> floors_;
  std::map<std::int32_t, cfg::BuddyTowerBuffCfg> towerBuffs_;
  std::map<std::int32_t, cfg::RoleUpgradeCfg> levels_;
  std::map<std::int32_t, cfg::CombatCfg> combats_;
  std::map<std::int64_t, std::int32_t> fights_;  // role id -> the tower floor it fights
};

}  // namespace

std::unique_ptr<GameModule> MakeBuddiesModule() {
  return std::make_unique<BuddiesModule>();
}

}  // namespace tools
