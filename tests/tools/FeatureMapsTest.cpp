// The roads through the feature maps of the sample world, one module's map to another's and a
// home's rooms among them: every road that leaves its last feature map ends where the role stood
// in the world before the first, and a new login finds it there; a road whose last map has no
// stay at a new login ends there too.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/couples_tournament/SpouseFightMsg.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomegameMsg.h"
#include "features/tournament/AllServerFightMsg.h"
#include "net/BloodyMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeHomeModule();
std::unique_ptr<GameModule> MakeHomeGameModule();
std::unique_ptr<GameModule> MakeTournamentModule();
std::unique_ptr<GameModule> MakeCouplesModule();
std::unique_ptr<GameModule> MakeArenaModule();
}  // namespace tools

namespace feature_maps_test {

namespace {

constexpr std::int32_t kBamboo = 2;  // 竹林, a map of the world: where each road begins
constexpr std::int32_t kMainRoom = 21;
constexpr std::int32_t kStudy = 22;
constexpr std::int32_t kKitchen = 23;
constexpr std::int32_t kEscape = 24;
constexpr std::int32_t kJail = 25;
constexpr std::int32_t kCouplesVenue = 11;
constexpr std::int32_t kTournamentVenue = 37;
constexpr std::int32_t kArena = 20;

class FeatureMapsTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
#ifndef SAMPLE_WORLD_DIR
    GTEST_SKIP() << "no sample world";
#else
    root = moduletest::TestFolder("feature_maps_test_");
#endif
  }

  // The modules over the stored role, logged in: each road begins on the same store.
  void Begin() {
#ifdef SAMPLE_WORLD_DIR
    modules.clear();
    core.reset();
    std::filesystem::remove_all(root / "data");
    // A role standing in the bamboo grove, applied to both tournaments (their venues let it in).
    moduletest::WriteFile(root / "data" / "accounts.json",
                          R"({"accounts": [{"userId": "a", "role": {"roleId": 10008,
                             "name": "甲", "roleCfgId": 1, "mapCfgId": 2, "x": 7, "z": 8,
                             "tournament": {"applied": true, "betLeader": 0},
                             "couples": {"applied": true}}}],
                             "nextRoleId": 10009})");
    InstallModules(
        SAMPLE_WORLD_DIR,
        {&tools::MakeRoleModule, &tools::MakeHomeModule, &tools::MakeHomeGameModule,
         &tools::MakeTournamentModule, &tools::MakeCouplesModule, &tools::MakeArenaModule},
        [this](moduletest::StoredCore& core) { core.KeepsItems(bag); });
    role = core->StoredRole("a");
    ASSERT_NE(role, nullptr);
    c = tools::GameConnection{3, "a", 10008};
    ASSERT_EQ(LogIn().mapCfgId, kBamboo);
#endif
  }

  // Where the role stands now.
  tools::GamePlace Here() {
    return core->Places().PlaceOf(*role);
  }
  // A new login of the role: where it tells the role stands.
  tools::GamePlace LogIn() {
    core->sent.clear();
    core->RoleLoggedIn(c, *role);
    const auto* pos = moduletest::Find<role::msg::SRolePosInfo>(core->sent);
    EXPECT_NE(pos, nullptr);
    return pos == nullptr ? tools::GamePlace{} : tools::GamePlace{pos->mapCfgId, pos->x, pos->z};
  }
  // A request of the role; its client reports each map it is sent to as loaded.
  void Ask(const Net::Message& request) {
    core->sent.clear();
    core->Receive(c, request);
    std::vector<std::int32_t> entered;
    for (const auto& m : core->sent)
      if (const auto* x = dynamic_cast<const role::msg::SEnterMap*>(m.get()))
        entered.push_back(x->mapCfgId);
    for (std::int32_t map : entered) core->MapEntered(c, *role, map);
  }
  void Room(std::int32_t roomCfgId) {
    home::msg::CEnterRoom m;
    m.roomCfgId = roomCfgId;
    Ask(m);
  }
  void Steal() {
    home::msg::CRoomSteal m;
    m.homeRoleId = 91001;
    m.roomCfgId = 2;
    Ask(m);
  }
  void Escape(bool won) {
    homegame::msg::CGameResult m;
    m.result = won;
    Ask(m);
  }

  tools::GameRole* role = nullptr;
  moduletest::CountingBag bag;
};

TEST_F(FeatureMapsTest, EveryRoadThroughFeatureMapsEndsWhereItBeganInTheWorld) {
  struct Step {
    const char* what;
    std::function<void()> take;
    std::int32_t map;  // where the step leaves the role
  };
  struct Road {
    const char* name;
    std::vector<Step> steps;
  };
  auto enterTheKitchenToSteal = [this] {
    home::msg::CEnterRoomForSteal m;
    m.homeRoleId = 91001;
    m.roomCfgId = 2;
    Ask(m);
  };
  const std::vector<Road> roads = {
      {"the home's rooms, left from the main room",
       {{"main room", [this] { Ask(home::msg::CEnterMainRoom{}); }, kMainRoom},
        {"study", [this] { Room(1); }, kStudy},
        {"kitchen", [this] { Room(2); }, kKitchen},
        {"main room again", [this] { Ask(home::msg::CEnterMainRoom{}); }, kMainRoom},
        {"leave the home", [this] { Ask(home::msg::CLeaveHome{}); }, kBamboo}}},
      {"the home left from a room",
       {{"main room", [this] { Ask(home::msg::CEnterMainRoom{}); }, kMainRoom},
        {"study", [this] { Room(1); }, kStudy},
        {"leave the home", [this] { Ask(home::msg::CLeaveHome{}); }, kBamboo}}},
      {"a thief caught, out of the jail",
       {{"the neighbour's kitchen", enterTheKitchenToSteal, kKitchen},
        {"into the trap", [this] { Steal(); }, kEscape},
        {"caught", [this] { Escape(false); }, kJail},
        {"the time served",
         [this] {
           now += 61;
           Ask(homegame::msg::CLeaveJail{});
         },
         kBamboo}}},
      {"a thief escaped, out of the home",
       {{"the neighbour's kitchen", enterTheKitchenToSteal, kKitchen},
        {"into the trap", [this] { Steal(); }, kEscape},
        {"the goal", [this] { Escape(true); }, kKitchen},
        {"leave the home", [this] { Ask(home::msg::CLeaveHome{}); }, kBamboo}}},
      {"the venues one after the other, then a new login",
       {{"tournament", [this] { Ask(allserverfight::msg::CGoToFOP{}); }, kTournamentVenue},
        {"couples", [this] { Ask(spousefight::msg::CGoToSpouse{}); }, kCouplesVenue},
        {"tournament again", [this] { Ask(allserverfight::msg::CGoToFOP{}); }, kTournamentVenue},
        {"a new login", [this] { LogIn(); }, kBamboo}}},
      {"the couples' venue, then a new login",
       {{"couples", [this] { Ask(spousefight::msg::CGoToSpouse{}); }, kCouplesVenue},
        {"tournament", [this] { Ask(allserverfight::msg::CGoToFOP{}); }, kTournamentVenue},
        {"couples again", [this] { Ask(spousefight::msg::CGoToSpouse{}); }, kCouplesVenue},
        {"a new login", [this] { LogIn(); }, kBamboo}}},
      {"the arena from a venue",
       {{"tournament", [this] { Ask(allserverfight::msg::CGoToFOP{}); }, kTournamentVenue},
        {"arena", [this] { Ask(bloody::msg::CEnterBloody{}); }, kArena},
        {"leave the arena", [this] { Ask(bloody::msg::CLeaveBloody{}); }, kBamboo}}},
  };
  for (const Road& road : roads) {
    Begin();
    for (const Step& step : road.steps) {
      step.take();
      EXPECT_EQ(Here().mapCfgId, step.map) << road.name << ": " << step.what;
    }
    EXPECT_EQ(Here().x, 7) << road.name;
    EXPECT_EQ(Here().z, 8) << road.name;
    // Nothing is left to go back to: the next login finds the role where the road ended.
    const tools::GamePlace again = LogIn();
    EXPECT_EQ(again.mapCfgId, kBamboo) << road.name;
    EXPECT_EQ(again.x, 7) << road.name;
  }
}

}  // namespace

}  // namespace feature_maps_test
