// The boss cool-down panel on the fake speech engine and the fake real-time clock: opened by the
// task-boss model for a running cool-down, the offer (seconds as opened, the price), the
// purchase at exactly the price and the wait for the answer, each answer of both kinds of boss
// told and the close at the end of its line (also when the line is refused), too little gold,
// a cool-down bought off already, a purchase the model does not send, the swipes and the
// repeat. The task-boss model is the real one, fed with server messages; the role, the world
// and the world bosses are fakes in the hub.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskTables.h"
#include "features/tasks/BossCDPanel.h"
#include "features/tasks/TaskBossMgr.h"
#include "features/tasks/TaskBossMsg.h"
#include "features/tasks/TasksModule.h"
#include "hub/BossCDParam.h"
#include "hub/BossEvent.h"
#include "hub/IChallenges.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "hub/TaskBossEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace boss_cd_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = BossCDPanel;
using State = BossCDPanel::Menu;
using namespace taskboss::msg;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// Task boss 7 stands at spot 507 and costs 50; world boss 3 costs 80.
constexpr int kTaskBoss = 7, kSpot = 507, kTaskCost = 50, kWorldBoss = 3, kWorldCost = 80;

struct Fakes : hub::IRole, hub::IWorld, hub::IChallenges {
  int gold = 1000;
  std::vector<bool> control;
  double worldCd = 0;
  bool worldSends = true;
  std::vector<int> worldAsked;
  int Gold() override { return gold; }
  void EnableRoleController(bool on) override { control.push_back(on); }
  void AddSpot(int, int) override {}
  void RemoveSpot(int) override {}
  double BossCdTime(int) override { return worldCd; }
  bool BossKillCDTime(int id) override {
    worldAsked.push_back(id);
    return worldSends;
  }
};

class BossCDPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    fakes = std::make_shared<Fakes>();
    role.emplace(testsupport::kUse, fakes);
    world.emplace(testsupport::kUse, fakes);
    challenges.emplace(testsupport::kUse, fakes);
    ui::ViewRegistry views;
    tasks::RegisterTaskBossViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "BossCDPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    SetStrings({{P::TTS_MENU, "{0} seconds, {1} gold"},
                {P::TTS_NOT_GLOD, "no gold"},
                {P::TTS_NOT_IN_SPOT, "finished"},
                {P::TTS_ALREADY_DEAL, "dead"},
                {P::TTS_KILL_TIME, "time up"},
                {P::TTS_KILL_OK, "bought"},
                {P::TTS_BOSS_OVER, "{0} is over"},
                {P::TTS_NOT_TIME, "nothing to buy"},
                {P::TTS_KILL_FAILED, "not bought;"}});
    cfg::SpotCfg spot;
    spot.id = kSpot;
    spot.type = cfg::SpotType::TaskBoss;
    cfg::SpotCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpotCfg>{spot}));
    cfg::TaskBossCfg boss;
    boss.id = kTaskBoss;
    boss.name = "Wolf";
    boss.spotCfgId = kSpot;
    boss.killCDCost = kTaskCost;
    cfg::TaskBossCfg::Load(tools::TableWriter::Write(std::vector<cfg::TaskBossCfg>{boss}));
    cfg::BossCfg worldBoss;
    worldBoss.id = kWorldBoss;
    worldBoss.killCDCost = kWorldCost;
    cfg::BossCfg::Load(tools::TableWriter::Write(std::vector<cfg::BossCfg>{worldBoss}));
    Clock().SetReal(100);
    TaskBossMgr::Reset();
    tasks::TaskBossMgrInit();
    STaskBoss reported;
    reported.setTaskBossInfo = {{kTaskBoss, TaskBossInfo::NotDead, 30}};
    reported.handle();
  }

  void TearDown() override {
    TaskBossEvent::Reset();
    BossEvent::Reset();
    TaskBossMgr::Reset();
    role.reset();
    world.reset();
    challenges.reset();
    cfg::SpotCfg::Reset();
    cfg::TaskBossCfg::Reset();
    cfg::BossCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    PanelTest::TearDown();
  }

  // The panel as the task-boss model opens it: a fight at the boss's spot.
  void OpenTaskBoss() {
    ASSERT_FALSE(TaskBossMgr::Instance().FightTaskBoss(kSpot));
    Pump();
    ASSERT_TRUE(Shown());
  }
  void OpenWorldBoss(int left = 12) {
    BossCDParam param;
    param.bossType = BossCDParam::Boss;
    param.bossCfgID = kWorldBoss;
    param.leftTime = left;
    ViewManager::GetInstance().ShowView("BossCDPanel", -1, param, false, true);
    Pump();
    ASSERT_TRUE(Shown());
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  std::shared_ptr<CTaskBossKillCDTime> Sent() {
    return std::dynamic_pointer_cast<CTaskBossKillCDTime>(OnlineMgr::Ins().LastSendMsg());
  }
  void TaskAnswer(int result) {
    STaskBossKillCDTime reply;
    reply.taskBossCfgId = kTaskBoss;
    reply.result = result;
    reply.handle();
    Pump(1);
  }
  static std::string N(long long v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  static std::string Offer(int seconds, int cost) {
    return S(N(seconds) + " seconds, " + N(cost) + " gold");
  }

  std::shared_ptr<Fakes> fakes;
  std::optional<testsupport::FakeProvider<hub::IRole, Fakes>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, Fakes>> world;
  std::optional<testsupport::FakeProvider<hub::IChallenges, Fakes>> challenges;
};

}  // namespace

TEST_F(BossCDPanelTest, ATaskBossPurchaseAtExactlyThePriceWaitsForTheAnswer) {
  fakes->gold = kTaskCost;
  OpenTaskBoss();
  EXPECT_EQ(Panel()->Param().bossType, BossCDParam::TaskBoss);
  EXPECT_EQ(Said(), (Lines{Offer(30, kTaskCost)}));
  EXPECT_EQ(fakes->control, (std::vector<bool>{false}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::KillCding);
  ASSERT_NE(Sent(), nullptr);
  EXPECT_EQ(Sent()->taskBossCfgId, kTaskBoss);
  // Waiting: silent, a swipe up and a second double tap do nothing.
  const auto sent = OnlineMgr::Ins().LastSendMsg();
  Swipe(D::Up);
  DoubleTap();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(OnlineMgr::Ins().LastSendMsg(), sent);
  EXPECT_EQ(Said(), Lines{});
  TaskAnswer(STaskBossKillCDTime::Success);
  EXPECT_EQ(Said(), (Lines{S("bought")}));
  // The panel closes when its line ends; the bought-off boss is fought at once next time.
  EXPECT_TRUE(Shown());
  FinishSpeech();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(fakes->control, (std::vector<bool>{false, true}));
  EXPECT_EQ(TaskBossMgr::Instance().GetBossCdTime(kTaskBoss), 0);
  EXPECT_TRUE(TaskBossMgr::Instance().FightTaskBoss(kSpot));
}

TEST_F(BossCDPanelTest, EveryAnswerIsToldAndClosesThePanel) {
  struct Case {
    bool world;
    int result;
    const char* said;
  };
  const Case cases[] = {
      {false, STaskBossKillCDTime::Success, "bought"},
      {false, STaskBossKillCDTime::AlreadyDead, "Wolf is over"},
      {false, STaskBossKillCDTime::TimeIsUp, "time up"},
      {false, 9, "not bought;"},
      {true, P::kBossSuccess, "bought"},
      {true, P::kBossAlreadyDead, "dead"},
      {true, P::kBossAlreadyFinished, "finished"},
      {true, P::kBossTimeIsUp, "time up"},
      {true, -1, "not bought;"},
  };
  fakes->worldCd = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.world ? "world " : "task ") + std::to_string(c.result));
    if (c.world)
      OpenWorldBoss();
    else
      OpenTaskBoss();
    DoubleTap();
    ASSERT_EQ(Panel()->State(), State::KillCding);
    Said();
    if (c.world)
      BossEvent::OnKillTime.Raise(kWorldBoss, c.result);
    else
      TaskAnswer(c.result);
    Pump(1);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    FinishSpeech();
    EXPECT_FALSE(Shown());
    if (!c.world) {
      // A purchase answered sets the stored end to 0; the boss is reported anew.
      STaskBossLeftCDTime left;
      left.taskBossCfgId = kTaskBoss;
      left.leftCDTime = 30;
      left.handle();
    }
  }
  EXPECT_EQ(fakes->worldAsked, (std::vector<int>(5, kWorldBoss)));
}

TEST_F(BossCDPanelTest, TooLittleGoldOrNothingToBuyIsToldAndClosesEvenWhenTheLineIsRefused) {
  fakes->gold = kWorldCost - 1;
  OpenWorldBoss(12);
  EXPECT_EQ(Said(), (Lines{Offer(12, kWorldCost)}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::NotGlod);
  EXPECT_EQ(Said(), (Lines{S("no gold")}));
  EXPECT_TRUE(Shown());
  FinishSpeech();
  EXPECT_FALSE(Shown());
  // A world boss bought off already (its end is 0): nothing is asked.
  fakes->gold = kWorldCost;
  OpenWorldBoss();
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::NotTime);
  EXPECT_EQ(Said(), (Lines{S("nothing to buy")}));
  FinishSpeech();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(fakes->worldAsked.empty());
  // A more urgent line holds the voice: the refusal is not spoken, and the panel still closes.
  fakes->gold = 0;
  OpenTaskBoss();
  tts->Synthesis("urgent", engine::SpeechPriority::Most);
  Said();
  DoubleTap();
  Pump(2);
  EXPECT_FALSE(Shown());
}

TEST_F(BossCDPanelTest, APurchaseTheModelDoesNotSendIsToldInsteadOfWaited) {
  // The world bosses' model declines with time still left: told, and the offer comes again.
  fakes->worldCd = 200;
  fakes->worldSends = false;
  OpenWorldBoss(12);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), (Lines{S("not bought;" + N(12) + " seconds, " + N(kWorldCost) + " gold")}));
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  // The task boss's cool-down ran out while the panel stood open: nothing is left to buy.
  OpenTaskBoss();
  Said();
  Clock().SetReal(131);
  DoubleTap();
  EXPECT_EQ(Sent(), nullptr);
  EXPECT_EQ(Panel()->State(), State::NotTime);
  EXPECT_EQ(Said(), (Lines{S("nothing to buy")}));
  FinishSpeech();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(TaskBossMgr::Instance().FightTaskBoss(kSpot));
}

TEST_F(BossCDPanelTest, OnlyAQuickSwipeUpLeavesAndTheOfferRepeatsAsOpened) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
  OpenTaskBoss();
  Said();
  for (D d : {D::Down, D::Left, D::Right}) Swipe(d);
  Swipe(D::Up, 0.6f);
  EXPECT_TRUE(Shown());
  // The offer repeats after quiet with the seconds of the opening, not counted down.
  QuietAfterTip(*Panel(), 3.1);
  EXPECT_EQ(Said(), (Lines{Offer(30, kTaskCost)}));
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), Lines{});
}

}  // namespace boss_cd_panel_test
