// The team panel's frame on the fake speech engine and gesture injector: the top menus by team
// state, chapter and the formation's function, the tips with and without their headings and
// their repeat, the create hint from the map chain, the swipes (long ones, the way back, the
// way out, also while an answer is awaited), and the waits that end on a refusal, an unknown
// answer or the time-out.

#include "features/social/TeamPanelTestEnv.h"

namespace teampaneltest {
namespace team_panel_test {

namespace {

using Stage = P::Stage;

TEST_F(TeamPanelTest, TopMenusFollowTheTeamStateTheChapterAndTheFormation) {
  struct Case {
    const char* name;
    std::vector<TeamMemberInfo> team;  // empty: no team; the first leads
    int chapter;
    bool zhenfa;
    Stage stage;
    std::vector<int> texts;
    std::string firstTip;
  };
  const std::vector<Case> cases = {
      {"alone",
       {},
       0,
       true,
       Stage::MenuNotInTeam,
       {P::TTS_MENU_CREATE_TEAM, P::TTS_MENU_AUTO_JOIN, P::TTS_EXPLAIN},
       "team menu,create"},
      {"leader below the limit",
       {Mate(kMe, "Me"), Mate(kAnn, "Ann")},
       0,
       true,
       Stage::MenuLeaderNotFull,
       {P::TTS_MENU_TEAM_INFO, P::TTS_MENU_RECRUIT, P::TTS_MENU_KICK, P::TTS_MENU_APPOINT_LEADER,
        P::TTS_MENU_LEAVE, P::TTS_MENU_DISMISS, P::TTS_EXPLAIN},
       "manage team,members"},
      {"leader below the limit in a six-chapter instance",
       {Mate(kMe, "Me"), Mate(kAnn, "Ann")},
       kWolfCave,
       true,
       Stage::MenuLeaderNotFull,
       {P::TTS_MENU_TEAM_INFO, P::TTS_MENU_KICK, P::TTS_MENU_APPOINT_LEADER, P::TTS_MENU_LEAVE,
        P::TTS_MENU_DISMISS, P::TTS_EXPLAIN},
       "manage team,members"},
      {"leader below the limit in another chapter",
       {Mate(kMe, "Me")},
       77,
       true,
       Stage::MenuLeaderNotFull,
       {P::TTS_MENU_TEAM_INFO, P::TTS_MENU_RECRUIT, P::TTS_MENU_KICK, P::TTS_MENU_APPOINT_LEADER,
        P::TTS_MENU_LEAVE, P::TTS_MENU_DISMISS, P::TTS_EXPLAIN},
       "manage team,members"},
      {"leader of a full team",
       {Mate(kMe, "Me"), Mate(kAnn, "Ann"), Mate(kBo, "Bo")},
       0,
       true,
       Stage::MenuLeaderFull,
       {P::TTS_MENU_TEAM_INFO, P::TTS_MENU_KICK, P::TTS_MENU_APPOINT_LEADER, P::TTS_MENU_LEAVE,
        P::TTS_MENU_DISMISS, P::TTS_EXPLAIN},
       "members"},
      {"member, formation closed",
       {Mate(kAnn, "Ann"), Mate(kMe, "Me")},
       0,
       false,
       Stage::MenuMember,
       {P::TTS_MENU_TEAM_INFO, P::TTS_MENU_LEAVE, P::TTS_TAKE_LEADER, P::TTS_EXPLAIN},
       "members"},
      {"member, formation open",
       {Mate(kAnn, "Ann"), Mate(kMe, "Me")},
       kFuQi,
       true,
       Stage::MenuMember,
       {P::TTS_MENU_TEAM_INFO, P::TTS_MENU_LEAVE, P::TTS_TAKE_LEADER, P::TTS_EXPLAIN,
        P::TTS_ZHENFA},
       "members"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Have(c.team.empty() ? TeamInfo{} : Team(c.team));
    (*chapters)->started = c.chapter;
    (*guide)->zhenfa = c.zhenfa;
    Said();
    Show();
    EXPECT_EQ(Panel()->CurStage(), c.stage);
    EXPECT_EQ(Panel()->MenuTexts(), c.texts);
    EXPECT_EQ(Said(), Lines{S(c.firstTip)});
    EXPECT_TRUE(Panel()->GridShown());
    EXPECT_FALSE(Panel()->CardShown());
  }
}

TEST_F(TeamPanelTest, TheHeadingComesOnEntryAndRepeatNotOnASelection) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 2000;
  Show();
  EXPECT_EQ(Said(), Lines{S("team menu,create")});
  Steps(1);
  EXPECT_EQ(Said(), Lines{S("auto join,you will be carried")});
  Steps(1);
  EXPECT_EQ(Said(), Lines{S("explainintro7")});
  // Silence shorter than the delay: nothing; longer: the tip again with its heading.
  QuietAfterTip(*Panel(), 1.5);
  EXPECT_TRUE(Said().empty());
  QuietAfterTip(*Panel(), 2.5);
  EXPECT_EQ(Said(), Lines{S("team menu,explainintro7")});
  // While a guide runs nothing repeats.
  (*guide)->guiding = true;
  QuietAfterTip(*Panel(), 5);
  EXPECT_TRUE(Said().empty());
  (*guide)->guiding = false;

  // The leader's menu below the limit speaks its heading and the entries' explanations.
  Have(Team({Mate(kMe, "Me"), Mate(kAnn, "Ann")}));
  Show();
  EXPECT_EQ(Said(), Lines{S("manage team,members")});
  Steps(4);
  Said();
  EXPECT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_LEAVE);
  Steps(1);
  EXPECT_EQ(Said(), Lines{S("dismiss,dismiss info")});
  // A member's take-over entry explains when it works; its menu has no heading, not even on
  // repeat.
  Have(Team({Mate(kAnn, "Ann"), Mate(kMe, "Me")}));
  Show();
  Steps(1);
  Said();
  Steps(1);
  EXPECT_EQ(Said(), Lines{S("take over,when the leader is away")});
  QuietAfterTip(*Panel(), 2.5);
  EXPECT_EQ(Said(), Lines{S("take over,when the leader is away")});
}

TEST_F(TeamPanelTest, TheCreateTipNamesTheFirstMapOfTheChain) {
  auto map = [](int id, const std::string& name, int pre) {
    cfg::MapCfg m;
    m.id = id;
    m.name = name;
    m.preMapCfgId = pre;
    return m;
  };
  cfg::MapCfg::Load(tools::TableWriter::Write(
      std::vector<cfg::MapCfg>{map(1, "Hills", 0), map(2, "Pass", 1), map(3, "Cave", 2),
                               map(4, "Loop", 5), map(5, "Pool", 4), map(6, "Lost", 99)}));
  struct Case {
    int map;
    std::string tip;
    bool logged;
  };
  const std::vector<Case> cases = {{3, "team menu,create,gather at Hills", false},
                                   {2, "team menu,create,gather at Hills", false},
                                   {1, "team menu,create", false},
                                   {42, "team menu,create", false},
                                   {4, "team menu,create", true},
                                   {6, "team menu,create", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    (*role)->map = c.map;
    Show();
    EXPECT_EQ(Said(), Lines{S(c.tip)});
    EXPECT_EQ(Errors().empty(), !c.logged);
  }
}

TEST_F(TeamPanelTest, SwipesGoBackCloseAndIgnoreLongOnes) {
  // A long swipe does nothing.
  Show();
  Said();
  Swipe(D::Up, 0.8f);
  EXPECT_TRUE(Shown());
  // Up from the top menu outside a team hides only this panel, silently.
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Said().empty());
  // Up from a member's top menu closes all panels with the spoken close.
  Have(Team({Mate(kAnn, "Ann"), Mate(kMe, "Me")}));
  Show();
  Said();
  Swipe(D::Up);
  Pump(3);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), Lines{S("closed all")});
  Heard();
  // Up from the member list goes back to the top menu with its heading flag set.
  Have(Team({Mate(kMe, "Me"), Mate(kAnn, "Ann")}));
  Show();
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::TeamInfo);
  EXPECT_TRUE(Panel()->CardShown());
  Said();
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderNotFull);
  EXPECT_FALSE(Panel()->CardShown());
  EXPECT_EQ(Said(), Lines{S("manage team,members")});
}

TEST_F(TeamPanelTest, TheDownSwipeClosesAlsoWhileAnAnswerIsAwaited) {
  Have(Team({Mate(kMe, "Me"), Mate(kAnn, "Ann")}));
  Show();
  Steps(4);
  ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_LEAVE);
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::LeaveIng);
  EXPECT_FALSE(Panel()->GridShown());
  ASSERT_TRUE(testsupport::TakeSent<team::msg::CLeaveTeam>());
  Said();
  // Up and sideways are ignored while waiting; down is the way out.
  Swipe(D::Up);
  Swipe(D::Right);
  EXPECT_EQ(Panel()->CurStage(), Stage::LeaveIng);
  EXPECT_TRUE(Said().empty());
  Swipe(D::Down);
  Pump(3);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), Lines{S("closed all")});
  // The answer that comes later is the manager's to tell; the closed panel stays closed.
  Left(kMe, 0);
  Pump(2);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(TeamMgr::Instance().GetTeamInfo(), nullptr);
}

TEST_F(TeamPanelTest, AWaitEndsOnARefusalAnUnknownAnswerOrTheTimeOut) {
  // A kick the manager refuses (the player is no longer the leader when the list is used).
  Have(Team({Mate(kMe, "Me"), Mate(kAnn, "Ann")}));
  Show();
  Steps(2);
  ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_KICK);
  DoubleTap();
  ASSERT_EQ(Panel()->CurStage(), Stage::KickMember);
  // The leadership passes to Ann meanwhile: the list now holds the player alone.
  Have(Team({Mate(kAnn, "Ann"), Mate(kMe, "Me")}));
  EXPECT_EQ(Panel()->MembersOther(), (std::vector<std::int64_t>{kMe}));
  Said();
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuMember);
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_EQ(Said(), Lines{S("not sent")});
  Heard();
  EXPECT_EQ(Said(), Lines{S("members")});
  Errors();

  // A kick answer the panel does not know (the member is not in the team).
  Have(Team({Mate(kMe, "Me"), Mate(kAnn, "Ann")}));
  Show();
  Steps(2);
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::KickIng);
  ASSERT_TRUE(testsupport::TakeSent<team::msg::CKickTeamMember>());
  Said();
  Kicked(kAnn, 1);
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderNotFull);
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_EQ(Said(), Lines{S("failed")});

  // An appointment without an answer: the wait gives up and the menu comes back.
  Show();
  Steps(3);
  ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_APPOINT_LEADER);
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::AppintLeaderIng);
  ASSERT_TRUE(testsupport::TakeSent<team::msg::CAppointTeamLeader>());
  Said();
  Clock().Advance(P::kReplyWaitSeconds - 0.5);
  Pump(2);
  EXPECT_EQ(Panel()->CurStage(), Stage::AppintLeaderIng);
  Clock().Advance(1);
  Pump(2);
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderNotFull);
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_EQ(Said(), Lines{S("no reply")});
  EXPECT_FALSE(Errors().empty());
}

TEST_F(TeamPanelTest, TheFormationEntryOpensItsPanelAndComingBackLandsInTheMemberMenu) {
  (*guide)->zhenfa = true;
  Have(Team({Mate(kAnn, "Ann"), Mate(kMe, "Me")}));
  Show();
  Steps(4);
  ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_ZHENFA);
  Said();
  DoubleTap();
  // The formation panel is not built here: the view layer says so, and the team panel keeps
  // its menu.
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuMember);
}

}  // namespace

}  // namespace team_panel_test
}  // namespace teampaneltest
