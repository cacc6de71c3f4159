// The all-server team tournament by ear: a returning player with silver opens the activity
// calendar and, from the tournament's entry, its lobby. Alone, the player asks
// for the battles to watch: the ended one is said to be over, the running one starts. Then the
// player applies (the game server makes the team of three with the two sample team roles),
// hears the stage of 4 (a decided pairing, then one at 0-0 with its bet prompt), opens that
// pairing's bet list and bets silver on its first team (the game server takes the stake), goes
// back and hears the pairing marked as bet on, then goes to the venue, where the base screen's
// long tap opens the venue panel, which reads the running stage's bracket without bet marks.
// The venue has no leave request: the game server plays the team's games there and, once they
// are played, takes the team back to the town, saying why; a player who quits before is in the
// town at the next login. The shortcuts' two-finger double tap is answered there.

#include <algorithm>
#include <string>
#include <vector>

#include "Scenario.h"

namespace tournament_scenario_test {

namespace {

using namespace scenario;

class TournamentScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.silver = 5000;
    return setup;
  }
};

TEST_F(TournamentScenarioTest, ATeamOfThreeWatchesAppliesBetsAndReadsTheVenuesBracket) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(JoinFromCalendar("全服争霸赛", 12)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 报名参赛")) << Transcripts();

  // Alone, the player may watch: the ended battle is over, the running one starts.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 观战", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 四强赛第一场，第三局，萧远、白芷、陆川对阵顾长风、林婉、程远"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TournamentModule.Guard] connection 1: battle 1941: result 0"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 这场比赛已经结束了")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right,
                        "[speech] 四强赛第二场，第一局，沈青、苏晴、韩松对阵周正、许兰、叶灵", 1))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TournamentModule.Guard] connection 1: battle 1942: result 1"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 开始观战")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 报名参赛")) << Transcripts();

  // The application brings the team of three.
  Keys(key::Enter);
  ASSERT_TRUE(
      GameLog("[TeamModule.FormTeam] connection 1: role 10001 leads team 1 with role 90002"))
      << Transcripts();
  ASSERT_TRUE(GameLog("[TeamModule.TakeIntoTeam] connection 1: role 90003 joins team 1"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 报名成功")) << Transcripts();

  // The bracket of the stage of 4: the decided pairing, then the open one's bet prompt.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 查看对阵", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 十六强")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 四强", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一场，萧远、白芷、陆川对阵顾长风、林婉、程远萧远晋级，"))
      << Transcripts();
  ASSERT_TRUE(
      StepUntil(key::Right, "[speech] 第二场，沈青、苏晴、韩松对阵石青、柳烟、秦岳双击下注", 1))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 沈青的队伍,赔率一点五,沈青、苏晴、韩松,双击下注下注二千银两"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TournamentModule.Bet] connection 1: on 93021 at 4: result 1"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 下注成功")) << Transcripts();

  // Back to the bracket, asked for again: the open pairing now carries the player's bet.
  // The line held is said until the new bracket comes and is said from its first line.
  Keys(key::Back);
  ASSERT_TRUE(Hear({"[speech] 第一场，萧远", "[speech] 第一场，萧远"})) << Transcripts();
  ASSERT_TRUE(
      StepUntil(key::Right, "[speech] 第二场，沈青、苏晴、韩松对阵石青、柳烟、秦岳已下注", 1))
      << Transcripts();

  // Back to the main menu, and to the venue.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 十六强")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 报名参赛")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 进入赛场", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 进入全服争霸赛场", "全服争霸场。"})) << Transcripts();

  // The venue panel on the base screen's long tap: the running stage's bracket, no bet marks.
  ASSERT_TRUE(PressUntil("l", "[speech] 查看对阵")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一场，萧远、白芷、陆川对阵顾长风、林婉、程远萧远晋级，"))
      << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 第二场，沈青、苏晴、韩松对阵石青、柳烟、秦岳", 1))
      << Transcripts();
  ASSERT_TRUE(Quit());
}

// An applied team's player at the venue, which no request leaves.
class TournamentVenueScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "tournament": {"applied": true})";
    return setup;
  }

  // From the town, by the calendar's tournament entry, to the venue; `apply`: applying first
  // (which makes the team of three).
  ::testing::AssertionResult EnterTheVenue(bool apply = false) {
    if (auto heard = Hear("你现在位于青石镇"); !heard) return heard;
    if (auto lobby = JoinFromCalendar("全服争霸赛", 12); !lobby) return lobby;
    if (auto heard = Hear("[speech] 报名参赛"); !heard) return heard;
    if (apply) {
      Keys(key::Enter);
      if (auto heard = Hear("[speech] 报名成功"); !heard) return heard;
    }
    if (auto entry = StepUntil(key::Right, "[speech] 进入赛场", 4); !entry) return entry;
    Keys(key::Enter);
    if (auto heard = Hear({"[speech] 进入全服争霸赛场", "全服争霸场。"}); !heard) return heard;
    return GameLog("[RoleModule.EnteredMap] connection 1: map 37 loaded");
  }
};

// The back key quits the game before the first game ends (twenty seconds), the shortcuts'
// double tap having been answered, and the next login finds the role back in the town it came
// from.
TEST_F(TournamentVenueScenarioTest, TheVenueIsLeftByQuittingAndTheNextLoginIsInTheTown) {
  ASSERT_TRUE(EnterTheVenue()) << Transcripts();
  ASSERT_TRUE(PressUntil("t", "[speech] 这里不能打开快捷菜单。长按屏幕打开本地图的菜单"))
      << Transcripts();
  ASSERT_TRUE(QuitByKeys()) << Transcripts();
  // The login road again; the login it ends with is in the town.
  ASSERT_TRUE(EnterWorld()) << Transcripts();
  const auto& lines = GameServer().Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find(
               "[FeatureMaps.ReturnAtLogin] connection 2: role 10001 has no stay on map 37 "
               "any more; back on map 1") != std::string::npos;
  })) << Transcripts();
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The game server plays the team's games on the venue, here a second each: each result is
// said, the semi-final won takes the team on to the final, and the final lost ends the
// tournament for it: the team is taken back to the town and hears why, and the team of three the
// application made ends.
class TournamentVenuePlayScenarioTest : public TournamentVenueScenarioTest {
 protected:
  Setup Scene() const override {
    Setup setup = TournamentVenueScenarioTest::Scene();
    setup.role.sections = R"(, "tournament": {"gameSeconds": 1})";
    return setup;
  }
};

TEST_F(TournamentVenuePlayScenarioTest, TheTeamsGamesArePlayedAndTheTeamIsBackInTheTown) {
  ASSERT_TRUE(EnterTheVenue(true)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 四强赛第二场，你的队伍对阵沈青的队伍，三局两胜，第一局即将开始"))
      << Transcripts();
  ASSERT_TRUE(
      GameLog("[TournamentModule.PlayGame] connection 1: the tournament is over for the "
              "team; back from the venue"))
      << Transcripts();
  // Back in the town the player hears why.
  const std::string why =
      "[speech] 决赛第二局，萧远的队伍战胜了你的队伍，零比二，萧远的队伍获得冠军，"
      "你的队伍获得亚军，全服争霸赛结束，你离开了赛场";
  ASSERT_TRUE(Hear(why)) << Transcripts();
  // Each game's result was said, in order, before it: at a second a game the games outrun their
  // lines, and those still waiting when the venue is left are said in the town (the town's name
  // may come before any of them, once the venue is left).
  const std::vector<std::string> lines = Client().Lines();
  const auto venue = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("全服争霸场。") != std::string::npos;
  });
  ASSERT_NE(std::find_if(venue, lines.end(),
                         [](const std::string& line) {
                           return line.find("来到青石镇。") != std::string::npos;
                         }),
            lines.end())
      << Transcripts();
  auto first = lines.begin();
  for (const char* said :
       {"[speech] 四强赛第一局，你的队伍战胜了沈青的队伍，一比零",
        "[speech] 四强赛第二局，沈青的队伍战胜了你的队伍，一比一",
        "[speech] 四强赛第三局，你的队伍战胜了沈青的队伍，二比一，你的队伍晋级决赛，对阵萧远的队伍",
        "[speech] 决赛第一局，萧远的队伍战胜了你的队伍，零比一", why.c_str()}) {
    first = std::find_if(first, lines.end(), [said](const std::string& line) {
      return line.find(said) != std::string::npos;
    });
    ASSERT_NE(first, lines.end()) << said << "\n" << Transcripts();
  }
  // The application's team of three is gone with the tournament.
  ASSERT_TRUE(
      GameLog("[TeamModule.DropCompanions] connection 1: role 90002, 90003 leaves team 1; "
              "the team ends"))
      << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace tournament_scenario_test
