// DreamModule: dream mode of the sample world (dream.msg): the dream plays on the dream map, the
// dream achievements, the dream cards and dream masters, and the role's dream points, which this
// module keeps (the purses do not).
//   the role's login   SUpdateDreamPoint; SCards, every card of tables/DreamCardCfg.json with
//                      every branch of its level rows (tables/DreamCardLevelCfg.json) at the
//                      role's level (0 at first); SZhouGongs, every master of
//                      tables/ZhouGongCfg.json at the role's level (0 at first); SDreams, a record
//                      of every play of tables/DreamPlayCfg.json that the rules give floors;
//                      SDreamAchieves, every row of tables/DreamAchieveCfg.json to claim or to
//                      reach
//   CCardLevel         SCardLevel with the branch's level afterwards: Success, the branch one
//                      level up, once the level row's cost items are taken from the bag (the
//                      core's items) and its currency is paid (dream points from this module,
//                      any other through the purses' keeper, given back when the items are
//                      short); MaxLevel without a next level row; NoItem, NoCurrency when short.
//                      A card the card table lacks, or a branch without level rows, is refused
//                      (logged, no answer) and nothing is kept of it
//   CZhougongUpLevel   SZhougongUpLevel: Success, the master one level up, once the level row's
//                      needDreamPoint are paid (SUpdateDreamPoint follows); MaxLevel without a
//                      next level row; NoDreamPoint when short
//   CStartDream        SDreams, then SStartDream Success and the dream map at its birth point
//                      (SEnterMap); the play in progress goes on where it stood, any other starts
//                      on its first floor with the rules' coins and properties, full health and
//                      the floor's spots and shop. NoOpen for a play without floors, InTeam in a
//                      team, OtherNoFinsh while another play runs, NoItem without its entry item
//   the dream map      SDreamSpots, the spots left on the floor, each time the role enters it
//   CDreamBattelOrRandom  a battle spot of the floor (tables/DreamBattleCfg.json) starts its
//                      battle through the core's battles; a random event spot
//                      (tables/DreamRandomEventCfg.json) gives its reward and its property
//                      group at once and leaves the floor (SRemoveDreamSpot)
//   a won battle       the spot leaves the floor and its reward is given
//   a lost battle      the role dies (SDreamHpPercent 0, SDreamDie); the spot stays
//   CSelectPlot        SSelectPlot for an offered branch of the plot spot
//                      (tables/DreamPlotCfg.json), its reward and property group; the spot
//                      leaves the floor. A branch named "-1" or past the list is refused (logged)
//   a reward           its tables/DropMainCfg.json row: STipDrop; the silver through the core's
//                      purses, the dream points here, the coins (SDreamCoin) and the experience
//                      of the play; each dream level reached (tables/DreamLevelCfg.json needExp)
//                      is told with SLevelChange and the rules' offer of that level: the skills
//                      when the level row triggers them, the war items when it triggers those
//   a property group   the rules' changes to the play's properties: SPropertyChange, SDreamProp
//   CSelectFresh       SSelectFresh: an offered skill learned (one level up when held), an
//                      offered war item held once more, the constants' currencyNum of coins for
//                      a coin entry, the play's freshRecoverHp of health from dream level 2; a
//                      pick of nothing offered is refused (logged). A level's item offer waits
//                      behind its skills
//   CAgainFresh        SAgainFresh Success with the level's offer again once for the constants'
//                      gold (tables/DreamConstCfg.json), NoGold when short, NoTimes after one
//   CBuyWarItem        SBuyWarItem: Success for a war item on sale, its price in dream coins paid
//                      (SDreamCoin follows); NoCurrency when short, MaxNum at its maxNum
//   CNewFloor          SNewFloor with the next floor, SDreamShopItem and SDreamSpots of its
//                      rules; refused (logged) on the last floor
//   CDreamResurgence   true: SDreamResurgence Success once the play's resurgenceItem is taken from
//                      the bag, its recoverHpPercent1 of health given back (SDreamHpPercent);
//                      NoItem without it. False: NoResurgence, and the play is lost. Refused
//                      (NoResurgence) while the role lives
//   CDreamEnd          at the floor's end spot (tables/DreamEndCfg.json): its endDropId reward,
//                      the play won (SDreamGameover), the achievements it reaches
//                      (SAddDreamAchieveCanReward), then back where the role stood
//   CLeaveDream        SLeaveDream; the play ends unwon and the role is back where it stood. With
//                      no play running a role on the dream map is taken back all the same; off
//                      it the request is refused (logged)
//   the role's login   a role on the dream map with no play running is back where it stood
//                      (FeatureMaps::ReturnAtLogin)
//   CDreamAchieveGetReward  SDreamAchieveGetReward with the achievement's dropId reward, given
//                      once; refused (logged) for one not reached or claimed already
// Which spots, shop and start each floor has, the property groups, the offers of each level and
// which achievement a play won without a death reaches are the server's own rules, which no
// client table carries: "dream.json" beside world.json. A play won reaches every other
// achievement. A play's end and the role's move off the dream map are one write of the accounts.
// A new role holds kStartPoints dream points. Its section of the stored role:
// "dream", the points, the branches' and the masters' levels, the plays and the achievements.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/DreamTables.h"
#include "config/ItemTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Fields.h"
#include "features/challenges/DreamModeMsg.h"
#include "net/DreamMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace dream::msg;

constexpr std::int32_t kStartPoints = 100;
constexpr std::int32_t kDreamPoint = 8;  // cfg.Currency.DreamPoint
constexpr std::int32_t kDreamCoin = 9;   // cfg.Currency.DreamCoin
constexpr std::int32_t kFullHp = 10000;  // hpPercent of full health
constexpr std::int32_t kHpLevel = 2;     // the dream level from which health may be picked

// One floor of a play in the rules: its spots and its shop's war items.
struct DreamFloorRule {
  std::set<std::int32_t> spots;
  std::set<std::int32_t> shop;
  static constexpr auto fields = engine::FieldList<&DreamFloorRule::spots, &DreamFloorRule::shop>{};
};

struct DreamPlayRule {
  std::int32_t coins = 0;
  std::map<std::int32_t, std::int32_t> properties;  // property type -> value at the start
  std::map<std::int32_t, DreamFloorRule> floors;    // floor -> its spots and shop
  static constexpr auto fields =
      engine::FieldList<&DreamPlayRule::coins, &DreamPlayRule::properties,
                        &DreamPlayRule::floors>{};
};

// A level's offer: skill id -> the level it brings, and war items.
struct DreamOffer {
  std::map<std::int32_t, std::int32_t> skills;
  std::vector<std::int32_t> items;
  static constexpr auto fields = engine::FieldList<&DreamOffer::skills, &DreamOffer::items>{};
};

struct DreamRules {
  std::int32_t map = 0;
  std::map<std::int32_t, DreamPlayRule> plays;
  // group -> property type -> signed change
  std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> propGroups;
  std::map<std::int32_t, DreamOffer> offers;  // dream level -> its offer
  std::set<std::int32_t> undyingAchieves;     // reached by a play won without a death
  static constexpr auto fields =
      engine::FieldList<&DreamRules::map, &DreamRules::plays, &DreamRules::propGroups,
                        &DreamRules::offers, &DreamRules::undyingAchieves>{};
};

// The play in progress beside its record: what the client is not told.
struct DreamRun {
  std::int32_t play = 0;  // 0: none runs
  std::int32_t exp = 0;
  bool died = false;
  bool refreshed = false;  // the offer of this level was bought again
  std::set<std::int32_t> spots;
  static constexpr auto fields = engine::FieldList<&DreamRun::play, &DreamRun::exp, &DreamRun::died,
                                                   &DreamRun::refreshed, &DreamRun::spots>{};
};

struct DreamState {
  std::int32_t dreamPoint = kStartPoints;
  // card cfg id * 1000 + branch id (BranchKey) -> level
  std::map<std::int64_t, std::int32_t> branches;
  std::map<std::int32_t, std::int32_t> masters;  // master cfg id -> level
  std::map<std::int32_t, DreamInfo> plays;
  DreamRun run;
  std::set<std::int32_t> reached;  // achievements reached, claimed or not
  std::set<std::int32_t> claimed;
  static constexpr auto fields =
      engine::FieldList<&DreamState::dreamPoint, &DreamState::branches, &DreamState::masters,
                        &DreamState::plays, &DreamState::run, &DreamState::reached,
                        &DreamState::claimed>{};
};

// In 64 bits: the key of any pair of table ids fits.
std::int64_t BranchKey(std::int32_t card, std::int32_t branch) {
  return std::int64_t{card} * 1000 + branch;
}

std::string Num(std::int64_t n) {
  return std::to_string(n);
}

class DreamModule final : public FeatureModule {
 public:
  DreamModule() : FeatureModule("DreamModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(dream::msg::RegisterDreamMode);
    Load();
    state_ = core.Accounts().AddSection<DreamState>(
        "dream", [] { return DreamState{}; }, [](const GameRole&, DreamState&) {});
    maps_.Install(core, "dreamReturn");
    // A role a login finds on the dream map with no play running (its leave cut short) has
    // nothing to do there: it is back where it stood.
    maps_.ReturnAtLogin([this](const GameRole& role, std::int32_t map) {
      return rules_.map != 0 && map == rules_.map && state_.Of(role).run.play == 0;
    });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.OnMapEntered([this](GameConnection& c, const GameRole& role, std::int32_t map) {
      const DreamState& s = state_.Of(role);
      if (s.run.play == 0 || map != rules_.map) return;
      SDreamSpots spots;
      spots.setSpots = s.run.spots;
      core_->Send(c, spots);
    });
    core.On<CCardLevel>([this](GameConnection& c, const CCardLevel& m) { RaiseBranch(c, m); });
    core.On<CZhougongUpLevel>(
        [this](GameConnection& c, const CZhougongUpLevel& m) { RaiseMaster(c, m); });
    On<CStartDream>("Start", [this](GameConnection& c, GameRole& r, const CStartDream& m) {
      Start(c, r, m.dreamPlayId);
    });
    OnRun<CDreamBattelOrRandom>(
        "BattleOrRandom", [this](GameConnection& c, GameRole& r, DreamInfo& p,
                                 const CDreamBattelOrRandom& m) { BattleOrRandom(c, r, p, m); });
    OnRun<CSelectPlot>("SelectPlot", [this](GameConnection& c, GameRole& r, DreamInfo& p,
                                            const CSelectPlot& m) { SelectPlot(c, r, p, m); });
    OnRun<CSelectFresh>("SelectFresh", [this](GameConnection& c, GameRole& r, DreamInfo& p,
                                              const CSelectFresh& m) { SelectFresh(c, r, p, m); });
    OnRun<CAgainFresh>("AgainFresh",
                       [this](GameConnection& c, GameRole& r, DreamInfo& p, const CAgainFresh& m) {
                         AgainFresh(c, r, p, m.freshType);
                       });
    OnRun<CBuyWarItem>("BuyWarItem",
                       [this](GameConnection& c, GameRole& r, DreamInfo& p, const CBuyWarItem& m) {
                         BuyWarItem(c, r, p, m.itemId);
                       });
    OnRun<CNewFloor>("NewFloor", [this](GameConnection& c, GameRole& r, DreamInfo& p,
                                        const CNewFloor&) { NewFloor(c, r, p); });
    OnRun<CDreamResurgence>(
        "Resurgence", [this](GameConnection& c, GameRole& r, DreamInfo& p,
                             const CDreamResurgence& m) { Resurgence(c, r, p, m.isResurgence); });
    OnRun<CDreamEnd>("End", [this](GameConnection& c, GameRole& r, DreamInfo& p,
                                   const CDreamEnd& m) { End(c, r, p, m.spotCfgId); });
    On<CLeaveDream>("Leave",
                    [this](GameConnection& c, GameRole& r, const CLeaveDream&) { Leave(c, r); });
    On<CDreamAchieveGetReward>(
        "AchieveReward", [this](GameConnection& c, GameRole& r, const CDreamAchieveGetReward& m) {
          AchieveReward(c, r, m.achieveCfgId);
        });
    core.OnBattleWon([this](GameConnection& c, GameRole& role, std::int32_t battleCfgId,
                            const std::map<std::int32_t, std::int32_t>&) {
      Finished(c, role, battleCfgId, true);
    });
    core.OnBattleLost([this](GameConnection& c, GameRole& role, std::int32_t battleCfgId) {
      Finished(c, role, battleCfgId, false);
    });
  }

 private:
  // A handler of the play in progress; a request while none runs is logged and dropped.
  template <class M, class F>
  void OnRun(const char* method, F handler) {
    On<M>(method, [this, method, handler](GameConnection& c, GameRole& role, const M& m) {
      DreamState& s = state_.Of(role);
      auto play = s.plays.find(s.run.play);
      if (s.run.play == 0 || play == s.plays.end()) {
        core_->Log(Head(c, method) + "refused: no play runs");
        return;
      }
      handler(c, role, play->second, m);
      core_->Changed(GameCore::Write::Now);
    });
  }

  void Load() {
    const fs::path world = core_->ServerOptions().worldDir;
    const fs::path dir = world / "tables";
    const content::Log log = ContentLog();
    const char* where = "DreamModule.Load";
    cards_ = content::ReadTable<cfg::DreamCardCfg>(dir / "DreamCardCfg.json", where, log);
    cardLevels_ =
        content::ReadTable<cfg::DreamCardLevelCfg>(dir / "DreamCardLevelCfg.json", where, log);
    masters_ = content::ReadTable<cfg::ZhouGongCfg>(dir / "ZhouGongCfg.json", where, log);
    masterLevels_ =
        content::ReadTable<cfg::ZhouGongLevelCfg>(dir / "ZhouGongLevelCfg.json", where, log);
    if (!fs::exists(world / "dream.json")) return;  // a world without dream plays
    rules_ = content::ReadRules<DreamRules>(world / "dream.json", where, log, "no play is open");
    playRows_ = content::ReadTable<cfg::DreamPlayCfg>(dir / "DreamPlayCfg.json", where, log);
    floorRows_ = content::ReadTable<cfg::DreamFloorCfg>(dir / "DreamFloorCfg.json", where, log);
    endRows_ = content::ReadTable<cfg::DreamEndCfg>(dir / "DreamEndCfg.json", where, log);
    levelRows_ = content::ReadTable<cfg::DreamLevelCfg>(dir / "DreamLevelCfg.json", where, log);
    itemRows_ = content::ReadTable<cfg::DreamItemCfg>(dir / "DreamItemCfg.json", where, log);
    plotRows_ = content::ReadTable<cfg::DreamPlotCfg>(dir / "DreamPlotCfg.json", where, log);
    battleRows_ = content::ReadTable<cfg::DreamBattleCfg>(dir / "DreamBattleCfg.json", where, log);
    randomRows_ =
        content::ReadTable<cfg::DreamRandomEventCfg>(dir / "DreamRandomEventCfg.json", where, log);
    achieveRows_ =
        content::ReadTable<cfg::DreamAchieveCfg>(dir / "DreamAchieveCfg.json", where, log);
    drops_ = content::ReadTable<cfg::DropMainCfg>(dir / "DropMainCfg.json", where, log);
    spotRows_ = content::ReadTable<cfg::SpotCfg>(dir / "SpotCfg.json", where, log);
    const auto consts =
        content::ReadTable<cfg::DreamConstCfg>(dir / "DreamConstCfg.json", where, log);
    if (!consts.empty()) consts_ = consts.begin()->second;
    for (auto it = rules_.plays.begin(); it != rules_.plays.end();) {
      if (playRows_.count(it->first) == 0 || it->second.floors.count(1) == 0) {
        log("[DreamModule.Load] play " + Num(it->first) +
            " has no row in DreamPlayCfg.json or no first floor; it is not open");
        it = rules_.plays.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The first level row of (card, branch, level) in file (id) order.
  const cfg::DreamCardLevelCfg* CardRow(std::int32_t card, std::int32_t branch,
                                        std::int32_t level) const {
    for (const auto& [id, row] : cardLevels_)
      if (row.cardCfgId == card && row.branchCardId == branch && row.level == level) return &row;
    return nullptr;
  }
  const cfg::ZhouGongLevelCfg* MasterRow(std::int32_t master, std::int32_t level) const {
    for (const auto& [id, row] : masterLevels_)
      if (row.zhougongCfgId == master && row.level == level) return &row;
    return nullptr;
  }

  void TellPoints(GameConnection& c, const GameRole& role) {
    SUpdateDreamPoint points;
    points.dreamPoint = state_.Of(role).dreamPoint;
    core_->Send(c, points);
  }

  // A record of every open play: the stored one, or a play not started yet.
  SDreams Plays(const DreamState& s) const {
    SDreams out;
    for (const auto& [id, rule] : rules_.plays) {
      auto kept = s.plays.find(id);
      DreamInfo info = kept != s.plays.end() ? kept->second : DreamInfo{};
      info.dreamPlayId = id;
      out.dreaminfo[id] = info;
    }
    return out;
  }

  void TellAchieves(GameConnection& c, const DreamState& s) {
    SDreamAchieves achieves;
    for (const auto& [id, row] : achieveRows_) {
      if (s.reached.count(id) == 0)
        achieves.noFinish.insert(id);
      else if (s.claimed.count(id) == 0)
        achieves.canReward.insert(id);
    }
    core_->Send(c, achieves);
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    fighting_.erase(role.roleId);
    const DreamState& s = state_.Of(role);
    if (!cards_.empty() || !masters_.empty()) {
      TellPoints(c, role);
      SCards cards;
      for (const auto& [id, row] : cardLevels_) {
        if (cards_.count(row.cardCfgId) == 0) continue;
        auto level = s.branches.find(BranchKey(row.cardCfgId, row.branchCardId));
        cards.mapCards[row.cardCfgId].mapCardInfo[row.branchCardId] =
            level == s.branches.end() ? 0 : level->second;
      }
      core_->Send(c, cards);
      SZhouGongs masters;
      for (const auto& [id, row] : masters_) {
        auto level = s.masters.find(id);
        masters.zhougonginfo[id] = level == s.masters.end() ? 0 : level->second;
      }
      core_->Send(c, masters);
    }
    if (rules_.plays.empty()) return;
    core_->Send(c, Plays(s));
    TellAchieves(c, s);
  }

  // Whether the card is one of the card table's and the branch has level rows.
  bool KnownBranch(std::int32_t card, std::int32_t branch) const {
    if (cards_.count(card) == 0) return false;
    for (const auto& [id, row] : cardLevels_)
      if (row.cardCfgId == card && row.branchCardId == branch) return true;
    return false;
  }

  void RaiseBranch(GameConnection& c, const CCardLevel& m) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) return;
    if (!KnownBranch(m.cardId, m.cardBranchId)) {
      core_->Log(Head(c, "RaiseBranch") + "refused: card " + std::to_string(m.cardId) + " branch " +
                 std::to_string(m.cardBranchId) + " is not in the card tables");
      return;
    }
    DreamState& s = state_.Of(*role);
    std::int32_t& level = s.branches[BranchKey(m.cardId, m.cardBranchId)];
    SCardLevel reply;
    reply.cardId = m.cardId;
    reply.cardBranchId = m.cardBranchId;
    reply.result = SCardLevel::MaxLevel;
    const cfg::DreamCardLevelCfg* row = CardRow(m.cardId, m.cardBranchId, level);
    std::string why = "no next level";
    if (row != nullptr && CardRow(m.cardId, m.cardBranchId, level + 1) != nullptr) {
      std::map<std::int32_t, std::int32_t> items;
      if (row->needItemId1 > 0) items[row->needItemId1] += row->needItemNum1;
      if (row->needItemId2 > 0) items[row->needItemId2] += row->needItemNum2;
      const bool points = row->currency == kDreamPoint;
      why.clear();
      // The items are asked for before the money is taken: a refusal changes nothing.
      if (points && s.dreamPoint < row->currencyNum) {
        reply.result = SCardLevel::NoCurrency;
        why = "too few dream points";
      } else if (!items.empty() && !core_->CanTakeItems(*role, items, &why)) {
        reply.result = SCardLevel::NoItem;
      } else if (!points && row->currencyNum > 0 &&
                 !core_->TakeMoney(c, *role, row->currency, row->currencyNum, &why)) {
        reply.result = SCardLevel::NoCurrency;
      } else if (!items.empty() && !core_->TakeItems(c, *role, items, &why)) {
        reply.result = SCardLevel::NoItem;
        std::string back;
        if (!points && row->currencyNum > 0)
          core_->GiveMoney(c, *role, row->currency, row->currencyNum, &back);
      } else {
        if (points) s.dreamPoint -= row->currencyNum;
        ++level;
        reply.result = SCardLevel::Success;
        if (points) TellPoints(c, *role);
      }
    }
    core_->Changed(GameCore::Write::Now);
    reply.level = level;
    core_->Send(c, reply);
    core_->Log(Head(c, "RaiseBranch") + "card " + std::to_string(m.cardId) + " branch " +
               std::to_string(m.cardBranchId) + ": result " + std::to_string(reply.result) +
               (why.empty() ? "" : " (" + why + ")") + ", level " + std::to_string(level));
  }

  void RaiseMaster(GameConnection& c, const CZhougongUpLevel& m) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) return;
    DreamState& s = state_.Of(*role);
    SZhougongUpLevel reply;
    reply.zhougongId = m.zhougongId;
    reply.result = SZhougongUpLevel::MaxLevel;
    std::int32_t level = 0;
    if (auto it = s.masters.find(m.zhougongId); it != s.masters.end()) level = it->second;
    const cfg::ZhouGongLevelCfg* row =
        masters_.count(m.zhougongId) != 0 ? MasterRow(m.zhougongId, level) : nullptr;
    if (row != nullptr && MasterRow(m.zhougongId, level + 1) != nullptr) {
      if (s.dreamPoint < row->needDreamPoint) {
        reply.result = SZhougongUpLevel::NoDreamPoint;
      } else {
        s.dreamPoint -= row->needDreamPoint;
        s.masters[m.zhougongId] = ++level;
        core_->Changed(GameCore::Write::Now);
        reply.result = SZhougongUpLevel::Success;
        TellPoints(c, *role);
      }
    }
    reply.level = level;
    core_->Send(c, reply);
    core_->Log(Head(c, "RaiseMaster") + "master " + std::to_string(m.zhougongId) + ": result " +
               std::to_string(reply.result) + ", level " + std::to_string(level));
  }

  // --- The plays -----------------------------------------------------------------------------

  std::int32_t FloorCfgId(std::int32_t play, std::int32_t floor) const {
    for (const auto& [id, row] : floorRows_)
      if (row.dreamPlayId == play && row.floor == floor) return id;
    return 0;
  }

  void Start(GameConnection& c, GameRole& role, std::int32_t playId) {
    DreamState& s = state_.Of(role);
    SStartDream reply;
    reply.dreamPlayId = playId;
    auto rule = rules_.plays.find(playId);
    std::string why;
    if (rule == rules_.plays.end()) {
      reply.result = SStartDream::NoOpen;
      why = "play " + Num(playId) + " is not open";
    } else if (core_->InTeam(role)) {
      reply.result = SStartDream::InTeam;
      why = "the role is in a team";
    } else if (s.run.play != 0 && s.run.play != playId) {
      reply.result = SStartDream::OtherNoFinsh;
      reply.noFinshDreamPlayId = s.run.play;
      why = "play " + Num(s.run.play) + " is not finished";
    } else if (const std::int32_t item = playRows_.at(playId).itemId;
               s.run.play == 0 && item > 0 && !core_->TakeItems(c, role, {{item, 1}}, &why)) {
      reply.result = SStartDream::NoItem;
    }
    if (!why.empty()) {
      core_->Send(c, reply);
      core_->Log(Head(c, "Start") + "play " + Num(playId) + " refused: " + why);
      return;
    }
    if (s.run.play == 0) {
      DreamInfo& p = s.plays[playId];
      const DreamFloorRule& first = rule->second.floors.at(1);
      p = DreamInfo{};
      p.dreamPlayId = playId;
      p.floor = 1;
      p.level = 1;
      p.dreamCoin = rule->second.coins;
      p.hpPercent = kFullHp;
      p.mapProperty = rule->second.properties;
      p.shopWarItems = first.shop;
      s.run = DreamRun{};
      s.run.play = playId;
      s.run.spots = first.spots;
    }
    core_->Changed(GameCore::Write::Now);
    const DreamInfo& p = s.plays.at(playId);
    reply.result = SStartDream::Success;
    reply.dreamFloorCfgId = FloorCfgId(playId, p.floor);
    core_->Send(c, Plays(s));
    core_->Log(Head(c, "Start") + "role " + Num(role.roleId) + " plays " + Num(playId) +
               " on floor " + Num(p.floor));
    if (core_->Places().PlaceOf(role).mapCfgId == rules_.map) {
      // Already on the dream map (a play taken up again): the floor's spots come at once.
      core_->Send(c, reply);
      SDreamSpots spots;
      spots.setSpots = s.run.spots;
      core_->Send(c, spots);
    } else if (!maps_.Enter(c, role, rules_.map, reply, &why)) {
      core_->Log(Head(c, "Start") + "the dream map is not entered: " + why);
    }
  }

  // The reward of a drop row: told with STipDrop and given.
  void Reward(GameConnection& c, GameRole& role, DreamInfo* p, std::int32_t dropId,
              const std::string& head) {
    if (dropId <= 0) return;
    auto row = drops_.find(dropId);
    if (row == drops_.end()) {
      core_->Log(head + "drop " + Num(dropId) + " is not in DropMainCfg.json");
      return;
    }
    STipDrop tip;
    tip.dropMainCfgId = dropId;
    drop::msg::DropInfo& d = tip.dropInfo;
    d.silver = std::max(row->second.silver, 0);
    d.dreamPoint = std::max(row->second.dreamPoint, 0);
    // Coins and experience belong to a play: none is given outside one.
    if (p != nullptr) {
      d.dreamCoin = std::max(row->second.dreamCoin, 0);
      d.dreamExp = std::max(row->second.dreamExp, 0);
    }
    core_->Send(c, tip);
    core_->CreditDrop(c, role, d, head);
    DreamState& s = state_.Of(role);
    if (d.dreamPoint > 0) {
      s.dreamPoint += d.dreamPoint;
      TellPoints(c, role);
    }
    if (p == nullptr) return;
    if (d.dreamCoin > 0) {
      p->dreamCoin += d.dreamCoin;
      SDreamCoin coin;
      coin.myDreamCoin = p->dreamCoin;
      core_->Send(c, coin);
    }
    s.run.exp += d.dreamExp;
    for (auto next = levelRows_.find(p->level + 1);
         next != levelRows_.end() && next->second.needExp <= s.run.exp;
         next = levelRows_.find(p->level + 1))
      LevelUp(c, *p, next->second, s.run);
  }

  void LevelUp(GameConnection& c, DreamInfo& p, const cfg::DreamLevelCfg& row, DreamRun& run) {
    p.level = row.level;
    run.refreshed = false;
    SLevelChange change;
    change.level = row.level;
    auto offer = rules_.offers.find(row.level);
    p.selectmapSkill.clear();
    p.selectitemList.clear();
    p.isSelectType = DreamSelectType::None;
    if (offer != rules_.offers.end()) {
      if (row.isTriggerSkill) change.mapSkill = p.selectmapSkill = offer->second.skills;
      if (row.isTriggerItem) change.itemList = p.selectitemList = offer->second.items;
    }
    if (row.isTriggerItem) p.isSelectType = DreamSelectType::WarItem;
    if (row.isTriggerSkill) p.isSelectType = DreamSelectType::Skill;
    core_->Send(c, change);
    core_->Log(Head(c, "LevelUp") + "dream level " + Num(row.level) + ", " +
               Num(static_cast<std::int64_t>(change.mapSkill.size())) + " skills and " +
               Num(static_cast<std::int64_t>(change.itemList.size())) + " war items offered");
  }

  void ChangeProps(GameConnection& c, DreamInfo& p, std::int32_t group) {
    auto changes = rules_.propGroups.find(group);
    if (group <= 0 || changes == rules_.propGroups.end()) return;
    SPropertyChange told;
    for (const auto& [type, change] : changes->second) {
      if (type == 0 || change == 0) continue;
      p.mapProperty[type] = std::max(p.mapProperty[type] + change, 0);
      told.mapPropChange[type] = change;
    }
    core_->Send(c, told);
    SDreamProp props;
    props.mapProperty = p.mapProperty;
    core_->Send(c, props);
  }

  void Leaves(GameConnection& c, DreamRun& run, std::int32_t spot, std::int32_t newSpot) {
    run.spots.erase(spot);
    SRemoveDreamSpot removed;
    removed.spotCfgId = spot;
    core_->Send(c, removed);
    if (newSpot > 0) {
      run.spots.insert(newSpot);
      SAddDreamSpot added;
      added.spotCfgId = newSpot;
      core_->Send(c, added);
    }
  }

  // Whether the spot stands on the floor and is of the type; a refusal is logged.
  bool OnFloor(GameConnection& c, const DreamRun& run, std::int32_t spot, std::int32_t type,
               const char* method) {
    auto row = spotRows_.find(spot);
    if (run.spots.count(spot) != 0 && row != spotRows_.end() && row->second.type == type)
      return true;
    core_->Log(Head(c, method) + "refused: spot " + Num(spot) + " of type " + Num(type) +
               " is not on the floor");
    return false;
  }

  void BattleOrRandom(GameConnection& c, GameRole& role, DreamInfo& p,
                      const CDreamBattelOrRandom& m) {
    DreamState& s = state_.Of(role);
    if (!OnFloor(c, s.run, m.spotCfgId, m.spotType, "BattleOrRandom")) return;
    if (p.hpPercent < 1) {
      core_->Log(Head(c, "BattleOrRandom") + "refused: the role is dead");
      return;
    }
    if (m.spotType == cfg::SpotType::DreamBattle) {
      auto row = battleRows_.find(m.spotCfgId);
      std::string why = row == battleRows_.end() ? "no row in DreamBattleCfg.json" : "";
      if (why.empty() && core_->StartBattle(c, role, row->second.battleId, &why)) {
        fighting_[role.roleId] = m.spotCfgId;
        core_->Log(Head(c, "BattleOrRandom") + "role " + Num(role.roleId) + " fights at spot " +
                   Num(m.spotCfgId) + " in battle " + Num(row->second.battleId));
      } else {
        core_->Log(Head(c, "BattleOrRandom") + "spot " + Num(m.spotCfgId) +
                   ": no battle starts: " + why);
      }
      return;
    }
    if (m.spotType != cfg::SpotType::DreamRandom) return;
    auto row = randomRows_.find(m.spotCfgId);
    if (row == randomRows_.end()) {
      core_->Log(Head(c, "BattleOrRandom") + "spot " + Num(m.spotCfgId) +
                 " has no row in DreamRandomEventCfg.json");
      return;
    }
    const std::string head = Head(c, "Random");
    core_->Log(head + "spot " + Num(m.spotCfgId) + " met");
    Reward(c, role, &p, row->second.dropId, head);
    ChangeProps(c, p, row->second.branchRondomPropGroup);
    Leaves(c, s.run, m.spotCfgId, row->second.newSpotCfgId);
  }

  void Finished(GameConnection& c, GameRole& role, std::int32_t battleCfgId, bool won) {
    auto fight = fighting_.find(role.roleId);
    if (fight == fighting_.end()) return;
    const std::int32_t spot = fight->second;
    auto row = battleRows_.find(spot);
    if (row == battleRows_.end() || row->second.battleId != battleCfgId) return;
    fighting_.erase(fight);
    DreamState& s = state_.Of(role);
    auto play = s.plays.find(s.run.play);
    if (s.run.play == 0 || play == s.plays.end()) return;
    DreamInfo& p = play->second;
    const std::string head = Head(c, won ? "BattleWon" : "BattleLost");
    if (won) {
      core_->Log(head + "spot " + Num(spot) + " won");
      Reward(c, role, &p, row->second.dropId, head);
      Leaves(c, s.run, spot, row->second.newSpotCfgId);
    } else {
      p.hpPercent = 0;
      SDreamHpPercent hp;
      core_->Send(c, hp);
      core_->Send(c, SDreamDie{});
      core_->Log(head + "spot " + Num(spot) + " lost: the role dies");
    }
    core_->Changed(GameCore::Write::Now);
  }

  void SelectPlot(GameConnection& c, GameRole& role, DreamInfo& p, const CSelectPlot& m) {
    DreamState& s = state_.Of(role);
    auto row = plotRows_.find(m.dreamPlotCfgId);
    const auto& branches =
        row != plotRows_.end() ? row->second.branchList : std::vector<cfg::PlotBranch>{};
    if (!OnFloor(c, s.run, m.dreamPlotCfgId, cfg::SpotType::DreamPlot, "SelectPlot")) return;
    if (m.selIndex < 0 || m.selIndex >= static_cast<std::int32_t>(branches.size()) ||
        branches[static_cast<std::size_t>(m.selIndex)].branchName == "-1") {
      core_->Log(Head(c, "SelectPlot") + "refused: plot " + Num(m.dreamPlotCfgId) +
                 " offers no branch " + Num(m.selIndex));
      return;
    }
    const cfg::PlotBranch& branch = branches[static_cast<std::size_t>(m.selIndex)];
    const std::string head = Head(c, "SelectPlot");
    core_->Log(head + "plot " + Num(m.dreamPlotCfgId) + " branch " + Num(m.selIndex) + " " +
               branch.branchName);
    core_->Send(c, SSelectPlot{});
    Reward(c, role, &p, branch.dropId, head);
    ChangeProps(c, p, branch.branchRondomPropGroup);
    Leaves(c, s.run, m.dreamPlotCfgId, branch.newSpotCfgId);
  }

  void SelectFresh(GameConnection& c, GameRole&, DreamInfo& p, const CSelectFresh& m) {
    SSelectFresh reply;
    reply.freshType = m.freshType;
    reply.removeSkillId = -1;
    std::string why;
    const bool offered = p.isSelectType != DreamSelectType::None;
    if (!offered) {
      why = "nothing is offered";
    } else if (m.freshType == DreamFreshType::Skill) {
      auto skill = p.selectmapSkill.find(m.id);
      if (p.isSelectType != DreamSelectType::Skill || skill == p.selectmapSkill.end()) {
        why = "skill " + Num(m.id) + " is not offered";
      } else {
        std::int32_t& level = p.mapSkillid2Level[m.id];
        level = std::max(level + 1, skill->second);
        reply.skillId = m.id;
        reply.skillLevel = level;
      }
    } else if (m.freshType == DreamFreshType::Item) {
      const auto& items = p.selectitemList;
      if (p.isSelectType != DreamSelectType::WarItem ||
          std::find(items.begin(), items.end(), m.id) == items.end()) {
        why = "war item " + Num(m.id) + " is not offered";
      } else {
        reply.itemId = m.id;
        reply.itemCurNum = ++p.mapItemId2Num[m.id];
      }
    } else if (m.freshType == DreamFreshType::DreamCoin) {
      p.dreamCoin += consts_.currencyNum;
      reply.dreamcoin = consts_.currencyNum;
    } else if (m.freshType == DreamFreshType::Hp && p.level >= kHpLevel) {
      const std::int32_t before = p.hpPercent;
      p.hpPercent = std::min(kFullHp, p.hpPercent + playRows_.at(p.dreamPlayId).freshRecoverHp);
      reply.Hp = p.hpPercent - before;
    } else {
      why = "choice " + Num(m.freshType) + " is not open";
    }
    if (!why.empty()) {
      core_->Log(Head(c, "SelectFresh") + "refused: " + why);
      return;
    }
    // A level's item offer waits behind its skills.
    if (p.isSelectType == DreamSelectType::Skill && !p.selectitemList.empty()) {
      p.selectmapSkill.clear();
      p.isSelectType = DreamSelectType::WarItem;
    } else {
      p.selectmapSkill.clear();
      p.selectitemList.clear();
      p.isSelectType = DreamSelectType::None;
    }
    core_->Send(c, reply);
    if (reply.dreamcoin > 0) {
      SDreamCoin coin;
      coin.myDreamCoin = p.dreamCoin;
      core_->Send(c, coin);
    }
    if (reply.Hp > 0) {
      SDreamHpPercent hp;
      hp.hpPercent = p.hpPercent;
      core_->Send(c, hp);
    }
    core_->Log(Head(c, "SelectFresh") + "kind " + Num(m.freshType) + " id " + Num(m.id) + " taken");
  }

  void AgainFresh(GameConnection& c, GameRole& role, DreamInfo& p, std::int32_t freshType) {
    DreamState& s = state_.Of(role);
    SAgainFresh reply;
    reply.freshType = freshType;
    reply.result = SAgainFresh::NoTimes;
    const bool skill = freshType == DreamFreshType::Skill;
    const bool open =
        skill ? p.isSelectType == DreamSelectType::Skill
              : freshType == DreamFreshType::Item && p.isSelectType == DreamSelectType::WarItem;
    const std::int32_t gold = skill ? consts_.skillRefreshGold : consts_.itemRefreshGold;
    std::string why;
    if (!open || s.run.refreshed) {
      why = open ? "the offer was bought again already" : "no such offer is open";
    } else if (gold > 0 && !core_->TakeGold(c, role, gold, &why)) {
      reply.result = SAgainFresh::NoGold;
    } else {
      s.run.refreshed = true;
      reply.result = SAgainFresh::Success;
      reply.freshSkillMap = p.selectmapSkill;
      reply.freshItemList = p.selectitemList;
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "AgainFresh") + "kind " + Num(freshType) + ": result " + Num(reply.result) +
               (why.empty() ? "" : " (" + why + ")"));
  }

  void BuyWarItem(GameConnection& c, GameRole&, DreamInfo& p, std::int32_t itemId) {
    SBuyWarItem reply;
    reply.itemId = itemId;
    reply.result = SBuyWarItem::NoCurrency;
    auto row = itemRows_.find(itemId);
    std::string why;
    if (p.shopWarItems.count(itemId) == 0 || row == itemRows_.end() ||
        row->second.currencyType != kDreamCoin) {
      why = "war item " + Num(itemId) + " is not on sale for dream coins";
    } else if (row->second.maxNum > 0 && p.mapItemId2Num[itemId] >= row->second.maxNum) {
      reply.result = SBuyWarItem::MaxNum;
      why = "the most are held";
    } else if (p.dreamCoin < row->second.price) {
      why = "too few dream coins";
    } else {
      p.dreamCoin -= row->second.price;
      ++p.mapItemId2Num[itemId];
      p.shopWarItems.erase(itemId);
      reply.result = SBuyWarItem::Success;
    }
    core_->Send(c, reply);
    if (reply.result == SBuyWarItem::Success) {
      SDreamCoin coin;
      coin.myDreamCoin = p.dreamCoin;
      core_->Send(c, coin);
    }
    core_->Log(Head(c, "BuyWarItem") + "war item " + Num(itemId) + ": result " + Num(reply.result) +
               (why.empty() ? "" : " (" + why + ")") + ", " + Num(p.dreamCoin) +
               " dream coins left");
  }

  void NewFloor(GameConnection& c, GameRole& role, DreamInfo& p) {
    DreamState& s = state_.Of(role);
    const auto& floors = rules_.plays.at(p.dreamPlayId).floors;
    auto next = floors.find(p.floor + 1);
    if (next == floors.end()) {
      core_->Log(Head(c, "NewFloor") + "refused: floor " + Num(p.floor) + " is the last");
      return;
    }
    p.floor = next->first;
    p.shopWarItems = next->second.shop;
    s.run.spots = next->second.spots;
    SNewFloor floor;
    floor.floor = p.floor;
    core_->Send(c, floor);
    SDreamShopItem shop;
    shop.shopWarItems = p.shopWarItems;
    core_->Send(c, shop);
    SDreamSpots spots;
    spots.setSpots = s.run.spots;
    core_->Send(c, spots);
    core_->Log(Head(c, "NewFloor") + "play " + Num(p.dreamPlayId) + " on floor " + Num(p.floor));
  }

  void Resurgence(GameConnection& c, GameRole& role, DreamInfo& p, bool revive) {
    SDreamResurgence reply;
    reply.result = SDreamResurgence::NoResurgence;
    const cfg::DreamPlayCfg& row = playRows_.at(p.dreamPlayId);
    std::string why;
    if (p.hpPercent >= 1) {
      why = "the role lives";
    } else if (!revive) {
      why = "declined";
    } else if (row.resurgenceItem > 0 &&
               !core_->TakeItems(c, role, {{row.resurgenceItem, 1}}, &why)) {
      reply.result = SDreamResurgence::NoItem;
    } else {
      DreamState& s = state_.Of(role);
      s.run.died = true;
      p.hpPercent = std::clamp(row.recoverHpPercent1, 1, kFullHp);
      reply.result = SDreamResurgence::Success;
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Resurgence") + "result " + Num(reply.result) +
               (why.empty() ? "" : " (" + why + ")"));
    if (reply.result == SDreamResurgence::Success) {
      SDreamHpPercent hp;
      hp.hpPercent = p.hpPercent;
      core_->Send(c, hp);
    } else if (!revive && p.hpPercent < 1) {
      SDreamGameover over;
      over.dreamPlayId = p.dreamPlayId;
      Over(c, role, over);
    }
  }

  void End(GameConnection& c, GameRole& role, DreamInfo& p, std::int32_t spot) {
    DreamState& s = state_.Of(role);
    auto row = endRows_.find(spot);
    if (!OnFloor(c, s.run, spot, cfg::SpotType::DreamEnd, "End")) return;
    const std::string head = Head(c, "End");
    const std::int32_t playId = p.dreamPlayId;
    core_->Log(head + "play " + Num(playId) + " won" + (s.run.died ? " after a death" : ""));
    if (row != endRows_.end()) Reward(c, role, &p, row->second.endDropId, head);
    SDreamGameover over;
    over.isVictory = true;
    over.dreamPlayId = playId;
    const bool died = s.run.died;
    Over(c, role, over);
    for (const auto& [id, achieve] : achieveRows_) {
      if (s.reached.count(id) != 0 || (died && rules_.undyingAchieves.count(id) != 0)) continue;
      s.reached.insert(id);
      SAddDreamAchieveCanReward reached;
      reached.achieveCfgId = id;
      core_->Send(c, reached);
      core_->Log(head + "achievement " + Num(id) + " reached");
    }
  }

  // The leave: the play in progress ends unwon; with none running, a role on the dream map
  // (its last leave cut short) is taken back all the same.
  void Leave(GameConnection& c, GameRole& role) {
    DreamState& s = state_.Of(role);
    auto play = s.plays.find(s.run.play);
    if (s.run.play != 0 && play != s.plays.end()) {
      core_->Log(Head(c, "Leave") + "play " + Num(play->second.dreamPlayId) + " left unwon");
      Over(c, role, SLeaveDream{});
      return;
    }
    if (rules_.map == 0 || core_->Places().PlaceOf(role).mapCfgId != rules_.map) {
      core_->Log(Head(c, "Leave") + "refused: no play runs");
      return;
    }
    core_->Log(Head(c, "Leave") + "no play runs; the role leaves the dream map");
    Over(c, role, SLeaveDream{});
  }

  // The play ends: its record starts again, the answer goes out and the role is back where it
  // stood before the dream map. The play's end and the move are one write, so no file holds the
  // role on the dream map with no play.
  void Over(GameConnection& c, GameRole& role, const Net::Message& answer) {
    DreamState& s = state_.Of(role);
    const std::int32_t playId = s.run.play;
    s.plays.erase(playId);
    s.run = DreamRun{};
    fighting_.erase(role.roleId);
    std::string why;
    if (!maps_.Leave(c, role, rules_.map, answer, &why)) {
      core_->Changed(GameCore::Write::Now);
      core_->Log(Head(c, "Over") + "the dream map is not left: " + why);
    }
  }

  void AchieveReward(GameConnection& c, GameRole& role, std::int32_t id) {
    DreamState& s = state_.Of(role);
    auto row = achieveRows_.find(id);
    if (row == achieveRows_.end() || s.reached.count(id) == 0 || s.claimed.count(id) != 0) {
      core_->Log(Head(c, "AchieveReward") + "refused: achievement " + Num(id) + " is not to claim");
      return;
    }
    s.claimed.insert(id);
    core_->Changed(GameCore::Write::Now);
    SDreamAchieveGetReward reply;
    reply.achieveCfgId = id;
    auto drop = drops_.find(row->second.dropId);
    if (drop != drops_.end()) {
      reply.dropInfo.silver = std::max(drop->second.silver, 0);
      reply.dropInfo.dreamPoint = std::max(drop->second.dreamPoint, 0);
    }
    core_->Send(c, reply);
    const std::string head = Head(c, "AchieveReward");
    core_->CreditDrop(c, role, reply.dropInfo, head);
    if (reply.dropInfo.dreamPoint > 0) {
      s.dreamPoint += reply.dropInfo.dreamPoint;
      TellPoints(c, role);
    }
    core_->Log(head + "achievement " + Num(id) + " claimed, " + Num(reply.dropInfo.dreamPoint) +
               " dream points");
  }

  RoleSection<DreamState> state_;
  FeatureMaps maps_;
  DreamRules rules_;
  cfg::DreamConstCfg consts_;
  std::map<std::int32_t, cfg::DreamCardCfg> cards_;
  std::map<std::int32_t, cfg::DreamCardLevelCfg> cardLevels_;
  std::map<std::int32_t, cfg::ZhouGongCfg> masters_;
  std::map<std::int32_t, cfg::ZhouGongLevelCfg> masterLevels_;
  std::map<std::int32_t, cfg::DreamPlayCfg> playRows_;
  std::map<std::int32_t, cfg::DreamFloorCfg> floorRows_;
  std::map<std::int32_t, cfg::DreamEndCfg> endRows_;
  std::map<std::int32_t, cfg::DreamLevelCfg> levelRows_;
  std::map<std::int32_t, cfg::DreamItemCfg> itemRows_;
  std::map<std::int32_t, cfg::DreamPlotCfg> plotRows_;
  std::map<std::int32_t, cfg::DreamBattleCfg> battleRows_;
  std::map<std::int32_t, cfg::DreamRandomEventCfg> randomRows_;
  std::map<std::int32_t, cfg::DreamAchieveCfg> achieveRows_;
  std::map<std::int32_t, cfg::DropMainCfg> drops_;
  std::map<std::int32_t, cfg::SpotCfg> spotRows_;
  std::map<std::int64_t, std::int32_t> fighting_;  // role id -> the battle spot it fights at
};

}  // namespace

std::unique_ptr<GameModule> MakeDreamModule() {
  return std::make_unique<DreamModule>();
}

}  // namespace tools
