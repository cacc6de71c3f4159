// The local game server's quiz module: the login's quiz state, NPC quizzes and leaderboard size;
// the daily questions asked in order and judged by the option's place, with the reward, the band's
// extra reward at its count of right answers and the day's points, and Close once every question
// is answered; a role in a team refused; the leaderboard's pages and the role's place; an NPC
// quiz of two questions judged by its library row's first answer, naming no next question after
// its last and starting over. The module is installed with a purse over a small world written by
// the test; the sample world's quiz is checked at the end.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "config/MinigameEnums.h"
#include "net/AnswerMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeQuizModule();
}

namespace quiz_module_test {

namespace {

namespace fs = std::filesystem;
using namespace answer::msg;
using moduletest::Find;
using moduletest::WriteFile;

// A team keeper whose one answer is whether the role stands in a team.
struct Teams : tools::GameTeams {
  bool inTeam = false;
  bool FormTeam(tools::GameConnection&, const tools::GameRole&, std::int64_t,
                std::string*) override {
    return false;
  }
  bool InTeam(const tools::GameRole&) const override { return inTeam; }
};

std::int32_t Silver(const drop::msg::TotalDropInfo& drop) {
  std::int32_t silver = 0;
  for (const auto& [type, info] : drop.mapDropInfo) silver += info.silver;
  return silver;
}

class QuizModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("quiz_module_test_");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "AnswerEverydayCfg.json",
              R"([{"id": 1, "questionNumber": 3, "extraRewardList": [{"number": 2}]}])");
    WriteFile(tables / "AnswerActivityCfg.json", R"([
      {"activity_id": 5, "question_library_id": 1, "question_number": 2},
      {"activity_id": 6, "question_library_id": 2, "question_number": 1}])");
    WriteFile(tables / "AnswerActivityLibraryCfg.json", R"([
      {"id": 12, "question_library_id": 1, "answer_list": [{"content": "a"}, {"content": "b"}]},
      {"id": 11, "question_library_id": 1, "answer_list": [{"content": "c"}, {"content": "d"}]}])");
    // The third question names an option it lacks; activity 9 is in no table, 6 not opened.
    WriteFile(world / "quiz.json", R"({"questions": [
      {"content": "q1", "answers": ["A", "B", "C", "D"], "right": 1},
      {"content": "q2", "answers": ["A", "B"], "right": 0},
      {"content": "bad", "answers": ["A"], "right": 3},
      {"content": "q3", "answers": ["A", "B", "C"], "right": 2}],
      "openActivities": [5, 9]})");
  }
  void Install(const fs::path& world) {
    InstallModules(world, {&tools::MakeQuizModule}, [this](moduletest::StoredCore& k) {
      k.KeepsPurses(purse);
      k.KeepsTeams(teams);
    });
  }
  const SNextQuestion* Next() { return Find<SNextQuestion>(Ask(CNextQuestion{})); }
  const SAnswer* Answer(std::int32_t index) {
    CAnswer m;
    m.index = index;
    return Find<SAnswer>(Ask(m));
  }

  moduletest::Purse purse;
  Teams teams;
};

TEST_F(QuizModuleTest, TheDailyQuestionsAreAskedJudgedAndClosedAfterTheLast) {
  Install(root / "world");
  EXPECT_TRUE(core->Logged("[QuizModule.Load] question \"bad\" has no option 3; left out"));
  EXPECT_TRUE(core->Logged("[QuizModule.Load] activity 9 is not in AnswerActivityCfg.json"));
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  const auto* info = Find<SAnswerInfo>(core->sent);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->state, cfg::AnswerState::Open);
  EXPECT_EQ(info->curQuestion, 1);
  ASSERT_NE(Find<SAnswerActivityState>(core->sent), nullptr);
  EXPECT_EQ(Find<SAnswerActivityState>(core->sent)->activity_id, 5);
  EXPECT_EQ(Find<SAnswerRankSize>(core->sent)->ranksize, 12);

  struct Step {
    std::string question;
    std::int32_t index;
    bool right;
    std::int32_t silver, extra, points;
  };
  const Step steps[] = {{"q1", 1, true, 100, 0, 10},
                        {"q2", 1, false, 0, 0, 10},
                        {"q3", 2, true, 100, 500, 20}};  // the second right answer: the band
  for (const Step& s : steps) {
    SCOPED_TRACE(s.question);
    const SNextQuestion* q = Next();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->result, SNextQuestion::Success);
    EXPECT_EQ(q->question.content, s.question);
    const SAnswer* a = Answer(s.index);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->isRight, s.right);
    EXPECT_EQ(Silver(a->totalDropInfo), s.silver);
    EXPECT_EQ(Silver(a->toltalDropInfoEx), s.extra);
    EXPECT_EQ(a->dayPoint, s.points);
  }
  EXPECT_EQ(purse.held[1], 700);
  EXPECT_EQ(Next()->result, SNextQuestion::Close);
  EXPECT_TRUE(Ask(CAnswer{}).empty()) << "nothing is left to judge";
  // The progress is the role's: a login after it reports it.
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  EXPECT_EQ(Find<SAnswerInfo>(core->sent)->curQuestion, 4);
  EXPECT_EQ(Find<SAnswerInfo>(core->sent)->rightNum, 2);
}

// A right answer's silver, its band's extra silver and the answer counted are one write.
TEST_F(QuizModuleTest, AnAnswerAndItsSilverAreOneWrite) {
  Install(root / "world");
  purse.store = core.get();
  const auto show = [this] {
    return "silver " + std::to_string(purse.held[1]) + " " + WrittenRole("u").at("quiz").dump();
  };
  for (const std::int32_t right : {1, 1, 2}) {
    SCOPED_TRACE(right);
    Next();
    const std::vector<std::string> writes = Writes(show, [&] { Answer(right); });
    EXPECT_EQ(writes, std::vector<std::string>{show()});
  }
  EXPECT_EQ(purse.held[1], 700);
}

TEST_F(QuizModuleTest, ARoleInATeamIsRefusedAndTheQuestionWaits) {
  Install(root / "world");
  teams.inTeam = true;
  EXPECT_EQ(Next()->result, SNextQuestion::InTeam);
  EXPECT_EQ(Answer(1)->result, SAnswer::InTeam);
  teams.inTeam = false;
  EXPECT_EQ(Next()->question.content, "q1");
}

TEST_F(QuizModuleTest, TheLeaderboardPagesByTenAndPlacesTheRole) {
  Install(root / "world");
  EXPECT_EQ(Find<SMyAnswerRank>(Ask(CMyAnswerRank{}))->myRank, 12);
  Next();
  Answer(1);
  Next();
  Answer(0);
  Next();
  Answer(2);  // 30 points: five rivals above, the sixth level with the role and ranked after it
  EXPECT_EQ(Find<SMyAnswerRank>(Ask(CMyAnswerRank{}))->myRank, 6);
  CAnswerRank page;
  const auto* first = Find<SAnswerRank>(Ask(page));
  EXPECT_EQ(first->answerRankList.size(), 10u);
  EXPECT_EQ(first->answerRankList[5].roleId, 10001);
  page.page = 1;
  EXPECT_EQ(Find<SAnswerRank>(Ask(page))->answerRankList.size(), 2u);
  page.page = 2;
  EXPECT_EQ(Find<SAnswerRank>(Ask(page))->result, SAnswerRank::NoPage);
}

TEST_F(QuizModuleTest, AnNpcQuizAsksItsQuestionsInRowOrderAndEndsWithNoNextQuestion) {
  Install(root / "world");
  CGetAnswerActivity get;
  get.activity_id = 5;
  CQuestionAnswerActivity answer;
  answer.activity_id = 5;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const auto* q = Find<SGetAnswerActivity>(Ask(get));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->answer_activity_info.current_question_id, 11);
    EXPECT_EQ(q->answer_activity_info.total_number, 1);
    answer.answer_id = 1;
    const auto* v = Find<SQuestionAnswerActivity>(Ask(answer));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->result);
    EXPECT_EQ(Silver(v->drop_info), 100);
    EXPECT_EQ(v->next_question_id, 12);
    EXPECT_EQ(Find<SGetAnswerActivity>(Ask(get))->answer_activity_info.total_number, 2);
    answer.answer_id = 2;
    v = Find<SQuestionAnswerActivity>(Ask(answer));
    EXPECT_FALSE(v->result);
    EXPECT_EQ(v->answer_id, 1);
    EXPECT_EQ(v->next_question_id, 0) << "the quiz ends after its question_number";
  }
  // A quiz the rules do not open is not answered.
  get.activity_id = 6;
  EXPECT_TRUE(Ask(get).empty());
  EXPECT_TRUE(core->Logged("quiz 6 is not open or has no questions"));
}

TEST_F(QuizModuleTest, AWorldWithoutQuizzesSaysNothingAtTheLogin) {
  fs::remove(root / "world" / "quiz.json");
  Install(root / "world");
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  EXPECT_TRUE(core->sent.empty());
  EXPECT_EQ(Next()->result, SNextQuestion::Close);
}

#ifdef SAMPLE_WORLD_DIR
TEST_F(QuizModuleTest, TheSampleWorldsQuizIsAnsweredToItsLastQuestion) {
  Install(SAMPLE_WORLD_DIR);
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[QuizModule.Load]"), std::string::npos) << line;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Next()->result, SNextQuestion::Success);
    ASSERT_NE(Answer(0), nullptr);
  }
  EXPECT_EQ(Next()->result, SNextQuestion::Close);
  CGetAnswerActivity get;
  get.activity_id = 1;
  EXPECT_NE(Find<SGetAnswerActivity>(Ask(get)), nullptr);
}
#endif

}  // namespace

}  // namespace quiz_module_test
