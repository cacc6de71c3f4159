// The local game server's shop module: a login tells the goods on offer with the role's own
// stock and its records; a purchase is paid from the role's purse in the goods' currency and
// goes into the bag, then SBuy carries the record; a goods not on offer, a bad amount, more than
// is left or money short is answered with nothing and takes nothing; broken offers are left out
// at load; the sample world's shops load whole. The role and shop modules are installed in a
// core of the test's own with a bag that records what it is given.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/trade/ShopMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeShopModule();
}  // namespace tools

namespace shop_module_test {

namespace {

namespace fs = std::filesystem;
using namespace shop::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;

// A bag that takes everything it is given and keeps the counts, unless a count would pass
// INT32_MAX: then it takes nothing. Each change is a change of the accounts (ReportsWrites).
struct GivingBag : tools::GameItems, moduletest::ReportsWrites {
  std::map<std::int32_t, std::int32_t> held;
  bool CanGive(const tools::GameRole&, const std::map<std::int32_t, std::int32_t>& items,
               std::string* why) const override {
    for (const auto& [id, n] : items)
      if (auto it = held.find(id); it != held.end() && std::int64_t{it->second} + n > INT32_MAX) {
        *why = "the bag is full of item " + std::to_string(id);
        return false;
      }
    return true;
  }
  bool Give(tools::GameConnection&, tools::GameRole& role,
            const std::map<std::int32_t, std::int32_t>& items, std::string* why) override {
    if (!CanGive(role, items, why)) return false;
    for (const auto& [id, n] : items) held[id] += n;
    Wrote();
    return true;
  }
};

class ShopModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("shop_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json",
              R"({"firstMap": 1, "newRole": {"level": 1, "silver": 100, "goldLeaf": 50}})");
    WriteFile(
        tables / "MapCfg.json",
        R"([{"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "ItemCfg.json", R"([{"id": 301}, {"id": 302}])");
    // 1: an NPC's pill for 20 silver; 2: a diamond stone for 10, five in all; 3: a row that
    // gives an equipment; 4: not offered.
    WriteFile(tables / "ShopCfg.json", R"([
      {"id": 1, "currencyType": 1, "currencyNumber": 20, "getType": 0, "getID": 301,
       "getNumber": 1, "shopType": 4, "npcCfgId": 7},
      {"id": 2, "currencyType": 4, "currencyNumber": 10, "getType": 0, "getID": 302,
       "getNumber": 2, "shopType": 7},
      {"id": 3, "currencyType": 1, "currencyNumber": 1, "getType": 1, "getID": 9,
       "getNumber": 1, "shopType": 0},
      {"id": 4, "currencyType": 1, "currencyNumber": 1, "getType": 0, "getID": 301,
       "getNumber": 1, "shopType": 0}])");
    // 3 gives no item, 8 has no row, 1 is offered twice.
    WriteFile(world / "shops.json", R"({"goods": [
      {"shopCfgId": 1, "limit": -1, "endTime": 0, "refreshTime": 0},
      {"shopCfgId": 2, "limit": 5, "endTime": 9000, "refreshTime": 30},
      {"shopCfgId": 3, "limit": -1, "endTime": 0, "refreshTime": 0},
      {"shopCfgId": 8, "limit": -1, "endTime": 0, "refreshTime": 0},
      {"shopCfgId": 1, "limit": 1, "endTime": 0, "refreshTime": 0}]})");
  }
  void Install(const fs::path& world) {
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeShopModule},
                   [this](moduletest::StoredCore& k) {
                     k.KeepsItems(bag);
                     bag.store = &k;
                   });
  }

  // What a purchase sends: "SUpdateSilver n", "SUpdateGoldLeaf n", "SBuy id num paid", others
  // by class name.
  V Buy(int id, int num) {
    CBuy m;
    m.id = id;
    m.num = num;
    V out;
    for (const auto& s : Ask(m)) {
      if (const auto* v = dynamic_cast<const role::msg::SUpdateSilver*>(s.get()))
        out.push_back("SUpdateSilver " + std::to_string(v->silver));
      else if (const auto* d = dynamic_cast<const role::msg::SUpdateGoldLeaf*>(s.get()))
        out.push_back("SUpdateGoldLeaf " + std::to_string(d->goldLeaf));
      else if (const auto* b = dynamic_cast<const SBuy*>(s.get()))
        out.push_back("SBuy " + std::to_string(b->id) + " " + std::to_string(b->num) + " " +
                      std::to_string(b->shopRecordRoleInfo.consumeGold));
      else
        out.push_back(s->className());
    }
    return out;
  }
  // The offer a login tells: goods id -> "left end refresh", and the records as "id xnum".
  std::map<std::int32_t, std::string> Login(V* records = nullptr) {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    std::map<std::int32_t, std::string> out;
    for (const auto& s : core->sent) {
      const auto* shop = dynamic_cast<const SShop*>(s.get());
      if (shop == nullptr) continue;
      for (const auto& [id, g] : shop->goods)
        out[id] = std::to_string(g.leftAmount) + " " + std::to_string(g.endTime) + " " +
                  std::to_string(g.refreshTime);
      if (records)
        for (const auto& r : shop->listShopRecordRoleInfo)
          records->push_back(std::to_string(r.shopCfgId) + " x" + std::to_string(r.buyNum));
    }
    return out;
  }
  V LogWith(const std::string& part) const {
    V out;
    for (const std::string& l : core->lines)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }

  GivingBag bag;
};

}  // namespace

TEST_F(ShopModuleTest, ALoginTellsTheOfferWithTheRolesOwnStockAndRecords) {
  Install(root / "world");
  EXPECT_EQ(LogWith("[ShopModule.Load]").size(), 3u);
  V records;
  EXPECT_EQ(Login(&records),
            (std::map<std::int32_t, std::string>{{1, "-1 0 0"}, {2, "5 9000 30"}}));
  EXPECT_TRUE(records.empty());
  Buy(2, 3);
  Buy(1, 1);
  EXPECT_EQ(Login(&records),
            (std::map<std::int32_t, std::string>{{1, "-1 0 0"}, {2, "2 9000 30"}}));
  EXPECT_EQ(records, (V{"1 x1", "2 x3"}));
}

TEST_F(ShopModuleTest, APurchaseIsPaidInItsCurrencyAndGoesIntoTheBag) {
  Install(root / "world");
  EXPECT_EQ(Buy(1, 2), (V{"SUpdateSilver 60", "SBuy 1 2 40"}));
  EXPECT_EQ(Buy(2, 3), (V{"SUpdateGoldLeaf 20", "SBuy 2 3 30"}));
  EXPECT_EQ(bag.held, (std::map<std::int32_t, std::int32_t>{{301, 2}, {302, 6}}));
}

TEST_F(ShopModuleTest, ARefusedPurchaseIsAnsweredWithNothingAndTakesNothing) {
  Install(root / "world");
  struct Case {
    int id, num;
    const char* line;
  };
  const std::vector<Case> cases = {
      {4, 1, "is not on offer"},
      {3, 1, "is not on offer"},
      {1, 0, "with -1 left"},
      {2, 6, "with 5 left"},
      {1, 6, "not paid (the role holds 100 silver, 120 asked)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.id) + " x" + std::to_string(k.num));
    core->lines.clear();
    EXPECT_EQ(Buy(k.id, k.num), V{});
    ASSERT_EQ(LogWith("[ShopModule.Buy]").size(), 1u);
    EXPECT_NE(LogWith("[ShopModule.Buy]")[0].find(k.line), std::string::npos)
        << LogWith("[ShopModule.Buy]")[0];
  }
  EXPECT_TRUE(bag.held.empty());
  // All of it is still there to buy.
  EXPECT_EQ(Buy(1, 5), (V{"SUpdateSilver 0", "SBuy 1 5 100"}));
}

// Units the bag cannot take refuse the purchase before its payment: nothing is paid or sent (the
// client's wait ends in its refusal), nothing is written and nothing counts as bought.
TEST_F(ShopModuleTest, APurchaseTheBagCannotTakeCostsNothingAndIsNotAnswered) {
  Install(root / "world");
  bag.held[301] = INT32_MAX;
  bag.held[302] = INT32_MAX - 3;
  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    core->lines.clear();
    const int changes = core->changes;
    EXPECT_EQ(Buy(id, 2), V{});
    EXPECT_EQ(core->changes, changes);
    ASSERT_EQ(LogWith("[ShopModule.Buy]").size(), 1u);
    EXPECT_NE(LogWith("[ShopModule.Buy]")[0].find("not taken by the bag"), std::string::npos)
        << LogWith("[ShopModule.Buy]")[0];
  }
  EXPECT_EQ(WrittenRole("u").at("info").value("silver", 0), 100);
  EXPECT_EQ(WrittenRole("u").at("info").value("goldLeaf", 0), 50);
  EXPECT_EQ(bag.held,
            (std::map<std::int32_t, std::int32_t>{{301, INT32_MAX}, {302, INT32_MAX - 3}}));
  // Nothing was bought: the limited goods has all of its five left, and no record was made.
  V records;
  EXPECT_EQ(Login(&records).at(2), "5 9000 30");
  EXPECT_TRUE(records.empty());
  // Room made, the same purchase goes through at its price.
  bag.held[302] = 0;
  EXPECT_EQ(Buy(2, 2), (V{"SUpdateGoldLeaf 30", "SBuy 2 2 20"}));
}

// A purchase's payment, its units and its record reach the disk in one write: no file holds the
// price paid without the item, or the item without its record. A refusal writes nothing.
TEST_F(ShopModuleTest, APurchaseIsOneWriteAndARefusalNone) {
  Install(root / "world");
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    const auto& shop = role.contains("shop") ? role.at("shop") : nlohmann::json::object();
    return "silver " + std::to_string(role.at("info").value("silver", 0)) + ", pills " +
           std::to_string(bag.held[301]) + ", records " +
           std::to_string(shop.value("records", nlohmann::json::array()).size());
  };
  EXPECT_EQ(Writes(show, [&] { Buy(1, 2); }), V{"silver 60, pills 2, records 1"});
  EXPECT_EQ(Writes(show, [&] { Buy(1, 4); }), V{});
  bag.held[301] = INT32_MAX;
  EXPECT_EQ(Writes(show, [&] { Buy(1, 1); }), V{});
  EXPECT_EQ(show(), "silver 60, pills " + std::to_string(INT32_MAX) + ", records 1");
}

TEST_F(ShopModuleTest, TheSampleWorldsShopsLoadWhole) {
  Install(SAMPLE_WORLD_DIR);
  EXPECT_EQ(LogWith("[ShopModule.Load]"), V{});
  const auto offer = Login();
  EXPECT_EQ(offer.size(), 4u);
  EXPECT_EQ(offer.at(2), "5 0 1440");
}

// The ring the marriage's application takes (MarryCfg ringId) is sold where a player finds it
// by keys: the matchmaker's own shop, a service of his menu, for the copper a new role holds.
TEST_F(ShopModuleTest, TheSampleMatchmakersShopSellsTheMarriagesRing) {
  const fs::path sample = SAMPLE_WORLD_DIR;
  const auto json = [&](const fs::path& file) {
    std::ifstream in(sample / file);
    return nlohmann::json::parse(in);
  };
  const int ring = json("tables/MarryCfg.json")[0]["ringId"];
  const int matchmaker = 10103;
  int goods = 0;
  for (const auto& row : json("tables/ShopCfg.json"))
    if (row["getType"] == 0 && row["getID"] == ring && row["npcCfgId"] == matchmaker)
      goods = row["id"];
  ASSERT_NE(goods, 0) << "no shop of the matchmaker sells the ring";
  bool shopService = false;
  const nlohmann::json npcs = json("npcs.json");
  for (const auto& service : npcs["services"][std::to_string(matchmaker)])
    shopService = shopService || service["type"] == 25;  // cfg::NpcServiceType::NpcShop
  EXPECT_TRUE(shopService) << "the matchmaker's menu has no shop";
  Install(sample);
  ASSERT_EQ(Login().count(goods), 1u) << "the ring is not on offer";
  EXPECT_EQ(Buy(goods, 1),
            (V{"role::msg::SUpdateCopper", "SBuy " + std::to_string(goods) + " 1 520"}));
  EXPECT_EQ(bag.held[ring], 1);
}

}  // namespace shop_module_test
