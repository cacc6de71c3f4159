// The arena panel on the fake speech engine, recorded sounds, a fake world, team, role and
// friends and the real arena model: the entry into the arena map and the menu it opens, the
// shakes that start a match (by stage and by time), the shake cue and a swipe up during it,
// every answer of the match (found, cancelled, timed out, refused as closed or in a team) and
// where each returns, the records newest first in pages, a record's sub-menu, the challenge
// notice, and the info pages: tier, win rates, the timed tasks and the faction ranking.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/PvpTables.h"
#include "engine/Gestures.h"
#include "features/pvp/BloodyMgr.h"
#include "features/pvp/BloodyPanel.h"
#include "features/pvp/PvpModule.h"
#include "hub/FriendEvent.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "login/PanelTestEnv.h"
#include "net/BloodyMsg.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/RecordedSounds.h"
#include "support/SentRequests.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace bloody_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = pvp::BloodyPanel;
using St = P::Stage;
using namespace bloody::msg;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
// These ids are the test's own. SetUp hands them to the constants and to the recorded sounds, so a
// played id tells which cue was asked for.
constexpr int kShake = 77101, kMatching = 77102, kFound = 77103;
constexpr int kArenaMap = 600, kTown = 100;

struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
  int Level() override { return 30; }
};
struct FakeWorld : hub::IWorld {
  int map = kTown;
  int MapCfgId() override { return map; }
  // The answer depends on the map asked about, not on the current one, so a check of the id
  // carried by the map event works whatever `map` holds.
  int MapType(int id) override {
    return id == kArenaMap ? cfg::MapType::Bloody : cfg::MapType::Normal;
  }
};
struct FakeSocial : hub::ISocial {
  std::vector<std::int64_t> invited;
  bool InviteFriend(std::int64_t roleId) override {
    invited.push_back(roleId);
    return true;
  }
};

BloodyRecordInfo Record(int n, bool won) {
  BloodyRecordInfo r;
  // The role id is 1000 plus the number in the name, so "r1" has to lead to requests about 1001.
  r.oppRoleInfo.roleId = 1000 + n;
  r.oppRoleInfo.roleName = "r" + std::to_string(n);
  r.won = won;
  return r;
}

class BloodyPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    pvp::RegisterBloodyViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "BloodyPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::BLOODY_CFG_ID = 2;
    cfg::Consts::MAX_FRIEND_NUM = 50;
    cfg::Consts::AUDIO_CFG_ID_SHAKE = kShake;
    cfg::Consts::AUDIO_CFG_ID_MATCHING = kMatching;
    cfg::Consts::AUDIO_CFG_ID_BLOODY_MATCH_SUCCEED = kFound;
    // The short texts show which string was used and where each argument went. Leading blanks
    // matter: " closed" is spoken alone as "closed", while " {0} pages" keeps its blank after the
    // record count.
    SetStrings({{P::TTS_MENU_DESC, "desc"},
                {P::TTS_MENU_MATCH, "match"},
                {P::TTS_MENU_RECORD, "records"},
                {P::TTS_MENU_INTRO, "intro"},
                {P::TTS_MY_RANK, "my tier"},
                {P::TTS_MY_WINRATE, "my rates"},
                {P::TTS_XIANSHI_TASK, "tasks"},
                {P::TTS_FACTION_POINT_RANK, "factions"},
                {P::TTS_START_SHAKE, "shake"},
                {P::TTS_MATCHING, "matching"},
                {P::TTS_NO_MATCH, "nobody"},
                {P::TTS_CANCEL_MATCH, "cancelled"},
                {P::TTS_NOT_OPEN, " closed"},
                {P::TTS_CANNOT_MATCH_WHEN_IN_TEAM, "team"},
                {P::TTS_IN_TEAM, "in a team"},
                {P::TTS_WIN, "won"},
                {P::TTS_LOSE, "lost"},
                {P::TTS_NO_RECORD, "no records"},
                {P::TTS_RECORD_NUM, "{0} records"},
                {P::TTS_RECORD_MENU_DETAIL, "combat"},
                {P::TTS_RECORD_MENU_APPLY_FRIEND, "befriend"},
                {P::TTS_RECORD_MENU_CHECKDUANWEI, "tier"},
                {P::TTS_CHALLENGE_TIPS, "{0} challenges"},
                {P::TTS_TIP_APPLY_SUCCEED, "asked"},
                {P::TTS_ALREADY_FRIEND, "friends already"},
                {P::TTS_BLOODY_OPPROLE_RANK_WINRATE, "{0} {1} {2}"},
                {P::TTS_BLOODY_OPPROLE_NO_BATTLE, "never fought"},
                {P::TTS_BLOODY_MY_RANK, "s{0} {1} {2}/{3} to {4}"},
                {P::TTS_BLOODY_MY_RANK_MAX, "s{0} {1} {2} top"},
                {P::TTS_BLOODY_WINRATE, "season {0} all {1}"},
                {P::TTS_BLOODY_CHECK_XIANSHITASK, "see tasks"},
                {P::TTS_BLOODY_CHECK_PASSIVE, "see passive"},
                {P::TTS_BLOODY_XIANSHITASK_BATTLE, "{0} {1} {2} {4}/{3}"},
                {P::TTS_BLOODY_XIANSHITASK_CURRANK, "{0} {1} {3} to {2}"},
                {P::TTS_BLOODY_WEIWANCHENG, "open"},
                {P::TTS_BLOODY_YIWANCHENG, "done"},
                {P::TTS_BLOODY_HASGETED, "taken"},
                {P::TTS_BLOODY_DOUBLEGET, "tap"},
                {P::TTS_BLOODY_CHECK_FACTIONPOINT_RANK, "see ranking"},
                {P::TTS_BLOODY_CHECK_FACTIONPOINT_REWARD, "see rewards"},
                {P::TTS_BLOODY_CHECK_FACTIONPOINT_PLAYEXPLAIN, "see rules"},
                {P::TTS_BLOODY_FACTIONPOINT_NUM, "{0}:{1}:{2}"},
                {P::TTS_BLOODY_NO_FACTIONPOINT_RANK, "no factions"},
                {P::TTS_BLOODY_FACTIONPOINT_RANK_ONE, "place {0}"},
                {P::TTS_BLOODY_FACTIONPOINT_RANK_TWO, "places {0}-{1}"},
                {P::TTS_BLOODY_FACTIONPOINT_REWARD, "reward"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_PAGE_TIPS, " {0} pages, page {1},"},
                {ProjectUtils::TTS_PAGE, "page {0},"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    role.emplace();
    world.emplace();
    team.emplace();
    social.emplace();
    sounds.Install({kShake, kMatching, kFound});
    cfg::BloodyCfg row;
    row.id = 2;
    row.mapCfgId = kArenaMap;
    // This is the time in seconds that has to pass between two accepted shakes unless an answer
    // lifts it.
    row.matchDuration = 5;
    // Twenty is above the 12 records of the paging test, so the bound does not shorten that list.
    row.recordNum = 20;
    cfg::BloodyCfg::Load(tools::TableWriter::Write(std::vector<cfg::BloodyCfg>{row}));
    std::vector<cfg::BloodyDuanweiCfg> tiers;
    for (int id : {14, 15}) {
      cfg::BloodyDuanweiCfg t;
      t.id = id;
      t.duanweiName = "t" + std::to_string(id);
      // Both spellings are the same, so screen and speech show a tier alike.
      t.duanweiNamePinyin = t.duanweiName;
      tiers.push_back(t);
    }
    cfg::BloodyDuanweiCfg::Load(tools::TableWriter::Write(tiers));
    std::vector<cfg::BloodyXianShiTaskCfg> tasks;
    for (int id : {1, 2, 3}) {
      cfg::BloodyXianShiTaskCfg t;
      t.id = id;
      t.bloodytaskname = "win";
      t.bloodytasknamepinyin = "win";
      // For tasks 1 and 2 this number is a count to reach; for task 3 it is a tier, so 15 has to
      // exist in the tier table above.
      t.num = id == 3 ? 15 : 5;
      tasks.push_back(t);
    }
    cfg::BloodyXianShiTaskCfg::Load(tools::TableWriter::Write(tasks));
    std::vector<cfg::FactionPointRawardCfg> bands;
    for (int i : {1, 2}) {
      cfg::FactionPointRawardCfg band;
      band.id = i;
      band.minRank = i;
      // Band 1 covers place 1 alone and band 2 covers places 2 to 5, one for each of the two ways
      // a band is worded.
      band.maxRank = i == 1 ? 1 : 5;
      bands.push_back(band);
    }
    cfg::FactionPointRawardCfg::Load(tools::TableWriter::Write(bands));
    pvp::BloodyMgr::Reset();
    pvp::BloodyMgrInit();
    OnlineMgr::Reset();
  }
  void TearDown() override {
    pvp::BloodyMgr::Reset();
    // Listeners and tables are shared by the whole process, so they are cleared here to keep one
    // test from reaching into the next.
    pvp::BloodyEvent::Reset();
    cfg::BloodyCfg::Reset();
    cfg::BloodyDuanweiCfg::Reset();
    cfg::BloodyXianShiTaskCfg::Reset();
    cfg::FactionPointRawardCfg::Reset();
    social.reset();
    team.reset();
    world.reset();
    role.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::BLOODY_CFG_ID = 0;
    cfg::Consts::MAX_FRIEND_NUM = 0;
    PanelTest::TearDown();
  }
  // Shows the panel from a town and lets the arena map be entered: the menu.
  void Enter(std::vector<BloodyRecordInfo> records = {}) {
    // The full state comes before the show, so the panel finds the arena open and the records
    // already in the model.
    SBloody full;
    full.isOpen = true;
    full.listRecord = std::move(records);
    full.handle();
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any(), false, true);
    Pump();
    (*world)->map = kArenaMap;
    // The event follows the change of the fake world's map, as the panel may look at either.
    MapEvent::OnEnterMapFinished.Raise(kArenaMap);
    Pump(1);
    // Forgets what showing and entering sent, so a later check finds only the requests of the
    // test's own steps.
    OnlineMgr::Reset();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // A view that does not exist and one that is merely hidden both count as not shown.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  St Stage() { return Panel()->CurrentStage(); }
  void Swipe(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  void Right(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
    // What the moves said is thrown away. A test that wants to hear the row it lands on has to
    // call Swipe instead.
    Said();
  }
  void Shake() {
    ProjectUtils::OnShake.Raise();
    Pump(1);
  }
  // The clock moves on by `seconds` (the shake cue lasts one).
  void Wait(double seconds) {
    Clock().Advance(seconds);
    Pump(2);
  }
  void SpeechEnds() {
    speech->QueueFinish();
    Pump(3);
  }
  // To the shake page and through an accepted shake: the request is sent.
  void ToMatchRequest() {
    // A failed ASSERT leaves only this helper, not the test that called it. The double tap expects
    // the match entry to be selected, so callers move right once first.
    DoubleTap();
    ASSERT_EQ(Stage(), St::NotMatching);
    Shake();
    ASSERT_EQ(Stage(), St::StartMatching);
    // The shake cue lasts one second and the request goes out after it, so 1.1 seconds are enough
    // and less than one would find nothing sent.
    Wait(1.1);
    ASSERT_NE(testsupport::TakeSent<CBloodyAutoMatch>(), nullptr);
    Said();
  }
  template <class M>
  void Answer(std::function<void(M&)> fill = nullptr) {
    // The message is handled directly, without a server or any bytes. With no filler its fields
    // keep their defaults, which for the match reply means success.
    M m;
    if (fill) fill(m);
    m.handle();
    Pump(1);
  }
  void NextPage() {
    ui::TouchList::OnSwipeLeft2Fingers.Raise();
    Pump(1);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, FakeWorld>> world;
  std::optional<testsupport::FakeProvider<hub::ITeam, hub::ITeam>> team;
  std::optional<testsupport::FakeProvider<hub::ISocial, FakeSocial>> social;
  testsupport::RecordedSounds sounds;
};

TEST_F(BloodyPanelTest, ShowingEntersTheArenaAndItsMapOpensTheMenu) {
  ViewManager::GetInstance().ShowView(P::kName, -1, std::any(), false, true);
  Pump();
  // Showing sends requests but opens no page: the menu waits until the arena map has been entered.
  EXPECT_EQ(Stage(), St::None);
  EXPECT_NE(testsupport::TakeSent<CMyBloodyRank>(), nullptr) << "the last request awaiting";
  MapEvent::OnEnterMapFinished.Raise(kTown);
  Pump(1);
  EXPECT_EQ(Stage(), St::None) << "another map opens nothing";
  Said();
  (*world)->map = kArenaMap;
  MapEvent::OnEnterMapFinished.Raise(kArenaMap);
  Pump(1);
  EXPECT_EQ(Stage(), St::Menu);
  // A row is spoken as its heading, a colon and its detail. This one has no heading, so it starts
  // with the colon.
  EXPECT_EQ(Said(), Lines{S("：desc。")});
  // Hidden for good it leaves the arena map.
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_NE(testsupport::TakeSent<CLeaveBloody>(), nullptr);
}

TEST_F(BloodyPanelTest, AnEntryRefusedInATeamIsSaidAndHides) {
  ViewManager::GetInstance().ShowView(P::kName, -1, std::any(), false, true);
  Pump();
  Said();
  // The refusal arrives in place of the map event, so the panel closes without having had a menu.
  Answer<SEnterBloody>([](SEnterBloody& m) { m.result = SEnterBloody::InTeam; });
  EXPECT_EQ(Said(), Lines{S("in a team")});
  EXPECT_FALSE(Shown());
}

TEST_F(BloodyPanelTest, AShakeIsTakenOnlyOnTheShakePageAndOncePerMatchDuration) {
  Enter();
  Shake();
  EXPECT_EQ(Stage(), St::Menu) << "the menu takes no shake";
  Right(1);
  ToMatchRequest();
  EXPECT_EQ(sounds.Played(), std::vector<int>{kShake});
  Answer<SBloodyAutoMatch>();
  EXPECT_EQ(Stage(), St::Matching);
  EXPECT_EQ(sounds.Played(), std::vector<int>{kMatching});
  // Neither the menu, a running match nor a spoken tip reacts to a shake; each is tried here in
  // turn, and the stage must not move.
  Shake();
  EXPECT_EQ(Stage(), St::Matching) << "matching takes no shake";
  // The cancel answer returns to the shake page, where the next shake is taken at once.
  Swipe(D::Up);
  // The swipe only asks for the cancel. The panel stays in between until the server's answer
  // brings the tip, and the end of that speech brings the shake page.
  EXPECT_EQ(Stage(), St::Canceling);
  EXPECT_NE(testsupport::TakeSent<CCancelBloodyAutoMatch>(), nullptr);
  Answer<SCancelBloodyAutoMatch>();
  EXPECT_EQ(Stage(), St::Tips);
  EXPECT_EQ(Said(), Lines{S("cancelled")});
  Shake();
  EXPECT_EQ(Stage(), St::Tips);
  SpeechEnds();
  EXPECT_EQ(Stage(), St::NotMatching);
  Shake();
  EXPECT_EQ(Stage(), St::StartMatching) << "after a cancel a shake is taken at once";
  // A swipe up during the cue sends nothing; a shake within the window is not taken.
  Swipe(D::Up);
  EXPECT_EQ(Stage(), St::NotMatching);
  // The wait runs past the end of the cue, so a request that was merely delayed by the swipe would
  // show up here.
  Wait(1.1);
  EXPECT_TRUE(testsupport::NothingSent());
  struct Case {
    double after;
    bool taken;
  };
  // Each time counts from the shake before it. The first is 2.0 seconds after the accepted one,
  // within the window of 5, and is ignored. The second comes 3.5 later, at 5.5, and is taken. An
  // ignored shake must not start the window again, or 3.5 would be too early.
  for (const Case& c : std::vector<Case>{{2.0, false}, {3.5, true}}) {
    Wait(c.after - 1.1);
    Shake();
    EXPECT_EQ(Stage() == St::StartMatching, c.taken) << c.after;
    Wait(1.1);
  }
  EXPECT_NE(testsupport::TakeSent<CBloodyAutoMatch>(), nullptr);
}

TEST_F(BloodyPanelTest, ASwipeDownClosesAndCancelsOnlyARunningMatch) {
  Enter();
  Right(1);
  ToMatchRequest();
  Answer<SBloodyAutoMatch>();
  ASSERT_EQ(Stage(), St::Matching);
  // The match is cancelled, then every panel closes at once (the arena's leave the last request).
  Swipe(D::Down);
  EXPECT_FALSE(Shown());
  // No answer to the cancel comes in this test, so the hidden panel keeps this stage.
  EXPECT_EQ(Stage(), St::Canceling);
  EXPECT_NE(testsupport::TakeSent<CLeaveBloody>(), nullptr);

  Enter();
  // The stage is noted before the swipe, since with no match running closing must leave it as it
  // is.
  const St before = Stage();
  Swipe(D::Down);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Stage(), before) << "nothing to cancel";
  EXPECT_NE(testsupport::TakeSent<CLeaveBloody>(), nullptr);
}

TEST_F(BloodyPanelTest, EveryMatchAnswerIsSpokenAndLeadsBackToTheShakePage) {
  struct Case {
    const char* what;
    std::function<void()> answer;
    St during;
    Lines said;
    St after;
  };
  // A refusal is the first answer to the request, whereas running out of time and finding an
  // opponent both need an accepted match before them. "during" is checked while the text is
  // spoken, "after" once it has ended.
  const std::vector<Case> cases = {
      {"closed",
       [this] { Answer<SBloodyAutoMatch>([](auto& m) { m.result = SBloodyAutoMatch::NotOpen; }); },
       St::Tips,
       {S("closed")},
       St::NotMatching},
      {"in a team",
       [this] { Answer<SBloodyAutoMatch>([](auto& m) { m.result = SBloodyAutoMatch::InTeam; }); },
       St::Tips,
       {S("team")},
       St::NotMatching},
      {"timed out",
       [this] {
         Answer<SBloodyAutoMatch>();
         Answer<SBloodyMatchTimeIsUp>();
       },
       St::MatchTimeUp,
       {S("nobody")},
       St::NotMatching},
      {"found",
       [this] {
         Answer<SBloodyAutoMatch>();
         Answer<SBloodyMatchSucceed>();
       },
       St::None,
       {},
       St::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter();
    Right(1);
    ToMatchRequest();
    c.answer();
    EXPECT_EQ(Stage(), c.during);
    EXPECT_EQ(Said(), c.said);
    SpeechEnds();
    EXPECT_EQ(Stage(), c.after);
    if (c.after == St::NotMatching) {
      EXPECT_EQ(Said(), Lines{S("shake")});
      // Just over a second has passed since the last shake, well within the 5 of the window, so
      // each of these three answers has to lift it.
      Shake();
      EXPECT_EQ(Stage(), St::StartMatching) << "the next shake is taken at once";
    }
    ProjectUtils::CloseAllPanel(nullptr, false, false);
    // Closing all panels may speak as well; that speech has to end before the next round, or it
    // would mix with what the round expects.
    SpeechEnds();
    (*world)->map = kTown;
    Said();
  }
}

TEST_F(BloodyPanelTest, RecordsAreReadNewestFirstInPagesOfTen) {
  std::vector<BloodyRecordInfo> records;
  // Odd numbers are lost and even ones won. The list is oldest first, so r12 is the newest and
  // page one runs from r12 down to r3.
  for (int i = 1; i <= 12; ++i) records.push_back(Record(i, i % 2 == 0));
  Enter(records);
  Right(2);
  DoubleTap();
  EXPECT_EQ(Stage(), St::RecordList);
  EXPECT_EQ(Panel()->PageNum(), 2);
  ASSERT_EQ(Panel()->ListLines().size(), 10u);
  EXPECT_EQ(Panel()->ListLines().front(), "r12︵won︶");
  EXPECT_EQ(Panel()->ListLines().back(), "r3︵lost︶");
  // Numbers are spoken in Chinese words, here 12 records, 2 pages and page 1, followed by the
  // selected row.
  EXPECT_EQ(Said(), Lines{S("十二 records 二 pages, page 一,r12：won。")});
  // Four moves select row 4, but the second page has just rows 0 and 1, so the selection drops to
  // row 1, which is r1.
  Right(4);
  NextPage();
  EXPECT_EQ(Panel()->ListLines(), (Lines{"r2︵won︶", "r1︵lost︶"}));
  EXPECT_EQ(Said(), Lines{S("page 二,r1：lost。")}) << "the kept row is clamped to the page";
  // On the last page the panel says so and stays, with r1 still selected for the double tap below.
  NextPage();
  EXPECT_EQ(Said(), Lines{S("last page")});
  // The record opens its sub-menu; a friendship answer returns to it.
  DoubleTap();
  EXPECT_EQ(Stage(), St::Record);
  EXPECT_EQ(Said(), Lines{S("r1：combat。")});
  Right(1);
  DoubleTap();
  // The friend request carries the role id of r1, 1000 + 1, which shows that the row was mapped
  // back through the page and the reversed order.
  EXPECT_EQ((*social)->invited, std::vector<std::int64_t>{1001});
  FriendEvent::OnInviteResult.Raise(0);
  Pump(1);
  EXPECT_EQ(Stage(), St::Tips);
  EXPECT_EQ(Said(), Lines{S("asked")});
  SpeechEnds();
  EXPECT_EQ(Stage(), St::Record);
  // Already friends: said in the arena's own words.
  FriendEvent::OnInviteResult.Raise(3);
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("friends already")});
  SpeechEnds();
  EXPECT_EQ(Stage(), St::Record);
  Right(1);
  DoubleTap();
  auto asked = testsupport::TakeSent<CCheckBloodyOtherRank>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->opproleId, 1001);
  Answer<SCheckBloodyOtherRank>([](auto& m) {
    m.currank = 14;
    // Rates of another player come in hundredths of a percent, so 5234 is spoken as 52.34. Zero is
    // a plain zero without decimals.
    m.allwinrate = 5234;
    m.seasonwinrate = 0;
  });
  EXPECT_EQ(Said(), Lines{S("t14 五十二点三四 零")});
  // Rank 0 means that there is no tier to name, so one sentence replaces the tier and both rates.
  Answer<SCheckBloodyOtherRank>([](auto& m) { m.currank = 0; });
  EXPECT_EQ(Said(), Lines{S("never fought")});
}

TEST_F(BloodyPanelTest, AnEmptyRecordListSaysSoAndNeverPages) {
  Enter();
  Right(2);
  DoubleTap();
  EXPECT_EQ(Stage(), St::RecordList);
  EXPECT_EQ(Said(), Lines{S("no records")});
  EXPECT_TRUE(Panel()->ListLines().empty());
  NextPage();
  EXPECT_EQ(Said(), Lines{S("last page")});
  // There is no row to open, so the double tap has to be ignored and not reach into the empty
  // list.
  DoubleTap();
  EXPECT_EQ(Stage(), St::RecordList);
}

TEST_F(BloodyPanelTest, AChallengeNoticeInterruptsAndOneSwipeUpReturns) {
  Enter();
  Right(2);
  DoubleTap();
  Said();
  // The second notice arrives while the first is on screen. It must not store the notice page as
  // the place to return to, or one swipe up would lead back to a notice instead of the record
  // list.
  for (const char* name : {"甲", "乙"})
    Answer<SBloodyNotifyChallenge>([name](auto& m) { m.oppRoleInfo.roleName = name; });
  EXPECT_EQ(Stage(), St::NotifyChallenge);
  EXPECT_EQ(Said(), (Lines{S("甲 challenges"), S("乙 challenges")}));
  Swipe(D::Up);
  EXPECT_EQ(Stage(), St::RecordList);
}

TEST_F(BloodyPanelTest, TheOwnTierAndRatesAreSpokenFromTheMenu) {
  Enter();
  Right(4);
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CCheckBloodyMyRank>(), nullptr);
  // The season, the points and the points needed are spoken as words, both tiers by their names
  // from the table: 20 of 30 on the way from t14 to t15.
  Answer<SCheckBloodyMyRank>([](auto& m) {
    m.numseason = 3;
    m.currank = 14;
    m.rankexp = 20;
    m.needrankexp = 30;
    m.nextrank = 15;
  });
  EXPECT_EQ(Said(), Lines{S("s三 t14 二十/三十 to t15")});
  // The next tier and the points needed are left unset, which is how the highest tier arrives, so
  // the sentence has no goal.
  Answer<SCheckBloodyMyRank>([](auto& m) {
    m.numseason = 3;
    m.currank = 15;
    m.rankexp = 90;
  });
  EXPECT_EQ(Said(), Lines{S("s三 t15 九十 top")});
  Answer<SCheckBloodyMyWinRate>([](auto& m) {
    // The player's own rates come in tenths of a percent: 525 is 52.5 here, where another player's
    // rate would need 5250.
    m.seasonwinrate = 525;
    m.allwinrate = 0;
  });
  EXPECT_EQ(Said(), Lines{S("season 五十二点五 all 零")});
  // These answers are spoken over the menu, without a tip page to come back from.
  EXPECT_EQ(Stage(), St::Menu);
}

TEST_F(BloodyPanelTest, EachTimedTaskIsOneLineAndOnlyAReachedOneIsTaken) {
  SBloodyInfo info;
  // The progress comes from this message and not from the task list: 2 wins of the day against the
  // 5 in the task's row give the "2 of 5" heard below. The current tier 14 serves task 3 the same
  // way.
  info.daywin = 2;
  info.currank = 14;
  info.handle();
  Enter();
  Right(6);
  DoubleTap();
  EXPECT_EQ(Stage(), St::XianShiTask);
  EXPECT_EQ(Said(), Lines{S("see tasks")});
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CCheckBloodyXianshiTask>(), nullptr);
  Answer<SCheckBloodyXianshiTask>([](auto& m) {
    // The first flag says that the goal is reached, the second that the reward is taken. The three
    // rows are therefore open, ready to take and taken.
    m.XianshiTaskList = {{1, BloodyTaskType::DayWin, false, false},
                         {2, BloodyTaskType::DayWin, true, false},
                         {3, BloodyTaskType::SeasonDuanwei, false, true}};
  });
  EXPECT_EQ(Stage(), St::XianshiTaskList);
  EXPECT_EQ(Panel()->ListLines().size(), 3u) << "taken but never reached is one line";
  EXPECT_EQ(Said(), Lines{S("一 open win 二/五")});
  // Row one is not reached yet, so the double tap asks for nothing. Row two is, and its id and
  // type go out together.
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  Right(1);
  DoubleTap();
  auto take = testsupport::TakeSent<CGetBloodyReward>();
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(take->id, 2);
  EXPECT_EQ(take->tasktype, BloodyTaskType::DayWin);
  Swipe(D::Right);
  // Taken wins over not reached in the wording. The line goes from the current tier to the tier in
  // the task's row.
  EXPECT_EQ(Said(), Lines{S("三 taken t14 to t15")});
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  Swipe(D::Up);
  EXPECT_EQ(Stage(), St::XianShiTask);
}

TEST_F(BloodyPanelTest, TheFactionRankingPagesByTenAndTheBandsUseOneOrTwoRanks) {
  Enter();
  Right(7);
  DoubleTap();
  EXPECT_EQ(Stage(), St::FactionPoint);
  EXPECT_EQ(Said(), Lines{S("see ranking")});
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CCheckBloodyFactionPointRank>(), nullptr);
  // An empty ranking is spoken and leaves the page as it was; the page changes only when there are
  // rows to show.
  Answer<SCheckBloodyFactionPointRank>();
  EXPECT_EQ(Said(), Lines{S("no factions")});
  EXPECT_EQ(Stage(), St::FactionPoint);
  Answer<SCheckBloodyFactionPointRank>([](auto& m) {
    // The second name is empty, and the line is still spoken with f11 and f21. Twenty-three rows
    // make pages of 10, 10 and 3.
    for (int i = 1; i <= 23; ++i) m.FactionPointRank.push_back({i, "f" + std::to_string(i), "", i});
  });
  EXPECT_EQ(Stage(), St::FactionPointRank);
  EXPECT_EQ(Panel()->PageNum(), 3);
  // Row 3 is selected before the page turns. Here each turn goes back to the top, so f11 and f21
  // are spoken, unlike the record list, which keeps its row where it can.
  Right(3);
  NextPage();
  NextPage();
  EXPECT_EQ(Panel()->Page(), 2);
  ASSERT_EQ(Panel()->ListLines().size(), 3u);
  // The screen shows digits where the speech uses words.
  EXPECT_EQ(Panel()->ListLines()[2], "23:f23:23");
  EXPECT_EQ(Said(), (Lines{S("十一:f11:十一"), S("二十一:f21:二十一")}))
      << "each page turn selects row 0";
  Swipe(D::Up);
  EXPECT_EQ(Stage(), St::FactionPoint);
  Right(1);
  DoubleTap();
  EXPECT_EQ(Stage(), St::FactionPointReward);
  // Equal ends give the wording with one place and different ends the one with two. The lines are
  // compared whole, with their line break.
  EXPECT_EQ(Panel()->ListLines(), (Lines{"place 1|\nreward:", "places 2-5|\nreward:"}));
}

}  // namespace

}  // namespace bloody_panel_test
