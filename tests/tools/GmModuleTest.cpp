// The game-master commands of the local game server: answered for the game-master accounts of
// the options only, each changing the role through the keeper of what it changes; a refusal is
// told to the player with its reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ModuleTestCore.h"
#include "features/bag/ItemMsg.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "features/tasks/GuideMsg.h"
#include "net/GmMsg.h"
#include "net/RoleMsg.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeGuideModule();
std::unique_ptr<GameModule> MakeItemsModule();
std::unique_ptr<GameModule> MakeSkillsModule();
std::unique_ptr<GameModule> MakeGmModule();
}  // namespace tools

namespace gm_module_test {

#ifdef SAMPLE_WORLD_DIR
namespace {

namespace rm = role::msg;
using V = std::vector<std::string>;

class GmModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("gm_module_test_");
    std::filesystem::create_directories(root / "data");
    InstallModules(SAMPLE_WORLD_DIR, {&tools::MakeRoleModule, &tools::MakeGuideModule,
                                      &tools::MakeItemsModule, &tools::MakeGmModule});
    core->Options().gmUsers = {"10000000"};
    c.userId = "10000000";
  }

  // What the command made the server tell, in order.
  V Gm(const std::string& line) {
    gm::msg::CGMCommand m;
    m.cmd = line;
    V out;
    for (const auto& sent : Ask(m)) {
      if (auto* x = dynamic_cast<const rm::SUpdateRoleLevelExp*>(sent.get()))
        out.push_back("level " + std::to_string(x->level) + " exp " + std::to_string(x->exp));
      else if (auto* x = dynamic_cast<const rm::SUpdateCopper*>(sent.get()))
        out.push_back("copper " + std::to_string(x->copper));
      else if (auto* x = dynamic_cast<const rm::SUpdateSilver*>(sent.get()))
        out.push_back("silver " + std::to_string(x->silver));
      else if (auto* x = dynamic_cast<const rm::SUpdateGold*>(sent.get()))
        out.push_back("gold " + std::to_string(x->gold));
      else if (auto* x = dynamic_cast<const rm::SUpdateGoldLeaf*>(sent.get()))
        out.push_back("diamonds " + std::to_string(x->goldLeaf));
      else if (auto* x = dynamic_cast<const item::msg::SItemChanged*>(sent.get()))
        out.push_back("item " + std::to_string(x->itemId) + " " + std::to_string(x->num));
      else if (auto* x = dynamic_cast<const guide::msg::SOpenFunction*>(sent.get()))
        out.push_back("function " + std::to_string(x->function));
      else if (auto* x = dynamic_cast<const notice::msg::SNoticeTTS*>(sent.get()))
        out.push_back("said " + x->content);
      else
        out.push_back(sent->className());
    }
    return out;
  }
  rm::RoleInfo Info() { return core->RoleInfos().InfoOf(*core->role); }
};

// Each command of the test account changes what it names and tells it as the keepers do; the
// player hears what it did in the game's words (an item's gift the console says itself, from the
// bag's answer, with the item's name).
TEST_F(GmModuleTest, TheTestAccountsCommandsSetTheLevelAddMoneyAndItemsAndOpenFunctions) {
  EXPECT_EQ(Gm("level 5"), (V{"level 5 exp 0", "function 18", "said GM命令已执行：等级设为5级"}));
  EXPECT_EQ(Gm("EXP 2700"), (V{"level 6 exp 200", "said GM命令已执行：获得经验2700"}));
  EXPECT_EQ(Gm("copper 10"), (V{"copper 1010", "said GM命令已执行：获得10铜钱"}));
  EXPECT_EQ(Gm("silver 100000"), (V{"silver 100000", "said GM命令已执行：获得100000银两"}));
  EXPECT_EQ(Gm("gold 5"), (V{"gold 55", "said GM命令已执行：获得5金币"}));
  EXPECT_EQ(Gm("diamond 1000"), (V{"diamonds 1000", "said GM命令已执行：获得1000金叶子"}));
  EXPECT_EQ(Gm("item 30001 3"), V{"item 30001 6"});
  EXPECT_EQ(Gm("item 30201"), V{"item 30201 5"});
  EXPECT_EQ(Gm("function 13"), (V{"function 13", "said GM命令已执行：开启功能开宗大典"}));
  EXPECT_TRUE(core->FunctionOpen(*core->role, 13));  // below its level 34
  EXPECT_EQ(Info().level, 6);
  EXPECT_EQ(Info().silver, 100000);
  EXPECT_EQ(Info().goldLeaf, 1000);
  EXPECT_TRUE(core->Logged("\"silver 100000\" done for role 10001"));
  // An item command says what it gave; the bag's SItemChanged carries the new count.
  EXPECT_TRUE(core->Logged("\"item 30001 3\" done for role 10001: 3 of item 30001 given"));
  EXPECT_TRUE(core->Logged("\"item 30201\" done for role 10001: 1 of item 30201 given"));
  // A login tells the opened function with the rest.
  core->RoleLoggedIn(c, *core->role);
  bool told = false;
  for (const auto& m : core->sent)
    if (auto* x = dynamic_cast<const guide::msg::SFunctions*>(m.get()))
      told = x->setFunction.count(13) == 1;
  EXPECT_TRUE(told);
}

// A command of any other account, and a command that is not one, changes nothing; the player
// hears that it was refused and why (the other account's line is not repeated).
TEST_F(GmModuleTest, EveryOtherAccountAndEveryMalformedCommandIsRefused) {
  const V otherAccount{"said GM命令被拒绝：this account is no game-master account"};
  for (const char* user : {"20001", "", "100000000"}) {
    c.userId = user;
    EXPECT_EQ(Gm("silver 300"), otherAccount) << user;
    EXPECT_EQ(Gm("level 30"), otherAccount) << user;
  }
  EXPECT_TRUE(core->Logged("user 20001 is no game-master account; the command is refused"));
  c.userId = "10000000";
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"", "an empty command"},
      {"fly 3", "no command \"fly\""},
      {"silver", "\"silver\" takes 1 numbers"},
      {"silver 3 4", "\"silver\" takes 1 numbers"},
      {"item 1 2 3", "\"item\" takes 1 to 2 numbers"},
      {"silver lots", "\"lots\" is no number"},
      {"silver -5", "a payment of -5"},
      {"silver 99999999999999999999", "is no number"},
      {"level 36", "level 36 is not in RoleUpgradeCfg.json"},
      {"level 0", "level 0"},
      {"item 999 1", "item 999 x 1 is not in the table"},
      {"item 30001 0", "item 30001 x 0"},
      {"function 999", "function 999 is not in the world's table"},
      {"function 1", "function 1 is open already"},
  };
  for (const auto& k : cases) {
    const V told = Gm(k.line);
    ASSERT_EQ(told.size(), 1u) << k.line;
    EXPECT_EQ(told[0].rfind("said GM命令被拒绝：", 0), 0u) << told[0];
    EXPECT_NE(told[0].find(k.why), std::string::npos) << told[0];
    EXPECT_TRUE(core->Logged(k.why)) << k.line;
  }
  EXPECT_EQ(Info().level, 1);
  EXPECT_EQ(Info().silver, 0);
  c.roleId = 0;
  EXPECT_EQ(Gm("silver 3"), V{"said GM命令被拒绝：no role logged in"});
  EXPECT_TRUE(core->Logged("no role logged in; the command is refused"));
}

// A typed line's control and direction characters never reach the player: the refusal names
// the command without them.
TEST_F(GmModuleTest, TheRefusalNamesTheCommandWithoutItsControlCharacters) {
  const struct {
    const char* what;
    std::string line;
    const char* told;
  } cases[] = {
      {"a line of its own", "fly\n[GmModule.Command] connection 1: \"silver 9\" done",
       "no command \"fly\""},
      {"an escape sequence", "\x1b[2J\x1b]0;title\afly", "no command \"[2j]0;titlefly\""},
      {"a NUL", std::string("fl\0y 3", 6), "no command \"fly\""},
      {"a right-to-left override", "\u202Eylf", "no command \"ylf\""},
      {"a number", "silver 1\x1b[1m", "\"1[1m\" is no number"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(Gm(k.line), V{std::string("said GM命令被拒绝：") + k.told}) << k.what;
  }
  EXPECT_EQ(Info().silver, 0);
}

// What a level brings (the skills of the levels passed) is written with the level, for the
// level command and for experience that raises it: no file holds the one without the other.
TEST_F(GmModuleTest, ALevelAndWhatItGrantsAreOneWrite) {
  const auto written = [this] {
    const nlohmann::json role = WrittenRole("u");
    const std::size_t skills =
        role.contains("skills") ? role.at("skills").value("skills", nlohmann::json::array()).size()
                                : 0;
    return "level " + std::to_string(role.at("info").value("level", 0)) + ", " +
           std::to_string(skills) + " skills";
  };
  for (const char* command : {"exp 2700", "level 20"}) {
    SCOPED_TRACE(command);
    TearDown();
    SetUp();
    modules.clear();
    InstallModules(SAMPLE_WORLD_DIR,
                   {&tools::MakeRoleModule, &tools::MakeGuideModule, &tools::MakeItemsModule,
                    &tools::MakeSkillsModule, &tools::MakeGmModule});
    core->Options().gmUsers = {"10000000"};
    const std::string before = written();
    gm::msg::CGMCommand m;
    m.cmd = command;
    const V writes = WritesDuring(m, written);
    EXPECT_NE(written(), before);
    EXPECT_EQ(writes, V{written()});
  }
}

}  // namespace
#endif

}  // namespace gm_module_test
