// The local game server's faction fight module on a world of the test's: a signed-up role of
// faction 2001 meets faction 2002 in the last sixteen. Its bets, the stages on the server's
// clock, the teams on the battle map, a challenge and the battle's end as the client hears them;
// a role that has not signed up hears nothing and every request is refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "net/FactionFightMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeFactionFightModule();
}  // namespace tools

namespace faction_fight_module_test {

namespace {

namespace fs = std::filesystem;
using namespace factionfight::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;
using R = FactionFightResult;

constexpr std::int64_t kRole = 10008;
constexpr std::int64_t kPartner = 90002;

using moduletest::PairingTeams;

class FactionFightModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("factionfight_module_test_");
    fs::create_directories(root / "data");
    world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json",
              R"({"firstMap": 1, "newRole": {"level": 10, "copper": 150, "factionId": 2001}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 30, "type": 9, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "FactionFightConstCfg.json",
              R"([{"id": 1, "battleMapCfgId": 30, "battleActionPoint": 10, "betCopper": 100}])");
    WriteFile(world / "faction.json", R"({
      "roles": [{"roleId": 90003, "name": "秦岳", "namePinyin": "qin2 yue4", "totalCombat": 410},
                {"roleId": 90005, "name": "唐风", "namePinyin": "tang2 feng1", "totalCombat": 150}],
      "factions": [
        {"id": 2001, "name": "听雨楼", "namePinyin": "ting1 yu3 lou2", "members": [{"roleId": 90003}]},
        {"id": 2002, "name": "铁剑门", "namePinyin": "tie3 jian4 men2", "members": [{"roleId": 90005}]}]})");
  }

  // The modules over a stored role that has signed up or not (more members of its section
  // led by a comma in `more`).
  void Install(bool signedUp, const std::string& more = "") {
    WriteFile(root / "data" / "accounts.json",
              R"({"accounts": [{"userId": "a", "role": {"roleId": 10008, "name": "甲",
                 "roleCfgId": 1, "mapCfgId": 1, "factionfight": {"signedUp": )" +
                  std::string(signedUp ? "true" : "false") + more +
                  R"(}}}], "nextRoleId": 10009})");
    Start();
  }
  // The modules over the stored accounts as they stand.
  void Start() {
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeFactionFightModule},
                   [this](moduletest::StoredCore& k) {
                     k.KeepsBattles(battles);
                     k.KeepsTeams(teams);
                   });
    role = core->StoredRole("a");
    ASSERT_NE(role, nullptr);
    c = tools::GameConnection{3, "a", kRole};
  }
  // The server stops with its accounts written and starts again: what it kept in memory is gone.
  void Restart() {
    core->Stored();
    modules.clear();
    core.reset();
    Start();
  }
  // What was sent of the fight's own messages and the moves; the role module's own (the
  // role's values, the experience) are left out.
  V Fights() const {
    V out;
    for (const std::string& s : moduletest::SentNames(core->sent))
      if (s.rfind("SFactionFight", 0) == 0 || s.rfind("SEnterMap", 0) == 0) out.push_back(s);
    return out;
  }
  V Names(const Net::Message& request) {
    Ask(request);
    return Fights();
  }
  V Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *role);
    return Fights();
  }
  // The server's round after `seconds` more of its clock.
  V After(double seconds) {
    now += seconds;
    core->sent.clear();
    core->Ticked(c, *role);
    return Fights();
  }
  template <class Reply>
  std::int32_t Result(const Net::Message& request) {
    const auto* reply = moduletest::Find<Reply>(Ask(request));
    return reply == nullptr ? -1 : reply->result;
  }
  static CFactionFightBet BetOn(std::int32_t factionId) {
    CFactionFightBet m;
    m.fightStage = 1;
    m.factionId = factionId;
    return m;
  }
  static CFactionFightWithTeam Challenge(std::int64_t teamId) {
    CFactionFightWithTeam m;
    m.fightStage = 3;
    m.teamId = teamId;
    return m;
  }
  static CFactionFightTeamHP Hp(std::int64_t teamId) {
    CFactionFightTeamHP m;
    m.teamId = teamId;
    return m;
  }
  std::int64_t Copper() { return core->RoleInfos().InfoOf(*role).copper; }
  // Up to the battle stage on the battle map: the prepare stage's end forms the team.
  void ToTheBattle() {
    Login();
    After(60);
    ASSERT_EQ(After(30), (V{"SFactionFightPrepareReward", "SFactionFightStage", "SFactionFightTeam",
                            "SEnterMap 30"}));
  }

  fs::path world;
  tools::GameRole* role = nullptr;
  moduletest::RecordingBattles battles;
  PairingTeams teams;
};

}  // namespace

TEST_F(FactionFightModuleTest, TheBetStageTakesOneBetAndCountsTheSidesBets) {
  Install(true);
  EXPECT_EQ(Login(), (V{"SFactionFightStage16Info", "SFactionFightStage"}));
  const auto* list = moduletest::Find<SFactionFightStage16Info>(core->sent);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->fightStage16.size(), 16u);
  EXPECT_EQ(list->fightStage16[0].faction1Name, "听雨楼");
  EXPECT_EQ(list->fightStage16[0].faction2Id, 2002);
  EXPECT_EQ(list->fightStage16[1].faction1Id, 0);
  EXPECT_EQ(moduletest::Find<SFactionFightStage>(core->sent)->fightStage, 1);

  EXPECT_EQ(Result<SFactionFightBet>(BetOn(2003)), R::NotBetStage);
  EXPECT_EQ(Result<SFactionFightBet>(BetOn(2002)), R::Success);
  EXPECT_EQ(Copper(), 50);
  EXPECT_EQ(Result<SFactionFightBet>(BetOn(2001)), R::AlreadyBet);
  const auto* counts = moduletest::Find<SFactionFightBetNumber>(Ask(CFactionFightBetNumber{}));
  ASSERT_NE(counts, nullptr);
  EXPECT_EQ(counts->faction1Number, 3);
  EXPECT_EQ(counts->faction2Number, 3);

  // The prepare stage comes on the server's clock with its seconds; bets are over.
  EXPECT_TRUE(After(59).empty());
  EXPECT_EQ(After(1),
            (V{"SFactionFight16Remind", "SFactionFightStage", "SFactionFightPrepareTime"}));
  EXPECT_EQ(moduletest::Find<SFactionFightPrepareTime>(core->sent)->leftTime, 30);
  EXPECT_EQ(Result<SFactionFightBet>(BetOn(2001)), R::NotBetStage);
  EXPECT_EQ(Result<SFactionFightBetNumber>(CFactionFightBetNumber{}), R::NotBetStage);
}

TEST_F(FactionFightModuleTest, ABetWithoutTheCopperIsRefused) {
  Install(true);
  Login();
  // Two bets' copper: the first bet leaves 50, which a new fight's bet cannot pay.
  ASSERT_EQ(Result<SFactionFightBet>(BetOn(2001)), R::Success);
  Restart();
  Login();
  EXPECT_EQ(Result<SFactionFightBet>(BetOn(2001)), R::LessCopper);
  EXPECT_EQ(Copper(), 50);
}

TEST_F(FactionFightModuleTest, AChallengeWonEndsTheFightWonAndTakesTheRoleBack) {
  Install(true);
  ToTheBattle();
  const auto* teams = moduletest::Find<SFactionFightTeam>(core->sent);
  ASSERT_NE(teams, nullptr);
  ASSERT_EQ(teams->ourTeam.size(), 2u);
  EXPECT_EQ(teams->ourTeam[0].teamId, 7);
  EXPECT_EQ(teams->ourTeam[0].teamMemberList, (std::vector<std::int64_t>{kRole, kPartner}));
  EXPECT_EQ(teams->ourTeam[0].actionPoint, 20);
  EXPECT_EQ(teams->ourTeam[1].teamLeaderName, "秦岳");
  EXPECT_EQ(teams->ourTeam[1].battleWithTeamId, 9002);
  ASSERT_EQ(teams->opponentTeam.size(), 2u);
  EXPECT_EQ(teams->opponentTeam[0].teamLeaderName, "唐风");
  EXPECT_EQ(teams->opponentTeam[1].battleWithTeamId, 0);

  // Hit points are told of a team in a battle only.
  EXPECT_EQ(Result<SFactionFightTeamHP>(Hp(9001)), R::Success);
  EXPECT_EQ(Result<SFactionFightTeamHP>(Hp(9003)), R::NotInBattle);

  const struct {
    std::int64_t team;
    std::int32_t result;
  } refused[] = {{9002, R::OtherTeamInBattle}, {9001, R::NotInBattle}, {55, R::NotInBattle}};
  for (const auto& k : refused)
    EXPECT_EQ(Result<SFactionFightWithTeam>(Challenge(k.team)), k.result) << k.team;
  EXPECT_TRUE(battles.started.empty());

  EXPECT_EQ(Names(Challenge(9003)),
            (V{"SFactionFightWithTeam", "SFactionFightTeamChange", "SFactionFightTeamChange"}));
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{1902}));
  EXPECT_EQ(Result<SFactionFightWithTeam>(Challenge(9003)), R::OtherTeamInBattle);
  // No leaving while the battle runs, and the stage's time waits for it.
  EXPECT_FALSE(moduletest::Find<SFactionFightExit>(Ask(CFactionFightExit{}))->Exit);
  EXPECT_TRUE(After(300).empty());

  core->sent.clear();
  core->BattleWon(c, *role, 1902, {});
  EXPECT_EQ(Fights(),
            (V{"SFactionFightTeamChange", "SFactionFightTeamChange", "SFactionFightTeamChange",
               "SFactionFightTeamChange", "SFactionFightEnd", "SFactionFightFactionWin",
               "SFactionFightResult", "SFactionFightStage", "SEnterMap 1"}));
  const auto* change = moduletest::Find<SFactionFightTeamChange>(core->sent);
  EXPECT_EQ(change->teamId, 7);
  EXPECT_EQ(change->actionPoint, 10);
  EXPECT_EQ(moduletest::Find<SFactionFightEnd>(core->sent)->endStage,
            SFactionFightEnd::AllOpponentTeamPointZero);
  EXPECT_EQ(moduletest::Find<SFactionFightFactionWin>(core->sent)->factionId, 2001);
  const auto* result = moduletest::Find<SFactionFightResult>(core->sent);
  EXPECT_TRUE(result->fightResult);
  EXPECT_EQ(result->otherFactionName, "铁剑门");
  EXPECT_EQ(moduletest::Find<SFactionFightStage>(core->sent)->fightStage, 0);
}

TEST_F(FactionFightModuleTest, ANewLoginGoesOnWithTheSameFightAndItsPrepareRewardIsHadOnce) {
  Install(true);
  auto exp = [this] { return core->RoleInfos().InfoOf(*role).exp; };
  Login();
  After(60);
  // The connection is lost in the prepare stage: the next login hears the round and the stage
  // with the seconds left, and the prepare's end pays once.
  now += 10;
  ASSERT_EQ(Login(),
            (V{"SFactionFightStage16Info", "SFactionFightStage", "SFactionFightPrepareTime"}));
  EXPECT_EQ(moduletest::Find<SFactionFightStage>(core->sent)->fightStage, 2);
  EXPECT_EQ(moduletest::Find<SFactionFightPrepareTime>(core->sent)->leftTime, 20);
  EXPECT_EQ(After(20), (V{"SFactionFightPrepareReward", "SFactionFightStage", "SFactionFightTeam",
                          "SEnterMap 30"}));
  EXPECT_EQ(exp(), 120);
  // Lost again on the battle map: the role stays there with the teams told again.
  ASSERT_EQ(Login(), (V{"SFactionFightStage16Info", "SFactionFightStage", "SFactionFightTeam"}));
  EXPECT_EQ(moduletest::Find<SFactionFightStage>(core->sent)->fightStage, 3);
  EXPECT_EQ(moduletest::Find<role::msg::SRolePosInfo>(core->sent)->mapCfgId, 30);
  EXPECT_EQ(Result<SFactionFightWithTeam>(Challenge(9003)), R::Success);
  // A battle does not outlive its connection: after the next login the stage's time ends it.
  Login();
  EXPECT_EQ(After(300).back(), "SEnterMap 1");
  // Over: a login hears nothing of it, and no stage comes round again.
  EXPECT_TRUE(Login().empty());
  EXPECT_TRUE(After(1000).empty());
  EXPECT_EQ(exp(), 120);
}

// The prepare's end pays its experience, stores that it was paid and takes the role to the
// battle map in one write; a server started again the same day begins the fight again, and its
// prepare's end tells a reward of none and credits nothing.
TEST_F(FactionFightModuleTest, ThePrepareRewardIsOneWriteWithTheMoveAndPaidOnceAcrossARestart) {
  Install(true);
  const auto show = [this] {
    const nlohmann::json stored = WrittenRole("a");
    return "exp " + std::to_string(stored.at("info").value("exp", 0)) + ", paid " +
           (stored.at("factionfight").value("prepareRewardDay", -1) >= 0 ? "yes" : "no") +
           ", map " + std::to_string(stored.value("mapCfgId", 0));
  };
  Login();
  After(60);
  EXPECT_EQ(Writes(show, [&] { After(30); }), V{"exp 120, paid yes, map 30"});
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    Restart();
    Login();
    After(60);
    ASSERT_EQ(After(30), (V{"SFactionFightPrepareReward", "SFactionFightStage", "SFactionFightTeam",
                            "SEnterMap 30"}));
    EXPECT_EQ(moduletest::Find<SFactionFightPrepareReward>(core->sent)->reward, 0);
    EXPECT_TRUE(core->Logged("the prepare's experience was had today; none credited"));
    EXPECT_EQ(core->RoleInfos().InfoOf(*role).exp, 120);
  }
}

TEST_F(FactionFightModuleTest, ALostChallengeOrTheStagesTimeEndsTheFightLost) {
  const struct {
    bool battle;  // a challenge lost; else the stage's time runs out
    std::int32_t endStage;
  } cases[] = {{true, SFactionFightEnd::MyTeamPointZero}, {false, SFactionFightEnd::TimeEnd}};
  for (const auto& k : cases) {
    Install(true);
    ToTheBattle();
    core->sent.clear();
    if (k.battle) {
      ASSERT_EQ(Result<SFactionFightWithTeam>(Challenge(9003)), R::Success);
      core->sent.clear();
      core->BattleLost(c, *role, 1902);
    } else {
      EXPECT_TRUE(After(299).empty());
      After(1);
    }
    const auto* end = moduletest::Find<SFactionFightEnd>(core->sent);
    ASSERT_NE(end, nullptr) << k.endStage;
    EXPECT_EQ(end->endStage, k.endStage);
    EXPECT_EQ(moduletest::Find<SFactionFightFactionWin>(core->sent)->factionId, 2002);
    EXPECT_FALSE(moduletest::Find<SFactionFightResult>(core->sent)->fightResult);
    modules.clear();
    core.reset();
    teams = PairingTeams{};
  }
}

TEST_F(FactionFightModuleTest, TheBattleMapIsLeftOnRequestInTheBattleStageOnly) {
  Install(true);
  Login();
  EXPECT_FALSE(moduletest::Find<SFactionFightExit>(Ask(CFactionFightExit{}))->Exit);
  After(60);
  After(30);
  EXPECT_EQ(Names(CFactionFightExit{}), (V{"SFactionFightExit", "SEnterMap 1"}));
  EXPECT_TRUE(moduletest::Find<SFactionFightExit>(core->sent)->Exit);
}

TEST_F(FactionFightModuleTest, ARoleNotSignedUpHearsNoFightAndIsRefused) {
  Install(false);
  EXPECT_TRUE(Login().empty());
  EXPECT_TRUE(After(400).empty());
  EXPECT_EQ(Result<SFactionFightBet>(BetOn(2001)), R::NotBetStage);
  EXPECT_EQ(Result<SFactionFightWithTeam>(Challenge(9003)), R::NotBattleStage);
  EXPECT_EQ(Result<SFactionFightTeamHP>(Hp(9001)), R::NotInBattle);
  EXPECT_EQ(Copper(), 150);
}

TEST_F(FactionFightModuleTest, TheStoredSectionShortensTheStagesAndABetCanEndItsStage) {
  const struct {
    std::string more;
    double betLasts;  // the server's seconds from the bet to the prepare stage
    std::int32_t prepare;
  } cases[] = {{"", 60, 30},
               {R"(, "betSeconds": 40, "prepareSeconds": 12)", 40, 12},
               {R"(, "betSeconds": 600, "prepareSeconds": 12, "betEndsStage": true)", 0, 12}};
  for (const auto& k : cases) {
    Install(true, k.more);
    Login();
    ASSERT_EQ(Result<SFactionFightBet>(BetOn(2001)), R::Success) << k.more;
    if (k.betLasts > 0) {
      EXPECT_TRUE(After(k.betLasts - 1).empty()) << k.more;
    }
    EXPECT_EQ(After(k.betLasts > 0 ? 1 : 0),
              (V{"SFactionFight16Remind", "SFactionFightStage", "SFactionFightPrepareTime"}))
        << k.more;
    EXPECT_EQ(moduletest::Find<SFactionFightPrepareTime>(core->sent)->leftTime, k.prepare);
    EXPECT_TRUE(After(k.prepare - 1).empty()) << k.more;
    EXPECT_EQ(After(1).front(), "SFactionFightPrepareReward") << k.more;
    EXPECT_EQ(moduletest::Find<SFactionFightPrepareReward>(core->sent)->time, k.prepare);
    modules.clear();
    core.reset();
    teams = PairingTeams{};
  }
}

}  // namespace faction_fight_module_test
