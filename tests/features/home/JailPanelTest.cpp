// The jail on a fake clock, a fake role and the scripted server: the three entries and their
// numbers (never a negative time), the cost entry's refusal order (time over, then gold) with
// the confirmation asked at exactly the cost, gold and time checked again when it is confirmed,
// the payment's success heard only on the release (which hides both jail panels), stepping back
// and closing, the idle repeat, leaving only once the time is over, and the jail chat sending
// only its own button's recordings.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "audio/VoiceEvent.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/MapEnums.h"
#include "engine/Gestures.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeModule.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomeTestEnv.h"
#include "features/home/HomegameMgr.h"
#include "features/home/HomegameModule.h"
#include "features/home/HomegameMsg.h"
#include "features/home/JailPanel.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace jail_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = home::JailPanel;
using Types = std::vector<std::int32_t>;

// The path starts at this source's own directory and climbs three levels to the root that holds
// data, so the tests depend on this file staying at its present depth.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
// Serves both as the table's price for clearing the time and as the role's starting gold, so an
// unchanged role can pay exactly once.
constexpr int kCost = 50;
constexpr int kJailMap = 900;

// A number as the panel speaks it.
std::string N(std::int64_t n) {
  // Expected lines build their numbers with the app's own helper, so they hold however it words a
  // number.
  return Utils::GetNumberTTSText(n);
}

struct World : hub::IWorld {
  // Only the jail's map is a brig; other ids count as normal maps.
  int MapType(int mapCfgId) override {
    return mapCfgId == kJailMap ? cfg::MapType::Brig : cfg::MapType::Normal;
  }
};

struct Role : hub::IRole {
  int gold = kCost;
  int Gold() override { return gold; }
  int MapCfgId() override { return kJailMap; }
  void EnableRoleController(bool) override {}
};

// The panel, both managers and the connection are real; the role, the world, the clock and the
// server are fakes. Time and release reach the manager as messages handed to it directly, while
// what the panel sends is read back from the scripted server.
class JailPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    home::RegisterHomegameViews(views);
    // Both layouts are needed, since the release has to hide the chat panel along with the jail
    // panel.
    for (const char* layout : {"JailPanel.json", "JailChatPanel.json"}) {
      std::string className, error;
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    }
    // A limit in milliseconds: the swipe of 0.8 s further down exceeds it and must be ignored.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
    // The panel joins these pieces into one line, so the leading spaces count: "clear" and " costs
    // {0}" become "clear costs 50,".
    SetStrings({{P::TTS_LEFTTIME, "time left"},
                {P::TTS_CLEARTIME, "clear"},
                {P::TTS_COSTGOLD, " costs {0}"},
                {P::TTS_LEFT, " {0}s"},
                {P::TTS_NOTENOUGH_GOLD, "too poor"},
                {P::TTS_EXIT, "leave"},
                {P::TTS_NOT_EXIT, "not yet"},
                {P::TTS_LEFTTIME_ZERO, "time is over"},
                {P::TTS_NOT_CLEAR, " nothing to clear"},
                {P::TTS_CLEARTIME_SUCCESS, "cleared"},
                {P::TTS_DOUBLETAP, "tap twice"},
                {P::TTS_CANCLE_CLEAR, "up to cancel"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    role.emplace(testsupport::kUse, roleFake);
    world.emplace();
    cfg::HomeConstCfg consts;
    consts.id = 1;
    consts.jailMapCfgId = kJailMap;
    consts.clearJailTimecostgold = kCost;
    cfg::HomeConstCfg::Load(tools::TableWriter::Write(std::vector{consts}));
    // The managers are singletons; whatever the test before left in them is dropped before they
    // are set up again.
    home::HomeMgr::Reset();
    home::HomeMgr::Instance().process();
    home::HomegameMgr::Reset();
    home::HomegameMgrInit();

    // The tests look at frames of both families, so both are registered before the connection
    // opens.
    online::AllMsgs::AddFamily(&home::RegisterMessages);
    online::AllMsgs::AddFamily(&home::RegisterHomegameMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    // A fatal assertion inside a helper ends only that helper; the macro makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server_));
  }
  // Managers, events, tables and constants are process-wide, so whatever SetUp changed is put back
  // here, or the next test would inherit it.
  void TearDown() override {
    home::HomeMgr::Reset();
    home::HomeEvent::Reset();
    home::HomegameMgr::Reset();
    cfg::HomeConstCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    role.reset();
    world.reset();
    PanelTest::TearDown();
  }
  // Jailed for `seconds` from now.
  void Jail(int seconds) {
    // Zero seconds gives a jail whose time is already over.
    home::msg::SGoToJail msg;
    msg.leftTime = seconds;
    home::HomeMgr::Instance().OnSGoToJail(msg);
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, {});
    Pump();
  }
  void Release() {
    // The message is the same after a payment and at the natural end of the time, so the panel has
    // to know by itself whether it paid.
    home::msg::SGoOutJail msg;
    home::HomeMgr::Instance().OnSGoOutJail(msg);
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  bool ChatShown() { return ViewManager::GetInstance().IsShow<home::JailChatPanel>(); }
  // Cell 0 is the time, 1 the cost and 2 the way out.
  void Select(int cell) {
    ui::TouchMenu::OnTouchSelect.Raise(cell);
    Pump(1);
  }
  Lines Spoken() { return hometest::Spoken(Said()); }
  // The frames of the escape-game family, and of the home family, sent before now.
  Types GameFrames() {
    // The fence is a message the jail panel does not send. Frames are collected up to it, so an
    // empty list means that nothing was sent, not that nothing has arrived yet.
    homegame::msg::CGameResult fence;
    fence.result = true;
    return testsupport::TypesOf(testsupport::FramesBefore(server_, fence, 0x3d));
  }
  std::vector<testsupport::Frame> HomeFrames() {
    // CDecoAddition is the fence here, as the jail chat sends no such message.
    return testsupport::FramesBefore(server_, home::msg::CDecoAddition{}, 0x3a);
  }

  // Kept by the fixture so that a test can change the gold while the panel is open.
  std::shared_ptr<Role> roleFake = std::make_shared<Role>();
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> world;
  testsupport::ScriptedGameServer server_;
};

TEST_F(JailPanelTest, TheEntriesSpeakTheirNumbersAndTheTimeNeverBelowZero) {
  Jail(30);
  Show();
  EXPECT_EQ(Spoken(), Lines{"time left " + N(30) + "s,"});
  Select(1);
  EXPECT_EQ(Spoken(), Lines{"clear costs " + N(50) + ","});
  Select(2);
  EXPECT_EQ(Spoken(), Lines{"leave"});
  // 12 whole seconds are taken from 30, which leaves 18; the remaining 0.6 s does not count yet.
  Clock().AdvanceReal(12.6);
  Select(0);
  EXPECT_EQ(Spoken(), Lines{"time left " + N(18) + "s,"}) << "whole seconds passed are taken off";
  // 52.6 s have now passed against a term of 30, so a plain subtraction would give a negative
  // number.
  Clock().AdvanceReal(40);
  Select(0);
  EXPECT_EQ(Spoken(), Lines{"time left " + N(0) + "s,"});
  // The double tap on the time entry does nothing.
  DoubleTap();
  EXPECT_EQ(Spoken(), Lines{});
  EXPECT_EQ(Panel()->mMenu, P::Menu::Menu);
}

TEST_F(JailPanelTest, TheCostEntryRefusesInOrderAndAsksAtExactlyTheCost) {
  struct Case {
    int seconds;
    int gold;
    Lines said;
    P::Menu state;
  };
  // With 50 gold the panel asks and with 49 it refuses. The last case fails both checks and hears
  // about the time, which shows that time is checked before gold.
  const std::vector<Case> cases = {
      {30, kCost, {"tap twice costs " + N(50) + ",up to cancel"}, P::Menu::DoubleTap},
      {30, kCost - 1, {"too poor"}, P::Menu::Menu},
      {0, kCost, {"time is over nothing to clear"}, P::Menu::Menu},
      {0, 0, {"time is over nothing to clear"}, P::Menu::Menu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << "s " << c.gold << " gold");
    Jail(c.seconds);
    roleFake->gold = c.gold;
    Show();
    Select(1);
    // Drops the entry's own line, so that the next check sees what the double tap said.
    Spoken();
    DoubleTap();
    EXPECT_EQ(Spoken(), c.said);
    EXPECT_EQ(Panel()->mMenu, c.state);
    // Hiding ends the confirmation that the first case leaves open; the next case starts from the
    // menu.
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
  // One check covers the four cases: the first double tap asks for confirmation at most and never
  // pays.
  EXPECT_EQ(GameFrames(), Types{}) << "nothing was paid";
}

TEST_F(JailPanelTest, APaymentIsCheckedAgainWhenConfirmedAndHeardOnTheRelease) {
  struct Case {
    const char* what;
    // Runs between the two double taps, when the first check has passed and the second is still to
    // come.
    std::function<void()> meanwhile;
    Lines said;
    bool paid;
  };
  // The confirmed case expects silence because the success is told on the release. The last one
  // lets 31 s pass of a 30 s term.
  const std::vector<Case> cases = {
      {"confirmed", [] {}, {}, true},
      {"gold spent", [&] { roleFake->gold = kCost - 1; }, {"too poor"}, false},
      {"time over", [&] { Clock().AdvanceReal(31); }, {"time is over nothing to clear"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    roleFake->gold = kCost;
    Jail(30);
    Show();
    Select(1);
    DoubleTap();
    Spoken();
    c.meanwhile();
    DoubleTap();
    EXPECT_EQ(Spoken(), c.said);
    EXPECT_EQ(Panel()->mMenu, P::Menu::Menu);
    // The paying case runs first, so the empty lists after it also need GameFrames() to have used
    // up its frame.
    EXPECT_EQ(GameFrames(), c.paid ? Types{homegame::msg::CCostGold::TYPE} : Types{});
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

TEST_F(JailPanelTest, TheReleaseSpeaksAPaymentsSuccessAndHidesBothPanels) {
  Jail(30);
  home::HomegameMgr::Instance().ShowJailChatPanelIfCan();
  Pump();
  Show();
  ASSERT_TRUE(ChatShown());
  Select(1);
  // The first double tap asks, the second pays.
  DoubleTap();
  DoubleTap();
  Spoken();
  Release();
  Pump(1);
  EXPECT_EQ(Spoken(), Lines{"cleared"});
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(ChatShown());
  // Released at the end of the time, without a payment: no success is told.
  Jail(0);
  Show();
  Spoken();
  Release();
  Pump(1);
  EXPECT_EQ(Spoken(), Lines{});
  EXPECT_FALSE(Shown());
}

TEST_F(JailPanelTest, TheConfirmationStepsBackClosesAndRepeatsItsTip) {
  Jail(30);
  Show();
  Select(1);
  DoubleTap();
  Spoken();
  // 1.5 s of quiet is longer than the 1000 ms delay set in SetUp, so the repeat comes due.
  QuietAfterTip(*Panel(), 1.5);
  EXPECT_EQ(Spoken(), Lines{"clear costs " + N(50) + ","}) << "the cost entry again";
  // In the confirmation a swipe up goes back one step; from the menu the same swipe closes the
  // panel.
  Swipe(D::Up);
  const Lines back = Spoken();
  ASSERT_EQ(back.size(), 1u);
  // Only the beginning is compared, because the seconds left depend on how long the quiet lasted.
  EXPECT_EQ(back[0].rfind("time left ", 0), 0u) << back[0];
  EXPECT_EQ(Panel()->mMenu, P::Menu::Menu);
  EXPECT_EQ(Panel()->mMenuTypeIndex, 0);
  Select(1);
  DoubleTap();
  Swipe(D::Down);
  EXPECT_FALSE(Shown());
  // The lines of the selection and the question are still in the list, so the last one is looked
  // at.
  EXPECT_EQ(Spoken().back(), "closed all");
  EXPECT_EQ(GameFrames(), Types{}) << "closing pays nothing";
}

TEST_F(JailPanelTest, ASwipeUpFromTheMenuClosesAndASlowOneIsNoGesture) {
  Jail(30);
  Show();
  Swipe(D::Up, 0.8f);
  EXPECT_TRUE(Shown());
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Spoken().back(), "closed all");
}

TEST_F(JailPanelTest, TheJailIsLeftOnlyOnceItsTimeIsOver) {
  Jail(1);
  Show();
  Select(2);
  Spoken();
  DoubleTap();
  EXPECT_EQ(Spoken(), Lines{"not yet"});
  // Exactly the whole term has passed: zero seconds left is enough to leave.
  Clock().AdvanceReal(1.0);
  DoubleTap();
  EXPECT_EQ(Spoken(), Lines{});
  EXPECT_EQ(GameFrames(), Types{homegame::msg::CLeaveJail::TYPE});
}

TEST_F(JailPanelTest, TheJailChatSendsOnlyItsOwnButtonsRecordings) {
  home::HomegameMgr::Instance().ShowJailChatPanelIfCan();
  Pump();
  auto* chat = ViewManager::GetInstance().GetView<home::JailChatPanel>();
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(chat->Record(), nullptr);
  // The first event belongs to the chat's own button, the second is shared by all recordings; only
  // the first may become a chat message.
  chat->Record()->OnUploadedFile.Raise("voice-1");
  VoiceEvent::OnUpload.Raise("voice-2");
  const auto frames = HomeFrames();
  ASSERT_EQ(testsupport::TypesOf(frames), Types{home::msg::CJailChat::TYPE});
  // The body is the file's name as a single wire string, with nothing before or after it.
  EXPECT_EQ(frames[0].body, testsupport::Wire().str("voice-1").b);
}

}  // namespace

}  // namespace jail_panel_test
