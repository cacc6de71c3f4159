// The feeding-trough panel on the fake speech engine, the real mount manager and a fake server
// clock: the troughs ten a page (position 11 on page 2, an unopened one offering its price, a
// dining one without free-loaders doing nothing); feeding an idle mount with a forage; the
// free-load list's fetch entry; the cooling after a hit against the server's clock; the
// corral's protection; a drive spoken after its sound; the step back of each level; the other
// server said once and the records' page tip; rewards taken already bringing the main level back.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/TTSController.h"
#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MountTables.h"
#include "features/mounts/MountMgr.h"
#include "features/mounts/MountMsg.h"
#include "features/mounts/MountRows.h"
#include "features/mounts/MountTroughPanel.h"
#include "features/mounts/MountsModule.h"
#include "hub/IRole.h"
#include "hub/IWelfare.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace mount_trough_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = mounts::MountTroughPanel;
using L = P::Menu;
using namespace mount::msg;
using mounttest::LoadRows;
using mounttest::MountRow;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

constexpr int kHorse = 1;
constexpr int kGrass = 500;

struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
};
// Asking for the time only raises a counter. The answer is played by the test, which sets the
// second and then raises OnSMountSystemTime, so the moment between question and answer is under
// its control.
struct FakeWelfare : hub::IWelfare {
  int now = 0;
  int asked = 0;
  void GetSystemTime() override { ++asked; }
  int SystemTime() override { return now; }
};

// The mount is neither ridden nor dining, so it can be chosen for feeding or for a free-load. The
// time of the last hit is in milliseconds, while the server's clock counts seconds.
MountInfo Idle(const std::string& seq, std::int64_t byBeatenMs = 0) {
  MountInfo m = mounttest::Mount(seq, kHorse, 1, 0);
  m.dine_status = DineStatus::NoDine;
  m.by_beaten_time = byBeatenMs;
  return m;
}

// The names are derived from the id, so "a" gives the role 客a and the mount their-a. The server's
// name stays empty, and with it the part of the spoken text that names the server.
DineRoleInfo Loader(const std::string& id, std::int64_t roleId, int location) {
  DineRoleInfo d;
  d.id = id;
  d.target_role_info.roleId = roleId;
  d.target_role_info.roleName = "客" + id;
  d.target_role_info.serverId = 3;
  d.target_mounts_cfg_id = kHorse;
  d.target_mounts_seq_id = "their-" + id;
  d.location = location;
  return d;
}

class MountTroughPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    mounts::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "MountTroughPanel.json",
                                           dir / "package", &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::IS_TTS_SHOW_PROTECTION = true;
    SetStrings(Strings());
    LoadRows(std::vector<cfg::MountCfg>{MountRow(kHorse, "horse")});
    cfg::ItemCfg grass;
    grass.id = kGrass;
    grass.name = "grass";
    LoadRows(std::vector<cfg::ItemCfg>{grass});
    cfg::FeedingTroughCfg trough;
    trough.id = 1;
    // Twelve troughs make two pages, with 11 and 12 on the second.
    trough.totalNum = 12;
    // Two forages are offered, both of item 500: one costs 2 and the other 5. They are spoken as
    // "二 grass" and "五 grass".
    trough.feedingCostItem = "500,2;500,5";
    // The cooling is in milliseconds, so 600000 is 600 seconds of the server's clock.
    trough.bybeatenMountCoolingTime = 600000;
    LoadRows(std::vector<cfg::FeedingTroughCfg>{trough});
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    role.emplace();
    welfare.emplace();
    mounts::MountMgr::Reset();
    mounts::Init();
    OnlineMgr::Reset();
    // Requests here travel to a scripted server and are read back as frames. The connection is
    // made last, on a freshly reset OnlineMgr, and a failure stops the test before it waits for
    // frames.
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // The manager and its events are reset while the fakes still exist. The two constants go back to
  // the values other fixtures expect.
  void TearDown() override {
    mounts::MountMgr::Reset();
    mounts::MountEvent::Reset();
    cfg::MountCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::FeedingTroughCfg::Reset();
    welfare.reset();
    role.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::IS_TTS_SHOW_PROTECTION = false;
    PanelTest::TearDown();
  }
  // The strings are returned by a function so that a test can add its own and set the longer list
  // again.
  static std::vector<std::pair<int, std::string>> Strings() {
    return {{P::TTS_MOUNT_FEED, "feed"},
            {P::TTS_MOUNT_BUM, "freeload"},
            {P::TTS_MOUNT_RECALL, "recall"},
            {P::TTS_MOUNT_INTERACTION_RECORD, "records"},
            {P::TTS_COLLECT_MANURE, "collect"},
            {P::TTS_FEED_PROTECTION, "protect"},
            {P::TTS_UNDER_PROTECTION, "protected"},
            {P::TTS_MOUNTS_CORRAL_PROTECTION, "still protected"},
            {P::TTS_FEED_TROUGH_INFO, "trough {0} {1}{2}{3}"},
            {P::TTS_NO_OPEN, "closed"},
            {P::TTS_CAN_FEED, "empty"},
            {P::TTS_MOUNT_FEEDING, "{0} eats"},
            {P::TTS_CAN_FEED_MOUNT_INFO, "{0} at {1}"},
            {P::TTS_FEED_FORAGE, "{0} {1}"},
            {P::TTS_FEED_SUCCESS, "fed"},
            {P::TTS_BUM_ROLE_INFO, "{0} with {1}"},
            {P::TTS_FRESH_BUMROLE, "more"},
            {P::TTS_HIT_COOLING_TIME, "cooling"},
            {P::TTS_DRIVE_SUCCESS, "driven"},
            {P::TTS_MOUNT_FENCE, "fence"},
            {P::TTS_DINE_DRIVE, "drive"},
            {P::TTS_DINE_HIT, "hit"},
            {P::TTS_DINE_ROLE_INFO, "{0}'s {1}"}};
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  void Show(std::vector<MountInfo> owned = {}) {
    SGetMount mine;
    mine.mount_list = std::move(owned);
    mine.handle();
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any(), false, true);
    Pump();
    Said();
  }
  // Unlike a bare swipe, this drops the speech of the cells passed, so the next Said() starts with
  // what follows.
  void Right(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
    Said();
  }
  // The trough list: two open troughs, the first with a dining mount and a free-loader (of the
  // server named `server`).
  void ToTroughs(bool withLoader, const std::string& server = {}) {
    DoubleTap();
    // A failed assertion leaves only this helper and not the test that called it. The checks on
    // the current level that follow in the tests would then fail too.
    ASSERT_TRUE(SentIs(CGetFeedingTroughList{}));
    SGetFeedingTroughList list;
    // Two of the twelve troughs are open. The list is keyed by position and has an entry for 1
    // alone, so trough 2 is open and empty, and 3 to 12 are closed.
    list.trough_num = 2;
    MsgFeedingTroughInfo dining;
    dining.mounts_cfg_id = kHorse;
    DineRoleInfo loader = Loader("a", 90, 1);
    loader.target_role_info.serverName = server;
    if (withLoader) dining.dine_role_list = {loader};
    list.feeding_trough_list[1] = dining;
    list.handle();
    Pump(1);
  }
  void ToFreeloadList(std::vector<DineRoleInfo> loaders) {
    Right(1);
    DoubleTap();
    CGetDineFreeloadList first;
    first.page = 1;
    ASSERT_TRUE(SentIs(first));
    SGetDineFreeloadList list;
    list.page = 1;
    list.total_page = 1;
    list.dine_freeload_list = std::move(loaders);
    list.handle();
    Pump(1);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // The mount requests the server received since the last call.
  std::vector<testsupport::Frame> Sent() {
    return testsupport::FramesBefore(server, CGetMountEquip{}, 0x54);
  }
  // Exactly one request since the last call, and it is `expected`.
  ::testing::AssertionResult SentIs(const Net::Message& expected) {
    // Reading the frames consumes them. Checking the same request a second time would find none
    // and fail.
    const auto frames = Sent();
    if (frames.size() != 1)
      return ::testing::AssertionFailure() << frames.size() << " requests were sent";
    if (frames[0].type != expected.getType())
      return ::testing::AssertionFailure() << "type " << frames[0].type << " was sent";
    // The whole encoded body is compared, so one wrong field is enough to fail even when the type
    // is right.
    if (frames[0].body != testsupport::Body(expected))
      return ::testing::AssertionFailure() << "another body was sent";
    return ::testing::AssertionSuccess();
  }

  testsupport::ScriptedGameServer server;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IWelfare, FakeWelfare>> welfare;
};

TEST_F(MountTroughPanelTest, TheTroughsArePagedAndEachActsByItsState) {
  Show({Idle("mine-1")});
  ToTroughs(false);
  EXPECT_EQ(Panel()->CurrentMenu(), L::FeedMenu);
  EXPECT_EQ(Said(), Lines{S("trough 一 horse eats")});
  // A dining trough without free-loaders does nothing.
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), L::FeedMenu);
  // The event is raised directly here, in place of a two-finger gesture.
  ui::TouchList::OnSwipeLeft2Fingers.Raise();
  Pump(1);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), Lines{S("trough 十一 closed")});
  DoubleTap();
  // The position is page times ten plus the cell plus one: 1 x 10 + 0 + 1 = 11. Using the cell
  // alone would open trough 1.
  EXPECT_EQ(Panel()->ChosenPosition(), 11);
  EXPECT_EQ(Panel()->CurrentMenu(), L::OpenTrough);
  // The way back leads to the first trough on the first page, so one step right is enough to reach
  // trough 2.
  Swipe(D::Up);
  // The empty second trough feeds an idle mount with a forage.
  Right(1);
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), L::CanFeed);
  EXPECT_EQ(Said(), Lines{S("horse at 零")});
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), L::CanFeedType);
  EXPECT_EQ(Panel()->Spoken(), (Lines{"二 grass", "五 grass"}));
  Right(1);
  DoubleTap();
  CMountFeed fed;
  fed.location = 2;
  fed.mounts_seq_id = "mine-1";
  // The trough's location counts from 1 and the forage from 0, so the second forage has index 1.
  fed.feeding_index = 1;
  EXPECT_TRUE(SentIs(fed));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), L::CanFeed) << "back to the mounts to feed";
}

TEST_F(MountTroughPanelTest, AFreeloadWaitsForTheCoolingAfterAHit) {
  struct Case {
    int now;  // the server's second
    bool sent;
  };
  // Hit at second 1000 with 600000 ms of cooling: free from second 1600.
  for (const Case& c : std::vector<Case>{{1599, false}, {1600, true}, {0, true}}) {
    SCOPED_TRACE(c.now);
    Show({Idle("mine-1", 1000 * 1000)});
    ToFreeloadList({Loader("x", 70, 4)});
    EXPECT_EQ(Panel()->CurrentMenu(), L::BumMenu);
    DoubleTap();
    EXPECT_EQ(Panel()->CurrentMenu(), L::CanBum);
    Said();
    // The fake lives through all cases, so the counter is compared with its value just before the
    // double tap.
    const int asked = (*welfare)->asked;
    DoubleTap();
    EXPECT_EQ((*welfare)->asked, asked + 1);
    (*welfare)->now = c.now;
    // Choosing the mount only asks for the time. Whether the request goes out or the cooling is
    // announced is decided when the answer comes.
    MountEvent::OnSMountSystemTime.Raise();
    Pump(1);
    if (c.sent) {
      CDineFreeload bum;
      bum.target_role_id = 70;
      bum.target_server_id = 3;
      bum.location = 4;
      bum.mounts_seq_id = "mine-1";
      bum.id = "x";
      EXPECT_TRUE(SentIs(bum));
    } else {
      EXPECT_TRUE(Sent().empty());
      EXPECT_EQ(Said(), Lines{S("cooling")});
    }
    // Each case opens the panel anew, so the mount's time of the hit and the levels start from the
    // same state.
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(MountTroughPanelTest, TheFreeloadListEndsWithItsNextPage) {
  Show({Idle("mine-1")});
  ToFreeloadList({Loader("x", 70, 4)});
  // The last entry is no free-loader but the one that fetches the next page.
  EXPECT_EQ(Panel()->Spoken(), (Lines{"客x with horse", "more"}));
  Right(1);
  DoubleTap();
  CGetDineFreeloadList next;
  next.page = 1;  // the list had one page: round to the first
  EXPECT_TRUE(SentIs(next));
  // The level doesn't change on sending, since the panel stays in the list while the next page is
  // on its way.
  EXPECT_EQ(Panel()->CurrentMenu(), L::BumMenu);
}

TEST_F(MountTroughPanelTest, TheCorralIsProtectedUntilItsEnd) {
  Show();
  SMountCorralProtection bought;
  // The end is given in milliseconds and means second 2000 of the server's clock.
  bought.protection_end_time = 2000 * 1000;
  bought.handle();
  Pump(1);
  // Five steps pass feed, freeload, recall, records and collect, and end on the protection.
  Right(5);
  struct Case {
    int now;
    L level;
  };
  // The end itself is no longer protected: 1999 is refused and 2000 opens the level. The refused
  // case has to come first, because it leaves the panel on the same entry for the next double tap.
  for (const Case& c : std::vector<Case>{{1999, L::Menu}, {2000, L::Protection}}) {
    SCOPED_TRACE(c.now);
    DoubleTap();
    (*welfare)->now = c.now;
    MountEvent::OnSMountSystemTime.Raise();
    Pump(1);
    EXPECT_EQ(Panel()->CurrentMenu(), c.level);
    if (c.level == L::Menu) {
      EXPECT_EQ(Said(), Lines{S("still protected")});
    }
  }
}

TEST_F(MountTroughPanelTest, ADriveIsSpokenAndTheTroughComesBack) {
  Show();
  ToTroughs(true);
  Said();
  // With a free-loader at the trough the double tap opens the list of diners. Without one, the
  // same trough does nothing.
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), L::DineRole);
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), L::DineRoleCaoZuo);
  DoubleTap();
  CMountDrive drive;
  drive.position = 1;
  drive.target_mounts_seq_id = "their-a";
  drive.target_roleId = 90;
  drive.target_server_id = 3;
  EXPECT_TRUE(SentIs(drive));
  Said();
  SMountDrive reply;
  reply.position = 1;
  // The reply brings the trough's new state, here with the mount still dining and no free-loaders.
  reply.feeding_trough.mounts_cfg_id = kHorse;
  reply.handle();
  Pump(2);
  EXPECT_EQ(Said(), Lines{S("driven")});
  // The panel moves on when the speech ends. As nobody is left to list, it goes back to the
  // troughs and not to the diners.
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentMenu(), L::FeedMenu) << "no free-loader left";
}

// The role text names the other player's server once: before a free-loader's entry, not again
// inside it; and the records' page tip runs straight into the first record.
TEST_F(MountTroughPanelTest, TheOtherServerIsSaidOnceAndThePageTipLeadsTheRecord) {
  auto strings = Strings();
  strings.insert(strings.end(), {{P::TTS_SERVER_NAME, "{0}服的"},
                                 {ProjectUtils::TTS_PAGE, "page {0}"},
                                 {P::TTS_YOU_DRIVE_OTHER, "you drove {0}'s {1}"}});
  SetStrings(strings);
  Show();
  ToTroughs(true, "三");
  DoubleTap();
  ASSERT_EQ(Panel()->CurrentMenu(), L::DineRole);
  // The entry is made of 三服的, then the role 客a, then "客a's horse". The second mention of the role
  // comes without the server.
  EXPECT_EQ(Panel()->Spoken(), Lines{"三服的客a客a's horse"});

  Swipe(D::Up);
  Swipe(D::Up);
  ASSERT_EQ(Panel()->CurrentMenu(), L::Menu);
  Right(3);
  DoubleTap();
  // The request for the records is dropped unchecked, because only the handling of the reply
  // matters here.
  Sent();
  SInteractionRecording records;
  records.page = 1;
  records.total_page = 1;
  InteractionRecordingInfo drove;
  drove.recording_type = RecordingType::Expulsion;
  drove.target_role_info = Loader("a", 90, 1).target_role_info;
  drove.target_role_info.serverName = "三";
  drove.target_mounts_cfg_id = kHorse;
  // The record's time is in milliseconds, while GetOneTime is given seconds, hence the same moment
  // without the last three digits below.
  drove.time = 1700000000000;
  records.recording_list = {drove};
  records.handle();
  Pump(1);
  ASSERT_EQ(Panel()->CurrentMenu(), L::InteractionMenu);
  // In a record the server's name stands inside the sentence, in front of the role: "you drove
  // 三服的客a's horse".
  EXPECT_EQ(Said(), Lines{S("page 一" + Utils::GetOneTime(1700000000, true, true) +
                            "you drove 三服的客a's horse")});
}

// Collecting what was taken already: the server's notice is heard, then the main level is back
// with its entry said, and a swipe up leaves the panel.
TEST_F(MountTroughPanelTest, RewardsTakenAlreadyBringTheMainLevelBack) {
  Show();
  Right(4);
  DoubleTap();
  CMountInteractionReceiveReward all;
  // The main level's entry collects all rewards at once, with this word in the place of a single
  // record's id.
  all.recording_seq_id = "all";
  EXPECT_TRUE(SentIs(all));
  EXPECT_EQ(Panel()->CurrentMenu(), L::InteractionReward);
  // As the notice module does: the event, then its text.
  MountEvent::OnSMountRewardTaken.Raise();
  tts->Synthesis("taken already", TTSController::Normal);
  Pump(2);
  EXPECT_EQ(Panel()->CurrentMenu(), L::Menu);
  EXPECT_EQ(Said(), Lines{S("taken already")});
  // The level is already back while the notice is heard, but its entry "collect" is said only
  // after the notice ends, so the two don't cut each other off.
  FinishSpeech();
  EXPECT_EQ(Said(), Lines{S("collect")});
  // The panel must be on its main level again, since from the reward level a swipe up would not
  // have closed it.
  Swipe(D::Up);
  EXPECT_FALSE(Panel()->IsShow());
}

}  // namespace

}  // namespace mount_trough_panel_test
