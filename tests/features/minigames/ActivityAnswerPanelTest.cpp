// The NPC quiz panel on the fake speech engine, a seeded random and scripted gestures: four
// answers drawn from the library row (fewer as fewer cells) and the row's place sent for the
// chosen one, a closed activity told and closed without a request, the verdicts, the run ended
// by the server's next question id alone, no parameter, and swipes that act only while the
// player chooses. Texts are "t<id>".

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MinigameTables.h"
#include "features/minigames/MinigamesModule.h"
#include "features/minigames/answer/ActivityAnswerManager.h"
#include "features/minigames/answer/ActivityAnswerPanel.h"
#include "features/minigames/answer/AnswerMsg.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace {

using P = minigames::ActivityAnswerPanel;
using Lines = std::vector<std::string>;
using D = engine::SwipeDirection;
using namespace answer::msg;

constexpr int kActivity = 7;
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct World : hub::IRole, hub::IGuide {
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool) override {}
  bool IsFunctionOpen(int) override { return true; }
};

std::string T(int id) {
  return "t" + std::to_string(id);
}

class ActivityAnswerPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    world = std::make_shared<World>();
    role.emplace(testsupport::kUse, world);
    guide.emplace(testsupport::kUse, world);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
    std::vector<std::pair<int, std::string>> texts;
    for (int id : {P::TTS_ANSWER_TRUE, P::TTS_GET, P::TTS_PLEASE_SELECT, P::TTS_TIP_SELECT,
                   P::TTS_FINISH_ALL_QUESTIONS, P::TTS_ACTIVITY_NOT_OPEN})
      texts.push_back({id, T(id)});
    for (int id : {P::TTS_ALL_QUESTION, P::TTS_QUESTION_NUMBER, P::TTS_ONE, P::TTS_TWO,
                   P::TTS_THREE, P::TTS_FOUR, P::TTS_ANSWER_FALSE, P::TTS_QUESTION_INFO})
      texts.push_back({id, T(id) + " {0}"});
    SetStrings(texts);
    cfg::AnswerActivityCfg quiz;
    quiz.activity_id = kActivity;
    quiz.question_number = 2;
    cfg::AnswerActivityCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::AnswerActivityCfg>{quiz}));
    Library({{21, {"A", "B", "C", "D"}}, {22, {"A", "B", "C", "D", "E", "F"}}, {23, {"A", "B"}}});
    ProjectUtils::Init();
    ui::ViewRegistry views;
    minigames::RegisterAnswerViews(views);
    ui::detail::UseViewClass(ui::ViewTypeOf<P>());
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "ActivityAnswerPanel.json",
                                           dir / "package", &className, &error))
        << error;
    ActivityAnswerManager::Reset();
    Mgr().Init();
    Open(true);
    Pump(1);
    OnlineMgr::Reset();
  }
  void TearDown() override {
    if (Shown()) Panel()->Hide();
    ActivityAnswerManager::Reset();
    ActivityAnswerEvent::Reset();
    cfg::AnswerActivityCfg::Reset();
    cfg::AnswerActivityLibraryCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    guide.reset();
    role.reset();
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  static void Library(const std::vector<std::pair<int, Lines>>& questions) {
    std::vector<cfg::AnswerActivityLibraryCfg> rows;
    for (const auto& [id, answers] : questions) {
      cfg::AnswerActivityLibraryCfg row;
      row.id = id;
      row.question = "q" + std::to_string(id);
      for (const std::string& a : answers) row.answer_list.push_back({a, a});
      rows.push_back(row);
    }
    cfg::AnswerActivityLibraryCfg::Load(tools::TableWriter::Write(rows));
  }
  static ActivityAnswerManager& Mgr() { return ActivityAnswerManager::Instance(); }
  static void Open(bool open) {
    SAnswerActivityState msg;
    msg.activity_id = kActivity;
    msg.state = open;
    msg.handle();
  }
  static ViewManager& Views() { return ViewManager::GetInstance(); }
  P* Panel() { return Views().GetView<P>(); }
  bool Shown() { return Views().IsShow<P>(); }
  void Show(std::any param = kActivity) {
    Views().ShowView(P::kName, -1, param);
    Pump(2);
  }
  // The server's question `id`, number `n`; the draw is seeded.
  void Ask(int id, int n, unsigned seed = 1) {
    auto ask = testsupport::TakeSent<CGetAnswerActivity>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->activity_id, kActivity);
    Utils::SeedRandom(seed);
    SGetAnswerActivity msg;
    msg.answer_activity_info = {kActivity, id, n};
    msg.handle();
    Pump(1);
  }
  void Heard() {
    FinishSpeech();
    Pump(2);
  }
  static void Verdict(bool right, int next, int answerId) {
    SQuestionAnswerActivity msg;
    msg.answer_activity_info = {kActivity, 21, 1};
    msg.result = right;
    msg.next_question_id = next;
    msg.answer_id = answerId;
    msg.handle();
  }
  static bool Has(const Lines& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
};

TEST_F(ActivityAnswerPanelTest, FourAnswersAreDrawnAndTheRowsPlaceIsSent) {
  struct Case {
    int question;
    int cells;
  };
  for (const Case& c : std::vector<Case>{{21, 4}, {22, 4}, {23, 2}}) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      Show();
      Ask(c.question, 1, seed);
      const Lines options = Panel()->Options();
      ASSERT_EQ(static_cast<int>(options.size()), c.cells) << c.question;
      // Drawn without repeats from the row.
      Lines sorted = options;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
      Heard();
      DoubleTap(2);
      auto sent = testsupport::TakeSent<CQuestionAnswerActivity>();
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->answer_id, 1 + (options[0][0] - 'A')) << c.question << " seed " << seed;
      Panel()->Hide();
      Pump(1);
    }
  }
}

TEST_F(ActivityAnswerPanelTest, AClosedActivityIsToldAndThePanelCloses) {
  Show();
  Ask(21, 1);
  Heard();
  Open(false);
  DoubleTap(2);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Has(Said(), T(P::TTS_ACTIVITY_NOT_OPEN)));
  Heard();
  EXPECT_FALSE(Shown());
}

TEST_F(ActivityAnswerPanelTest, TheRunEndsWhenTheServerNamesNoNextQuestion) {
  struct Case {
    int number;  // of the question in the run of two
    bool right;
    int next;
    bool asksAgain;
    std::string heard;
  };
  const std::vector<Case> cases = {
      {2, true, 22, true, T(2309)},
      {1, false, 0, false, T(2310) + " B"},
      {2, true, 0, false, T(2309)},
  };
  for (const Case& c : cases) {
    Show();
    Ask(21, c.number);
    Heard();
    DoubleTap(2);
    ASSERT_NE(testsupport::TakeSent<CQuestionAnswerActivity>(), nullptr);
    Said();
    Verdict(c.right, c.next, 2);
    Pump(1);
    EXPECT_TRUE(Has(Said(), c.heard)) << c.heard;
    Heard();
    EXPECT_EQ(testsupport::TakeSent<CGetAnswerActivity>() != nullptr, c.asksAgain) << c.heard;
    if (!c.asksAgain) {
      EXPECT_TRUE(Has(Said(), T(P::TTS_FINISH_ALL_QUESTIONS)));
      Heard();
      EXPECT_FALSE(Shown());
    }
    if (Shown()) Panel()->Hide();
    Pump(1);
  }
}

TEST_F(ActivityAnswerPanelTest, WithoutAnActivityThePanelHidesAndAsksNothing) {
  Show(std::any{});
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(ActivityAnswerPanelTest, SwipesActOnlyWhileChoosing) {
  Show();
  Ask(21, 1);
  Swipe(D::Up);  // the question is still being read
  Pump(1);
  EXPECT_TRUE(Shown());
  Heard();
  Swipe(D::Up);
  Pump(2);
  Heard();
  EXPECT_FALSE(Shown());
}

}  // namespace
