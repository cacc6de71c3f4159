// The player's keys while a venue's spoken notices are said: the all-server tournament's venue
// says its pairing on arrival and each game's result, and back in the town why the venue was
// left. A key pressed while such a line is said acts as it would without it (its answer cuts the
// line): the shortcuts' two-finger double tap, the double tap and the swipes on the base screen
// are answered at once, and after the tournament the calendar is reached by the shortcuts.

#include <string>
#include <string_view>

#include "Scenario.h"

namespace venue_keys_scenario_test {

namespace {

using namespace scenario;

// An applied team at the all-server tournament's venue, whose games the game server plays every
// six seconds: on the venue the lines the login left waiting (the sign-in, a rumour) come first,
// then the pairing, on which the shortcuts are refused as on any feature's map, and the results;
// a result that outruns its line on a slow machine is said in the town after the venue's end,
// where the keys pressed on it answer the same. The last says why the venue was left. (At a
// game every two seconds the venue is left before the pairing is said, and the shortcuts open
// on it in the town, rightly.)
class TournamentVenueKeysScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "tournament": {"applied": true, "gameSeconds": 6})";
    return setup;
  }
};

TEST_F(TournamentVenueKeysScenarioTest, KeysAreAnsweredWhileTheVenuesLinesAreSaid) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(EnterAllServerVenue()) << Transcripts();

  // Each key on a line of the venue, pressed once as the line begins: its answer comes.
  struct Press {
    std::string_view line;  // the venue's line the key is pressed on
    std::string_view key;
    std::string_view answer;  // how the answer begins
  };
  const Press presses[] = {
      {"[speech] 四强赛第二场，你的队伍对阵沈青的队伍，三局两胜，第一局即将开始", "t",
       "[speech] 这里不能打开快捷菜单。长按屏幕打开本地图的菜单"},
      {"[speech] 四强赛第一局，你的队伍战胜了沈青的队伍，一比零", key::Enter,
       "[speech] 附近没有可以互动的对象。"},
      {"[speech] 四强赛第二局，沈青的队伍战胜了你的队伍，一比一", key::Left,
       "[speech] 长按屏幕打开"},
      {"[speech] 四强赛第三局，你的队伍战胜了沈青的队伍，二比一", key::Home,
       "[speech] 长按屏幕打开"},
  };
  for (const Press& press : presses) {
    ASSERT_TRUE(Hear(press.line)) << Transcripts();
    Keys(press.key);
    ASSERT_TRUE(Hear(press.answer)) << press.line;
    EXPECT_EQ(Heard().rfind(press.answer, 0), 0u) << Heard();
  }

  // Back in the town, the shortcuts open on the line that says why, and lead to the calendar.
  ASSERT_TRUE(Hear("全服争霸赛结束，你离开了赛场")) << Transcripts();
  Keys("t");
  ASSERT_TRUE(Hear("[speech] 快捷菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 活动。", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 日常活动")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace venue_keys_scenario_test
