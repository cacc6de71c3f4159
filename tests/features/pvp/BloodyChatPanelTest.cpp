// The one-against-one voice panel against a scripted game server: a clip of its own button
// during an arena battle goes out as one CBloodyChat, during a friend duel to the friends and
// during a hot-spring challenge to the hot spring, in any other battle nowhere; an upload asked
// for by another control and one after the panel has hidden are never forwarded.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/VoiceEvent.h"
#include "audio/VoiceRecord.h"
#include "common/LayoutSource.h"
#include "features/pvp/BloodyChatPanel.h"
#include "features/pvp/BloodyMgr.h"
#include "features/pvp/PvpModule.h"
#include "hub/IActivities.h"
#include "hub/IBattle.h"
#include "hub/ISocial.h"
#include "login/AuthMgr.h"
#include "login/PanelTestEnv.h"
#include "net/BloodyMsg.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace bloody_chat_panel_test {

namespace {

using P = pvp::BloodyChatPanel;
using Lines = std::vector<std::string>;

// The path climbs three levels from tests/features/pvp to the project root, so moving this file to
// another depth breaks it.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// A battle is running throughout these tests, so the type alone decides where a clip goes.
struct Battle : hub::IBattle {
  int type = 0;
  bool InBattle() override { return true; }
  int BattleType() override { return type; }
};
// Keeps what the friends' side was handed, so a case can check both that its clip arrived and that
// nobody else's did.
struct Social : hub::ISocial {
  Lines sent;
  bool FriendPKChat(const std::string& url) override {
    sent.push_back(url);
    return true;
  }
};
struct Activities : hub::IActivities {
  Lines sent;
  bool SpringBattleTalk(const std::string& url) override {
    sent.push_back(url);
    return true;
  }
};

class BloodyChatPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    pvp::RegisterBloodyViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "BloodyChatPanel.json", dir / "package",
                                           &className, &error))
        << error;
    // The fakes are in place before the model is set up and the panel is shown. TearDown drops the
    // model first and then the fakes in the opposite order, so the model does not outlive what it
    // asks.
    battle.emplace();
    social.emplace();
    activities.emplace();
    pvp::BloodyMgr::Reset();
    pvp::BloodyMgrInit();
    online::AllMsgs::AddFamily(&pvp::RegisterBloodyMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Init();
    mgr.Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    // The login request is read here, which also proves the link works before a test relies on an
    // empty list of clips.
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
    ViewManager::GetInstance().ShowView(P::kName);
    Pump(2);
    // Upload and the tests dereference the panel and its record control without a check, so a
    // failed show has to end the test here.
    ASSERT_NE(Panel(), nullptr);
    ASSERT_NE(Panel()->Record(), nullptr);
  }
  void TearDown() override {
    pvp::BloodyMgr::Reset();
    activities.reset();
    social.reset();
    battle.reset();
    PanelTest::TearDown();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  void Upload(const std::string& id) {
    // Raised on the panel's own control, unlike VoiceEvent::OnUpload in the second test. The pump
    // gives the handler a frame before the result is checked.
    Panel()->Record()->OnUploadedFile.Raise(id);
    Pump(1);
  }
  // The arena clips the server received, read up to a fence sent after them.
  Lines ArenaClips() {
    const auto reg = testsupport::Registry(&bloody::msg::Register);
    Lines out;
    // The rank request serves as the fence: once it is read, whatever was sent earlier has been
    // read too. An empty result therefore means that no clip went out, not that one is still on
    // its way.
    for (const auto& f : testsupport::FramesBefore(server, bloody::msg::CCheckBloodyMyRank{})) {
      if (f.type != bloody::msg::CBloodyChat::TYPE) continue;
      auto chat = std::dynamic_pointer_cast<bloody::msg::CBloodyChat>(
          testsupport::Decode(reg, f.type, f.body));
      if (chat) out.push_back(chat->url);
    }
    return out;
  }

  testsupport::ScriptedGameServer server;
  std::optional<testsupport::FakeProvider<hub::IBattle, Battle>> battle;
  std::optional<testsupport::FakeProvider<hub::ISocial, Social>> social;
  std::optional<testsupport::FakeProvider<hub::IActivities, Activities>> activities;
};

TEST_F(BloodyChatPanelTest, AClipGoesToTheRunningBattlesFeatureOnly) {
  struct Case {
    int type;
    Lines arena, friends, spring;
  };
  // Types 9, 10 and 13 each have one receiver; 1 and 20 stand for battles with none. Each row
  // names all three lists, so a clip sent to two places fails as well.
  const std::vector<Case> cases = {
      {9, {"voice-9"}, {}, {}}, {10, {}, {"voice-10"}, {}}, {13, {}, {}, {"voice-13"}},
      {1, {}, {}, {}},          {20, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    (*battle)->type = c.type;
    (*social)->sent.clear();
    (*activities)->sent.clear();
    // The type is part of the clip id, so a clip left over from an earlier row cannot pass for
    // this one: with type 10 the friends must get "voice-10" and the arena nothing.
    Upload("voice-" + std::to_string(c.type));
    EXPECT_EQ(ArenaClips(), c.arena);
    EXPECT_EQ((*social)->sent, c.friends);
    EXPECT_EQ((*activities)->sent, c.spring);
  }
}

// Type 9 would let a clip through to the arena, so the empty lists below can come only from where
// the clip was raised or from the hidden panel.
TEST_F(BloodyChatPanelTest, AnotherControlsUploadAndOneAfterHidingAreDropped) {
  (*battle)->type = 9;
  VoiceEvent::OnUpload.Raise("voice-other");
  Pump(1);
  EXPECT_EQ(ArenaClips(), Lines{});
  // The control is fetched while the panel is still up. The late clip then comes from the right
  // source, and hiding is the one thing that changed.
  VoiceRecord* record = Panel()->Record();
  ViewManager::GetInstance().HideView(ViewManager::Name2Type(P::kName));
  Pump(2);
  record->OnUploadedFile.Raise("voice-late");
  Pump(1);
  EXPECT_EQ(ArenaClips(), Lines{});
}

}  // namespace

}  // namespace bloody_chat_panel_test
