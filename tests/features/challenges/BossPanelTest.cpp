// The world-boss panel on the fake speech engine: the operations (the activity's summary and
// the feature's introduction through the hub), the untitled first prompt and the titled repeat,
// an empty boss list said in place, the boss list with its states and pages, a boss of the
// second page keeping its rewards, the time window spoken by hours and minutes, the level
// window, the reward bands, an empty ranking said in place, the own rank asked and answered,
// the wait that ignores a swipe up, a neutralised fighter name, a boss falling while its list is
// open, and a swipe down closing all.
// The model is the real one, fed with server messages; the role and the guide are fakes.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/Gestures.h"
#include "features/challenges/BossMgr.h"
#include "features/challenges/BossMsg.h"
#include "features/challenges/BossPanel.h"
#include "features/challenges/ChallengesModule.h"
#include "hub/BossEvent.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace boss_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = BossPanel;
using State = BossPanel::Menu;
using namespace boss::msg;

// The path is built from __FILE__, so it climbs three directories from this source file to reach
// data/sample. Moving the file to another depth breaks the layout lookup in SetUp.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// These two ids tie the tables together: spot 901 carries map 20, and that map's name is what a
// standing boss is heard with, as "standing in the plain".
constexpr int kMap = 20, kSpot = 901;

// Every call is recorded, not just the last value, so a test can tell one switch-off of the role's
// control from several. Level 15 lies inside the 10 to 20 window of BossRow.
struct FakeRole : hub::IRole {
  std::vector<bool> control;
  void EnableRoleController(bool on) override { control.push_back(on); }
  int Level() override { return 15; }
};

// The type is echoed in the text, so a heard "intro27" proves which type the panel asked for.
// FakeActivities works the same way with "rules18".
struct FakeGuide : hub::IGuide {
  std::string GetIntro(int type) override { return "intro" + std::to_string(type); }
};

struct FakeActivities : hub::IActivities {
  std::string ActivityInfo(int type) override { return "rules" + std::to_string(type); }
};

// The reward list stays empty here. The information test needs that to hear "there is no Rewards",
// and SetUp gives bands to boss 12 alone.
cfg::BossCfg BossRow(int id) {
  cfg::BossCfg r;
  r.id = id;
  r.name = "boss" + std::to_string(id);
  r.desc = "desc" + std::to_string(id);
  r.minLevel = 10;
  r.maxLevel = 20;
  return r;
}

// The window is in seconds of the day: 30600 is 8 x 3600 + 30 x 60, so 8:30, and 36000 is exactly
// 10:00. One end has minutes and the other has none, which covers both ways of speaking a time.
BossInfo Info(int id, int state, int spot = 0) {
  BossInfo b;
  b.bossCfgId = id;
  b.state = state;
  b.spotCfgId = spot;
  b.startTime = 30600;
  b.endTime = 36000;
  return b;
}

BossRoleInfo Fighter(const std::string& name, int harm) {
  BossRoleInfo r;
  r.name = name;
  r.harm = harm;
  return r;
}

// The fixture keeps the real BossMgr between fed messages and the panel. Tests act through
// gestures and then read the speech, the labels or the state.
class BossPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    challenges::RegisterBossViews(views);
    std::string className, error;
    // A failed build ends SetUp at this point, yet TearDown still runs. Its resets therefore have
    // to cope with providers that were never emplaced, which resetting an empty optional does.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "BossPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // With no delay by default, tests need not wait for the titled repeat. The first test raises
    // this value before it shows the panel.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Each text is short and different, so an expected line shows which ids were joined and in
    // which order. Blanks and colons inside the texts are part of what the tests compare.
    SetStrings({{P::TTS_DEAD, "dead"},
                {P::TTS_NOT_DEAD, "standing in {0}"},
                {P::TTS_FINISHED, "gone"},
                {P::TTS_NOT_OPEN, "not yet"},
                {P::TTS_MENU, "Bosses:"},
                {P::TTS_TIME, "Time:"},
                {P::TTS_LEVEL, "Level:"},
                {P::TTS_REWARD, "Rewards"},
                {P::TTS_INTRODUCE, "About:"},
                {P::TTS_ATKRANK, "Ranking"},
                {P::TTS_TIME_MENU, " to "},
                {P::TTS_LEVEL_MENU, "{0}-{1}"},
                {P::TTS_INFO_MENU, "Info:"},
                {P::TTS_REWARD_MENU, "ranks {0} to {1}: {2}"},
                {P::TTS_ATKRANK_MENU, "{0}. {1} {2}"},
                {P::TTS_NOT_ATKRANK, "nobody fought"},
                {P::TTS_REWARD_MENU_TWO, "rank {0}: {1}"},
                {P::TTS_SHI, "h"},
                {P::TTS_FEN, "m"},
                {P::TTS_MY_RANK, "you are {0} with {1};"},
                {P::TTS_NO_RANK, "you are not ranked;"},
                {P::TTS_EXPLAIN, "Explain"},
                {P::TTS_INTRODUCES, "Introduce"},
                {P::TTS_BOSS_INTRODUCE, "The bosses"},
                {P::TTS_CAOZUO_MENU, "World bosses:"},
                {P::TTS_NONE, "there is no {0}"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    role.emplace();
    guide.emplace();
    activities.emplace();
    cfg::SpotCfg spot;
    spot.id = kSpot;
    spot.mapCfgId = kMap;
    cfg::SpotCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpotCfg>{spot}));
    cfg::MapCfg map;
    map.id = kMap;
    map.name = "the plain";
    cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{map}));
    std::vector<cfg::BossCfg> rows;
    for (int id = 1; id <= 12; ++id) rows.push_back(BossRow(id));
    // Index 11 is boss 12, the second bar of the second page. Its first band has equal ends and
    // reads as one rank, "rank 1: ", while the second reads as a range.
    rows[11].listRankReward = {{1, 1, 0}, {4, 10, 0}};
    cfg::BossCfg::Load(tools::TableWriter::Write(rows));
    // The manager has to start without bosses, because the empty-list test opens the panel without
    // reporting any.
    BossMgr::Reset();
    challenges::BossMgrInit();
  }

  // The events and the manager are reset while the fakes still exist, and the base fixture is torn
  // down last. The tables and constants are static, so values left here would reach the next test.
  void TearDown() override {
    BossEvent::Reset();
    BossMgr::Reset();
    role.reset();
    guide.reset();
    activities.reset();
    cfg::SpotCfg::Reset();
    cfg::MapCfg::Reset();
    cfg::BossCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    PanelTest::TearDown();
  }

  // The bosses go in through the message's own handler, so the tests also cover the way from a
  // server message to the manager.
  static void Report(std::vector<BossInfo> infos) {
    SBoss m;
    m.setBossInfo = std::move(infos);
    m.handle();
  }
  // Twelve bosses: 1 standing at the spot, 2 dead, the others not yet open.
  static void TwelveBosses() {
    // Twelve is chosen to overflow one page of ten: bosses 1 to 10 fill the first page, and 11 and
    // 12 stand on the second.
    std::vector<BossInfo> all = {Info(1, BossInfo::NotDead, kSpot), Info(2, BossInfo::Dead)};
    for (int id = 3; id <= 12; ++id) all.push_back(Info(id, BossInfo::NotOpen));
    Report(all);
  }
  void Show() {
    ViewManager::GetInstance().ShowView("BossPanel", -1);
    Pump();
  }
  // The view may be gone after a close, so Shown checks for null before it asks the panel.
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // One finger moves between entries or levels, and two fingers turn the page. The pump lets the
  // gesture take effect before the caller looks at the result.
  void Swipe(D d, float seconds = 0.05f, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // The information grid of boss `pos` of the list (first page unless `page2`).
  void OpenInfo(int pos, bool page2 = false) {
    // Two steps from the first operation reach the boss entry, and the double tap opens the list.
    // `pos` counts from 0 within the page, so pos 1 with page2 is boss 12.
    Show();
    Steps(2);
    DoubleTap();
    if (page2) Swipe(D::Left, 0.05f, 2);
    Steps(pos);
    DoubleTap();
    ASSERT_EQ(Panel()->State(), State::Info);
    // The lines spoken on the way are taken here, so the caller compares only what its own
    // gestures cause.
    Said();
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::IActivities, FakeActivities>> activities;
};

}  // namespace

TEST_F(BossPanelTest, TheOperationsSpeakTheRulesAndTheIntroductionAndTheFirstPromptHasNoTitle) {
  TwelveBosses();
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
  Show();
  EXPECT_EQ(Said(), (Lines{S("Explain,rules18")}));
  EXPECT_EQ((*role)->control, (std::vector<bool>{false}));
  // 3.1 seconds is just past the delay of 3000 set above, so the prompt is repeated, this time
  // with its title.
  QuietAfterTip(*Panel(), 3.1);
  EXPECT_EQ(Said(), (Lines{S("World bosses:Explain,rules18")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("Introduce,intro27")}));
  // Neither entry goes anywhere.
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::CaoZuoMenu);
  Swipe(D::Right);
  // The third operation has nothing after its name, but the joining comma stays.
  EXPECT_EQ(Said(), (Lines{S("The bosses,")}));
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
}

TEST_F(BossPanelTest, AnEmptyBossListIsSaidAndTheOperationsStay) {
  Show();
  Steps(2);
  // Taking the lines of the two steps leaves only the answer to the double tap for the comparison
  // below.
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::CaoZuoMenu);
  EXPECT_EQ(Said(), (Lines{S("there is no Bosses:")}));
}

TEST_F(BossPanelTest, TheBossListPagesAndABossOfThe2ndPageKeepsItsRewards) {
  TwelveBosses();
  Show();
  Steps(2);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Panel()->PageNum(), 2);
  // A fatal check, because the next line indexes the list.
  ASSERT_EQ(Panel()->Labels().size(), 10u);
  EXPECT_EQ(Panel()->Labels()[0], "boss1,standing in the plain");
  // The label shows name and state apart; the speech joins them.
  EXPECT_EQ(Said().back(),
            S("Bosses:" + ProjectUtils::GetPageTips(2, 0) + "boss1standing in the plain"));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("boss2dead")}));
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Panel()->Labels(), (Lines{"boss11,not yet", "boss12,not yet"}));
  // Turning the page puts the focus on the first bar: it was on boss 2, and boss 11 is heard.
  EXPECT_EQ(Said(), (Lines{S(ProjectUtils::GetPageTips(1) + "boss11not yet")}));
  // There is no third page. The refused turn leaves the focus on boss 11, so one step to the right
  // reaches boss 12.
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  // Boss 12 (page 2, bar 2): its rewards are its own, banded.
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("Info:Time:八h三十m to 十h")}));
  Steps(2);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Reward);
  // Bar 1 of page 1 must become list index 1 x 10 + 1 = 11, boss 12. Without the page offset it
  // would be boss 2, which has no bands. Labels keep Arabic digits, while speech uses Chinese
  // numerals.
  EXPECT_EQ(Panel()->Labels(), (Lines{"rank 1: ", "ranks 10 to 4: "}));
  EXPECT_EQ(Said(), (Lines{S("rank 一:")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("ranks 十 to 四:")}));
  // Each swipe up goes back exactly one level, here from the rewards through the information and
  // the list to the operations.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::Info);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::Menu);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::CaoZuoMenu);
}

TEST_F(BossPanelTest, ABossThatFallsWhileItsListIsOpenIsHeardDeadWithItsRanking) {
  TwelveBosses();
  Show();
  Steps(2);
  Said();
  DoubleTap();
  EXPECT_EQ(Said().back(),
            S("Bosses:" + ProjectUtils::GetPageTips(2, 0) + "boss1standing in the plain"));
  SBossDie die;
  die.bossCfgId = 1;
  die.listBossRoleInfo = {Fighter("Ann", 900)};
  die.handle();
  // Stepping away and back makes boss 1 be spoken again, now with the state the message brought
  // and not the one heard on opening.
  Swipe(D::Right);
  Swipe(D::Left);
  EXPECT_EQ(Said(), (Lines{S("boss2dead"), S("boss1dead")}));
  // Its information reads the ranking it fell with.
  DoubleTap();
  Steps(4);
  Said();
  // Clearing the sent messages first means that the last one can only come from the double tap
  // below. The entry reached by four steps is the ranking.
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::OpenAtkRankIng);
  EXPECT_NE(std::dynamic_pointer_cast<CBossMyRank>(OnlineMgr::Ins().LastSendMsg()), nullptr);
}

TEST_F(BossPanelTest, TheInformationSpeaksTheWindowsAndTheDescription) {
  TwelveBosses();
  OpenInfo(0);
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("Level:十-二十")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("Rewards")}));
  // A boss without reward rows says so and the grid stays.
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Info);
  EXPECT_EQ(Said(), (Lines{S("there is no Rewards")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("About:desc1")}));
}

TEST_F(BossPanelTest, AnEmptyRankingIsSaidAndNothingIsAsked) {
  TwelveBosses();
  OpenInfo(0);
  Steps(4);
  Said();
  // After this reset a null last message proves that the panel asked the server for nothing.
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Info);
  EXPECT_EQ(Said(), (Lines{S("nobody fought")}));
  EXPECT_EQ(OnlineMgr::Ins().LastSendMsg(), nullptr);
}

TEST_F(BossPanelTest, TheRankingOpensWithTheOwnPlaceAndNeutralisesTheNames) {
  TwelveBosses();
  SBossDie die;
  die.bossCfgId = 1;
  // The half-width # signs must come out full-width in label and speech alike. The 12 inside the
  // name stays as digits, although the rank and the harm are spoken as Chinese numerals.
  die.listBossRoleInfo = {Fighter("Ann#12#", 900), Fighter("Bo", 400)};
  die.handle();
  OpenInfo(0);
  Steps(4);
  Said();
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::OpenAtkRankIng);
  auto req = std::dynamic_pointer_cast<CBossMyRank>(OnlineMgr::Ins().LastSendMsg());
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->bossCfgId, 1);
  // Waiting: silent; a swipe up does nothing.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::OpenAtkRankIng);
  EXPECT_EQ(Said(), Lines{});
  // Only this answer ends the wait. Rank 2 and harm 400 fill the own-rank text, "you are 二 with
  // 四百;", which is spoken once in front of the first row and not repeated on the next.
  SBossMyRank mine;
  mine.bossCfgId = 1;
  mine.rank = 2;
  mine.harm = 400;
  mine.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), State::AtkRank);
  EXPECT_EQ(Panel()->Labels(), (Lines{"1. Ann＃12＃ 900", "2. Bo 400"}));
  EXPECT_EQ(Said(), (Lines{S("you are 二 with 四百;一. Ann＃12＃ 九百")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("二. Bo 四百")}));
  // A swipe down closes every panel, from any level.
  Swipe(D::Down);
  Pump(3);
  EXPECT_FALSE(Shown());
}

}  // namespace boss_panel_test
