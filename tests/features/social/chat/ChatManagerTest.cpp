// The chat manager: every request's checks in order with the line logged or the request sent
// (room numbers at their bounds, the channel functions, the trimmed text measured in UTF-16
// units, the level, the faction id); the post cool-downs from the table on the start-up clock
// (the first post of each kind, both channels on one clock, the warning before recording); the
// faction and team text sends' codes, their interval and the text lists' cap; the channel
// posts' trimming by where the player listens; the room counts and the private conversations
// as snapshots (a repeated key logged, the later kept); the private messages kept per role,
// heard and removed, with the message hint; a black-listing removing a role's posts; the role's
// state cleared; and the chat's answers in the hub.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/SocialTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/social/SocialModule.h"
#include "features/social/chat/ChatEvents.h"
#include "features/social/chat/ChatManager.h"
#include "features/social/chat/ChatMsg.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/friends/FriendMsg.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "login/OnlineMgr.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "shell/ShellTestEnv.h"
#include "support/EventRecorder.h"
#include "support/FakeProvider.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace chat_manager_test {

namespace {

using namespace chat::msg;
using CE = social::ChatEvents;
using HT = HintController::HintType;
using Lines = std::vector<std::string>;
using Mgr = social::ChatManager;
using testsupport::Deliver;
using testsupport::Make;

// kFriend and kOtherFriend are put on the friend list during set-up, while kStranger is left off
// it, so tests can compare how the manager treats friends and others.
constexpr std::int64_t kMe = 1001;
constexpr std::int64_t kFriend = 11;
constexpr std::int64_t kOtherFriend = 12;
constexpr std::int64_t kStranger = 77;
// These limits go into the table rows loaded in SetUp. The tests step over them by one, so a
// request for world room 6 or faction room 4 has to be refused.
constexpr int kWorldRooms = 5;
constexpr int kFactionRooms = 3;
// Three different values, so a post measured against the wrong kind's cool-down gives a wrong
// answer in the step table further down.
constexpr int kWorldCd = 10, kFactionCd = 20, kChannelCd = 5;

// The player's role, the functions and the faction.
struct Others : hub::IRole, hub::IGuide, hub::IFaction {
  // One object answers for the role, the functions and the faction. The tests change its fields
  // between requests, and the manager is expected to see the new value at its next check.
  std::int64_t RoleId() override { return kMe; }
  std::string Name() override { return "Me"; }
  int Level() override { return level; }
  // A function counts as open unless a test has put it into closed, so an empty set opens
  // everything.
  bool IsFunctionOpen(int function) override { return closed.count(function) == 0; }
  int FactionId() override { return factionId; }
  // The default lies above all three level limits set in SetUp (20, 30 and 35), so level checks
  // pass until a test lowers it.
  int level = 40;
  std::set<int> closed;
  // A request treats -1 as having no faction, while 0 still counts as an id; the mute cases check
  // both.
  int factionId = 12;
};

// The url doubles as a label: the tests recognise a message in a list or an event by it. The text
// stays at its default.
Chat Msg(std::int64_t sender, std::int32_t time, const std::string& url) {
  Chat c;
  c.senderRoleId = sender;
  c.time = time;
  c.url = url;
  return c;
}

// The time is left unset because the manager stamps a post with the time of receipt.
ChannelChat Post(std::int64_t roleId, const std::string& url) {
  ChannelChat c;
  c.roleId = roleId;
  c.name = "n" + std::to_string(roleId);
  c.url = url;
  return c;
}

// Moves the player by the server's word, setting the kind and the room together: 1 is a world
// room, 2 a faction room, 3 the team channel, 4 the friend channel and 0 nowhere. None of the
// joined events fires for it, so tests can use it without disturbing the recorded lines.
void Where(int chatType, int room = 0) {
  Deliver<SChatInfo>([&](SChatInfo& m) {
    m.chatType = chatType;
    m.roomNum = room;
  });
}

// Delivers a message as if another role had just sent it, so it passes through the manager's real
// path for storing, sorting and raising the hint.
void Private(const Chat& c) {
  Deliver<SAddPrivateChat>([&](SAddPrivateChat& m) { m.privateChat = c; });
}

// The kind names the channel the post belongs to, which need not be the one the player listens to.
// That difference decides whether the list is trimmed.
void ChannelPost(int chatType, const ChannelChat& c) {
  Deliver<SReciveChannelChat>([&](SReciveChannelChat& m) {
    m.chatType = chatType;
    m.chat = c;
  });
}

// The urls of a list, in order.
template <class List>
std::string Urls(const List& list) {
  // Joins with commas, so one string comparison checks both the content and the order: two posts
  // t2 and t3 give "t2,t3".
  std::string out;
  for (const auto& c : list) out += (out.empty() ? "" : ",") + c.url;
  return out;
}

}  // namespace

// Fixture that runs the real chat and friend managers against faked neighbours. Server messages go
// in through Deliver, and results come out in four places: the recorded events, the log, the
// spoken lines and the request kept by OnlineMgr. Reading one of these usually empties it, so a
// test that skips a check must still drain it before the next one.
class ChatManagerTest : public ShellTest, public testsupport::EventRecorder {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    hints = HintController::Instance();
    others = std::make_shared<Others>();
    // The same object is registered under three interfaces. TearDown releases these registrations
    // before the shell environment goes down.
    role.emplace(testsupport::kUse, others);
    guide.emplace(testsupport::kUse, others);
    faction.emplace(testsupport::kUse, others);
    // The warnings are looked up by text id, so these strings are what Heard() later returns after
    // its "[speech]" prefix.
    SetStrings({{Mgr::kTooSoonText, "too soon"}, {Mgr::kNotInFactionText, "no faction"}});
    cfg::ChatCfg limits;
    limits.id = 1;
    limits.worldRoomNum = kWorldRooms;
    limits.factionRoomNum = kFactionRooms;
    // The length to which a channel is cut back while the player is not listening to it.
    limits.chatChannelMaxMessage = 2;
    // A second row with a much larger room count shows that the limits come from the first row: if
    // the last row were used, world room 6 would be accepted.
    cfg::ChatCfg later = limits;
    later.id = 2;
    later.worldRoomNum = 99;
    cfg::ChatCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChatCfg>{limits, later}));
    cfg::ChatCDCfg cd;
    cd.id = 1;
    cd.worldRoom = kWorldCd;
    cd.factionRoom = kFactionCd;
    cd.channel = kChannelCd;
    cfg::ChatCDCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChatCDCfg>{cd}));
    // Counted in UTF-16 units after trimming, not in bytes.
    cfg::Consts::CHAT_MAX_LENGTH = 4;
    // The three level limits differ, as do the two intervals below, so a check reading the wrong
    // constant fails its test.
    cfg::Consts::CHAT_PRIVATE_LEVEL_LIMIT = 20;
    cfg::Consts::CHAT_FACTION_LEVEL_LIMIT = 30;
    cfg::Consts::CHAT_TEAM_LEVEL_LIMIT = 35;
    cfg::Consts::CHAT_FACTION_INTERVAL_TIME_IN_SECONDS = 3;
    cfg::Consts::CHAT_TEAM_INTERVAL_TIME_IN_SECONDS = 4;
    // Caps the faction and team text lists, which are separate from the channel lists limited by
    // the table row above.
    cfg::Consts::CHAT_MAX_DISPLAY_NUM = 2;
    // The friend manager starts before the chat manager because the chat depends on its friend
    // list, and the black-listing test expects it to have handled SAddBlack already.
    social::InstallFriends();
    social::FriendManagerInit();
    // The tables and constants above are in place by now. A test that loads other rows afterwards
    // has to call M().Init() again for the manager to take them.
    social::ChatManagerInit();
    Friends({kFriend, kOtherFriend});
    OnlineMgr::Reset();
    Frame();

    // Each joined event becomes one recorded line, with its number in brackets where it has one: a
    // full world room gives "world(6)". Comparing the whole list therefore checks both which
    // events fired and their order.
    Join(CE::OnEnterWorldRoom, [this](int r) { Say("world", r); });
    Join(CE::OnEnterFactionRoom, [this](int r) { Say("faction", r); });
    Join(CE::OnEnterChatChannel, [this] { Say("channel"); });
    Join(CE::OnReceiveChannelChat, [this](const ChannelChat& c) { Say("post:" + c.url); });
    Join(CE::OnReceiveRoomChat, [this](const std::string& name, const std::string& url, int job) {
      Say("room:" + name + ":" + url, job);
    });
    Join(CE::OnGetChatRoomPeopleNum, [this] { Say("counts"); });
    Join(CE::OnMaskAdd, [this] { Say("mask"); });
    // The sender's id is added to the line, so a test can tell whose message was announced:
    // "private:b(11)" is kFriend's message b.
    Join(CE::OnPrivateChatChanged,
         [this](const hub::ISocial::PrivateChat& c) { Say("private:" + c.url, c.senderRoleId); });
    Join(CE::OnPrivateChatResult, [this](int r) { Say("privateResult", r); });
    Join(CE::OnRemoveFriendChat, [this](std::int64_t id) { Say("removed", id); });
    Join(CE::OnFactionCharResult, [this](int r) { Say("factionResult", r); });
    Join(CE::OnTeamCharResult, [this](int r) { Say("teamResult", r); });
    Join(CE::OnFactionChatChanged, [this] { Say("factionChat"); });
    Join(CE::OnTeamChatChanged, [this] { Say("teamChat"); });
    Join(CE::OnSendFactionRoomChat, [this](int r) { Say("roomPost", r); });
    Join(CE::OnChangeFactionChatBannedStage, [this](int r) { Say("mute", r); });
    // Puts the clock at zero and throws away what the set-up itself logged, spoke or raised, so a
    // test sees just its own results.
    At(0);
    log->Clear();
    Heard();
    events.clear();
  }

  void TearDown() override {
    // The listeners capture this fixture, so they leave before anything they use is released. The
    // providers then go in the reverse order of their creation.
    LeaveAll();
    faction.reset();
    guide.reset();
    role.reset();
    OnlineMgr::Reset();
    ShellTest::TearDown();
  }

  // Sends all ids in a single message, as the friend manager receives its list from the server.
  static void Friends(const std::vector<std::int64_t>& ids) {
    Deliver<friend_::msg::SFriends>([&](friend_::msg::SFriends& m) {
      for (std::int64_t id : ids) {
        friend_::msg::Friend f;
        f.roleId = id;
        m.friends.push_back(f);
      }
    });
  }

  // Taking the lines also removes them, so a bare Errors() call serves to discard what came
  // before.
  Lines Errors() { return testsupport::TakeErrors(*log); }
  Lines Warnings() { return testsupport::TakeWarnings(*log); }
  // What was spoken since the last call.
  Lines Heard() {
    Frame();
    return Take({"[speech]"});
  }
  // The class of the request kept since the last call ("" for none).
  static std::string SentClass() {
    // Reads the kept request and then resets it, so a second call without a new request gives "".
    auto kept = OnlineMgr::Ins().LastSendMsg();
    std::string out = kept ? kept->className() : "";
    OnlineMgr::Reset();
    return out;
  }

  static Mgr& M() { return Mgr::Instance(); }
  // Reads the hint's raw state, which the private message tests use to see whether it was raised
  // or frozen.
  bool MessageHint() const { return hints->HasSpecificHintRaw(HT::Message); }
  // Sets an absolute time and may also move it back, which the interval test does when its second
  // pass starts.
  static void At(double seconds) { engine::Clock::Fake()->SetReal(seconds); }

  HintController* hints = nullptr;
  std::shared_ptr<Others> others;
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, Others>> guide;
  std::optional<testsupport::FakeProvider<hub::IFaction, Others>> faction;
};

// --- Requests ----------------------------------------------------------------------------------

TEST_F(ChatManagerTest, EachRequestRunsItsChecksInOrderAndSendsOnlyWhenAllPass) {
  // A row with neither an error nor an expected message describes a silent refusal: the request
  // returns false, logs nothing and sends nothing.
  struct Case {
    const char* what;
    std::function<void()> before;
    std::function<bool()> request;
    std::string error;                       // the one line logged, "" for none
    std::shared_ptr<Net::Message> expected;  // what is sent, null for nothing
  };
  // Returns a function to run later as a row's preparation. The set is copied into it because the
  // outer call has ended by then, and running it replaces the closed functions instead of adding
  // to them.
  auto close = [this](std::set<int> functions) {
    return [this, functions] { others->closed = functions; };
  };
  auto none = [] {};
  const std::string longText =
      "\xe4\xbd\xa0\xe5\xa5\xbd\xe5\x90\x97\xe5\x95\x8a\xe5\x91\x80";                // 5 units
  // Four units but twelve bytes: with the limit at 4, a check that counted bytes would refuse this
  // text.
  const std::string fourUnits = "\xe4\xbd\xa0\xe5\xa5\xbd\xe5\x90\x97\xe5\x95\x8a";  // 12 bytes
  auto world = [](int n) {
    return Make<CEnterWorldChatRoom>([n](CEnterWorldChatRoom& m) { m.roomNum = n; });
  };
  // The room rows probe both ends of the range: 0, -1 and 6 are refused while 1 and 5 are sent.
  // The channel rows show that entering or posting needs just one of the two channel functions,
  // whereas a mask needs the friend channel itself.
  const std::vector<Case> cases = {
      {"world room, closed", close({Mgr::kFunctionWorldChannel}),
       [] { return M().enterWorldRoom(1); },
       "[ChatManager.enterWorldRoom]  function WorldChannel not open", nullptr},
      {"world room 0", none, [] { return M().enterWorldRoom(0); },
       "[ChatManager.enterWorldRoom]  no room num 0", nullptr},
      {"world room -1", none, [] { return M().enterWorldRoom(-1); },
       "[ChatManager.enterWorldRoom]  no room num -1", nullptr},
      {"world room past the last", none, [] { return M().enterWorldRoom(kWorldRooms + 1); },
       "[ChatManager.enterWorldRoom]  no room num 6", nullptr},
      {"world room 1", none, [] { return M().enterWorldRoom(1); }, "", world(1)},
      {"the last world room (of the first row)", none,
       [] { return M().enterWorldRoom(kWorldRooms); }, "", world(kWorldRooms)},
      {"faction room, closed", close({Mgr::kFunctionFaction}),
       [] { return M().enterFactionRoom(1); },
       "[ChatManager.enterFactionRoom]  function Faction not open", nullptr},
      {"faction room past the last", none, [] { return M().enterFactionRoom(kFactionRooms + 1); },
       "[ChatManager.enterFactionRoom]  no room num 4", nullptr},
      {"the last faction room", none, [] { return M().enterFactionRoom(kFactionRooms); }, "",
       Make<CEnterFactionChatRoom>([](CEnterFactionChatRoom& m) { m.roomNum = kFactionRooms; })},
      {"channel, both closed", close({Mgr::kFunctionFriendChannel, Mgr::kFunctionTeamChannel}),
       [] { return M().enterChatChannel(3); },
       "[ChatManager.enterChatChannel]  function FriendAndTeamChannel not open", nullptr},
      {"team channel with only the friend channel open", close({Mgr::kFunctionTeamChannel}),
       [] { return M().enterChatChannel(3); }, "",
       Make<CEnterChatChannel>([](CEnterChatChannel& m) { m.chatType = 3; })},
      {"a room kind is no channel", none, [] { return M().enterChatChannel(1); }, "", nullptr},
      {"friend channel", close({Mgr::kFunctionFriendChannel}),
       [] { return M().enterChatChannel(4); }, "",
       Make<CEnterChatChannel>([](CEnterChatChannel& m) { m.chatType = 4; })},
      {"quit", none, [] { return M().quit(); }, "", Make<CQuitChat>([](CQuitChat&) {})},
      {"mask, friend channel closed", close({Mgr::kFunctionFriendChannel}),
       [] { return M().addMask(5); },
       "[ChatManager.addMask]  function FriendAndTeamChannel not open", nullptr},
      {"mask", close({Mgr::kFunctionTeamChannel}), [] { return M().addMask(5); }, "",
       Make<friend_::msg::CAddBlack>([](friend_::msg::CAddBlack& m) { m.blackRoleId = 5; })},
      {"room post outside the rooms", none, [] { return M().chat2Room("c"); }, "", nullptr},
      {"faction room post, closed",
       [&] {
         // The trailing brackets run the function that close returns; without them nothing would
         // be closed.
         close({Mgr::kFunctionFaction})();
         // The place matters as well as the closed function, because chat2Room picks the function
         // to check from where the player is. Outside the rooms it refuses without logging.
         Where(2, 1);
       },
       [] { return M().chat2Room("c"); }, "[ChatManager.chat2Room]  function Faction not open",
       nullptr},
      {"world room post, closed",
       [&] {
         // The same preparation for a world room, where the check names WorldChannel instead of
         // Faction.
         close({Mgr::kFunctionWorldChannel})();
         Where(1, 1);
       },
       [] { return M().chat2Room("c"); }, "[ChatManager.chat2Room]  function WorldChannel not open",
       nullptr},
      {"channel post, closed", close({Mgr::kFunctionFriendChannel, Mgr::kFunctionTeamChannel}),
       [] { return M().chat2Channel("c"); },
       "[ChatManager.chat2Channel]  function FriendAndTeamChannel not open", nullptr},
      {"private, closed", close({Mgr::kFunctionFriend}),
       [] { return M().SendPrivateChat(kFriend, "", "v"); },
       "[ChatManager.SendPrivateChat]  function Friend not open", nullptr},
      {"private, nothing to send", none, [] { return M().SendPrivateChat(kFriend, " \t\n", ""); },
       "", nullptr},
      {"private, five UTF-16 units", none,
       [=] { return M().SendPrivateChat(kFriend, longText, "v"); }, "", nullptr},
      {"private, low level", [this] { others->level = 19; },
       [] { return M().SendPrivateChat(kFriend, "", "v"); },
       "[ChatManager.SendPrivateChat]  level low", nullptr},
      {"private, four units of twelve bytes trimmed", none,
       [=] { return M().SendPrivateChat(kFriend, "  " + fourUnits + " ", ""); }, "",
       Make<CSendPrivateChat>([=](CSendPrivateChat& m) {
         m.receiverRoleId = kFriend;
         // The expected text has lost its outer spaces. Untrimmed it would measure 2 + 4 + 1 = 7
         // units and fail the limit of 4, so trimming has to come before measuring.
         m.text = fourUnits;
       })},
      {"heard, closed", close({Mgr::kFunctionFriend}),
       [] { return M().ReadPrivateChat(kFriend, 1); },
       "[ChatManager.ReadPrivateChat]  function Friend not open", nullptr},
      {"heard, no conversation", none, [] { return M().ReadPrivateChat(kFriend, 1); }, "", nullptr},
      {"mute, faction 0", [this] { others->factionId = 0; },
       [] { return M().ChangeFactionChatBannedStage(); }, "",
       Make<CChangeFactionChatBannedStage>([](CChangeFactionChatBannedStage&) {})},
      {"mute, no faction", [this] { others->factionId = -1; },
       [] { return M().ChangeFactionChatBannedStage(); }, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the manager and the fakes back to their defaults before the row's own preparation runs,
    // so no row depends on the place, level or cool-down left by the one before.
    M().ClearRoleState();
    others->closed.clear();
    others->level = 40;
    others->factionId = 12;
    c.before();
    // Reset after the preparation, so that what is kept or logged from here on comes from the
    // request alone.
    OnlineMgr::Reset();
    Errors();
    const bool sent = c.request();
    // The return value must agree with the sending: true exactly when the row expects a message.
    EXPECT_EQ(sent, c.expected != nullptr);
    EXPECT_EQ(Errors(), c.error.empty() ? Lines{} : Lines{c.error});
    EXPECT_TRUE(testsupport::KeptIs(c.expected));
  }
}

TEST_F(ChatManagerTest, AMuteChangeSendsTheFlagAsHeldAndWithoutAFactionSaysWhy) {
  Deliver<SFactionChatBannedStage>([](SFactionChatBannedStage& m) { m.banned = true; });
  EXPECT_TRUE(M().FactionRoom2BannedChat());
  ASSERT_TRUE(M().ChangeFactionChatBannedStage());
  auto sent = testsupport::TakeSent<CChangeFactionChatBannedStage>();
  // A fatal check, since the next lines read through the pointer.
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->factionId, 12);
  // The request carries the flag as the manager holds it, true here, and not the opposite value
  // the player wants to reach.
  EXPECT_TRUE(sent->banned);
  // The flag itself changes only by the server's word.
  EXPECT_TRUE(M().FactionRoom2BannedChat());
  // A result other than 0 is still passed on to listeners, with the code unchanged.
  Deliver<SChangeFactionChatBannedStage>([](SChangeFactionChatBannedStage& m) { m.result = 9; });
  EXPECT_EQ(Events(), Lines{"mute(9)"});

  // Unlike faction id 0, which is sent, -1 stops the request, and the player hears the reason.
  others->factionId = -1;
  EXPECT_FALSE(M().ChangeFactionChatBannedStage());
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Heard(), Lines{"[speech] no faction"});
}

// --- Requests that await no answer, as the server receives them --------------------------------

class ChatFramesTest : public ChatManagerTest {
 protected:
  void SetUp() override {
    ChatManagerTest::SetUp();
    // The chat manager has to be running before the connection opens. A failed connection ends the
    // set-up here, so the tests do not go on to read from a server that is not there.
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // The chat and friend requests the server received, in order, up to a fence request.
  std::vector<testsupport::Frame> Received() {
    // The fence is sent after the requests under test, so once it arrives everything sent before
    // it has arrived too. An empty result then means that nothing was sent, not that it is still
    // on its way.
    friend_::msg::CSearchFriendId fence;
    fence.roleId = -1;
    std::vector<testsupport::Frame> out = testsupport::FramesBefore(server, fence);
    // Other traffic on the connection is dropped. The upper part of the type decides: 0x1600005
    // shifted right by 20 bits gives 0x16 and is kept.
    std::erase_if(out, [](const testsupport::Frame& f) {
      return (f.type >> 20) != 0x16 && (f.type >> 20) != 0x07;
    });
    return out;
  }
  // The class names of what the server received.
  Lines ReceivedNames() {
    // Built once and reused by later calls. It knows the chat messages, so a type it cannot create
    // shows up as its number and fails a comparison with class names.
    static const Net::MessageRegistry reg = testsupport::Registry(&chat::msg::RegisterChat);
    Lines out;
    for (const auto& f : Received()) {
      auto msg = reg.Create(f.type);
      out.push_back(msg ? msg->className() : std::to_string(f.type));
    }
    return out;
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(ChatFramesTest, RequestsWithoutAReplyReachTheServerAsBuilt) {
  // Like the request table above, but the expected message is compared with the frame the server
  // received, by type and body.
  struct Case {
    const char* what;
    std::function<void()> before;
    std::function<bool()> request;
    std::shared_ptr<Net::Message> expected;
  };
  const std::vector<Case> cases = {
      {"counts", [] {}, [] { return M().getRoomPeopleNum(); },
       Make<CGetRoomPeople>([](CGetRoomPeople&) {})},
      {"world room post", [] { Where(1, 1); }, [] { return M().chat2Room("w"); },
       Make<CWorldRoomChat>([](CWorldRoomChat& m) { m.url = "w"; })},
      {"faction room post", [] { Where(2, 1); }, [] { return M().chat2Room("f"); },
       Make<CFactionRoomChat>([](CFactionRoomChat& m) { m.url = "f"; })},
      // Sent whatever the player is in.
      {"channel post in no channel", [] {}, [] { return M().chat2Channel("c"); },
       Make<CChannelChat>([](CChannelChat& m) { m.url = "c"; })},
      {"heard, a time no message has", [] { Private(Msg(kFriend, 5, "a")); },
       [] { return M().ReadPrivateChat(kFriend, 6); },
       Make<CReadPrivateChat>([](CReadPrivateChat& m) {
         m.otherRoleId = kFriend;
         // Time 6 matches no held message, as the one stored has time 5, yet the request still
         // goes out because the conversation itself exists.
         m.time = 6;
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Also clears the cool-downs, so a post in one row cannot hold back the next.
    M().ClearRoleState();
    c.before();
    EXPECT_TRUE(c.request());
    const auto got = Received();
    // Fatal, because the checks below index the first frame.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, c.expected->getType());
    EXPECT_EQ(got[0].body, testsupport::Body(*c.expected));
  }
  EXPECT_EQ(Errors(), Lines{});
}

// --- Cool-downs --------------------------------------------------------------------------------

TEST_F(ChatFramesTest, RoomAndChannelPostsWaitForTheirCoolDownsOnTheStartUpClock) {
  // The steps form one timeline and share the manager's clocks, so their order matters. A row's
  // answer depends on the last post of its kind that passed.
  struct Step {
    double at;
    int chatType;
    const char* action;  // "post", "record", "warn"
    std::string sent;    // the request's class, "" for none
    bool answer;         // of post and record
    bool spoken;         // the warning was said
  };
  // A refused post does not restart the clock: the world post dropped at 9.5 leaves the stamp at
  // 0, so the one at 10 passes. Recording is allowed once the elapsed time reaches the cool-down,
  // while inTime still warns at that exact moment. For the faction room, posted at 9.5, recording
  // fails at 29.4 (19.9 elapsed) and passes at 29.5 (20).
  const std::vector<Step> steps = {
      // The first post of each kind passes at once (the clocks start at -2017).
      {0, 1, "record", "", true, false},
      {0, 1, "post", "chat::msg::CWorldRoomChat", true, false},
      {9.5, 1, "record", "", false, true},
      {9.5, 1, "post", "", false, false},  // dropped without a word
      {9.5, 2, "post", "chat::msg::CFactionRoomChat", true, false},
      {10, 1, "warn", "", false, true},  // at most the cool-down: still warned
      {10, 1, "record", "", true, false},
      {10, 1, "post", "chat::msg::CWorldRoomChat", true, false},
      {10.1, 3, "post", "chat::msg::CChannelChat", true, false},
      // Both channels run on one clock; no chat measures against it too.
      {12, 4, "record", "", false, true},
      {12, 4, "post", "", false, false},
      {12, 0, "record", "", true, false},
      {12, 0, "warn", "", false, true},
      {15.2, 0, "warn", "", false, false},
      {15.2, 4, "post", "chat::msg::CChannelChat", true, false},
      {29.4, 2, "record", "", false, true},
      {29.5, 2, "record", "", true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.at) + " " + s.action + " in " + std::to_string(s.chatType));
    At(s.at);
    // Sets the place directly, without a server message, so moving between rows raises no events
    // and leaves the clocks alone.
    M().chatType = s.chatType;
    bool answer = false;
    if (std::string(s.action) == "post")
      answer = s.chatType == 3 || s.chatType == 4 ? M().chat2Channel("c") : M().chat2Room("c");
    else if (std::string(s.action) == "record")
      answer = M().canRecord();
    else
      M().inTime();
    EXPECT_EQ(ReceivedNames(), s.sent.empty() ? Lines{} : Lines{s.sent});
    // inTime gives its result by speaking or staying silent, so a "warn" row has no answer to
    // compare.
    if (std::string(s.action) != "warn") {
      EXPECT_EQ(answer, s.answer);
    }
    EXPECT_EQ(Heard(), s.spoken ? Lines{"[speech] too soon"} : Lines{});
    EXPECT_EQ(Errors(), Lines{});
  }
}

TEST_F(ChatManagerTest, ACoolDownLongerThanTheStartValueHoldsTheFirstPost) {
  cfg::ChatCDCfg cd;
  cd.id = 1;
  // Longer than the head start a first post normally has, since the clocks start at -2017. At 900
  // the elapsed time is 2917 and the post is refused; at 983 it is exactly 3000 and the post
  // passes.
  cd.worldRoom = 3000;
  cfg::ChatCDCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChatCDCfg>{cd}));
  // Needed for the manager to take over the newly loaded row.
  M().Init();
  At(900);
  Where(1, 1);
  EXPECT_FALSE(M().chat2Room("c"));
  At(983);
  EXPECT_TRUE(M().chat2Room("c"));
}

TEST_F(ChatManagerTest, WithoutTableRowsNoRoomOpensAndNoCoolDownHolds) {
  cfg::ChatCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChatCfg>{}));
  cfg::ChatCDCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChatCDCfg>{}));
  // Drops whatever loading the empty tables logged, so the next check sees the line from Init
  // alone.
  log->Clear();
  M().Init();
  EXPECT_EQ(Errors(), Lines{"[ChatManager.Init] no chat limits or cool-downs in the tables"});
  // With no row the highest room number is 0, so even room 1 is out of range. The call after this
  // discards what the refusal logged.
  EXPECT_FALSE(M().enterWorldRoom(1));
  Errors();
  Where(1, 1);
  EXPECT_TRUE(M().chat2Room("a"));
  // Passes at the same moment as the post before it, because without a row there is no cool-down
  // to wait for.
  EXPECT_TRUE(M().chat2Room("b"));
}

// --- Faction and team text chat ----------------------------------------------------------------

TEST_F(ChatManagerTest, TextSendsAnswerTheirCodeAndKeepTheirInterval) {
  // Faction and team sends follow the same rules with different functions, limits and intervals,
  // so one sequence of checks runs over both.
  struct Send {
    std::function<int(const std::string&, const std::string&)> send;
    int function;
    int levelLimit;
    int interval;
    std::function<void()> succeed;  // the server's success reply
    // Returns a reference to the manager's own list. The lambdas use std::cref because a plain
    // return would copy the list, and the reference handed out by std::function would then dangle.
    std::function<const std::vector<Chat>&()> list;
    std::string sentClass;
  };
  const std::vector<Send> sends = {
      {[](const std::string& t, const std::string& u) { return M().SendFactionChat(t, u); },
       Mgr::kFunctionFaction, 30, 3,
       [] {
         // The result is left at its default, which counts as success: the event recorded for it
         // carries 0.
         Deliver<SSendFactionChat>([](SSendFactionChat& m) {
           m.text = "hi";
           m.url = "f";
         });
       },
       [] { return std::cref(M().ListFactionChat()); }, "chat::msg::CSendFactionChat"},
      {[](const std::string& t, const std::string& u) { return M().SendTeamChat(t, u); },
       Mgr::kFunctionSetUpMenpai, 35, 4,
       [] {
         Deliver<SSendTeamChat>([](SSendTeamChat& m) {
           m.text = "hi";
           m.url = "f";
         });
       },
       [] { return std::cref(M().ListTeamChat()); }, "chat::msg::CSendTeamChat"},
  };
  for (const Send& s : sends) {
    SCOPED_TRACE(s.sentClass);
    M().ClearRoleState();
    // Within the first interval after start-up the stamp 0 holds the send.
    At(s.interval - 0.5);
    // Half a second short of the interval counted from 0, for example 2.5 of 3 seconds for the
    // faction.
    EXPECT_EQ(s.send("hi", ""), ChatResult::TooQuick);
    At(100);
    others->closed = {s.function};
    // A closed function gives the same code as sending too soon. The clock stands at 100, so the
    // interval cannot be the cause.
    EXPECT_EQ(s.send("hi", ""), ChatResult::TooQuick);
    others->closed.clear();
    // Text that is empty after trimming, with no url, answers with the same code as text that is
    // too long.
    EXPECT_EQ(s.send("  ", ""), ChatResult::OverLength);
    EXPECT_EQ(s.send("abcde", ""), ChatResult::OverLength);
    // One below the limit is refused and the limit itself is enough, as the successful send
    // further down shows.
    others->level = s.levelLimit - 1;
    EXPECT_EQ(s.send("hi", ""), ChatResult::LowLevel);
    others->level = s.levelLimit;
    // None of the refusals so far may have left a request behind.
    EXPECT_TRUE(testsupport::NothingSent());
    EXPECT_EQ(s.send(" hi ", "u"), ChatResult::Success);
    EXPECT_EQ(SentClass(), s.sentClass);
    // The interval runs from the success reply.
    At(101);
    s.succeed();
    EXPECT_EQ(Urls(s.list()), "f");
    // The reply carries no sender here, so the manager fills in the player's own id and also
    // creates the record checked below.
    EXPECT_EQ(s.list()[0].senderRoleId, kMe);
    ASSERT_NE(M().GetOtherRoleInfo(kMe), nullptr);
    EXPECT_EQ(M().GetOtherRoleInfo(kMe)->roleName, "Me");
    // The reply came at 101, one second after the send. For the faction this is 103.999: 3.999
    // seconds after the send but still just short of 3 after the reply, so it is refused, and 104
    // passes.
    At(101 + s.interval - 0.001);
    EXPECT_EQ(s.send("hi", ""), ChatResult::TooQuick);
    At(101 + s.interval);
    EXPECT_EQ(s.send("hi", ""), ChatResult::Success);
    OnlineMgr::Reset();
  }
  // The sends themselves raise nothing. For each reply the result comes first and the changed list
  // after it.
  const Lines expected = {"factionResult(0)", "factionChat", "teamResult(0)", "teamChat"};
  EXPECT_EQ(Events(), expected);
  EXPECT_EQ(Errors(), Lines{});
}

TEST_F(ChatManagerTest, AFailedTextReplyKeepsNothingAndTheListsKeepTheNewest) {
  // The code still reaches listeners as "teamResult(5)", but neither a message nor a record of the
  // player is stored.
  Deliver<SSendTeamChat>([](SSendTeamChat& m) { m.result = ChatResult::TeamError; });
  EXPECT_TRUE(M().ListTeamChat().empty());
  EXPECT_EQ(M().GetOtherRoleInfo(kMe), nullptr);
  EXPECT_EQ(Events(), Lines{"teamResult(5)"});

  // The cap is 2. A friend's record goes with his last message when no conversation is held;
  // a stranger's and one with a conversation stay.
  Private(Msg(kOtherFriend, 1, "p"));
  // Discards the event of the private message, which was only needed to give kOtherFriend a
  // conversation.
  Events();
  auto team = [](std::int64_t sender, const std::string& url) {
    Deliver<SAddTeamChat>([&](SAddTeamChat& m) {
      m.chat = Msg(sender, 0, url);
      m.otherRoleInfo.roleId = sender;
    });
  };
  // With a cap of 2, the third message pushes out a and the fourth pushes out b. Both senders then
  // have no team message left, but just the friend without a conversation loses his record.
  team(kFriend, "a");
  team(kStranger, "b");
  team(kOtherFriend, "c");
  team(kMe, "d");
  EXPECT_EQ(Urls(M().ListTeamChat()), "c,d");
  EXPECT_EQ(M().GetOtherRoleInfo(kFriend), nullptr);
  EXPECT_NE(M().GetOtherRoleInfo(kStranger), nullptr);
  EXPECT_NE(M().GetOtherRoleInfo(kOtherFriend), nullptr);
  EXPECT_EQ(Events(), (Lines{"teamChat", "teamChat", "teamChat", "teamChat"}));

  Deliver<SAddFactionChat>([](SAddFactionChat& m) {
    m.chat = Msg(kStranger, 0, "x");
    // Differs from the sender's id on purpose, so finding a record under 555 would prove that it
    // came from this message.
    m.otherRoleInfo.roleId = 555;
  });
  EXPECT_EQ(Urls(M().ListFactionChat()), "x");
  EXPECT_EQ(M().GetOtherRoleInfo(555), nullptr);  // a faction message's record is not kept
  EXPECT_EQ(Events(), Lines{"factionChat"});
}

// --- Where the player chats --------------------------------------------------------------------

TEST_F(ChatManagerTest, RoomAndChannelAnswersMoveWhereThePlayerChats) {
  // A failed entry still raises the event with its code, here 6, but leaves the kind and room
  // untouched.
  Deliver<SEnterWorldChatRoom>([](SEnterWorldChatRoom& m) {
    m.result = ChatResult::RoomFull;
    m.roomNum = 4;
  });
  EXPECT_EQ(M().chatType, 0);
  EXPECT_EQ(M().roomNum, 0);
  Deliver<SEnterWorldChatRoom>([](SEnterWorldChatRoom& m) { m.roomNum = 4; });
  EXPECT_EQ(M().chatType, 1);
  EXPECT_EQ(M().roomNum, 4);
  // Entering a channel changes the kind alone, so the room number 4 from before stays and means
  // nothing in a channel.
  Deliver<SEnterChatChannel>([](SEnterChatChannel& m) { m.chatType = 3; });
  EXPECT_EQ(M().chatType, 3);
  EXPECT_EQ(M().roomNum, 4);
  Deliver<SEnterFactionChatRoom>([](SEnterFactionChatRoom& m) { m.roomNum = 2; });
  EXPECT_EQ(M().chatType, 2);
  EXPECT_EQ(M().roomNum, 2);
  // Quitting likewise clears just the kind; code that needs to know whether the player is in a
  // room must look at chatType, not roomNum.
  Deliver<SQuitChat>([](SQuitChat&) {});
  EXPECT_EQ(M().chatType, 0);
  EXPECT_EQ(M().roomNum, 2);
  // The place sent by the server overwrites both values and raises no event, as does the quit
  // above.
  Where(4, 9);
  EXPECT_EQ(M().chatType, 4);
  EXPECT_EQ(M().roomNum, 9);
  Deliver<SReciveRoomChat>([](SReciveRoomChat& m) {
    m.name = "Wu";
    m.url = "r";
    m.job = 2;
  });
  Deliver<SFactionRoomChat>([](SFactionRoomChat& m) { m.result = ChatResult::BannedFactionChat; });
  const Lines expected = {"world(6)",   "world(0)",     "channel",
                          "faction(0)", "room:Wu:r(2)", "roomPost(8)"};
  EXPECT_EQ(Events(), expected);
}

TEST_F(ChatManagerTest, RoomClipsNothingHearsWaitInARoomUntilTakenOnce) {
  // Clips are held back only while nobody listens, so the listener joined in SetUp has to go
  // first.
  CE::OnReceiveRoomChat.Clear();  // the room panel still loading
  auto clip = [](const std::string& url) {
    Deliver<SReciveRoomChat>([&](SReciveRoomChat& m) {
      m.name = "Wu";
      m.url = url;
    });
  };
  // Reading the clips also takes them, so every check through this helper leaves the waiting list
  // empty.
  auto urls = [] {
    Lines out;
    for (const auto& c : M().TakeWaitingRoomClips()) out.push_back(c.url);
    return out;
  };
  clip("outside");  // in no room: nothing waits
  EXPECT_EQ(urls(), Lines{});
  Deliver<SEnterWorldChatRoom>([](SEnterWorldChatRoom& m) { m.roomNum = 1; });
  // Two more than the cap are sent, so c0 and c1 are dropped and c2 becomes the oldest.
  for (int i = 0; i < static_cast<int>(Mgr::kMaxWaitingClips) + 2; ++i)
    clip("c" + std::to_string(i));
  // Stored in a variable because a second call would find nothing.
  const Lines kept = urls();
  ASSERT_EQ(kept.size(), Mgr::kMaxWaitingClips);
  EXPECT_EQ(kept.front(), "c2");  // the oldest went first
  EXPECT_EQ(urls(), Lines{});     // taken once
  // Left behind by a quit, a new entry and the role's change.
  clip("a");
  Deliver<SQuitChat>([](SQuitChat&) {});
  EXPECT_EQ(urls(), Lines{});
  Deliver<SEnterFactionChatRoom>([](SEnterFactionChatRoom& m) { m.roomNum = 1; });
  clip("b");
  // Moving straight from one room to another, without a quit between, also drops clip b.
  Deliver<SEnterWorldChatRoom>([](SEnterWorldChatRoom& m) { m.roomNum = 2; });
  EXPECT_EQ(urls(), Lines{});
  clip("c");
  M().ClearRoleState();
  EXPECT_EQ(urls(), Lines{});
}

TEST_F(ChatManagerTest, TheChannelYouListenToKeepsItsPostsTheOtherIsTrimmedByOnePerMessage) {
  // The fraction shows that the time of receipt is cut and not rounded: 12.7 is stored as 12.
  At(12.7);
  Where(4);
  ChannelPost(3, Post(1, "t1"));  // stored, no event: the player listens to the friend channel
  ChannelPost(3, Post(1, "t2"));
  // The third post exceeds the channel limit of 2, so t1 goes.
  ChannelPost(3, Post(1, "t3"));
  EXPECT_EQ(Urls(M().teamChannelList()), "t2,t3");
  EXPECT_EQ(M().teamChannelList()[0].time, 12);  // the time of receipt, whole seconds
  EXPECT_EQ(Events(), Lines{});

  // The friend channel is the one listened to, so it may grow past 2 and each post raises its
  // event.
  ChannelPost(4, Post(2, "f1"));
  ChannelPost(4, Post(2, "f2"));
  ChannelPost(4, Post(2, "f3"));
  EXPECT_EQ(Urls(M().friendChannelList()), "f1,f2,f3");
  EXPECT_EQ(Events(), (Lines{"post:f1", "post:f2", "post:f3"}));

  // Left: one post goes per later message, of any kind.
  Where(0);
  // Trimming runs even for a message of an unknown kind. The friend list goes from 3 to 2, and the
  // team list, already at 2, stays as it is.
  ChannelPost(7, Post(2, "x"));  // no channel: adds nothing
  EXPECT_EQ(Urls(M().friendChannelList()), "f2,f3");
  EXPECT_EQ(Urls(M().teamChannelList()), "t2,t3");
  EXPECT_EQ(Events(), Lines{});
}

TEST_F(ChatManagerTest, AChannelNeverHoldsMoreThanTheManagersCap) {
  Where(3);
  // Listening switches off the short limit but not this cap. Posts 0 and 1 are pushed out, each
  // with a warning, which leaves 2 at the front.
  for (std::size_t i = 0; i < Mgr::kMaxHeld + 2; ++i) ChannelPost(3, Post(1, std::to_string(i)));
  ASSERT_EQ(M().teamChannelList().size(), Mgr::kMaxHeld);
  EXPECT_EQ(M().teamChannelList().front().url, "2");
  EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(ChatManagerTest, ABlackListingRemovesThatRolesPostsFromBothChannels) {
  // Listening to the team channel keeps all three of its posts; otherwise the limit of 2 would
  // have removed one before the black-listing. The friend channel gets just two and stays within
  // the limit.
  Where(3);
  ChannelPost(3, Post(5, "a"));
  ChannelPost(3, Post(6, "b"));
  ChannelPost(3, Post(5, "c"));
  ChannelPost(4, Post(5, "d"));
  ChannelPost(4, Post(6, "e"));
  Events();
  Deliver<friend_::msg::SAddBlack>([](friend_::msg::SAddBlack& m) { m.blackRole.roleId = 5; });
  EXPECT_EQ(Urls(M().teamChannelList()), "b");
  EXPECT_EQ(Urls(M().friendChannelList()), "e");
  // One event covers the whole removal, however many posts went.
  EXPECT_EQ(Events(), Lines{"mask"});
  // The friend manager, which heard it first, holds the role on its black list.
  EXPECT_TRUE(social::FriendManager::Instance().IsBlack(5));
}

// --- Room counts -------------------------------------------------------------------------------

TEST_F(ChatManagerTest, RoomCountsAreReplacedWholeARepeatedRoomKeepingItsLaterCount) {
  Deliver<SGetRoomPeople>([](SGetRoomPeople& m) {
    // Room 1 comes twice, so its count ends as 9 and not 4 or the sum. The repeat is logged once.
    m.worldRoom = {{1, 4}, {2, 7}, {1, 9}};
    m.factionRoom = {{3, 2}};
  });
  EXPECT_EQ(M().WorldRoomPeople(1), 9);
  EXPECT_EQ(M().WorldRoomPeople(2), 7);
  // A room the server did not name counts as 0 people.
  EXPECT_EQ(M().WorldRoomPeople(3), 0);
  EXPECT_EQ(M().FactionRoomPeople(3), 2);
  EXPECT_EQ(Warnings(),
            Lines{"[ChatManager.onSGetRoomPeople] repeated world room 1, the later one kept"});
  // An empty answer clears the earlier counts, because each answer replaces both lists completely.
  Deliver<SGetRoomPeople>([](SGetRoomPeople&) {});
  EXPECT_TRUE(M().worldroomPeopleNum().empty());
  EXPECT_EQ(M().WorldRoomPeople(2), 0);
  EXPECT_EQ(M().FactionRoomPeople(3), 0);
  EXPECT_EQ(Events(), (Lines{"counts", "counts"}));
}

// --- Private conversations ---------------------------------------------------------------------

TEST_F(ChatManagerTest, PrivateMessagesAreKeptPerRoleAndOnlyAFriendsRaiseTheHint) {
  // A stranger's message is stored, but it raises neither the event nor the hint and does not mark
  // him as having unheard messages.
  Private(Msg(kStranger, 3, "s"));
  EXPECT_EQ(Urls(M().GetOneFriendChat(kStranger)), "s");
  EXPECT_TRUE(M().mHadMessageFriendSet.empty());
  EXPECT_FALSE(MessageHint());
  EXPECT_EQ(Events(), Lines{});

  // A listener that takes the friend out during the event does not keep him out.
  Join(CE::OnPrivateChatChanged,
       [](const hub::ISocial::PrivateChat& c) { M().mHadMessageFriendSet.erase(c.senderRoleId); });
  Private(Msg(kFriend, 8, "b"));
  Private(Msg(kFriend, 5, "a"));
  Private(Msg(kFriend, 8, "c"));
  // The listener above removes the friend during each event, so he can only be in the set if the
  // manager adds him after raising it.
  EXPECT_EQ(M().mHadMessageFriendSet, std::set<std::int64_t>{kFriend});
  EXPECT_TRUE(MessageHint());
  // The events follow the order of arrival, while the stored list below is sorted by time.
  EXPECT_EQ(Events(), (Lines{"private:b(11)", "private:a(11)", "private:c(11)"}));
  // Older first; equal times in the order they came.
  EXPECT_EQ(Urls(M().GetOneFriendChat(kFriend)), "a,b,c");
  EXPECT_TRUE(M().GetOneFriendChat(kOtherFriend).empty());

  // Hearing the first of two equal times removes that one (in stored order) and tells the
  // server.
  EXPECT_TRUE(M().ReadPrivateChat(kFriend, 8));
  // Messages b and c both have time 8. One call removes one message, so c needs a second call with
  // the same time.
  EXPECT_EQ(Urls(M().GetOneFriendChat(kFriend)), "a,c");
}

TEST_F(ChatManagerTest, TheConversationSnapshotReplacesOnlyTheRolesItNames) {
  Private(Msg(kStranger, 1, "kept"));
  Private(Msg(kOtherFriend, 1, "old"));
  // Removes the traces of the earlier messages, so the set and the hint checked at the end can
  // come from the snapshot alone.
  M().mHadMessageFriendSet.clear();
  hints->FreezeHint(HT::Message);
  Events();
  Deliver<SPrivateChatInfo>([](SPrivateChatInfo& m) {
    // The friend is named twice, and the later list replaces the first instead of joining it. Its
    // messages arrive as times 4 and 3 and are sorted on storing, which gives "x,y".
    m.roleId2ChatList = {{kFriend, {{Msg(kFriend, 2, "first")}}},
                         {kOtherFriend, {}},
                         {kFriend, {{Msg(kFriend, 4, "y"), Msg(kFriend, 3, "x")}}}};
  });
  EXPECT_EQ(Warnings(),
            Lines{"[ChatManager.onSPrivateChatInfo] repeated role 11, the later one kept"});
  EXPECT_EQ(Urls(M().GetOneFriendChat(kFriend)), "x,y");
  EXPECT_EQ(Urls(M().GetOneFriendChat(kStranger)), "kept");
  // An empty list is held empty and does not count as unheard.
  EXPECT_TRUE(M().GetOneFriendChat(kOtherFriend).empty());
  // Returns true because a conversation exists, even though it is empty. This sets it apart from a
  // role without one, where the call returns false.
  EXPECT_TRUE(M().ReadPrivateChat(kOtherFriend, 1));
  EXPECT_EQ(M().mHadMessageFriendSet, std::set<std::int64_t>{kFriend});
  EXPECT_TRUE(MessageHint());
  // The snapshot raises no private chat event, not even for a friend's new messages; the hint
  // alone shows them.
  EXPECT_EQ(Events(), Lines{});
}

TEST_F(ChatManagerTest, RemovingAConversationFreezesTheHintWhenNoFriendIsLeft) {
  Private(Msg(kFriend, 1, "a"));
  Private(Msg(kOtherFriend, 1, "b"));
  Events();
  Deliver<SRemoveFriendChat>([](SRemoveFriendChat& m) { m.friendRoleId = kFriend; });
  // kOtherFriend still has an unheard message, so the hint stays.
  EXPECT_TRUE(MessageHint());
  // The stranger has no conversation, so removing it has no effect and raises no event, as the
  // list below shows.
  Deliver<SRemoveFriendChat>([](SRemoveFriendChat& m) { m.friendRoleId = kStranger; });
  Deliver<SRemoveFriendChat>([](SRemoveFriendChat& m) { m.friendRoleId = kOtherFriend; });
  EXPECT_FALSE(MessageHint());
  EXPECT_TRUE(M().mHadMessageFriendSet.empty());
  EXPECT_TRUE(M().GetOneFriendChat(kFriend).empty());
  EXPECT_FALSE(M().ReadPrivateChat(kFriend, 1));  // no conversation held any more
  EXPECT_EQ(Events(), (Lines{"removed(11)", "removed(12)"}));

  // The panel's call freezes the hint only when the set is empty.
  Private(Msg(kFriend, 2, "c"));
  M().HintPanelIsHide();
  EXPECT_TRUE(MessageHint());
  M().mHadMessageFriendSet.clear();
  M().HintPanelIsHide();
  EXPECT_FALSE(MessageHint());
}

TEST_F(ChatManagerTest, AConversationKeepsItsNewestMessagesUpToTheCap) {
  // The times rise with the index, so the one message over the cap, number 0, is also the oldest
  // and is the one dropped.
  for (std::size_t i = 0; i < Mgr::kMaxHeld + 1; ++i)
    Private(Msg(kStranger, static_cast<std::int32_t>(i), std::to_string(i)));
  const auto held = M().GetOneFriendChat(kStranger);
  ASSERT_EQ(held.size(), Mgr::kMaxHeld);
  EXPECT_EQ(held.front().url, "1");
}

// --- The role's state and the hub --------------------------------------------------------------

TEST_F(ChatManagerTest, ClearingTheRoleForgetsEverythingItHeld) {
  At(50);
  Where(1, 2);
  // Starts the world room's cool-down at 50. The clock does not move afterwards, so the last post
  // of this test passes only if clearing resets that stamp.
  EXPECT_TRUE(M().chat2Room("c"));
  Private(Msg(kFriend, 1, "a"));
  ChannelPost(3, Post(5, "t"));
  Deliver<SGetRoomPeople>([](SGetRoomPeople& m) { m.worldRoom = {{1, 4}}; });
  Deliver<SFactionChatBannedStage>([](SFactionChatBannedStage& m) { m.banned = true; });
  Deliver<SAddTeamChat>([](SAddTeamChat& m) { m.otherRoleInfo.roleId = 9; });
  // Drops the post kept above before the state is cleared.
  OnlineMgr::Reset();

  social::ClearChatState();
  EXPECT_EQ(M().chatType, 0);
  EXPECT_EQ(M().roomNum, 0);
  EXPECT_TRUE(M().GetOneFriendChat(kFriend).empty());
  EXPECT_TRUE(M().mHadMessageFriendSet.empty());
  EXPECT_TRUE(M().teamChannelList().empty());
  EXPECT_TRUE(M().worldroomPeopleNum().empty());
  EXPECT_FALSE(M().FactionRoom2BannedChat());
  EXPECT_TRUE(M().ListTeamChat().empty());
  EXPECT_EQ(M().GetOtherRoleInfo(9), nullptr);
  // A new role's first post is not held by the previous one's.
  Where(1, 2);
  EXPECT_TRUE(M().chat2Room("c"));
}

TEST_F(ChatManagerTest, TheHubAnswersFromTheChat) {
  // The same state is read through the hub's interface, which other features use, and compared
  // with the manager's own lists.
  hub::ISocial& social = hub::Social();
  Private(Msg(kFriend, 9, "b"));
  Private(Msg(kFriend, 2, "a"));
  const auto chats = social.GetOneFriendChat(kFriend);
  ASSERT_EQ(chats.size(), 2u);
  EXPECT_EQ(chats[0].url, "a");
  EXPECT_EQ(chats[0].time, 2);
  EXPECT_EQ(chats[1].senderRoleId, kFriend);
  EXPECT_TRUE(social.HadMessageFrom(kFriend));
  // Takes the friend out of the set but does not touch the hint; the hint is frozen by the
  // HintPanelIsHide call that follows, once the set is empty.
  social.ForgetHadMessage(kFriend);
  EXPECT_FALSE(social.HadMessageFrom(kFriend));
  social.HintPanelIsHide();
  EXPECT_FALSE(MessageHint());
  // Removes the message with time 2, so b with time 9 is left.
  social.ReadPrivateChat(kFriend, 2);
  EXPECT_EQ(Urls(M().GetOneFriendChat(kFriend)), "b");
  EXPECT_TRUE(social.SendPrivateChat(kFriend, "", "v"));
  EXPECT_EQ(SentClass(), "chat::msg::CSendPrivateChat");
  Deliver<SSendPrivateChat>([](SSendPrivateChat& m) { m.result = ChatResult::PrivateChatFull; });
  EXPECT_EQ(social.LeftBannedTime(), 0);
  EXPECT_FALSE(social.FactionRoom2BannedChat());
  Where(1, 1);
  // The clock is still at 0, so no time has passed since this post and CanRecord is refused with
  // the spoken warning.
  EXPECT_TRUE(M().chat2Room("c"));
  OnlineMgr::Reset();
  EXPECT_FALSE(social.CanRecord());
  EXPECT_EQ(Heard(), Lines{"[speech] too soon"});
  EXPECT_TRUE(social.ChangeFactionChatBannedStage());
  EXPECT_EQ(SentClass(), "chat::msg::CChangeFactionChatBannedStage");
  // Empties the recorder, since this test does not compare the events raised on the way.
  Events();
}

}  // namespace chat_manager_test
