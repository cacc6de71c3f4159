// The base screen of the world on the sample package, with the client and the three local
// services as real processes (see Scenario.h).
//
// A new player: once the new role stands on the first map, the game server's first forced
// guide (of the main menu's function) plays. Its tips ask for a swipe to the right, then for a
// double tap; the keys do what they ask, the guide ends with its last tips and the client
// reports it finished, which the server stores.
//
// A returning player (who has played that guide): a long tap opens the main menu of the normal
// map, a swipe walks its entries and a swipe up closes it. With no panel open the swipes (Left,
// Right, Backspace, Home) have nothing to act on: the base screen answers each with its hint.
//
// A returning player who has not: a key the guide does not take hears its tip again, its own
// gesture is taken while the tip speaks, also when it plays again after a restart, and a lost
// connection's reconnect panel takes its double tap during the guide.

#include <chrono>
#include <csignal>
#include <string>

#include "Scenario.h"

namespace base_screen_scenario_test {

namespace {

using namespace scenario;

// Presses keys until a line with the text is heard: a key the game drops while it speaks (the
// login notice holding the role, a guide's tips before the guide lets the gesture through) is
// pressed again.
class BaseScreenScenario : public Scenario {
 protected:
};

class NewPlayerGuideScenarioTest : public BaseScreenScenario {};

TEST_F(NewPlayerGuideScenarioTest, TheFirstGuideTeachesASwipeAndADoubleTapAndEnds) {
  // The start-up chain, stage by stage, and the account by the mailbox.
  for (const char* stage : {"欢迎来到声音的江湖", "单指左右滑动选择", "现在设置语速", "介绍结束"}) {
    ASSERT_TRUE(Hear(stage));
    Keys(key::Enter);
  }
  ASSERT_TRUE(LoginByMailbox());
  ASSERT_TRUE(Hear("欢迎来到本地测试服务器"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("全部服务器。"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("左右滑动选择性别"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("左右滑动换一个随机名字"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("创建角色吗"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("角色创建成功"));
  // However many functions the sample opens at level 1, the new role has one guide to play.
  ASSERT_TRUE(GameLog(" functions open, 1 guides to play"));
  ASSERT_TRUE(GameLog("connection 1: map 1 loaded"));

  // The first phase: a swipe to the right, praised once made. The guide lets the gesture
  // through only once its tips have been read: until then the key is dropped, and pressed again.
  ASSERT_TRUE(Hear("[speech] 欢迎来到江湖。单指向右滑动"));
  ASSERT_TRUE(PressUntil(key::Right, "[speech] 很好")) << Transcripts();
  // The second: a double tap; the guide's last tips end it, and the server stores it.
  ASSERT_TRUE(Hear("[speech] 双击屏幕，可以确认所选的一项"));
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 新手引导结束")) << Transcripts();
  ASSERT_TRUE(GameLog("[GuideModule.FinishGuide] connection 1: guide 1 finished by role"));
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

class MainMenuScenarioTest : public BaseScreenScenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

// The base screen lies under every menu from the road on and outlives the map's scene.
TEST_F(MainMenuScenarioTest, ALongTapOpensTheMainMenuASwipeWalksItAndASwipeUpClosesIt) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  // The role is held while the login notice speaks: the long tap opens nothing until then.
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  // The reminders come first: the sample role has a better weapon waiting in its bag.
  ASSERT_TRUE(Heard().find("主菜单:提示") != std::string::npos) << Heard();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 角色"));
  // The next category; a swipe up at the top level closes every panel.
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 提升"));
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 关闭所有界面"));
  ASSERT_TRUE(Quit());
}

TEST_F(MainMenuScenarioTest, SwipesWithNoPanelOpenAreAnsweredByTheHint) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  // The role is held while the login notice speaks: the key is dropped until then.
  ASSERT_TRUE(PressUntil(key::Right, "[speech] 长按屏幕打开主菜单，双指双击打开快捷菜单"))
      << Transcripts();
  for (const char* k : {key::Left, key::Back, "\x1b[H"}) {
    Keys(k);
    ASSERT_TRUE(Hear("[speech] 长按屏幕打开主菜单，双指双击打开快捷菜单")) << Transcripts();
  }
  // The hint names what does act here.
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// With nothing in reach a double tap says so before the hint, and the two-finger long tap,
// whose console the opaque mist keeps hidden, is answered by the hint as well.
TEST_F(MainMenuScenarioTest, ADoubleTapWithNothingInReachAndTheHiddenConsolesKeyAreAnswered) {
  const char* hint = "长按屏幕打开主菜单，双指双击打开快捷菜单";
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 附近没有可以互动的对象。")) << Transcripts();
  EXPECT_NE(Heard().find(hint), std::string::npos) << Heard();
  Keys(key::Enter);
  ASSERT_TRUE(Hear(std::string("[speech] 附近没有可以互动的对象。") + hint)) << Transcripts();
  Keys("g");
  ASSERT_TRUE(Hear(std::string("[speech] ") + hint)) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The sample's test account, a game master's, on the first map.
class GmConsoleScenarioTest : public BaseScreenScenario {
 protected:
  Setup Scene() const override {
    Setup s{.start = Start::World};
    s.role.userId = "10000000";
    return s;
  }
};

// The mist's hidden code (up, left, down, right) clears it, and says so; the two-finger long tap
// then opens the GM console, which says so and what it takes; what is typed is said back, Enter
// sends it, and Escape closes the console alone. The code again brings the mist back, and says
// so; while the mist is on, the long tap says that the console wants it cleared first.
TEST_F(GmConsoleScenarioTest, TheCodeSaysWhatItDidAndTheConsoleReadsBackWhatIsTypedAndCloses) {
  const std::string code = std::string(key::Back) + key::Left + key::Home + key::Right;
  const char* wantsClear = "[speech] 请先用暗码驱散迷雾，再打开GM控制台";
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  // A double tap waits for the role (a swipe would add to the code).
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 附近没有可以互动的对象")) << Transcripts();
  Keys("g");
  ASSERT_TRUE(Hear(wantsClear)) << Transcripts();
  Keys(code);
  ASSERT_TRUE(Hear("[speech] 迷雾已散去")) << Transcripts();
  Keys("g");
  ASSERT_TRUE(Hear("[speech] GM控制台已打开，请输入命令")) << Transcripts();
  Keys("ab");
  ASSERT_TRUE(Hear({"[speech:host] a", "[speech:host] b"})) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech:host] 删除 b")) << Transcripts();
  Keys("c\r");
  ASSERT_TRUE(Hear("[speech:host] c")) << Transcripts();
  // Enter says what was sent; the server's refusal and its reason follow it.
  ASSERT_TRUE(Hear({"[speech] 已发送：ac", "[speech] GM命令被拒绝：no command \"ac\""}))
      << Transcripts();
  EXPECT_TRUE(NotCut("已发送：ac")) << Transcripts();
  ASSERT_TRUE(GameLog("\"ac\" refused: no command")) << Transcripts();
  // Escape closes the console, and asks nothing more: the next keys are the code again, which
  // a waiting quit question would take as its answer.
  Keys(key::Escape);
  ASSERT_TRUE(Hear("[speech] GM控制台已关闭")) << Transcripts();
  Keys(code);
  ASSERT_TRUE(Hear("[speech] 迷雾已恢复")) << Transcripts();
  Keys("g");
  ASSERT_TRUE(Hear(wantsClear)) << Transcripts();
  EXPECT_EQ(Transcripts().find("确定要退出游戏吗"), std::string::npos) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// A command's result follows the lines that answer the keys: the level a command sets is told
// once Enter's answer has been said, and Escape's close line is heard whole, whenever the
// level-up comes; a refused number is told with its reason, and what a money command did is
// said in the game's words.
TEST_F(GmConsoleScenarioTest, TheResultsFollowTheLinesThatAnswerTheKeys) {
  const std::string code = std::string(key::Back) + key::Left + key::Home + key::Right;
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 附近没有可以互动的对象")) << Transcripts();
  Keys(code);
  ASSERT_TRUE(Hear("[speech] 迷雾已散去")) << Transcripts();
  Keys("g");
  ASSERT_TRUE(Hear("[speech] GM控制台已打开，请输入命令")) << Transcripts();
  Keys("level abc\r");
  ASSERT_TRUE(Hear({"[speech] 已发送：level abc", "[speech] GM命令被拒绝：\"abc\" is no number"}))
      << Transcripts();
  Keys("silver 100000\r");
  ASSERT_TRUE(Hear({"[speech] 已发送：silver 100000", "[speech] GM命令已执行：获得100000银两"}))
      << Transcripts();
  Keys("level 10\r");
  ASSERT_TRUE(Hear("[speech] 已发送：level 10")) << Transcripts();
  ASSERT_TRUE(GameLog("\"level 10\" done for role 10001")) << Transcripts();
  ASSERT_TRUE(ClientLog("add LevelUp")) << Transcripts();
  Keys(key::Escape);
  ASSERT_TRUE(Hear({"[speech] GM控制台已关闭", "[speech] 恭喜你升到十级"})) << Transcripts();
  EXPECT_TRUE(NotCut("GM控制台已关闭")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// A returning player whose role has not played the first guide: it plays on entering the map,
// and again after a restart in its middle.
class GuideByKeysScenarioTest : public BaseScreenScenario {
 protected:
  Setup Scene() const override {
    Setup s{.start = Start::World};
    s.role.finishedGuides = {};
    return s;
  }
  // The key, then a key bound to nothing, whose host line comes in the frame after the key's
  // answer: the guide's tip is heard before it, not whenever the tip repeats by itself.
  ::testing::AssertionResult TipAgain(std::string_view keys, std::string_view tip) {
    Keys(std::string(keys) + "z");
    return Hear({tip, "[speech:host] 这个键没有功能"});
  }
};

TEST_F(GuideByKeysScenarioTest, KeysTheGuideDoesNotTakeHearItsTipAndItsOwnGestureIsTaken) {
  const char* swipeTip = "请向右滑动一次";
  const char* tapTip = "请双击屏幕";
  // Its own swipe while the tip speaks is taken at once.
  ASSERT_TRUE(Hear(swipeTip));
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 很好"));
  // Every other key says the tip again.
  ASSERT_TRUE(Hear(tapTip));
  for (const char* k : {key::Left, key::Right, "l", "\x1b[H", key::Back, "w"}) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(TipAgain(k, tapTip));
  }
  // Restarted in its middle, the guide plays from its first phase, and waiting for its swipe
  // it answers the long tap, Home and Enter with its tip.
  ASSERT_TRUE(Quit());
  ASSERT_TRUE(EnterWorld());
  ASSERT_TRUE(Hear(swipeTip));
  for (const char* k : {"l", "\x1b[H", key::Enter}) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(TipAgain(k, swipeTip));
  }
  // The connection drops during the guide: the reconnect panel's double tap is its own.
  GameServer().Signal(SIGKILL);
  ASSERT_TRUE(Hear("网络不稳定，双击屏幕重新连接"));
  Keys(key::Enter);
  ASSERT_TRUE(ClientLog("[ReconnectPanel.OnDoubleTap] the player reconnects"));
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace base_screen_scenario_test
