// The road from start-up to the first map as a blind player meets it in a terminal, keys only,
// with the usual mistakes on the way: the key help opened during the intro, the introduction
// skipped, a prompt left with Escape, a prompt answered with nothing, a mailbox without an "@",
// a wrong code, the back key, and a walk along the server list. On each road every line the game
// speaks is heard: the host's own lines (the prompts, what a key typed) give way to the game's, and
// none is refused.

#include <string>

#include "Scenario.h"

namespace road_by_ear_scenario_test {

namespace {

using namespace scenario;

class RoadByEarScenarioTest : public Scenario {
 protected:
  // From the method menu: the mailbox prompt of the mailbox login.
  ::testing::AssertionResult OpenMailboxPrompt() {
    Keys(key::Enter);
    return Hear("请输入邮箱地址");
  }
};

TEST_F(RoadByEarScenarioTest, ANewPlayersMistakesAreAnsweredAndNoGameLineIsRefused) {
  ASSERT_TRUE(Hear("[speech] 欢迎来到声音的江湖"));
  // The key help, read entry by entry; a key stops the entry being read at once.
  Keys(key::F1);
  ASSERT_TRUE(Hear("按键说明：共"));
  Keys(key::Down);
  ASSERT_TRUE(Hear("[speech:host] 右方向键、下方向键，下一项"));
  Keys(key::Escape);
  ASSERT_TRUE(Hear("已退出按键说明"));
  // Tab skips the introduction: the method menu's prompt is heard, with no "not available",
  // at the mailbox login (the first method that works on the desktop).
  Keys(key::Skip);
  ASSERT_TRUE(Hear("[speech] 请选择登录方式"));
  EXPECT_NE(Heard().find("当前：邮箱验证码登录"), std::string::npos) << Heard();
  // Escape in the prompt: the host's line, then the game's own answer.
  ASSERT_TRUE(OpenMailboxPrompt());
  Keys("x\x1b[D");  // a typed character is said back, and Left reads the text so far
  ASSERT_TRUE(Hear("已输入：x"));
  Keys("\x7f");
  ASSERT_TRUE(Hear("删除 x"));
  Keys(key::Escape);
  ASSERT_TRUE(Hear({"[speech:host] 已取消输入", "[speech] 已取消输入邮箱地址"}));
  ASSERT_TRUE(Hear("当前：邮箱验证码登录"));
  // Enter with nothing typed: the question stays open and says that nothing was typed; Escape
  // still leaves it, and the menu comes back.
  ASSERT_TRUE(OpenMailboxPrompt());
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech:host] 尚未输入，请输入邮箱地址"));
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech:host] 尚未输入"));
  Keys(key::Escape);
  ASSERT_TRUE(Hear({"[speech:host] 已取消输入", "[speech] 已取消输入邮箱地址"}));
  ASSERT_TRUE(Hear("当前：邮箱验证码登录"));
  // A mailbox without "@": the game's refusal is heard after the host's "confirmed".
  ASSERT_TRUE(OpenMailboxPrompt());
  Keys("bad\r");
  ASSERT_TRUE(Hear({"[speech:host] 已确认", "[speech] 邮箱地址有误，请检查后重新输入"}));
  ASSERT_TRUE(Hear("当前：邮箱验证码登录"));
  // A wrong code: the game says so, and the menu is back.
  ASSERT_TRUE(OpenMailboxPrompt());
  Keys("player@example.com\r");
  ASSERT_TRUE(Hear({"[speech:host] 已确认", "请输入邮箱验证码"}));
  // The next prompt waits for the answer to Enter: "已确认" is heard whole.
  EXPECT_EQ(Heard().find("(interrupts: 已确认"), std::string::npos) << Transcripts();
  Keys("999\r");
  ASSERT_TRUE(Hear({"[speech:host] 已确认", "[speech] 验证码错误，登录失败，请重新获取验证码"}));
  ASSERT_TRUE(Hear("当前：邮箱验证码登录"));
  // The right code: the success is heard.
  ASSERT_TRUE(OpenMailboxPrompt());
  Keys("player@example.com\r");
  ASSERT_TRUE(Hear("请输入邮箱验证码"));
  Keys("123456\r");
  ASSERT_TRUE(Hear("[speech] 邮箱登录成功"));
  ASSERT_TRUE(Hear("[speech] 欢迎来到本地测试服务器"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("全部服务器。"));
  Keys(key::Enter);
  ASSERT_TRUE(GameLog(", no role: code 1"));
  ASSERT_TRUE(Hear("左右滑动选择性别"));
  ASSERT_TRUE(Quit());
  EXPECT_TRUE(NothingRefused());
}

// Google Sign-In cannot work on the desktop: the menu starts past it, and a key pressed while
// its failure is said moves the menu at once.
TEST_F(RoadByEarScenarioTest, AKeyDuringTheFailureOfAMethodThatCannotWorkHereMovesTheMenu) {
  ASSERT_TRUE(Hear("[speech] 欢迎来到声音的江湖"));
  Keys(key::Skip);
  ASSERT_TRUE(Hear("当前：邮箱验证码登录"));
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 谷歌账号登录"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 谷歌账号登录失败，请选择其他登录方式"));
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 邮箱验证码登录"));
  ASSERT_TRUE(Quit());
  EXPECT_TRUE(NothingRefused());
}

// The method menu is the top of the login: Backspace (a swipe up) has nothing to go back to and
// asks whether to leave the game, as the back key does; Backspace again, or the back key,
// declines, and the menu answers as before.
TEST_F(RoadByEarScenarioTest, BackspaceOnTheMethodMenuAsksWhetherToLeaveTheGame) {
  ASSERT_TRUE(Hear("[speech] 欢迎来到声音的江湖"));
  Keys(key::Skip);
  ASSERT_TRUE(Hear("当前：邮箱验证码登录"));
  Keys(key::Back);
  ASSERT_TRUE(Hear("双击退出")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 已取消退出")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 通行证登录")) << Transcripts();
  // The back key cancels the question that Backspace asked, as it does its own.
  Keys(key::Back);
  ASSERT_TRUE(Hear("双击退出")) << Transcripts();
  Keys(key::Escape);
  ASSERT_TRUE(Hear("[speech] 已取消退出")) << Transcripts();
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 邮箱验证码登录")) << Transcripts();
  ASSERT_TRUE(Quit());
  EXPECT_TRUE(NothingRefused());
}

// A returning player: the stored login, the role on the first map.
class ReturningRoadByEarScenarioTest : public RoadByEarScenarioTest {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(ReturningRoadByEarScenarioTest, KeysThatDoNothingSaySoAndNoGameLineIsRefused) {
  // Again from the start, on the stored login the fixture's first entry left.
  Launch();
  ASSERT_TRUE(Hear("[speech] 欢迎来到声音的江湖"));
  Keys(key::F1);
  ASSERT_TRUE(Hear("按键说明：共"));
  Keys(key::Skip);  // leaves the help and skips the introduction
  ASSERT_TRUE(Hear("[speech] 欢迎来到本地测试服务器"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 全部服务器。"));
  // Backspace and Home have no list to go to: the tip answers them.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 全部服务器。"));
  Keys("\x1b[H");
  ASSERT_TRUE(Hear("[speech] 全部服务器。"));
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 青云"));
  // The back key asks; the back key again cancels, and says so.
  Keys(key::Escape);
  ASSERT_TRUE(Hear("双击退出"));
  Keys(key::Escape);
  ASSERT_TRUE(Hear("[speech] 已取消退出"));
  // The repeat key says the game's last line again.
  Keys("\x1bOQ");  // F2
  ASSERT_TRUE(Hear("[speech:host] 已取消退出"));
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("connection 2: map 1 loaded"));
  ASSERT_TRUE(Hear("青石镇"));
  ASSERT_TRUE(Quit());
  EXPECT_TRUE(NothingRefused());
  // The terminal shows no log line that is not for the player; the log file has them all.
  EXPECT_EQ(Client().ErrorText(), "") << Transcripts();
  const std::string log = ReadFile(Data() / "client.log");
  EXPECT_NE(log.find("[Error] Login 127.0.0.1 port:"), std::string::npos) << log;
  EXPECT_EQ(log.find("audio id is not exist, id=0"), std::string::npos) << log;
  // The spoken history, with the time of each line.
  const std::string history = ReadFile(Data() / "spoken.txt");
  EXPECT_NE(history.find(" 青云"), std::string::npos) << history;
}

}  // namespace

}  // namespace road_by_ear_scenario_test
