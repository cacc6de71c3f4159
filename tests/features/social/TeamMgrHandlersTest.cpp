// The team manager's server messages: what each changes, what the manager speaks while no team
// menu shows (joins with the full-team note, leader changes for the new leader and for the
// others, an old leader gone, leaves and kicks by result, the dismissal and the closing of all
// panels when its speech ends, the invitation answers, the matching refusals), which event it
// raises instead while the team panel (or, for leader changes, another team menu) shows, the
// invitation queued once per team, applicants replaced and removed, the online cues by
// position with the dialogue trees stopped when the leader goes, own clips dropped, levels and
// states stored, and names spoken as text.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "TeamTestEnv.h"
#include "features/social/team/TeamEvent.h"
#include "features/social/team/TeamInviteViewContext.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamMsg.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"

namespace team_mgr_handlers_test {

namespace {

using namespace teamtest;
using TE = social::TeamEvent;

}  // namespace

// SetUp joins a writer to the team's events, and each writer adds an "event." line to the same
// record that holds the speech, cues and trees. One expected list therefore checks what was heard,
// in which order, and that nothing else was heard beside it.
class TeamMgrHandlersTest : public TeamTest {
 protected:
  void SetUp() override {
    TeamTest::SetUp();
    // Every event of the team, written into the record as it is raised.
    tokens.push_back(Join(TE::OnCreateTeam, [this](int r) { Rec("createTeam", r); }));
    tokens.push_back(Join(TE::OnStartAutoMatch, [this] { Rec("startAutoMatch"); }));
    tokens.push_back(Join(TE::OnCancelAutoMatch, [this] { Rec("cancelAutoMatch"); }));
    tokens.push_back(
        Join(TE::OnTeamChat, [this](const std::string& url) { Rec("teamChat(" + url + ")"); }));
    tokens.push_back(
        Join(TE::OnJoinTeamForOld, [this](std::int64_t id) { Rec("joinForOld", id); }));
    tokens.push_back(Join(TE::OnJoinTeamForNewcomer, [this] { Rec("joinForNewcomer"); }));
    tokens.push_back(
        Join(TE::OnAcceptInvitationToTeam, [this](int r) { Rec("acceptInvitation", r); }));
    tokens.push_back(Join(TE::OnAppointTeamLeader, [this](std::int64_t id, int r) {
      Rec("appoint(" + std::to_string(id) + "," + std::to_string(r) + ")");
    }));
    // The old and new leader's ids are both written, in that order, so a handler that swapped them
    // or read the old id too late would fail the leader cases.
    tokens.push_back(
        Join(TE::OnTeamLeaderChangedForNewLeader, [this](std::int64_t o, std::int64_t n) {
          Rec("forNewLeader(" + std::to_string(o) + "," + std::to_string(n) + ")");
        }));
    // Name and py belong to the old leader and may both be empty: when that leader has left, the
    // line reads "event.forMember(,,2001,2002)".
    tokens.push_back(Join(TE::OnTeamLeaderChangedForMember, [this](const std::string& name,
                                                                   const std::string& py,
                                                                   std::int64_t o, std::int64_t n) {
      Rec("forMember(" + name + "," + py + "," + std::to_string(o) + "," + std::to_string(n) + ")");
    }));
    tokens.push_back(Join(TE::OnApproveApplicationToTeam, [this](int r) { Rec("approve", r); }));
    tokens.push_back(
        Join(TE::OnTeamMemberOnlineStateChanged, [this](std::int64_t id) { Rec("online", id); }));
    // Counted instead of written, because a change of members raises this beside the event or
    // speech under test. As a line in the record it would have to be repeated in many expected
    // lists.
    tokens.push_back(Join(TE::OnTeamMerberChange, [this] { ++rebuilds; }));
    // The member's record comes along with the message, so the name can still be told after the
    // member has been removed from the team.
    tokens.push_back(Join(TE::OnLeaveTeam, [this](const SLeaveTeam& m, const TeamMemberInfo& i) {
      Rec("leave(" + std::to_string(m.result) + "," + i.name + ")");
    }));
    tokens.push_back(
        Join(TE::OnKickMember, [this](const SKickTeamMember& m, const TeamMemberInfo& i) {
          Rec("kick(" + std::to_string(m.result) + "," + i.name + ")");
        }));
    tokens.push_back(
        Join(TE::OnDismissTeam, [this](const SDismissTeam& m) { Rec("dismiss", m.result); }));
    // Two message classes, SApplyTeam and SApplyTeamFromRole, arrive through this one event; the
    // class name in the line tells them apart.
    tokens.push_back(Join(TE::OnApplyTeam,
                          [this](const Net::Message& m) { Rec("apply(" + m.className() + ")"); }));
    tokens.push_back(Join(TE::OnAddApplicantToTeam,
                          [this](const TeamMemberInfo& i) { Rec("applicant(" + i.name + ")"); }));
    tokens.push_back(Join(TE::OnSGetRoleIdSetStatus, [this](const SGetRoleIdSetStatus& m) {
      Rec("states(" + std::to_string(m.mapRoleId2State.size()) + ")");
    }));
    tokens.push_back(
        Join(TE::OnTakeLeader, [this](const STeamTakeOver& m) { Rec("takeLeader", m.result); }));
  }
  void TearDown() override {
    // The events are static and outlive the fixture, while the handlers hold its `this`. They must
    // be removed here, or a later test's event would call into a destroyed object. Doing it before
    // the base's TearDown also keeps whatever that raises out of the record.
    for (auto& leave : tokens) leave();
    TeamTest::TearDown();
  }

  // Adds the handler and returns the call that removes it again. The closure keeps the event by
  // reference and the token by value, and hides the event's type, so one vector can hold the
  // removers of events with different signatures.
  template <class E, class F>
  std::function<void()> Join(E& event, F f) {
    auto token = event.Add(f);
    return [&event, token] { event.Remove(token); };
  }
  // The "event." prefix is what Heard() selects by; a line written without it would never reach an
  // expected list.
  void Rec(const std::string& what) { calls.push_back("event." + what); }
  // For events with one number: Rec("createTeam", 2) writes "event.createTeam(2)". Plain int
  // results widen to the 64-bit parameter, so role ids and result codes share this form.
  void Rec(const std::string& what, std::int64_t v) { Rec(what + "(" + std::to_string(v) + ")"); }

  // What was heard, raised and played since the last call (speech, events, cues, the trees).
  Lines Heard() { return Take({"[speech", "event.", "cue(", "trees."}); }
  // A case of a table starts with no team, no panel but the always-shown ones, the team panel
  // when asked for, and then the team held.
  void StartCase(bool teamPanel, const TeamInfo& team) {
    // The order matters: the old team goes first, the panels close and get two frames to do so,
    // and the new team is held last, since clearing the role state would drop it again. The team
    // panel is up before the message under test arrives, because what shows decides between speech
    // and event.
    Mgr().ClearRoleState();
    ProjectUtils::CloseAllPanel(nullptr, false, true);
    Frame(2);
    if (teamPanel) ShowPanel("TeamPanel");
    Hold(team);
  }
  // Ends the speech and lets its finish run.
  void EndSpeech() {
    // The closing of panels hangs on the end of the speech, so tests call this between checking
    // that a panel still shows and checking that it is gone.
    FinishSpeech();
    Frame(3);
  }

  // The removers returned by Join, run once in TearDown.
  std::vector<std::function<void()>> tokens;
  // How often OnTeamMerberChange was raised. Tests set it to 0 after holding a team, so that the
  // set-up itself does not count.
  int rebuilds = 0;
};

// --- Team record changes -----------------------------------------------------------------------

TEST_F(TeamMgrHandlersTest, AWholeTeamOfIdZeroEndsTheTeamAndHidesTheVoiceChat) {
  Hold(JoinedTeam(3));
  ASSERT_TRUE(Shown("TeamChatPanel"));
  rebuilds = 0;
  // The message still lists a member, so it is the id 0 that ends the team and not an empty member
  // list.
  Deliver<STeam>([](STeam& m) { m.teamInfo = Team(0, {Member(2001, "lead")}); });
  Frame(3);
  EXPECT_EQ(Mgr().mTeamInfo, nullptr);
  // The record and both look-ups must go together; a leftover entry would let GetTeamMemberInfo
  // find a member of a team that no longer exists.
  EXPECT_TRUE(Mgr().DicTeamMemberInfo().empty());
  EXPECT_TRUE(Mgr().DicTeamMemberIndex().empty());
  EXPECT_FALSE(Shown("TeamChatPanel"));
  // Without a team nothing is rebuilt to tell.
  EXPECT_EQ(rebuilds, 0);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(TeamMgrHandlersTest, FoundingATeamHoldsItOnSuccessOnlyAndTellsTheResult) {
  // The refusal carries a complete team too. A handler that stored the team without looking at the
  // result would make the player a leader here.
  Deliver<SCreateTeam>([](SCreateTeam& m) {
    m.teamInfo = Team(8, {Member(kMe, "me")});
    m.result = SCreateTeam::MapNotAllow;
  });
  EXPECT_EQ(Mgr().mTeamInfo, nullptr);
  EXPECT_EQ(Heard(), (Lines{"event.createTeam(2)"}));
  // The same team with Success is held, which shows that the result alone made the difference. The
  // event is raised in both cases, with the code as it came: 2, then 0.
  Deliver<SCreateTeam>([](SCreateTeam& m) {
    m.teamInfo = Team(8, {Member(kMe, "me")});
    m.result = SCreateTeam::Success;
  });
  Frame(3);
  EXPECT_EQ(Mgr().GetTeamState(), TeamMgr::TeamLeader);
  EXPECT_TRUE(Shown("TeamChatPanel"));
  EXPECT_EQ(Heard(), (Lines{"event.createTeam(0)"}));
}

TEST_F(TeamMgrHandlersTest, JoiningATeamClosesThePanelsAndNamesTheLeaderUnlessTheTeamPanelShows) {
  ShowPanel("PanelA");
  // The name holds two sound markers. In the expected speech they have become full-width signs,
  // which the speech reads as text, between the texts 2444 and 2445.
  Deliver<SJoinTeamForNewcomer>([](SJoinTeamForNewcomer& m) {
    m.roleId = kMe;
    m.teamInfo = Team(7, {Member(2001, "Lan#5#"), Member(kMe, "me")});
  });
  Frame(3);
  EXPECT_EQ(Mgr().GetTeamState(), TeamMgr::TeamMember);
  EXPECT_FALSE(Shown("PanelA"));
  EXPECT_TRUE(Shown("TeamChatPanel"));
  // The leader's chosen name cannot play a sound.
  EXPECT_EQ(Heard(), (Lines{"[speech] t2444Lan＃5＃t2445"}));

  // Second half: the same message with the team panel up. The first team is cleared so that this
  // is a new join again, and the panel is shown before the message because the handler looks at it
  // on arrival.
  Mgr().ClearRoleState();
  ShowPanel("TeamPanel");
  Deliver<SJoinTeamForNewcomer>([](SJoinTeamForNewcomer& m) {
    m.teamInfo = Team(7, {Member(2001, "Lan"), Member(kMe, "me")});
  });
  Frame(3);
  // Unlike PanelA above, the team panel survives the join, and it gets the event in place of the
  // spoken line.
  EXPECT_TRUE(Shown("TeamPanel"));
  EXPECT_EQ(Heard(), (Lines{"event.joinForNewcomer"}));
}

TEST_F(TeamMgrHandlersTest, ARoleJoiningIsNamedAndAFullTeamSaidSo) {
  struct Case {
    int before;
    bool panel;
    Lines heard;
  };
  // The full-team note depends on the count after the join: with kMaxMember - 1 held, the newcomer
  // fills the team and t2482 follows the usual t2443, name, t2442. With 2 held it is left out.
  const std::vector<Case> cases = {
      {2, false, {"[speech] t2443Yut2442"}},
      {kMaxMember - 1, false, {"[speech] t2443Yut2442t2482"}},
      {2, true, {"event.joinForOld(3000)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Mgr().ClearRoleState();
    if (c.panel) ShowPanel("TeamPanel");
    Hold(LedTeam(c.before));
    rebuilds = 0;
    Deliver<SJoinTeamForOld>([](SJoinTeamForOld& m) {
      m.roleId = 3000;
      m.teamMemberInfo = Member(3000, "Yu");
    });
    EXPECT_EQ(Mgr().GetTeamMemberNum(), c.before + 1);
    // Indexes count from 0 and a newcomer goes to the end, so the new index equals the number held
    // before: with 2 members, role 3000 gets index 2.
    EXPECT_EQ(Mgr().GetTeamMemberIndex(3000), c.before);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(Heard(), c.heard);
    // This loop does not close panels between its cases, so a case that showed the team panel
    // hides it itself; otherwise a spoken case placed after it would find the panel up.
    if (c.panel) ViewManager::GetInstance().HideView(ui::FindViewType("TeamPanel"));
  }
}

// Two choices are crossed here: whether the player or another member leads now picks the text or
// event, and whether a team menu shows picks speech or event.
TEST_F(TeamMgrHandlersTest, ALeaderChangeIsSpokenOrRaisedByWhoTheNewLeaderIsAndWhatShows) {
  struct Case {
    const char* what;
    const char* panel;  // nullptr: no team menu
    std::int64_t newLeader;
    // Whether the delivered team still lists role 2001. The held team does in every case, so the
    // missing name in "t2446t2468Xin" shows that the old leader's name is looked up in the new
    // team, not in the one held before.
    bool oldLeaderStays;
    Lines heard;
  };
  // The speech is built as t2446, the old leader's name, then t2467 when the player leads, or
  // t2468 and the new leader's name when another does. Panels other than the team panel count as a
  // team menu for this message, unlike for a join or a leave.
  const std::vector<Case> cases = {
      {"the player leads now", nullptr, kMe, true, {"[speech] t2446Laot2467"}},
      {"another leads now", nullptr, 2002, true, {"[speech] t2446Laot2468Xin"}},
      {"the old leader left", nullptr, 2002, false, {"[speech] t2446t2468Xin"}},
      {"the player leads, panel", "TeamPanel", kMe, true, {"event.forNewLeader(2001,1001)"}},
      {"another leads, panel", "TeamPanel", 2002, true, {"event.forMember(Lao,Lao-py,2001,2002)"}},
      {"the old leader left, panel", "TeamPanel", 2002, false, {"event.forMember(,,2001,2002)"}},
      {"the faction fight shows",
       "FactionFightPanel",
       2002,
       true,
       {"event.forMember(Lao,Lao-py,2001,2002)"}},
      {"the all-server team panel shows",
       "AllServerFightFOPPanel",
       kMe,
       true,
       {"event.forNewLeader(2001,1001)"}},
      {"the couples team panel shows",
       "SpouseFightFOPPanel",
       kMe,
       true,
       {"event.forNewLeader(2001,1001)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().ClearRoleState();
    // Same preparation as StartCase, written out because the rows name different panels and
    // StartCase can show just the team panel.
    ProjectUtils::CloseAllPanel(nullptr, false, true);
    Frame(2);
    if (c.panel != nullptr) ShowPanel(c.panel);
    Hold(Team(7, {Member(2001, "Lao"), Member(kMe, "me"), Member(2002, "Xin")}));
    TeamInfo next = c.oldLeaderStays
                        ? Team(7, {Member(2001, "Lao"), Member(kMe, "me"), Member(2002, "Xin")})
                        : Team(7, {Member(kMe, "me"), Member(2002, "Xin")});
    // Set by hand, since the member order alone would not give the wanted leader. In the rows
    // where 2001 has left, nothing in the new team mentions that id, so the 2001 in the raised
    // event must be read from the held team before it is replaced.
    next.leaderRoleId = c.newLeader;
    Deliver<STeamLeaderChanged>([&](STeamLeaderChanged& m) { m.teamInfo = next; });
    EXPECT_EQ(Mgr().mTeamInfo->leaderRoleId, c.newLeader);
    EXPECT_EQ(Heard(), c.heard);
  }
}

TEST_F(TeamMgrHandlersTest, ATakeOverReplacesTheTeamOnSuccessOnlyAndSpeaksNothing) {
  Hold(JoinedTeam(2, 7, false));
  // The refused answer lists the player as the sole member. Had it been stored, the state would
  // have turned to TeamLeader, so TeamMember afterwards proves that it was ignored.
  Deliver<STeamTakeOver>([](STeamTakeOver& m) {
    m.result = STeamTakeOver::LeaderOnline;
    m.teamInfo = Team(7, {Member(kMe, "me")});
  });
  EXPECT_EQ(Mgr().GetTeamState(), TeamMgr::TeamMember);
  EXPECT_EQ(Heard(), (Lines{"event.takeLeader(3)"}));
  // On success the delivered team replaces the held one as a whole. The event carries the raw code
  // either way, 3 for LeaderOnline and 0 for Success, and is raised although no team panel shows.
  Deliver<STeamTakeOver>([](STeamTakeOver& m) {
    m.result = STeamTakeOver::Success;
    m.teamInfo = Team(7, {Member(kMe, "me"), Member(2001, "lead", false)});
  });
  EXPECT_EQ(Mgr().GetTeamState(), TeamMgr::TeamLeader);
  EXPECT_EQ(Heard(), (Lines{"event.takeLeader(0)"}));
}

// --- Members leaving ---------------------------------------------------------------------------

TEST_F(TeamMgrHandlersTest, ALeaveChangesTheTeamAndSpeaksByWhoLeftTheResultAndWhatShows) {
  struct Case {
    const char* what;
    bool panel;
    std::int64_t leaver;
    int result;
    int members;  // after; -1: no team
    Lines heard;
  };
  // Each case starts with three members: 2001 the leader, the player, and 2002 named m2. Another
  // member's leave removes that member under any of the results tried, while the player's own
  // leave ends the team on Success and keeps all three on a refusal. With the panel up, the
  // refusal is raised as well.
  const std::vector<Case> cases = {
      {"a stranger", false, 4242, 0, 3, {}},
      {"another, timed out",
       false,
       2002,
       SLeaveTeam::OfflineOvertime,
       2,
       {"[speech] t2446m2t2497"}},
      {"another, left", false, 2002, SLeaveTeam::Success, 2, {"[speech] t2446m2t2449"}},
      // Removed whatever the result; nothing is heard.
      {"another, other result", false, 2002, SLeaveTeam::NotExist, 2, {}},
      {"the player, left", false, kMe, SLeaveTeam::Success, -1, {}},
      {"the player, in the faction fight",
       false,
       kMe,
       SLeaveTeam::InFactionFight,
       3,
       {"[speech] t3694"}},
      {"the player, in the cannibal contest",
       false,
       kMe,
       SLeaveTeam::InCannibalContest,
       3,
       {"[speech] t3695"}},
      {"the player, not in the team", false, kMe, SLeaveTeam::NotInTeam, 3, {}},
      {"another, panel", true, 2002, SLeaveTeam::OfflineOvertime, 2, {"event.leave(3,m2)"}},
      {"the player, panel", true, kMe, SLeaveTeam::Success, -1, {"event.leave(0,me)"}},
      {"the player refused, panel",
       true,
       kMe,
       SLeaveTeam::InFactionFight,
       3,
       {"event.leave(4,me)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartCase(c.panel, JoinedTeam(3));
    Deliver<SLeaveTeam>([&](SLeaveTeam& m) {
      m.leaveRoleId = c.leaver;
      m.result = c.result;
    });
    Frame(3);
    // -1 stands for no team, so one comparison covers both outcomes and the member count is not
    // asked for when there is no team.
    EXPECT_EQ(Mgr().mTeamInfo ? Mgr().GetTeamMemberNum() : -1, c.members);
    if (c.members == -1) {
      // The leader's record must be gone as well, which shows that the look-up was emptied along
      // with the team.
      EXPECT_EQ(Mgr().GetTeamMemberInfo(2001), nullptr);
      EXPECT_FALSE(Shown("TeamChatPanel"));
    }
    EXPECT_EQ(Heard(), c.heard);
  }
}

TEST_F(TeamMgrHandlersTest, ARefusedLeaveClosesThePanelsOnlyWhenItsSpeechEnds) {
  Hold(JoinedTeam(3));
  ShowPanel("PanelA");
  // The refusal is spoken first and closes the panels afterwards, so the three frames below must
  // leave PanelA up while the line is still being said.
  Deliver<SLeaveTeam>([](SLeaveTeam& m) {
    m.leaveRoleId = kMe;
    m.result = SLeaveTeam::InFactionFight;
  });
  Frame(3);
  EXPECT_TRUE(Shown("PanelA"));
  EndSpeech();
  EXPECT_FALSE(Shown("PanelA"));
  // The player stays in the team, and its voice chat comes back after the close.
  EXPECT_EQ(Mgr().GetTeamState(), TeamMgr::TeamMember);
  EXPECT_TRUE(Shown("TeamChatPanel"));
}

TEST_F(TeamMgrHandlersTest, AKickChangesTheTeamAndSpeaksByWhoWasKickedTheResultAndWhatShows) {
  struct Case {
    const char* what;
    bool panel;
    std::int64_t kicked;
    int result;
    int members;  // after; -1: no team
    Lines heard;
  };
  // A kick differs from a leave: the member is removed on Success alone, whoever it is, so every
  // refusal keeps three members. The kicked player hears t2447 without a name, others hear the
  // name between t2446 and t3657, and NotInTeam is silent. With the panel up, success and refusal
  // are both raised.
  const std::vector<Case> cases = {
      {"a stranger", false, 4242, 0, 3, {}},
      {"another", false, 2002, SKickTeamMember::Success, 2, {"[speech] t2446m2t3657"}},
      {"the player", false, kMe, SKickTeamMember::Success, -1, {"[speech] t2447"}},
      {"in the cannibal contest",
       false,
       2002,
       SKickTeamMember::InCannibalContest,
       3,
       {"[speech] t7104"}},
      {"in the faction fight", false, 2002, SKickTeamMember::InFactionFight, 3, {"[speech] t7103"}},
      {"not in a team", false, 2002, SKickTeamMember::NotInTeam, 3, {}},
      {"another, panel", true, 2002, SKickTeamMember::Success, 2, {"event.kick(0,m2)"}},
      {"the player, panel", true, kMe, SKickTeamMember::Success, -1, {"event.kick(0,me)"}},
      {"refused, panel", true, 2002, SKickTeamMember::InFactionFight, 3, {"event.kick(3,m2)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartCase(c.panel, JoinedTeam(3));
    Deliver<SKickTeamMember>([&](SKickTeamMember& m) {
      m.teamMemberRoleId = c.kicked;
      m.result = c.result;
    });
    Frame(3);
    EXPECT_EQ(Mgr().mTeamInfo ? Mgr().GetTeamMemberNum() : -1, c.members);
    if (c.members == -1) {
      EXPECT_FALSE(Shown("TeamChatPanel"));
    }
    EXPECT_EQ(Heard(), c.heard);
  }
}

TEST_F(TeamMgrHandlersTest, ADismissalOfThePlayersTeamIsSpokenAndClosesThePanelsWhenHeard) {
  struct Case {
    const char* what;
    std::int64_t teamId;
    int result;
    // Whether the team is gone afterwards; kept apart from `closes`, since a refused dismissal
    // closes the panels while the team stays.
    bool ended;
    Lines heard;
    bool closes;
  };
  // The held team has id 7, so the first row's 99 must change nothing. In the other rows the
  // closing goes with the speech and not with the team's end: FactionPK keeps the team, says t3694
  // and still closes PanelA.
  const std::vector<Case> cases = {
      {"another team", 99, SDismissTeam::Success, false, {}, false},
      {"dismissed", 7, SDismissTeam::Success, true, {"[speech] t2450"}, true},
      {"in a faction fight", 7, SDismissTeam::FactionPK, false, {"[speech] t3694"}, true},
      {"in the cannibal contest",
       7,
       SDismissTeam::InCannibalContest,
       false,
       {"[speech] t3695"},
       true},
      // An unknown code is not heard, and so closes nothing.
      {"an unknown code", 7, 9, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().ClearRoleState();
    Hold(LedTeam(2));
    ShowPanel("PanelA");
    Deliver<SDismissTeam>([&](SDismissTeam& m) {
      m.teamId = c.teamId;
      m.result = c.result;
    });
    Frame(3);
    EXPECT_EQ(Mgr().mTeamInfo == nullptr, c.ended);
    EXPECT_EQ(Heard(), c.heard);
    // Called in the silent cases too, so that a panel closed by mistake without any speech would
    // be noticed.
    EndSpeech();
    EXPECT_EQ(!Shown("PanelA"), c.closes);
  }
  // Without a team the notice is ignored.
  Mgr().ClearRoleState();
  // With no team held, an id of 0 must not be taken as a match for the missing team.
  Deliver<SDismissTeam>([](SDismissTeam& m) { m.teamId = 0; });
  EXPECT_TRUE(Heard().empty());
}

TEST_F(TeamMgrHandlersTest, ADismissalWhileTheTeamPanelShowsIsRaised) {
  ShowPanel("TeamPanel");
  Hold(LedTeam(2));
  // The refusal is raised to the panel as dismiss(1) and leaves the team in place.
  Deliver<SDismissTeam>([](SDismissTeam& m) {
    m.teamId = 7;
    m.result = SDismissTeam::FactionPK;
  });
  EXPECT_NE(Mgr().mTeamInfo, nullptr);
  // The result is left at its default, which counts as success: the team ends and the event reads
  // dismiss(0).
  Deliver<SDismissTeam>([](SDismissTeam& m) { m.teamId = 7; });
  Frame(3);
  EXPECT_EQ(Mgr().mTeamInfo, nullptr);
  EXPECT_FALSE(Shown("TeamChatPanel"));
  EXPECT_EQ(Heard(), (Lines{"event.dismiss(1)", "event.dismiss(0)"}));
}

// --- Invitations and applications --------------------------------------------------------------

TEST_F(TeamMgrHandlersTest, TheInvitationAnswerIsSpokenByItsCode) {
  // Indexed by the answer's code: code 0 speaks t2459 and code 14 speaks t3698. Adding a code in
  // the middle would shift all that follow.
  const int texts[] = {2459, 2456, 2457, 2458, 2454, 2455, 2453, 2478,
                       2498, 3621, 3622, 3628, 3672, 3692, 3698};
  // Shown on purpose: this answer is spoken even while the team panel is up, unlike joins, leaves
  // and kicks.
  ShowPanel("TeamPanel");
  for (int code = 0; code <= 15; ++code) {
    SCOPED_TRACE(code);
    Deliver<SInviteToTeam>([&](SInviteToTeam& m) {
      m.inviteRoleId = 5;
      m.result = code;
    });
    Frame();
    // Code 15 lies past the table and must stay silent; the test on `code` also keeps the index
    // within the array.
    const Lines expected = code < 15 ? Lines{"[speech] t" + std::to_string(texts[code])} : Lines{};
    EXPECT_EQ(Take({"[speech]"}), expected);
  }
  EXPECT_EQ(Mgr().mTeamInfo, nullptr);
}

TEST_F(TeamMgrHandlersTest, OneInvitationPerTeamWaitsInThePopUpQueue) {
  ViewQueue* queue = ProjectUtils::GetViewQueue();
  ASSERT_NE(queue, nullptr);
  auto invite = [](std::int64_t teamId, std::int64_t inviter) {
    Deliver<SBeInvitedToTeam>([&](SBeInvitedToTeam& m) {
      m.teamInfo = Team(teamId, {Member(inviter, "x")});
      m.inviterRoleId = inviter;
    });
  };
  // Team 7 comes twice with different inviters. The team id is the key, so the second is dropped
  // and the first inviter, 2001, stays; team 8 gets its own entry.
  invite(7, 2001);
  invite(7, 2002);
  invite(8, 2003);
  ASSERT_EQ(queue->Contexts().size(), 2u);
  auto* first = dynamic_cast<social::TeamInviteViewContext*>(queue->Contexts()[0].get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetType(), ViewContext::Type::TeamInvite);
  EXPECT_EQ(first->Key(), 7);
  // The kept invitation is a copy: the connection reuses its messages.
  EXPECT_EQ(first->msg->inviterRoleId, 2001);
  // any_cast demands the exact stored type, const included, and throws otherwise. Changing what
  // Param() holds breaks whoever reads it this way, without a compile error.
  auto param = std::any_cast<std::shared_ptr<const SBeInvitedToTeam>>(first->Param());
  EXPECT_EQ(param->teamInfo.listMember.at(0).roleId, 2001);
  // Invitations from ever more teams do not pile up without end.
  for (std::int64_t team = 100; team < 130; ++team) invite(team, 3000 + team);
  // 30 further teams on top of the two already waiting make 32 different keys, so the check needs
  // a cap of no more than 32 to mean anything.
  EXPECT_EQ(queue->Contexts().size(), TeamMgr::kMaxQueuedInvitations);
}

TEST_F(TeamMgrHandlersTest, AnswersToApplicationsAndAcceptancesAreRaisedAsTheyCome) {
  // The codes are handed on as they came, refusals included; the manager itself speaks nothing for
  // these messages, with no panel showing.
  Deliver<SAcceptInvitationToTeam>([](SAcceptInvitationToTeam& m) { m.result = 11; });
  Deliver<SApplyTeam>([](SApplyTeam& m) { m.result = 1; });
  Deliver<SApplyTeamFromRole>([](SApplyTeamFromRole& m) { m.result = 2; });
  Deliver<SApproveApplicationToTeam>([](SApproveApplicationToTeam& m) { m.result = 13; });
  Deliver<SCancelAutoMatchTeam>([](SCancelAutoMatchTeam&) {});
  Deliver<SAppointTeamLeader>([](SAppointTeamLeader& m) {
    m.newLeaderRoleId = 2001;
    m.result = 1;
  });
  EXPECT_EQ(Heard(), (Lines{"event.acceptInvitation(11)", "event.apply(team::msg::SApplyTeam)",
                            "event.apply(team::msg::SApplyTeamFromRole)", "event.approve(13)",
                            "event.cancelAutoMatch", "event.appoint(2001,1)"}));
}

TEST_F(TeamMgrHandlersTest, ApplicantsAreReplacedByRoleAndRemovedOneAtATime) {
  TeamInfo t = LedTeam(2);
  // Role 40 is listed twice to show that a removal takes the first match and leaves the second.
  t.setApplicant = {Member(40, "a1"), Member(41, "b"), Member(40, "a2")};
  t.setInvite = {Member(50, "i1"), Member(50, "i2")};
  Hold(t);
  Deliver<SAddApplicantToTeam>([](SAddApplicantToTeam& m) { m.teamMemberInfo = Member(40, "a3"); });
  auto names = [](const std::vector<TeamMemberInfo>& list) {
    std::string out;
    for (const auto& m : list) out += m.name + " ";
    return out;
  };
  // The first record of role 40 went; the new one is added at the end.
  EXPECT_EQ(names(Mgr().mTeamInfo->setApplicant), "b a2 a3 ");
  EXPECT_EQ(Heard(), (Lines{"event.applicant(a3)"}));
  // Traced: a1, b, a2 became b, a2, a3 by the new application; removing role 40 now takes a2, the
  // first match, and leaves b, a3.
  Deliver<SRemoveTeamApplicant>([](SRemoveTeamApplicant& m) { m.roleId = 40; });
  EXPECT_EQ(names(Mgr().mTeamInfo->setApplicant), "b a3 ");
  // An id that is not listed leaves the list as it was.
  Deliver<SRemoveTeamApplicant>([](SRemoveTeamApplicant& m) { m.roleId = 99; });
  EXPECT_EQ(names(Mgr().mTeamInfo->setApplicant), "b a3 ");
  // Invitations follow the same rule: of the two records of role 50, the first goes and i2 stays.
  Deliver<SRemoveTeamInvitation>([](SRemoveTeamInvitation& m) { m.roleId = 50; });
  EXPECT_EQ(names(Mgr().mTeamInfo->setInvite), "i2 ");
}

TEST_F(TeamMgrHandlersTest, TheApplicantListIsCapped) {
  Hold(LedTeam(2));
  // The bound is <= so that one applicant more than the cap arrives, with ids from 5000 to 5000 +
  // kMaxApplicants.
  for (std::size_t i = 0; i <= TeamMgr::kMaxApplicants; ++i)
    Deliver<SAddApplicantToTeam>([&](SAddApplicantToTeam& m) {
      m.teamMemberInfo = Member(static_cast<std::int64_t>(5000 + i), "x");
    });
  const auto& list = Mgr().mTeamInfo->setApplicant;
  ASSERT_EQ(list.size(), TeamMgr::kMaxApplicants);
  // The overflow pushed out the oldest applicant, 5000, and kept the newest at the end.
  EXPECT_EQ(list.front().roleId, 5001);
  EXPECT_EQ(list.back().roleId, static_cast<std::int64_t>(5000 + TeamMgr::kMaxApplicants));
}

// --- Matching, chat and member state -----------------------------------------------------------

TEST_F(TeamMgrHandlersTest, AMatchingAnswerStartsTheMatchOrSpeaksWhyNot) {
  struct Case {
    int result;
    Lines heard;
  };
  // The last row's 7 matches none of the codes above it and gets the general text t3704, so an
  // unknown answer is still heard.
  const std::vector<Case> cases = {{SAutoMatchTeam::Success, {"event.startAutoMatch"}},
                                   {SAutoMatchTeam::Full, {"[speech] t3706"}},
                                   {SAutoMatchTeam::InFactionFight, {"[speech] t7101"}},
                                   {SAutoMatchTeam::InCannibalContest, {"[speech] t7102"}},
                                   {7, {"[speech] t3704"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Deliver<SAutoMatchTeam>([&](SAutoMatchTeam& m) { m.result = c.result; });
    Frame();
    EXPECT_EQ(Heard(), c.heard);
  }
}

TEST_F(TeamMgrHandlersTest, AnotherMembersClipIsRaisedButNotTheOwnNorARefusedOne) {
  Hold(JoinedTeam(2));
  auto clip = [](std::int64_t from, int result, const std::string& url) {
    Deliver<STeamChat>([&](STeamChat& m) {
      m.roleId = from;
      m.result = result;
      m.chatUrl = url;
    });
  };
  // The player's own clip is dropped although its result is 0, and the second although it comes
  // from another member; a clip must pass both tests to be raised.
  clip(kMe, 0, "own");
  clip(2001, STeamChat::NotInTeam, "refused");
  clip(2001, 0, "theirs");
  EXPECT_EQ(Heard(), (Lines{"event.teamChat(theirs)"}));
}

TEST_F(TeamMgrHandlersTest, OnlineCuesPlayForTheFirstThreePositionsAndTheLeaderStopsTheTrees) {
  struct Case {
    std::int64_t roleId;
    bool online;
    Lines heard;
  };
  auto cue = [](int id) { return "cue(" + std::to_string(id) + ")"; };
  // The cue follows the member's place in the team: 2001 is at index 0, the player at 1, 2002 at
  // 2. Role 2003 at index 3 has no cue, and 4242 is not in the team. Just the leader going offline
  // also stops the trees.
  const std::vector<Case> cases = {
      {2001, true, {cue(kLeaderOn)}},
      {2001, false, {cue(kLeaderOff), "trees.stopAllExcept(0)"}},
      {kMe, true, {cue(kOneOn)}},
      {kMe, false, {cue(kOneOff)}},
      {2002, true, {cue(kTwoOn)}},
      {2002, false, {cue(kTwoOff)}},
      {2003, false, {}},
      {4242, true, {}},
  };
  Hold(JoinedTeam(4));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roleId);
    Deliver<STeamMemberOnlineStateChanged>([&](STeamMemberOnlineStateChanged& m) {
      m.roleId = c.roleId;
      m.online = c.online;
    });
    Frame(2);
    EXPECT_EQ(Heard(), c.heard);
    // The state is stored even where no cue plays, as for 2003; the stranger has no record, so
    // there is nothing to compare.
    if (const TeamMemberInfo* info = Mgr().GetTeamMemberInfo(c.roleId)) {
      EXPECT_EQ(info->online, c.online);
    }
  }
  // While the team panel shows the panel is told instead.
  ShowPanel("TeamPanel");
  Deliver<STeamMemberOnlineStateChanged>([](STeamMemberOnlineStateChanged& m) {
    m.roleId = 2001;
    m.online = false;
  });
  Frame(2);
  // With the panel up, the leader's going offline raises the event alone: neither the cue nor the
  // stop of the trees appears.
  EXPECT_EQ(Heard(), (Lines{"event.online(2001)"}));
  EXPECT_FALSE(Mgr().GetTeamMemberInfo(2001)->online);
}

TEST_F(TeamMgrHandlersTest, LevelsOfMembersAndTheAskedStatesAreStored) {
  Hold(JoinedTeam(2));
  Deliver<STeamMemberLevelChanged>([](STeamMemberLevelChanged& m) {
    m.roleId = 2001;
    m.level = 77;
  });
  // A level for a role outside the team is ignored; the check for a null record shows that no
  // member was created for it.
  Deliver<STeamMemberLevelChanged>([](STeamMemberLevelChanged& m) {
    m.roleId = 4242;
    m.level = 99;
  });
  EXPECT_EQ(Mgr().GetTeamMemberInfo(2001)->level, 77);
  EXPECT_EQ(Mgr().GetTeamMemberInfo(4242), nullptr);
  // Three old entries are put in first, so the comparison below shows that the answer replaces the
  // whole map and does not merge into it.
  Mgr().mDicRoleId2RoleState = {{1, 0}, {2, 0}, {3, 0}};
  Deliver<SGetRoleIdSetStatus>([](SGetRoleIdSetStatus& m) {
    m.mapRoleId2State = {{9, 6}, {8, 0}};
  });
  EXPECT_EQ(Mgr().mDicRoleId2RoleState, (std::map<std::int64_t, std::int32_t>{{8, 0}, {9, 6}}));
  EXPECT_EQ(Heard(), (Lines{"event.states(2)"}));
}

}  // namespace team_mgr_handlers_test
