// The local game server's couples module: applying once, the applied couples with the role's
// own first, the stage-8 bracket (fought, unfought, a bye) with the role among the bettors once
// it bet, the bets' answers (paid in silver through the purses' keeper), the standing bet told
// at the login, the venue refused where its map cannot be entered, and the couple's team formed
// through the teams' keeper as it goes to the venue, not as it applies. On a world with the venue
// and the team module: the venue's matches on the server's clock, one battle a stage, the next
// pairing said after a win, and the team taken back where it came from with a line that says
// why, the spouse out of the team, once the couple is out or champion (with the place's reward),
// once its battle cannot start, or at a new login.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/couples_tournament/SpouseFightMsg.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "features/social/team/TeamMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeCouplesModule();
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeTeamModule();
}  // namespace tools

namespace couples_module_test {

namespace {

using namespace spousefight::msg;

struct Infos : tools::GameRoleInfos {
  role::msg::RoleInfo InfoOf(const tools::GameRole&) const override {
    role::msg::RoleInfo info;
    info.combat = 700;
    return info;
  }
};

// The teams' keeper: records the teams asked for, and sends a mark of each one formed.
struct Teams : tools::GameTeams {
  bool FormTeam(tools::GameConnection&, const tools::GameRole& role, std::int64_t memberId,
                std::string* why) override {
    asked.push_back(std::to_string(role.roleId) + " with " + std::to_string(memberId));
    if (!forms) *why = "refused";
    return forms;
  }
  bool forms = true;
  std::vector<std::string> asked;
};

class CouplesModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("couples_module_test_");
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    purse.silver = 1500;
    core->KeepsPurses(purse);
    core->KeepsRoleInfos(infos);
    moduletest::WriteFile(root / "world" / "tables" / "SpouseFightCfg.json", "[]");
    module = tools::MakeCouplesModule();
    module->Install(*core);
    role = core->MakeRole("u", 10001);
    c.id = 1;
    c.roleId = 10001;
  }
  void TearDown() override {
    module.reset();
    core.reset();
    std::filesystem::remove_all(root);
  }
  template <class Reply>
  const Reply* Last() {
    return core->sent.empty() ? nullptr : dynamic_cast<const Reply*>(core->sent.back().get());
  }
  int Bet(int fight, std::int64_t leader) {
    CSpouseBet m;
    m.fight = fight;
    m.betleaderid = leader;
    core->sent.clear();
    core->Receive(c, m);
    const auto* reply = Last<SSpouseBet>();
    return reply ? reply->betresult : -1;
  }
  SCheckSpouseBattleRecord Bracket(int fight) {
    CCheckSpouseBattleRecord m;
    m.fight = fight;
    core->sent.clear();
    core->Receive(c, m);
    const auto* reply = Last<SCheckSpouseBattleRecord>();
    return reply ? *reply : SCheckSpouseBattleRecord{};
  }

  std::filesystem::path root;
  moduletest::SilverPurse purse;
  Infos infos;
  std::unique_ptr<moduletest::StoredCore> core;
  std::unique_ptr<tools::GameModule> module;
  tools::GameRole* role = nullptr;
  tools::GameConnection c;
};

TEST_F(CouplesModuleTest, GoingToTheVenueMakesTheCoupleOneTeamLedByTheRoleApplyingDoesNot) {
  struct Case {
    const char* name;
    bool keeper;
    bool forms;
    const char* logged;
  };
  const Case cases[] = {
      {"formed", true, true, "[CouplesModule.Go] connection 1: the couple is one team"},
      {"refused", true, false, "[CouplesModule.Go] connection 1: no team formed: refused"},
      {"no keeper", false, true,
       "[CouplesModule.Go] connection 1: no team formed: no module keeps the teams"},
  };
  Teams teams;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TearDown();
    SetUp();
    teams.forms = k.forms;
    teams.asked.clear();
    if (k.keeper) core->KeepsTeams(teams);
    // The application keeps no team: the role is free for the other features meanwhile.
    core->Receive(c, CApplySpouse{});
    EXPECT_TRUE(teams.asked.empty());
    ASSERT_NE(Last<SApplySpouse>(), nullptr);
    EXPECT_EQ(Last<SApplySpouse>()->result, SApplySpouse::Success);
    core->Receive(c, CGoToSpouse{});
    EXPECT_EQ(teams.asked,
              k.keeper ? std::vector<std::string>{"10001 with 90002"} : std::vector<std::string>{});
    EXPECT_TRUE(core->Logged(k.logged));
  }
}

TEST_F(CouplesModuleTest, ACoupleAppliesOnceAndLeadsTheList) {
  core->Receive(c, CCheckSpouseHasAppliedTeams{});
  ASSERT_NE(Last<SCheckSpouseHasAppliedTeams>(), nullptr);
  EXPECT_EQ(Last<SCheckSpouseHasAppliedTeams>()->listteaminfo.size(), 3u);
  core->Receive(c, CApplySpouse{});
  EXPECT_EQ(Last<SApplySpouse>()->result, SApplySpouse::Success);
  core->Receive(c, CApplySpouse{});
  EXPECT_EQ(Last<SApplySpouse>()->result, SApplySpouse::HasApplied);
  core->Receive(c, CCheckSpouseHasAppliedTeams{});
  const auto* list = Last<SCheckSpouseHasAppliedTeams>();
  ASSERT_EQ(list->listteaminfo.size(), 4u);
  EXPECT_EQ(list->listteaminfo.front().teamleader, 10001);
}

TEST_F(CouplesModuleTest, TheBracketOfEightAndItsBets) {
  SCheckSpouseBattleRecord r = Bracket(8);
  EXPECT_EQ(r.checkcounterresult, SCheckSpouseBattleRecord::Success);
  EXPECT_EQ(r.counterlist1.front().wintimes, 2);
  EXPECT_EQ(r.counterlist3.size(), 1u);
  EXPECT_EQ(Bracket(16).checkcounterresult, SCheckSpouseBattleRecord::Defeat);
  // A fought pairing, another stage: not open.
  EXPECT_EQ(Bet(8, 91001), SSpouseBet::BetTimeisWrong);
  EXPECT_EQ(Bet(4, 91003), SSpouseBet::BetTimeisWrong);
  EXPECT_EQ(Bet(8, 91003), SSpouseBet::Success);
  EXPECT_EQ(purse.silver, 500);
  EXPECT_EQ(Bet(8, 91007), SSpouseBet::HasBet);
  r = Bracket(8);
  EXPECT_EQ(r.betleaderid2sets82.at(91003).spousebetrole.count(10001), 1u);
  // Told at the next login.
  core->sent.clear();
  core->RoleLoggedIn(c, *role);
  ASSERT_NE(Last<SSpouseBetrole>(), nullptr);
  EXPECT_EQ(Last<SSpouseBetrole>()->betrole, 91003);
}

// A bet's stake and the bet kept are one write.
TEST_F(CouplesModuleTest, ABetsStakeAndTheBetAreOneWrite) {
  purse.store = core.get();
  const auto show = [this] {
    return "silver " + std::to_string(purse.silver) + ", bet " +
           moduletest::WrittenRoleOf(*core, "u").at("couples").at("betLeader").dump();
  };
  EXPECT_EQ(moduletest::WritesOf(*core, show, [&] { Bet(8, 91003); }),
            std::vector<std::string>{"silver 500, bet 91003"});
}

TEST_F(CouplesModuleTest, TooLittleSilverAndAClosedVenueAreSaid) {
  purse.silver = 10;
  EXPECT_EQ(Bet(8, 91013), SSpouseBet::SilverisLow);
  core->Receive(c, CApplySpouse{});
  core->Receive(c, CGoToSpouse{});
  ASSERT_NE(Last<SGoToSpouse>(), nullptr);
  EXPECT_EQ(Last<SGoToSpouse>()->result, SGoToSpouse::TimeIsOut);
  EXPECT_EQ(Last<SGoToSpouse>()->spousefight, 8);
}

// --- The venue's matches ------------------------------------------------------------------------

using moduletest::WriteFile;
using V = std::vector<std::string>;

// Battles that start unless told to refuse, keeping the ids started.
struct Battles : tools::GameBattles {
  bool Start(tools::GameConnection&, const tools::GameRole&, std::int32_t battleCfgId,
             std::string* why) override {
    if (refuse) {
      *why = "a battle runs";
      return false;
    }
    started.push_back(battleCfgId);
    return true;
  }
  bool refuse = false;
  std::vector<std::int32_t> started;
};

class CouplesVenueTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("couples_venue_test_");
    std::filesystem::create_directories(root / "data");
    const std::filesystem::path world = root / "world", tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 20}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 11, "type": 26, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "Consts.json", R"({"TEAM_MAX_MEMBER": 3})");
    WriteFile(tables / "SpouseFightRewardCfg.json",
              R"([{"id": 1, "rewardid": 801, "ranking": "冠军"},
                  {"id": 2, "rewardid": 802, "ranking": "亚军"}])");
    WriteFile(tables / "ItemCfg.json", R"([{"id": 30001, "name": "经验丹", "unit": "颗"}])");
    // The silver's name in the client's rewards and purse.
    WriteFile(tables / "Strings.json", R"([{"id": 1526, "content": "银子"}])");
    WriteFile(tables / "DropMainCfg.json",
              R"([{"id": 801, "silver": 50, "listFixedDrop": [{"dropType": 0, "id": 30001,
                   "num": 1}]}, {"id": 802, "silver": 20}])");
    WriteFile(world / "team.json",
              R"({"bots": [{"roleId": 90002, "name": "柳烟", "online": true}]})");
    InstallModules(world,
                   {&tools::MakeRoleModule, &tools::MakeTeamModule, &tools::MakeCouplesModule},
                   [this](moduletest::StoredCore& k) {
                     k.KeepsBattles(battles);
                     k.KeepsItems(bag);
                   });
  }
  // What was sent of the venue's road: the moves, the spoken lines and the team's changes.
  V Road() const {
    V out;
    for (const auto& m : core->sent) {
      if (const auto* line = dynamic_cast<const notice::msg::SNoticeTTS*>(m.get()))
        out.push_back("line " + line->content);
      else if (const auto* moved = dynamic_cast<const role::msg::SEnterMap*>(m.get()))
        out.push_back("SEnterMap " + std::to_string(moved->mapCfgId));
      else if (const auto* left = dynamic_cast<const team::msg::SLeaveTeam*>(m.get()))
        out.push_back("SLeaveTeam " + std::to_string(left->leaveRoleId));
    }
    return out;
  }
  V After(double seconds) {
    now += seconds;
    core->sent.clear();
    core->Ticked(c, *core->role);
    return Road();
  }
  V Loaded(std::int32_t map) {
    core->sent.clear();
    core->MapEntered(c, *core->role, map);
    return Road();
  }
  V Fought(std::int32_t battle, bool won) {
    core->sent.clear();
    if (won)
      core->BattleWon(c, *core->role, battle, {});
    else
      core->BattleLost(c, *core->role, battle);
    return Road();
  }
  // Applies, goes to the venue and has it loaded.
  void ToTheVenue() {
    Ask(CApplySpouse{});
    ASSERT_FALSE(core->InTeam(*core->role));
    EXPECT_EQ(moduletest::SentNames(Ask(CGoToSpouse{})),
              (V{"STeam", "SGoToSpouse", "SEnterMap 11"}));
    ASSERT_TRUE(core->InTeam(*core->role));
    Loaded(11);
  }
  std::int32_t MapOf() { return core->Places().PlaceOf(*core->role).mapCfgId; }
  std::int64_t Silver() { return core->RoleInfos().InfoOf(*core->role).silver; }
  SCheckSpouseBattleRecord Bracket() {
    CCheckSpouseBattleRecord m;
    m.fight = 8;
    const auto* reply = moduletest::Find<SCheckSpouseBattleRecord>(Ask(m));
    return reply ? *reply : SCheckSpouseBattleRecord{};
  }

  Battles battles;
  moduletest::GivingBag bag;
};

TEST_F(CouplesVenueTest, TheCouplesRoadIsPlayedAndTheTeamIsTakenBackSayingWhy) {
  struct Case {
    const char* name;
    std::vector<bool> results;  // of the battles fought, in order
    std::vector<std::int32_t> battles;
    std::string line;
    int items;  // of the champion's reward
    std::int64_t silver;
  };
  const Case cases[] = {
      {"out at the stage of 8",
       {false},
       {1921},
       "夫妻争霸赛：你们败给了沈青和苏晴，止步八强，离开了赛场",
       0,
       0},
      {"out at the stage of 4",
       {true, false},
       {1921, 1922},
       "夫妻争霸赛：你们败给了韩松和叶灵，止步四强，离开了赛场",
       0,
       0},
      {"runner-up",
       {true, true, false},
       {1921, 1922, 1923},
       "夫妻争霸赛结束：你们在决赛败给了萧远和白芷，获得亚军，获得二十银子，离开了赛场",
       0,
       20},
      {"champion",
       {true, true, true},
       {1921, 1922, 1923},
       "夫妻争霸赛结束：你们夺得冠军，获得五十银子、一颗经验丹，离开了赛场",
       1,
       50},
  };
  const char* nextLines[] = {"夫妻争霸赛：你们战胜了沈青和苏晴，进入四强，下一场对阵韩松和叶灵",
                             "夫妻争霸赛：你们战胜了韩松和叶灵，进入决赛，下一场对阵萧远和白芷"};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each road is a couple's one road of its tournament: a store of its own.
    TearDown();
    SetUp();
    battles.started.clear();
    bag.held.clear();
    const std::int64_t silver = Silver();
    ToTheVenue();
    EXPECT_TRUE(core->Logged("the stage of 8 begins in 15 s"));
    // The first match waits for the prepare's time.
    EXPECT_EQ(After(14.5), V{});
    EXPECT_TRUE(battles.started.empty());
    for (std::size_t i = 0; i < k.results.size(); ++i) {
      SCOPED_TRACE(i);
      After(0.5);
      ASSERT_EQ(battles.started.size(), i + 1);
      EXPECT_EQ(battles.started.back(), k.battles[i]);
      // Another battle's end is not the match's.
      EXPECT_EQ(Fought(1001, true), V{});
      const V said = Fought(k.battles[i], k.results[i]);
      const bool last = i + 1 == k.results.size();
      EXPECT_EQ(said, last ? V{} : V{std::string("line ") + nextLines[i]});
      if (i == 0) {
        EXPECT_EQ(Bracket().counterlist3.front().wintimes, k.results[0] ? 2 : 0);
      }
      // The venue is back from the battle: the next step waits its time from there.
      Loaded(11);
      if (!last) {
        EXPECT_EQ(After(9.5), V{});
      }
    }
    EXPECT_EQ(After(1.5), V{});
    EXPECT_EQ(After(0.5), (V{"SEnterMap 1", "line " + k.line, "SLeaveTeam 10001"}));
    EXPECT_EQ(MapOf(), 1);
    EXPECT_FALSE(core->InTeam(*core->role));
    EXPECT_EQ(bag.held[30001], k.items);
    EXPECT_EQ(Silver() - silver, k.silver);
    // The road is over: no more matches.
    EXPECT_EQ(After(60), V{});
    EXPECT_EQ(battles.started.size(), k.results.size());
  }
}

TEST_F(CouplesVenueTest, AMatchThatCannotStartIsTriedAgainThenGivenUp) {
  battles.refuse = true;
  ToTheVenue();
  EXPECT_EQ(After(15), V{});
  EXPECT_TRUE(core->Logged("the battle waits: a battle runs"));
  // Tried each second; the refusal freed in time, the match starts.
  battles.refuse = false;
  After(1);
  EXPECT_EQ(battles.started, std::vector<std::int32_t>{1921});
  Fought(1921, true);
  Loaded(11);
  battles.refuse = true;
  for (int s = 0; s < 129; ++s) ASSERT_EQ(After(1), V{}) << s;
  EXPECT_EQ(After(1), (V{"SEnterMap 1", "line 夫妻争霸赛：比赛无法进行，你们离开了赛场",
                         "SLeaveTeam 10001"}));
  EXPECT_TRUE(core->Logged("the match is given up: a battle runs"));
  EXPECT_FALSE(core->InTeam(*core->role));
}

TEST_F(CouplesVenueTest, ANewLoginEndsTheRoadAndTheSpouseLeavesTheTeam) {
  ToTheVenue();
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  const V said = Road();
  EXPECT_NE(std::find(said.begin(), said.end(), "SLeaveTeam 10001"), said.end());
  EXPECT_FALSE(core->InTeam(*core->role));
  EXPECT_TRUE(core->Logged("the road ends: a new login"));
  After(60);
  EXPECT_TRUE(battles.started.empty());
}

TEST_F(CouplesVenueTest, OneRoadATournamentForACoupleThatApplied) {
  // Without the application the venue is refused, and nothing is made for it.
  EXPECT_EQ(moduletest::SentNames(Ask(CGoToSpouse{})), V{"SGoToSpouse"});
  ASSERT_NE(moduletest::Find<SGoToSpouse>(core->sent), nullptr);
  EXPECT_EQ(moduletest::Find<SGoToSpouse>(core->sent)->result, SGoToSpouse::NoTeam);
  EXPECT_TRUE(core->Logged("[CouplesModule.Go] connection 1: the couple has not applied"));
  EXPECT_EQ(MapOf(), 1);
  EXPECT_FALSE(core->InTeam(*core->role));
  After(60);
  EXPECT_TRUE(battles.started.empty());

  // The champion's road, paid once.
  const std::int64_t silver = Silver();
  ToTheVenue();
  for (std::int32_t battle : {1921, 1922, 1923}) {
    After(15);
    ASSERT_EQ(battles.started.back(), battle);
    Fought(battle, true);
    Loaded(11);
  }
  After(2);
  ASSERT_EQ(MapOf(), 1);
  EXPECT_EQ(Silver() - silver, 50);
  EXPECT_EQ(bag.held[30001], 1);
  // The road is run, also for a server started again: no second road, no second reward.
  EXPECT_EQ(WrittenRole("u").at("couples").value("roadRun", false), true);
  for (int again = 0; again < 2; ++again) {
    SCOPED_TRACE(again);
    EXPECT_EQ(moduletest::SentNames(Ask(CGoToSpouse{})), V{"SGoToSpouse"});
    ASSERT_NE(moduletest::Find<SGoToSpouse>(core->sent), nullptr);
    EXPECT_EQ(moduletest::Find<SGoToSpouse>(core->sent)->result, SGoToSpouse::TimeIsOut);
    EXPECT_EQ(MapOf(), 1);
    After(60);
    EXPECT_EQ(battles.started.size(), 3u);
  }
  EXPECT_TRUE(core->Logged("[CouplesModule.Go] connection 1: the couple's road is run"));
  EXPECT_EQ(Silver() - silver, 50);
  EXPECT_EQ(bag.held[30001], 1);
}

// What the road's end pays and the move off the venue reach the disk together: every write of
// the accounts holds the role either on the venue, unpaid and its road not run, or back in the
// town, paid and its road run.
TEST_F(CouplesVenueTest, TheRewardTheRoadsEndAndTheMoveAreOneWrite) {
  const std::int64_t silver = Silver();
  ToTheVenue();
  for (std::int32_t battle : {1921, 1922, 1923}) {
    After(15);
    Fought(battle, true);
    Loaded(11);
  }
  std::vector<std::string> writes;
  core->onChanged = [&] {
    const nlohmann::json role = WrittenRole("u");
    writes.push_back(
        "map " + std::to_string(role.value("mapCfgId", 0)) + ", silver +" +
        std::to_string(role.at("info").value("silver", std::int64_t{0}) - silver) + ", run " +
        (role.contains("couples") && role.at("couples").value("roadRun", false) ? "yes" : "no"));
  };
  After(2);
  core->onChanged = nullptr;
  EXPECT_EQ(writes, V{"map 1, silver +50, run yes"});
}

TEST_F(CouplesVenueTest, ABattleThatDoesNotEndInItsTimeEndsTheRoad) {
  ToTheVenue();
  After(15);
  ASSERT_EQ(battles.started, std::vector<std::int32_t>{1921});
  // The client left the battle unshown: no result comes, and the venue is reported again.
  EXPECT_EQ(Loaded(11), V{});
  EXPECT_EQ(After(299), V{});
  EXPECT_EQ(MapOf(), 11);
  EXPECT_EQ(After(1), (V{"SEnterMap 1", "line 夫妻争霸赛：比赛没有按时结束，你们离开了赛场",
                         "SLeaveTeam 10001"}));
  EXPECT_TRUE(core->Logged("the battle of the stage of 8 has not ended in 300 s"));
  EXPECT_EQ(MapOf(), 1);
  EXPECT_FALSE(core->InTeam(*core->role));
  // A result that comes after all changes nothing.
  EXPECT_EQ(Fought(1921, true), V{});
  EXPECT_EQ(After(60), V{});
  EXPECT_EQ(battles.started.size(), 1u);
}

// A battle the client leaves before its end (it cannot show it) ends the road at once, not after
// the battle's time; a battle of something else left meanwhile changes nothing.
TEST_F(CouplesVenueTest, ABattleLeftBeforeItsEndEndsTheRoadAtOnce) {
  ToTheVenue();
  After(15);
  ASSERT_EQ(battles.started, std::vector<std::int32_t>{1921});
  core->sent.clear();
  core->BattleLeft(c, *core->role, 1001);
  EXPECT_EQ(Road(), V{});
  EXPECT_EQ(MapOf(), 11);
  core->sent.clear();
  core->BattleLeft(c, *core->role, 1921);
  EXPECT_EQ(Road(), (V{"SEnterMap 1", "line 夫妻争霸赛：比赛没有进行完，你们离开了赛场",
                       "SLeaveTeam 10001"}));
  EXPECT_EQ(MapOf(), 1);
  EXPECT_FALSE(core->InTeam(*core->role));
  EXPECT_EQ(After(300), V{});
}

// The time to a match runs from the venue's loading, and from its loading again after the last
// battle; the venue reported again meanwhile (a map loaded once more) puts nothing off.
TEST_F(CouplesVenueTest, TheVenueReportedAgainPutsNoMatchOff) {
  struct Case {
    const char* name;
    bool afterAWin;  // the wait between two matches, not before the first
    double wait;
  };
  const Case cases[] = {{"the first match", false, 15}, {"the next match", true, 10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TearDown();
    SetUp();
    battles.started.clear();
    ToTheVenue();
    std::size_t fought = 0;
    if (k.afterAWin) {
      After(15);
      Fought(1921, true);
      Loaded(11);
      fought = 1;
    }
    for (int report = 0; report < 3; ++report) {
      After(k.wait / 4);
      EXPECT_EQ(Loaded(11), V{});
    }
    After(k.wait / 4 - 0.5);
    EXPECT_EQ(battles.started.size(), fought);
    After(0.5);
    EXPECT_EQ(battles.started.size(), fought + 1);
  }
}

}  // namespace

}  // namespace couples_module_test
