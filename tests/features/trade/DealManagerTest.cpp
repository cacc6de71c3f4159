// The trading house manager: every request's checks in order with the one line logged or the
// request sent and its awaited reply (the put-away's bag checks by kind, the jewelry by the low
// 32 bits of its id, the joined auction and the diamonds refused with a line); the category
// index; the list replies with their deadlines on the start-up clock; the results changing the
// lists only on success and the pushes; the player joining a sale seen through every list that
// holds it; the sorted queries; the combat score, the reference prices, the prices of a sale and
// of a conversion in 64 bits; jewelry traded by its switch and function; the lists cleared with
// the session; and the hub's answers.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/AppTestEnv.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/KongfuTables.h"
#include "config/TradeTables.h"
#include "engine/Clock.h"
#include "features/trade/DealManager.h"
#include "features/trade/DealMsg.h"
#include "features/trade/TradeModule.h"
#include "hub/DealEvents.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/ITrade.h"
#include "login/OnlineMgr.h"
#include "support/EventRecorder.h"
#include "support/FakeProvider.h"
#include "support/MessageBytes.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace deal_manager_test {

namespace {

using namespace deal::msg;
using testsupport::Deliver;
using testsupport::Make;
using Lines = std::vector<std::string>;
using Mgr = trade::DealManager;
using Ids = std::vector<std::int64_t>;

// Feeds the trading house manager with server messages and calls, then checks four outlets: its
// lists, the events it raises, the lines it logs and the request kept by the sending side. The
// fixture joins every event with a recorder that turns it into a short text such as "putaway(0)",
// so both the order and the result code can be compared as plain strings. One fake object answers
// for the role, the bag, the skills and the guide. The manager, the tables, the awaited replies
// and the clock are shared by all tests, so SetUp loads the tables before starting the manager and
// TearDown empties what was filled.
constexpr std::int64_t kMe = 1001;

// The role's diamonds, the bag's items and jewelry, the kongfu souls in the bag.
struct Others : hub::IRole, hub::IBag, hub::ISkills, hub::IGuide {
  // The player's id happens to be the same number as the item id used below; the two have nothing
  // to do with each other.
  std::int64_t RoleId() override { return kMe; }
  // The upper limit for a conversion: 100 passes and 101 is refused.
  int GoldLeaf() override { return goldLeaf; }
  // Four pieces of item 1001 and none of any other, which puts the edge of the put-away check
  // between 4 and 5.
  std::int64_t GetItemNum(int id) override { return id == 1001 ? items : 0; }
  // Takes an int, so a 64-bit instance id has to be cut to its low half before it gets here:
  // 0x500000007 arrives as 7.
  bool HasJewelry(int instanceId) override { return instanceId == 7; }
  bool HasKongfuSoulInBag(std::int64_t id) override { return id == 77; }
  // Closes one function at a time; the starting value of -1 matches none of those asked about
  // here, so all are open.
  bool IsFunctionOpen(int function) override { return function != closedFunction; }
  int closedFunction = -1;
  int goldLeaf = 100;
  std::int64_t items = 4;
};

// The next menus are a text of ids joined by commas; "-1" is used by the rows below for a category
// with nothing under it.
cfg::DealCategoryCfg Category(int id, int menu, const std::string& next) {
  cfg::DealCategoryCfg row;
  row.id = id;
  row.name = "c" + std::to_string(id);
  row.menu = menu;
  row.nextMenu = next;
  return row;
}

// dealType and cfgId together name what is traded, and finalMenu names the category that the row
// should be filed under.
cfg::DealCfg Row(int id, int dealType, int cfgId, int finalMenu) {
  cfg::DealCfg row;
  row.id = id;
  row.dealType = dealType;
  row.cfgId = cfgId;
  row.finalMenu = finalMenu;
  return row;
}

// The defaults make a soul with 30 seconds left. The time is what remains when the message
// arrives; the manager turns it into a deadline.
MsgDeal Sale(std::int64_t id, int dropType = 4, int surplus = 30) {
  MsgDeal d;
  d.dealId = id;
  d.dropType = dropType;
  d.surplusTime = surplus;
  return d;
}

// Keeps the order and any repeated id, so comparing the result also checks sorting and duplicates.
Ids IdsOf(const std::vector<Mgr::DealPtr>& list) {
  Ids out;
  for (const auto& d : list) out.push_back(d->dealId);
  return out;
}

// The id 77 is the one soul the fake bag holds, and 501 matches both a trade row and the soul row
// loaded by the price test.
kongfusoul::msg::KongfuSoul Soul(std::vector<kongfusoul::msg::KongfuSoulRP> fixed,
                                 std::vector<kongfusoul::msg::KongfuSoulRP> random = {}) {
  kongfusoul::msg::KongfuSoul soul;
  soul.kongfuSoulId = 77;
  soul.kongfuSoulCfgId = 501;
  soul.fixedSoul = std::move(fixed);
  soul.randomSoul = std::move(random);
  return soul;
}

}  // namespace

// Recorder and environment in one fixture: Join() ties a handler to an event until LeaveAll(),
// Say() notes a text, and Events() hands the noted texts over and empties them.
class DealManagerTest : public AppTest, public testsupport::EventRecorder {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Deadlines are computed from the start-up clock, so it has to be under the test's control
    // before any list arrives.
    engine::Clock::UseFakeClock();
    // One object stands behind all four providers, so a field changed in a test is seen through
    // whichever interface the manager asks.
    others = std::make_shared<Others>();
    role.emplace(testsupport::kUse, others);
    bag.emplace(testsupport::kUse, others);
    skills.emplace(testsupport::kUse, others);
    guide.emplace(testsupport::kUse, others);
    // Category 1 opens 2 and 3 (leaves); 4 opens 5 (not loaded).
    cfg::DealCategoryCfg::Load(tools::TableWriter::Write(std::vector<cfg::DealCategoryCfg>{
        Category(1, 1, "2,3"), Category(2, 2, "-1"), Category(3, 2, "-1"), Category(4, 1, "5")}));
    // One row for each kind the checks tell apart: items, jewelry, a soul, decorations, a room
    // design and a further kind 2. Rows 14 and 16 point to categories that cannot take them.
    cfg::DealCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::DealCfg>{Row(11, 0, 1001, 2), Row(12, 7, 801, 3), Row(13, 4, 501, 2),
                                  Row(14, 6, 2001, 9), Row(15, 5, 61, 3), Row(16, 2, 301, 4)}));
    trade::InstallTrade();
    // Must follow the two loads above, because the start sorts the trade rows into the categories
    // from the tables as they are then.
    trade::DealManagerInit();
    // Drops replies still awaited from earlier, since the tests count them.
    OnlineMgr::Reset();
    Join(DealEvents::OnGetMySellDeal, [this] { Say("mySell"); });
    Join(DealEvents::OnGetMyAuctionDeal, [this] { Say("myAuction"); });
    Join(DealEvents::OnGetMyDealRecord, [this] { Say("records"); });
    Join(DealEvents::OnGetNotAuctionDealList, [this] { Say("notAuctionPage"); });
    Join(DealEvents::OnGetAuctionDealList, [this] { Say("auctionPage"); });
    Join(DealEvents::OnGetSkyWelfareDealList, [this] { Say("welfare"); });
    Join(DealEvents::OnGetMyAuctionSkyWelfareDeal, [this] { Say("myWelfare"); });
    Join(DealEvents::OnPutaway, [this](int r) { Say("putaway", r); });
    Join(DealEvents::OnOutawayer, [this](int r) { Say("outawayer", r); });
    Join(DealEvents::OnAuction, [this](int r) { Say("auction", r); });
    Join(DealEvents::OnCancelAuction, [this](int r) { Say("cancel", r); });
    // The gold of the drop goes into the name and the result into the brackets, so 3 gold with
    // result 1 reads "bought3(1)".
    Join(DealEvents::OnBuyDealer, [this](int r, const drop::msg::DropInfo& d) {
      Say("bought" + std::to_string(d.gold), r);
    });
    // Both numbers are checked in one text: 11 gold with result 0 reads "converted11(0)".
    Join(DealEvents::OnConversionGold,
         [this](int r, int gold) { Say("converted" + std::to_string(gold), r); });
    Join(DealEvents::OnOutawayed, [this](std::int64_t id) { Say("outawayed", id); });
    Join(DealEvents::OnMyAuctionDisappear, [this](std::int64_t id) { Say("auctionGone", id); });
    Join(DealEvents::OnBuyDealed, [this](std::int64_t id) { Say("sold", id); });
    Join(DealEvents::OnMySellDisappear, [this](std::int64_t id) { Say("sellGone", id); });
    Join(DealEvents::OnSkyWelfareDisappear, [this](std::int64_t id) { Say("welfareGone", id); });
    Join(DealEvents::OnMySkyWelfareDisappear,
         [this](std::int64_t id) { Say("myWelfareGone", id); });
    // Lines logged while starting would otherwise turn up in a test's first Errors().
    log->Clear();
  }

  void TearDown() override {
    // The handlers capture this fixture, so they leave their events first, before anything below
    // can raise one.
    LeaveAll();
    // The manager is emptied while its providers still exist.
    Mgr::Instance().Reset();
    guide.reset();
    skills.reset();
    bag.reset();
    role.reset();
    // The tables are static; rows left behind would be visible to the tests that follow.
    cfg::DealCfg::Reset();
    cfg::DealCategoryCfg::Reset();
    OnlineMgr::Reset();
    AppTest::TearDown();
  }

  // Takes the lines out of the log, so a call whose result is dropped works as a way to start
  // clean.
  Lines Errors() { return testsupport::TakeErrors(*log); }
  static Mgr& M() { return Mgr::Instance(); }
  // Sets the start-up clock.
  static void At(double seconds) { engine::Clock::Fake()->SetReal(seconds); }

  std::shared_ptr<Others> others;
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> role;
  std::optional<testsupport::FakeProvider<hub::IBag, Others>> bag;
  std::optional<testsupport::FakeProvider<hub::ISkills, Others>> skills;
  std::optional<testsupport::FakeProvider<hub::IGuide, Others>> guide;
};

// --- Requests ----------------------------------------------------------------------------------

TEST_F(DealManagerTest, EachRequestRunsItsChecksInOrderAndSendsOnlyWhenAllPass) {
  // One row is one request: before() prepares the lists, request() is the call under test, and the
  // rest says what may come of it.
  struct Case {
    const char* what;
    std::function<void()> before;
    std::function<bool()> request;
    std::string error;                       // the one line logged, "" for none
    std::shared_ptr<Net::Message> expected;  // what is sent, null for nothing
    std::int32_t awaited = 0;                // the reply awaited when sent
  };
  // Fills the own sales through a real reply, because taking down a sale is checked against that
  // list.
  auto mySale9 = [] { Deliver<SGetMySellDeal>([](SGetMySellDeal& m) { m.sellDeal = {Sale(9)}; }); };
  auto joined5 = [] {
    Deliver<SGetMyAuctionDeal>([](SGetMyAuctionDeal& m) { m.auctionDeal = {Sale(5)}; });
  };
  // The same sale id 5 as above but in the welfare list, to show that the check for a joined
  // auction looks at the other list alone.
  auto joinedWelfare5 = [] {
    Deliver<SGetMyAuctionSkyWelfareDeal>(
        [](SGetMyAuctionSkyWelfareDeal& m) { m.mySkyWelfareList = {Sale(5)}; });
  };
  // Takes a 64-bit instance id, so that the expected message can hold the high bits that must be
  // sent along.
  auto put = [](int row, std::int64_t instance, int number, int price) {
    return Make<CPutaway>([=](CPutaway& m) {
      m.dealCfgId = row;
      m.instanceId = instance;
      m.sellNumber = number;
      m.sellPrice = price;
    });
  };
  // Shared by two cases. The one with row 99 breaks two rules at once, and getting this line
  // proves that the number is looked at before the row.
  const char* kNumber = "[DealManager.Putaway] role want to sell number <= 0.";
  // The limits are tried from both sides: 4 of 4 items pass and 5 do not, 100 of 100 diamonds pass
  // and 101 do not. Decorations go through with a count of 9 although the bag has no answer for
  // them.
  const std::vector<Case> cases = {
      {"own sales", [] {}, [] { return M().GetMySellDeal(); }, "",
       Make<CGetMySellDeal>([](CGetMySellDeal&) {}), SGetMySellDeal::TYPE},
      {"joined auctions", [] {}, [] { return M().GetMyAuctionDeal(); }, "",
       Make<CGetMyAuctionDeal>([](CGetMyAuctionDeal&) {}), SGetMyAuctionDeal::TYPE},
      {"records", [] {}, [] { return M().GetMyDealRecord(); }, "",
       Make<CGetMyDealRecord>([](CGetMyDealRecord&) {}), SGetMyDealRecord::TYPE},
      {"welfare sales", [] {}, [] { return M().GetSkyWelfareDealList(); }, "",
       Make<CSkyWelfareDealList>([](CSkyWelfareDealList&) {}), SSkyWelfareDealList::TYPE},
      {"joined welfare sales", [] {}, [] { return M().GetMyAuctionSkyWelfareDeal(); }, "",
       Make<CGetMyAuctionSkyWelfareDeal>([](CGetMyAuctionSkyWelfareDeal&) {}),
       SGetMyAuctionSkyWelfareDeal::TYPE},
      // Put-away: the number first, then the row, then the bag by the row's kind.
      {"put away 0 of a missing row", [] {}, [] { return M().Putaway(99, 0, 0, 10); }, kNumber,
       nullptr},
      {"put away -1", [] {}, [] { return M().Putaway(11, 0, -1, 10); }, kNumber, nullptr},
      {"put away a missing row", [] {}, [] { return M().Putaway(99, 0, 1, 10); },
       "[DealManager.Putaway] this item or kongfusoul not deal.", nullptr},
      {"put away 5 items of 4", [] {}, [] { return M().Putaway(11, 0, 5, 10); },
       "[DealManager.Putaway] role want to sell item not enough number.", nullptr},
      {"put away 4 items of 4", [] {}, [] { return M().Putaway(11, 0, 4, 10); }, "",
       put(11, 0, 4, 10), SPutaway::TYPE},
      {"put away a jewelry piece not owned", [] {}, [] { return M().Putaway(12, 8, 1, 300); },
       "[DealManager.Putaway] role want to sell jewelry not in bag.", nullptr},
      // Jewelry ids are int32: the piece is named by the low 32 bits, the id sent unchanged.
      {"put away jewelry 7 in the high bits", [] {},
       [] { return M().Putaway(12, 0x500000007, 1, 300); }, "", put(12, 0x500000007, 1, 300),
       SPutaway::TYPE},
      {"put away a soul not in the bag", [] {}, [] { return M().Putaway(13, 78, 1, 50); },
       "[DealManager.Putaway] role want to sell kongfuSoul not in bag.", nullptr},
      {"put away soul 77", [] {}, [] { return M().Putaway(13, 77, 1, 50); }, "", put(13, 77, 1, 50),
       SPutaway::TYPE},
      {"put away decorations unchecked", [] {}, [] { return M().Putaway(14, 0, 9, 5); }, "",
       put(14, 0, 9, 5), SPutaway::TYPE},
      {"put away a room design unchecked", [] {}, [] { return M().Putaway(15, 3, 1, 5); }, "",
       put(15, 3, 1, 5), SPutaway::TYPE},
      {"take down a sale not own", mySale9, [] { return M().Outaway(8); },
       "[DealManager.Outaway] role not sell this dealId.", nullptr},
      {"take down own sale", mySale9, [] { return M().Outaway(9); }, "",
       Make<COutaway>([](COutaway& m) { m.dealId = 9; }), SOutawayer::TYPE},
      {"join a joined auction", joined5, [] { return M().Auction(5); },
       "[DealManager.Auction] role already auction this dealId.", nullptr},
      // The joined welfare sales are kept apart: joining one again goes to the server.
      {"join a joined welfare sale", joinedWelfare5, [] { return M().Auction(5); }, "",
       Make<CAuction>([](CAuction& m) { m.dealId = 5; }), SAuction::TYPE},
      {"leave an auction", [] {}, [] { return M().CancelAuction(6); }, "",
       Make<CCancelAuction>([](CCancelAuction& m) { m.dealId = 6; }), SCancelAuction::TYPE},
      {"buy", [] {}, [] { return M().DealBuy(6); }, "",
       Make<CDealBuy>([](CDealBuy& m) { m.dealId = 6; }), SDealBuyer::TYPE},
      {"convert 0", [] {}, [] { return M().ConversionGold(0); },
       "[DealManager.ConversionGold] goldLeaf <= 0 or more than role have.", nullptr},
      {"convert -3", [] {}, [] { return M().ConversionGold(-3); },
       "[DealManager.ConversionGold] goldLeaf <= 0 or more than role have.", nullptr},
      {"convert more than held", [] {}, [] { return M().ConversionGold(101); },
       "[DealManager.ConversionGold] goldLeaf <= 0 or more than role have.", nullptr},
      {"convert all", [] {}, [] { return M().ConversionGold(100); }, "",
       Make<CConversionGold>([](CConversionGold& m) { m.diamondNumber = 100; }),
       SConversionGold::TYPE},
      {"one missing row's page", [] {}, [] { return M().GetNotAuctionDealList({99}, 0); },
       "[DealManager.GetNotAuctionDealList] this dealCfgId is not exist.", nullptr},
      {"one row's page", [] {}, [] { return M().GetNotAuctionDealList({11}, 2); }, "",
       Make<CNotAuctionDealList>([](CNotAuctionDealList& m) {
         // Row 11 exists, so the single id passes the table check and goes out with its page.
         m.dealCfgId = {11};
         m.page = 2;
       }),
       SNotAuctionDealList::TYPE},
      {"two missing rows unchecked", [] {},
       [] {
         // Neither row exists, yet the request is sent: the table check applies to a list of
         // exactly one id.
         return M().GetNotAuctionDealList({98, 99}, 0);
       },
       "", Make<CNotAuctionDealList>([](CNotAuctionDealList& m) {
         // The page is left at its default here, which has to equal the 0 passed in the call.
         m.dealCfgId = {98, 99};
       }),
       SNotAuctionDealList::TYPE},
      {"no rows unchecked", [] {}, [] { return M().GetNotAuctionDealList({}, 1); }, "",
       Make<CNotAuctionDealList>([](CNotAuctionDealList& m) { m.page = 1; }),
       SNotAuctionDealList::TYPE},
      {"an auction page", [] {}, [] { return M().GetAuctionDealList(7, 1); }, "",
       Make<CAuctionDealList>([](CAuctionDealList& m) {
         m.dropType = 7;
         m.page = 1;
       }),
       SAuctionDealList::TYPE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this a case would see the lists of the one before: the joined auction 5 would still
    // be there and the welfare case after it would be refused.
    M().ClearRoleState();
    c.before();
    // Comes after before(), so that an awaited reply counted below can only stem from the request.
    OnlineMgr::Reset();
    // This and the next line drop what before() logged and raised, for example the "mySell" of a
    // delivered list.
    Errors();
    Events();
    const bool sent = c.request();
    // The return value must agree with the sending: true exactly when a message is expected.
    EXPECT_EQ(sent, c.expected != nullptr);
    EXPECT_EQ(Errors(), c.error.empty() ? Lines{} : Lines{c.error});
    // A null expectation means that nothing may have been sent.
    EXPECT_TRUE(testsupport::KeptIs(c.expected));
    if (c.expected != nullptr) {
      // Waiting for the wrong reply type would leave the request unanswered in the eyes of the
      // online manager, so the type is checked and not just the sending.
      EXPECT_EQ(OnlineMgr::Ins().WaittingMsgIds().count(c.awaited), 1u);
    }
    // A refused request raises nothing either.
    EXPECT_EQ(Events(), Lines{});
  }
}

// --- Start -------------------------------------------------------------------------------------

TEST_F(DealManagerTest, InitFilesTheRowsUnderTheLeafCategoriesAndOwnsTheHandlers) {
  // Row 14 names no category, row 16 a category that is not a leaf: filed nowhere.
  EXPECT_EQ(M().dealCategoryId2DealCfgId(),
            (std::map<int, std::vector<int>>{{2, {11, 13}}, {3, {12, 15}}}));
  // A handler set before Init is replaced: the manager is the only receiver.
  int other = 0;
  // Puts a foreign receiver on one message, so that the next start has something to replace.
  SOutawayed::handler.Set([&](SOutawayed&) { ++other; });
  // The second start in this test: SetUp has already filed the rows, which makes the last check
  // one for duplicates.
  trade::DealManagerInit();
  Deliver<SOutawayed>([](SOutawayed& m) { m.dealId = 3; });
  EXPECT_EQ(other, 0);
  EXPECT_EQ(Events(), Lines{"outawayed(3)"});
  // Init again does not file a row twice.
  EXPECT_EQ(M().dealCategoryId2DealCfgId().at(2), (std::vector<int>{11, 13}));
}

// --- Lists and deadlines -----------------------------------------------------------------------

TEST_F(DealManagerTest, EachListReplyReplacesItsListWithDeadlinesOnTheStartUpClock) {
  // A time with a fraction, to show that the clock is cut to whole seconds before the rest is
  // added.
  At(100.7);
  Deliver<SGetMySellDeal>([](SGetMySellDeal& m) { m.sellDeal = {Sale(1), Sale(2, 0, 5)}; });
  Deliver<SSkyWelfareDealList>([](SSkyWelfareDealList& m) { m.skyWelfareList = {Sale(3)}; });
  Deliver<SGetMyAuctionSkyWelfareDeal>([](SGetMyAuctionSkyWelfareDeal& m) {
    m.mySkyWelfareList = {Sale(4), Sale(3)};
  });
  Deliver<SNotAuctionDealList>([](SNotAuctionDealList& m) { m.notAuctionList = {Sale(5)}; });
  EXPECT_EQ(Events(), (Lines{"mySell", "welfare", "myWelfare", "notAuctionPage"}));
  // 30 s left at 100.7 s: the deadline is 130, so 5 s remain at 125.2 s and none after 130.
  const auto mine = M().GetMySellDealList();
  EXPECT_EQ(IdsOf(mine), (Ids{1, 2}));
  EXPECT_EQ(mine[0]->surplusTime, 130);
  // 100 + 5 = 105, for the second sale with 5 seconds left.
  EXPECT_EQ(mine[1]->surplusTime, 105);
  At(125.2);
  EXPECT_EQ(Mgr::GetSurplusSeconds(*mine[0]), 5);
  // The deadline of 105 passed 20 seconds ago and the answer is 0, not a negative number.
  EXPECT_EQ(Mgr::GetSurplusSeconds(*mine[1]), 0);
  At(131);
  EXPECT_EQ(Mgr::GetSurplusSeconds(*mine[0]), 0);
  EXPECT_EQ(IdsOf(M().GetSkyWelfareList()), (Ids{3}));
  // Type 0 asks for the joined welfare sales, which come from their own reply and not from the
  // joined auctions.
  EXPECT_EQ(IdsOf(M().GetMyAuctionDealList(0)), (Ids{4, 3}));

  // The later page of either kind replaces the earlier; an empty reply empties the list.
  Deliver<SAuctionDealList>([](SAuctionDealList& m) { m.auctionList = {Sale(6), Sale(7)}; });
  // Sale 5 from the other kind of page is gone: both kinds share one current list.
  EXPECT_EQ(IdsOf(M().GetCurrentDealList()), (Ids{6, 7}));
  // The clock stands at 131 by now, so 30 seconds more give 161.
  EXPECT_EQ(M().GetCurrentDealList()[0]->surplusTime, 161);
  // A message with no sales is still an answer and empties the list rather than being skipped.
  Deliver<SGetMySellDeal>([](SGetMySellDeal&) {});
  EXPECT_TRUE(M().GetMySellDealList().empty());
  EXPECT_EQ(Events(), (Lines{"auctionPage", "mySell"}));

  // A deadline past the int32 range is held at its top rather than wrapping.
  Deliver<SGetMySellDeal>([](SGetMySellDeal& m) {
    // The largest int32 plus the current 131 seconds would overflow if added in 32 bits.
    m.sellDeal = {Sale(8, 4, std::numeric_limits<std::int32_t>::max())};
  });
  EXPECT_EQ(M().GetMySellDealList()[0]->surplusTime, std::numeric_limits<std::int32_t>::max());
}

TEST_F(DealManagerTest, JoinedAuctionsAreKeyedByDealAndListedByKindEarliestDeadlineFirst) {
  // At second 10 the sales below get the deadlines 60, 30, 50, 20, 20, 20, 30 and, for the second
  // record of sale 2, 100.
  At(10);
  Deliver<SGetMyAuctionDeal>([](SGetMyAuctionDeal& m) {
    m.auctionDeal = {Sale(1, 4, 50), Sale(2, 4, 20), Sale(3, 0, 40), Sale(4, 6, 10),
                     Sale(5, 5, 10), Sale(6, 7, 10), Sale(7, 4, 20), Sale(2, 4, 90)};
  });
  // A repeated deal id is logged and the later record kept.
  bool warned = false;
  // The log may hold other warnings too, so it is searched for the one that names the repeated id.
  for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Warning))
    warned = warned || e.message.find("repeated dealId 2") != std::string::npos;
  EXPECT_TRUE(warned);
  struct Case {
    int auctionType;
    Ids ids;
  };
  // The types 1 to 5 pick the kinds 4, 6, 5, 0 and 7, and the unknown types 9 and -1 are answered
  // like 1. In {7, 1, 2} the deadlines are 30, 60 and 100; had the first record of sale 2 been
  // kept, it would stand before sale 1.
  const std::vector<Case> cases = {
      {1, {7, 1, 2}}, {2, {4}}, {3, {5}}, {4, {3}}, {5, {6}}, {9, {7, 1, 2}}, {-1, {7, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.auctionType);
    EXPECT_EQ(IdsOf(M().GetMyAuctionDealList(c.auctionType)), c.ids);
  }
}

TEST_F(DealManagerTest, TradeRecordsComeNewestFirst) {
  Deliver<SGetMyDealRecord>([](SGetMyDealRecord& m) {
    // The first field is the time, sent out of order as 1000, 3000, 2000 so that neither keeping
    // nor reversing the order could pass.
    m.dealRecord = {{1000, true, 0, 1001, 1, 5, false},
                    {3000, false, 4, 501, 1, 9, false},
                    {2000, true, 6, 2001, 2, 3, true}};
  });
  EXPECT_EQ(Events(), Lines{"records"});
  std::vector<int> times;
  for (const auto& r : M().GetMyDealRecordList()) times.push_back(r->dealTime);
  EXPECT_EQ(times, (std::vector<int>{3000, 2000, 1000}));
}

// --- Results and pushes ------------------------------------------------------------------------

TEST_F(DealManagerTest, ResultsChangeTheListsOnlyOnSuccessAndAreRaisedWhateverTheyAre) {
  // Sale 1 is in the list twice, to see how many of them one success removes.
  Deliver<SGetMySellDeal>([](SGetMySellDeal& m) { m.sellDeal = {Sale(1), Sale(2), Sale(1)}; });
  Deliver<SGetMyAuctionDeal>([](SGetMyAuctionDeal& m) { m.auctionDeal = {Sale(3), Sale(4)}; });
  Events();
  Deliver<SOutawayer>([](SOutawayer& m) {
    // A refusal naming a sale that is really in the list: the result alone must keep it there.
    m.result = DealResult::NoDealId;
    m.dealId = 1;
  });
  EXPECT_EQ(IdsOf(M().GetMySellDealList()), (Ids{1, 2, 1}));
  // Success takes only the first sale of the id away.
  Deliver<SOutawayer>([](SOutawayer& m) { m.dealId = 1; });
  // The later sale 1 remains, and now stands after sale 2.
  EXPECT_EQ(IdsOf(M().GetMySellDealList()), (Ids{2, 1}));
  Deliver<SCancelAuction>([](SCancelAuction& m) {
    m.result = DealResult::NotAuction;
    m.dealId = 3;
  });
  EXPECT_EQ(IdsOf(M().GetMyAuctionDealList(1)), (Ids{3, 4}));
  // The result is left at its default, which counts as success and is raised as 0.
  Deliver<SCancelAuction>([](SCancelAuction& m) { m.dealId = 3; });
  EXPECT_EQ(IdsOf(M().GetMyAuctionDealList(1)), (Ids{4}));
  // The put-away's answer leaves the own sales as they were.
  Deliver<SPutaway>([](SPutaway& m) {
    m.result = DealResult::Success;
    m.deal = Sale(50);
  });
  // Sale 50 from the put-away's answer is not added; the own sales change with the next list
  // reply.
  EXPECT_EQ(IdsOf(M().GetMySellDealList()), (Ids{2, 1}));
  Deliver<SDealBuyer>([](SDealBuyer& m) {
    m.result = DealResult::LessDiamond;
    m.dropInfo.gold = 3;
  });
  Deliver<SConversionGold>([](SConversionGold& m) { m.goldNumber = 11; });
  // One event for each message in the order of delivery, refusals included. The number in brackets
  // is the result, so 2, 4 and 1 are the refused ones.
  EXPECT_EQ(Events(), (Lines{"outawayer(2)", "outawayer(0)", "cancel(4)", "cancel(0)", "putaway(0)",
                             "bought3(1)", "converted11(0)"}));
}

TEST_F(DealManagerTest, PushesTakeTheSaleOutOfTheirListAndAreRaisedEvenWhenItIsNotThere) {
  // Every list gets two sales, so that a push can be seen to take the named one and leave the
  // other.
  Deliver<SGetMySellDeal>([](SGetMySellDeal& m) { m.sellDeal = {Sale(1), Sale(2)}; });
  Deliver<SGetMyAuctionDeal>([](SGetMyAuctionDeal& m) { m.auctionDeal = {Sale(3), Sale(4)}; });
  Deliver<SSkyWelfareDealList>([](SSkyWelfareDealList& m) {
    m.skyWelfareList = {Sale(5), Sale(6)};
  });
  Deliver<SGetMyAuctionSkyWelfareDeal>([](SGetMyAuctionSkyWelfareDeal& m) {
    m.mySkyWelfareList = {Sale(7), Sale(8)};
  });
  Events();
  // This push and the next both act on the joined auctions: one takes sale 3, the other sale 4,
  // and the list ends up empty.
  Deliver<SOutawayed>([](SOutawayed& m) { m.dealId = 3; });
  Deliver<SAuctionDisappear>([](SAuctionDisappear& m) { m.dealId = 4; });
  Deliver<SDealBuyed>([](SDealBuyed& m) { m.dealId = 1; });
  // No list holds 99; the event is expected all the same, so listeners must cope with an id they
  // do not know.
  Deliver<SDealBuyed>([](SDealBuyed& m) { m.dealId = 99; });
  Deliver<SSellDisappear>([](SSellDisappear& m) { m.dealId = 2; });
  Deliver<SSkyWelfareDisappear>([](SSkyWelfareDisappear& m) { m.dealId = 6; });
  Deliver<SMySkyWelfareDisappear>([](SMySkyWelfareDisappear& m) { m.dealId = 7; });
  EXPECT_EQ(Events(), (Lines{"outawayed(3)", "auctionGone(4)", "sold(1)", "sold(99)", "sellGone(2)",
                             "welfareGone(6)", "myWelfareGone(7)"}));
  EXPECT_TRUE(M().GetMySellDealList().empty());
  EXPECT_TRUE(M().GetMyAuctionDealList(1).empty());
  // The two welfare lists are told apart by their pushes: 6 leaves the offered ones and 7 leaves
  // the joined ones.
  EXPECT_EQ(IdsOf(M().GetSkyWelfareList()), (Ids{5}));
  EXPECT_EQ(IdsOf(M().GetMyAuctionDealList(0)), (Ids{8}));
}

TEST_F(DealManagerTest, AJoinedAuctionAddsThePlayerToTheWelfareSaleElseToThePage) {
  // Sale 5 is put in the welfare list and in the page, so that the order in which the two are
  // searched matters.
  Deliver<SSkyWelfareDealList>([](SSkyWelfareDealList& m) { m.skyWelfareList = {Sale(5)}; });
  Deliver<SAuctionDealList>([](SAuctionDealList& m) { m.auctionList = {Sale(5), Sale(6)}; });
  // A page the panel cut from the welfare list holds the manager's own records.
  const auto welfarePage = M().GetSkyWelfareList();
  // The lists hand out shared records, so these copies show later changes without being fetched
  // again.
  const auto page = M().GetCurrentDealList();
  Events();
  Deliver<SAuction>([](SAuction& m) { m.dealId = 5; });
  EXPECT_EQ(welfarePage[0]->auctionRoles, (std::set<std::int64_t>{kMe}));
  // The search ends at the welfare sale; the record with the same id on the page is another object
  // and stays as it was.
  EXPECT_TRUE(page[0]->auctionRoles.empty());
  // Sale 6 is not a welfare sale, so the page is searched next and the player is added there.
  Deliver<SAuction>([](SAuction& m) { m.dealId = 6; });
  EXPECT_EQ(page[1]->auctionRoles, (std::set<std::int64_t>{kMe}));
  // A refusal changes nothing; a sale in neither list changes nothing; both are raised.
  Deliver<SAuction>([](SAuction& m) {
    m.result = DealResult::isMysell;
    m.dealId = 5;
  });
  EXPECT_TRUE(page[0]->auctionRoles.empty());
  Deliver<SAuction>([](SAuction& m) { m.dealId = 77; });
  // Four answers and four events: the refusal shows its code 5, and the unknown sale 77 reads as a
  // plain success.
  EXPECT_EQ(Events(), (Lines{"auction(0)", "auction(0)", "auction(5)", "auction(0)"}));
  // The joined auctions are not touched.
  EXPECT_TRUE(M().GetMyAuctionDealList(1).empty());
}

// --- Figures -----------------------------------------------------------------------------------

TEST_F(DealManagerTest, CombatScoreAndReferencePrices) {
  // Two kinds of roll: 11 is worth 1.5 a point and 12 is worth 0.25, small enough to vanish in the
  // rounding.
  cfg::KongfuSoulRandomPropertyCfg p11, p12;
  p11.id = 11;
  p11.onePropertyScore = 1.5f;
  p12.id = 12;
  p12.onePropertyScore = 0.25f;
  cfg::KongfuSoulRandomPropertyCfg::Load(
      tools::TableWriter::Write(std::vector<cfg::KongfuSoulRandomPropertyCfg>{p11, p12}));
  // Level 19 is the top of its band of ten, the edge that decides which price rows fit.
  cfg::KongfuSoulCfg soulRow;
  soulRow.id = 501;
  soulRow.level = 19;
  soulRow.quality = 3;
  cfg::KongfuSoulCfg::Load(tools::TableWriter::Write(std::vector<cfg::KongfuSoulCfg>{soulRow}));
  auto rp = [](int id, int level, int quality, int properties, float c) {
    cfg::DealKongfuSoulRPCfg r;
    r.id = id;
    r.level = level;
    r.quality = quality;
    r.propertyNumber = properties;
    r.combatC = c;
    return r;
  };
  // Row 1 is out by its level of 25. Rows 2 and 3 both fit a single roll, and the first in the
  // table is taken, so the factor is 1.5 and not 7. Row 4 is the one for two rolls.
  cfg::DealKongfuSoulRPCfg::Load(tools::TableWriter::Write(std::vector<cfg::DealKongfuSoulRPCfg>{
      rp(1, 25, 3, 1, 9.0f), rp(2, 10, 3, 1, 1.5f), rp(3, 12, 3, 1, 7.0f), rp(4, 10, 3, 2, 2.0f)}));
  cfg::RoomDesignCfg design;
  design.id = 61;
  design.roomQuality = 2;
  cfg::RoomDesignCfg::Load(tools::TableWriter::Write(std::vector<cfg::RoomDesignCfg>{design}));
  auto rd = [](int id, int quality, int positions, int price) {
    cfg::DealRoomDesignRPCfg r;
    r.id = id;
    r.quality = quality;
    r.locationNumber = positions;
    r.commendPrice = price;
    return r;
  };
  // Rows 2 and 3 are equal in quality and positions; the price of 500 expected below shows that
  // the first one wins.
  cfg::DealRoomDesignRPCfg::Load(tools::TableWriter::Write(
      std::vector<cfg::DealRoomDesignRPCfg>{rd(1, 2, 1, 300), rd(2, 2, 2, 500), rd(3, 2, 2, 1)}));

  // 1.5 x 3 = 4.5, + 0.5 = 5; 0.25 x 1 = 0.25 + 0.5 rounds to 0; a roll without a row counts 0.
  struct CombatCase {
    const char* what;
    MsgDeal deal;
    int combat;
  };
  MsgDeal soulSale = Sale(1, 4);
  soulSale.kongfuSoul = Soul({{11, 3}});
  MsgDeal mixed = Sale(2, 4);
  // Roll by roll: 5 for 11 at 3, 0 for the unknown 99, 0 for 12 at 1, and 15 for 11 at 10 (15.5
  // cut down), which makes 20.
  mixed.kongfuSoul = Soul({{11, 3}, {99, 100}}, {{12, 1}, {11, 10}});
  // Carries a soul that would score 5, but the sale's kind is 0, so the score stays 0.
  MsgDeal itemSale = Sale(3, 0);
  itemSale.kongfuSoul = Soul({{11, 3}});
  for (const CombatCase& c : std::vector<CombatCase>{
           {"one roll", soulSale, 5}, {"fixed and random", mixed, 20}, {"an item", itemSale, 0}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Mgr::GetOneDealCombat(c.deal), c.combat);
  }

  // Level 19 fits rows of level 10 to 19 (row 2 first), with as many properties as rolls.
  EXPECT_EQ(Mgr::GetOneKongfuSoulRecommendPrice(Soul({{11, 3}})), 7);              // 1.5 x 5 = 7.5
  // Fixed and random rolls are counted together: two of them lead to row 4 with its factor 2, and
  // the score is 5 + 5.
  EXPECT_EQ(Mgr::GetOneKongfuSoulRecommendPrice(Soul({{11, 3}}, {{11, 3}})), 20);  // 2 x 10
  // No row is made for three rolls, so there is no reference price and the answer is 0.
  EXPECT_EQ(Mgr::GetOneKongfuSoulRecommendPrice(Soul({{11, 3}}, {{11, 3}, {11, 3}})), 0);
  auto unknown = Soul({{11, 3}});
  // The rolls would still score, but without a soul row there is no level or quality to look a
  // price up by.
  unknown.kongfuSoulCfgId = 999;
  EXPECT_EQ(Mgr::GetOneKongfuSoulRecommendPrice(unknown), 0);

  home::msg::RoomDesignInfo room;
  room.roomDesignCfgId = 61;
  // Two positions with empty contents: the number of entries counts and not what they hold.
  room.mapDecoPosInfo = {{1, {}}, {4, {}}};
  EXPECT_EQ(Mgr::GetOneRoomDesignRecommendPrice(room), 500);
  room.mapDecoPosInfo.erase(4);
  EXPECT_EQ(Mgr::GetOneRoomDesignRecommendPrice(room), 300);
  // With no position left no row fits, and the price is 0 rather than that of the nearest row.
  room.mapDecoPosInfo.clear();
  EXPECT_EQ(Mgr::GetOneRoomDesignRecommendPrice(room), 0);
  room.roomDesignCfgId = 62;
  EXPECT_EQ(Mgr::GetOneRoomDesignRecommendPrice(room), 0);

  // TearDown resets only the trade rows and the categories, so the tables loaded by this test are
  // reset here.
  cfg::KongfuSoulRandomPropertyCfg::Reset();
  cfg::KongfuSoulCfg::Reset();
  cfg::DealKongfuSoulRPCfg::Reset();
  cfg::RoomDesignCfg::Reset();
  cfg::DealRoomDesignRPCfg::Reset();
}

TEST_F(DealManagerTest, PricesOfASaleAndOfAConversionAreCountedIn64Bits) {
  struct Case {
    const char* what;
    int dropType;
    int sellPrice;
    int number;
    bool welfare;
    std::int64_t price;
  };
  // Only an item stack outside the welfare sales is priced by the piece: 20 x 3 = 60. The last row
  // gives 6000000000, which does not fit into 32 bits.
  const std::vector<Case> cases = {
      {"an item stack", 0, 20, 3, false, 60},
      {"a welfare item stack", 0, 20, 3, true, 20},
      {"decorations", 6, 20, 3, false, 20},
      {"a soul", 4, 20, 1, false, 20},
      {"a huge stack", 0, 2000000000, 3, false, 6000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MsgDeal d = Sale(1, c.dropType);
    d.sellPrice = c.sellPrice;
    // Set for every kind, so the soul and decoration cases show that the number in the item part
    // is ignored there.
    d.item.number = c.number;
    EXPECT_EQ(Mgr::GetDealPrice(d, c.welfare), c.price);
  }

  EXPECT_EQ(Mgr::GetConversionGold(7), 0);  // no constants row
  cfg::DealConstCfg constants;
  constants.id = 1;
  // A ratio in hundredths: 150 turns 2 diamonds into 3 gold.
  constants.convertGoldRatio = 150;
  cfg::DealConstCfg::Load(tools::TableWriter::Write(std::vector<cfg::DealConstCfg>{constants}));
  struct Gold {
    std::int64_t diamonds;
    std::int64_t gold;
  };
  // A half goes up: 7 x 150 / 100 = 10.5 gives 11, and the largest int32 gives 3221225471 from
  // 3221225470.5. A negative amount gives 0.
  for (const Gold& g :
       std::vector<Gold>{{7, 11}, {2, 3}, {100, 150}, {0, 0}, {-5, 0}, {2147483647, 3221225471}}) {
    SCOPED_TRACE(g.diamonds);
    EXPECT_EQ(Mgr::GetConversionGold(g.diamonds), g.gold);
  }
  // The check without a constants row further up needs this table to be empty when the test
  // starts.
  cfg::DealConstCfg::Reset();
}

TEST_F(DealManagerTest, JewelryIsTradedOnlyWithItsSwitchSetAndItsFunctionOpen) {
  struct Case {
    bool on;
    int closedFunction;
    bool open;
  };
  // Closing function 59 shuts the jewelry trade and closing its neighbour 58 does not; with the
  // switch off, open functions do not help.
  for (const Case& c : std::vector<Case>{
           {true, -1, true}, {true, 59, false}, {false, -1, false}, {true, 58, true}}) {
    SCOPED_TRACE(std::to_string(c.on) + "/" + std::to_string(c.closedFunction));
    cfg::Consts::JEWELRY_IS_OPEN_INTENSITY = c.on;
    // Reaches the manager through the guide provider, which shares this object.
    others->closedFunction = c.closedFunction;
    EXPECT_EQ(Mgr::IsJewelryOpen(), c.open);
  }
  // The switch is a static, so it is put back for the tests that follow.
  cfg::Consts::JEWELRY_IS_OPEN_INTENSITY = false;
}

// --- Session and hub ---------------------------------------------------------------------------

TEST_F(DealManagerTest, TheSessionsCloseForgetsEveryListButKeepsTheCategories) {
  // Each list gets one sale of its own, so that a list forgotten by the clearing would be seen
  // below.
  Deliver<SGetMySellDeal>([](SGetMySellDeal& m) { m.sellDeal = {Sale(1)}; });
  Deliver<SGetMyAuctionDeal>([](SGetMyAuctionDeal& m) { m.auctionDeal = {Sale(2)}; });
  Deliver<SGetMyDealRecord>([](SGetMyDealRecord& m) { m.dealRecord = {{1000}}; });
  Deliver<SSkyWelfareDealList>([](SSkyWelfareDealList& m) { m.skyWelfareList = {Sale(3)}; });
  Deliver<SGetMyAuctionSkyWelfareDeal>(
      [](SGetMyAuctionSkyWelfareDeal& m) { m.mySkyWelfareList = {Sale(4)}; });
  Deliver<SAuctionDealList>([](SAuctionDealList& m) { m.auctionList = {Sale(5)}; });
  trade::ClearDealState();
  EXPECT_TRUE(M().GetMySellDealList().empty());
  EXPECT_TRUE(M().GetMyAuctionDealList(1).empty());
  EXPECT_TRUE(M().GetMyDealRecordList().empty());
  EXPECT_TRUE(M().GetSkyWelfareList().empty());
  // Type 0 is the joined welfare list, which is stored apart from the joined auctions checked
  // above.
  EXPECT_TRUE(M().GetMyAuctionDealList(0).empty());
  EXPECT_TRUE(M().GetCurrentDealList().empty());
  // A joined auction of the last login no longer blocks joining again.
  OnlineMgr::Reset();
  // Sale 2 was in the joined auctions before the clearing; had it stayed, the call would be
  // refused and return false.
  EXPECT_TRUE(M().Auction(2));
  // The two leaf categories, 2 and 3, come from the tables and not from the session, so they have
  // to survive.
  EXPECT_EQ(M().dealCategoryId2DealCfgId().size(), 2u);
}

TEST_F(DealManagerTest, TheHubAsksWhatMayBeTradedAndPutsAway) {
  struct Case {
    int dropType;
    int cfgId;
    bool canDeal;
  };
  // Kind and id must match the same row: 301 is traded as kind 2 but not as kind 0, and 61 as kind
  // 5 but not as kind 6.
  for (const Case& c : std::vector<Case>{{0, 1001, true},
                                         {2, 301, true},
                                         {0, 301, false},
                                         {4, 501, true},
                                         {7, 801, true},
                                         {5, 61, true},
                                         {6, 2001, true},
                                         {6, 61, false},
                                         {3, 1001, false}}) {
    SCOPED_TRACE(std::to_string(c.dropType) + "/" + std::to_string(c.cfgId));
    EXPECT_EQ(hub::Trade().CanDeal(c.dropType, c.cfgId), c.canDeal);
    // The row a put-away goes under is the one of that kind.
    const auto row = hub::Trade().GetDealRow(c.dropType, c.cfgId);
    EXPECT_EQ(row.has_value(), c.canDeal);
    if (row) {
      // Compared with a direct look-up in the table, and reached only when a row was found.
      EXPECT_EQ(row->id, cfg::DealCfg::Find(c.dropType, c.cfgId)->id);
    }
  }
  // Row 16 is filed under no leaf category, yet the hub finds it: the look-up goes by kind and id,
  // not by the category index.
  EXPECT_EQ(hub::Trade().GetDealRow(2, 301)->id, 16);
  // The hub's put-away runs through the same checks as the manager's own, with the same line in
  // the log.
  EXPECT_FALSE(hub::Trade().Putaway(11, 0, 5, 10));
  EXPECT_EQ(Errors(), Lines{"[DealManager.Putaway] role want to sell item not enough number."});
  EXPECT_TRUE(hub::Trade().Putaway(11, 0, 2, 10));
  // The instance id is not set here, so its default has to match the 0 passed to the hub.
  EXPECT_TRUE(testsupport::KeptIs(Make<CPutaway>([](CPutaway& m) {
    m.dealCfgId = 11;
    m.sellNumber = 2;
    m.sellPrice = 10;
  })));
}

}  // namespace deal_manager_test
