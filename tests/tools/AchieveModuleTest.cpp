// The local game server's achievement module: the role's login tells the records the rules
// give a new role (those of the achievement table, each id once), a claim of a finished
// achievement's reward is answered with the rules' drop and stored, every other claim is
// refused with nothing sent, and a world without the table tells nothing. The module is
// installed in a core of the test's own (its handlers called directly, what it sends kept in
// order) with a real accounts store, over a small world written by the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/growth/AchieveMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeAchieveModule();
}

namespace achieve_module_test {

namespace {

namespace fs = std::filesystem;
using namespace achieve::msg;
using tools::GameConnection;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A core that hands each message straight to the module's handler and keeps what it sends;
// the accounts are a real store in the test's folder.
using FakeCore = moduletest::StoredCore;

// Achievements 1..4 in the table. The rules: 1 finished with a reward, 2 unfinished, 4
// finished without a reward named, 9 not in the table, 1 named again.
constexpr const char* kTable = R"([
  {"id": 1, "type": 0, "name": "一"}, {"id": 2, "type": 2, "name": "二"},
  {"id": 3, "type": 27, "name": "三"}, {"id": 4, "type": 0, "name": "四"}])";
constexpr const char* kRules = R"({
  "achievements": [
    {"achieveCfgId": 1, "progress": 10, "finished": true},
    {"achieveCfgId": 2, "progress": 3},
    {"achieveCfgId": 4, "progress": 1, "finished": true},
    {"achieveCfgId": 9, "finished": true},
    {"achieveCfgId": 1, "progress": 0}
  ],
  "rewards": {"1": {"copper": 200, "exp": 50}, "2": {"copper": 7}}
})";

class AchieveModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("achieve_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
  }
  void TearDown() override {
    module.reset();
    core.reset();
    fs::remove_all(root);
  }
  void Install(const char* table, const char* rules) {
    if (table != nullptr) WriteFile(root / "world" / "tables" / "AchieveCfg.json", table);
    if (rules != nullptr) WriteFile(root / "world" / "achievements.json", rules);
    core = std::make_unique<FakeCore>(root / "world", root / "data");
    module = tools::MakeAchieveModule();
    module->Install(*core);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
  }
  // The records the login sends: "id:progress:finished:rewarded".
  std::vector<std::string> Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    std::vector<std::string> out;
    for (const auto& m : core->sent) {
      const auto* push = dynamic_cast<const SAchieves*>(m.get());
      if (push == nullptr) {
        out.push_back("other " + m->className());
        continue;
      }
      for (const AchieveInfo& a : push->setAchieveInfo)
        out.push_back(std::to_string(a.achieveCfgId) + ":" + std::to_string(a.progress) + ":" +
                      std::to_string(a.finished) + ":" + std::to_string(a.rewarded));
    }
    return out;
  }
  void Claim(int id) {
    core->sent.clear();
    CAchieveGetReward m;
    m.achieveCfgId = id;
    core->Receive(c, m);
  }

  fs::path root;
  std::unique_ptr<FakeCore> core;
  std::unique_ptr<tools::GameModule> module;
  GameConnection c;
};

TEST_F(AchieveModuleTest, TheLoginTellsTheRecordsAndOnlyAFinishedUnclaimedRewardIsGiven) {
  Install(kTable, kRules);
  EXPECT_EQ(Login(), (std::vector<std::string>{"1:10:1:0", "2:3:0:0", "4:1:1:0"}));
  EXPECT_TRUE(core->Logged("achievement 9 is not in the table; left out"));
  EXPECT_TRUE(core->Logged("achievement 1 is named twice; left out"));
  struct Case {
    int id;
    int copper, exp;      // of the reply
    const char* refusal;  // nullptr: answered
  };
  const Case cases[] = {
      {1, 200, 50, nullptr},
      {1, 0, 0, "it is claimed already"},
      {2, 0, 0, "it is not finished"},  // a reward named does not make it claimable
      {3, 0, 0, "the role does not hold it"},
      {4, 0, 0, nullptr},  // finished, no reward named: an empty drop
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    Claim(k.id);
    if (k.refusal != nullptr) {
      EXPECT_TRUE(core->sent.empty());
      EXPECT_TRUE(
          core->Logged("reward of achievement " + std::to_string(k.id) + " refused: " + k.refusal));
      continue;
    }
    ASSERT_EQ(core->sent.size(), 1u);
    const auto* reply = dynamic_cast<const SAchieveGetReward*>(core->sent[0].get());
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->achieveCfgId, k.id);
    EXPECT_EQ(reply->dropInfo.copper, k.copper);
    EXPECT_EQ(reply->dropInfo.exp, k.exp);
  }
  EXPECT_EQ(core->changes, 2);  // each claim given is stored
  // The next login tells the claimed records as claimed.
  EXPECT_EQ(Login(), (std::vector<std::string>{"1:10:1:1", "2:3:0:0", "4:1:1:1"}));
  // Without a role logged in nothing is answered.
  c.roleId = 0;
  Claim(2);
  EXPECT_TRUE(core->sent.empty());
  EXPECT_TRUE(core->Logged("asked with no role logged in; ignored"));
}

// The claim and the reward's money are one write: no file holds the reward claimed and not
// paid, or paid and still to claim.
TEST_F(AchieveModuleTest, AClaimAndItsRewardAreOneWrite) {
  Install(kTable, kRules);
  moduletest::Purse purse;
  purse.store = core.get();
  core->KeepsPurses(purse);
  const auto show = [&] {
    const nlohmann::json role = moduletest::WrittenRoleOf(*core, "u");
    std::string claimed = "none";
    for (const auto& a : role.at("achieve").at("achievements"))
      if (a.value("achieveCfgId", 0) == 1) claimed = a.value("rewarded", false) ? "yes" : "no";
    return "claimed " + claimed + ", copper " + std::to_string(purse.held[0]);
  };
  EXPECT_EQ(moduletest::WritesOf(*core, show, [&] { Claim(1); }),
            std::vector<std::string>{"claimed yes, copper 200"});
}

TEST_F(AchieveModuleTest, AWorldWithoutTheTableTellsNothingAndBrokenRulesGiveNoRecords) {
  Install(nullptr, kRules);
  Login();
  EXPECT_TRUE(core->sent.empty());
  EXPECT_TRUE(core->Logged("[AchieveModule.Load] AchieveCfg.json: cannot be read"));
  Claim(1);
  EXPECT_TRUE(core->sent.empty());

  module.reset();
  core.reset();
  fs::remove_all(root);
  fs::create_directories(root / "data");
  Install(kTable, R"({"achievements": [{"achieveCfgId": "one"}]})");
  EXPECT_TRUE(Login().empty());
  EXPECT_EQ(core->sent.size(), 1u);  // an empty list: the world has achievements
  EXPECT_TRUE(core->Logged("[AchieveModule.Load] achievements.json"));
}

}  // namespace

}  // namespace achieve_module_test
