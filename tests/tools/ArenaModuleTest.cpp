// The local game server's arena module: the arena's state told at the login, entering and
// leaving the arena map, a match that starts the arena battle and the win it reports (points,
// a bounded record, the timed tasks reached and taken once), the closed arena; and the ladder:
// its own state, five opponents above the role, a challenge of an offered rank with the battle
// and the win that changes places, refusals without challenges or for a rank not offered, one
// reward per band, and the challenges left told at the login.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "net/BloodyMsg.h"
#include "net/LadderMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeArenaModule();
}  // namespace tools

namespace arena_module_test {

namespace {

namespace fs = std::filesystem;
using namespace bloody::msg;
using namespace ladder::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;

class ArenaModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("arena_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 2, "bornZ": 3},
      {"id": 20, "type": 16, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "FunctionCfg.json", R"([{"function": 16}, {"function": 36}])");
    WriteFile(tables / "Consts.json", R"({"BLOODY_CFG_ID": 1})");
    WriteFile(tables / "BloodyCfg.json",
              R"([{"id": 1, "mapCfgId": 20, "matchDuration": 5, "recordNum": 10}])");
    WriteFile(tables / "ActivityCfg.json", "[]");
    WriteFile(tables / "LadderReward.json", R"([
      {"id": 1, "range": {"up": 1, "down": 1}, "reward": 0},
      {"id": 2, "range": {"up": 2, "down": 10}, "reward": 0},
      {"id": 3, "range": {"up": 11, "down": 200}, "reward": 0}])");
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeArenaModule},
                   [this](moduletest::StoredCore& k) { k.KeepsBattles(battles); });
  }
  // What a request sends, by class name; an SEnterMap as "SEnterMap map".
  V Names(const Net::Message& request) {
    V out;
    for (const auto& m : Ask(request)) {
      if (const auto* moved = dynamic_cast<const role::msg::SEnterMap*>(m.get()))
        out.push_back("SEnterMap " + std::to_string(moved->mapCfgId));
      else
        out.push_back(m->className());
    }
    return out;
  }
  template <class M>
  const M* Find() const {
    for (const auto& m : core->sent)
      if (const auto* found = dynamic_cast<const M*>(m.get())) return found;
    return nullptr;
  }
  void Win(std::int32_t battle) {
    core->sent.clear();
    core->BattleWon(c, *core->role, battle, {});
  }

  moduletest::RecordingBattles battles;
};

TEST_F(ArenaModuleTest, TheArenaIsToldAtTheLoginAndItsMapEnteredAndLeft) {
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  ASSERT_NE(Find<SBloody>(), nullptr);
  EXPECT_TRUE(Find<SBloody>()->isOpen);
  ASSERT_NE(Find<SBloodyInfo>(), nullptr);
  EXPECT_EQ(Find<SBloodyInfo>()->currank, 14);
  EXPECT_EQ(Names(CEnterBloody{}), (V{"bloody::msg::SEnterBloody", "SEnterMap 20"}));
  EXPECT_EQ(Names(CEnterBloody{}), (V{"bloody::msg::SEnterBloody"})) << "already there";
  EXPECT_EQ(Names(CLeaveBloody{}), (V{"bloody::msg::SLeaveBloody", "SEnterMap 1"}));
}

// The move onto a service map and the place kept to go back to are one write, as are the move
// back and the place forgotten: no file holds the role on the arena's map with nowhere to leave
// to.
TEST_F(ArenaModuleTest, TheMapsEntryAndItsWayBackAreOneWrite) {
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    return "map " + std::to_string(role.value("mapCfgId", 0)) + ", back to " +
           std::to_string(role.at("arenaReturn").value("mapCfgId", 0));
  };
  EXPECT_EQ(Writes(show, [&] { Names(CEnterBloody{}); }), V{"map 20, back to 1"});
  EXPECT_EQ(Writes(show, [&] { Names(CLeaveBloody{}); }), V{"map 1, back to 0"});
}

TEST_F(ArenaModuleTest, AMatchStartsTheArenaBattleAndItsWinIsReported) {
  EXPECT_EQ(Names(CBloodyAutoMatch{}),
            (V{"bloody::msg::SBloodyAutoMatch", "bloody::msg::SBloodyMatchSucceed"}));
  EXPECT_EQ(Find<SBloodyAutoMatch>()->result, SBloodyAutoMatch::Success);
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{1501}));
  Win(1501);
  ASSERT_NE(Find<SBloodyPointChanged>(), nullptr);
  EXPECT_EQ(Find<SBloodyPointChanged>()->point, 120);
  ASSERT_NE(Find<SAddBloodyRecord>(), nullptr);
  EXPECT_TRUE(Find<SAddBloodyRecord>()->bloodyRecordInfo.won);
  EXPECT_EQ(Find<SBloodyLeftRewardTimes>()->leftRewardTimes, 4);
  // The tasks: the day's battle and win reached, the tier not; each taken once.
  Ask(CCheckBloodyXianshiTask{});
  const auto* tasks = Find<SCheckBloodyXianshiTask>();
  ASSERT_NE(tasks, nullptr);
  ASSERT_EQ(tasks->XianshiTaskList.size(), 3u);
  EXPECT_TRUE(tasks->XianshiTaskList[1].isachieve);
  EXPECT_FALSE(tasks->XianshiTaskList[2].isachieve);
  struct Case {
    int id, result;
  };
  for (const Case& t : std::vector<Case>{{2, SGetBloodyReward::Success},
                                         {2, SGetBloodyReward::Defeate},
                                         {3, SGetBloodyReward::Defeate}}) {
    CGetBloodyReward take;
    take.id = t.id;
    Ask(take);
    EXPECT_EQ(Find<SGetBloodyReward>()->result, t.result) << t.id;
  }
  // Twelve wins keep ten records.
  for (int i = 0; i < 11; ++i) Win(1501);
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  EXPECT_EQ(Find<SBloody>()->listRecord.size(), 10u);
}

TEST_F(ArenaModuleTest, TheLadderOffersFiveAboveAndAChallengeChangesPlaces) {
  Ask(CLadderMy{});
  ASSERT_NE(Find<SLadderMy>(), nullptr);
  EXPECT_EQ(Find<SLadderMy>()->rank, 120);
  EXPECT_EQ(Find<SLadderMy>()->times, 5);
  Ask(CSearchOpponents{});
  const auto* found = Find<SSearchOpponents>();
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->opponents.size(), 5u);
  EXPECT_FALSE(found->opponents[1].isPlayer);
  const std::int32_t target = found->opponents[0].rank;
  EXPECT_LT(target, 120);
  CBeginLadderBattle wrong;
  wrong.ladderRank = 121;
  Ask(wrong);
  EXPECT_EQ(Find<SBeginLadderBattle>()->result, LadderResult::OpponentInBattle);
  CBeginLadderBattle begin;
  begin.ladderRank = target;
  EXPECT_EQ(Names(begin),
            (V{"ladder::msg::SBeginLadderBattle", "ladder::msg::SLadderTimesChange"}));
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{1502}));
  Win(1502);
  ASSERT_NE(Find<SEndLadderBattle>(), nullptr);
  Ask(CLadderMy{});
  EXPECT_EQ(Find<SLadderMy>()->rank, target);
  EXPECT_EQ(Find<SLadderMy>()->times, 4);
  ASSERT_EQ(Find<SLadderMy>()->records.size(), 1u);
  EXPECT_TRUE(Find<SLadderMy>()->records[0].isWin);
  Ask(CLadderRewardList{});
  EXPECT_EQ(Find<SLadderRewardList>()->dropList.size(), 3u);
}

// The calendar reads the challenges left before the ladder's panel asks: the login tells them,
// as many as a new role has and one less after a challenge.
TEST_F(ArenaModuleTest, TheLoginTellsTheLaddersChallengesLeft) {
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  ASSERT_NE(Find<SLadderTimesChange>(), nullptr);
  EXPECT_EQ(Find<SLadderTimesChange>()->times, 5);
  Ask(CSearchOpponents{});
  CBeginLadderBattle begin;
  begin.ladderRank = Find<SSearchOpponents>()->opponents[0].rank;
  Ask(begin);
  ASSERT_EQ(Find<SBeginLadderBattle>()->result, LadderResult::Success);
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  ASSERT_NE(Find<SLadderTimesChange>(), nullptr);
  EXPECT_EQ(Find<SLadderTimesChange>()->times, 4);
}

TEST_F(ArenaModuleTest, WithoutChallengesTheLadderRefuses) {
  Ask(CSearchOpponents{});
  const std::int32_t target = Find<SSearchOpponents>()->opponents[0].rank;
  CBeginLadderBattle begin;
  begin.ladderRank = target;
  for (int i = 0; i < 5; ++i) Ask(begin);
  Ask(begin);
  EXPECT_EQ(Find<SBeginLadderBattle>()->result, LadderResult::NoTimes);
  EXPECT_EQ(battles.started.size(), 5u);
}

}  // namespace

}  // namespace arena_module_test
