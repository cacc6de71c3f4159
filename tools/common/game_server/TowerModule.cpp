// TowerModule: the tower of the sample world (tower.msg), climbed floor by floor, and the new
// tower (newtower.msg), climbed by attempts.
//   the role's login      STower: the week's start, the next floor, the challenges held, the
//                         floors won this week and the seconds until the next refill (0 when
//                         none runs). Nothing in a world without floors
//   CClimbTower           SClimbTower for the floor asked: Success, then the floor's battle
//                         through the core's battles; IsMost when every floor is won or the floor
//                         asked is not the next one (logged); TimesNotEnough without a challenge
//   a won battle          the floor the role last asked to climb is won: SFinishClimb Success
//                         with the next floor, and the floor's reward (its rewardId row, and on
//                         the first win ever its firstwinRewardId row) credited
//   a lost battle         that floor costs a challenge (the refill starts when none ran):
//                         SFinishClimb Fail
//   CChangeTimes          SChangeTimes CanAdd, one challenge more, once the refill time is up
//                         (within the client's minute of counting); NoAdd with the most held or
//                         before the time
//   CKeyClimbToMax        SKeyClimbToMax: once a week every floor up to the highest the role has
//                         ever won is passed at once, with the floors' rewardId rows' reward;
//                         HasGet when taken this week or when no floor is left to pass. The
//                         floors won and the reward are told whatever the result
//   CTowerWeekRank        STowerWeekRank: a page (from 0) of ten of the weekly ranking; NoPage
//                         and no entries past its end
//   CMyTowerRank          SMyTowerRank: the role's place (0 when it has won no floor this week)
// The weekly ranking is the sample roles of the rules and the role itself once it has won a floor
// this week, by floors (the most first, ties by role id). Which battle each floor is, the week's
// sample entries and nothing else are the server's own rules, which no client table carries:
// "tower.json" beside world.json (floors: floor to a tables/BattleCfg.json id whose battles.json
// entry has battleType 16; ranking: tower.msg TowerRankRoleInfo records). The floors are the rows
// of tables/TowerCfg.json that the rules give a battle. The most challenges and the refill's
// minutes are tables/Consts.json TOWER_CONST_CHALLENGECETIMES and TOWER_DURATION_CHANGETIMES. A
// reward is its drop rows' silver (the sample's rows hold nothing else), credited through the
// core's purses. Weeks start on Monday 00:00 UTC on the server's wall clock; at a role's first
// request of a new week its floors and its one-key climb start again (the highest floor ever won
// stays). The climb is alone; a team is the client's to refuse. Its section of the stored role:
// "tower".
// The new tower:
//   the role's login      SNewTower, the next floor; SNewTowerTimes, today's free attempts and
//                         those that cost an item. Nothing in a world without its floors
//   CStartTower           SStartTower for the next floor: Success, one attempt spent (a free one
//                         first, else one for a Consts NEWTOWER_COSTITEM from the bag) and
//                         SNewTowerTimes, then the floor's battle through the core's battles;
//                         HasTeam in a team, MaxFloor past the last floor or for a floor that is
//                         not the next (logged), NoItem without the item, NoTimes without attempts
//   a won battle          SNewTower with the floor after, the floor's reward (its
//                         tables/NewTowerCfg.json rewardId row) credited
//   CNewtowerRank         SNewtowerRank: the rules' entries and the role once it has won a floor,
//                         by floors won (the most first, ties by role id)
//   CMyNewtowerRank       SMyNewtowerRank: the role's place (0 before its first floor won)
// Its floors (newFloors: a NewTowerCfg floor to a BattleCfg id whose battles.json entry has
// battleType 21), the day's attempts (newFreeTimes, newCostTimes) and its ranking's sample
// entries (newRanking: newtower.msg NewtowerRankRoleInfo records) are tower.json's too. The
// attempts count per UTC day. Its section of the stored role: "newTower".
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/BossFights.h"
#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ChallengeTables.h"
#include "config/ItemTables.h"
#include "engine/Fields.h"
#include "features/challenges/NewTowerMsg.h"
#include "features/challenges/TowerMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace tower::msg;

constexpr std::int32_t kPageSize = 10;
constexpr double kWeekSeconds = 7 * 86400.0;
// 1970-01-01 was a Thursday: three days on from the Monday before it.
constexpr double kMondayOffset = 3 * 86400.0;
// The client counts the refill down by whole minutes, so it asks up to one minute early.
constexpr double kRefillSlack = 60;

struct TowerRules {
  std::map<std::int32_t, std::int32_t> floors;  // floor -> cfg.BattleCfg id
  std::vector<TowerRankRoleInfo> ranking;
  std::map<std::int32_t, std::int32_t> newFloors;  // new tower floor -> cfg.BattleCfg id
  std::int32_t newFreeTimes = 0;
  std::int32_t newCostTimes = 0;
  std::vector<newtower::msg::NewtowerRankRoleInfo> newRanking;
  static constexpr auto fields =
      engine::FieldList<&TowerRules::floors, &TowerRules::ranking, &TowerRules::newFloors,
                        &TowerRules::newFreeTimes, &TowerRules::newCostTimes,
                        &TowerRules::newRanking>{};
};

struct NewTowerState {
  std::int32_t nextFloor = 1;
  std::int64_t day = 0;  // the UTC day the attempts below were spent on
  std::int32_t freeUsed = 0;
  std::int32_t costUsed = 0;
  static constexpr auto fields =
      engine::FieldList<&NewTowerState::nextFloor, &NewTowerState::day, &NewTowerState::freeUsed,
                        &NewTowerState::costUsed>{};
};

struct TowerState {
  std::int64_t week = 0;
  std::int32_t progress = 1;
  std::int32_t winFloors = 0;
  std::int32_t challenges = -1;  // below 0: a new role's, the most
  double refillAt = 0;           // wall-clock seconds of the next refill; 0: none runs
  std::int32_t best = 0;         // the highest floor ever won
  std::set<std::int32_t> firstWins;
  bool keyClimbed = false;
  static constexpr auto fields =
      engine::FieldList<&TowerState::week, &TowerState::progress, &TowerState::winFloors,
                        &TowerState::challenges, &TowerState::refillAt, &TowerState::best,
                        &TowerState::firstWins, &TowerState::keyClimbed>{};
};

class TowerModule final : public FeatureModule {
 public:
  TowerModule() : FeatureModule("TowerModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(tower::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<TowerState>("tower", [] { return TowerState{}; });
    newState_ =
        core.Accounts().AddSection<NewTowerState>("newTower", [] { return NewTowerState{}; });
    core.Speaks(newtower::msg::Register);
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginNewTower(c, role); });
    On<newtower::msg::CStartTower>(
        "NewStart", [this](GameConnection& c, GameRole& r, const newtower::msg::CStartTower& m) {
          StartNewTower(c, r, m.nextFloor);
        });
    On<newtower::msg::CNewtowerRank>(
        "NewRank", [this](GameConnection& c, GameRole& r, const newtower::msg::CNewtowerRank&) {
          NewRank(c, r);
        });
    On<newtower::msg::CMyNewtowerRank>(
        "NewMyRank", [this](GameConnection& c, GameRole& r, const newtower::msg::CMyNewtowerRank&) {
          NewMyRank(c, r);
        });
    On<CClimbTower>("Climb", [this](GameConnection& c, GameRole& r, const CClimbTower& m) {
      Climb(c, r, m.floor);
    });
    On<CChangeTimes>("ChangeTimes", [this](GameConnection& c, GameRole& r, const CChangeTimes&) {
      ChangeTimes(c, r);
    });
    On<CKeyClimbToMax>("KeyClimb", [this](GameConnection& c, GameRole& r, const CKeyClimbToMax&) {
      KeyClimb(c, r);
    });
    On<CTowerWeekRank>("WeekRank", [this](GameConnection& c, GameRole& r, const CTowerWeekRank& m) {
      WeekRank(c, r, m.page);
    });
    On<CMyTowerRank>("MyRank",
                     [this](GameConnection& c, GameRole& r, const CMyTowerRank&) { MyRank(c, r); });
    core.OnBattleWon([this](GameConnection& c, GameRole& role, std::int32_t battleCfgId,
                            const std::map<std::int32_t, std::int32_t>&) {
      Finished(c, role, battleCfgId, true);
    });
    core.OnBattleLost([this](GameConnection& c, GameRole& role, std::int32_t battleCfgId) {
      Finished(c, role, battleCfgId, false);
    });
  }

 private:
  // Each request finds its role's week brought up to date.
  void BringUpToDate(GameConnection&, GameRole& role) override { NewWeek(role); }

  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "TowerModule.Load";
    rows_ = content::ReadTable<cfg::TowerCfg>(dir / "tables" / "TowerCfg.json", where, log);
    drops_ = content::ReadTable<cfg::DropMainCfg>(dir / "tables" / "DropMainCfg.json", where, log);
    rules_ = content::ReadRules<TowerRules>(dir / "tower.json", where, log, "no floor is fought");
    const fs::path consts = dir / "tables" / "Consts.json";
    most_ = std::max(content::ReadIntConst(consts, "TOWER_CONST_CHALLENGECETIMES", where, log), 0);
    refillSeconds_ =
        60.0 * std::max(content::ReadIntConst(consts, "TOWER_DURATION_CHANGETIMES", where, log), 0);
    // The floors climbed are 1, 2, ... as long as each has its row and its battle.
    for (std::int32_t floor = 1; rows_.count(floor) != 0 && rules_.floors.count(floor) != 0;)
      floors_ = floor++;
    for (const auto& [floor, battle] : rules_.floors)
      if (floor > floors_)
        log("[TowerModule.Load] floor " + std::to_string(floor) +
            " has no row in TowerCfg.json or a floor below it has none; it is not climbed");
    newRows_ =
        content::ReadTable<cfg::NewTowerCfg>(dir / "tables" / "NewTowerCfg.json", where, log);
    newCostItem_ = content::ReadIntConst(consts, "NEWTOWER_COSTITEM", where, log);
    for (std::int32_t floor = 1;
         newRows_.count(floor) != 0 && rules_.newFloors.count(floor) != 0;)
      newFloors_ = floor++;
  }

  std::int64_t WeekNow() const {
    return static_cast<std::int64_t>(
        std::floor((WallSeconds(*core_) + kMondayOffset) / kWeekSeconds));
  }

  // A role's state as it stands this week: a new role holds the most challenges, and a new week
  // starts the floors and the one-key climb again.
  TowerState& NewWeek(GameRole& role) {
    TowerState& s = state_.Of(role);
    bool changed = false;
    if (s.challenges < 0) {
      s.challenges = most_;
      changed = true;
    }
    if (const std::int64_t week = WeekNow(); s.week != week) {
      s.week = week;
      s.progress = 1;
      s.winFloors = 0;
      s.keyClimbed = false;
      changed = true;
    }
    if (changed) core_->Changed(GameCore::Write::Now);
    return s;
  }

  std::int32_t RefillLeft(const TowerState& s) const {
    return s.refillAt <= 0 ? 0 : SecondsUntil(s.refillAt, WallSeconds(*core_));
  }

  void LoginRole(GameConnection& c, const GameRole& stored) {
    fighting_.erase(stored.roleId);
    if (floors_ == 0) return;
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr || role->roleId != stored.roleId) return;
    const TowerState& s = NewWeek(*role);
    STower tower;
    tower.startTime = static_cast<std::int32_t>(std::clamp<double>(
        static_cast<double>(s.week) * kWeekSeconds - kMondayOffset, 0, INT32_MAX));
    tower.progress = s.progress;
    tower.leftChallengeTimes = s.challenges;
    tower.winFloors = s.winFloors;
    tower.leftTimeToChange = RefillLeft(s);
    core_->Send(c, tower);
    core_->Log(Head(c, "LoginRole") + "floor " + std::to_string(s.progress) + " of " +
               std::to_string(floors_) + ", " + std::to_string(s.challenges) + " challenges");
  }

  void Climb(GameConnection& c, GameRole& role, std::int32_t floor) {
    TowerState& s = state_.Of(role);
    SClimbTower reply;
    std::string why;
    if (s.progress > floors_) {
      reply.result = SClimbTower::IsMost;
      why = "every floor is won";
    } else if (floor != s.progress) {
      reply.result = SClimbTower::IsMost;
      why = "floor " + std::to_string(floor) + " is not the next, " + std::to_string(s.progress);
    } else if (s.challenges < 1) {
      reply.result = SClimbTower::TimesNotEnough;
      why = "no challenge is left";
    }
    if (!why.empty()) {
      core_->Send(c, reply);
      core_->Log(Head(c, "Climb") + "floor " + std::to_string(floor) + " refused: " + why);
      return;
    }
    reply.result = SClimbTower::Success;
    core_->Send(c, reply);
    const std::int32_t battleCfgId = rules_.floors.at(floor);
    if (!core_->StartBattle(c, role, battleCfgId, &why)) {
      core_->Log(Head(c, "Climb") + "floor " + std::to_string(floor) +
                 ": no battle starts: " + why);
      return;
    }
    fighting_[role.roleId] = floor;
    core_->Log(Head(c, "Climb") + "role " + std::to_string(role.roleId) + " fights floor " +
               std::to_string(floor) + " in battle " + std::to_string(battleCfgId));
  }

  // The silver of a drop row, added to the reward; a row of no table adds nothing (logged).
  void AddDrop(drop::msg::DropInfo& reward, std::int32_t dropMainCfgId, const std::string& where) {
    if (dropMainCfgId <= 0) return;
    auto row = drops_.find(dropMainCfgId);
    if (row == drops_.end()) {
      core_->Log(where + "drop " + std::to_string(dropMainCfgId) + " is not in DropMainCfg.json");
      return;
    }
    reward.silver += std::max(row->second.silver, 0);
  }

  void Finished(GameConnection& c, GameRole& role, std::int32_t battleCfgId, bool won) {
    NewFinished(c, role, battleCfgId, won);
    auto fight = fighting_.find(role.roleId);
    if (fight == fighting_.end()) return;
    const std::int32_t floor = fight->second;
    if (rules_.floors.at(floor) != battleCfgId) return;
    fighting_.erase(fight);
    TowerState& s = state_.Of(role);
    SFinishClimb finish;
    const std::string head = Head(c, won ? "BattleWon" : "BattleLost");
    if (won) {
      s.winFloors = floor;
      s.progress = floor + 1;
      s.best = std::max(s.best, floor);
      drop::msg::DropInfo reward;
      AddDrop(reward, rows_.at(floor).rewardId, head);
      if (s.firstWins.insert(floor).second) AddDrop(reward, rows_.at(floor).firstwinRewardId, head);
      core_->CreditDrop(c, role, reward, head);
      finish.result = SFinishClimb::Success;
      core_->Log(head + "role " + std::to_string(role.roleId) + " climbs to floor " +
                 std::to_string(s.progress) + ", " + std::to_string(reward.silver) + " silver");
    } else {
      s.challenges = std::max(s.challenges - 1, 0);
      if (s.refillAt <= 0) s.refillAt = WallSeconds(*core_) + refillSeconds_;
      finish.result = SFinishClimb::Fail;
      core_->Log(head + "role " + std::to_string(role.roleId) + " fails floor " +
                 std::to_string(floor) + ", " + std::to_string(s.challenges) + " challenges left");
    }
    core_->Changed(GameCore::Write::Now);
    finish.nextFloor = s.progress;
    core_->Send(c, finish);
  }

  void ChangeTimes(GameConnection& c, GameRole& role) {
    TowerState& s = state_.Of(role);
    SChangeTimes reply;
    reply.result = SChangeTimes::NoAdd;
    const double now = WallSeconds(*core_);
    std::string why;
    if (s.challenges >= most_) {
      s.refillAt = 0;
      why = "the role holds the most challenges, " + std::to_string(most_);
    } else if (s.refillAt > now + kRefillSlack) {
      why = std::to_string(RefillLeft(s)) + " s until the refill";
    } else {
      ++s.challenges;
      s.refillAt = s.challenges < most_ ? now + refillSeconds_ : 0;
      reply.result = SChangeTimes::CanAdd;
    }
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, reply);
    core_->Log(Head(c, "ChangeTimes") +
               (why.empty() ? std::to_string(s.challenges) + " challenges" : "refused: " + why));
  }

  void KeyClimb(GameConnection& c, GameRole& role) {
    TowerState& s = state_.Of(role);
    SKeyClimbToMax reply;
    reply.result = SKeyClimbToMax::HasGet;
    const std::int32_t top = std::min(s.best, floors_);
    std::string why;
    if (s.keyClimbed)
      why = "the one-key climb is taken this week";
    else if (top <= s.winFloors)
      why = "no floor won before is left to pass";
    if (why.empty()) {
      const std::string head = Head(c, "KeyClimb");
      for (std::int32_t floor = s.winFloors + 1; floor <= top; ++floor)
        AddDrop(reply.dropInfo, rows_.at(floor).rewardId, head);
      s.winFloors = top;
      s.progress = top + 1;
      s.keyClimbed = true;
      core_->Changed(GameCore::Write::Now);
      core_->CreditDrop(c, role, reply.dropInfo, head);
      reply.result = SKeyClimbToMax::Success;
    }
    reply.winFloors = s.winFloors;
    core_->Send(c, reply);
    core_->Log(Head(c, "KeyClimb") + (why.empty()
                                          ? "passed to floor " + std::to_string(top) + ", " +
                                                std::to_string(reply.dropInfo.silver) + " silver"
                                          : "refused: " + why));
  }

  // The week's ranking: the rules' entries and the role once it has won a floor this week.
  std::vector<TowerRankRoleInfo> Ranking(const GameRole& role) const {
    std::vector<TowerRankRoleInfo> out;
    for (const TowerRankRoleInfo& entry : rules_.ranking)
      if (entry.otherRoleInfo.roleId != role.roleId) out.push_back(entry);
    if (const TowerState& s = state_.Of(role); s.winFloors > 0) {
      const role::msg::RoleInfo info = core_->RoleInfos().InfoOf(role);
      TowerRankRoleInfo own;
      own.otherRoleInfo.roleId = role.roleId;
      own.otherRoleInfo.roleName = role.name;
      own.otherRoleInfo.roleNamePinYin = role.pinyin;
      own.otherRoleInfo.level = info.level;
      own.otherRoleInfo.roleCfgId = role.roleCfgId;
      own.otherRoleInfo.menPai = info.menPai;
      own.otherRoleInfo.online = true;
      own.otherRoleInfo.combat = info.combat;
      own.floors = s.winFloors;
      out.push_back(own);
    }
    std::sort(out.begin(), out.end(), [](const TowerRankRoleInfo& a, const TowerRankRoleInfo& b) {
      return std::tie(b.floors, a.otherRoleInfo.roleId) <
             std::tie(a.floors, b.otherRoleInfo.roleId);
    });
    return out;
  }

  void WeekRank(GameConnection& c, const GameRole& role, std::int32_t page) {
    const std::vector<TowerRankRoleInfo> ranking = Ranking(role);
    STowerWeekRank reply;
    const std::int64_t first = std::int64_t{page} * kPageSize;
    if (page < 0 || first >= static_cast<std::int64_t>(ranking.size())) {
      reply.result = STowerWeekRank::NoPage;
    } else {
      const auto from = ranking.begin() + first;
      reply.listTowerRankRoleInfo.assign(
          from, from + std::min<std::int64_t>(kPageSize, ranking.end() - from));
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "WeekRank") + "page " + std::to_string(page) + ": " +
               std::to_string(reply.listTowerRankRoleInfo.size()) + " of " +
               std::to_string(ranking.size()));
  }

  void MyRank(GameConnection& c, const GameRole& role) {
    const std::vector<TowerRankRoleInfo> ranking = Ranking(role);
    SMyTowerRank reply;
    for (std::size_t i = 0; i < ranking.size(); ++i)
      if (ranking[i].otherRoleInfo.roleId == role.roleId)
        reply.rank = static_cast<std::int32_t>(i + 1);
    core_->Send(c, reply);
    core_->Log(Head(c, "MyRank") + "place " + std::to_string(reply.rank));
  }

  // --- The new tower -------------------------------------------------------------------------

  // The role's new tower state, its attempts counted again on a new UTC day.
  NewTowerState& NewDay(GameRole& role) {
    NewTowerState& s = newState_.Of(role);
    const std::int64_t day = static_cast<std::int64_t>(std::floor(WallSeconds(*core_) / 86400.0));
    if (s.day != day) {
      s.day = day;
      s.freeUsed = s.costUsed = 0;
      core_->Changed(GameCore::Write::Now);
    }
    return s;
  }

  void TellNewTimes(GameConnection& c, const NewTowerState& s) {
    newtower::msg::SNewTowerTimes times;
    times.freeTimes = std::max(rules_.newFreeTimes - s.freeUsed, 0);
    times.costTimes = std::max(rules_.newCostTimes - s.costUsed, 0);
    core_->Send(c, times);
  }

  void LoginNewTower(GameConnection& c, const GameRole& stored) {
    newFighting_.erase(stored.roleId);
    if (newFloors_ == 0) return;
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr || role->roleId != stored.roleId) return;
    const NewTowerState& s = NewDay(*role);
    newtower::msg::SNewTower next;
    next.nextFloor = s.nextFloor;
    core_->Send(c, next);
    TellNewTimes(c, s);
  }

  void StartNewTower(GameConnection& c, GameRole& role, std::int32_t floor) {
    using newtower::msg::SStartTower;
    NewTowerState& s = NewDay(role);
    SStartTower reply;
    std::string why;
    bool free = false;
    if (newFloors_ == 0 || s.nextFloor > newFloors_) {
      reply.result = SStartTower::MaxFloor;
      why = "no floor is left";
    } else if (floor != s.nextFloor) {
      reply.result = SStartTower::MaxFloor;
      why = "floor " + std::to_string(floor) + " is not the next, " + std::to_string(s.nextFloor);
    } else if (core_->InTeam(role)) {
      reply.result = SStartTower::HasTeam;
      why = "the role is in a team";
    } else if (s.freeUsed < rules_.newFreeTimes) {
      free = true;
    } else if (s.costUsed >= rules_.newCostTimes) {
      reply.result = SStartTower::NoTimes;
      why = "no attempt is left today";
    } else if (newCostItem_ <= 0 || !core_->TakeItems(c, role, {{newCostItem_, 1}}, &why)) {
      reply.result = SStartTower::NoItem;
      if (why.empty()) why = "no item is set for an attempt";
    }
    if (!why.empty()) {
      core_->Send(c, reply);
      core_->Log(Head(c, "NewStart") + "floor " + std::to_string(floor) + " refused: " + why);
      return;
    }
    ++(free ? s.freeUsed : s.costUsed);
    core_->Changed(GameCore::Write::Now);
    reply.result = SStartTower::Success;
    core_->Send(c, reply);
    TellNewTimes(c, s);
    const std::int32_t battleCfgId = rules_.newFloors.at(floor);
    if (!core_->StartBattle(c, role, battleCfgId, &why)) {
      core_->Log(Head(c, "NewStart") + "floor " + std::to_string(floor) +
                 ": no battle starts: " + why);
      return;
    }
    newFighting_[role.roleId] = floor;
    core_->Log(Head(c, "NewStart") + "role " + std::to_string(role.roleId) + " fights floor " +
               std::to_string(floor) + " in battle " + std::to_string(battleCfgId) + " with " +
               (free ? "a free attempt" : "the item"));
  }

  void NewFinished(GameConnection& c, GameRole& role, std::int32_t battleCfgId, bool won) {
    auto fight = newFighting_.find(role.roleId);
    if (fight == newFighting_.end()) return;
    const std::int32_t floor = fight->second;
    if (rules_.newFloors.at(floor) != battleCfgId) return;
    newFighting_.erase(fight);
    const std::string head = Head(c, won ? "NewBattleWon" : "NewBattleLost");
    if (!won) {
      core_->Log(head + "role " + std::to_string(role.roleId) + " fails floor " +
                 std::to_string(floor));
      return;
    }
    NewTowerState& s = newState_.Of(role);
    s.nextFloor = floor + 1;
    core_->Changed(GameCore::Write::Now);
    drop::msg::DropInfo reward;
    AddDrop(reward, newRows_.at(floor).rewardId, head);
    core_->CreditDrop(c, role, reward, head);
    newtower::msg::SNewTower next;
    next.nextFloor = s.nextFloor;
    core_->Send(c, next);
    core_->Log(head + "role " + std::to_string(role.roleId) + " climbs to floor " +
               std::to_string(s.nextFloor) + ", " + std::to_string(reward.silver) + " silver");
  }

  // The floor ranking: the rules' entries and the role once it has won a floor.
  std::vector<newtower::msg::NewtowerRankRoleInfo> NewRanking(const GameRole& role) const {
    std::vector<newtower::msg::NewtowerRankRoleInfo> out;
    for (const auto& entry : rules_.newRanking)
      if (entry.roleId != role.roleId) out.push_back(entry);
    if (const std::int32_t won = newState_.Of(role).nextFloor - 1; won > 0) {
      const role::msg::RoleInfo info = core_->RoleInfos().InfoOf(role);
      newtower::msg::NewtowerRankRoleInfo own;
      own.roleId = role.roleId;
      own.roleName = role.name;
      own.roleNamePinYin = role.pinyin;
      own.level = info.level;
      own.menPai = info.menPai;
      own.floor = won;
      out.push_back(own);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
      return std::tie(b.floor, a.roleId) < std::tie(a.floor, b.roleId);
    });
    return out;
  }

  void NewRank(GameConnection& c, const GameRole& role) {
    newtower::msg::SNewtowerRank reply;
    reply.listNewtowerRankRoleInfo = NewRanking(role);
    core_->Send(c, reply);
    core_->Log(Head(c, "NewRank") + std::to_string(reply.listNewtowerRankRoleInfo.size()) +
               " entries");
  }

  void NewMyRank(GameConnection& c, const GameRole& role) {
    const auto ranking = NewRanking(role);
    newtower::msg::SMyNewtowerRank reply;
    for (std::size_t i = 0; i < ranking.size(); ++i)
      if (ranking[i].roleId == role.roleId) reply.rank = static_cast<std::int32_t>(i + 1);
    core_->Send(c, reply);
    core_->Log(Head(c, "NewMyRank") + "place " + std::to_string(reply.rank));
  }

  RoleSection<TowerState> state_;
  RoleSection<NewTowerState> newState_;
  std::map<std::int32_t, cfg::NewTowerCfg> newRows_;
  std::int32_t newFloors_ = 0;  // the new tower's floors: 1 to this
  std::int32_t newCostItem_ = 0;
  std::map<std::int64_t, std::int32_t> newFighting_;  // role id -> the new tower floor fought
  TowerRules rules_;
  std::map<std::int32_t, cfg::TowerCfg> rows_;
  std::map<std::int32_t, cfg::DropMainCfg> drops_;
  std::int32_t floors_ = 0;  // the floors climbed: 1 to this
  std::int32_t most_ = 0;
  double refillSeconds_ = 0;
  std::map<std::int64_t, std::int32_t> fighting_;  // role id -> the floor its battle is
};

}  // namespace

std::unique_ptr<GameModule> MakeTowerModule() {
  return std::make_unique<TowerModule>();
}

}  // namespace tools
