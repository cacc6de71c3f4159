// The home panel on table fixtures, a fake role, team and world, the fake speech engine and the
// gesture injector: the three ways it opens (silent until the entry is answered, at once, back
// from its child) and the refusals of the entry; the walk through the built states, each back
// move included; paging 23 rooms; the main room's upgrade by resources and by gold (confirmed
// only while idle, at once while running, the top level refused on both) with its answers; the
// waits that end on their own; the room list's words and a room's upgrade.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "features/bag/ItemMsg.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomeNames.h"
#include "features/home/HomePanel.h"
#include "features/home/HomeTestEnv.h"
#include "features/home/HomegameModule.h"
#include "hub/IBag.h"
#include "hub/IBuddies.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/ItemEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TestPanels.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace home_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = home::HomePanel;
using S = home::HomePanel::Menu;
using namespace home::msg;

// The path starts from this source file, so the sample layouts are found whatever directory the
// tests run in, as long as the compiler writes a full path into __FILE__. Three steps up from
// tests/features/home reach the root that holds data; moving this file to another depth breaks the
// path.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
constexpr int kMap = 1;
// The count is chosen to leave a partly filled last page: the list shows ten rooms to a page, so
// 23 rooms make pages of 10, 10 and 3. Ids run without gaps, so the room at list index i has the
// id kFirstRoom + i, which the paging and defending tests rely on.
constexpr int kFirstRoom = 101, kRooms = 23;
// The one room that gets a design in Snapshot. It equals kFirstRoom, so it is bar 0 of page 0, and
// bar 1 beside it is a room without a design; tests pick between the two cases by choosing the
// bar.
constexpr int kDesigned = 101;

// Expected lines pass their whole numbers through the same function that words numbers for speech,
// so the tests check which number is said and where it stands, not how it is worded. Fractions
// such as 2.5 go through the string overload instead.
std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

// A role whose gold and name a test may change between openings through roleFake. Its id 500 is
// what the record tests use for the player's own side, and what a posted defender must carry as
// its owner. MapCfgId names the single map row that LoadTables writes.
struct Role : hub::IRole {
  int gold = 100;
  std::string name;
  std::string Name() override { return name; }
  int Gold() override { return gold; }
  int MapCfgId() override { return kMap; }
  std::int64_t RoleId() override { return 500; }
  void EnableRoleController(bool) override {}
};
// The team state is read through the provider when the panel asks for it, so setting it before
// Show is enough to have the entry refused without a request.
struct Team : hub::ITeam {
  int state = NoTeam;
  int GetTeamState() override { return state; }
};

// Fixture that builds a whole home in static state: tables, the manager and its events, the
// strings and the role and team providers. SetUp fills them and TearDown clears them, so a test
// that loads a table not named in TearDown must reset that table itself.
class HomePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    home::RegisterHomegameViews(views);
    std::string className, error;
    // The panel is built from the sample layout rather than a stub, so its grid and list are those
    // of the layout. A failed ASSERT here ends SetUp and the test body is skipped, while TearDown
    // still runs.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "HomePanel.json", dir / "package",
                                           &className, &error))
        << error;
    // Time has to move with the frames, because the waiting states end by time.
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    // This is a static setting that other fixtures share, so TearDown puts it back to 0. The walk
    // test depends on a limit being set when it checks that a slow swipe is ignored.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // The texts are short and differ from one another, so a spoken line shows which parts the
    // panel joined and in what order. Placeholders pick arguments by number, and a text may leave
    // some out: " no design, level {1}" drops argument 0, and " designed, level {2} " uses only
    // argument 2. A change in the order of the panel's arguments therefore shows up as wrong
    // words.
    texts = {{P::TTS_MENU, "home:"},
             {P::TTS_INFO, "info"},
             {P::TTS_MAIN_ROOM, "main room"},
             {P::TTS_ROOM_LIST, "rooms"},
             {P::TTS_HOME_BAG, "bag"},
             {P::TTS_RESOURCE, "rob"},
             {P::TTS_STEAL_RES, "steal"},
             {P::TTS_LEAVE_MAIN_ROOM, "leave"},
             {P::TTS_YET_LEAVE_MAIN_ROOM, "leave?"},
             {P::TTS_ROOM_NUM, "room count"},
             {P::TTS_RES_NUM, "stores"},
             {P::TTS_UP_LEVEL, "upgrade"},
             {P::TTS_RES_LEVEL, "by resources"},
             {P::TTS_SILVER_LEVEL, "by gold"},
             {P::TTS_INFO_ROOM_NUM, " {0} rooms, next at {1}"},
             {P::TTS_NOW_HAVE, " holds "},
             {P::TTS_NO_HAVE_RES, " holds nothing"},
             {P::TTS_MAIN_ROOM_NOW_LEVEL, " level {0}, next room at {1}"},
             {P::TTS_MAINROOM_MAX_LEVEL, " at the top"},
             {P::TTS_MAIN_ROOM_UP_LEVEL, " level {0} needs "},
             {P::TTS_MAIN_ROOM_UP_LEVEL_2, "takes {0}"},
             {P::TTS_MAIN_ROOM_UP_LEVEL_ING, " level {0} upgrading, {1} left"},
             {P::TTS_MAIN_ROOM_UP_LEVEL_COST_GOLD, "or {0} gold"},
             {P::TTS_COST_GOLD, ", now for {0} gold"},
             {P::TTS_NOT_HAVE_GOLD, "too little gold"},
             {P::TTS_UP_LEVEL_IING, "already upgrading"},
             {P::TTS_MAX_LEVEL, "top level"},
             {P::TTS_NOT_HAVE_ZIYUAN, "too few resources"},
             {P::TTS_CONFIRM_GOLD, "pay {0}?"},
             {P::TTS_IN_TEAM, "in a team"},
             {P::TTS_IN_BATTLE, "in battle"},
             {P::TTS_NOT_IN_NORMAL_MAP, "not here"},
             {P::TTS_BEGIN_UP_MAIN_ROOM, "upgrade begun, {0}"},
             {P::TTS_MAIN_ROOM_KILL_CD_SUCCEED, "paid {0}, level {1}:"},
             {P::TTS_WOOD, "w{0}"},
             {P::TTS_VALUABLES, "v{0}"},
             {P::TTS_FOOD, "f{0}"},
             {P::TTS_AIR, "a{0}"},
             {P::TTS_NO_DESIGN_MENU, " no design, level {1}"},
             {P::TTS_ROOM_MENU, " designed, level {2} "},
             {P::TTS_SHENGCHANGZHONG, "producing"},
             {P::TTS_WEI_SHOUQU, "unharvested"},
             {P::TTS_WEI_SHENGCHAN, "idle"},
             {P::TTS_ROOM_INTO, "enter"},
             {P::TTS_ROOM_UP_LEVEL, "room upgrade"},
             {P::TTS_ROOM_SHENGJI, " at {0}:"},
             {P::TTS_ROOM_SHENGJI_TWO, " tap twice"},
             {P::TTS_YET_MAX_LEVEL, "room at the top"},
             {P::TTS_NOT_HAVE_RES, "room needs more"},
             {P::TTS_UP_ROOM_SUCCEED, "room now {0}"},
             {P::TTS_EQUIP_SHEJITU, "fit a design"},
             {P::TTS_ATTRIBUTE, "bonuses"},
             {P::TTS_RECORD, "records"},
             {P::TTS_BUDDY_JIACHENG, "buddy bonuses"},
             {P::TTS_HUODONG_JIACHENG, "drop bonuses"},
             {P::TTS_ADD_BUDDY, "{0} +{1}%"},
             {P::TTS_ADD_DECO, "{0} {1}% x{2}"},
             {P::TTS_NO_BUDDY_ADD, "no buddy bonus"},
             {P::TTS_NO_HUODONG_ADD, "no drop bonus"},
             {P::TTS_NO_HOME_OPERATION_RECORD, "no records"},
             {P::TTS_HOME_OPERATION_RECORD_MENU, "records"},
             {P::TTS_HOME_OPERATION_RECORD_INFO, "[{0}|{2}]"},
             {P::TTS_PLAN_LIST, "designs"},
             {P::TTS_ROOM_CHANGE_PLAN, "change design"},
             {P::TTS_ROOMDESIGN_DESCRIBE, " with {0} places"},
             {P::TTS_DOUBLE_CHANGE_PLAN, "sells for {0}, tap twice"},
             {P::TTS_EQUIP_DESIGN_SUCCEED, "fitted"},
             {ProjectUtils::TTS_CLOSE_PANEL, "closed all"},
             {60, "first page"},
             {61, "last page"},
             {62, "{0} pages, page {1}"},
             {79, "page {0}"},
             {1560, "{0}h"},
             {1561, "{0}m"},
             {1562, "{0}s"}};
    SetStrings(texts);
    role.emplace(testsupport::kUse, roleFake);
    team.emplace(testsupport::kUse, teamFake);
    // The order matters: tables first, then a new manager whose process() runs with the tables in
    // place, then the home itself. Tests that add upgrade rows or change what they produce call
    // process() again after loading them.
    LoadTables(3);
    home::HomeMgr::Reset();
    Mgr().process();
    Snapshot(1, false, 0, 100);
  }
  // The manager and its events are cleared before the tables, and the base fixture goes last. All
  // of this is static, so whatever is left here would be seen by the next test in the same
  // process.
  void TearDown() override {
    home::HomeMgr::Reset();
    home::HomeEvent::Reset();
    // A braced list in a range-for needs one common element type, so a table can be added here
    // only if its Reset has the same signature as the others. ItemCfg is not in the list; the
    // tests that load it reset it at their end.
    for (auto reset :
         {&cfg::MainRoomUpgradeCfg::Reset, &cfg::RoomCfg::Reset, &cfg::RoomUpgradeCfg::Reset,
          &cfg::RoomDesignCfg::Reset, &cfg::DecoGainUpgradeCfg::Reset, &cfg::MapCfg::Reset,
          &cfg::HomeConstCfg::Reset})
      reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    role.reset();
    team.reset();
    PanelTest::TearDown();
  }
  // HomeMgr::Reset() is also called in the middle of some tests, so the instance is asked for at
  // each use. A reference kept across a Reset could point to a manager that is gone.
  home::HomeMgr& Mgr() { return home::HomeMgr::Instance(); }
  // Main-room levels 1 to `top`: level L costs L x 10 wood, takes L x 100 s or L x 30 gold and
  // rewards L, 2L, 3L, 4L. Rooms 101 to 123; room upgrades of kind 0 up to level 2.
  void LoadTables(int top) {
    std::vector<cfg::MainRoomUpgradeCfg> levels;
    for (int l = 1; l <= top; ++l) {
      cfg::MainRoomUpgradeCfg r;
      r.level = l;
      // The top level has no resource cost. With top = 3 the costs are 10 wood at level 1, 20 at
      // level 2 and an empty list at level 3, where both upgrade entries must answer that the top
      // is reached.
      if (l < top) r.listCostResAmount = {{0, l * 10}};
      r.costTime = l * 100;
      r.costGold = l * 30;
      r.rewordWood = l;
      r.rewordValuables = 2 * l;
      r.rewordFood = 3 * l;
      r.rewordAir = 4 * l;
      // Level 2 is the only level that opens a room, so a main room at level 1 says "next room at
      // 2".
      if (l == 2) r.listOpenRoomCfgId = {kFirstRoom};
      levels.push_back(r);
    }
    cfg::MainRoomUpgradeCfg::Load(tools::TableWriter::Write(levels));
    std::vector<cfg::RoomCfg> rooms;
    for (int i = 0; i < kRooms; ++i) {
      cfg::RoomCfg r;
      r.id = kFirstRoom + i;
      r.name = "r" + std::to_string(r.id);
      rooms.push_back(r);
    }
    cfg::RoomCfg::Load(tools::TableWriter::Write(rooms));
    std::vector<cfg::RoomUpgradeCfg> ups;
    for (int l = 1; l <= 2; ++l) {
      cfg::RoomUpgradeCfg u;
      u.id = l;
      u.level = l;
      // The first cost asks for 0 of resource 1 and the second for 50 of resource 0, the wood. The
      // zero is deliberate: it lets a test take the resource 1 store away and check that a cost of
      // nothing does not block the upgrade. Wood of 49 is one short, and the usual 100 is enough.
      u.listCostResAmount = {{1, 0}, {0, 50}};
      ups.push_back(u);
    }
    cfg::RoomUpgradeCfg::Load(tools::TableWriter::Write(ups));
    // The decoration 900 at level 1 gives 250 to buddy property 3. The bonus test places that
    // decoration in a room and expects 250 to be said as 2.5 percent.
    cfg::DecoGainUpgradeCfg gain;
    gain.id = 1;
    gain.decoCfgId = 900;
    gain.level = 1;
    gain.buddyPropType = 3;
    gain.buddyPropValue = 250;
    cfg::DecoGainUpgradeCfg::Load(tools::TableWriter::Write(std::vector{gain}));
    // Design 61 serves both as the one fitted in room 101 (instance 7) and as the one in the bag
    // (instance 20), so the tests tell the two apart by instance id and not by name.
    cfg::RoomDesignCfg design;
    design.id = 61;
    design.name = "d61";
    cfg::RoomDesignCfg::Load(tools::TableWriter::Write(std::vector{design}));
    cfg::MapCfg map;
    map.id = kMap;
    map.type = cfg::MapType::Normal;
    cfg::MapCfg::Load(tools::TableWriter::Write(std::vector{map}));
    cfg::HomeConstCfg consts;
    consts.id = 1;
    cfg::HomeConstCfg::Load(tools::TableWriter::Write(std::vector{consts}));
  }
  // The home: the main room at `level`, `wood` in the store (and an empty valuables store), 23
  // rooms of which the first has a design at level 1.
  void Snapshot(int level, bool upgrading, int deadline, std::int64_t wood, bool valuables = true) {
    SHome home;
    home.mainRoomInfo.level = level;
    home.mainRoomInfo.isUpgrading = upgrading;
    home.mainRoomInfo.upgradeLeftTime = deadline;
    HomeStoreInfo store;
    store.resType = 0;
    store.cur = wood;
    store.max = 1000;
    home.mainRoomInfo.setRes = {store};
    if (valuables) {
      // The wood store was copied into setRes above, so the same object can be changed and pushed
      // as the second store without touching the first. Its max of 1000 carries over.
      store.resType = 1;
      store.cur = 0;
      home.mainRoomInfo.setRes.push_back(store);
    }
    for (int i = 0; i < kRooms; ++i) {
      RoomInfo r;
      r.roomCfgId = kFirstRoom + i;
      r.level = 1;
      // Instance 7 is the design that a change request must name as the old one. isEquiped has to
      // be true as well: with it false the room's figures say there is no design, although the ids
      // are still set.
      if (r.roomCfgId == kDesigned) {
        r.roomDesignInfo.instanceId = 7;
        r.roomDesignInfo.roomDesignCfgId = 61;
        r.roomDesignInfo.isEquiped = true;
      }
      home.setRoomInfos.push_back(r);
    }
    Mgr().OnSHome(home);
  }
  // With a number the panel opens at once; with an empty std::any it asks to enter first and stays
  // silent until the answer. std::any keeps the exact type of its value, so the default is cast to
  // std::int32_t rather than left to the literal's type.
  void Show(std::any param = std::any(static_cast<std::int32_t>(1))) {
    ViewManager::GetInstance().ShowView(P::kName, -1, param);
    Pump();
  }
  // Asked for again at each use, because the panel may be gone after a hide; Shown() therefore
  // tests for null before it asks whether the panel is visible.
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // Takes the lines said since the last call and leaves none behind. A bare Spoken() in a test
  // throws away earlier words, so that the next check sees only what the step after it says.
  Lines Spoken() { return hometest::Spoken(Said()); }
  // Raises the touch event of the bar list or of the menu grid, as a finger on that item would.
  // The index counts within the page shown, so bar 3 on the second page is list index 13. One
  // frame is pumped for the panel to act and speak.
  void Select(int index, bool list = false) {
    if (list)
      ui::TouchList::OnTouchSelect.Raise(index);
    else
      ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  // Selects the grid entry and taps twice on it; what the selection said is dropped.
  void Open(int index) {
    Select(index);
    Said();
    DoubleTap();
  }

  // The texts the panel's states say, as the tests read them.
  std::vector<std::pair<int, std::string>> texts;
  std::shared_ptr<Role> roleFake = std::make_shared<Role>();
  std::shared_ptr<Team> teamFake = std::make_shared<Team>();
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> team;
};

TEST_F(HomePanelTest, FromTheMainMenuItWaitsSilentlyForTheEntryAndFromTheMapItOpensAtOnce) {
  // No parameter: the entry from the main menu. The panel may not speak before the answer arrives,
  // since the entry can still be refused, but the request must already be out.
  Show(std::any());
  EXPECT_EQ(Spoken(), Lines{});
  EXPECT_NE(testsupport::TakeSent<CEnterMainRoom>(), nullptr);
  SEnterMainRoom ok;
  Mgr().OnSEnterMainRoom(ok);
  Pump(1);
  EXPECT_EQ(Panel()->mMenu, S::Menu);
  EXPECT_EQ(Spoken(), Lines{"home:info"});
  ViewManager::GetInstance().HideView<P>();
  Pump(1);

  Show();
  EXPECT_EQ(Spoken(), Lines{"home:info"});
  // The first request was taken above, so null here shows that opening with a number asks for
  // nothing.
  EXPECT_EQ(testsupport::TakeSent<CEnterMainRoom>(), nullptr);
}

TEST_F(HomePanelTest, ARefusedEntryIsSpokenAndThePanelGoes) {
  // `sent` says who refuses. When true, the request goes out and `refuse` plays the server's
  // answer after the panel opens; when false, `refuse` sets the team state before opening and no
  // request may be sent.
  struct Case {
    const char* what;
    std::function<void()> refuse;
    Lines said;
    bool sent;
  };
  const std::vector<Case> cases = {
      {"answered in a team",
       [&] {
         SEnterMainRoom no;
         no.result = SEnterMainRoom::InTeam;
         Mgr().OnSEnterMainRoom(no);
       },
       {"in a team"},
       true},
      {"answered in battle",
       [&] {
         SEnterMainRoom no;
         no.result = SEnterMainRoom::InBattle;
         Mgr().OnSEnterMainRoom(no);
       },
       {"in battle"},
       true},
      {"refused here in a team",
       [&] { teamFake->state = hub::ITeam::TeamMember; },
       {"in a team"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The team case changes the shared fake, so the state is put back at the start of each case
    // and the cases stay independent of their order.
    teamFake->state = hub::ITeam::NoTeam;
    if (!c.sent) c.refuse();
    Show(std::any());
    if (c.sent) {
      EXPECT_NE(testsupport::TakeSent<CEnterMainRoom>(), nullptr);
      c.refuse();
      Pump(1);
    } else {
      EXPECT_EQ(testsupport::TakeSent<CEnterMainRoom>(), nullptr);
    }
    EXPECT_EQ(Spoken(), c.said);
    // The panel closes when the refusal has been spoken to its end, not when it is decided. Hiding
    // it earlier would fail here, and staying open would fail after FinishSpeech().
    EXPECT_TRUE(Shown()) << "it goes when its words end";
    FinishSpeech();
    EXPECT_FALSE(Shown());
  }
}

TEST_F(HomePanelTest, EveryBuiltStateIsReachedAndSteppedBackFrom) {
  struct Step {
    const char* gesture;  // "open N": select grid entry N and double tap; "bar N"; "up"
    int arg;
    S state;
  };
  // One continuous walk: each step starts from the state the step before left, so the same entry
  // number means different things. "open 1" goes from the menu to the main room, from there to its
  // upgrade and from there to the gold confirmation. That last step needs the default 100 gold
  // against a price of 60. In the room list, bar 0 has a design and leads to RoomInfo, while bar 1
  // has none and leads to EquipRoom.
  const std::vector<Step> walk = {
      {"open", 0, S::Info},          {"up", 0, S::Menu},
      {"open", 1, S::MainRoom},      {"open", 1, S::MainRoomUpLevel},
      {"up", 0, S::MainRoom},        {"up", 0, S::Menu},
      {"open", 2, S::RoomList},      {"bar", 0, S::RoomInfo},
      {"up", 0, S::RoomList},        {"bar", 1, S::EquipRoom},
      {"up", 0, S::RoomList},        {"up", 0, S::Menu},
      {"open", 3, S::HomeBag},       {"up", 0, S::Menu},
      {"open", 4, S::GrabRes},       {"up", 0, S::Menu},
      {"open", 5, S::StealRes},      {"up", 0, S::Menu},
      {"open", 6, S::LeaveMainRoom}, {"up", 0, S::Menu},
      {"open", 1, S::MainRoom},      {"open", 1, S::MainRoomUpLevel},
      {"open", 1, S::ConfirmGold},   {"up", 0, S::MainRoomUpLevel},
  };
  Show();
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const Step& s = walk[i];
    const std::string g = s.gesture;
    if (g == "open") {
      Open(s.arg);
    } else if (g == "bar") {
      Select(s.arg, true);
      DoubleTap();
    } else {
      Swipe(D::Up);
    }
    // ASSERT and not EXPECT, since after one wrong state the remaining steps would start from the
    // wrong menu and their failures would say nothing.
    ASSERT_EQ(Panel()->mMenu, s.state) << "step " << i << " " << g << " " << s.arg;
  }
  // A slow swipe is no gesture; swipe down closes from anywhere.
  Swipe(D::Up, 0.8f);
  EXPECT_EQ(Panel()->mMenu, S::MainRoomUpLevel);
  Spoken();
  Swipe(D::Down);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Spoken().back(), "closed all");
}

// mPage counts from 0 while the spoken page counts from 1. With ten rooms to a page, the pages 0,
// 1 and 2 start at rooms 101, 111 and 121. A swipe past either end leaves mPage alone and says
// that the end is reached.
TEST_F(HomePanelTest, TwentyThreeRoomsMakeThreePagesAndTheEntryCountsThePage) {
  Show();
  Open(2);
  EXPECT_EQ(Spoken(), Lines{"rooms:" + N(3) + " pages, page " + N(1) + "r101 designed, level " +
                            N(1) + " unharvested"});
  EXPECT_EQ(Panel()->mPageNum, 3);
  ui::TouchList::OnSwipeLeft2Fingers.Raise();
  Pump(1);
  ui::TouchList::OnSwipeLeft2Fingers.Raise();
  Pump(1);
  EXPECT_EQ(Panel()->mPage, 2);
  Spoken();
  // A third swipe from page 2, the last: the page must not move and no room is read again, just
  // the words for the end.
  ui::TouchList::OnSwipeLeft2Fingers.Raise();
  Pump(1);
  EXPECT_EQ(Panel()->mPage, 2);
  EXPECT_EQ(Spoken(), Lines{"last page"});
  ui::TouchList::OnSwipeRight2Fingers.Raise(true);
  Pump(1);
  EXPECT_EQ(Panel()->mPage, 1);
  // The heading still pending names the page count; the first entry after it names the page.
  EXPECT_EQ(Spoken(),
            Lines{"rooms:" + N(3) + " pages, page " + N(2) + "r111 no design, level " + N(1)});
  // Bar 2 of page 1 is the thirteenth room.
  Select(2, true);
  EXPECT_EQ(Spoken(), Lines{"page " + N(2) + "r113 no design, level " + N(1)});
  // The page is named with the first entry touched after a page change and not repeated: bar 2
  // said "page 2" before its room, bar 3 says the room alone.
  Select(3, true);
  EXPECT_EQ(Spoken(), Lines{"r114 no design, level " + N(1)});
  DoubleTap();
  // Bar 3 of page 1 is list index 10 + 3 = 13, hence room 101 + 13 = 114. Using the bar number
  // alone would choose room 104.
  EXPECT_EQ(Panel()->mRoomInfo.roomCfgId, kFirstRoom + 13);
  // Back to the list: page 0, first room.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->mPage, 0);
  EXPECT_EQ(Panel()->mRoomIndex, 0);
  ui::TouchList::OnSwipeRight2Fingers.Raise(true);
  Pump(1);
  EXPECT_EQ(Spoken().back(), "first page");
}

TEST_F(HomePanelTest, TheMainRoomUpgradesByResourcesOrGold) {
  // Each row sets the home and the purse, taps one entry of the upgrade menu, and gives the words,
  // the state and the request type expected. Opening the panel again for each row keeps the menu
  // of one case out of the next.
  struct Case {
    const char* what;
    int level;
    bool upgrading;
    std::int64_t wood;
    int gold;
    int entry;  // grid entry of the upgrade menu
    Lines said;
    S state;
    std::int32_t sent;  // the request's type, 0 for none
  };
  // The limits come from LoadTables. Level 1 asks 10 wood, so 9 is one short. The gold price is
  // that of level 2, 2 x 30 = 60, so 60 is just enough and leads to the question, while 59 is
  // refused before it. Level 3 is the top and is refused even with 100 of each. While an upgrade
  // runs, gold is paid at once, by the same request type that the confirmation sends.
  const std::vector<Case> cases = {
      {"resources", 1, false, 100, 0, 0, {}, S::UpMainRoomLeveling, CUpgradeMainRoom::TYPE},
      {"resources short", 1, false, 9, 100, 0, {"too few resources"}, S::MainRoomUpLevel, 0},
      {"running, resources",
       1,
       true,
       100,
       100,
       0,
       {},
       S::UpMainRoomLeveling,
       CUpgradeMainRoomKillCD::TYPE},
      {"gold while idle asks first",
       1,
       false,
       100,
       60,
       1,
       {"pay " + N(60) + "?"},
       S::ConfirmGold,
       0},
      {"gold one short", 1, false, 100, 59, 1, {"too little gold"}, S::MainRoomUpLevel, 0},
      {"top, resources", 3, false, 100, 100, 0, {"top level"}, S::MainRoomUpLevel, 0},
      {"top, gold", 3, false, 100, 100, 1, {"top level"}, S::MainRoomUpLevel, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A running upgrade has 50 s left: its grid holds the gold entry alone.
    Snapshot(c.level, c.upgrading, c.upgrading ? 50 : 0, c.wood);
    roleFake->gold = c.gold;
    Show();
    Open(1);
    Open(1);
    ASSERT_EQ(Panel()->mMenu, S::MainRoomUpLevel);
    Spoken();
    // Clears what opening the panel and walking the menus may have sent, so that LastSendMsg()
    // below can only be the request of the entry under test, or null when it was refused.
    OnlineMgr::Reset();
    Open(c.upgrading ? 0 : c.entry);
    EXPECT_EQ(Spoken(), c.said);
    EXPECT_EQ(Panel()->mMenu, c.state);
    auto kept = OnlineMgr::Ins().LastSendMsg();
    EXPECT_EQ(kept ? kept->getType() : 0, c.sent);
    OnlineMgr::Reset();
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

TEST_F(HomePanelTest, EachUpgradeEntryNamesTheCostsItsDoubleTapChecks) {
  // At level 1 the resources come from level 1's row (10 wood), as the resource entry checks
  // them; the gold entry checks the next row's (20 wood), whose time and gold both tell.
  Show();
  Open(1);
  Open(1);
  ASSERT_EQ(Panel()->mMenu, S::MainRoomUpLevel);
  Spoken();
  // Opening the menu leaves it on entry 0, so entry 1 is selected first and entry 0 after it; both
  // are then new selections and both are said.
  Select(1);
  Select(0);
  // The two lines mix two rows on purpose. The gold line takes 20 wood and 2 x 30 = 60 gold from
  // level 2's row. The resource line takes its 10 wood from level 1's row but its time from level
  // 2's: 200 s, said as 3m20s with the empty hours left out.
  EXPECT_EQ(Spoken(), (Lines{"by gold level " + N(1) + " needs " + N(20) + ",or " + N(60) + " gold",
                             "by resources level " + N(1) + " needs " + N(10) + ",takes " + N(3) +
                                 "m" + N(20) + "s"}));
}

TEST_F(HomePanelTest, TheGoldConfirmationSendsAndTheAnswerReturnsToTheMainRoom) {
  // Exactly the price, so the confirmation must accept gold equal to the cost and not ask for
  // more.
  roleFake->gold = 60;
  Show();
  Open(1);
  Open(1);
  Open(1);
  ASSERT_EQ(Panel()->mMenu, S::ConfirmGold);
  Spoken();
  DoubleTap();
  EXPECT_EQ(Panel()->mMenu, S::UpMainRoomLeveling);
  EXPECT_NE(testsupport::TakeSent<CUpgradeMainRoomKillCD>(), nullptr);
  // The answer names the level reached and the gold paid. The rewards are not in the message: they
  // are read from level 2's row, which gives 2 wood, 4 valuables, 6 food and 8 air.
  SUpgradeMainRoomKillCD done;
  done.level = 2;
  done.gold = 60;
  Mgr().OnSUpgradeMainRoomKillCD(done);
  Pump(1);
  EXPECT_EQ(Spoken(), Lines{"paid " + N(60) + ", level " + N(2) + ":w" + N(2) + "v" + N(4) + "f" +
                            N(6) + "a" + N(8)});
  EXPECT_EQ(Panel()->mMenu, S::UpMainRoomLeveling) << "it moves when the words end";
  FinishSpeech();
  EXPECT_EQ(Panel()->mMenu, S::MainRoom);
}

TEST_F(HomePanelTest, AnUnansweredWaitEndsOnItsOwn) {
  Show();
  Open(1);
  Open(1);
  Open(0);
  ASSERT_EQ(Panel()->mMenu, S::UpMainRoomLeveling);
  Spoken();
  // Stops half a second before the limit and then moves one second on, half a second past it. The
  // two checks together pin the length of the wait from both sides, and taking it from
  // kWaitSeconds keeps the test valid if the limit changes.
  Clock().AdvanceFrame(P::kWaitSeconds - 0.5);
  Pump(1);
  EXPECT_EQ(Panel()->mMenu, S::UpMainRoomLeveling);
  EXPECT_EQ(Spoken(), Lines{}) << "a waiting state is silent";
  Clock().AdvanceFrame(1);
  Pump(2);
  EXPECT_EQ(Panel()->mMenu, S::MainRoom);
  EXPECT_EQ(Spoken(), Lines{"main roominfo level " + N(1) + ", next room at " + N(2)});
}

TEST_F(HomePanelTest, TheRoomListNamesEachRoomsDesignAndProduction) {
  struct Case {
    bool producing;
    bool harvested;
    const char* word;
  };
  // isProducing decides first. When nothing is being produced, haveHarvest separates a room
  // already harvested, said as "idle", from one whose harvest still waits.
  for (const Case& c : {Case{true, false, "producing"}, Case{false, true, "idle"},
                        Case{false, false, "unharvested"}}) {
    // GetRoomInfo gives a pointer to the manager's own record, so the flags set here are what the
    // panel reads. They are set before Show() because the list is worded when it is opened.
    Mgr().GetRoomInfo(kDesigned)->produceStateInfo.isProducing = c.producing;
    Mgr().GetRoomInfo(kDesigned)->produceStateInfo.haveHarvest = c.harvested;
    Show();
    Open(2);
    Select(0, true);
    EXPECT_EQ(Spoken().back(), "r101 designed, level " + N(1) + " " + c.word);
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

TEST_F(HomePanelTest, ARoomUpgradesAfterItsChecksAndTheAnswerReturnsToTheRoom) {
  // `before` runs after the usual home has been set up and changes just what the case needs, so a
  // case that changes nothing is the plain success.
  struct Case {
    const char* what;
    std::function<void()> before;
    Lines said;
    bool sent;
  };
  // The upgrade rows end at level 2, so a room at level 2 is refused as being at the top. The wood
  // limit is 50: with 49 the room's menu stays open and nothing is sent.
  const std::vector<Case> cases = {
      {"top level", [&] { Mgr().GetRoomInfo(kDesigned)->level = 2; }, {"room at the top"}, false},
      {"short of wood", [&] { Snapshot(1, false, 0, 49); }, {"room needs more"}, false},
      // A cost of nothing needs no store of its kind, for the panel and the manager alike.
      {"a cost of nothing without its store", [&] { Snapshot(1, false, 0, 100, false); }, {}, true},
      {"sent", [] {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Snapshot(1, false, 0, 100);
    c.before();
    Show();
    Open(2);
    Select(0, true);
    DoubleTap();
    ASSERT_EQ(Panel()->mMenu, S::RoomInfo);
    Spoken();
    OnlineMgr::Reset();
    Open(2);
    EXPECT_EQ(Spoken(), c.said);
    EXPECT_EQ(testsupport::TakeSent<CUpgradeRoom>() != nullptr, c.sent);
    EXPECT_EQ(Panel()->mMenu, c.sent ? S::UpRoomLevelIng : S::RoomInfo);
    if (c.sent) {
      // The manager takes the new level from this answer. The panel keeps the room in mRoomInfo,
      // so it has to fetch it again after the words, or the menu would go on showing level 1.
      SUpgradeRoom up;
      up.roomCfgId = kDesigned;
      up.level = 2;
      Mgr().OnSUpgradeRoom(up);
      Pump(1);
      EXPECT_EQ(Spoken(), Lines{"room now " + N(2) + "v" + N(0) + "a" + N(0)});
      FinishSpeech();
      EXPECT_EQ(Panel()->mMenu, S::RoomInfo);
      EXPECT_EQ(Panel()->mRoomInfo.level, 2) << "the room is read again";
    }
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

TEST_F(HomePanelTest, ARoomsFiguresNameItsKindAndCountItsPlacesAndItsDesignIsTold) {
  // The room makes food (2) while its kind is the hall (0): the kind is named by the room's kind.
  std::vector<cfg::RoomUpgradeCfg> ups;
  // The rows are copied out, changed and loaded again, because Load puts a new table in place of
  // the old one. The copy must be finished before Load is called.
  for (const auto& u : *cfg::RoomUpgradeCfg::GetAllList()) ups.push_back(*u);
  for (auto& u : ups) u.produceResType = 2;
  cfg::RoomUpgradeCfg::Load(tools::TableWriter::Write(ups));
  Mgr().process();
  texts.insert(texts.end(), {{P::TTS_ROOM_ATTRRIBUTE, "figures"},
                             {P::TTS_ROOM_JIBEN_XINXI, " {0} {2}/{3} makes {4} as {5}"},
                             {P::TTS_ROOM_JIBEN_XINXI_TWO, ", {0} x{1}"},
                             {P::TTS_ROOM_SHEJITU, " {0}'s design"},
                             {P::TTS_ROOM_NO_SHEJITU, " producing, kept"},
                             {P::TTS_NO_SHEJITU, " no design"},
                             {home::TTS_ROOMTYPE_ZHENGTANG, "hall"},
                             {home::TTS_FOOD, "food"},
                             {home::DecoTypeTextId(1), "lamp"},
                             {home::DecoTypeTextId(2), "vase"}});
  SetStrings(texts);
  roleFake->name = "me";
  // Three places, two of decoration type 1 and one of type 2. The figures group places by type and
  // give one count per type: lamp x2 and vase x1.
  Mgr().GetRoomInfo(kDesigned)->roomDesignInfo.mapDecoPosInfo = {
      {1, DecoPosInfo{1, 1, 1}}, {2, DecoPosInfo{2, 2, 1}}, {3, DecoPosInfo{1, 3, 1}}};
  struct Case {
    const char* what;
    int entry;
    bool producing;
    bool equipped;
    std::string said;
  };
  // Level 1 out of the highest level 2 gives "1/2". For the design entry, production is told
  // instead of the owner's name, since both cases differ in the producing flag alone. The last
  // case keeps the design's ids but marks it as not in place, and the figures then say that there
  // is no design.
  const std::vector<Case> cases = {
      {"figures", 1, false, true,
       "figures r101 " + N(1) + "/" + N(2) + " makes food as hall, lamp x" + N(2) + ", vase x" +
           N(1)},
      {"design", 4, false, true, "change design me's design"},
      {"design while producing", 4, true, true, "change design producing, kept"},
      {"figures of a design not in place", 1, false, false, "figures no design"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().GetRoomInfo(kDesigned)->produceStateInfo.isProducing = c.producing;
    Mgr().GetRoomInfo(kDesigned)->roomDesignInfo.isEquiped = c.equipped;
    Show();
    Open(2);
    Select(0, true);
    DoubleTap();
    ASSERT_EQ(Panel()->mMenu, S::RoomInfo);
    Select(c.entry);
    EXPECT_EQ(Spoken().back(), c.said);
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

TEST_F(HomePanelTest, ARoomsMenuIsHeadedByTheRoomAndItsFiguresLeaveOutANameWithNoText) {
  // The sample's form of the figures; the room's kind (the hall, 0) and the design's quality
  // have no text.
  texts.insert(texts.end(), {{P::TTS_ROOM_ATTRRIBUTE, "figures"},
                             {P::TTS_ROOM_JIBEN_XINXI, "，{0}，{1}，{2}，{3}，{4}，{5}，"},
                             {P::TTS_ROOM_JIBEN_XINXI_TWO, "{0}{1}，"},
                             {home::TTS_VALUABLES, "gems"}});
  SetStrings(texts);
  std::vector<cfg::RoomUpgradeCfg> ups;
  for (const auto& u : *cfg::RoomUpgradeCfg::GetAllList()) ups.push_back(*u);
  for (auto& u : ups) u.produceResType = 1;
  cfg::RoomUpgradeCfg::Load(tools::TableWriter::Write(ups));
  Mgr().process();
  Show();
  Open(2);
  Select(0, true);
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->mMenu, S::RoomInfo);
  // Not "main room": this is the menu of the room chosen.
  EXPECT_EQ(Spoken(), Lines{"r101:enter"});
  // The recorder is made just before the selection, so the missing text must be reported by the
  // wording of the figures and not by an earlier step.
  engine::LogRecorder log;
  Select(1);
  EXPECT_EQ(Spoken(), Lines{"figures，r101，" + N(1) + "，" + N(2) + "，gems，"});
  EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                           "no text " + std::to_string(home::TTS_ROOMTYPE_ZHENGTANG)))
      << "the name with no text is logged by its id";
}

}  // namespace

namespace {

TEST_F(HomePanelTest, TheBonusesAndRecordsAreReadAsFiguresAndTextOrRefusedWhenEmpty) {
  // Bonuses lie one menu deeper than records: bonusEntry is tapped in the bonus grid, and -1
  // leaves that step out. A list with nothing in it is refused in words and the panel stays in the
  // menu it was in, which `state` checks.
  struct Case {
    const char* what;
    std::function<void()> fill;
    int infoEntry;   // 2 bonuses, 3 records
    int bonusEntry;  // in the bonus grid: 0 buddies, 1 extra drops; -1 none
    S state;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"no buddy bonus", [] {}, 2, 0, S::HomeAttribute, "no buddy bonus"},
      {"a buddy bonus of 250 is 2.5",
       [&] {
         // The decoration matches the gain row by id 900 and level 1, whose value 250 is in
         // hundredths of a percent. Property 3 has no text here, so the name in front of "+2.5%"
         // is missing from the expected line.
         Mgr().GetRoomInfo(kDesigned)->mapDecoPos2DecoInfo[1] = DecoInfo{900, 1, 500};
       },
       2, 0, S::HomeAttributeBuddy,
       "buddy bonuses: +" + Utils::GetNumberTTSText("2.5", false) + "%"},
      {"no extra drop", [] {}, 2, 1, S::HomeAttribute, "no drop bonus"},
      {"an extra drop of 1500 and 15000 is 15 and 1.5",
       [&] {
         SDecoAddition add;
         // The two figures have different scales: 1500 is a chance in hundredths of a percent, 15
         // percent, and 15000 is a factor in ten-thousandths, 1.5. Dividing both by the same
         // number would make one of them wrong.
         add.extraDropInfo = {ExtraDropInfo{1, 1500, 15000}};
         Mgr().OnSDecoAddition(add);
       },
       2, 1, S::HomeAttiirbuteAdd,
       "drop bonuses: " + N(15) + "% x" + Utils::GetNumberTTSText("1.5", false)},
      {"no record", [] {}, 3, -1, S::Info, "no records"},
      {"a record's chosen text plays no sound",
       [&] {
         SHomeRecord records;
         HomeOperationRecordInfo r;
         r.time = 0;
         // A record's content is free text, and "#12#" has the form of a sound mark in spoken
         // text. The panel has to replace the signs with their full-width forms so that they are
         // read as text. The time of 0 is told as no date at all, which leaves the first part of
         // the brackets bare.
         r.content = "gift #12# from a friend";
         records.operationInfos = {r};
         Mgr().OnSHomeRecord(records);
       },
       3, -1, S::HomeRecord, "records:[|gift ＃12＃ from a friend]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Additions and records stay in the manager, so it is made anew for each case. Without this
    // the case that expects no extra drop or no record could find what another case added.
    home::HomeMgr::Reset();
    Mgr().process();
    Snapshot(1, false, 0, 100);
    c.fill();
    Show();
    Open(0);
    Open(c.infoEntry);
    if (c.bonusEntry >= 0) {
      ASSERT_EQ(Panel()->mMenu, S::HomeAttribute);
      Open(c.bonusEntry);
    }
    EXPECT_EQ(Panel()->mMenu, c.state);
    EXPECT_EQ(Spoken().back(), c.said);
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

}  // namespace

namespace {

// A design of the room kind in the bag: instance 20 with two places.
void BagDesign(home::HomeMgr& mgr) {
  SRoomDesignInfos bag;
  RoomDesignInfo d;
  d.instanceId = 20;
  d.roomDesignCfgId = 61;
  d.ownerId = 500;
  d.mapDecoPosInfo = {{1, {}}, {2, {}}};
  bag.setRoomDesignInfo = {d};
  mgr.OnSRoomDesignInfos(bag);
}

TEST_F(HomePanelTest, ARoomWithoutADesignIsFittedAndTheAnswerReturnsToIt) {
  BagDesign(Mgr());
  Show();
  Open(2);
  // Bar 1 is room 102, which has no design, so the double tap leads to fitting one instead of to
  // the room's menu.
  Select(1, true);
  DoubleTap();
  ASSERT_EQ(Panel()->mMenu, S::EquipRoom);
  Spoken();
  DoubleTap();
  ASSERT_EQ(Panel()->mMenu, S::EquipRoomDesign);
  EXPECT_EQ(Spoken(), Lines{"designs:d61 with " + N(2) + " places"});
  DoubleTap();
  EXPECT_EQ(Panel()->mMenu, S::EquipRoomDesign2);
  auto sent = testsupport::TakeSent<CEquipRoomDesign>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->roomCfgId, kFirstRoom + 1);
  EXPECT_EQ(sent->roomDesignInsId, 20);
  // The answer carries the whole design, and the manager moves it from the bag into the room. The
  // panel then has no further design to list, so it leaves the list for the room instead of
  // showing an empty one.
  SEquipRoomDesign done;
  done.roomCfgId = kFirstRoom + 1;
  done.roomDesignInfo.instanceId = 20;
  done.roomDesignInfo.roomDesignCfgId = 61;
  done.roomDesignInfo.ownerId = 500;
  done.roomDesignInfo.isEquiped = true;
  Mgr().OnSEquipRoomDesign(done);
  Pump(1);
  EXPECT_EQ(Spoken(), Lines{"fitted"});
  FinishSpeech();
  // The bag holds no design of the kind any more: back to the room, which has one now.
  EXPECT_EQ(Panel()->mMenu, S::RoomInfo);
  EXPECT_EQ(Panel()->mRoomInfo.roomDesignInfo.instanceId, 20);
}

TEST_F(HomePanelTest, ADesignIsChangedOnlyAfterItsPriceIsSaidAndConfirmed) {
  BagDesign(Mgr());
  Show();
  Open(2);
  Select(0, true);
  DoubleTap();
  ASSERT_EQ(Panel()->mMenu, S::RoomInfo);
  Open(4);
  ASSERT_EQ(Panel()->mMenu, S::ChangePlan);
  Spoken();
  DoubleTap();
  EXPECT_EQ(Panel()->mMenu, S::DoubleChangePlan);
  EXPECT_EQ(Spoken(), Lines{"sells for " + N(0) + ", tap twice"});
  // The first double tap just tells the price. Sending here would sell the old design before the
  // player has agreed.
  EXPECT_EQ(testsupport::TakeSent<CChangeRoomDesign>(), nullptr);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->mMenu, S::ChangePlan) << "back to the list as it was";
  // Stepping back dropped the question, so it takes two double taps again: the first says the
  // price, the second sends.
  DoubleTap();
  DoubleTap();
  auto sent = testsupport::TakeSent<CChangeRoomDesign>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->newRoomDesignInsId, 20);
  // The request needs both ids, the new design from the bag and the one now in the room; swapping
  // them would still compile, so both are checked.
  EXPECT_EQ(sent->oldRoomDesignInsId, 7);
  EXPECT_EQ(Panel()->mMenu, S::RoomInfo);
}

}  // namespace

namespace {

// A bag a test can steer: the lists by item type, the refusal and a log of what was used. Item 801
// is held three times, which sets the upper limit of the count; UseItem records and agrees but
// does not lower the number.
struct Bag : hub::IBag {
  std::vector<int> decos, items;
  std::string refusal;
  std::vector<std::pair<int, int>> used;
  std::int64_t GetItemNum(int id) override { return id == 801 ? 3 : 0; }
  std::string UseRefusal(int) override { return refusal; }
  bool UseItem(int id, int num) override {
    used.emplace_back(id, num);
    return true;
  }
  std::string UseText(const item::msg::SUseItem& m) override {
    return "used " + std::to_string(m.itemId) + " x" + std::to_string(m.useNum);
  }
  // Decorations and home items are separate lists, and other types return nothing, so asking for
  // the wrong type shows up as an empty list.
  std::vector<int> GetItemCfgIdList(int type) override {
    return type == cfg::ItemType::HomeDeco   ? decos
           : type == cfg::ItemType::HomeItem ? items
                                             : std::vector<int>{};
  }
};

TEST_F(HomePanelTest, AHomeItemIsUsedInACountFromOneToTheNumberHeld) {
  auto bag = std::make_shared<Bag>();
  // The provider lives in the test, not in the fixture, so the bag is withdrawn when the test
  // returns. The fixture keeps no bag of its own.
  testsupport::FakeProvider<hub::IBag, Bag> bagFake(testsupport::kUse, bag);
  std::vector<cfg::ItemCfg> rows(2);
  rows[0].id = 801;
  rows[0].name = "lamp oil";
  // ifCanUse decides whether an item has a menu at all. Item 802 leaves it unset and is refused in
  // the list itself, without a change of state.
  rows[0].ifCanUse = true;
  rows[1].id = 802;
  rows[1].name = "old nail";
  cfg::ItemCfg::Load(tools::TableWriter::Write(rows));
  texts.insert(texts.end(), {{P::TTS_RESTE_LIST, "items"},
                             {P::TTS_NOT_ZAXIANG, "no items"},
                             {P::TTS_NO_CAOZUO, "nothing to do with it"},
                             {P::TTS_BAG_USE, "use"},
                             {P::TTS_JIA_JIAN_TISHI, "swipe to count:"},
                             {P::TTS_USE_NUM, "use {0}"}});
  SetStrings(texts);
  bag->items = {801, 802};
  Show();
  Open(3);
  Open(2);
  ASSERT_EQ(Panel()->mMenu, S::RestsList);
  Select(1, true);
  Spoken();
  DoubleTap();
  EXPECT_EQ(Spoken(), Lines{"nothing to do with it"});
  EXPECT_EQ(Panel()->mMenu, S::RestsList);

  Select(0, true);
  DoubleTap();
  ASSERT_EQ(Panel()->mMenu, S::CaoZuoMenu);
  EXPECT_EQ(Spoken().back(), "use");
  // While the bag gives a reason against the use, the panel says it and stays in the menu, before
  // any count is asked for. Clearing it lets the same double tap through.
  bag->refusal = "too young";
  DoubleTap();
  EXPECT_EQ(Spoken(), Lines{"too young"});
  EXPECT_EQ(Panel()->mMenu, S::CaoZuoMenu);
  bag->refusal.clear();
  DoubleTap();
  ASSERT_EQ(Panel()->mMenu, S::UseNum);
  EXPECT_EQ(Spoken(), Lines{"swipe to count:use " + N(1)});
  // Three held: the count stays between 1 and 3.
  struct Step {
    D swipe;
    int count;
  };
  // Starting from 1, a swipe left stays at 1, two swipes right reach 3, a third stays at 3 and a
  // swipe left gives 2. At both ends the count is said again, so a swipe is never met with
  // silence.
  for (const Step& st : {Step{D::Left, 1}, Step{D::Right, 2}, Step{D::Right, 3}, Step{D::Right, 3},
                         Step{D::Left, 2}}) {
    Swipe(st.swipe);
    EXPECT_EQ(Spoken(), Lines{"use " + N(st.count)});
  }
  DoubleTap();
  EXPECT_EQ(bag->used, (std::vector<std::pair<int, int>>{{801, 2}}));
  EXPECT_EQ(Panel()->mMenu, S::Useing);

  // The answer is told, then the items are listed again; a new use counts from 1 again.
  item::msg::SUseItem answer;
  answer.itemId = 801;
  answer.useNum = 2;
  // The use is answered by a static event and not by a return value, so UseItem returning true
  // just brings the panel to its waiting state; the list comes back after this event has been
  // spoken.
  ItemEvent::OnUseItem.Raise(answer);
  Pump(1);
  EXPECT_EQ(Spoken(), Lines{"used 801 x2"});
  FinishSpeech();
  EXPECT_EQ(Panel()->mMenu, S::RestsList);
  // The first double tap opens the item's menu and the second the count. It must read 1 and not
  // the 2 left from the use before.
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Panel()->mUseNum, 1);

  // The last item used: the bag says it holds none and the bag's menu returns.
  bag->items.clear();
  // The panel stands in the count menu here, not in the waiting state, and still acts on the
  // answer. Two speeches follow one another, the answer and then the notice that no items are
  // left, so FinishSpeech() is needed twice before the bag's menu is back.
  ItemEvent::OnUseItem.Raise(answer);
  Pump(1);
  FinishSpeech();
  EXPECT_EQ(Spoken().back(), "no items");
  FinishSpeech();
  EXPECT_EQ(Panel()->mMenu, S::HomeBag);
  // This table is not cleared by TearDown, so the test that loads it has to do it.
  cfg::ItemCfg::Reset();
}

TEST_F(HomePanelTest, BackFromAHomeItemsCountTheListOrTheBagReturns) {
  auto bag = std::make_shared<Bag>();
  testsupport::FakeProvider<hub::IBag, Bag> bagFake(testsupport::kUse, bag);
  cfg::ItemCfg row;
  row.id = 801;
  row.ifCanUse = true;
  cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector{row}));
  for (const bool emptied : {false, true}) {
    SCOPED_TRACE(emptied);
    bag->items = {801};
    Show();
    Open(3);
    Open(2);
    DoubleTap();
    DoubleTap();
    ASSERT_EQ(Panel()->mMenu, S::UseNum);
    // The item disappears while the count is open. Stepping back must ask the bag again rather
    // than return to the list it showed before, because that list would now be empty.
    if (emptied) bag->items.clear();
    Swipe(D::Up);
    EXPECT_EQ(Panel()->mMenu, emptied ? S::HomeBag : S::RestsList);
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
  cfg::ItemCfg::Reset();
}

// A named array and not a literal, because a template argument must refer to an object with static
// storage and a string literal is not allowed there.
constexpr char kFormula[] = "FormulaPanel";
using FormulaStandIn = uitest::NamedPanel<kFormula>;

TEST_F(HomePanelTest, TheHomeBagListsItsThingsOrSaysItHasNone) {
  auto bag = std::make_shared<Bag>();
  testsupport::FakeProvider<hub::IBag, Bag> bagFake(testsupport::kUse, bag);
  cfg::ItemCfg item;
  item.id = 801;
  item.name = "lamp oil";
  item.desc = ", burns long";
  cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector{item}));
  SetStrings({{P::TTS_HOME_BAG, "bag"},
              {P::TTS_PLAN_LIST, "designs"},
              {P::TTS_RESTE_LIST, "items"},
              {P::TTS_NOT_SHEJITU, "no designs"},
              {P::TTS_NOT_JIAJU, "no decorations"},
              {P::TTS_NOT_ZAXIANG, "no items"},
              {P::TTS_ROOMDESIGN_DESCRIBE, " with {0} places"},
              {P::TTS_ZAXIANG_NUM, ", {0} held"}});
  struct Case {
    const char* what;
    int entry;
    std::function<void()> fill;
    S state;
    std::string said;
  };
  // The order of the cases counts: the manager and the bag are kept from one to the next, so the
  // case with no design must come before the one that adds it, and the case with no item before
  // the one that fills the list.
  const std::vector<Case> cases = {
      {"no design", 0, [] {}, S::HomeBag, "no designs"},
      {"a design", 0, [&] { BagDesign(Mgr()); }, S::PlanList,
       "designs:d61 with " + N(2) + " places"},
      {"no decoration", 1, [] {}, S::HomeBag, "no decorations"},
      {"no item", 2, [] {}, S::HomeBag, "no items"},
      {"an item and its count", 2, [&] { bag->items = {801}; }, S::RestsList,
       "items:lamp oil, burns long, " + N(3) + " held"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.fill();
    Show();
    Open(3);
    ASSERT_EQ(Panel()->mMenu, S::HomeBag);
    Open(c.entry);
    EXPECT_EQ(Panel()->mMenu, c.state);
    EXPECT_EQ(Spoken().back(), c.said);
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
  cfg::ItemCfg::Reset();
}

TEST_F(HomePanelTest, TheDecorationsExchangeOpensTheRecipesAndBackFromThemTheBagIsOpen) {
  const ui::ViewType formula = ui::FindViewType(kFormula);
  struct PutBack {
    ui::ViewType type;
    ~PutBack() {
      if (type) ui::detail::UseViewClass(type);
    }
  } putBack{formula};
  ui::ViewRegistry views;
  views.AddView<FormulaStandIn>();
  ui::detail::UseViewClass(ui::ViewTypeOf<FormulaStandIn>());
  WriteLayout(kFormula, uitest::PanelLayout(kFormula, {}));
  Show();
  Open(3);
  Open(3);
  Pump();
  ASSERT_TRUE(ViewManager::GetInstance().IsShow<FormulaStandIn>());
  ViewManager::GetInstance().HideView<FormulaStandIn>();
  Pump();
  // Closing the child brings the home panel back in the bag's menu. The index is 0 again although
  // entry 3 opened the child, and the menu is read from its heading.
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->mMenu, S::HomeBag);
  EXPECT_EQ(Panel()->mHomeBags.index, 0);
  EXPECT_EQ(Spoken().back(), "bag:designs");
}

}  // namespace

namespace {

// The player's buddies 31 to 42 (config ids), each of level 2 and a power of 7.4.
struct Buddies : hub::IBuddies {
  std::vector<int> owned;
  std::optional<BuddyInfo> GetBuddyInfo(int id) override {
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) return std::nullopt;
    return BuddyInfo{id, 1, 2, 0};
  }
  std::vector<int> GetBuddiesCfgIdList() override { return owned; }
  double GetBuddyCombat(int, int, int, int) override { return 7.4; }
};

// Robbing, stealing and defending on top of the home: a rival's room 201 (a kind of its own whose
// level-2 store of 10000 loses a tenth to one robbery and keeps a fifth), buddies with names,
// and the texts of these states.
class HomeRobPanelTest : public HomePanelTest {
 protected:
  // The base SetUp comes first, because this one reads back the tables loaded there and adds rows
  // to them. Loading just the new rows would drop the 23 home rooms and their upgrades.
  void SetUp() override {
    HomePanelTest::SetUp();
    buddies.emplace(testsupport::kUse, buddyFake);
    std::vector<cfg::BuddyCfg> rows;
    for (int id = 31; id <= 42; ++id) {
      cfg::BuddyCfg b;
      b.id = id;
      b.name = "b" + std::to_string(id);
      rows.push_back(b);
    }
    cfg::BuddyCfg::Load(tools::TableWriter::Write(rows));
    std::vector<cfg::RoomCfg> rooms;
    for (const auto& r : *cfg::RoomCfg::GetAllList()) rooms.push_back(*r);
    // Two rooms of kind 5, away from the home's own ids, so that rows for a rival's room never
    // match a room of the player.
    for (const int id : {201, 202}) {
      cfg::RoomCfg r;
      r.id = id;
      r.name = "r" + std::to_string(id);
      r.roomType = 5;
      rooms.push_back(r);
    }
    cfg::RoomCfg::Load(tools::TableWriter::Write(rooms));
    std::vector<cfg::RoomUpgradeCfg> ups;
    for (const auto& u : *cfg::RoomUpgradeCfg::GetAllList()) ups.push_back(*u);
    cfg::RoomUpgradeCfg up;
    up.id = 50;
    up.roomType = 5;
    up.level = 2;
    // Both ratios count in ten-thousandths of the store. With 10000 in the store, 2000 keeps 10000
    // x 2000 / 10000 = 2000 from robbers, and 1000 lets one robbery take 1000, which is just the
    // size of the home store.
    up.storeAmount = 10000;
    up.storeProtectAmount = 2000;
    up.robbedCurRatioEachTime = 1000;
    ups.push_back(up);
    cfg::RoomUpgradeCfg::Load(tools::TableWriter::Write(ups));
    Mgr().process();
    cfg::HomeRobCostResNumber cost;
    // Level 3 is the totalRoomLevel that Rival() gives, so a rival's line says a cost of 20.
    cost.level = 3;
    cost.listRobCostResAmount = {{0, 20}};
    cfg::HomeRobCostResNumber::Load(tools::TableWriter::Write(std::vector{cost}));
    texts.insert(texts.end(), {{P::TTS_SELECT_RIVAL, "rivals"},
                               {P::TTS_UPDATE_PLAYER, "others"},
                               {P::TTS_CHANGE_PLAYER, "give up"},
                               {P::TTS_YOUXIAO_LEVEL, " rooms {0}"},
                               {P::TTS_CAN_ROB_RES_NUM, ", has "},
                               {P::TTS_PALYER_MENU_2, ", costs "},
                               {P::TTS_PALYER_MENU, " main {0}, has "},
                               {P::TTS_PALYER_MENU_3, ", {0} robs left"},
                               {P::TTS_CONFIRM, "choose"},
                               {P::TTS_RETURN, "back"},
                               {P::TTS_PAIQIAN, "send"},
                               {P::TTS_JINRU, "go in"},
                               {P::TTS_NO_WANJJIA, "nobody to rob"},
                               {P::TTS_NO_RES, "cannot choose"},
                               {P::TTS_ROB_ROOM_LIST, " level {1}, {3} held, {4} kept"},
                               {P::TTS_TARGET_NO_SHEJITU, "no design there"},
                               {P::TTS_BUDDY_LIST, "buddies"},
                               {P::TTS_ROB_BUDDY_MENU, " level {1}, power {2}"},
                               {P::TTS_BAOCANG_TISHI, "store full, tap twice"},
                               {P::TTS_NO_ROB_TIME, "no robs left"},
                               {P::TTS_TERGET_NO_RES, "nothing to take"},
                               {P::TTS_ROB_SUCCEED, "took {1}"},
                               {P::TTS_NO_ROOM_CAN_ROB, "no rooms to rob"},
                               {P::TTS_CAN_STEAL_LIST, "neighbours"},
                               {P::TTS_CHENGSHOU_LIST, "{0} {3} times"},
                               {P::TTS_NO_RES_STEAL, "nothing to steal"},
                               {P::TTS_GARRISON, "defend"},
                               {P::TTS_HAVE_BUDDY, "defender"},
                               {P::TTS_NOT_HAVE_BUDDY, "no defender"},
                               {P::TTS_REPLACE_LIST, "replace"},
                               {P::TTS_CAOZUO_MENU, "choose:"},
                               {P::TTS_BUDDY_INFO, " {0} level {2} power {3}"},
                               {P::TTS_ROB_ROOM_MENU, " level {1}"},
                               {P::TTS_NO_BUDDY, "no free buddy"},
                               {P::TTS_ZHUSHOU, "post"},
                               {P::TTS_NO_DESIGN, "no design to defend"},
                               {P::TTS_SET_BUDDY_SUCCEED, "posted"},
                               {P::TTS_BATTLE_REPORT, "reports"},
                               {P::TTS_NO_BATTLE, "no reports"},
                               {P::TTS_SELF_ROB_SUCCEED, "[{0}] robbed {1} of {3}"},
                               {P::TTS_SELF_ROB_DEFEAT, "[{0}] lost to {1}"},
                               {P::TTS_OTHER_ROB_SUCCEED, "{1} with {2} robbed {0} of {4}"},
                               {P::TTS_OTHER_ROB_DEFEAT, "{0} with {1} failed at {2}"},
                               {P::TTS_SELF_STEAL_SUCCEED, "[{0}] stole {3} from {1}"},
                               {P::TTS_OTHER_STEAL_DEFEAT, "{0} failed at {1}"},
                               {P::TTS_OTHER_STEAL_SUCCEED, "{1} stole {3} from {0}"},
                               {P::TTS_XIANJIN, ", trapped"},
                               {P::TTS_RECORD_STEAL_RES, "thefts"},
                               {P::TTS_NO_HAVE_RECORD, "no thefts"},
                               {P::TTS_NEIGHBOR, "neighbours"}});
    SetStrings(texts);
  }
  // Clears what this fixture added, then hands over to the base, which resets the tables both
  // share.
  void TearDown() override {
    cfg::BuddyCfg::Reset();
    cfg::HomeRobCostResNumber::Reset();
    buddies.reset();
    HomePanelTest::TearDown();
  }
  // The level of 3 has to match the cost row in SetUp; with another level the cost would not be
  // found there.
  static CanRobPlayerInfo Rival(std::int64_t id) {
    CanRobPlayerInfo p;
    p.roleId = id;
    p.name = "p" + std::to_string(id);
    p.totalRoomLevel = 3;
    p.resType2Number = {{0, 40}};
    return p;
  }
  void Rivals(int n) {
    SGetCanRobPlayers m;
    for (int i = 1; i <= n; ++i) m.canRobPlayers.push_back(Rival(600 + i));
    Mgr().OnSGetCanRobPlayers(m);
    Pump(1);
  }
  // The target 601 with its rooms 201 (designed, level 2) and 202 (no design).
  void Target(int robsLeft) {
    SGetRobTargetRoomInfo m;
    m.roleId = 601;
    m.name = "p601";
    m.leftRobTimes = robsLeft;
    m.mainRoomLevel = 4;
    m.resType2Number = {{0, 40}};
    m.roomInfos = {RobTargetRoomInfo{201, 2, 1, 0, 900}, RobTargetRoomInfo{202, 1, -1, 0, 0}};
    Mgr().OnSGetRobTargetRoomInfo(m);
    Pump(1);
  }
  // From the main menu to the robbing menu's entry, tapped twice.
  void Rob(int entry) {
    Show();
    Open(4);
    ASSERT_EQ(Panel()->mMenu, S::GrabRes);
    OnlineMgr::Reset();
    Open(entry);
  }
  // The rob of room 201 with buddy 31, confirmed.
  void SendBuddy() {
    Rob(0);
    ASSERT_EQ(Panel()->mMenu, S::YetHaveRival);
    Open(0);
    ASSERT_EQ(Panel()->mMenu, S::RivalRoomList);
    Select(0, true);
    DoubleTap();
    ASSERT_EQ(Panel()->mMenu, S::RobBuddyList);
    Select(0, true);
    DoubleTap();
    ASSERT_EQ(Panel()->mMenu, S::RobBuddyType);
    Spoken();
    OnlineMgr::Reset();
    DoubleTap();
  }
  // The frame after the hide lets the panel go, so the next Show() starts from a fresh menu and
  // not from the state of the case before.
  void Close() {
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }

  std::shared_ptr<Buddies> buddyFake = std::make_shared<Buddies>();
  std::optional<testsupport::FakeProvider<hub::IBuddies, Buddies>> buddies;
};

TEST_F(HomeRobPanelTest, AtMostThreeRivalsAreOfferedThenAFreshChoice) {
  struct Case {
    int rivals;
    std::vector<std::string> labels;
  };
  // Two rivals are all shown, five are cut to the first three, and the entry for a new search
  // always follows the last rival. With none there is no menu at all: the notice is said and the
  // robbing menu returns.
  for (const Case& c : {Case{2, {"p601", "p602", "others"}},
                        Case{5, {"p601", "p602", "p603", "others"}}, Case{0, {}}}) {
    SCOPED_TRACE(c.rivals);
    Rob(0);
    EXPECT_EQ(Panel()->mMenu, S::GetCanRobIng);
    EXPECT_NE(testsupport::TakeSent<CGetCanRobPlayers>(), nullptr);
    EXPECT_EQ(Spoken(), Lines{}) << "a wait is silent";
    Rivals(c.rivals);
    if (c.rivals == 0) {
      EXPECT_EQ(Spoken(), Lines{"nobody to rob"});
      FinishSpeech();
      EXPECT_EQ(Panel()->mMenu, S::GrabRes);
      Close();
      continue;
    }
    EXPECT_EQ(Panel()->mMenu, S::RobRival);
    EXPECT_EQ(Panel()->mSelectRivalMenuTXT, c.labels);
    // A rival says its rooms' level, its store and the cost of robbing it; the refresh its name.
    EXPECT_EQ(Spoken(), Lines{"rivals:p601 rooms " + N(3) + ", has " + N(40) + ", costs " + N(20)});
    // The entry for a new search is the last one, at 2 or 3 depending on the rivals shown, so its
    // index is taken from the labels.
    Select(static_cast<int>(c.labels.size()) - 1);
    EXPECT_EQ(Spoken(), Lines{"others"});
    DoubleTap();
    EXPECT_EQ(Panel()->mMenu, S::GetCanRobIng);
    EXPECT_NE(testsupport::TakeSent<CGetCanRobPlayers>(), nullptr);
    Close();
  }
}

TEST_F(HomeRobPanelTest, AChosenRivalsRoomsAreAskedForAndListedWithWhatTheyKeep) {
  buddyFake->owned = {31};
  Rob(0);
  Rivals(2);
  Select(1);
  DoubleTap();
  ASSERT_EQ(Panel()->mMenu, S::RobType);
  EXPECT_EQ(Spoken().back(), "choose");
  DoubleTap();
  auto chosen = testsupport::TakeSent<CSetRobTarget>();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->targetRoleId, 602);
  EXPECT_EQ(Panel()->mMenu, S::SetRobIng);

  // A refusal is said, then the confirmation is offered again.
  SSetRobTarget no;
  no.result = SSetRobTarget::ResNotEnough;
  Mgr().OnSSetRobTarget(no);
  Pump(1);
  EXPECT_EQ(Spoken(), Lines{"cannot choose"});
  FinishSpeech();
  EXPECT_EQ(Panel()->mMenu, S::RobType);
  Spoken();

  DoubleTap();
  // A default answer is a success. The panel says nothing and stays in the same waiting state
  // while it asks for the rival's rooms; the list appears when those arrive.
  Mgr().OnSSetRobTarget(SSetRobTarget{});
  Pump(1);
  EXPECT_NE(testsupport::TakeSent<CGetRobTargetRoomInfo>(), nullptr);
  EXPECT_EQ(Panel()->mMenu, S::SetRobIng);
  Target(3);
  EXPECT_EQ(Panel()->mMenu, S::RivalRoomList);
  // 10000 x 2000 / 10000 of the level-2 store is kept from robbers.
  EXPECT_EQ(Spoken(),
            Lines{"rooms:r201 level " + N(2) + ", " + N(900) + " held, " + N(2000) + " kept"});
  // A room without design cannot be robbed.
  Select(1, true);
  Spoken();
  // The room is refused in the list, before a buddy is chosen, so the state does not change and
  // another room can be picked at once.
  DoubleTap();
  EXPECT_EQ(Spoken(), Lines{"no design there"});
  EXPECT_EQ(Panel()->mMenu, S::RivalRoomList);
  Select(0, true);
  DoubleTap();
  EXPECT_EQ(Panel()->mMenu, S::RobBuddyList);
  EXPECT_EQ(Spoken().back(),
            "buddies:b31 level " + N(2) + ", power " + Utils::GetNumberTTSText("7.4", false));
}

TEST_F(HomeRobPanelTest, ABigStoresSharesAreReckonedWhole) {
  buddyFake->owned = {31};
  // 500,000 x 5,000 passes 32 bits: what is kept is 250,000, and what one robbery takes fills
  // the home store of 1000 over.
  std::vector<cfg::RoomUpgradeCfg> ups;
  // Just row 50 is changed; the rest are copied as they are. 500,000 x 5,000 = 2,500,000,000 is
  // more than the 2,147,483,647 a signed 32-bit number holds, so the product has to be formed in a
  // wider type before it is divided by 10,000.
  for (const auto& u : *cfg::RoomUpgradeCfg::GetAllList()) {
    ups.push_back(*u);
    if (u->id != 50) continue;
    ups.back().storeAmount = 500000;
    ups.back().storeProtectAmount = 5000;
    ups.back().robbedCurRatioEachTime = 5000;
  }
  cfg::RoomUpgradeCfg::Load(tools::TableWriter::Write(ups));
  // The home store is empty here, so the warning can come only from the size of the robbery:
  // 250,000 against room for 1000.
  Snapshot(1, false, 0, 0);
  Target(2);
  Rob(0);
  Spoken();
  Open(0);
  ASSERT_EQ(Panel()->mMenu, S::RivalRoomList);
  EXPECT_EQ(Spoken(),
            Lines{"rooms:r201 level " + N(2) + ", " + N(900) + " held, " + N(250000) + " kept"});
  Close();
  SendBuddy();
  EXPECT_EQ(Spoken(), Lines{"store full, tap twice"});
  EXPECT_EQ(Panel()->mMenu, S::BaoCang);
}

TEST_F(HomeRobPanelTest, AFullStoreIsWarnedOfBeforeTheRobsLeftAreCounted) {
  buddyFake->owned = {31};
  struct Case {
    const char* what;
    std::int64_t wood;  // in the home store of 1000; one robbery brings 1000
    int robsLeft;
    Lines said;
    S state;
    bool sent;
  };
  // One robbery brings 1000 into a store of 1000. With 0 wood it fits exactly and no warning is
  // due; with 1 wood it would overflow. When both reasons apply, the full store is told first and
  // the robs left are looked at after the player goes on.
  const std::vector<Case> cases = {
      {"room, robs left", 0, 2, {}, S::RobIng, true},
      {"room, none left", 0, 0, {"no robs left"}, S::RobBuddyType, false},
      {"full, robs left", 1, 2, {"store full, tap twice"}, S::BaoCang, false},
      {"full, none left", 1, 0, {"store full, tap twice"}, S::BaoCang, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Snapshot(1, false, 0, c.wood);
    Target(c.robsLeft);
    SendBuddy();
    EXPECT_EQ(Spoken(), c.said);
    EXPECT_EQ(Panel()->mMenu, c.state);
    auto rob = testsupport::TakeSent<CRobTarget>();
    EXPECT_EQ(rob != nullptr, c.sent);
    if (c.state == S::BaoCang) {
      // Going on past the warning counts the robs left.
      DoubleTap();
      EXPECT_EQ(Spoken(), c.robsLeft > 0 ? Lines{} : Lines{"no robs left"});
      EXPECT_EQ(Panel()->mMenu, c.robsLeft > 0 ? S::RobIng : S::BaoCang);
      // Taken a second time, because the first look was made before the warning was confirmed.
      // With no robs left the second double tap must send nothing either and the warning stays
      // open.
      rob = testsupport::TakeSent<CRobTarget>();
      EXPECT_EQ(rob != nullptr, c.robsLeft > 0);
    }
    if (rob) {
      EXPECT_EQ(rob->targetRoomCfgId, 201);
      EXPECT_EQ(rob->buddyCfgId, 31);
    }
    Close();
  }
}

TEST_F(HomeRobPanelTest, TheRobsAnswerIsSpokenAndLeadsOnOrABattleFollowsSilently) {
  buddyFake->owned = {31};
  struct Case {
    const char* what;
    int result;
    Lines said;
    S after;
  };
  const std::vector<Case> cases = {
      {"nothing to take", SRobTarget::ResLess, {"nothing to take"}, S::RobBuddyType},
      {"taken at once", SRobTarget::SuccessAndGetRes, {"took " + N(90)}, S::GrabRes},
      {"a battle", SRobTarget::Success, {}, S::RobIng},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty store keeps the warning out of the way, so SendBuddy() ends in the waiting state in
    // each case.
    Snapshot(1, false, 0, 0);
    Target(2);
    SendBuddy();
    ASSERT_EQ(Panel()->mMenu, S::RobIng);
    SRobTarget answer;
    answer.result = c.result;
    // The amount is set for all three results, so the test also shows that it is told for the one
    // result that brings resources and left out for the others.
    answer.resNumber = 90;
    Mgr().OnSRobTarget(answer);
    Pump(1);
    EXPECT_EQ(Spoken(), c.said);
    FinishSpeech();
    EXPECT_EQ(Panel()->mMenu, c.after);
    // The wait of a robbery that became a battle does not end in a menu.
    Clock().AdvanceFrame(P::kWaitSeconds + 1);
    Pump(2);
    EXPECT_EQ(Panel()->mMenu, c.after);
    Close();
  }
}

TEST_F(HomeRobPanelTest, GivingTheRivalUpAsksForNewRivalsAtOnce) {
  Target(2);
  Rob(0);
  ASSERT_EQ(Panel()->mMenu, S::YetHaveRival);
  EXPECT_EQ(Spoken(),
            Lines{"rivals:p601 main " + N(4) + ", has " + N(40) + ", " + N(2) + " robs left"});
  Open(1);
  EXPECT_NE(testsupport::TakeSent<CGiveUpRobTarget>(), nullptr);
  EXPECT_EQ(Panel()->mMenu, S::WaiveRob);
  // No menu comes between: the answer to giving up starts the search for new rivals by itself,
  // without words and without another tap.
  Mgr().OnSGiveUpRobTarget(SGiveUpRobTarget{});
  Pump(1);
  EXPECT_EQ(Spoken(), Lines{});
  EXPECT_EQ(Panel()->mMenu, S::GetCanRobIng);
  EXPECT_NE(testsupport::TakeSent<CGetCanRobPlayers>(), nullptr);
}

// Twelve neighbours: the twelfth is bar 1 of page 1.
SGetCanStealPlayers Neighbours(int n) {
  SGetCanStealPlayers m;
  for (int i = 1; i <= n; ++i) {
    CanStealPlayerInfo p;
    // Role ids start at 701, so the twelfth neighbour is 712 and the request can be checked
    // against the name that was said.
    p.roleId = 700 + i;
    p.name = "n" + std::to_string(i);
    p.roomCfgId = 201;
    p.canStealNumber = 2;
    m.canstealPlayers.push_back(p);
  }
  return m;
}

TEST_F(HomeRobPanelTest, AStealEntryNamesTheNeighbourUnderTheFingerAndARefusalListsThemAgain) {
  // `closed` marks the one result that ends the panel, since the player then enters the
  // neighbour's room. The three refusals are spoken and lead back to the list.
  struct Case {
    const char* what;
    int result;
    Lines said;
    bool closed;
  };
  const std::vector<Case> cases = {
      {"in a team", SEnterRoomForSteal::InTeam, {"in a team"}, false},
      {"not on a normal map", SEnterRoomForSteal::NotInNormalMap, {"not here"}, false},
      {"in battle", SEnterRoomForSteal::InBattle, {"in battle"}, false},
      {"entered", SEnterRoomForSteal::Success, {"closed all"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show();
    Open(5);
    Open(0);
    ASSERT_EQ(Panel()->mMenu, S::GetNeighborIng);
    EXPECT_NE(testsupport::TakeSent<CGetCanStealPlayers>(), nullptr);
    Mgr().OnSGetCanStealPlayers(Neighbours(12));
    Pump(1);
    ASSERT_EQ(Panel()->mMenu, S::Neighbor);
    ui::TouchList::OnSwipeLeft2Fingers.Raise();
    Pump(1);
    // Bar 1 on page 1 is index 10 + 1 = 11, the twelfth neighbour. Counting the bar alone would
    // name n2 and send 702.
    Select(1, true);
    EXPECT_EQ(Spoken().back(), "page " + N(2) + "n12 " + N(2) + " times");
    DoubleTap();
    ASSERT_EQ(Panel()->mMenu, S::NeighborType);
    DoubleTap();
    auto entry = testsupport::TakeSent<CEnterRoomForSteal>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->homeRoleId, 712);
    EXPECT_EQ(entry->roomCfgId, 201);
    Spoken();
    SEnterRoomForSteal answer;
    answer.result = c.result;
    Mgr().OnSEnterRoomForSteal(answer);
    Pump(1);
    EXPECT_EQ(Spoken(), c.said);
    FinishSpeech();
    EXPECT_EQ(Shown(), !c.closed);
    if (!c.closed) {
      EXPECT_EQ(Panel()->mMenu, S::Neighbor);
      // The list is shown anew after a refusal and so begins at its first page, not at the page
      // the neighbour was on.
      EXPECT_EQ(Panel()->mPage, 0);
    }
    Close();
  }
}

TEST_F(HomeRobPanelTest, NoNeighbourToStealFromIsSaidAndTheStealMenuReturns) {
  Show();
  Open(5);
  Open(0);
  Mgr().OnSGetCanStealPlayers(Neighbours(0));
  Pump(1);
  EXPECT_EQ(Spoken(), Lines{"nothing to steal"});
  FinishSpeech();
  EXPECT_EQ(Panel()->mMenu, S::StealRes);
}

TEST_F(HomeRobPanelTest, ADefenderIsPostedFromTheFreeBuddiesOfTheRoomUnderTheFinger) {
  Show();
  Open(4);
  Open(1);
  ASSERT_EQ(Panel()->mMenu, S::Garrison);
  // Bar 3 of page 1 is the fourteenth room; the index counts the earlier page.
  ui::TouchList::OnSwipeLeft2Fingers.Raise();
  Pump(1);
  EXPECT_EQ(Panel()->mGarrisonIndex, 10);
  Select(3, true);
  EXPECT_EQ(Panel()->mGarrisonIndex, 13);
  DoubleTap();
  ASSERT_EQ(Panel()->mMenu, S::GarrisonType);
  EXPECT_EQ(Panel()->mRoomInfo.roomCfgId, kFirstRoom + 13);
  EXPECT_EQ(Spoken().back(), "choose:no defender");
  // No buddy is free.
  Open(1);
  EXPECT_EQ(Spoken(), Lines{"no free buddy"});
  // The room of a buddy defending is told with that buddy; the buddy is not offered again.
  buddyFake->owned = {31, 32};
  Swipe(D::Up);
  Select(0, true);
  DoubleTap();
  // The defender is set in the manager's record while the room's menu is open. The menu keeps the
  // room it was opened with, so the test goes back to the list and in again before it expects the
  // new words.
  Mgr().GetRoomInfo(kDesigned)->homeBuddyInfo.buddyCfgId = 32;
  Swipe(D::Up);
  Select(0, true);
  DoubleTap();
  ASSERT_EQ(Panel()->mMenu, S::GarrisonType);
  EXPECT_EQ(Spoken().back(), "choose:defender b32 level " + N(2) + " power " + N(7));
  Open(1);
  ASSERT_EQ(Panel()->mMenu, S::BuddyList);
  // Buddy 32 is defending already and must be left out, which leaves 31. Offering both would let
  // one buddy be posted in two rooms.
  EXPECT_EQ(Panel()->mBuddyList, std::vector<int>{31});
  DoubleTap();
  ASSERT_EQ(Panel()->mMenu, S::BuddyType);
  OnlineMgr::Reset();
  DoubleTap();
  auto post = testsupport::TakeSent<CSetDefendBuddy>();
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->buddyCfgId, 31);
  EXPECT_EQ(post->roomCfgId, kDesigned);
  // The owner is the fake role's id, 500; the panel has to add it, as the buddy's config id does
  // not say whose buddy it is.
  EXPECT_EQ(post->buddyOwnerId, 500);
  Spoken();
  SSetDefendBuddy done;
  done.roomCfgId = kDesigned;
  Mgr().OnSSetDefendBuddy(done);
  Pump(1);
  // Just the first line is compared, because further words may follow the notice.
  EXPECT_EQ(Spoken().front(), "posted");
  FinishSpeech();
  EXPECT_EQ(Panel()->mMenu, S::GarrisonType);
  EXPECT_EQ(Panel()->mRoomInfo.roomCfgId, kDesigned);
}

TEST_F(HomeRobPanelTest, ARoomWithoutDesignTakesNoDefender) {
  buddyFake->owned = {31};
  Show();
  Open(4);
  Open(1);
  Select(1, true);
  DoubleTap();
  // The missing design does not block the way to the buddy list; the refusal comes at the last
  // confirmation, and nothing may be sent for it.
  Open(1);
  DoubleTap();
  ASSERT_EQ(Panel()->mMenu, S::BuddyType);
  Spoken();
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_EQ(Spoken(), Lines{"no design to defend"});
  EXPECT_TRUE(testsupport::NothingSent());
}

// A record of room 201 from role 1 (with buddy 31 when robbing) against role 2.
template <class Record>
Record Between(std::int64_t time, std::int64_t id1, const char* name1, std::int64_t id2,
               const char* name2) {
  Record r;
  r.time = static_cast<std::int32_t>(time);
  r.roomCfgId = 201;
  r.roleId1 = id1;
  r.roleId1Name = name1;
  r.roleId2 = id2;
  r.roleId2Name = name2;
  return r;
}
HomeRobRecordInfo RobRecord(std::int64_t time, std::int64_t id1, const char* name1,
                            std::int64_t id2, const char* name2) {
  HomeRobRecordInfo r = Between<HomeRobRecordInfo>(time, id1, name1, id2, name2);
  r.attackbuddyCfgId = 31;
  return r;
}
HomeStealRecordInfo StealRecord(std::int64_t time, std::int64_t id1, const char* name1,
                                std::int64_t id2, const char* name2) {
  return Between<HomeStealRecordInfo>(time, id1, name1, id2, name2);
}

TEST_F(HomeRobPanelTest, RecordsNameTheirSidesAndOnlyThePlayersOwnAreDated) {
  const std::int64_t day = 1767139200;  // a day's start
  // Made by the same function that words dates, so the expected text holds in whatever time zone
  // the tests run.
  const std::string date = Utils::GetOneTime(day, true, false);
  struct Case {
    const char* what;
    std::function<void()> add;
    int grabEntry;  // robbing menu entry, or -1 for the stealing menu's records
    std::string said;
  };
  // The side is decided by role 1: when it is 500, the player acted and the line carries the date;
  // otherwise the other's name opens the line and no date is said. The trap is told for a theft
  // that failed, while in the last case the theft succeeded and the trap is left out although
  // isTraped is set.
  const std::vector<Case> cases = {
      {"the player robbed",
       [&] {
         HomeRobRecordInfo r = RobRecord(day, 500, "me", 601, "p601");
         r.isWin = true;
         r.getNumber = 90;
         SAddRobRecord add;
         add.robRecord = r;
         Mgr().OnSAddRobRecord(add);
       },
       3, "reports:[" + date + "] robbed p601 of " + N(90)},
      {"the player was robbed",
       [&] {
         HomeRobRecordInfo r = RobRecord(day, 601, "p601", 500, "me");
         SAddRobRecord add;
         add.robRecord = r;
         Mgr().OnSAddRobRecord(add);
       },
       3, "reports:p601 with b31 failed at r201"},
      {"a thief was trapped",
       [&] {
         HomeStealRecordInfo r = StealRecord(day, 701, "n1", 500, "me");
         r.isTraped = true;
         SAddStealRecord add;
         add.stealRecord = r;
         Mgr().OnSAddStealRecord(add);
       },
       -1, "thefts:n1 failed at r201, trapped"},
      {"the player stole, trapped too",
       [&] {
         HomeStealRecordInfo r = StealRecord(day, 500, "me", 701, "n1");
         r.isTraped = true;
         r.isSucceed = true;
         r.getNumber = 5;
         SAddStealRecord add;
         add.stealRecord = r;
         Mgr().OnSAddStealRecord(add);
       },
       -1, "thefts:[" + date + "] stole " + N(5) + " from n1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    home::HomeMgr::Reset();
    Mgr().process();
    Snapshot(1, false, 0, 100);
    Show();
    Open(c.grabEntry >= 0 ? 4 : 5);
    Open(c.grabEntry >= 0 ? c.grabEntry : 2);
    // The first tap finds nothing, is answered in words and leaves the menu on the same entry.
    // That is why the plain DoubleTap() after the record is added opens the list without a new
    // selection.
    EXPECT_EQ(Spoken().back(), c.grabEntry >= 0 ? "no reports" : "no thefts") << "none yet";
    c.add();
    DoubleTap();
    EXPECT_EQ(Panel()->mMenu, c.grabEntry >= 0 ? S::BattleReport : S::HomeStealRecord);
    EXPECT_EQ(Spoken().back(), c.said);
    Close();
  }
}

}  // namespace

}  // namespace home_panel_test
