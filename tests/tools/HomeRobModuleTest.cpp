// The local game server's robbing on the sample world: a rival chosen from the list, one of its
// two rooms robbed through a battle whose win puts a tenth of the room's resource into the home
// store and is recorded with the server's time; refusals without a target, for a room it lacks
// and with no robs left.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/home/HomeMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeHomeModule();
std::unique_ptr<GameModule> MakeHomeRobModule();
}  // namespace tools

namespace home_rob_module_test {

namespace {

using namespace home::msg;

constexpr std::int64_t kRival = 91002;
constexpr int kRobBattle = 1701;

// The tests share one flow: Choose sets the target, Rob starts the battle, and Won or Lost reports
// its end straight to the core in place of a real fight.
class HomeRobModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
#ifndef SAMPLE_WORLD_DIR
    // Skipping in SetUp also keeps the test bodies from running, so none of them meets a core
    // without its modules.
    GTEST_SKIP() << "no sample world";
#else
    root = moduletest::TestFolder("homerob_module_test_");
    InstallModules(SAMPLE_WORLD_DIR,
                   {&tools::MakeRoleModule, &tools::MakeHomeModule, &tools::MakeHomeRobModule},
                   [this](moduletest::StoredCore& core) {
                     core.KeepsItems(bag);
                     core.KeepsBattles(battles);
                   });
#endif
  }
  // Null means no message of that type was sent, which the tests also use to check that something
  // was not told.
  template <class Reply>
  const Reply* Find(const std::vector<std::shared_ptr<Net::Message>>& sent) {
    return moduletest::Find<Reply>(sent);
  }
  // A missing reply gives -1, so it shows as a failed comparison instead of a null dereference.
  int Rob(int room) {
    CRobTarget m;
    m.buddyCfgId = 7;
    m.targetRoomCfgId = room;
    const auto* reply = Find<SRobTarget>(Ask(m));
    return reply == nullptr ? -1 : reply->result;
  }
  int Choose(std::int64_t roleId) {
    CSetRobTarget m;
    m.targetRoleId = roleId;
    return Find<SSetRobTarget>(Ask(m))->result;
  }
  // Returned by value, so a test can go on reading it after later requests.
  SGetRobTargetRoomInfo Target() {
    return *Find<SGetRobTargetRoomInfo>(Ask(CGetRobTargetRoomInfo{}));
  }
  // The result refers to core->sent itself: the next Won or Lost clears it, so pointers found in
  // it must be read before then.
  const std::vector<std::shared_ptr<Net::Message>>& Won(int battle) {
    core->sent.clear();
    core->BattleWon(c, *core->role, battle, {});
    return core->sent;
  }
  const std::vector<std::shared_ptr<Net::Message>>& Lost() {
    core->sent.clear();
    core->BattleLost(c, *core->role, kRobBattle);
    return core->sent;
  }

  moduletest::CountingBag bag;
  moduletest::RecordingBattles battles;
};

TEST_F(HomeRobModuleTest, TheChosenRivalsRoomIsRobbedThroughABattleAndItsLootStored) {
  const auto* rivals = Find<SGetCanRobPlayers>(Ask(CGetCanRobPlayers{}));
  ASSERT_NE(rivals, nullptr);
  ASSERT_EQ(rivals->canRobPlayers.size(), 2u);
  EXPECT_EQ(rivals->canRobPlayers[0].roleId, kRival);
  EXPECT_EQ(rivals->canRobPlayers[0].resType2Number.at(0), 300);

  EXPECT_EQ(Rob(1), SRobTarget::ResLess) << "no target";
  EXPECT_EQ(Target().roleId, 0);
  EXPECT_EQ(Choose(12345), SSetRobTarget::ResNotEnough);
  EXPECT_EQ(Choose(kRival), SSetRobTarget::Success);
  const SGetRobTargetRoomInfo target = Target();
  EXPECT_EQ(target.roleId, kRival);
  EXPECT_EQ(target.leftRobTimes, 3);
  ASSERT_EQ(target.roomInfos.size(), 2u);
  EXPECT_EQ(Rob(9), SRobTarget::ResLess) << "a room the target lacks";
  // Neither refusal above may start a battle; this also leaves the list empty for the exact
  // comparison after the accepted robbery.
  EXPECT_TRUE(battles.started.empty());

  EXPECT_EQ(Rob(1), SRobTarget::Success);
  EXPECT_EQ(battles.started, std::vector<std::int32_t>{kRobBattle});
  // This comes while the robbery is pending, so it also shows that a foreign battle's win does not
  // use the robbery up.
  EXPECT_TRUE(Won(1001).empty()) << "another battle is no robbery";
  const auto& won = Won(kRobBattle);
  ASSERT_NE(Find<SUpdateHomeStoreInfo>(won), nullptr);
  // The loot is a tenth of the rival's 300, so 30, and the store goes from 3000 to 3030.
  EXPECT_EQ(Find<SUpdateHomeStoreInfo>(won)->homeStoreInfo.cur, 3030);
  ASSERT_NE(Find<SRobBattleResult>(won), nullptr);
  EXPECT_TRUE(Find<SRobBattleResult>(won)->isWin);
  EXPECT_EQ(Find<SRobBattleResult>(won)->resNumber, 30);
  ASSERT_NE(Find<SAddRobRecord>(won), nullptr);
  const HomeRobRecordInfo& record = Find<SAddRobRecord>(won)->robRecord;
  EXPECT_EQ(record.time, 1000);
  EXPECT_EQ(record.roleId2Name, "柳青");
  EXPECT_EQ(record.getNumber, 30);
  // A repeated win must not pay twice. This call also clears the messages that won and record
  // refer to, so their checks come first.
  EXPECT_TRUE(Won(kRobBattle).empty()) << "a robbery ends once";
  EXPECT_EQ(Target().leftRobTimes, 2);
}

// A robbery's end spends the rob and stores the loot in the home in one write.
TEST_F(HomeRobModuleTest, TheRobSpentAndTheLootStoredAreOneWrite) {
  Choose(kRival);
  Rob(1);
  const auto show = [this] { return WrittenRole("u").dump(); };
  // Choosing and starting stay outside the lambda, so only writes made by the battle's end are
  // collected. Comparing with a single show() demands both one write and that it already holds the
  // final state; spending and storing separately would give two entries.
  const std::vector<std::string> writes = Writes(show, [&] { Won(kRobBattle); });
  EXPECT_EQ(writes, std::vector<std::string>{show()});
  EXPECT_EQ(Target().leftRobTimes, 2);
}

TEST_F(HomeRobModuleTest, ARobberyEndsWithItsConnection) {
  ASSERT_EQ(Choose(kRival), SSetRobTarget::Success);
  ASSERT_EQ(Rob(1), SRobTarget::Success);
  Closed(c);
  EXPECT_TRUE(Won(kRobBattle).empty()) << "nothing is kept of the connection";
  // The rob is counted when the battle ends, not when it starts, so a dropped robbery leaves all
  // 3.
  EXPECT_EQ(Target().leftRobTimes, 3);
}

TEST_F(HomeRobModuleTest, ALostRobberySpendsARobWithoutLootAndTheLastOneEndsTheRobbing) {
  Choose(kRival);
  // The target is chosen once: a loss keeps it, so each turn can rob again, taking the robs left
  // from 3 to 0.
  for (int left = 3; left > 0; --left) {
    ASSERT_EQ(Rob(2), SRobTarget::Success) << left;
    const auto& lost = Lost();
    ASSERT_NE(Find<SRobBattleResult>(lost), nullptr);
    EXPECT_FALSE(Find<SRobBattleResult>(lost)->isWin);
    EXPECT_EQ(Find<SUpdateHomeStoreInfo>(lost), nullptr);
    ASSERT_NE(Find<SAddRobRecord>(lost), nullptr);
    EXPECT_FALSE(Find<SAddRobRecord>(lost)->robRecord.isWin);
  }
  EXPECT_EQ(Rob(2), SRobTarget::ResLess);
  // ResLess also answers a missing target or room, so the log line is what proves the reason here.
  EXPECT_TRUE(core->Logged("refused: no robs left"));
  Ask(CGiveUpRobTarget{});
  EXPECT_EQ(Target().roleId, 0);
}

}  // namespace

}  // namespace home_rob_module_test
