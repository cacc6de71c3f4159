// The local game server's dream module: the dream points, cards and masters at the login, a card
// branch raised for its bag items and dream points (each shortage and the top level answered
// with the level kept), and a master raised for dream points up to its top.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/challenges/DreamModeMsg.h"
#include "net/DreamMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeDreamModule();
}  // namespace tools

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
  EXPECT_EQ(Raise(2, 1), (V{"card 2 level 0"}));  // no level row at all
  EXPECT_EQ(Login(), (V{"points 70", "cards 1.1:1 1.2:0", "masters 1:0"}));
}

TEST_F(DreamModuleTest, AMasterIsRaisedForDreamPointsUpToItsTop) {
  EXPECT_EQ(RaiseMaster(1), (V{"points 40", "master 0 level 1"}));
  EXPECT_EQ(RaiseMaster(1), (V{"master 2 level 1"}));
  EXPECT_EQ(RaiseMaster(9), (V{"master 2 level 0"}));
  EXPECT_EQ(Login(), (V{"points 40", "cards 1.1:0 1.2:0", "masters 1:1"}));
}
