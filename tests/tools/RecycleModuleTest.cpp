// The local game server's recycling module: a recycling within the limit and the bag is taken
// from the bag and recorded (newest first, told at the next login), too many asked or too few
// held is answered by its code with nothing taken, and a thing that cannot be recycled is
// ignored. The module is installed in a core of the test's own with a bag keeper of the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/bag/RecycleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRecycleModule();
}

namespace recycle_module_test {

namespace {

namespace fs = std::filesystem;
using namespace recycle::msg;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class RecycleModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("recycle_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
    WriteFile(root / "world" / "tables" / "ItemCfg.json",
              R"([{"id": 301, "recycleValue": 5}, {"id": 302, "recycleValue": 0}])");
    WriteFile(root / "world" / "tables" / "RecycleConstantCfg.json",
              R"([{"id": 1, "ItemMax": 10}])");
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    core->KeepsItems(bag);
    module = tools::MakeRecycleModule();
    module->Install(*core);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
    bag.held = {{301, 12}, {302, 4}};
  }
  void TearDown() override {
    module.reset();
    core.reset();
    fs::remove_all(root);
  }
  // The messages sent for one request, by class name, and the SRecycle result.
  std::vector<std::string> Recycle(int item, int num, int* result = nullptr) {
    core->sent.clear();
    CRecycle m;
    m.itemid = item;
    m.itemnum = num;
    core->Receive(c, m);
    std::vector<std::string> out;
    for (const auto& s : core->sent) {
      out.push_back(s->className());
      if (const auto* r = dynamic_cast<const SRecycle*>(s.get()); r && result) *result = r->result;
    }
    return out;
  }
  // The records the login tells: "item x count".
  std::vector<std::string> Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    std::vector<std::string> out;
    for (const auto& s : core->sent)
      if (const auto* r = dynamic_cast<const SRecycleRecord*>(s.get()))
        for (const RecycleRecord& rec : r->RecycleRecordList)
          out.push_back(std::to_string(rec.useitem) + "x" + std::to_string(rec.usenum));
    return out;
  }

  fs::path root;
  moduletest::CountingBag bag;
  std::unique_ptr<moduletest::StoredCore> core;
  std::unique_ptr<tools::GameModule> module;
  tools::GameConnection c;
};

// The items recycled and their record are one write.
TEST_F(RecycleModuleTest, TheItemsAndTheirRecordAreOneWrite) {
  bag.store = core.get();
  const auto show = [this] {
    return "items " + std::to_string(bag.held[301]) + ", records " +
           std::to_string(moduletest::WrittenRoleOf(*core, "u").at("recycle").at("records").size());
  };
  EXPECT_EQ(moduletest::WritesOf(*core, show, [&] { Recycle(301, 3); }),
            std::vector<std::string>{"items 9, records 1"});
}

TEST_F(RecycleModuleTest, EachRequestIsAnsweredByItsCodeAndOnlyASuccessTakesAndRecords) {
  EXPECT_TRUE(Login().empty());
  struct Case {
    int item, num;
    int result;  // -1: nothing answered
    std::vector<std::string> sent;
    int left;  // of the item afterwards
  };
  const std::vector<std::string> success = {"recycle.msg.SRecycle",
                                            "recycle.msg.SAddRecycleRecord"};
  const std::vector<std::string> refused = {"recycle.msg.SRecycle"};
  const std::vector<Case> cases = {
      {301, 2, SRecycle::Success, success, 10},
      {301, 11, SRecycle::ItemMax, refused, 10},
      {301, 10, SRecycle::Success, success, 0},
      {301, 1, SRecycle::ItemLow, refused, 0},
      {301, 0, SRecycle::ItemLow, refused, 0},
      {302, 1, -1, {}, 4},  // no recycle value
      {999, 1, -1, {}, 0},  // not in the table
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.item) + " x" + std::to_string(k.num));
    int result = -1;
    const std::vector<std::string> sent = Recycle(k.item, k.num, &result);
    ASSERT_FALSE(sent.empty() && k.result != -1);
    EXPECT_EQ(result, k.result);
    EXPECT_EQ(sent.size(), k.sent.size());
    EXPECT_EQ(bag.held[k.item], k.left);
  }
  EXPECT_EQ(Login(), (std::vector<std::string>{"301x10", "301x2"}));
}

}  // namespace

}  // namespace recycle_module_test
