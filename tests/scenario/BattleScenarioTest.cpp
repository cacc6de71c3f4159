// A battle by ear: the role stands a few steps north of the mountain road, where bandits wait;
// walking south brings it into the battle spot, a double tap starts the battle, the player
// chooses a trick and a target by keys in each round, hears the blows and the result, and is
// back on the first map afterwards.
//
// The same battle from a broken or hostile server: the local game server behind a proxy that
// rewrites its battle messages (a battle in no table, tricks unknown to the tables, blows of the
// lowest 32-bit value). Every case ends with the player back on the first map, where the main
// menu opens.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "FrameProxy.h"
#include "Scenario.h"

namespace battle_scenario_test {

namespace {

class BattleScenarioTest : public scenario::Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 2.5f;
    setup.role.z = -6.5f;
    return setup;
  }

  // South from the first map's road into the battle spot; a double tap there starts its battle.
  ::testing::AssertionResult StartTheBattle() {
    if (auto heard = Hear("你现在位于青石镇"); !heard) return heard;
    if (auto hushed = HushTheLogin(); !hushed) return hushed;
    if (auto spot = PressUntil("s", "[speech] 山路口，有山贼拦路"); !spot) return spot;
    Keys(scenario::key::Enter);
    if (auto heard = Hear("[speech] 双击迎战山贼"); !heard) return heard;
    return GameLog("[BattleModule.StartSpotBattle] connection 1: spot 103 starts battle 1");
  }
};

TEST_F(BattleScenarioTest, ABattleSpotIsFoughtByKeysAndThePlayerIsBackOnTheMap) {
  ASSERT_TRUE(StartTheBattle()) << Transcripts();
  // The introduction names both sides; the opening follows.
  ASSERT_TRUE(Hear(
      {"[speech] 山路上窜出两个山贼，拦住了你的去路。我方先手。我方：石青,敌方：山贼,山贼头目,",
       "[speech] 战斗开始"}))
      << Transcripts();
  // Each round is announced before its turn's prompt; a double tap takes the trick, the target
  // prompt names the seat while two enemies stand, another double tap casts, and the blows'
  // damage is spoken: the player's, then the standing enemies'.
  struct Round {
    const char* number;
    const char* target;
    std::vector<std::string> damage;
  };
  const Round rounds[] = {
      {"一", "一号位山贼,生命四十", {"四十", "二十五"}},
      {"二", "山贼头目,生命未知", {"四十五", "二十五"}},
      {"三", "山贼头目,生命未知", {"三十五"}},
  };
  for (const Round& round : rounds) {
    ASSERT_TRUE(
        Hear({std::string("[speech] 第") + round.number + "回合", "[speech] 请选择招式：劈砍"}))
        << Transcripts();
    Keys(scenario::key::Enter);
    ASSERT_TRUE(Hear(std::string("[speech] 请选择目标：") + round.target)) << Transcripts();
    Keys(scenario::key::Enter);
    for (const std::string& d : round.damage) ASSERT_TRUE(Hear("[speech] " + d)) << Transcripts();
  }
  ASSERT_TRUE(GameLog("[BattleModule.Finish] connection 1: battle 1 won in round 3"));
  ASSERT_TRUE(Hear("[speech] 战斗胜利。获得")) << Transcripts();
  // The result panel hides once its speech and sound are over and the first map is entered
  // again; there the battle is left.
  ASSERT_TRUE(GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left")) << Transcripts();
  // The battle is of a recorded kind: its narrative record lies in the role's record folder,
  // numbered 1, won, in three rounds.
  const std::filesystem::path record = Data() / "BattleRecord" / "BattleRecord_10001" / "1.json";
  ASSERT_TRUE(std::filesystem::exists(record)) << Transcripts();
  const std::string json = scenario::ReadFile(record);
  EXPECT_NE(json.find("\"BattleTimesOfPlayLife\":1,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"IsWin\":true"), std::string::npos) << json;
  EXPECT_NE(json.find("\"RoundNumber\":3"), std::string::npos) << json;
  ASSERT_TRUE(Quit());
}

// Keys that have nothing to act on in a battle still answer: Home says that the battle is not left
// (a battle's panels do not close) and the selected entry again, and a swipe past the last row of
// the health list says that it is the last.
TEST_F(BattleScenarioTest, HomeAndASwipePastTheHealthListsEndAreAnswered) {
  ASSERT_TRUE(StartTheBattle()) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 第一回合", "[speech] 请选择招式：劈砍"})) << Transcripts();
  Keys("\x1b[H");  // Home: no battle panel closes, which it says, then the selected trick
  ASSERT_TRUE(Hear("[speech] 战斗中不能离开，劈砍")) << Transcripts();
  ASSERT_TRUE(StepUntil(scenario::key::Right, "[speech] 查看生命", 6)) << Transcripts();
  Keys(scenario::key::Enter);
  ASSERT_TRUE(Hear("[speech] 我方")) << Transcripts();
  ASSERT_TRUE(StepUntil(scenario::key::Right, "山贼头目", 4)) << Transcripts();
  Keys(scenario::key::Right);
  ASSERT_TRUE(Hear("[speech] 已经是最后一页")) << Transcripts();
  Keys("\x1b[H");
  ASSERT_TRUE(Hear("[speech] 战斗中不能离开，")) << Transcripts();
  EXPECT_NE(Heard().find("山贼头目"), std::string::npos) << Heard();
  ASSERT_TRUE(Quit());
}

// --- A broken or hostile server ------------------------------------------------------------------

// Battle message types (battle.msg, module 0x0e) and where the rewritten fields lie in a body.
constexpr std::int32_t kSBattleInfo = 0xe00000;      // battleId, battleCfgId, ...
constexpr std::int32_t kSCastTrickStart = 0xe0000a;  // fighterId (8 bytes), trickCfgId, ...
constexpr std::int32_t kSHpChanged = 0xe0000b;       // casterId, fighterId (8 each), hp, delta
constexpr std::int32_t kNoSuchRow = 999999;

class HostileBattleScenarioTest : public BattleScenarioTest {
 protected:
  Setup Scene() const override {
    Setup setup = BattleScenarioTest::Scene();
    // The client's servers are all the proxy.
    setup.serverList = proxy.ServerList();
    return setup;
  }

  // Each round: the first trick on the first target; then the result and the way back.
  ::testing::AssertionResult FightToTheEnd() {
    for (int round = 0; round < 3; ++round) {
      if (auto heard = Hear("[speech] 请选择招式：劈砍"); !heard) return heard;
      Keys(scenario::key::Enter);
      if (auto heard = Hear("[speech] 请选择目标："); !heard) return heard;
      Keys(scenario::key::Enter);
    }
    if (auto won = GameLog("[BattleModule.Finish] connection 1: battle 1 won in round 3"); !won)
      return won;
    // The result is played and the battle left on the first map.
    if (auto heard = Hear("[speech] 战斗胜利。获得"); !heard) return heard;
    return GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left");
  }

  // Back on the first map: the battle is left, and the main menu opens.
  ::testing::AssertionResult MainMenuOpens() { return PressUntil("l", "[speech] 主菜单"); }

  // The game server's port is known once the services have started, before the client runs.
  HostileBattleScenarioTest() {
    proxy.SetUpstream([this] { return GamePort(); });
  }

  scenario::FrameProxy proxy;
};

TEST_F(HostileBattleScenarioTest, ABattleInNoTableIsToldAndLeftAndTheMainMenuOpens) {
  proxy.SetRewrite([](std::int32_t type, std::vector<std::uint8_t>& body) {
    if (type == kSBattleInfo) scenario::FrameProxy::WriteInt(body, 4, kNoSuchRow);
  });
  ASSERT_TRUE(StartTheBattle()) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 这场战斗无法显示")) << Transcripts();
  // The client told the server that it left the battle, which the server forgot.
  ASSERT_TRUE(GameLog("left before its end")) << Transcripts();
  EXPECT_EQ(proxy.Rewritten(), 1);
  ASSERT_TRUE(MainMenuOpens()) << Transcripts();
  EXPECT_TRUE(NothingRefused());
  ASSERT_TRUE(Quit());
}

TEST_F(HostileBattleScenarioTest, UnknownTricksAreFoughtToTheResultAndTheMainMenuOpens) {
  proxy.SetRewrite([](std::int32_t type, std::vector<std::uint8_t>& body) {
    if (type == kSCastTrickStart) scenario::FrameProxy::WriteInt(body, 8, kNoSuchRow);
  });
  ASSERT_TRUE(StartTheBattle()) << Transcripts();
  ASSERT_TRUE(FightToTheEnd()) << Transcripts();
  EXPECT_GE(proxy.Rewritten(), 3);
  ASSERT_TRUE(MainMenuOpens()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(HostileBattleScenarioTest, BlowsOfTheLowestValueAreToldAndSummedAndTheMainMenuOpens) {
  proxy.SetRewrite([](std::int32_t type, std::vector<std::uint8_t>& body) {
    if (type == kSHpChanged)
      scenario::FrameProxy::WriteInt(body, 20, std::numeric_limits<std::int32_t>::min());
  });
  ASSERT_TRUE(StartTheBattle()) << Transcripts();
  ASSERT_TRUE(FightToTheEnd()) << Transcripts();
  // The record sums the player's three blows of 2147483648 in 64 bits.
  const std::filesystem::path record = Data() / "BattleRecord" / "BattleRecord_10001" / "1.json";
  ASSERT_TRUE(std::filesystem::exists(record)) << Transcripts();
  const std::string json = scenario::ReadFile(record);
  EXPECT_NE(json.find("造成伤害6442450944"), std::string::npos) << json;
  ASSERT_TRUE(MainMenuOpens()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace battle_scenario_test
