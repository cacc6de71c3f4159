// BattleModule: the battles of the sample's battle spots (spot.msg's battle request and the
// battle.msg family), one scripted battle per role at a time.
//   CStartSpotBattle     SStartSpotBattle (result 0), then SBattleInfo: the role on white seat
//                        1 with its tricks, the battle's monsters on the black seats; a spot that
//                        is no battle spot of the role's map, a battle the rules do not know or a
//                        second battle while one of the role's runs (on any connection) are
//                        refused (see kSpotBattleRefused)
//   CEnterBattle         SStartBattle
//   CIntroFinished       SStartOpening
//   COpeningFinished     SRound(1), SStartSelectTrick
//   CCastTrick           SCastTrick; the role's trick (SCastTrickStart, SHpChanged of the
//                        target with hit 1, SDie when it falls, SCastTrickEnd); then each living
//                        monster's first trick against the role, likewise; SRoundBalanceStart,
//                        SRoundBalanceEnd. A cast of a trick that is not the role's, or at a seat
//                        that is neither 0 (the client leaves the target to the server) nor a
//                        black seat of the battle, is refused: logged, and the choosing turn is
//                        opened again (SStartSelectTrick), which the client takes as a new turn
//   CPlayFinished        the next round (SRound, SStartSelectTrick), or SBattleResult once a side
//                        has fallen or the round limit is played
//   CBroadBattleFinished the battle is forgotten
// The module also keeps the core's battles (GameBattles): another module starts a battle by its
// BattleCfg id (an NPC's battle dialogue), with the same rules and the same steps from
// SBattleInfo on.
// A won battle is told to the other modules after its SBattleResult (GameCore::BattleWon, with
// the monsters that fell: a task that counts kills hears them there), and so is a lost one
// (GameCore::BattleLost: a tower floor lost costs a challenge); one the client leaves before its
// end is told as left (GameCore::BattleLeft: a road waiting on it goes on at once).
// Each step answers only in its place: a message that comes out of turn, or with no battle
// running on the connection, is logged and ignored, and so is a CPlayFinished for a round that
// is not the one played.
//
// What a battle is comes from two places. The client's tables (tables/SpotCfg.json,
// BattleCfg.json, MonsterCfg.json, TrickCfg.json): the spot's battle (which has its BattleCfg
// row), the monsters' names and figures (each figure is its coefficients' quadratic at the
// monster's level), the tricks' attack kinds and use counts. And the server's own rules, which no
// client table carries ("battles.json" beside world.json): the role's figures in battle, the tricks
// of each school (school 0: every school without a list of its own), and per battle its monsters
// with their levels and tricks, its round limit, the experience and silver it rewards and the
// kind of battle the client is told (battleType, a battle.msg BattleType; a task's when unset).
// A trick of limited use (canUseTimes above 0) is cast that many times; a cast of one the role has
// used up (the client offers it all the same) is made with its first trick instead; a cast at a
// black seat whose monster has fallen strikes the first standing one. A blow takes the attacker's
// attack less half the target's defence, at least 1: magic attack and defence for a trick of
// atkType 1, physical ones for any other. The role's side wins when every monster has fallen;
// otherwise the monsters' side wins, on the round limit when that ended the battle. The reward
// told in the result is credited after it: its silver and experience through the core's purses
// and levels (the role module, which tells the client the amounts held and the level), its items
// (per battle too) into the role's bag through the core's bags (the items module), which tells the
// client their new counts. Modules have no clock: a choosing turn
// whose time runs out on the client without a cast is not played for the role, the battle waits for
// the cast. The module keeps no section of the stored role: a battle lives with its connection and
// ends with a role's login on it, or with a login of its role on another connection (the client
// that lost its connection comes back without the battle; the module hears of no closed
// connection, so only the login frees the role).
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/BattleTables.h"
#include "config/MapTables.h"
#include "engine/Fields.h"
#include "engine/FileSystem.h"
#include "features/battle/BattleMsg.h"
#include "features/world/SpotMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace battle::msg;
using spot::msg::CStartSpotBattle;
using spot::msg::SStartSpotBattle;

// The client counts a spot's battle request answered on any result and speaks a refusal only
// for the team codes, which do not apply: every refusal is sent as this silent one.
constexpr std::int32_t kSpotBattleRefused = SStartSpotBattle::InBattle;
// cfg.SpotType Battle.
constexpr std::int32_t kBattleSpot = 1;
// A trick of this atkType strikes with magic.
constexpr std::int32_t kMagicAttack = 1;
// drop.msg.TotalDropInfo's part of the plain reward.
constexpr std::int32_t kGeneralDrop = 1;
// cfg.DropType Item: a reward's detail that is an item.
constexpr std::int32_t kItemDrop = 0;
// Monsters' fighter ids lie far above every role id.
constexpr std::int64_t kMonsterIdBase = std::int64_t{1} << 40;
constexpr int kSeats = 4;

// --- The server's battle rules (battles.json) --------------------------------------------------

struct RuleMonster {
  std::int32_t monsterCfgId = 0;
  std::int32_t level = 1;
  std::vector<std::int32_t> tricks;
  static constexpr auto fields =
      engine::FieldList<&RuleMonster::monsterCfgId, &RuleMonster::level, &RuleMonster::tricks>{};
};

struct RuleBattle {
  std::vector<RuleMonster> monsters;  // black seats 1.. in list order
  std::int32_t maxRound = 5;
  std::int32_t exp = 0;
  std::int32_t silver = 0;
  std::map<std::int32_t, std::int32_t> items;  // item config id -> count
  std::int32_t battleType = BattleType::Task;  // what SBattleInfo tells the client it is
  static constexpr auto fields =
      engine::FieldList<&RuleBattle::monsters, &RuleBattle::maxRound, &RuleBattle::exp,
                        &RuleBattle::silver, &RuleBattle::items, &RuleBattle::battleType>{};
};

struct RuleFigures {
  std::int32_t hp = 100;
  std::int32_t atkP = 10;
  std::int32_t atkM = 10;
  std::int32_t defP = 0;
  std::int32_t defM = 0;
  static constexpr auto fields =
      engine::FieldList<&RuleFigures::hp, &RuleFigures::atkP, &RuleFigures::atkM,
                        &RuleFigures::defP, &RuleFigures::defM>{};
};

struct BattleRules {
  RuleFigures player;
  std::map<std::int32_t, std::vector<std::int32_t>> schoolTricks;  // menPai -> tricks
  std::map<std::int32_t, RuleBattle> battles;                      // battleCfgId -> rule
  static constexpr auto fields =
      engine::FieldList<&BattleRules::player, &BattleRules::schoolTricks, &BattleRules::battles>{};
};

// --- Reading the content -----------------------------------------------------------------------

using Log = std::function<void(const std::string&)>;

std::int32_t Figure(const cfg::QuadraticCoef& c, std::int32_t level, std::int32_t least) {
  const double l = level;
  const double v = std::round(c.coef2 * l * l + c.coef1 * l + c.coef0);
  if (!std::isfinite(v)) return least;
  return static_cast<std::int32_t>(
      std::clamp(v, static_cast<double>(least),
                 static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// --- One running battle ------------------------------------------------------------------------

enum class Step { Entering, Intro, Opening, Choosing, Playing, Over };

const char* StepName(Step s) {
  switch (s) {
    case Step::Entering:
      return "waiting for the scene";
    case Step::Intro:
      return "playing the introduction";
    case Step::Opening:
      return "playing the opening";
    case Step::Choosing:
      return "waiting for the role's trick";
    case Step::Playing:
      return "playing a round";
    case Step::Over:
      return "over";
  }
  return "?";
}

struct Battle {
  std::int32_t battleId = 0;
  std::int32_t battleCfgId = 0;
  std::int32_t battleType = BattleType::Task;
  std::int32_t round = 0;
  std::int32_t maxRound = 1;
  Step step = Step::Entering;
  std::vector<FighterInfo> fighters;              // the role first, then the monsters by seat
  std::map<std::int32_t, std::int32_t> usesLeft;  // the role's tricks of limited use
  drop::msg::DropInfo reward;
  std::map<std::int32_t, std::int32_t> rewardItems;  // also told in the reward's details

  FighterInfo& Role() { return fighters.front(); }
  std::int64_t RoleId() const { return fighters.front().fighterId; }
  bool BlackStanding() const {
    return std::any_of(fighters.begin() + 1, fighters.end(),
                       [](const FighterInfo& f) { return !f.dead; });
  }
  bool HasBlackSeat(std::int32_t seat) const {
    return std::any_of(fighters.begin() + 1, fighters.end(),
                       [seat](const FighterInfo& f) { return f.seat == seat; });
  }
  FighterInfo* Black(std::int32_t seat) {
    for (std::size_t i = 1; i < fighters.size(); ++i)
      if (fighters[i].seat == seat && !fighters[i].dead) return &fighters[i];
    return nullptr;
  }
};

class BattleModule final : public FeatureModule, public GameBattles {
 public:
  BattleModule() : FeatureModule("BattleModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.KeepsBattles(*this);
    core.Speaks(spot::msg::Register);
    core.Speaks(battle::msg::Register);
    Load();
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) {
      std::erase_if(battles_, [&](const auto& entry) {
        return entry.first == c.id || entry.second.RoleId() == role.roleId;
      });
    });
    core.On<CStartSpotBattle>(
        [this](GameConnection& c, const CStartSpotBattle& m) { StartSpotBattle(c, m.spotCfgId); });
    core.On<CEnterBattle>([this](GameConnection& c, const CEnterBattle&) {
      if (Battle* b = At(c, Step::Entering, "CEnterBattle")) {
        b->step = Step::Intro;
        core_->Send(c, SStartBattle{});
      }
    });
    core.On<CIntroFinished>([this](GameConnection& c, const CIntroFinished&) {
      if (Battle* b = At(c, Step::Intro, "CIntroFinished")) {
        b->step = Step::Opening;
        core_->Send(c, SStartOpening{});
      }
    });
    core.On<COpeningFinished>([this](GameConnection& c, const COpeningFinished&) {
      if (Battle* b = At(c, Step::Opening, "COpeningFinished")) NextRound(c, *b);
    });
    core.On<CCastTrick>([this](GameConnection& c, const CCastTrick& m) {
      if (Battle* b = At(c, Step::Choosing, "CCastTrick")) PlayRound(c, *b, m);
    });
    core.On<CPlayFinished>(
        [this](GameConnection& c, const CPlayFinished& m) { PlayFinished(c, m); });
    core.On<CBroadBattleFinished>(
        [this](GameConnection& c, const CBroadBattleFinished& m) { BroadFinished(c, m.battleId); });
  }

  void ConnectionClosed(const GameConnection& c) override { battles_.erase(c.id); }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const Log log = [this](const std::string& line) { core_->Log(line); };
    spots_ =
        content::ReadTable<cfg::SpotCfg>(dir / "tables" / "SpotCfg.json", "BattleModule.Load", log);
    battleCfgs_ = content::ReadTable<cfg::BattleCfg>(dir / "tables" / "BattleCfg.json",
                                                     "BattleModule.Load", log);
    monsters_ = content::ReadTable<cfg::MonsterCfg>(dir / "tables" / "MonsterCfg.json",
                                                    "BattleModule.Load", log);
    tricks_ = content::ReadTable<cfg::TrickCfg>(dir / "tables" / "TrickCfg.json",
                                                "BattleModule.Load", log);
    if (auto json = content::ReadJson(dir / "battles.json", "BattleModule.Load", log)) {
      try {
        declared::ReadFields(*json, rules_, "battles.json");
      } catch (const std::exception& e) {
        rules_ = {};
        log(std::string("[BattleModule.Load] ") + e.what() + "; no battle is known");
      }
    }
  }

  // The connection's battle when it is at that step; else a line and none.
  Battle* At(GameConnection& c, Step step, const char* what) {
    auto it = battles_.find(c.id);
    if (it == battles_.end()) {
      core_->Log(Head(c, "At") + what + " with no battle running; ignored");
      return nullptr;
    }
    if (it->second.step != step) {
      core_->Log(Head(c, "At") + what + " while the battle is " + StepName(it->second.step) +
                 "; ignored");
      return nullptr;
    }
    return &it->second;
  }

  void StartSpotBattle(GameConnection& c, std::int32_t spotCfgId) {
    SStartSpotBattle reply;
    reply.spotCfgId = spotCfgId;
    reply.result = kSpotBattleRefused;
    std::string why;
    std::optional<Battle> battle;
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr)
      why = "no role logged in";
    else if (Free(c, *role, &why))
      battle = MakeSpotBattle(*role, spotCfgId, &why);
    if (!battle) {
      core_->Log(Head(c, "StartSpotBattle") + "spot " + std::to_string(spotCfgId) +
                 " refused: " + why);
      core_->Send(c, reply);
      return;
    }
    reply.result = SStartSpotBattle::Success;
    core_->Send(c, reply);
    std::ostringstream line;
    line << Head(c, "StartSpotBattle") << "spot " << spotCfgId << " starts battle "
         << battle->battleId << " (battle " << battle->battleCfgId << ") for role " << role->roleId
         << " against " << battle->fighters.size() - 1 << " monsters";
    core_->Log(line.str());
    Begin(c, std::move(*battle));
  }

  // GameBattles: a battle another module starts (an NPC's battle dialogue).
  bool Start(GameConnection& c, const GameRole& role, std::int32_t battleCfgId,
             std::string* why) override {
    if (!Free(c, role, why)) return false;
    std::optional<Battle> battle = MakeBattle(role, battleCfgId, why);
    if (!battle) return false;
    std::ostringstream line;
    line << Head(c, "Start") << "battle " << battle->battleId << " (battle " << battle->battleCfgId
         << ") for role " << role.roleId << " against " << battle->fighters.size() - 1
         << " monsters";
    core_->Log(line.str());
    Begin(c, std::move(*battle));
    return true;
  }

  // Whether a battle may start for the role on the connection: none runs there, and none of the
  // role's on another.
  bool Free(const GameConnection& c, const GameRole& role, std::string* why) const {
    for (const auto& [connection, battle] : battles_) {
      if (connection == c.id) {
        *why = "a battle is running";
        return false;
      }
      if (battle.RoleId() == role.roleId) {
        *why = "role " + std::to_string(role.roleId) + " is in battle " +
               std::to_string(battle.battleId) + " on connection " + std::to_string(connection);
        return false;
      }
    }
    return true;
  }

  // Sends the battle's SBattleInfo and keeps it as the connection's battle.
  void Begin(GameConnection& c, Battle battle) {
    SBattleInfo info;
    info.battleId = battle.battleId;
    info.battleCfgId = battle.battleCfgId;
    info.battleType = battle.battleType;
    info.setFighterInfo = battle.fighters;
    for (std::int32_t trick : battle.Role().listTrickCfgId) {
      const std::int32_t uses = std::max(tricks_.at(trick).canUseTimes, 0);
      info.mapLeftTrickTimes[trick] = uses;
      if (uses > 0) battle.usesLeft[trick] = uses;
    }
    battles_[c.id] = std::move(battle);
    core_->Send(c, info);
  }

  std::optional<Battle> MakeSpotBattle(const GameRole& role, std::int32_t spotCfgId,
                                       std::string* why) {
    auto spot = spots_.find(spotCfgId);
    if (spot == spots_.end() || spot->second.type != kBattleSpot || spot->second.battleCfgId < 1) {
      *why = "no battle spot";
      return std::nullopt;
    }
    if (core_->Places().PlaceOf(role).mapCfgId != spot->second.mapCfgId) {
      *why = "the role is not on the spot's map " + std::to_string(spot->second.mapCfgId);
      return std::nullopt;
    }
    return MakeBattle(role, spot->second.battleCfgId, why);
  }

  std::optional<Battle> MakeBattle(const GameRole& role, std::int32_t battleCfgId,
                                   std::string* why) {
    auto rule = rules_.battles.find(battleCfgId);
    if (battleCfgs_.count(battleCfgId) == 0 || rule == rules_.battles.end()) {
      *why = "battle " + std::to_string(battleCfgId) + " is not in the tables and the rules";
      return std::nullopt;
    }
    Battle b;
    b.battleId = nextBattleId_;
    b.battleCfgId = battleCfgId;
    b.battleType = rule->second.battleType;
    b.maxRound = std::max(rule->second.maxRound, 1);
    b.reward.exp = std::max(rule->second.exp, 0);
    b.reward.silver = std::max(rule->second.silver, 0);
    for (const auto& [itemCfgId, num] : rule->second.items) {
      if (num < 1) continue;
      b.rewardItems[itemCfgId] = num;
      drop::msg::DropDetailInfo detail;
      detail.dropType = kItemDrop;
      detail.id = itemCfgId;
      detail.num = num;
      b.reward.setDropDetailInfo.push_back(detail);
    }

    const role::msg::RoleInfo values = core_->RoleInfos().InfoOf(role);
    FighterInfo self;
    self.fighterId = role.roleId;
    self.cfgId = role.roleCfgId;
    self.name = role.name;
    self.pinyin = role.pinyin;
    self.type = FighterInfo::Player;
    self.menpai = values.menPai;
    self.side = FighterInfo::White;
    self.seat = 1;
    SetFigures(self, rules_.player.hp, rules_.player.atkP, rules_.player.atkM, rules_.player.defP,
               rules_.player.defM);
    self.online = true;
    self.listTrickCfgId = KnownTricks(SchoolTricks(values.menPai));
    self.listTrickLevel.assign(self.listTrickCfgId.size(), 1);
    self.roleType = role.roleType;
    if (self.listTrickCfgId.empty()) {
      *why = "the role's school " + std::to_string(values.menPai) + " has no trick";
      return std::nullopt;
    }
    b.fighters.push_back(self);

    for (const RuleMonster& m : rule->second.monsters) {
      auto row = monsters_.find(m.monsterCfgId);
      if (row == monsters_.end() || static_cast<int>(b.fighters.size()) > kSeats) {
        core_->Log("[BattleModule.MakeBattle] battle " + std::to_string(battleCfgId) +
                   ": monster " + std::to_string(m.monsterCfgId) +
                   (row == monsters_.end() ? " is not in the table" : " has no seat left") +
                   "; left out");
        continue;
      }
      const cfg::MonsterCfg& cfg = row->second;
      FighterInfo f;
      f.seat = static_cast<std::int32_t>(b.fighters.size());
      f.fighterId = kMonsterIdBase + std::int64_t{b.battleId} * 8 + f.seat;
      f.cfgId = cfg.id;
      f.name = cfg.name;
      f.pinyin = cfg.pinyin;
      f.type = FighterInfo::Monster;
      f.menpai = cfg.menPai;
      f.side = FighterInfo::Black;
      SetFigures(f, Figure(cfg.hpCoef, m.level, 1), Figure(cfg.physicalAtkCoef, m.level, 0),
                 Figure(cfg.magicAtkCoef, m.level, 0), Figure(cfg.PhysicalDefCoef, m.level, 0),
                 Figure(cfg.magicDefCoef, m.level, 0));
      f.online = true;
      f.listTrickCfgId = KnownTricks(m.tricks);
      f.listTrickLevel.assign(f.listTrickCfgId.size(), 1);
      b.fighters.push_back(f);
    }
    if (b.fighters.size() < 2) {
      *why = "battle " + std::to_string(battleCfgId) + " has no monster";
      return std::nullopt;
    }
    ++nextBattleId_;
    return b;
  }

  static void SetFigures(FighterInfo& f, std::int32_t hp, std::int32_t atkP, std::int32_t atkM,
                         std::int32_t defP, std::int32_t defM) {
    f.initHp = f.hp = std::max(hp, 1);
    f.initAtkP = f.atkP = atkP;
    f.initAtkM = f.atkM = atkM;
    f.initDefP = f.defP = defP;
    f.initDefM = f.defM = defM;
  }

  const std::vector<std::int32_t>& SchoolTricks(std::int32_t menPai) const {
    static const std::vector<std::int32_t> none;
    auto own = rules_.schoolTricks.find(menPai);
    if (own != rules_.schoolTricks.end()) return own->second;
    auto any = rules_.schoolTricks.find(0);
    return any != rules_.schoolTricks.end() ? any->second : none;
  }

  // The tricks of a list that the trick table has, in list order.
  std::vector<std::int32_t> KnownTricks(const std::vector<std::int32_t>& list) const {
    std::vector<std::int32_t> known;
    for (std::int32_t trick : list) {
      if (tricks_.count(trick) != 0 && std::find(known.begin(), known.end(), trick) == known.end())
        known.push_back(trick);
      else
        core_->Log("[BattleModule.KnownTricks] trick " + std::to_string(trick) +
                   " is not in the table or repeated; left out");
    }
    return known;
  }

  void NextRound(GameConnection& c, Battle& b) {
    ++b.round;
    b.step = Step::Choosing;
    SRound round;
    round.round = b.round;
    core_->Send(c, round);
    core_->Send(c, SStartSelectTrick{});
  }

  // One blow of caster's trick on target: the hit-point change, and the death when it falls.
  void Strike(GameConnection& c, FighterInfo& caster, std::int32_t trickCfgId,
              FighterInfo& target) {
    auto row = tricks_.find(trickCfgId);
    const bool magic = row != tricks_.end() && row->second.atkType == kMagicAttack;
    const std::int64_t atk = magic ? caster.atkM : caster.atkP;
    const std::int64_t def = magic ? target.defM : target.defP;
    const std::int64_t damage =
        std::min<std::int64_t>(std::max<std::int64_t>(atk - def / 2, 1), std::max(target.hp, 0));
    target.hp -= static_cast<std::int32_t>(damage);
    SCastTrickStart start;
    start.fighterId = caster.fighterId;
    start.trickCfgId = trickCfgId;
    start.targetSeat = target.seat;
    start.targetSide = target.side;
    core_->Send(c, start);
    SHpChanged hp;
    hp.casterId = caster.fighterId;
    hp.fighterId = target.fighterId;
    hp.hp = target.hp;
    hp.delta = -static_cast<std::int32_t>(damage);
    hp.reason = Reason::Normal;
    hp.hit = 1;
    core_->Send(c, hp);
    if (target.hp <= 0) {
      target.dead = true;
      SDie die;
      die.fighterId = target.fighterId;
      core_->Send(c, die);
    }
    SCastTrickEnd end;
    end.fighterId = caster.fighterId;
    end.trickCfgId = trickCfgId;
    end.targetSeat = target.seat;
    end.targetSide = target.side;
    core_->Send(c, end);
  }

  void PlayRound(GameConnection& c, Battle& b, const CCastTrick& cast) {
    FighterInfo& self = b.Role();
    const auto& own = self.listTrickCfgId;
    std::int32_t trick = cast.trickCfgId;
    std::string refused;
    if (std::find(own.begin(), own.end(), trick) == own.end())
      refused = "trick " + std::to_string(trick) + " is not the role's";
    else if (cast.targetSeat != 0 && !b.HasBlackSeat(cast.targetSeat))
      refused = "seat " + std::to_string(cast.targetSeat) + " is no black seat of the battle";
    if (!refused.empty()) {
      core_->Log(Head(c, "PlayRound") + "a cast refused: " + refused +
                 "; the choosing turn opens again");
      core_->Send(c, SStartSelectTrick{});
      return;
    }
    auto uses = b.usesLeft.find(trick);
    if (uses != b.usesLeft.end() && uses->second < 1) {
      core_->Log(Head(c, "PlayRound") + "trick " + std::to_string(trick) +
                 " has no use left; the role's first trick is cast");
      trick = own.front();
    } else if (uses != b.usesLeft.end()) {
      --uses->second;
    }
    FighterInfo* target = b.Black(cast.targetSeat);
    for (int seat = 1; target == nullptr && seat <= kSeats; ++seat) target = b.Black(seat);
    if (target == nullptr) {  // cannot be: a battle with no standing monster is over
      core_->Log(Head(c, "PlayRound") + "no monster stands; the battle ends");
      Finish(c, b);
      return;
    }
    b.step = Step::Playing;
    SCastTrick chosen;
    chosen.trickCfgId = trick;
    chosen.targetSeat = target->seat;
    core_->Send(c, chosen);
    Strike(c, self, trick, *target);
    for (std::size_t i = 1; i < b.fighters.size() && !self.dead; ++i) {
      FighterInfo& monster = b.fighters[i];
      if (monster.dead || monster.listTrickCfgId.empty()) continue;
      Strike(c, monster, monster.listTrickCfgId.front(), self);
    }
    core_->Send(c, SRoundBalanceStart{});
    core_->Send(c, SRoundBalanceEnd{});
  }

  void PlayFinished(GameConnection& c, const CPlayFinished& m) {
    Battle* b = At(c, Step::Playing, "CPlayFinished");
    if (b == nullptr) return;
    if (m.round != b->round) {
      core_->Log(Head(c, "PlayFinished") + "round " + std::to_string(m.round) +
                 " finished while round " + std::to_string(b->round) + " is played; ignored");
      return;
    }
    if (b->Role().dead || !b->BlackStanding() || b->round >= b->maxRound)
      Finish(c, *b);
    else
      NextRound(c, *b);
  }

  void Finish(GameConnection& c, Battle& b) {
    b.step = Step::Over;
    SBattleResult result;
    result.battleCfgId = b.battleCfgId;
    const bool won = !b.Role().dead && !b.BlackStanding();
    result.winnerSide = won ? FighterInfo::White : FighterInfo::Black;
    result.reachedMaxRound = !b.Role().dead && b.BlackStanding();
    if (won) result.dropInfo.mapDropInfo[kGeneralDrop] = b.reward;
    core_->Send(c, result);
    core_->Log(Head(c, "Finish") + "battle " + std::to_string(b.battleId) + " " +
               (won ? "won" : "lost") + " in round " + std::to_string(b.round));
    // The reward's money and experience go to the role module, its items into the bag, which the
    // items module keeps.
    GameRole* role = core_->RoleOf(c);
    if (won && role != nullptr) core_->CreditDrop(c, *role, b.reward, Head(c, "Finish"));
    std::string why;
    if (won && !b.rewardItems.empty() &&
        (role == nullptr || !core_->GiveItems(c, *role, b.rewardItems, &why)))
      core_->Log(Head(c, "Finish") + "the reward's items are not given: " +
                 (role == nullptr ? std::string("no role logged in") : why));
    // The other modules hear of the win (a task's kills) after the result.
    if (won && role != nullptr) {
      std::map<std::int32_t, std::int32_t> fallen;
      for (std::size_t i = 1; i < b.fighters.size(); ++i)
        if (b.fighters[i].dead) ++fallen[b.fighters[i].cfgId];
      core_->BattleWon(c, *role, b.battleCfgId, fallen);
    } else if (role != nullptr) {
      core_->BattleLost(c, *role, b.battleCfgId);
    }
  }

  // The client leaves its battle at the end, or at any step when it cannot show the battle
  // (a row or scene it lacks): either way the battle is over for the role, which may fight again.
  void BroadFinished(GameConnection& c, std::int32_t battleId) {
    auto it = battles_.find(c.id);
    if (it == battles_.end()) {
      core_->Log(Head(c, "BroadFinished") + "CBroadBattleFinished with no battle running; ignored");
      return;
    }
    Battle* b = &it->second;
    if (b->battleId != battleId) {
      core_->Log(Head(c, "BroadFinished") + "battle " + std::to_string(battleId) +
                 " is not the connection's battle " + std::to_string(b->battleId) + "; ignored");
      return;
    }
    const bool early = b->step != Step::Over;
    const std::int32_t battleCfgId = b->battleCfgId;
    battles_.erase(it);
    core_->Log(Head(c, "BroadFinished") + "battle " + std::to_string(battleId) + " left" +
               (early ? " before its end" : ""));
    if (GameRole* role = core_->RoleOf(c); early && role != nullptr)
      core_->BattleLeft(c, *role, battleCfgId);
  }

  std::map<std::int32_t, cfg::SpotCfg> spots_;
  std::map<std::int32_t, cfg::BattleCfg> battleCfgs_;
  std::map<std::int32_t, cfg::MonsterCfg> monsters_;
  std::map<std::int32_t, cfg::TrickCfg> tricks_;
  BattleRules rules_;
  std::map<std::int64_t, Battle> battles_;  // by connection id
  std::int32_t nextBattleId_ = 1;
};

}  // namespace

std::unique_ptr<GameModule> MakeBattleModule() {
  return std::make_unique<BattleModule>();
}

}  // namespace tools
