// The local game server's items module: the role's login tells the bag, formulas, equipment and
// gems; a use, a composition, a wear, a change to better equipment and the sales are checked and
// answered with the changed counts, and what they change is stored with the role; other modules
// add items to the bag through the core. The module is installed in a core of the test's own
// (its handlers called directly, what it sends kept in order) with a real accounts store, over a
// small world written by the test, and once over the sample world itself.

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
#include "features/bag/EquipmentMsg.h"
#include "features/bag/ItemMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeItemsModule();
}

namespace items_module_test {

namespace {

namespace fs = std::filesystem;
namespace em = equipment::msg;
namespace im = item::msg;
using tools::GameConnection;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A core that hands each message straight to the module's handler and keeps what it sends; the
// accounts are a real store in the test's folder, the role's values the test's own.
class FakeCore final : public tools::GameCore, private tools::GameRoleInfos {
 public:
  FakeCore(fs::path worldDir, const fs::path& dataDir)
      : accounts_(dataDir, [this](const std::string& l) { lines.push_back(l); }) {
    options_.worldDir = std::move(worldDir);
    info.level = 5;
    info.menPai = 1;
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
  const tools::GameRoleInfos& RoleInfos() override { return *this; }
  void Send(GameConnection&, const Net::Message& msg) override { sent.push_back(msg.clone()); }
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
  // What was sent since the last call, one line per message (its class and the fields that
  // matter), and kept for As<M>.
  std::vector<std::string> Take() {
    taken = std::move(sent);
    sent.clear();
    std::vector<std::string> out;
    for (const auto& m : taken) out.push_back(Describe(*m));
    return out;
  }
  template <class M>
  const M& As(std::size_t i) const {
    auto* m = dynamic_cast<const M*>(taken.at(i).get());
    if (m == nullptr) throw std::logic_error("message " + std::to_string(i) + " is another");
    return *m;
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // The role's bag as the accounts file holds it now.
  nlohmann::json StoredItems() {
    accounts_.Save();
    EXPECT_TRUE(accounts_.Wait());
    std::ifstream in(accounts_.File(), std::ios::binary);
    const nlohmann::json file = nlohmann::json::parse(in);
    return file.at("accounts").at(0).at("role").at("items");
  }

  tools::GameRole* role = nullptr;
  role::msg::RoleInfo info;
  std::vector<std::shared_ptr<Net::Message>> sent, taken;
  std::vector<std::string> lines;
  int changes = 0;
  std::function<void()> onChanged;

 private:
  static std::string Describe(const Net::Message& m) {
    auto n = [](auto v) { return std::to_string(v); };
    if (auto* x = dynamic_cast<const im::SItemChanged*>(&m))
      return "item " + n(x->itemId) + "=" + n(x->num);
    if (auto* x = dynamic_cast<const im::SUseItem*>(&m))
      return "used " + n(x->itemId) + "x" + n(x->useNum) + " copper " + n(x->dropInfo.copper) +
             " exp " + n(x->dropInfo.exp);
    if (auto* x = dynamic_cast<const im::SCompose*>(&m))
      return "composed " + n(x->formulaId) + " result " + n(x->result);
    if (auto* x = dynamic_cast<const em::SGemChanged*>(&m))
      return "gem " + n(x->gemId) + "=" + n(x->num);
    if (auto* x = dynamic_cast<const em::SWearEquipment*>(&m)) return "wear " + n(x->instanceId);
    if (auto* x = dynamic_cast<const role::msg::SUpdateCombat*>(&m))
      return "combat " + n(x->combat);
    if (auto* x = dynamic_cast<const em::SAutoChangeEquipment*>(&m)) {
      std::string s = "changed";
      for (int id : x->setInstanceId) s += " " + n(id);
      return s;
    }
    if (auto* x = dynamic_cast<const em::SEmbedGem*>(&m)) {
      std::string s = "embed " + n(x->gemCfgId) + (x->isEmbededInEmptySlot ? " free:" : " raise:");
      for (int id : x->listGemCfgId) s += " " + n(id);
      return s;
    }
    if (auto* x = dynamic_cast<const em::SSellEquipment*>(&m))
      return "sold " + n(x->instanceId) + " copper " + n(x->dropInfo.copper);
    if (auto* x = dynamic_cast<const em::SSellAllEquipmentInBag*>(&m)) {
      std::string s = "sold all";
      for (std::size_t i = 0; i < x->soldIds.size(); ++i)
        s += " " + n(x->soldIds[i]) + ":" + n(x->dropInfoList.at(i).copper);
      return s;
    }
    return m.className();
  }
  role::msg::RoleInfo InfoOf(const tools::GameRole&) const override { return info; }
  void AddHandler(std::int32_t type, const std::string&, Handler handler) override {
    handlers_[type] = std::move(handler);
  }

  tools::GameServerOptions options_;
  tools::SampleWorld world_;
  tools::GameAccounts accounts_;
  std::vector<std::function<void(GameConnection&, const tools::GameRole&)>> logins_;
  std::map<std::int32_t, Handler> handlers_;
};

// Items: a pill (usable from level 1, gives 100 exp), a chest usable from level 9, a stone (not
// usable), a herb. Pieces: two weapons (two normal gem places, one advanced) and a helmet (no
// place) of any school, a weapon of school 2 and one of level 20. Formulas: 2 herbs make a pill;
// a stone and a herb make a gem; one of school 2. Gems: weapon gems 71 / 72 / 73 (levels 1 to 3;
// one 71 raises a 71, three a 72) and the advanced 81 (level 1 and the highest), a helmet gem 91,
// an armour gem 95.
constexpr const char* kTables[][2] = {
    {"ItemCfg", R"([
      {"id": 1, "name": "丹", "type": 7, "ifCanUse": true, "useLevel": 1},
      {"id": 2, "name": "宝箱", "type": 7, "ifCanUse": true, "useLevel": 9},
      {"id": 3, "name": "石", "type": 2},
      {"id": 4, "name": "草", "type": 3}])"},
    {"EquipmentCfg", R"([
      {"id": 101, "type": 1, "belong2MenPai": 6, "level": 1, "embedNum": 2, "advancedEmbedNum": 1},
      {"id": 102, "type": 1, "belong2MenPai": 2, "level": 1},
      {"id": 103, "type": 1, "belong2MenPai": 1, "level": 20},
      {"id": 201, "type": 2, "belong2MenPai": 1, "level": 1}])"},
    {"FormulaCfg", R"([
      {"id": 61, "specificMempai": 6, "targetItemId": 1, "listItemCfgIdNum": [{"id": 4, "num": 2}]},
      {"id": 62, "specificMempai": 1, "targetGemId": 71,
       "listItemCfgIdNum": [{"id": 3, "num": 1}, {"id": 4, "num": 1}]},
      {"id": 63, "specificMempai": 2, "targetItemId": 1, "listItemCfgIdNum": []}])"},
    {"GemCfg", R"([
      {"id": 71, "type": 0, "level": 1, "upgradeNeedNum": 1, "embedEquipmentType": 1},
      {"id": 72, "type": 0, "level": 2, "upgradeNeedNum": 3, "embedEquipmentType": 1},
      {"id": 73, "type": 0, "level": 3, "upgradeNeedNum": -1, "embedEquipmentType": 1},
      {"id": 81, "type": 1, "level": 1, "upgradeNeedNum": -1, "embedEquipmentType": 1},
      {"id": 91, "type": 0, "level": 1, "upgradeNeedNum": 1, "embedEquipmentType": 2},
      {"id": 95, "type": 0, "level": 1, "upgradeNeedNum": 1, "embedEquipmentType": 3}])"},
};
// Worn: weapon 1 (quality 3, star 2, a gem) and helmet 5 (quality 4). In the bag: weapons 2
// (quality 6) and 3 (quality 9, of school 2), 4 (quality 8, level 20), 7 (quality 5), helmets 6
// (quality 2) and 8 (quality 4), and a piece 9 whose config the table lacks.
constexpr const char* kRules = R"({
  "items": {"1": 3, "2": 1, "3": 1, "4": 5},
  "formulas": [61, 62, 63],
  "equipments": [
    {"instanceId": 1, "equipmentCfgId": 101, "quality": 3},
    {"instanceId": 2, "equipmentCfgId": 101, "quality": 6},
    {"instanceId": 3, "equipmentCfgId": 102, "quality": 9},
    {"instanceId": 4, "equipmentCfgId": 103, "quality": 8},
    {"instanceId": 5, "equipmentCfgId": 201, "quality": 4},
    {"instanceId": 6, "equipmentCfgId": 201, "quality": 2},
    {"instanceId": 7, "equipmentCfgId": 101, "quality": 5},
    {"instanceId": 8, "equipmentCfgId": 201, "quality": 4},
    {"instanceId": 9, "equipmentCfgId": 999, "quality": 1}],
  "worn": [{"instanceId": 1, "star": 2, "listNormalGemCfgId": [71]}, {"instanceId": 5}],
  "gems": {"71": 2, "72": 1, "81": 2, "91": 1, "95": 1},
  "uses": {"1": {"exp": 100}, "2": {"copper": 7}},
  "sellCopper": {"base": 20, "perQuality": 10},
  "combatPerQuality": 10,
  "combatPerGemLevel": 5})";

class ItemsModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("items_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
    for (const auto& [name, rows] : kTables)
      WriteFile(root / "world" / "tables" / (std::string(name) + ".json"), rows);
    WriteFile(root / "world" / "items.json", kRules);
  }
  void TearDown() override {
    module.reset();
    core.reset();
    fs::remove_all(root);
  }
  void Install(const fs::path& world) {
    core = std::make_unique<FakeCore>(world, root / "data");
    module = tools::MakeItemsModule();
    module->Install(*core);
    core->MakeRole();
  }
  std::vector<std::string> Send(const Net::Message& m) {
    core->Receive(c, m);
    return core->Take();
  }
  std::vector<std::string> Login() {
    core->RoleLoggedIn(c, *core->role);
    return core->Take();
  }
  // The role's state as the next login tells it.
  const em::SEquipments& EquipmentsAtLogin() {
    Login();
    return core->As<em::SEquipments>(2);
  }
  std::map<std::int32_t, std::int32_t> ItemsAtLogin() {
    Login();
    return core->As<im::SItems>(0).items;
  }
  static std::vector<int> Ids(const em::SEquipments& m) {
    std::vector<int> ids;
    for (const auto& e : m.setEquipmentInfos) ids.push_back(e.instanceId);
    return ids;
  }

  fs::path root;
  std::unique_ptr<FakeCore> core;
  std::unique_ptr<tools::GameModule> module;
  GameConnection c{7, "u", 10001};
};

using Lines = std::vector<std::string>;

TEST_F(ItemsModuleTest, TheLoginTellsTheBagTheFormulasTheEquipmentAndTheGems) {
  Install(root / "world");
  ASSERT_EQ(Login(), (Lines{"item::msg::SItems", "item::msg::SFormula",
                            "equipment::msg::SEquipments", "equipment::msg::SGems"}));
  EXPECT_EQ(core->As<im::SItems>(0).items,
            (std::map<std::int32_t, std::int32_t>{{1, 3}, {2, 1}, {3, 1}, {4, 5}}));
  std::vector<int> formulas;
  for (const auto& f : core->As<im::SFormula>(1).formulaSet) formulas.push_back(f.formulaId);
  EXPECT_EQ(formulas, (std::vector<int>{61, 62, 63}));
  const auto& equipment = core->As<em::SEquipments>(2);
  // The piece of an unknown config is left out.
  EXPECT_EQ(Ids(equipment), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_EQ(equipment.setEquipedEquipmentInfos.size(), 2u);
  EXPECT_EQ(equipment.setEquipedEquipmentInfos[0].instanceId, 1);
  EXPECT_EQ(equipment.setEquipedEquipmentInfos[0].star, 2);
  EXPECT_EQ(equipment.setEquipedEquipmentInfos[0].listNormalGemCfgId, std::vector<int>{71});
  EXPECT_EQ(core->As<em::SGems>(3).gems,
            (std::map<std::int32_t, std::int32_t>{{71, 2}, {72, 1}, {81, 2}, {91, 1}, {95, 1}}));
}

TEST_F(ItemsModuleTest, AUseIsCheckedTakesTheCountAndTellsWhatItGave) {
  Install(root / "world");
  struct Case {
    int itemId, useNum;
    Lines answer;  // empty: refused
    const char* why;
  };
  const Case cases[] = {
      {9, 1, {}, "the item is not in the table"},
      {3, 1, {}, "the item cannot be used"},
      {2, 1, {}, "the role's level is below the item's"},
      {1, 0, {}, "the count is below 1"},
      {1, 4, {}, "the role holds 3"},
      {1, 2, {"item 1=1", "used 1x2 copper 0 exp 200"}, nullptr},
      {1, 1, {"item 1=0", "used 1x1 copper 0 exp 100"}, nullptr},
      {1, 1, {}, "the role holds 0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.itemId) + " x " + std::to_string(k.useNum));
    im::CUseItem m;
    m.itemId = k.itemId;
    m.useNum = k.useNum;
    EXPECT_EQ(Send(m), k.answer);
    if (k.why != nullptr) {
      EXPECT_TRUE(core->Logged(k.why));
    }
  }
  EXPECT_EQ(core->changes, 2);
  // The level reached, the chest gives its copper.
  core->info.level = 9;
  im::CUseItem chest;
  chest.itemId = 2;
  chest.useNum = 1;
  EXPECT_EQ(Send(chest), (Lines{"item 2=0", "used 2x1 copper 7 exp 0"}));
  EXPECT_EQ(ItemsAtLogin()[1], 0);
  // Without a role logged in nothing is answered.
  c.roleId = 0;
  EXPECT_TRUE(Send(chest).empty());
}

TEST_F(ItemsModuleTest, TheChangeToBetterEquipmentWearsTheBestPieceOfEachSlotForTheRole) {
  Install(root / "world");
  // Weapon: 2 (quality 6) over 7 (5); 3 is of another school, 4 above the role's level. Helmet:
  // 8 is no better than the worn 5. The combat power: the role's 0 plus 10 for each point of
  // quality worn beyond the new role's (6 + 4 against 3 + 4).
  EXPECT_EQ(Send(em::CAutoChangeEquipment{}), (Lines{"wear 2", "combat 30", "changed 2"}));
  const em::SEquipments& after = EquipmentsAtLogin();
  ASSERT_EQ(after.setEquipedEquipmentInfos.size(), 2u);
  // The slot keeps its star and gems.
  EXPECT_EQ(after.setEquipedEquipmentInfos[0].instanceId, 2);
  EXPECT_EQ(after.setEquipedEquipmentInfos[0].star, 2);
  EXPECT_EQ(after.setEquipedEquipmentInfos[0].listNormalGemCfgId, std::vector<int>{71});
  // Nothing better is left.
  EXPECT_EQ(Send(em::CAutoChangeEquipment{}), (Lines{"changed"}));
  // The next login tells the combat power with the bag: what is worn is no longer the new
  // role's.
  const Lines login = Login();
  ASSERT_FALSE(login.empty());
  EXPECT_EQ(login.back(), "combat 30");

  // A wear of a chosen piece (the school is no condition) and its refusals.
  struct Case {
    int instanceId;
    Lines answer;
    const char* why;
  };
  const Case cases[] = {
      {3, {"wear 3", "combat 60"}, nullptr},
      {3, {}, "it is worn already"},
      {4, {}, "the role's level is below the piece's"},
      {9, {}, "the role does not hold it"},
      {42, {}, "the role does not hold it"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.instanceId);
    em::CWearEquipment m;
    m.instanceId = k.instanceId;
    EXPECT_EQ(Send(m), k.answer);
    if (k.why != nullptr) {
      EXPECT_TRUE(core->Logged(k.why));
    }
  }
}

TEST_F(ItemsModuleTest, AGemFillsAFreePlaceOfItsKindElseRaisesTheLowestGem) {
  Install(root / "world");
  // The worn weapon holds a 71 in its two normal places. Each gem level adds 5 to the combat
  // power beyond the new role's.
  struct Case {
    int gemCfgId;
    Lines answer;  // empty: refused
    const char* why;
  };
  const Case cases[] = {
      {71, {"gem 71=1", "combat 5", "embed 71 free: 71 71"}, nullptr},
      // Full: the first of the two lowest rises to 72 for one 71.
      {71, {"gem 71=0", "combat 10", "embed 71 raise: 72 71"}, nullptr},
      {71, {}, "the role holds none"},
      // The advanced place is filled; the normal list is not told.
      {81, {"gem 81=1", "combat 15", "embed 81 free: 81"}, nullptr},
      {81, {}, "every place is taken and its lowest gem 81 is at its highest level"},
      {72, {}, "the gem is of level 2"},
      {91, {}, "the worn piece has no place of the gem's kind"},
      {95, {}, "nothing is worn in slot 3"},
      {99, {}, "the gem is not in the table"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.gemCfgId);
    em::CEmbedGem m;
    m.gemCfgId = k.gemCfgId;
    EXPECT_EQ(Send(m), k.answer);
    if (k.why != nullptr) {
      EXPECT_TRUE(core->Logged(std::string("embedding of gem ") + std::to_string(k.gemCfgId) +
                               " refused: " + k.why));
    }
  }
  EXPECT_EQ(core->changes, 3);
  // The slot and the counts are stored; the gems stay with the slot through a change.
  EXPECT_EQ(Send(em::CAutoChangeEquipment{}), (Lines{"wear 2", "combat 45", "changed 2"}));
  const Lines login = Login();
  EXPECT_EQ(login.back(), "combat 45");
  const auto& weapon = core->As<em::SEquipments>(2).setEquipedEquipmentInfos.at(0);
  EXPECT_EQ(weapon.instanceId, 2);
  EXPECT_EQ(weapon.listNormalGemCfgId, (std::vector<int>{72, 71}));
  EXPECT_EQ(weapon.listAdvancedGemCfgId, std::vector<int>{81});
  EXPECT_EQ(core->As<em::SGems>(3).gems.at(71), 0);
  EXPECT_EQ(core->As<em::SGems>(3).gems.at(81), 1);
}

TEST_F(ItemsModuleTest, AGemRaisesTheLowestLevelAndNeedsItsCount) {
  // The weapon's places hold a 72 and a 71 and the role three 71: the 71 rises first (for one),
  // then the two 72 are the lowest and the first rises for three, of which two are left.
  WriteFile(root / "world" / "items.json", R"({
    "equipments": [{"instanceId": 1, "equipmentCfgId": 101, "quality": 1}],
    "worn": [{"instanceId": 1, "listNormalGemCfgId": [72, 71]}],
    "gems": {"71": 3}})");
  Install(root / "world");
  em::CEmbedGem m;
  m.gemCfgId = 71;
  EXPECT_EQ(Send(m), (Lines{"gem 71=2", "combat 0", "embed 71 raise: 72 72"}));
  EXPECT_TRUE(Send(m).empty());
  EXPECT_TRUE(core->Logged("the role holds 2 of the 3 that raise gem 72"));
}

TEST_F(ItemsModuleTest, SalesRemoveThePiecesAndPayByQuality) {
  Install(root / "world");
  // Worn pieces are not sold; a bag piece is, whatever its slot holds.
  em::CSellEquipment worn;
  worn.instanceId = 1;
  EXPECT_TRUE(Send(worn).empty());
  EXPECT_TRUE(core->Logged("sale of piece 1 refused: it is worn"));
  em::CSellEquipment better;
  better.instanceId = 2;
  EXPECT_EQ(Send(better), Lines{"sold 2 copper 80"});
  EXPECT_EQ(Send(better), Lines{});
  // The sale of the worse pieces: weapons of quality 3 and below (none left), helmets of 4 and
  // below (6 and 8, the equal one too); the better weapons stay.
  EXPECT_EQ(Send(em::CSellAllEquipmentInBag{}), Lines{"sold all 6:40 8:60"});
  EXPECT_EQ(Ids(EquipmentsAtLogin()), (std::vector<int>{1, 3, 4, 5, 7}));
  EXPECT_EQ(Send(em::CSellAllEquipmentInBag{}), Lines{"sold all"});
}

// A use takes the item and credits what it gives, a sale takes the pieces and pays their copper,
// each in one write: no file holds the piece sold and unpaid, or the item used and its copper
// not had.
TEST_F(ItemsModuleTest, AUseAndASaleAreEachOneWriteWithWhatTheyPay) {
  Install(root / "world");
  moduletest::Purse purse;
  purse.store = core.get();
  core->KeepsPurses(purse);
  core->info.level = 9;
  std::vector<std::string> writes;
  core->onChanged = [&] {
    const nlohmann::json items = core->StoredItems();
    writes.push_back("items " + items.at("items").dump() + ", pieces " +
                     std::to_string(items.at("equipments").size()) + ", copper " +
                     std::to_string(purse.held[0]));
  };
  const auto writesOf = [&](const Net::Message& m) {
    writes.clear();
    Send(m);
    return writes;
  };
  im::CUseItem chest;
  chest.itemId = 2;
  chest.useNum = 1;
  em::CSellEquipment one;
  one.instanceId = 2;
  const em::CSellAllEquipmentInBag all;
  const struct {
    const char* what;
    const Net::Message& request;
  } cases[] = {{"a use", chest}, {"a sale", one}, {"a sale of all", all}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const std::int64_t before = purse.held[0];
    const std::vector<std::string> made = writesOf(k.request);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_GT(purse.held[0], before);
    EXPECT_NE(made[0].find("copper " + std::to_string(purse.held[0])), std::string::npos)
        << made[0];
  }
  core->onChanged = nullptr;
}

TEST_F(ItemsModuleTest, ACompositionTakesItsIngredientsForEachTimeAndGivesTheProduct) {
  Install(root / "world");
  struct Case {
    int formulaId, selectnum;
    Lines answer;
    const char* why;
  };
  const Case cases[] = {
      {61, 3, {}, "item 4: 5 held of 6"},
      {61, 2, {"item 4=1", "item 1=5", "composed 61 result 0"}, nullptr},
      {62, 1, {"item 3=0", "item 4=0", "gem 71=3", "composed 62 result 0"}, nullptr},
      {62, 1, {}, "item 3: 0 held of 1"},
      {63, 1, {}, "the formula is of school 2"},
      {61, 0, {}, "the count is below 1"},
      {64, 1, {}, "the formula is not in the table"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.formulaId) + " x " + std::to_string(k.selectnum));
    im::CCompose m;
    m.formulaId = k.formulaId;
    m.selectnum = k.selectnum;
    EXPECT_EQ(Send(m), k.answer);
    if (k.why != nullptr) {
      EXPECT_TRUE(core->Logged(k.why));
    }
  }
  EXPECT_EQ(ItemsAtLogin(), (std::map<std::int32_t, std::int32_t>{{1, 5}, {2, 1}, {3, 0}, {4, 0}}));
  // A product that does not fit beside those held spends no ingredient.
  std::string why;
  ASSERT_TRUE(core->GiveItems(c, *core->role, {{1, INT32_MAX - 5}, {4, 3}}, &why));
  core->Take();
  im::CCompose full;
  full.formulaId = 61;
  full.selectnum = 1;
  EXPECT_EQ(Send(full), Lines{});
  EXPECT_TRUE(core->Logged("more do not fit in the bag"));
  EXPECT_EQ(ItemsAtLogin()[4], 3);
}

TEST_F(ItemsModuleTest, OtherModulesGiveItemsThroughTheCore) {
  Install(root / "world");
  std::string why;
  EXPECT_TRUE(core->GiveItems(c, *core->role, {{4, 2}, {3, 1}}, &why));
  EXPECT_EQ(core->Take(), (Lines{"item 3=2", "item 4=7"}));
  // An item the table lacks, or a count below 1, gives nothing at all.
  EXPECT_FALSE(core->GiveItems(c, *core->role, {{4, 2}, {99, 1}}, &why));
  EXPECT_NE(why.find("item 99"), std::string::npos);
  EXPECT_FALSE(core->GiveItems(c, *core->role, {{4, 0}}, &why));
  EXPECT_TRUE(core->Take().empty());
  EXPECT_EQ(ItemsAtLogin()[4], 7);
  // Items that would take a count past INT32_MAX give nothing at all, the others neither.
  EXPECT_TRUE(core->GiveItems(c, *core->role, {{4, INT32_MAX - 7}}, &why));
  EXPECT_EQ(core->Take(), (Lines{"item 4=" + std::to_string(INT32_MAX)}));
  EXPECT_FALSE(core->GiveItems(c, *core->role, {{3, 1}, {4, 1}}, &why));
  EXPECT_NE(why.find("do not fit in the bag"), std::string::npos) << why;
  EXPECT_TRUE(core->Take().empty());
  EXPECT_EQ(ItemsAtLogin()[3], 2);
  EXPECT_EQ(ItemsAtLogin()[4], INT32_MAX);
}

TEST_F(ItemsModuleTest, OtherModulesTakeItemsThroughTheCoreAllOrNone) {
  Install(root / "world");
  std::string why;
  EXPECT_TRUE(core->TakeItems(c, *core->role, {{4, 5}, {1, 1}}, &why));
  EXPECT_EQ(core->Take(), (Lines{"item 1=2", "item 4=0"}));
  // More than is held, an item not held, or a count below 1 takes nothing at all.
  const std::map<std::int32_t, std::int32_t> refused[] = {
      {{1, 1}, {4, 1}}, {{1, 1}, {99, 1}}, {{1, 0}}, {{1, -2}}};
  for (const auto& items : refused) {
    EXPECT_FALSE(core->TakeItems(c, *core->role, items, &why));
    EXPECT_FALSE(why.empty());
  }
  EXPECT_TRUE(core->Take().empty());
  EXPECT_EQ(ItemsAtLogin()[1], 2);
}

TEST_F(ItemsModuleTest, BrokenRulesLeaveANewRoleWithNothing) {
  WriteFile(root / "world" / "items.json", R"({"items": {"1": "many"}})");
  Install(root / "world");
  Login();
  EXPECT_TRUE(core->As<im::SItems>(0).items.empty());
  EXPECT_TRUE(core->As<em::SEquipments>(2).setEquipmentInfos.empty());
  EXPECT_TRUE(core->Logged("[ItemsModule.Load] items.json"));
}

TEST_F(ItemsModuleTest, AWorldWithoutItemsTellsNothing) {
  fs::remove_all(root / "world");
  Install(root / "world");
  EXPECT_TRUE(Login().empty());
  EXPECT_TRUE(core->Logged("[ItemsModule.Load] ItemCfg.json: cannot be read"));
}

#ifdef SAMPLE_WORLD_DIR
// The sample role: its better weapon is put on by the change, a gem goes into it, and its worse
// helmet is sold.
TEST_F(ItemsModuleTest, TheSampleRoleChangesToItsBetterWeaponAndSellsItsWorseHelmet) {
  Install(SAMPLE_WORLD_DIR);
  core->info.level = 1;
  core->info.menPai = 0;
  core->info.combat = 100;
  const em::SEquipments& start = EquipmentsAtLogin();
  EXPECT_EQ(start.setEquipedEquipmentInfos.size(), 2u);
  // The blade of quality 6 for the one of 3: 30 more.
  EXPECT_EQ(Send(em::CAutoChangeEquipment{}), (Lines{"wear 2", "combat 130", "changed 2"}));
  // A gem of the worn blade's slot goes into a free place of it.
  em::CEmbedGem gem;
  gem.gemCfgId = 50001;
  EXPECT_EQ(Send(gem), (Lines{"gem 50001=1", "combat 150", "embed 50001 free: 50001"}));
  EXPECT_EQ(Send(em::CSellAllEquipmentInBag{}), Lines{"sold all 1:50 4:40"});
  im::CUseItem pill;
  pill.itemId = 30001;
  pill.useNum = 2;
  EXPECT_EQ(Send(pill), (Lines{"item 30001=1", "used 30001x2 copper 0 exp 200"}));
  im::CCompose compose;
  compose.formulaId = 60001;
  compose.selectnum = 1;
  EXPECT_EQ(Send(compose), (Lines{"item 30201=2", "item 30001=2", "composed 60001 result 0"}));
}
#endif

}  // namespace

}  // namespace items_module_test
