// The local game server's vein module: the role's login tells every vein's level and the break
// reached; a request to raise one vein, or all of them, is paid for from the bag (through the
// core), answered with the levels added and stored, and the break follows the lowest vein. The
// module is installed in a core of the test's own (its handlers called directly, what it sends
// kept in order, a bag of the test's own) with a real accounts store, over a small world
// written by the test, and once over the sample world itself.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/growth/VeinMsg.h"

namespace tools {
std::unique_ptr<GameModule> MakeVeinModule();
}

namespace vein_module_test {

namespace {

namespace fs = std::filesystem;
using namespace vein::msg;
using tools::GameConnection;
using Lines = std::vector<std::string>;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A core that hands each message straight to the module's handler and keeps what it sends; the
// accounts are a real store in the test's folder, the bag the test's own (taken from all or
// none, each change kept as a line).
class FakeCore final : public tools::GameCore, private tools::GameItems {
 public:
  FakeCore(fs::path worldDir, const fs::path& dataDir)
      : accounts_(dataDir, [this](const std::string& l) { lines.push_back(l); }) {
    options_.worldDir = std::move(worldDir);
    KeepsItems(*this);
  }

  void Speaks(Family) override {}
  void OnRoleLogin(std::function<void(GameConnection&, const tools::GameRole&)> part) override {
    logins_.push_back(std::move(part));
  }
  void OnMapEntered(
      std::function<void(GameConnection&, const tools::GameRole&, std::int32_t)>) override {}
  void KeepsPlaces(tools::GamePlaces&) override {}
  void KeepsRoleInfos(tools::GameRoleInfos&) override {}
  const tools::GameServerOptions& ServerOptions() const override { return options_; }
  const tools::SampleWorld& World() const override { return world_; }
  tools::GameAccounts& Accounts() override { return accounts_; }
  tools::GameRole* RoleOf(GameConnection& c) override { return c.roleId != 0 ? role : nullptr; }
  void RoleLoggedIn(GameConnection& c, const tools::GameRole& r) override {
    for (auto& part : logins_) part(c, r);
  }
  void MapEntered(GameConnection&, const tools::GameRole&, std::int32_t) override {}
  tools::GamePlaces& Places() override { throw std::logic_error("no places here"); }
  const tools::GameRoleInfos& RoleInfos() override { throw std::logic_error("no values here"); }
  void Send(GameConnection&, const Net::Message& msg) override { out.push_back(Describe(msg)); }
  void Close(GameConnection&, const std::string&) override {}
  // A change of the accounts, as the server writes them then: onChanged looks at what the
  // write holds.
  void Changed(Write when) override {
    if (WriteHeld(when)) return;
    ++changes;
    if (onChanged) onChanged();
  }
  void Log(const std::string& line) override { lines.push_back(line); }

  void Receive(GameConnection& c, const Net::Message& msg) {
    auto it = handlers_.find(msg.getType());
    if (it == handlers_.end()) throw std::logic_error("no handler of " + msg.className());
    it->second(c, msg);
  }
  void MakeRole() {
    ASSERT_TRUE(accounts_.Load());
    tools::GameRole r;
    r.roleId = 10001;
    r.name = "行者";
    r.roleCfgId = 1;
    role = &accounts_.AddRole(accounts_.FindOrAdd("u"), r);
  }
  // What was sent (and taken from the bag) since the last call.
  Lines Sent() {
    Lines s;
    s.swap(out);
    return s;
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  // The role's veins as the accounts file holds them now.
  std::string StoredVeins() {
    accounts_.Save();
    EXPECT_TRUE(accounts_.Wait());
    std::ifstream in(accounts_.File(), std::ios::binary);
    const nlohmann::json file = nlohmann::json::parse(in);
    return file.at("accounts").at(0).at("role").at("vein").dump();
  }

  tools::GameRole* role = nullptr;
  std::map<std::int32_t, std::int32_t> bag;
  Lines lines;
  int changes = 0;
  std::function<void()> onChanged;

 private:
  static std::string Describe(const Net::Message& m) {
    auto n = [](auto v) { return std::to_string(v); };
    auto levels = [&](const std::map<std::int32_t, std::int32_t>& map) {
      std::string s;
      for (const auto& [type, level] : map) s += " " + n(type) + ":" + n(level);
      return s;
    };
    if (auto* x = dynamic_cast<const SVeinTypeLevel*>(&m))
      return "levels" + levels(x->maptypelevel);
    if (auto* x = dynamic_cast<const SVeinBreak*>(&m)) return "break " + n(x->breakLevelId);
    if (auto* x = dynamic_cast<const SUpLevelVein*>(&m))
      return "up " + n(x->proptype) + " +" + n(x->addlevel);
    if (auto* x = dynamic_cast<const SAllUpLevelVein*>(&m))
      return std::string("all") + (x->maxlevel ? " max" : "") + (x->itemlow ? " low" : "") +
             levels(x->maptypeaddlevel);
    return m.className();
  }
  bool Give(GameConnection&, tools::GameRole&, const std::map<std::int32_t, std::int32_t>&,
            std::string* why) override {
    *why = "not here";
    return false;
  }
  bool Take(GameConnection&, tools::GameRole&, const std::map<std::int32_t, std::int32_t>& items,
            std::string* why) override {
    for (const auto& [id, num] : items)
      if (num < 1 || bag[id] < num) {
        *why = "item " + std::to_string(id) + ": " + std::to_string(bag[id]) + " held";
        return false;
      }
    for (const auto& [id, num] : items) {
      bag[id] -= num;
      out.push_back("item " + std::to_string(id) + "=" + std::to_string(bag[id]));
    }
    Changed(Write::Now);  // as the bags' keeper has it written
    return true;
  }
  void AddHandler(std::int32_t type, const std::string&, Handler handler) override {
    handlers_[type] = std::move(handler);
  }

  tools::GameServerOptions options_;
  tools::SampleWorld world_;
  tools::GameAccounts accounts_;
  Lines out;
  std::vector<std::function<void(GameConnection&, const tools::GameRole&)>> logins_;
  std::map<std::int32_t, Handler> handlers_;
};

// Vein 2 goes to level 3 on item 7, vein 3 to level 1 on item 8 (a repeated row of it is left
// out); the breaks come at levels 1 and 3. A new role starts with vein 3 at its limit (5 asked)
// and two items a level; vein 99 of the rules is no vein of the table.
constexpr const char* kVeins = R"([
  {"propType": 2, "veinName": "任脉", "unitProp": 20, "needitem": 7, "levelLimit": 3},
  {"propType": 3, "veinName": "督脉", "unitProp": 4, "needitem": 8, "levelLimit": 1},
  {"propType": 3, "veinName": "重复", "unitProp": 9, "needitem": 9, "levelLimit": 9}])";
constexpr const char* kBreaks = R"([{"id": 5, "breakLevel": 1}, {"id": 6, "breakLevel": 3}])";
constexpr const char* kRules = R"({"newRole": {"3": 5, "99": 2}, "itemsPerLevel": 2})";

class VeinModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("vein_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
  }
  void TearDown() override {
    module.reset();
    core.reset();
    fs::remove_all(root);
  }
  void WriteWorld() {
    WriteFile(root / "world" / "tables" / "VeinCfg.json", kVeins);
    WriteFile(root / "world" / "tables" / "VeinBreakCfg.json", kBreaks);
    WriteFile(root / "world" / "veins.json", kRules);
  }
  void Install(const fs::path& world) {
    core = std::make_unique<FakeCore>(world, root / "data");
    module = tools::MakeVeinModule();
    module->Install(*core);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
  }
  Lines Login() {
    core->Sent();
    core->RoleLoggedIn(c, *core->role);
    return core->Sent();
  }
  Lines Up(int proptype) {
    CUplevelVein m;
    m.proptype = proptype;
    core->Receive(c, m);
    return core->Sent();
  }
  Lines UpAll() {
    core->Receive(c, CAllUplevelVein{});
    return core->Sent();
  }

  fs::path root;
  std::unique_ptr<FakeCore> core;
  std::unique_ptr<tools::GameModule> module;
  GameConnection c;
};

TEST_F(VeinModuleTest, OneVeinRisesWhenItsItemsArePaidAndTheBreakFollowsTheLowestVein) {
  WriteWorld();
  Install(root / "world");
  EXPECT_TRUE(core->Logged("property type 3 repeated; the later row is left out"));
  EXPECT_EQ(Login(), (Lines{"levels 2:0 3:1", "break 0"}));

  core->bag = {{7, 3}, {8, 9}};
  // Paid (two of item 7): vein 2 reaches level 1, so every vein has reached the first break.
  EXPECT_EQ(Up(2), (Lines{"item 7=1", "up 2 +1", "break 5"}));
  EXPECT_EQ(core->changes, 1);
  struct Refused {
    int proptype;
    const char* why;
  };
  const Refused refused[] = {
      {2, "vein 2 refused: item 7: 1 held"},
      {3, "vein 3 refused: the vein is at its limit 1"},
      {99, "vein 99 is no vein of the world; ignored"},
  };
  for (const Refused& k : refused) {
    SCOPED_TRACE(k.proptype);
    EXPECT_TRUE(Up(k.proptype).empty());
    EXPECT_TRUE(core->Logged(k.why));
  }
  EXPECT_EQ(core->changes, 1);
  EXPECT_EQ(core->bag[7], 1);
  // The levels are the role's: the next login tells them.
  EXPECT_EQ(Login(), (Lines{"levels 2:1 3:1", "break 5"}));
  // Without a role logged in nothing is answered.
  c.roleId = 0;
  EXPECT_TRUE(Up(2).empty());
  EXPECT_TRUE(UpAll().empty());
  EXPECT_TRUE(core->Logged("asked with no role logged in; ignored"));
}

TEST_F(VeinModuleTest, AllVeinsRiseWhileTheItemsLastUntilEveryOneIsAtItsLimit) {
  WriteWorld();
  Install(root / "world");
  core->bag = {{7, 1}};
  // Vein 2 is below its limit but cannot be paid for; vein 3 is at its limit.
  EXPECT_EQ(UpAll(), (Lines{"all low"}));
  EXPECT_EQ(core->changes, 0);
  core->bag[7] = 4;
  EXPECT_EQ(UpAll(), (Lines{"item 7=2", "all 2:1", "break 5"}));
  EXPECT_EQ(UpAll(), (Lines{"item 7=0", "all 2:1"}));
  // Vein 2 reached break 6's level, vein 3 never can: the break stays at 5.
  core->bag[7] = 2;
  EXPECT_EQ(UpAll(), (Lines{"item 7=0", "all 2:1"}));
  EXPECT_EQ(UpAll(), (Lines{"all max"}));
  EXPECT_EQ(core->changes, 3);
  EXPECT_EQ(Login(), (Lines{"levels 2:3 3:1", "break 5"}));
}

// The items a raise takes and the levels they buy are one write, for one vein and for all of
// them at once.
TEST_F(VeinModuleTest, TheItemsAndTheLevelsTheyBuyAreOneWrite) {
  WriteWorld();
  Install(root / "world");
  core->bag = {{7, 6}};
  Lines writes;
  core->onChanged = [&] {
    writes.push_back("items " + std::to_string(core->bag[7]) + " " + core->StoredVeins());
  };
  Up(2);
  EXPECT_EQ(writes, Lines{"items 4 " + core->StoredVeins()});
  writes.clear();
  UpAll();
  EXPECT_EQ(writes, Lines{"items 2 " + core->StoredVeins()});
  core->onChanged = nullptr;
}

TEST_F(VeinModuleTest, AWorldWithoutVeinsTellsNothingAndBrokenRulesStartAtLevelZero) {
  Install(root / "world");
  EXPECT_TRUE(Login().empty());
  EXPECT_TRUE(core->Logged("[VeinModule.Load] VeinCfg.json: cannot be read"));

  TearDown();
  SetUp();
  WriteWorld();
  WriteFile(root / "world" / "veins.json", R"({"newRole": {"3": "full"}, "itemsPerLevel": 5})");
  Install(root / "world");
  EXPECT_TRUE(core->Logged("veins.json.newRole.3: expected an integer"));
  EXPECT_EQ(Login(), (Lines{"levels 2:0 3:0", "break 0"}));
  // The broken rules are dropped whole: one item a level.
  core->bag = {{8, 1}};
  EXPECT_EQ(Up(3), (Lines{"item 8=0", "up 3 +1"}));

  // A level taking no items would be refused for ever (or be free): one item a level.
  TearDown();
  SetUp();
  WriteWorld();
  WriteFile(root / "world" / "veins.json", R"({"itemsPerLevel": 0})");
  Install(root / "world");
  EXPECT_TRUE(core->Logged("itemsPerLevel 0 is below 1; one item a level is used"));
  core->bag = {{8, 1}};
  EXPECT_EQ(Up(3), (Lines{"item 8=0", "up 3 +1"}));
}

#ifdef SAMPLE_WORLD_DIR
TEST_F(VeinModuleTest, TheSampleRoleStartsWithEveryVeinAtLevelZero) {
  Install(SAMPLE_WORLD_DIR);
  EXPECT_EQ(Login(), (Lines{"levels 2:0 3:0 4:0 5:0 6:0 163:0 164:0", "break 0"}))
      << ::testing::PrintToString(core->lines);
  EXPECT_FALSE(core->Logged("[VeinModule.Load]")) << ::testing::PrintToString(core->lines);
}
#endif

}  // namespace

}  // namespace vein_module_test
