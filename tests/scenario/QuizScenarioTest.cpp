// The quizzes by ear against the local game server. The daily quiz is joined from the activity
// calendar: it says how many questions it holds, reads each
// question with its options on the grid (one drawn option moved last), and the player moves to
// the right answer and confirms it; the verdicts carry the reward (the second right answer its
// band's extra reward too), and after the third the day's points are heard. Beside the faction
// envoy, whose menu offers the tea house quiz while it is open, the player answers the NPC's two
// questions and hears that every question was answered. A move or a confirmation pressed while
// a question is read is answered once it has been read; one while a verdict is said goes on at
// once.

#include <string>
#include <string_view>

#include "Scenario.h"

namespace quiz_scenario_test {

namespace {

using namespace scenario;

class QuizScenarioTest : public Scenario {
 protected:
  // Chooses the option and confirms it, right after its question was heard begin. A move
  // pressed while the question is read waits for it and is answered once it has been read, so
  // every move is answered by the cell it reaches: four moves go round the four cells.
  ::testing::AssertionResult Choose(std::string_view option) {
    if (auto moved = StepUntil(key::Right, option, 4); !moved) return moved;
    Keys(key::Enter);
    return ::testing::AssertionSuccess();
  }
};

class DailyQuizScenarioTest : public QuizScenarioTest {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(DailyQuizScenarioTest, ThreeQuestionsAreAnsweredAndTheDaysPointsAreHeard) {
  ASSERT_TRUE(JoinFromCalendar("每日答题", 16)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 每日答题,本次答题共三题第一题,题目：天下武功出自哪里"))
      << Transcripts();
  ASSERT_TRUE(Choose("少林")) << Transcripts();
  ASSERT_TRUE(GameLog("[QuizModule.Judge] connection 1: right, 1 right, 10 points"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 回答正确", "太极拳由谁所创"})) << Transcripts();
  ASSERT_TRUE(Choose("张三丰")) << Transcripts();
  ASSERT_TRUE(GameLog("[QuizModule.Judge] connection 1: right, 2 right, 20 points"))
      << Transcripts();
  // The second right answer reaches the band: its extra reward follows the answer's.
  ASSERT_TRUE(
      Hear({"[speech] 回答正确,获得:一百银子。累计答对二题,获得:五百银子。", "青石镇在哪座山下"}))
      << Transcripts();
  ASSERT_TRUE(Choose("泰山")) << Transcripts();
  ASSERT_TRUE(GameLog("[QuizModule.Judge] connection 1: wrong, 2 right, 20 points"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 回答错误，正确答案是黄山", "答题结束，今日答题积分二十"}))
      << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(DailyQuizScenarioTest, KeysPressedWhileTheQuestionIsReadAreAnsweredOnceItHasBeenRead) {
  ASSERT_TRUE(JoinFromCalendar("每日答题", 16)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 每日答题,本次答题共三题第一题,题目：天下武功出自哪里"))
      << Transcripts();
  // Two moves and the confirmation while it is read: the question is heard whole, then the cell
  // both moves reach, and that cell is the answer given.
  Keys(key::Right);
  Keys(key::Right);
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] ")) << Transcripts();
  EXPECT_NE(Heard().find("[speech] 选项三"), std::string::npos) << Transcripts();
  EXPECT_TRUE(NotCut("每日答题,本次答题共三题")) << Transcripts();
  ASSERT_TRUE(GameLog("[QuizModule.Judge] connection 1: ")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 回答")) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(DailyQuizScenarioTest, ADoubleTapWhileTheVerdictIsSaidGoesOnToTheNextQuestion) {
  ASSERT_TRUE(JoinFromCalendar("每日答题", 16)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 每日答题,本次答题共三题第一题,题目：天下武功出自哪里"))
      << Transcripts();
  ASSERT_TRUE(Choose("武当")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 回答错误，正确答案是少林")) << Transcripts();
  // The player goes on without waiting for the verdict's end: the next question cuts it.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("太极拳由谁所创")) << Transcripts();
  EXPECT_NE(Heard().find("(interrupts: 回答错误"), std::string::npos) << Transcripts();
  ASSERT_TRUE(Quit());
}

class NpcQuizScenarioTest : public QuizScenarioTest {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = -14.0f;
    setup.role.z = -14.0f;
    return setup;
  }
};

TEST_F(NpcQuizScenarioTest, TheEnvoysTeaHouseQuizIsAnsweredToItsEnd) {
  ASSERT_TRUE(Hear("[speech] 这里有帮派接引人，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 与帮派接引人交谈中", "[speech] 回到帮派驻地"})) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "茶馆问答", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("茶圣是谁")) << Transcripts();
  ASSERT_TRUE(Choose("陆羽")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 回答正确", "龙井茶产自哪里"})) << Transcripts();
  ASSERT_TRUE(Choose("苏州")) << Transcripts();
  ASSERT_TRUE(Hear("杭州")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 题目已全部答完")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace quiz_scenario_test
