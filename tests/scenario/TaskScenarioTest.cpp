// A task by ear, from its offer to its reward: a role of the first school stands beside old
// Zheng, whose menu offers his task first; its dialogue asks, the player hears both answers and
// takes the task, whose acceptance is spoken. The task book tells the main task and what it is.
// Old Zheng's sparring match is the task's battle: its win finishes the task, which his menu
// then names as finished; its end dialogue hands it in, and the reward is spoken. Apart from
// that, his school errands start the school's loop: its opening dialogue plays, then each of its
// three tasks comes as a pop-up that is accepted and handed in by double taps, each reward
// spoken, and the loop's own reward at the end.

#include <string>

#include "Scenario.h"

namespace task_scenario_test {

namespace {

using namespace scenario;

class TaskScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 5.0f;
    setup.role.z = -2.0f;
    setup.role.menPai = 1;
    return setup;
  }
};

TEST_F(TaskScenarioTest, AMainTaskIsTakenFoughtForAndHandedInByEar) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(Hear("[speech] 这里有老郑，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 与老郑交谈中", "[speech] 任务：山贼之患"})) << Transcripts();
  // The begin dialogue: a question with two answers; the first takes the task.
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 最近山路口来了两个山贼", "[speech] 请选择：好，交给我"}))
      << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 我再想想")) << Transcripts();
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 好，交给我")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 多谢！", "[speech] 接受任务：山贼之患"})) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("task 101 accepted by role 10001")) << Transcripts();
  // The task book: the main tasks, the task, its description.
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 活动")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 活动:日常活动")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 任务", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 任务书，左右滑动选择任务类型，双击打开，主线任务")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("山贼之患")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 任务操作")) << Transcripts();
  ASSERT_TRUE(PressUntil("\x1b[H", "[speech] 关闭所有界面")) << Transcripts();
  // The task in progress offers nothing at old Zheng: his first entry is the sparring match,
  // whose won battle counts the task's kills.
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 与老郑交谈中")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 切磋")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[NpcModule.BattleService] connection 1: npc 1001 starts battle 1001"));
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 请选择目标：")) << Transcripts();
    Keys(key::Enter);
  }
  ASSERT_TRUE(GameLog("battle 1001 moves task 101, which is finished")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 战斗胜利。获得")) << Transcripts();
  ASSERT_TRUE(GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left")) << Transcripts();
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 与老郑交谈中")) << Transcripts();
  // Back beside him the finished task comes first; its end dialogue hands it in.
  ASSERT_TRUE(Hear("[speech] 任务：山贼之患，已完成")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 山贼被你打跑了", "[speech] 完成任务：山贼之患"})) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("task 101 handed in by role 10001")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 任务山贼之患完成，获得,五十银子,一颗经验丹。")) << Transcripts();
  // The task the first one opens (a timed one) is his first entry now.
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 与老郑交谈中")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 任务：守夜")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(TaskScenarioTest, TheSchoolLoopsThreePopUpsAreTakenAndHandedInAndItsRewardIsHeard) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(Hear("[speech] 这里有老郑，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  // His task comes first, the school errands last.
  ASSERT_TRUE(Hear({"[speech] 与老郑交谈中", "[speech] 任务：山贼之患"})) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 师门任务")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("loop 10 started by role 10001")) << Transcripts();
  // The loop's opening dialogue, then its tasks one after the other, each a pop-up of its own.
  ASSERT_TRUE(Hear("[speech] 师门事务繁多，你去帮师兄们办三件事吧。")) << Transcripts();
  struct Errand {
    const char* task;
    const char* begin;
    const char* end;
  };
  for (const Errand& e : {Errand{"打扫练功场", "练功场满地落叶", "练功场打扫干净了"},
                          Errand{"挑水", "厨房的水缸空了", "水缸挑满了"},
                          Errand{"送信", "师父有一封信", "信送到了"}}) {
    ASSERT_TRUE(
        Hear({std::string("[speech] ") + e.begin, std::string("[speech] 接受任务：") + e.task}))
        << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear(std::string("[speech:more] 已接受任务：") + e.task)) << Transcripts();
    ASSERT_TRUE(
        Hear({std::string("[speech] ") + e.end, std::string("[speech] 完成任务：") + e.task}))
        << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear(std::string("[speech] 任务") + e.task + "完成，获得,十银子")) << Transcripts();
  }
  ASSERT_TRUE(GameLog("loop 10 ended for role 10001")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 本轮任务全部完成，获得,一百银子,一个钱袋。")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace task_scenario_test
