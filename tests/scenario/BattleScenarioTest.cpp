// A battle by ear: the role stands a few steps north of the mountain road, where bandits wait;
// walking south brings it into the battle spot, a double tap starts the battle, the player
// chooses a trick and a target by keys in each round, hears the blows and the result, and is
// back on the first map afterwards.

#include <filesystem>
#include <string>
#include <vector>

#include "Scenario.h"

namespace {

class BattleScenarioTest : public scenario::Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 2.5f;
    setup.role.z = -6.5f;
    return setup;
  }
};

TEST_F(BattleScenarioTest, ABattleSpotIsFoughtByKeysAndThePlayerIsBackOnTheMap) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  bool heard = false;
  for (int i = 0; i < 30 && !heard; ++i) {
    Keys("s");
    heard = Hear("[speech] 山路口，有山贼拦路", std::chrono::seconds(2));
  }
  ASSERT_TRUE(heard) << Transcripts();
  Keys(scenario::key::Enter);
  ASSERT_TRUE(Hear("[speech] 双击迎战山贼"));
  ASSERT_TRUE(GameLog("[BattleModule.StartSpotBattle] connection 1: spot 103 starts battle 1"));
  // The introduction names both sides; the opening follows.
  ASSERT_TRUE(Hear(
      {"[speech] 山路上窜出两个山贼，拦住了你的去路。我方先手。我方：石青,,敌方：山贼,山贼头目,",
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

}  // namespace
