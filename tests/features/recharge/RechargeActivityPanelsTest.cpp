// The recharge activity and growth fund panels on the sample layouts with table fixtures, the
// fake speech, clock and gestures: which grades each lists in which order and on how many pages,
// what a grade says (amounts in money units with their hundredths, the shops a permanent grade
// opens), what a double tap says, sends or opens, the replies, a local refusal, a lost reply
// and the activities' changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "features/recharge/RechargeModule.h"
#include "features/recharge/pay/RechargeMsg.h"
#include "features/recharge/welfare/FundActivityPanel.h"
#include "features/recharge/welfare/FundManager.h"
#include "features/recharge/welfare/FundMsg.h"
#include "features/recharge/welfare/RechargeActivityManager.h"
#include "features/recharge/welfare/RechargeActivityPanel.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "hub/RoleEvent.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace recharge_activity_panels_test {

namespace {

using Lines = std::vector<std::string>;
using Grades = std::vector<std::int32_t>;
using RP = RechargeActivityPanel;
using FP = FundActivityPanel;
using recharge::FundManager;
using recharge::RechargeActivityManager;
using Kind = RechargeActivityManager::RechargeActivityType;

// Built from this source file's own location: three levels up from tests/features/recharge, then
// down into data/sample/layouts. Moving the file to another depth breaks the path.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The values differ from one another so that a mix-up of ids shows. kPermanent and kCard are also
// written into Consts by SetUp; the stage, everyday and fund ids reach the code only through table
// rows and state messages. kCard is compared with the month card source, not with an activity.
constexpr std::int32_t kPermanent = 5;
constexpr std::int32_t kStage = 6;
constexpr std::int32_t kEveryday = 7;
constexpr std::int32_t kFund = 8;
constexpr std::int32_t kCard = 3;

// The values are static so that a test can set FakeRole::level without reaching the instance
// inside the provider. They outlive a test for the same reason, which is why SetUp puts all three
// back.
struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
  int Level() override { return level; }
  int Gold() override { return gold; }
  int Combat() override { return combat; }
  static inline int level = 10;
  static inline int gold = 0;
  static inline int combat = 0;
};

// The name is made from the shop type, so type 3 is heard as "shop3" and an expected line shows
// which shop was looked up. The flag is ignored.
struct FakeTrade : hub::ITrade {
  std::string GetShopName(int shopType, bool) override { return "shop" + std::to_string(shopType); }
};

// SetUp prepares views, layouts, constants and strings before the fakes and managers. A test then
// loads tables, feeds in server states, shows a panel and reads what was said or sent. Tables come
// first in each test because the states refer to their rows by activity id.
class RechargeActivityPanelsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    recharge::RegisterRechargeActivityViews(views);
    recharge::RegisterFundViews(views);
    recharge::RegisterRechargeViews(views);
    std::string className, error;
    // RechargePanel is built along with the two panels under test because a double tap on a grade
    // not reached, or on the buy entry with too little gold, opens it. A failed build is fatal in
    // SetUp, so the test body does not run.
    for (const char* layout :
         {"RechargeActivityPanel.json", "FundActivityPanel.json", "RechargePanel.json"})
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // The permanent activity is known by this id as well as by the id in its state message. A
    // claim needs the two to agree: a state with kPermanent + 1 gets the refusal "not now" and
    // nothing is sent.
    cfg::Consts::PERMANENT_RECHARGE_CFG_ID = kPermanent;
    cfg::Consts::BUY_FUND_NEED_MONTHCARD_LEVEL_ID = kCard;
    // Each text is distinct enough to tell in an expected line which string was picked. Some carry
    // a space at one end because other text is joined there: "level {0}" followed by " needed"
    // gives "level 20 needed".
    SetStrings({{RP::TTS_ACTIVITY_EXPLAIN, "about"},
                {RP::TTS_PERMANENT_NEED_RECHARGE_NUMBER, "needs {0} in all"},
                {RP::TTS_EVERYDAY_NEED_RECHARGE_NUMBER, "needs {0} today"},
                {RP::TTS_SHORT_NUMBER, "{0} short"},
                {RP::TTS_DOUBLE_RECHARGE, "tap to recharge"},
                {RP::TTS_DOUBLE_GET, "tap to claim"},
                {RP::TTS_REWARD_EXPLAIN, "reward"},
                {RP::TTS_HAD_GET, "claimed"},
                {RP::TTS_TIP_HAD_GET, "claimed before"},
                {RP::TTS_TIP_GET_SUCCEED, "got "},
                {RP::TTS_TIP_ACTIVITY_END, "ended"},
                {RP::TTS_TIP_ACTIVITY_RESET, "renewed"},
                {RP::TTS_STAGE_NEED_RECHARGE_NUMBER, "needs {0} in the stage"},
                {RP::TTS_OPEN, "opens {0}"},
                {RP::TTS_ALREADY_OPEN, "opened {0}"},
                {RP::TTS_TIP_CANNOT_GET, "not now"},
                {FP::TTS_BUY_FUND, "buy"},
                {FP::TTS_WHICH_GIFT, "level {0} gift"},
                {FP::TTS_TIP_COST, "costs {0}"},
                {FP::TTS_TIP_GOLD_NOT_ENOUGH, "gold short"},
                {FP::TTS_TIP_NOT_BUY, "not bought "},
                {FP::TTS_TIP_LEVEL_NOT_ENOUGH, "below level {0}"},
                {FP::TTS_TIP_BUY_SUCCEED, "bought"},
                {FP::TTS_TIP_GET_GOLD, "gold enough"},
                {FP::TTS_TIP_DOUBLE_BUY, "tap to buy"},
                {FP::TTS_TIP_FUND_REWAED, "rewards by level"},
                {FP::TTS_TIP_NEW_REWAED, "new reward"},
                {FP::TTS_TIP_YUEKA_NOT_ENOUGH, "month card needed"},
                {FP::TTS_TIP_COMBAT_NOT_ENOUGH, "below combat {0}"},
                {FP::TTS_NEED_LEVEL, "level {0}"},
                {FP::TTS_NEED_COMBAT, "combat {0}"},
                {FP::TTS_CAN_GET, " needed"}});
    FakeRole::level = 10;
    FakeRole::gold = 0;
    FakeRole::combat = 0;
    // The fakes exist before the managers are reset and initialised, and TearDown removes them
    // only after the managers are reset, so manager code run in between finds a role and a trade.
    role.emplace();
    trade.emplace();
    RechargeActivityManager::Reset();
    RechargeActivityManager::Instance().Init();
    FundManager::Reset();
    FundManager::Instance().Init();
    // The lambda reads card at each call, so a test may change the field after SetUp and the next
    // query sees the new value.
    FundManager::SetMonthCardSource([this] { return card; });
  }
  void TearDown() override {
    RechargeActivityManager::Reset();
    FundManager::Reset();
    // The source holds a pointer to this fixture, which gtest destroys after the test. Leaving it
    // set would let a later call read a dead object.
    FundManager::SetMonthCardSource({});
    // The tables are static and would otherwise carry one test's rows into the next.
    cfg::AccumulateRechargeCfg::Reset();
    cfg::EverydayRechargeCfg::Reset();
    cfg::GiftBagNameCfg::Reset();
    cfg::FundCfg::Reset();
    cfg::Consts::PERMANENT_RECHARGE_CFG_ID = 0;
    cfg::Consts::BUY_FUND_NEED_MONTHCARD_LEVEL_ID = 0;
    role.reset();
    trade.reset();
    PanelTest::TearDown();
  }

  // The permanent and stage rows with these grades (amount, shop), and the everyday row whose
  // first day has these amounts; gift k is named "g<k>".
  static void Rows(const std::vector<std::pair<int, int>>& accumulate,
                   const std::vector<int>& everyday = {}) {
    cfg::GiftBagNameCfg names;
    names.id = 1;
    // Twenty names cover grades 0 to 19, and the longest list given to this helper has ten. A
    // longer list needs more names here.
    for (int k = 0; k < 20; ++k) names.nameList.push_back({"g" + std::to_string(k), ""});
    cfg::GiftBagNameCfg::Load(tools::TableWriter::Write(std::vector<cfg::GiftBagNameCfg>{names}));
    std::vector<cfg::AccumulateRechargeCfg> rows;
    // Both activities get identical grades, shops included, so one list serves either kind and a
    // difference in what is heard comes from the kind alone.
    for (std::int32_t id : {kPermanent, kStage}) {
      cfg::AccumulateRechargeCfg row;
      row.activityId = id;
      row.nameCfgId = 1;
      row.desc = "rules";
      // A shop of -1 stands for no shop, and a need of -1 marks a placeholder grade that the panel
      // leaves out.
      for (const auto& [need, shop] : accumulate) row.whichGrade.push_back({need, 0, shop});
      rows.push_back(row);
    }
    cfg::AccumulateRechargeCfg::Load(tools::TableWriter::Write(rows));
    cfg::EverydayRechargeCfg day;
    day.activityId = kEveryday;
    day.nameCfgId = 1;
    day.desc = "daily rules";
    // The first day is added even when there are no amounts, so whichDay[0] below is valid and the
    // "no grade" case still has a row for its explanation text.
    day.whichDay.push_back({1, {}});
    for (int need : everyday) day.whichDay[0].reward.push_back({need, 0});
    cfg::EverydayRechargeCfg::Load(tools::TableWriter::Write(std::vector<cfg::EverydayRechargeCfg>{day}));
  }
  // Calls the message's handler directly, without encoding or a connection. Passing another id
  // makes the state disagree with the constant set in SetUp.
  static void Permanent(std::int32_t amount, std::set<std::int32_t> got, std::int32_t id = kPermanent) {
    recharge::msg::SPermanentRecharge m;
    m.activityId = id;
    m.rechargeNumber = amount;
    m.gotSet = std::move(got);
    m.handle();
  }
  // An id of 0 tells the client that no stage activity is running, which the tests use as its end.
  // The everyday helper follows the same rule.
  static void Stage(std::int32_t id, std::int32_t amount, std::set<std::int32_t> got = {}) {
    recharge::msg::SStageRecharge m;
    m.activityId = id;
    m.rechargeNumber = amount;
    m.gotSet = std::move(got);
    m.handle();
  }
  static void Everyday(std::int32_t id, std::int32_t amount) {
    recharge::msg::STodayRecharge m;
    m.activityId = id;
    m.rechargeNumber = amount;
    m.handle();
  }
  // The fund with these grades (level, combat).
  static void FundRow(const std::vector<std::pair<int, int>>& grades, int price = 100) {
    // A combat of -1 means that the grade asks for no combat, and -1 for both values marks a grade
    // without reward, which is not listed.
    cfg::FundCfg row;
    row.activityId = kFund;
    row.buyPrice = price;
    row.desc = "fund rules";
    for (const auto& [level, combat] : grades) row.whichGrade.push_back({level, combat, 0});
    cfg::FundCfg::Load(tools::TableWriter::Write(std::vector<cfg::FundCfg>{row}));
  }
  static void Fund(bool bought, std::set<std::int32_t> got = {}) {
    fund::msg::SFund m;
    m.activityId = kFund;
    m.hadBuy = bought;
    m.gotSet = std::move(got);
    m.handle();
  }
  void ShowRecharge(Kind kind) {
    // The kind is cast before it goes into std::any because any_cast matches the exact type: an
    // enum stored as itself could not be read back as an int.
    ViewManager::GetInstance().ShowView(RP::kName, -1, std::any(static_cast<int>(kind)));
    Pump();
  }
  void ShowFund() {
    ViewManager::GetInstance().ShowView(FP::kName, -1, {});
    Pump();
  }
  RP* Recharge() { return ViewManager::GetInstance().GetView<RP>(); }
  FP* FundPanel() { return ViewManager::GetInstance().GetView<FP>(); }
  bool Shown(const char* name) {
    // A view that was not created and one that is hidden both count as not shown.
    ui::View* view = ViewManager::GetInstance().GetView(ViewManager::Name2Type(name));
    return view != nullptr && view->IsShow();
  }
  void Select(int index) {
    // The index is a position in the panel's entries, not a grade. With the grades listed as {1,
    // 0}, Select(1) lands on grade 0.
    ui::TouchList::OnTouchSelect.Raise(index);
    Pump(1);
  }
  void LoseTheReply() {
    // The clock goes a tenth of a second beyond the wait, so the limit is clearly passed and not
    // just met. The frames after it let the panel notice and return to browsing.
    Clock().Advance(recharge::WelfareListPanel::kReplyWaitSeconds + 0.1);
    Pump(1);
    TimeUtil::Update();
    Pump(2);
  }
  // Recorded lines carry this prefix, so an expected text has to be wrapped before it is compared
  // with Said().
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // Numbers go through the same formatter as the panels use, so the expectations do not depend on
  // how a number is worded. The string overload is for amounts with a fraction such as "6.5", the
  // other for whole numbers.
  static std::string N(const std::string& n) { return Utils::GetNumberTTSText(n); }
  static std::string N(std::int64_t n) { return Utils::GetNumberTTSText(n); }

  // Holds the month card level the source reports. gtest makes a new fixture for each test, so it
  // starts at 0, which is no card.
  int card = 0;
  // Optional, so that SetUp and TearDown decide when each fake is provided and withdrawn, not the
  // fixture's constructor and destructor.
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ITrade, FakeTrade>> trade;
};

// Trailing zeros are dropped but a zero between the point and the last digit stays: 605 is 6 units
// and 5 hundredths, so "6.05", while 650 becomes "6.5" and 600 just "6".
TEST_F(RechargeActivityPanelsTest, AnAmountKeepsItsHundredths) {
  struct Case {
    std::int64_t hundredths;
    const char* text;
  };
  for (const Case& c : {Case{650, "6.5"}, Case{600, "6"}, Case{605, "6.05"}, Case{0, "0"},
                        Case{99, "0.99"}, Case{123456, "1234.56"}})
    EXPECT_EQ(RP::Amount(c.hundredths), c.text) << c.hundredths;
}

TEST_F(RechargeActivityPanelsTest, TheListedGradesTheirOrderAndPages) {
  struct Case {
    const char* what;
    Kind kind;
    std::vector<std::pair<int, int>> accumulate;
    std::vector<int> everyday;
    std::int32_t amount;
    std::set<std::int32_t> got;
    Grades listed;
    int pages;
  };
  // In the permanent case the amount 100 meets grade 0 exactly, which counts as reached. Grades 1
  // and 2 (500 and 600) are the two lowest not reached, 700 is left out, and the taken grade 4
  // closes the list. In the stage case 250 reaches grade 3 (200), misses grade 0 (300), and grade
  // 2 is taken, giving {3, 0, 2}. A page holds ten entries and the explanation counts as one, so
  // nine grades fit one page and ten need two.
  const std::vector<Case> cases = {
      // Reached, three not reached, taken: only the two lowest not reached are listed.
      {"permanent", Kind::Permanent, {{100, -1}, {500, -1}, {600, -1}, {700, -1}, {50, -1}}, {},
       100, {4}, {0, 1, 2, 4}, 1},
      // A placeholder is never listed; a taken grade goes last, reached ones first.
      {"stage", Kind::Stage, {{300, -1}, {-1, -1}, {100, -1}, {200, -1}}, {}, 250, {2}, {3, 0, 2}, 1},
      // Every everyday grade is listed; ten grades and the explanation make two pages.
      {"ten everyday", Kind::Everyday, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, {},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 2},
      {"nine everyday", Kind::Everyday, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 5, {},
       {0, 1, 2, 3, 4, 5, 6, 7, 8}, 1},
      {"no grade", Kind::Everyday, {}, {}, 0, {}, {}, 1},
  };
  for (const Case& c : cases) {
    // All three states are set in each case, though only the kind being shown is read back. The
    // everyday state is sent without a taken set.
    Rows(c.accumulate, c.everyday);
    Permanent(c.amount, c.got);
    Stage(kStage, c.amount, c.got);
    Everyday(kEveryday, c.amount);
    ShowRecharge(c.kind);
    ASSERT_NE(Recharge(), nullptr);
    EXPECT_EQ(Recharge()->Grades(), c.listed) << c.what;
    EXPECT_EQ(Recharge()->PageCount(), c.pages) << c.what;
    EXPECT_EQ(Recharge()->Entries().size(), c.listed.size() + 1) << c.what;
    // The explanation closes the list.
    EXPECT_EQ(Recharge()->Entries().back().spoken,
              c.kind == Kind::Everyday ? "about,daily rules" : "about,rules")
        << c.what;
    // Hidden at the end of each case so that the next one opens the panel afresh with its own kind
    // and rows.
    ViewManager::GetInstance().HideView(ViewManager::Name2Type(RP::kName));
    Pump(1);
  }
}

TEST_F(RechargeActivityPanelsTest, AGradeSaysItsNeedShortfallAndShopsByKind) {
  struct Case {
    Kind kind;
    std::int32_t amount;
    int bar;
    std::string heard;
  };
  // Grade 0 needs 6.5 and opens shop 3 (the permanent kind's only); grade 1 needs 1.
  Rows({{650, 3}, {100, -1}}, {650, 100});
  // With 100 paid, grade 1 is reached and sorts first, so grade 0 sits at bar 1 and is 650 - 100 =
  // 550 hundredths short, said as "5.5". With 700 both are reached, they keep their own order, and
  // grade 0 is at bar 0. The stage row also holds shop 3, yet the stage line does not mention it.
  const std::vector<Case> cases = {
      {Kind::Permanent, 100, 1,
       "g0,needs " + N("6.5") + " in all,opens shop3," + N("5.5") + " short,tap to recharge,reward,"},
      {Kind::Permanent, 100, 0, "g1,tap to claim,reward,"},
      {Kind::Permanent, 700, 0, "g0,opened shop3,tap to claim,reward,"},
      {Kind::Stage, 100, 1,
       "g0,needs " + N("6.5") + " in the stage," + N("5.5") + " short,tap to recharge,reward,"},
      {Kind::Everyday, 100, 1,
       "g0,needs " + N("6.5") + " today," + N("5.5") + " short,tap to recharge,reward,"},
  };
  for (const Case& c : cases) {
    Permanent(c.amount, {});
    Stage(kStage, c.amount);
    Everyday(kEveryday, c.amount);
    ShowRecharge(c.kind);
    // Said() hands over the recorded lines and empties the record. Calling it here drops what was
    // said on opening, so the check below sees only the selection.
    Said();
    Select(c.bar);
    EXPECT_EQ(Said(), (Lines{S(c.heard)})) << static_cast<int>(c.kind) << " bar " << c.bar;
    ViewManager::GetInstance().HideView(ViewManager::Name2Type(RP::kName));
    Pump(1);
  }
}

TEST_F(RechargeActivityPanelsTest, ADoubleTapClaimsSaysOrOpensTheRechargePanel) {
  Rows({{100, -1}, {500, -1}, {50, -1}});
  // An amount of 200 reaches grade 0, leaves grade 1 (500) short, and grade 2 is taken. The three
  // bars thus cover the three states, and bar 3 is the explanation.
  Permanent(200, {2});
  ShowRecharge(Kind::Permanent);
  ASSERT_EQ(Recharge()->Grades(), (Grades{0, 1, 2}));
  // The explanation and a taken grade send nothing.
  Select(3);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{});
  Select(2);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("claimed before")}));
  EXPECT_TRUE(testsupport::NothingSent());
  // A grade not reached opens the recharge panel.
  Select(1);
  DoubleTap(3);
  EXPECT_TRUE(Shown("RechargePanel"));
  // Once the recharge panel is hidden, the activity panel must still be there and browsing, or the
  // player would have no list to return to.
  ViewManager::GetInstance().HideView(ViewManager::Name2Type("RechargePanel"));
  Pump(2);
  ASSERT_TRUE(Shown(RP::kName));
  EXPECT_TRUE(Recharge()->Browsing());
  // A reached grade is claimed; the reply is said and the list rebuilt with it taken.
  OnlineMgr::Reset();
  Select(0);
  Said();
  DoubleTap();
  auto sent = testsupport::TakeSent<recharge::msg::CGetPermanentRechargeReward>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->activityId, kPermanent);
  EXPECT_EQ(sent->whichGrade, 0);
  // Browsing stops when the claim goes out and resumes only after the reply has been handled and
  // its line spoken.
  EXPECT_FALSE(Recharge()->Browsing());
  recharge::msg::SGetPermanentRechargeReward reply;
  reply.whichGrade = 0;
  reply.handle();
  Pump(1);
  ASSERT_EQ(Said().size(), 1u);
  FinishSpeech();
  // The reply names just the grade, so the new list comes from the state already held, with grade
  // 0 added to the taken ones. Grade 1 is now the only one not taken and comes first; the taken 0
  // and 2 follow in index order.
  EXPECT_EQ(Recharge()->Grades(), (Grades{1, 0, 2}));
  EXPECT_TRUE(Recharge()->Browsing());
  EXPECT_EQ(Recharge()->At(), 0);
}

TEST_F(RechargeActivityPanelsTest, ARefusedOrLostClaimIsSaidAndTheListBrowsesOn) {
  Rows({{100, -1}});
  // The server's permanent activity is not the one the client knows: the claim is refused here.
  Permanent(200, {}, kPermanent + 1);
  ShowRecharge(Kind::Permanent);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("not now")}));
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Recharge()->Browsing());
  // A claim without reply: the list comes back.
  Permanent(200, {});
  OnlineMgr::Reset();
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<recharge::msg::CGetPermanentRechargeReward>(), nullptr);
  // No reply is pending in the refused case above, so the list browses on at once. Here a request
  // is out, and only the reply or the end of the wait brings the list back.
  EXPECT_FALSE(Recharge()->Browsing());
  Said();
  LoseTheReply();
  EXPECT_TRUE(Recharge()->Browsing());
  // No reply marked the grade as taken, so it is read out again as claimable.
  EXPECT_EQ(Said(), (Lines{S("g0,tap to claim,reward,")}));
}

TEST_F(RechargeActivityPanelsTest, OnlyTheShownKindsChangeTouchesThePanel) {
  Rows({{100, -1}}, {100});
  Everyday(kEveryday, 0);
  // The stage is running before the panel opens, so its later end is a real change that the
  // everyday panel has to ignore.
  Stage(kStage, 0);
  ShowRecharge(Kind::Everyday);
  Said();
  // The stage's end is not the everyday panel's business.
  Stage(0, 0);
  Pump(1);
  EXPECT_EQ(Said(), Lines{});
  EXPECT_TRUE(Recharge()->Browsing());
  // A renewed everyday activity is said, then rebuilt.
  Everyday(kEveryday, 100);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("renewed")}));
  // The rebuild waits for the end of the "renewed" line. Without finishing the speech, the new
  // grade line would not be heard yet. The hide after "ended" waits in the same way.
  FinishSpeech();
  EXPECT_EQ(Said(), (Lines{S("g0,tap to claim,reward,")}));
  // Its end is said, then the panel hides.
  Everyday(0, 0);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("ended")}));
  FinishSpeech();
  EXPECT_FALSE(Shown(RP::kName));
  // A running stage that changes is rebuilt with its new amount.
  Stage(kStage, 0);
  ShowRecharge(Kind::Stage);
  Said();
  Stage(kStage, 100);
  // Unlike the everyday activity, a stage state with the same id is no renewal: nothing is said
  // about the change, and the first thing heard is the rebuilt entry.
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S("g0,tap to claim,reward,")}));
}

TEST_F(RechargeActivityPanelsTest, TheFundListsItsGradesInStateOrder) {
  struct Case {
    const char* what;
    bool bought;
    std::set<std::int32_t> got;
    Grades listed;
    std::size_t entries;
  };
  // Level 30, combat 5000: grade 0 reachable; 1 needs more combat, 2 more level; 3 claimed;
  // grade 4 carries no reward.
  FundRow({{20, -1}, {25, 6000}, {40, -1}, {10, -1}, {-1, -1}});
  FakeRole::level = 30;
  FakeRole::combat = 5000;
  // Before the purchase the grades stay in index order, although level 30 also meets grade 3
  // (level 10). After it, claimable grades lead and claimed ones go last, so claiming 0 instead of
  // 3 gives {3, 1, 2, 0}. The entries are four grades and the explanation, plus the buy entry
  // while the fund is not bought: 6, then 5.
  const std::vector<Case> cases = {
      {"not bought", false, {}, {0, 1, 2, 3}, 6},
      {"bought", true, {3}, {0, 1, 2, 3}, 5},
      {"bought, first claimed", true, {0}, {3, 1, 2, 0}, 5},
  };
  for (const Case& c : cases) {
    Fund(c.bought, c.got);
    ShowFund();
    ASSERT_NE(FundPanel(), nullptr);
    EXPECT_EQ(FundPanel()->Grades(), c.listed) << c.what;
    EXPECT_EQ(FundPanel()->HasBuyEntry(), !c.bought) << c.what;
    EXPECT_EQ(FundPanel()->Entries().size(), c.entries) << c.what;
    ViewManager::GetInstance().HideView(ViewManager::Name2Type(FP::kName));
    Pump(1);
  }
}

TEST_F(RechargeActivityPanelsTest, TheBuyEntryByMonthCardAndGold) {
  struct Case {
    int card;
    int gold;
    std::string heard;
    std::string tapped;  // empty: the purchase is sent
    bool recharge;       // the tap opens the recharge panel
  };
  FundRow({{5, -1}}, 100);
  // Without the card, 500 gold does not help. With it, the price of 100 is the boundary: 99 is
  // short and leads to the recharge panel, 100 is enough and sends the purchase.
  const std::vector<Case> cases = {
      {0, 500, "buy,costs " + N(100) + ",month card needed,rewards by level", "month card needed",
       false},
      {kCard, 99, "buy,costs " + N(100) + ",gold short,rewards by level", "", true},
      {kCard, 100, "buy,costs " + N(100) + ",rewards by level,tap to buy", "", false},
  };
  for (const Case& c : cases) {
    card = c.card;
    FakeRole::gold = c.gold;
    Fund(false);
    OnlineMgr::Reset();
    ShowFund();
    EXPECT_EQ(Said(), (Lines{S(c.heard)})) << c.gold;
    DoubleTap(3);
    // The recharge flag is tested first because that row also has an empty tapped text, which
    // would otherwise be taken for a purchase.
    if (c.recharge) {
      EXPECT_TRUE(Shown("RechargePanel"));
      ViewManager::GetInstance().HideView(ViewManager::Name2Type("RechargePanel"));
      Pump(2);
      Said();
    } else if (!c.tapped.empty()) {
      EXPECT_EQ(Said(), (Lines{S(c.tapped)}));
      EXPECT_TRUE(testsupport::NothingSent());
    } else {
      auto sent = testsupport::TakeSent<fund::msg::CBuyFund>();
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->activityId, kFund);
      // The reply carries no data here; handling it is what marks the fund as bought, so the list
      // rebuilt after the speech has no buy entry.
      fund::msg::SBuyFund().handle();
      Pump(1);
      EXPECT_EQ(Said(), (Lines{S("bought")}));
      FinishSpeech();
      // Rebuilt without the buy entry: the grade, reachable at level 10.
      EXPECT_EQ(Said(), (Lines{S("level " + N(5) + " gift,tap to claim,reward,")}));
      EXPECT_FALSE(FundPanel()->HasBuyEntry());
    }
    ViewManager::GetInstance().HideView(ViewManager::Name2Type(FP::kName));
    Pump(1);
  }
}

TEST_F(RechargeActivityPanelsTest, AFundGradeTapSaysWhatIsMissingOrClaims) {
  struct Case {
    int bar;
    std::string heard;
    std::string tapped;  // empty: the claim is sent
  };
  // Level 10, combat 100: grade 0 claimable, 1 level too low, 2 combat too low, 3 claimed.
  FakeRole::combat = 100;
  FundRow({{5, -1}, {20, -1}, {8, 500}, {1, -1}});
  Fund(true, {3});
  ShowFund();
  ASSERT_EQ(FundPanel()->Grades(), (Grades{0, 1, 2, 3}));
  // The claimable grade at bar 0 comes last on purpose of order: claiming it rebuilds the list as
  // {1, 2, 0, 3}, and every bar number before it relies on the list as first shown. Grade 1 has no
  // combat condition, so only its level is said, while grade 2 names both although the level 8 is
  // already met.
  const std::vector<Case> cases = {
      {1, "level " + N(20) + " gift,level " + N(20) + " needed,reward,", "below level " + N(20)},
      {2, "level " + N(8) + " gift,level " + N(8) + ",combat " + N(500) + " needed,reward,",
       "below combat " + N(500)},
      {3, "level " + N(1) + " gift,claimed,reward,", "claimed before"},
      {4, "about,fund rules", ""},
      {0, "level " + N(5) + " gift,tap to claim,reward,", ""},
  };
  Said();
  for (const Case& c : cases) {
    Select(c.bar);
    EXPECT_EQ(Said(), (Lines{S(c.heard)})) << "bar " << c.bar;
    OnlineMgr::Reset();
    DoubleTap();
    // The explanation also has an empty tapped text, so it is told apart by its bar before the
    // text is looked at.
    if (c.bar == 4) {
      EXPECT_EQ(Said(), Lines{});
      EXPECT_TRUE(testsupport::NothingSent());
    } else if (!c.tapped.empty()) {
      EXPECT_EQ(Said(), (Lines{S(c.tapped)})) << "bar " << c.bar;
      EXPECT_TRUE(testsupport::NothingSent());
    } else {
      auto sent = testsupport::TakeSent<fund::msg::CGetFundReward>();
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->whichGrade, 0);
      fund::msg::SGetFundReward reply;
      reply.whichGrade = 0;
      reply.handle();
      Pump(1);
      ASSERT_EQ(Said().size(), 1u);
      FinishSpeech();
      EXPECT_EQ(FundPanel()->Grades(), (Grades{1, 2, 0, 3}));
    }
  }
  // A level that reaches a grade not reached is said, then the list rebuilt.
  Said();
  // The role's level is set before the event is raised, so a listener that asks the role and one
  // that uses the event's argument both see 20.
  FakeRole::level = 20;
  RoleEvent::OnLevelChanged.Raise(20);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("new reward")}));
  FinishSpeech();
  // Grade 1 (level 20) is now claimable, but it already led the list, so the order is unchanged.
  // The spoken line below is what shows its new state.
  EXPECT_EQ(FundPanel()->Grades(), (Grades{1, 2, 0, 3}));
  EXPECT_EQ(Said(), (Lines{S("level " + N(20) + " gift,tap to claim,reward,")}));
}

TEST_F(RechargeActivityPanelsTest, TheFundPagesByTenWhateverItsLength) {
  struct Case {
    int grades;
    int pages;
    std::size_t lastPageEntries;
  };
  // Higher than any level used here (25 at most), so the grades are all claimable and stay in
  // index order.
  FakeRole::level = 99;
  // The explanation adds one entry: 9 grades make 10 entries on one page, 11 make 12 with 2 on the
  // second page, and 25 make 26 with 6 on the third.
  for (const Case& c : {Case{9, 1, 10}, Case{11, 2, 2}, Case{25, 3, 6}}) {
    std::vector<std::pair<int, int>> rows;
    for (int k = 0; k < c.grades; ++k) rows.push_back({k + 1, -1});
    FundRow(rows);
    Fund(true);
    ShowFund();
    EXPECT_EQ(FundPanel()->PageCount(), c.pages) << c.grades;
    Said();
    // One swipe for each page after the first, so three pages take two swipes. A single page takes
    // none and stays at page 0.
    for (int p = 1; p < c.pages; ++p) ui::TouchList::OnSwipeLeft2Fingers.Raise();
    Pump(1);
    EXPECT_EQ(FundPanel()->Page(), c.pages - 1) << c.grades;
    if (c.pages > 1) {
      // The page's tip before its first entry.
      const Lines heard = Said();
      // Fatal, because calling back() on an empty vector below would be undefined.
      ASSERT_FALSE(heard.empty());
      // Searching backwards from position 0 can match only at the very start, so a result of 0
      // means that the line begins with the page tip.
      EXPECT_EQ(heard.back().rfind(S(ProjectUtils::GetPageTips(c.pages - 1) + ","), 0), 0u)
          << heard.back();
    }
    // The last page holds the remaining entries; the explanation last.
    const std::size_t first = static_cast<std::size_t>(10 * (c.pages - 1));
    // Entries() covers all pages, not just the current one, so the entries of the earlier pages
    // are subtracted: 26 - 20 leaves 6.
    EXPECT_EQ(FundPanel()->Entries().size() - first, c.lastPageEntries) << c.grades;
    // Past the last page: said, the page kept.
    ui::TouchList::OnSwipeLeft2Fingers.Raise();
    Pump(1);
    EXPECT_EQ(FundPanel()->Page(), c.pages - 1);
    ViewManager::GetInstance().HideView(ViewManager::Name2Type(FP::kName));
    Pump(1);
  }
}

}  // namespace

}  // namespace recharge_activity_panels_test
