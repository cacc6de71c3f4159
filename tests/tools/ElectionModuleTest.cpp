// The local game server's election module: the election told at the login with the role's own
// votes, the ranking's pages in rank order with their leading voters, a vote taken from the bag
// that adds to the candidate and to the role's count and puts the role among the leading voters
// with its reward, and the refusals (voting closed, unknown candidate or option, no item). The
// module is installed with the role module (the purses' keeper) and a bag over a small world
// written by the test; the sample world's election is checked at the end.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/minigames/election/ElectionMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeElectionModule();
}  // namespace tools

namespace election_module_test {

namespace {

namespace fs = std::filesystem;
using namespace operation::election::msg;
using moduletest::Find;
using moduletest::WriteFile;

constexpr std::int32_t kTicket = 31;

class ElectionModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("election_module_test_");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "VoteCfg.json", R"([{"id": 1, "itemCfgId": 31, "voteNum": 5}])");
    // Twelve candidates: 12 has the most votes; 3 and 4 tie and go by the smaller id.
    std::string candidates;
    for (int id = 1; id <= 12; ++id) {
      const int votes = id == 4 ? 30 : id * 10;
      std::string voters;
      if (id == 5)
        voters = R"("70": {"roleId": 70, "vote": 3}, "71": {"roleId": 71, "vote": 9},
                    "72": {"roleId": 72, "vote": 6}, "73": {"roleId": 73, "vote": 1})";
      candidates += std::string(candidates.empty() ? "" : ",") + R"({"roleId": )" +
                    std::to_string(id) + R"(, "roleName": "c)" + std::to_string(id) +
                    R"(", "vote": )" + std::to_string(votes) + R"(, "mapVoter": {)" + voters + "}}";
    }
    WriteFile(world / "election.json", R"({"electionCfgId": 3, "canShow": true, "canVote": true,
      "rewardSilver": 100, "candidates": [)" +
                                           candidates + "]}");
  }
  void Install(const fs::path& world) {
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeElectionModule},
                   [this](moduletest::StoredCore& k) { k.KeepsItems(bag); });
  }
  const SElectionRank* Rank(std::int32_t page, std::int32_t election = 3) {
    CElectionRank m;
    m.electionCfgId = election;
    m.page = page;
    return Find<SElectionRank>(Ask(m));
  }
  const SElectionVote* Vote(std::int64_t candidate, std::int32_t option = 1,
                            std::int32_t election = 3) {
    CElectionVote m;
    m.electionCfgId = election;
    m.candidateRoleId = candidate;
    m.voteCfgId = option;
    return Find<SElectionVote>(Ask(m));
  }
  static std::vector<std::int64_t> Ids(const SElectionRank& r) {
    std::vector<std::int64_t> ids;
    for (const CandidateInfo& c : r.listCandidateInfo) ids.push_back(c.roleId);
    return ids;
  }
  const SElection* Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->RoleOf(c));
    return Find<SElection>(core->sent);
  }

  moduletest::CountingBag bag;
};

TEST_F(ElectionModuleTest, ThePagesGoByVotesThenTheSmallerIdWithThreeLeadingVoters) {
  Install(root / "world");
  struct Case {
    std::int32_t page;
    std::vector<std::int64_t> ids;
  };
  const Case cases[] = {{0, {12, 11, 10, 9, 8, 7, 6, 5, 3, 4}}, {1, {2, 1}}, {2, {}}, {-1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const SElectionRank* r = Rank(c.page);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->result, SElectionRank::Success);
    EXPECT_EQ(r->page, c.page);
    EXPECT_EQ(Ids(*r), c.ids);
  }
  const CandidateInfo& five = Rank(0)->listCandidateInfo[7];
  ASSERT_EQ(five.roleId, 5);
  std::vector<std::int64_t> voters;
  for (const auto& entry : five.mapVoter) voters.push_back(entry.first);
  EXPECT_EQ(voters, (std::vector<std::int64_t>{70, 71, 72})) << "the one with 1 vote is left out";
}

TEST_F(ElectionModuleTest, AVoteTakesItsItemCountsTwiceAndIsRewarded) {
  Install(root / "world");
  const SElection* before = Login();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->electionInfo.electionCfgId, 3);
  EXPECT_TRUE(before->electionInfo.canShow);
  EXPECT_TRUE(before->mapVoteNum.empty());
  bag.held[kTicket] = 2;
  const std::int64_t silver = core->RoleInfos().InfoOf(*core->RoleOf(c)).silver;
  for (int i = 1; i <= 2; ++i) {
    const SElectionVote* r = Vote(5);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->result, SElectionVote::Success);
    EXPECT_EQ(r->dropInfo.silver, 100);
  }
  EXPECT_EQ(bag.held[kTicket], 0);
  EXPECT_EQ(core->RoleInfos().InfoOf(*core->RoleOf(c)).silver - silver, 200);
  EXPECT_TRUE(
      core->Logged("[ElectionModule.Vote] connection 1: role 10001 gives 5 votes to 5, now 60"));
  // The role's 10 votes put it among the leading voters in place of the one with 3.
  const CandidateInfo& five = Rank(0)->listCandidateInfo[6];
  ASSERT_EQ(five.roleId, 5);
  EXPECT_EQ(five.vote, 60);
  ASSERT_EQ(five.mapVoter.count(10001), 1u);
  EXPECT_EQ(five.mapVoter.at(10001).vote, 10);
  EXPECT_EQ(five.mapVoter.count(70), 0u);
  EXPECT_EQ(Login()->mapVoteNum, (std::map<std::int64_t, std::int32_t>{{5, 10}}));
}

// A vote's item, the votes counted and the silver it is rewarded with are one write.
TEST_F(ElectionModuleTest, AVoteItsItemAndItsRewardAreOneWrite) {
  Install(root / "world");
  bag.held[kTicket] = 1;
  bag.store = core.get();
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    return "tickets " + std::to_string(bag.held[kTicket]) + ", silver " +
           std::to_string(role.at("info").value("silver", 0)) + ", votes " +
           role.at("election").at("votes").dump();
  };
  const std::vector<std::string> writes = Writes(show, [&] { Vote(5); });
  EXPECT_EQ(writes, std::vector<std::string>{show()});
  EXPECT_EQ(show().substr(0, 9), "tickets 0");
}

TEST_F(ElectionModuleTest, ARefusedVoteIsClosedAndTakesNothing) {
  Install(root / "world");
  struct Case {
    const char* name;
    std::int64_t candidate;
    std::int32_t option, election, held;
    std::string why;
  };
  const Case cases[] = {
      {"another election", 5, 1, 4, 1, "the voting is closed"},
      {"no such candidate", 99, 1, 3, 1, "no candidate 99"},
      {"no such option", 5, 2, 3, 1, "no vote option 2"},
      {"no item", 5, 1, 3, 0, "the vote item is not taken: too few of 31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bag.held[kTicket] = c.held;
    const SElectionVote* r = Vote(c.candidate, c.option, c.election);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->result, SElectionVote::VoteClosed);
    EXPECT_EQ(bag.held[kTicket], c.held);
    EXPECT_TRUE(core->Logged("[ElectionModule.Vote] connection 1: refused: " + c.why));
  }
  EXPECT_EQ(Rank(0)->listCandidateInfo[7].vote, 50);
}

TEST_F(ElectionModuleTest, AWorldWithoutAnElectionTellsNothingAtTheLogin) {
  fs::remove(root / "world" / "election.json");
  Install(root / "world");
  EXPECT_EQ(Login(), nullptr);
  EXPECT_EQ(Rank(0)->result, SElectionRank::ShowClosed);
}

#ifdef SAMPLE_WORLD_DIR
TEST_F(ElectionModuleTest, TheSampleWorldsElectionHasTwelveCandidatesOnTwoPages) {
  Install(SAMPLE_WORLD_DIR);
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[ElectionModule.Load]"), std::string::npos) << line;
  EXPECT_EQ(Rank(0, 1)->listCandidateInfo.size(), 10u);
  EXPECT_EQ(Rank(1, 1)->listCandidateInfo.size(), 2u);
  ASSERT_NE(Login(), nullptr);
}
#endif

}  // namespace

}  // namespace election_module_test
