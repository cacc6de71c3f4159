// The team contest's model on a fake team, guide and activities and the settings table: the
// leader-only requests and their log lines, the matching flag by result (a refused cancel keeps
// it), the phase flags, the points' old and new value, two rewards as two pop-ups (none without
// a general part), the reminder only with the function open, the bounded record list and what
// a logout forgets.

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "features/pvp/ContestMgr.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/ITeam.h"
#include "login/PanelTestEnv.h"
#include "net/ContestMsg.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace contest_mgr_test {

namespace {

using namespace contest::msg;
using pvp::ContestEvent;
using pvp::ContestMgr;
using pvp::ContestReward;
using Lines = std::vector<std::string>;

// The function counts as open for id 21 alone, and only while the flag is up. A manager that asked
// about another id would find it closed, and the reminder test would fail.
struct Guide : hub::IGuide {
  bool open = true;
  bool IsFunctionOpen(int function) override { return function == 21 && open; }
};
struct Team : hub::ITeam {
  int state = TeamLeader;
  int GetTeamState() override { return state; }
};
// The name exists for id 13 alone. A wrong id would give "?" and show up in the reminder's text.
struct Activities : hub::IActivities {
  std::string ActivityTTSName(int id) override { return id == 13 ? "乱斗堂" : "?"; }
};

// Builds a record with one member whose role name is the label; Firsts reads that name back, so a
// list of records can be compared as plain strings.
ContestRecordInfo Record(const std::string& first) {
  ContestRecordInfo r;
  r.listMember.push_back({1, first, "", 1, 1, 1});
  return r;
}

// The manager is a singleton and its events are static, so each test has to start and end with a
// reset of both the state and the subscriptions. The fakes stand in for the three hubs, and
// requests and log lines are read back through the test support.
class ContestMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    guide.emplace();
    team.emplace();
    activities.emplace();
    SetStrings({{ContestMgr::TTS_ABOUT_TO_START, "即将开始"}});
    // Has to equal the id that Settings gives its row, since this constant names the row in the
    // table.
    cfg::Consts::CONTEST_CFG_ID = 4;
    Settings(2);
    // The reset comes before Init, so that the handlers are hooked up on a manager with nothing
    // left over from an earlier test.
    ContestMgr::Reset();
    Mgr().Init();
    OnlineMgr::Reset();
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
    ASSERT_NE(queue, nullptr);
    queue->Clear();
  }
  // The event reset matters most here: the tests subscribe lambdas that capture their local
  // vectors by reference, and those vectors are gone by now. A handler left behind would write
  // into a dead object when a later test raised the event. The fakes go in the reverse order of
  // their creation.
  void TearDown() override {
    ContestMgr::Reset();
    ContestEvent::Reset();
    cfg::ContestCfg::Reset();
    cfg::Consts::CONTEST_CFG_ID = 0;
    OnlineMgr::Reset();
    activities.reset();
    team.reset();
    guide.reset();
    PanelTest::TearDown();
  }
  // Writes a one-row table and loads it from the written form, replacing the settings in use. A
  // test may call it again halfway, without another Init, to change the record limit under a
  // running manager.
  void Settings(int recordNum) {
    cfg::ContestCfg row;
    row.id = 4;
    row.recordNum = recordNum;
    cfg::ContestCfg::Load(tools::TableWriter::Write(std::vector<cfg::ContestCfg>{row}));
  }
  ContestMgr& Mgr() { return ContestMgr::Instance(); }
  // Taking the errors also empties them, so each call gives only the lines logged since the last
  // one.
  Lines Errors() { return testsupport::TakeErrors(*log); }
  Lines Firsts() {
    Lines out;
    // at(0) throws on a record without members, so a broken record fails the test instead of
    // reading out of range.
    for (const auto& r : Mgr().RecordList) out.push_back(r.listMember.at(0).roleName);
    return out;
  }

  // Optionals let SetUp and TearDown decide when each fake is in place. A test reaches the fake
  // through the double step (*team)->state.
  std::optional<testsupport::FakeProvider<hub::IGuide, Guide>> guide;
  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> team;
  std::optional<testsupport::FakeProvider<hub::IActivities, Activities>> activities;
  // Not owned: the component belongs to the scene object made in SetUp.
  ViewQueue* queue = nullptr;
};

TEST_F(ContestMgrTest, OnlyALeaderMatchesAndOnlyAMatchingTeamCancels) {
  (*team)->state = hub::ITeam::TeamMember;
  EXPECT_FALSE(Mgr().ContestAutoMatch());
  // This call breaks two rules at once, being neither leader nor matching. The log below names
  // only the leader rule, so that check comes first.
  EXPECT_FALSE(Mgr().CancelContestAutoMatch());
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Errors(),
            (Lines{"[ContestMgr.ContestAutoMatch]only team leader can auto match",
                   "[ContestMgr.CancelContestAutoMatch]only team leader can auto match"}));
  (*team)->state = hub::ITeam::TeamLeader;
  // Now the leader check passes and the missing match alone refuses the cancel, with a line of its
  // own.
  EXPECT_FALSE(Mgr().CancelContestAutoMatch());
  EXPECT_EQ(Errors(),
            (Lines{"[ContestMgr.CancelContestAutoMatch]is not auto matching, can not cancel"}));
  EXPECT_TRUE(Mgr().ContestAutoMatch());
  EXPECT_NE(testsupport::TakeSent<CContestAutoMatch>(), nullptr);
  // Set by hand, as no server reply arrives in this test and the cancel needs a running match.
  Mgr().IsAutoMatching = true;
  EXPECT_TRUE(Mgr().CancelContestAutoMatch());
  EXPECT_NE(testsupport::TakeSent<CCancelContestAutoMatch>(), nullptr);
}

// The steps share one manager, so each expected flag builds on the step before it and their order
// matters. The two refused cancels, for example, prove something only because the flag is already
// up when they arrive.
TEST_F(ContestMgrTest, TheMatchingFlagFollowsEachResult) {
  Lines events;
  ContestEvent::OnContestAutoMatch.Add([&](const SContestAutoMatch& m) {
    // The flag is read inside the handler, so "on" or "off" tells whether it had already changed
    // when the event went out. A manager that raised the event first would give "match 0 off".
    events.push_back("match " + std::to_string(m.result) + (Mgr().IsAutoMatching ? " on" : " off"));
  });
  ContestEvent::OnCancelContestAutoMatch.Add([&](int r) {
    events.push_back("cancel " + std::to_string(r) + (Mgr().IsAutoMatching ? " on" : " off"));
  });
  ContestEvent::OnContestAutoMatchSucceed.Add([&] { events.push_back("paired"); });
  struct Step {
    const char* what;
    int match = -1, cancel = -1;  // the reply's result; -1: not this reply
    bool succeed = false;
    // Has no default because each step must state the flag it expects.
    bool matching;
  };
  const std::vector<Step> steps = {
      {"matched", SContestAutoMatch::Success, -1, false, true},
      {"an unknown result changes nothing", 3, -1, false, true},
      {"a cancel refused in battle", -1, SCancelContestAutoMatch::InBattle, false, true},
      {"a cancel refused when closed", -1, SCancelContestAutoMatch::NotOpen, false, true},
      {"cancelled", -1, SCancelContestAutoMatch::Success, false, false},
      {"matched again", SContestAutoMatch::Success, -1, false, true},
      {"paired", -1, -1, true, false},
      {"function not open", SContestAutoMatch::FunctionNotOpen, -1, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.match >= 0) {
      SContestAutoMatch m;
      m.result = s.match;
      m.handle();
    }
    if (s.cancel >= 0) {
      SCancelContestAutoMatch m;
      m.result = s.cancel;
      m.handle();
    }
    if (s.succeed) SContestAutoMatchSucceed{}.handle();
    EXPECT_EQ(Mgr().IsAutoMatching, s.matching);
  }
  // Eight steps leave seven lines: the unknown result 3 raises no event at all. A refused cancel
  // is still reported with its result, so a listener can tell the player.
  EXPECT_EQ(events, (Lines{"match 0 on", "cancel 2 on", "cancel 1 on", "cancel 0 off", "match 0 on",
                           "paired", "match 2 off"}));
}

TEST_F(ContestMgrTest, ThePhaseFlagsAndTheCounts) {
  Lines events;
  ContestEvent::OnContestOpen.Add([&] { events.push_back("open"); });
  ContestEvent::OnContestClose.Add([&] { events.push_back("close"); });
  ContestEvent::OnContestPointChanged.Add(
      [&](int o, int n) { events.push_back(std::to_string(o) + "->" + std::to_string(n)); });
  ContestEvent::OnContestJoinTimesChanged.Add(
      [&](int n) { events.push_back("joins " + std::to_string(n)); });
  ContestEvent::OnContestWinTimesChanged.Add(
      [&](int n) { events.push_back("wins " + std::to_string(n)); });
  SContest all;
  all.isOpen = true;
  all.point = 100;
  all.joinTimes = 4;
  all.winTimes = 1;
  all.season = 3;
  all.seasonStartTime = 10;
  all.seasonEndTime = 20;
  all.listRecord = {Record("a")};
  // The whole state fills the fields without raising any of the five events: the list checked at
  // the end starts with "close", with no "open" and no "0->100" before it.
  all.handle();
  EXPECT_TRUE(Mgr().IsOpen);
  EXPECT_FALSE(Mgr().IsFinished);
  EXPECT_EQ(Firsts(), (Lines{"a"}));
  // Closing marks the contest finished but leaves IsOpen up; the next open message takes the
  // finished mark away again. The two flags are therefore not opposites.
  SContestClose{}.handle();
  EXPECT_TRUE(Mgr().IsOpen);
  EXPECT_TRUE(Mgr().IsFinished);
  SContestOpen{}.handle();
  EXPECT_TRUE(Mgr().IsOpen);
  EXPECT_FALSE(Mgr().IsFinished);
  // Sets the finished flag alone, with no second "close" among the events.
  SContestFinishStatusChanged finished;
  finished.isFinished = true;
  finished.handle();
  EXPECT_TRUE(Mgr().IsFinished);
  // The old value in the event is the one held by the manager, here 100 from the whole state, so
  // it must be read before 130 overwrites it. The join and win events carry the new count only.
  SContestPointChanged point;
  point.point = 130;
  point.handle();
  SContestJoinTimesChanged joins;
  joins.joinTimes = 5;
  joins.handle();
  SContestWinTimesChanged wins;
  wins.winTimes = 2;
  wins.handle();
  SContestSeasonChanged season;
  season.season = 4;
  season.seasonStartTime = 30;
  season.seasonEndTime = 40;
  season.handle();
  EXPECT_EQ((std::vector<int>{Mgr().Point, Mgr().JoinTimes, Mgr().WinTimes, Mgr().Season,
                              Mgr().SeasonStartTime, Mgr().SeasonEndTime}),
            (std::vector<int>{130, 5, 2, 4, 30, 40}));
  EXPECT_EQ(events, (Lines{"close", "open", "100->130", "joins 5", "wins 2"}));
}

// A reward message maps part numbers to drops, and the pop-up takes part 1. Part 0 is passed over,
// and a message without part 1 queues nothing and logs an error.
TEST_F(ContestMgrTest, EachRewardQueuesItsOwnPopUp) {
  SContestJoinTimesReward join;
  join.joinTimes = 5;
  join.dropInfo.mapDropInfo[0].copper = 1;  // the first-pass part is not shown
  join.dropInfo.mapDropInfo[1].copper = 200;
  join.handle();
  SContestWinTimesReward win;
  win.winTimes = 3;
  win.dropInfo.mapDropInfo[1].exp = 50;
  win.handle();
  // Has only part 2, so it must add no pop-up: the queue still holds two afterwards.
  SContestWinTimesReward none;
  none.winTimes = 4;
  none.dropInfo.mapDropInfo[2].exp = 9;
  none.handle();
  EXPECT_EQ(Errors(),
            (Lines{"[ContestMgr.OnSContestWinTimesReward] the reward has no general part"}));
  // An assertion rather than an expectation, because the next lines index both entries.
  ASSERT_EQ(queue->Contexts().size(), 2u);
  // any_cast needs the exact stored type, a shared_ptr to ContestReward, and throws on anything
  // else.
  auto first = std::any_cast<std::shared_ptr<ContestReward>>(queue->Contexts()[0]->Param());
  auto second = std::any_cast<std::shared_ptr<ContestReward>>(queue->Contexts()[1]->Param());
  EXPECT_EQ(queue->Contexts()[0]->GetType(), ViewContext::Type::ContestReward);
  EXPECT_EQ(first->type, ContestReward::Type::Join);
  EXPECT_EQ(first->times, 5);
  // 200 and not 1 or 201: the drops of parts 0 and 1 are neither swapped nor added up.
  EXPECT_EQ(first->dropInfo.copper, 200);
  EXPECT_EQ(second->type, ContestReward::Type::Win);
  EXPECT_EQ(second->times, 3);
  EXPECT_EQ(second->dropInfo.exp, 50);
}

TEST_F(ContestMgrTest, TheReminderIsQueuedOnlyWithTheFunctionOpen) {
  (*guide)->open = false;
  SContestRemind{}.handle();
  EXPECT_TRUE(queue->Contexts().empty());
  (*guide)->open = true;
  SContestRemind{}.handle();
  // Exactly one entry also shows that the reminder refused while closed was dropped, not kept for
  // later.
  ASSERT_EQ(queue->Contexts().size(), 1u);
  auto* notice = dynamic_cast<NoticeViewContext*>(queue->Contexts()[0].get());
  ASSERT_NE(notice, nullptr);
  // The activity's name from the fake is followed by the table's string, with nothing between
  // them.
  EXPECT_EQ(notice->text, "乱斗堂即将开始");
}

// With a limit of 2 the list goes a, then a b, and when c arrives the oldest is dropped, which
// leaves b c in order of arrival.
TEST_F(ContestMgrTest, TheRecordListKeepsTheNewestRecordNumAndAWholeStateReplacesIt) {
  for (const char* name : {"a", "b", "c"}) {
    SContestAddRecord add;
    add.record = Record(name);
    add.handle();
  }
  EXPECT_EQ(Firsts(), (Lines{"b", "c"}));
  SContest all;
  all.listRecord = {Record("x")};
  all.handle();
  EXPECT_EQ(Firsts(), (Lines{"x"}));
  // The limit is read when a record is added, so the new table counts at once. With 0 both the old
  // x and the new d must go; removing just one entry per message would leave d behind.
  Settings(0);
  SContestAddRecord add;
  add.record = Record("d");
  add.handle();
  EXPECT_TRUE(Mgr().RecordList.empty());
}

TEST_F(ContestMgrTest, ALogoutForgetsTheStateAndKeepsTheHandlers) {
  SContest all;
  all.isOpen = true;
  all.point = 100;
  all.listRecord = {Record("a")};
  all.handle();
  SContestAutoMatch m;
  m.handle();
  // Clears the role's data without a reset of the manager, so no second Init follows.
  Mgr().ClearRoleState();
  EXPECT_FALSE(Mgr().IsOpen);
  EXPECT_FALSE(Mgr().IsAutoMatching);
  EXPECT_EQ(Mgr().Point, 0);
  EXPECT_TRUE(Mgr().RecordList.empty());
  // Reaches the manager only if the handlers hooked up by Init survived the clearing.
  SContestOpen{}.handle();
  EXPECT_TRUE(Mgr().IsOpen);
}

}  // namespace

}  // namespace contest_mgr_test
