// The local game server's mounts module: riding and getting off, feeding herbs from the bag
// with the level rising, the equipment's slots and refusals (a locked slot, a worn piece worn or
// decomposed, nothing rolled to keep, a mount not owned), a wash kept, and the mount function
// opened at the login only for a role whose section asks for it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/mounts/MountMsg.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
// Drives the mounts module with client requests and checks each reply, the bag's stock, the
// functions opened and the role as stored. The fixture writes a small world, installs the module
// over it and gives the core a counting bag and a recording function keeper. Requests pass through
// One or Refusal, which reduce the messages sent to a typed reply or an error code. Once the bag
// and the keeper have their store set to the core, Writes can turn each write into a text, so a
// change split over two writes would give two texts.
std::unique_ptr<GameModule> MakeMountsModule();
}

namespace mounts_module_test {

namespace {

using namespace mount::msg;

// The id is recorded before the write is reported, so a text made at that write already counts the
// function as opened.
struct Functions : tools::GameFunctions, moduletest::ReportsWrites {
  std::vector<std::int32_t> opened;
  // Says no even after Open, so a second opening would be recorded too and not be hidden by this
  // answer.
  bool IsOpen(const tools::GameRole&, std::int32_t) const override { return false; }
  bool Open(tools::GameConnection&, tools::GameRole&, std::int32_t id, std::string*) override {
    opened.push_back(id);
    Wrote();
    return true;
  }
};

class MountsModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("mounts_module_test_");
    std::filesystem::create_directories(root / "data");
    const std::filesystem::path world = root / "world";
    moduletest::WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    moduletest::WriteFile(world / "tables" / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    moduletest::WriteFile(world / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    // Exactly the three herbs one feed uses: the first feed leaves 0, and the same request sent
    // again must be refused.
    bag.held[30201] = 3;
    InstallModules(world, {&tools::MakeMountsModule}, [this](moduletest::StoredCore& k) {
      k.KeepsItems(bag);
      k.KeepsFunctions(functions);
    });
  }
  // The reply of one request: its class, or the refusal's code.
  template <class Reply>
  const Reply* One(const Net::Message& request) {
    // Null means that the request brought no message, several, or one of another class. The
    // pointer belongs to the list that Ask returns, so tests read a reply before they ask again.
    const auto& sent = Ask(request);
    return sent.size() == 1 ? dynamic_cast<const Reply*>(sent[0].get()) : nullptr;
  }
  int Refusal(const Net::Message& request) {
    const auto* r = One<notice::msg::SNoticeErrorMessage>(request);
    // -1 stands for anything but a lone refusal; the table of equipment cases uses it for a
    // request that is answered.
    return r ? r->errorCode : -1;
  }
  static CMountEquipWears Wear(const std::string& piece, int slot) {
    CMountEquipWears m;
    m.equip_seq_id = piece;
    m.mounts_seq_id = "m1";
    m.location = slot;
    return m;
  }
  template <class M>
  static M Named(const std::string& seq) {
    M m;
    m.seq_id = seq;
    return m;
  }

  moduletest::CountingBag bag;
  Functions functions;
};

// The feed's items and the mount's level are one write; the login that announces the mounts
// opens their function and ends the announcement in one write.
TEST_F(MountsModuleTest, AFeedAndTheAnnouncementAreEachOneWrite) {
  // The core exists only after SetUp, so the store is set here, and again below once the second
  // SetUp has run.
  bag.store = functions.store = core.get();
  // Level and announcement come from the written role, the herbs and openings from the fakes as
  // they stand at that moment. Herbs taken in a write of their own would show as "items 0, level
  // 1" before the final text.
  const auto show = [this] {
    const nlohmann::json mounts = WrittenRole("u").at("mounts");
    return "items " + std::to_string(bag.held[30201]) + ", level " +
           mounts.at("mounts").at(0).at("level").dump() + ", announce " +
           mounts.at("announce").dump() + ", opened " + std::to_string(functions.opened.size());
  };
  CMountUpLevel feed;
  feed.mounts_seq_id = "m1";
  feed.item_id = 30201;
  feed.item_num = 3;
  EXPECT_EQ(Writes(show, [&] { Ask(feed); }),
            std::vector<std::string>{"items 0, level 2, announce false, opened 0"});

  // A role stored with the announcement asked for.
  TearDown();
  // Set between TearDown and SetUp so that the new core starts from this account, with the
  // announcement already pending.
  accounts = R"({"accounts": [{"userId": "a", "role": {"roleId": 10008, "name": "甲",
    "roleCfgId": 1, "mapCfgId": 1, "mounts": {"announce": true}}}], "nextRoleId": 10009})";
  SetUp();
  bag.store = functions.store = core.get();
  tools::GameRole* stored = core->StoredRole("a");
  ASSERT_NE(stored, nullptr);
  tools::GameConnection a = ConnectionOf(10008);
  a.userId = "a";
  // The keeper outlives the restart and its list is not cleared. The feed opened nothing, so the 1
  // expected here is this login's alone.
  const auto announced = [&] {
    return "announce " + WrittenRole("a").at("mounts").at("announce").dump() + ", opened " +
           std::to_string(functions.opened.size());
  };
  EXPECT_EQ(Writes(announced, [&] { core->RoleLoggedIn(a, *stored); }),
            std::vector<std::string>{"announce false, opened 1"});
}

TEST_F(MountsModuleTest, RidingAndFeedingChangeTheOwnedMount) {
  const auto* list = One<SGetMount>(CGetMount{});
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->mount_list.size(), 1u);
  EXPECT_EQ(list->mount_list[0].status, MountStatus::Own);

  CRideOrDown ride;
  ride.mounts_seq_id = "m1";
  const auto* on = One<SRideOrDown>(ride);
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(on->target_mount_info_1.status, MountStatus::Riding);
  // The same request toggles: sent for a mount being ridden, it puts it back to Own. No other
  // mount takes part, so the second mount's id stays empty.
  const auto* off = One<SRideOrDown>(ride);
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->target_mount_info_1.status, MountStatus::Own);
  EXPECT_TRUE(off->mount_info_2.mounts_seq_id.empty());

  CMountUpLevel feed;
  feed.mounts_seq_id = "m1";
  feed.item_id = 30201;
  feed.item_num = 3;
  const auto* fed = One<SMountUpLevel>(feed);
  ASSERT_NE(fed, nullptr);
  EXPECT_EQ(fed->mount.level, 2);
  EXPECT_EQ(fed->mount.exp, 50);
  EXPECT_EQ(bag.held[30201], 0);
  // The first feed emptied the bag, so repeating it fails on the herbs while the mount is still a
  // valid one.
  EXPECT_EQ(Refusal(feed), notice::msg::ErrorType::ITEM_NOT_ENOUGH);
  ride.mounts_seq_id = "m9";
  EXPECT_EQ(Refusal(ride), 11002);
}

TEST_F(MountsModuleTest, EquipmentIsRefusedWhereTheServerSaysNo) {
  struct Case {
    const char* name;
    std::shared_ptr<Net::Message> request;
    int code;  // -1: answered
  };
  // The rows share one role and must run in this order. Keeping e1 is refused while nothing has
  // been rolled; then e1 goes into slot 1, and that makes the next three rows fail: e2 finds the
  // slot taken, e1 cannot go into slot 2 as well, and e1 cannot be decomposed. Code 11005 covers
  // both a locked slot and a taken one.
  const Case cases[] = {
      {"a locked slot", std::make_shared<CMountEquipWears>(Wear("e1", 3)), 11005},
      {"keeping before a wash",
       std::make_shared<CMountEquipXiLianConfirm>(Named<CMountEquipXiLianConfirm>("e1")), 11019},
      {"an open slot", std::make_shared<CMountEquipWears>(Wear("e1", 1)), -1},
      {"the slot taken", std::make_shared<CMountEquipWears>(Wear("e2", 1)), 11005},
      {"a piece worn again", std::make_shared<CMountEquipWears>(Wear("e1", 2)), 11006},
      {"a worn piece decomposed",
       std::make_shared<CMountEquipDecompose>(Named<CMountEquipDecompose>("e1")), 11004},
      {"an unknown piece", std::make_shared<CMountEquipUpLevel>(Named<CMountEquipUpLevel>("e9")),
       11003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Refusal(*c.request), c.code);
  }

  // A worn piece can still be washed: e1 sits in slot 1 from the table above. The wash leaves a
  // roll waiting, which the confirmation moves into the kept attributes, leaving the waiting list
  // empty.
  ASSERT_NE(One<SMountEquipXiLian>(Named<CMountEquipXiLian>("e1")), nullptr);
  const auto* kept = One<SMountEquipXiLianConfirm>(Named<CMountEquipXiLianConfirm>("e1"));
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->equip_info.new_random_attribute.empty());
  EXPECT_FALSE(kept->equip_info.random_attribute.empty());
  // e2 was never worn, its only attempt having met a taken slot, so it may be decomposed and e1
  // alone remains.
  const auto* left = One<SMountEquipDecompose>(Named<CMountEquipDecompose>("e2"));
  ASSERT_NE(left, nullptr);
  ASSERT_EQ(left->equip_list.size(), 1u);
  EXPECT_EQ(left->equip_list[0].equip_seq_id, "e1");
}

// The fixture's role has no announcement stored, so its login must leave the keeper's list empty.
TEST_F(MountsModuleTest, TheMountFunctionOpensOnlyForARoleThatAsksForIt) {
  tools::GameRole* role = core->RoleOf(c);
  ASSERT_NE(role, nullptr);
  core->RoleLoggedIn(c, *role);
  EXPECT_TRUE(functions.opened.empty());
}

}  // namespace

}  // namespace mounts_module_test
