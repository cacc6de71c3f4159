// The game server's accounts store and its sections of the role: a feature's section is written
// from its declared fields and read back, a role stored before the section existed gets the
// section's new-role values, a value of the wrong kind sets the file aside with its place in
// the log line, and no section can take a member another part of the role has.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "common/game_server/GameAccounts.h"
#include "engine/Fields.h"
#include "engine/Json.h"

namespace game_accounts_test {

namespace {

namespace fs = std::filesystem;
using tools::GameAccounts;
using tools::GameRole;

struct Item {
  std::int32_t id = 0;
  std::string name;
  float weight = 0;
  static constexpr auto fields = engine::FieldList<&Item::id, &Item::name, &Item::weight>{};
};

// A made-up feature's state, with every kind a section may hold.
struct Bag {
  bool open = false;
  std::int8_t tier = 0;
  std::int64_t coins = 0;
  std::vector<Item> items;
  std::map<std::int32_t, std::int32_t> counts;
  std::set<std::string> tags;
  static constexpr auto fields = engine::FieldList<&Bag::open, &Bag::tier, &Bag::coins, &Bag::items,
                                                   &Bag::counts, &Bag::tags>{};
};

struct Spot {
  std::int32_t spot = 0;
  static constexpr auto fields = engine::FieldList<&Spot::spot>{};
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class GameAccountsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("game_accounts_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A store with the made-up sections: the bag under "bag", the spot among the role's members.
  std::unique_ptr<GameAccounts> Store() {
    auto store =
        std::make_unique<GameAccounts>(dir, [this](const std::string& l) { log += l + "\n"; });
    bag = store->AddSection<Bag>("bag", [] {
      Bag b;
      b.coins = 50;  // what a new role starts with
      return b;
    });
    spot = store->AddSection<Spot>("", [] { return Spot{3}; });
    return store;
  }
  void WriteAccounts(const std::string& text) { std::ofstream(dir / "accounts.json") << text; }

  fs::path dir;
  std::string log;
  tools::RoleSection<Bag> bag;
  tools::RoleSection<Spot> spot;
};

TEST_F(GameAccountsTest, AFeaturesSectionIsWrittenFromItsDeclaredFieldsAndReadBack) {
  {
    auto store = Store();
    ASSERT_TRUE(store->Load()) << log;
    GameRole identity;
    identity.roleId = store->TakeRoleId();
    identity.name = "背包";
    identity.roleCfgId = 1;
    GameRole& role = store->AddRole(store->FindOrAdd("u"), identity);
    EXPECT_EQ(bag.Of(role).coins, 50);
    Bag& b = bag.Of(role);
    b.open = true;
    b.tier = -3;
    b.coins = 1LL << 40;
    b.items = {{7, "剑", 1.5f}, {9, "盾", 0}};
    b.counts = {{7, 1}, {-2, 4}};
    b.tags = {"x", "a"};
    spot.Of(role).spot = 12;
    store->Save();
    ASSERT_TRUE(store->Wait());
  }
  auto doc = engine::Json::Parse(ReadFile(dir / "accounts.json"));
  ASSERT_TRUE(doc);
  const auto& role = (*doc)["accounts"][0]["role"];
  EXPECT_EQ(role["spot"], 12);  // a section without a key sits among the role's members
  EXPECT_EQ(role["bag"], engine::Json::Parse(R"({"open": true, "tier": -3,
      "coins": 1099511627776, "items": [{"id": 7, "name": "剑", "weight": 1.5},
      {"id": 9, "name": "盾", "weight": 0}], "counts": {"7": 1, "-2": 4}, "tags": ["a", "x"]})"))
      << role.dump();

  auto again = Store();
  ASSERT_TRUE(again->Load()) << log;
  tools::GameAccount* account = again->Find("u");
  ASSERT_TRUE(account && account->role);
  const Bag& b = bag.Of(*account->role);
  EXPECT_TRUE(b.open);
  EXPECT_EQ(b.tier, -3);
  EXPECT_EQ(b.coins, 1LL << 40);
  ASSERT_EQ(b.items.size(), 2u);
  EXPECT_EQ(b.items[0].name, "剑");
  EXPECT_FLOAT_EQ(b.items[0].weight, 1.5f);
  EXPECT_EQ(b.counts, (std::map<std::int32_t, std::int32_t>{{7, 1}, {-2, 4}}));
  EXPECT_EQ(b.tags, (std::set<std::string>{"a", "x"}));
  EXPECT_EQ(spot.Of(*account->role).spot, 12);
}

TEST_F(GameAccountsTest, ARoleStoredBeforeASectionExistedGetsItsNewRoleValues) {
  WriteAccounts(R"({"accounts": [{"userId": "u", "role": {"roleId": 10001, "name": "旧",
                   "roleCfgId": 1, "bag": {"tier": 2}}}]})");
  auto store = Store();
  ASSERT_TRUE(store->Load()) << log;
  const GameRole& role = *store->Find("u")->role;
  EXPECT_EQ(bag.Of(role).tier, 2);
  EXPECT_EQ(bag.Of(role).coins, 50);  // not stored: the new role's
  EXPECT_EQ(spot.Of(role).spot, 3);
  EXPECT_EQ(store->TakeRoleId(), 10002);  // no nextRoleId: one above the highest role
}

TEST_F(GameAccountsTest, AValueOfTheWrongKindSetsTheFileAsideNamingItsPlace) {
  struct Case {
    const char* role;  // the role's members after its id
    const char* why;
  };
  const Case cases[] = {
      {R"("name": "n", "roleCfgId": 1, "bag": {"tier": 300})",
       "accounts[0].role.bag.tier: expected an integer from -128 to 127"},
      {R"("name": "n", "roleCfgId": 1, "bag": {"items": [{"id": 1}, {"id": "2"}]})",
       "accounts[0].role.bag.items[1].id: expected an integer"},
      {R"("name": "n", "roleCfgId": 1, "bag": {"counts": {"one": 1}})",
       "accounts[0].role.bag.counts: \"one\" is not a key"},
      {R"("name": "n", "roleCfgId": 1, "bag": {"open": 1})",
       "accounts[0].role.bag.open: expected true or false"},
      {R"("name": "n", "roleCfgId": 1, "spot": "3")", "accounts[0].role.spot: expected an integer"},
      {R"("roleCfgId": 1)", "accounts[0].role: no name"},
  };
  for (const Case& k : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    log.clear();
    const std::string text =
        std::string(R"({"accounts": [{"userId": "u", "role": {"roleId": 1, )") + k.role + "}}]}";
    WriteAccounts(text);
    auto store = Store();
    EXPECT_TRUE(store->Load()) << k.role;
    EXPECT_NE(log.find(k.why), std::string::npos) << k.role << "\n" << log;
    EXPECT_EQ(store->Count(), 0u) << k.role;
    EXPECT_EQ(ReadFile(dir / "accounts.json.broken"), text) << k.role;
  }
}

// Every account with a role of its own (u0, u1, ...), stored in one whole write.
void Fill(GameAccounts& store, int accounts) {
  for (int i = 0; i < accounts; ++i) {
    GameRole identity;
    identity.roleId = store.TakeRoleId();
    identity.name = "角色" + std::to_string(i);
    identity.roleCfgId = 1;
    store.AddRole(store.FindOrAdd("u" + std::to_string(i)), identity);
  }
  store.Save();
}

TEST_F(GameAccountsTest, AWriteBuildsOnlyTheChangedAccountsHoweverManyThereAre) {
  for (int accounts : {2, 2000}) {
    SCOPED_TRACE(accounts);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string last = "u" + std::to_string(accounts - 1);
    {
      auto store = Store();
      ASSERT_TRUE(store->Load()) << log;
      Fill(*store, accounts);
      ASSERT_TRUE(store->Wait());
      const std::size_t built = store->Built();
      bag.Of(*store->Find("u0")->role).coins = 7;
      bag.Of(*store->Find(last)->role).coins = 8;
      store->Changed("u0");
      store->Changed(last);
      store->Changed("u0");
      store->Changed("nobody");  // no such account: nothing to build
      store->SaveChanged();
      EXPECT_EQ(store->Built() - built, 2u);
      ASSERT_TRUE(store->Wait());
      // A new account is a change of its own; the others are written as they were.
      store->FindOrAdd("new");
      store->SaveChanged();
      EXPECT_EQ(store->Built() - built, 3u);
      ASSERT_TRUE(store->Wait());
    }
    // The file is whole, in the shape a whole write gives it, and every change is in it.
    const std::string text = ReadFile(dir / "accounts.json");
    auto doc = engine::Json::Parse(text);
    ASSERT_TRUE(doc);
    EXPECT_EQ(engine::Json::Dump(*doc, 2) + "\n", text);
    auto again = Store();
    ASSERT_TRUE(again->Load()) << log;
    EXPECT_EQ(again->Count(), static_cast<std::size_t>(accounts) + 1);
    EXPECT_EQ(bag.Of(*again->Find("u0")->role).coins, 7);
    EXPECT_EQ(bag.Of(*again->Find(last)->role).coins, 8);
    EXPECT_EQ(bag.Of(*again->Find("u1")->role).coins, accounts == 2 ? 8 : 50);
    ASSERT_TRUE(again->Find("new"));
    EXPECT_FALSE(again->Find("new")->role);
    EXPECT_TRUE(again->HasRole(10001));
    EXPECT_FALSE(again->HasRole(10001 + accounts));
  }
}

TEST_F(GameAccountsTest, ALoadedFileIsWrittenWholeAfterAChangeOfOneAccount) {
  WriteAccounts(R"({"nextRoleId": 10010, "accounts": [
      {"userId": "a", "role": {"roleId": 10001, "name": "甲", "roleCfgId": 1}},
      {"userId": "b"},
      {"userId": "a", "role": {"roleId": 10003, "name": "丙", "roleCfgId": 1}},
      {"userId": "c", "role": {"roleId": 10002, "name": "乙", "roleCfgId": 1}}]})");
  {
    auto store = Store();
    ASSERT_TRUE(store->Load()) << log;
    EXPECT_EQ(store->Built(), 3u);  // each account's part, once, for the writer
    spot.Of(*store->Find("c")->role).spot = 9;
    store->Changed("c");
    store->SaveChanged();
    EXPECT_EQ(store->Built(), 4u);
    ASSERT_TRUE(store->Wait());
  }
  auto again = Store();
  ASSERT_TRUE(again->Load()) << log;
  ASSERT_EQ(again->Count(), 3u);
  EXPECT_EQ(again->Find("a")->role->name, "丙");  // the later entry, in the earlier's place
  EXPECT_FALSE(again->Find("b")->role);
  EXPECT_EQ(spot.Of(*again->Find("c")->role).spot, 9);
  EXPECT_EQ(spot.Of(*again->Find("a")->role).spot, 3);
  EXPECT_EQ(again->TakeRoleId(), 10010);
}

TEST_F(GameAccountsTest, ASectionCannotTakeAMemberTheRoleOrAnotherSectionHas) {
  auto store = Store();
  EXPECT_THROW(store->AddSection<Spot>("", [] { return Spot{}; }), std::logic_error);
  EXPECT_THROW(store->AddSection<Spot>("bag", [] { return Spot{}; }), std::logic_error);
  EXPECT_THROW(store->AddSection<Spot>("name", [] { return Spot{}; }), std::logic_error);
  EXPECT_THROW(store->AddSection<Bag>("spot", [] { return Bag{}; }), std::logic_error);
  EXPECT_NO_THROW(store->AddSection<Spot>("where", [] { return Spot{}; }));
}

}  // namespace

}  // namespace game_accounts_test
