// The sign-in, online-time and referral panels on the sample layouts with table fixtures, the
// fake speech, clock, host dialog and gestures: what each cell says in each state of the
// period, what a double tap sends or says, the results, and the referral's road through the
// host's dialog (cancelled, the own id, a refusal before sending, a result, a lost reply).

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
#include "engine/Gestures.h"
#include "features/recharge/RechargeModule.h"
#include "features/recharge/welfare/OnlineTimeMsg.h"
#include "features/recharge/welfare/OnlineTimeTaskManager.h"
#include "features/recharge/welfare/OnlineTimeTaskPanel.h"
#include "features/recharge/welfare/RecommendMgr.h"
#include "features/recharge/welfare/RecommendMsg.h"
#include "features/recharge/welfare/RecommendPanel.h"
#include "features/recharge/welfare/SignManager.h"
#include "features/recharge/welfare/SignMsg.h"
#include "features/recharge/welfare/SignPanel.h"
#include "hub/IRole.h"
#include "hub/RecommendEvent.h"
#include "login/HostCallbacks.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace welfare_panels_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using recharge::OnlineTimeTaskManager;
using recharge::RecommendMgr;
using recharge::SignManager;

// Plays the three welfare panels from the player's side: a test puts server messages into the
// managers, shows a panel built from the sample layouts, moves the selection, taps, and compares
// the spoken lines and the request sent. Period and Online set the managers' state and have to run
// before Show, because the opening line already depends on it. Said hands over the lines heard
// since its last call, so a bare Said() throws away speech that a test does not check. Managers,
// tables, constants and the fake role's figures are static, so SetUp fills them anew for each
// test.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The level and gold are static so that a test can set them without reaching the provider's
// object. They would carry over into the next test, which is why SetUp puts both back. The role id
// 4321 is the own id that the referral has to refuse.
struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
  int Level() override { return level; }
  int Gold() override { return gold; }
  std::int64_t RoleId() override { return 4321; }
  static inline int level = 10;
  static inline int gold = 0;
};

class WelfarePanelsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    recharge::RegisterSignViews(views);
    recharge::RegisterOnlineTimeViews(views);
    recharge::RegisterRecommendViews(views);
    std::string className, error;
    // A layout that does not build ends SetUp here with the builder's error text. GoogleTest then
    // skips the test body but still runs TearDown.
    for (const char* layout : {"SignPanel.json", "OnlineTimeTaskPanel.json", "RecommendPanel.json"})
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::RECOMMEND_CFG_ID = 1;
    // The commas at the start or end of the texts mark the seams where the panels join the parts:
    // "day {0}" and ",taken" are heard as "day 1,taken". An expected line therefore shows which
    // texts were used and in what order.
    SetStrings({{SignPanel::TTS_DAT, "day {0}"},
                {SignPanel::TTS_ALL_DAY, "full"},
                {SignPanel::TTS_EXPLAIN, "about"},
                {SignPanel::TTS_MENU, "sign,"},
                {SignPanel::TTS_GET_SIGN, ",sign today"},
                {SignPanel::TTS_GET, ",taken"},
                {SignPanel::TTS_NOT_TIME, ",to come"},
                {SignPanel::TTS_RETROACTIVE, ",make up for {0}"},
                {SignPanel::TTS_NOT_HAVE_RETROACTIVE, ",made up already"},
                {SignPanel::TTS_ALL_AWARD, ",not all days"},
                {SignPanel::TTS_GET_ALL_AWARD, ",take it"},
                {SignPanel::TTS_ALREADY_GET, ",claimed"},
                {SignPanel::TTS_NOT_HAVE_GOLD, "short of gold"},
                {SignPanel::TTS_BU_MAN_ZU, "days missing"},
                {SignPanel::TTS_SIGN_OK, "signed"},
                {SignPanel::TTS_GET_OK, "got"},
                {SignPanel::TTS_BU_OK, "made up"},
                {OnlineTimeTaskPanel::TTS_ONLINE, "task {0}"},
                {OnlineTimeTaskPanel::TTS_EXPLAIN, "about"},
                {OnlineTimeTaskPanel::TTS_ONLIEN_MENU, "online,"},
                {OnlineTimeTaskPanel::TTS_WEI_LINGQU, ",due"},
                {OnlineTimeTaskPanel::TTS_WEIDAOSHIJIAN, ",{0} min, {1} m {2} s left"},
                {OnlineTimeTaskPanel::TTS_WEIDAOSHIJIAN_TWO, ",{0} min, {1} s left"},
                {OnlineTimeTaskPanel::TTS_WEIDAOLINGQU, "not yet"},
                {OnlineTimeTaskPanel::TTS_OVER, "over"},
                {RecommendPanel::TTS_IN_PUT_NUM, "name"},
                {RecommendPanel::TTS_SELF_RECOMMEND, "mine"},
                {RecommendPanel::TTS_RECOMMEND_REWARDS, "rewards"},
                {RecommendPanel::TTS_SELF_Menu, "id {0} named {1} qualified {2} at {3}"},
                {RecommendPanel::TTS_INPUT_MENU, "type an id"},
                {RecommendPanel::TTS_MENU, "referral,"},
                {RecommendPanel::TTS_REWARDS_MENU, "{0} at {1}:{2};"},
                {RecommendPanel::TTS_MAIL, "by mail"},
                {RecommendPanel::TTS_ALREADY_RECOMMEND, "named {1} of {0}"},
                {RecommendPanel::TTS_SUCCESS, "done"},
                {RecommendPanel::TTS_ALREADY_RECOMMENDS, "named before"},
                {RecommendPanel::TTS_HAVESET, "set"},
                {RecommendPanel::TTS_NEWBEE, "newbie"},
                {RecommendPanel::TTS_ANOTHERROLEIDHAVESET, "another"},
                {RecommendPanel::TTS_NOT_EXIST, "no such"},
                {RecommendPanel::TTS_LEVEL, "too high"},
                {RecommendPanel::TTS_QUEDING, "confirm {0}"},
                {RecommendPanel::TTS_NO_SELF, "yourself"}});
    // Four drops make four days, cells 0 to 3. The full attendance follows as cell 4 and the rules
    // as cell 5. A make-up costs 50 gold.
    cfg::EveryDaySignCfg sign;
    sign.id = 3;
    sign.replenishGold = 50;
    sign.dropIds = {0, 0, 0, 0};
    sign.info = "sign rules";
    cfg::EveryDaySignCfg::Load(tools::TableWriter::Write(std::vector<cfg::EveryDaySignCfg>{sign}));
    // The tasks are due after 30 and 60 minutes online, that is 1800 and 3600 seconds, while the
    // server reports seconds.
    cfg::TimeTaskCfg tasks;
    tasks.id = 4;
    tasks.info = "online rules";
    tasks.tasks = {{30, 0}, {60, 0}};
    cfg::TimeTaskCfg::Load(tools::TableWriter::Write(std::vector<cfg::TimeTaskCfg>{tasks}));
    // A role may name a referrer up to and including level 20; the 30 is the level spoken with the
    // figures and the rewards. The rewards stand at 1, 5 and 10 referrals and their drop is 0, so
    // no reward text is expected after the colon.
    cfg::RecommendCfg rec;
    rec.id = 1;
    rec.levelLimit = 20;
    rec.qualifiedLevel = 30;
    rec.listReward = {{1, 0}, {5, 0}, {10, 0}};
    cfg::RecommendCfg::Load(tools::TableWriter::Write(std::vector<cfg::RecommendCfg>{rec}));
    FakeRole::level = 10;
    FakeRole::gold = 0;
    // From here until TearDown the hub's role questions are answered by FakeRole.
    role.emplace();
    SignManager::Reset();
    SignManager::Instance().Init();
    OnlineTimeTaskManager::Reset();
    OnlineTimeTaskManager::Instance().Init();
    RecommendMgr::Reset();
    RecommendMgr::Instance().Init();
    login::JoinHostCallbacks();
  }
  void TearDown() override {
    login::LeaveHostCallbacks();
    SignManager::Reset();
    OnlineTimeTaskManager::Reset();
    RecommendMgr::Reset();
    cfg::EveryDaySignCfg::Reset();
    cfg::TimeTaskCfg::Reset();
    cfg::RecommendCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::RECOMMEND_CFG_ID = 0;
    role.reset();
    PanelTest::TearDown();
  }
  // Day 3 of four (index 2) open, the given days taken.
  void Period(std::set<std::int32_t> taken, bool replenished, int today = 2) {
    // The full reward is left unclaimed, so with all four days taken cell 4 can still be claimed.
    sign::msg::SEveryDaySignOpen open;
    open.isOpen = true;
    open.cfgId = 3;
    open.curRewardIndex = today;
    open.handle();
    sign::msg::SEveryDaySignInfo info;
    info.hasRewardIndexes = std::move(taken);
    info.isReplenished = replenished;
    info.handle();
  }
  // The total is in seconds as of this report; the panel adds the real time that passes after it.
  // A repeated report starts the count again from the current clock.
  void Online(int total, std::set<std::int32_t> claimed = {}) {
    onlinetime::msg::SOnlineTimeOpen open;
    open.isOpen = true;
    open.cfgId = 4;
    open.handle();
    onlinetime::msg::SOnlineTimeInfo info;
    info.totalOnlineTime = total;
    info.hasRewardIndexes = std::move(claimed);
    info.handle();
  }
  void Show(const char* name) {
    ViewManager::GetInstance().ShowView(name, -1, {});
    Pump();
  }
  // Raises the touch event with the cell's index, which goes straight to any cell without swiping
  // through those before it.
  void Select(int index) {
    ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // Expected numbers pass through the same helper as the spoken ones, so the tests do not depend
  // on how a number is worded. Role ids use its second argument, and a test must pass it for them
  // as well.
  static std::string N(std::int64_t n) { return Utils::GetNumberTTSText(n); }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
};

TEST_F(WelfarePanelsTest, EachSignInCellSaysItsStateAndTheTapDoesWhatTheStateAllows) {
  enum class Sent { None, Day, Full };
  struct Case {
    std::set<std::int32_t> taken;
    bool replenished;
    int gold;
    int cell;
    std::string heard;
    Sent sent;
    std::string answer;
  };
  // Today is index 2, and cells count from 0 while the speech counts from 1, so cell 2 is heard as
  // day 3. An untaken day before today offers the make-up, one after it is still to come, and a
  // used make-up is told even with 100 gold in hand.
  const std::vector<Case> cases = {
      {{}, false, 0, 2, "day " + N(3) + ",sign today", Sent::Day, ""},
      {{2}, false, 0, 2, "day " + N(3) + ",taken", Sent::None, ""},
      {{}, false, 0, 3, "day " + N(4) + ",to come", Sent::None, ""},
      {{0}, false, 0, 0, "day " + N(1) + ",taken", Sent::None, ""},
      {{}, true, 100, 1, "day " + N(2) + ",made up already", Sent::None, ""},
      // Gold exactly at the price is enough; one less is not.
      {{}, false, 50, 1, "day " + N(2) + ",make up for " + N(50), Sent::Day, ""},
      {{}, false, 49, 1, "day " + N(2) + ",make up for " + N(50), Sent::None, "short of gold"},
      {{0, 1}, false, 0, 4, "full,not all days", Sent::None, "days missing"},
      {{0, 1, 2, 3}, false, 0, 4, "full,take it", Sent::Full, ""},
      {{}, false, 0, 5, "aboutsign rules", Sent::None, ""},
  };
  for (const Case& c : cases) {
    // The period and the gold are in place before the panel is shown, so the cells are filled from
    // this row and not from the one before.
    Period(c.taken, c.replenished);
    FakeRole::gold = c.gold;
    Show(SignPanel::kName);
    // Four days, the full attendance and the rules make six cells.
    ASSERT_EQ(ViewManager::GetInstance().GetView<SignPanel>()->EntryCount(), 6);
    Said();
    Select(c.cell);
    EXPECT_EQ(Said(), (Lines{S(c.heard)})) << "cell " << c.cell;
    // Drops any request kept from an earlier row, so the checks below see only what this tap
    // sends.
    OnlineMgr::Reset();
    DoubleTap();
    // An empty answer means that the tap must stay silent, not that its speech goes unchecked.
    EXPECT_EQ(Said(), c.answer.empty() ? Lines{} : Lines{S(c.answer)}) << "cell " << c.cell;
    switch (c.sent) {
      case Sent::None:
        EXPECT_TRUE(testsupport::NothingSent()) << "cell " << c.cell;
        break;
      case Sent::Day: {
        auto sent = testsupport::TakeSent<sign::msg::CEveryDaySignReward>();
        ASSERT_NE(sent, nullptr) << "cell " << c.cell;
        // The request carries the index from 0, not the spoken day: cell 1 is heard as day 2 and
        // sends 1.
        EXPECT_EQ(sent->rewardIndex, c.cell);
        break;
      }
      case Sent::Full:
        EXPECT_NE(testsupport::TakeSent<sign::msg::CEveryDaySignFullReward>(), nullptr);
        break;
    }
    // Closes the panel so that the next row opens it afresh with its own state.
    Swipe(D::Up);
    EXPECT_FALSE(ViewManager::GetInstance().GetView<SignPanel>()->IsShow());
  }
}

TEST_F(WelfarePanelsTest, TheFirstSignInTipOpensWithTheIntroductionAndResultsNameTheDay) {
  Period({}, false);
  Show(SignPanel::kName);
  // The panel opens on cell 0 with the introduction in front of that cell's text. The make-up is
  // offered at its price although the role has no gold, because the gold is checked on the tap.
  EXPECT_EQ(Said(), (Lines{S("sign,day " + N(1) + ",make up for " + N(50))}));
  sign::msg::SEveryDaySignReward today;
  // Today is 2, so a reply for index 2 is the day's own sign-in, and the reply for index 0 below
  // counts as the make-up and has a text of its own.
  today.rewardIndex = 2;
  today.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("signed")}));
  sign::msg::SEveryDaySignReward missed;
  missed.rewardIndex = 0;
  missed.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("made up")}));
  // The make-up is used: another missed day cannot be made up any more.
  Select(1);
  EXPECT_EQ(Said(), (Lines{S("day " + N(2) + ",made up already")}));
}

TEST_F(WelfarePanelsTest, AnOnlineTaskSaysWhatIsLeftByTheClock) {
  struct Case {
    double since;  // real seconds since the server's report of 1790 s
    int cell;
    std::string heard;
  };
  // After 5 s the total is 1795, which leaves 5 s of the first 1800; under a minute the wording
  // without minutes is used. After 10 s the total is exactly 1800 and the task is due. After 159.5
  // s it is 1949.5, and the 1650.5 s left of 3600 are spoken as 27 m 30 s, the half second
  // dropped.
  const std::vector<Case> cases = {
      {5, 0, "task " + N(1) + ",30 min, " + N(5) + " s left"},
      {10, 0, "task " + N(1) + ",due"},
      // 3600 - 1800 = 1800 s: thirty minutes and nothing.
      {10, 1, "task " + N(2) + ",60 min, " + N(30) + " m " + N(0) + " s left"},
      {159.5, 1, "task " + N(2) + ",60 min, " + N(27) + " m " + N(30) + " s left"},
      {0, 2, "aboutonline rules"},
  };
  for (const Case& c : cases) {
    Online(1790);
    // The time is added to the current reading instead of set outright, so the clock never runs
    // back from one row to the next.
    Clock().SetReal(Clock().RealSeconds() + c.since);
    Show(OnlineTimeTaskPanel::kName);
    Said();
    Select(c.cell);
    // Minutes are spoken as numbers too.
    std::string expected = c.heard;
    // Only the task's own length reads "30 min" or "60 min"; the time left reads " m " and does
    // not match. The first two characters are the digits: for "30 min" they become N(30) and "
    // min" stays in place.
    for (const char* m : {"30 min", "60 min"})
      if (auto at = expected.find(m); at != std::string::npos)
        expected.replace(at, 2, N(std::stoi(std::string(m, 2))));
    EXPECT_EQ(Said(), (Lines{S(expected)})) << c.since << " s, cell " << c.cell;
    Swipe(D::Up);
  }
}

TEST_F(WelfarePanelsTest, AnOnlineTapClaimsOnlyADueTaskAndTheEndHidesThePanel) {
  // At exactly 1800 s the first task is due. The second is marked claimed although its 3600 s are
  // not reached, which shows that the claim is told ahead of the time left.
  Online(1800, {1});
  Show(OnlineTimeTaskPanel::kName);
  Said();
  OnlineMgr::Reset();
  Select(0);
  Said();
  DoubleTap();
  auto sent = testsupport::TakeSent<onlinetime::msg::COnlineTimeReward>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->rewardIndex, 0);
  Select(1);
  EXPECT_EQ(Said(), (Lines{S("task " + N(2) + ",claimed")}));
  DoubleTap();
  // A tap on a claimed task repeats the bare suffix, comma included. The first claim was already
  // taken out by TakeSent, so the check that follows covers this second tap alone.
  EXPECT_EQ(Said(), (Lines{S(",claimed")}));
  EXPECT_TRUE(testsupport::NothingSent());
  onlinetime::msg::SOnlineTimeReward reward;
  reward.rewardIndex = 0;
  reward.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("got")}));
  onlinetime::msg::SOnlineTimeOpen close;
  close.isOpen = false;
  close.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("over")}));
  // The hiding is checked once the closing line has been spoken to its end and two more frames
  // have run.
  FinishSpeech();
  Pump(2);
  EXPECT_FALSE(ViewManager::GetInstance().GetView<OnlineTimeTaskPanel>()->IsShow());
}

TEST_F(WelfarePanelsTest, TheReferralCellsSpeakTheFiguresAndTheRewardsInRowOrder) {
  recommend::msg::SRecommend figures;
  figures.recommendedNum = 3;
  figures.qualifiedRecommendedNum = 1;
  figures.handle();
  // The introduction waits for the first repeat.
  Show(RecommendPanel::kName);
  EXPECT_EQ(Said(), (Lines{S("name,type an id")}));
  Select(1);
  // The figures come from three places: the role id from the hub, the two counts from the server's
  // message, and the level from the table's qualifiedLevel.
  EXPECT_EQ(Said(), (Lines{S("mine,id " + Utils::GetNumberTTSText(4321, true) + " named " + N(3) +
                             " qualified " + N(1) + " at " + N(30))}));
  Select(2);
  // Each reward row fills the same text with its count, the level and its drop, and the rows
  // follow one another with no separator but their own semicolon: "1 at 30:;5 at 30:;". The mail
  // notice closes the line.
  EXPECT_EQ(Said(), (Lines{S("rewards," + N(1) + " at " + N(30) + ":;" + N(5) + " at " + N(30) +
                             ":;" + N(10) + " at " + N(30) + ":;by mail")}));
}

TEST_F(WelfarePanelsTest, TheReferralRoadThroughTheHostDialog) {
  struct Case {
    const char* what;
    int level;
    std::optional<std::string> typed;  // none: the dialog is cancelled
    std::int32_t result;               // -1: no reply
    Lines heard;                       // after the double tap on the typed id
  };
  const std::string confirm = "confirm " + Utils::GetNumberTTSText(987, true);
  // Level 20 equals the limit and passes; 21 is refused in the next test. Code 5 has a text, while
  // 9 has none and brings the player back to the grid without a word about it. Coming back, the
  // introduction is spoken, which the first opening leaves out.
  const std::vector<Case> cases = {
      {"at the level limit, named", 20, "987", 0, {S("done"), S("referral,name,type an id")}},
      {"refused by the server", 10, "987", 5, {S("no such"), S("referral,name,type an id")}},
      {"a code without a text", 10, "987", 9, {S("referral,name,type an id")}},
      {"the reply is lost", 10, "987", -1, {S("referral,name,type an id")}},
  };
  for (const Case& c : cases) {
    // A success stays in the manager and makes the next attempt end at "named before", so each row
    // starts with a new one.
    RecommendMgr::Reset();
    RecommendMgr::Instance().Init();
    FakeRole::level = c.level;
    // The answer has to be scripted before the tap that opens the dialog. Each row must hold a
    // typed id, since dereferencing an empty optional is undefined.
    engine::AndroidHost::Instance().ScriptDialog("SetRecommend",
                                                 engine::AndroidHost::DialogAnswer::Enter(*c.typed));
    Show(RecommendPanel::kName);
    Said();
    // The first double tap opens the dialog, and the typed id is read back for confirmation. The
    // second one sends it.
    DoubleTap(3);
    EXPECT_EQ(Said(), (Lines{S(confirm)})) << c.what;
    OnlineMgr::Reset();
    DoubleTap();
    auto sent = testsupport::TakeSent<recommend::msg::CSetRecommend>();
    ASSERT_NE(sent, nullptr) << c.what;
    EXPECT_EQ(sent->recommendRoleId, 987);
    if (c.result >= 0) {
      recommend::msg::SSetRecommend reply;
      reply.result = c.result;
      reply.handle();
      Pump(1);
      FinishSpeech();
    } else {
      // The panel's wait runs on the timers of the game clock.
      Clock().Advance(RecommendPanel::kReplyWaitSeconds + 0.1);
      Pump(1);
      TimeUtil::Update();
      Pump(3);
    }
    Pump(2);
    EXPECT_EQ(Said(), c.heard) << c.what;
    // A result, a code without a text and a lost reply all have to end on the grid, ready for
    // another attempt.
    EXPECT_EQ(ViewManager::GetInstance().GetView<RecommendPanel>()->State(),
              RecommendPanel::Menu::Menu)
        << c.what;
    Swipe(D::Up);
  }
}

TEST_F(WelfarePanelsTest, TheReferralRefusesBeforeTheDialogOrBeforeSending) {
  // Above the level limit.
  FakeRole::level = 21;
  // Level 21 is one over the table's limit, so the tap is answered at once and the host is never
  // asked for a dialog.
  Show(RecommendPanel::kName);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("too high")}));
  EXPECT_EQ(HostCalls("SetRecommend"), 0);
  Swipe(D::Up);
  // A cancelled dialog comes back to the grid with the introduction.
  FakeRole::level = 10;
  engine::AndroidHost::Instance().ScriptDialog("SetRecommend",
                                               engine::AndroidHost::DialogAnswer::Cancel());
  Show(RecommendPanel::kName);
  Said();
  DoubleTap(3);
  EXPECT_EQ(Said(), (Lines{S("referral,name,type an id")}));
  // The own id is refused and the read-back stays; a swipe up returns to the grid.
  engine::AndroidHost::Instance().ScriptDialog("SetRecommend",
                                               engine::AndroidHost::DialogAnswer::Enter("4321"));
  // The panel is still open after the cancelled dialog, so this tap works without showing it
  // again.
  DoubleTap(3);
  Said();
  OnlineMgr::Reset();
  // 4321 is the fake role's own id. It is still read back like any other and is refused only on
  // the confirming tap.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("yourself")}));
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(ViewManager::GetInstance().GetView<RecommendPanel>()->State(),
            RecommendPanel::Menu::SpeakNum);
  Swipe(D::Up);
  EXPECT_EQ(Said(), (Lines{S("referral,name,type an id")}));
  // Named already (a success earlier): said, no dialog.
  recommend::msg::SSetRecommend ok;
  ok.result = 0;
  ok.recommendRoleInfo.roleId = 55;
  ok.recommendRoleInfo.name = "Lin";
  ok.recommendRoleInfo.gsId = 2;
  ok.handle();
  Pump(1);
  // The count covers the whole test, and two dialogs have been opened by now, so the check
  // compares it before and after the tap instead of expecting zero.
  const int calls = HostCalls("SetRecommend");
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("named before")}));
  EXPECT_EQ(HostCalls("SetRecommend"), calls);
}

}  // namespace

}  // namespace welfare_panels_test
