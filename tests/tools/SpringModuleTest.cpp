// The local game server's hot spring module: the springs told at the login, the free pits, the
// pits of a spring with the sample role, entering a pit and its map, the sample role's
// invitation on arrival and its acceptance, an invitation of hers, the interaction's end on the
// clock, leaving with the reward, a challenge and its battle, the items on a pit and on the
// spring, and the refusals (case tables: request -> answer and log line).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/activities/SpringMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
// The factories are declared here by hand, so these declarations must keep matching the
// definitions the test is linked with.
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeSpringModule();
}  // namespace tools

namespace spring_module_test {

namespace {

namespace fs = std::filesystem;
using namespace spring::msg;
using moduletest::Find;
using moduletest::WriteFile;
using V = std::vector<std::string>;

// Each test starts on a world freshly written by SetUp, with battles and a bag the test controls.
// Requests go in through Ask, time passes by raising now, and answers are read from core->sent.
class SpringModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("spring_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    // Level 5 lies in spring 1's range of 1 to 60 and outside spring 2's 61 to 120; the refusal
    // cases rely on both.
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 5}})");
    // Map 1's birth spot (2, 3) is the position expected after a login has put the role back in
    // the town.
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 2, "bornZ": 3},
      {"id": 26, "type": 17, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    // With maxPit 3 the pits are 0, 1 and 2, so pit 3 is the first number out of range.
    WriteFile(tables / "SpringCfg.json", R"([
      {"id": 1, "mapCfgId": 26, "minLevel": 1, "maxLevel": 60, "maxPit": 3},
      {"id": 2, "mapCfgId": 26, "minLevel": 61, "maxLevel": 120, "maxPit": 3}])");
    // The allowances are one free challenge, one free interaction and two records, so a second try
    // already needs item 801 or 802 and a third record pushes one out. Raising any of them changes
    // the expected answers below.
    WriteFile(tables / "SpringConstantCfg.json", R"([
      {"id": 1, "duration": 1800, "challengeTimes": 1, "challengeItemCfgId": 801, "recordNum": 2,
       "interactionTimes": 1, "interactionItemCfgId": 802, "eggOneItemCfgId": 803,
       "eggAllItemCfgId": 804, "polluteTime": 60, "milkItemCfgId": 805, "skyItemCfgId": 806,
       "interAudioCfgId": 6002}])");
    // The tables must be on disk before this call, which is given their folder.
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeSpringModule},
                   [this](moduletest::StoredCore& k) {
                     k.KeepsBattles(battles);
                     k.KeepsItems(bag);
                   });
  }
  // Ask starts from an empty list, so the names are those of this request's answers alone, in the
  // order they were sent.
  V Names(const Net::Message& request) { return moduletest::SentNames(Ask(request)); }
  template <class M>
  const M* Sent() const {
    // The result is null when no such message was sent. It points into the current answers, so it
    // must not be used after the next Ask or a clear of core->sent.
    return Find<M>(core->sent);
  }
  // At least one line must have been logged, since back() on an empty vector is undefined.
  const std::string& LastLine() const { return core->lines.back(); }
  static CEnterSpring EnterPit(std::int32_t spring, std::int32_t pit) {
    CEnterSpring m;
    m.springCfgId = spring;
    m.pit = pit;
    return m;
  }
  // Into pit 1 of the first spring, its map loaded.
  V Arrive() {
    // Entering the pit and loading the map are two steps, and the invitation comes with the
    // second. The clear between them drops SEnterSpring and SEnterMap, so the returned names are
    // what the arrival itself sends.
    Ask(EnterPit(1, 1));
    core->sent.clear();
    core->MapEntered(c, *core->role, 26);
    return moduletest::SentNames(core->sent);
  }
  static CSpringChallenge ChallengePit(std::int32_t pit, bool useItem) {
    CSpringChallenge m;
    m.springCfgId = 1;
    m.pit = pit;
    m.useItem = useItem;
    return m;
  }

  // Battles are recorded as started but not fought; a test reports the outcome itself through
  // BattleWon or BattleLost.
  moduletest::RecordingBattles battles;
  // Tests set the number held for each item id, and the module's takings are seen as that number
  // going down.
  moduletest::CountingBag bag;
};

TEST_F(SpringModuleTest, TheSpringsAndTheirPitsAreToldWithTheSampleRole) {
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  const auto* full = Sent<SSprings>();
  ASSERT_NE(full, nullptr);
  ASSERT_EQ(full->setSpringInfo.size(), 2u);
  EXPECT_TRUE(full->setSpringInfo[0].open);
  EXPECT_EQ(full->leftTime, 1800);
  EXPECT_EQ(full->leftChallengeTimes, 1);
  EXPECT_EQ(full->leftInteractionTimes, 1);
  ASSERT_NE(Sent<SSpringsTime>(), nullptr) << "the calendar's time left";
  EXPECT_EQ(Sent<SSpringsTime>()->newLeftTime, 1800);
  Ask(CSpringOpenPanel{});
  // Spring 1 has 3 pits less the sample role's, so 2 are free. Spring 2 is listed with all 3
  // although the role's level does not fit it.
  EXPECT_EQ(Sent<SSpringOpenPanel>()->mapSpringCfgId2LeftPitNum,
            (std::map<std::int32_t, std::int32_t>{{1, 2}, {2, 3}}));
  CSpringDetail detail;
  detail.springCfgId = 1;
  Ask(detail);
  // This reference reaches into the answer just received, so no other request may come before the
  // last check on it.
  const auto& pits = Sent<SSpringDetail>()->mapPit2RoleInfo;
  ASSERT_EQ(pits.size(), 1u);
  EXPECT_EQ(pits.at(0).roleName, "白芷");
}

TEST_F(SpringModuleTest, AFreePitIsEnteredAndTheOthersAreRefused) {
  struct Case {
    std::int32_t spring, pit;
    const char* why;
  };
  // All four refusals share the code AlreadyTaken, so only the log line tells them apart. None of
  // them may leave the role in a pit, or the entry after the loop would fail.
  for (const Case& t : std::vector<Case>{{2, 1, "level 5 does not fit the spring"},
                                         {7, 1, "spring 7 is not known"},
                                         {1, 3, "no pit 3"},
                                         {1, 0, "pit 0 is taken"}}) {
    EXPECT_EQ(Names(EnterPit(t.spring, t.pit)), (V{"SEnterSpring"})) << t.why;
    EXPECT_EQ(Sent<SEnterSpring>()->result, SEnterSpring::AlreadyTaken) << t.why;
    EXPECT_NE(LastLine().find(t.why), std::string::npos) << LastLine();
  }
  EXPECT_EQ(Names(EnterPit(1, 1)), (V{"SEnterSpring", "SEnterMap 26"}));
  EXPECT_EQ(Sent<SEnterSpring>()->result, SEnterSpring::Success);
  // Pit 2 is free, so this refusal comes from the role's own stay in pit 1. The detail then still
  // counts two roles: the sample role and the player.
  Ask(EnterPit(1, 2));
  EXPECT_NE(LastLine().find("the role is in a spring already"), std::string::npos);
  CSpringDetail detail;
  detail.springCfgId = 1;
  Ask(detail);
  EXPECT_EQ(Sent<SSpringDetail>()->mapPit2RoleInfo.size(), 2u);
}

TEST_F(SpringModuleTest, TheSampleRoleInvitesOnArrivalOnceAndTheAcceptanceBeginsTheInteraction) {
  EXPECT_EQ(Arrive(), (V{"SBeInvitedInteraction"}));
  core->sent.clear();
  core->MapEntered(c, *core->role, 26);
  EXPECT_TRUE(core->sent.empty()) << "one invitation a stay";
  CAcceptInteraction wrong;
  wrong.springCfgId = 1;
  // Role 5 has sent no invitation; the sample role's id is 94001. The wrong answer must not use up
  // her invitation, since the right one is accepted straight after it.
  wrong.inviteRoleId = 5;
  Ask(wrong);
  EXPECT_EQ(Sent<SAcceptInteraction>()->result, SAcceptInteraction::Opphasleft);
  CAcceptInteraction accept;
  accept.springCfgId = 1;
  accept.inviteRoleId = 94001;
  EXPECT_EQ(Names(accept),
            (V{"SAcceptInteraction", "SSpringAudio", "SSpringChangeState", "SSpringChangeState"}));
  EXPECT_EQ(Sent<SAcceptInteraction>()->result, SAcceptInteraction::Success);
  EXPECT_EQ(Sent<SAcceptInteraction>()->oppName, "白芷");
  EXPECT_EQ(Sent<SSpringAudio>()->audioId, 6002);
  // While the interaction runs, a repeated acceptance gets MyisIntering; once it is over, the same
  // request gets Opphasleft, as the next test shows.
  Ask(accept);
  EXPECT_EQ(Sent<SAcceptInteraction>()->result, SAcceptInteraction::MyisIntering);
  // The interaction ends on the server's clock with its reward.
  core->sent.clear();
  // Moving now does nothing until Ticked is called. At 59 s nothing is sent and at exactly 60 s
  // the interaction stops, so the limit itself counts as over.
  now += 59;
  core->Ticked(c, *core->role);
  EXPECT_TRUE(core->sent.empty());
  now += 1;
  core->Ticked(c, *core->role);
  ASSERT_NE(Sent<SInteractionStop>(), nullptr);
  EXPECT_EQ(Sent<SInteractionStop>()->result, SInteractionStop::Timeout);
}

TEST_F(SpringModuleTest, OnlyTheInvitationSentThisStayIsAcceptedAndOnlyOnce) {
  CAcceptInteraction accept;
  accept.springCfgId = 1;
  accept.inviteRoleId = 94001;
  // In the pit before the map has loaded: no invitation has been sent yet.
  Ask(EnterPit(1, 1));
  // Arrive is not used here because it would load the map and bring the invitation that has to be
  // absent at this point.
  Ask(accept);
  ASSERT_NE(Sent<SAcceptInteraction>(), nullptr);
  EXPECT_EQ(Sent<SAcceptInteraction>()->result, SAcceptInteraction::Opphasleft);
  core->sent.clear();
  core->MapEntered(c, *core->role, 26);
  ASSERT_NE(Sent<SBeInvitedInteraction>(), nullptr);
  Ask(accept);
  EXPECT_EQ(Sent<SAcceptInteraction>()->result, SAcceptInteraction::Success);
  now += 60;
  core->Ticked(c, *core->role);
  ASSERT_NE(Sent<SInteractionStop>(), nullptr);
  // The interaction is over: the same invitation does not begin another.
  EXPECT_EQ(Names(accept), (V{"SAcceptInteraction"}));
  EXPECT_EQ(Sent<SAcceptInteraction>()->result, SAcceptInteraction::Opphasleft);
}

TEST_F(SpringModuleTest, AnInvitationOfTheSampleRoleSpendsAFreeOneThenTheItem) {
  Arrive();
  CInviteInteraction invite;
  invite.springCfgId = 1;
  invite.pit = 0;
  // The sample role accepts at once, so one request brings both the invitation's result and the
  // start of the interaction.
  EXPECT_EQ(Names(invite), (V{"SInviteInteraction", "SAcceptInteraction", "SSpringAudio",
                              "SSpringChangeState", "SSpringChangeState"}));
  // The free interaction has to end first, or every case below would be answered with
  // MyisIntering.
  now += 60;
  core->Ticked(c, *core->role);
  struct Case {
    bool useItem;
    int held;
    std::int32_t result;
  };
  // The order matters: with the free one spent, not offering the item and offering one that is not
  // held are both refused. The paid success comes last because it starts an interaction that would
  // block any later case.
  for (const Case& t : std::vector<Case>{{false, 0, SInviteInteraction::Frequently},
                                         {true, 0, SInviteInteraction::Frequently},
                                         {true, 1, SInviteInteraction::Success}}) {
    bag.held[802] = t.held;
    invite.useItem = t.useItem;
    Ask(invite);
    EXPECT_EQ(Sent<SInviteInteraction>()->result, t.result) << t.useItem << t.held;
  }
  EXPECT_EQ(bag.held[802], 0);
  // The request still offers the item and the bag is now empty, yet the answer is MyisIntering: a
  // running interaction is looked at before the bag.
  Ask(invite);
  EXPECT_EQ(Sent<SInviteInteraction>()->result, SInviteInteraction::MyisIntering);
}

TEST_F(SpringModuleTest, LeavingEndsTheInteractionAndPaysTheStay) {
  Arrive();
  CAcceptInteraction accept;
  accept.springCfgId = 1;
  accept.inviteRoleId = 94001;
  Ask(accept);
  // No Ticked follows, so the interaction is still open after its 60 s and it is the leaving that
  // ends it, with MyLeave in place of Timeout.
  now += 125;
  // The stay's silver and experience are credited once the role is back.
  EXPECT_EQ(Names(CLeaveSpring{}), (V{"SInteractionStop", "SLeaveSpring", "SEnterMap 1",
                                      "SUpdateSilver", "SUpdateRoleLevelExp"}));
  const auto* left = Sent<SLeaveSpring>();
  EXPECT_EQ(left->result, SLeaveSpring::Success);
  EXPECT_EQ(left->reason, SLeaveSpring::Voluntary);
  EXPECT_EQ(left->pit, 1);
  EXPECT_EQ(left->costTime, 125);
  EXPECT_EQ(left->leftTime, 1800 - 125);
  // 125 s hold two whole minutes at 50 silver each, which gives 100. The odd 5 s earn nothing but
  // are still taken from the spring time, leaving 1675.
  EXPECT_EQ(left->dropInfo.mapDropInfo.at(1).silver, 100);
  EXPECT_EQ(Sent<SInteractionStop>()->result, SInteractionStop::MyLeave);
  EXPECT_EQ(Names(CLeaveSpring{}), (V{"SLeaveSpring"}));
  EXPECT_EQ(Sent<SLeaveSpring>()->result, SLeaveSpring::Closed);
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  EXPECT_EQ(Sent<SSprings>()->leftTime, 1800 - 125);
}

TEST_F(SpringModuleTest, AStayEarnsByItsWholeMinutesOnceAndWithinTheSpringTime) {
  struct Case {
    double seconds;  // spent in the pit
    std::int32_t counted, silver, exp, leftAfter;
  };
  // One role's stays one after the other: the spring time left bounds what the last one counts.
  std::int64_t silver = 0;
  // A whole minute pays 50 silver and 25 experience. The time left runs 1800 - 5 = 1795, - 59 =
  // 1736, - 125 = 1611. The last stay of 2000 s is cut to those 1611 s, 26 whole minutes, for 1300
  // silver and 650 experience. The first two stays add up to 64 s yet pay nothing, as seconds are
  // not carried from one stay to the next.
  for (const Case& t : std::vector<Case>{{5, 5, 0, 0, 1795},
                                         {59, 59, 0, 0, 1736},
                                         {125, 125, 100, 50, 1611},
                                         {2000, 1611, 1300, 650, 0}}) {
    Ask(EnterPit(1, 1));
    now += t.seconds;
    // Asking for the reward so far must not pay it: the leave that follows tells the same sum, and
    // the role's silver may rise by it once.
    Ask(CSpringCurReward{});
    EXPECT_EQ(Sent<SSpringCurReward>()->dropInfo.mapDropInfo.at(1).silver, t.silver) << t.seconds;
    Ask(CLeaveSpring{});
    const auto* left = Sent<SLeaveSpring>();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->costTime, t.counted) << t.seconds;
    EXPECT_EQ(left->dropInfo.mapDropInfo.at(1).silver, t.silver) << t.seconds;
    EXPECT_EQ(left->dropInfo.mapDropInfo.at(1).exp, t.exp) << t.seconds;
    EXPECT_EQ(left->leftTime, t.leftAfter) << t.seconds;
    // The expected total runs 0, 0, 100, 1400, so a stay paid twice or not at all shows in the
    // very row where it happens.
    silver += t.silver;
    EXPECT_EQ(core->RoleInfos().InfoOf(*core->role).silver, silver) << t.seconds;
  }
  // The spring time is used up: no stay is entered, and a second leave pays nothing.
  EXPECT_EQ(Names(EnterPit(1, 1)), (V{"SEnterSpring"}));
  EXPECT_EQ(Names(CLeaveSpring{}), (V{"SLeaveSpring"}));
  EXPECT_EQ(Sent<SLeaveSpring>()->result, SLeaveSpring::Closed);
  EXPECT_EQ(core->RoleInfos().InfoOf(*core->role).silver, silver);
}

TEST_F(SpringModuleTest, ANewLoginPutsTheRoleOutOfItsPitAndOffTheSpringsMap) {
  Arrive();
  ASSERT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 26);
  // The connection is lost; the next login finds the role out of the spring and back in the town.
  core->sent.clear();
  // The role logs in again without having sent a leave, so the module itself has to end the stay
  // and move the role.
  core->RoleLoggedIn(c, *core->role);
  ASSERT_NE(Sent<SLeaveSpring>(), nullptr);
  EXPECT_EQ(Sent<SLeaveSpring>()->reason, SLeaveSpring::Login);
  const auto* pos = Sent<role::msg::SRolePosInfo>();
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(pos->mapCfgId, 1);
  EXPECT_EQ(pos->x, 2);
  EXPECT_EQ(pos->z, 3);
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 1);
  EXPECT_TRUE(
      core->Logged("[FeatureMaps.ReturnAtLogin] connection 1: role 10001 has no stay on "
                   "map 26 any more; back on map 1"));
  // From the town the spring is entered again as before.
  EXPECT_EQ(Names(EnterPit(1, 1)), (V{"SEnterSpring", "SEnterMap 26"}));
}

TEST_F(SpringModuleTest, AStayEndsWithItsConnection) {
  EXPECT_EQ(Arrive(), (V{"SBeInvitedInteraction"}));
  Closed(c);
  // Nothing is kept of the connection: its invitation is gone with it.
  CAcceptInteraction accept;
  accept.springCfgId = 1;
  accept.inviteRoleId = 94001;
  Ask(accept);
  ASSERT_NE(Sent<SAcceptInteraction>(), nullptr);
  // The check leaves open which refusal is given; what matters is that the old invitation does not
  // succeed.
  EXPECT_NE(Sent<SAcceptInteraction>()->result, SAcceptInteraction::Success);
}

TEST_F(SpringModuleTest, AChallengeFightsTheSampleRoleAndItsWinTakesHerPit) {
  struct Case {
    std::int32_t pit;
    bool useItem;
    int held;
    std::int32_t result;
    const char* line;
  };
  // The rows build on each other. The empty pit must not spend the free challenge, because the
  // second row uses it; the third finds none left, the fourth offers an item the bag lacks and the
  // fifth pays with it. The refusals share the code Empty, so the log line names the reason.
  const std::vector<Case> cases = {
      {2, false, 0, SSpringChallenge::Empty, "no one in pit 2"},
      {0, false, 0, SSpringChallenge::Success, "the sample role in pit 0"},
      {0, false, 0, SSpringChallenge::Empty, "no free challenges left"},
      {0, true, 0, SSpringChallenge::Empty, "too few of 801"},
      {0, true, 1, SSpringChallenge::Success, "the sample role in pit 0"},
  };
  for (const Case& t : cases) {
    bag.held[801] = t.held;
    Ask(ChallengePit(t.pit, t.useItem));
    EXPECT_EQ(Sent<SSpringChallenge>()->result, t.result) << t.line;
    EXPECT_NE(LastLine().find(t.line), std::string::npos) << LastLine();
  }
  // The two successes start one battle each and the three refusals start none.
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{1803, 1803}));
  core->sent.clear();
  core->BattleLost(c, *core->role, 1803);
  EXPECT_FALSE(Sent<SSpringChallengeResult>()->win);
  core->sent.clear();
  // The player was in no spring until now, so the win first puts the sample role out of pit 0 and
  // then enters the player there, map included.
  core->BattleWon(c, *core->role, 1803, {});
  EXPECT_EQ(moduletest::SentNames(core->sent),
            (V{"SSpringChallengeResult", "SLeaveSpringOther", "SEnterSpring", "SEnterMap 26"}));
  EXPECT_TRUE(Sent<SSpringChallengeResult>()->win);
  EXPECT_EQ(Sent<SLeaveSpringOther>()->reason, SLeaveSpringOther::LoseBattle);
  EXPECT_EQ(Sent<SEnterSpring>()->pit, 0);
  // Three results keep the settings' two records.
  core->BattleLost(c, *core->role, 1803);
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  EXPECT_EQ(Sent<SSprings>()->listSpringRecordRoleInfo.size(), 2u);
}

TEST_F(SpringModuleTest, ItemsOnAPitAndOnTheSpringAreTakenFromTheBag) {
  Arrive();
  struct Case {
    std::int32_t item, pit;
    int held;
    std::int32_t result;
  };
  // The player sits in pit 1 and the sample role in pit 0, so pit 2 is empty and milk on it is
  // refused. The last two rows are refused for an empty bag and for 801, which is the challenge
  // item and has no use on a pit. All refusals share MaxTimes.
  for (const Case& t : std::vector<Case>{{803, 0, 1, SSpringPit::Pollute},
                                         {805, 1, 1, SSpringPit::UseSuccess},
                                         {805, 2, 1, SSpringPit::MaxTimes},
                                         {803, 0, 0, SSpringPit::MaxTimes},
                                         {801, 0, 1, SSpringPit::MaxTimes}}) {
    bag.held[t.item] = t.held;
    CSpringPit use;
    use.springCfgId = 1;
    use.pit = t.pit;
    use.itemId = t.item;
    Ask(use);
    ASSERT_NE(Sent<SSpringPit>(), nullptr) << t.item;
    EXPECT_EQ(Sent<SSpringPit>()->result, t.result) << t.item << " on " << t.pit;
  }
  bag.held[804] = 1;
  CSpringAll all;
  all.springCfgId = 1;
  all.itemId = 804;
  EXPECT_EQ(Names(all), (V{"SSpringAll", "SAllSpringChangeState"}));
  // Two of the three pits are told: the taken ones, 0 and 1.
  EXPECT_EQ(Sent<SAllSpringChangeState>()->mappit2SpringPitInfo.size(), 2u);
  // The first use took the single 804 from the bag. Unlike an item on a pit, this refusal sends no
  // answer at all.
  EXPECT_TRUE(Names(all).empty()) << "no basket left";
  Ask(CSpringInterRecord{});
  // Three uses succeeded, 803, 805 and 804 in that order. With two kept, 803 has dropped out and
  // the newest stands last.
  const auto& uses = Sent<SSpringInterRecord>()->listSpringInterRecordRoleInfo;
  ASSERT_EQ(uses.size(), 2u) << "the settings keep two";
  EXPECT_EQ(uses[1].itemCfgId, 804);
}

// Each step of a stay is one write: the pit taken and the move onto the spring's map, an item on
// a pit with its record and its silver, the stay's end with the move back and its pay.
TEST_F(SpringModuleTest, EachStepOfAStayIsOneWrite) {
  // The bag is tied to the core so that taking the milk is counted among the writes as well.
  bag.store = core.get();
  bag.held[805] = 1;
  // The stored role and the bag's count go into one string, so a write made between the two
  // changes would show a half-done step.
  const auto show = [this] {
    return WrittenRole("u").dump() + " milk " + std::to_string(bag.held[805]);
  };
  CSpringPit milk;
  milk.springCfgId = 1;
  milk.pit = 1;
  milk.itemId = 805;
  // The steps run in order on one role: the milk needs the pit taken before it, and the end needs
  // the stay. The 125 s pass in the entry's separate preparation, so that there is pay to write at
  // the end.
  ExpectOneWriteEach(show,
                     {
                         {"the pit taken", {}, [&] { Ask(EnterPit(1, 1)); }},
                         {"milk on a pit", {}, [&] { Ask(milk); }},
                         {"the stay's end", [&] { now += 125; }, [&] { Ask(CLeaveSpring{}); }},
                     });
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 1);
  EXPECT_EQ(bag.held[805], 0);
}

TEST_F(SpringModuleTest, AClipIsNeverLogged) {
  CSpringTalk talk;
  talk.url = "clip-secret-id";
  // The role is in no pit here, so the clip is passed on to no one and nothing is sent back.
  EXPECT_TRUE(Names(talk).empty());
  CSpringBattleTalk battleTalk;
  battleTalk.url = "clip-secret-id";
  Ask(battleTalk);
  // Every line logged so far is searched, since the clip's id could slip out in a general line
  // about requests as well as in the module's own.
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("clip-secret-id"), std::string::npos) << line;
}

}  // namespace

}  // namespace spring_module_test
