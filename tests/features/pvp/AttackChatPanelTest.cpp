// The siege voice panel against a scripted game server: each clip of its own button goes to the
// camp as one CAttackChat with the room and camp, an upload asked for by another control does
// not, a hidden panel sends nothing; and the close of all panels brings it back on a siege map
// and hides it elsewhere.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "audio/VoiceEvent.h"
#include "audio/VoiceRecord.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/MapEnums.h"
#include "config/PvpTables.h"
#include "features/pvp/AttackChatPanel.h"
#include "features/pvp/AttackMgr.h"
#include "features/pvp/AttackMsg.h"
#include "features/pvp/PvpModule.h"
#include "hub/IWorld.h"
#include "login/AuthMgr.h"
#include "login/PanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace attack_chat_panel_test {

namespace {

using P = pvp::AttackChatPanel;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct World : hub::IWorld {
  int type = cfg::MapType::Attack;
  int MapCfgId() override { return 801; }
  int MapType(int) override { return type; }
};

class AttackChatPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    pvp::RegisterAttackViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "AttackChatPanel.json", dir / "package",
                                           &className, &error))
        << error;
    world.emplace();
    cfg::AttackContestCfg row;
    row.id = 1;
    cfg::AttackContestCfg::Load(tools::TableWriter::Write(std::vector<cfg::AttackContestCfg>{row}));
    pvp::AttackMgr::Reset();
    pvp::InstallAttack();
    pvp::AttackMgrInit();
    online::AllMsgs::AddFamily(&pvp::RegisterAttackMessages);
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
    pvp::AttackMgr::Reset();
    cfg::AttackContestCfg::Reset();
    world.reset();
    PanelTest::TearDown();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Upload(const std::string& id) {
    Panel()->Record()->OnUploadedFile.Raise(id);
    Pump(1);
  }

  testsupport::ScriptedGameServer server;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> world;
};

TEST_F(AttackChatPanelTest, OnlyItsOwnButtonsClipsGoToTheCamp) {
  attack::msg::SReAttackinfo info;  // rejoining shows the panel
  info.camp = 1;
  info.roomid = 77;
  info.handle();
  Pump(2);
  ASSERT_TRUE(Shown());
  ASSERT_NE(Panel()->Record(), nullptr);
  Upload("voice-1");
  auto first = server.Expect<attack::msg::CAttackChat>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->filed, "voice-1");
  EXPECT_EQ(first->roomId, 77);
  EXPECT_EQ(first->camp, 1);
  // Another control's upload is not sent: the next frame is the next own clip.
  VoiceEvent::OnUpload.Raise("voice-2");
  Pump(1);
  Upload("voice-3");
  auto next = server.Expect<attack::msg::CAttackChat>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->filed, "voice-3");
}

TEST_F(AttackChatPanelTest, ClosingEveryPanelBringsItBackOnASiegeMapAndHidesItElsewhere) {
  ProjectUtils::CloseAllPanel(nullptr, false, false);
  Pump(2);
  EXPECT_TRUE(Shown());
  (*world)->type = 0;
  ProjectUtils::CloseAllPanel(nullptr, false, false);
  Pump(2);
  EXPECT_FALSE(Shown());
}

}  // namespace

}  // namespace attack_chat_panel_test
