// The invite panel on the fake speech engine and the engine's clipboard: the campaign read at
// each show, the time, the share link copied (also an empty one) and kept out of the log, the
// invite count, the next reward (none left, a key without a reward), a claim asked of the server
// and its reply heard (nothing claimed, a repeated key with both its rewards), the way back and
// the closing notice.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ActivityTables.h"
#include "config/ItemTables.h"
#include "engine/Device.h"
#include "engine/Gestures.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/ActivityMsg.h"
#include "features/activities/InvitePanel.h"
#include "features/activities/InvitePanelManager.h"
#include "hub/IRole.h"
#include "hub/InviteEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "support/ServerMessages.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace invite_panel_test {

namespace {

using namespace activity::msg;
using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = InvitePanel;

// This file sits three directories below the root, so three steps up from its folder reach the
// data directory. The path comes from __FILE__, so it does not depend on the folder the tests are
// started in, as long as the build passes an absolute source path.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The level equals the 30 that Reward passes to Utils::GetDropInfo; change both together, or the
// expected reward texts may differ from the spoken ones.
struct Role : hub::IRole {
  int Level() override { return 30; }
  void EnableRoleController(bool) override {}
};

// The rewards text is a list of key,drop pairs parted by semicolons: "1,51;2,52" pays drop 51 for
// key 1 and drop 52 for key 2. A key may occur more than once, and an empty text holds no pair.
cfg::ActivityInviteCfg Campaign(int id, std::string desc, std::string rewards) {
  cfg::ActivityInviteCfg r;
  r.id = id;
  r.activityDesc = std::move(desc);
  r.inviteReward = std::move(rewards);
  return r;
}

cfg::DropMainCfg Drop(int id, int gold) {
  cfg::DropMainCfg d;
  d.id = id;
  d.gold = gold;
  return d;
}

class InvitePanelTest : public PanelTest {
 protected:
  // The order matters: the layout package and the tables have to exist before a panel is shown,
  // and the manager's Init has to set the message handlers before Running(8) hands it a campaign.
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    activities::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "InvitePanel.json", dir / "package",
                                           &className, &error))
        << error;
    SetStrings({{P::TTS_VIEW_TIME, "time"},
                {P::TTS_VIEW_INVITE_REWARD, "rewards"},
                {P::TTS_COPY_URL_BUTTON, "copy"},
                {P::TTS_COPY_URL, "copy the link"},
                {P::TTS_COPY_URL_OK, "copied"},
                {P::TTS_VIEW_NUMBER, "invited"},
                {P::TTS_INVITE_NUMBER, "{0} invited"},
                {P::TTS_VIEW_CURRENT_REWARD, "next"},
                {P::TTS_RECEIVE, "at {0}:"},
                {P::TTS_RECEIVE_ALL, "all claimed"},
                {P::TTS_RECEIVE_REWARD, "claim"},
                {P::TTS_NOT_FOUND_RECEIVE_REWARD, "nothing to claim"},
                {P::TTS_RECEIVE_SUCCEED, "got {0}"},
                {Utils::TTS_DROP_GOLD, "gold"}});
    // Key 1 pays two drops; key 3 none.
    cfg::ActivityInviteCfg::Load(tools::TableWriter::Write(std::vector<cfg::ActivityInviteCfg>{
        Campaign(8, "until friday", "1,51;2,52;1,53"), Campaign(9, "all week", "")}));
    // Each drop pays a different amount of gold, so a reward text shows which drop was read and in
    // what order.
    cfg::DropMainCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::DropMainCfg>{Drop(51, 100), Drop(52, 200), Drop(53, 300)}));
    role.emplace();
    InvitePanelManager::Instance().Init();
    OnlineMgr::Reset();
    // A fatal assertion inside ConnectTo leaves only that function; this wrapper makes SetUp stop
    // as well instead of going on without a server.
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
    Running(8);
    // The clipboard outlives a single test, so it is emptied to keep an earlier test's text from
    // meeting an expectation.
    engine::Device::SetClipboard("");
  }
  void TearDown() override {
    role.reset();
    cfg::ActivityInviteCfg::Reset();
    cfg::DropMainCfg::Reset();
    PanelTest::TearDown();
  }
  // The message is handled directly, without passing through the scripted server, so the manager
  // has the new campaign when this returns.
  static void Running(int id) {
    SGetActivityInvite msg;
    msg.activityIdList = {id};
    msg.handle();
  }
  static void Details(int invited, int next, std::string url) {
    SGetActivityInviteInfo msg;
    msg.activityId = 8;
    msg.inviteCount = invited;
    msg.currentReward = next;
    msg.shareAppUrl = std::move(url);
    msg.handle();
  }
  // Only the reward keys are filled in; receiveRewardList stays empty, since the spoken reply is
  // checked against the keys alone.
  static void Claimed(std::vector<std::int32_t> keys) {
    SActivityInviteReceiveReward msg;
    msg.activityId = 8;
    msg.rewardIdList = std::move(keys);
    msg.handle();
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName);
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // The expected text comes from the shared helper, so the tests pin which drops are named and
  // their order, not the wording of a drop.
  static std::string Reward(int drop) { return Utils::GetDropInfo(drop, 30, true, false, true); }
  // The reward grid's cell at `index`.
  void ToRewardCell(int index) {
    Show();
    // One step right of the cell selected at the show is the entry to the reward grid, and the
    // double tap opens it at its cell 0; index 2 then takes two more steps.
    Swipe(D::Right);
    DoubleTap();
    for (int i = 0; i < index; ++i) Swipe(D::Right);
    // Said hands over the lines spoken so far and forgets them, so the caller's next Said holds
    // only what its own gesture caused.
    Said();
  }

  testsupport::ScriptedGameServer server;
  // An optional lets SetUp install the provider after the base fixture is ready and TearDown
  // remove it before the base is taken down.
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
};

}  // namespace

TEST_F(InvitePanelTest, TheCampaignGridTellsTheTimeAndCopiesTheLinkOnlyToTheClipboard) {
  Details(2, 1, "https://share.example/invite?c=XYZ");
  Show();
  EXPECT_EQ(Said(), (Lines{S("time")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("until friday")}));
  Swipe(D::Left);
  EXPECT_EQ(Said(), (Lines{S("copy the link")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("copied")}));
  EXPECT_EQ(engine::Device::Clipboard(), "https://share.example/invite?c=XYZ");
  // XYZ occurs only in the link's query, so finding it in the log would mean the link had been
  // written there.
  EXPECT_FALSE(Logged("XYZ"));
  // Whatever the server sent is copied, also nothing.
  Details(2, 1, "");
  // The details changed while the panel stayed open, so the link has to be read at the tap and not
  // kept from the show. The clipboard still held the first link, which makes the empty result
  // proof of a second copy.
  DoubleTap();
  EXPECT_EQ(engine::Device::Clipboard(), "");
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
}

TEST_F(InvitePanelTest, AKeptPanelSpeaksOfTheCampaignRunningAtItsShow) {
  Show();
  Swipe(D::Up);
  // The campaign changes while the panel is hidden; an id read only when the panel was first
  // created would still be 8 at the second show.
  Running(9);
  Show();
  EXPECT_EQ(Panel()->ActivityId(), 9);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("all week")}));
}

TEST_F(InvitePanelTest, TheRewardGridTellsTheCountAndTheNextReward) {
  struct Case {
    const char* name;
    // The cell is the number of steps right inside the reward grid; next is the currentReward the
    // server sends, with -1 for nothing left.
    int cell, next;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"the invite count", 0, 1, "三 invited"},
      {"the next reward is the first of its key", 1, 1, "at 一:" + Reward(51)},
      {"a key without a reward names only the number", 1, 3, "at 三:"},
      {"every reward claimed", 1, -1, "all claimed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count 3 is spoken as the numeral 三. For next 1 the pairs "1,51;2,52;1,53" hold two
    // drops, and only the first, 51, is named.
    Details(3, c.next, "");
    ToRewardCell(c.cell);
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    // A swipe down closes the panel straight from the reward grid, so the next case begins with a
    // new show.
    Swipe(D::Down);
    EXPECT_FALSE(Shown());
  }
}

TEST_F(InvitePanelTest, AClaimIsAskedOfTheServerAndItsReplyHeard) {
  // With an empty reward text the expectations below would hold even if the panel named no reward
  // at all.
  ASSERT_FALSE(Reward(51).empty());
  ToRewardCell(2);
  DoubleTap();
  auto claim = server.Expect<CActivityInviteReceiveReward>();
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->activityId, 8);
  Claimed({});
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("nothing to claim")}));
  // A key given twice pays both its rewards.
  Claimed({1, 2});
  Pump(1);
  // The keys are taken in the reply's order, and the drops of one key in the table's order: {1, 2}
  // gives 51 and 53 for key 1, then 52 for key 2.
  EXPECT_EQ(Said(), (Lines{S("got " + Reward(51) + Reward(53) + Reward(52))}));
  // Back to the campaign grid; the not-open notice closes the panel.
  Swipe(D::Up);
  // A swipe up in the reward grid only goes one level back, while the same swipe in the campaign
  // grid closes the panel.
  EXPECT_EQ(Panel()->State(), P::Menu::Invite);
  EXPECT_EQ(Said(), (Lines{S("time")}));
  InviteEvent::onGetActivityInvite.Raise();
  Pump(1);
  EXPECT_FALSE(Shown());
  // A reply while the panel is hidden is only stored.
  Claimed({2});
  Pump(1);
  EXPECT_EQ(Said(), Lines{});
}

}  // namespace invite_panel_test
