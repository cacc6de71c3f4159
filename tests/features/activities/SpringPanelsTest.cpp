// The hot spring's invitation pop-up and its voice strip, on the fake speech engine and the
// gesture injector: an invitation queued by the manager and shown when the player is free, its
// label and spoken invitation naming the inviter (sound markers neutralised), its repeat after
// the quiet, the role held still; one acceptance sent however often the player taps; every
// answer spoken and all panels closed once it has been said; a lapse by a swipe up that sends
// nothing and lets the queue show the next inviter; the strip shown only on a hot spring map and
// sending the clips of its own button alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/VoiceEvent.h"
#include "audio/VoiceRecord.h"
#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "engine/Gestures.h"
#include "engine/SceneObject.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/HotSpringChatPanel.h"
#include "features/activities/SpringInterPanel.h"
#include "features/activities/SpringMgr.h"
#include "features/activities/SpringMsg.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/View.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace spring_panels_test {

namespace {

using namespace spring::msg;
using Lines = std::vector<std::string>;
using P = activities::SpringInterPanel;
using C = activities::HotSpringChatPanel;
using D = engine::SwipeDirection;

// Climbs from this source file's folder three levels to the root, so moving the file to another
// depth breaks the path.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
constexpr int kNormalMap = 1, kSpringMap = 2;

// The text stored for an id is spelled from the id itself (12 gives "t12"), so an expected line
// shows which id the panel chose.
std::string T(int id) {
  return "t" + std::to_string(id);
}
std::string S(const std::string& s) {
  return "[speech] " + s;
}
// Serves both sides: given "{0}" it makes the template SetUp stores, given a name the filled text
// a test expects. The angle brackets show where the name begins and ends.
std::string Invitation(const std::string& inviter) {
  return T(P::TTS_INVITE_INTERACTION) + "<" + inviter + ">";
}

// One object stands behind three hub interfaces, so a test switches the map or the guide in one
// place. control keeps every EnableRoleController call in order, which lets a test check how often
// the role was held as well as its last state.
struct World : hub::IRole, hub::IWorld, hub::IGuide {
  bool guiding = false;
  int mapCfgId = kNormalMap;
  std::vector<bool> control;
  std::int64_t RoleId() override { return 1001; }
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool on) override { control.push_back(on); }
  int MapCfgId() override { return mapCfgId; }
  int MapType(int id) override {
    return id == kSpringMap ? cfg::MapType::HotSpring : cfg::MapType::Normal;
  }
  bool IsReady() override { return true; }
  bool IsGuiding() override { return guiding; }
};

}  // namespace

// Messages are handed straight to their handlers, so most tests need no connection. The queue, the
// manager and the two views are set up anew for each test because they are reached through
// statics.
class SpringPanelsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    std::vector<std::pair<int, std::string>> texts{
        {P::TTS_INVITE_INTERACTION, Invitation("{0}")},
        {P::TTS_ACCEPT_SUCCESS, T(P::TTS_ACCEPT_SUCCESS) + "<{0}>"},
        {ProjectUtils::TTS_CLOSE_PANEL, T(ProjectUtils::TTS_CLOSE_PANEL)}};
    // The ids come from the panel's own AnswerTextId, while the cases below name the ids they
    // expect, so a wrong mapping shows up as a wrong line.
    for (int code = 1; code <= 6; ++code)
      texts.push_back({P::AnswerTextId(code), T(P::AnswerTextId(code))});
    SetStrings(texts);
    // Milliseconds: the repeat test waits 4.9 and 5.05 seconds around this value. It is a static,
    // so TearDown puts it back to 0.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
    world = std::make_shared<World>();
    role.emplace(testsupport::kUse, world);
    worldProvider.emplace(testsupport::kUse, world);
    guide.emplace(testsupport::kUse, world);
    ui::ViewRegistry views;
    activities::RegisterSpringViews(views);
    ui::detail::UseViewClass(ui::ViewTypeOf<P>());
    ui::detail::UseViewClass(ui::ViewTypeOf<C>());
    for (const char* layout : {"SpringInterPanel.json", "HotSpringChatPanel.json"}) {
      std::string className, error;
      // A failure here returns from SetUp with queue still null; gtest then skips the test body
      // but still runs TearDown.
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    }
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
    activities::SpringMgr::Reset();
    activities::SpringMgrInit();
    OnlineMgr::Reset();
  }
  void TearDown() override {
    // The manager, its events and the queue go first, while the three providers are still in
    // place.
    activities::SpringMgr::Reset();
    activities::SpringEvents::Reset();
    ViewQueue::Reset();
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    guide.reset();
    worldProvider.reset();
    role.reset();
    PanelTest::TearDown();
  }
  static ViewManager& Views() { return ViewManager::GetInstance(); }
  P* Popup() { return Views().GetView<P>(); }
  bool PopupShown() { return Views().IsShow<P>(); }

  // useItem and springCfgId are fixed here so that the acceptance can be checked for carrying them
  // back. The pumps give the queue time to show the panel before the call returns.
  void Invite(std::int64_t inviter, const std::string& name) {
    SBeInvitedInteraction m;
    m.inviterRoleId = inviter;
    m.inviterName = name;
    m.useItem = true;
    m.springCfgId = 5;
    m.handle();
    Pump(6);
  }
  // oppName goes with every result, though only the success text has a place for it.
  void Answer(int result) {
    SAcceptInteraction m;
    m.result = result;
    m.oppName = "Wang";
    m.handle();
    Pump(2);
  }
  // A missing node gives a text that fails the comparison instead of a null dereference. The
  // pop-up itself must exist when this is called.
  std::string Label() {
    engine::SceneObject* label = Popup()->Owner().Find("m_menu/m_invite");
    return label ? ui::View::GetLabelText(label) : "<no label>";
  }
  void Swipe(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }

  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> worldProvider;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  ViewQueue* queue = nullptr;
};

// The label keeps the name as the player typed it, while speech gets full-width ＃ so that "#3#"
// cannot act as a sound marker. Exactly one call to the role controller is expected.
TEST_F(SpringPanelsTest, AnInvitationNamesTheInviterRepeatsAfterTheQuietAndHoldsTheRole) {
  Invite(7, "W#3#ang");
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Label(), Invitation("W#3#ang"));
  EXPECT_EQ(Said(), (Lines{S(Invitation("W＃3＃ang"))}));
  EXPECT_EQ(world->control, (std::vector<bool>{false}));
  // 4.9 s stays just short of the 5000 ms delay and 5.05 s just passes it, so the repeat is pinned
  // from both sides.
  QuietAfterTip(*Popup(), 4.9);
  EXPECT_TRUE(Said().empty());
  QuietAfterTip(*Popup(), 5.05, 1);
  EXPECT_EQ(Said(), (Lines{S(Invitation("W＃3＃ang"))}));
  // During a guide even four times the delay brings no repeat.
  world->guiding = true;
  QuietAfterTip(*Popup(), 20);
  EXPECT_TRUE(Said().empty());
}

TEST_F(SpringPanelsTest, OneAcceptanceIsSentAndEveryAnswerClosesAllOnceSaid) {
  struct Case {
    int result;
    std::string line;  // empty: nothing is said
  };
  const std::vector<Case> cases = {
      {SAcceptInteraction::Success, S(T(P::TTS_ACCEPT_SUCCESS) + "<Wang>")},
      {SAcceptInteraction::MyisIntering, S(T(P::TTS_MY_ISINTERING))},
      {SAcceptInteraction::OppisIntering, S(T(P::TTS_OPP_ISINTERING))},
      {SAcceptInteraction::IsBatting, S(T(P::TTS_OPP_ISBATTLING))},
      {SAcceptInteraction::MyisPolluted, S(T(P::TTS_MY_ISPOLLUTED))},
      {SAcceptInteraction::OppisPolluted, S(T(P::TTS_OPP_ISPOLLUTED))},
      {SAcceptInteraction::Opphasleft, S(T(P::TTS_OPP_HASLEFT))},
      {9, ""},
  };
  // All cases run in one test, so each must leave the pop-up closed for the next invitation to
  // open it afresh.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Invite(7, "Wang");
    ASSERT_TRUE(PopupShown());
    // Said hands over the lines collected so far and empties the list; this takes the invitation
    // out before the answer is compared.
    Said();
    DoubleTap();
    auto sent = testsupport::TakeSent<CAcceptInteraction>();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->useItem);
    EXPECT_EQ(sent->springCfgId, 5);
    EXPECT_EQ(sent->inviteRoleId, 7);
    // The first acceptance has no answer yet, so this tap must send nothing.
    DoubleTap();
    EXPECT_TRUE(testsupport::NothingSent());
    Answer(c.result);
    // Result 9 has no text, so there is no speech to wait for and the panel closes at once. The
    // others stay open until their line has been said.
    if (c.line.empty()) {
      EXPECT_FALSE(PopupShown());
      continue;
    }
    EXPECT_EQ(Said(), (Lines{c.line}));
    EXPECT_TRUE(PopupShown());
    FinishSpeech();
    Pump(2);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Said().empty()) << "the close is not spoken";
  }
}

TEST_F(SpringPanelsTest, ALapseSendsNothingAndTheNextInviterIsShown) {
  // A notice ahead in the queue keeps the invitations waiting, so their order can be looked at.
  // Inviters 7, 8, 7 leave the keys 7, 8: a repeated inviter is not queued twice and keeps the
  // first place.
  queue->Add(std::make_shared<NoticeViewContext>("busy"));
  Invite(7, "Wang");
  Invite(8, "Li");
  Invite(7, "Wang");
  std::vector<std::int64_t> waiting;
  for (const auto& c : queue->Contexts())
    if (c->GetType() == ViewContext::Type::SpringInter) waiting.push_back(c->Key());
  EXPECT_EQ(waiting, (std::vector<std::int64_t>{7, 8}));
  // Once the notice has been said the queue moves on to inviter 7.
  FinishSpeech();
  Pump(6);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Popup()->Invitation().inviterRoleId, 7);
  Said();
  Swipe(D::Left);
  EXPECT_TRUE(PopupShown());
  Swipe(D::Up);
  Pump(6);
  EXPECT_TRUE(testsupport::NothingSent());
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Popup()->Invitation().inviterRoleId, 8);
  EXPECT_EQ(Said(), (Lines{S(Invitation("Li"))}));
  Swipe(D::Up);
  Pump(6);
  EXPECT_FALSE(PopupShown());
  // Only the last call is checked: with no invitation left, the role can move again.
  EXPECT_EQ(world->control.back(), true);
}

TEST_F(SpringPanelsTest, TheStripShowsOnASpringMapAndSendsOnlyItsOwnButtonsClips) {
  activities::SpringMgr& mgr = activities::SpringMgr::Instance();
  mgr.ShowSpringChatPanelIfCan();
  Pump(2);
  EXPECT_FALSE(Views().IsShow<C>());
  // The map is looked up at each call, so the same call shows the strip here and hides it at the
  // end, when the map is normal again.
  world->mapCfgId = kSpringMap;
  mgr.ShowSpringChatPanelIfCan();
  Pump(2);
  ASSERT_TRUE(Views().IsShow<C>());
  C* strip = Views().GetView<C>();
  ASSERT_NE(strip->Record(), nullptr);
  testsupport::ScriptedGameServer server;
  ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  strip->Record()->OnUploadedFile.Raise("voice-1");
  // A clip another control recorded never reaches the spring.
  VoiceEvent::OnUpload.Raise("voice-2");
  Pump(1);
  // A marker request sent after the clips: what arrives before it is all that the client sent, so
  // a single frame proves that voice-2 stayed out without waiting on a timeout.
  CSpringDetail fence;
  fence.springCfgId = -1;
  const auto frames = testsupport::FramesBefore(server, fence, 0x32);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].type, CSpringTalk::TYPE);
  CSpringTalk voice1;
  voice1.url = "voice-1";
  EXPECT_EQ(frames[0].body, testsupport::Body(voice1));
  // Unlike the pop-up, the strip says nothing and leaves the role free.
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(world->control.empty());
  world->mapCfgId = kNormalMap;
  mgr.ShowSpringChatPanelIfCan();
  Pump(2);
  EXPECT_FALSE(Views().IsShow<C>());
}

}  // namespace spring_panels_test
