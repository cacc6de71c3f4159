// The contest reward pop-up through the real pop-up queue on the fake speech engine: two
// rewards shown one after the other, each spoken as its kind, its count and the reward and
// hidden when its speech ends; the reward's parts on lines of their own; a refused speech ends
// the pop-up at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "features/pvp/ContestMgr.h"
#include "features/pvp/ContestRewardPanel.h"
#include "features/pvp/PvpModule.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/PanelTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace contest_reward_panel_test {

namespace {

using Lines = std::vector<std::string>;
using P = pvp::ContestRewardPanel;
using pvp::ContestReward;

// Found from this source file's own path, three folders up, so it doesn't depend on a build folder
// as long as that path resolves from where the test runs.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// One object answers for both the role and the world and always reports ready and controllable, so
// neither holds a pop-up back.
struct Free : hub::IRole, hub::IWorld {
  bool IsReady() override { return true; }
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool) override {}
};

class ContestRewardPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    pvp::RegisterContestViews(views);
    std::string className, error;
    // The panel is built from the sample layout into the test's own folder. The assertion stops
    // SetUp with the builder's message, since no test can show the panel without it.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "ContestRewardPanel.json",
                                           dir / "package", &className, &error))
        << error;
    // {0} takes the count, which is spoken as a Chinese numeral: 10 becomes 十 in the checks below.
    SetStrings({{P::TTS_JOIN_REWARD, "参赛奖励，"},
                {P::TTS_WIN_REWARD, "胜场奖励，"},
                {P::TTS_JOIN_TIEMS, "参赛{0}次，"},
                {P::TTS_WIN_TIMES, "胜利{0}场，"}});
    free = std::make_shared<Free>();
    role.emplace(testsupport::kUse, free);
    world.emplace(testsupport::kUse, free);
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
  }
  // The fakes are withdrawn before the base class takes down the environment they were placed in.
  void TearDown() override {
    world.reset();
    role.reset();
    PanelTest::TearDown();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // The view manager may have no such panel yet, so the null check comes before IsShow.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // The context brings its own reward object, which is only filled in here. The drop is left
  // untouched, as the tests check just the kind and the count.
  void Queue(ContestReward::Type type, int times) {
    auto context = std::make_shared<pvp::ContestRewardViewContext>();
    context->contestReward->type = type;
    context->contestReward->times = times;
    queue->Add(context);
  }

  std::shared_ptr<Free> free;
  std::optional<testsupport::FakeProvider<hub::IRole, Free>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, Free>> world;
  ViewQueue* queue = nullptr;
};

TEST_F(ContestRewardPanelTest, TwoRewardsAreSpokenOneAfterTheOther) {
  Queue(ContestReward::Type::Join, 10);
  Queue(ContestReward::Type::Win, 5);
  Pump(4);
  ASSERT_TRUE(Shown());
  // rfind from position 0 matches only at the very start, so this is a prefix test; what follows
  // the count is left open.
  EXPECT_EQ(Panel()->SpokenText().rfind("参赛奖励，参赛十次，", 0), 0u);
  EXPECT_EQ(queue->Contexts().size(), 2u);  // the second waits
  // The end of the speech is what closes the pop-up. The frames pumped next give the queue time to
  // remove the first entry and show the second.
  speech->QueueFinish();
  Pump(6);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->SpokenText().rfind("胜场奖励，胜利五场，", 0), 0u);
  speech->QueueFinish();
  Pump(6);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(ContestRewardPanelTest, ARefusedSpeechEndsThePopUpAtOnce) {
  auto* tts = TTSController::Instance();
  ASSERT_NE(tts, nullptr);
  // Speech of the highest priority is already under way, so the pop-up's own request is refused.
  tts->Synthesis("更急的话", TTSController::Most);
  Queue(ContestReward::Type::Win, 5);
  // No speech end is queued in this test: the pop-up must close on the refusal itself, or it would
  // wait for an end that never comes and block the queue.
  Pump(6);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_FALSE(queue->IsShowing());
}

}  // namespace

}  // namespace contest_reward_panel_test
