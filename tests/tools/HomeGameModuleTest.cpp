// The local game server's escape game and jail on the sample world, after a thief steps into the
// other player's kitchen trap: the goal reached completes the theft once and takes the thief back
// to the kitchen; caught, the thief is jailed for a minute on the jail map, told the time left on
// a login, and leaves, to where it stood before it entered the other home, once the time is over
// or after paying the jail's gold. Nothing is stolen
// while the game runs or from the jail, and the escape's goal is one of the thefts allowed. The
// jail time and the move into or out of the jail are one write; a role in the jail with no time
// to serve (a file an older server wrote between the two) is let out at its login or its asking,
// and a game ends with its connection.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomegameMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeHomeModule();
std::unique_ptr<GameModule> MakeHomeGameModule();
}  // namespace tools

namespace home_game_module_test {

namespace {

using namespace home::msg;
using Lines = std::vector<std::string>;

constexpr int kKitchen = 2;
constexpr int kKitchenMap = 23;
constexpr int kGameMap = 24;
constexpr int kJailMap = 25;
constexpr std::int64_t kNeighbour = 91001;

class HomeGameModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
#ifndef SAMPLE_WORLD_DIR
    GTEST_SKIP() << "no sample world";
#else
    root = moduletest::TestFolder("homegame_module_test_");
    InstallModules(SAMPLE_WORLD_DIR,
                   {&tools::MakeRoleModule, &tools::MakeHomeModule, &tools::MakeHomeGameModule},
                   [this](moduletest::StoredCore& core) { core.KeepsItems(bag); });
#endif
  }

  // What was sent, by name, with the figure that matters for each.
  static Lines Names(const std::vector<std::shared_ptr<Net::Message>>& sent) {
    Lines out;
    for (const auto& m : sent) {
      std::string name = m->className();
      name = name.substr(name.rfind(':') + 1);
      if (const auto* x = dynamic_cast<const role::msg::SEnterMap*>(m.get()))
        name += " " + std::to_string(x->mapCfgId);
      else if (const auto* x = dynamic_cast<const SRoomSteal*>(m.get()))
        name += " " + std::to_string(x->result) + " " + std::to_string(x->resNumber);
      else if (const auto* x = dynamic_cast<const SGoToJail*>(m.get()))
        name += " " + std::to_string(x->leftTime);
      else if (const auto* x = dynamic_cast<const homegame::msg::SGameResult*>(m.get()))
        name += x->result ? " won" : " lost";
      else if (const auto* x = dynamic_cast<const role::msg::SUpdateGold*>(m.get()))
        name += " " + std::to_string(x->gold);
      out.push_back(name);
    }
    return out;
  }
  // The request on the role's connection, or on another of its connections.
  Lines Asked(const Net::Message& request, tools::GameConnection* on = nullptr) {
    if (on == nullptr) return Names(Ask(request));
    core->sent.clear();
    core->Receive(*on, request);
    return Names(core->sent);
  }
  Lines Arrived(int mapCfgId) {
    core->sent.clear();
    core->MapEntered(c, *core->role, mapCfgId);
    return Names(core->sent);
  }
  Lines Steal(tools::GameConnection* on = nullptr) {
    CRoomSteal steal;
    steal.homeRoleId = kNeighbour;
    steal.roomCfgId = kKitchen;
    return Asked(steal, on);
  }
  Lines EnterTheKitchen(tools::GameConnection* on = nullptr) {
    CEnterRoomForSteal enter;
    enter.homeRoleId = kNeighbour;
    enter.roomCfgId = kKitchen;
    return Asked(enter, on);
  }
  // Into the neighbour's kitchen and into its trap, onto the game's map.
  void Trapped() {
    EnterTheKitchen();
    Arrived(kKitchenMap);
    EXPECT_EQ(Steal(), (Lines{"SRoomSteal 3 0", "SPosId", "SEnterHomegame", "SEnterMap 24"}));
    EXPECT_EQ(Arrived(kGameMap), Lines{"SStartHomegame"});
  }
  Lines Result(bool won) {
    homegame::msg::CGameResult m;
    m.result = won;
    return Asked(m);
  }

  moduletest::CountingBag bag;
};

// Roles an older server left half-moved: 10002 in the jail with its time ended (the release
// written, the move out not), 10003 jailed for 30 s more but back in the town.
class HomeGameLeftHalfMovedTest : public HomeGameModuleTest {
 protected:
  HomeGameLeftHalfMovedTest() {
    accounts = R"({"accounts": [
      {"userId": "v", "role": {"roleId": 10002, "name": "囚者", "roleCfgId": 1,
        "mapCfgId": 25, "x": 0, "z": 0, "homegameReturn": {"mapCfgId": 1, "x": 5, "z": 6}}},
      {"userId": "w", "role": {"roleId": 10003, "name": "逃者", "roleCfgId": 1,
        "mapCfgId": 1, "x": 5, "z": 6, "homegame": {"jailEndsAt": 1030}}}]})";
  }
  // The stored role of the user on a connection of its own (id and role id alike).
  tools::GameConnection On(const std::string& userId, std::int64_t roleId) {
    stored = core->StoredRole(userId);
    EXPECT_NE(stored, nullptr) << userId;
    return ConnectionOf(roleId);
  }
  Lines LogIn(tools::GameConnection& on) {
    core->sent.clear();
    core->RoleLoggedIn(on, *stored);
    Lines out;
    for (const auto& m : core->sent) {
      if (const auto* pos = dynamic_cast<const role::msg::SRolePosInfo*>(m.get()))
        out.push_back("SRolePosInfo " + std::to_string(pos->mapCfgId) + " " +
                      std::to_string(static_cast<int>(pos->x)));
      else if (const auto* jail = dynamic_cast<const SGoToJail*>(m.get()))
        out.push_back("SGoToJail " + std::to_string(jail->leftTime));
    }
    return out;
  }

  tools::GameRole* stored = nullptr;
};

TEST_F(HomeGameModuleTest, TheGoalReachedCompletesTheTrappedTheftOnceAndTheTrapIsGone) {
  Trapped();
  EXPECT_EQ(Arrived(kGameMap), Lines{}) << "the game starts once";
  EXPECT_EQ(Result(true),
            (Lines{"SGameResult won", "SEnterMap 23", "SUpdateHomeStoreInfo", "SRoomSteal 4 6"}));
  EXPECT_EQ(Result(true), Lines{"SGameResult won"}) << "a second result counts for nothing";
  EXPECT_TRUE(core->Logged("no escape game runs"));
  // Back in the kitchen the thief is still in the other home, and the next theft finds no trap.
  core->sent.clear();
  core->MapEntered(c, *core->role, kKitchenMap);
  ASSERT_EQ(core->sent.size(), 1u);
  EXPECT_TRUE(dynamic_cast<const SHomeMap&>(*core->sent[0]).inOtherHome);
  EXPECT_EQ(Steal(), (Lines{"SUpdateHomeStoreInfo", "SRoomSteal 0 6"}));
}

TEST_F(HomeGameModuleTest, NothingIsStolenDuringTheEscapeAndItsGoalIsOneOfTheThreeThefts) {
  Trapped();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Steal(), Lines{"SRoomSteal 2 0"}) << "on the game's map";
  EXPECT_EQ(Result(true),
            (Lines{"SGameResult won", "SEnterMap 23", "SUpdateHomeStoreInfo", "SRoomSteal 4 6"}));
  Arrived(kKitchenMap);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Steal(), (Lines{"SUpdateHomeStoreInfo", "SRoomSteal 0 6"}));
  EXPECT_EQ(Steal(), Lines{"SRoomSteal 1 0"});
}

TEST_F(HomeGameModuleTest, AnEscapeWhoseThiefHasNoTheftLeftTakesNothing) {
  Trapped();
  // The role's second connection steals the three while the first one runs: from the town, as
  // the home is entered only from the world's maps or its own, not from the game's.
  tools::GameConnection other = c;
  other.id = 2;
  EXPECT_EQ(EnterTheKitchen(&other), Lines{"SEnterRoomForSteal"});
  ASSERT_TRUE(core->Places().MoveTo(*core->role, {1, 0, 0}));
  EnterTheKitchen(&other);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Steal(&other), (Lines{"SUpdateHomeStoreInfo", "SRoomSteal 0 6"})) << i;
  const Lines won = Result(true);
  EXPECT_EQ(won.back(), "SRoomSteal 1 0");
  EXPECT_EQ(std::count(won.begin(), won.end(), "SUpdateHomeStoreInfo"), 0);
}

TEST_F(HomeGameModuleTest, TheRoleHasPlayedTheEscapeGameOnlyOnceOneHasEnded) {
  const auto played = [this] {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    for (const auto& m : core->sent)
      if (const auto* home = dynamic_cast<const SHome*>(m.get())) return home->hasPlayedGame;
    ADD_FAILURE() << "no SHome on the login";
    return false;
  };
  EXPECT_FALSE(played()) << "a new role";
  Trapped();
  Result(false);
  EXPECT_TRUE(played()) << "caught";
}

TEST_F(HomeGameModuleTest, ACaughtThiefSitsAMinuteInJailAndLeavesOnlyWhenItIsOver) {
  Trapped();
  EXPECT_EQ(Result(false), (Lines{"SGameResult lost", "SGoToJail 60", "SEnterMap 25"}));
  EXPECT_EQ(Arrived(kJailMap), Lines{}) << "the jail keeps the role a thief";
  EXPECT_EQ(Steal(), Lines{"SRoomSteal 2 0"}) << "but it steals nothing from there";
  struct Case {
    double at;
    Lines login;
    Lines leave;
  };
  const std::vector<Case> cases = {
      {15, {"SGoToJail 45"}, {}},
      {58.5, {"SGoToJail 2"}, {}},
      // Out of the jail the thief is where it stood before it entered the other home.
      {59, {"SGoToJail 1"}, {"SGoOutJail", "SEnterMap 1"}},
  };
  const double jailed = now;
  for (const Case& k : cases) {
    now = jailed + k.at;
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    Lines login;
    for (const std::string& name : Names(core->sent))
      if (name.rfind("SGoToJail", 0) == 0) login.push_back(name);
    EXPECT_EQ(login, k.login) << k.at;
    EXPECT_EQ(Asked(homegame::msg::CLeaveJail{}), k.leave) << k.at;
  }
  EXPECT_EQ(Asked(homegame::msg::CLeaveJail{}), Lines{}) << "released once";
  EXPECT_TRUE(core->Logged("[HomeGameModule.LeaveJail] connection 1: refused: not jailed"));
}

TEST_F(HomeGameModuleTest, TheJailsGoldClearsTheTimeOnlyWhileItRuns) {
  EXPECT_EQ(Asked(homegame::msg::CCostGold{}), Lines{});
  EXPECT_TRUE(core->Logged("refused: not jailed"));
  Trapped();
  Result(false);
  EXPECT_EQ(Asked(homegame::msg::CCostGold{}),
            (Lines{"SUpdateGold 30", "SGoOutJail", "SEnterMap 1"}));
  EXPECT_EQ(Asked(homegame::msg::CCostGold{}), Lines{}) << "paid once";
}

TEST_F(HomeGameModuleTest, NoWriteHoldsTheJailTimeApartFromTheJail) {
  Trapped();
  const struct {
    const char* what;
    std::function<void()> step;
  } steps[] = {
      {"caught", [this] { Result(false); }},
      {"paid out", [this] { Asked(homegame::msg::CCostGold{}); }},
  };
  for (const auto& k : steps) {
    int writes = 0;
    Lines apart;
    core->onChanged = [&] {
      ++writes;
      const nlohmann::json role = WrittenRole("u");
      if ((role.at("mapCfgId") == kJailMap) != (role.at("homegame").at("jailEndsAt") != 0))
        apart.push_back("write " + std::to_string(writes) + ": map " + role.at("mapCfgId").dump());
    };
    k.step();
    core->onChanged = nullptr;
    EXPECT_GT(writes, 0) << k.what;
    EXPECT_EQ(apart, Lines{}) << k.what;
  }
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 1);
}

// The goal reached moves the thief back and completes its theft (the home's store) in one
// write; the jail's gold and the release from it are one write too.
TEST_F(HomeGameModuleTest, TheGoalsTheftAndTheJailsGoldAreEachOneWrite) {
  const auto show = [this] { return WrittenRole("u").dump(); };
  const struct {
    const char* what;
    std::function<void()> ready, step;
  } steps[] = {
      {"the goal reached", [this] { Trapped(); }, [this] { Result(true); }},
      {"the jail's gold",
       [this] {
         Trapped();
         Result(false);
       },
       [this] { Asked(homegame::msg::CCostGold{}); }},
  };
  for (const auto& k : steps) {
    SCOPED_TRACE(k.what);
    // Each road is a thief's one escape game: a store of its own.
    TearDown();
    SetUp();
    k.ready();
    const Lines writes = Writes(show, k.step);
    EXPECT_EQ(writes, Lines{show()});
  }
  EXPECT_EQ(WrittenRole("u").at("info").value("gold", 0), 30);
}

TEST_F(HomeGameModuleTest, ATheftEndsWithItsConnection) {
  EnterTheKitchen();
  Arrived(kKitchenMap);
  Closed(c);
  EXPECT_EQ(Steal(), Lines{"SRoomSteal 2 0"}) << "nothing is kept of the connection";
}

TEST_F(HomeGameModuleTest, AGameEndsWithItsConnection) {
  Trapped();
  Closed(c);
  EXPECT_EQ(Result(false), Lines{"SGameResult lost"}) << "nothing is kept of the connection";
  EXPECT_TRUE(core->Logged("no escape game runs"));
}

TEST_F(HomeGameLeftHalfMovedTest, ALoginLetsOutARoleWithNoTimeToServeAndDropsATimeOffTheJail) {
  tools::GameConnection v = On("v", 10002);
  EXPECT_EQ(LogIn(v), Lines{"SRolePosInfo 1 5"});
  EXPECT_EQ(WrittenRole("v").at("mapCfgId"), 1);
  tools::GameConnection w = On("w", 10003);
  EXPECT_EQ(LogIn(w), Lines{"SRolePosInfo 1 5"}) << "no jail told in the town";
  EXPECT_EQ(WrittenRole("w").at("homegame").at("jailEndsAt"), 0);
}

TEST_F(HomeGameLeftHalfMovedTest, ALeaveOrAPaymentWithNoTimeToServeLetsTheRoleOut) {
  const homegame::msg::CLeaveJail leave;
  const homegame::msg::CCostGold pay;
  const struct {
    const char* what;
    const Net::Message& request;
  } asks[] = {{"left", leave}, {"paid", pay}};
  for (const auto& k : asks) {
    tools::GameConnection v = On("v", 10002);
    ASSERT_TRUE(core->Places().MoveTo(*stored, tools::GamePlace{kJailMap, 0, 0}));
    EXPECT_EQ(Asked(k.request, &v), (Lines{"SGoOutJail", "SEnterMap 1"}))
        << k.what << ", for nothing";
    EXPECT_EQ(core->Places().PlaceOf(*stored).mapCfgId, 1) << k.what;
  }
  EXPECT_TRUE(
      core->Logged("[HomeGameModule.LeaveJail] connection 10002: in the jail with no time"));
  EXPECT_TRUE(core->Logged("[HomeGameModule.Pay] connection 10002: in the jail with no time"));
}

}  // namespace

}  // namespace home_game_module_test
