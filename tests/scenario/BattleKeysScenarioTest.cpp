// The player's keys in a battle, by ear, on the couples tournament's venue: the first match
// starts while the venue's panel is open, which closes and says so; in the battle every key
// answers: what it did, or that it does nothing here and where the player stands. The same holds
// for the first battle every player fights, old Zheng's sparring, and for his menu before it.

#include <string>
#include <string_view>

#include "Scenario.h"

namespace battle_keys_scenario_test {

namespace {

using namespace scenario;

// An applied couple on the venue, whose first match starts a while after arriving.
class BattleKeysScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "couples": {"prepareSeconds": 15})";
    return setup;
  }
};

TEST_F(BattleKeysScenarioTest, ABattleClosesTheVenuesPanelAndEveryKeyInItAnswers) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(JoinFromCalendar("夫妻争霸赛", 16)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 报名参赛")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 报名成功")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 进入赛场", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 进入夫妻争霸赛场", "夫妻争霸场。"})) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 查看对阵")) << Transcripts();

  // The match starts under the open panel: the panel closes, and the player hears it.
  ASSERT_TRUE(Hear({"[speech] 关闭所有界面", "[speech] 八强赛第三场，沈青和苏晴携手迎战。"}))
      << Transcripts();
  // Before the first choosing turn there is no menu: a swipe is told that the role is in battle
  // (the battle's panel still coming) or how the battle is fought; the answer comes at once.
  Client().SkipToEnd();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] ")) << Transcripts();
  const std::string answer = Heard().substr(0, Heard().find(" (interrupts: "));
  EXPECT_TRUE(answer == "[speech] 战斗中" || answer == "[speech] 手动战斗，长按可以切换自动战斗。")
      << Heard();
  EXPECT_TRUE(CutAtMost("八强赛第三场")) << Heard();

  // At the trick menu, each key that does nothing here says so, and which trick is chosen.
  ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
  struct Press {
    const char* key;
    const char* answer;
  };
  const Press presses[] = {
      {key::Back, "[speech] 战斗中不能离开，劈砍"},
      {key::Home, "[speech] 战斗中不能离开，劈砍"},
      {"t", "[speech] 战斗中不能打开快捷菜单，劈砍"},
      {"l", "[speech] 选择招式时不能切换自动战斗，劈砍"},
      {"g", "[speech] 战斗中，劈砍"},
      {"s", "[speech] 战斗中不能行走，劈砍"},
  };
  for (const Press& press : presses) {
    Keys(press.key);
    ASSERT_TRUE(Hear(press.answer)) << press.key;
    EXPECT_EQ(Heard().rfind(press.answer, 0), 0u) << Heard();
  }
  // The battle's own keys still do what they did: the trick, its target, the win.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择目标：山贼")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 战斗胜利")) << Transcripts();
  ASSERT_TRUE(Quit());
}

struct Press {
  const char* key;
  const char* answer;
};

// A returning player beside old Zheng, in the town.
class SparringKeysScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 5.0f;
    setup.role.z = -2.0f;
    return setup;
  }
  // Presses each key once the answer of the one before is heard; each answer is a line that
  // begins with its text.
  ::testing::AssertionResult EachAnswers(std::initializer_list<Press> presses) {
    for (const Press& press : presses) {
      Keys(press.key);
      if (auto heard = Hear(press.answer); !heard) return heard << " (the key " << press.key << ")";
      if (Heard().rfind(press.answer, 0) != 0)
        return ::testing::AssertionFailure() << press.key << " was answered " << Heard();
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(SparringKeysScenarioTest, InHisMenuAndAtTheSparringsTrickMenuEveryKeyAnswers) {
  ASSERT_TRUE(Hear("[speech] 这里有老郑，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 与老郑交谈中", "[speech] 任务：山贼之患"})) << Transcripts();
  // His menu is one page of four entries: a tap says the entry under it, or the one chosen.
  ASSERT_TRUE(EachAnswers({{key::Space, "[speech] 任务：山贼之患"},
                           {key::ShiftRight, "[speech] 已经是最后一页"},
                           {key::ShiftLeft, "[speech] 已经是第一页"},
                           {key::ShiftUp, "[speech] 这里不能双指上滑"},
                           {key::ShiftDown, "[speech] 这里不能双指下滑"},
                           {".", "[speech] 任务：山贼之患"},
                           {",", "[speech] 酒馆"},
                           {"l", "[speech] 这里不能长按"},
                           {"g", "[speech] 这里不能双指长按"},
                           {key::Left, "[speech] 切磋"}}))
      << Transcripts();

  // The sparring match: at its trick menu each key says what it does, then the chosen trick.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
  ASSERT_TRUE(EachAnswers({{key::Space, "[speech] 劈砍"},
                           {key::ShiftRight, "[speech] 已经是最后一页，劈砍"},
                           {key::ShiftLeft, "[speech] 已经是第一页，劈砍"},
                           {key::ShiftUp, "[speech] 这里不能双指上滑，劈砍"},
                           {key::ShiftDown, "[speech] 这里不能双指下滑，劈砍"},
                           {",", "[speech] 劈砍"},
                           {".", "[speech] 劈砍"}}))
      << Transcripts();
  // The trick menu still works as before.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择目标")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace battle_keys_scenario_test
