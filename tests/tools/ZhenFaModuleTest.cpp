// The local game server's formation module: the role's login tells the world's formations
// (their levels from the formation table, their eyes closed and empty, the one in use marked),
// a request to put a formation in use is answered by its code and stored, and a world without
// formations tells nothing. The module is installed in a core of the test's own (its handlers
// called directly, what it sends kept in order) with a real accounts store, over a small world
// written by the test.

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
#include "features/battle/ZhenFaMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeZhenFaModule();
}

namespace zhen_fa_module_test {

namespace {

namespace fs = std::filesystem;
using namespace zhenfa::msg;
using tools::GameConnection;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A core that hands each message straight to the module's handler and keeps what it sends;
// the accounts are a real store in the test's folder.
using FakeCore = moduletest::StoredCore;

// Formation 1 opens at level 1 (its rows: levels 0, 2 and 1), formation 3 has no level above 0;
// formation 1 has eyes 11 and 12, formation 3 eye 31.
constexpr const char* kTables[][2] = {
    {"ZhenFaDescCfg", R"([{"id": 3, "name": "八卦阵"}, {"id": 1, "name": "天罡阵"}])"},
    {"ZhenFaCfg", R"([
      {"id": 1, "zhenfaid": 1, "zhenfalevel": 0}, {"id": 2, "zhenfaid": 1, "zhenfalevel": 2},
      {"id": 3, "zhenfaid": 1, "zhenfalevel": 1}, {"id": 4, "zhenfaid": 3, "zhenfalevel": 0}])"},
    {"ZhenYanUpgradeCfg", R"([
      {"id": 1, "zhenyanid": 11, "zhenfaid": 1, "level": 0},
      {"id": 2, "zhenyanid": 11, "zhenfaid": 1, "level": 1},
      {"id": 3, "zhenyanid": 12, "zhenfaid": 1, "level": 0},
      {"id": 4, "zhenyanid": 31, "zhenfaid": 3, "level": 0}])"},
};

class ZhenFaModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("zhenfa_module_test_" + std::to_string(::getpid()) + "_" +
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
    if (withTables)
      for (const auto& [name, rows] : kTables)
        WriteFile(root / "world" / "tables" / (std::string(name) + ".json"), rows);
    core = std::make_unique<FakeCore>(root / "world", root / "data");
    module = tools::MakeZhenFaModule();
    module->Install(*core);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
  }
  // The formations the login sends: "id:level:status:eye/level/buddy,...".
  std::vector<std::string> Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    std::vector<std::string> out;
    for (const auto& m : core->sent) {
      const auto* push = dynamic_cast<const SZhenFa*>(m.get());
      if (push == nullptr) {
        out.push_back("other " + m->className());
        continue;
      }
      for (const ZhenFaInfo& f : push->zhenfainfos) {
        std::string s = std::to_string(f.zhenfaid) + ":" + std::to_string(f.zhenfalevel) + ":" +
                        std::to_string(f.status) + ":";
        for (const auto& [id, eye] : f.zhenyanid2zhenfa)
          s += std::to_string(id) + "/" + std::to_string(eye.zhenyanlevel) + "/" +
               std::to_string(eye.buddyCfgid) + ",";
        out.push_back(s);
      }
    }
    return out;
  }

  fs::path root;
  std::unique_ptr<FakeCore> core;
  std::unique_ptr<tools::GameModule> module;
  GameConnection c;
};

TEST_F(ZhenFaModuleTest, TheLoginTellsTheFormationsAndTheRequestsAreAnsweredByTheirCodes) {
  Install(true);
  EXPECT_EQ(Login(), (std::vector<std::string>{"1:1:0:11/0/-1,12/0/-1,", "3:0:0:31/0/-1,"}));
  struct Case {
    int zhenfaId;
    int result;  // -1: nothing sent
    int oldId, newId;
  };
  const Case cases[] = {
      {3, SUseZhenFa::LevelIsZero, 0, 3},
      {1, SUseZhenFa::Success, 0, 1},
      {1, SUseZhenFa::IsUse, 1, 1},
      {99, -1, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.zhenfaId);
    core->sent.clear();
    CUseZhenFa m;
    m.zhenfaid = k.zhenfaId;
    core->Receive(c, m);
    if (k.result < 0) {
      EXPECT_TRUE(core->sent.empty());
      continue;
    }
    ASSERT_EQ(core->sent.size(), 1u);
    const auto* reply = dynamic_cast<const SUseZhenFa*>(core->sent[0].get());
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->result, k.result);
    EXPECT_EQ(reply->oldzhenfaid, k.oldId);
    EXPECT_EQ(reply->newzhenfaid, k.newId);
    EXPECT_EQ(reply->diffcombat, 0);
  }
  EXPECT_TRUE(core->Logged("formation 99 is no formation of the world; ignored"));
  EXPECT_EQ(core->changes, 1);  // the one success is stored
  // The next login marks the formation in use.
  EXPECT_EQ(Login(), (std::vector<std::string>{"1:1:1:11/0/-1,12/0/-1,", "3:0:0:31/0/-1,"}));
  // Without a role logged in nothing is answered.
  c.roleId = 0;
  core->sent.clear();
  CUseZhenFa m;
  m.zhenfaid = 1;
  core->Receive(c, m);
  EXPECT_TRUE(core->sent.empty());
}

TEST_F(ZhenFaModuleTest, AWorldWithoutFormationsTellsNothing) {
  Install(false);
  EXPECT_TRUE(Login().empty());
  EXPECT_TRUE(core->Logged("[ZhenFaModule.Load] ZhenFaDescCfg.json: cannot be read"));
}

}  // namespace

}  // namespace zhen_fa_module_test
