// The local game server's activity module: the day of the week told at the login, on the
// server's clock in its zone (UTC+8), across the turns of a day and of a week; nothing in a
// world without a calendar. On the sample world's tables: the festival told at the login, the
// treasure hunt's two rounds drawn out (the cost taken, the prizes given, the round renewed, a
// draw without the cost answered with no prize), the ranking, and the invite campaign's details
// and claims.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/activities/ActivityMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeActivityModule();
}

namespace activity_module_test {

namespace {

TEST(ActivityModuleTest, TheLoginTellsTodaysDayOfTheWeekInTheServersZone) {
  const auto root = moduletest::TestFolder("activity_module_test_");
  double now = 0;
  {
    moduletest::StoredCore core(root / "world", root / "data");
    moduletest::WriteFile(root / "world" / "tables" / "ActivityCfg.json", "[]");
    core.Options().clock = [&] { return now; };
    auto module = tools::MakeActivityModule();
    module->Install(core);
    tools::GameRole* role = core.MakeRole("u", 10001);
    tools::GameConnection c;
    c.id = 1;
    c.roleId = 10001;
    struct Case {
      double unixSeconds;
      int day;
    };
    // 1 January 1970, 00:00 UTC was a Thursday, 08:00 in the server's zone.
    const std::vector<Case> cases = {
        {0, 4},
        {16 * 3600 - 1, 4},          // 23:59:59 in the zone
        {16 * 3600, 5},              // midnight in the zone: Friday
        {3 * 86400 + 16 * 3600, 1},  // Monday
        {1767225600, 4},             // 1 January 2026, 00:00 UTC: a Thursday
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.unixSeconds);
      now = k.unixSeconds;
      core.sent.clear();
      core.RoleLoggedIn(c, *role);
      ASSERT_EQ(core.sent.size(), 1u);
      const auto* day = dynamic_cast<const role::msg::SDayOfWeek*>(core.sent[0].get());
      ASSERT_NE(day, nullptr);
      EXPECT_EQ(day->dayOfWeek, k.day);
    }
  }
  std::filesystem::remove_all(root);
}

TEST(ActivityModuleTest, AWorldWithoutACalendarTellsNoDay) {
  const auto root = moduletest::TestFolder("activity_module_none_");
  {
    moduletest::StoredCore core(root / "world", root / "data");
    auto module = tools::MakeActivityModule();
    module->Install(core);
    tools::GameRole* role = core.MakeRole("u", 10001);
    tools::GameConnection c;
    c.id = 1;
    c.roleId = 10001;
    core.RoleLoggedIn(c, *role);
    EXPECT_TRUE(core.sent.empty());
  }
  std::filesystem::remove_all(root);
}

namespace fs = std::filesystem;
using namespace activity::msg;

constexpr int kCost = 30402;

class ActivityModuleSampleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("activity_module_sample_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    fs::create_directories(world);
    fs::copy(fs::path(SAMPLE_WORLD_DIR) / "tables", world / "tables", fs::copy_options::recursive);
    moduletest::WriteFile(world / "world.json", R"({"firstMap": 1, "serverId": 1})");
    bag.held[kCost] = 3;
    InstallModules(world, {&tools::MakeActivityModule},
                   [this](moduletest::StoredCore& k) { k.KeepsItems(bag); });
  }
  template <class Reply>
  Reply Only(const Net::Message& request) {
    const auto& sent = Ask(request);
    EXPECT_EQ(sent.size(), 1u);
    const Reply* r = moduletest::Find<Reply>(sent);
    return r != nullptr ? *r : Reply{};
  }
  moduletest::GivingBag bag;
};

TEST_F(ActivityModuleSampleTest, TheLoginTellsTheFestival) {
  core->sent.clear();
  core->RoleLoggedIn(c, *core->RoleOf(c));
  const auto* festival = moduletest::Find<role::msg::SFestival>(core->sent);
  ASSERT_NE(festival, nullptr);
  EXPECT_EQ(festival->festivalActivityCfgId, 1);
  EXPECT_NE(moduletest::Find<role::msg::SDayOfWeek>(core->sent), nullptr);
}

TEST_F(ActivityModuleSampleTest, TheHuntsTwoRoundsAreDrawnOutForTheirCost) {
  const auto open = Only<SGetActivityTreasureHunt>(CGetActivityTreasureHunt{});
  EXPECT_TRUE(open.openState);
  EXPECT_EQ(open.activityId, 1);
  EXPECT_EQ(open.roundsCount, 1);
  EXPECT_EQ(open.maxNound, 2);
  EXPECT_TRUE(open.lotteryRecord.empty());
  struct Case {
    const char* name;
    std::string prize;
    bool renewed;
    int round;
    LotteryRecord record;
    int costLeft;
  };
  const std::vector<Case> cases = {
      {"the first pool", "30001,2", false, 1, {{1, 1}}, 2},
      {"the last pool of the round renews it", "30101,1", true, 2, {}, 1},
      {"the second round's pool", "30201,3", false, 2, {{3, 1}}, 0},
      {"without the cost no prize", "", false, 2, {{3, 1}}, 0},
  };
  CTreasureHuntDraw draw;
  draw.activityId = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto r = Only<STreasureHuntDraw>(draw);
    EXPECT_EQ(r.rewardItem, k.prize);
    EXPECT_EQ(r.refresh, k.renewed);
    EXPECT_EQ(r.isSpecialReward, k.renewed);
    EXPECT_EQ(r.roundsCount, k.round);
    EXPECT_EQ(r.lotteryRecord, k.record);
    EXPECT_EQ(bag.held[kCost], k.costLeft);
  }
  EXPECT_EQ(bag.held[30001], 2);
  EXPECT_EQ(bag.held[30201], 3);
  EXPECT_TRUE(core->Logged("the cost is not paid"));
  // Another activity is refused the same way.
  draw.activityId = 9;
  EXPECT_EQ(Only<STreasureHuntDraw>(draw).rewardItem, "");
  // The role's three draws rank it.
  const auto rank = Only<SGetTreasureHuntRank>(CGetTreasureHuntRank{});
  ASSERT_EQ(rank.rankList.size(), 3u);
  EXPECT_EQ(rank.rankList[0].score, 30);
  EXPECT_EQ(rank.rankList[1].score, 30);
  EXPECT_EQ(rank.rankList[1].roleName, core->RoleOf(c)->name);
  // The round is the role's: asked again, the hunt stands where the draws left it.
  const auto again = Only<SGetActivityTreasureHunt>(CGetActivityTreasureHunt{});
  EXPECT_EQ(again.roundsCount, 2);
  EXPECT_EQ(again.lotteryRecord, (LotteryRecord{{3, 1}}));
}

// A draw's cost, its prize and the draw counted are one write; a prize the bag cannot hold
// refuses the draw before its cost is taken, and nothing is written.
TEST_F(ActivityModuleSampleTest, ADrawIsOneWriteAndAPrizeWithoutRoomCostsNothing) {
  bag.store = core.get();
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    return "cost " + std::to_string(bag.held[kCost]) + ", prize " +
           std::to_string(bag.held[30001]) + ", score " +
           std::to_string(role.at("activity").value("score", 0));
  };
  CTreasureHuntDraw draw;
  draw.activityId = 1;
  EXPECT_EQ(Writes(show, [&] { Ask(draw); }),
            std::vector<std::string>{"cost 2, prize 2, score 10"});
  bag.full = true;
  EXPECT_EQ(Writes(show, [&] { EXPECT_EQ(Only<STreasureHuntDraw>(draw).rewardItem, ""); }),
            std::vector<std::string>{});
  EXPECT_EQ(bag.held[kCost], 2);
  EXPECT_TRUE(core->Logged("the prize does not fit in the bag: the bag is full"));
}

TEST_F(ActivityModuleSampleTest, TheInviteCampaignClaimsEachRewardOnce) {
  EXPECT_EQ(Only<SGetActivityInvite>(CGetActivityInvite{}).activityIdList,
            (std::vector<std::int32_t>{1}));
  CGetActivityInviteInfo ask;
  ask.activityId = 1;
  const auto info = Only<SGetActivityInviteInfo>(ask);
  EXPECT_EQ(info.inviteCount, 3);
  EXPECT_EQ(info.currentReward, 1);
  EXPECT_NE(info.shareAppUrl.find("10001"), std::string::npos);
  CActivityInviteReceiveReward claim;
  claim.activityId = 1;
  EXPECT_EQ(Only<SActivityInviteReceiveReward>(claim).rewardIdList,
            (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(Only<SGetActivityInviteInfo>(ask).currentReward, -1);
  const auto none = Only<SActivityInviteReceiveReward>(claim);
  EXPECT_TRUE(none.rewardIdList.empty());
  EXPECT_EQ(none.receiveRewardList, (std::vector<std::int32_t>{1, 3}));
}

}  // namespace

}  // namespace activity_module_test
