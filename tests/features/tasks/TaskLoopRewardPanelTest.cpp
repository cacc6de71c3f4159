// The task-loop reward pop-up through the real pop-up queue, speech and audio controllers on
// the fake clock: the shown reward, the sound, the speech two seconds later, the hide when the
// speech ends (at once when it is refused or empty), the queue going on to the next reward, and
// a hide that comes before the speech.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PopUpTestEnv.h"
#include "common/TableWriter.h"
#include "config/TextTables.h"
#include "features/tasks/TaskLoopRewardPanel.h"
#include "features/tasks/TaskViewContexts.h"
#include "features/tasks/TasksModule.h"

namespace task_loop_reward_panel_test {

namespace {

constexpr int kLoopSound = 901;

class TaskLoopRewardPanelTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    ui::ViewRegistry views;
    tasks::RegisterTaskViews(views);
    using namespace uitest;
    WriteLayout("TaskLoopRewardPanel",
                PanelLayout("TaskLoopRewardPanel",
                            {Node("txt_title", {Label()}), Node("txt_info", {Label()}),
                             Node("txt_drop", {Label()})}));
    cfg::Consts::AUDIO_CFG_ID_TASK_LOOP = kLoopSound;
    SetStrings({{Utils::TTS_DROP_HUODE, "got"},
                {Utils::TTS_DROP_GOLD, " gold"},
                {Utils::TTS_DROP_SILVER, " silver"}});
    Ready(kLoopSound);
  }
  void TearDown() override {
    cfg::Consts::AUDIO_CFG_ID_TASK_LOOP = 0;
    PopUpTest::TearDown();
  }

  static std::shared_ptr<TaskLoopRewardViewContext> Reward(const std::string& title,
                                                           const std::string& tts, int gold,
                                                           int silver) {
    auto c = std::make_shared<TaskLoopRewardViewContext>();
    c->rewardContext->title = title;
    c->rewardContext->tts = tts;
    c->rewardContext->dropInfo.gold = gold;
    c->rewardContext->dropInfo.silver = silver;
    return c;
  }
  bool PanelShown() { return ViewManager::GetInstance().IsShow<TaskLoopRewardPanel>(); }
  TaskLoopRewardPanel* Panel() { return ViewManager::GetInstance().GetView<TaskLoopRewardPanel>(); }
};

TEST_F(TaskLoopRewardPanelTest, TheTwoRewardsOfALoopEachSoundThenSpeakAndHideWhenSpoken) {
  queue->Add(Reward("loop done", "well done,", 5, 3));
  queue->Add(Reward("extra", "and more,", 7, 0));
  Frame(4);
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(ui::View::GetLabelText(Panel()->txt_title), "loop done");
  EXPECT_EQ(ui::View::GetLabelText(Panel()->txt_info), "");
  // Two parts of the reward on two lines; the speech keeps its commas.
  EXPECT_EQ(ui::View::GetLabelText(Panel()->txt_drop), "got:\n5 gold\n3 silver。");
  EXPECT_EQ(Heard(), (Rows{"role(off)", "cue(901)", "shown(TaskLoopRewardPanel)"}));

  Step(TaskLoopRewardPanel::kSpeakDelaySeconds - 0.2);
  EXPECT_EQ(Heard(), Rows{}) << "nothing is said before the two seconds";
  Step(0.3);
  const Rows first = Heard();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].rfind("[speech] well done,got,", 0), 0u) << first[0];
  EXPECT_NE(first[0].find("gold,"), std::string::npos) << first[0];
  EXPECT_TRUE(PanelShown()) << "the panel waits for the speech's end";

  FinishSpeech();
  Frame(4);
  // The next reward of the loop comes with its own sound and, two seconds on, its own speech.
  EXPECT_EQ(Heard(), (Rows{"role(on)", "hidden(TaskLoopRewardPanel)", "role(off)", "cue(901)",
                           "shown(TaskLoopRewardPanel)"}));
  EXPECT_EQ(ui::View::GetLabelText(Panel()->txt_title), "extra");
  Step(TaskLoopRewardPanel::kSpeakDelaySeconds + 0.1);
  const Rows second = Heard();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].rfind("[speech] and more,got,", 0), 0u) << second[0];
  FinishSpeech();
  EXPECT_EQ(Heard(), (Rows{"role(on)", "hidden(TaskLoopRewardPanel)"}));
  EXPECT_TRUE(queue->IsEmpty());
}

// Whatever keeps the speech from being said, the pop-up goes right after the wait and the queue
// is free again.
TEST_F(TaskLoopRewardPanelTest, ARefusedOrEmptySpeechHidesRightAfterTheWait) {
  struct Case {
    const char* what;
    bool urgentSpeech;
    const char* tts;
    int gold;
  };
  const Case cases[] = {{"a more urgent speech holds the voice", true, "well done,", 5},
                        {"nothing to say", false, "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    queue->Add(Reward("loop done", c.tts, c.gold, 0));
    Frame(4);
    ASSERT_TRUE(PanelShown());
    if (c.urgentSpeech) tts->Synthesis("urgent", engine::SpeechPriority::Most);
    Heard();
    Step(TaskLoopRewardPanel::kSpeakDelaySeconds + 0.1);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(queue->IsEmpty());
    const Rows heard = Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "hidden(TaskLoopRewardPanel)");
    EXPECT_EQ(heard.front().rfind("[speech refused] well done,", 0) == 0, c.urgentSpeech)
        << heard.front();
    FinishSpeech();
  }
}

TEST_F(TaskLoopRewardPanelTest, HiddenBeforeTheSpeechSaysNothingAndFreesTheQueue) {
  queue->Add(Reward("loop done", "well done,", 5, 0));
  Frame(4);
  ASSERT_TRUE(PanelShown());
  Heard();
  Step(1);
  ViewManager::GetInstance().HideView(ui::ViewTypeOf<TaskLoopRewardPanel>());
  Step(TaskLoopRewardPanel::kSpeakDelaySeconds);
  EXPECT_EQ(Heard(), (Rows{"role(on)", "hidden(TaskLoopRewardPanel)"}));
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(TaskLoopRewardPanelTest, ShownWithoutARewardItHidesAtOnce) {
  ViewManager::GetInstance().ShowView("TaskLoopRewardPanel", -1, {});
  Frame(4);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Logged("[TaskLoopRewardPanel.onShow] shown without a reward: hidden"));
  Step(TaskLoopRewardPanel::kSpeakDelaySeconds + 0.1);
  for (const std::string& line : Heard())
    EXPECT_TRUE(line.rfind("shown(", 0) == 0 || line.rfind("hidden(", 0) == 0) << line;
}

}  // namespace

}  // namespace task_loop_reward_panel_test
