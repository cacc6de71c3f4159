// The faction station by ear, against the local game server's sample faction
// (data/sample/faction.json): the returning player, deputy leader of 听雨楼, chooses the way back
// to the station on the faction panel. The navigation walks him to the station's envoy in the
// town, whose one service takes him to the station's map; the banquet panel opens there and says
// its tip. The quiz opens soon after (the sample world's quizOpensSeconds, then beginWaitTime of
// tables/FactionAnswerCfg.json); its first question is read out, the talk phase runs its
// fifteen seconds, and in the answer phase the player chooses the second option: the server
// judges it right and the panel says so.

#include <string>
#include <tuple>

#include "Scenario.h"

namespace faction_station_scenario_test {

namespace {

using namespace scenario;

class FactionStationScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(FactionStationScenarioTest, TheWayToTheStationLeadsToTheBanquetAndAQuizQuestionIsAnswered) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenFactionMenu()) << Transcripts();

  // The way back to the station: the walk to the envoy who takes members there.
  ASSERT_TRUE(EnterFactionStation({"[speech] 开始自动导航，目标是青石镇的帮派接引人",
                                   "已到达目的地", "[speech] 这里有帮派接引人，双击屏幕与其交谈"}))
      << Transcripts();
  ASSERT_TRUE(GameLog("[FactionModule.EnterDrink] connection 1: role 10001 enters the station"))
      << Transcripts();
  // The station's map is entered and named; the banquet opens and its panel says the tip.
  ASSERT_TRUE(Hear("[speech] 来到青石镇帮派驻地。")) << Transcripts();
  ASSERT_TRUE(GameLog(
      "[FactionModule.EnterDrink] connection 1: the banquet opens for role 10001 for 1800 s"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 欢迎来到帮会驻地，在驻地中可按住语音按钮与帮众畅聊，下滑离开"))
      << Transcripts();

  // The quiz opens on the server's clock: the panel waits for the question, reads it out, and
  // after the talk phase opens the answer phase.
  ASSERT_TRUE(Hear("[speech] 请稍候，等待出题")) << Transcripts();
  ASSERT_TRUE(Hear("第一题,题目：江湖中以剑法闻名的门派是哪一个,共有四个选项,选项一：少林,"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 请在十秒内选择答案，选定后不可更改")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 选项二：武当")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你选择了,选项二：武当,请等待答题结果")) << Transcripts();
  ASSERT_TRUE(GameLog("[FactionModule.Answer] connection 1: question 1 answered right"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 恭喜，回答正确")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The walk to the envoy has the player: a key it does not use (the long tap of the menus, a tap)
// is told that the walk is on, and the walk goes on to the envoy.
TEST_F(FactionStationScenarioTest, KeysDuringTheWalkToTheEnvoySayTheWalkIsOn) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenFactionMenu()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 回到帮派驻地", 12)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 开始自动导航，目标是青石镇的帮派接引人")) << Transcripts();
  for (const char* k : {"l", key::Space}) {
    Keys(k);
    ASSERT_TRUE(Hear("[speech] 正在自动导航，上滑可以取消，目标是青石镇的帮派接引人"))
        << k << Transcripts();
  }
  ASSERT_TRUE(Hear({"已到达目的地", "[speech] 这里有帮派接引人，双击屏幕与其交谈"}))
      << Transcripts();
  ASSERT_TRUE(Quit());
}

// The station's menu opened by a long tap while the last of the arrival's notices is said (the
// quiz's reminder, after the map's name) is the player's: the banquet panel that comes with the
// station once the notices are over neither closes it nor cuts its lines, its keys act and
// answer, and the banquet's lines come once Home has closed it and its line is heard.
TEST_F(FactionStationScenarioTest, TheMenuALongTapOpensOnArrivalKeepsItsKeys) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenFactionMenu()) << Transcripts();
  ASSERT_TRUE(EnterFactionStation({"[speech] 开始自动导航，目标是青石镇的帮派接引人",
                                   "已到达目的地", "[speech] 这里有帮派接引人，双击屏幕与其交谈"}))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 来到青石镇帮派驻地。", "[speech] 帮派酒宴即将开始"}))
      << Transcripts();
  Keys("l");
  ASSERT_TRUE(Hear("[speech] 副本菜单，组队,")) << Transcripts();
  // Each key of the menu answers in turn, nothing said in between.
  for (auto [k, entry, before] : {std::tuple{key::Right, "[speech] 任务,", "副本菜单"},
                                  std::tuple{key::Right, "[speech] 帮会聊天,", "任务,"},
                                  std::tuple{key::Left, "[speech] 任务,", "帮会聊天,"}}) {
    Keys(k);
    ASSERT_TRUE(Hear(entry)) << Transcripts();
    EXPECT_TRUE(CutAtMost(before)) << Heard();
  }
  Keys(key::Home);
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
  // What the station says next (the banquet's panel, its notices) comes after that line.
  ASSERT_TRUE(Hear("[speech] ")) << Transcripts();
  EXPECT_TRUE(NotCut("关闭所有界面")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace faction_station_scenario_test
