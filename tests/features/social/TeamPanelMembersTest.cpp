// The team panel's member lists and operations on the fake speech engine: what each list says
// of a member (the kick list without the words for level and combat), a team of one, kicking
// down to the last other member, the kick and appoint answers, member changes while a list
// shows, the operation menu (the combat panel, the friend request and its answers).

#include "features/social/TeamPanelTestEnv.h"
#include "support/RecordedSounds.h"
#include "ui/GFeatureBindings.h"

namespace teampaneltest {
namespace team_panel_members_test {

namespace {

using Stage = P::Stage;

// Ann leads Me and Bo.
TeamInfo AnnsTeam() {
  return Team({Mate(kAnn, "Ann"), Mate(kMe, "Me"), Mate(kBo, "Bo")});
}
// Me leads Ann and Bo (full at 3).
TeamInfo MyTeam() {
  return Team({Mate(kMe, "Me"), Mate(kAnn, "Ann"), Mate(kBo, "Bo")});
}

std::string Sentence(const std::string& name) {
  return name + ",school2,level " + N(30) + ",combat " + N(1500) + ",";
}

TEST_F(TeamPanelTest, EachListSpeaksItsMembersItsOwnWay) {
  Have(MyTeam());
  Show();
  Said();
  // The team-information list: the leader first, marked, every member with the words.
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::TeamInfo);
  EXPECT_EQ(Panel()->MembersAll(), (std::vector<std::int64_t>{kMe, kAnn, kBo}));
  EXPECT_EQ(Said(), Lines{S("member list,leader," + Sentence("Me"))});
  Steps(1);
  EXPECT_EQ(Said(), Lines{S(Sentence("Ann"))});
  Swipe(D::Up);
  Said();
  // The kick list: the others, name, school and the spelled numbers without words.
  Steps(1);
  ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_KICK);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::KickMember);
  EXPECT_EQ(Panel()->MembersOther(), (std::vector<std::int64_t>{kAnn, kBo}));
  EXPECT_EQ(Said(), Lines{S("Annschool2" + N(30) + N(1500))});
  Steps(1);
  EXPECT_EQ(Said(), Lines{S("Boschool2" + N(30) + N(1500))});
  Swipe(D::Up);
  Said();
  // The appoint list: the others with the words, no heading.
  Steps(1);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::AppointLeader);
  EXPECT_EQ(Said(), Lines{S(Sentence("Ann"))});
}

TEST_F(TeamPanelTest, ANameChosenByAPlayerCannotPlaySounds) {
  TeamInfo t = MyTeam();
  t.listMember[1].name = "A#12#nn";
  Have(t);
  Show();
  DoubleTap();
  Said();
  Steps(1);
  const Lines said = Said();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].find("#12#"), std::string::npos) << said[0];
}

TEST_F(TeamPanelTest, ATeamOfOneHasNobodyToKickOrAppoint) {
  Have(Team({Mate(kMe, "Me")}));
  Show();
  Steps(2);
  ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_KICK);
  Said();
  // Kick: said, and the top menu comes back when the speech ends.
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("no other member")});
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderNotFull);
  Heard();
  EXPECT_EQ(Said(), Lines{S("kick")});
  // Appoint: said, and the top menu is back at once, without a tip.
  Steps(1);
  ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_APPOINT_LEADER);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("no other member")});
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderNotFull);
  EXPECT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_APPOINT_LEADER);
  Heard();
  EXPECT_TRUE(Said().empty());
}

TEST_F(TeamPanelTest, KickingDownToTheLastOtherMember) {
  Have(MyTeam());
  Show();
  Steps(1);
  ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_KICK);
  DoubleTap();
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::KickIng);
  EXPECT_FALSE(Panel()->GridShown());
  EXPECT_FALSE(Panel()->CardShown());
  auto sent = testsupport::TakeSent<team::msg::CKickTeamMember>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->teamMemberRoleId, kAnn);
  Kicked(kAnn, 0);
  EXPECT_EQ(Said(), Lines{S("player Ann was kicked")});
  Heard();
  // The next kick: the list of who is left.
  EXPECT_EQ(Panel()->CurStage(), Stage::KickMember);
  EXPECT_EQ(Panel()->MembersOther(), (std::vector<std::int64_t>{kBo}));
  EXPECT_EQ(Said(), Lines{S("Boschool2" + N(30) + N(1500))});
  DoubleTap();
  Kicked(kBo, 0);
  EXPECT_EQ(Said(), Lines{S("player Bo was kicked")});
  Heard();
  EXPECT_EQ(Said(), Lines{S("no other member")});
  Heard();
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderNotFull);
  EXPECT_EQ(Said(), Lines{S("members")});
}

TEST_F(TeamPanelTest, KickAnswersByResult) {
  struct Case {
    int result;
    std::string said;
    bool closes;
  };
  const std::vector<Case> cases = {{2, "kick: cannibal", true},
                                   {3, "kick: faction fight", true},
                                   {1, "failed", false},
                                   {9, "failed", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Have(MyTeam());
    Show();
    Steps(1);
    DoubleTap();
    DoubleTap();
    ASSERT_EQ(Panel()->CurStage(), Stage::KickIng);
    OnlineMgr::Reset();
    Said();
    Kicked(kAnn, c.result);
    EXPECT_EQ(Said(), Lines{S(c.said)});
    Heard();
    EXPECT_EQ(Shown(), !c.closes);
    if (!c.closes) {
      EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderFull);
      EXPECT_TRUE(Panel()->GridShown());
    }
    // Closing after the notice is silent.
    Said();
  }
}

TEST_F(TeamPanelTest, TheKickedPlayerHearsItAndAllPanelsClose) {
  Have(AnnsTeam());
  Show();
  Said();
  Kicked(kMe, 0);
  EXPECT_EQ(Said(), Lines{S("you were kicked")});
  Heard();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Said().empty());
}

TEST_F(TeamPanelTest, AppointAnswersAndTheListAgain) {
  Have(MyTeam());
  Show();
  Steps(2);
  ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_APPOINT_LEADER);
  DoubleTap();
  Steps(1);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::AppintLeaderIng);
  auto sent = testsupport::TakeSent<team::msg::CAppointTeamLeader>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->newLeaderRoleId, kBo);
  // Not in the team: named, then the appoint list again from its first entry.
  Appointed(kBo, 1);
  EXPECT_EQ(Said(), Lines{S("player Bo is not in the team")});
  Heard();
  EXPECT_EQ(Panel()->CurStage(), Stage::AppointLeader);
  EXPECT_EQ(Said(), Lines{S(Sentence("Ann"))});
  // A success waits for the leader change, which names the new leader.
  DoubleTap();
  Appointed(kAnn, 0);
  EXPECT_EQ(Panel()->CurStage(), Stage::AppintLeaderIng);
  EXPECT_TRUE(Said().empty());
  LeaderChanged(Team({Mate(kAnn, "Ann"), Mate(kMe, "Me"), Mate(kBo, "Bo")}));
  EXPECT_EQ(Said(), Lines{S("you appointed Ann")});
  Heard();
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuMember);
  EXPECT_TRUE(Panel()->GridShown());
  // No tip of its own: the repeat speaks it later.
  EXPECT_TRUE(Said().empty());
}

TEST_F(TeamPanelTest, MemberChangesRefreshTheListShown) {
  Have(MyTeam());
  Show();
  DoubleTap();
  Steps(2);
  EXPECT_EQ(Panel()->MemberIndex(), 2);
  Said();
  // Bo leaves while the team list shows: said, and the list restarts at its first member.
  Left(kBo, 0);
  EXPECT_EQ(Said(), Lines{S("player Bo left")});
  EXPECT_EQ(Panel()->CurStage(), Stage::TeamInfo);
  EXPECT_EQ(Panel()->MembersAll(), (std::vector<std::int64_t>{kMe, kAnn}));
  EXPECT_EQ(Panel()->MemberIndex(), 0);
  // In the kick list the last other member going away brings the top menu back.
  Swipe(D::Up);
  Steps(2);
  ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_KICK);
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::KickMember);
  Said();
  Left(kAnn, 3);
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderNotFull);
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_FALSE(Panel()->CardShown());
  const Lines said = Said();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), S("player Ann was away too long"));
}

TEST_F(TeamPanelTest, TheOperationMenuOnAnotherMember) {
  Have(MyTeam());
  Show();
  DoubleTap();
  // The player's own entry has no operations.
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::TeamInfo);
  EXPECT_TRUE(Said().empty());
  Steps(1);
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::CaoZuoMenu);
  EXPECT_FALSE(Panel()->CardShown());
  // Entered by a double tap, the menu's heading waits for the repeat.
  EXPECT_EQ(Said(), (Lines{S(Sentence("Ann")), S("combat panel")}));
  // Up goes back to the list from its first member.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CurStage(), Stage::TeamInfo);
  EXPECT_EQ(Said(), Lines{S("member list,leader," + Sentence("Me"))});
  Steps(1);
  DoubleTap();
  Steps(1);
  Said();

  struct Case {
    const char* name;
    bool isFriend;
    int listed;
    bool sends;
    Lines said;
    bool asked;
  };
  const std::vector<Case> cases = {
      {"already a friend", true, 0, true, {S("already friends")}, false},
      {"own list full", false, 5, true, {S("your friend list is full")}, false},
      {"asked", false, 4, true, {}, true},
      {"the friends do not answer", false, 0, false, {S("not sent")}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (*social)->friends = c.isFriend ? std::set<std::int64_t>{kAnn} : std::set<std::int64_t>{};
    (*social)->listed = c.listed;
    (*social)->sends = c.sends;
    (*social)->invited.clear();
    DoubleTap();
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ((*social)->invited,
              c.asked ? std::vector<std::int64_t>{kAnn} : std::vector<std::int64_t>{});
  }
}

TEST_F(TeamPanelTest, FriendInvitationAnswersByResult) {
  const std::vector<std::pair<int, Lines>> cases = {{0, {S("asked")}},
                                                    {1, {S("my list full")}},
                                                    {2, {S("their list full")}},
                                                    {3, {S("already friends")}},
                                                    {4, {S("their applications full")}},
                                                    {5, {}},
                                                    {-1, {}}};
  Have(MyTeam());
  Show();
  Said();
  for (const auto& [result, said] : cases) {
    SCOPED_TRACE(result);
    FriendEvent::OnInviteResult.Raise(result);
    EXPECT_EQ(Said(), said);
  }
}

TEST_F(TeamPanelTest, TheCombatEntryOpensTheMembersCombatPanel) {
  Have(MyTeam());
  Show();
  DoubleTap();
  Steps(1);
  DoubleTap();
  ASSERT_EQ(Panel()->CurStage(), Stage::CaoZuoMenu);
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::ShowCombat);
}

// The combat comparison as the team panel sees it: a panel of that name that opens and closes.
class FakeCombatPanel : public ui::View {
 public:
  static constexpr const char* kName = "OtherRoleCombatPanel";
  std::any param;

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
  void onShow(const std::any& p, ui::ViewType, ui::ViewType) override { param = p; }
};

TEST_F(TeamPanelTest, BackFromTheCombatPanelLandsInTheSameMembersOperations) {
  ui::ViewRegistry views;
  views.AddView<FakeCombatPanel>();
  std::string className, error;
  ASSERT_TRUE(
      tools::LayoutSource::Build(std::filesystem::path(__FILE__).parent_path() /
                                     "../../../data/sample/layouts/OtherRoleCombatPanel.json",
                                 dir / "package", &className, &error))
      << error;
  Have(MyTeam());
  Show();
  DoubleTap();
  Steps(2);
  DoubleTap();
  ASSERT_EQ(Panel()->CurStage(), Stage::CaoZuoMenu);
  DoubleTap();
  Pump(2);
  auto* combat = ViewManager::GetInstance().GetView<FakeCombatPanel>();
  ASSERT_NE(combat, nullptr);
  ASSERT_TRUE(combat->IsShow());
  const auto* param = std::any_cast<OtherRoleCombatParam>(&combat->param);
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->type, OtherRoleCombatParam::Role);
  EXPECT_EQ(param->roleId, kBo);
  Said();
  combat->Hide();
  Pump(2);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->CurStage(), Stage::CaoZuoMenu);
  EXPECT_EQ(Panel()->MemberIndex(), 2);
  EXPECT_EQ(Said(), Lines{S("operations,combat panel")});
}

TEST_F(TeamPanelTest, OnlineCuesByPositionAndTheListFollows) {
  using C = cfg::Consts;
  C::AUDIO_CFG_ID_LEADER_ONLINE = 501;
  C::AUDIO_CFG_ID_LEADER_OFFLINE = 502;
  C::AUDIO_CEF_ID_MEMBER_ONLINE_ONE = 503;
  C::AUDIO_CEF_ID_MEMBER_OFFLINE_ONE = 504;
  C::AUDIO_CEF_ID_MEMBER_ONLINE_TWO = 505;
  C::AUDIO_CEF_ID_MEMBER_OFFLINE_TWO = 506;
  testsupport::RecordedSounds sounds;
  sounds.Install({501, 502, 503, 504, 505, 506});
  Have(Team({Mate(kAnn, "Ann"), Mate(kBo, "Bo"), Mate(kMe, "Me"), Mate(kCy, "Cy")}));
  Show();
  DoubleTap();
  ASSERT_EQ(Panel()->CurStage(), Stage::TeamInfo);
  auto* card = Panel()->Owner().Find("m_member")->GetComponent<ui::GTeamMember>();
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->m_state->ActiveSelf());
  struct Case {
    std::int64_t roleId;
    bool online;
    std::vector<int> played;
  };
  const std::vector<Case> cases = {{kAnn, false, {502}}, {kAnn, true, {501}}, {kBo, false, {504}},
                                   {kBo, true, {503}},   {kMe, false, {506}}, {kCy, false, {}},
                                   {kCy, true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roleId);
    team::msg::STeamMemberOnlineStateChanged m;
    m.roleId = c.roleId;
    m.online = c.online;
    m.handle();
    Pump(3);
    EXPECT_EQ(sounds.Played(), c.played);
  }
  // The card of the member shown follows the flag.
  team::msg::STeamMemberOnlineStateChanged m;
  m.roleId = kAnn;
  m.online = false;
  m.handle();
  Pump(3);
  EXPECT_EQ(Panel()->MemberIndex(), 0);
  EXPECT_TRUE(card->m_state->ActiveSelf());
  EXPECT_TRUE(card->m_leader->ActiveSelf());
  testsupport::RecordedSounds::Uninstall();
  C::AUDIO_CFG_ID_LEADER_ONLINE = C::AUDIO_CFG_ID_LEADER_OFFLINE = 0;
  C::AUDIO_CEF_ID_MEMBER_ONLINE_ONE = C::AUDIO_CEF_ID_MEMBER_OFFLINE_ONE = 0;
  C::AUDIO_CEF_ID_MEMBER_ONLINE_TWO = C::AUDIO_CEF_ID_MEMBER_OFFLINE_TWO = 0;
}

}  // namespace

}  // namespace team_panel_members_test
}  // namespace teampaneltest
