// BossModule: the world bosses of the sample world (boss.msg).
//   the role's login      SBoss: every boss of tables/BossCfg.json; a boss the rules place stands
//                         (NotDead) at its spot with the day's window, the role's kill cool-down
//                         left (0 when none runs) and the damage ranking; any other is NotOpen,
//                         at no spot. Nothing in a world without bosses
//   CFightBoss            SFightBoss for the spot asked: Success, then the spot's battle through
//                         the core's battles; HaveCD with the seconds left while the role's kill
//                         cool-down of the boss runs; AlreadyFinished for a role outside the
//                         boss's levels; AlreadyDead (logged) for a spot that is no boss spot of
//                         the role's map or where no boss of the rules stands
//   a won battle          the battle of the boss the role last asked to fight: the rules' damage
//                         of one fight is added to the role's, and its kill cool-down (the row's
//                         cd seconds) starts, told by SBossLeftCDTime
//   CBossMyRank           SBossMyRank: the role's place in the boss's ranking and its damage
//                         (place 0 before its first win, and for a boss of no table, logged)
//   CBossKillCDTime       SBossKillCDTime: Success once the row's killCDCost gold is taken (the
//                         core's purses, which tell the client the gold left) and the cool-down is
//                         over; TimeIsUp when none runs; AlreadyDead for a boss the table does not
//                         have. For want of gold it is refused as TimeIsUp followed by
//                         SBossLeftCDTime with the time still left: the client forgets the
//                         cool-down on every answer, and the push gives it back
// Where each boss stands, its window and the ranking's other fighters are the server's own rules,
// which no client table carries: "bosses.json" beside world.json ("bosses": boss cfg id to its
// spot (a tables/SpotCfg.json boss spot with a battle), window (startTime, endTime: seconds after
// midnight), the damage one won fight counts (harm) and the sample fighters of the ranking with
// their damage). The ranking is those fighters and the role itself once it has damage, by damage
// (the higher first, ties by role id). The sample world's day never turns and a boss never dies
// nor closes: it stands for the whole day whatever its window says. The fight is alone; a team is
// the client's to refuse (it asks only out of a team). A cool-down runs on the server's wall
// clock and is stored, so it outlasts a restart. Its section of the stored role: "boss", the
// cool-downs' ends and the damage dealt to each boss.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/BossFights.h"
#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ChallengeTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Fields.h"
#include "features/challenges/BossMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace boss::msg;

// A fighter of the sample ranking.
struct BossFighter {
  std::int64_t roleId = 0;
  std::string name;
  std::string namePinyin;
  std::int32_t harm = 0;
  static constexpr auto fields = engine::FieldList<&BossFighter::roleId, &BossFighter::name,
                                                   &BossFighter::namePinyin, &BossFighter::harm>{};
};

struct BossPlace {
  std::int32_t spotCfgId = 0;
  std::int32_t startTime = 0;
  std::int32_t endTime = 0;
  std::int32_t harm = 0;
  std::vector<BossFighter> fighters;
  static constexpr auto fields =
      engine::FieldList<&BossPlace::spotCfgId, &BossPlace::startTime, &BossPlace::endTime,
                        &BossPlace::harm, &BossPlace::fighters>{};
};

struct BossRules {
  std::map<std::int32_t, BossPlace> bosses;  // boss cfg id -> where and how it stands
  static constexpr auto fields = engine::FieldList<&BossRules::bosses>{};
};

struct BossState {
  std::map<std::int32_t, double> coolDownEnds;  // boss cfg id -> seconds on the wall clock
  std::map<std::int32_t, std::int32_t> harms;   // boss cfg id -> the role's damage
  static constexpr auto fields = engine::FieldList<&BossState::coolDownEnds, &BossState::harms>{};
};

class BossModule final : public FeatureModule {
 public:
  BossModule() : FeatureModule("BossModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(boss::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<BossState>(
        "boss", [] { return BossState{}; },
        [this](const GameRole&, BossState& state) {
          // A boss the table no longer has keeps no cool-down and no damage.
          std::erase_if(state.coolDownEnds,
                        [this](const auto& end) { return rows_.count(end.first) == 0; });
          std::erase_if(state.harms,
                        [this](const auto& harm) { return rows_.count(harm.first) == 0; });
        });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.On<CFightBoss>([this](GameConnection& c, const CFightBoss& m) { Fight(c, m.spotCfgId); });
    core.On<CBossMyRank>(
        [this](GameConnection& c, const CBossMyRank& m) { MyRank(c, m.bossCfgId); });
    core.On<CBossKillCDTime>(
        [this](GameConnection& c, const CBossKillCDTime& m) { BuyOff(c, m.bossCfgId); });
    core.OnBattleWon(
        [this](GameConnection& c, GameRole& role, std::int32_t battleCfgId,
               const std::map<std::int32_t, std::int32_t>&) { BattleWon(c, role, battleCfgId); });
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "BossModule.Load";
    rows_ = content::ReadTable<cfg::BossCfg>(dir / "tables" / "BossCfg.json", where, log);
    spots_ = content::ReadTable<cfg::SpotCfg>(dir / "tables" / "SpotCfg.json", where, log);
    rules_ = content::ReadRules<BossRules>(dir / "bosses.json", where, log, "no boss stands");
    // A boss stands where the rules place it, at a boss spot with a battle; any other does not.
    std::erase_if(rules_.bosses, [&](const auto& entry) {
      const auto& [id, place] = entry;
      std::string why;
      auto spot = spots_.find(place.spotCfgId);
      if (rows_.count(id) == 0)
        why = "is not in BossCfg.json";
      else if (spot == spots_.end() || spot->second.type != cfg::SpotType::Boss ||
               spot->second.battleCfgId <= 0)
        why = "stands at spot " + std::to_string(place.spotCfgId) +
              ", which is no boss spot with a battle";
      if (why.empty()) return false;
      log("[BossModule.Load] boss " + std::to_string(id) + " " + why + "; it does not stand");
      return true;
    });
  }

  std::int32_t LeftSeconds(const GameRole& role, std::int32_t bossCfgId) const {
    return CoolDownLeft(state_.Of(role).coolDownEnds, bossCfgId, WallSeconds(*core_));
  }

  std::int32_t HarmOf(const GameRole& role, std::int32_t bossCfgId) const {
    const auto& harms = state_.Of(role).harms;
    auto harm = harms.find(bossCfgId);
    return harm == harms.end() ? 0 : harm->second;
  }

  // The boss's ranking: the rules' fighters and the role once it has damage, the most damage
  // first, ties by role id.
  std::vector<BossRoleInfo> Ranking(const GameRole& role, std::int32_t bossCfgId) const {
    std::vector<BossRoleInfo> out;
    auto place = rules_.bosses.find(bossCfgId);
    if (place == rules_.bosses.end()) return out;
    for (const BossFighter& f : place->second.fighters)
      if (f.roleId != role.roleId)
        out.push_back(BossRoleInfo{f.roleId, f.harm, f.name, f.namePinyin});
    if (const std::int32_t harm = HarmOf(role, bossCfgId); harm > 0)
      out.push_back(BossRoleInfo{role.roleId, harm, role.name, role.pinyin});
    std::sort(out.begin(), out.end(), [](const BossRoleInfo& a, const BossRoleInfo& b) {
      return std::tie(b.harm, a.roleId) < std::tie(a.harm, b.roleId);
    });
    return out;
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    fighting_.erase(role.roleId);
    if (rows_.empty()) return;
    SBoss all;
    for (const auto& [id, row] : rows_) {
      BossInfo info;
      info.bossCfgId = id;
      info.leftCDTime = LeftSeconds(role, id);
      if (auto place = rules_.bosses.find(id); place != rules_.bosses.end()) {
        info.state = BossInfo::NotDead;
        info.spotCfgId = place->second.spotCfgId;
        info.startTime = place->second.startTime;
        info.endTime = place->second.endTime;
        info.listBossRoleInfo = Ranking(role, id);
      }
      all.setBossInfo.push_back(std::move(info));
    }
    core_->Send(c, all);
    core_->Log(Head(c, "LoginRole") + std::to_string(all.setBossInfo.size()) + " bosses, " +
               std::to_string(rules_.bosses.size()) + " standing");
  }

  // The boss standing at the spot; none (0) for a spot no boss of the rules stands at.
  std::int32_t BossAt(std::int32_t spotCfgId) const {
    for (const auto& [id, place] : rules_.bosses)
      if (place.spotCfgId == spotCfgId) return id;
    return 0;
  }

  // The role logged in on the connection; none, with the request's refusal logged.
  GameRole* LoggedInRole(GameConnection& c, const char* method, const std::string& what) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) core_->Log(Head(c, method) + what + " refused: no role logged in");
    return role;
  }

  void Fight(GameConnection& c, std::int32_t spotCfgId) {
    const std::string spot = "spot " + std::to_string(spotCfgId);
    GameRole* role = LoggedInRole(c, "Fight", spot);
    if (role == nullptr) return;
    SFightBoss reply;
    reply.spotCfgId = spotCfgId;
    reply.result = SFightBoss::AlreadyDead;
    auto row = spots_.find(spotCfgId);
    const std::int32_t bossCfgId = BossAt(spotCfgId);
    std::string why;
    if (row == spots_.end() || row->second.type != cfg::SpotType::Boss) {
      why = spot + " is no boss spot";
    } else if (row->second.mapCfgId != core_->Places().PlaceOf(*role).mapCfgId) {
      why = spot + " is not on the role's map";
    } else if (bossCfgId == 0) {
      why = "no boss stands at " + spot;
    } else if (const std::int32_t level = core_->RoleInfos().InfoOf(*role).level;
               !cfg::BossCfg::InLevelWindow(rows_.at(bossCfgId), level)) {
      reply.result = SFightBoss::AlreadyFinished;
      why = "the role's level " + std::to_string(level) + " is outside the levels of boss " +
            std::to_string(bossCfgId);
    } else if (const std::int32_t left = LeftSeconds(*role, bossCfgId); left > 0) {
      reply.result = SFightBoss::HaveCD;
      reply.leftCDTime = left;
      why = "boss " + std::to_string(bossCfgId) + " has " + std::to_string(left) +
            " s of cool-down left";
    }
    AnswerFight(*core_, c, *role, reply, why, Head(c, "Fight"), spot,
                row == spots_.end() ? 0 : row->second.battleCfgId, bossCfgId, fighting_);
  }

  void BattleWon(GameConnection& c, GameRole& role, std::int32_t battleCfgId) {
    auto fight = fighting_.find(role.roleId);
    if (fight == fighting_.end()) return;
    const std::int32_t bossCfgId = fight->second;
    const BossPlace& place = rules_.bosses.at(bossCfgId);
    if (spots_.at(place.spotCfgId).battleCfgId != battleCfgId) return;
    fighting_.erase(fight);
    BossState& state = state_.Of(role);
    std::int32_t& harm = state.harms[bossCfgId];
    harm = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{harm} + std::max(place.harm, 0), INT32_MAX));
    SBossLeftCDTime push;
    push.bossCfgId = bossCfgId;
    push.leftCDTime = std::max(rows_.at(bossCfgId).cd, 0);
    if (push.leftCDTime > 0) state.coolDownEnds[bossCfgId] = WallSeconds(*core_) + push.leftCDTime;
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, push);
    core_->Log(Head(c, "BattleWon") + "boss " + std::to_string(bossCfgId) + " beaten by role " +
               std::to_string(role.roleId) + ", damage " + std::to_string(harm) + ", " +
               std::to_string(push.leftCDTime) + " s of cool-down");
  }

  void MyRank(GameConnection& c, std::int32_t bossCfgId) {
    const std::string boss = "boss " + std::to_string(bossCfgId);
    GameRole* role = LoggedInRole(c, "MyRank", boss);
    if (role == nullptr) return;
    SBossMyRank reply;
    reply.bossCfgId = bossCfgId;
    reply.harm = HarmOf(*role, bossCfgId);
    const std::vector<BossRoleInfo> ranking = Ranking(*role, bossCfgId);
    for (std::size_t i = 0; i < ranking.size(); ++i)
      if (ranking[i].roleId == role->roleId) reply.rank = static_cast<std::int32_t>(i + 1);
    // The client waits for the answer: a boss of no table is answered unranked.
    if (rows_.count(bossCfgId) == 0)
      core_->Log(Head(c, "MyRank") + boss + " is not in BossCfg.json");
    core_->Send(c, reply);
    core_->Log(Head(c, "MyRank") + boss + ": place " + std::to_string(reply.rank) + ", damage " +
               std::to_string(reply.harm));
  }

  void BuyOff(GameConnection& c, std::int32_t bossCfgId) {
    GameRole* role = LoggedInRole(c, "BuyOff", "boss " + std::to_string(bossCfgId));
    if (role == nullptr) return;
    auto row = rows_.find(bossCfgId);
    std::int32_t left = 0;
    const BuyOffOutcome outcome =
        BuyOffCoolDown(*core_, c, *role, state_.Of(*role).coolDownEnds, bossCfgId,
                       row == rows_.end() ? std::nullopt : std::optional(row->second.killCDCost),
                       "BossCfg.json", Head(c, "BuyOff"), &left);
    SBossKillCDTime reply;
    reply.bossCfgId = bossCfgId;
    reply.result = BuyOffResult<SBossKillCDTime>(outcome);
    core_->Send(c, reply);
    if (outcome != BuyOffOutcome::Short) return;
    SBossLeftCDTime still;
    still.bossCfgId = bossCfgId;
    still.leftCDTime = left;
    core_->Send(c, still);
  }

  RoleSection<BossState> state_;
  BossRules rules_;
  std::map<std::int32_t, cfg::BossCfg> rows_;
  std::map<std::int32_t, cfg::SpotCfg> spots_;
  std::map<std::int64_t, std::int32_t> fighting_;  // role id -> the boss its battle is against
};

}  // namespace

std::unique_ptr<GameModule> MakeBossModule() {
  return std::make_unique<BossModule>();
}

}  // namespace tools
