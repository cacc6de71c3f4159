// The local game server's wishing-well module: wishes paid in silver, gold or the wish item, each
// drawing one item of its pond on the seeded draw and given to the bag; the silver limits of each
// kind; a payment that cannot be made; the ponds growing by a tenth of what is paid; the win
// records as the rules hold them. The module is installed with a purse and a bag over a small
// world written by the test; the sample world's wells are checked at the end.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/minigames/wishingwell/WishingWellMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeWishingWellModule();
}

namespace wishing_well_module_test {

namespace {

namespace fs = std::filesystem;
using namespace wishingwell::msg;
using moduletest::Find;
using moduletest::WriteFile;

constexpr std::int32_t kWishItem = 77;

class WishingWellModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("wishingwell_module_test_");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    // The silver well first in the file, whatever its id.
    WriteFile(tables / "WishingWellConstant.json", R"([
      {"id": 9, "pondtype": 1, "onecost": 1000, "itemid": 77},
      {"id": 2, "pondtype": 2, "onecost": 10}])");
    WriteFile(tables / "WishingWellItemCfg.json", R"([
      {"id": 1, "pondtype": 1, "itemid": 301}, {"id": 2, "pondtype": 1, "itemid": 302},
      {"id": 3, "pondtype": 2, "itemid": 401}])");
    WriteFile(world / "wells.json", R"({"seed": 3, "silverOneMax": 2, "silverTenMax": 1,
      "goldPond": 500, "silverPond": 0,
      "goldRecords": [{"name": "a", "isall": true, "prob": 1250, "num": 60}],
      "silverRecords": []})");
  }
  void Install(const fs::path& world) {
    InstallModules(world, {&tools::MakeWishingWellModule}, [this](moduletest::StoredCore& k) {
      k.KeepsPurses(purse);
      k.KeepsItems(bag);
    });
  }
  const SWishingWellChouQu* Wish(std::int32_t proptype, std::int32_t count) {
    CWishingWellChouQu m;
    m.proptype = proptype;
    m.count = count;
    return Find<SWishingWellChouQu>(Ask(m));
  }
  static std::int32_t Won(const SWishingWellChouQu& r) {
    std::int32_t n = 0;
    for (const Rewardinfo& i : r.rewardlist) n += i.num;
    return n;
  }

  moduletest::Purse purse;
  moduletest::GivingBag bag;
};

TEST_F(WishingWellModuleTest, EachPaidWishDrawsAnItemOfItsPond) {
  Install(root / "world");
  purse.held[1] = 20000;
  purse.held[2] = 110;
  struct Case {
    std::int32_t proptype, count;
    std::int32_t result;
    std::int32_t won;
  };
  const Case cases[] = {{PropType::Silver, 10, SWishingWellChouQu::Success, 10},
                        {PropType::Gold, 1, SWishingWellChouQu::Success, 1},
                        {PropType::Gold, 10, SWishingWellChouQu::Success, 10},
                        {PropType::Item, 1, SWishingWellChouQu::NoItem, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.proptype * 100 + c.count);
    const SWishingWellChouQu* r = Wish(c.proptype, c.count);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->result, c.result);
    EXPECT_EQ(Won(*r), c.won);
    for (const Rewardinfo& i : r->rewardlist)
      EXPECT_TRUE(c.proptype == PropType::Gold ? i.id == 401 : i.id == 301 || i.id == 302);
  }
  EXPECT_EQ(purse.held[1], 10000);
  EXPECT_EQ(purse.held[2], 0);
  EXPECT_EQ(bag.held[401], 11);
  EXPECT_EQ(bag.held[301] + bag.held[302], 10);
  bag.held[kWishItem] = 1;
  EXPECT_EQ(Won(*Wish(PropType::Item, 1)), 1);
  EXPECT_EQ(bag.held[kWishItem], 0);
}

TEST_F(WishingWellModuleTest, SilverWishesStopAtTheirLimitsAndAnUnpaidWishWinsNothing) {
  Install(root / "world");
  purse.held[1] = 1500;
  EXPECT_EQ(Wish(PropType::Silver, 1)->result, SWishingWellChouQu::Success);
  const SWishingWellChouQu* unpaid = Wish(PropType::Silver, 1);
  EXPECT_EQ(unpaid->result, 0);
  EXPECT_TRUE(unpaid->rewardlist.empty());
  EXPECT_TRUE(core->Logged("[WishingWellModule.Wish] connection 1: not paid: short"));
  purse.held[1] = 100000;
  EXPECT_EQ(Wish(PropType::Silver, 1)->result, SWishingWellChouQu::Success);
  EXPECT_EQ(Wish(PropType::Silver, 1)->result, SWishingWellChouQu::SilverOneMax);
  EXPECT_EQ(Wish(PropType::Silver, 10)->result, SWishingWellChouQu::Success);
  EXPECT_EQ(Wish(PropType::Silver, 10)->result, SWishingWellChouQu::SilverTenMax);
  EXPECT_EQ(Wish(PropType::Silver, 5)->result, 0) << "only one wish or ten";
}

// The wishes' price, the count of the day's wishes and what they win are one write; wishes whose
// winnings the bag cannot hold are refused before they are paid and write nothing.
TEST_F(WishingWellModuleTest, AWishIsOneWriteAndOneWithoutRoomNone) {
  Install(root / "world");
  purse.held[1] = 20000;
  purse.store = bag.store = core.get();
  const auto show = [this] {
    return "silver " + std::to_string(purse.held[1]) + ", won " +
           std::to_string(bag.held[301] + bag.held[302]) + ", " +
           WrittenRole("u").at("wishingWell").dump();
  };
  const std::vector<std::string> writes = Writes(show, [&] { Wish(PropType::Silver, 10); });
  EXPECT_EQ(writes, std::vector<std::string>{show()});
  EXPECT_EQ(purse.held[1], 10000);
  bag.full = true;
  EXPECT_EQ(Writes(show, [&] { EXPECT_EQ(Wish(PropType::Silver, 1)->result, 0); }),
            std::vector<std::string>{});
  EXPECT_EQ(purse.held[1], 10000);
  EXPECT_TRUE(core->Logged("refused: the bag cannot hold the winnings: the bag is full"));
}

TEST_F(WishingWellModuleTest, ThePondsGrowByATenthOfWhatIsPaidAndTheRecordsAreTheRules) {
  Install(root / "world");
  purse.held[2] = 100;
  Wish(PropType::Gold, 10);
  EXPECT_EQ(Find<SGoldPond>(Ask(CGoldPond{}))->goldnum, 510);
  EXPECT_EQ(Find<SSilverPond>(Ask(CSilverPond{}))->silvernum, 0);
  const auto* gold = Find<SGoldWishingWellRecord>(Ask(CGoldWishingWellRecord{}));
  ASSERT_EQ(gold->goldrecordList.size(), 1u);
  EXPECT_TRUE(gold->goldrecordList[0].isall);
  EXPECT_EQ(gold->goldrecordList[0].prob, 1250);
  EXPECT_TRUE(
      Find<SSilverWishingWellRecord>(Ask(CSilverWishingWellRecord{}))->silverrecordList.empty());
}

#ifdef SAMPLE_WORLD_DIR
TEST_F(WishingWellModuleTest, TheSampleWorldsWellsGrantWishesAndKeepElevenGoldRecords) {
  Install(SAMPLE_WORLD_DIR);
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[WishingWellModule.Load]"), std::string::npos) << line;
  purse.held[1] = 1000;
  purse.held[2] = 10;
  EXPECT_EQ(Won(*Wish(PropType::Silver, 1)), 1);
  EXPECT_EQ(Won(*Wish(PropType::Gold, 1)), 1);
  EXPECT_EQ(Find<SGoldWishingWellRecord>(Ask(CGoldWishingWellRecord{}))->goldrecordList.size(),
            11u);
}
#endif

}  // namespace

}  // namespace wishing_well_module_test
