// The local game server's chat module: the rooms' people, entering a world or faction room and
// hearing its stored clip, a full room, a faction room without a faction, posting to a room,
// the channels' stored clips and a post coming back to its poster, quitting, a new login
// chatting nowhere, requests without a role, broken rows of chat.json, and the sample's rooms.
// A private voice message from a role logged in is acknowledged with Success.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/social/chat/ChatMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeChatModule();
}  // namespace tools

namespace chat_module_test {

namespace {

namespace fs = std::filesystem;
using namespace chat::msg;
using V = std::vector<std::string>;

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The rooms and channels of the tests: three world rooms and two faction rooms by the table;
// world room 1 holds a clip of the server's second voice clip, room 2 is full, faction room 1
// holds a clip; the friend channel two clips, the team channel one.
constexpr const char* kChat = R"({
  "rooms": [
    {"chatType": 1, "roomNum": 1, "people": 12, "name": "柳烟", "voiceClip": 1},
    {"chatType": 1, "roomNum": 2, "people": 50, "full": true},
    {"chatType": 2, "roomNum": 1, "people": 6, "name": "秦岳", "job": 3, "voiceClip": 0}
  ],
  "posts": [
    {"chatType": 4, "name": "柳烟", "namePinyin": "liu3 yan1", "roleId": 90002, "voiceClip": 0,
     "secondsAgo": 150},
    {"chatType": 3, "name": "秦岳", "namePinyin": "qin2 yue4", "roleId": 90003, "teamId": 7,
     "voiceClip": 1, "secondsAgo": 40},
    {"chatType": 4, "name": "苏青", "namePinyin": "su1 qing1", "roleId": 90004, "voiceClip": 1,
     "secondsAgo": 20}
  ]})";

class ChatModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override { Install(0, kChat); }

  // The world with the role's faction (0: none) and chat.json's text; `posts` keeps the roles'
  // faction posts when given.
  void Install(int factionId, const std::string& chat, tools::GameFactionPosts* posts = nullptr) {
    Reset();
    root = moduletest::TestFolder("chat_module_test_");
    fs::create_directories(root / "data");
    world = root / "world";
    moduletest::WriteFile(world / "world.json",
                          R"({"firstMap": 1, "newRole": {"level": 7, "factionId": )" +
                              std::to_string(factionId) + "}}");
    moduletest::WriteFile(world / "tables" / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    moduletest::WriteFile(world / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    moduletest::WriteFile(world / "tables" / "ChatCfg.json",
                          R"([{"id": 1, "worldRoomNum": 3, "factionRoomNum": 2}])");
    moduletest::WriteFile(world / "chat.json", chat);
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeChatModule},
                   [posts](moduletest::StoredCore& k) {
                     k.Options().voiceClips = {"clip-a", "clip-b"};
                     if (posts != nullptr) k.KeepsFactionPosts(*posts);
                   });
  }

  // Forgets the modules and the core installed before, so that a test installs another world.
  void Reset() {
    modules.clear();
    core.reset();
  }

  // What was sent in reply, one text per message.
  V Heard(const Net::Message& request) {
    V out;
    for (const auto& s : Ask(request)) {
      if (auto* x = dynamic_cast<const SEnterWorldChatRoom*>(s.get()))
        out.push_back("world " + std::to_string(x->roomNum) + " result " +
                      std::to_string(x->result));
      else if (auto* x = dynamic_cast<const SEnterFactionChatRoom*>(s.get()))
        out.push_back("faction " + std::to_string(x->roomNum) + " result " +
                      std::to_string(x->result));
      else if (auto* x = dynamic_cast<const SReciveRoomChat*>(s.get()))
        out.push_back("room clip " + x->name + " " + x->url + " job " + std::to_string(x->job));
      else if (auto* x = dynamic_cast<const SEnterChatChannel*>(s.get()))
        out.push_back("channel " + std::to_string(x->chatType));
      else if (auto* x = dynamic_cast<const SReciveChannelChat*>(s.get()))
        out.push_back("channel clip " + std::to_string(x->chatType) + " " + x->chat.name + " " +
                      x->chat.url);
      else if (auto* x = dynamic_cast<const SFactionRoomChat*>(s.get()))
        out.push_back("faction post result " + std::to_string(x->result));
      else if (dynamic_cast<const SQuitChat*>(s.get()))
        out.push_back("quit");
      else
        out.push_back(s->className());
    }
    return out;
  }

  // The rooms' people as "world 1:12 2:50 3:0 | faction 1:0 2:0".
  std::string People() {
    const auto& answers = Ask(CGetRoomPeople{});
    EXPECT_EQ(answers.size(), 1u);
    const auto* reply =
        answers.empty() ? nullptr : dynamic_cast<const SGetRoomPeople*>(answers[0].get());
    if (reply == nullptr) return "none";
    std::string out = "world";
    for (const RoomPeople& r : reply->worldRoom)
      out += " " + std::to_string(r.roomNum) + ":" + std::to_string(r.people);
    out += " | faction";
    for (const RoomPeople& r : reply->factionRoom)
      out += " " + std::to_string(r.roomNum) + ":" + std::to_string(r.people);
    return out;
  }

  static CEnterWorldChatRoom World(int n) {
    CEnterWorldChatRoom m;
    m.roomNum = n;
    return m;
  }
  static CEnterFactionChatRoom Faction(int n) {
    CEnterFactionChatRoom m;
    m.roomNum = n;
    return m;
  }
  static CEnterChatChannel Channel(int chatType) {
    CEnterChatChannel m;
    m.chatType = chatType;
    return m;
  }
  template <class M>
  static M Post(const std::string& url) {
    M m;
    m.url = url;
    return m;
  }

  fs::path world;
};

// A role in a faction (faction 5).
class ChatModuleInFactionTest : public ChatModuleTest {
 protected:
  void SetUp() override { Install(5, kChat); }
};

// The role's faction post, as the faction module would keep it; a test changes it.
struct HeldPost final : tools::GameFactionPosts {
  std::int32_t post = 0;
  std::int32_t PostOf(const tools::GameRole&) const override { return post; }
};

// A role of faction 5 in faction room 1, with a post the test sets.
class ChatModuleMuteTest : public ChatModuleTest {
 protected:
  void SetUp() override {
    Install(5, kChat, &held);
    Heard(Faction(1));
  }
  std::string Muted(bool banned, std::int32_t factionId = 5) {
    CChangeFactionChatBannedStage m;
    m.factionId = factionId;
    m.banned = banned;
    std::string out;
    for (const auto& s : Ask(m)) {
      if (auto* x = dynamic_cast<const SChangeFactionChatBannedStage*>(s.get()))
        out += "result " + std::to_string(x->result);
      else if (auto* x = dynamic_cast<const SFactionChatBannedStage*>(s.get()))
        out += std::string(x->banned ? ", muted" : ", open");
    }
    return out;
  }
  HeldPost held;
};

}  // namespace

TEST_F(ChatModuleTest, TheRoomsPeopleAreChatJsonsAndTheRolesInThem) {
  // Without a faction the faction rooms count no one.
  EXPECT_EQ(People(), "world 1:12 2:50 3:0 | faction 1:0 2:0");
  EXPECT_TRUE(
      core->Logged("[ChatModule.RoomPeople] connection 1: 3 world rooms, 2 faction rooms "
                   "(no faction)"));
  Heard(World(3));
  EXPECT_EQ(People(), "world 1:12 2:50 3:1 | faction 1:0 2:0");
  // Leaving for another room counts the role there alone.
  Heard(World(1));
  EXPECT_EQ(People(), "world 1:13 2:50 3:0 | faction 1:0 2:0");
  Heard(CQuitChat{});
  EXPECT_EQ(People(), "world 1:12 2:50 3:0 | faction 1:0 2:0");
}

TEST_F(ChatModuleInFactionTest, AFactionRoleCountsTheFactionRoomsAndHearsTheirClip) {
  EXPECT_EQ(People(), "world 1:12 2:50 3:0 | faction 1:6 2:0");
  EXPECT_EQ(Heard(Faction(1)), (V{"faction 1 result 0", "room clip 秦岳 clip-a job 3"}));
  EXPECT_TRUE(core->Logged("[ChatModule.Enter] connection 1: faction room 1"));
  EXPECT_EQ(People(), "world 1:12 2:50 3:0 | faction 1:7 2:0");
  // A faction room's post is answered.
  EXPECT_EQ(Heard(Post<CFactionRoomChat>("mine")), V{"faction post result 0"});
  EXPECT_TRUE(core->Logged(
      "[ChatModule.ChatToRoom] connection 1: a clip posted in faction room 1, 0 other members"));
  // A room without a stored clip: the entry alone.
  EXPECT_EQ(Heard(Faction(2)), V{"faction 2 result 0"});
}

// The leader, the deputies and the elders (posts 0-2) mute the room and still post in it; the
// posts below may neither mute it nor post while it is muted.
TEST_F(ChatModuleMuteTest, OnlyThePostsUpToTheEldersMuteAndPostInAMutedRoom) {
  const struct {
    std::int32_t post;
    const char* mute;
    const char* postWhileMuted;
  } cases[] = {
      {0, "result 0, muted", "faction post result 0"},
      {1, "result 0, muted", "faction post result 0"},
      {2, "result 0, muted", "faction post result 0"},
      {3, "result 9", "faction post result 8"},
      {4, "result 9", "faction post result 8"},
  };
  for (const auto& k : cases) {
    held.post = 0;
    ASSERT_EQ(Muted(false), "result 0, open");
    held.post = k.post;
    EXPECT_EQ(Muted(true), k.mute) << "post " << k.post;
    // The leader mutes where the post may not.
    held.post = 0;
    EXPECT_EQ(Muted(true), "result 0, muted");
    held.post = k.post;
    EXPECT_EQ(Heard(Post<CFactionRoomChat>("mine")), V{k.postWhileMuted}) << "post " << k.post;
  }
  EXPECT_TRUE(
      core->Logged("[ChatModule.ChatToRoom] connection 1: a clip for faction room 1 "
                   "from post 4 while the faction is muted; dropped"));
  // Opened again, every post posts.
  held.post = 0;
  EXPECT_EQ(Muted(false), "result 0, open");
  held.post = 4;
  EXPECT_EQ(Heard(Post<CFactionRoomChat>("mine")), V{"faction post result 0"});
}

TEST_F(ChatModuleMuteTest, AnotherFactionsRoomIsNotMutedAndAMuteIsToldAtTheLogin) {
  EXPECT_EQ(Muted(true, 6), "result 10");
  held.post = 4;
  EXPECT_EQ(Heard(Post<CFactionRoomChat>("mine")), V{"faction post result 0"});
  // Nothing is told at the login of an open faction.
  core->sent.clear();
  core->RoleLoggedIn(c, *core->RoleOf(c));
  EXPECT_EQ(moduletest::Find<SFactionChatBannedStage>(core->sent), nullptr);
  held.post = 1;
  EXPECT_EQ(Muted(true), "result 0, muted");
  core->sent.clear();
  core->RoleLoggedIn(c, *core->RoleOf(c));
  const auto* stage = moduletest::Find<SFactionChatBannedStage>(core->sent);
  ASSERT_NE(stage, nullptr);
  EXPECT_TRUE(stage->banned);
}

TEST_F(ChatModuleTest, ChatJsonsRoomCountsComeBeforeTheTables) {
  Install(0, R"({"worldRoomNum": 2, "factionRoomNum": 1})");
  EXPECT_EQ(People(), "world 1:0 2:0 | faction 1:0");
  EXPECT_TRUE(Heard(World(3)).empty());
  // A count gone wrong is cut to the server's most.
  Install(0, R"({"worldRoomNum": 2147483647})");
  EXPECT_TRUE(core->Logged("[ChatModule.Load] 2147483647 world rooms; only 1000 are kept"));
  EXPECT_EQ(Heard(World(1000)), V{"world 1000 result 0"});
  EXPECT_TRUE(Heard(World(1001)).empty());
}

TEST_F(ChatModuleTest, AWorldRoomIsEnteredAndItsStoredClipSent) {
  EXPECT_EQ(Heard(World(1)), (V{"world 1 result 0", "room clip 柳烟 clip-b job 0"}));
  EXPECT_TRUE(core->Logged("[ChatModule.Enter] connection 1: world room 1"));
  EXPECT_TRUE(
      core->Logged("[ChatModule.Enter] connection 1: the clip of 柳烟 in world room 1 sent"));
  // A room without a clip: the entry alone.
  EXPECT_EQ(Heard(World(3)), V{"world 3 result 0"});
}

TEST_F(ChatModuleTest, AFullRoomRefusesAndTheRoleStaysWhereItWas) {
  Heard(World(1));
  EXPECT_EQ(Heard(World(2)), V{"world 2 result 6"});
  EXPECT_TRUE(core->Logged("[ChatModule.Enter] connection 1: world room 2 is full"));
  EXPECT_TRUE(Heard(Post<CWorldRoomChat>("mine")).empty());
  EXPECT_TRUE(core->Logged("[ChatModule.ChatToRoom] connection 1: a clip posted in world room 1"));
  EXPECT_EQ(People(), "world 1:13 2:50 3:0 | faction 1:0 2:0");
}

TEST_F(ChatModuleTest, AFactionRoomWithoutAFactionIsRefused) {
  EXPECT_EQ(Heard(Faction(1)), V{"faction 1 result 4"});
  EXPECT_TRUE(core->Logged(
      "[ChatModule.Enter] connection 1: faction room 1 refused: the role has no faction"));
  EXPECT_EQ(People(), "world 1:12 2:50 3:0 | faction 1:0 2:0");
}

TEST_F(ChatModuleTest, ARequestTheClientNeverSendsIsLoggedAndUnanswered) {
  struct Case {
    const char* what;
    std::shared_ptr<Net::Message> request;
    const char* line;
  };
  const Case cases[] = {
      {"world room 0", World(0).clone(), "no world room 0; ignored"},
      {"world room past the count", World(4).clone(), "no world room 4; ignored"},
      {"a negative world room", World(-1).clone(), "no world room -1; ignored"},
      {"faction room past the count", Faction(3).clone(), "no faction room 3; ignored"},
      {"a channel of a room's kind", Channel(1).clone(), "no channel of kind 1; ignored"},
      {"no chat kind", Channel(0).clone(), "no channel of kind 0; ignored"},
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(Heard(*k.request).empty()) << k.what;
    EXPECT_TRUE(core->Logged(std::string("[ChatModule.Enter] connection 1: ") + k.line)) << k.what;
  }
  // The role chats nowhere still.
  EXPECT_EQ(People(), "world 1:12 2:50 3:0 | faction 1:0 2:0");
}

TEST_F(ChatModuleTest, ARoomPostOutsideItsKindOfRoomIsDropped) {
  // Nowhere: a world post is dropped unanswered, a faction post answered FactionError.
  EXPECT_TRUE(Heard(Post<CWorldRoomChat>("mine")).empty());
  EXPECT_TRUE(
      core->Logged("[ChatModule.ChatToRoom] connection 1: a clip for a world room from "
                   "no room or channel; dropped"));
  EXPECT_EQ(Heard(Post<CFactionRoomChat>("mine")), V{"faction post result 4"});
  // In a world room, a faction post is refused and an empty clip dropped.
  Heard(World(3));
  EXPECT_EQ(Heard(Post<CFactionRoomChat>("mine")), V{"faction post result 4"});
  EXPECT_TRUE(
      core->Logged("[ChatModule.ChatToRoom] connection 1: a clip for a faction room from "
                   "world room 3; dropped"));
  EXPECT_TRUE(Heard(Post<CWorldRoomChat>("")).empty());
  EXPECT_TRUE(
      core->Logged("[ChatModule.ChatToRoom] connection 1: an empty clip for a world room "
                   "from world room 3; dropped"));
  // The clip's id is not logged.
  for (const std::string& line : core->lines) EXPECT_EQ(line.find("mine"), std::string::npos);
}

TEST_F(ChatModuleTest, AChannelSendsItsStoredClipsOldestFirst) {
  const std::int64_t before = UnixNow();
  const auto& answers = Ask(Channel(4));
  const std::int64_t after = UnixNow();
  ASSERT_EQ(answers.size(), 3u);
  const auto* entered = dynamic_cast<const SEnterChatChannel*>(answers[0].get());
  ASSERT_NE(entered, nullptr);
  EXPECT_EQ(entered->chatType, 4);
  const auto* first = dynamic_cast<const SReciveChannelChat*>(answers[1].get());
  const auto* second = dynamic_cast<const SReciveChannelChat*>(answers[2].get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->chatType, 4);
  EXPECT_EQ(first->chat.name, "柳烟");
  EXPECT_EQ(first->chat.namePinyin, "liu3 yan1");
  EXPECT_EQ(first->chat.roleId, 90002);
  EXPECT_EQ(first->chat.url, "clip-a");
  EXPECT_GE(first->chat.time, before - 150);
  EXPECT_LE(first->chat.time, after - 150);
  EXPECT_EQ(second->chat.name, "苏青");
  EXPECT_EQ(second->chat.url, "clip-b");
  EXPECT_TRUE(
      core->Logged("[ChatModule.Enter] connection 1: the friend channel, 2 stored clips sent"));
  // The team channel holds its own.
  EXPECT_EQ(Heard(Channel(3)), (V{"channel 3", "channel clip 3 秦岳 clip-b"}));
  EXPECT_EQ(dynamic_cast<const SReciveChannelChat*>(core->sent[1].get())->chat.teamId, 7);
}

TEST_F(ChatModuleTest, AChannelPostComesBackToItsPoster) {
  Heard(Channel(4));
  const std::int64_t before = UnixNow();
  const auto& answers = Ask(Post<CChannelChat>("mine"));
  ASSERT_EQ(answers.size(), 1u);
  const auto* post = dynamic_cast<const SReciveChannelChat*>(answers[0].get());
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->chatType, 4);
  EXPECT_EQ(post->chat.name, "行者");
  EXPECT_EQ(post->chat.roleId, 10001);
  EXPECT_EQ(post->chat.url, "mine");
  EXPECT_GE(post->chat.time, before);
  EXPECT_TRUE(
      core->Logged("[ChatModule.ChatToChannel] connection 1: a clip posted in the friend "
                   "channel, back to its poster"));
  // After quitting, and in a room, a channel post is dropped.
  EXPECT_EQ(Heard(CQuitChat{}), V{"quit"});
  EXPECT_TRUE(core->Logged("[ChatModule.Quit] connection 1: leaves the friend channel"));
  EXPECT_TRUE(Heard(Post<CChannelChat>("mine")).empty());
  EXPECT_TRUE(
      core->Logged("[ChatModule.ChatToChannel] connection 1: a clip for a channel from no "
                   "room or channel; dropped"));
  Heard(World(1));
  EXPECT_TRUE(Heard(Post<CChannelChat>("mine")).empty());
  EXPECT_TRUE(
      core->Logged("[ChatModule.ChatToChannel] connection 1: a clip for a channel from "
                   "world room 1; dropped"));
}

TEST_F(ChatModuleTest, QuittingNowhereIsAnsweredAndANewLoginChatsNowhere) {
  EXPECT_EQ(Heard(CQuitChat{}), V{"quit"});
  EXPECT_TRUE(core->Logged("[ChatModule.Quit] connection 1: leaves no room or channel"));
  Heard(World(3));
  core->RoleLoggedIn(c, *core->role);
  EXPECT_EQ(People(), "world 1:12 2:50 3:0 | faction 1:0 2:0");
  EXPECT_TRUE(Heard(Post<CWorldRoomChat>("mine")).empty());
  EXPECT_TRUE(
      core->Logged("[ChatModule.ChatToRoom] connection 1: a clip for a world room from "
                   "no room or channel; dropped"));
}

TEST_F(ChatModuleTest, AClipTheServerDoesNotHaveIsLeftOut) {
  core->Options().voiceClips = {"clip-a"};
  // World room 1's clip is the second one: the entry alone.
  EXPECT_EQ(Heard(World(1)), V{"world 1 result 0"});
  EXPECT_TRUE(
      core->Logged("[ChatModule.Enter] connection 1: the clip of world room 1 needs voice "
                   "clip 1 that the server does not have; left out"));
  EXPECT_EQ(Heard(Channel(4)), (V{"channel 4", "channel clip 4 柳烟 clip-a"}));
  EXPECT_TRUE(
      core->Logged("[ChatModule.Enter] connection 1: the clip of 苏青 in the friend channel "
                   "needs voice clip 1 that the server does not have; left out"));
}

TEST_F(ChatModuleTest, BrokenRowsOfChatJsonAreLeftOut) {
  Install(0, R"({
    "rooms": [
      {"chatType": 1, "roomNum": 1, "people": 4},
      {"chatType": 1, "roomNum": 1, "people": 9},
      {"chatType": 1, "roomNum": 4, "people": 9},
      {"chatType": 3, "roomNum": 1, "people": 9}
    ],
    "posts": [{"chatType": 1, "name": "柳烟", "voiceClip": 0},
              {"chatType": 4, "name": "苏青", "voiceClip": 0}]})");
  for (const char* line : {"[ChatModule.Load] room 1 of kind 1 is no room of its own; left out",
                           "[ChatModule.Load] room 4 of kind 1 is no room of its own; left out",
                           "[ChatModule.Load] room 1 of kind 3 is no room of its own; left out",
                           "[ChatModule.Load] a clip of 柳烟 is in no channel (kind 1); left out"})
    EXPECT_TRUE(core->Logged(line)) << line;
  // The first of a repeated room is kept.
  EXPECT_EQ(People(), "world 1:4 2:0 3:0 | faction 1:0 2:0");
  EXPECT_EQ(Heard(Channel(4)), (V{"channel 4", "channel clip 4 苏青 clip-a"}));
}

TEST_F(ChatModuleTest, ABrokenChatJsonLeavesTheTablesRoomsEmpty) {
  Install(0, "{not json");
  EXPECT_TRUE(core->Logged("[ChatModule.Load] chat.json: not JSON; none of it is used"));
  EXPECT_EQ(People(), "world 1:0 2:0 3:0 | faction 1:0 2:0");
  EXPECT_EQ(Heard(World(2)), V{"world 2 result 0"});
}

TEST_F(ChatModuleTest, ARequestWithoutARoleIsRefusedUnanswered) {
  c.roleId = 0;
  struct Case {
    std::shared_ptr<Net::Message> request;
    const char* method;
  };
  CSendPrivateChat priv;
  priv.receiverRoleId = 90002;
  const Case cases[] = {
      {CGetRoomPeople{}.clone(), "RoomPeople"},
      {World(1).clone(), "Enter"},
      {Faction(1).clone(), "Enter"},
      {Channel(4).clone(), "Enter"},
      {Post<CWorldRoomChat>("mine").clone(), "ChatToRoom"},
      {Post<CFactionRoomChat>("mine").clone(), "ChatToRoom"},
      {Post<CChannelChat>("mine").clone(), "ChatToChannel"},
      {CQuitChat{}.clone(), "Quit"},
      {priv.clone(), "SendPrivateChat"},
  };
  for (const Case& k : cases) {
    core->lines.clear();
    EXPECT_TRUE(Ask(*k.request).empty()) << k.method;
    EXPECT_TRUE(core->Logged(std::string("[ChatModule.") + k.method +
                             "] connection 1: refused: no role logged in"))
        << k.method;
  }
}

TEST_F(ChatModuleTest, APrivateMessageIsAcknowledged) {
  CSendPrivateChat m;
  m.receiverRoleId = 90002;
  m.url = "clip-1";
  const auto answers = Ask(m);
  ASSERT_EQ(answers.size(), 1u);
  const auto* reply = dynamic_cast<const SSendPrivateChat*>(answers[0].get());
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->result, ChatResult::Success);
}
#ifdef SAMPLE_WORLD_DIR
// The sample's rooms and channels, on the sample's tables: world room 1 holds a clip, room 2 is
// full (the road hears a full room), the friend channel holds a friend's clip.
TEST_F(ChatModuleTest, TheSampleRoomsAndChannelsLoadWhole) {
  Reset();
  InstallModules(SAMPLE_WORLD_DIR, {&tools::MakeRoleModule, &tools::MakeChatModule},
                 [](moduletest::StoredCore& k) { k.Options().voiceClips = {"SeedClip"}; });
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[ChatModule.Load]"), std::string::npos) << line;
  EXPECT_EQ(People(), "world 1:12 2:50 3:3 | faction 1:0 2:0");
  EXPECT_EQ(Heard(World(1)), (V{"world 1 result 0", "room clip 柳烟 SeedClip job 0"}));
  EXPECT_EQ(Heard(World(2)), V{"world 2 result 6"});
  EXPECT_EQ(Heard(Channel(4)), (V{"channel 4", "channel clip 4 柳烟 SeedClip"}));
}
#endif

}  // namespace chat_module_test
