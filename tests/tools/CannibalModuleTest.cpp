// The local game server's cannibal contest module on a world of the test's: a role whose
// contest is held enters the preparation, is taken on to the contest map when it ends, picks up
// a box, fights the sample team and hears the result; a role whose contest is not held hears
// that it is not today and every request is refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/challenges/CannibalMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeCannibalModule();
}  // namespace tools

namespace cannibal_module_test {

namespace {

namespace fs = std::filesystem;
using namespace cannibal::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;
using Items = std::map<std::int32_t, std::int32_t>;

constexpr std::int64_t kRole = 10008;
constexpr std::int64_t kRival = 96002;

using moduletest::PairingTeams;

class CannibalModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("cannibal_module_test_");
    fs::create_directories(root / "data");
    world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 10}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 38, "type": 18, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 39, "type": 19, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "CannibalCfg.json", R"([{"id": 1, "prepareMapCfgId": 38,
      "contestMapCfgId": 39, "listItemScore": [{"itemCfgId": 30861, "score": 10},
      {"itemCfgId": 30862, "score": 30}], "listRankReward": []}])");
  }

  // The modules over a stored role with the section's members (none: no section).
  void Install(const std::string& section) {
    WriteFile(root / "data" / "accounts.json",
              R"({"accounts": [{"userId": "a", "role": {"roleId": 10008, "name": "甲",
                 "roleCfgId": 1, "mapCfgId": 1)" +
                  (section.empty() ? std::string() : R"(, "cannibal": {)" + section + "}") +
                  R"(}}], "nextRoleId": 10009})");
    Start();
  }
  // The server stops with its accounts written and starts again: what it kept in memory is gone.
  void Restart() {
    core->Stored();
    modules.clear();
    core.reset();
    Start();
  }
  // The modules over the stored accounts as they stand.
  void Start() {
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeCannibalModule},
                   [this](moduletest::StoredCore& k) {
                     k.KeepsBattles(battles);
                     k.KeepsTeams(teams);
                     k.KeepsItems(bag);
                   });
    role = core->StoredRole("a");
    ASSERT_NE(role, nullptr);
    c = tools::GameConnection{3, "a", kRole};
  }
  // What was sent of the contest's own messages and the moves.
  V Contest() const {
    V out;
    for (const std::string& s : moduletest::SentNames(core->sent))
      if (s.rfind("SCannibal", 0) == 0 || s.rfind("SEnterMap", 0) == 0) out.push_back(s);
    return out;
  }
  V Names(const Net::Message& request) {
    Ask(request);
    return Contest();
  }
  V Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *role);
    return Contest();
  }
  V After(double seconds) {
    now += seconds;
    core->sent.clear();
    core->Ticked(c, *role);
    return Contest();
  }
  V Loaded(std::int32_t map) {
    core->sent.clear();
    core->MapEntered(c, *role, map);
    return Contest();
  }
  template <class Reply>
  std::int32_t Result(const Net::Message& request) {
    const auto* reply = moduletest::Find<Reply>(Ask(request));
    return reply == nullptr ? -1 : reply->result;
  }
  static CCannibalPickUpSpot Box(std::int32_t spot) {
    CCannibalPickUpSpot m;
    m.spotCfgId = spot;
    return m;
  }
  static CCannibalFight Fight(std::int64_t team) {
    CCannibalFight m;
    m.targetTeamId = team;
    return m;
  }
  // Into the preparation, then on to the contest map at its end, whose state is heard.
  void ToTheContest() {
    Install(R"("open": true)");
    Login();
    ASSERT_EQ(Names(CCannibalEnterPrepare{}),
              (V{"SCannibalPrepareLeftTime", "SCannibalEnterPrepare", "SEnterMap 38"}));
    After(185);
    ASSERT_EQ(Loaded(39), (V{"SCannibal"}));
  }

  fs::path world;
  tools::GameRole* role = nullptr;
  moduletest::RecordingBattles battles;
  PairingTeams teams;
  moduletest::GivingBag bag;
};

}  // namespace

TEST_F(CannibalModuleTest, ARoleWhoseContestIsNotHeldHearsNotTodayAndIsRefused) {
  Install("");
  EXPECT_EQ(Login(), (V{"SCannibalStatus"}));
  const auto* status = moduletest::Find<SCannibalStatus>(core->sent);
  EXPECT_FALSE(status->isOpened);
  EXPECT_TRUE(status->isFinished);
  EXPECT_TRUE(After(1000).empty());
  EXPECT_EQ(Result<SCannibalEnterPrepare>(CCannibalEnterPrepare{}),
            SCannibalEnterPrepare::NotPrepare);
  EXPECT_EQ(Result<SCannibalLeavePrepare>(CCannibalLeavePrepare{}),
            SCannibalLeavePrepare::NotPrepare);
  EXPECT_EQ(Result<SCannibalPickUpSpot>(Box(3901)), SCannibalPickUpSpot::TimeIsUp);
  EXPECT_EQ(Result<SCannibalFight>(Fight(kRival)), SCannibalFight::TimeIsUp);
  EXPECT_EQ(Result<SCannibalLeaveContest>(CCannibalLeaveContest{}),
            SCannibalLeaveContest::TimeIsUp);
  EXPECT_TRUE(battles.started.empty());
}

TEST_F(CannibalModuleTest, APreparationRunsItsSecondsFromTheEntryAndOpensTheContest) {
  const struct {
    std::string section;
    std::int32_t prepare, contest;
  } cases[] = {{R"("open": true)", 185, 300},
               {R"("open": true, "prepareSeconds": 63, "contestSeconds": 90)", 63, 90}};
  for (const auto& k : cases) {
    Install(k.section);
    EXPECT_EQ(Login(), (V{"SCannibalStatus", "SCannibalPrepareLeftTime"})) << k.section;
    const auto* status = moduletest::Find<SCannibalStatus>(core->sent);
    EXPECT_TRUE(status->isOpened && status->isPrepare && !status->isFinished);
    EXPECT_EQ(moduletest::Find<SCannibalPrepareLeftTime>(core->sent)->leftTime, k.prepare);
    // A while after the login the entry still has the whole preparation ahead.
    After(20);
    EXPECT_EQ(Names(CCannibalEnterPrepare{}),
              (V{"SCannibalPrepareLeftTime", "SCannibalEnterPrepare", "SEnterMap 38"}));
    EXPECT_EQ(moduletest::Find<SCannibalPrepareLeftTime>(core->sent)->leftTime, k.prepare);
    EXPECT_EQ(moduletest::Find<SCannibalEnterPrepare>(core->sent)->result,
              SCannibalEnterPrepare::Success);
    EXPECT_TRUE(After(k.prepare - 1).empty()) << k.section;
    EXPECT_EQ(After(1), (V{"SCannibalContestOpen", "SEnterMap 39"})) << k.section;
    EXPECT_EQ(teams.members, (std::vector<std::int64_t>{kRole, 90002}));

    // The contest map's state comes once it has loaded, after the map's own spots.
    EXPECT_TRUE(Loaded(1).empty());
    ASSERT_EQ(Loaded(39), (V{"SCannibal"}));
    const auto* state = moduletest::Find<SCannibal>(core->sent);
    EXPECT_EQ(state->leftTime, k.contest);
    EXPECT_EQ(state->setSpotCfgId, (std::set<std::int32_t>{3901, 3902}));
    ASSERT_EQ(state->setCannibalTeamInfo.size(), 2u);
    EXPECT_EQ(state->setCannibalTeamInfo[0].teamId, 7);
    EXPECT_EQ(state->setCannibalTeamInfo[0].leaderName, "甲");
    EXPECT_EQ(state->setCannibalTeamInfo[0].memberNum, 2);
    EXPECT_EQ(state->setCannibalTeamInfo[1].teamId, kRival);
    EXPECT_EQ(state->setCannibalTeamInfo[1].mapItemScore, (Items{{30862, 1}}));

    // Its time over, the contest ends in the place its score gives.
    EXPECT_TRUE(After(k.contest - 1).empty()) << k.section;
    EXPECT_EQ(After(1), (V{"SCannibalContestClose", "SCannibalResult", "SEnterMap 1"}));
    EXPECT_EQ(moduletest::Find<SCannibalResult>(core->sent)->rank, 2);
    modules.clear();
    core.reset();
    teams = PairingTeams{};
  }
}

TEST_F(CannibalModuleTest, ABoxIsTakenOnceAndAWonFightTakesTheRivalsItemsAndEndsTheContest) {
  ToTheContest();
  EXPECT_EQ(Names(Box(3901)), (V{"SCannibalPickUpSpot", "SCannibalRemoveSpot"}));
  const auto* picked = moduletest::Find<SCannibalPickUpSpot>(core->sent);
  EXPECT_EQ(picked->result, SCannibalPickUpSpot::Success);
  EXPECT_EQ(picked->teamId, 7);
  ASSERT_EQ(picked->dropInfo.mapDropInfo.count(1), 1u);
  const auto& items = picked->dropInfo.mapDropInfo.at(1).setDropDetailInfo;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].id, 30861);
  EXPECT_EQ(items[0].num, 2);
  EXPECT_EQ(bag.held[30861], 2);
  EXPECT_EQ(Result<SCannibalPickUpSpot>(Box(3901)), SCannibalPickUpSpot::NotExist);
  EXPECT_EQ(Result<SCannibalPickUpSpot>(Box(104)), SCannibalPickUpSpot::NotExist);

  EXPECT_EQ(Result<SCannibalFight>(Fight(55)), SCannibalFight::NotExist);
  EXPECT_TRUE(battles.started.empty());
  EXPECT_EQ(Names(Fight(kRival)), (V{"SCannibalFight", "SCannibalEnterBattleTeams"}));
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{1903}));
  // During the fight: no second fight, no box, no leaving, and the time waits for it.
  EXPECT_EQ(Result<SCannibalFight>(Fight(kRival)), SCannibalFight::SelfInBattle);
  EXPECT_EQ(Result<SCannibalPickUpSpot>(Box(3902)), SCannibalPickUpSpot::InBattle);
  EXPECT_EQ(Result<SCannibalLeaveContest>(CCannibalLeaveContest{}),
            SCannibalLeaveContest::InBattle);
  EXPECT_TRUE(After(400).empty());

  core->sent.clear();
  core->BattleWon(c, *role, 1903, {});
  EXPECT_EQ(Contest(),
            (V{"SCannibalFightResult", "SCannibalLeaveBattleTeam", "SCannibalLeaveBattleTeam",
               "SCannibalContestClose", "SCannibalResult", "SEnterMap 1"}));
  const auto* fought = moduletest::Find<SCannibalFightResult>(core->sent);
  EXPECT_EQ(fought->teamIdWin, 7);
  EXPECT_EQ(fought->teamIdLose, kRival);
  EXPECT_EQ(fought->mapItemScore, (Items{{30862, 1}}));
  const auto* result = moduletest::Find<SCannibalResult>(core->sent);
  EXPECT_EQ(result->rank, 1);
  EXPECT_EQ(result->score, 50);
  EXPECT_EQ(result->mapItemScore, (Items{{30861, 2}, {30862, 1}}));
  EXPECT_EQ(Result<SCannibalPickUpSpot>(Box(3902)), SCannibalPickUpSpot::TimeIsUp);
}

TEST_F(CannibalModuleTest, ALostFightGivesTheRoleTeamsItemsToTheRival) {
  ToTheContest();
  ASSERT_EQ(Result<SCannibalPickUpSpot>(Box(3902)), SCannibalPickUpSpot::Success);
  ASSERT_EQ(Result<SCannibalFight>(Fight(kRival)), SCannibalFight::Success);
  core->sent.clear();
  core->BattleLost(c, *role, 1903);
  const auto* fought = moduletest::Find<SCannibalFightResult>(core->sent);
  ASSERT_NE(fought, nullptr);
  EXPECT_EQ(fought->teamIdWin, kRival);
  EXPECT_EQ(fought->mapItemScore, (Items{{30862, 1}}));
  const auto* result = moduletest::Find<SCannibalResult>(core->sent);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->rank, 2);
  EXPECT_EQ(result->score, 0);
  EXPECT_TRUE(result->mapItemScore.empty());
}

TEST_F(CannibalModuleTest, ANewLoginGoesOnWithTheSameContestAndNoBoxIsHadTwice) {
  ToTheContest();
  ASSERT_EQ(Result<SCannibalPickUpSpot>(Box(3901)), SCannibalPickUpSpot::Success);
  ASSERT_EQ(bag.held[30861], 2);
  // The connection is lost and the role logs in again: the contest runs on, the role stays on
  // its map and hears its state once it has loaded, without the box it took.
  now += 10;
  ASSERT_EQ(Login(), (V{"SCannibalStatus"}));
  const auto* status = moduletest::Find<SCannibalStatus>(core->sent);
  EXPECT_TRUE(status->isOpened && !status->isPrepare && !status->isFinished);
  EXPECT_EQ(moduletest::Find<role::msg::SRolePosInfo>(core->sent)->mapCfgId, 39);
  ASSERT_EQ(Loaded(39), (V{"SCannibal"}));
  EXPECT_EQ(moduletest::Find<SCannibal>(core->sent)->setSpotCfgId, (std::set<std::int32_t>{3902}));
  EXPECT_EQ(moduletest::Find<SCannibal>(core->sent)->leftTime, 290);
  EXPECT_EQ(Result<SCannibalPickUpSpot>(Box(3901)), SCannibalPickUpSpot::NotExist);
  EXPECT_EQ(bag.held[30861], 2);
  // Its end takes the role back; a login after it hears the contest finished, no new one.
  EXPECT_EQ(After(290), (V{"SCannibalContestClose", "SCannibalResult", "SEnterMap 1"}));
  EXPECT_EQ(Login(), (V{"SCannibalStatus"}));
  EXPECT_TRUE(moduletest::Find<SCannibalStatus>(core->sent)->isFinished);
  EXPECT_EQ(Result<SCannibalEnterPrepare>(CCannibalEnterPrepare{}),
            SCannibalEnterPrepare::NotPrepare);
  EXPECT_TRUE(After(400).empty());
}

// A box's items and the box stored as taken are one write; a server started again the same day
// begins the contest anew with only the boxes not taken, so no box pays twice.
TEST_F(CannibalModuleTest, ABoxIsPaidInOneWriteAndOnceAcrossARestart) {
  ToTheContest();
  bag.store = core.get();
  const auto show = [this] {
    return "items " + std::to_string(bag.held[30861]) + ", taken " +
           WrittenRole("a").at("cannibal").at("boxesTaken").dump();
  };
  EXPECT_EQ(Writes(show, [&] { Names(Box(3901)); }), V{"items 2, taken [3901]"});
  // The boxes of the contest a restarted server begins, once on the contest map.
  const auto boxesAfterARestart = [this] {
    Restart();
    Login();
    Names(CCannibalEnterPrepare{});
    After(185);
    Loaded(39);
    const auto* state = moduletest::Find<SCannibal>(core->sent);
    return state == nullptr ? std::set<std::int32_t>{} : state->setSpotCfgId;
  };
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(boxesAfterARestart(), (std::set<std::int32_t>{3902}));
    EXPECT_EQ(Result<SCannibalPickUpSpot>(Box(3901)), SCannibalPickUpSpot::NotExist);
    EXPECT_EQ(bag.held[30861], 2);
  }
  // The next day's contest has every box again.
  now += 86400;
  EXPECT_EQ(boxesAfterARestart(), (std::set<std::int32_t>{3901, 3902}));
}

TEST_F(CannibalModuleTest, AContestLeftByALostConnectionGoesOnFromTheNextLoginToItsEnd) {
  // The connection is lost on the prepare map, and again on the contest map: each login finds
  // the role where its contest stands, and the contest's end takes it back to the town.
  Install(R"("open": true)");
  Login();
  ASSERT_EQ(Names(CCannibalEnterPrepare{}),
            (V{"SCannibalPrepareLeftTime", "SCannibalEnterPrepare", "SEnterMap 38"}));
  now += 185;
  // Back while the preparation's time is up: the next round takes the role on to the contest.
  ASSERT_EQ(Login(), (V{"SCannibalStatus", "SCannibalPrepareLeftTime"}));
  EXPECT_EQ(moduletest::Find<SCannibalPrepareLeftTime>(core->sent)->leftTime, 0);
  EXPECT_EQ(moduletest::Find<role::msg::SRolePosInfo>(core->sent)->mapCfgId, 38);
  EXPECT_EQ(After(0), (V{"SCannibalContestOpen", "SEnterMap 39"}));
  // Away again for the whole contest, which the next round closes.
  now += 300;
  EXPECT_EQ(Login(), (V{"SCannibalStatus"}));
  EXPECT_EQ(After(0), (V{"SCannibalContestClose", "SCannibalResult", "SEnterMap 1"}));
  EXPECT_EQ(Login(), (V{"SCannibalStatus"}));
  EXPECT_TRUE(moduletest::Find<SCannibalStatus>(core->sent)->isFinished);
}

TEST_F(CannibalModuleTest, LeavingAndEnteringAreRefusedWhereTheyDoNotApply) {
  // A member of another's team: its leader enters for it.
  Install(R"("open": true)");
  teams.teamId = 9;
  teams.members = {90002, kRole};
  Login();
  EXPECT_EQ(Result<SCannibalEnterPrepare>(CCannibalEnterPrepare{}),
            SCannibalEnterPrepare::TeamMember);
  EXPECT_EQ(Result<SCannibalLeavePrepare>(CCannibalLeavePrepare{}),
            SCannibalLeavePrepare::AlreadyOut);
  // The contest opens and closes without a role that never entered.
  EXPECT_EQ(After(185), (V{"SCannibalContestOpen"}));
  EXPECT_TRUE(Loaded(39).empty());
  EXPECT_EQ(Result<SCannibalPickUpSpot>(Box(3901)), SCannibalPickUpSpot::AlreadyOut);
  EXPECT_EQ(Result<SCannibalLeaveContest>(CCannibalLeaveContest{}),
            SCannibalLeaveContest::AlreadyOut);
  EXPECT_EQ(After(300), (V{"SCannibalContestClose"}));
  modules.clear();
  core.reset();
  teams = PairingTeams{};

  // Out of the preparation and out of the contest on request, back where the role stood.
  Install(R"("open": true)");
  Login();
  Ask(CCannibalEnterPrepare{});
  EXPECT_EQ(Names(CCannibalLeavePrepare{}), (V{"SCannibalLeavePrepare", "SEnterMap 1"}));
  EXPECT_EQ(moduletest::Find<SCannibalLeavePrepare>(core->sent)->result,
            SCannibalLeavePrepare::Success);
  modules.clear();
  core.reset();
  ToTheContest();
  EXPECT_EQ(Names(CCannibalLeaveContest{}),
            (V{"SCannibalTeamLeaveContest", "SCannibalLeaveContest", "SEnterMap 1"}));
  EXPECT_EQ(moduletest::Find<SCannibalLeaveContest>(core->sent)->result,
            SCannibalLeaveContest::Success);
  EXPECT_EQ(After(300), (V{"SCannibalContestClose"}));
}

}  // namespace cannibal_module_test
