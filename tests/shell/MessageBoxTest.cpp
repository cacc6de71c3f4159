// The message box, the alert and the reward pop-up, driven by gestures and clicks on the fake
// clock with the real speech controller on the headless speech engine.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UIEventListener.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/PanelTestEnv.h"
#include "shell/MessageBox.h"
#include "shell/NoticeViewContext.h"
#include "shell/RewardContext.h"
#include "shell/SimpleRewardPanel.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"

namespace message_box_test {

using namespace uitest;

namespace {

Json::Value Button(const std::string& name) {
  return Node(name, Json::Value::array(), Json::Value::array());
}

class PopupPanelsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    MessageBox::ResetAll();
    AlertBox::ResetAll();
    ViewQueue::Reset();
    ui::RegisterView<MessageBox>();
    ui::RegisterView<AlertBox>();
    ui::RegisterView<SimpleRewardPanel>();
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    WriteLayout("MessageBox",
                PanelLayout("MessageBox", {Node("m_main_window", Json::Value::array(),
                                                {Button("btn_cancel"), Button("btn_confirm"),
                                                 Button("btn_ok"), Node("txt_msg", {Label()})})}));
    WriteLayout("AlertBox",
                PanelLayout("AlertBox", {Node("m_alert", Json::Value::array(),
                                              {Button("m_bg"), Node("txt_alert", {Label()})})}));
    WriteLayout(
        "SimpleRewardPanel",
        PanelLayout("SimpleRewardPanel", {Node("txt_title", {Label()}), Node("txt_info", {Label()}),
                                          Node("txt_drop", {Label()})}));
  }
  void TearDown() override {
    MessageBox::ResetAll();
    AlertBox::ResetAll();
    ViewQueue::Reset();
    PanelTest::TearDown();
  }

  ViewManager& VM() { return ViewManager::GetInstance(); }
  MessageBox* Box() { return VM().GetView<MessageBox>(); }
  // Frames of 10 ms until pred holds (at most `limit` seconds); the time it took.
  double StepUntil(const std::function<bool()>& pred, double limit = 5) {
    double t = 0;
    while (!pred() && t < limit) {
      Clock().Advance(0.01);
      Pump(1);
      t += 0.01;
    }
    return t;
  }
  void Step(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.01) {
      Clock().Advance(0.01);
      Pump(1);
    }
  }

  std::vector<bool> roleControl;
};

TEST_F(PopupPanelsTest, TheConfirmFormHasOnlyTheConfirmButtonAndItsDoubleTapCallsOk) {
  int ok = 0;
  bool closingWhenCalled = false;
  MessageBox::ShowConfirm("网络超时", [&] {
    ++ok;
    closingWhenCalled = Box()->IsAniming();
  });
  Pump(4);
  ASSERT_TRUE(VM().IsShow<MessageBox>());
  EXPECT_FALSE(Box()->btn_ok->ActiveSelf());
  EXPECT_FALSE(Box()->btn_cancel->ActiveSelf());
  EXPECT_TRUE(Box()->btn_confirm->ActiveSelf());
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 网络超时"}));

  engine::Gestures::Instance().DoubleTap(10, 10);  // during the opening: ignored
  EXPECT_EQ(ok, 0);
  const double opening = StepUntil([&] { return !Box()->IsAniming(); });
  EXPECT_NEAR(opening, 0.312, 0.03);
  engine::Gestures::Instance().Swipe(engine::SwipeDirection::Up, 0.2f);  // nothing to cancel
  EXPECT_FALSE(Box()->IsAniming());

  engine::Gestures::Instance().DoubleTap(10, 10);
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(closingWhenCalled);  // the close started before the callback ran
  const double closing = StepUntil([&] { return !VM().IsShow<MessageBox>(); });
  EXPECT_NEAR(closing, 0.26, 0.03);
  EXPECT_EQ(MessageBox::recentTip, "");
  EXPECT_FALSE(MessageBox::okFunc);
}

TEST_F(PopupPanelsTest, CancelCallsBackBeforeTheCloseAndAClickOnOkCallsOk) {
  std::vector<std::string> calls;
  bool closingAtCancel = true;
  MessageBox::Show(
      "确定吗", [&] { calls.push_back("ok"); },
      [&] {
        calls.push_back("cancel");
        closingAtCancel = Box()->IsAniming();
      },
      std::any(7));
  Pump(4);
  EXPECT_TRUE(Box()->btn_ok->ActiveSelf());
  EXPECT_TRUE(Box()->btn_cancel->ActiveSelf());
  EXPECT_FALSE(Box()->btn_confirm->ActiveSelf());
  StepUntil([&] { return !Box()->IsAniming(); });
  engine::Gestures::Instance().Swipe(engine::SwipeDirection::Up, 0.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
  EXPECT_FALSE(closingAtCancel);
  engine::ui::UIEventListener::Get(*Box()->btn_ok).Click();  // closing: ignored
  StepUntil([&] { return !VM().IsShow<MessageBox>(); });
  EXPECT_EQ(std::any_cast<int>(MessageBox::Context), 7);  // kept for the callbacks

  MessageBox::Show(
      "再来", [&] { calls.push_back("ok"); }, nullptr);
  Pump(4);
  StepUntil([&] { return !Box()->IsAniming(); });
  engine::ui::UIEventListener::Get(*Box()->btn_ok).Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "ok"}));
}

TEST_F(PopupPanelsTest, ANewMessageWhileOpenReplacesTextButtonsAndCallbacks) {
  int first = 0, second = 0;
  MessageBox::Show(
      "一", [&] { ++first; }, nullptr);
  Pump(4);
  MessageBox::ShowConfirm("二", [&] { ++second; });
  EXPECT_EQ(ui::View::GetLabelText(Box()->txt_msg), "二");
  EXPECT_TRUE(Box()->btn_confirm->ActiveSelf());
  StepUntil([&] { return !Box()->IsAniming(); });
  engine::Gestures::Instance().DoubleTap(1, 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(PopupPanelsTest, ASecondAlertReplacesTheFirstAndRestartsItsTime) {
  AlertBox::Show("第一");
  Pump(4);
  ASSERT_TRUE(VM().IsShow<AlertBox>());
  Step(1.0);
  AlertBox::Show("第二");
  EXPECT_EQ(ui::View::GetLabelText(VM().GetView<AlertBox>()->txt_alert), "第二");
  Step(1.4);
  EXPECT_TRUE(VM().IsShow<AlertBox>());
  Step(0.2);
  EXPECT_FALSE(VM().IsShow<AlertBox>());
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 第一", "[speech] 第二"}));
}

TEST_F(PopupPanelsTest, ATouchHidesTheAlertAndItsTimeOutNoLongerCutsTheNextShort) {
  AlertBox::Show("一");
  Pump(4);
  Step(1.0);
  AlertBox* box = VM().GetView<AlertBox>();
  engine::ui::UIEventListener::Get(*box->m_bg).Click();
  EXPECT_FALSE(VM().IsShow<AlertBox>());
  EXPECT_EQ(box->TimerId(), 0);
  AlertBox::Show("二");
  Pump(4);
  Step(1.0);  // past the first alert's 1.5 s
  EXPECT_TRUE(VM().IsShow<AlertBox>());
  Step(0.6);
  EXPECT_FALSE(VM().IsShow<AlertBox>());
}

TEST_F(PopupPanelsTest, AnAlertWaitsForAMoreUrgentLineAndIsSaidOnceTheVoiceIsFree) {
  tts->Synthesis("欢迎", TTSController::Most);
  Pump(1);
  Said();
  AlertBox::Show("签到奖励");
  Pump(4);
  Step(3.0);  // past the alert's 1.5 s while the urgent line still speaks
  EXPECT_EQ(Said(), std::vector<std::string>{}) << "neither refused nor cutting the line";
  EXPECT_TRUE(VM().IsShow<AlertBox>()) << "a refused alert stays up while it waits";
  FinishSpeech();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 签到奖励"})) << "said once the voice is free";
  Step(1.6);
  EXPECT_FALSE(VM().IsShow<AlertBox>()) << "said, it goes at its next time-out";
  Step(30);
  EXPECT_EQ(Said(), std::vector<std::string>{}) << "an alert is never repeated";
}

TEST_F(PopupPanelsTest, AnAlertWaitsItsTurnBehindALongRunOfMoreUrgentLines) {
  tts->Synthesis("欢迎回来", TTSController::More);
  Pump(1);
  Said();
  AlertBox::Show("今日签到奖励已经发放");
  Pump(4);
  ASSERT_EQ(Said(), std::vector<std::string>{});
  // The welcome and the lines after it hold the voice for a while.
  Step(12);
  tts->Synthesis("江湖传闻", TTSController::More);
  Step(8);
  EXPECT_TRUE(VM().IsShow<AlertBox>());
  EXPECT_EQ(Said().size(), 1u) << "the second urgent line only";
  FinishSpeech();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 今日签到奖励已经发放"}));
}

TEST_F(PopupPanelsTest, AMessageWhoseArgumentsDoNotFitShowsNoAlertAndTheNextOneShows) {
  SetStrings({{500, "背包已满"}, {501, "{0}获得了{1}"}});
  AlertBox::Show(501, {std::string("石青")});
  Pump(4);
  EXPECT_FALSE(VM().IsShow<AlertBox>());
  EXPECT_EQ(Said(), std::vector<std::string>{});
  EXPECT_TRUE(Logged("[AlertBox.Show] text 501"));
  AlertBox::Show(500);
  Pump(4);
  EXPECT_TRUE(VM().IsShow<AlertBox>());
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 背包已满"}));
}

TEST_F(PopupPanelsTest, AQuestionRefusedForAMoreUrgentLineIsSaidOnceTheVoiceIsFree) {
  tts->Synthesis("正在重新连接", TTSController::Most);
  Pump(1);
  Said();
  MessageBox::ShowConfirm("连接已断开，是否返回登录", [] {});
  Pump(4);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech refused] 连接已断开，是否返回登录"}));
  FinishSpeech();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 连接已断开，是否返回登录"}))
      << "said once the voice is free";
  Step(30);
  EXPECT_EQ(Said(), std::vector<std::string>{}) << "the question is not repeated";
}

TEST_F(PopupPanelsTest, AlertTextsComeFromTheTable) {
  SetStrings({{500, "背包已满"}});
  AlertBox::Show(500);
  Pump(4);
  EXPECT_EQ(ui::View::GetLabelText(VM().GetView<AlertBox>()->txt_alert), "背包已满");
}

class RewardPanelTest : public PopupPanelsTest {
 protected:
  void SetUp() override {
    PopupPanelsTest::SetUp();
    // The queue's gates: the role may move on a loaded map.
    role.emplace();
    world.emplace();
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
  }
  // Notes every hold and release of the role's controller.
  struct MovableRole : hub::IRole {
    bool IsRoleControllable() override { return true; }
    void EnableRoleController(bool on) override { control.push_back(on); }
    std::vector<bool> control;
  };
  struct LoadedMap : hub::IWorld {
    bool IsReady() override { return true; }
  };
  std::optional<testsupport::FakeProvider<hub::IRole, MovableRole>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, LoadedMap>> world;
  std::shared_ptr<SimpleRewardViewContext> Reward(const std::string& tts) {
    auto c = std::make_shared<SimpleRewardViewContext>();
    c->rewardContext->title = "奖励";
    c->rewardContext->info = "答题";
    c->rewardContext->tts = tts;
    return c;
  }
  ViewQueue* queue = nullptr;
};

TEST_F(RewardPanelTest, TheRewardSpeaksAndClosesWhenItsSpeechEndsThenTheQueueGoesOn) {
  queue->Add(Reward("恭喜获得奖励"));
  queue->Add(Reward("第二份奖励"));
  Pump(4);
  ASSERT_TRUE(VM().IsShow<SimpleRewardPanel>());
  auto* panel = VM().GetView<SimpleRewardPanel>();
  EXPECT_EQ(ui::View::GetLabelText(panel->txt_title), "奖励");
  EXPECT_EQ(ui::View::GetLabelText(panel->txt_info), "答题");
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 恭喜获得奖励"}));
  EXPECT_EQ((*role)->control, (std::vector<bool>{false}));
  FinishSpeech();
  EXPECT_EQ(queue->Contexts().size(), 1u);
  Pump(6);
  EXPECT_TRUE(VM().IsShow<SimpleRewardPanel>());
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 第二份奖励"}));
  FinishSpeech();
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_FALSE(VM().IsShow<SimpleRewardPanel>());
  EXPECT_EQ((*role)->control, (std::vector<bool>{false, true, false, true}));
}

TEST_F(RewardPanelTest, ARefusedSpeechClosesTheRewardAtOnce) {
  tts->Synthesis("紧急", TTSController::Most);
  Pump(1);
  Said();
  queue->Add(Reward("恭喜获得奖励"));
  Pump(4);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech refused] 恭喜获得奖励"}));
  EXPECT_FALSE(VM().IsShow<SimpleRewardPanel>());
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(RewardPanelTest, AQueuedPopUpWaitsForAnAlertThatIsSpeaking) {
  AlertBox::Show("今日签到奖励已经发放");
  Pump(4);
  ASSERT_EQ(Said(), (std::vector<std::string>{"[speech] 今日签到奖励已经发放"}));
  queue->Add(Reward("恭喜获得奖励"));
  Pump(4);
  EXPECT_FALSE(VM().IsShow<SimpleRewardPanel>()) << "the pop-up does not cut the alert";
  EXPECT_EQ(Said(), std::vector<std::string>{});
  FinishSpeech();
  Pump(4);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 恭喜获得奖励"}));
}

TEST_F(RewardPanelTest, ANewMapNoticeStopsTheOneSpeakingAndIsHeardNext) {
  queue->Add(std::make_shared<NoticeViewContext>("来到青石镇。",
                                                 NoticeViewContext::SubType::MapNotice));
  Pump(4);
  ASSERT_EQ(Said(), (std::vector<std::string>{"[speech] 来到青石镇。"}));
  queue->RemoveMapNoticeViewContext();
  queue->AddFront(std::make_shared<NoticeViewContext>("来到青石镇竹林。",
                                                      NoticeViewContext::SubType::MapNotice));
  EXPECT_FALSE(tts->IsSpeaking()) << "the older place stops at once";
  Pump(4);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 来到青石镇竹林。"}));
  FinishSpeech();
  Pump(2);
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(RewardPanelTest, AnAlertWaitsWhileAQueuedPopUpShowsAndIsSaidAfterIt) {
  // The pop-up is on its way (its panel loading) when the alert comes: the alert does not cut
  // the pop-up's words, nor do they cut it.
  queue->Add(Reward("恭喜获得奖励"));
  Pump(1);
  ASSERT_TRUE(queue->IsShowing());
  AlertBox::Show("今日签到奖励已经发放");
  Pump(4);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 恭喜获得奖励"}));
  FinishSpeech();
  Pump(2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 今日签到奖励已经发放"}));
}

TEST_F(RewardPanelTest, AnEmptyRewardOrNoRecordClosesAtOnce) {
  queue->Add(Reward(""));
  Pump(4);
  EXPECT_FALSE(VM().IsShow<SimpleRewardPanel>());
  EXPECT_TRUE(queue->IsEmpty());
  VM().ShowView<SimpleRewardPanel>();
  Pump(4);
  EXPECT_FALSE(VM().IsShow<SimpleRewardPanel>());
  EXPECT_TRUE(Logged("[SimpleRewardPanel.onShow] shown without a reward: hidden"));
}

TEST_F(RewardPanelTest, ASpeechThatNeverReportsItsEndClosesAfterItsEstimate) {
  queue->Add(Reward("恭喜获得奖励"));
  Pump(4);
  ASSERT_TRUE(VM().IsShow<SimpleRewardPanel>());
  Step(20);
  EXPECT_FALSE(VM().IsShow<SimpleRewardPanel>());
  EXPECT_TRUE(queue->IsEmpty());
}

}  // namespace

}  // namespace message_box_test
