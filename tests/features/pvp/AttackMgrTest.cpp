// The siege manager on a fake clock, fake role, world and battle, the fake strings table and the
// real speech controller: its unasked lines waiting for the line being said, the start count-up
// (waitTime + 1 s), the resurrection ticks (-5 each from 1 s on, every 5 s), a second entry or
// death stopping the running count, the game-over texts by durabilities and camp with the pop-up
// always queued, the fighting values, the items and pick-up spots, the challenge outcomes, the
// deferred surrender vote (asked once the revival is said), the voice ids played and what a
// logout forgets.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/TableWriter.h"
#include "config/MapEnums.h"
#include "config/PvpTables.h"
#include "features/pvp/AttackMgr.h"
#include "features/pvp/AttackMsg.h"
#include "hub/IBattle.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/PanelTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TestPanels.h"
#include "ui/ViewRegistry.h"

namespace attack_mgr_test {

namespace {

using namespace attack::msg;
using pvp::AttackMgr;

struct Role : hub::IRole {
  bool controllable = true;
  std::vector<bool> enabled;
  int prop = 1000;
  void EnableRoleController(bool on) override {
    enabled.push_back(on);
    controllable = on;
  }
  bool IsRoleControllable() override { return controllable; }
  int GetProp(int) override { return prop; }
};

struct World : hub::IWorld {
  int map = 0;
  int type = 0;
  std::vector<int> added, removed;
  int MapCfgId() override { return map; }
  int MapType(int) override { return type; }
  void AddSpot(int id, int) override { added.push_back(id); }
  void RemoveSpot(int id) override { removed.push_back(id); }
};

struct Battle : hub::IBattle {
  bool in = false;
  bool InBattle() override { return in; }
};

// The siege panel as far as the surrender vote goes: it asks its question as it opens.
class VotePanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "AttackPanel";

 protected:
  void onShow(const std::any& param, ui::ViewType parent, ui::ViewType child) override {
    RecordingView::onShow(param, parent, child);
    const int* kind = std::any_cast<int>(&param);
    TTSController::Instance()->Synthesis(
        kind && *kind == pvp::ATTACK_PANEL_SURRENDER_VOTE ? "vote?" : "menu",
        TTSController::Normal);
  }
};

class AttackMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    role.emplace();
    world.emplace();
    battle.emplace();
    TimeUtil::SetClock([this] { return static_cast<float>(now); });
    SetStrings({{pvp::TTS_CAMPA, "A"},
                {pvp::TTS_CAMPB, "B"},
                {pvp::TTS_WAIT_START, "wait"},
                {pvp::TTS_OFFICIAL_START, "start"},
                {pvp::TTS_RESURGENCE, "rise in {0}"},
                {pvp::TTS_HAS_RESURGENCE, "risen"},
                {pvp::TTS_GAMEOVER, "over"},
                {pvp::TTS_MY_ZERO, "my base fell"},
                {pvp::TTS_ENEMY_ZERO, "enemy base fell"},
                {pvp::TTS_PICKUP_NOEXIT, "gone"},
                {pvp::TTS_PICKUP_SUCCESS, "+{0}"},
                {pvp::TTS_PICKUP_ITEM, " and {0}"},
                {pvp::TTS_CHALLENGE_ENEMYOFFLINE, "offline"},
                {pvp::TTS_CHALLENGE_ENEMYDEATH, "dead"},
                {pvp::TTS_CHALLENGE_ENEMYBATTLING, "fighting"},
                {pvp::TTS_ISTELEPORTING, "teleporting"},
                {pvp::TTS_DURABILITY_INFO, "mine {0} theirs {1}"},
                {pvp::TTS_CUR_MYINFO, "{0} {1} {2} {3} {4} {5} {6}"}});
    Settings(0);
    cfg::PointExchangeCfg drum;
    drum.id = 5;
    drum.name = "drum";
    drum.costPoint = 10;
    drum.addhpper = 5000;
    drum.addhp = 7;
    drum.addphyatkper = 2500;
    cfg::PointExchangeCfg free;
    free.id = 6;
    free.name = "free";
    cfg::PointExchangeCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::PointExchangeCfg>{drum, free}));
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
  }
  void TearDown() override {
    AttackMgr::Reset();
    pvp::AttackEvent::Reset();
    cfg::AttackContestCfg::Reset();
    cfg::PointExchangeCfg::Reset();
    TimeUtil::Reset();
    battle.reset();
    world.reset();
    role.reset();
    PanelTest::TearDown();
  }
  void Settings(int waitTime) {
    cfg::AttackContestCfg row;
    row.id = 1;
    row.waitTime = waitTime;
    row.Amapid = 801;
    row.Bmapid = 802;
    row.resourcemapid = 803;
    cfg::AttackContestCfg::Load(tools::TableWriter::Write(std::vector<cfg::AttackContestCfg>{row}));
    AttackMgr::Reset();
    ASSERT_TRUE(Mgr().Init());
  }
  AttackMgr& Mgr() { return AttackMgr::Instance(); }
  // The lines spoken since the last call, without the speech engine's tag.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (std::string l : Said()) {
      if (l.rfind("[speech] ", 0) == 0) l.erase(0, 9);
      out.push_back(l);
    }
    return out;
  }
  // The line being said ends, as time passes; the clock moves to t seconds; the due timers fire
  // and the speech comes out.
  void At(double t) {
    if (!speech->CurrentId().empty()) FinishSpeech();
    now = t;
    Clock().SetReal(t);
    TimeUtil::Update();
    Pump(2);
  }
  void Enter(int camp) {
    SAttackinfo info;
    info.camp = camp;
    info.roomid = 77;
    info.hppercent = 10000;
    info.handle();
    Pump(2);
    // The camp's line is said whole before anything else of the battleground.
    if (!speech->CurrentId().empty()) FinishSpeech();
  }

  double now = 0;
  ViewQueue* queue = nullptr;
  // Made after the hub's reset in SetUp.
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> world;
  std::optional<testsupport::FakeProvider<hub::IBattle, Battle>> battle;
};

TEST_F(AttackMgrTest, TheMatchStartsWaitTimePlusOneSecondAfterEntering) {
  for (int wait : {0, 30}) {
    Settings(wait);
    now = 100;
    Enter(wait == 0 ? Camp::A : Camp::B);
    EXPECT_EQ(Heard(), (std::vector<std::string>{wait == 0 ? "A,wait" : "B,wait"})) << wait;
    EXPECT_FALSE((*role)->controllable);
    for (int t = 101; t <= 100 + wait; ++t) At(t);
    At(100 + wait + 0.5);
    EXPECT_TRUE(Heard().empty()) << wait;
    At(100 + wait + 1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"start"})) << wait;
    EXPECT_TRUE((*role)->controllable);
    At(100 + wait + 5);
    EXPECT_TRUE(Heard().empty()) << "the count-up stops: " << wait;
  }
}

TEST_F(AttackMgrTest, TheCampIsToldOnceTheLineBeingSaidHasEnded) {
  // The match panel's notice is being said when the match is found: the camp waits for it.
  tts->Synthesis("matching", TTSController::Normal);
  Pump(2);
  Heard();
  SAttackinfo info;
  info.camp = Camp::A;
  info.handle();
  Pump(2);
  EXPECT_TRUE(Heard().empty()) << "the notice is not cut";
  FinishSpeech();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A,wait"})) << "said once it has ended";
}

TEST_F(AttackMgrTest, ASecondEntryRestartsTheCountUpInsteadOfRunningTwo) {
  Settings(2);
  Enter(Camp::A);
  At(1.5);
  Enter(Camp::A);  // at 1.5: the new count starts from here
  Heard();
  At(3);
  At(3.5);
  EXPECT_TRUE(Heard().empty()) << "the first count no longer runs";
  At(4.5);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"start"}));
  EXPECT_EQ(TimeUtil::Count(), 0u);
}

TEST_F(AttackMgrTest, ResurrectionTicksSpeakMinusFiveEachThenNothing) {
  SAttackDeath death;
  death.time = 12;
  death.handle();
  EXPECT_TRUE(Mgr().Death);
  const std::vector<std::pair<double, std::vector<std::string>>> ticks = {
      {0.5, {}}, {1, {"rise in 七"}}, {6, {"rise in 二"}}, {11, {"rise in 零"}}, {16, {}},
      {21, {}}};
  for (const auto& [t, said] : ticks) {
    At(t);
    EXPECT_EQ(Heard(), said) << t;
  }
  EXPECT_FALSE((*role)->controllable);
  // A second death while counting: one count only, from the new time.
  death.time = 6;
  death.handle();
  At(22);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"rise in 一"}));
  At(26);
  EXPECT_EQ(Heard(), (std::vector<std::string>{}));
  SAttackResurgence{}.handle();
  Pump(2);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"risen"}));
  EXPECT_FALSE(Mgr().Death);
  EXPECT_TRUE((*role)->controllable);
  EXPECT_EQ(TimeUtil::Count(), 0u);
}

// A teammate's surrender proposal that came while the role lay dead opens the vote with the
// revival: the count-down's line being said is heard whole, then the revival, then the vote's
// question; a match over before the revival has been said asks nothing.
TEST_F(AttackMgrTest, TheVoteWaitingForTheRevivalAsksOnceTheRevivalIsSaid) {
  ui::ViewRegistry views;
  views.AddView<VotePanel>();
  WriteLayout(VotePanel::kName, uitest::PanelLayout(VotePanel::kName));
  for (bool overMeanwhile : {false, true}) {
    Mgr().isOver = false;
    SAttackDeath death;
    death.time = 12;
    death.handle();
    At(now + 1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"rise in 七"})) << overMeanwhile;
    Mgr().TeamSurrender = true;
    SAttackResurgence{}.handle();
    Pump(2);
    EXPECT_TRUE(Heard().empty()) << "the count-down's line is not cut: " << overMeanwhile;
    FinishSpeech();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"risen"})) << overMeanwhile;
    if (overMeanwhile) Mgr().isOver = true;
    FinishSpeech();
    Pump(2);
    EXPECT_EQ(Heard(),
              overMeanwhile ? std::vector<std::string>{} : std::vector<std::string>{"vote?"})
        << overMeanwhile;
    ViewManager::GetInstance().HideAll();
    Mgr().TeamSurrender = false;
    if (!speech->CurrentId().empty()) FinishSpeech();
    Heard();
  }
}

TEST_F(AttackMgrTest, ADeathOfZeroSecondsNeverFreezesFromTheCountDown) {
  SAttackDeath death;
  death.time = 0;
  death.handle();
  At(1);
  At(6);
  EXPECT_TRUE(Heard().empty());
  EXPECT_TRUE((*role)->enabled.empty());
}

TEST_F(AttackMgrTest, GameOverTextsByDurabilitiesAndCampAndThePopUpIsQueued) {
  struct Case {
    int camp, a, b;
    std::string said;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, "my base fell"}, {1, 0, 0, "enemy base fell"}, {0, 5, 0, "enemy base fell"},
      {1, 5, 0, "my base fell"}, {0, 0, 5, "my base fell"},    {1, 5, 5, "over"},
  };
  for (const Case& c : cases) {
    Enter(c.camp);
    Heard();
    SGameOver over;
    over.result = AttackMsgResult::Dogfall;
    over.durabilityA = c.a;
    over.durabilityB = c.b;
    log->Clear();
    over.handle();
    EXPECT_TRUE(Mgr().isOver);
    Pump(2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{c.said})) << c.camp << c.a << c.b;
    // The pop-up is queued once the speech has been spoken.
    speech->QueueFinish();
    Pump(3);
    EXPECT_TRUE(Logged("add AttackFinish")) << c.camp << c.a << c.b;
    log->Clear();
  }
}

TEST_F(AttackMgrTest, AGameOverWithoutItsTextStillQueuesThePopUp) {
  SetStrings({});
  SGameOver over;
  over.durabilityA = 3;
  over.durabilityB = 3;
  over.handle();
  Pump(3);
  EXPECT_TRUE(Logged("add AttackFinish"));
}

TEST_F(AttackMgrTest, FightingValuesFollowHealthShareAndBuffs) {
  (*role)->prop = 1000;
  SAttackinfo info;
  info.hppercent = 5000;
  info.handle();
  EXPECT_EQ(Mgr().GetAttackProp(), "五百 一千 一千 一千 一千 一千 一千");
  // One drum: health (1 + 0.5) × 500 + 7, physical attack × 1.25.
  SBuffItemChange buff;
  buff.itemid = 5;
  buff.count = 1;
  buff.handle();
  EXPECT_EQ(Mgr().GetAttackProp(), "七百五十七 一千二百五十 一千 一千 一千 一千 一千");
  // No health left is none, whatever the buffs.
  SHpPercentChange hp;
  hp.hppercent = 0;
  hp.handle();
  EXPECT_EQ(Mgr().GetAttackProp().substr(0, 4), "零 ");
}

TEST_F(AttackMgrTest, ItemsAndPickUpSpots) {
  SAttackItemChange change;
  change.itemid = 5;
  change.count = 2;
  change.handle();
  EXPECT_EQ(Mgr().GetMyItemNum(5), 2);
  change.count = 0;
  change.handle();
  EXPECT_EQ(Mgr().GetMyItemNum(5), 0);
  EXPECT_TRUE(Mgr().GetMyListItems().empty());
  EXPECT_EQ(AttackMgr::GetPointExchangeItemList().size(), 1u);

  SAttackSpots spots;
  spots.setSpots = {900, 901};
  spots.handle();
  spots.setSpots = {902};
  spots.handle();
  EXPECT_EQ((*world)->removed, (std::vector<int>{900, 901}));
  EXPECT_EQ((*world)->added, (std::vector<int>{900, 901, 902}));
  EXPECT_FALSE(Mgr().AttackPickUpSpot(900, 0, 77)) << "no longer a pick-up spot";
  (*battle)->in = true;
  EXPECT_FALSE(Mgr().AttackPickUpSpot(902, 0, 77)) << "during a fight";
  EXPECT_EQ(testsupport::TakeSent<CAttackPickUpSpot>(), nullptr);
  (*battle)->in = false;
  EXPECT_TRUE(Mgr().AttackPickUpSpot(902, 1, 77));
  auto sent = testsupport::TakeSent<CAttackPickUpSpot>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->spotCfgId, 902);

  SAttackPickUpSpot pick;
  pick.addpoint = 20;
  pick.itemId = 0;
  pick.handle();
  Pump(2);
  pick.itemId = 5;
  pick.handle();
  Pump(2);
  pick.result = SAttackPickUpSpot::NotExist;
  pick.handle();
  Pump(2);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"+二十", "+二十 and drum", "gone"}));
  EXPECT_EQ(Mgr().GetMyItemNum(5), 1);
}

TEST_F(AttackMgrTest, ChallengeOutcomesAndDurabilityAreSpoken) {
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {SChallenge::Success, {}},     {SChallenge::Offline, {"offline"}},
      {SChallenge::Death, {"dead"}}, {SChallenge::Battling, {"fighting"}},
      {SChallenge::Noitem, {}},      {SChallenge::IsTeleporting, {"teleporting"}}};
  for (const auto& [result, said] : cases) {
    SChallenge msg;
    msg.result = result;
    msg.handle();
    Pump(2);
    EXPECT_EQ(Heard(), said) << result;
  }
  SCheckDurability dur;
  dur.mydurability = 3;
  dur.enemydurability = 0;
  dur.handle();
  Pump(2);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"mine 三 theirs 零"}));
}

TEST_F(AttackMgrTest, ATeammatesProposalAfterTheEndChangesNothing) {
  SGameOver{}.handle();
  SMyTeamateSurrender msg;
  msg.teammatename = "甲";
  msg.handle();
  EXPECT_EQ(Mgr().initName, "");
  EXPECT_FALSE(Mgr().TeamSurrender);
  Mgr().TeamSurrender = true;
  Mgr().AgreeSurrender(77, 0, true);
  EXPECT_FALSE(Mgr().TeamSurrender);
}

TEST_F(AttackMgrTest, MatchingNeedsTheOpenModeAndPointsAreKeptAsSizes) {
  Mgr().AttackMatch();
  EXPECT_EQ(testsupport::TakeSent<CMatching>(), nullptr);
  SAttackIsOpen open;
  open.oppen = true;
  open.handle();
  Mgr().AttackMatch();
  EXPECT_NE(testsupport::TakeSent<CMatching>(), nullptr);
  SBattlePointChange change;
  change.battlepoint = -30;
  change.handle();
  EXPECT_EQ(Mgr().BattleDiffPoint, 30);
}

TEST_F(AttackMgrTest, WithoutTheSettingsRowItIsLoggedAndTheModeStaysClosed) {
  cfg::AttackContestCfg::Load(tools::TableWriter::Write(std::vector<cfg::AttackContestCfg>{}));
  AttackMgr::Reset();
  EXPECT_FALSE(Mgr().Init());
  EXPECT_TRUE(Logged("[AttackMgr.Init] no siege settings row"));
  SAttackIsOpen open;
  open.oppen = true;
  open.handle();
  EXPECT_FALSE(Mgr().IsOpen);
  Mgr().AttackMatch();
  EXPECT_EQ(testsupport::TakeSent<CMatching>(), nullptr);
}

TEST_F(AttackMgrTest, AVoiceMessageIsPlayedOnlyForAServiceIdAndNeverLogged) {
  SAttackChat chat;
  chat.filed = "../../secret";
  chat.handle();
  EXPECT_FALSE(Logged("secret"));
  EXPECT_TRUE(Logged("[AttackMgr.OnSAttackChat]"));
}

TEST_F(AttackMgrTest, ALogoutStopsBothCountsAndForgetsTheMatch) {
  Settings(5);
  Enter(Camp::B);
  SAttackDeath death;
  death.time = 30;
  death.handle();
  Mgr().ClearRoleState();
  EXPECT_EQ(TimeUtil::Count(), 0u);
  EXPECT_EQ(Mgr().Camp, 0);
  EXPECT_EQ(Mgr().RoomId, 0);
  EXPECT_FALSE(Mgr().Death);
  Heard();
  At(10);
  EXPECT_TRUE(Heard().empty());
  // The handlers stay: the next match is heard.
  Enter(Camp::A);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A,wait"}));
}

}  // namespace

}  // namespace attack_mgr_test
