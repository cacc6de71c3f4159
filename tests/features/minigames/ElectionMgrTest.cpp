// The election's manager: both requests refused without a running election (and the vote
// without the option's vote item in the bag, or an option not in the table, or while the
// secondary password awaits verification, guide or not; the page below 0),
// sent with the running election's id otherwise; the player's counts replaced whole by an
// announcement and grown only by a successful vote (by the option's worth), every answer handed
// on; the flags changed inside the shared election and ignored before one; the voters' order;
// the hub's visibility; and what a logout forgets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/MinigameTables.h"
#include "engine/Log.h"
#include "features/minigames/MinigamesProvider.h"
#include "features/minigames/election/ElectionMgr.h"
#include "hub/IAccountSafety.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IMinigames.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace election_mgr_test {

namespace {

using namespace operation::election::msg;
using testsupport::Deliver;

struct Bag : hub::IBag {
  std::int64_t voteItems = 1;
  std::int64_t GetItemNum(int itemCfgId) override { return itemCfgId == 900 ? voteItems : 0; }
};

struct Safety : hub::IAccountSafety {
  bool pending = false;
  bool PasswordPending() override { return pending; }
};
struct Guide : hub::IGuide {
  bool IsGuiding() override { return true; }
};

class ElectionMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    bag.emplace();
    ElectionMgr::Reset();
    Mgr().Init();
    std::vector<cfg::VoteCfg> rows(2);
    rows[0].id = 1;
    rows[0].itemCfgId = 900;
    rows[0].voteNum = 5;
    rows[1].id = 2;
    rows[1].itemCfgId = 901;
    rows[1].voteNum = 50;
    cfg::VoteCfg::Load(tools::TableWriter::Write(rows));
  }
  void TearDown() override {
    ElectionMgr::Reset();
    ElectionEvent::Reset();
    cfg::VoteCfg::Reset();
    OnlineMgr::Reset();
    bag.reset();
    PanelTest::TearDown();
  }
  static ElectionMgr& Mgr() { return ElectionMgr::Instance(); }
  static void Announce(std::map<std::int64_t, std::int32_t> counts = {}) {
    Deliver<SElection>([&](SElection& m) {
      m.electionInfo = {4, 0, 0, true, true};
      m.mapVoteNum = counts;
    });
  }
  static void Voted(std::int32_t result, std::int64_t candidate, std::int32_t option) {
    Deliver<SElectionVote>([&](SElectionVote& m) {
      m.electionCfgId = 4;
      m.result = result;
      m.candidateRoleId = candidate;
      m.voteCfgId = option;
    });
  }
  static std::vector<std::string> Infos(engine::LogRecorder& log) {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : log.OfKind(engine::LogKind::Log))
      if (e.message.starts_with("[ElectionMgr")) out.push_back(e.message);
    log.Clear();
    return out;
  }

  // Installed after the panel set-up, which starts the hub afresh.
  std::optional<testsupport::FakeProvider<hub::IBag, Bag>> bag;
};

TEST_F(ElectionMgrTest, RequestsAreRefusedUntilTheyCanBeAnswered) {
  engine::LogRecorder log;
  // A guide that plays does not let a vote through.
  testsupport::FakeProvider<hub::IGuide, Guide> guide;
  testsupport::FakeProvider<hub::IAccountSafety, Safety> safety;
  struct Case {
    const char* what;
    bool announced;
    std::int64_t voteItems;
    int option;  // 0: a page request of page `page`
    int page;
    std::string logged;  // empty: sent
    bool passwordPending = false;
  };
  const std::vector<Case> cases = {
      {"a vote before any election", false, 1, 1, 0,
       "[ElectionMgr.ElectionVote] no election exist"},
      {"a page before any election", false, 1, 0, 0,
       "[ElectionMgr.ElectionRank] no election exist"},
      {"a vote without the item", true, 0, 1, 0, "[ElectionMgr.ElectionVote] no vote item exist"},
      {"an option whose item is not in the bag", true, 1, 2, 0,
       "[ElectionMgr.ElectionVote] no vote item exist"},
      {"an option not in the table", true, 1, 7, 0,
       "[ElectionMgr.ElectionVote] no vote item exist"},
      {"a page below 0", true, 1, 0, -1, "[ElectionMgr.ElectionRank] invalid page, page=-1"},
      {"a vote while the secondary password awaits verification", true, 1, 1, 0,
       "[ElectionMgr.ElectionVote] the secondary password awaits verification", true},
      {"a page while the password awaits verification", true, 1, 0, 0, "", true},
      {"a vote with its item", true, 1, 1, 0, ""},
      {"the first page", true, 1, 0, 0, ""},
  };
  for (const Case& c : cases) {
    Mgr().ClearRoleState();
    if (c.announced) Announce();
    (*bag)->voteItems = c.voteItems;
    safety->pending = c.passwordPending;
    if (c.option != 0)
      EXPECT_EQ(Mgr().ElectionVote(77, c.option), c.logged.empty()) << c.what;
    else
      Mgr().ElectionRank(c.page);
    if (!c.logged.empty()) {
      EXPECT_TRUE(testsupport::NothingSent()) << c.what;
      EXPECT_EQ(Infos(log), (std::vector<std::string>{c.logged})) << c.what;
    } else if (c.option != 0) {
      auto sent = testsupport::TakeSent<CElectionVote>();
      ASSERT_NE(sent, nullptr) << c.what;
      EXPECT_EQ(sent->electionCfgId, 4);
      EXPECT_EQ(sent->candidateRoleId, 77);
      EXPECT_EQ(sent->voteCfgId, c.option);
      EXPECT_TRUE(Infos(log).empty()) << c.what;
    } else {
      auto sent = testsupport::TakeSent<CElectionRank>();
      ASSERT_NE(sent, nullptr) << c.what;
      EXPECT_EQ(sent->electionCfgId, 4);
      EXPECT_EQ(sent->page, c.page);
    }
  }
}

TEST_F(ElectionMgrTest, OwnCountsGrowOnlyOnASuccessfulVoteAndEveryAnswerIsHandedOn) {
  std::vector<std::int32_t> answers;
  ElectionEvent::OnElectionVote.Add([&](const SElectionVote& m) {
    answers.push_back(m.result);
    // The count has been taken before the panel hears the answer.
    answers.push_back(Mgr().GetVoteNum(m.candidateRoleId));
  });
  EXPECT_EQ(Mgr().GetVoteNum(11), 0);
  Announce({{11, 3}});
  EXPECT_EQ(Mgr().GetVoteNum(11), 3);
  EXPECT_EQ(Mgr().GetVoteNum(12), 0);
  Voted(SElectionVote::Success, 11, 1);
  Voted(SElectionVote::VoteClosed, 11, 1);
  Voted(SElectionVote::Success, 12, 2);
  Voted(SElectionVote::Success, 12, 7);  // an option not in the table counts nothing
  EXPECT_EQ(answers, (std::vector<std::int32_t>{0, 8, 1, 8, 0, 50, 0, 50}));
  // A later announcement replaces the counts whole; an empty one leaves every count at 0.
  Announce();
  EXPECT_EQ(Mgr().GetVoteNum(11), 0);
  EXPECT_EQ(Mgr().GetVoteNum(12), 0);

  int pages = 0;
  ElectionEvent::OnElectionRank.Add([&](const SElectionRank& m) { pages += m.page + 1; });
  Deliver<SElectionRank>([](SElectionRank& m) { m.page = 2; });
  Deliver<SElectionRank>([](SElectionRank& m) { m.result = SElectionRank::ShowClosed; });
  EXPECT_EQ(pages, 4);
}

TEST_F(ElectionMgrTest, FlagsChangeInsideTheSharedElectionAndALogoutForgetsIt) {
  testsupport::FakeProvider<hub::IMinigames, minigames::MinigamesProvider> minigames;
  Deliver<SElectionCanShow>([](SElectionCanShow& m) { m.canShow = true; });
  Deliver<SElectionCanVote>([](SElectionCanVote& m) { m.canVote = true; });
  EXPECT_EQ(Mgr().CurElectionInfo(), nullptr) << "flags before an election are ignored";
  EXPECT_FALSE(hub::Minigames().ElectionCanShow());

  Announce({{11, 3}});
  const std::shared_ptr<ElectionInfo> held = Mgr().CurElectionInfo();
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(hub::Minigames().ElectionCanShow());
  Deliver<SElectionCanVote>([](SElectionCanVote& m) { m.canVote = false; });
  Deliver<SElectionCanShow>([](SElectionCanShow& m) { m.canShow = false; });
  EXPECT_FALSE(held->canVote);
  EXPECT_FALSE(held->canShow);
  EXPECT_FALSE(hub::Minigames().ElectionCanShow());

  Mgr().ClearRoleState();
  EXPECT_EQ(Mgr().CurElectionInfo(), nullptr);
  EXPECT_EQ(Mgr().GetVoteNum(11), 0);
}

TEST(VoterInfoComparerTest, MoreVotesFirstThenTheSmallerRoleId) {
  std::vector<VoterInfo> voters = {
      {12, "a", "", 0, 0, 7}, {9, "b", "", 0, 0, 7}, {30, "c", "", 0, 0, 8}, {1, "d", "", 0, 0, 2}};
  std::sort(voters.begin(), voters.end(), VoterInfoComparer{});
  std::vector<std::int64_t> order;
  for (const VoterInfo& v : voters) order.push_back(v.roleId);
  EXPECT_EQ(order, (std::vector<std::int64_t>{30, 9, 12, 1}));
  EXPECT_LT(VoterInfoComparer::Compare(voters[1], voters[2]), 0);
  EXPECT_GT(VoterInfoComparer::Compare(voters[2], voters[1]), 0);
  EXPECT_EQ(VoterInfoComparer::Compare(voters[0], voters[0]), 0);
}

}  // namespace

}  // namespace election_mgr_test
