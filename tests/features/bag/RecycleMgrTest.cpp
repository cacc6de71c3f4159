// Recycling: the recycle.msg family's ids and layouts, the lists the manager joins, the request
// sent as chosen, the answer passed on with its goods as spoken text, and the history (newest
// first, replaced by the server's list, capped) as the NPC panel reads it through the bag's
// answers.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "BagTestEnv.h"
#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/TextTables.h"
#include "features/bag/BagModule.h"
#include "features/bag/RecycleMgr.h"
#include "features/bag/RecycleMsg.h"
#include "hub/IBag.h"
#include "hub/RecycleEvent.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace recycle_mgr_test {

namespace {

using namespace recycle::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Cat;
using testsupport::Ints;
using testsupport::Make;

// Builds a record as the server would send it. Without the last argument the list of returned
// goods is empty, which is written as a single 0 count.
RecycleRecord Record(std::int32_t time, std::int32_t item, std::int32_t num,
                     std::vector<ReturnInfo> back = {}) {
  RecycleRecord r;
  r.recycletime = time;
  r.useitem = item;
  r.usenum = num;
  r.returnlist = std::move(back);
  return r;
}

// Checks the ids and both directions of the layout, then that the registry holds these four ids
// and no more.
TEST(RecycleMsgTest, EveryMessageHasItsIdAndLayoutAndTripsBack) {
  const auto reg = testsupport::Registry(&recycle::msg::Register);
  // An SRecycle with one reward part (General, 1) holding only copper 40.
  const Bytes copperReward = Cat({Ints({1, 1}),
                                  {0},
                                  Ints({0, 0, 0, 0, 40, 0, 0, 0}),
                                  Ints({0}),
                                  Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
  struct Case {
    std::shared_ptr<Net::Message> msg;
    std::int32_t type;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {Make<CRecycle>([](CRecycle& m) {
         m.itemid = 301;
         m.itemnum = 4;
       }),
       0x4900000, Ints({301, 4})},
      {Make<SRecycle>([](SRecycle& m) {
         // The body reads: result 3, one returned id, which is 7, then one reward. The reward is a
         // map with one entry under key 1, and the drop with copper 40 follows that key.
         m.result = SRecycle::Success;
         m.returnIdList = {7};
         drop::msg::TotalDropInfo t;
         t.mapDropInfo[1].copper = 40;
         m.returnDropInfoList = {t};
       }),
       0x4900001, Cat({Ints({3, 1, 7, 1}), copperReward})},
      {Make<SRecycle>([](SRecycle& m) { m.result = SRecycle::ItemLow; }), 0x4900001,
       Ints({2, 0, 0})},
      {Make<SRecycleRecord>([](SRecycleRecord& m) {
         // Each record carries a count for its own goods. The first ends with 2, 501, 3, 502, 1
         // and the second with a bare 0, so a read that mistook one count would misplace the whole
         // next record.
         m.RecycleRecordList = {Record(1700000000, 301, 2, {{501, 3}, {502, 1}}), Record(5, 6, 1)};
       }),
       0x4900002, Ints({2, 1700000000, 301, 2, 2, 501, 3, 502, 1, 5, 6, 1, 0})},
      {Make<SAddRecycleRecord>([](SAddRecycleRecord& m) { m.addRecycleRecord = Record(9, 8, 7); }),
       0x4900003, Ints({9, 8, 7, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(c.msg->getType(), c.type);
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = testsupport::Decode(reg, c.type, c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
  // Five cases but four messages, since SRecycle appears once with a reward and once refused with
  // two empty lists.
  EXPECT_EQ(reg.Count(), 4u);
  for (std::int32_t t = 0x4900000; t <= 0x4900003; ++t) EXPECT_TRUE(reg.Contains(t)) << t;
  // The result codes are the server's.
  EXPECT_EQ((std::vector<int>{SRecycle::MaxTimes, SRecycle::ItemMax, SRecycle::ItemLow,
                              SRecycle::Success}),
            (std::vector<int>{0, 1, 2, 3}));
}

// Runs the manager behind the bag's public answers: messages go in through Deliver(), and the
// tests read the result through hub::Bag().
class RecycleMgrTest : public bagtest::BagTest {
 protected:
  void SetUp() override {
    BagTest::SetUp();
    bag::Install();
    // Joins the manager to the three message lists; a message delivered by a test reaches the
    // history through them.
    bag::RecycleMgrInit();
  }

  // The history as the NPC panel reads it: (time, item, count) per record.
  static std::vector<std::tuple<std::int64_t, int, int>> History() {
    std::vector<std::tuple<std::int64_t, int, int>> out;
    // Leaves out the returned goods so that a whole history can be compared in one line; a test
    // that cares about them reads the records directly.
    for (const hub::IBag::RecycleRecord& r : hub::Bag().RecycleRecords())
      out.emplace_back(r.recycletime, r.useitem, r.usenum);
    return out;
  }
  // Takes the path of a server message instead of calling the manager, so the joining of the lists
  // is tested along with the history.
  static void Add(const RecycleRecord& r) {
    SAddRecycleRecord m;
    m.addRecycleRecord = r;
    Deliver(m);
  }
  // Delivers the server's complete list, which takes the place of what was there before.
  static void Replace(std::vector<RecycleRecord> list) {
    SRecycleRecord m;
    m.RecycleRecordList = std::move(list);
    Deliver(m);
  }
};

TEST_F(RecycleMgrTest, InitJoinsTheThreeListsBesideEarlierListeners) {
  int others = 0;
  // A generic lambda, because the same counter is added to the lists of three different message
  // types.
  auto count = [&others](auto&) { ++others; };
  const auto tokens = std::tuple{SRecycle::handler.Add(count), SRecycleRecord::handler.Add(count),
                                 SAddRecycleRecord::handler.Add(count)};
  // SetUp() has already joined the manager once. After this second call each list still holds two
  // entries, the test's counter and the manager; joining twice would make three.
  bag::RecycleMgrInit();
  EXPECT_EQ(SRecycle::handler.Count(), 2u);
  EXPECT_EQ(SRecycleRecord::handler.Count(), 2u);
  EXPECT_EQ(SAddRecycleRecord::handler.Count(), 2u);
  Add(Record(1, 301, 1));
  // One message is counted once by the earlier listener and leaves one record, so neither listener
  // displaced the other.
  EXPECT_EQ(others, 1);
  EXPECT_EQ(History().size(), 1u);
  // The counters hold a reference to the local variable others, so they must leave the lists
  // before this test returns.
  SRecycle::handler.Remove(std::get<0>(tokens));
  SRecycleRecord::handler.Remove(std::get<1>(tokens));
  SAddRecycleRecord::handler.Remove(std::get<2>(tokens));
}

TEST_F(RecycleMgrTest, TheRequestIsSentAsChosenEvenBeyondWhatTheBagHolds) {
  // The bag holds none of the item and yet the request for five goes out unchanged, with no error:
  // the amount is not compared with the bag on this side.
  EXPECT_EQ(hub::Bag().GetItemNum(301), 0);
  EXPECT_TRUE(hub::Bag().RecycleItem(301, 5));
  auto sent = Sent<CRecycle>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->itemid, 301);
  EXPECT_EQ(sent->itemnum, 5);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(RecycleMgrTest, TheAnswerReachesTheListenerWithItsCodeAndTheGoodsInOrder) {
  // The words for copper and silver are loaded so that the goods have text whose order can be
  // checked below.
  std::vector<cfg::Strings> texts(2);
  texts[0].id = Utils::TTS_DROP_COPPER;
  texts[0].content = "copper";
  texts[1].id = Utils::TTS_DROP_SILVER;
  texts[1].content = "silver";
  cfg::Strings::Load(tools::TableWriter::Write(texts));
  std::vector<std::pair<int, std::string>> heard;
  RecycleEvent::OnRecycle.Add(
      [&heard](int result, const std::string& goods) { heard.emplace_back(result, goods); });

  drop::msg::TotalDropInfo copper, silver;
  copper.mapDropInfo[1].copper = 40;
  silver.mapDropInfo[1].silver = 2;
  SRecycle success;
  success.result = SRecycle::Success;
  // An empty reward between two filled ones: it must add nothing, neither a word nor a separator.
  success.returnDropInfoList = {copper, drop::msg::TotalDropInfo{}, silver};
  Deliver(success);
  SRecycle refused;
  refused.result = SRecycle::MaxTimes;
  Deliver(refused);
  SRecycle nothingBack;
  nothingBack.result = SRecycle::Success;
  Deliver(nothingBack);

  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].first, RecycleEvent::Success);
  // The expected text is the two rewards' own texts put together in the order of the list.
  EXPECT_EQ(heard[0].second, Utils::GetDropInfo(copper, true, false, false) +
                                 Utils::GetDropInfo(silver, true, false, false));
  // The comparison above would also hold if both sides were empty, so the words themselves are
  // looked up, and copper has to come before silver.
  const auto copperAt = heard[0].second.find("copper"), silverAt = heard[0].second.find("silver");
  ASSERT_NE(copperAt, std::string::npos);
  ASSERT_NE(silverAt, std::string::npos);
  EXPECT_LT(copperAt, silverAt);
  // A refusal is passed on as well, with its code and an empty text.
  EXPECT_EQ(heard[1], std::make_pair(RecycleEvent::MaxTimes, std::string()));
  EXPECT_EQ(heard[2], std::make_pair(RecycleEvent::Success, std::string()))
      << "a success with no rewards has nothing to tell";
}

TEST_F(RecycleMgrTest, TheHistoryKeepsTheNewestFirstAndTheServersListReplacesIt) {
  // The second record arrives later and carries the later time; it is expected in front.
  Add(Record(100, 301, 1, {{501, 2}}));
  Add(Record(200, 302, 3));
  EXPECT_EQ(History(),
            (std::vector<std::tuple<std::int64_t, int, int>>{{200, 302, 3}, {100, 301, 1}}));
  const auto records = hub::Bag().RecycleRecords();
  // Index 1 is the older record, and its goods come through as pairs of id and number.
  EXPECT_EQ(records[1].returnlist, (std::vector<std::pair<int, int>>{{501, 2}}));

  // Two records replace two, so a list that was appended would show four. The server's order is
  // kept, 50 before 40.
  Replace({Record(50, 303, 2), Record(40, 304, 1)});
  EXPECT_EQ(History(),
            (std::vector<std::tuple<std::int64_t, int, int>>{{50, 303, 2}, {40, 304, 1}}));

  bag::ClearRoleState();
  EXPECT_TRUE(History().empty());
}

TEST_F(RecycleMgrTest, TheHistoryIsCappedDroppingTheOldest) {
  const auto cap = static_cast<int>(bag::RecycleMgr::kMaxRecords);
  std::vector<RecycleRecord> many;
  // The times fall from cap + 5 to 1, newest first as the server sends them. Keeping the first cap
  // records drops the times 5 to 1, so 6 is the last one left.
  for (int i = 0; i < cap + 5; ++i) many.push_back(Record(cap + 5 - i, 300 + i, 1));
  Replace(many);
  ASSERT_EQ(History().size(), static_cast<std::size_t>(cap));
  EXPECT_EQ(std::get<0>(History().front()), cap + 5);
  EXPECT_EQ(std::get<0>(History().back()), 6);

  // The new record goes in front of a full history, and the one at the end, with time 6, makes
  // room for it. The size stays at the cap and 7 becomes the last time.
  Add(Record(1000, 999, 1));
  ASSERT_EQ(History().size(), static_cast<std::size_t>(cap));
  EXPECT_EQ(std::get<0>(History().front()), 1000);
  EXPECT_EQ(std::get<0>(History().back()), 7);
}

}  // namespace

}  // namespace recycle_mgr_test
