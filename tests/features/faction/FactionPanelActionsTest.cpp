// The faction panel's double tap and the answers of management requests: the rights and limits
// tested before a request (read again when tapped), a member's actions by what they do, the posts
// the fourth level offers and the one it sends, the applicant's actions with the member limit,
// joining with the join level, and the announcement of each answer with the level it leaves the
// panel on; an answer code without a text is said and gives the menu back; the player's own
// post change is announced unless the panel's own answer is being said; a recorded clip is sent
// as the notice or the mail.

#include <algorithm>
#include <set>

#include "features/faction/FactionPanelTestEnv.h"
#include "hub/ISocial.h"
#include "hub/OtherRoleCombatParam.h"

namespace factionpaneltest {
namespace faction_panel_actions_test {

namespace {

using R = FactionResult;

// The friend list as the member's friend action asks it.
struct Friends : hub::ISocial {
  // Drives IsFriend alone; `count` sets the list's length separately, so a case can fill the list
  // without making 2001 a friend, or the other way round.
  std::set<std::int64_t> friends;
  int count = 0;
  std::vector<std::int64_t> invited;
  bool IsFriend(std::int64_t roleId) override { return friends.count(roleId) != 0; }
  // The entries are default-built because the cases vary just the list's size against
  // MAX_FRIEND_NUM.
  std::vector<Friend> ListFriend() override { return std::vector<Friend>(count); }
  // Answers true and keeps the id, so a test can tell an invitation that went out from a refusal,
  // which must leave `invited` empty.
  bool InviteFriend(std::int64_t roleId) override {
    invited.push_back(roleId);
    return true;
  }
};

// The combat details, keeping whose combat they were asked for.
class CombatDetails : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "OtherRoleCombatPanel";
  // Static because the tests have no pointer to the view that opens. SetUp puts it back to 0, so 0
  // means not opened in this test.
  static inline std::int64_t shownFor = 0;

 protected:
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    const auto* p = std::any_cast<OtherRoleCombatParam>(&param);
    // A missing parameter, another parameter type or a kind other than Role gives -1, which tells
    // a view opened wrongly from one that was not opened (0).
    shownFor = p != nullptr && p->type == OtherRoleCombatParam::Role ? p->roleId : -1;
  }
};

// Spoken texts carry numbers in this form while shown texts carry plain digits, so expectations
// for Said() use it and those for TipText() may not.
std::string Spelled(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

// Fixture that sets the texts, limits and friend list and walks the panel to the level under test.
// Several helpers use ASSERT, which leaves just the helper, so the tests wrap those calls in
// ASSERT_NO_FATAL_FAILURE to stop as well.
class FactionPanelActionsTest : public FactionPanelTest {
 protected:
  void SetUp() override {
    FactionPanelTest::SetUp();
    // Starts from the base fixture's texts and appends to them, so that the single SetStrings call
    // below covers both sets.
    auto texts = Texts();
    // These get Tx(id) as their whole text, so a test can build the expected line from the id
    // alone.
    for (int id : {P::TTS_MANAGER_NOTICE,
                   P::TTS_MANAGER_MAIL,
                   P::TTS_TIP_NOT_IMPEACH_MYSELF,
                   P::TTS_TIP_BANGZHU_NOT_MANAGER_MYSELF,
                   P::TTS_TIP_NOT_MANAGER,
                   P::TTS_AGREE_JOIN,
                   P::TTS_REFUSE_JOIN,
                   P::TTS_ALREADY_FRIEND,
                   P::TTS_MY_FULL,
                   P::TTS_TIP_APPOINT_SUCCEED_JOB_CHANGE,
                   P::TTS_HAS_OTHER_MEMBER,
                   P::TTS_CANNOT_IMPEACH_IN_ACTIVITY,
                   P::TTS_CANNOT_APPOINT_IN_ACTIVITY,
                   P::TTS_CANNOT_KICK_HAD_JOB,
                   P::TTS_CANNOT_KICK_IN_ACTIVITY,
                   P::TTS_CANNOT_QUIT_IN_ACTIVITY,
                   P::TTS_TIP_IMPEACH_SUCCEED,
                   P::TTS_TIP_ALTER_SUCCEED,
                   P::TTS_TIP_SEND_SUCCEED,
                   P::TTS_TIP_ALREADY_EXIT,
                   P::TTS_TIP_KICK_SUCCEED,
                   P::TTS_TIP_APPOINT_SUCCEED,
                   P::TTS_CANNOT_AGREE_IN_ACTIVITY,
                   P::TTS_NOT_MEMBER,
                   P::TTS_JOIN_SUCCEED,
                   P::TTS_ALREADY_INFACTION,
                   P::TTS_TIP_MEMBER_FULL,
                   P::TTS_REFUSE_SUCCEED,
                   P::TTS_TIP_ALREADY_IN_YOUR_FACTION,
                   P::TTS_TIP_CANNOT_LEAVE})
      texts.push_back({id, Tx(id)});
    // These wordings have one place for a value, so the expected line is Tx(id), a space and the
    // value, such as the number of days or the name of a post.
    for (int id : {P::TTS_SHORT_LEVEL, P::TTS_TIP_NO_JURISDICTION_TO, P::TTS_TIP_IMPEACH_FAIL,
                   P::TTS_YOU_APPOINTED})
      texts.push_back({id, Tx(id) + " {0}"});
    // Two places: the refusal of a full post names the post and then a number, as in the "post2"
    // case of the appointment answers.
    texts.push_back({P::TTS_TIP_JOB_FULL, Tx(P::TTS_TIP_JOB_FULL) + " {0} {1}"});
    SetStrings(texts);
    using C = cfg::Consts;
    // With a limit of 2, a friend count of 2 is refused as full and 1 still lets the invitation go
    // out.
    C::MAX_FRIEND_NUM = 2;
    // Level 19 is refused and 20 accepted, so the limit itself counts as high enough.
    C::FACTION_JOIN_LEVEL = 20;
    // The base of the days told after a refused impeachment: 7 + 1 - 6 gives 2.
    C::FACTION_IMPEACH_DAYS = 7;
    // Makes the recording view the one that opens for the combat details, so the tests can read
    // `shownFor` afterwards.
    ui::ViewRegistry views;
    views.AddView<CombatDetails>();
    ui::detail::UseViewClass(ui::ViewTypeOf<CombatDetails>());
    CombatDetails::shownFor = 0;
    // The tests go on changing the object behind `friends` after this, case by case, and the
    // panel's questions are answered from its state at that moment.
    social.emplace(testsupport::kUse, friends);
  }

  void TearDown() override {
    using C = cfg::Consts;
    // The limits are static and outlive the test, so they go back to 0 here and do not leak into
    // other tests in the same process.
    C::MAX_FRIEND_NUM = 0;
    C::FACTION_JOIN_LEVEL = 0;
    C::FACTION_IMPEACH_DAYS = 0;
    // The friend list goes before the base fixture's teardown, the reverse of the order in SetUp.
    social.reset();
    FactionPanelTest::TearDown();
  }

  // Steps to the entry of the level shown whose shown text starts with `text`.
  void StepTo(const std::string& text) {
    const auto& texts = Panel()->MenuTexts();
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i].rfind(text, 0) == 0) {
        // The index serves as the number of steps, so the level's first entry must be the selected
        // one when this is called. Returning at once also means `texts` is not read after the
        // selection has moved.
        Steps(static_cast<int>(i));
        return;
      }
    // Not fatal: the selection stays where it was, and the level and role checks in OpenActions
    // then stop the test.
    ADD_FAILURE() << "no entry " << text;
  }
  // In the faction with that post, the management entry chosen (level 2).
  void SelectManage(int job, Manage entry) {
    // The post is set before the panel is shown, so the levels are built with that post's rights.
    // A test that wants the right lost changes the standing after this helper returns.
    InFaction(job);
    Show();
    SelectFirst(First::Manage);
    DoubleTap();
    const auto& entries = Panel()->ManageEntries();
    const auto at = std::find(entries.begin(), entries.end(), entry);
    // Must be fatal, since the distance to end() would be one step past the last entry and select
    // something else.
    ASSERT_NE(at, entries.end());
    Steps(static_cast<int>(at - entries.begin()));
  }
  // The actions of member 2001 (post `theirs`) opened by a player of post `mine`; the player
  // counts as offline when `meOffline` (so that 2001 stands first on the page).
  void OpenActions(int mine, int theirs, bool meOffline = false) {
    InFaction(mine);
    Show();
    SelectFirst(First::Member);
    DoubleTap();
    // The request for the member list is taken out here, so that a later look at what was sent
    // finds just the action's own request.
    ASSERT_NE(testsupport::TakeSent<CFactionMembers>(), nullptr);
    FactionMemberInfoTo me = MemberRecord(kMe, mine, 1000);
    me.roleInfo.online = !meOffline;
    // Three members in all. The expulsion test counts on it: without 2001, two entries are left.
    Members({me, MemberRecord(2001, theirs, 900), MemberRecord(2002, 4, 800)});
    // Lets the panel take in the member list before its entries are searched for "m2001".
    Pump(1);
    StepTo("m2001");
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
    // Guards the tests against acting on a neighbour: the requests checked later must carry this
    // id.
    ASSERT_EQ(Panel()->CurrentRoleId(), 2001);
  }
  void SelectAction(Action action) {
    const auto& actions = Panel()->MemberActions();
    const auto at = std::find(actions.begin(), actions.end(), action);
    ASSERT_NE(at, actions.end());
    // Actions depend on the two posts, so the position is looked up in the list the panel built
    // instead of being fixed.
    Steps(static_cast<int>(at - actions.begin()));
  }
  // Applicants 3001 and 3002, their list opened by the leader and the first one's actions.
  void OpenApplicant(int otherMembers) {
    InFaction(0);
    // The member count has to be in place before the agreement is tapped, as that is compared with
    // the limit. The player counts too: 18 others make 19 members.
    HaveMembers(0, otherMembers);
    Applications({Role(3001, "a"), Role(3002, "b")});
    // With this argument the panel opens directly on the applicants' list, so the double tap below
    // opens the actions of its first entry, 3001.
    Show(1);
    ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::FourthMenu);
  }
  // Says whatever is being said and forgets it and the requests.
  void Quiet() {
    // Called for its effect: it takes the lines spoken so far, so the next Said() returns what the
    // tap under test causes.
    Said();
    // Any request not taken yet is lost here, so a test must take the ones it wants to check
    // before calling Quiet.
    OnlineMgr::Reset();
  }

  std::shared_ptr<Friends> friends = std::make_shared<Friends>();
  std::optional<testsupport::FakeProvider<hub::ISocial, Friends>> social;
};

}  // namespace

// --- The double tap's checks -----------------------------------------------------------------

TEST_F(FactionPanelActionsTest, ADoubleTapWhileWaitingPlaysNothingAndSendsNothing) {
  InFaction(4);
  Show();
  int cues = 0;
  // Counts the cue of an accepted double tap. The handler holds a reference to the local `cues`,
  // so it is removed before the test ends.
  const auto token = ProjectUtils::OnDoubleTaped.Add([&] { ++cues; });
  SelectFirst(First::Member);
  DoubleTap();
  // No reply is delivered, which keeps the panel waiting for the second tap.
  ASSERT_NE(testsupport::TakeSent<CFactionMembers>(), nullptr);
  ASSERT_EQ(cues, 1);
  Said();
  DoubleTap();
  EXPECT_EQ(cues, 1);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), Lines{});
  ProjectUtils::OnDoubleTaped.Remove(token);
}

TEST_F(FactionPanelActionsTest, ManagementEntriesTestThePostsRightWhenTapped) {
  // In the lost-right cases the level is built for a post that has the entry and tapped with one
  // that may not use it. For mail, built for post 0 and tapped as post 3, the refusal is the
  // wording with the entry's name in its place.
  const struct {
    const char* name;
    int builtFor, now;  // the post the level was built for, and the post when tapped
    Manage entry;
    int applicants;
    std::string refusal;  // empty: the third level opens
  } cases[] = {
      {"applicants waiting", 1, 1, Manage::Apply, 2, ""},
      {"no applicants", 1, 1, Manage::Apply, 0, Tx(P::TTS_NO_APPLY)},
      {"the right to approve lost", 1, 3, Manage::Apply, 2, Tx(P::TTS_TIP_NO_JURISDICTION)},
      {"the right to mail lost", 0, 3, Manage::Mail, 0,
       Tx(P::TTS_TIP_NO_JURISDICTION_TO) + " " + Tx(P::TTS_MANAGER_MAIL)},
      {"the right to the notice lost", 1, 3, Manage::SendNotice, 0,
       Tx(P::TTS_TIP_NO_JURISDICTION_TO) + " " + Tx(P::TTS_MANAGER_NOTICE)},
      {"impeaching as a deputy", 1, 1, Manage::Impeach, 0, ""},
      {"impeaching after becoming the leader", 1, 0, Manage::Impeach, 0,
       Tx(P::TTS_TIP_NOT_IMPEACH_MYSELF)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing first makes the case build its levels anew instead of going on from where the
    // previous one stopped.
    Close();
    std::vector<FactionBaseRoleInfo> applicants;
    for (int i = 0; i < c.applicants; ++i) applicants.push_back(Role(3001 + i, "a"));
    // An empty list is handed over as well, so the applicants of an earlier case do not remain for
    // the one that expects none.
    Applications(applicants);
    ASSERT_NO_FATAL_FAILURE(SelectManage(c.builtFor, c.entry));
    // Changes the post under a level that is already built; the tap has to go by this one. Quiet
    // follows, so anything the change itself causes is not taken for the tap's result.
    Standing(kFaction, c.now);
    Quiet();
    DoubleTap();
    EXPECT_TRUE(testsupport::NothingSent());
    // Neither opening the third level nor refusing awaits a reply, so the panel must take the next
    // tap in both cases.
    EXPECT_TRUE(Panel()->CanDouble());
    if (c.refusal.empty()) {
      EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
      continue;
    }
    // A refusal leaves the player on the management entries, with the grid still there to choose
    // another.
    EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
    EXPECT_EQ(Panel()->TipText(), c.refusal);
    EXPECT_EQ(Said(), Lines{S(c.refusal)});
    EXPECT_TRUE(Panel()->GridShown());
  }
}

TEST_F(FactionPanelActionsTest, AMembersActionsTestTheirRuleBeforeTheyAct) {
  // Posts run from 0, the leader, through 1 deputy, 2 elder and 3 hall master to 4, an ordinary
  // member. The friend case has a list count of 0, so its refusal can't come from the limit; the
  // full-list case has 2001 as no friend, so its refusal can't come from the friendship.
  const struct {
    const char* name;
    int mine, theirs;
    bool meOffline;
    Action action;
    bool isFriend;
    int friendCount;
    std::string refusal;  // empty: acted
  } cases[] = {
      {"befriending a friend", 4, 4, false, Action::Friend, true, 0, Tx(P::TTS_ALREADY_FRIEND)},
      {"befriending with a full list", 4, 4, false, Action::Friend, false, 2, Tx(P::TTS_MY_FULL)},
      {"befriending", 4, 4, false, Action::Friend, false, 1, ""},
      // The first member of a page always offers the appointment.
      {"a hall master appoints", 3, 4, true, Action::Appoint, false, 0, Tx(P::TTS_TIP_NOT_MANAGER)},
      {"an elder appoints a deputy", 2, 1, false, Action::Appoint, false, 0,
       Tx(P::TTS_TIP_NOT_MANAGER)},
      {"an elder appoints a member", 2, 4, false, Action::Appoint, false, 0, ""},
      {"the leader expels a deputy", 0, 1, false, Action::Out, false, 0,
       Tx(P::TTS_CANNOT_KICK_HAD_JOB)},
      {"a hall master expels a member", 3, 4, false, Action::Out, false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    // One object serves the whole table, so what the previous case set or recorded is cleared
    // first.
    friends->friends.clear();
    if (c.isFriend) friends->friends.insert(2001);
    friends->count = c.friendCount;
    friends->invited.clear();
    ASSERT_NO_FATAL_FAILURE(OpenActions(c.mine, c.theirs, c.meOffline));
    ASSERT_NO_FATAL_FAILURE(SelectAction(c.action));
    Quiet();
    DoubleTap();
    if (!c.refusal.empty()) {
      EXPECT_EQ(Said(), Lines{S(c.refusal)});
      EXPECT_EQ(Panel()->TipText(), c.refusal);
      // Together with the empty `invited` below, this shows that the rule was tested before
      // anything went out, either to the server or to the friend list.
      EXPECT_TRUE(testsupport::NothingSent());
      EXPECT_TRUE(friends->invited.empty());
      EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
      EXPECT_TRUE(Panel()->CanDouble());
      EXPECT_TRUE(Panel()->GridShown());
      continue;
    }
    // What counts as acted differs: befriending goes through the social interface, appointing just
    // opens the choice of posts, and expelling sends a request.
    switch (c.action) {
      case Action::Friend:
        EXPECT_EQ(friends->invited, std::vector<std::int64_t>{2001});
        EXPECT_FALSE(Panel()->CanDouble());
        break;
      case Action::Appoint:
        EXPECT_EQ(Panel()->Level(), Level::FourthMenu);
        break;
      case Action::Out: {
        auto sent = testsupport::TakeSent<CKickOffFaction>();
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->memberRoleId, 2001);
        EXPECT_FALSE(Panel()->CanDouble());
        // While the expulsion awaits its answer the actions are hidden, so no second action can be
        // chosen.
        EXPECT_FALSE(Panel()->GridShown());
        break;
      }
      default:
        break;
    }
  }
}

TEST_F(FactionPanelActionsTest, TheMembersInformationOpensTheirCombatDetails) {
  // The information is the first action and already selected, so the double tap needs no step
  // before it.
  ASSERT_NO_FATAL_FAILURE(OpenActions(4, 4));
  DoubleTap();
  Pump(2);
  EXPECT_EQ(CombatDetails::shownFor, 2001);
  // The panel gives way to the details instead of staying open under them.
  EXPECT_FALSE(Shown());
}

// --- The fourth level -----------------------------------------------------------------------

TEST_F(FactionPanelActionsTest, TheAppointmentSendsThePostItsEntryLists) {
  // The post sent is the one named by the entry, not the entry's index. For a deputy the list
  // starts at post2, so entry 0 sends 2; for an elder it starts at post3, so entry 1 sends 4. For
  // the leader index and post coincide, which alone would prove nothing.
  const struct {
    int mine;
    Lines offered;
    int chosen;
    int sent;
  } cases[] = {
      {0, {"post0", "post1", "post2", "post3", "post4"}, 0, 0},
      {0, {"post0", "post1", "post2", "post3", "post4"}, 3, 3},
      {1, {"post2", "post3", "post4"}, 0, 2},
      {2, {"post3", "post4"}, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("post " + std::to_string(c.mine) + ", entry " + std::to_string(c.chosen));
    Close();
    ASSERT_NO_FATAL_FAILURE(OpenActions(c.mine, 4));
    ASSERT_NO_FATAL_FAILURE(SelectAction(Action::Appoint));
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::FourthMenu);
    EXPECT_EQ(Panel()->MenuTexts(), c.offered);
    EXPECT_TRUE(Panel()->GridShown());
    Steps(c.chosen);
    Quiet();
    DoubleTap();
    auto sent = testsupport::TakeSent<CSetFactionJob>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->memberRoleId, 2001);
    EXPECT_EQ(sent->job, c.sent);
    // The appointment awaits its answer, so further taps are held back until SSetFactionJob
    // arrives.
    EXPECT_FALSE(Panel()->CanDouble());
  }
}

TEST_F(FactionPanelActionsTest, BelowTheLeaderNoPostAsHighAsOnesOwnIsOffered) {
  // A table that lets the elder give every post below the leader's.
  auto rows = *cfg::FactionManagerCfg::GetAllList();
  // The rows are copied by value, so one can be changed and the whole table written and loaded
  // again.
  std::vector<cfg::FactionManagerCfg> posts;
  for (const auto& row : rows) posts.push_back(*row);
  // If the table alone decided, post1 and post2 would be offered too. The list expected below
  // still starts at post3, since the player's own post 2 sets a second bound.
  posts[2].appointLevel = 0;
  cfg::FactionManagerCfg::Load(tools::TableWriter::Write(posts));
  ASSERT_NO_FATAL_FAILURE(OpenActions(2, 4));
  ASSERT_NO_FATAL_FAILURE(SelectAction(Action::Appoint));
  DoubleTap();
  EXPECT_EQ(Panel()->MenuTexts(), (Lines{"post3", "post4"}));
}

TEST_F(FactionPanelActionsTest, AnApplicantsActionsShowAgreeUpToTheMemberLimitAndRefuse) {
  // 18 others and the player make 19 of 20, so one more fits; 19 others make 20 and the agreement
  // is refused. Refusing an applicant at 20 still goes out, as it adds nobody.
  const struct {
    const char* name;
    int otherMembers;  // besides the player; the level's limit is 20
    int entry;
    std::string refusal;
  } cases[] = {
      {"agreeing with one place left", 18, 1, ""},
      {"agreeing with the faction full", 19, 1, Tx(P::TTS_TIP_MEMBER_FULL)},
      {"refusing", 19, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    ASSERT_NO_FATAL_FAILURE(OpenApplicant(c.otherMembers));
    // The agreement is listed even when the faction is full; the limit is tested when it is
    // tapped.
    EXPECT_EQ(Panel()->MenuTexts(),
              (Lines{Tx(P::TTS_MEMBER_INFO), Tx(P::TTS_AGREE_JOIN), Tx(P::TTS_REFUSE_JOIN)}));
    Steps(c.entry);
    Quiet();
    DoubleTap();
    if (!c.refusal.empty()) {
      EXPECT_EQ(Said(), Lines{S(c.refusal)});
      EXPECT_TRUE(testsupport::NothingSent());
      EXPECT_TRUE(Panel()->CanDouble());
      continue;
    }
    std::int64_t sentFor = 0;
    // The two answers are different messages, so just the applicant's id is carried out of the
    // branches and checked once below.
    if (c.entry == 1) {
      auto sent = testsupport::TakeSent<CAgreeFactionApplication>();
      ASSERT_NE(sent, nullptr);
      sentFor = sent->applicationRoleId;
    } else {
      auto sent = testsupport::TakeSent<CDisagreeFactionApplication>();
      ASSERT_NE(sent, nullptr);
      sentFor = sent->applicationRoleId;
    }
    EXPECT_EQ(sentFor, 3001);
    EXPECT_FALSE(Panel()->CanDouble());
  }
  // The applicant's information opens the combat details of the applicant.
  Close();
  // No step follows, so the double tap falls on the first entry, the information.
  ASSERT_NO_FATAL_FAILURE(OpenApplicant(0));
  DoubleTap();
  Pump(2);
  EXPECT_EQ(CombatDetails::shownFor, 3001);
}

// --- Outside a faction ----------------------------------------------------------------------

TEST_F(FactionPanelActionsTest, JoiningAFactionWantsTheJoinLevel) {
  const struct {
    int level;
    bool sent;
  } cases[] = {{19, false}, {20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Close();
    // The level is set before the panel opens; the other steps are the same in both cases, so it
    // alone decides between refusal and request.
    world->level = c.level;
    Show();
    Swipe(D::Right);
    DoubleTap();
    ASSERT_NE(testsupport::TakeSent<CFactionList>(), nullptr);
    testsupport::Deliver<SFactionList>([](SFactionList& m) {
      // Two factions, so that moving to the second makes the id sent (12) differ from the one a
      // panel ignoring the selection would send (11).
      m.factionList = {FactionRecord(11), FactionRecord(12)};
    });
    Pump(1);
    ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
    Swipe(D::Right);
    // Kept to show that this refusal is spoken without touching the tip label, unlike the refusals
    // of the member actions.
    const std::string tip = Panel()->TipText();
    Quiet();
    DoubleTap();
    if (!c.sent) {
      EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_SHORT_LEVEL) + " " + Spelled(20))});
      EXPECT_EQ(Panel()->TipText(), tip);
      EXPECT_TRUE(testsupport::NothingSent());
      EXPECT_TRUE(Panel()->CanDouble());
      continue;
    }
    auto sent = testsupport::TakeSent<CJoinFaction>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->id, 12);
    EXPECT_FALSE(Panel()->CanDouble());
    // The list is hidden while the application awaits its answer.
    EXPECT_FALSE(Panel()->ListShown());
  }
}

// --- Answers --------------------------------------------------------------------------------

TEST_F(FactionPanelActionsTest, QuitAnswersAreSaidAndTheMenuFollowsTheStanding) {
  // A success turns the menu into that of a player without a faction. The known refusals go back
  // to a member's first level, while an unlisted code leaves the player on the confirmation to try
  // again.
  const struct {
    int result;
    int said;
    bool member;  // the menu afterwards is a member's
    Level level;
  } cases[] = {
      {R::Success, P::TTS_TIP_ALREADY_EXIT, false, Level::FirstMenu},
      {R::CanNotLeave, P::TTS_TIP_CANNOT_LEAVE, true, Level::FirstMenu},
      {R::HasMemberCannotQuit, P::TTS_HAS_OTHER_MEMBER, true, Level::FirstMenu},
      {R::PKCannot, P::TTS_CANNOT_QUIT_IN_ACTIVITY, true, Level::FirstMenu},
      // An unlisted code: the quit confirmation comes back.
      {99, P::TTS_REQUEST_FAILED, true, Level::SecondMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("result " + std::to_string(c.result));
    Close();
    InFaction(4);
    Show();
    SelectFirst(First::Exit);
    // This tap just opens the confirmation on the second level; the next one confirms the quit.
    DoubleTap();
    Quiet();
    // The quit awaits no reply (what goes out: the frames test below).
    DoubleTap();
    ASSERT_EQ(Said(), Lines{});
    // Although the quit awaits no reply in the sense of the request queue, the panel must hold
    // back taps until SQuitFaction comes.
    ASSERT_FALSE(Panel()->CanDouble());
    testsupport::Deliver<SQuitFaction>([&](SQuitFaction& m) { m.result = c.result; });
    Pump(1);
    EXPECT_EQ(Said(), Lines{S(Tx(c.said))});
    // The answer's speech still blocks the tap; Heard() ends it, and the menu and level are read
    // after that because they are restored then.
    EXPECT_FALSE(Panel()->CanDouble());
    Heard();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Panel()->BuiltForMember(), c.member);
    EXPECT_EQ(Panel()->Level(), c.level);
  }
}

TEST_F(FactionPanelActionsTest, ImpeachmentAnswersTellTheDaysOnlyAfterFiveDaysAway) {
  // By the formula below 7 days give 1 and 6 give 2. For 5 it would give 3, but no number is told,
  // which marks the boundary.
  const struct {
    int result;
    int days;
    // Two columns because the label shows digits and the speech spells the number. Without a
    // number the label keeps the space before the emptied place and the expected speech has none.
    std::string shown, said;
    Level level;
  } cases[] = {
      {R::Success, 0, Tx(P::TTS_TIP_IMPEACH_SUCCEED), Tx(P::TTS_TIP_IMPEACH_SUCCEED),
       Level::FirstMenu},
      // FACTION_IMPEACH_DAYS 7: 7 + 1 - days still to wait.
      {R::CanNotImpeach, 7, Tx(P::TTS_TIP_IMPEACH_FAIL) + " 1",
       Tx(P::TTS_TIP_IMPEACH_FAIL) + " " + Spelled(1), Level::ThirdMenu},
      {R::CanNotImpeach, 6, Tx(P::TTS_TIP_IMPEACH_FAIL) + " 2",
       Tx(P::TTS_TIP_IMPEACH_FAIL) + " " + Spelled(2), Level::ThirdMenu},
      // No number, and a wording with a place for one does not fail.
      {R::CanNotImpeach, 5, Tx(P::TTS_TIP_IMPEACH_FAIL) + " ", Tx(P::TTS_TIP_IMPEACH_FAIL),
       Level::ThirdMenu},
      {R::PKCannot, 0, Tx(P::TTS_CANNOT_IMPEACH_IN_ACTIVITY), Tx(P::TTS_CANNOT_IMPEACH_IN_ACTIVITY),
       Level::ThirdMenu},
      {99, 0, Tx(P::TTS_REQUEST_FAILED), Tx(P::TTS_REQUEST_FAILED), Level::ThirdMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("result " + std::to_string(c.result) + ", days " + std::to_string(c.days));
    Close();
    // The player is a deputy, since the leader cannot impeach and would be refused before any
    // request.
    ASSERT_NO_FATAL_FAILURE(SelectManage(1, Manage::Impeach));
    DoubleTap();
    // The days arrive in a message of their own, after the third level has opened and before the
    // impeachment is sent. The impeachment's answer carries just a result code, so the panel has
    // to remember them.
    testsupport::Deliver<SFactionImpeachTimeChange>(
        [&](SFactionImpeachTimeChange& m) { m.days = c.days; });
    Quiet();
    DoubleTap();
    ASSERT_NE(testsupport::TakeSent<CFactionImpeach>(), nullptr);
    testsupport::Deliver<SFactionImpeach>([&](SFactionImpeach& m) { m.result = c.result; });
    Pump(1);
    EXPECT_EQ(Said(), Lines{S(c.said)});
    EXPECT_EQ(Panel()->TipText(), c.shown);
    Heard();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Panel()->Level(), c.level);
  }
}

TEST_F(FactionPanelActionsTest, AppointmentAnswersAreSaidAndTheLevelFollows) {
  // The level tells what can still be done: handing over the leadership changes the player's own
  // rights, so the first level comes back; a finished appointment or a member who has left leads
  // to the member list; other failures keep the choice of posts open.
  const struct {
    const char* name;
    int mine;
    int chosen;  // entry on the fourth level
    int result;
    std::string said;
    Level level;
  } cases[] = {
      {"the leader hands over", 0, 0, R::Success, Tx(P::TTS_TIP_APPOINT_SUCCEED_JOB_CHANGE),
       Level::FirstMenu},
      {"the leader appoints a hall master", 0, 3, R::Success, Tx(P::TTS_TIP_APPOINT_SUCCEED),
       Level::SecondMenu},
      {"the member has left", 1, 0, R::NotInFaction, Tx(P::TTS_NOT_MEMBER), Level::SecondMenu},
      // The deputy's first entry is post 2.
      {"the post is full", 1, 0, R::JobFull, Tx(P::TTS_TIP_JOB_FULL) + " post2 " + Spelled(0),
       Level::FourthMenu},
      {"during an activity", 1, 0, R::PKCannot, Tx(P::TTS_CANNOT_APPOINT_IN_ACTIVITY),
       Level::FourthMenu},
      {"an unlisted code", 1, 0, 99, Tx(P::TTS_REQUEST_FAILED), Level::FourthMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    ASSERT_NO_FATAL_FAILURE(OpenActions(c.mine, 4));
    ASSERT_NO_FATAL_FAILURE(SelectAction(Action::Appoint));
    DoubleTap();
    Steps(c.chosen);
    DoubleTap();
    // Taken before Quiet, which would forget the request and make this check fail.
    ASSERT_NE(testsupport::TakeSent<CSetFactionJob>(), nullptr);
    Quiet();
    testsupport::Deliver<SSetFactionJob>([&](SSetFactionJob& m) { m.result = c.result; });
    Pump(1);
    EXPECT_EQ(Said(), Lines{S(c.said)});
    Heard();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Panel()->Level(), c.level);
    // Another post can be tried at once, so the entries must be visible again and not just the
    // level right.
    if (c.level == Level::FourthMenu) {
      EXPECT_TRUE(Panel()->GridShown());
    }
    if (c.level == Level::SecondMenu) {
      EXPECT_TRUE(Panel()->ListShown());
    }
  }
}

TEST_F(FactionPanelActionsTest, ApplicantAnswersAreSaidThenTheApplicantsFollow) {
  // The same code can have a different text for each request: InFaction after agreeing says the
  // applicant is in a faction, after refusing that they are in the player's own.
  const struct {
    bool agree;
    int state;
    int said;
  } cases[] = {
      {true, R::Success, P::TTS_JOIN_SUCCEED},
      {true, R::MemberFull, P::TTS_TIP_MEMBER_FULL},
      {true, R::InFaction, P::TTS_ALREADY_INFACTION},
      {true, R::PKCannot, P::TTS_CANNOT_AGREE_IN_ACTIVITY},
      {true, R::InMyFaction, P::TTS_TIP_ALREADY_IN_YOUR_FACTION},
      {true, 99, P::TTS_REQUEST_FAILED},
      {false, R::Success, P::TTS_REFUSE_SUCCEED},
      {false, R::InFaction, P::TTS_TIP_ALREADY_IN_YOUR_FACTION},
      {false, 99, P::TTS_REQUEST_FAILED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.agree ? "agree " : "refuse ") + std::to_string(c.state));
    Close();
    ASSERT_NO_FATAL_FAILURE(OpenApplicant(0));
    // Entry 0 is the information, so agreeing is one step away and refusing two.
    Steps(c.agree ? 1 : 2);
    DoubleTap();
    Quiet();
    if (c.agree)
      testsupport::Deliver<SAgreeFactionApplication>(
          [&](SAgreeFactionApplication& m) { m.result = c.state; });
    else
      testsupport::Deliver<SDisagreeFactionApplication>(
          [&](SDisagreeFactionApplication& m) { m.result = c.state; });
    Pump(1);
    EXPECT_EQ(Said(), Lines{S(Tx(c.said))});
    EXPECT_EQ(Panel()->TipText(), Tx(c.said));
    // The text is shown and spoken first; taps are accepted again once the speech has been heard.
    EXPECT_FALSE(Panel()->CanDouble());
    Heard();
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

TEST_F(FactionPanelActionsTest, ExpulsionAnswersAreSaidAndARefusalGivesTheActionsBackAtOnce) {
  // The two known refusals return the actions while the text is still being spoken. A success and
  // an unlisted code wait for its end.
  const struct {
    int result;
    int said;
    bool atOnce;  // the member's actions come back under the speech
  } cases[] = {
      {R::Success, P::TTS_TIP_KICK_SUCCEED, false},
      {R::HasJobCanNotKickOff, P::TTS_CANNOT_KICK_HAD_JOB, true},
      {R::CanNotKickOff, P::TTS_CANNOT_KICK_IN_ACTIVITY, true},
      {99, P::TTS_REQUEST_FAILED, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("result " + std::to_string(c.result));
    Close();
    ASSERT_NO_FATAL_FAILURE(OpenActions(1, 4));
    ASSERT_NO_FATAL_FAILURE(SelectAction(Action::Out));
    DoubleTap();
    ASSERT_NE(testsupport::TakeSent<CKickOffFaction>(), nullptr);
    Quiet();
    testsupport::Deliver<SKickOffFaction>([&](SKickOffFaction& m) {
      m.result = c.result;
      // The answer names the member, and after a success the page must come back without this id.
      m.memberRoleId = 2001;
    });
    Pump(1);
    EXPECT_EQ(Said(), Lines{S(Tx(c.said))});
    // Read before Heard(), as afterwards taps are accepted in every case and the difference would
    // be gone.
    EXPECT_EQ(Panel()->CanDouble(), c.atOnce);
    Heard();
    EXPECT_TRUE(Panel()->CanDouble());
    if (c.result == R::Success) {
      // The member page afresh, without the one expelled.
      EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
      EXPECT_TRUE(Panel()->ListShown());
      // The player and 2002 are left of the three members OpenActions delivered.
      EXPECT_EQ(Panel()->MenuTexts().size(), 2u);
    } else {
      EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
      EXPECT_TRUE(Panel()->GridShown());
      // A failed expulsion must not drop the member from the local records either.
      EXPECT_NE(Mgr().Member(2001), nullptr);
    }
  }
}

TEST_F(FactionPanelActionsTest, TheOwnPostChangeIsAnnouncedUnlessThePanelsOwnAnswerIsSaid) {
  // Sends the server's push about the player's own post, which carries no hint whether an action
  // of the panel caused it.
  auto myPost = [](int job) {
    testsupport::Deliver<SFactionJobChange>([&](SFactionJobChange& m) {
      m.roleId = kMe;
      m.job = job;
    });
  };
  // Pushed while nothing is pending: in the info label, then the first level for the new post.
  InFaction(4);
  Show();
  Quiet();
  myPost(2);
  Pump(1);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_YOU_APPOINTED) + " post2")});
  EXPECT_EQ(Panel()->InfoText(), Tx(P::TTS_YOU_APPOINTED) + " post2");
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  EXPECT_EQ(Panel()->FirstEntries().size(), 11u);
  // While the panel's own impeachment is being said, the change it brings is not announced.
  Close();
  ASSERT_NO_FATAL_FAILURE(SelectManage(1, Manage::Impeach));
  DoubleTap();
  // The tap before opened the confirmation; this one sends the impeachment.
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<CFactionImpeach>(), nullptr);
  testsupport::Deliver<SFactionImpeach>([](SFactionImpeach& m) { m.result = R::Success; });
  Pump(1);
  // Takes the impeachment's line, but its speech has not been heard to the end, so the panel still
  // counts its own answer as being said when the push arrives.
  Quiet();
  myPost(0);
  Pump(1);
  EXPECT_EQ(Said(), Lines{});
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  // Once it has been said, the next change is announced again.
  Quiet();
  // Shows that the suppression ended with the speech: a flag left set would keep this change
  // silent too.
  myPost(1);
  Pump(1);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_YOU_APPOINTED) + " post1")});
}

TEST_F(FactionPanelActionsTest, AnAnnouncementCutShortByClosingLeavesNoFlagBehind) {
  ASSERT_NO_FATAL_FAILURE(OpenActions(0, 4));
  ASSERT_NO_FATAL_FAILURE(SelectAction(Action::Appoint));
  DoubleTap();
  // Entry 3 of the leader's list is post3, an ordinary appointment that leaves the leader's own
  // post as it was.
  Steps(3);
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<CSetFactionJob>(), nullptr);
  testsupport::Deliver<SSetFactionJob>([](SSetFactionJob& m) { m.result = R::Success; });
  Pump(1);
  // Closed before its speech has ended.
  Panel()->Hide();
  Pump(1);
  // The speech ends while the panel is hidden, so its usual end on the open panel can't be what
  // clears the suppression.
  Heard();
  // Shown again: the player's own post change is announced.
  Show();
  Quiet();
  testsupport::Deliver<SFactionJobChange>([](SFactionJobChange& m) {
    m.roleId = kMe;
    m.job = 1;
  });
  Pump(1);
  // With the suppression still set from before the closing, nothing would be said here.
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_YOU_APPOINTED) + " post1")});
}

// --- Requests that await no reply, as the server receives them ------------------------------

class FactionPanelFramesTest : public FactionPanelActionsTest {
 protected:
  // Connects to a fresh server (after the panel's openings, which forget the connection).
  void Connect() {
    // A new server for each connection, so the frames of an earlier case are not counted in the
    // next.
    server.emplace();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(*server));
  }
  // The faction requests the server received, in order, up to a fence request.
  std::vector<testsupport::Frame> Received() {
    // Sent after the action under test and used as the end mark. An empty result therefore means
    // that nothing was sent before it, not that a frame is still on its way.
    CSearchFaction fence;
    fence.id = -7;
    return testsupport::FramesBefore(*server, fence, 0x18);
  }
  // The record button's control reports an uploaded clip.
  void Upload(const std::string& url) {
    engine::SceneObject* button = Panel()->Owner().Find("m_button/btn_record");
    ASSERT_NE(button, nullptr);
    VoiceRecord* record = button->GetComponent<VoiceRecord>();
    ASSERT_NE(record, nullptr);
    // Raises the control's event directly, so the test needs neither a recording nor an upload,
    // just the address the panel would be told.
    record->OnUploadedFile.Raise(url);
    Pump(1);
  }

  // Optional, so that a test can open the panel first and create the server when it connects.
  std::optional<testsupport::ScriptedGameServer> server;
};

TEST_F(FactionPanelFramesTest, ARecordedClipIsSentAsTheNoticeOrTheMailAndSaidAtOnce) {
  // The same clip goes out as a different request depending on the management entry open at the
  // time. A deputy sends the notice and the leader the mail.
  const struct {
    int job;
    Manage entry;
    std::int32_t type;
    int said;
  } cases[] = {{1, Manage::SendNotice, CSetFactionNotice::TYPE, P::TTS_TIP_ALTER_SUCCEED},
               {0, Manage::Mail, CSendFactionMail::TYPE, P::TTS_TIP_SEND_SUCCEED}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    Close();
    ASSERT_NO_FATAL_FAILURE(SelectManage(c.job, c.entry));
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
    // Drops the speech of opening the level, so the check below sees just the line that follows
    // the upload.
    Said();
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(Upload("file-1"));
    const auto frames = Received();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].type, c.type);
    // The body is the clip's string and nothing more.
    EXPECT_EQ(frames[0].body, testsupport::Wire{}.str("file-1").b);
    // No answer is delivered in this test: success is said as soon as the request has gone, and
    // the panel stays ready for another clip.
    EXPECT_EQ(Said(), Lines{S(Tx(c.said))});
    EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
    EXPECT_TRUE(Panel()->CanDouble());
    // Elsewhere a clip is not the panel's.
    Swipe(D::Up);
    Said();
    ASSERT_NO_FATAL_FAILURE(Upload("file-2"));
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(Said(), Lines{});
  }
}

TEST_F(FactionPanelFramesTest, TheQuitConfirmationSendsTheQuit) {
  InFaction(4);
  Show();
  SelectFirst(First::Exit);
  DoubleTap();
  // Connected after the confirmation has opened, so the quit is the one request that can reach the
  // server.
  ASSERT_NO_FATAL_FAILURE(Connect());
  DoubleTap();
  const auto frames = Received();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].type, CQuitFaction::TYPE);
  // Without a queued request to wait for, the panel itself must block further taps, or a second
  // tap could send the quit twice.
  EXPECT_FALSE(Panel()->CanDouble());
}

}  // namespace faction_panel_actions_test
}  // namespace factionpaneltest
