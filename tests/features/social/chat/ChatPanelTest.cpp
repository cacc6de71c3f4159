// The chat panel: the entries the open functions and the faction give, the first stage's prompt
// (also without any entry, and with the entry kept from the last use), the rooms entry asking
// for the counts and the room kinds following them, the world rooms in pages of ten with their
// numbers, names and people, the two faction rooms, the answers to entering a room (only a
// success opens the room panel; a full room, another refusal and a request the manager refused
// are spoken), the channels opening the channel panel, the swipes back and the idle repeat.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "features/social/chat/ChatPanelTestEnv.h"
#include "ui/View.h"

namespace chat_panel_test {

namespace {

using namespace chatpaneltest;
using P = social::ChatPanel;
using Stage = P::Stage;
using Result = chat::msg::ChatResult;

class ChatPanelStages : public ChatPanelTest {
 protected:
  // From the first stage into the world room list, with these counts arriving.
  void ToWorldRooms(const std::vector<std::pair<int, int>>& counts = {}) {
    ShowPanel();
    DoubleTap();  // the rooms
    Counts(counts);
    DoubleTap();  // the world rooms
    ASSERT_EQ(Panel()->CurrentStage(), Stage::worldRoomList);
  }
  void ToFactionRooms(const std::vector<std::pair<int, int>>& counts = {}) {
    ShowPanel();
    DoubleTap();
    Counts({}, counts);
    Steps(1);
    DoubleTap();
    ASSERT_EQ(Panel()->CurrentStage(), Stage::factionRoomList);
  }
  // The labels of the bars the list shows now.
  Lines Bars() {
    Lines out;
    engine::SceneObject* bars = Panel()->Owner().Find("m_list/m_list");
    if (bars == nullptr) return out;
    for (int i = 0; i < 10; ++i) {
      engine::SceneObject* bar = bars->Find("m_bar_" + std::to_string(i));
      if (bar != nullptr && bar->ActiveSelf())
        out.push_back(ui::View::GetLabelText(bar->Find("txt_name")));
    }
    return out;
  }
  // The world room prompt's tail: number, name, people.
  static std::string RoomTip(int room, const std::string& people) {
    return N(room) + ",room" + std::to_string(room) + "," + people;
  }
  static std::string People(int n) { return "t2051 " + N(n); }
};

TEST_F(ChatPanelStages, TheEntriesFollowTheOpenFunctionsAndTheFaction) {
  struct Case {
    const char* what;
    std::set<int> closed;
    int factionId;
    std::vector<int> kinds, rooms, channels;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"all open", {}, 12, {2016, 2017}, {2018, 2019}, {2021, 2020}, "t138,t2016"},
      {"outside a faction", {}, 0, {2016, 2017}, {2018}, {2021, 2020}, "t138,t2016"},
      {"faction closed",
       {P::kFunctionFaction},
       12,
       {2016, 2017},
       {2018},
       {2021, 2020},
       "t138,t2016"},
      {"world closed",
       {P::kFunctionWorldChannel},
       12,
       {2016, 2017},
       {2019},
       {2021, 2020},
       "t138,t2016"},
      {"friend channel closed",
       {P::kFunctionFriendChannel},
       12,
       {2016, 2017},
       {2018, 2019},
       {2020},
       "t138,t2016"},
      {"team channel closed",
       {P::kFunctionTeamChannel},
       12,
       {2016, 2017},
       {2018, 2019},
       {2021},
       "t138,t2016"},
      {"no channel",
       {P::kFunctionFriendChannel, P::kFunctionTeamChannel},
       12,
       {2016},
       {2018, 2019},
       {},
       "t138,t2016"},
      {"no room",
       {P::kFunctionFaction, P::kFunctionWorldChannel},
       12,
       {2017},
       {},
       {2021, 2020},
       "t138,t2017"},
      {"nothing open",
       {P::kFunctionFaction, P::kFunctionWorldChannel, P::kFunctionFriendChannel,
        P::kFunctionTeamChannel},
       12,
       {},
       {},
       {},
       "t138,t2054"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world->closed = c.closed;
    world->factionId = c.factionId;
    // The entries are decided when the panel object is made.
    if (Panel() != nullptr) Views().Destroy(ui::ViewTypeOf<P>());
    Pump();
    Said();
    ShowPanel();
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Panel()->Entries(Stage::chatType), c.kinds);
    EXPECT_EQ(Panel()->Entries(Stage::chatRoomType), c.rooms);
    EXPECT_EQ(Panel()->Entries(Stage::chatChannelType), c.channels);
    const bool factionRoom = std::count(c.rooms.begin(), c.rooms.end(), P::FACTION_ROOM) > 0;
    EXPECT_EQ(Panel()->Entries(Stage::factionRoomList).size(), factionRoom ? 2u : 0u);
    EXPECT_EQ(Said(), Lines{S(c.said)});
    // Without any entry a double tap does nothing.
    if (c.kinds.empty()) {
      DoubleTap();
      EXPECT_TRUE(testsupport::NothingSent());
      EXPECT_EQ(Panel()->CurrentStage(), Stage::chatType);
    }
    Views().HideView<P>();
    Pump();
  }
}

TEST_F(ChatPanelStages, TheEntriesStayAsTheyWereWhenThePanelWasMade) {
  ShowPanel();
  Views().HideView<P>();
  Pump();
  world->closed = {P::kFunctionWorldChannel};
  world->factionId = 0;
  ShowPanel();
  EXPECT_EQ(Panel()->Entries(Stage::chatRoomType), (std::vector<int>{2018, 2019}));
}

TEST_F(ChatPanelStages, TheRoomsEntryAsksForTheCountsAndTheRoomKindsFollowThem) {
  ShowPanel();
  EXPECT_EQ(Said(), Lines{S("t138,t2016")});
  DoubleTap();
  // The first stage again with its introduction: nothing changes until the counts arrive.
  EXPECT_EQ(Said(), Lines{S("t138,t2016")});
  EXPECT_EQ(Panel()->CurrentStage(), Stage::chatType);
  Pump(10);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::chatType);
  Counts({{1, 4}});
  EXPECT_EQ(Panel()->CurrentStage(), Stage::chatRoomType);
  // Without the introduction: the first stage's prompt used it up.
  EXPECT_EQ(Said(), Lines{S("t2018")});
  Steps(1);
  EXPECT_EQ(Said(), Lines{S("t2019")});
}

TEST_F(ChatPanelStages, RoomKindsWithoutAnyEntrySayThatChatIsNotOpen) {
  // The faction function opens the rooms entry, but the player has no faction and the world
  // rooms are closed.
  world->closed = {P::kFunctionWorldChannel};
  world->factionId = 0;
  ShowPanel();
  DoubleTap();
  Counts({});
  EXPECT_EQ(Panel()->CurrentStage(), Stage::chatRoomType);
  EXPECT_EQ(Said().back(), S("t2054"));
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentStage(), Stage::chatRoomType);
}

TEST_F(ChatPanelStages, AWorldRoomIsSpokenWithItsNumberNameAndPeople) {
  ToWorldRooms({{1, 5}, {3, 0}});
  Said();
  // Back and in again: the first prompt names the kind and the single page.
  Swipe(D::Up);
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t2018"), S("t2018,t3374 " + Digits(1) + "/" + Digits(1) + "," +
                                         RoomTip(1, People(5)))}));
  EXPECT_EQ(Bars(), (Lines{"1、room1", "2、room2", "3、room3"}));
  Steps(1);  // no count for room 2
  Steps(1);  // a count of 0 for room 3
  EXPECT_EQ(Said(), (Lines{S(RoomTip(2, "t2052")), S(RoomTip(3, "t2052"))}));
}

TEST_F(ChatPanelStages, TwentyFiveWorldRoomsArePagesOfTenTenAndFive) {
  Tables(25);
  ToWorldRooms({{11, 7}});
  EXPECT_EQ(Said().back(),
            S("t2018,t3374 " + Digits(3) + "/" + Digits(1) + "," + RoomTip(1, "t2052")));
  EXPECT_EQ(Bars().size(), 10u);
  EXPECT_EQ(Bars().front(), "1、room1");

  TwoFingers(D::Left);
  EXPECT_EQ(Panel()->ListIndex(), 10);
  EXPECT_EQ(Said(), Lines{S("t3367 " + Digits(2) + ";" + RoomTip(11, People(7)))});
  EXPECT_EQ(Bars().size(), 10u);
  EXPECT_EQ(Bars().front(), "11、room11");
  Steps(2);
  EXPECT_EQ(Said(), (Lines{S(RoomTip(12, "t2052")), S(RoomTip(13, "t2052"))}));

  TwoFingers(D::Left);
  EXPECT_EQ(Panel()->ListIndex(), 20);
  EXPECT_EQ(Bars(), (Lines{"21、room21", "22、room22", "23、room23", "24、room24", "25、room25"}));
  Said();
  TwoFingers(D::Left);  // on the last page
  EXPECT_EQ(Said(), Lines{S("t61")});
  EXPECT_EQ(Panel()->ListIndex(), 20);

  // A swipe before the first bar of page 3 turns back to page 2 on its last bar.
  TwoFingers(D::Right);
  EXPECT_EQ(Panel()->ListIndex(), 10);
  Said();
  Swipe(D::Left);
  EXPECT_EQ(Panel()->ListIndex(), 9);
  EXPECT_EQ(Said(), Lines{S("t3367 " + Digits(1) + ";" + RoomTip(10, "t2052"))});
  TwoFingers(D::Right);  // on the first page
  EXPECT_EQ(Said(), Lines{S("t60")});

  // The selected room is entered by its number over the whole list.
  TwoFingers(D::Left);
  Steps(3);
  DoubleTap();
  auto sent = testsupport::TakeSent<chat::msg::CEnterWorldChatRoom>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->roomNum, 14);
}

TEST_F(ChatPanelStages, EightWorldRoomsAreOnePage) {
  Tables(8);
  ToWorldRooms();
  EXPECT_EQ(Said().back(),
            S("t2018,t3374 " + Digits(1) + "/" + Digits(1) + "," + RoomTip(1, "t2052")));
  EXPECT_EQ(Bars().size(), 8u);
  TwoFingers(D::Left);
  EXPECT_EQ(Said(), Lines{S("t61")});
}

TEST_F(ChatPanelStages, TheTwoFactionRoomsAreSpokenWithTheirPeople) {
  ToFactionRooms({{1, 3}});
  EXPECT_EQ(Said().back(), S("t2019,t2045,t2051 " + N(3)));
  EXPECT_EQ(Bars(), (Lines{"t2045", "t2046"}));
  Steps(1);  // room 2 is missing from the counts
  EXPECT_EQ(Said(), Lines{S("t2046,t2052")});
  DoubleTap();
  auto sent = testsupport::TakeSent<chat::msg::CEnterFactionChatRoom>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->roomNum, 2);
}

TEST_F(ChatPanelStages, AFactionRoomBeyondTheTablesRoomCountCannotBeSelected) {
  cfg::ChatCfg limits = *cfg::ChatCfg::First();
  limits.factionRoomNum = 1;
  cfg::ChatCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChatCfg>{limits}));
  ToFactionRooms();
  Steps(1);
  EXPECT_EQ(Panel()->ListIndex(), 0);
  DoubleTap();
  auto sent = testsupport::TakeSent<chat::msg::CEnterFactionChatRoom>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->roomNum, 1);
}

TEST_F(ChatPanelStages, OnlyASuccessfulEntryOpensTheRoomPanel) {
  struct Case {
    bool factionRoom;
    int result;
    const char* said;  // nullptr: the room panel opens
  };
  for (const Case& c :
       {Case{false, Result::Success, nullptr}, Case{false, Result::RoomFull, "t2033"},
        Case{false, 1, "t2055"}, Case{true, Result::Success, nullptr},
        Case{true, Result::RoomFull, "t2033"}, Case{true, 8, "t2055"}}) {
    SCOPED_TRACE(std::string(c.factionRoom ? "faction " : "world ") + std::to_string(c.result));
    if (c.factionRoom)
      ToFactionRooms();
    else
      ToWorldRooms();
    Said();
    DoubleTap();
    if (c.factionRoom)
      EnteredFaction(c.result, 1);
    else
      EnteredWorld(c.result, 1);
    if (c.said == nullptr) {
      EXPECT_TRUE(RoomShown());
      EXPECT_FALSE(PanelShown());
      EXPECT_EQ(Mgr().chatType, c.factionRoom ? 2 : 1);
      Views().HideView<social::ChatRoomPanel>();
      Pump();
      // Back from the room: the first stage anew.
      EXPECT_TRUE(PanelShown());
      EXPECT_EQ(Panel()->CurrentStage(), Stage::chatType);
      Mgr().Reset();
      social::ChatManagerInit();
    } else {
      EXPECT_FALSE(RoomShown());
      EXPECT_EQ(Said(), Lines{S(c.said)});
      EXPECT_EQ(Panel()->CurrentStage(),
                c.factionRoom ? Stage::factionRoomList : Stage::worldRoomList);
      EXPECT_EQ(Mgr().chatType, 0);
    }
    Views().HideView<P>();
    Pump();
  }
}

TEST_F(ChatPanelStages, ARoomTheManagerRefusesIsSpokenAsAFailedEntry) {
  // The table lists three rooms, the limits allow two.
  cfg::ChatCfg limits = *cfg::ChatCfg::First();
  limits.worldRoomNum = 2;
  cfg::ChatCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChatCfg>{limits}));
  Mgr().Reset();
  social::ChatManagerInit();
  ToWorldRooms();
  Steps(2);
  Said();
  testsupport::TakeErrors(*log);
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), Lines{S("t2055")});
  EXPECT_EQ(testsupport::TakeErrors(*log), Lines{"[ChatManager.enterWorldRoom]  no room num 3"});
  EXPECT_EQ(Panel()->CurrentStage(), Stage::worldRoomList);
}

TEST_F(ChatPanelStages, AChannelIsEnteredAndItsPanelShownWhenTheServerAnswers) {
  struct Case {
    int steps;
    int chatType;
  };
  for (const Case& c :
       {Case{0, cfg::ChatType::FriendChannel}, Case{1, cfg::ChatType::TeamChannel}}) {
    SCOPED_TRACE(c.chatType);
    ShowPanel();
    Said();
    Steps(1);
    DoubleTap();
    EXPECT_EQ(Panel()->CurrentStage(), Stage::chatChannelType);
    EXPECT_EQ(Said(), (Lines{S("t2017"), S("t2017,t2021")}));
    Steps(c.steps);
    DoubleTap();
    auto sent = testsupport::TakeSent<chat::msg::CEnterChatChannel>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->chatType, c.chatType);
    EXPECT_TRUE(PanelShown());
    uitest::Hooks::Reset();
    testsupport::Deliver<chat::msg::SEnterChatChannel>(
        [&](chat::msg::SEnterChatChannel& m) { m.chatType = c.chatType; });
    Pump();
    EXPECT_TRUE(Views().IsShow<FakeChannelPanel>());
    ASSERT_FALSE(uitest::Hooks::events.empty());
    EXPECT_EQ(uitest::Hooks::events.back().rfind("ChatChannelPanel.show(ChatPanel", 0), 0u)
        << uitest::Hooks::events.back();
    Views().HideView<FakeChannelPanel>();
    Pump();
    EXPECT_TRUE(PanelShown());
    Views().HideView<P>();
    Pump();
  }
}

TEST_F(ChatPanelStages, TheEntryKeptFromTheLastUseIsHeldToTheFirstStagesEntries) {
  // Only the channels are open: the first stage has one entry, the channels two.
  world->closed = {P::kFunctionFaction, P::kFunctionWorldChannel};
  ShowPanel();
  DoubleTap();
  Steps(1);  // the team channel, entry 1
  DoubleTap();
  testsupport::Deliver<chat::msg::SEnterChatChannel>(
      [](chat::msg::SEnterChatChannel& m) { m.chatType = cfg::ChatType::TeamChannel; });
  Pump();
  ASSERT_TRUE(Views().IsShow<FakeChannelPanel>());
  Said();
  Views().HideView<FakeChannelPanel>();
  Pump();
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Panel()->MenuIndex(), 0);
  EXPECT_EQ(Said(), Lines{S("t138,t2017")});
  // Kept where it is still an entry.
  world->closed = {};
  Views().Destroy(ui::ViewTypeOf<P>());
  Pump();
  ShowPanel();
  Steps(1);
  Views().HideView<P>();
  Pump();
  Said();
  ShowPanel();
  EXPECT_EQ(Said(), Lines{S("t138,t2017")});
}

TEST_F(ChatPanelStages, ASwipeUpGoesBackAStageAndHidesFromTheFirst) {
  ToWorldRooms();
  Said();
  Swipe(D::Up, 0.6f);  // slower than TOUCH_MIN_TIME: ignored
  EXPECT_EQ(Panel()->CurrentStage(), Stage::worldRoomList);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::chatRoomType);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::chatType);
  // The introduction only when a double tap asked for it.
  EXPECT_EQ(Said(), (Lines{S("t2018"), S("t2016")}));
  Swipe(D::Up);
  EXPECT_FALSE(PanelShown());
}

TEST_F(ChatPanelStages, ASwipeDownClosesEveryPanel) {
  ToWorldRooms();
  Said();
  Swipe(D::Down);
  FinishSpeech();
  Pump();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Said(), Lines{S("t73")});
}

TEST_F(ChatPanelStages, TheRoleStandsStillWhileThePanelShows) {
  ShowPanel();
  EXPECT_EQ(world->control, std::vector<bool>{false});
  Views().HideView<P>();
  Pump();
  EXPECT_EQ(world->control, (std::vector<bool>{false, true}));
}

TEST_F(ChatPanelStages, ThePromptRepeatsWithItsIntroductionAfterQuietButNotDuringAGuide) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
  ToWorldRooms();
  Steps(1);
  FinishSpeech();
  Said();
  QuietAfterTip(*Panel(), 3.5);
  EXPECT_EQ(Said(),
            Lines{S("t2018,t3374 " + Digits(1) + "/" + Digits(1) + "," + RoomTip(2, "t2052"))});
  FinishSpeech();
  world->guiding = true;
  QuietAfterTip(*Panel(), 3.5);
  EXPECT_TRUE(Said().empty());
}

}  // namespace

}  // namespace chat_panel_test
