// The achievement panel on the fake speech engine against the scripted game server: its pages
// walked with scripted gestures, the text ids spoken in order, the claim and the reward read
// out, the paging of long lists, a page kept inside a list a claim shortened, the waits that go
// on when a speech is refused; and the finished pop-up the queue shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/growth/AchieveFinishedPanel.h"
#include "features/growth/AchievePanel.h"
#include "features/growth/AchieveTestEnv.h"
#include "hub/IWorld.h"
#include "shell/ProjectUtils.h"

namespace achieve_panel_test {

namespace {

using namespace achievetest;
using namespace achieve::msg;
using engine::SwipeDirection;
using growth::AchievePanel;
using Stage = AchievePanel::Stage;
using T = cfg::AchieveType;

class AchievePanelTest : public AchieveTest {
 protected:
  void SetUp() override {
    AchieveTest::SetUp();
    ui::ViewRegistry views;
    growth::RegisterViews(views);
    for (const char* layout : {"AchievePanel.json", "AchieveFinishedPanel.json"}) {
      std::string className, error;
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    }
    std::vector<cfg::AchieveCfg> rows{Row(1, T::Level, "alpha", 10),
                                      Row(2, T::FinishMainTask, "beta", 1, {}, "do it"),
                                      Row(3, T::Suit, "gamma", 3, {50, 51, 52}, "missing {0}"),
                                      Row(4, T::EquipComplete, "delta", 8, {}, "{0} of {1}")};
    // Gold rows 100.., twelve of them, for the paging.
    for (int i = 0; i < 12; ++i) rows.push_back(Row(100 + i, T::Level, "g" + std::to_string(i)));
    LoadRows(rows);
    cfg::EquipmentCfg e50, e52;
    e50.id = 50, e50.name = "helm", e50.belong2MenPai = cfg::MenPai::Whichever;
    e52.id = 52, e52.name = "boots";
    cfg::EquipmentCfg::Load(tools::TableWriter::Write(std::vector<cfg::EquipmentCfg>{e50, e52}));
  }

  void Show() {
    ViewManager::GetInstance().ShowView<AchievePanel>();
    Pump();
  }
  AchievePanel* Panel() { return ViewManager::GetInstance().GetView<AchievePanel>(); }
  void Swipe(SwipeDirection d, float seconds = 0.05f, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  template <class M>
  void Deliver(const M& m) {
    auto copy = std::make_shared<M>(m);
    copy->handle();
    Pump(1);
  }
  // The finished achievements 100.. (n of them) and the unfinished 1..4.
  void Fill(int claimable) {
    std::vector<AchieveInfo> infos{Info(3, false, false, 1), Info(1, false, false, 3), Info(2),
                                   Info(4)};
    infos[0].collection = {51};
    for (int i = 0; i < claimable; ++i) infos.push_back(Info(100 + i, true));
    Send(infos);
  }
  // Opens the first finished achievement's detail page and claims it.
  void Claim(int expectedId) {
    DoubleTap();  // detail page
    DoubleTap();  // claim
    EXPECT_EQ(Panel()->CurrentStage(), Stage::DropInfo);
    auto sent = server.Expect<CAchieveGetReward>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->achieveCfgId, expectedId);
  }
  static SAchieveGetReward Reward(int id, int copper) {
    SAchieveGetReward m;
    m.achieveCfgId = id;
    m.dropInfo.copper = copper;
    return m;
  }
  static std::string Spoken(const SAchieveGetReward& m) {
    return Utils::GetDropInfo(m.dropInfo, true, true, false);
  }
  static std::string Bar(const std::string& name, bool finished) {
    return name + "，" + (finished ? "t5010" : "t5011") + "。";
  }
};

TEST_F(AchievePanelTest, TheUnfinishedListAndTheDetailPagesSpeakTheirTextsAndStepBack) {
  Fill(0);
  world->worn = 5;
  cfg::Consts::EQUIPMENT_TYPE_NUM = 8;
  Show();
  EXPECT_EQ(Said(), (Lines{S("t5012t5015")}));
  DoubleTap();  // no reward waits
  EXPECT_EQ(Said(), (Lines{S("t5013")}));
  EXPECT_EQ(Panel()->CurrentStage(), Stage::Classify);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("t5016")}));
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentStage(), Stage::List);
  EXPECT_EQ(Said(), (Lines{S("t5003" + Bar("alpha", false))}));  // one page: no page tip
  DoubleTap();  // alpha: status, description, reward
  EXPECT_EQ(Panel()->EntryTexts(), (std::vector<int>{5005, 5004, 5006}));
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("t5005:" + N(3) + "/" + N(10)), S("t5004:alpha desc"), S("t5006:")}));
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Said(), (Lines{S("page " + N(1) + Bar("alpha", false))}));
  Swipe(SwipeDirection::Right);
  Said();
  DoubleTap();  // beta: a kind whose status takes no numbers
  EXPECT_EQ(Said(), (Lines{S("t5005:do it")}));
  Swipe(SwipeDirection::Up);
  Swipe(SwipeDirection::Right);
  Said();
  DoubleTap();  // gamma: the pieces not gathered, without the one missing from the table
  EXPECT_EQ(Said(), (Lines{S("t5005:missing helm,boots")}));
  Swipe(SwipeDirection::Up);
  Swipe(SwipeDirection::Right);
  Said();
  DoubleTap();  // delta: worn pieces of all
  EXPECT_EQ(Said(), (Lines{S("t5005:" + N(5) + " of " + N(8))}));
  // Finished while its page is open: the status says so.
  SAchieveProgressChanged p;
  p.achieveInfo = Info(4, true, false, 8);
  Deliver(p);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);  // wraps to the status
  EXPECT_EQ(Said().back(), S("t5005:t5007"));
  Swipe(SwipeDirection::Up, 0.8f);  // too long: nothing
  EXPECT_EQ(Panel()->CurrentStage(), Stage::SubMenu);
  Swipe(SwipeDirection::Up);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::Classify);
  Said();
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Panel()->IsShow());
  cfg::Consts::EQUIPMENT_TYPE_NUM = 0;
}

TEST_F(AchievePanelTest, AClaimReadsTheRewardThenReturnsToTheRewardsLeftOrToTheFirstPage) {
  SetStrings({{5003, "t5003"},
              {5009, "t5009"},
              {5010, "t5010"},
              {5011, "t5011"},
              {5012, "t5012"},
              {5013, "t5013"},
              {5015, "t5015"},
              {5004, "t5004"},
              {Utils::TTS_DROP_HUODE, "got"},
              {Utils::TTS_DROP_COPPER, "copper"},
              {ProjectUtils::TTS_PAGE, "page {0}"}});
  Fill(2);
  Show();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t5003" + Bar("g0", true))}));
  Claim(100);
  EXPECT_EQ(Said(), (Lines{S("t5009:")}));
  DoubleTap();  // nothing while the claim is out
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::DropInfo);
  const SAchieveGetReward first = Reward(100, 300);
  ASSERT_FALSE(Spoken(first).empty());
  Deliver(first);
  EXPECT_EQ(Said(), (Lines{S(Spoken(first))}));
  EXPECT_EQ(Panel()->CurrentStage(), Stage::DropInfo);  // until the reward is read out
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentStage(), Stage::List);
  EXPECT_EQ(Said(), (Lines{S("page " + N(1) + Bar("g1", true))}));
  EXPECT_EQ(world->continues, 1);

  Claim(101);
  Said();
  const SAchieveGetReward last = Reward(101, 5);
  Deliver(last);
  FinishSpeech();
  EXPECT_EQ(Said(), (Lines{S(Spoken(last)), S("t5013")}));
  EXPECT_FALSE(HintPending());
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentStage(), Stage::Classify);
  EXPECT_EQ(Said(), (Lines{S("t5012t5015")}));
}

TEST_F(AchievePanelTest, RefusedResultSpeechesMoveThePanelOnAtOnce) {
  Fill(1);
  Show();
  DoubleTap();
  Claim(100);
  Said();
  // An empty reward and an empty text 5013 are refused by the speech controller.
  SetStrings({{5012, "t5012"}, {5015, "t5015"}});
  Deliver(Reward(100, 0));
  Pump(3);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::Classify);
  EXPECT_EQ(Said(), (Lines{S("t5012t5015")}));
}

TEST_F(AchievePanelTest, LongListsArePagedAndAClaimNeverLeavesThePagePastTheList) {
  Fill(11);
  Show();
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->PageNum(), 2);
  EXPECT_EQ(Said(), (Lines{S("t5003pages " + N(2) + " at " + N(1) + Bar("g0", true))}));
  Swipe(SwipeDirection::Right, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("first page")}));
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), (Lines{S("page " + N(2) + Bar("g10", true))}));
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  // The only entry of the second page claimed: ten are left, one page.
  Claim(110);
  Deliver(Reward(110, 0));
  Pump(3);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::List);
  EXPECT_EQ(Panel()->PageNum(), 1);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Panel()->AchieveIndex(), 0);
  EXPECT_EQ(Panel()->Shown().size(), 10u);
  EXPECT_EQ(Said().back(), S("page " + N(1) + Bar("g0", true)));
  DoubleTap();  // the selection points into the list
  EXPECT_EQ(Panel()->CurrentStage(), Stage::SubMenu);
}

TEST_F(AchievePanelTest, SilenceRepeatsThePromptWithItsHeader) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
  Fill(12);
  Show();
  DoubleTap();
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said().back(), S(Bar("g1", true)));
  FinishSpeech();
  Clock().AdvanceReal(4);
  Pump(1);
  EXPECT_TRUE(Said().empty());
  Clock().AdvanceReal(5);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("t5003pages " + N(2) + " at " + N(1) + Bar("g1", true))}));
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
}

TEST_F(AchievePanelTest, TheFinishedPopUpPlaysSpeaksAndHandsTheQueueOn) {
  Fill(0);
  world->controllable = true;
  struct Ready : hub::IWorld {
    bool IsReady() override { return true; }
  };
  testsupport::FakeProvider<hub::IWorld, Ready> ready;
  SAchieveFinished f;
  f.achieveCfgId = 2;
  Mgr().OnSAchieveFinished(f);
  Pump(4);
  auto* popup = ViewManager::GetInstance().GetView<growth::AchieveFinishedPanel>();
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_TRUE(Said().empty());  // the sound first
  Clock().Advance(growth::AchieveFinishedPanel::kSpeechDelaySeconds + 0.1);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S("t5008 beta")}));
  FinishSpeech();
  Pump(2);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_FALSE(queue->IsShowing());
  EXPECT_TRUE(queue->IsEmpty());

  // Refused (an empty text): hidden at once; without an id: hidden at once; both end the pop-up.
  SetStrings({});
  f.achieveCfgId = 1;
  Mgr().OnSAchieveFinished(f);
  queue->Add(std::make_shared<KindViewContext>(ViewContext::Type::AchieveFinished));
  Pump(4);
  Clock().Advance(growth::AchieveFinishedPanel::kSpeechDelaySeconds + 0.1);
  Pump(6);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_FALSE(queue->IsShowing());
}

}  // namespace

}  // namespace achieve_panel_test
