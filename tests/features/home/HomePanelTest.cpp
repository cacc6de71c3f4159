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
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomePanel.h"
#include "features/home/HomeTestEnv.h"
#include "features/home/HomegameModule.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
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

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = home::HomePanel;
using S = home::HomePanel::Menu;
using namespace home::msg;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
constexpr int kMap = 1;
constexpr int kFirstRoom = 101, kRooms = 23;
constexpr int kDesigned = 101;

std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

struct Role : hub::IRole {
  int gold = 100;
  int Gold() override { return gold; }
  int MapCfgId() override { return kMap; }
  std::int64_t RoleId() override { return 500; }
  void EnableRoleController(bool) override {}
};
struct Team : hub::ITeam {
  int state = NoTeam;
  int GetTeamState() override { return state; }
};

class HomePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    home::RegisterHomegameViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "HomePanel.json", dir / "package",
                                           &className, &error))
        << error;
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    cfg::Consts::TOUCH_MIN_TIME = 500;
    SetStrings({{P::TTS_MENU, "home:"},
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
                {1562, "{0}s"}});
    role.emplace(testsupport::kUse, roleFake);
    team.emplace(testsupport::kUse, teamFake);
    LoadTables(3);
    home::HomeMgr::Reset();
    Mgr().process();
    Snapshot(1, false, 0, 100);
  }
  void TearDown() override {
    home::HomeMgr::Reset();
    home::HomeEvent::Reset();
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
  home::HomeMgr& Mgr() { return home::HomeMgr::Instance(); }
  // Main-room levels 1 to `top`: level L costs L x 10 wood, takes L x 100 s or L x 30 gold and
  // rewards L, 2L, 3L, 4L. Rooms 101 to 123; room upgrades of kind 0 up to level 2.
  void LoadTables(int top) {
    std::vector<cfg::MainRoomUpgradeCfg> levels;
    for (int l = 1; l <= top; ++l) {
      cfg::MainRoomUpgradeCfg r;
      r.level = l;
      if (l < top) r.listCostResAmount = {{0, l * 10}};
      r.costTime = l * 100;
      r.costGold = l * 30;
      r.rewordWood = l;
      r.rewordValuables = 2 * l;
      r.rewordFood = 3 * l;
      r.rewordAir = 4 * l;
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
      u.listCostResAmount = {{1, 0}, {0, 50}};
      ups.push_back(u);
    }
    cfg::RoomUpgradeCfg::Load(tools::TableWriter::Write(ups));
    cfg::DecoGainUpgradeCfg gain;
    gain.id = 1;
    gain.decoCfgId = 900;
    gain.level = 1;
    gain.buddyPropType = 3;
    gain.buddyPropValue = 250;
    cfg::DecoGainUpgradeCfg::Load(tools::TableWriter::Write(std::vector{gain}));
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
      store.resType = 1;
      store.cur = 0;
      home.mainRoomInfo.setRes.push_back(store);
    }
    for (int i = 0; i < kRooms; ++i) {
      RoomInfo r;
      r.roomCfgId = kFirstRoom + i;
      r.level = 1;
      if (r.roomCfgId == kDesigned) {
        r.roomDesignInfo.instanceId = 7;
        r.roomDesignInfo.roomDesignCfgId = 61;
        r.roomDesignInfo.isEquiped = true;
      }
      home.setRoomInfos.push_back(r);
    }
    Mgr().OnSHome(home);
  }
  void Show(std::any param = std::any(static_cast<std::int32_t>(1))) {
    ViewManager::GetInstance().ShowView(P::kName, -1, param);
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  Lines Spoken() { return hometest::Spoken(Said()); }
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

  std::shared_ptr<Role> roleFake = std::make_shared<Role>();
  std::shared_ptr<Team> teamFake = std::make_shared<Team>();
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> team;
};

TEST_F(HomePanelTest, FromTheMainMenuItWaitsSilentlyForTheEntryAndFromTheMapItOpensAtOnce) {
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
  EXPECT_EQ(testsupport::TakeSent<CEnterMainRoom>(), nullptr);
}

TEST_F(HomePanelTest, ARefusedEntryIsSpokenAndThePanelGoes) {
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
  Select(3, true);
  EXPECT_EQ(Spoken(), Lines{"r114 no design, level " + N(1)});
  DoubleTap();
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

TEST_F(HomePanelTest, TheGoldConfirmationSendsAndTheAnswerReturnsToTheMainRoom) {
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
  for (const Case& c : {Case{true, false, "producing"}, Case{false, true, "idle"},
                        Case{false, false, "unharvested"}}) {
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
  struct Case {
    const char* what;
    std::function<void()> before;
    Lines said;
    bool sent;
  };
  const std::vector<Case> cases = {
      {"top level", [&] { Mgr().GetRoomInfo(kDesigned)->level = 2; }, {"room at the top"}, false},
      {"short of wood", [&] { Snapshot(1, false, 0, 49); }, {"room needs more"}, false},
      // The manager also asks for a store of a cost of nothing; its refusal is said too.
      {"refused by the manager",
       [&] { Snapshot(1, false, 0, 100, false); },
       {"room needs more"},
       false},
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

}  // namespace

namespace {

TEST_F(HomePanelTest, TheBonusesAndRecordsAreReadAsFiguresAndTextOrRefusedWhenEmpty) {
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
         Mgr().GetRoomInfo(kDesigned)->mapDecoPos2DecoInfo[1] = DecoInfo{900, 1, 500};
       },
       2, 0, S::HomeAttributeBuddy,
       "buddy bonuses: +" + Utils::GetNumberTTSText("2.5", false) + "%"},
      {"no extra drop", [] {}, 2, 1, S::HomeAttribute, "no drop bonus"},
      {"an extra drop of 1500 and 15000 is 15 and 1.5",
       [&] {
         SDecoAddition add;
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
         r.content = "gift #12# from a friend";
         records.operationInfos = {r};
         Mgr().OnSHomeRecord(records);
       },
       3, -1, S::HomeRecord, "records:[|gift ＃12＃ from a friend]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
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
  EXPECT_EQ(testsupport::TakeSent<CChangeRoomDesign>(), nullptr);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->mMenu, S::ChangePlan) << "back to the list as it was";
  DoubleTap();
  DoubleTap();
  auto sent = testsupport::TakeSent<CChangeRoomDesign>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->newRoomDesignInsId, 20);
  EXPECT_EQ(sent->oldRoomDesignInsId, 7);
  EXPECT_EQ(Panel()->mMenu, S::RoomInfo);
}

}  // namespace

namespace {

struct Bag : hub::IBag {
  std::vector<int> decos, items;
  std::int64_t GetItemNum(int id) override { return id == 801 ? 3 : 0; }
  std::vector<int> GetItemCfgIdList(int type) override {
    return type == cfg::ItemType::HomeDeco   ? decos
           : type == cfg::ItemType::HomeItem ? items
                                             : std::vector<int>{};
  }
};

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
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->mMenu, S::HomeBag);
  EXPECT_EQ(Panel()->mHomeBags.index, 0);
  EXPECT_EQ(Spoken().back(), "bag:designs");
}

}  // namespace
