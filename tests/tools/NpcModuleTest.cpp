// The local game server's NPC module: the services of the NPCs of a loaded map, and the battle
// request of an NPC's battle dialogue, which is echoed always and starts the battle (through
// the core's battle keeper) only for an NPC on the role's map that offers that dialogue and a
// node that leads to a battle. The module is installed in a core of the test's own over a
// small world written by the test.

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
#include "features/world/NpcMsg.h"

namespace tools {
// Checks which NPC services go out on a map entry and when a battle request really starts a
// battle. The fixture writes service rules and a dialogue tree to a temporary folder, puts three
// NPCs in the world and installs the module in FakeCore. The module registers its map callback and
// message handlers there, and the tests set them off with MapEntered and Receive. Whatever comes
// back is kept in lists: messages sent, lines logged and battles started. Take must come before
// As, since As reads the batch that Take set aside.
std::unique_ptr<GameModule> MakeNpcModule();
}

namespace npc_module_test {

namespace {

namespace fs = std::filesystem;
using tools::GameConnection;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// One object plays the core and the keepers of places, role information and battles. The keeper
// bases are private, so from outside they are reached through the core's own accessors and not by
// converting the object.
class FakeCore final : public tools::GameCore,
                       private tools::GamePlaces,
                       private tools::GameRoleInfos,
                       private tools::GameBattles {
 public:
  explicit FakeCore(fs::path worldDir) {
    options_.worldDir = std::move(worldDir);
    // Registers the object as its own battle keeper, so a battle the module starts through the
    // core ends up in Start below.
    KeepsBattles(*this);
  }

  void Speaks(Family) override {}
  void OnRoleLogin(std::function<void(GameConnection&, const tools::GameRole&)>) override {}
  void OnMapEntered(
      std::function<void(GameConnection&, const tools::GameRole&, std::int32_t)> part) override {
    maps_.push_back(std::move(part));
  }
  void KeepsPlaces(tools::GamePlaces&) override {}
  void KeepsRoleInfos(tools::GameRoleInfos&) override {}
  const tools::GameServerOptions& ServerOptions() const override { return options_; }
  const tools::SampleWorld& World() const override { return world; }
  // Throws so that a module reaching for accounts fails the test at once.
  tools::GameAccounts& Accounts() override { throw std::logic_error("no accounts here"); }
  // Any connection with a role id gets the one role held here; an id of 0 means no role is logged
  // in.
  tools::GameRole* RoleOf(GameConnection& c) override { return c.roleId != 0 ? &role : nullptr; }
  void RoleLoggedIn(GameConnection&, const tools::GameRole&) override {}
  void MapEntered(GameConnection& c, const tools::GameRole& r, std::int32_t map) override {
    for (auto& part : maps_) part(c, r, map);
  }
  tools::GamePlaces& Places() override { return *this; }
  const tools::GameRoleInfos& RoleInfos() override { return *this; }
  // Keeps a clone, because the message is only lent for the call and may be gone when the test
  // looks.
  void Send(GameConnection&, const Net::Message& msg) override { sent.push_back(msg.clone()); }
  void Close(GameConnection&, const std::string&) override {}
  void Changed(Write) override {}
  void Log(const std::string& line) override { lines.push_back(line); }

  void Receive(GameConnection& c, const Net::Message& msg) {
    auto it = handlers_.find(msg.getType());
    // A message type nobody registered is an error here, so a missing handler cannot pass for a
    // silent refusal.
    if (it == handlers_.end()) throw std::logic_error("no handler of " + msg.className());
    it->second(c, msg);
  }
  std::vector<std::string> Take() {
    // The batch moves to taken so that As can still read it after the names are returned. The next
    // Take replaces it, which ends the life of references got from As. The clear leaves sent
    // surely empty after the move.
    taken = std::move(sent);
    sent.clear();
    std::vector<std::string> names;
    for (const auto& m : taken) names.push_back(m->className());
    return names;
  }
  template <class M>
  const M& As(std::size_t i) const {
    // Both a position past the end and a message of another class throw, so a wrong expectation
    // never reads a wrong object.
    auto* m = dynamic_cast<const M*>(taken.at(i).get());
    if (m == nullptr) throw std::logic_error("message " + std::to_string(i) + " is another");
    return *m;
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  tools::SampleWorld world;
  tools::GameRole role{10001, "行者", "xing2 zhe3", 1, 0, {}};
  tools::GamePlace place{1, 0, 0};
  std::vector<std::shared_ptr<Net::Message>> sent, taken;
  std::vector<std::string> lines;
  std::vector<std::int32_t> started;  // the battles started through the keeper

 private:
  // Reads the public place each time, so a test moves the role simply by changing place.mapCfgId.
  tools::GamePlace PlaceOf(const tools::GameRole&) const override { return place; }
  bool MoveTo(tools::GameRole&, const tools::GamePlace&) override { return false; }
  role::msg::RoleInfo InfoOf(const tools::GameRole&) const override { return {}; }
  bool Start(GameConnection&, const tools::GameRole&, std::int32_t battleCfgId,
             std::string*) override {
    // Accepts every battle and leaves the error text alone; whether one should start is thus
    // decided by the module only.
    started.push_back(battleCfgId);
    return true;
  }
  void AddHandler(std::int32_t type, const std::string&, Handler handler) override {
    handlers_[type] = std::move(handler);
  }

  tools::GameServerOptions options_;
  std::vector<std::function<void(GameConnection&, const tools::GameRole&, std::int32_t)>> maps_;
  std::map<std::int32_t, Handler> handlers_;
};

class NpcModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("npc_module_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // NPC 1001 offers battle dialogue 1 (type 1, context 1) and a second service, 1002 only the
    // second kind, and 1003, placed below, has no entry at all.
    WriteFile(dir / "npcs.json", R"({"services": {
      "1001": [{"type": 1, "context": 1}, {"type": 2, "context": 0}],
      "1002": [{"type": 2, "context": 0}]}})");
    // Root 1 has node 2 as its option, and node 2 leads to battle 1001, which merely shares its
    // number with an NPC. Node 3 exists but leads nowhere.
    WriteFile(dir / "tables" / "LogicTreeCfg.json", R"([
      {"id": 1, "listOptions": [{"id": 2}]},
      {"id": 2, "leadToBattleCfgId": 1001},
      {"id": 3}])");
    core = std::make_unique<FakeCore>(dir);
    // The second number is the map: 1001 and 1003 stand on map 1, 1002 on map 2. Files and NPCs
    // are in place before Install, so the module finds them whenever it reads them.
    core->world.npcs[1001] = {1001, 1};
    core->world.npcs[1002] = {1002, 2};
    core->world.npcs[1003] = {1003, 1};
    module = tools::MakeNpcModule();
    module->Install(*core);
    c.id = 1;
    c.roleId = core->role.roleId;
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  std::unique_ptr<FakeCore> core;
  // Declared after the core and so destroyed before it, while the core it was installed in still
  // exists.
  std::unique_ptr<tools::GameModule> module;
  GameConnection c;
};

// A loaded map's NPCs with services get them, in the rule's order; the others get nothing.
TEST_F(NpcModuleTest, TheNpcsOfALoadedMapGetTheirServices) {
  // Map 1 holds 1001 and 1003, but 1003 has no services and 1002 is on map 2, so a single update
  // is expected.
  core->MapEntered(c, core->role, 1);
  ASSERT_EQ(core->Take(), (std::vector<std::string>{"npc::msg::SUpdateNpc"}));
  const npc::msg::NpcInfo& info = core->As<npc::msg::SUpdateNpc>(0).npcInfo;
  EXPECT_EQ(info.npcCfgId, 1001);
  ASSERT_EQ(info.listService.size(), 2u);
  EXPECT_EQ(info.listService[0].type, 1);
  EXPECT_EQ(info.listService[0].context, 1);
  EXPECT_EQ(info.listService[1].type, 2);
}

// The request is echoed in every case; the battle starts only when everything holds.
TEST_F(NpcModuleTest, ABattleRequestStartsTheBattleOnlyWhenTheDialogueLeadsToOne) {
  struct Case {
    std::int32_t npc, root, child, map;
    std::int32_t battle;  // 0: none starts
    const char* why;
  };
  // The first row meets every condition and each later row breaks at least one. NPC 1002 offers no
  // battle dialogue either, yet the reason expected for it is the map. The last row repeats the
  // first with the role moved to map 2.
  const Case cases[] = {
      {1001, 1, 2, 1, 1001, "starts battle 1001"},
      {1001, 1, 3, 1, 0, "node 3 leads to no battle"},
      {1001, 5, 2, 1, 0, "offers no battle dialogue 5"},
      {1003, 1, 2, 1, 0, "offers no battle dialogue 1"},
      {1002, 1, 2, 1, 0, "not on the role's map"},
      {1001, 1, 2, 2, 0, "not on the role's map"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    core->started.clear();
    // Logged searches all lines kept, and two rows expect the same reason, so an old line would
    // satisfy the later row.
    core->lines.clear();
    core->place.mapCfgId = k.map;
    npc::msg::CBattleService m;
    m.npcCfgId = k.npc;
    m.rootCfgId = k.root;
    m.childCfgId = k.child;
    core->Receive(c, m);
    ASSERT_EQ(core->Take(), (std::vector<std::string>{"npc::msg::SBattleService"}));
    const auto& echo = core->As<npc::msg::SBattleService>(0);
    EXPECT_EQ(echo.npcCfgId, k.npc);
    EXPECT_EQ(echo.rootCfgId, k.root);
    EXPECT_EQ(echo.childCfgId, k.child);
    // Compares the whole list, so a battle started twice fails as surely as a wrong one or one
    // started after a refusal.
    EXPECT_EQ(core->started,
              k.battle ? std::vector<std::int32_t>{k.battle} : std::vector<std::int32_t>{});
    EXPECT_TRUE(core->Logged(k.why));
  }
}

}  // namespace

}  // namespace npc_module_test
