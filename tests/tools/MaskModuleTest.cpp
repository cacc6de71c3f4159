// The local game server's mask module: the role's login tells its masks (from the rules'
// new role), its medals and the conditions' progress; wearing, replacing and taking off a mask
// and exchanging a medal are answered by their codes, each change told before the answer and
// stored; a world without the tables tells nothing. The module is installed in a core of the
// test's own (its handlers called directly, what it sends kept in order) with a real accounts
// store, over a small world written by the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/masks/MaskMsg.h"
#include "features/masks/MedalMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeMaskModule();
}

namespace mask_module_test {

namespace {

namespace fs = std::filesystem;
using tools::GameConnection;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A core that hands each message straight to the module's handler and keeps what it sends;
// the accounts are a real store in the test's folder.
using FakeCore = moduletest::StoredCore;

// Masks 1 and 2 and 3 (the rules: 1 activated, 2 not, 3 activated, 9 not in the table);
// medal 1 (condition 1, finished, twice at most), medal 2 (condition 2, not finished) and
// medal 3 (condition 3, which the rules do not name).
constexpr const char* kTables[][2] = {
    {"MaskTypeCfg", R"([{"id": 1, "name": "青铜面具"}, {"id": 2, "name": "寻宝面具"},
                        {"id": 3, "name": "白玉面具"}])"},
    {"MedalCfg", R"([{"id": 1, "activeTimes": 2, "activeCondition": 1},
                     {"id": 2, "activeTimes": 5, "activeCondition": 2},
                     {"id": 3, "activeTimes": 5, "activeCondition": 3}])"},
};
constexpr const char* kRules = R"({
  "masks": {"1": 1, "2": 0, "3": 1, "9": 1},
  "medals": {"2": 4, "9": 1},
  "conditions": {"1": {"progress": 10, "finished": true}, "2": {"progress": 3}}
})";

class MaskModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("mask_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
  }
  void TearDown() override {
    module.reset();
    core.reset();
    fs::remove_all(root);
  }
  void Install(bool withTables) {
    if (withTables) {
      for (const auto& [name, rows] : kTables)
        WriteFile(root / "world" / "tables" / (std::string(name) + ".json"), rows);
      WriteFile(root / "world" / "masks.json", kRules);
    }
    core = std::make_unique<FakeCore>(root / "world", root / "data");
    module = tools::MakeMaskModule();
    module->Install(*core);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
  }
  // What the role's login sends: "masks 1:1,2:0,", "medals 2:4,", "conditions 1:1:10:1,".
  std::vector<std::string> Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    std::vector<std::string> out;
    for (const auto& m : core->sent) {
      std::string s;
      if (const auto* masks = dynamic_cast<const mask::msg::SMaskInfos*>(m.get())) {
        s = "masks ";
        for (const auto& i : masks->setmaskinfos)
          s += std::to_string(i.maskId) + ":" + std::to_string(i.state) + ",";
      } else if (const auto* medals = dynamic_cast<const medal::msg::SMedals*>(m.get())) {
        s = "medals ";
        for (const auto& [id, num] : medals->medals)
          s += std::to_string(id) + ":" + std::to_string(num) + ",";
      } else if (const auto* conds = dynamic_cast<const medal::msg::SMedalCondition*>(m.get())) {
        s = "conditions ";
        for (const auto& [id, i] : conds->medalConditionInfos)
          s += std::to_string(id) + ":" + std::to_string(i.medalContionCfgId) + ":" +
               std::to_string(i.progress) + ":" + std::to_string(i.finished) + ",";
      } else {
        s = "other " + m->className();
      }
      out.push_back(s);
    }
    return out;
  }
  // What a request sends: "info 1:2", "equip 3", "realquip", "unequip 2", "changed 1:1",
  // "exchange 0".
  std::vector<std::string> Ask(const Net::Message& m) {
    core->sent.clear();
    core->Receive(c, m);
    std::vector<std::string> out;
    for (const auto& s : core->sent) {
      if (const auto* info = dynamic_cast<const mask::msg::SMaskInfo*>(s.get()))
        out.push_back("info " + std::to_string(info->maskId) + ":" + std::to_string(info->state));
      else if (const auto* eq = dynamic_cast<const mask::msg::SEquipMask*>(s.get()))
        out.push_back("equip " + std::to_string(eq->result));
      else if (dynamic_cast<const mask::msg::SRealquipMask*>(s.get()))
        out.push_back("realquip");
      else if (const auto* un = dynamic_cast<const mask::msg::SUnEquipMask*>(s.get()))
        out.push_back("unequip " + std::to_string(un->result));
      else if (const auto* ch = dynamic_cast<const medal::msg::SMedalChanged*>(s.get()))
        out.push_back("changed " + std::to_string(ch->medalId) + ":" + std::to_string(ch->num));
      else if (const auto* ex = dynamic_cast<const medal::msg::SExchangeMedal*>(s.get()))
        out.push_back("exchange " + std::to_string(ex->result));
      else
        out.push_back("other " + s->className());
    }
    return out;
  }
  template <class M>
  static M Mask(int id) {
    M m;
    m.maskid = id;
    return m;
  }
  static medal::msg::CExchangeMedal Medal(int id) {
    medal::msg::CExchangeMedal m;
    m.medalId = id;
    return m;
  }

  fs::path root;
  std::unique_ptr<FakeCore> core;
  std::unique_ptr<tools::GameModule> module;
  GameConnection c;
};

using V = std::vector<std::string>;

TEST_F(MaskModuleTest, TheLoginTellsTheRulesMasksMedalsAndConditions) {
  Install(true);
  // Mask 9 and medal 9 are in no table: left out.
  EXPECT_EQ(Login(), (V{"masks 1:1,2:0,3:1,", "medals 2:4,", "conditions 1:1:10:1,2:2:3:0,"}));
}

TEST_F(MaskModuleTest, WearingReplacingAndTakingOffAreAnsweredByTheirCodesAndStored) {
  Install(true);
  using mask::msg::CEquipMask;
  using mask::msg::CRealquipMask;
  using mask::msg::CUnEquipMask;
  using mask::msg::SEquipMask;
  using mask::msg::SUnEquipMask;
  EXPECT_EQ(Ask(Mask<CEquipMask>(2)), (V{"equip " + std::to_string(SEquipMask::NoActivate)}));
  EXPECT_EQ(Ask(Mask<CUnEquipMask>(1)), (V{"unequip " + std::to_string(SUnEquipMask::NoEquiped)}));
  EXPECT_EQ(Ask(Mask<CEquipMask>(1)),
            (V{"info 1:2", "equip " + std::to_string(SEquipMask::Success)}));
  EXPECT_EQ(Ask(Mask<CEquipMask>(1)), (V{"equip " + std::to_string(SEquipMask::HasEquiped)}));
  EXPECT_EQ(Ask(Mask<CEquipMask>(3)), (V{"equip " + std::to_string(SEquipMask::OtherEquiped)}));
  // The replacement: the worn mask goes back to activated first.
  EXPECT_EQ(Ask(Mask<CRealquipMask>(3)), (V{"info 1:1", "info 3:2", "realquip"}));
  // A mask not activated is not worn in place of another.
  EXPECT_TRUE(Ask(Mask<CRealquipMask>(2)).empty());
  EXPECT_EQ(Ask(Mask<CUnEquipMask>(2)), (V{"unequip " + std::to_string(SUnEquipMask::NoActivate)}));
  EXPECT_EQ(Ask(Mask<CUnEquipMask>(3)),
            (V{"info 3:1", "unequip " + std::to_string(SUnEquipMask::Success)}));
  EXPECT_EQ(Ask(Mask<CEquipMask>(3)),
            (V{"info 3:2", "equip " + std::to_string(SEquipMask::Success)}));
  // A mask of no table is ignored.
  EXPECT_TRUE(Ask(Mask<CEquipMask>(9)).empty());
  EXPECT_TRUE(core->Logged("[MaskModule.Equip] connection 1: mask 9 is no mask of the tables"));
  EXPECT_EQ(core->changes, 4);  // the wear, the replacement, the take-off, the wear
  // The next login tells the stored states.
  EXPECT_EQ(Login().front(), "masks 1:1,2:0,3:2,");
  // Without a role logged in nothing is answered.
  c.roleId = 0;
  EXPECT_TRUE(Ask(Mask<CEquipMask>(1)).empty());
  EXPECT_TRUE(Ask(Mask<CUnEquipMask>(3)).empty());
}

TEST_F(MaskModuleTest, AnExchangeNeedsTheFinishedConditionAndStopsAtTheMedalsTimes) {
  Install(true);
  using medal::msg::SExchangeMedal;
  auto code = [](int result) { return "exchange " + std::to_string(result); };
  EXPECT_EQ(Ask(Medal(1)), (V{"changed 1:1", code(SExchangeMedal::Success)}));
  EXPECT_EQ(Ask(Medal(1)), (V{"changed 1:2", code(SExchangeMedal::Success)}));
  EXPECT_EQ(Ask(Medal(1)), (V{code(SExchangeMedal::MaxTimes)}));
  // Condition 2 is not finished; condition 3 is in no rule.
  EXPECT_EQ(Ask(Medal(2)), (V{code(SExchangeMedal::NoConditon)}));
  EXPECT_EQ(Ask(Medal(3)), (V{code(SExchangeMedal::NoConditon)}));
  EXPECT_TRUE(Ask(Medal(9)).empty());
  EXPECT_TRUE(
      core->Logged("[MaskModule.Exchange] connection 1: medal 9 is no medal of the tables"));
  EXPECT_EQ(core->changes, 2);
  EXPECT_EQ(Login()[1], "medals 1:2,2:4,");
  c.roleId = 0;
  EXPECT_TRUE(Ask(Medal(1)).empty());
}

TEST_F(MaskModuleTest, AWorldWithoutTheTablesTellsNothing) {
  Install(false);
  EXPECT_TRUE(Login().empty());
  EXPECT_TRUE(core->Logged("[MaskModule.Load] MaskTypeCfg.json: cannot be read"));
  // A request still finds no mask: ignored.
  EXPECT_TRUE(Ask(Mask<mask::msg::CEquipMask>(1)).empty());
}

}  // namespace

}  // namespace mask_module_test
