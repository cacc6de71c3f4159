// A new role's first climb by ear, on the sample's test account: created at the start of the
// road, it goes through the beginner guide, takes old Zheng's task, wins his sparring match, hands
// the task in and swallows the task's experience pill; the battle's and the task's rewards are
// the role's now, and the pill's experience raises it to level 2, which the level-up pop-up says.
// The market opens at level 25, which no sample reward reaches: the test account's GM console
// (its key, typed commands) sets the level, the market's opening is announced and the role goes
// into the market.

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

#include "Scenario.h"

namespace new_role_climb_scenario_test {

namespace {

using namespace scenario;

class NewRoleClimbScenarioTest : public Scenario {};

TEST_F(NewRoleClimbScenarioTest, ANewRoleClimbsByItsRewardsAndTheGmConsoleOpensTheMarket) {
  // From the start of the road: the test account's mailbox login, the server, the creation.
  ASSERT_TRUE(Hear("[speech] 欢迎来到声音的江湖")) << Transcripts();
  Keys(key::Skip);
  ASSERT_TRUE(LoginByMailbox("tester@sample.test")) << Transcripts();
  ASSERT_TRUE(Hear("欢迎来到本地测试服务器")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("全部服务器。")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("user 10000000, no role: code 1")) << Transcripts();
  ASSERT_TRUE(Hear("左右滑动选择性别")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("左右滑动换一个随机名字")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("创建角色吗")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("角色创建成功")) << Transcripts();
  ASSERT_TRUE(GameLog("skill 1001 granted to role 10001")) << Transcripts();
  ASSERT_TRUE(GameLog("connection 1: map 1 loaded")) << Transcripts();
  // The beginner guide: a swipe, then a double tap.
  // (each phase listens once its tip has been said).
  ASSERT_TRUE(Hear("请向右滑动一次")) << Transcripts();
  ASSERT_TRUE(PressUntil(key::Right, "请双击屏幕")) << Transcripts();
  ASSERT_TRUE(PressUntil(key::Enter, "新手引导结束")) << Transcripts();

  // A few steps east to old Zheng, who offers his task; it is taken. On the way no line is
  // refused (the district's name waits its turn) and no pop-up holds his hint back (a role that
  // never took part in the team contest has no contest reward to hear).
  ASSERT_TRUE(PressUntil("d", "[speech] 这里有老郑，双击屏幕与其交谈")) << Transcripts();
  auto said = [this](std::string_view text) {
    for (const std::string& line : Client().Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_FALSE(said("参赛奖励")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 与老郑交谈中", "[speech] 任务：山贼之患"})) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择：好，交给我")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 接受任务：山贼之患")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("task 101 accepted by role 10001")) << Transcripts();
  // His sparring match is the task's battle; its reward is spoken and credited.
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 与老郑交谈中")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 切磋")) << Transcripts();
  Keys(key::Enter);
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 请选择目标：")) << Transcripts();
    Keys(key::Enter);
  }
  ASSERT_TRUE(Hear("[speech] 战斗胜利。获得,二十五银子,六十经验,二株草药")) << Transcripts();
  ASSERT_TRUE(GameLog("role 10001 at level 1, experience 60")) << Transcripts();
  ASSERT_TRUE(GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left")) << Transcripts();
  // Handed in: the task's reward is spoken, its silver credited. The role is back where the
  // server last stored it, a step short of him.
  ASSERT_TRUE(PressUntil("d", "[speech] 这里有老郑，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 与老郑交谈中")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 任务：山贼之患，已完成")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 完成任务：山贼之患")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 任务山贼之患完成，获得,五十银子,一颗经验丹。")) << Transcripts();
  // The sample's plot follows the hand-in.
  ASSERT_TRUE(Hear("[speech] 马蹄声远去")) << Transcripts();

  // The role panel tells the silver both rewards brought.
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 角色")) << Transcripts();
  Keys(key::Enter);
  // The role menu's answer first: a step counted before it would go one entry past.
  ASSERT_TRUE(Hear("[speech] 角色菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 财产")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 财产:金币五十")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "七十五", 6)) << Transcripts();
  ASSERT_TRUE(PressUntil("\x1b[H", "[speech] 关闭所有界面")) << Transcripts();

  // The bag's experience pill: its hundred points pass level 1's need.
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  for (const auto& [k, line] : {std::pair{key::Right, "[speech] 角色"},
                                {key::Right, "[speech] 提升"},
                                {key::Enter, "[speech] 提升:综合"},
                                {key::Right, "[speech] 背包"}}) {
    Keys(k);
    ASSERT_TRUE(Hear(line)) << Transcripts();
  }
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 背包，左右滑动选择分类，双击打开")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 可使用道具", 10)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 可使用道具，左右滑动选择，经验丹,拥有四")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 左右滑动加减数量，双击确认使用数量一")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 操作，左右滑动选择，双击确认，使用")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 使用了经验丹。")) << Transcripts();
  ASSERT_TRUE(GameLog("role 10001 at level 2, experience 60")) << Transcripts();
  // The level-up pop-up waits in the queue of pop-ups until the panels are closed.
  ASSERT_TRUE(PressUntil("\x1b[H", "[speech] 关闭所有界面")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 恭喜你升到二级")) << Transcripts();

  // The market waits for level 25: the test account's GM console sets it, and the market's
  // opening is announced.
  // Once the pop-up has gone, the mist's code (swipes up, left, down, right) clears the mist, over
  // which the console's key (the two-finger long tap) opens it; a key that came too early typed
  // nothing, and Backspace clears what a late one typed.
  ASSERT_TRUE(ClientLog("hide LevelUp")) << Transcripts();
  Keys(std::string(key::Back) + key::Left + "\x1b[H" + key::Right);
  bool open = false;
  for (int press = 0; press < 20 && !open; ++press) {
    Keys("g");
    open = ClientLog("[GmConsole.onShow] open for commands", 1, std::chrono::seconds(3));
  }
  ASSERT_TRUE(open) << Transcripts();
  Keys(std::string(8, '\x7f') + "level 25\r");
  ASSERT_TRUE(GameLog("\"level 25\" done for role 10001")) << Transcripts();
  // Escape closes the console, and that alone; the new level and the functions it opens are
  // told.
  Keys(key::Escape);
  ASSERT_TRUE(Hear({"[speech] 恭喜你升到二十五级", "[speech] 新功能开启：交易行开启了"}))
      << Transcripts();

  // Into the market from the main menu's trade category.
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 交易")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 交易:充值")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 市场")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MarketModule.Enter]")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 市场菜单行情")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace new_role_climb_scenario_test
