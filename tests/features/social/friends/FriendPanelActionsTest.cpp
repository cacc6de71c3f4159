// The friend panel's actions: every answer code with its notice and where the panel goes, the
// checks that refuse an action before any request, the lock (held until the answer has been
// spoken, and ended by a local refusal, an unknown code or the reply time-out), deleting,
// unblocking, the team entries and the search by role id.

#include <functional>

#include "features/social/friends/FriendTestEnv.h"

namespace friendtest {
namespace friend_panel_actions_test {

namespace {

using Op = P::FriendOperationMenu;
using namespace friend_::msg;

// Fixture for the tests below. The navigation helpers drive the panel by gestures from a fresh
// Show and assert the level they reach. A failed ASSERT inside a helper leaves only that helper,
// so the test body goes on and fails at its own checks. Said() hands over what was spoken since
// the previous call, so a test empties it just before the step it wants to hear.
class FriendPanelActionsTest : public FriendPanelTest {
 protected:
  // The recommendations' level 4 of the player on bar `bar`, the apply entry selected.
  void ToRecommendedPlayer(int bar = 0) {
    // Two double taps go down to the recommendations, the third opens the player on the bar, and
    // the last step moves from that menu's first entry to the second, "apply". The double tap that
    // sends the application is left to the test.
    Show();
    Steps(1);
    DoubleTap();  // the ways of adding friends
    DoubleTap();  // the recommendations
    Steps(bar);
    DoubleTap();
    Steps(1);
    ASSERT_EQ(Panel()->Level(), Level::FourthMenu);
  }
  // The applications' level 4 of the applicant on bar `bar`, entry `entry` selected.
  void ToApplicant(int bar, int entry) {
    // Show with Menu::Apply lands on the applications themselves, so a single double tap on the
    // bar reaches level 4, where the recommendations need three from the first level.
    Show(P::Menu::Apply);
    Steps(bar);
    DoubleTap();
    Steps(entry);
    ASSERT_EQ(Panel()->Level(), Level::FourthMenu);
  }
  // The menu of the friend on bar `bar`, the entry of `op` selected.
  void ToFriendAction(int bar, Op op) {
    Show(P::Menu::Message);
    Steps(bar);
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
    // The position of the entry is looked up in the panel's own operation list, so these tests
    // keep working if the entries change order.
    const auto& ops = Panel()->OperationList();
    const auto it = std::find(ops.begin(), ops.end(), op);
    // Stops before the distance to a missing entry is turned into a number of steps.
    ASSERT_NE(it, ops.end());
    Steps(static_cast<int>(it - ops.begin()));
  }
  // The search's dialog opened from the ways of adding friends.
  void OpenSearch() {
    // The host's calls are compared with the count before the gestures, because one test opens the
    // dialog several times and the total keeps growing.
    const int before = HostCalls("SearchPlayerByRoleId");
    Show();
    Steps(1);
    DoubleTap();
    Steps(2);
    DoubleTap();
    ASSERT_EQ(HostCalls("SearchPlayerByRoleId"), before + 1);
  }
  // The notice heard since the last call is `text` (also in the tip label).
  void ExpectNotice(const std::string& text) {
    // Compares the whole list of spoken lines, so a second line or a leftover one fails as well.
    // Call Said() before the action that causes the notice.
    EXPECT_EQ(Said(), Lines{S(text)});
    EXPECT_EQ(Panel()->TipText(), text);
  }
  // Handles the answer on the spot, as if it had just arrived. It is static so that the case
  // table's lambdas can call it without capturing the test.
  static void AcceptAnswer(std::int64_t roleId, bool result, bool friendFull, bool selfFull,
                           bool hasAdd) {
    SAcceptFriendApplication m;
    m.friendRoleId = roleId;
    m.result = result;
    m.friendFull = friendFull;
    m.selfFull = selfFull;
    m.hasAdd = hasAdd;
    m.handle();
  }
};

// Each of the five codes ends the same way: the notice is spoken, the lock lasts until it has been
// heard, and the player applied to leaves the recommendations even when the code is a refusal.
TEST_F(FriendPanelActionsTest, AnApplicationsAnswerIsSpokenAndTheRecommendationsComeBack) {
  struct Case {
    int result;
    std::string notice;
  };
  const std::vector<Case> cases = {{0, "applied"},
                                   {1, "my list full"},
                                   {2, "their list full"},
                                   {3, "already friends"},
                                   {4, "their applications full"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // Filled anew for each code, since the previous round took one player out: bar 1 of 4000, 4001
    // and 4002 is 4001, and two entries remain afterwards.
    HaveRecommends(Players(3, 4000));
    ToRecommendedPlayer(1);
    Said();
    DoubleTap();
    auto sent = testsupport::TakeSent<CInviteFriend>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->friendRoleId, 4001);
    // While the request is out, double taps are locked and the grid is hidden.
    EXPECT_FALSE(Panel()->CanDouble());
    EXPECT_FALSE(Panel()->GridShown());
    InviteAnswer(4001, c.result);
    ExpectNotice(c.notice);
    // Locked until the notice has been heard, however long it takes: the answer came.
    Clock().Advance(P::kReplyWaitSeconds + 1);
    Pump(2);
    EXPECT_TRUE(Said().empty());
    EXPECT_FALSE(Panel()->CanDouble());
    // The end of the notice is what unlocks the panel and rebuilds the list, not the arrival of
    // the answer.
    Heard();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
    EXPECT_EQ(Panel()->MenuTexts().size(), 2u);
    EXPECT_TRUE(Panel()->ListShown());
  }
  // The guide is continued once per answer, refusals included, so five codes give five.
  EXPECT_EQ((*guide)->continued, static_cast<int>(cases.size()));
}

// Where the panel goes depends on what is left once the player is gone: the previous page if his
// page is now empty, the level above if the whole list is.
TEST_F(FriendPanelActionsTest, ApplyingToTheLastRecommendationsGoesBackAPageOrALevel) {
  // The only one on the second page: back to the first page.
  HaveRecommends(Players(11, 4000));
  Show();
  // Eleven players are 4000 to 4010, so the second page holds 4010 alone. Without him ten are
  // left, which is exactly one page, and the panel must show page index 0 with ten entries.
  Steps(1);
  DoubleTap();
  DoubleTap();
  TwoFingers(D::Left);
  ASSERT_EQ(Panel()->CurrentPage(), 1);
  DoubleTap();
  Steps(1);
  DoubleTap();
  InviteAnswer(4010, 0);
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
  EXPECT_EQ(Panel()->CurrentPage(), 0);
  EXPECT_EQ(Panel()->MenuTexts().size(), 10u);

  // The very last one: the four ways of adding friends.
  HaveRecommends(Players(1, 4000));
  ToRecommendedPlayer();
  DoubleTap();
  InviteAnswer(4000, 0);
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Panel()->MenuTexts(), (Lines{"recommended", "shake", "search", "applications"}));
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
}

// An accepting answer is read from four flags, a refusal carries only the role id. With two
// applicants the panel returns to the shortened list on level 3; with one, nothing is left to list
// and it goes up to level 2.
TEST_F(FriendPanelActionsTest, AnAcceptOrRefusalIsSpokenAndTheApplicationsComeBack) {
  struct Case {
    const char* name;
    int applicants;
    int entry;  // 1 agree, 2 refuse
    std::function<void()> answer;
    std::string notice;
    Level level;
  };
  // In the "already friends" case both result and hasAdd are true and the notice follows hasAdd,
  // so that flag has to be looked at before result. The two full-list cases come with result false
  // and one flag each.
  const std::vector<Case> cases = {
      {"accepted", 2, 1, [] { AcceptAnswer(2000, true, false, false, false); },
       "now friends with p2000", Level::ThirdMenu},
      {"accepted, the last", 1, 1, [] { AcceptAnswer(2000, true, false, false, false); },
       "now friends with p2000", Level::SecondMenu},
      {"the applicant's list full", 2, 1, [] { AcceptAnswer(2000, false, true, false, false); },
       "their list full", Level::ThirdMenu},
      {"my list full", 2, 1, [] { AcceptAnswer(2000, false, false, true, false); }, "my list full",
       Level::ThirdMenu},
      {"already friends", 2, 1, [] { AcceptAnswer(2000, true, false, false, true); },
       "already friends", Level::ThirdMenu},
      {"refused", 2, 2,
       [] {
         SRefuseFriendApplication m;
         m.friendRoleId = 2000;
         m.handle();
       },
       "refused p2000", Level::ThirdMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous round's lists, so that each case starts with just its own one or two
    // applicants.
    FriendManager::Instance().ClearRoleState();
    HaveApplications(Players(c.applicants, 2000));
    ToApplicant(0, c.entry);
    Said();
    DoubleTap();
    // The selected entry decides which request must have gone out: entry 1 the accepting one,
    // entry 2 the refusing one, both for applicant 2000 on bar 0.
    if (c.entry == 1)
      EXPECT_EQ(testsupport::TakeSent<CAcceptFriendApplication>()->friendRoleId, 2000);
    else
      EXPECT_EQ(testsupport::TakeSent<CRefuseFriendApplication>()->friendRoleId, 2000);
    EXPECT_FALSE(Panel()->CanDouble());
    c.answer();
    ExpectNotice(c.notice);
    Heard();
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

// A duel's answer changes no list, so the panel returns to the same friend's menu on level 3, and
// one set of friends serves all the rounds.
TEST_F(FriendPanelActionsTest, ADuelsAnswerIsSpokenAndTheFriendsMenuComesBack) {
  struct Case {
    int result;
    std::string notice;
  };
  // Code 11 lies inside the run from 5 to 15 but has no text of its own, so it falls back to the
  // general "failed" just as 42 does. A range check in place of single codes would get it wrong.
  const std::vector<Case> cases = {{0, "duel asked"},
                                   {5, "duel: offline"},
                                   {6, "duel: in team"},
                                   {7, "duel: not a friend"},
                                   {8, "duel: in task"},
                                   {9, "duel: in activity"},
                                   {10, "duel: in battle"},
                                   {12, "duel: you in team"},
                                   {13, "duel: you in task"},
                                   {14, "duel: you in activity"},
                                   {15, "duel: you in battle"},
                                   {11, "failed"},
                                   {42, "failed"}};
  HaveFriends(Players(2));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    ToFriendAction(1, Op::Fight);
    Said();
    DoubleTap();
    EXPECT_EQ(testsupport::TakeSent<CFriendPk>()->friendRoleId, 1001);
    EXPECT_FALSE(Panel()->GridShown());
    // The lock holds back more than double taps: swiping up, which otherwise leaves the menu, must
    // keep level 3 while the answer is awaited.
    Swipe(D::Up);
    EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
    PkAnswer(c.result);
    ExpectNotice(c.notice);
    Heard();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_TRUE(Panel()->GridShown());
    EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
  }
}

// The panel's own checks answer at once: a notice, no request, no change of level and no lock.
// Each set-up stops with the entry selected, and the loop makes the deciding double tap.
TEST_F(FriendPanelActionsTest, ChecksRefuseAnActionWithoutARequest) {
  struct Case {
    const char* name;
    std::function<void()> setUp;  // the lists, then the panel up to the entry
    std::string notice;
    Level level;
  };
  // The lambdas reach the fixture's protected helpers through this pointer. It has the type of the
  // test's own class, which derives from the fixture, so access is allowed.
  auto self = this;
  // The set-ups also show the limits in force here: five friends are a full list, and two members
  // given to HaveTeam are a full team. A friend who is already a member gets his own notice.
  const std::vector<Case> cases = {
      {"the friend list without friends", [self] { self->Show(); }, "no friends", Level::FirstMenu},
      {"the black list empty",
       [self] {
         self->HaveFriends(Players(1));
         self->Show();
         self->Steps(2);
       },
       "nobody blocked", Level::FirstMenu},
      {"no recommendation",
       [self] {
         self->Show();
         self->Steps(1);
         self->DoubleTap();
       },
       "no recommendations", Level::SecondMenu},
      {"no application",
       [self] {
         self->Show();
         self->Steps(1);
         self->DoubleTap();
         self->Steps(3);
       },
       "no applications", Level::SecondMenu},
      {"applying to a friend",
       [self] {
         self->HaveFriends({Player(4000, "Rec")});
         self->HaveRecommends({Player(4000, "Rec")});
         self->ToRecommendedPlayer();
       },
       "already friends", Level::FourthMenu},
      {"applying with a full list",
       [self] {
         self->HaveFriends(Players(5));
         self->HaveRecommends(Players(1, 4000));
         self->ToRecommendedPlayer();
       },
       "my list full", Level::FourthMenu},
      {"accepting with a full list",
       [self] {
         self->HaveFriends(Players(5));
         self->HaveApplications(Players(1, 2000));
         self->ToApplicant(0, 1);
       },
       "my list full", Level::FourthMenu},
      {"inviting an offline friend",
       [self] {
         self->HaveFriends({Player(1000, "Ann", 30, false)});
         self->ToFriendAction(0, Op::InviteTeam);
       },
       "offline", Level::ThirdMenu},
      {"inviting a friend already in the team",
       [self] {
         self->HaveFriends(Players(1));
         self->HaveTeam({1000});
         self->ToFriendAction(0, Op::InviteTeam);
       },
       "already in your team", Level::ThirdMenu},
      {"inviting into a full team",
       [self] {
         self->HaveFriends(Players(1));
         self->HaveTeam({3001, 3002});
         self->ToFriendAction(0, Op::InviteTeam);
       },
       "team full", Level::ThirdMenu},
      {"applying to his team while in one",
       [self] {
         self->HaveFriends(Players(1));
         self->HaveTeam({3001});
         self->ToFriendAction(0, Op::ApplyTeam);
       },
       "you have a team", Level::ThirdMenu},
      {"applying to an offline friend's team",
       [self] {
         self->HaveFriends({Player(1000, "Ann", 30, false)});
         self->ToFriendAction(0, Op::ApplyTeam);
       },
       "offline", Level::ThirdMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both managers are cleared, since a team left from one case would change the next: with 3001
    // still in the team, applying to an offline friend's team could say "you have a team" where
    // "offline" is expected.
    FriendManager::Instance().ClearRoleState();
    TeamMgr::Instance().ClearRoleState();
    c.setUp();
    Said();
    // Drops whatever the set-up sent, so that NothingSent below speaks only of the double tap.
    OnlineMgr::Reset();
    DoubleTap();
    EXPECT_TRUE(testsupport::NothingSent());
    ExpectNotice(c.notice);
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

// Three ends of the lock that leave the player where he was, on level 4 with the same entry.
// Unlike after a known answer code, the lock ends at once and does not wait for the notice to be
// heard.
TEST_F(FriendPanelActionsTest, TheLockEndsOnARefusalAnUnknownCodeAndTheReplyTimeOut) {
  struct Case {
    const char* name;
    std::function<void()> after;  // what follows the request
    std::string notice;
    bool logged;
  };
  auto self = this;
  // The blocked player passes the panel's checks and is turned down by the manager, so nothing has
  // to follow the double tap. The time-out case looks half a second before the limit, still
  // locked, then half a second after it. The unknown code is the one case that logs no error.
  const std::vector<Case> cases = {
      {"refused by the manager: a blocked player", [] {}, "not sent", true},
      {"an unknown code", [] { InviteAnswer(4000, 17); }, "failed", false},
      {"no answer in time",
       [self] {
         self->Clock().Advance(P::kReplyWaitSeconds - 0.5);
         self->Pump(2);
         EXPECT_FALSE(self->Panel()->CanDouble());
         self->Clock().Advance(1);
         self->Pump(2);
       },
       "no reply", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FriendManager::Instance().ClearRoleState();
    // The set-up is chosen by the word "blocked" in the case's name, so renaming that case would
    // leave the black list empty and let the application go out.
    const bool blocked = std::string(c.name).find("blocked") != std::string::npos;
    HaveBlacks(blocked ? std::vector<Friend>{Player(4000, "Rec")} : std::vector<Friend>{});
    HaveRecommends({Player(4000, "Rec")});
    ToRecommendedPlayer();
    Said();
    // Empties the error log, so that the check below counts only what this round logged.
    Errors();
    DoubleTap();
    c.after();
    ExpectNotice(c.notice);
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_TRUE(Panel()->GridShown());
    EXPECT_EQ(Panel()->Level(), Level::FourthMenu);
    EXPECT_EQ(!Errors().empty(), c.logged);
    // The menu is the player's again: the entry is spoken after the notice.
    Heard();
    EXPECT_EQ(Said(), Lines{S("apply")});
  }
}

// The end of a notice normally gives the menu back and speaks its entry. If the panel was closed
// meanwhile, that continuation must do nothing.
TEST_F(FriendPanelActionsTest, ClosingDuringANoticeBuildsNothingBehindIt) {
  HaveBlacks({Player(4000, "Rec")});
  HaveRecommends({Player(4000, "Rec")});
  ToRecommendedPlayer();
  Said();
  DoubleTap();
  ExpectNotice("not sent");
  Swipe(D::Down);
  Pump(3);
  EXPECT_FALSE(Shown());
  // Two ends of speech arrive after the closing. "closed all" must stay the only line: an "apply"
  // here would mean that the hidden panel had rebuilt its menu.
  Heard();
  Heard();
  EXPECT_EQ(Said(), Lines{S("closed all")});
}

// Deleting takes two double taps: the first opens a confirmation on level 4 and the second sends
// the request. With two friends one remains and the list comes back; with one the list is empty
// and the panel returns to the first level.
TEST_F(FriendPanelActionsTest, DeletingAFriendReturnsToTheListOrToTheFirstLevel) {
  struct Case {
    int friends;
    Level level;
  };
  for (const Case& c : std::vector<Case>{{2, Level::SecondMenu}, {1, Level::FirstMenu}}) {
    SCOPED_TRACE(c.friends);
    FriendManager::Instance().ClearRoleState();
    HaveFriends(Players(c.friends));
    ToFriendAction(0, Op::Delete);
    Said();
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::FourthMenu);
    EXPECT_EQ(Said(), Lines{S("delete p1000?")});
    DoubleTap();
    EXPECT_EQ(testsupport::TakeSent<CRemoveFriend>()->friendRoleId, 1000);
    // The server's word that the friend is gone brings the notice, and the panel moves only when
    // that has been heard.
    Removed(1000);
    ExpectNotice("deleted");
    Heard();
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

// The chosen player must be found by page and bar together. Twelve players are 700 to 711; page
// index 1 and bar 1 give position 10 + 1 = 11, which is 711. Taking the bar alone would act on
// 701.
TEST_F(FriendPanelActionsTest, TheBlackListActsOnThePlayerChosenOnItsSecondPage) {
  HaveBlacks(Players(12, 700));
  Show();
  Steps(2);
  DoubleTap();
  TwoFingers(D::Left);
  Steps(1);
  DoubleTap();  // the twelfth
  ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
  EXPECT_EQ(Panel()->MenuTexts(), (Lines{"details", "unblock"}));
  DoubleTap();
  Pump(2);
  auto* combat = ViewManager::GetInstance().GetView<FakeCombatPanel>();
  ASSERT_NE(combat, nullptr);
  // The any_cast throws if the panel was opened with another parameter type, which fails the test
  // too.
  EXPECT_EQ(std::any_cast<OtherRoleCombatParam>(combat->param).roleId, 711);
  // Hiding the details brings back the same menu with its choice intact, so one step reaches
  // "unblock" for the same player.
  combat->Hide();
  Pump(2);
  Said();
  Steps(1);
  DoubleTap();
  EXPECT_EQ(testsupport::TakeSent<CRemoveBlack>()->blackRoleId, 711);
  Said();
  SRemoveBlack removed;
  removed.blackRole = 711;
  removed.handle();
  ExpectNotice("unblocked");
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  // Eleven players are left, so a second page still exists, yet the panel reopens the list on its
  // first page.
  EXPECT_EQ(Panel()->CurrentPage(), 0);
  EXPECT_TRUE(Panel()->CanDouble());

  // The last one unblocked: the first level.
  HaveBlacks({Player(700, "Bad")});
  Show();
  Steps(2);
  DoubleTap();
  DoubleTap();
  Steps(1);
  DoubleTap();
  // The message object is used again with the new id. With nobody left on the black list the panel
  // goes up to the first level instead of showing an empty list.
  removed.blackRole = 700;
  removed.handle();
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
}

// Team requests leave the panel free: CanDouble stays true right after sending. The answer to an
// application is still spoken when it comes, and a code without its own text, here 9, says
// "failed".
TEST_F(FriendPanelActionsTest, TheTeamEntriesSendWithoutALockAndApplyingIsAnswered) {
  HaveFriends(Players(1));
  ToFriendAction(0, Op::InviteTeam);
  DoubleTap();
  EXPECT_EQ(testsupport::TakeSent<team::msg::CInviteToTeam>()->inviteRoleId, 1000);
  EXPECT_TRUE(Panel()->CanDouble());
  struct Case {
    int result;
    std::string notice;
  };
  const std::vector<Case> cases = {
      {0, "team asked"}, {1, "his team full"}, {2, "no such team"}, {9, "failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // The friend's menu is opened afresh for each code, as the step to the entry counts from the
    // menu's first one.
    ToFriendAction(0, Op::ApplyTeam);
    DoubleTap();
    EXPECT_EQ(testsupport::TakeSent<team::msg::CApplyTeamFromRole>()->fromRoleId, 1000);
    EXPECT_TRUE(Panel()->CanDouble());
    Said();
    team::msg::SApplyTeamFromRole answer;
    answer.fromRoleId = 1000;
    answer.result = c.result;
    answer.handle();
    ExpectNotice(c.notice);
  }
}

// Goes through the four outcomes of the dialog in turn. The dialog's events are raised by hand,
// and a Pump lets the panel act on them before anything is checked.
TEST_F(FriendPanelActionsTest, TheSearchByRoleId) {
  // The player's own id.
  OpenSearch();
  // The lock begins when the dialog opens, before any request exists.
  EXPECT_FALSE(Panel()->CanDouble());
  Said();
  // The player's own id is refused without asking the server. After the notice he is back on the
  // "search" entry, which is spoken again.
  FriendEvent::OnStartSearch.Raise(kMe);
  Pump(1);
  EXPECT_TRUE(testsupport::NothingSent());
  ExpectNotice("not yourself");
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Said(), Lines{S("search")});

  // An id that belongs to nobody.
  OpenSearch();
  FriendEvent::OnStartSearch.Raise(555);
  Pump(1);
  EXPECT_EQ(testsupport::TakeSent<CSearchFriendId>()->roleId, 555);
  // Giving an id does not end the lock; it goes on until the server's answer has been spoken.
  EXPECT_FALSE(Panel()->CanDouble());
  Said();
  SearchAnswer(false);
  ExpectNotice("no such role");
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_TRUE(Panel()->CanDouble());

  // Cancelled.
  OpenSearch();
  Said();
  // Cancelling has no notice to wait for, so the lock ends and the entry is spoken straight away.
  FriendEvent::OnCancelSearch.Raise();
  Pump(1);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_EQ(Said(), Lines{S("search")});

  // Found: his entry, and a double tap applies to him.
  OpenSearch();
  FriendEvent::OnStartSearch.Raise(556);
  Pump(1);
  // Discards the search request, already checked in the round for 555, so that the application is
  // the next message looked at.
  OnlineMgr::Reset();
  Said();
  SearchAnswer(true, Player(556, "Cy", 42));
  EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
  EXPECT_EQ(Panel()->MenuTexts(), Lines{"found:Cy,42lv,double tap to apply"});
  // The shown text has the level as plain digits, while the spoken one passes it through N.
  EXPECT_EQ(Said(), Lines{S("found:Cy," + N(42) + "lv,double tap to apply")});
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_FALSE(Panel()->GridShown());
  // The found player has no menu of his own: the double tap on his entry applies at once, and
  // after the notice the panel stays on level 3.
  DoubleTap();
  EXPECT_EQ(testsupport::TakeSent<CInviteFriend>()->friendRoleId, 556);
  InviteAnswer(556, 0);
  ExpectNotice("applied");
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
  EXPECT_TRUE(Panel()->CanDouble());
}

// Both dialog events are raised with no dialog open. Each must be logged as an error, hence two,
// and neither may send, speak or move the panel.
TEST_F(FriendPanelActionsTest, ASearchAnswerNobodyAskedForIsDropped) {
  Show();
  Said();
  Errors();
  FriendEvent::OnStartSearch.Raise(555);
  FriendEvent::OnCancelSearch.Raise();
  Pump(1);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(Errors().size(), 2u);
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
}

}  // namespace

}  // namespace friend_panel_actions_test
}  // namespace friendtest
