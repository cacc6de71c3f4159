// The chat channel panel: the show line by channel, the clip list's pages of 8 and its page
// turns, the clip's age in its prompt, the actions a clip offers by who spoke it and who is in a
// team, what each action sends or says, the answers to the friend request and the team
// application, a new clip and a black-listing while the list or the grid shows, the swipes that
// leave the channel, and the record button's clips posted to the channel.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/VoiceEvent.h"
#include "common/TableWriter.h"
#include "config/SocialTables.h"
#include "engine/ui/UIEventListener.h"
#include "features/social/chat/ChatChannelPanel.h"
#include "features/social/chat/ChatEvents.h"
#include "features/social/chat/ChatManager.h"
#include "features/social/chat/ChatMsg.h"
#include "features/social/friends/FriendPanelVoiceTestEnv.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/TouchList.h"

namespace chat_channel_panel_test {

namespace {

using namespace friendvoicetest;
using CP = social::ChatChannelPanel;
using Op = CP::OperationType;
using chat::msg::ChannelChat;
using social::ChatManager;
using testsupport::Deliver;

constexpr int kTeamChannel = 3;
constexpr int kFriendChannel = 4;
constexpr int kChannelCd = 5;

// A clip of role `roleId` named "r<id>", its speaker in team `teamId` (0: none).
ChannelChat Clip(std::int64_t roleId, std::int64_t teamId = 0, const std::string& url = "") {
  ChannelChat c;
  c.roleId = roleId;
  c.name = "r" + std::to_string(roleId);
  c.namePinyin = c.name + "-py";
  c.teamId = teamId;
  c.url = url.empty() ? "voice-" + std::to_string(roleId) : url;
  return c;
}

class ChatChannelPanelTest : public FriendVoiceTest {
 protected:
  void SetUp() override {
    FriendVoiceTest::SetUp();
    ui::ViewRegistry views;
    social::RegisterChatViews(views);
    ui::detail::UseViewClass(ui::ViewTypeOf<CP>());
    const std::filesystem::path layouts =
        std::filesystem::path(__FILE__).parent_path() / "../../../../data/sample/layouts";
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(layouts / "ChatChannelPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::ChatCfg limits;
    limits.id = 1;
    limits.worldRoomNum = 5;
    limits.factionRoomNum = 2;
    limits.chatChannelMaxMessage = 50;
    cfg::ChatCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChatCfg>{limits}));
    cfg::ChatCDCfg cd;
    cd.id = 1;
    cd.worldRoom = 10;
    cd.factionRoom = 10;
    cd.channel = kChannelCd;
    cfg::ChatCDCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChatCDCfg>{cd}));
    SetStrings(Texts());
    ChatManager::Instance().Reset();
    social::ChatManagerInit();
    OnlineMgr::Reset();
  }

  void TearDown() override {
    ChatManager::Instance().Reset();
    social::ChatEvents::Reset();
    FriendVoiceTest::TearDown();
  }

  static std::vector<std::pair<int, std::string>> Texts() {
    auto texts = FriendPanelTest::Texts();
    texts.insert(texts.end(), {{CP::ENTER_CHAT, "enter {0}"},
                               {CP::TEAM_CHANNEL, "team channel"},
                               {CP::FRIEND_CHANNEL, "friend channel"},
                               {CP::NEW_MESSAGE, " posted"},
                               {CP::CHAT_INFO, "{0}, {1} min ago"},
                               {CP::CHAT_INFO_NEW, "{0}, just now"},
                               {CP::LISTEN, "listen"},
                               {CP::ADDFRIEND, "add friend"},
                               {CP::ROLEINFO, "role"},
                               {CP::INVITETEAM, "invite"},
                               {CP::ADDBLACK, "block"},
                               {CP::APPLAYTEAM, "join team"},
                               {CP::HAS_MASKED, "blocked"},
                               {CP::TTS_TEAM_EXIST, "no such team"},
                               {CP::TEAM_FULL, "my team full"},
                               {ChatManager::kTooSoonText, "too soon"}});
    return texts;
  }

  // --- The server's chat messages ------------------------------------------------------------
  static void Enter(int chatType) {
    Deliver<chat::msg::SEnterChatChannel>(
        [&](chat::msg::SEnterChatChannel& m) { m.chatType = chatType; });
  }
  static void Post(int chatType, const ChannelChat& c) {
    Deliver<chat::msg::SReciveChannelChat>([&](chat::msg::SReciveChannelChat& m) {
      m.chatType = chatType;
      m.chat = c;
    });
  }
  // `n` clips of roles 1000, 1001, ... to the channel.
  static void Posts(int chatType, int n) {
    for (int i = 0; i < n; ++i) Post(chatType, Clip(1000 + i));
  }
  static void Blocked(std::int64_t roleId) {
    Deliver<friend_::msg::SAddBlack>([&](friend_::msg::SAddBlack& m) {
      m.blackRole = Player(roleId, "r" + std::to_string(roleId));
    });
  }
  static void ApplyAnswer(int result) {
    Deliver<team::msg::SApplyTeam>([&](team::msg::SApplyTeam& m) {
      m.teamId = 7;
      m.result = result;
    });
  }

  // --- The panel -------------------------------------------------------------------------------
  // Shows the panel afresh; what was kept of the requests is forgotten unless `keepSession`.
  void ShowChannel(bool keepSession = false) {
    if (Shown()) {
      Channel()->Hide();
      Pump();
    }
    ViewManager::GetInstance().ShowView(CP::kName, -1, {});
    Pump();
    if (!keepSession) OnlineMgr::Reset();
  }
  CP* Channel() { return ViewManager::GetInstance().GetView<CP>(); }
  bool Shown() { return Channel() != nullptr && Channel()->IsShow(); }
  ui::TouchList* List() {
    engine::SceneObject* o = Channel()->Owner().Find("m_list");
    return o != nullptr ? o->GetComponent<ui::TouchList>() : nullptr;
  }
  // The bar on the page `bar` steps right of the first, then a double tap: its actions.
  void OpenActions(int bar) {
    Steps(bar);
    DoubleTap();
    ASSERT_EQ(Channel()->CurrentStage(), CP::Stage::Operation);
  }
  // From the grid's first entry to the entry of `op`, then a double tap.
  void DoAction(Op op) {
    const auto& ops = Channel()->OperationList();
    const auto it = std::find(ops.begin(), ops.end(), op);
    ASSERT_NE(it, ops.end());
    Steps(static_cast<int>(it - ops.begin()));
    Said();
    DoubleTap();
  }
};

TEST_F(ChatChannelPanelTest, TheShowNamesTheChannelAndStartsOnTheClipList) {
  Posts(kFriendChannel, 3);
  struct Case {
    int chatType;
    std::string line;
    int bars;
  };
  for (const Case& c : std::vector<Case>{{kTeamChannel, "enter team channel", 0},
                                         {kFriendChannel, "enter friend channel", 3},
                                         {0, "enter", 0}}) {
    SCOPED_TRACE(c.chatType);
    ChatManager::Instance().chatType = c.chatType;
    ShowChannel();
    EXPECT_EQ(Said(), Lines{S(c.line)});
    EXPECT_EQ(Channel()->CurrentStage(), CP::Stage::ChatList);
    EXPECT_TRUE(Channel()->ListShown());
    EXPECT_TRUE(Channel()->RecordAreaShown());
    EXPECT_FALSE(Channel()->GridShown());
    EXPECT_EQ(List()->mCount, c.bars);
    EXPECT_EQ((*role)->control.back(), false);
  }
  // Outside a channel there is nothing to choose.
  DoubleTap();
  EXPECT_EQ(Channel()->CurrentStage(), CP::Stage::ChatList);
  EXPECT_TRUE(Said().empty());
  Channel()->Hide();
  Pump();
  EXPECT_EQ((*role)->control.back(), true);
  EXPECT_FALSE(Channel()->Joined());
}

TEST_F(ChatChannelPanelTest, SeventeenClipsArePagesOfEightEightAndOne) {
  Enter(kFriendChannel);
  Posts(kFriendChannel, 17);
  ShowChannel();
  Said();
  EXPECT_EQ(List()->mCount, 8);
  TwoFingers(D::Right);
  EXPECT_EQ(Said(), Lines{S("first page")});
  TwoFingers(D::Left);
  EXPECT_EQ(Channel()->PageIndex(), 1);
  EXPECT_EQ(List()->mCount, 8);
  EXPECT_EQ(Said(), Lines{S("r1008, just now")});
  Steps(3);
  EXPECT_EQ(Channel()->ListIndex(), 3);
  Said();
  TwoFingers(D::Left);
  EXPECT_EQ(Channel()->PageIndex(), 2);
  EXPECT_EQ(Channel()->ListIndex(), 0);
  EXPECT_EQ(List()->mCount, 1);
  EXPECT_EQ(Said(), Lines{S("r1016, just now")});
  TwoFingers(D::Left);
  EXPECT_EQ(Said(), Lines{S("last page")});
  EXPECT_EQ(Channel()->PageIndex(), 2);
  TwoFingers(D::Right);
  EXPECT_EQ(Channel()->PageIndex(), 1);
  EXPECT_EQ(Said(), Lines{S("r1008, just now")});
}

TEST_F(ChatChannelPanelTest, AClipIsSpokenWithItsAgeInWholeMinutes) {
  struct Case {
    double age;
    std::string line;
  };
  const std::vector<Case> cases = {{30, "r1000, just now"},
                                   {59.9, "r1000, just now"},
                                   {60, "r1000, " + N(1) + " min ago"},
                                   {150, "r1000, " + N(2) + " min ago"},
                                   {3600, "r1000, " + N(60) + " min ago"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    ChatManager::Instance().ClearRoleState();
    Clock().SetReal(1000);
    Enter(kTeamChannel);
    Posts(kTeamChannel, 2);
    Clock().SetReal(1000 + c.age);
    ShowChannel();
    Said();
    Steps(1);
    Swipe(D::Left);
    const Lines said = Said();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), S(c.line));
  }
}

TEST_F(ChatChannelPanelTest, TheActionsOfAClipFollowTheSpeakerAndTheTeams) {
  constexpr std::int64_t kFriend = 300;
  HaveFriends({Player(kFriend, "Pal")});
  Enter(kFriendChannel);
  Post(kFriendChannel, Clip(kMe, 9));   // the player's own
  Post(kFriendChannel, Clip(200));      // a stranger without a team
  Post(kFriendChannel, Clip(kFriend));  // a friend without a team
  Post(kFriendChannel, Clip(201, 7));   // a stranger in a team
  struct Case {
    int bar;
    bool inTeam;
    std::vector<Op> ops;
    std::vector<int> texts;
  };
  const std::vector<Case> cases = {
      {0, false, {Op::listen}, {CP::LISTEN}},
      {1,
       false,
       {Op::listen, Op::addfriend, Op::showinfo, Op::addblack},
       {CP::LISTEN, CP::ADDFRIEND, CP::ROLEINFO, CP::ADDBLACK}},
      {2,
       false,
       {Op::listen, Op::showinfo, Op::addblack},
       {CP::LISTEN, CP::ROLEINFO, CP::ADDBLACK}},
      {3,
       false,
       {Op::listen, Op::addfriend, Op::showinfo, Op::addblack, Op::applayteam},
       {CP::LISTEN, CP::ADDFRIEND, CP::ROLEINFO, CP::ADDBLACK, CP::APPLAYTEAM}},
      {1,
       true,
       {Op::listen, Op::addfriend, Op::showinfo, Op::addblack, Op::inviteteam},
       {CP::LISTEN, CP::ADDFRIEND, CP::ROLEINFO, CP::ADDBLACK, CP::INVITETEAM}},
      {2,
       true,
       {Op::listen, Op::showinfo, Op::addblack, Op::inviteteam},
       {CP::LISTEN, CP::ROLEINFO, CP::ADDBLACK, CP::INVITETEAM}},
      {3,
       true,
       {Op::listen, Op::addfriend, Op::showinfo, Op::addblack},
       {CP::LISTEN, CP::ADDFRIEND, CP::ROLEINFO, CP::ADDBLACK}},
  };
  ShowChannel();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bar " << c.bar << (c.inTeam ? " in a team" : ""));
    if (c.inTeam && TeamMgr::Instance().GetTeamInfo() == nullptr) HaveTeam({});
    Steps(c.bar);
    Said();
    DoubleTap();
    ASSERT_EQ(Channel()->CurrentStage(), CP::Stage::Operation);
    // One grid after another on the same panel: the entries and the actions stay parallel.
    EXPECT_EQ(Channel()->OperationList(), c.ops);
    EXPECT_EQ(Channel()->MenuList(), c.texts);
    EXPECT_TRUE(Channel()->GridShown());
    EXPECT_FALSE(Channel()->ListShown());
    EXPECT_FALSE(Channel()->RecordAreaShown());
    EXPECT_EQ(Said(), Lines{S("listen")});
    Swipe(D::Up);
    ASSERT_EQ(Channel()->CurrentStage(), CP::Stage::ChatList);
    // Back on the list at the same bar; to the first bar for the next case.
    EXPECT_EQ(Channel()->ListIndex(), c.bar);
    for (int i = 0; i < c.bar; ++i) Swipe(D::Left);
  }
}

TEST_F(ChatChannelPanelTest, EachActionSendsItsRequestOrSpeaks) {
  Enter(kTeamChannel);
  Post(kTeamChannel, Clip(200, 0, "voice-abc"));
  Post(kTeamChannel, Clip(201, 7));
  Post(kTeamChannel, Clip(202, 0, "../../secret"));
  ShowChannel();

  // Listening stops the speech and plays the clip's file id.
  OpenActions(0);
  DoAction(Op::listen);
  Pump(2);
  EXPECT_EQ(kit->Args("DownloadRecordedFile"), Lines{"voice-abc"});

  Swipe(D::Up);
  OpenActions(0);
  DoAction(Op::addfriend);
  auto invite = testsupport::TakeSent<friend_::msg::CInviteFriend>();
  ASSERT_TRUE(invite);
  EXPECT_EQ(invite->friendRoleId, 200);
  EXPECT_EQ(Channel()->CurrentStage(), CP::Stage::Operation);

  Swipe(D::Up);
  OpenActions(0);
  DoAction(Op::showinfo);
  Pump(2);
  auto* combat = ViewManager::GetInstance().GetView<FakeCombatPanel>();
  ASSERT_NE(combat, nullptr);
  const auto* param = std::any_cast<OtherRoleCombatParam>(&combat->param);
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->type, OtherRoleCombatParam::Role);
  EXPECT_EQ(param->roleId, 200);
  combat->Hide();
  Pump(2);
  ASSERT_TRUE(Shown());

  OpenActions(1);
  DoAction(Op::applayteam);
  auto apply = testsupport::TakeSent<team::msg::CApplyTeam>();
  ASSERT_TRUE(apply);
  EXPECT_EQ(apply->teamId, 7);

  Swipe(D::Up);  // back on bar 1
  OpenActions(0);
  DoAction(Op::addblack);
  auto black = testsupport::TakeSent<friend_::msg::CAddBlack>();
  ASSERT_TRUE(black);
  EXPECT_EQ(black->blackRoleId, 201);

  // An address that is not the voice service's fetches nothing.
  Swipe(D::Up);
  OpenActions(1);
  kit->calls.clear();
  DoAction(Op::listen);
  Pump(2);
  EXPECT_TRUE(kit->Args("DownloadRecordedFile").empty());
  Errors();
}

TEST_F(ChatChannelPanelTest, AnInvitationGoesFromATeamWithRoom) {
  Enter(kTeamChannel);
  Post(kTeamChannel, Clip(200));
  HaveTeam({});
  ShowChannel();
  OpenActions(0);
  DoAction(Op::inviteteam);
  auto invite = testsupport::TakeSent<team::msg::CInviteToTeam>();
  ASSERT_TRUE(invite);
  EXPECT_EQ(invite->inviteRoleId, 200);
  EXPECT_TRUE(Said().empty());
}

TEST_F(ChatChannelPanelTest, AnActionThatCannotGoIsSaidAndSendsNothing) {
  constexpr std::int64_t kSpeaker = 200;
  struct Case {
    const char* what;
    std::int64_t speakerTeam;
    bool inTeam;
    std::function<void()> afterOpening;
    Op op;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"friend list full", 0, false,
       [] { HaveFriends(Players(cfg::Consts::MAX_FRIEND_NUM, 5000)); }, Op::addfriend,
       "my list full"},
      {"a friend since the grid opened", 0, false, [] { HaveFriends({Player(kSpeaker, "r")}); },
       Op::addfriend, "not sent"},
      {"in a team since the grid opened", 7, false, [] { HaveTeam({}); }, Op::applayteam,
       "not sent"},
      {"the team gone since the grid opened", 0, true,
       [] { TeamMgr::Instance().mTeamInfo.reset(); }, Op::inviteteam, "not sent"},
      {"the team full", 0, true,
       [] {
         HaveTeam({301, 302});
       },
       Op::inviteteam, "my team full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChatManager::Instance().ClearRoleState();
    TeamMgr::Instance().Reset();
    social::TeamMgrInit();
    HaveFriends({});
    if (c.inTeam) HaveTeam({});
    Enter(kTeamChannel);
    Post(kTeamChannel, Clip(kSpeaker, c.speakerTeam));
    ShowChannel();
    OpenActions(0);
    c.afterOpening();
    Pump(1);
    DoAction(c.op);
    EXPECT_EQ(Said(), Lines{S(c.line)});
    EXPECT_TRUE(testsupport::NothingSent());
    EXPECT_EQ(Channel()->CurrentStage(), CP::Stage::Operation);
    Errors();
  }
}

TEST_F(ChatChannelPanelTest, TheAnswersAreSpoken) {
  ShowChannel();
  struct Case {
    int result;
    std::string line;
  };
  for (const Case& c : std::vector<Case>{{0, "applied"},
                                         {1, "my list full"},
                                         {2, "their list full"},
                                         {3, "already friends"},
                                         {4, "their applications full"},
                                         {9, ""}}) {
    SCOPED_TRACE(c.result);
    Said();
    InviteAnswer(200, c.result);
    EXPECT_EQ(Said(), c.line.empty() ? Lines{} : Lines{S(c.line)});
  }
  for (const Case& c :
       std::vector<Case>{{0, "team asked"}, {1, "his team full"}, {2, "no such team"}, {5, ""}}) {
    SCOPED_TRACE(c.result);
    ApplyAnswer(c.result);
    EXPECT_EQ(Said(), c.line.empty() ? Lines{} : Lines{S(c.line)});
  }
  // An application through a role is answered on the same list: not this panel's.
  Deliver<team::msg::SApplyTeamFromRole>([](team::msg::SApplyTeamFromRole& m) { m.result = 0; });
  EXPECT_TRUE(Said().empty());
}

TEST_F(ChatChannelPanelTest, ANewClipIsAnnouncedAndTheListRefilledInPlace) {
  Enter(kFriendChannel);
  Posts(kFriendChannel, 10);
  ShowChannel();
  TwoFingers(D::Left);
  Steps(1);
  Said();
  ChannelChat marked = Clip(2000);
  marked.name = "#12#Bad";
  Post(kFriendChannel, marked);
  EXPECT_EQ(Said(), Lines{S("＃12＃Bad posted")});
  EXPECT_EQ(Channel()->PageIndex(), 1);
  EXPECT_EQ(Channel()->ListIndex(), 1);
  EXPECT_EQ(List()->mCount, 3);
  // A clip of the other channel is not this one's.
  Post(kTeamChannel, Clip(2001));
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(List()->mCount, 3);
  // Its name is spoken neutralised on the list too.
  Steps(1);
  EXPECT_EQ(Said(), Lines{S("＃12＃Bad, just now")});
}

TEST_F(ChatChannelPanelTest, TheGridActsOnTheClipItWasOpenedFor) {
  // A full channel list loses its oldest clip to each new one, moving every clip up a place.
  Enter(kFriendChannel);
  Posts(kFriendChannel, static_cast<int>(ChatManager::kMaxHeld));
  ShowChannel();
  OpenActions(0);  // role 1000
  Steps(1);
  Said();
  Post(kFriendChannel, Clip(9000));
  EXPECT_EQ(Said(), Lines{S("r9000 posted")});
  ASSERT_EQ(ChatManager::Instance().friendChannelList().front().roleId, 1001);
  // The grid is built anew from its first entry, still for the speaker it was opened for.
  EXPECT_EQ(Channel()->MenuIndex(), 0);
  DoAction(Op::addblack);
  auto black = testsupport::TakeSent<friend_::msg::CAddBlack>();
  ASSERT_TRUE(black);
  EXPECT_EQ(black->blackRoleId, 1000);
  Errors();
}

TEST_F(ChatChannelPanelTest, BlackListingASpeakerSpeaksAndReturnsToTheListWithoutHisClips) {
  Enter(kTeamChannel);
  for (int i = 0; i < 10; ++i) Post(kTeamChannel, Clip(i < 8 ? 1000 + i : 1500));
  ShowChannel();
  TwoFingers(D::Left);
  Steps(1);
  OpenActions(0);
  ASSERT_EQ(Channel()->PageIndex(), 1);
  DoAction(Op::addblack);
  ASSERT_TRUE(testsupport::TakeSent<friend_::msg::CAddBlack>());
  Blocked(1500);
  EXPECT_EQ(Said(), Lines{S("blocked")});
  EXPECT_EQ(Channel()->CurrentStage(), CP::Stage::ChatList);
  EXPECT_TRUE(Channel()->ListShown());
  EXPECT_TRUE(Channel()->RecordAreaShown());
  // Page 2 is gone: the last page and its bar at the same place.
  EXPECT_EQ(Channel()->PageIndex(), 0);
  EXPECT_EQ(List()->mCount, 8);
  for (const ChannelChat& c : ChatManager::Instance().teamChannelList()) EXPECT_NE(c.roleId, 1500);
  // The bar kept stands on a clip that exists: its prompt and its actions work.
  Swipe(D::Left);
  Swipe(D::Right);
  EXPECT_EQ(Said().back(), S("r1001, just now"));
}

TEST_F(ChatChannelPanelTest, ABarBeyondAShorterPageIsPulledBackToItsLast) {
  Enter(kTeamChannel);
  for (int i = 0; i < 5; ++i) Post(kTeamChannel, Clip(i < 3 ? 1000 + i : 1500));
  ShowChannel();
  Steps(4);
  ASSERT_EQ(Channel()->ListIndex(), 4);
  Blocked(1500);
  EXPECT_EQ(Channel()->ListIndex(), 2);
  Said();
  DoubleTap();
  ASSERT_EQ(Channel()->CurrentStage(), CP::Stage::Operation);
  DoAction(Op::addblack);
  auto black = testsupport::TakeSent<friend_::msg::CAddBlack>();
  ASSERT_TRUE(black);
  EXPECT_EQ(black->blackRoleId, 1002);
}

TEST_F(ChatChannelPanelTest, SwipesGoBackOrLeaveTheChannel) {
  Enter(kTeamChannel);
  Posts(kTeamChannel, 2);
  ShowChannel();
  OpenActions(1);
  Said();
  Swipe(D::Up);
  EXPECT_EQ(Channel()->CurrentStage(), CP::Stage::ChatList);
  EXPECT_EQ(Said(), Lines{S("r1001, just now")});
  EXPECT_TRUE(testsupport::NothingSent());
  // Up from the list: hidden, and the channel left.
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(testsupport::TakeSent<chat::msg::CQuitChat>());
  // A long swipe counts too.
  ShowChannel();
  Said();
  Swipe(D::Down, 5.0f);
  EXPECT_EQ(Said(), Lines{S("closed all")});
  FinishSpeech();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(testsupport::TakeSent<chat::msg::CQuitChat>());
  // Hidden, the panel hears nothing of the channel.
  Post(kTeamChannel, Clip(3000));
  Blocked(3000);
  EXPECT_TRUE(Said().empty());
}

TEST_F(ChatChannelPanelTest, AfterQuietTheSelectedClipIsSpokenAgainWithItsAgeNow) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 4000;
  Enter(kTeamChannel);
  ShowChannel();
  // Nothing to prompt on an empty list: nothing repeats.
  Said();
  QuietAfterTip(*Channel(), 5);
  EXPECT_TRUE(Said().empty());
  Post(kTeamChannel, Clip(1000));
  Said();
  QuietAfterTip(*Channel(), 125);
  EXPECT_EQ(Said(), Lines{S("r1000, " + N(2) + " min ago")});
  // And on the grid, its selected action.
  DoubleTap();
  Said();
  QuietAfterTip(*Channel(), 5);
  EXPECT_EQ(Said(), Lines{S("listen")});
}

// The posts as the server receives them (a post awaits no reply, so only a session carries it).
class ChatChannelPostTest : public ChatChannelPanelTest {
 protected:
  void SetUp() override {
    ChatChannelPanelTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // The urls of the channel posts the server received, up to a fence request.
  Lines Posted() {
    friend_::msg::CSearchFriendId fence;
    fence.roleId = -1;
    Lines out;
    for (const testsupport::Frame& frame : testsupport::FramesBefore(server, fence)) {
      if (frame.type != chat::msg::CChannelChat::TYPE) continue;
      for (const char* url : {"voice-9", "voice-10", "voice-11", "voice-12"}) {
        chat::msg::CChannelChat post;
        post.url = url;
        if (testsupport::Body(post) == frame.body) out.push_back(url);
      }
    }
    return out;
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(ChatChannelPostTest, TheRecordButtonsClipsArePostedToTheChannel) {
  Enter(kFriendChannel);
  ShowChannel(true);
  ASSERT_NE(Channel()->Record(), nullptr);
  Channel()->Record()->OnUploadedFile.Raise("voice-9");
  // Within the channel's cool-down a press on the button says so once and records nothing,
  // and a post is dropped.
  Clock().SetReal(100 + kChannelCd - 1);
  Said();
  engine::SceneObject* button = Channel()->Owner().Find("m_chat/btn_chat");
  ASSERT_NE(button, nullptr);
  engine::ui::UIEventListener::Get(*button).Press(true);
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("too soon")});
  EXPECT_FALSE(Channel()->Record()->isRecording());
  engine::ui::UIEventListener::Get(*button).Press(false);
  Channel()->Record()->OnUploadedFile.Raise("voice-10");
  EXPECT_EQ(Posted(), Lines{"voice-9"});
  // An upload no control of this panel asked for is not posted, nor one after the hide.
  Clock().SetReal(100 + kChannelCd);
  VoiceEvent::OnUpload.Raise("voice-11");
  Channel()->Hide();
  Pump();
  Channel()->Record()->OnUploadedFile.Raise("voice-12");
  EXPECT_EQ(Posted(), Lines{});
}

}  // namespace

}  // namespace chat_channel_panel_test
