// The local game server's home module on the sample world: a production that ripens only when
// its duration has run on the server's clock and is harvested once, the decoration requests'
// answers (request -> result), the room's event answered once, traps taken from the bag, the
// main room's upgrade told with the time left and completed only once it is over, or at once
// for the gold its time left costs; the home entered from the world's maps and its own and left
// from its own only; what a request takes and what it changes written as one.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomegameMsg.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeItemsModule();
std::unique_ptr<GameModule> MakeHomeModule();
std::unique_ptr<GameModule> MakeHomeGameModule();
}  // namespace tools

namespace home_module_test {

namespace {

using namespace home::msg;

constexpr int kStudy = 1;
constexpr int kKitchen = 2;
constexpr int kHanger = 30601;
constexpr int kTrap = 30602;
constexpr int kInk = 30603;
constexpr int kStudyMap = 22;
constexpr int kGameMap = 24;
constexpr int kJailMap = 25;
constexpr std::int64_t kNeighbour = 91001;

class HomeModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
#ifndef SAMPLE_WORLD_DIR
    GTEST_SKIP() << "no sample world";
#else
    root = moduletest::TestFolder("home_module_test_");
    InstallModules(SAMPLE_WORLD_DIR, {&tools::MakeRoleModule, &tools::MakeHomeModule},
                   [this](moduletest::StoredCore& core) { core.KeepsItems(bag); });
    bag.held = {{kHanger, 1}, {kTrap, 3}, {kInk, 3}};
#endif
  }
  template <class Reply>
  const Reply* Find(const std::vector<std::shared_ptr<Net::Message>>& sent) {
    return moduletest::Find<Reply>(sent);
  }
  template <class Reply>
  const Reply* AskFor(const Net::Message& request) {
    return Find<Reply>(Ask(request));
  }
  const std::vector<std::shared_ptr<Net::Message>>& Tick() {
    core->sent.clear();
    core->Ticked(c, *core->role);
    return core->sent;
  }

  moduletest::CountingBag bag;
};

TEST_F(HomeModuleTest, AProductionRipensWhenItsDurationHasRunAndIsHarvestedOnce) {
  CStartRoomProduce start;
  start.roomCfgId = kStudy;
  const auto* started = AskFor<SStartRoomProduce>(start);
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->result, SStartRoomProduce::Success);
  EXPECT_EQ(started->leftTime, 10);
  EXPECT_EQ(bag.held[kInk], 2);
  EXPECT_EQ(AskFor<SStartRoomProduce>(start)->result, SStartRoomProduce::HaveStarted);
  CRoomHarvest harvest;
  harvest.roomCfgId = kStudy;
  EXPECT_EQ(AskFor<SRoomHarvest>(harvest)->result, SRoomHarvest::HaveHarvest);
  now += 9.9;
  EXPECT_EQ(Find<SRoomRiped>(Tick()), nullptr);
  now += 0.1;
  const auto* ripe = Find<SRoomRiped>(Tick());
  ASSERT_NE(ripe, nullptr);
  EXPECT_EQ(ripe->amount, 10);
  EXPECT_TRUE(Tick().empty());
  const auto& sent = Ask(harvest);
  ASSERT_NE(Find<SRoomHarvest>(sent), nullptr);
  EXPECT_EQ(Find<SRoomHarvest>(sent)->result, SRoomHarvest::Success);
  EXPECT_EQ(Find<SRoomHarvest>(sent)->resNumber, 10);
  ASSERT_NE(Find<SUpdateHomeStoreInfo>(sent), nullptr);
  EXPECT_EQ(Find<SUpdateHomeStoreInfo>(sent)->homeStoreInfo.cur, 110);
  EXPECT_EQ(AskFor<SRoomHarvest>(harvest)->result, SRoomHarvest::HaveHarvest);
  // Without the run's items nothing starts.
  bag.held[kInk] = 0;
  EXPECT_EQ(AskFor<SStartRoomProduce>(start)->result, SStartRoomProduce::NoItem);
}

TEST_F(HomeModuleTest, DecorationRequestsAreAnsweredByWhatTheRoomAndTheStoreHold) {
  struct Case {
    const char* name;
    std::function<int()> ask;
    int result;
  };
  auto equip = [this](int pos, int deco) {
    CEquipDeco m;
    m.roomCfgId = kStudy;
    m.pos = pos;
    m.decoCfgId = deco;
    return AskFor<SEquipDeco>(m)->result;
  };
  auto upgrade = [this](int pos, int level) {
    CUpgradeDeco m;
    m.roomCfgId = kStudy;
    m.pos = pos;
    m.curLevel = level;
    return AskFor<SUpgradeDeco>(m)->result;
  };
  const std::vector<Case> cases = {
      {"a position the design lacks", [&] { return equip(7, kHanger); }, SEquipDeco::PosNotOpen},
      {"an item that is no decoration", [&] { return equip(0, kTrap); }, SEquipDeco::PosNotOpen},
      {"placed", [&] { return equip(0, kHanger); }, SEquipDeco::Success},
      {"a taken position", [&] { return equip(0, kHanger); }, SEquipDeco::AlreadyEquiped},
      {"none left in the bag", [&] { return equip(1, kHanger); }, SEquipDeco::PosNotOpen},
      {"an empty position", [&] { return upgrade(1, 0); }, SUpgradeDeco::AlreadyUnequiped},
      {"a level that is not the current one", [&] { return upgrade(0, 2); },
       SUpgradeDeco::AlreadyUpgraded},
      {"upgraded", [&] { return upgrade(0, 1); }, SUpgradeDeco::Success},
  };
  for (const Case& c : cases) EXPECT_EQ(c.ask(), c.result) << c.name;
  EXPECT_EQ(bag.held[kHanger], 0);
  // Up to the top level of its rows (5), and no further.
  for (int level = 2; level < 5; ++level) EXPECT_EQ(upgrade(0, level), SUpgradeDeco::Success);
  EXPECT_EQ(upgrade(0, 5), SUpgradeDeco::AlreadyUpgraded);
}

TEST_F(HomeModuleTest, TheEventIsAnsweredOnceAndTrapsComeFromTheBag) {
  CInteractionSelect answer;
  answer.roomCfgId = kStudy;
  answer.decoEventId = 1;
  answer.selectIndex = 2;  // the event has two options
  EXPECT_EQ(AskFor<SInteractionSelect>(answer)->result, SInteractionSelect::TimeOut);
  answer.selectIndex = 1;
  const auto* first = AskFor<SInteractionSelect>(answer);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->result, SInteractionSelect::Success);
  EXPECT_EQ(first->resultId, 2);
  EXPECT_EQ(first->dropInfo.silver, 100);
  EXPECT_EQ(AskFor<SInteractionSelect>(answer)->result, SInteractionSelect::TimeOut);
  CRoomSetTrap traps;
  traps.roomCfgId = kStudy;
  traps.trapNum = 2;
  EXPECT_EQ(AskFor<SRoomSetTrap>(traps)->trapNum, 2);
  traps.trapNum = 2;  // one left
  EXPECT_EQ(AskFor<SRoomSetTrap>(traps)->trapNum, 2);
  EXPECT_EQ(bag.held[kTrap], 1);
}

TEST_F(HomeModuleTest, TheMainRoomsUpgradeIsToldWithItsTimeLeftAndCompletesOnlyOnceOver) {
  now += 600;
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  const auto* home = Find<SHome>(core->sent);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->mainRoomInfo.isUpgrading);
  EXPECT_EQ(home->mainRoomInfo.upgradeLeftTime, 3000);
  EXPECT_EQ(home->setRoomInfos.size(), 2u);
  EXPECT_EQ(AskFor<SMainRoomUpgradeComplete>(CIsMainRoomUpgradeComplete{}), nullptr);
  now += 3000;
  const auto* done = AskFor<SMainRoomUpgradeComplete>(CIsMainRoomUpgradeComplete{});
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->newLevel, 3);
  EXPECT_EQ(AskFor<SMainRoomUpgradeComplete>(CIsMainRoomUpgradeComplete{}), nullptr);
}

// A purse of gold only.
struct GoldPurse : tools::GamePurses {
  std::int32_t gold = 0;
  bool TakeGold(tools::GameConnection&, tools::GameRole&, std::int32_t amount,
                std::string* why) override {
    if (amount < 0 || amount > gold) {
      *why = "short of gold";
      return false;
    }
    gold -= amount;
    return true;
  }
  bool GiveMoney(tools::GameConnection&, tools::GameRole&, std::int32_t, std::int64_t,
                 std::string*) override {
    return false;
  }
};

TEST_F(HomeModuleTest, TheMainRoomsUpgradeIsFinishedAtOnceForTheGoldItsTimeLeftCosts) {
#ifdef SAMPLE_WORLD_DIR
  GoldPurse purse;
  modules.clear();
  InstallModules(SAMPLE_WORLD_DIR, {&tools::MakeHomeModule}, [&](moduletest::StoredCore& core) {
    core.KeepsItems(bag);
    core.KeepsPurses(purse);
  });
  core->RoleLoggedIn(c, *core->role);
  // Half the hour left of the upgrade to level 3 (a rate of 900 gold for 7200 s) costs 225.
  now += 1800;
  purse.gold = 224;
  const auto* short_ = AskFor<SUpgradeMainRoomKillCD>(CUpgradeMainRoomKillCD{});
  ASSERT_NE(short_, nullptr);
  EXPECT_EQ(short_->result, SUpgradeMainRoomKillCD::ShortOfGold);
  purse.gold = 225;
  const auto* done = AskFor<SUpgradeMainRoomKillCD>(CUpgradeMainRoomKillCD{});
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->result, SUpgradeMainRoomKillCD::Success);
  EXPECT_EQ(done->level, 3);
  EXPECT_EQ(done->gold, 225);
  EXPECT_EQ(purse.gold, 0);
  const auto* again = AskFor<SUpgradeMainRoomKillCD>(CUpgradeMainRoomKillCD{});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->result, SUpgradeMainRoomKillCD::AlreadyUpgraded);
#endif
}

// The home with its escape game and the bag on the sample world, each stored.
class HomeStoredTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
#ifndef SAMPLE_WORLD_DIR
    GTEST_SKIP() << "no sample world";
#else
    root = moduletest::TestFolder("home_stored_test_");
    InstallModules(SAMPLE_WORLD_DIR, {&tools::MakeRoleModule, &tools::MakeItemsModule,
                                      &tools::MakeHomeModule, &tools::MakeHomeGameModule});
#endif
  }
  std::int32_t MapOf() {
    return core->Places().PlaceOf(*core->role).mapCfgId;
  }
  void MoveTo(std::int32_t map) {
    ASSERT_TRUE(core->Places().MoveTo(*core->role, {map, 0, 0})) << map;
  }
  // The answer's result to a request, or -1 without one of the kind.
  template <class Reply>
  int Result(const Net::Message& request) {
    const auto* reply = moduletest::Find<Reply>(Ask(request));
    return reply == nullptr ? -1 : reply->result;
  }
  static CEnterRoom Room(int roomCfgId) {
    CEnterRoom m;
    m.roomCfgId = roomCfgId;
    return m;
  }
  // A request of the neighbour's kitchen: entering it to steal (CEnterRoomForSteal), a theft
  // (CRoomSteal).
  template <class M>
  static M Kitchens() {
    M m;
    m.homeRoleId = kNeighbour;
    m.roomCfgId = kKitchen;
    return m;
  }
  // Caught in the neighbour's kitchen: in the jail, its time to serve.
  void Jailed() {
    ASSERT_EQ(Result<SEnterRoomForSteal>(Kitchens<CEnterRoomForSteal>()),
              SEnterRoomForSteal::Success);
    ASSERT_EQ(Result<SRoomSteal>(Kitchens<CRoomSteal>()), SRoomSteal::TriggerTrap);
    core->MapEntered(c, *core->role, kGameMap);
    homegame::msg::CGameResult lost;
    lost.result = false;
    Ask(lost);
    ASSERT_EQ(MapOf(), kJailMap);
  }
};

// CLeaveHome leaves the home's own maps only: from the jail (its time kept), the escape game,
// the wedding or any other map it is refused with the server's refusal and the role stays. The
// home is entered from the world's maps or its own, never from another feature's.
TEST_F(HomeStoredTest, TheHomeIsLeftFromItsOwnMapsOnlyAndEnteredFromTheWorldOrItself) {
  Jailed();
  const nlohmann::json jail = WrittenRole("u").at("homegame");
  for (std::int32_t map : {kJailMap, kGameMap, 35, 7, 1}) {
    SCOPED_TRACE(map);
    MoveTo(map);
    EXPECT_EQ(moduletest::SentNames(Ask(CLeaveHome{})),
              std::vector<std::string>{"SNoticeErrorMessage"});
    EXPECT_EQ(moduletest::Find<notice::msg::SNoticeErrorMessage>(core->sent)->errorCode,
              notice::msg::ErrorType::FAIL);
    EXPECT_EQ(MapOf(), map);
    EXPECT_TRUE(core->Logged("refused: map " + std::to_string(map) + " is none of the home's"));
    if (map == 1) continue;
    // Nor is the home a way off such a map.
    EXPECT_EQ(Result<SEnterMainRoom>(CEnterMainRoom{}), SEnterMainRoom::NotInNormalMap);
    EXPECT_EQ(Result<SEnterRoom>(Room(kStudy)), SEnterRoom::NotInNormalMap);
    EXPECT_EQ(Result<SEnterRoomForSteal>(Kitchens<CEnterRoomForSteal>()),
              SEnterRoomForSteal::NotInNormalMap);
    EXPECT_EQ(MapOf(), map);
  }
  MoveTo(kJailMap);
  EXPECT_EQ(WrittenRole("u").at("homegame"), jail) << "the jail's time stays to be served";
  // From the town into the main room, on into a room and out of the home.
  MoveTo(1);
  EXPECT_EQ(Result<SEnterMainRoom>(CEnterMainRoom{}), SEnterMainRoom::Success);
  EXPECT_EQ(Result<SEnterRoom>(Room(kStudy)), SEnterRoom::Success);
  EXPECT_EQ(MapOf(), kStudyMap);
  EXPECT_EQ(moduletest::SentNames(Ask(CLeaveHome{})),
            (std::vector<std::string>{"SLeaveHome", "SEnterMap 1"}));
  EXPECT_EQ(MapOf(), 1);
}

// What a home request takes (gold, items) and what it changes for it (the upgrade, the placed
// decoration, the run, the traps, the answer's silver, the trap sprung with the escape game's
// map) reach the accounts file together: every write during each request holds it whole.
TEST_F(HomeStoredTest, EveryOutcomeThatTakesAndChangesIsOneWrite) {
  core->RoleLoggedIn(c, *core->role);
  std::string why;
  const auto give = [&](std::int32_t item, std::int32_t n) {
    ASSERT_TRUE(core->GiveItems(c, *core->role, {{item, n}}, &why)) << why;
  };
  const auto written = [this] {
    const nlohmann::json role = WrittenRole("u");
    nlohmann::json out;
    out["map"] = role.value("mapCfgId", 0);
    out["gold"] = role.at("info").value("gold", 0);
    out["silver"] = role.at("info").value("silver", 0);
    out["items"] = role.contains("items") ? role.at("items").value("items", nlohmann::json())
                                          : nlohmann::json();
    out["home"] = role.value("home", nlohmann::json());
    return out.dump();
  };
  auto finish = std::make_shared<CUpgradeMainRoomKillCD>();
  auto equip = std::make_shared<CEquipDeco>();
  equip->roomCfgId = kStudy;
  equip->pos = 0;
  equip->decoCfgId = kHanger;
  auto answer = std::make_shared<CInteractionSelect>();
  answer->roomCfgId = kStudy;
  answer->decoEventId = 1;
  answer->selectIndex = 1;
  auto produce = std::make_shared<CStartRoomProduce>();
  produce->roomCfgId = kStudy;
  auto traps = std::make_shared<CRoomSetTrap>();
  traps->roomCfgId = kStudy;
  traps->trapNum = 2;
  const struct {
    const char* what;
    std::function<void()> before;
    std::shared_ptr<const Net::Message> request;
  } cases[] = {
      {"the upgrade finished for gold: the gold and the level",
       [&] { ASSERT_TRUE(core->GiveMoney(c, *core->role, 2, 1000, &why)) << why; }, finish},
      {"a decoration placed: the bag's and the room's", [&] { give(kHanger, 1); }, equip},
      {"the event answered: the answer and its silver", [] {}, answer},
      {"a production started: its items and the run", [&] { give(kInk, 3); }, produce},
      {"traps set: the bag's and the room's", [&] { give(kTrap, 2); }, traps},
      {"into the neighbour's kitchen", [] {},
       std::make_shared<CEnterRoomForSteal>(Kitchens<CEnterRoomForSteal>())},
      {"the trap sprung: the trap gone and the escape game's map", [] {},
       std::make_shared<CRoomSteal>(Kitchens<CRoomSteal>())},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    k.before();
    const std::string before = written();
    const std::vector<std::string> writes = WritesDuring(*k.request, written);
    EXPECT_NE(written(), before) << "the request changed nothing";
    // Written at least once, and every write holds the outcome whole.
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(std::set<std::string>(writes.begin(), writes.end()),
              std::set<std::string>{written()});
  }
  EXPECT_EQ(MapOf(), kGameMap);
}

}  // namespace

}  // namespace home_module_test
