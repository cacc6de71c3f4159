// The team panel's automatic matching on the fake speech engine and gesture injector: the scope
// value of every level entry and the length of every level list, the scope list by the open
// functions and the map, the level list and the request it sends, the refusals (level, closed
// function, full team, the server's no), the stage moving to matching only when the server
// accepts, the matching sound held once per show, and both ways out of a matching.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/social/team/TeamRecruitTestEnv.h"

namespace team_panel_match_test {

namespace {

using namespace teamrecruittest;
using Scope = P::AutoJoinType;

// The server's code of every level entry of every scope: position k of a row is entry k.
TEST(TeamPanelScopes, EveryLevelEntryMapsToItsServerScope) {
  struct Row {
    Scope scope;
    std::vector<int> values;
  };
  const Row rows[] = {
      {Scope::SetUpMenPai, {0, 1, 2, 3, 4, 24, 31, 34, 40, 46, 52}},
      {Scope::WolfCave, {5, 6, 7, 8, 9, 25, 30, 33, 39, 45, 51}},
      {Scope::KingHouse, {12, 13, 14, 15, 16, 26, 35, 41, 47, 53}},
      {Scope::ShaMoLvZhou, {18, 19, 20, 32, 36, 42, 48, 54}},
      {Scope::JingZhongHuanJing, {21, 22, 23, 37, 43, 49, 55}},
      {Scope::FuQiFuBen, {27, 28, 29, 38, 44, 50}},
  };
  for (const Row& r : rows) {
    const int n = static_cast<int>(r.values.size());
    for (int k = 0; k < n; ++k)
      EXPECT_EQ(P::ScopeValue(r.scope, k), r.values[static_cast<std::size_t>(k)])
          << static_cast<int>(r.scope) << " k=" << k;
    EXPECT_EQ(P::ScopeValue(r.scope, n), -1) << "beyond the row of " << static_cast<int>(r.scope);
    EXPECT_EQ(P::ScopeValue(r.scope, -1), -1);
  }
  EXPECT_EQ(P::ScopeValue(Scope::BambooGrove, 0), 10);
  EXPECT_EQ(P::ScopeValue(Scope::Contest, 0), 11);
  EXPECT_EQ(P::ScopeValue(Scope::ShiRenGu, 0), 17);
}

TEST(TeamPanelScopes, LevelListLengthByActivityType) {
  const std::pair<int, int> cases[] = {{9, 11}, {10, 11}, {12, 10}, {23, 8},
                                       {24, 7}, {26, 6},  {11, 6},  {0, 6}};
  for (auto [type, count] : cases) EXPECT_EQ(P::LevelCount(type), count) << type;
}

class TeamPanelMatchTest : public TeamRecruitTest {
 protected:
  // The not-in-team menu's AutoJoin entry: the scope list for joining.
  void OpenJoinScopes() {
    Show();
    Steps(1);
    Said();
    DoubleTap();
    ASSERT_EQ(StageNow(), Stage::AutoJoinSelectScope);
  }
  // The WolfCave level list for joining (second scope with every function open).
  void OpenWolfCaveLevels() {
    OpenJoinScopes();
    Heard();
    Steps(1);
    DoubleTap();
    ASSERT_EQ(StageNow(), Stage::AutoJoinType);
    Heard();
  }
};

TEST_F(TeamPanelMatchTest, ScopeListByOpenFunctionsAndMap) {
  struct Case {
    const char* name;
    std::set<int> closed;
    int map;
    std::vector<Scope> scopes;
  };
  const Case cases[] = {
      {"everything open",
       {},
       kMap,
       {Scope::SetUpMenPai, Scope::WolfCave, Scope::ShaMoLvZhou, Scope::JingZhongHuanJing,
        Scope::FuQiFuBen, Scope::BambooGrove, Scope::Contest, Scope::KingHouse, Scope::ShiRenGu}},
      {"no gating function open",
       {13, 19, 20, 21, 22, 47},
       kMap,
       {Scope::ShaMoLvZhou, Scope::JingZhongHuanJing, Scope::FuQiFuBen}},
      {"cannibal preparation map", {}, kCannibalMap, {Scope::ShiRenGu}},
      {"cannibal preparation map, contest closed", {47}, kCannibalMap, {}},
  };
  for (const Case& c : cases) {
    (*guide)->closed = c.closed;
    (*world)->map = c.map;
    OpenJoinScopes();
    EXPECT_EQ(Panel()->Scopes(), c.scopes) << c.name;
    Heard();
  }
}

TEST_F(TeamPanelMatchTest, ScopeTipsAndAnEmptyScopeList) {
  OpenJoinScopes();
  // Entered: the heading, then the first scope's spoken name (activity type 10).
  EXPECT_EQ(Heard(), Lines{S(Id(2424) + "a10")});
  Steps(1);
  EXPECT_EQ(Heard(), Lines{S("a9")});

  (*guide)->closed = {47};
  (*world)->map = kCannibalMap;
  OpenJoinScopes();
  EXPECT_EQ(Heard(), Lines{S(Id(2424) + Id(3221))});
  DoubleTap();
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(StageNow(), Stage::AutoJoinSelectScope);
}

TEST_F(TeamPanelMatchTest, LevelListsOfTheChapterScopes) {
  struct Case {
    int position;  // in the scope list with everything open
    int activityType;
    int count;
  };
  const Case cases[] = {{0, 10, 11}, {1, 9, 11}, {2, 23, 8}, {3, 24, 7}, {4, 26, 6}, {7, 12, 10}};
  const int levelTexts[] = {527, 528, 529, 541, 542, 544, 545, 546, 547, 548, 549};
  for (const Case& c : cases) {
    OpenJoinScopes();
    Heard();
    Steps(c.position);
    Said();
    DoubleTap();
    ASSERT_EQ(StageNow(), Stage::AutoJoinType) << c.activityType;
    Lines expected;
    const std::string prefix = "a" + std::to_string(c.activityType) + ",";
    for (int k = 0; k < c.count; ++k) expected.push_back(prefix + Id(levelTexts[k]));
    EXPECT_EQ(Panel()->LevelEntries(), expected) << c.activityType;
    // The first entry is spoken without a heading.
    EXPECT_EQ(Heard(), Lines{S(expected[0])});
  }
}

TEST_F(TeamPanelMatchTest, ALevelEntrySendsItsScopeAndTheStageWaitsForTheServer) {
  (*role)->level = 60;
  OpenWolfCaveLevels();
  Steps(5);
  Heard();
  DoubleTap();
  auto sent = Sent<msg::CAutoMatchTeam>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->scope, 25);
  EXPECT_FALSE(sent->isLeader);
  // Nothing has started until the server accepts.
  EXPECT_EQ(StageNow(), Stage::AutoJoinType);
  EXPECT_EQ(Panel()->MatchingSound(), nullptr);

  MatchAnswer(0, 25);
  EXPECT_EQ(StageNow(), Stage::AutoJoin);
  EXPECT_EQ(Heard(), Lines{S(Id(3634))});
  EXPECT_EQ(sounds.Played(), std::vector<int>{kMatchingSound});
}

TEST_F(TeamPanelMatchTest, ScopesWithoutLevelsStartAtOnce) {
  const std::pair<int, int> cases[] = {{5, 10}, {6, 11}, {8, 17}};
  for (auto [position, scope] : cases) {
    OpenJoinScopes();
    Heard();
    Steps(position);
    DoubleTap();
    auto sent = Sent<msg::CAutoMatchTeam>();
    ASSERT_TRUE(sent) << scope;
    EXPECT_EQ(sent->scope, scope);
    EXPECT_EQ(StageNow(), Stage::AutoJoinSelectScope);
  }
}

TEST_F(TeamPanelMatchTest, RefusalsSendNothingAndKeepTheList) {
  // Entry k needs level 10 * (k + 1): at level 50 the sixth WolfCave entry needs 60.
  OpenWolfCaveLevels();
  Steps(5);
  Heard();
  DoubleTap();
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Heard(), Lines{S(Id(3654, N(60)))});
  EXPECT_EQ(StageNow(), Stage::AutoJoinType);

  // A chapter scope whose own function is closed (50 for ShaMoLvZhou).
  (*guide)->closed = {50};
  OpenJoinScopes();
  Heard();
  Steps(2);
  DoubleTap();
  Heard();
  DoubleTap();
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Heard(), Lines{S(Id(3221))});
  EXPECT_EQ(StageNow(), Stage::AutoJoinType);
}

TEST_F(TeamPanelMatchTest, ARefusalByTheServerLeavesTheStageAsItWas) {
  OpenWolfCaveLevels();
  DoubleTap();
  ASSERT_TRUE(Sent<msg::CAutoMatchTeam>());
  MatchAnswer(2);  // in the faction fight: the manager says so
  EXPECT_EQ(Heard(), Lines{S(Id(7101))});
  EXPECT_EQ(StageNow(), Stage::AutoJoinType);
  EXPECT_EQ(Panel()->MatchingSound(), nullptr);
  // The player may choose again at once.
  DoubleTap();
  EXPECT_TRUE(Sent<msg::CAutoMatchTeam>());
}

TEST_F(TeamPanelMatchTest, ARequestTheManagerRefusesIsSaidAndTheListStays) {
  OpenJoinScopes();
  Heard();
  // The player joined a team meanwhile (the manager refuses to match him for another).
  msg::STeam team;
  team.teamInfo.teamId = 7;
  team.teamInfo.leaderRoleId = 201;
  team.teamInfo.listMember = {Role(201), Role(kMe)};
  team.handle();
  Heard();
  Steps(5);
  Said();
  DoubleTap();  // BambooGrove
  EXPECT_TRUE(NothingSent());
  EXPECT_THAT(testsupport::TakeErrors(*log),
              testing::Contains("[TeamMgr.AutoMatchTeam]Already in a team."));
  EXPECT_EQ(Heard(), Lines{S(Id(3703))});
  EXPECT_EQ(StageNow(), Stage::AutoJoinSelectScope);
  // Then the list's tip again.
  EXPECT_EQ(Heard(), Lines{S("a11")});
}

TEST_F(TeamPanelMatchTest, AChapterRowWithoutTheEntryLeavesTheLevelToTheServer) {
  cfg::ChapterCfg wolf;
  wolf.id = kWolfCave;  // no level entries at all
  cfg::ChapterCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChapterCfg>{wolf}));
  OpenWolfCaveLevels();
  DoubleTap();
  auto sent = Sent<msg::CAutoMatchTeam>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->scope, 5);
  EXPECT_THAT(testsupport::TakeErrors(*log),
              testing::Contains("[TeamPanel.isCanAutoJoin] chapter 52 has no level entry 0"));
}

TEST_F(TeamPanelMatchTest, RecruitingAsLeaderAndWithAFullTeam) {
  LeadTeam(1);
  OpenRecruit();
  DoubleTap();  // the recruit menu's first entry: the scope list for recruiting
  ASSERT_EQ(StageNow(), Stage::AutoRecruitSelectScope);
  // Entered from the recruit menu: no heading of its own.
  EXPECT_EQ(Heard(), Lines{S("a10")});
  Steps(5);
  Heard();
  DoubleTap();  // BambooGrove
  auto sent = Sent<msg::CAutoMatchTeam>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->scope, 10);
  EXPECT_TRUE(sent->isLeader);
  MatchAnswer(0, 10, true);
  EXPECT_EQ(StageNow(), Stage::AutoRecruit);
  EXPECT_EQ(Heard(), Lines{S(Id(3635))});
}

TEST_F(TeamPanelMatchTest, AFullTeamCannotRecruit) {
  LeadTeam(1);
  OpenRecruit();
  DoubleTap();
  Heard();
  Steps(5);
  Heard();
  // The team fills while the list is open.
  msg::SJoinTeamForOld join;
  for (int i = 0; i < kMaxMember - 2; ++i) {
    join.roleId = 300 + i;
    join.teamMemberInfo = Role(300 + i);
    join.handle();
  }
  Heard();
  ASSERT_EQ(StageNow(), Stage::AutoRecruitSelectScope);
  DoubleTap();  // BambooGrove
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Heard(), Lines{S(Id(2483))});
  EXPECT_EQ(StageNow(), Stage::AutoRecruitSelectScope);
}

TEST_F(TeamPanelMatchTest, UpSwipeEndsTheMatchingWithANoticeThenCancels) {
  OpenWolfCaveLevels();
  DoubleTap();
  ASSERT_TRUE(Sent<msg::CAutoMatchTeam>());
  MatchAnswer(0);
  Heard();
  const void* sound = Panel()->MatchingSound();
  ASSERT_NE(sound, nullptr);

  Swipe(D::Up);
  EXPECT_EQ(StageNow(), Stage::ExitMatching);
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Heard(), Lines{S(Id(2500))});
  // Once the notice has ended: the cancel, and the joining scope list.
  EXPECT_TRUE(Sent<msg::CCancelAutoMatchTeam>());
  EXPECT_EQ(StageNow(), Stage::AutoJoinSelectScope);
  msg::SCancelAutoMatchTeam cancelled;
  cancelled.handle();
  EXPECT_EQ(Panel()->Scopes().size(), 9u);
  EXPECT_EQ(Heard(), Lines{S("a10")});

  // A second matching of the same show plays the same sound again.
  Steps(5);
  Heard();
  DoubleTap();
  ASSERT_TRUE(Sent<msg::CAutoMatchTeam>());
  MatchAnswer(0);
  EXPECT_EQ(Panel()->MatchingSound(), sound);
  EXPECT_EQ(sounds.Played(), (std::vector<int>{kMatchingSound, kMatchingSound}));
}

TEST_F(TeamPanelMatchTest, DownSwipeCancelsAtOnceAndCloses) {
  OpenWolfCaveLevels();
  DoubleTap();
  ASSERT_TRUE(Sent<msg::CAutoMatchTeam>());
  MatchAnswer(0);
  Heard();
  Swipe(D::Down);
  Pump(2);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Sent<msg::CCancelAutoMatchTeam>());
  // The matching sound went with the matching.
  EXPECT_EQ(testsupport::RecordedSounds::Live(), 0);
}

TEST_F(TeamPanelMatchTest, TheServerEndingTheMatchingReturnsToTheScopeList) {
  OpenWolfCaveLevels();
  DoubleTap();
  ASSERT_TRUE(Sent<msg::CAutoMatchTeam>());
  MatchAnswer(0);
  Heard();
  msg::SCancelAutoMatchTeam cancelled;
  cancelled.handle();
  EXPECT_EQ(StageNow(), Stage::AutoJoinSelectScope);
  EXPECT_EQ(Heard(), Lines{S("a10")});
}

}  // namespace

}  // namespace team_panel_match_test
