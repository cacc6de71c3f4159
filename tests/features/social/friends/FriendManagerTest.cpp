// The friend manager: every request's checks in order with the line logged or the request sent
// (the own id and the black list refused for inviting and accepting, the search's trimmed name,
// the shake's waiting time on the start-up clock, the duel clip only in battle, read from the
// frames a scripted server receives); the handlers' lists and events (the list order, the stored
// last-login form, a repeated role and the list cap, the accepting answer's cases, the
// recommendations losing a role, the black list replaced whole); the application hint by the
// friend count; one queued duel challenge per challenger; the duel's clips only in the friend
// duel's battle; the role's lists cleared; and the friend answers in the hub.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/social/SocialModule.h"
#include "features/social/friends/FriendEvent.h"
#include "features/social/friends/FriendFightViewContext.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/friends/FriendMsg.h"
#include "hub/IBattle.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "login/OnlineMgr.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "shell/ShellTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/EventRecorder.h"
#include "support/FakeProvider.h"
#include "support/FakeVoiceKit.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace friend_manager_test {

namespace {

using namespace friend_::msg;
using FE = social::FriendEvent;
using HT = HintController::HintType;
using Lines = std::vector<std::string>;
using Mgr = social::FriendManager;

// The id the faked role answers for the player, so a request made with it is a request on oneself
// and meets the own-id check.
constexpr std::int64_t kMe = 1001;
// Kept small so that three records fill the friend list. SetUp writes it into the game's
// constants, and both the "full" set-up of the request table and the application hint's rows count
// on it.
constexpr int kMaxFriends = 3;

// The player's role, the friend function and the battle.
struct Others : hub::IRole, hub::IGuide, hub::IBattle {
  std::int64_t RoleId() override { return kMe; }
  // Only the friend function can be closed here. With open false, another function's number still
  // gets true, so a closed row shows the friend check alone.
  bool IsFunctionOpen(int function) override { return open || function != Mgr::kFunctionFriend; }
  bool InBattle() override { return inBattle; }
  int BattleType() override { return battleType; }
  bool open = true;
  // A test starts outside battle, so one that expects a duel clip to go out or to play has to set
  // this first.
  bool inBattle = false;
  int battleType = 0;
};

// lastLogin is given as it comes from the wire, in seconds since the last login. The manager
// rewrites the value against its own clock when the record arrives, so reading it back gives
// another number unless the clock's whole seconds are zero.
Friend Rec(std::int64_t id, const std::string& name, bool online = true, int level = 30,
           int lastLogin = 0) {
  Friend f;
  f.roleId = id;
  f.name = name;
  // The pinyin is derived from the name, so record "B" must show "Bpy" when the hub test reads it
  // back.
  f.namePinYin = name + "py";
  f.online = online;
  f.level = level;
  f.secondsFromLastLogin = lastLogin;
  return f;
}

using testsupport::Deliver;

// Delivers a whole friend list, which replaces the one held and raises no event. The records come
// by value, so a caller can hand the same vector to several lists, as the order test does.
void Friends(std::vector<Friend> records) {
  Deliver<SFriends>([&](SFriends& m) { m.friends = std::move(records); });
}
void Applications(std::vector<Friend> records) {
  Deliver<SFriendApplications>(
      [&](SFriendApplications& m) { m.friendApplications = std::move(records); });
}
// Unlike the friend and application lists, a whole list of recommendations raises an event. Tests
// that only use it to prepare must empty the recorded events before the step they check.
void Recommends(std::vector<Friend> records) {
  Deliver<SFriendRecommends>(
      [&](SFriendRecommends& m) { m.friendRecommends = std::move(records); });
}
// Replaces the whole black list without an event. Only the answers for a single role, blocked or
// forgiven, raise one.
void Blacks(std::vector<Friend> records) {
  Deliver<SBlackList>([&](SBlackList& m) { m.blacks = std::move(records); });
}

// The names of a list, in order.
std::string Names(const std::vector<Mgr::FriendPtr>& list) {
  // An empty list gives an empty string, and a comma goes in only before a second or later name,
  // so the expected texts read like "C,A,B".
  std::string out;
  for (const auto& f : list) out += (out.empty() ? "" : ",") + f->name;
  return out;
}

}  // namespace

// The shared set-up: one Others object plays three hub interfaces, the log and the manager's
// events are recorded as text, and tests compare those texts as whole lists. A missing, additional
// or reordered event therefore fails the comparison.
class FriendManagerTest : public ShellTest, public testsupport::EventRecorder {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    hints = HintController::Instance();
    // One object stands behind all three providers. A test flips a field through this pointer and
    // the manager sees the change at its next question, with nothing to register again.
    others = std::make_shared<Others>();
    role.emplace(testsupport::kUse, others);
    guide.emplace(testsupport::kUse, others);
    battleFake.emplace(testsupport::kUse, others);
    // Both constants are statics of the game's configuration, so they are written on each set-up
    // rather than taken from whatever was there. Five seconds of waiting time is what the shake
    // test's clock readings are built around.
    cfg::Consts::MAX_FRIEND_NUM = kMaxFriends;
    cfg::Consts::FRIEND_SHAKE_WAITING_TIME_LENGTH = 5;
    social::InstallFriends();
    social::FriendManagerInit();
    OnlineMgr::Reset();
    Frame();

    // An event without an argument is recorded as its bare name, one with an argument as
    // name(argument). Lists are compared whole, so the words chosen here are the ones the tables
    // below must use.
    Join(FE::OnFriendListChanged, [this] { Say("friends"); });
    Join(FE::OnApplicationListChanged, [this] { Say("applications"); });
    Join(FE::OnRecommendListChanged, [this] { Say("recommends"); });
    // The flag is recorded as a number: search(1) for a name found and search(0) for none.
    Join(FE::OnSearchFriend, [this](bool found) { Say("search", found); });
    Join(FE::OnInviteResult, [this](int r) { Say("invite", r); });
    Join(FE::OnAcceptResult, [this](int r) { Say("accept", r); });
    Join(FE::OnRefuseResult, [this] { Say("refuse"); });
    Join(FE::OnOtherRemoveResult, [this](std::int64_t id) { Say("otherRemove", id); });
    Join(FE::OnYouRemoveResult, [this](std::int64_t id) { Say("youRemove", id); });
    Join(FE::OnAddBlack, [this](std::int64_t id) { Say("addBlack", id); });
    Join(FE::OnRemoveBlack, [this](std::int64_t id) { Say("removeBlack", id); });
    Join(FE::OnSFriendPk, [this](int r) { Say("pk", r); });
    Join(FE::OnSAgreePkFriend, [this](int r) { Say("agreePk", r); });
    Join(FE::OnSReciveFriendPk, [this](std::int64_t id) { Say("challenge", id); });
    // Only the role id of the match is kept in the text, which is enough to tell that the record
    // came through.
    Join(FE::OnSShakeFriend, [this](const Friend& f) { Say("shake", f.roleId); });
    // A failed search by id is recorded as searchId(0), so a record left in the message cannot
    // pass for a result.
    Join(FE::OnSearchFriendId,
         [this](const SSearchFriendId& m) { Say("searchId", m.result ? m.friend_.roleId : 0); });
    // Installing and starting the module may already have logged or raised something. Both records
    // are emptied last, so a test sees only what it causes itself.
    log->Clear();
    events.clear();
  }

  void TearDown() override {
    // The listeners capture this, so they have to be gone before the fixture is. They also leave
    // before the fakes they may indirectly ask are taken away.
    LeaveAll();
    // The providers go in the reverse order of their installation, before the shell they were set
    // up on is torn down.
    battleFake.reset();
    guide.reset();
    role.reset();
    OnlineMgr::Reset();
    ShellTest::TearDown();
  }

  // Reading takes the lines out of the log as well. A bare Errors() is therefore the way to drop
  // earlier lines before the step under test.
  Lines Errors() { return testsupport::TakeErrors(*log); }
  Lines Warnings() { return testsupport::TakeWarnings(*log); }

  // The manager is one shared instance, so a table test must clear its lists between rows or a row
  // would see the records of the one before.
  static Mgr& M() { return Mgr::Instance(); }
  bool Hint() const { return hints->HasSpecificHintRaw(HT::FriendApply); }
  // Sets the start-up clock (the fake clock's real reading).
  static void At(double seconds) { engine::Clock::Fake()->SetReal(seconds); }

  HintController* hints = nullptr;
  std::shared_ptr<Others> others;
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, Others>> guide;
  std::optional<testsupport::FakeProvider<hub::IBattle, Others>> battleFake;
};

// --- Requests ----------------------------------------------------------------------------------

TEST_F(FriendManagerTest, EachRequestRunsItsChecksInOrderAndSendsOnlyWhenAllPass) {
  struct Case {
    const char* what;
    std::function<void()> before;  // what the manager holds and the function's state
    std::function<bool()> request;
    std::string error;                       // the one line logged, "" for none
    // This also settles the expected return value: the request must return true exactly when a
    // message is expected here.
    std::shared_ptr<Net::Message> expected;  // what is sent, null for nothing
  };
  auto closed = [this] { others->open = false; };
  // Three records are as many as kMaxFriends. None has id 20, so inviting or accepting 20 is
  // stopped by the full list and not by an existing friendship.
  auto full = [] { Friends({Rec(11, "a"), Rec(12, "b"), Rec(13, "c")}); };
  // One friend leaves two of the three places free, so the full check passes and the check for an
  // existing friend is reached.
  auto oneFriend = [] { Friends({Rec(11, "a")}); };
  auto blocked = [] { Blacks({Rec(66, "x")}); };
  using testsupport::Make;
  // A refusing row is set up to pass the checks before the one it names: "invite a friend" holds
  // one friend of three, so it gets past the full list to "has add". Log lines are compared
  // character by character, including the double spaces some have after the bracket. A successful
  // shake and a successful duel clip have no row, since they await no answer and are read from the
  // server's frames further down.
  const std::vector<Case> cases = {
      {"all friends, closed", closed, [] { return M().GetAllFriends(); },
       "[FriendManager.getAllFriends]  function Friend not open", nullptr},
      {"all friends", [] {}, [] { return M().GetAllFriends(); }, "",
       Make<CGetAllFriends>([](CGetAllFriends&) {})},
      {"recommends, closed", closed, [] { return M().RecommendFriends(); },
       "[FriendManager.RecommendFriends]  function Friend not open", nullptr},
      {"recommends", [] {}, [] { return M().RecommendFriends(); }, "",
       Make<CFriendRecommends>([](CFriendRecommends&) {})},
      {"search own id, closed", closed, [] { return M().searchFriendId(kMe); },
       "[FriendManager.searchFriendId]  RoleMgr.Instance.RoleId==id", nullptr},
      // The search by id has no function check.
      {"search an id, closed", closed, [] { return M().searchFriendId(77); }, "",
       Make<CSearchFriendId>([](CSearchFriendId& m) { m.roleId = 77; })},
      {"search a name, closed", closed, [] { return M().SearchFriend("Wang"); },
       "[FriendManager.SearchFriend]  function Friend not open", nullptr},
      {"search a name, trimmed", [] {}, [] { return M().SearchFriend(" \tWang Wu \n"); }, "",
       Make<CSearchFriend>([](CSearchFriend& m) { m.name = "Wang Wu"; })},
      {"invite, closed", closed, [] { return M().InviteFriend(20); },
       "[FriendManager.InviteFriend] function friend not open", nullptr},
      {"invite, full", full, [] { return M().InviteFriend(20); },
       "[FriendManager.InviteFriend] friends full", nullptr},
      {"invite a friend", oneFriend, [] { return M().InviteFriend(11); },
       "[FriendManager.InviteFriend] has add", nullptr},
      {"invite oneself", [] {}, [] { return M().InviteFriend(kMe); },
       "[FriendManager.InviteFriend] own role id", nullptr},
      {"invite a blocked role", blocked, [] { return M().InviteFriend(66); },
       "[FriendManager.InviteFriend] on the black list", nullptr},
      {"invite", oneFriend, [] { return M().InviteFriend(20); }, "",
       Make<CInviteFriend>([](CInviteFriend& m) { m.friendRoleId = 20; })},
      {"accept, closed", closed, [] { return M().AcceptFriendApplication(20); },
       "[FriendManager.AcceptFriendApplication] function friend not open", nullptr},
      {"accept, full", full, [] { return M().AcceptFriendApplication(20); },
       "[FriendManager.AcceptFriendApplication] friends full", nullptr},
      {"accept a friend", oneFriend, [] { return M().AcceptFriendApplication(11); },
       "[FriendManager.AcceptFriendApplication] has add", nullptr},
      {"accept oneself", [] {}, [] { return M().AcceptFriendApplication(kMe); },
       "[FriendManager.AcceptFriendApplication] own role id", nullptr},
      {"accept a blocked role", blocked, [] { return M().AcceptFriendApplication(66); },
       "[FriendManager.AcceptFriendApplication] on the black list", nullptr},
      {"accept", [] {}, [] { return M().AcceptFriendApplication(20); }, "",
       Make<CAcceptFriendApplication>([](CAcceptFriendApplication& m) { m.friendRoleId = 20; })},
      {"refuse, closed", closed, [] { return M().RefuseFriendApplication(20); },
       "[FriendManager.RefuseFriendApplication]  function Friend not open", nullptr},
      {"refuse", [] {}, [] { return M().RefuseFriendApplication(20); }, "",
       Make<CRefuseFriendApplication>([](CRefuseFriendApplication& m) { m.friendRoleId = 20; })},
      {"remove, closed", closed, [] { return M().RemoveFriend(11); },
       "[FriendManager.RemoveFriend]  function Friend not open", nullptr},
      {"remove a stranger", oneFriend, [] { return M().RemoveFriend(20); },
       "[FriendManager.RemoveFriend] no friendId", nullptr},
      {"remove", oneFriend, [] { return M().RemoveFriend(11); }, "",
       Make<CRemoveFriend>([](CRemoveFriend& m) { m.friendRoleId = 11; })},
      {"block, closed", closed, [] { return M().addBlack(66); },
       "[FriendManager.addBlack]  function Friend not open", nullptr},
      {"block a blocked role", blocked, [] { return M().addBlack(66); },
       "[FriendManager.addBlack]  has add", nullptr},
      {"block", blocked, [] { return M().addBlack(67); }, "",
       Make<CAddBlack>([](CAddBlack& m) { m.blackRoleId = 67; })},
      {"forgive, closed", closed, [] { return M().removeBlack(66); },
       "[FriendManager.removeBlack]  function Friend not open", nullptr},
      {"forgive a role not blocked", blocked, [] { return M().removeBlack(67); },
       "[FriendManager.removeBlack]  has not roleid", nullptr},
      {"forgive", blocked, [] { return M().removeBlack(66); }, "",
       Make<CRemoveBlack>([](CRemoveBlack& m) { m.blackRoleId = 66; })},
      {"challenge, closed", closed, [] { return M().pkFriend(11); },
       "[FriendManager.pkFriend]  function Friend not open", nullptr},
      {"challenge a stranger", oneFriend, [] { return M().pkFriend(20); },
       "[FriendManager.pkFriend]  not friend", nullptr},
      {"challenge", oneFriend, [] { return M().pkFriend(11); }, "",
       Make<CFriendPk>([](CFriendPk& m) { m.friendRoleId = 11; })},
      {"agree, closed", closed, [] { return M().agreePKFriend(11); },
       "[FriendManager.agreePKFriend]  function Friend not open", nullptr},
      {"agree with a stranger", oneFriend, [] { return M().agreePKFriend(20); },
       "[FriendManager.agreePKFriend]  not friend", nullptr},
      {"agree", oneFriend, [] { return M().agreePKFriend(11); }, "",
       Make<CAgreePKFriend>([](CAgreePKFriend& m) { m.friendId = 11; })},
      {"shake, closed", closed, [] { return M().shakeFriend(); },
       "[FriendManager.shakeFriend]  function Friend not open", nullptr},
      {"duel clip, closed", closed, [] { return M().friendPKchat("clip"); },
       "[FriendManager.friendPKchat]  function Friend not open", nullptr},
      {"duel clip outside battle", [] {}, [] { return M().friendPKchat("clip"); },
       "[FriendManager.friendPKchat] not in battle can not chat", nullptr},
  };
  // The order inside the loop matters: first the state of the last row goes, then this row's state
  // is built, then what the building left in the log and among the sent requests is dropped, and
  // only then the request runs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the friends and the black list of the row before. Without it, the rows after "invite,
    // full" that prepare nothing would still run with three friends.
    M().ClearRoleState();
    // A closed row leaves the function closed, so it is opened again before the row's own
    // preparation, which may close it once more.
    others->open = true;
    c.before();
    // Emptied after the preparation and before the request, so a message found afterwards can only
    // come from this request.
    OnlineMgr::Reset();
    Errors();
    const bool sent = c.request();
    EXPECT_EQ(sent, c.expected != nullptr);
    // An empty text stands for no line at all, not for an empty line, so the comparison is with an
    // empty list in that case.
    EXPECT_EQ(Errors(), c.error.empty() ? Lines{} : Lines{c.error});
    // A null expectation checks that nothing was kept for sending, so a request that logs its
    // refusal but still goes out fails here.
    EXPECT_TRUE(testsupport::KeptIs(c.expected));
  }
}

// The blocked ids are written as ordinary log lines, not as errors, which is why this test reads
// the log by kind instead of using Errors().
TEST_F(FriendManagerTest, ForgivingNamesEveryBlockedRoleInTheLogFirst) {
  Blacks({Rec(66, "x"), Rec(68, "y")});
  log->Clear();
  EXPECT_FALSE(M().removeBlack(67));
  Lines infos;
  // Finding "key:" at position 0 means the line starts with it. Other ordinary lines the request
  // may log are passed over.
  for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Log))
    if (e.message.rfind("key:", 0) == 0) infos.push_back(e.message);
  EXPECT_EQ(infos, (Lines{"key:66", "key:68"}));
}

// --- Whole lists, their order and the stored last login ----------------------------------------

TEST_F(FriendManagerTest, TheListsRunOnlineFirstThenByLevelThenByTheMostRecentLogin) {
  // The clock's 50 s are taken off each value: A is stored as 100 - 50 = 50, B as 5 - 50 = -45 and
  // C as 10 - 50 = -40. The smaller number is the more recent login.
  At(50);
  // A online at 30 (100 s ago), B offline at 50, C online at 30 (10 s ago).
  const std::vector<Friend> records = {Rec(1, "A", true, 30, 100), Rec(2, "B", false, 50, 5),
                                       Rec(3, "C", true, 30, 10)};
  Friends(records);
  Applications(records);
  Recommends(records);
  // C comes before A, as both are online at level 30 and -40 is below 50. B is last although his
  // level 50 is the highest and his login the most recent, because being online counts first.
  EXPECT_EQ(Names(M().ListFriend()), "C,A,B");
  EXPECT_EQ(Names(M().ListApplication()), "C,A,B");
  EXPECT_EQ(Names(M().ListRecommend()), "C,A,B");
  // Only the recommendations announce a new whole list.
  EXPECT_EQ(Events(), (Lines{"recommends"}));
  ASSERT_NE(M().GetFriend(2), nullptr);
  EXPECT_EQ(M().GetFriend(2)->name, "B");
  // An unknown id gives a null pointer, so a caller must check the result before using it.
  EXPECT_EQ(M().GetFriend(9), nullptr);
  // Equal keys run by role id, so the order is the same whatever order the records came in.
  Friends({Rec(8, "H", true, 40, 7), Rec(5, "E", true, 40, 7), Rec(6, "F", true, 40, 7)});
  // All three are online at level 40 with the same stored login, so only the ids 5, 6 and 8
  // decide, against the order 8, 5, 6 in which they arrived.
  EXPECT_EQ(Names(M().ListFriend()), "E,F,H");
}

TEST_F(FriendManagerTest, LastLoginsAreStoredAgainstTheWholeSecondsOfTheStartUpClock) {
  // Only the whole 125 s count. The friend who was last on 3600 s ago is stored as 3600 - 125 =
  // 3475 and the other one as 7200 - 125 = 7075, which puts "old" first until "older" logs in.
  At(125.7);
  Friends({Rec(1, "old", true, 30, 3600), Rec(2, "older", true, 30, 7200)});
  EXPECT_EQ(M().GetFriend(1)->secondsFromLastLogin, 3475);
  // A friend logging in at 400.2 s is stored as -400 and comes before every friend of his state
  // and level who logged in earlier.
  At(400.2);
  Deliver<SFriendLogin>([](SFriendLogin& m) { m.friendRoleId = 2; });
  // A login now is zero seconds ago, so the stored value is 0 - 400. That is below 3475, and the
  // list has to be put in order again for the change to show.
  EXPECT_EQ(M().GetFriend(2)->secondsFromLastLogin, -400);
  EXPECT_EQ(Names(M().ListFriend()), "older,old");
  // Logging off keeps the value and moves him behind the online ones.
  Deliver<SFriendLogoff>([](SFriendLogoff& m) { m.friendRoleId = 2; });
  EXPECT_FALSE(M().GetFriend(2)->online);
  // The login time is not touched by logging off; the new place in the list comes from the online
  // flag alone.
  EXPECT_EQ(M().GetFriend(2)->secondsFromLastLogin, -400);
  EXPECT_EQ(Names(M().ListFriend()), "old,older");
  // One event for the login and one for the logoff. Reading the events also empties them, so the
  // check for strangers below starts from nothing.
  EXPECT_EQ(Events(), (Lines{"friends", "friends"}));
  // Strangers logging in or off change nothing.
  Deliver<SFriendLogin>([](SFriendLogin& m) { m.friendRoleId = 9; });
  Deliver<SFriendLogoff>([](SFriendLogoff& m) { m.friendRoleId = 9; });
  EXPECT_TRUE(Events().empty());
  // A wild value from the wire is held to the field's range instead of overflowing.
  Friends({Rec(3, "wild", true, 30, std::numeric_limits<std::int32_t>::min())});
  // The clock still stands at 400.2 s, so taking 400 from the smallest 32-bit number would leave
  // the range. The stored value stops at that smallest number.
  EXPECT_EQ(M().GetFriend(3)->secondsFromLastLogin, std::numeric_limits<std::int32_t>::min());
}

TEST_F(FriendManagerTest, ASnapshotKeepsTheLaterRecordOfARepeatedRoleAndAtMostTheCap) {
  // Role 1 comes twice with another role between, so a repetition is found even when the two
  // records are not neighbours.
  Friends({Rec(1, "first"), Rec(2, "b"), Rec(1, "second")});
  EXPECT_EQ(M().ListFriend().size(), 2u);
  EXPECT_EQ(M().GetFriend(1)->name, "second");
  // The repetition is told once, naming the role, and the snapshot is still taken over rather than
  // refused.
  EXPECT_EQ(Warnings(), (Lines{"[FriendManager.OnSFriends] repeated role 1, the later one kept"}));
  // Removing the role leaves no record of it behind in the list.
  Deliver<SRemoveFriend>([](SRemoveFriend& m) { m.friendRoleId = 1; });
  // If the first record of role 1 had stayed in the ordered list beside the later one, its name
  // would still show here after the removal.
  EXPECT_EQ(Names(M().ListFriend()), "b");

  std::vector<Friend> many;
  // The ids are all different, so no record falls out as a repetition. With the cap at 1000, 1005
  // records arrive and the warning must count exactly 5 dropped.
  for (std::size_t i = 0; i < Mgr::kMaxListRecords + 5; ++i)
    many.push_back(Rec(static_cast<std::int64_t>(i + 1), "r"));
  Recommends(many);
  EXPECT_EQ(M().ListRecommend().size(), Mgr::kMaxListRecords);
  EXPECT_EQ(Warnings(), (Lines{"[FriendManager.OnSFriendRecommends] more than 1000 roles, 5 "
                               "dropped"}));
}

TEST_F(FriendManagerTest, TheApplicationHintFollowsTheFriendCount) {
  struct Case {
    const char* what;
    int friends;
    std::function<void()> message;
    bool hint;
  };
  // With a cap of three, two friends leave one place and a list of applications sets the hint.
  // Three friends leave none, so the same list stays silent.
  const std::vector<Case> cases = {
      {"applications, room left", kMaxFriends - 1, [] { Applications({Rec(20, "p")}); }, true},
      {"applications, list full", kMaxFriends, [] { Applications({Rec(20, "p")}); }, false},
      {"no applications", 0, [] { Applications({}); }, false},
      // A single new application rings whatever the count.
      {"one application, list full", kMaxFriends,
       [] {
         // This goes by the message for one new application, not by the whole list, and that path
         // does not ask for the friend count.
         Deliver<SAddFriendApplication>([](SAddFriendApplication& m) { m.friend_ = Rec(20, "p"); });
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Friend> friends;
    // Ids from 100 upwards keep the friends apart from applicant 20, so the count is the only
    // thing that differs between the rows.
    for (int i = 0; i < c.friends; ++i) friends.push_back(Rec(100 + i, "f"));
    Friends(friends);
    // The row before may have left the hint set. It is put out here, after the friend list and
    // before the message, so what is read next is the message's doing.
    hints->FreezeHint(HT::FriendApply);
    c.message();
    EXPECT_EQ(Hint(), c.hint);
  }
}

// Role 67 is in both lists, which shows that its record is taken from the new one ("y2") and not
// kept from the old. Role 66 is only in the first and must be gone.
TEST_F(FriendManagerTest, ANewBlackListReplacesTheOldOne) {
  Blacks({Rec(66, "x"), Rec(67, "y")});
  Blacks({Rec(67, "y2"), Rec(68, "z")});
  EXPECT_FALSE(M().IsBlack(66));
  const auto black = M().GetBlackList();
  ASSERT_EQ(black.size(), 2u);
  EXPECT_EQ(black[0]->name, "y2");
  EXPECT_EQ(black[1]->roleId, 68);
  EXPECT_TRUE(Events().empty());
}

// --- Single messages ---------------------------------------------------------------------------

TEST_F(FriendManagerTest, TheAcceptingAnswerChangesTheListsAsItsFlagsSay) {
  struct Case {
    const char* what;
    // The flags are not exclusive, so their order decides. With result false, friendFull is looked
    // at before selfFull: both set gives 2, selfFull alone 1, and neither -1. With result true,
    // hasAdd gives 3 and leaves the lists alone, otherwise the answer is 0.
    bool result, friendFull, selfFull, hasAdd;
    bool held;  // the application is held (and the role recommended)
    Lines events;
    std::string friends;
    bool askedAgain;  // the friend list is asked for again
  };
  // In the accepted row the list events come before accept(0), so a listener to the answer already
  // finds the new friend in the list. The answer is filled only with an id and flags, so the
  // friend's name "app" has to come from a record the manager held before.
  const std::vector<Case> cases = {
      {"the applicant's list full", false, true, true, false, true, {"accept(2)"}, "", false},
      {"own list full", false, false, true, false, true, {"accept(1)"}, "", false},
      {"refused without a reason", false, false, false, false, true, {"accept(-1)"}, "", false},
      {"friends already", true, false, false, true, true, {"accept(3)"}, "", false},
      {"accepted",
       true,
       false,
       false,
       false,
       true,
       {"applications", "recommends", "friends", "accept(0)"},
       "app",
       false},
      // The application went while the answer travelled: no empty entry, the list is asked.
      {"accepted, application gone", true, false, false, false, false, {"accept(0)"}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for the last row above all: it is the one that holds no application, and those of
    // earlier rows would otherwise serve it.
    M().ClearRoleState();
    if (c.held) {
      Applications({Rec(20, "app"), Rec(21, "other")});
      Recommends({Rec(20, "app")});
    }
    // The recommendations delivered just above raised an event, which does not belong to the
    // answer under test.
    Events();
    OnlineMgr::Reset();
    Deliver<SAcceptFriendApplication>([&](SAcceptFriendApplication& m) {
      m.friendRoleId = 20;
      m.result = c.result;
      m.friendFull = c.friendFull;
      m.selfFull = c.selfFull;
      m.hasAdd = c.hasAdd;
    });
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(Names(M().ListFriend()), c.friends);
    // The friend list is asked for only when the manager has no record to make the new friend
    // from. In the other rows, this also checks that no needless request goes out.
    EXPECT_EQ(testsupport::TakeSent<CGetAllFriends>() != nullptr, c.askedAgain);
    const bool changed = !c.friends.empty();
    // Of the applications 20 and 21 only 20 is accepted, so one is left where a friend was gained
    // and two where nothing changed. A row that held none must still have none.
    EXPECT_EQ(M().ListApplication().size(), c.held ? (changed ? 1u : 2u) : 0u);
  }
}

TEST_F(FriendManagerTest, AnswersAndPushesRaiseTheirEventsAndChangeTheirLists) {
  struct Case {
    const char* what;
    std::function<void()> message;
    Lines events;
    std::string friends, applications, recommends;
    std::string error;
  };
  // Before each case: friends A (1) and B (2), applications P (20) and Q (21), recommendations
  // R (30) and P (20).
  const std::vector<Case> cases = {
      {"an invitation answered with a full list still leaves the recommendations",
       [] {
         // Role 30 is taken out of the recommendations although the invitation failed. The
         // answer's event comes first and the changed list's second, the other way round than for
         // an accepted application.
         Deliver<SInviteFriend>([](SInviteFriend& m) {
           m.friendRoleId = 30;
           m.result = FriendResult::OtherFriendsFull;
         });
       },
       {"invite(2)", "recommends"},
       "A,B",
       "P,Q",
       "P",
       ""},
      {"an invitation of a role not recommended",
       [] {
         // Role 40 is in no list, so there is nothing to take out and no event for the
         // recommendations.
         Deliver<SInviteFriend>([](SInviteFriend& m) {
           m.friendRoleId = 40;
           m.result = FriendResult::Success;
         });
       },
       {"invite(0)"},
       "A,B",
       "P,Q",
       "P,R",
       ""},
      {"a refusal of a held application",
       [] { Deliver<SRefuseFriendApplication>([](auto& m) { m.friendRoleId = 21; }); },
       {"applications", "refuse"},
       "A,B",
       "P",
       "P,R",
       ""},
      {"a refusal of an application not held",
       [] { Deliver<SRefuseFriendApplication>([](auto& m) { m.friendRoleId = 40; }); },
       {},
       "A,B",
       "P,Q",
       "P,R",
       ""},
      {"a new application",
       [] { Deliver<SAddFriendApplication>([](auto& m) { m.friend_ = Rec(22, "N", true, 90); }); },
       {"applications"},
       "A,B",
       "N,P,Q",
       "P,R",
       ""},
      {"an application of a role held already replaces its record",
       [] { Deliver<SAddFriendApplication>([](auto& m) { m.friend_ = Rec(21, "Q2", true, 90); }); },
       {"applications"},
       "A,B",
       "Q2,P",
       "P,R",
       ""},
      {"an application withdrawn",
       [] { Deliver<SRemoveFriendApplication>([](auto& m) { m.friendRoleId = 20; }); },
       {"applications"},
       "A,B",
       "Q",
       "P,R",
       ""},
      {"an application not held withdrawn",
       [] { Deliver<SRemoveFriendApplication>([](auto& m) { m.friendRoleId = 40; }); },
       {},
       "A,B",
       "P,Q",
       "P,R",
       ""},
      {"a new friend leaves the recommendations",
       [] { Deliver<SAddFriend>([](auto& m) { m.friend_ = Rec(30, "R", true, 10); }); },
       {"friends", "recommends"},
       "A,B,R",
       "P,Q",
       "P",
       ""},
      {"the player removed a friend",
       [] { Deliver<SRemoveFriend>([](auto& m) { m.friendRoleId = 1; }); },
       {"youRemove(1)"},
       "B",
       "P,Q",
       "P,R",
       ""},
      {"the player removed a stranger",
       [] { Deliver<SRemoveFriend>([](auto& m) { m.friendRoleId = 40; }); },
       {},
       "A,B",
       "P,Q",
       "P,R",
       "[FriendManager.OnSRemoveFriend]  on friendId"},
      {"a friend ended the friendship",
       [] { Deliver<SOtherRemoveYou>([](auto& m) { m.friendRoleId = 2; }); },
       {"otherRemove(2)"},
       "A",
       "P,Q",
       "P,R",
       ""},
      {"a stranger ended a friendship",
       [] { Deliver<SOtherRemoveYou>([](auto& m) { m.friendRoleId = 40; }); },
       {},
       "A,B",
       "P,Q",
       "P,R",
       "[FriendManager.OnSOtherRemoveYou] role 40 is no friend"},
      {"a name search that found nobody",
       [] { Deliver<SSearchFriend>([](auto& m) { m.result = false; }); },
       {"search(0)"},
       "A,B",
       "P,Q",
       "",
       ""},
      {"a name search that found one",
       [] {
         // A name search uses the recommendation list for its result: the found role replaces P
         // and R, and a search without a result leaves the list empty. Only the search event is
         // raised, so a view of that list has to listen to it as well.
         Deliver<SSearchFriend>([](auto& m) {
           m.result = true;
           m.friend_ = Rec(50, "S");
         });
       },
       {"search(1)"},
       "A,B",
       "P,Q",
       "S",
       ""},
      {"a search by id leaves the lists",
       [] {
         // Here the result goes only to the listener. Role 51 must not turn up in the
         // recommendations, unlike the result of a search by name.
         Deliver<SSearchFriendId>([](auto& m) {
           m.result = true;
           m.friend_ = Rec(51, "T");
         });
       },
       {"searchId(51)"},
       "A,B",
       "P,Q",
       "P,R",
       ""},
      {"a shake match",
       [] { Deliver<SShakeFriend>([](auto& m) { m.friend_ = Rec(52, "U"); }); },
       {"shake(52)"},
       "A,B",
       "P,Q",
       "P,R",
       ""},
      {"a duel answer",
       [] { Deliver<SFriendPk>([](auto& m) { m.result = 6; }); },
       {"pk(6)"},
       "A,B",
       "P,Q",
       "P,R",
       ""},
      {"an accepted duel's answer",
       [] { Deliver<SAgreePKFriend>([](auto& m) { m.result = 11; }); },
       {"agreePk(11)"},
       "A,B",
       "P,Q",
       "P,R",
       ""},
      {"a role blocked",
       [] { Deliver<SAddBlack>([](auto& m) { m.blackRole = Rec(66, "X"); }); },
       {"addBlack(66)"},
       "A,B",
       "P,Q",
       "P,R",
       ""},
      {"a role not blocked forgiven",
       [] { Deliver<SRemoveBlack>([](auto& m) { m.blackRole = 67; }); },
       {"removeBlack(67)"},
       "A,B",
       "P,Q",
       "P,R",
       ""},
  };
  // Each row starts from the same lists and checks all three of them, so a message that also
  // touched a list it should leave alone would be caught.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M().ClearRoleState();
    Friends({Rec(1, "A", true, 30), Rec(2, "B", true, 20)});
    Applications({Rec(20, "P", true, 30), Rec(21, "Q", true, 20)});
    // R is delivered first but stands behind P in the expected lists, as level 10 comes after
    // level 30. P is an applicant too, so withdrawing application 20 shows that the
    // recommendations keep their own record of the same role.
    Recommends({Rec(30, "R", true, 10), Rec(20, "P", true, 30)});
    // Delivering the recommendations raised an event of its own, which would otherwise stand in
    // front of the row's events.
    Events();
    Errors();
    c.message();
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(Names(M().ListFriend()), c.friends);
    EXPECT_EQ(Names(M().ListApplication()), c.applications);
    EXPECT_EQ(Names(M().ListRecommend()), c.recommends);
    // Removing a stranger logs a line and raises no event, while an application not held passes in
    // silence. The empty text in a row checks that silence.
    EXPECT_EQ(Errors(), c.error.empty() ? Lines{} : Lines{c.error});
  }
}

TEST_F(FriendManagerTest, TheBlackListFollowsItsAnswers) {
  Deliver<SAddBlack>([](SAddBlack& m) { m.blackRole = Rec(66, "X"); });
  // Blocking the same role again replaces the record instead of adding a second one, and the event
  // is raised all the same.
  Deliver<SAddBlack>([](SAddBlack& m) { m.blackRole = Rec(66, "X2"); });
  ASSERT_EQ(M().GetBlackList().size(), 1u);
  EXPECT_EQ(M().GetBlackList()[0]->name, "X2");
  // In this message blackRole is the bare id, while in SAddBlack the field of the same name is a
  // whole friend record.
  Deliver<SRemoveBlack>([](SRemoveBlack& m) { m.blackRole = 66; });
  EXPECT_FALSE(M().IsBlack(66));
  EXPECT_EQ(Events(), (Lines{"addBlack(66)", "addBlack(66)", "removeBlack(66)"}));
}

// --- The duel ----------------------------------------------------------------------------------

TEST_F(FriendManagerTest, OneChallengePerChallengerWaitsInThePopUpQueue) {
  Friends({Rec(1, "A"), Rec(2, "B")});
  ViewQueue* queue = ProjectUtils::GetViewQueue();
  // The queue is used right away below, so a null pointer must end the test here instead of
  // crashing it.
  ASSERT_NE(queue, nullptr);
  queue->Clear();
  // Role 1 challenges twice. The second message finds its challenge still waiting and brings
  // neither another entry nor another event, while role 2 gets an entry of his own.
  for (std::int64_t id : {1, 1, 2})
    Deliver<SReciveFriendPk>([id](auto& m) { m.friendRoleId = id; });
  EXPECT_EQ(Events(), (Lines{"challenge(1)", "challenge(2)"}));
  ASSERT_EQ(queue->Contexts().size(), 2u);
  const auto& first = queue->Contexts()[0];
  EXPECT_EQ(first->GetType(), ViewContext::Type::FriendFight);
  // The key is the challenger's role id. Together with the type it tells one friend's waiting
  // challenge from another's.
  EXPECT_EQ(first->Key(), 1);
  // The cast must name the stored type exactly, const included. Asking for a shared pointer to a
  // non-const message would throw std::bad_any_cast, so the view and the manager have to agree on
  // it.
  auto param = std::any_cast<std::shared_ptr<const SReciveFriendPk>>(first->Param());
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->friendRoleId, 1);
  // Once the first one is gone, the same friend may challenge again.
  queue->Clear();
  // Whether a challenge is a repeated one depends on what still waits in the queue, not on a
  // memory of past challengers, so clearing the queue is enough to let role 1 through.
  Deliver<SReciveFriendPk>([](auto& m) { m.friendRoleId = 1; });
  EXPECT_EQ(Events(), (Lines{"challenge(1)"}));
}

class FriendDuelClipTest : public FriendManagerTest {
 protected:
  void SetUp() override {
    FriendManagerTest::SetUp();
    kit = testsupport::StartVoiceController(voice);
    // A fatal failure in SetUp keeps the test body from running, so Fetched() never works with a
    // null kit.
    ASSERT_NE(kit, nullptr);
    // The controller is given two frames to start, and the calls it made by then are dropped, so
    // only downloads caused by a clip are counted.
    Frame(2);
    kit->calls.clear();
  }
  // The clips fetched since the last call; their downloads then fail, so the next one may go.
  Lines Fetched() {
    // Deliveries only ask for the clip; the frames give the controller the time to start the
    // download.
    Frame(2);
    auto out = kit->Args("DownloadRecordedFile");
    // A download left pending would hold up the next clip. Each one is failed and followed by a
    // frame, which may start another, until none is pending. The names were copied before this
    // loop, so they are those asked for in the first two frames.
    while (kit->Pending("DownloadRecordedFile") > 0) {
      kit->FinishDownload(audio::VoiceKit::Result::Failed);
      Frame(1);
    }
    kit->calls.clear();
    return out;
  }

  VoiceMessageController* voice = nullptr;
  testsupport::FakeVoiceKit* kit = nullptr;
};

TEST_F(FriendDuelClipTest, AClipPlaysOnlyInTheFriendDuelsBattle) {
  struct Case {
    const char* what;
    bool inBattle;
    int battleType;
    bool played;
  };
  // Each of the two refused rows meets one condition only: the right type without a battle, then a
  // battle of another type. Both must hold for a clip to play.
  const std::vector<Case> cases = {
      {"outside battle", false, Mgr::kBattleTypeCompete, false},
      {"in another battle", true, Mgr::kBattleTypeCompete + 1, false},
      {"in the friend duel", true, Mgr::kBattleTypeCompete, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    others->inBattle = c.inBattle;
    others->battleType = c.battleType;
    Deliver<SFriendPKChat>([](SFriendPKChat& m) { m.url = "voice-7"; });
    // The clip's name among the downloads stands for playing it. A refused clip must not even be
    // fetched.
    EXPECT_EQ(Fetched(), c.played ? Lines{"voice-7"} : Lines{});
  }
}

// --- The role's state and the hub --------------------------------------------------------------

TEST_F(FriendManagerTest, ARoleLeavingTakesEveryListAndTheBlackListWithIt) {
  Friends({Rec(1, "A")});
  Applications({Rec(20, "P")});
  Recommends({Rec(30, "R")});
  Blacks({Rec(66, "X")});
  // A value that can be told from zero, so the check at the end would notice if clearing the role
  // reset it.
  M().lastShakeTime = 42;
  // Goes through the module's own function instead of the manager's ClearRoleState, so the way
  // from the one to the manager is covered as well.
  social::ClearFriendState();
  EXPECT_TRUE(M().ListFriend().empty());
  // The lookup by id is asked besides the ordered list, as a record left in only one of them would
  // make the two disagree.
  EXPECT_FALSE(M().IsFriend(1));
  EXPECT_TRUE(M().ListApplication().empty());
  EXPECT_TRUE(M().ListRecommend().empty());
  EXPECT_FALSE(M().IsBlack(66));
  // The shake's rate limit is the device's.
  EXPECT_EQ(M().lastShakeTime, 42);
}

TEST_F(FriendManagerTest, TheHubAnswersTheFriendQuestionsFromTheManager) {
  At(10);
  // A has the higher level but is offline and B is online, so B must be first in the hub's list
  // too. The hub copies therefore keep the manager's order.
  Friends({Rec(1, "A", false, 50, 0), Rec(2, "B", true, 20, 0)});
  hub::ISocial& social = hub::Social();
  EXPECT_TRUE(social.IsFriend(2));
  EXPECT_FALSE(social.IsFriend(3));
  const auto list = social.ListFriend();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "B");
  EXPECT_EQ(list[0].namePinyin, "Bpy");
  EXPECT_TRUE(list[0].online);
  // The hub answers a missing friend with an empty optional, where the manager itself gives a null
  // pointer.
  ASSERT_TRUE(social.GetFriend(1).has_value());
  EXPECT_EQ(social.GetFriend(1)->level, 50);
  EXPECT_FALSE(social.GetFriend(3).has_value());
  // The online one first; a role the manager does not hold is ordered by the fields given.
  EXPECT_TRUE(social.FriendBefore(list[0], list[1]));
  EXPECT_FALSE(social.FriendBefore(list[1], list[0]));
  hub::ISocial::Friend stranger;
  stranger.roleId = 9;
  stranger.level = 99;
  // Role 9 is not among the friends, so the level 99 written into the question is what stands
  // against A's 50.
  EXPECT_TRUE(social.FriendBefore(stranger, list[1]));
  // No role comes before itself. A comparison used for sorting must keep to this, as std::sort has
  // undefined behaviour otherwise.
  EXPECT_FALSE(social.FriendBefore(list[1], list[1]));
  OnlineMgr::Reset();
  EXPECT_TRUE(social.InviteFriend(5));
  auto sent = testsupport::TakeSent<CInviteFriend>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->friendRoleId, 5);
  // Role 2 is a friend already, so the hub passes on the manager's refusal; an invitation by this
  // way runs through the same checks.
  EXPECT_FALSE(social.InviteFriend(2));
}

// --- Requests that await no answer, as the server receives them --------------------------------

class FriendFramesTest : public FriendManagerTest {
 protected:
  void SetUp() override {
    FriendManagerTest::SetUp();
    // Failures inside the helper would not end this function by themselves. The macro makes a
    // failed connection stop the set-up, and the test with it.
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // The friend requests the server received, in order, up to a fence request.
  std::vector<testsupport::Frame> Received() {
    // The fence follows the requests under test, so what the server got before it is all they
    // sent. That also allows a check that something was not sent, without guessing how long to
    // wait. Its id -1 keeps it apart from the searches of the tests.
    CSearchFriendId fence;
    fence.roleId = -1;
    return testsupport::FramesBefore(server, fence, 0x07);
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(FriendFramesTest, ShakingWaitsItsTimeOnTheStartUpClockFromStartUp) {
  At(3);  // within the waiting time of start-up: the first shake too is too early
  EXPECT_FALSE(M().shakeFriend());
  At(10);
  // Ten seconds are past the waiting time of 5, so this shake goes out and 10 becomes the time the
  // next ones are measured from.
  EXPECT_TRUE(M().shakeFriend());
  At(11);
  EXPECT_FALSE(M().shakeFriend());
  // One line for the try at 3 s and one for the try at 11 s, which came only 1 s after the shake
  // that went out.
  EXPECT_EQ(Errors(), (Lines{"[FriendManager.shakeFriend]  too often",
                             "[FriendManager.shakeFriend]  too often"}));
  // A refused shake must not move the time. Had the try at 11 s been stored, only 4 s would have
  // passed at 15 s and the next shake would be refused as well.
  EXPECT_FLOAT_EQ(M().lastShakeTime, 10);
  At(15);
  // Exactly 5 s after the last one: the end of the waiting time itself is already allowed.
  EXPECT_TRUE(M().shakeFriend());
  const auto frames = Received();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].type, CShakeFriend::TYPE);
  // The request carries no fields, so its frame has a type and nothing behind it.
  EXPECT_TRUE(frames[0].body.empty());
  EXPECT_EQ(frames[1].type, CShakeFriend::TYPE);
}

TEST_F(FriendFramesTest, ADuelClipGoesOutOnlyInBattle) {
  EXPECT_FALSE(M().friendPKchat("clip-1"));
  others->inBattle = true;
  // Only the battle flag was set and the battle type left at its default. Sending does not need
  // more here, while playing a received clip also looks at the type.
  EXPECT_TRUE(M().friendPKchat("clip-2"));
  const auto frames = Received();
  // The one frame is that of "clip-2". The refused "clip-1" was neither sent nor held back to go
  // out once the battle began.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].type, CFriendPKChat::TYPE);
  // The body is compared byte for byte with a single wire string, so a further field in the
  // message would fail here.
  EXPECT_EQ(frames[0].body, testsupport::Wire{}.str("clip-2").b);
}

}  // namespace friend_manager_test
