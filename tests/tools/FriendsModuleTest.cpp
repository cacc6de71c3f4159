// The local game server's friends module on a world of the test's with four sample roles (two
// online that accept applications, one of them taking up duels; one offline; one online that
// accepts nothing) and a friend list limit of three. A login tells the stored lists; the
// recommendations, searches, applications, acceptances, refusals, removals and the black list
// change the stored section as the client hears; a challenge that waits in the stored role comes
// once the map has loaded, and accepting it starts the duel battle; the shake matches a stranger.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/social/friends/FriendMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeFriendsModule();
}  // namespace tools

namespace friends_module_test {

namespace {

namespace fs = std::filesystem;
using namespace friend_::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;

constexpr std::int64_t kPlayer = 10001;
constexpr std::int64_t kDuellist = 90002;  // online, accepts applications and duels
constexpr std::int64_t kAccepter = 90003;  // online, accepts applications, no duels
constexpr std::int64_t kAway = 90004;      // offline
constexpr std::int64_t kShy = 90005;       // online, accepts nothing

std::string N(std::int64_t v) {
  return std::to_string(v);
}

std::string Ids(const std::vector<Friend>& list) {
  std::string out;
  for (const Friend& f : list) out += (out.empty() ? "" : " ") + N(f.roleId);
  return "[" + out + "]";
}

class FriendsModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("friends_module_test_");
    fs::create_directories(root / "data");
    world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 7}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "Consts.json", R"({"MAX_FRIEND_NUM": 3})");
    WriteFile(world / "friends.json", R"({"roles": [
      {"roleId": 90002, "name": "柳烟", "namePinYin": "liu3 yan1", "level": 12, "online": true},
      {"roleId": 90003, "name": "秦岳", "level": 15, "online": true},
      {"roleId": 90004, "name": "苏青", "online": false, "secondsFromLastLogin": 7200},
      {"roleId": 90005, "name": "唐风", "online": true},
      {"roleId": 90002, "name": "twice"},
      {"roleId": 0, "name": "no id"}],
      "acceptsInvitations": [90002, 90003],
      "acceptsDuels": [90002, 12345],
      "duelBattle": 1301,
      "newRole": {"friends": [90002, 90004], "applicants": [90005], "blacks": [],
                  "challengedBy": [90002, 90004, 90003]}})");
  }
  void Install() {
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeFriendsModule},
                   [this](moduletest::StoredCore& k) { k.KeepsBattles(battles); });
  }

  V Ask(const Net::Message& request) {
    ModuleFixture::Ask(request);
    return Sent();
  }
  // What was sent, one line a message with the fields that matter.
  V Sent() const {
    V out;
    for (const auto& m : core->sent) {
      const Net::Message* p = m.get();
      if (auto* x = dynamic_cast<const SFriends*>(p))
        out.push_back("SFriends " + Ids(x->friends));
      else if (auto* x = dynamic_cast<const SFriendApplications*>(p))
        out.push_back("SFriendApplications " + Ids(x->friendApplications));
      else if (auto* x = dynamic_cast<const SBlackList*>(p))
        out.push_back("SBlackList " + Ids(x->blacks));
      else if (auto* x = dynamic_cast<const SFriendRecommends*>(p))
        out.push_back("SFriendRecommends " + Ids(x->friendRecommends));
      else if (auto* x = dynamic_cast<const SSearchFriendId*>(p))
        out.push_back("SSearchFriendId " + N(x->result) + " " + N(x->friend_.roleId) + " " +
                      x->friend_.name);
      else if (auto* x = dynamic_cast<const SSearchFriend*>(p))
        out.push_back("SSearchFriend " + N(x->result) + " " + N(x->friend_.roleId));
      else if (auto* x = dynamic_cast<const SInviteFriend*>(p))
        out.push_back("SInviteFriend " + N(x->friendRoleId) + " " + N(x->result));
      else if (auto* x = dynamic_cast<const SAddFriend*>(p))
        out.push_back("SAddFriend " + N(x->friend_.roleId) + " " + x->friend_.name);
      else if (auto* x = dynamic_cast<const SAcceptFriendApplication*>(p))
        out.push_back("SAcceptFriendApplication " + N(x->friendRoleId) + " " + N(x->result) +
                      N(x->friendFull) + N(x->selfFull) + N(x->hasAdd));
      else if (auto* x = dynamic_cast<const SRefuseFriendApplication*>(p))
        out.push_back("SRefuseFriendApplication " + N(x->friendRoleId));
      else if (auto* x = dynamic_cast<const SRemoveFriend*>(p))
        out.push_back("SRemoveFriend " + N(x->friendRoleId));
      else if (auto* x = dynamic_cast<const SAddBlack*>(p))
        out.push_back("SAddBlack " + N(x->blackRole.roleId) + " " + x->blackRole.name);
      else if (auto* x = dynamic_cast<const SRemoveBlack*>(p))
        out.push_back("SRemoveBlack " + N(x->blackRole));
      else if (auto* x = dynamic_cast<const SFriendPk*>(p))
        out.push_back("SFriendPk " + N(x->result));
      else if (auto* x = dynamic_cast<const SReciveFriendPk*>(p))
        out.push_back("SReciveFriendPk " + N(x->friendRoleId));
      else if (auto* x = dynamic_cast<const SAgreePKFriend*>(p))
        out.push_back("SAgreePKFriend " + N(x->result));
      else if (auto* x = dynamic_cast<const SShakeFriend*>(p))
        out.push_back("SShakeFriend " + N(x->friend_.roleId));
    }
    return out;
  }
  bool Refused(const std::string& why) const { return core->Logged("refused: " + why); }

  // The module's part of a login.
  V Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    return Sent();
  }
  V MapEntered() {
    core->sent.clear();
    core->MapEntered(c, *core->role, 1);
    return Sent();
  }
  template <class M>
  V AskWith(std::int64_t id) {
    M m;
    if constexpr (requires { m.friendRoleId; })
      m.friendRoleId = id;
    else if constexpr (requires { m.blackRoleId; })
      m.blackRoleId = id;
    else if constexpr (requires { m.friendId; })
      m.friendId = id;
    else
      m.roleId = id;
    return Ask(m);
  }
  V Search(const std::string& name) {
    CSearchFriend m;
    m.name = name;
    return Ask(m);
  }

  fs::path world;
  moduletest::RecordingBattles battles;
};

TEST_F(FriendsModuleTest, BrokenRolesAreLeftOutAtLoadAndALoginTellsTheStoredLists) {
  Install();
  for (const char* line :
       {"[FriendsModule.Load] role 90002 has no id of its own; left out",
        "[FriendsModule.Load] role 0 has no id of its own; left out",
        "[FriendsModule.Load] acceptsDuels names role 12345 that is no sample role; left out"})
    EXPECT_TRUE(core->Logged(line)) << line;
  // An empty list is not sent.
  EXPECT_EQ(Login(), (V{"SFriends [90002 90004]", "SFriendApplications [90005]"}));
  // The first row of a role stands.
  EXPECT_EQ(AskWith<CSearchFriendId>(kDuellist), (V{"SSearchFriendId 1 90002 柳烟"}));
}

TEST_F(FriendsModuleTest, RecommendationsAndSearchesFindTheSampleRolesThatAreNoFriends) {
  Install();
  EXPECT_EQ(Ask(CFriendRecommends{}), (V{"SFriendRecommends [90003]"}));
  struct Case {
    std::int64_t id;
    V reply;
  };
  for (const Case& k : std::vector<Case>{
           {kAccepter, {"SSearchFriendId 1 90003 秦岳"}},
           {kAway, {"SSearchFriendId 1 90004 苏青"}},
           {kPlayer, {"SSearchFriendId 0 0 "}},  // oneself
           {777, {"SSearchFriendId 0 0 "}},
       }) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(AskWith<CSearchFriendId>(k.id), k.reply);
  }
  EXPECT_EQ(Search("  秦岳 "), (V{"SSearchFriend 1 90003"}));
  EXPECT_EQ(Search("无名"), (V{"SSearchFriend 0 0"}));
  // A blocked role is recommended no more.
  AskWith<CAddBlack>(kAccepter);
  EXPECT_EQ(Ask(CFriendRecommends{}), (V{"SFriendRecommends []"}));
}

TEST_F(FriendsModuleTest, AnApplicationIsAnsweredAndARoleThatAcceptsBecomesAFriendAtOnce) {
  Install();
  struct Case {
    std::int64_t id;
    V reply;
  };
  for (const Case& k : std::vector<Case>{
           {kDuellist, {"SInviteFriend 90002 3"}},  // a friend already
           {kShy, {"SInviteFriend 90005 0"}},       // waits unanswered
           {kAccepter, {"SInviteFriend 90003 0", "SAddFriend 90003 秦岳"}},
           {777, {"SInviteFriend 777 1"}},  // three friends now: full
       }) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(AskWith<CInviteFriend>(k.id), k.reply);
  }
  EXPECT_EQ(AskWith<CInviteFriend>(kPlayer), V{});
  EXPECT_TRUE(Refused("the role applies to itself"));
  EXPECT_EQ(Login(), (V{"SFriends [90002 90004 90003]", "SFriendApplications [90005]"}));
  EXPECT_NE(core->Stored().find("\"friends\""), std::string::npos);
}

TEST_F(FriendsModuleTest, ApplicationsAreAcceptedOrRefusedAndFriendsRemovedAndBlocked) {
  Install();
  EXPECT_EQ(AskWith<CAcceptFriendApplication>(kAccepter),
            (V{"SAcceptFriendApplication 90003 0000"}));  // never applied
  EXPECT_EQ(AskWith<CAcceptFriendApplication>(kDuellist),
            (V{"SAcceptFriendApplication 90002 1001"}));  // a friend already
  EXPECT_EQ(AskWith<CAcceptFriendApplication>(kShy), (V{"SAcceptFriendApplication 90005 1000"}));
  // Three friends: the next acceptance finds the list full.
  EXPECT_EQ(AskWith<CAcceptFriendApplication>(kAccepter),
            (V{"SAcceptFriendApplication 90003 0010"}));
  EXPECT_EQ(AskWith<CRemoveFriend>(kAway), (V{"SRemoveFriend 90004"}));
  EXPECT_EQ(AskWith<CRemoveFriend>(kAway), (V{"SRemoveFriend 90004"}));
  EXPECT_TRUE(core->Logged("[FriendsModule.RemoveFriend] connection 1: role 90004 was no friend"));
  EXPECT_EQ(AskWith<CRefuseFriendApplication>(kShy), (V{"SRefuseFriendApplication 90005"}));
  EXPECT_EQ(AskWith<CAddBlack>(kAway), (V{"SAddBlack 90004 苏青"}));
  // A stored role that is no sample one is heard as its id alone.
  core->MakeRole("other", 10002, "旁人");
  EXPECT_EQ(AskWith<CAddBlack>(10002), (V{"SAddBlack 10002 "}));
  EXPECT_EQ(AskWith<CAddBlack>(kPlayer), V{});
  EXPECT_TRUE(Refused("the role blocks itself"));
  EXPECT_EQ(Login(), (V{"SFriends [90002 90005]", "SBlackList [90004 10002]"}));
  EXPECT_EQ(AskWith<CRemoveBlack>(10002), (V{"SRemoveBlack 10002"}));
  EXPECT_EQ(Login(), (V{"SFriends [90002 90005]", "SBlackList [90004]"}));
}

TEST_F(FriendsModuleTest, TheBlackListRefusesUnknownIdsAndIsCappedAsTheFriendsListIs) {
  Install();
  const std::string before = core->Stored();
  const int changes = core->changes;
  // Ids of no role at all: refused unanswered, nothing stored, one after another.
  for (std::int64_t id : {std::int64_t{777}, std::int64_t{0}, std::int64_t{-5}, INT64_MAX}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(AskWith<CAddBlack>(id), V{});
    EXPECT_TRUE(Refused("role " + N(id) + " does not exist"));
  }
  EXPECT_EQ(core->changes, changes);
  EXPECT_EQ(core->Stored(), before);
  EXPECT_EQ(Login(), (V{"SFriends [90002 90004]", "SFriendApplications [90005]"}));
  // Three roles fill the list (MAX_FRIEND_NUM); a fourth is refused, a blocked one answered.
  core->MakeRole("other", 10002, "旁人");
  for (std::int64_t id : {kAway, kShy, std::int64_t{10002}})
    EXPECT_EQ(AskWith<CAddBlack>(id).size(), 1u);
  EXPECT_EQ(AskWith<CAddBlack>(kAccepter), V{});
  EXPECT_TRUE(Refused("the black list is full (3)"));
  EXPECT_EQ(AskWith<CAddBlack>(kShy), (V{"SAddBlack 90005 唐风"}));
  EXPECT_EQ(Login(), (V{"SFriends [90002 90004]", "SFriendApplications [90005]",
                        "SBlackList [90004 90005 10002]"}));
}

TEST_F(FriendsModuleTest, ABlackListStoredLongerThanTheCapKeepsItsFirstEntries) {
  WriteFile(root / "data" / "accounts.json", R"({"accounts": [{"userId": "s", "role": {
      "roleId": 10002, "name": "旧", "roleCfgId": 1,
      "friends": {"blacks": [90004, 90005, 5, 6, 7]}}}]})");
  Install();
  tools::GameRole* stored = core->StoredRole("s");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(core->Logged("[FriendsModule.Settle] role 10002 has 5 roles blocked; the first 3"));
  core->sent.clear();
  core->RoleLoggedIn(c, *stored);
  EXPECT_EQ(Sent(), (V{"SFriends [90002 90004]", "SFriendApplications [90005]",
                       "SBlackList [90004 90005 5]"}));
}

TEST_F(FriendsModuleTest, AWaitingChallengeComesOnceTheMapHasLoadedAndItsAcceptanceStartsTheDuel) {
  Install();
  // Only the online friend's challenge comes; the offline friend's and a stranger's go.
  EXPECT_EQ(MapEntered(), (V{"SReciveFriendPk 90002"}));
  EXPECT_TRUE(core->Logged(
      "[FriendsModule.Challenges] connection 1: role 90004 is no online sample friend; its "
      "challenge is dropped"));
  EXPECT_EQ(MapEntered(), V{});                                            // sent once
  EXPECT_EQ(AskWith<CAgreePKFriend>(kAway), (V{"SAgreePKFriend 11"}));     // none waits
  EXPECT_EQ(AskWith<CAgreePKFriend>(kAccepter), (V{"SAgreePKFriend 7"}));  // no friend
  EXPECT_TRUE(battles.started.empty());
  EXPECT_EQ(AskWith<CAgreePKFriend>(kDuellist), (V{"SAgreePKFriend 0"}));
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{1301}));
  EXPECT_TRUE(core->Logged(
      "[FriendsModule.AgreePKFriend] connection 1: role 10001 duels role 90002 in battle 1301"));
  // Accepted once: a second acceptance finds nothing waiting.
  EXPECT_EQ(AskWith<CAgreePKFriend>(kDuellist), (V{"SAgreePKFriend 11"}));
  EXPECT_EQ(battles.started.size(), 1u);
}

TEST_F(FriendsModuleTest, AChallengeIsAnsweredByTheFriendsStateAndTheShakeFindsAStranger) {
  Install();
  AskWith<CInviteFriend>(kAccepter);
  struct Case {
    std::int64_t id;
    V reply;
  };
  for (const Case& k : std::vector<Case>{
           {kShy, {"SFriendPk 7"}},        // no friend
           {kAway, {"SFriendPk 5"}},       // offline
           {kAccepter, {"SFriendPk 10"}},  // takes up no duel
           {kDuellist, {"SFriendPk 0"}},
       }) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(AskWith<CFriendPk>(k.id), k.reply);
  }
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{1301}));
  // The first online sample role that is no friend: the one who accepts nothing.
  EXPECT_EQ(Ask(CShakeFriend{}), (V{"SShakeFriend 90005"}));
  AskWith<CAddBlack>(kShy);
  EXPECT_EQ(Ask(CShakeFriend{}), V{});
  EXPECT_TRUE(core->Logged("[FriendsModule.ShakeFriend] connection 1: nobody to match"));
}

}  // namespace

}  // namespace friends_module_test
