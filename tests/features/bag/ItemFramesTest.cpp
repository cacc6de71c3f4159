// The bag's frames through a real connection: the scripted game server's bag and equipment
// reach the managers, a bag frame that lists an item twice is logged and dropped whole, and
// the checked requests reach the server as their frames.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "common/TableWriter.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "features/bag/BagModule.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/ItemMgr.h"
#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "net/OnlineMsg.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"

namespace item_frames_test {

namespace {

using bag::EquipmentMgr;
using bag::ItemMgr;
using testsupport::Ints;

class ItemFramesTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    cfg::ItemCfg use;
    use.id = 10;
    use.ifCanUse = true;
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{use}));
    cfg::EquipmentCfg weapon;
    weapon.id = 500;
    weapon.type = 1;
    weapon.belong2MenPai = 6;
    cfg::EquipmentCfg::Load(tools::TableWriter::Write(std::vector<cfg::EquipmentCfg>{weapon}));
    bag::Init();
    // The connection manager reads the message list when it is made: made again with the
    // bag's families in it.
    online::AllMsgs::AddFamily(&bag::RegisterMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Init();
    mgr.Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
  }

  void TearDown() override {
    ItemMgr::Instance().Reset();
    EquipmentMgr::Instance().Reset();
    PanelTest::TearDown();
  }

  // Runs frames with the connection's drain until `pred` holds, 5 s at most.
  template <class Pred>
  bool PumpUntil(Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      OnlineMgr::Ins().Update();
      Pump(1);
      if (pred()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
  }

  // The next frame of type M that the client sent, skipping others (the keep-alive); none
  // after 16 frames.
  template <class M>
  std::shared_ptr<M> Next() {
    for (int i = 0; i < 16; ++i) {
      auto frame = server.ReadFrame();
      if (!frame) return nullptr;
      if (frame->type != M::TYPE) continue;
      return std::static_pointer_cast<M>(
          testsupport::Decode(testsupport::Registry(&bag::RegisterMessages), M::TYPE, frame->body));
    }
    return nullptr;
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(ItemFramesTest, TheServersBagReachesTheManagersAndTheRequestsReachTheServer) {
  engine::LogRecorder log;
  item::msg::SItems items;
  items.items = {{10, 4}};
  ASSERT_TRUE(server.Send(items));
  equipment::msg::SEquipments equipments;
  equipments.setEquipmentInfos = {{1, 500, 10}, {2, 500, 20}};
  equipments.setEquipedEquipmentInfos = {{1, 2, {}, {}}};
  ASSERT_TRUE(server.Send(equipments));
  ASSERT_TRUE(PumpUntil([] { return EquipmentMgr::Instance().EquipedEquipmentNum() == 1; }));
  EXPECT_EQ(ItemMgr::Instance().GetItemNum(10), 4);

  ASSERT_TRUE(ItemMgr::Instance().UseItem(10, 3));
  auto use = Next<item::msg::CUseItem>();
  ASSERT_TRUE(use);
  EXPECT_EQ(use->itemId, 10);
  EXPECT_EQ(use->useNum, 3);
  ASSERT_TRUE(EquipmentMgr::Instance().WearEquipment(2));
  auto wear = Next<equipment::msg::CWearEquipment>();
  ASSERT_TRUE(wear);
  EXPECT_EQ(wear->instanceId, 2);

  // A bag that lists an item twice reaches no handler: the bag stays as it was.
  ASSERT_TRUE(server.SendFrame(item::msg::SItems::TYPE, Ints({2, 10, 1, 10, 5})));
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("bad body of item::msg::SItems"); }));
  EXPECT_EQ(ItemMgr::Instance().GetItemNum(10), 4);
}

}  // namespace

}  // namespace item_frames_test
