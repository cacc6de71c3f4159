// The cannibal contest's model on a fake team, battle and world, the texts, the item and
// settings tables and fake clocks: the status table; the requests' checks and log lines; the
// preparation count-down by whole minutes (one at a time, never at 0); the fight result's
// counts (a shortfall clamped at 0 and logged) and texts; the pick-up's text per outcome and
// counts only on success; the boxes placed and removed; the final result pop-up; a logout.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/TableWriter.h"
#include "config/ItemTables.h"
#include "config/MapTables.h"
#include "features/challenges/CannibalMgr.h"
#include "features/challenges/CannibalMsg.h"
#include "hub/CannibalEvent.h"
#include "hub/IBattle.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "login/PanelTestEnv.h"
#include "shell/RewardContext.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace cannibal_mgr_test {

namespace {

using namespace cannibal::msg;
using challenges::CannibalMgr;
using Lines = std::vector<std::string>;
using S = CannibalMgr::Status;

// By default the role leads team 1, so team 1 in the contest lists below is the role's own, and
// the other ids are strangers.
struct Team : hub::ITeam {
  int state = TeamLeader;
  std::int64_t id = 1;
  int GetTeamState() override { return state; }
  std::int64_t TeamId() override { return id; }
};
// Off by default. Tests switch it on to see requests refused and the new-box announcement held
// back.
struct Battle : hub::IBattle {
  bool in = false;
  bool InBattle() override { return in; }
};
// Adding and removing go into one list, so the tests can check their order as well as their
// number: "+40" is a box placed, "-40" the same box taken away.
struct World : hub::IWorld {
  Lines calls;
  void AddSpot(int spot, int) override { calls.push_back("+" + std::to_string(spot)); }
  void RemoveSpot(int spot) override { calls.push_back("-" + std::to_string(spot)); }
};

CannibalTeamInfo TeamInfo(std::int64_t id, const std::string& leader,
                          std::map<std::int32_t, std::int32_t> items = {}) {
  CannibalTeamInfo t;
  t.teamId = id;
  t.leaderName = leader;
  t.mapItemScore = std::move(items);
  return t;
}

// Messages are fed to the real manager, and its effects are read from four places: the speech, the
// error log, the sent requests and the fake world.
class CannibalMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    team.emplace();
    battle.emplace();
    world.emplace();
    // The clock reads `now` through the captured fixture, so it must not be used once the fixture
    // is gone. TearDown resets TimeUtil for that reason.
    TimeUtil::SetClock([this] { return static_cast<float>(now); });
    // Item texts take count, unit and name in this order, so three of item 30 give "得3根人参，". The
    // texts 1560 to 1563 are the units from which a left time such as "三分五秒" is put together.
    SetStrings({{CannibalMgr::TTS_ENTER_PREPARE, "准备剩余{0}"},
                {CannibalMgr::TTS_REFRESH_BOX, "新宝箱"},
                {CannibalMgr::TTS_FIGHT, "{0}胜{1}"},
                {CannibalMgr::TTS_GET_BOX_SUCCESS, "拾取获得{0}"},
                {CannibalMgr::TTS_GET_BOX_IN_BATTLE, "战斗中"},
                {CannibalMgr::TTS_GET_BOX_NO_BOX, "没有宝箱"},
                {CannibalMgr::TTS_GET_BOX_TIME_UP, "时间到"},
                {CannibalMgr::TTS_FIGHT_WIN, "胜{0}，"},
                {CannibalMgr::TTS_FIGHT_LOSE, "负{0}，"},
                {CannibalMgr::TTS_GET, "得{0}{1}{2}，"},
                {CannibalMgr::TTS_LOSE, "失{0}{1}{2}，"},
                {CannibalMgr::TTS_OVER_1, "结果"},
                {CannibalMgr::TTS_OVER_2, "第{0}名，"},
                {CannibalMgr::TTS_OVER_3, "{0}{1}个，"},
                {CannibalMgr::TTS_OVER_4, "积分{0}"},
                {1560, "{0}时"},
                {1561, "{0}分"},
                {1562, "{0}秒"},
                {1563, "{0}天"}});
    // Item 30 is the only row. The fight test uses item 31 to reach the log line for an item the
    // table does not know.
    cfg::ItemCfg item;
    item.id = 30;
    item.name = "人参";
    item.unit = "根";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{item}));
    // Map 19 is the contest's map. The box test enters 18 and then 19 to show that only the latter
    // places the boxes again.
    cfg::CannibalCfg row;
    row.id = 1;
    row.contestMapCfgId = 19;
    cfg::CannibalCfg::Load(tools::TableWriter::Write(std::vector<cfg::CannibalCfg>{row}));
    CannibalMgr::Reset();
    Mgr().Init();
    OnlineMgr::Reset();
    // The scene object owns the queue, and the fixture keeps a plain pointer to read the waiting
    // pop-ups.
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
  }
  // The manager and its events go first, while the fakes they may ask are still there. The base
  // fixture comes last.
  void TearDown() override {
    CannibalMgr::Reset();
    CannibalEvent::Reset();
    cfg::ItemCfg::Reset();
    cfg::CannibalCfg::Reset();
    TimeUtil::Reset();
    OnlineMgr::Reset();
    world.reset();
    battle.reset();
    team.reset();
    PanelTest::TearDown();
  }
  // Fetched anew on each call, because the late-tick test resets the manager in the middle of its
  // loop, and a kept reference would not survive that.
  CannibalMgr& Mgr() { return CannibalMgr::Instance(); }
  Lines Errors() { return testsupport::TakeErrors(*log); }
  // The spoken lines since the last call, without their print prefix.
  Lines Spoken() {
    Pump(2);
    Lines out;
    for (std::string l : Said()) {
      if (l.rfind("[speech] ", 0) == 0) out.push_back(l.substr(9));
    }
    return out;
  }
  // Both clocks are moved before the single update. Jumping over several seconds therefore gives
  // one late tick, not one tick for each second passed.
  void At(double t) {
    now = t;
    Clock().SetReal(t);
    TimeUtil::Update();
  }
  // The preparation open with this many seconds left, and entered.
  static void EnterPreparation(int seconds) {
    // The left time is sent before the entry, so the count-down that starts on a successful entry
    // already knows its end.
    SCannibalPrepareOpen{}.handle();
    SCannibalPrepareLeftTime left;
    left.leftTime = seconds;
    left.handle();
    SCannibalEnterPrepare entered;
    entered.result = SCannibalEnterPrepare::Success;
    entered.handle();
  }
  // The full message follows the opening and carries teams and boxes together. Tests that do not
  // care about boxes leave the set empty.
  void Contest(std::vector<CannibalTeamInfo> teams, std::set<std::int32_t> spots = {}) {
    SCannibalContestOpen{}.handle();
    SCannibal all;
    all.setCannibalTeamInfo = std::move(teams);
    all.setSpotCfgId = std::move(spots);
    all.leftTime = 600;
    all.handle();
  }

  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> team;
  std::optional<testsupport::FakeProvider<hub::IBattle, Battle>> battle;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> world;
  ViewQueue* queue = nullptr;
  double now = 0;
};

// No fixture is needed, as the status is worked out from the four flags alone.
TEST(CannibalStatusTest, TheFourFlagsGiveTheStatus) {
  struct Case {
    bool opened, prepare, contest, finished;
    S status;
  };
  // Finished without opened means not today, whatever the rest say. In the other rows preparation
  // goes before contest. With neither set, opened decides: not open without it, and with it
  // finished, or an error when that flag is missing too.
  const std::vector<Case> cases = {
      {false, true, true, true, S::NotToday},  {false, false, false, true, S::NotToday},
      {false, true, false, false, S::Prepare}, {false, true, true, false, S::Prepare},
      {false, false, true, false, S::Contest}, {false, false, false, false, S::NotOpen},
      {true, true, true, true, S::Prepare},    {true, false, true, true, S::Contest},
      {true, false, false, true, S::Finished}, {true, false, false, false, S::Error},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CannibalMgr::StatusOf(c.opened, c.prepare, c.contest, c.finished), c.status)
        << c.opened << c.prepare << c.contest << c.finished;
}

TEST_F(CannibalMgrTest, TheRequestsAreCheckedInOrder) {
  // Nothing is open yet, so each request is refused with its own log line and nothing else is
  // examined.
  EXPECT_FALSE(Mgr().EnterPrepare());
  EXPECT_FALSE(Mgr().LeavePrepare());
  EXPECT_FALSE(Mgr().Fight(2));
  EXPECT_FALSE(Mgr().LeaveContest());
  EXPECT_EQ(Errors(), (Lines{"[CannibalMgr.EnterPrepare] not in prepare",
                             "[CannibalMgr.LeavePrepare] not in prepare",
                             "[CannibalMgr.Fight] not in contest",
                             "[CannibalMgr.LeaveContest] not in contest"}));
  SCannibalPrepareOpen{}.handle();
  (*team)->state = hub::ITeam::TeamMember;
  EXPECT_FALSE(Mgr().EnterPrepare());
  EXPECT_EQ(Errors(), (Lines{"[CannibalMgr.EnterPrepare] team member can not enter"}));
  (*team)->state = hub::ITeam::NoTeam;
  // A role without a team may enter, unlike a mere member of one.
  EXPECT_TRUE(Mgr().EnterPrepare());
  EXPECT_NE(testsupport::TakeSent<CCannibalEnterPrepare>(), nullptr);

  Contest({TeamInfo(1, "我"), TeamInfo(2, "他")}, {40});
  // The role is still without a team here, so the leader check refuses before battle or target are
  // looked at.
  EXPECT_FALSE(Mgr().Fight(2));
  (*team)->state = hub::ITeam::TeamLeader;
  (*battle)->in = true;
  EXPECT_FALSE(Mgr().Fight(2));
  EXPECT_FALSE(Mgr().LeaveContest());
  // This refusal writes no log line: five calls fail in this block, but only four lines are
  // expected below.
  EXPECT_FALSE(Mgr().PickUpSpot(40));
  (*battle)->in = false;
  // Team 3 is not in the contest list. This check comes after the leader and battle checks, which
  // is why both had to be satisfied first.
  EXPECT_FALSE(Mgr().Fight(3));
  EXPECT_EQ(
      Errors(),
      (Lines{"[CannibalMgr.Fight] only team leader can fight", "[CannibalMgr.Fight] in battle",
             "[CannibalMgr.LeaveContest] in battle", "[CannibalMgr.Fight] team is not exist"}));
  EXPECT_TRUE(Mgr().Fight(2));
  EXPECT_EQ(testsupport::TakeSent<CCannibalFight>()->targetTeamId, 2);
  EXPECT_FALSE(Mgr().PickUpSpot(41));  // not a box: silent
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(Mgr().PickUpSpot(40));
  EXPECT_EQ(testsupport::TakeSent<CCannibalPickUpSpot>()->spotCfgId, 40);
}

TEST_F(CannibalMgrTest, ThePreparationIsCountedDownByWholeMinutesOnce) {
  EnterPreparation(185);
  EnterPreparation(185);  // a second entry leaves one count-down
  EXPECT_EQ(TimeUtil::Count(), 1u);
  Lines heard = Spoken();
  ASSERT_FALSE(heard.empty());
  // 185 seconds are 3 x 60 + 5, hence three minutes and five seconds on entry.
  EXPECT_EQ(heard.back(), "准备剩余三分五秒");
  for (int t = 1; t <= 190; ++t) {
    At(t);
    for (const std::string& line : Spoken()) heard.push_back(std::to_string(t) + ":" + line);
  }
  // The minutes are counted from the end: at 65 there are 185 - 65 = 120 seconds left, at 125
  // there are 60. As these are the last two lines heard, nothing was said at 185 or after it.
  EXPECT_EQ(Lines(heard.end() - 2, heard.end()), (Lines{"65:准备剩余二分", "125:准备剩余一分"}));
  EXPECT_EQ(TimeUtil::Count(), 0u);

  SCannibalEnterPrepare refused;
  refused.result = SCannibalEnterPrepare::NotPrepare;
  std::vector<int> results;
  // A refused entry still reaches the listeners with its result code, although nothing is spoken
  // and no count-down starts.
  CannibalEvent::OnEnterPrepare.Add([&](int r) { results.push_back(r); });
  refused.handle();
  EXPECT_TRUE(Spoken().empty());
  EXPECT_EQ(TimeUtil::Count(), 0u);
  EXPECT_EQ(results, (std::vector<int>{3}));
}

TEST_F(CannibalMgrTest, ALateTickAtOrPastTheEndSaysNothingAndEndsTheCountDown) {
  // The last tick before the end at 185 falls at 184; the next one comes late by these seconds.
  double start = 0;
  // The delays leave 0, -1, -60 and -120 seconds. Three of these divide by 60, so a test for whole
  // minutes that did not also ask for time remaining would speak after the end.
  for (int late : {1, 2, 61, 121}) {
    SCOPED_TRACE(late);
    // Each round starts 1000 seconds later, so the clock never runs backwards between rounds.
    start += 1000;
    CannibalMgr::Reset();
    Mgr().Init();
    At(start);
    EnterPreparation(185);
    At(start + 184);
    // Whatever was said up to one second before the end is taken here, so that the check below
    // sees the late tick alone.
    Spoken();
    At(start + 184 + late);
    EXPECT_EQ(Spoken(), Lines{});
    EXPECT_EQ(TimeUtil::Count(), 0u);
  }
}

TEST_F(CannibalMgrTest, LeavingThePreparationStopsTheCountDown) {
  EnterPreparation(300);
  SCannibalLeavePrepare leave;
  // Even the answer that the role was already out has to stop the count-down.
  leave.result = SCannibalLeavePrepare::AlreadyOut;
  leave.handle();
  EXPECT_EQ(TimeUtil::Count(), 0u);
}

TEST_F(CannibalMgrTest, AFightResultMovesItemsAndKeepsTheRoleTeamsText) {
  // The starting counts are chosen for the transfer below: team 2 holds two of item 30 and is
  // about to lose three.
  Contest({TeamInfo(1, "我", {{30, 5}}), TeamInfo(2, "他", {{30, 2}}), TeamInfo(3, "丙")});
  Spoken();
  SCannibalFightResult won;
  won.teamIdWin = 1;
  won.teamIdLose = 2;
  won.mapItemScore = {{30, 3}, {31, 1}};
  won.handle();
  // The winner gets the full amount, 5 + 3 = 8, and a new entry for item 31. The loser's 2 - 3 is
  // held at 0, and no entry is made for an item it never had.
  EXPECT_EQ(Mgr().GetCannibalTeamInfo(1)->mapItemScore,
            (std::map<std::int32_t, std::int32_t>{{30, 8}, {31, 1}}));
  EXPECT_EQ(Mgr().GetCannibalTeamInfo(2)->mapItemScore,
            (std::map<std::int32_t, std::int32_t>{{30, 0}}));
  const Lines errors = Errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0],
            "[CannibalMgr.OnSCannibalFightResult] lose team does not have enough item, teamIdLose "
            "is 2, itemId=30");
  EXPECT_EQ(errors[1],
            "[CannibalMgr.OnSCannibalFightResult] lose team does not have this item, teamIdLose "
            "is 2, itemId=31");
  EXPECT_EQ(errors[2], "[CannibalMgr] no item 31");
  // With false the counts stay Arabic digits; with true, as at the end of this test, they are
  // Chinese numerals. Only the opening is compared, since the text goes on after item 30.
  EXPECT_EQ(Mgr().GetBattleResult(false).rfind("胜他，得3根人参，", 0), 0u);
  EXPECT_TRUE(Spoken().empty());  // the role's own fight is told by the result screen

  // A fight between two other teams is announced at once, and the text kept for the role's own
  // fight must survive it.
  SCannibalFightResult others;
  others.teamIdWin = 3;
  others.teamIdLose = 2;
  others.handle();
  EXPECT_EQ(Spoken(), (Lines{"丙胜他"}));
  EXPECT_EQ(Mgr().GetBattleResult(false).rfind("胜他", 0), 0u);  // kept

  SCannibalFightResult lost;
  // Team 9 is unknown, so the missing winner is logged and its name is left blank in the text. The
  // role's loss is still told in full.
  lost.teamIdWin = 9;
  lost.teamIdLose = 1;
  lost.mapItemScore = {{30, 1}};
  lost.handle();
  EXPECT_EQ(Errors(),
            (Lines{"[CannibalMgr.OnSCannibalFightResult] win team is not exist, teamIdWin is 9"}));
  EXPECT_EQ(Mgr().GetBattleResult(true), "负，失一根人参，");
}

TEST_F(CannibalMgrTest, APickUpSpeaksItsOwnOutcomeAndCountsOnlyASuccess) {
  Contest({TeamInfo(1, "我"), TeamInfo(2, "他")});
  Spoken();
  struct Case {
    std::int64_t team;
    int result;
    Lines heard;
    int count;  // team's count of item 30 after
  };
  auto pick = [](std::int64_t team, int result) {
    SCannibalPickUpSpot m;
    m.teamId = team;
    m.result = result;
    drop::msg::DropDetailInfo d;
    d.id = 30;
    d.num = 2;
    m.dropInfo.mapDropInfo[1].setDropDetailInfo.push_back(d);
    return m;
  };
  // The first four rows are failures of the role's own team: they speak or stay silent, but count
  // nothing. The last is a stranger's success, which is silent for the role yet adds two items to
  // that team.
  const std::vector<Case> cases = {
      {1, SCannibalPickUpSpot::InBattle, {"战斗中"}, 0},
      {1, SCannibalPickUpSpot::NotExist, {"没有宝箱"}, 0},
      {1, SCannibalPickUpSpot::TimeIsUp, {"时间到"}, 0},
      {1, SCannibalPickUpSpot::AlreadyOut, {}, 0},
      {2, SCannibalPickUpSpot::Success, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    pick(c.team, c.result).handle();
    EXPECT_EQ(Spoken(), c.heard);
    // A copy, so that reading the count with [] cannot touch the manager's own map.
    auto items = Mgr().GetCannibalTeamInfo(c.team)->mapItemScore;
    EXPECT_EQ(items.count(30) ? items[30] : 0, c.count);
  }
  // The second drop stands under another key, and both must be added up: 2 + 1 = 3 of item 30,
  // told in a single line.
  auto mine = pick(1, SCannibalPickUpSpot::Success);
  drop::msg::DropDetailInfo extra;
  extra.id = 30;
  extra.num = 1;
  mine.dropInfo.mapDropInfo[2].setDropDetailInfo.push_back(extra);
  mine.handle();
  const Lines heard = Spoken();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].rfind("拾取获得", 0), 0u);
  EXPECT_EQ(Mgr().GetCannibalTeamInfo(1)->mapItemScore.at(30), 3);
}

TEST_F(CannibalMgrTest, BoxesArePlacedReplacedAndAnnouncedOutsideABattle) {
  Contest({}, {40, 41});
  // The ids come from an ordered set, so the lower one is placed first.
  EXPECT_EQ((*world)->calls, (Lines{"+40", "+41"}));
  (*world)->calls.clear();
  Spoken();
  SCannibalSpots spots;
  spots.setSpots = {42};
  (*battle)->in = true;
  // During a battle the boxes are still exchanged, but the announcement is left out.
  spots.handle();
  EXPECT_TRUE(Spoken().empty());
  (*battle)->in = false;
  spots.setSpots = {43};
  spots.handle();
  EXPECT_EQ(Spoken(), (Lines{"新宝箱"}));
  SCannibalRemoveSpot gone;
  gone.spotCfgId = 43;
  gone.handle();
  // A new set replaces the old one: the old boxes are removed before the new ones are placed. The
  // last "-43" comes from the single removal.
  EXPECT_EQ((*world)->calls, (Lines{"-40", "-41", "+42", "-42", "+43", "-43"}));
  EXPECT_TRUE(Mgr().mSetSpot.empty());
  spots.setSpots = {44};
  spots.handle();
  (*world)->calls.clear();
  MapEvent::OnEnterMapFinished.Raise(18);
  MapEvent::OnEnterMapFinished.Raise(19);
  EXPECT_EQ((*world)->calls, (Lines{"+44"}));
}

TEST_F(CannibalMgrTest, TheFinalResultIsAQueuedPopUp) {
  SCannibalResult result;
  result.rank = 2;
  result.score = 40;
  result.mapItemScore = {{30, 4}};
  result.handle();
  ASSERT_EQ(queue->Contexts().size(), 1u);
  // The cast must name exactly the stored type, a shared pointer to RewardContext, or it throws.
  auto r = std::any_cast<std::shared_ptr<RewardContext>>(queue->Contexts()[0]->Param());
  EXPECT_EQ(r->title, "结果");
  // The same parts are put together twice, rank, items and then score, once with Arabic digits for
  // the eye and once with Chinese numerals for the voice.
  EXPECT_EQ(r->info, "第2名，人参4个，积分40");
  EXPECT_EQ(r->tts, "第二名，人参四个，积分四十");
}

TEST_F(CannibalMgrTest, ALogoutForgetsTheContestAndStopsTheCountDown) {
  SCannibalPrepareOpen{}.handle();
  SCannibalEnterPrepare{}.handle();
  Contest({TeamInfo(1, "我")}, {40});
  SCannibalEnterPrepare{}.handle();
  Mgr().ClearRoleState();
  EXPECT_EQ(TimeUtil::Count(), 0u);
  // Not open is what the status table gives for four cleared flags, so the preparation and contest
  // flags set above must both be gone.
  EXPECT_EQ(Mgr().GetStatus(), S::NotOpen);
  EXPECT_TRUE(Mgr().GetCannibalTeamInfoList().empty());
  EXPECT_TRUE(Mgr().mSetSpot.empty());
  SCannibalPrepareOpen{}.handle();  // the handlers stay
  EXPECT_EQ(Mgr().GetStatus(), S::Prepare);
}

}  // namespace

}  // namespace cannibal_mgr_test
