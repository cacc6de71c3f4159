// The accumulated spending panel on the sample layout with a table fixture, the fake speech,
// clock and gestures: the grades' order and labels, what a grade says by the amount spent, what
// a double tap says or sends, the result and the rebuilt order, a lost reply.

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
#include "config/ItemTables.h"
#include "config/RechargeTables.h"
#include "features/recharge/RechargeModule.h"
#include "features/recharge/welfare/AccCostManager.h"
#include "features/recharge/welfare/AccCostMsg.h"
#include "features/recharge/welfare/AccCostPanel.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace acc_cost_panel_test {

namespace {

using Lines = std::vector<std::string>;
using P = AccCostPanel;
using recharge::AccCostManager;

// Relative to this source file, so the directory depth of the test must stay as it is.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
  int Level() override { return 10; }
};

class AccCostPanelTest : public PanelTest {
 protected:
  // The layout is built into the test's package directory first. If that fails, the ASSERT prints
  // the builder's error and the test body does not run.
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    recharge::RegisterAccCostViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "AccCostPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Most texts begin with a comma because the panel joins them into one sentence. "closed"
    // belongs to the reply and "not open" to the check at the tap, so the tests can tell the two
    // apart.
    SetStrings({{P::TTS_GEARS, "grade {0}"},
                {P::TTS_MENU, "spending,"},
                {P::TTS_COST_1, ",spend {0} for {1}, spent {2}"},
                {P::TTS_GET_REWARD_SUCCESS, "got {0}"},
                {P::TTS_GET_REWARD_LOSE_1, "closed"},
                {P::TTS_GET_REWARD_LOSE_2, "not enough"},
                {P::TTS_GET_REWARD_LOSE_3, "claimed before"},
                {P::TTS_ON_OPEN, "not open"},
                {P::TTS_ALREADY_GET, ",claimed"},
                {P::TTS_DIFFER_GOLD, ",{0} gold short"},
                {P::TTS_LINGQU, ",tap to claim"}});
    cfg::AccCostCfg row;
    row.id = 7;
    row.type = 0;
    // The second number, the reward, is 0 in these grades, and the expected lines have nothing
    // where its name would go: "for , spent" and a bare "got".
    for (int t : {100, 500, 900, 1200, 2000}) row.accCostList.push_back({t, 0});
    cfg::AccCostCfg::Load(tools::TableWriter::Write(std::vector<cfg::AccCostCfg>{row}));
    role.emplace();
    AccCostManager::Reset();
    AccCostManager::Instance().Init();
  }
  // The manager and the table are cleared before the base class takes down its environment, and
  // the role provider ends here with its optional.
  void TearDown() override {
    AccCostManager::Reset();
    cfg::AccCostCfg::Reset();
    role.reset();
    PanelTest::TearDown();
  }
  // Replaces the manager's whole state by handling a report for row 7. Grades in the set are
  // counted from 0.
  void Spent(int costNum, std::set<std::int32_t> got, bool open = true) {
    acccost::msg::SAccCost m;
    m.costCfgId = 7;
    m.costNum = costNum;
    m.gotSet = std::move(got);
    m.isOpen = open;
    m.handle();
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, {});
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // The index is the bar's position on the screen, not the grade. Once grades are claimed the two
  // differ.
  void Select(int index) {
    ui::TouchList::OnTouchSelect.Raise(index);
    Pump(1);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // Uses the game's own number wording, so the expected lines do not depend on how numbers are
  // spoken.
  static std::string N(std::int64_t n) { return Utils::GetNumberTTSText(n); }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
};

TEST_F(AccCostPanelTest, UnclaimedGradesComeFirstAndEachSaysItsShortfallOrClaim) {
  Spent(620, {1, 3});
  Show();
  // Grades 1 and 3 are claimed and go to the end. Bar 1 is therefore grade 2, which is spoken
  // counted from 1 as "grade 3".
  EXPECT_EQ(Panel()->Grades(), (std::vector<std::int32_t>{0, 2, 4, 1, 3}));
  struct Case {
    int bar;
    std::string heard;
    std::string tapped;  // what a double tap says (empty: it sends the claim)
  };
  // The claim last: it rebuilds the list.
  const std::vector<Case> cases = {
      {1, "grade 3,spend " + N(900) + " for , spent " + N(620) + "," + N(280) + " gold short",
       "," + N(280) + " gold short"},
      {3, "grade 2,claimed", ",claimed"},
      {0, "grade 1,spend " + N(100) + " for , spent " + N(620) + ",tap to claim", ""},
  };

  // Drains what was said on opening, so that the loop compares the selected bar's line alone.
  Said();
  for (const Case& c : cases) {
    Select(c.bar);
    EXPECT_EQ(Said(), (Lines{S(c.heard)})) << "bar " << c.bar;
    // Clears the sent requests before the tap, so NothingSent judges this tap.
    OnlineMgr::Reset();
    DoubleTap();
    if (c.tapped.empty()) {
      auto sent = testsupport::TakeSent<acccost::msg::CAccCostGetReward>();
      ASSERT_NE(sent, nullptr);
      // The request carries the grade counted from 0, although the player heard "grade 1".
      EXPECT_EQ(sent->gears, 0);
      // The panel waits in this state until the reply arrives or the wait runs out.
      EXPECT_EQ(Panel()->State(), P::Menu::GetReward);
      // The answer of the claim: the list comes back with the grade claimed at the end.
      acccost::msg::SAccCostGetReward reply;
      reply.result = 0;
      reply.gears = 0;
      reply.costCfgId = 7;
      reply.handle();
      Pump(1);
      // The result is spoken by itself first. The rebuilt list is read once that speech has
      // finished.
      EXPECT_EQ(Said(), (Lines{S("got")}));
      FinishSpeech();
      // After the rebuild the first bar is grade 2, so the menu line is followed by its shortfall
      // of 280.
      EXPECT_EQ(Said(), (Lines{S("spending,grade 3,spend " + N(900) + " for , spent " + N(620) +
                                 "," + N(280) + " gold short")}));
      // Grade 0 has joined the claimed ones, which keep ascending order behind 2 and 4.
      EXPECT_EQ(Panel()->Grades(), (std::vector<std::int32_t>{2, 4, 0, 1, 3}));
    } else {
      // The tap repeats just the reason, without the grade and the amounts heard on selection.
      EXPECT_EQ(Said(), (Lines{S(c.tapped)})) << "bar " << c.bar;
      EXPECT_TRUE(testsupport::NothingSent()) << "bar " << c.bar;
    }
  }
}

TEST_F(AccCostPanelTest, ARefusedOrLostClaimComesBackToTheList) {
  struct Case {
    std::int32_t result;  // -1: no reply
    Lines heard;
  };
  // With nothing claimed, grade 0 is the first bar, and 500 spent covers its 100. The panel must
  // come back to exactly this line.
  const std::string first =
      "spending,grade 1,spend " + N(100) + " for , spent " + N(500) + ",tap to claim";
  // Results 2 and 3 are spoken before the list is read again. A lost reply has no message of its
  // own here, so the list line stands alone.
  const std::vector<Case> cases = {
      {2, {S("claimed before"), S(first)}},
      {3, {S("closed"), S(first)}},
      {-1, {S(first)}},
  };
  for (const Case& c : cases) {
    // Reports afresh on each pass, so that no case depends on the state the one before it left.
    Spent(500, {});
    Show();
    Said();
    DoubleTap();
    ASSERT_EQ(Panel()->State(), P::Menu::GetReward);
    if (c.result >= 0) {
      acccost::msg::SAccCostGetReward reply;
      reply.result = c.result;
      reply.handle();
      Pump(1);
      // The refusal has to finish before the panel goes on to read the list, so both lines are
      // there to compare.
      FinishSpeech();
    } else {
      // Goes just past the wait. TimeUtil is then updated by hand, as this fixture registers no
      // frame service for it, and further frames let the panel act on the new time.
      Clock().Advance(P::kReplyWaitSeconds + 0.1);
      Pump(1);
      TimeUtil::Update();
      Pump(2);
    }
    EXPECT_EQ(Said(), c.heard) << c.result;
    EXPECT_EQ(Panel()->State(), P::Menu::Menu);
    // A refusal leaves the grade unclaimed.
    EXPECT_EQ(AccCostManager::Instance().mGotSet.count(0), 0u);
    Swipe(engine::SwipeDirection::Up);
  }
  // A closed activity is said at the tap.
  Spent(500, {}, false);
  Show();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("not open")}));
}

// An item activity: the counted names, then each item's amount spent as a figure, then the total.
TEST_F(AccCostPanelTest, AnItemGradeNamesItsItemsAndTheAmountsSpent) {
  // The texts for a grade that counts items: the shortfall uses TTS_DIFFER_NUM in place of the
  // gold one.
  SetStrings({{P::TTS_GEARS, "grade {0}"},
              {P::TTS_MENU, "spending,"},
              {P::TTS_COST_2, ",counts "},
              {P::TTS_COST_3, "for {0}{1}"},
              {P::TTS_COST_4, ",spent "},
              {P::TTS_COST_5, "{0} {1};"},
              {P::TTS_COST_6, "total {0}"},
              {P::TTS_DIFFER_NUM, ",{0} short"}});
  cfg::ItemCfg ink;
  ink.id = 60;
  ink.name = "ink";
  cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{ink}));
  // Type 1 with an item list selects the item wording, where the gold activity above has type 0.
  // The row is loaded after the manager's Init and is still found when the report names id 8.
  cfg::AccCostCfg row;
  row.id = 8;
  row.type = 1;
  row.itemCfgId = {60};
  row.accCostList = {{10, 0}};
  cfg::AccCostCfg::Load(tools::TableWriter::Write(std::vector<cfg::AccCostCfg>{row}));
  // The map gives the amount per item and costNum the total. With a single item both are 7.
  acccost::msg::SAccCost m;
  m.costCfgId = 8;
  m.costNum = 7;
  m.isOpen = true;
  m.itemOrGemCostNum = {{60, 7}};
  m.handle();
  Show();
  // The grade needs 10 and 7 is spent, so 3 is short. The item's own 7 stays a digit, while the
  // total goes through the number wording.
  EXPECT_EQ(Said(), (Lines{S("spending,grade 1,counts ink,for " + N(10) + ",spent ink 7;total " +
                             N(7) + "," + N(3) + " short")}));
  // TearDown does not clear the item table, so the test does it. The checks above are EXPECTs,
  // which let this line run even when they fail.
  cfg::ItemCfg::Reset();
}

}  // namespace

}  // namespace acc_cost_panel_test
