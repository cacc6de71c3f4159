// The referral: its five messages' bytes (the recommender record with its 64-bit id inline), the
// counts each report and change sets, a recommender named once (a success marks it set, a
// refusal does not, every result passed on), and what a logout clears.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "features/recharge/welfare/RecommendMgr.h"
#include "features/recharge/welfare/RecommendMsg.h"
#include "login/PanelTestEnv.h"
#include "support/MessageBytes.h"
#include "support/SentRequests.h"

namespace recommend_mgr_test {

namespace {

using namespace recharge;
using namespace recommend::msg;
using testsupport::Wire;
using Lines = std::vector<std::string>;

TEST(RecommendMsgTest, TheFamilyAndItsBytes) {
  const Net::MessageRegistry reg = testsupport::Registry(&Register);
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      reg, 0x3100000, "recommend::msg::",
      {"SRecommend", "CSetRecommend", "SSetRecommend", "SRecommendedNumChanged",
       "SQualifiedRecommendedNumChanged"}));
  SRecommend info;
  // The id needs more than 32 bits: cut to 32 it would come back as 2, so the round trip shows
  // that the full width is kept.
  info.recommendRoleInfo = {0x100000002, "ab", 7};
  info.recommendedNum = 3;
  info.qualifiedRecommendedNum = 1;
  EXPECT_TRUE(
      testsupport::RoundTrips(reg, info, Wire().i64(0x100000002).str("ab").i32(7).i32(3).i32(1).b));
  CSetRecommend set;
  set.recommendRoleId = 4242;
  EXPECT_TRUE(testsupport::RoundTrips(reg, set, Wire().i64(4242).b));
  SSetRecommend result;
  result.result = SSetRecommend::NotExist;
  // NotExist is written as 5, and a refusal still carries a whole recommender record after the
  // code, here with its defaults.
  EXPECT_TRUE(testsupport::RoundTrips(reg, result, Wire().i32(5).i64(0).str("").i32(0).b));
}

class RecommendMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    RecommendMgr::Reset();
    RecommendMgr::Instance().Init();
  }
  void TearDown() override {
    RecommendMgr::Reset();
    RecommendResultEvent::Reset();
    // Naming a recommender leaves a request kept in the online manager, which must not reach the
    // next test.
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  static RecommendMgr& M() { return RecommendMgr::Instance(); }
  // Plays the server's answer. The record is filled for refusals too, so a test can tell whether
  // the manager wrongly takes it.
  static void Result(std::int32_t code, std::int64_t id) {
    SSetRecommend m;
    m.result = code;
    m.recommendRoleInfo = {id, "n", 2};
    m.handle();
  }
};

TEST_F(RecommendMgrTest, ReportsAndChangesSetTheCounts) {
  SRecommend info;
  info.recommendRoleInfo = {9, "x", 1};
  info.recommendedNum = 4;
  info.qualifiedRecommendedNum = 2;
  info.handle();
  EXPECT_EQ(M().RecommendRole.roleId, 9);
  EXPECT_FALSE(M().Recommended());  // a report alone does not mark it set
  SRecommendedNumChanged more;
  more.recommendedNum = 5;
  // Each change message carries one count and sets it outright: 4 becomes 5 here, and the
  // qualified count goes from 2 to 3 on its own.
  more.handle();
  SQualifiedRecommendedNumChanged qualified;
  qualified.qualifiedRecommendedNum = 3;
  qualified.handle();
  EXPECT_EQ(M().RecommendedNum, 5);
  EXPECT_EQ(M().QualifiedRecommendedNum, 3);
  M().ClearRoleState();
  EXPECT_EQ(M().RecommendRole.roleId, 0);
  EXPECT_EQ(M().RecommendedNum, 0);
}

TEST_F(RecommendMgrTest, ARecommenderIsNamedOnce) {
  engine::LogRecorder log;
  std::vector<std::int32_t> results;
  RecommendResultEvent::OnSetRecommendResult.Add(
      [&](const SSetRecommend& m) { results.push_back(m.result); });
  EXPECT_TRUE(M().SetRecommend(4242));
  EXPECT_TRUE(testsupport::KeptIs(
      testsupport::Make<CSetRecommend>([](CSetRecommend& m) { m.recommendRoleId = 4242; })));
  // Drops the request the first call left kept, so the next call starts with none outstanding.
  OnlineMgr::Reset();
  // A refusal leaves it unset and keeps the recommender held.
  Result(SSetRecommend::NotExist, 4242);
  EXPECT_FALSE(M().Recommended());
  // The refusal named 4242, yet the held id is still 0: the record is taken over only on success.
  EXPECT_EQ(M().RecommendRole.roleId, 0);
  EXPECT_TRUE(M().SetRecommend(77));
  OnlineMgr::Reset();
  Result(SSetRecommend::Success, 77);
  EXPECT_TRUE(M().Recommended());
  EXPECT_EQ(M().RecommendRole.roleId, 77);
  // Listeners hear refusals as well as successes, in order: 5 for NotExist, then 0 for Success.
  EXPECT_EQ(results, (std::vector<std::int32_t>{5, 0}));
  // Empties the log so that the error found next can only come from the third call.
  log.Clear();
  // Once a recommender is set the manager refuses by itself: it returns false, logs one error and
  // sends nothing.
  EXPECT_FALSE(M().SetRecommend(78));
  EXPECT_EQ(testsupport::TakeErrors(log), Lines{"[SetRecommend] have already recommended"});
  EXPECT_TRUE(testsupport::NothingSent());
  // The next role starts unset again.
  M().ClearRoleState();
  EXPECT_FALSE(M().Recommended());
}

}  // namespace

}  // namespace recommend_mgr_test
