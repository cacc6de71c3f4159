// The friend panel's player lists: pages of ten on each of the four lists, the page tips, the
// first- and last-page notices, swiping past the first and last bar, one player's shown and
// spoken entry, the friend copy sorted once, the black list read at each page, and what a friend
// who removes the player changes.

#include "features/social/friends/FriendTestEnv.h"

namespace friendtest {
namespace friend_panel_lists_test {

namespace {

using First = P::FriendFirstMenu;
using Add = P::FriendAddMenu;

// The spoken entry of a player made by Players: sex and school in their spoken forms, the level
// through N. The level has to be passed in because it differs from player to player.
std::string Entry(const std::string& name, int level) {
  return name + ",spoken male," + N(level) + "lv,spoken school2,Clan";
}

// Fixture that opens any of the four lists by gestures from the first level, so the entering
// speech is part of what the tests hear.
class FriendPanelListsTest : public FriendPanelTest {
 protected:
  // Opens the panel on one of the four bar lists.
  void OpenList(P::ListType type) {
    Show();
    // Friends and the black list are the first and third entries of the first level. The other two
    // lie one level deeper under the second entry, as the first and fourth ways of adding friends.
    switch (type) {
      case P::ListType::Friend:
        DoubleTap();
        break;
      case P::ListType::Black:
        Steps(2);
        DoubleTap();
        break;
      case P::ListType::Recommend:
        Steps(1);
        DoubleTap();
        DoubleTap();
        break;
      case P::ListType::Apply:
        Steps(1);
        DoubleTap();
        Steps(3);
        DoubleTap();
        break;
    }
    ASSERT_TRUE(Panel()->ListShown());
  }
};

// The four lists share the same paging. Players gives rising ids and levels falling by one from
// 90, so the eleventh is p1010 with level 80, alone on the second page.
TEST_F(FriendPanelListsTest, EveryListIsReadTenPlayersAPage) {
  struct Case {
    const char* name;
    P::ListType type;
    std::string intro;  // the list's introduction on entering it
  };
  const std::vector<Case> cases = {
      {"friends", P::ListType::Friend, "your friends,"},
      {"black list", P::ListType::Black, ""},
      {"recommendations", P::ListType::Recommend, "you may add,"},
      {"applications", P::ListType::Apply, "they want you,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FriendManager::Instance().ClearRoleState();
    const std::vector<Friend> eleven = Players(11, 1000);
    // Only the list under test holds the eleven. The others are empty, or hold the single friend
    // 5000, so a page read from the wrong list could not show p1000.
    HaveFriends(c.type == P::ListType::Friend ? eleven : Players(1, 5000));
    HaveBlacks(c.type == P::ListType::Black ? eleven : std::vector<Friend>{});
    HaveRecommends(c.type == P::ListType::Recommend ? eleven : std::vector<Friend>{});
    HaveApplications(c.type == P::ListType::Apply ? eleven : std::vector<Friend>{});
    OpenList(c.type);
    EXPECT_EQ(Panel()->MenuTexts().size(), 10u);
    // Only the last line is compared, since the way down to the list speaks its own entries first.
    EXPECT_EQ(Said().back(), S(c.intro + "page 一," + Entry("p1000", 90)));

    TwoFingers(D::Right);
    EXPECT_EQ(Said(), Lines{S("first page")});
    EXPECT_EQ(Panel()->CurrentPage(), 0);

    TwoFingers(D::Left);
    EXPECT_EQ(Panel()->CurrentPage(), 1);
    EXPECT_EQ(Panel()->MenuTexts().size(), 1u);
    EXPECT_EQ(Said(), Lines{S("page 二," + Entry("p1010", 80))});

    TwoFingers(D::Left);
    EXPECT_EQ(Said(), Lines{S("last page")});
    EXPECT_EQ(Panel()->CurrentPage(), 1);

    TwoFingers(D::Right);
    EXPECT_EQ(Panel()->CurrentPage(), 0);
    EXPECT_EQ(Panel()->MenuTexts().size(), 10u);
    // Coming back to the first page repeats the page tip but not the introduction, which belongs
    // to entering the list.
    EXPECT_EQ(Said(), Lines{S("page 一," + Entry("p1000", 90))});
  }
}

// Ten is the boundary: one full page, no page tip in the entry, and no empty second page behind
// it.
TEST_F(FriendPanelListsTest, TenFriendsAreOnePageWithoutAPageTip) {
  HaveFriends(Players(10));
  OpenList(P::ListType::Friend);
  EXPECT_EQ(Panel()->MenuTexts().size(), 10u);
  EXPECT_EQ(Said().back(), S("your friends," + Entry("p1000", 90)));
  TwoFingers(D::Left);
  EXPECT_EQ(Said(), Lines{S("last page")});
  // The grid's levels are one page: the page gestures say so there.
  Swipe(D::Up);
  Said();
  TwoFingers(D::Left);
  TwoFingers(D::Right);
  EXPECT_EQ(Said(), (Lines{S("last page"), S("first page")}));
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
}

TEST_F(FriendPanelListsTest, SwipingPastTheLastOrFirstBarTurnsThePage) {
  HaveFriends(Players(11));
  OpenList(P::ListType::Friend);
  // Nine steps reach the tenth bar, index 9, still on page 0. The next one opens page 1 at bar 0
  // with the same speech as the two-finger gesture.
  Steps(9);
  EXPECT_EQ(Panel()->SecondIndex(), 9);
  Said();
  Steps(1);
  EXPECT_EQ(Panel()->CurrentPage(), 1);
  EXPECT_EQ(Panel()->SecondIndex(), 0);
  EXPECT_EQ(Said(), Lines{S("page 二," + Entry("p1010", 80))});
  // Back past the first bar: the previous page, ending on its last bar with the page tip (a
  // page of one bar says that bar once more first).
  Swipe(D::Left);
  EXPECT_EQ(Said(), Lines{S(Entry("p1010", 80))});
  Swipe(D::Left);
  EXPECT_EQ(Panel()->CurrentPage(), 0);
  EXPECT_EQ(Panel()->SecondIndex(), 9);
  EXPECT_EQ(Said(), Lines{S("page 一," + Entry("p1009", 81))});
  ASSERT_EQ(Panel()->MenuTexts().size(), 10u);
  EXPECT_EQ(Panel()->InfoText(), Panel()->MenuTexts()[9]);
}

// The card exists twice, with line breaks for the eye and commas for the voice, and each case
// checks both against the same player.
TEST_F(FriendPanelListsTest, APlayersEntryShowsAndSpeaksHisWholeCard) {
  struct Case {
    const char* name;
    int sex;
    int factionId;
    bool messages;
    std::string shown;
    std::string spoken;
  };
  const std::string hint = "#" + std::to_string(kHintAudio) + "#,";
  // The faction's id decides, not its name: with id 0 the entry says "no faction" although the
  // record still has the name Clan. Sex 7 matches neither text and leaves its field empty, while
  // the separators around it stay. Waiting messages add the sound only to the spoken form.
  const std::vector<Case> cases = {
      {"with a faction", 1, 5, false, "Ann\n\nmale|\n\n30lv\n\nschool2\n\nClan",
       "Ann,spoken male," + N(30) + "lv,spoken school2,Clan"},
      {"a woman without a faction", 2, 0, false, "Ann\n\nfemale|\n\n30lv\n\nschool2\n\nno faction",
       "Ann,spoken female," + N(30) + "lv,spoken school2,no faction"},
      {"who left messages", 1, 5, true, "Ann\n\nmale|\n\n30lv\n\nschool2\n\nClan",
       hint + "Ann,spoken male," + N(30) + "lv,spoken school2,Clan"},
      {"an unknown sex", 7, 5, false, "Ann\n\n|\n\n30lv\n\nschool2\n\nClan",
       "Ann,," + N(30) + "lv,spoken school2,Clan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Friend ann = Player(300, "Ann", 30);
    ann.sex = c.sex;
    ann.factionId = c.factionId;
    (*social)->chats.clear();
    // The chats are keyed by the friend's role id, 300. They are emptied for each case, or the
    // hint would carry over into the unknown-sex case.
    if (c.messages) (*social)->chats[300] = {hub::ISocial::PrivateChat{300, "clip", 5}};
    FriendManager::Instance().ClearRoleState();
    HaveFriends({ann});
    OpenList(P::ListType::Friend);
    ASSERT_EQ(Panel()->MenuTexts().size(), 1u);
    EXPECT_EQ(Panel()->MenuTexts()[0], c.shown);
    EXPECT_EQ(Panel()->MenuTTS()[0], c.spoken);
    EXPECT_EQ(Panel()->InfoText(), c.shown);
  }
}

// A number between two hash signs plays a sound when spoken, as the hint for messages does. Name
// and faction name are chosen by players, so such marks must be gone from both in the spoken
// entry.
TEST_F(FriendPanelListsTest, ANameCannotPlaySoundsInTheEntry) {
  Friend mark = Player(300, "#12#Bo", 30);
  mark.factionName = "#13#Clan";
  HaveFriends({mark});
  OpenList(P::ListType::Friend);
  const std::string spoken = Panel()->MenuTTS()[0];
  EXPECT_EQ(spoken.find("#12#"), std::string::npos);
  EXPECT_EQ(spoken.find("#13#"), std::string::npos);
}

TEST_F(FriendPanelListsTest, SelectingABarShowsThatPlayersCard) {
  HaveBlacks(Players(3, 700));
  OpenList(P::ListType::Black);
  EXPECT_EQ(Panel()->InfoText(), Panel()->MenuTexts()[0]);
  Steps(2);
  EXPECT_EQ(Panel()->InfoText(), Panel()->MenuTexts()[2]);
  // The third of the three players has level 90 - 2 = 88.
  EXPECT_EQ(Said().back(), S(Entry("p702", 88)));
}

// Online friends come before offline ones, and that outweighs the level: once Bo (40) is online
// and Ann (50) is not, Bo comes first. The panel works on the order taken when the list was
// entered, so bars do not move under the player's finger.
TEST_F(FriendPanelListsTest, TheFriendCopyIsSortedOnceWhenTaken) {
  HaveFriends({Player(1, "Ann", 50), Player(2, "Bo", 40, false)});
  OpenList(P::ListType::Friend);
  EXPECT_EQ(Panel()->MenuTexts()[1].substr(0, 2), "Bo");
  // Bo comes online above Ann's level: his place stays until the list is entered anew.
  friend_::msg::SFriendLogin login;
  login.friendRoleId = 2;
  login.handle();
  friend_::msg::SFriendLogoff logoff;
  logoff.friendRoleId = 1;
  logoff.handle();
  Steps(1);
  EXPECT_EQ(Panel()->MenuTexts()[0].substr(0, 3), "Ann");
  // Leaving the list and entering it again takes a new copy, sorted by the present state.
  Swipe(D::Up);
  DoubleTap();
  EXPECT_EQ(Panel()->MenuTexts()[0].substr(0, 2), "Bo");
}

// Unlike the friends, the black list is not copied on entering. With 711 removed while the first
// page is open, the second page holds 710 alone; a copy would still show two.
TEST_F(FriendPanelListsTest, TheBlackListIsReadAgainAtEachPage) {
  HaveBlacks(Players(12, 700));
  OpenList(P::ListType::Black);
  friend_::msg::SRemoveBlack removed;
  removed.blackRole = 711;
  removed.handle();
  TwoFingers(D::Left);
  ASSERT_EQ(Panel()->MenuTexts().size(), 1u);
  EXPECT_EQ(Panel()->MenuTexts()[0].substr(0, 4), "p710");
}

// What happens depends on whether the remover is on display. On the list, or when he is the chosen
// friend, the panel goes back to the list at once, or to the first level if no friend is left. If
// another friend is chosen, it stays silent and the list is shorter only after going up.
TEST_F(FriendPanelListsTest, AFriendWhoRemovesThePlayerLeavesTheLists) {
  struct Case {
    const char* name;
    int friends;
    int depth;  // 2: the friend list, 3: the second friend's menu, 4: his delete confirmation
    std::int64_t remover;
    Level level;  // where the panel is right after
    std::optional<Level> afterUp;
    std::size_t listedAfter;  // friends listed once back on the friend list
  };
  const std::vector<Case> cases = {
      {"on the friend list", 3, 2, 1002, Level::SecondMenu, std::nullopt, 2},
      {"the chosen friend, at his menu", 3, 3, 1001, Level::SecondMenu, std::nullopt, 2},
      {"the chosen friend, at his delete confirmation", 3, 4, 1001, Level::SecondMenu, std::nullopt,
       2},
      {"the last friend, at his menu", 2, 3, 1001, Level::FirstMenu, std::nullopt, 0},
      {"another friend, at the chosen one's menu", 3, 3, 1002, Level::ThirdMenu, Level::SecondMenu,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FriendManager::Instance().ClearRoleState();
    HaveFriends(Players(c.friends));
    // Taking 1000 out beforehand leaves 1001 alone on bar 0, which is why the step count below is
    // 0 for this case and 1 for the others.
    if (c.friends == 2) OtherRemovedMe(1000);  // one friend left: the second
    OpenList(P::ListType::Friend);
    if (c.depth >= 3) {
      Steps(c.friends == 2 ? 0 : 1);
      DoubleTap();
    }
    if (c.depth == 4) {
      // Delete is the sixth entry of the friend's menu, and its double tap opens the confirmation.
      Steps(5);
      DoubleTap();
      ASSERT_EQ(Panel()->Level(), Level::FourthMenu);
    }
    Said();
    OtherRemovedMe(c.remover);
    EXPECT_EQ(Panel()->Level(), c.level);
    if (c.afterUp) {
      EXPECT_TRUE(Said().empty());
      Swipe(D::Up);
      EXPECT_EQ(Panel()->Level(), *c.afterUp);
    }
    // The list is checked only where the panel has ended on it, so the count of the case that ends
    // on the first level is not used.
    if (Panel()->Level() == Level::SecondMenu) {
      EXPECT_EQ(Panel()->MenuTexts().size(), c.listedAfter);
      EXPECT_EQ(Panel()->CurrentPage(), 0);
      for (const std::string& text : Panel()->MenuTexts())
        EXPECT_EQ(text.find("p" + std::to_string(c.remover)), std::string::npos);
    }
  }
}

// The recommendations do not show friends, so losing one must neither move the panel nor interrupt
// the speech.
TEST_F(FriendPanelListsTest, ARemovalElsewhereLeavesThePanelAlone) {
  HaveFriends(Players(3));
  HaveRecommends(Players(2, 4000));
  OpenList(P::ListType::Recommend);
  Said();
  OtherRemovedMe(1001);
  EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
  EXPECT_TRUE(Said().empty());
}

}  // namespace

}  // namespace friend_panel_lists_test
}  // namespace friendtest
