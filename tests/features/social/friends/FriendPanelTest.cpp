// The friend panel's frame on the fake speech engine and gesture injector: the three openings
// (also on empty lists), up and down at every level, long swipes, the idle repeat and when it
// stays silent, coming back from the details panel, and the chosen friend's menu by team
// activities, spouse and map chain.

#include "common/TableWriter.h"
#include "config/MapTables.h"
#include "features/social/friends/FriendTestEnv.h"

namespace friendtest {
namespace friend_panel_test {

namespace {

using First = P::FriendFirstMenu;
using Add = P::FriendAddMenu;
using Op = P::FriendOperationMenu;

// The spoken entry of a friend made by Player (level given, no messages).
std::string Entry(const std::string& name, int level) {
  // Spoken form, not the shown text: the level goes through N, while gender, school and clan are
  // fixed, so only friends that differ in name and level can be compared with it.
  return name + ",spoken male," + N(level) + "lv,spoken school2,Clan";
}

// Each case has up to two stages: what the opening says and where it lands, then, only for an
// empty list, what follows once the notice has been heard.
TEST_F(FriendPanelTest, EachOpeningLandsOnItsLevelAndAnEmptyListSaysSoFirst) {
  struct Case {
    const char* name;
    P::Menu menu;
    // Counts handed to Players, which numbers from the base given: two friends are p1000 and
    // p1001, two applications p2000 and p2001.
    int friends;
    int applications;
    Level level;
    Lines said;
    // After the notice of an empty list has been heard (empty: none).
    std::optional<Level> afterNotice;
    // Compared only when afterNotice is set; the other cases leave the loop body before it is
    // read.
    Lines saidAfter;
  };
  const std::vector<Case> cases = {
      {"the menu", P::Menu::Menu, 2, 0, Level::FirstMenu, {S("friend menu,friends")}, {}, {}},
      {"messages with friends",
       P::Menu::Message,
       2,
       0,
       Level::SecondMenu,
       {S("your friends," + Entry("p1000", 90))},
       {},
       {}},
      {"messages without friends",
       P::Menu::Message,
       0,
       0,
       Level::FirstMenu,
       {S("no friends")},
       Level::FirstMenu,
       {S("friend menu,friends")}},
      {"applications",
       P::Menu::Apply,
       0,
       2,
       Level::ThirdMenu,
       {S("they want you," + Entry("p2000", 90))},
       {},
       {}},
      {"applications without any",
       P::Menu::Apply,
       1,
       0,
       Level::FirstMenu,
       {S("no applications")},
       Level::SecondMenu,
       {S("recommended")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One manager serves all the cases, so its state is cleared before the lists of the next case
    // go in.
    FriendManager::Instance().ClearRoleState();
    HaveFriends(Players(c.friends, 1000));
    HaveApplications(Players(c.applications, 2000));
    if (Shown()) {
      Panel()->Hide();
      Pump();
    }
    // Every opening starts from a panel last left at level 1.
    Show();
    // Takes the speech of the plain opening away, so that the next Said() holds only what the
    // tested opening says.
    Said();
    Show(c.menu);
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_EQ(Said(), c.said);
    if (!c.afterNotice) {
      EXPECT_TRUE(Panel()->CanDouble());
      continue;
    }
    // During the notice the old level is locked and hidden; its end builds the level.
    EXPECT_FALSE(Panel()->CanDouble());
    EXPECT_FALSE(Panel()->GridShown());
    // The tip shows the same words as the notice. The nine characters cut off are what S puts in
    // front of the text, so this number must follow any change to S.
    EXPECT_EQ(Panel()->TipText(), c.said.front().substr(9));
    // Both gestures must be swallowed by the lock. Without it the swipe up would hide the panel,
    // because the notice is given at the first level.
    DoubleTap();
    Swipe(D::Up);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Panel()->Level(), c.level);
    // The end of the notice is what builds the level: without friends the panel stays on the first
    // one, without applications it moves on to the second.
    Heard();
    EXPECT_EQ(Panel()->Level(), *c.afterNotice);
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_TRUE(Panel()->GridShown());
    EXPECT_EQ(Said(), c.saidAfter);
  }
}

TEST_F(FriendPanelTest, TheApplicationsOpeningGoesUpToTheWaysOfAddingFriends) {
  HaveApplications(Players(3, 2000));
  Show(P::Menu::Apply);
  // This opening skips two levels, yet both indices must stand as if the player had walked there,
  // since going up relies on the way that leads to this list.
  EXPECT_EQ(Panel()->FirstIndex(), static_cast<int>(First::AddFriend));
  EXPECT_EQ(Panel()->SecondIndex(), static_cast<int>(Add::ApplyList));
  EXPECT_TRUE(Panel()->ListShown());
  EXPECT_FALSE(Panel()->GridShown());
  Said();
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Panel()->MenuTexts(), (Lines{"recommended", "shake", "search", "applications"}));
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_FALSE(Panel()->ListShown());
  EXPECT_EQ(Said(), Lines{S("recommended")});
}

TEST_F(FriendPanelTest, UpGoesBackOneLevelAndHidesFromTheFirst) {
  HaveFriends(Players(3));
  Show();
  DoubleTap();  // the friend list
  Steps(1);
  DoubleTap();  // the second friend's menu
  // Counted from Message at 0 with both team entries present, five steps reach Delete; the
  // assertion after it stops the test before a double tap could open some other entry.
  Steps(5);
  ASSERT_EQ(Panel()->OperationList()[5], Op::Delete);
  DoubleTap();  // the delete confirmation
  ASSERT_EQ(Panel()->Level(), Level::FourthMenu);
  EXPECT_EQ(Panel()->MenuTexts(), Lines{"delete p1001?"});
  Said();
  struct Step {
    Level level;
    std::string said;
  };
  // Back up: the friend's menu anew, the friend list (the kept copy and page, first bar), the
  // first level.
  const std::vector<Step> steps = {
      {Level::ThirdMenu, "messages"},
      {Level::SecondMenu, "your friends," + Entry("p1000", 90)},
      {Level::FirstMenu, "friend menu,friends"},
  };
  for (const Step& s : steps) {
    Swipe(D::Up);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Panel()->Level(), s.level);
    EXPECT_EQ(Said(), Lines{S(s.said)});
  }
  EXPECT_EQ(Panel()->InfoText(), "");
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Said().empty());
}

// The depth is both the number of double taps and the numeric value of the level reached. The
// first entry is taken each time: the friend list, p1000's menu, then the messages.
TEST_F(FriendPanelTest, DownClosesEveryPanelFromEveryLevel) {
  HaveFriends(Players(2));
  for (int depth = 0; depth < 4; ++depth) {
    SCOPED_TRACE(depth);
    Show();
    for (int i = 0; i < depth; ++i) DoubleTap();
    ASSERT_EQ(static_cast<int>(Panel()->Level()), depth);
    Said();
    Swipe(D::Down);
    Pump(3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Said(), Lines{S("closed all")});
    // Lets the closing notice finish before the next round opens the panel again.
    Heard();
  }
}

// The limit itself still counts: 0.5 acts and 0.6 does not. The swipe that counts comes last
// because it hides the panel.
TEST_F(FriendPanelTest, ASwipeOfTheLongestTimeCountsALongerOneIsIgnored) {
  Show();
  Said();
  Swipe(D::Up, 0.6f);
  EXPECT_TRUE(Shown());
  Swipe(D::Down, 0.6f);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Said().empty());
  Swipe(D::Up, 0.5f);
  EXPECT_FALSE(Shown());
}

TEST_F(FriendPanelTest, TheIdleRepeatSpeaksTheEntryWithItsIntroductionAndPauses) {
  // In milliseconds: the waits of 1.5 and 2.5 seconds below lie on either side of these 2 seconds,
  // so the first stays silent and the second repeats.
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 2000;
  HaveFriends(Players(12));
  Show();
  Said();
  Steps(1);
  // A step speaks the entry alone; the introduction "friend menu" is added only by the idle repeat
  // below.
  EXPECT_EQ(Said(), Lines{S("add friends")});
  QuietAfterTip(*Panel(), 1.5);
  EXPECT_TRUE(Said().empty());
  QuietAfterTip(*Panel(), 2.5);
  EXPECT_EQ(Said(), Lines{S("friend menu,add friends")});
  // Never while a guide runs.
  (*guide)->guiding = true;
  QuietAfterTip(*Panel(), 5);
  EXPECT_TRUE(Said().empty());
  (*guide)->guiding = false;

  // On the friend list's second bar: the list's introduction and its page tip come back.
  Swipe(D::Left);
  DoubleTap();
  Steps(1);
  Said();
  QuietAfterTip(*Panel(), 2.5);
  // Levels fall by one from p1000 at 90, so the 89 also shows that the second bar was repeated and
  // not the first.
  EXPECT_EQ(Said(), Lines{S("your friends,page 一," + Entry("p1001", 89))});

  // While the search dialog is open nothing repeats.
  Swipe(D::Up);
  Steps(1);
  DoubleTap();  // the ways of adding friends
  Steps(2);
  DoubleTap();  // the search
  // The search opens over the second level without being a level of its own, so the silence
  // checked next is not due to a change of level.
  ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
  Said();
  QuietAfterTip(*Panel(), 5);
  EXPECT_TRUE(Said().empty());
}

TEST_F(FriendPanelTest, BackFromTheDetailsPanelTheSameEntryIsSpokenWithItsIntroduction) {
  HaveFriends(Players(3));
  Show(P::Menu::Message);
  Steps(2);
  DoubleTap();  // the third friend's menu
  // The place of ShowForce while the team entries are in the menu; without them it would be 1.
  const int details = 3;
  Steps(details);
  ASSERT_EQ(Panel()->OperationList()[details], Op::ShowForce);
  Said();
  DoubleTap();
  Pump(2);
  auto* combat = ViewManager::GetInstance().GetView<FakeCombatPanel>();
  ASSERT_NE(combat, nullptr);
  ASSERT_TRUE(combat->IsShow());
  // The pointer form of any_cast gives null for another type, so a wrong parameter fails the next
  // assertion instead of throwing.
  const auto* param = std::any_cast<OtherRoleCombatParam>(&combat->param);
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->type, OtherRoleCombatParam::Role);
  EXPECT_EQ(param->roleId, 1002);
  Said();
  combat->Hide();
  Pump(2);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
  // The level, the index and the chosen friend must all survive the time the details panel covers
  // this one.
  EXPECT_EQ(Panel()->ThirdIndex(), details);
  EXPECT_EQ(Panel()->CurrentFriendId(), 1002);
  EXPECT_EQ(Said(), Lines{S("details")});
}

TEST_F(FriendPanelTest, TheChosenFriendsMenuFollowsTeamActivitiesAndTheSpouse) {
  struct Case {
    const char* name;
    bool teamActivities;
    bool spouse;
    std::vector<Op> ops;
    Lines texts;
  };
  const std::vector<Case> cases = {
      {"team activities open",
       true,
       false,
       {Op::Message, Op::InviteTeam, Op::ApplyTeam, Op::ShowForce, Op::Fight, Op::Delete},
       {"messages", "invite to team", "join his team", "details", "duel", "delete"}},
      {"team activities closed",
       false,
       false,
       {Op::Message, Op::ShowForce, Op::Fight, Op::Delete},
       {"messages", "details", "duel", "delete"}},
      {"closed, the spouse",
       false,
       true,
       {Op::Message, Op::ShowForce, Op::Fight, Op::Delete, Op::Interaction},
       {"messages", "details", "duel", "delete", "couple"}},
      {"open, the spouse",
       true,
       true,
       {Op::Message, Op::InviteTeam, Op::ApplyTeam, Op::ShowForce, Op::Fight, Op::Delete,
        Op::Interaction},
       {"messages", "invite to team", "join his team", "details", "duel", "delete", "couple"}},
  };
  // The chosen friend is always the second, 1001. In the cases without a spouse entry the spouse
  // is 1000, the other friend, so the entry must depend on who was chosen and not on whether a
  // spouse exists.
  HaveFriends(Players(2));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (*guide)->teamActivities = c.teamActivities;
    (*relations)->spouse = c.spouse ? 1001 : 1000;
    // The panel is not hidden between cases, so this opening has to build the menu anew from the
    // changed conditions.
    Show(P::Menu::Message);
    Steps(1);
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
    EXPECT_EQ(Panel()->OperationList(), c.ops);
    EXPECT_EQ(Panel()->MenuTexts(), c.texts);
    EXPECT_EQ(Panel()->MenuTTS(), c.texts);
    EXPECT_TRUE(Panel()->GridShown());
  }
}

// Only the speech varies with the map. Deep in a chain the invitation names the gathering map
// unless the player is in a team, while the request to join adds its question either way.
TEST_F(FriendPanelTest, TheTeamEntriesNameTheGatheringMapOfAChain) {
  auto map = [](int id, const std::string& name, int pre) {
    cfg::MapCfg m;
    m.id = id;
    m.name = name;
    m.pinyin = name + "-py";
    // Id of the map before this one in the chain; 0 marks the first.
    m.preMapCfgId = pre;
    return m;
  };
  // Cave leads back to Pass and Pass to Hills, so from map 3 the gathering place is Hills, the
  // start of the chain, and not the map just before. Id 42 is left without a row on purpose.
  cfg::MapCfg::Load(tools::TableWriter::Write(
      std::vector<cfg::MapCfg>{map(1, "Hills", 0), map(2, "Pass", 1), map(3, "Cave", 2)}));
  struct Case {
    const char* name;
    int map;
    bool inTeam;
    std::string invite;
    std::string apply;
  };
  const std::vector<Case> cases = {
      {"first map of the chain", 1, false, "invite to team", "join his team"},
      {"deep in the chain", 3, false, "invite to team,gather at Hills", "join his team,join?"},
      {"deep in the chain, in a team", 3, true, "invite to team", "join his team,join?"},
      {"a map without a row", 42, false, "invite to team", "join his team"},
  };
  HaveFriends(Players(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (*role)->map = c.map;
    if (c.inTeam) HaveTeam({});
    Show(P::Menu::Message);
    DoubleTap();
    // The speech is read by position below, so the order of the entries is made sure of first.
    ASSERT_EQ(Panel()->OperationList()[1], Op::InviteTeam);
    EXPECT_EQ(Panel()->MenuTTS()[1], c.invite);
    EXPECT_EQ(Panel()->MenuTTS()[2], c.apply);
    EXPECT_EQ(Panel()->MenuTexts()[1], "invite to team");
  }
  // The table is shared by the whole program, so these rows would otherwise stay for the tests
  // that run after this one.
  cfg::MapCfg::Reset();
}

}  // namespace

}  // namespace friend_panel_test
}  // namespace friendtest
