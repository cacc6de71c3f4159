// The local game server's dream module: the dream points, cards and masters at the login, a card
// branch raised for its bag items and dream points (each shortage and the top level answered
// with the level kept; a card or branch the tables lack refused and nothing kept of it), and a
// master raised for dream points up to its top. A dream play walked
// over its two floors (a battle won and its level-up, a random event, a plot, the shop, the
// stairs, a battle lost, the resurrection, the end spot and the achievements), the refusals of
// a start, and a declined resurrection that loses the play. A play's end and the move off the
// dream map are one write; a role a login or a leave finds on the dream map with no play running
// (a file written between the two by an older server) is back where it stood.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/challenges/DreamModeMsg.h"
#include "net/DreamMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeDreamModule();
std::unique_ptr<GameModule> MakeRoleModule();
}  // namespace tools

namespace dream_module_test {

namespace {

namespace fs = std::filesystem;
using namespace dream::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;

class DreamModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("dream_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1})");
    WriteFile(tables / "MapCfg.json", R"([{"id": 1, "type": 0, "accessLevel": 1}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "DreamCardCfg.json", R"([{"id": 1}, {"id": 2}])");
    // Card 1: branch 1 costs an item and 30 dream points, then one more level; branch 2 is at
    // its top. Card 2 has no level rows.
    WriteFile(tables / "DreamCardLevelCfg.json", R"([
      {"id": 1, "cardCfgId": 1, "branchCardId": 1, "level": 0, "needItemId1": 500,
       "needItemNum1": 2, "currency": 8, "currencyNum": 30},
      {"id": 2, "cardCfgId": 1, "branchCardId": 2, "level": 0},
      {"id": 3, "cardCfgId": 1, "branchCardId": 1, "level": 1, "currency": 8,
       "currencyNum": 80},
      {"id": 4, "cardCfgId": 1, "branchCardId": 1, "level": 2}])");
    WriteFile(tables / "ZhouGongCfg.json", R"([{"id": 1}])");
    WriteFile(tables / "ZhouGongLevelCfg.json", R"([
      {"id": 1, "zhougongCfgId": 1, "level": 0, "needDreamPoint": 60},
      {"id": 2, "zhougongCfgId": 1, "level": 1, "needDreamPoint": 0}])");
    InstallModules(world, {&tools::MakeDreamModule},
                   [this](moduletest::StoredCore& k) { k.KeepsItems(bag); });
  }

  V Sent() const {
    V out;
    auto n = [](auto v) { return std::to_string(v); };
    for (const auto& m : core->sent) {
      if (const auto* p = dynamic_cast<const SUpdateDreamPoint*>(m.get())) {
        out.push_back("points " + n(p->dreamPoint));
      } else if (const auto* cards = dynamic_cast<const SCards*>(m.get())) {
        std::string line = "cards";
        for (const auto& [card, info] : cards->mapCards)
          for (const auto& [branch, level] : info.mapCardInfo)
            line += " " + n(card) + "." + n(branch) + ":" + n(level);
        out.push_back(line);
      } else if (const auto* masters = dynamic_cast<const SZhouGongs*>(m.get())) {
        std::string line = "masters";
        for (const auto& [id, level] : masters->zhougonginfo) line += " " + n(id) + ":" + n(level);
        out.push_back(line);
      } else if (const auto* card = dynamic_cast<const SCardLevel*>(m.get())) {
        out.push_back("card " + n(card->result) + " level " + n(card->level));
      } else if (const auto* master = dynamic_cast<const SZhougongUpLevel*>(m.get())) {
        out.push_back("master " + n(master->result) + " level " + n(master->level));
      }
    }
    return out;
  }
  V Raise(int card, int branch) {
    CCardLevel m;
    m.cardId = card;
    m.cardBranchId = branch;
    Ask(m);
    return Sent();
  }
  V RaiseMaster(int id) {
    CZhougongUpLevel m;
    m.zhougongId = id;
    Ask(m);
    return Sent();
  }
  V Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    return Sent();
  }

  moduletest::CountingBag bag;
};

}  // namespace

TEST_F(DreamModuleTest, ABranchIsRaisedForItsItemsAndDreamPoints) {
  EXPECT_EQ(Login(), (V{"points 100", "cards 1.1:0 1.2:0", "masters 1:0"}));
  bag.held[500] = 1;
  EXPECT_EQ(Raise(1, 1), (V{"card 1 level 0"}));  // one item short
  EXPECT_EQ(bag.held[500], 1);
  bag.held[500] = 2;
  EXPECT_EQ(Raise(1, 1), (V{"points 70", "card 0 level 1"}));
  EXPECT_EQ(bag.held[500], 0);
  EXPECT_EQ(Raise(1, 1), (V{"card 3 level 1"}));  // 80 points asked, 70 held
  EXPECT_EQ(Raise(1, 2), (V{"card 2 level 0"}));  // no next level
  EXPECT_EQ(Login(), (V{"points 70", "cards 1.1:1 1.2:0", "masters 1:0"}));
}

// A branch's items, its dream points and its level are one write.
TEST_F(DreamModuleTest, ABranchsPriceAndItsLevelAreOneWrite) {
  bag.store = core.get();
  bag.held[500] = 2;
  const auto show = [this] {
    const nlohmann::json dream = WrittenRole("u").at("dream");
    return "items " + std::to_string(bag.held[500]) + ", points " + dream.at("dreamPoint").dump() +
           ", branches " + dream.at("branches").dump();
  };
  EXPECT_EQ(Writes(show, [&] { Raise(1, 1); }), V{R"(items 0, points 70, branches {"1001":1})"});
}

TEST_F(DreamModuleTest, ACardOrBranchTheTablesLackIsRefusedAndNothingIsKept) {
  const std::string stored = core->Stored();
  const int changes = core->changes;
  const struct {
    std::int32_t card, branch;
    const char* what;
  } cases[] = {
      {2, 1, "a card without level rows"},       {1, 3, "a branch without level rows"},
      {9, 1, "a card the card table lacks"},     {INT32_MIN, INT32_MIN, "the lowest ids"},
      {INT32_MAX, INT32_MAX, "the highest ids"},
  };
  for (const auto& c : cases) {
    core->lines.clear();
    EXPECT_EQ(Raise(c.card, c.branch), V{}) << c.what;
    EXPECT_TRUE(core->Logged("refused: card " + std::to_string(c.card))) << c.what;
  }
  EXPECT_EQ(core->changes, changes);
  EXPECT_EQ(core->Stored(), stored);
  EXPECT_EQ(Login(), (V{"points 100", "cards 1.1:0 1.2:0", "masters 1:0"}));
}

TEST_F(DreamModuleTest, AMasterIsRaisedForDreamPointsUpToItsTop) {
  EXPECT_EQ(RaiseMaster(1), (V{"points 40", "master 0 level 1"}));
  EXPECT_EQ(RaiseMaster(1), (V{"master 2 level 1"}));
  EXPECT_EQ(RaiseMaster(9), (V{"master 2 level 0"}));
  EXPECT_EQ(Login(), (V{"points 40", "cards 1.1:0 1.2:0", "masters 1:1"}));
}

namespace {

// A world of one play on the dream map 32: floor 1 holds a battle (spot 11), a random event
// (12), a plot (13) whose middle branch is not offered, and the stairs (15) with a shop of two
// war items; floor 2 a battle (21) and the end (22). The battle's reward reaches dream level 2,
// which offers two skills; achievement 2 needs a play won without a death.
class DreamPlayModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("dream_play_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"gold": 15}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 32, "type": 28, "accessLevel": 1, "bornX": 0, "bornZ": 18}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "SpotCfg.json", R"([
      {"id": 11, "type": 19, "mapCfgId": 32}, {"id": 12, "type": 18, "mapCfgId": 32},
      {"id": 13, "type": 17, "mapCfgId": 32}, {"id": 15, "type": 21, "mapCfgId": 32},
      {"id": 21, "type": 19, "mapCfgId": 32}, {"id": 22, "type": 22, "mapCfgId": 32}])");
    WriteFile(tables / "DreamPlayCfg.json", R"([
      {"id": 1, "npcType": 77, "resurgenceItem": 700, "recoverHpPercent1": 5000,
       "freshRecoverHp": 3000},
      {"id": 2, "npcType": 77}])");
    WriteFile(tables / "DreamFloorCfg.json", R"([
      {"id": 5, "dreamPlayId": 1, "floor": 1}, {"id": 6, "dreamPlayId": 1, "floor": 2}])");
    WriteFile(tables / "DreamLevelCfg.json", R"([
      {"level": 1, "needExp": 0}, {"level": 2, "needExp": 10, "isTriggerSkill": true}])");
    WriteFile(tables / "DreamItemCfg.json", R"([
      {"id": 1, "currencyType": 9, "price": 10, "maxNum": 1},
      {"id": 2, "currencyType": 9, "price": 500}])");
    WriteFile(tables / "DreamPlotCfg.json", R"([{"id": 13, "branchList": [
      {"branchName": "a", "dropId": 0}, {"branchName": "-1"},
      {"branchName": "c", "dropId": 83, "branchRondomPropGroup": 2}]}])");
    WriteFile(tables / "DreamBattleCfg.json", R"([
      {"id": 11, "battleId": 901, "dropId": 81}, {"id": 21, "battleId": 902}])");
    WriteFile(tables / "DreamRandomEventCfg.json",
              R"([{"id": 12, "dropId": 82, "branchRondomPropGroup": 1}])");
    WriteFile(tables / "DreamEndCfg.json", R"([{"id": 22, "endDropId": 0}])");
    WriteFile(tables / "DreamAchieveCfg.json", R"([{"id": 1, "dropId": 84}, {"id": 2}])");
    WriteFile(tables / "DreamConstCfg.json", R"([{"id": 1, "skillRefreshGold": 10}])");
    WriteFile(tables / "DropMainCfg.json", R"([
      {"id": 81, "dreamExp": 10, "dreamCoin": 5}, {"id": 82, "dreamCoin": 3},
      {"id": 83, "dreamExp": 1}, {"id": 84, "dreamPoint": 50}])");
    WriteFile(world / "dream.json", R"({"map": 32,
      "plays": {"1": {"coins": 5, "properties": {"2": 300, "3": 50},
                      "floors": {"1": {"spots": [11, 12, 13, 15], "shop": [1, 2]},
                                 "2": {"spots": [21, 22]}}},
                "2": {"floors": {"1": {"spots": [11]}}},
                "3": {"coins": 1, "floors": {"1": {"spots": [11]}}}},
      "propGroups": {"1": {"3": 15}, "2": {"2": 120, "3": -15}},
      "offers": {"2": {"skills": {"7": 1, "8": 1}}},
      "undyingAchieves": [2]})");
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeDreamModule},
                   [this](moduletest::StoredCore& k) {
                     k.KeepsBattles(battles);
                     k.KeepsItems(bag);
                   });
  }

  V Names(const Net::Message& request) { return moduletest::SentNames(Ask(request)); }
  template <class M>
  const M* Last() const {
    return moduletest::Find<M>(core->sent);
  }
  const DreamInfo& Play() const {
    const auto* plays = Last<SDreams>();
    static const DreamInfo none;
    if (plays == nullptr || plays->dreaminfo.count(1) == 0) return none;
    return plays->dreaminfo.at(1);
  }
  V Start(int play) {
    CStartDream m;
    m.dreamPlayId = play;
    return Names(m);
  }
  V Use(int spot, int type) {
    CDreamBattelOrRandom m;
    m.spotCfgId = spot;
    m.spotType = type;
    return Names(m);
  }
  V Plot(int index) {
    CSelectPlot m;
    m.dreamPlotCfgId = 13;
    m.selIndex = index;
    return Names(m);
  }
  V Buy(int item) {
    CBuyWarItem m;
    m.itemId = item;
    return Names(m);
  }
  V Revive(bool revive) {
    CDreamResurgence m;
    m.isResurgence = revive;
    return Names(m);
  }
  V Won(int battle) {
    core->sent.clear();
    core->BattleWon(c, *core->role, battle, {});
    return moduletest::SentNames(core->sent);
  }
  V Lost(int battle) {
    core->sent.clear();
    core->BattleLost(c, *core->role, battle);
    return moduletest::SentNames(core->sent);
  }

  moduletest::RecordingBattles battles;
  moduletest::CountingBag bag;
};

// Two roles an older server left on the dream map with what it wrote first: 10002 with no play
// running (its play's end written, the move off the map not), 10003 in the middle of play 1.
class DreamLeftOnTheMapTest : public DreamPlayModuleTest {
 protected:
  DreamLeftOnTheMapTest() {
    accounts = R"({"accounts": [
      {"userId": "v", "role": {"roleId": 10002, "name": "梦者", "roleCfgId": 1,
        "mapCfgId": 32, "x": 0, "z": 18, "dreamReturn": {"mapCfgId": 1, "x": 5, "z": 6}}},
      {"userId": "w", "role": {"roleId": 10003, "name": "醒者", "roleCfgId": 1,
        "mapCfgId": 32, "x": 0, "z": 18, "dream": {"run": {"play": 1}},
        "dreamReturn": {"mapCfgId": 1, "x": 5, "z": 6}}}]})";
  }
  // Where a login of the stored role tells the client it stands: "map (x, z)".
  std::string LoginPlace(const std::string& userId, std::int64_t roleId) {
    tools::GameRole* stored = core->StoredRole(userId);
    if (stored == nullptr) return "no role";
    tools::GameConnection on = ConnectionOf(roleId);
    core->sent.clear();
    core->RoleLoggedIn(on, *stored);
    const auto* pos = moduletest::Find<role::msg::SRolePosInfo>(core->sent);
    if (pos == nullptr) return "no place told";
    return std::to_string(pos->mapCfgId) + " (" + std::to_string(static_cast<int>(pos->x)) + ", " +
           std::to_string(static_cast<int>(pos->z)) + ")";
  }
};

}  // namespace

TEST_F(DreamPlayModuleTest, APlayIsWalkedOverItsFloorsAndItsAchievementClaimed) {
  EXPECT_EQ(Start(1), (V{"SDreams", "SStartDream", "SEnterMap 32"}));
  EXPECT_EQ(Last<SStartDream>()->dreamFloorCfgId, 5);
  EXPECT_EQ(Play().hpPercent, 10000);
  EXPECT_EQ(Play().shopWarItems, (std::set<std::int32_t>{1, 2}));
  core->sent.clear();
  core->MapEntered(c, *core->role, 32);
  ASSERT_NE(Last<SDreamSpots>(), nullptr);
  EXPECT_EQ(Last<SDreamSpots>()->setSpots, (std::set<std::int32_t>{11, 12, 13, 15}));

  // The battle: its reward's experience reaches level 2, which offers the skills.
  EXPECT_EQ(Use(22, 22), V{});  // not on this floor
  EXPECT_EQ(Use(11, 19), V{});
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{901}));
  EXPECT_EQ(Won(901), (V{"STipDrop", "SDreamCoin", "SLevelChange", "SRemoveDreamSpot"}));
  EXPECT_EQ(Last<SDreamCoin>()->myDreamCoin, 10);
  EXPECT_EQ(Last<SLevelChange>()->mapSkill, (std::map<std::int32_t, std::int32_t>{{7, 1}, {8, 1}}));
  // The offer is bought again once for the constants' gold.
  CAgainFresh again;
  again.freshType = DreamFreshType::Skill;
  EXPECT_EQ(Names(again), (V{"SUpdateGold", "SAgainFresh"}));
  EXPECT_EQ(Last<SAgainFresh>()->result, SAgainFresh::Success);
  EXPECT_EQ(Last<SAgainFresh>()->freshSkillMap.size(), 2u);
  EXPECT_EQ(Names(again), (V{"SAgainFresh"}));
  EXPECT_EQ(Last<SAgainFresh>()->result, SAgainFresh::NoTimes);
  CSelectFresh pick;
  pick.freshType = DreamFreshType::Item;
  pick.id = 7;
  EXPECT_EQ(Names(pick), V{});  // the offer is of skills
  pick.freshType = DreamFreshType::Skill;
  EXPECT_EQ(Names(pick), (V{"SSelectFresh"}));
  EXPECT_EQ(Last<SSelectFresh>()->skillLevel, 1);
  EXPECT_EQ(Names(pick), V{});  // taken already

  // The random event and the plot change the properties.
  EXPECT_EQ(Use(12, 18),
            (V{"STipDrop", "SDreamCoin", "SPropertyChange", "SDreamProp", "SRemoveDreamSpot"}));
  EXPECT_EQ(Last<SDreamProp>()->mapProperty,
            (std::map<std::int32_t, std::int32_t>{{2, 300}, {3, 65}}));
  EXPECT_EQ(Plot(1), V{});  // "-1" is not offered
  EXPECT_EQ(Plot(3), V{});  // past the list
  EXPECT_EQ(Plot(2),
            (V{"SSelectPlot", "STipDrop", "SPropertyChange", "SDreamProp", "SRemoveDreamSpot"}));
  EXPECT_EQ(Last<SPropertyChange>()->mapPropChange,
            (std::map<std::int32_t, std::int32_t>{{2, 120}, {3, -15}}));

  // The shop: 13 coins buy the first item once, not the second.
  EXPECT_EQ(Buy(2), (V{"SBuyWarItem"}));
  EXPECT_EQ(Last<SBuyWarItem>()->result, SBuyWarItem::NoCurrency);
  EXPECT_EQ(Buy(1), (V{"SBuyWarItem", "SDreamCoin"}));
  EXPECT_EQ(Last<SDreamCoin>()->myDreamCoin, 3);
  EXPECT_EQ(Buy(1), (V{"SBuyWarItem"}));
  EXPECT_EQ(Last<SBuyWarItem>()->result, SBuyWarItem::NoCurrency);  // off sale once bought

  CNewFloor up;
  up.dreamPlayId = 1;
  EXPECT_EQ(Names(up), (V{"SNewFloor", "SDreamShopItem", "SDreamSpots"}));
  EXPECT_EQ(Last<SDreamSpots>()->setSpots, (std::set<std::int32_t>{21, 22}));
  EXPECT_EQ(Names(up), V{});  // the last floor

  // The second battle is lost: dead, revived only with the item.
  EXPECT_EQ(Use(21, 19), V{});
  EXPECT_EQ(Lost(902), (V{"SDreamHpPercent", "SDreamDie"}));
  EXPECT_EQ(Use(21, 19), V{});  // no battle while dead
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{901, 902}));
  EXPECT_EQ(Revive(true), (V{"SDreamResurgence"}));
  EXPECT_EQ(Last<SDreamResurgence>()->result, SDreamResurgence::NoItem);
  bag.held[700] = 1;
  EXPECT_EQ(Revive(true), (V{"SDreamResurgence", "SDreamHpPercent"}));
  EXPECT_EQ(Last<SDreamHpPercent>()->hpPercent, 5000);
  EXPECT_EQ(bag.held[700], 0);
  EXPECT_EQ(Revive(true), (V{"SDreamResurgence"}));  // alive
  EXPECT_EQ(Last<SDreamResurgence>()->result, SDreamResurgence::NoResurgence);

  // The end: won after a death, so only the first achievement is reached.
  CDreamEnd end;
  end.spotCfgId = 22;
  EXPECT_EQ(Names(end), (V{"SDreamGameover", "SEnterMap 1", "SAddDreamAchieveCanReward"}));
  EXPECT_TRUE(Last<SDreamGameover>()->isVictory);
  EXPECT_EQ(Last<SAddDreamAchieveCanReward>()->achieveCfgId, 1);
  EXPECT_EQ(Names(end), V{});  // no play runs
  CDreamAchieveGetReward claim;
  claim.achieveCfgId = 1;
  EXPECT_EQ(Names(claim), (V{"SDreamAchieveGetReward", "SUpdateDreamPoint"}));
  EXPECT_EQ(Last<SUpdateDreamPoint>()->dreamPoint, 150);
  EXPECT_EQ(Names(claim), V{});  // once
  claim.achieveCfgId = 2;
  EXPECT_EQ(Names(claim), V{});  // not reached
}

TEST_F(DreamPlayModuleTest, AStartIsRefusedAndADeclinedResurgenceLosesThePlay) {
  EXPECT_EQ(Start(4), (V{"SStartDream"}));  // no floors in the rules
  EXPECT_EQ(Last<SStartDream>()->result, SStartDream::NoOpen);
  EXPECT_EQ(Start(3), (V{"SStartDream"}));  // not in DreamPlayCfg
  EXPECT_EQ(Last<SStartDream>()->result, SStartDream::NoOpen);
  EXPECT_TRUE(core->Logged("play 3 has no row in DreamPlayCfg.json or no first floor"));
  EXPECT_EQ(Start(1), (V{"SDreams", "SStartDream", "SEnterMap 32"}));
  EXPECT_EQ(Start(2), (V{"SStartDream"}));
  EXPECT_EQ(Last<SStartDream>()->result, SStartDream::OtherNoFinsh);
  EXPECT_EQ(Last<SStartDream>()->noFinshDreamPlayId, 1);
  // The play in progress is taken up again where it stands, on the map already.
  EXPECT_EQ(Start(1), (V{"SDreams", "SStartDream", "SDreamSpots"}));
  EXPECT_EQ(Revive(false), (V{"SDreamResurgence"}));  // alive: nothing to decline
  Use(11, 19);
  Lost(901);
  EXPECT_EQ(Revive(false), (V{"SDreamResurgence", "SDreamGameover", "SEnterMap 1"}));
  EXPECT_FALSE(Last<SDreamGameover>()->isVictory);
  // The play starts afresh.
  EXPECT_EQ(Start(1), (V{"SDreams", "SStartDream", "SEnterMap 32"}));
  EXPECT_EQ(Play().hpPercent, 10000);
}

TEST_F(DreamPlayModuleTest, NoWriteHoldsTheRoleOnTheDreamMapWithNoPlayRunning) {
  const struct {
    const char* how;
    std::function<void()> end;
  } cases[] = {
      {"left", [this] { Names(CLeaveDream{}); }},
      {"lost",
       [this] {
         Use(11, 19);
         Lost(901);
         Revive(false);
       }},
  };
  for (const auto& k : cases) {
    ASSERT_EQ(Start(1), (V{"SDreams", "SStartDream", "SEnterMap 32"})) << k.how;
    int writes = 0;
    std::vector<std::string> stranded;
    core->onChanged = [&] {
      ++writes;
      const nlohmann::json role = WrittenRole("u");
      if (role.at("mapCfgId") == 32 && role.at("dream").at("run").at("play") == 0)
        stranded.push_back("write " + std::to_string(writes));
    };
    k.end();
    core->onChanged = nullptr;
    EXPECT_GT(writes, 0) << k.how;
    EXPECT_EQ(stranded, V{}) << k.how << ": the play's end written before the move";
    EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 1) << k.how;
  }
}

// What a request of the play changes, through the keepers and the dream's own record (the play
// started and the move onto its map, the gold of an offer and the offer, an item and the
// revival, an achievement claimed and its points), is one write holding the whole outcome.
TEST_F(DreamPlayModuleTest, EachStepOfThePlayIsOneWrite) {
  bag.store = core.get();
  bag.held[700] = 1;
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    return "map " + role.at("mapCfgId").dump() + " " + role.at("info").dump() +
           role.at("dream").dump() + role.at("dreamReturn").dump() + " items " +
           std::to_string(bag.held[700]);
  };
  CAgainFresh again;
  again.freshType = DreamFreshType::Skill;
  CDreamEnd end;
  end.spotCfgId = 22;
  CDreamAchieveGetReward claim;
  claim.achieveCfgId = 1;
  CNewFloor up;
  up.dreamPlayId = 1;
  ExpectOneWriteEach(show,
                     {
                         {"the start and the move", {}, [&] { Start(1); }},
                         {"a battle lost", [&] { Use(11, 19); }, [&] { Lost(901); }},
                         {"a revival for the item", {}, [&] { Revive(true); }},
                         {"a battle won", [&] { Use(11, 19); }, [&] { Won(901); }},
                         {"an offer bought again", {}, [&] { Names(again); }},
                         {"the end and the move back", [&] { Names(up); }, [&] { Names(end); }},
                         {"an achievement claimed", {}, [&] { Names(claim); }},
                     });
  EXPECT_EQ(bag.held[700], 0);
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 1);
  EXPECT_EQ(WrittenRole("u").at("dream").value("dreamPoint", 0), 150);
}

TEST_F(DreamLeftOnTheMapTest, ALoginWithNoPlayRunningIsBackWhereTheRoleStood) {
  EXPECT_EQ(LoginPlace("v", 10002), "1 (5, 6)");
  EXPECT_TRUE(core->Logged("role 10002 has no stay on map 32 any more; back on map 1"));
  EXPECT_EQ(WrittenRole("v").at("mapCfgId"), 1);
  // A play in progress keeps its role on the dream map.
  EXPECT_EQ(LoginPlace("w", 10003), "32 (0, 18)");
}

TEST_F(DreamLeftOnTheMapTest, ALeaveWithNoPlayRunningTakesTheRoleBack) {
  tools::GameRole* stored = core->StoredRole("v");
  ASSERT_NE(stored, nullptr);
  tools::GameConnection on = ConnectionOf(10002);
  core->sent.clear();
  core->Receive(on, CLeaveDream{});
  EXPECT_EQ(moduletest::SentNames(core->sent), (V{"SLeaveDream", "SEnterMap 1"}));
  EXPECT_EQ(core->Places().PlaceOf(*stored).x, 5);
  // Off the dream map, with no play, the leave is refused.
  core->sent.clear();
  core->Receive(on, CLeaveDream{});
  EXPECT_EQ(moduletest::SentNames(core->sent), V{});
  EXPECT_TRUE(core->Logged("[DreamModule.Leave] connection 10002: refused: no play runs"));
}

}  // namespace dream_module_test
