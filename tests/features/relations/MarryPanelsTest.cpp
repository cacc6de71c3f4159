// The matchmaker's and the wedding's panels on the sample layouts, table fixtures (a marriage
// row: fee 500, cool-down 7, candy 100 silver ten times, gifts 10/20/30 three times, a wait of
// 600 s and a silent phase of 60 s with one ceremony step at 610 s), the fake speech, gestures
// and clock: result -> text, the divorce's two steps and the password, the couple asked for
// after the entry is heard, the count before the silver, the guest's gift closing after its
// speech, and the wedding clock -> speech (also over seconds a long frame stepped over).

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MapTables.h"
#include "config/SocialTables.h"
#include "config/TradeTables.h"
#include "engine/Gestures.h"
#include "features/relations/GiveCandyPanel.h"
#include "features/relations/MarryChatPanel.h"
#include "features/relations/MarryMgr.h"
#include "features/relations/MarryMsg.h"
#include "features/relations/MarryPanel.h"
#include "features/relations/RelationsModule.h"
#include "features/relations/SendCashGiftPanel.h"
#include "hub/IAccountSafety.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/MapEvent.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace marry_panels_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using relations::GiveCandyPanel;
using relations::MarryChatPanel;
using relations::MarryEvents;
using relations::MarryMgr;
using relations::MarryPanel;
using relations::SendCashGiftPanel;
using namespace marry::msg;

// Built from the path of this source file, so the tests do not depend on the working directory.
// The three steps up lead from tests/features/relations to the root of the tree.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// Silver() reads the field on each call, so a test can change the purse between two taps without
// replacing the provider.
struct FakeRole : hub::IRole {
  std::int64_t silver = 0;
  void EnableRoleController(bool) override {}
  std::int64_t Silver() override { return silver; }
};
struct FakeTeam : hub::ITeam {
  int state = NoTeam;
  int GetTeamState() override { return state; }
};
struct FakeSafety : hub::IAccountSafety {
  bool pending = false;
  bool PasswordPending() override { return pending; }
};

// Fixture for the four panels. SetUp prepares layouts, texts, tables and fake providers; the tests
// then drive the panels through touch events and server answers and compare what was spoken.
// MarryMgr, MarryEvents and the tables are static and outlive a test, so TearDown has to reset
// them.
class MarryPanelsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    relations::RegisterViews(views);
    std::string className, error;
    for (const char* layout : {"MarryPanel.json", "GiveCandyPanel.json", "SendCashGiftPanel.json",
                               "MarryChatPanel.json"})
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // Short stand-alone texts let a test tell from the spoken line alone which table entry was
    // used. The placeholders {0} and {1} remain where the panels fill in numbers or names.
    SetStrings({{8306, "intro"},           {8307, "apply"},
                {8308, "wedding"},         {8338, "divorce"},
                {8316, "same sex"},        {8317, "married"},
                {8318, "two players"},     {8319, "no ring"},
                {8320, "low level"},       {7326, " needs {0}"},
                {8321, "marrying"},        {8322, "joined"},
                {8323, "no wedding"},      {8324, "applied"},
                {8330, "no silver"},       {8331, "in team"},
                {8332, "cannot back"},     {8337, "{0} waits {1}"},
                {8339, "unmarried"},       {8340, "fee {0} cd {1}"},
                {8341, "divorced"},        {8342, "spouse here"},
                {8343, "{0} weds {1}"},    {876, "password"},
                {1502, "closed"},          {8309, "candy"},
                {8310, "gifts"},           {8311, "leave"},
                {8312, "gift one"},        {8313, "gift two"},
                {8314, "gift three"},      {8315, "go"},
                {8325, "cannot leave"},    {8327, ",{0} each {1} left"},
                {8328, "candy given {0}"}, {8329, "sure"},
                {8333, "sent {0}"},        {8334, ",costs {0}"},
                {8335, "no times"},        {8344, "got {0}"},
                {8303, "quiet"},           {8326, "sweet"},
                {8345, "{0} minutes"},     {8346, "welcome guest"},
                {8347, "welcome couple"},  {8348, "cannot speak"}});
    cfg::MarryCfg row;
    row.id = 1, row.divorceFee = 500, row.divorceCD = 7, row.provideCandySilver = 100;
    row.mostCandyTimes = 10, row.gift1 = 10, row.gift2 = 20, row.gift3 = 30, row.mostGiftTimes = 3;
    row.weedingWaitTime = 600, row.weedingBannedTime = 60;
    cfg::MarryCfg::Load(tools::TableWriter::Write(std::vector<cfg::MarryCfg>{row}));
    // The silent phase runs from 600 s to 660 s of the wedding. The first step, at 610 s, falls
    // inside it; the second, at 700 s, comes 40 s after its end.
    std::vector<cfg::MarryTimeCfg> steps(2);
    steps[0].id = 1, steps[0].audioId = 71, steps[0].playTime = 610;
    steps[1].id = 2, steps[1].audioId = 72, steps[1].playTime = 700;  // after the silent phase
    cfg::MarryTimeCfg::Load(tools::TableWriter::Write(steps));
    // Tests write straight into the fields of MarryMgr::Instance(), such as giveCandyTimes or
    // silentTime. Without this reset the values of one test would reach the next.
    MarryMgr::Reset();
    relations::Init();
    // The providers sit in optionals so that they are created afresh for each test and destroyed
    // at a chosen moment, in TearDown before the base class cleans up.
    role.emplace();
    team.emplace();
    safety.emplace();
  }
  void TearDown() override {
    role.reset();
    team.reset();
    safety.reset();
    MarryMgr::Reset();
    MarryEvents::Reset();
    cfg::MarryCfg::Reset();
    cfg::MarryTimeCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  // Shows the view by its registered name, runs frames so that it opens, and returns the live
  // object. Hiding a view keeps that object, so tests go on asking the pointer for IsShow() after
  // a close; after Destroy the pointer must be fetched again.
  template <class P>
  P* Show(const char* name) {
    ViewManager::GetInstance().ShowView(ViewManager::Name2Type(name), -1, {});
    Pump();
    return ViewManager::GetInstance().GetView<P>();
  }
  template <class P>
  bool Shown() {
    return ViewManager::GetInstance().IsShow<P>();
  }
  // Raises the menu's static event instead of simulating a finger, so the index goes to whichever
  // panels listen. One frame follows so that the reaction can be heard.
  void Select(int index) {
    ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  // Arrives through another event than Select, even for the same index. The divorce test depends
  // on the difference: a swipe disarms the warning and a selection does not.
  void SwipeTo(int index) {
    ui::TouchMenu::OnSwipeRight.Raise(index);
    Pump(1);
  }
  // The prefix with which the fake speech records an ordinary line.
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // Numbers are expected in the form the game itself speaks, so no test fixes how a number is
  // spelled out.
  static std::string N(std::int64_t n) { return Utils::GetNumberTTSText(n); }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, FakeTeam>> team;
  std::optional<testsupport::FakeProvider<hub::IAccountSafety, FakeSafety>> safety;
};

TEST_F(MarryPanelsTest, EveryAnswerIsSpokenByItsCode) {
  // The answer's event carries only the code. The name for code 8 is taken from the manager, and
  // the 7 beside it is the table's divorceCD.
  MarryMgr::Instance().divorceCDName = "甲";
  struct Case {
    engine::Event<int>* event;
    int result;
    Lines heard;
  };
  // Several codes share a text: 3 and 7 of the application, and 2, 3 and 4 of the divorce. The
  // last row of each group is a code without a text, which must stay silent.
  const std::vector<Case> cases = {
      {&MarryEvents::OnApply, 0, {S("applied")}},
      {&MarryEvents::OnApply, 1, {S("same sex")}},
      {&MarryEvents::OnApply, 2, {S("married")}},
      {&MarryEvents::OnApply, 3, {S("two players")}},
      {&MarryEvents::OnApply, 4, {S("no ring")}},
      {&MarryEvents::OnApply, 5, {S("low level")}},
      {&MarryEvents::OnApply, 6, {S("marrying")}},
      {&MarryEvents::OnApply, 7, {S("two players")}},
      {&MarryEvents::OnApply, 8, {S("甲 waits " + N(7))}},
      {&MarryEvents::OnApply, 9, {}},
      {&MarryEvents::JoinWedding, 0, {S("joined")}},
      {&MarryEvents::JoinWedding, 1, {S("no wedding")}},
      {&MarryEvents::JoinWedding, 2, {S("cannot back")}},
      {&MarryEvents::JoinWedding, 3, {}},
      {&MarryEvents::Divorce, 0, {S("divorced")}},
      {&MarryEvents::Divorce, 1, {S("spouse here")}},
      {&MarryEvents::Divorce, 2, {S("unmarried")}},
      {&MarryEvents::Divorce, 3, {S("unmarried")}},
      {&MarryEvents::Divorce, 4, {S("unmarried")}},
      {&MarryEvents::Divorce, 5, {S("no silver")}},
      {&MarryEvents::Divorce, 6, {}},
  };
  Show<MarryPanel>(MarryPanel::kName);
  // Said() hands over the lines heard so far and empties the list. Taking the intro here leaves
  // each case below with only its own answer.
  EXPECT_EQ(Said(), (Lines{S("intro")}));
  for (const Case& c : cases) {
    c.event->Raise(c.result);
    Pump(1);
    EXPECT_EQ(Said(), c.heard) << c.result;
  }
}

// The table texts of the level's and the ring's refusals do not say what is missing: the level
// MarryCfg asks for and the ring it names, with the NPC whose shop sells it, follow them.
TEST_F(MarryPanelsTest, TheLevelAndTheRingRefusalsSayWhatIsMissingAndWhereTheRingIsSold) {
  // Copies the loaded row and changes two fields, because Load replaces the whole table and the
  // fee and the cool-down should stay as they were.
  cfg::MarryCfg row = *cfg::MarryCfg::Settings();
  row.marryLevel = 10, row.ringId = 30871;
  cfg::MarryCfg::Load(tools::TableWriter::Write(std::vector<cfg::MarryCfg>{row}));
  cfg::ItemCfg ring;
  ring.id = 30871, ring.name = "同心戒", ring.unit = "枚";
  cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{ring}));
  cfg::NpcCfg npc;
  npc.id = 10103, npc.name = "月老";
  cfg::NpcCfg::Load(tools::TableWriter::Write(std::vector<cfg::NpcCfg>{npc}));
  // Both shops belong to the same NPC, but only the second sells the ring. The pill's row makes
  // sure the shop is found by the item it sells and not by its place in the table.
  cfg::ShopCfg pill, sold;
  pill.id = 1, pill.getID = 30001, pill.npcCfgId = 10103;
  sold.id = 4, sold.getID = 30871, sold.npcCfgId = 10103;
  Show<MarryPanel>(MarryPanel::kName);
  Said();
  using M = marry::msg::SApplyMarriage;
  // The refusal's own text comes first, then the text with the level from the marriage row, here
  // 10.
  MarryEvents::OnApply.Raise(M::Notachievelevel);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("low level， needs " + N(10))}));
  // No shop sells the ring: the ring is named.
  cfg::ShopCfg::Load(tools::TableWriter::Write(std::vector<cfg::ShopCfg>{pill}));
  MarryEvents::OnApply.Raise(M::Notring);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no ring，需要同心戒")}));
  // With the ring's row back, the search passes the pill (30001), stops at item 30871 and follows
  // npcCfgId 10103 to the NPC's name.
  cfg::ShopCfg::Load(tools::TableWriter::Write(std::vector<cfg::ShopCfg>{pill, sold}));
  MarryEvents::OnApply.Raise(M::Notring);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no ring，同心戒可在月老的商店购买")}));
  // These three tables are loaded by this test alone and TearDown does not reset them, so it has
  // to be done here.
  cfg::ItemCfg::Reset();
  cfg::NpcCfg::Reset();
  cfg::ShopCfg::Reset();
}

TEST_F(MarryPanelsTest, TheWeddingsCoupleIsAskedOnlyAfterTheEntryWasHeard) {
  Show<MarryPanel>(MarryPanel::kName);
  Said();
  // Resetting just before the selection limits the checks below to what the selection itself
  // sends.
  OnlineMgr::Reset();
  Select(2);
  EXPECT_EQ(Said(), (Lines{S("wedding")}));
  // The entry has been spoken but its speech has not ended, so the request must still be waiting.
  // FinishSpeech ends the voice, and only then does CMarryName go out.
  EXPECT_TRUE(testsupport::NothingSent());
  FinishSpeech();
  EXPECT_NE(testsupport::TakeSent<CMarryName>(), nullptr);
  testsupport::Deliver<SMarryName>([](SMarryName& m) {
    m.marrystate = true;
    // The # signs would mark a sound in a spoken text. They are expected back as full-width ＃,
    // which leaves the name readable and plays nothing.
    m.husbandname = "#5#甲";
    m.wifename = "乙";
  });
  Pump(1);
  // The names players chose play no sound.
  EXPECT_EQ(Said(), (Lines{S("＃5＃甲 weds 乙")}));
  // Moved away before the entry was heard: nothing asked, a late answer not spoken.
  Select(2);
  Said();
  Select(1);
  // This ends the speech of the apply entry. The end of another entry's speech must not set off
  // the question about the couple.
  FinishSpeech();
  EXPECT_TRUE(testsupport::NothingSent());
  testsupport::Deliver<SMarryName>([](SMarryName& m) { m.marrystate = false; });
  Pump(1);
  // Only the entry is heard. The late answer says there is no wedding, and its text would have
  // been a second line here.
  EXPECT_EQ(Said(), (Lines{S("apply")}));
}

TEST_F(MarryPanelsTest, TheWeddingIsRefusedInATeam) {
  for (int state : {hub::ITeam::TeamLeader, hub::ITeam::TeamMember}) {
    (*team)->state = state;
    Show<MarryPanel>(MarryPanel::kName);
    Select(2);
    Said();
    OnlineMgr::Reset();
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S("in team")})) << state;
    // Besides the spoken refusal, no entry request may be left waiting to be sent.
    EXPECT_FALSE(testsupport::KeptIs(std::make_shared<CEnterWedding>())) << state;
    // Closes the panel, so the next turn opens it anew with the other team state.
    Swipe(D::Up);
  }
  (*team)->state = hub::ITeam::NoTeam;
  Show<MarryPanel>(MarryPanel::kName);
  Select(2);
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CEnterWedding>(), nullptr);
}

TEST_F(MarryPanelsTest, DivorceWarnsFirstAndASidewaysSwipeDisarmsIt) {
  MarryPanel* panel = Show<MarryPanel>(MarryPanel::kName);
  Select(3);
  Said();
  OnlineMgr::Reset();
  DoubleTap();
  // The first double tap only warns, with the fee 500 and the cool-down 7 from the marriage row.
  // The second one sends.
  EXPECT_EQ(Said(), (Lines{S("fee " + N(500) + " cd " + N(7))}));
  EXPECT_TRUE(testsupport::NothingSent());
  Select(3);  // a touch selection keeps the warning armed
  Said();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CDivorce>(), nullptr);
  // The swipe lands on entry 3, which is already selected. So it is the swipe itself, not a change
  // of entry, that disarms the warning.
  SwipeTo(3);
  EXPECT_FALSE(panel->ConfirmDivorce());
  Said();
  // Disarmed, the double tap is a first one again: the same warning and no request.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("fee " + N(500) + " cd " + N(7))}));
  EXPECT_TRUE(testsupport::NothingSent());
}

// While the password is pending, a double tap on the divorce leads to the password entry instead
// of the fee warning. From there a swipe up goes back to the divorce and a double tap closes the
// panel; neither may send CDivorce.
TEST_F(MarryPanelsTest, APendingPasswordStandsBeforeTheDivorce) {
  (*safety)->pending = true;
  MarryPanel* panel = Show<MarryPanel>(MarryPanel::kName);
  Select(3);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("password")}));
  EXPECT_EQ(panel->SelectIndex(), MarryPanel::kPasswordIndex);
  // On the password entry the swipe up steps back to entry 3 and speaks it again. Elsewhere in
  // this panel the same gesture closes it.
  Swipe(D::Up);
  EXPECT_EQ(panel->SelectIndex(), 3);
  EXPECT_EQ(Said(), (Lines{S("divorce")}));
  DoubleTap();
  Said();
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_FALSE(panel->IsShow());
  EXPECT_FALSE(testsupport::KeptIs(std::make_shared<CDivorce>()));
}

TEST_F(MarryPanelsTest, EnteringAMapOrASwipeUpHidesTheMatchmaker) {
  MarryPanel* panel = Show<MarryPanel>(MarryPanel::kName);
  // Raised directly, without loading a map. One frame is enough for the panel to be gone.
  MapEvent::OnEnterMapFinished.Raise(35);
  Pump(1);
  EXPECT_FALSE(panel->IsShow());
  Show<MarryPanel>(MarryPanel::kName);
  Said();
  Swipe(D::Up, 0.8f);  // slow: a resting hand
  EXPECT_TRUE(panel->IsShow());
  Swipe(D::Up);
  EXPECT_EQ(Said(), (Lines{S("closed")}));
  EXPECT_FALSE(panel->IsShow());
}

TEST_F(MarryPanelsTest, TheCountIsTestedBeforeTheSilver) {
  struct Case {
    int count;
    std::int64_t silver;
    bool sent;
    Lines heard;
  };
  // The price is 100 and the limit ten. Exactly 100 silver is enough and 99 is not; at ten
  // hand-outs the count refuses, even with 1000 silver in the purse.
  const std::vector<Case> candy = {
      {0, 100, true, {}}, {0, 99, false, {S("no silver")}}, {10, 1000, false, {S("no times")}}};
  for (const Case& c : candy) {
    MarryMgr::Instance().giveCandyTimes = c.count;
    (*role)->silver = c.silver;
    Show<GiveCandyPanel>(GiveCandyPanel::kName);
    Select(0);
    Said();
    OnlineMgr::Reset();
    DoubleTap();
    EXPECT_EQ(Said(), c.heard) << c.count << " " << c.silver;
    EXPECT_EQ(testsupport::TakeSent<CProvideCandy>() != nullptr, c.sent)
        << c.count << " " << c.silver;
    // Closing the panel lets the next case open it with its own count and silver.
    Swipe(D::Up);
  }
  // Entry 1 is the second gift, priced 20, with a limit of three. Again the exact price passes,
  // one less does not, and three gifts already given are refused.
  const std::vector<Case> gifts = {
      {2, 20, true, {}}, {2, 19, false, {S("no silver")}}, {3, 1000, false, {S("no times")}}};
  for (const Case& c : gifts) {
    MarryMgr::Instance().sendCashGiftTimes = c.count;
    (*role)->silver = c.silver;
    Show<SendCashGiftPanel>(SendCashGiftPanel::kName);
    Select(1);
    Said();
    OnlineMgr::Reset();
    DoubleTap();
    EXPECT_EQ(Said(), c.heard) << c.count << " " << c.silver;
    auto sent = testsupport::TakeSent<CProvideGift>();
    EXPECT_EQ(sent != nullptr, c.sent) << c.count << " " << c.silver;
    // The request carries the amount of silver, not the index of the entry. The guard is needed
    // because the refused cases have no message to look into.
    if (sent) {
      EXPECT_EQ(sent->gift, 20);
    }
    Swipe(D::Up);
  }
}

TEST_F(MarryPanelsTest, TheCandyEntriesFollowTheTeamAndTheHandOutsLeft) {
  (*role)->silver = 1000;
  (*team)->state = hub::ITeam::TeamMember;
  // The hand-outs left are the most less what the server counted: 10 - 3.
  MarryMgr::Instance().giveCandyTimes = 3;
  Show<GiveCandyPanel>(GiveCandyPanel::kName);
  EXPECT_EQ(Said(), (Lines{S("candy," + N(100) + " each " + N(7) + " left")}));
  Select(2);  // no leave entry for a team member
  EXPECT_EQ(Said(), Lines{});
  // The message brings the server's total, not an increment: 4 handed out leaves 10 - 4 = 6. The
  // entry shows it when it is next selected.
  testsupport::Deliver<SProvideCandy>([](SProvideCandy& m) { m.times = 4; });
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("candy given " + N(100))}));
  Select(0);
  EXPECT_EQ(Said(), (Lines{S("candy," + N(100) + " each " + N(6) + " left")}));
  Swipe(D::Up);
  (*team)->state = hub::ITeam::TeamLeader;
  // The same entry 2 that was silent for a member is the leave for the leader.
  GiveCandyPanel* panel = Show<GiveCandyPanel>(GiveCandyPanel::kName);
  Select(2);
  Said();
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("sure")}));
  EXPECT_TRUE(testsupport::NothingSent());
  Select(2);  // any selection disarms the leave
  EXPECT_FALSE(panel->ConfirmLeave());
  // The selection took the confirmation back, so two double taps are needed again: the first asks,
  // the second sends.
  DoubleTap();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CLeaveWedding>(), nullptr);
}

TEST_F(MarryPanelsTest, AGuestsGiftClosesThePanelOnceItsThanksEnd) {
  (*role)->silver = 1000;
  SendCashGiftPanel* panel = Show<SendCashGiftPanel>(SendCashGiftPanel::kName);
  EXPECT_EQ(Said(), (Lines{S("gift one,costs " + N(10))}));
  // The third gift costs 30, and that is the amount the thanks must name.
  Select(2);
  Said();
  DoubleTap();
  MarryEvents::SendGift.Raise(1);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("sent " + N(30))}));
  // The answer has come but the thanks are still being said. Closing now would be too early; the
  // panel goes when the speech ends.
  EXPECT_TRUE(panel->IsShow());
  FinishSpeech();
  EXPECT_FALSE(panel->IsShow());
  // Shown in the silent phase it starts on the leave, which goes at once.
  MarryMgr::Instance().silentTime = true;
  // The view is shown a second time without a Destroy between, so the pointer from the first time
  // still refers to it.
  Show<SendCashGiftPanel>(SendCashGiftPanel::kName);
  EXPECT_EQ(panel->SelectIndex(), SendCashGiftPanel::kLeaveEntry);
  EXPECT_EQ(Said(), (Lines{S("go")}));
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CLeaveWedding>(), nullptr);
  // Code 1 is the refusal: it is spoken and the panel stays open. Code 0, further down, is the
  // success.
  MarryEvents::LeaveWedding.Raise(1);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("cannot leave")}));
  EXPECT_TRUE(panel->IsShow());
  // The chat panel is opened beside the gift panel to check that a successful leave closes both,
  // with the farewell heard only once.
  MarryChatPanel* chat = Show<MarryChatPanel>(MarryChatPanel::kName);
  MarryEvents::LeaveWedding.Raise(0);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("leave")}));
  EXPECT_FALSE(panel->IsShow());
  EXPECT_FALSE(chat->IsShow());
}

// The wedding clock of a guest who arrives `arrival` seconds into it, stepped a second at a time
// (or in one long frame): what is heard, and the phase at the end.
TEST_F(MarryPanelsTest, TheWeddingClockSpeaksTheCountdownAndRunsTheCeremony) {
  // The fields arrival and until are seconds into the wedding, while step is the length of a frame
  // in seconds. The wait comes last with a default, so only the row with a shorter wait has to
  // give it.
  struct Case {
    int arrival;
    int until;
    int step;
    Lines heard;
    bool silent;
    bool over;
    int wait = 600;  // the wait before the ceremony
  };
  // The countdown speaks every 120 s, with the minutes left of the wait: at 120 s it is (600 -
  // 120) / 60 = 8, then 6, 4 and 2. A guest who arrives at 300 s first hears the 4 of second 360.
  // Arriving at 590 s, no countdown is left: by 620 s the silent phase is on, and by 700 s it has
  // passed its end at 660 s.
  const std::vector<Case> cases = {
      {100,
       500,
       1,
       {S("welcome guest"), S(N(8) + " minutes"), S(N(6) + " minutes"), S(N(4) + " minutes"),
        S(N(2) + " minutes")},
       false,
       false},
      {300, 500, 1, {S("welcome guest"), S(N(4) + " minutes"), S(N(2) + " minutes")}, false, false},
      // A long frame over 360 still says its minutes.
      {300, 400, 100, {S("welcome guest"), S(N(4) + " minutes")}, false, false},
      {590, 620, 1, {S("welcome guest")}, true, false},
      {590, 700, 1, {S("welcome guest")}, false, true},
      // The minutes are those still to wait: a wait of 300 s leaves 3 at 120 s and 1 at 240 s.
      {100,
       290,
       1,
       {S("welcome guest"), S(N(3) + " minutes"), S(N(1) + " minutes")},
       false,
       false,
       300},
  };
  for (const Case& c : cases) {
    // Only the wait changes between the cases. The row has to be loaded before the manager is
    // reset and the panel shown, so that both start with this case's wait.
    cfg::MarryCfg row = *cfg::MarryCfg::Settings();
    row.weedingWaitTime = c.wait;
    cfg::MarryCfg::Load(tools::TableWriter::Write(std::vector<cfg::MarryCfg>{row}));
    MarryMgr::Reset();
    relations::Init();
    MarryMgr::Instance().marryTime = 1000;
    MarryMgr::Instance().weddingTime = c.arrival;
    // Set before the panel opens, so its clock starts at zero and the guest's arrival second is
    // the only offset.
    Clock().SetReal(0);
    MarryChatPanel* chat = Show<MarryChatPanel>(MarryChatPanel::kName);
    // The welcome comes after a short delay; 2.1 s is past it.
    Clock().Advance(2.1);
    Pump(2);
    // Each line is heard to its end: the countdown waits for the voice.
    FinishSpeech();
    // The clock already stands at 2.1 s, so single seconds begin at 3 and time never runs
    // backwards. With a step of 100 the loop runs once, from 300 straight to 400, across the
    // countdown at 360.
    for (int t = c.step > 2 ? c.step : 3; c.arrival + t <= c.until; t += c.step) {
      // The extra hundredth puts the clock just past the whole second, so rounding cannot leave it
      // a moment short.
      Clock().SetReal(t + 0.01);
      Pump(1);
      FinishSpeech();
    }
    EXPECT_EQ(Said(), c.heard) << c.arrival;
    EXPECT_EQ(MarryMgr::Instance().silentTime, c.silent) << c.arrival;
    EXPECT_EQ(MarryMgr::Instance().marryEventsOver, c.over) << c.arrival;
    EXPECT_FALSE(chat->RecordShown()) << c.arrival;
    // The ceremony's step inside the silent phase is said; the one after it never.
    EXPECT_EQ(chat->LastAudioId(), c.until >= 610 ? 71 : 0) << c.arrival;
    ViewManager::GetInstance().HideView(ViewManager::Name2Type(MarryChatPanel::kName));
    // Hiding alone would keep the object with its last audio id. Destroying it gives the next case
    // a new panel.
    ViewManager::GetInstance().Destroy(ViewManager::Name2Type(MarryChatPanel::kName));
    Pump(1);
  }
}

// The countdown answers no key: said while the guest hears a gift's entry, it waits for the
// entry's end instead of cutting it.
TEST_F(MarryPanelsTest, TheCountdownWaitsForTheGiftEntryBeingSaid) {
  (*role)->silver = 1000;
  MarryMgr::Instance().marryTime = 1000;
  // Arriving at 110 s puts the first countdown, at 120 s, ten seconds ahead: time enough for the
  // welcome and for opening the gift panel.
  MarryMgr::Instance().weddingTime = 110;
  Clock().SetReal(0);
  Show<MarryChatPanel>(MarryChatPanel::kName);
  Clock().Advance(2.1);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S("welcome guest")}));
  FinishSpeech();
  Show<SendCashGiftPanel>(SendCashGiftPanel::kName);
  EXPECT_EQ(Said(), (Lines{S("gift one,costs " + N(10))}));
  // The countdown's second (120) comes while the entry is said.
  Clock().SetReal(10.01);
  // Several frames pass with the countdown due and the entry still being said; nothing may be
  // added.
  Pump(3);
  EXPECT_EQ(Said(), Lines{});
  FinishSpeech();
  // The held line is not lost, and it still names the minutes of second 120: (600 - 120) / 60 = 8.
  EXPECT_EQ(Said(), (Lines{S(N(8) + " minutes")}));
}

TEST_F(MarryPanelsTest, OnlyTheCoupleAndTheirFriendsMaySpeak) {
  // Marks the player as one of the couple, which changes the welcome and allows speaking.
  MarryMgr::Instance().isSelf = true;
  MarryChatPanel* chat = Show<MarryChatPanel>(MarryChatPanel::kName);
  Clock().Advance(2.1);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S("welcome couple")}));
  EXPECT_TRUE(chat->CanSpeak());
  // For someone who may speak, pressing and releasing give one line between them.
  chat->PressSilent(true);
  chat->PressSilent(false);
  EXPECT_EQ(Said(), (Lines{S("quiet")}));
  ViewManager::GetInstance().HideView(ViewManager::Name2Type(MarryChatPanel::kName));
  // Clears isSelf, so the player comes back as a guest. The old panel is destroyed before the next
  // Show, and the pointer is fetched again because the former object is gone.
  MarryMgr::Reset();
  relations::Init();
  ViewManager::GetInstance().Destroy(ViewManager::Name2Type(MarryChatPanel::kName));
  Pump(1);
  chat = Show<MarryChatPanel>(MarryChatPanel::kName);
  Clock().Advance(2.1);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S("welcome guest")}));
  EXPECT_FALSE(chat->CanSpeak());
  EXPECT_FALSE(chat->RecordShown());
  chat->PressSilent(true);
  chat->PressSilent(false);
  // For a guest the press and the release are each refused, hence the same line twice.
  EXPECT_EQ(Said(), (Lines{S("cannot speak"), S("cannot speak")}));
  // The message has no fields, so there is nothing to fill in; its arrival alone brings the line.
  // The expected text is written out in full because this line is recorded with another prefix
  // than the one S() adds.
  testsupport::Deliver<SGainCandy>([](SGainCandy&) {});
  Pump(1);
  EXPECT_EQ(Said(), (Lines{"[speech:more] sweet"}));
}

}  // namespace

}  // namespace marry_panels_test
