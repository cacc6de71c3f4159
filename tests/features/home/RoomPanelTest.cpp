// The room panel on the fake speech engine, the real home manager fed with server messages,
// table fixtures and a fake bag: the positions numbered in key order and told by their stage,
// another home's single entry, the upgrade's checks (a short resource first, then the cap of
// the design's quality), placing and its results, the removal's confirmation with what the
// upgrades cost, the paged decoration list, the events newest first and their answer, and the
// waits that unlock the panel.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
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
#include "engine/Gestures.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeModule.h"
#include "features/home/HomeMsg.h"
#include "features/home/RoomPanel.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace room_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = RoomPanel;
using Stage = RoomPanel::RoomMenu;
using namespace home::msg;
using home::HomeMgr;
using tools::TableWriter;

// Resolved from this source's directory, three levels up, so the working directory of the test run
// does not matter.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The home message, the map message and the tables refer to each other through these ids, so a
// fixture that uses another value no longer finds its row.
constexpr int kRoom = 101;
constexpr int kDesign = 61;
constexpr int kShelf = 24;   // cfg::DecoType, "shelf"
constexpr int kMirror = 43;  // cfg::DecoType, "mirror"
constexpr int kRoomMap = 30;

struct Bag : hub::IBag {
  // Deliberately unsorted: 40 comes before 30 although both have quality 2, so the list is right
  // only if the panel sorts by quality and then by id.
  std::vector<int> decos = {12, 40, 30};
  // Item types other than home decorations give an empty list, so asking for the wrong type shows
  // up as a missing decoration.
  std::vector<int> GetItemCfgIdList(int type) override {
    return type == cfg::ItemType::HomeDeco ? decos : std::vector<int>{};
  }
  std::int64_t GetItemNum(int id) override {
    return std::find(decos.begin(), decos.end(), id) != decos.end() ? 1 : 0;
  }
};

struct Role : hub::IRole {
  // SetUp loads this map as one of type Room, so the role stands inside a room.
  int MapCfgId() override { return kRoomMap; }
};

cfg::DecoCfg Deco(int id, int type, int quality) {
  cfg::DecoCfg r;
  r.id = id;
  r.type = type;
  r.quality = quality;
  return r;
}

// The description is derived from the name, which lets a test tell whose description was read.
cfg::ItemCfg Item(int id, const std::string& name) {
  cfg::ItemCfg r;
  r.id = id;
  r.name = name;
  r.desc = "about " + name;
  return r;
}

std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}
// Said() returns the lines with the speech engine's mark still in front; expected lines get the
// same mark here.
std::string S(const std::string& s) {
  return "[speech] " + s;
}

// The real home manager is fed with server messages and the panel reads it together with the
// tables. Requests are taken from the list of what was sent, and answers are raised by hand on
// HomeEvent, so each test decides when an answer comes and what it says.
class RoomPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    home::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "RoomPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // The templates use different separators, so swapped arguments change the line: "{0}:{1} {2}
    // {3} {4}" gives "shelf:我 vase q1 3". The keys written as numbers are texts reached through
    // table values, such as q0 to q3 for the qualities 0 to 3.
    SetStrings({{P::TTS_PUT_DECO, "Place"},
                {P::TTS_EXIT_ROOM, "Leave"},
                {P::TTS_DECO_INFO, "Info"},
                {P::TTS_DECO_UPGRADE, "Upgrade"},
                {P::TTS_DECO_CHANGE, "Change"},
                {P::TTS_DECO_UNEQUIP, "Remove"},
                {P::TTS_NOT_HAVE_DESIGN, "no design"},
                {P::TTS_NEED_ROOM_LEVEL, "needs level {0}"},
                {P::TTS_POS, "Pos"},
                {P::TTS_ALREADY_PUT, "{0}:{1} {2} {3} {4}"},
                {P::TTS_NOT_PUT, "{0} empty"},
                {P::TTS_NOT_OPEN, "{0} closed {1}"},
                {P::TTS_DECO_UPGRADE_TIP, "lv{0}{1} drop {2}"},
                {P::TTS_DECO_UPGRADE_TIP_PROPTYPE, "lv{0}{1} {2}+{3}"},
                {P::TTS_DECO_MAX_LEVEL, "top level"},
                {P::TTS_NOT_HAVE_ONE_TYPE_DECO, "no {0}"},
                {P::TTS_ONE_RES_TYPE_SHORT, "short of {0}"},
                {P::TTS_UNEQUIP_DECO_TWO_COMFIRM, "remove?{0}"},
                {P::TTS_CHANGE_DECO_TWO_COMFIRM, "change?{0}"},
                {P::TTS_TIP_EQUIP_SUCCEED, "placed"},
                {P::TTS_TIP_ALREADY_EQUIP, "taken"},
                {P::TTS_TIP_UPGREADE_SUCCEED, "upgraded"},
                {P::TTS_TIP_UNEQUIP_SUCCEED, "removed"},
                {P::TTS_TIP_CHANGE_SUCCEED, "changed"},
                {P::TTS_TIP_POS_NOT_OPEN, "not open"},
                {P::TTS_TIP_DESIGN_NOT_POS, "design changed"},
                {P::TTS_YOUR_DECO_POS, "Positions"},
                {P::TTS_CHOOSE_OPERATION, "Do"},
                {P::TTS_CHOOSE_DECO, "Pick"},
                {P::TTS_BUDDY_INTERACTIVE, "Events"},
                {P::TTS_OVER, "over"},
                {P::TTS_EVENT_ONGOING, "{0} left"},
                {P::TTS_CHOOSEINTERACTIVE, "Answer"},
                {P::TTS_TIME_TO_TIME, "{0}-{1}"},
                {P::TTS_NULL_EVENT, "nothing"},
                {P::TTS_TIP_ALREADY_INTERACTION, "answered"},
                {P::TTS_NULL_NOT_INTERACTION, "empty event"},
                {P::TTS_EVENT_OVER, "event over"},
                {P::TTS_NO_EVENT, "no events"},
                {P::TTS_DECO_TYPE, "kind {0}"},
                {P::TTS_DECO_QUALITY, "grade {0}"},
                {P::TTS_ROOM_MAX_LEVEL, "{0} design stops at {1}"},
                {Utils::TTS_MINUTE, "{0}m"},
                {Utils::TTS_SECOND, "{0}s"},
                {7584, "q0"},
                {7585, "q1"},
                {7586, "q2"},
                {7587, "q3"},
                {7740, "magic guard"},
                {8255, "shelf"},
                {8252, "mirror"},
                {8276, "wood"},
                {8278, "food"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"}});
    bag.emplace();
    role.emplace();
    // Three shelves and one mirror. The mirror is not in the bag, and the vase (12) is also the
    // decoration standing in the room.
    std::vector<cfg::DecoCfg> decos = {Deco(12, kShelf, 1), Deco(40, kShelf, 2),
                                       Deco(30, kShelf, 2), Deco(50, kMirror, 0)};
    std::vector<cfg::ItemCfg> items = {Item(12, "vase"), Item(40, "lamp"), Item(30, "rug"),
                                       Item(50, "glass")};
    // Twelve plain shelves for the paging test, enough for one page of ten and two more. They are
    // not in the bag until that test puts them there.
    for (int id = 100; id < 112; ++id) {
      decos.push_back(Deco(id, kShelf, 0));
      items.push_back(Item(id, "d" + std::to_string(id)));
    }
    cfg::DecoCfg::Load(TableWriter::Write(decos));
    cfg::ItemCfg::Load(TableWriter::Write(items));
    // Every shelf quality levels 1..9; level 2 costs food as well.
    std::vector<cfg::DecoUpgradeCfg> ups;
    // 27 rows. The id is unique because a level stays below ten: quality 1 at level 3 is 1013.
    for (int q = 0; q < 3; ++q)
      for (int level = 1; level <= 9; ++level) {
        cfg::DecoUpgradeCfg u;
        u.id = 1000 + q * 10 + level;
        u.decoType = kShelf;
        u.decoQuality = q;
        u.level = level;
        // A row holds the price of leaving its level: from 3 to 4 costs 30 wood. Resource 0 is
        // told as wood and resource 2 as food.
        u.listCostResAmount = {{0, 10 * level}};
        if (level == 2) u.listCostResAmount.push_back({2, 5});
        ups.push_back(u);
      }
    cfg::DecoUpgradeCfg::Load(TableWriter::Write(ups));
    // Two neighbouring gain rows for the vase, so that the upgrade entry has a difference to tell:
    // 850 less 500 is 350, spoken as 3.5.
    cfg::DecoGainUpgradeCfg g3, g4;
    g3.id = 1;
    g3.decoCfgId = 12;
    g3.level = 3;
    g3.buddyPropType = 16;
    g3.buddyPropValue = 500;
    // The same id as the buddy loaded below, who also appears in the events.
    g3.buddyCfgIdString = "3";
    g4 = g3;
    g4.id = 2;
    g4.level = 4;
    g4.buddyPropValue = 850;
    cfg::DecoGainUpgradeCfg::Load(TableWriter::Write(std::vector{g3, g4}));
    // Quality 3 has the lowest cap, level 3, which the vase of the default home has already
    // reached. A test that wants an upgrade to go through has to load another design.
    Design(3);
    cfg::MapCfg map;
    map.id = kRoomMap;
    map.type = cfg::MapType::Room;
    cfg::MapCfg::Load(TableWriter::Write(std::vector{map}));
    cfg::DecoEvent event;
    event.id = 5;
    event.content = "{0} knocks";
    // Three options, although the panel answers with the first two only; the third is there to
    // show that.
    event.allSelect = {{"open", "", {}}, {"hide", "", {}}, {"shout", "", {}}};
    cfg::DecoEvent other = event;
    other.id = 6;
    other.content = "{0} sings";
    other.allSelect = {{"clap", "", {}}, {"boo", "", {}}};
    cfg::DecoEvent::Load(TableWriter::Write(std::vector{event, other}));
    cfg::DecoEventResult res;
    res.id = 77;
    res.content = "a friend came";
    cfg::DecoEventResult::Load(TableWriter::Write(std::vector{res}));
    cfg::BuddyCfg buddy;
    buddy.id = 3;
    buddy.name = "Lin";
    cfg::BuddyCfg::Load(TableWriter::Write(std::vector{buddy}));
    // The manager is emptied first and gets its messages last, when the tables that those messages
    // point into are loaded.
    HomeMgr::Reset();
    Mgr().process();
    // The default home: a vase at level 3 and more wood than any upgrade costs.
    Home(3, 1000);
    Map(false);
  }
  void TearDown() override {
    home::HomeEvent::Reset();
    HomeMgr::Reset();
    bag.reset();
    role.reset();
    // The tables are global and outlive the fixture. A table loaded in SetUp needs its entry in
    // this list, or its rows stay for the tests that follow.
    for (auto reset :
         {&cfg::DecoCfg::Reset, &cfg::ItemCfg::Reset, &cfg::DecoUpgradeCfg::Reset,
          &cfg::DecoGainUpgradeCfg::Reset, &cfg::RoomDesignCfg::Reset, &cfg::MapCfg::Reset,
          &cfg::DecoEvent::Reset, &cfg::DecoEventResult::Reset, &cfg::BuddyCfg::Reset})
      reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }

  static HomeMgr& Mgr() { return HomeMgr::Instance(); }
  // Replaces the whole table with a single row, so a later call overrides the design of SetUp.
  static void Design(int quality) {
    cfg::RoomDesignCfg d;
    d.id = kDesign;
    d.roomQuality = quality;
    cfg::RoomDesignCfg::Load(TableWriter::Write(std::vector{d}));
  }
  // Positions 2 and 5 take shelves, 9 a mirror from level 4; the vase stands on 2, 5 is open
  // and empty, 9 is not open.
  static void Home(int vaseLevel, std::int64_t wood, std::vector<DecoEventInfo> events = {}) {
    SHome home;
    // Only the wood varies. Food stays at 1000, so a shortage can come from wood alone.
    home.mainRoomInfo.setRes = {HomeStoreInfo{0, 5000, wood}, HomeStoreInfo{2, 5000, 1000}};
    RoomInfo r;
    r.roomCfgId = kRoom;
    r.level = 1;
    r.roomDesignInfo.instanceId = 7;
    r.roomDesignInfo.roomDesignCfgId = kDesign;
    // Listed out of order on purpose: the numbers that are spoken have to follow the keys. The
    // last value is the level the position needs, and with the room at level 1 position 9 stays
    // closed.
    r.roomDesignInfo.mapDecoPosInfo = {
        {9, {kMirror, 9, 4}}, {2, {kShelf, 2, 1}}, {5, {kShelf, 5, 1}}};
    // A position with decoration id 0 is open and empty, while one without an entry, like 9, is
    // not open.
    r.mapDecoPos2DecoInfo = {{2, {12, vaseLevel, 1}}, {5, {0, 0, 0}}};
    r.decoEventInfolist = std::move(events);
    // The message replaces the home's data, so calling Home() again within a test starts from a
    // fresh room.
    home.setRoomInfos = {r};
    Mgr().OnSHome(home);
  }
  // In another home the room id is 0 and the flag is set, and the panel changes its entries
  // accordingly.
  static void Map(bool other) {
    SHomeMap m;
    m.roomCfgId = other ? 0 : kRoom;
    m.inOtherHome = other;
    Mgr().OnSHomeMap(m);
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any{});
    Pump();
    // Forgets what was sent while the panel opened, so that later checks see the requests caused
    // by the test's own gestures.
    OnlineMgr::Reset();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // Hides the base fixture's swipe to add the number of fingers: one moves through entries, two
  // turn pages. 0.05 s is well below the 500 ms limit.
  void Swipe(D d, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, 0.05f, fingers);
    Pump(1);
  }
  // Besides hiding the panel this drops its speech and requests, so the next case of a loop starts
  // with empty lists. It also works when the panel has closed by itself.
  void Close() {
    if (Shown()) Panel()->Hide();
    Pump(1);
    Said();
    OnlineMgr::Reset();
  }
  // Opens the positions and double-taps the n-th (from 0).
  void OpenPosition(int n) {
    // The panel opens on Place, so one double tap leads to the positions and each swipe to the
    // right moves one further. The line spoken by the last double tap is left for the caller to
    // check or drop.
    Show();
    DoubleTap();
    for (int i = 0; i < n; ++i) Swipe(D::Right);
    Said();
    DoubleTap();
  }

  std::optional<testsupport::FakeProvider<hub::IBag, Bag>> bag;
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
};

}  // namespace

TEST_F(RoomPanelTest, PositionsAreNumberedInKeyOrderAndToldByTheirStage) {
  Show();
  EXPECT_EQ(Said(), (Lines{S("Place")}));
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Stage::DecoMenu);
  // These are the server's keys; the listener hears 1, 2 and 3 instead.
  EXPECT_EQ(Panel()->DecoPos(), (std::vector<int>{2, 5, 9}));
  // The heading is spoken on entering the menu and left out when swiping from one position to the
  // next.
  EXPECT_EQ(Said(), (Lines{S("Positions,Pos" + N(1) + ",shelf:我 vase q1 " + N(3))}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("Pos" + N(2) + ",shelf empty")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("Pos" + N(3) + ",mirror closed " + N(4))}));
  DoubleTap();
  // A closed position opens nothing: it tells the level it needs, and the cursor stays where it
  // is, as the two swipes back show.
  EXPECT_EQ(Said(), (Lines{S("needs level " + N(4))}));
  // Back up from the operations keeps the position; the main menu starts them again.
  Swipe(D::Left);
  Swipe(D::Left);
  DoubleTap();
  Said();
  Swipe(D::Up);
  // Coming back from the operations repeats the heading together with the position that was
  // opened.
  EXPECT_EQ(Said(), (Lines{S("Positions,Pos" + N(1) + ",shelf:我 vase q1 " + N(3))}));
  Swipe(D::Right);
  Swipe(D::Up);
  EXPECT_EQ(Said(), (Lines{S("Pos" + N(2) + ",shelf empty"), S("Place")}));
  DoubleTap();
  // The cursor was on the second position when the menu was left, yet entering from the main menu
  // begins at the first.
  EXPECT_EQ(Said(), (Lines{S("Positions,Pos" + N(1) + ",shelf:我 vase q1 " + N(3))}));
}

TEST_F(RoomPanelTest, AnotherHomeOffersOnlyLeaving) {
  Map(true);
  Show();
  EXPECT_EQ(Panel()->Entries(), (Lines{"Leave"}));
  EXPECT_EQ(Said(), (Lines{S("Leave")}));
  // Leaving needs no confirmation: one double tap sends the request and closes the panel.
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CEnterMainRoom>(), nullptr);
  EXPECT_FALSE(Shown());
}

TEST_F(RoomPanelTest, TheUpgradeChecksTheStoreFirstThenTheDesignsCap) {
  struct Case {
    const char* name;
    int quality, level;
    std::int64_t wood;
    std::string said;  // empty: the upgrade is asked for
  };
  // The caps are 9, 7, 5 and 3 for the design qualities 0 to 3, and quality 5 has none. An upgrade
  // is refused when the current level equals the cap, so 2 passes under a cap of 3 and 3 does not.
  // The last case fails both checks and must hear about the wood.
  const std::vector<Case> cases = {
      {"forth caps at 3", 3, 3, 1000, "q3 design stops at " + N(3)},
      {"forth below its cap", 3, 2, 1000, ""},
      {"second caps at 7", 1, 7, 1000, "q1 design stops at " + N(7)},
      {"third caps at 5", 2, 5, 1000, "q2 design stops at " + N(5)},
      {"first: the decoration's own top", 0, 8, 1000, ""},
      {"first at the decoration's own top", 0, 9, 1000, "q0 design stops at " + N(9)},
      {"a quality without a cap", 5, 8, 1000, ""},
      {"short of wood even at the cap", 3, 3, 0, "short of wood"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This is the quality of the room's design, not that of the vase, which stays 1; the vase's
    // own quality picks the price row.
    Design(c.quality);
    // The home is sent again for each case, as the level and the wood belong to its message.
    Home(c.level, c.wood);
    OpenPosition(0);
    // From Info one swipe to the right reaches Upgrade.
    Swipe(D::Right);
    Said();
    DoubleTap();
    if (c.said.empty()) {
      auto sent = testsupport::TakeSent<CUpgradeDeco>();
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->pos, 2);
      // After a request the panel takes no double tap until an answer or the time-out, which keeps
      // a second one from being sent.
      EXPECT_FALSE(Panel()->CanDouble());
    } else {
      EXPECT_EQ(Said(), (Lines{S(c.said)}));
      // A refusal is decided on the spot, so nothing is sent and there is no answer to wait for:
      // the panel must stay unlocked.
      EXPECT_TRUE(testsupport::NothingSent());
      EXPECT_TRUE(Panel()->CanDouble());
    }
    Close();
  }
}

TEST_F(RoomPanelTest, TheUpgradeEntryTellsTheCostAndTheNextGain) {
  OpenPosition(0);
  EXPECT_EQ(Said(), (Lines{S("Do,Info,")}));
  Swipe(D::Right);
  // The next level's gain row less this one's: 8.5 less 5.
  EXPECT_EQ(Said(), (Lines{S("Upgrade,lv" + N(3) + ",wood" + N(30) + " magic guard+" +
                             Utils::GetNumberTTSText("3.5"))}));
  Close();
  // At the highest level the entry tells neither a price nor a gain.
  Home(9, 1000);
  OpenPosition(0);
  Said();
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("Upgrade,top level")}));
}

TEST_F(RoomPanelTest, APlacementIsAskedForAndItsResultSpoken) {
  OpenPosition(1);
  // An empty position has nothing to operate on, so the double tap skips the operations and goes
  // straight to the list.
  ASSERT_EQ(Panel()->Stage(), Stage::UnequipDecoListMenu);
  // Higher quality first, then by id.
  EXPECT_EQ(Panel()->Entries(), (Lines{"rug", "lamp", "vase"}));
  EXPECT_EQ(
      Said(),
      (Lines{S("Pick," + ProjectUtils::GetPageTips(0) + ",rug,kind shelf,grade q2,about rug")}));
  DoubleTap();
  auto sent = testsupport::TakeSent<CEquipDeco>();
  ASSERT_NE(sent, nullptr);
  // The request carries the server's key, 5, and not the spoken number 2.
  EXPECT_EQ(sent->pos, 5);
  EXPECT_EQ(sent->decoCfgId, 30);
  struct Case {
    int code;
    std::string said;
    Stage then;
  };
  // The event is raised directly, so the second result needs no second request. Where the panel
  // goes depends on the code: after a success to the positions, after a changed design to the main
  // menu.
  for (const Case& c : {Case{SEquipDeco::Success, "placed", Stage::DecoMenu},
                        Case{3, "design changed", Stage::MainMenu}}) {
    SCOPED_TRACE(c.said);
    home::HomeEvent::OnEquipDeco.Raise(c.code);
    Pump(1);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    // The panel stays locked while the result is being said and moves on when the line ends; a
    // double tap in between would act on a menu that is about to change.
    EXPECT_FALSE(Panel()->CanDouble());
    FinishSpeech();
    EXPECT_EQ(Panel()->Stage(), c.then);
    EXPECT_TRUE(Panel()->CanDouble());
    Said();
  }
  // A code without a text: the positions at once.
  home::HomeEvent::OnEquipDeco.Raise(9);
  Pump(1);
  EXPECT_EQ(Panel()->Stage(), Stage::DecoMenu);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(RoomPanelTest, RemovingConfirmsWhatTheUpgradesCost) {
  struct Case {
    int level;
    std::string said;
  };
  // Level 3 cost levels 1 and 2: wood 10 + 20, food 5, in the order they first came.
  for (const Case& c : {Case{3, "remove?,wood" + N(30) + ",food" + N(5)}, Case{1, "remove?"}}) {
    SCOPED_TRACE(c.level);
    Home(c.level, 1000);
    OpenPosition(0);
    // Three swipes lead past Info, Upgrade and Change to Remove.
    for (int i = 0; i < 3; ++i) Swipe(D::Right);
    Said();
    DoubleTap();
    EXPECT_EQ(Panel()->Stage(), Stage::UnequipDeco2);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    Close();
  }
  OpenPosition(0);
  for (int i = 0; i < 3; ++i) Swipe(D::Right);
  DoubleTap();
  // Up cancels the question and sends nothing; the cursor stays on Remove, so the next two double
  // taps ask again and then confirm.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::DecoOperationMenu);
  DoubleTap();
  DoubleTap();
  auto sent = testsupport::TakeSent<CUnequipDeco>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->pos, 2);
}

TEST_F(RoomPanelTest, TheDecorationListIsPagedByTen) {
  struct Case {
    int count;
    bool secondPage;
  };
  // Twelve fill one page and start a second. Exactly ten must not produce an empty second page.
  for (const Case& c : {Case{12, true}, Case{10, false}}) {
    SCOPED_TRACE(c.count);
    (*bag)->decos.clear();
    // These have the same quality, so the list is in the order of their ids and the eleventh,
    // d110, opens page 2.
    for (int i = 0; i < c.count; ++i) (*bag)->decos.push_back(100 + i);
    OpenPosition(1);
    Said();
    Swipe(D::Left, 2);
    if (c.secondPage) {
      EXPECT_EQ(Panel()->Page(), 1);
      // No heading or page number after a turn: the first bar of page 2 described.
      EXPECT_EQ(Said(), (Lines{S("d110,kind shelf,grade q0,about d110")}));
      Swipe(D::Left, 2);
    }
    // Both cases end here: with twelve after a second turn, with ten already on the first.
    EXPECT_EQ(Said(), (Lines{S("last page")}));
    Swipe(D::Right, 2);
    if (c.secondPage) {
      EXPECT_EQ(Panel()->Page(), 0);
    }
    Close();
  }
}

TEST_F(RoomPanelTest, EventsAreHeardNewestFirstAndTheCurrentOneAnswered) {
  // The values are the event, the buddy, the start, the duration, the seconds left and whether it
  // was answered.
  const DecoEventInfo over{5, 3, 1000, 600, 0, false};
  // It still has 300 seconds left, but an answered event is told as over all the same.
  const DecoEventInfo answered{6, 3, 2000, 600, 300, true};
  const DecoEventInfo current{5, 3, 3000, 600, 90, false};
  // Sent oldest first, so the panel has to reverse the order itself.
  Home(3, 1000, {over, answered, current});
  Show();
  Swipe(D::Right);
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Stage::BuddyInteractionMenu);
  // Times go through the app's own formatter, so the expected text does not depend on the time
  // zone of the machine.
  auto time = [](const DecoEventInfo& e) {
    return Utils::GetOneTime(e.startTime, true, true) + "-" +
           Utils::GetOneTime(e.startTime + e.durationTime, true, true) + ",";
  };
  EXPECT_EQ(Panel()->Entries(), (Lines{time(current) + "Lin knocks", time(answered) + "Lin sings",
                                       time(over) + "Lin knocks"}));
  EXPECT_EQ(Said(), (Lines{S("Events," + ProjectUtils::GetPageTips(0) + "," + time(current) +
                             "Lin knocks,," + Utils::SecondToTime(90, true, false) + " left")}));
  Swipe(D::Right);
  // Entries after the first are spoken without the heading and the page.
  EXPECT_EQ(Said(), (Lines{S(time(answered) + "Lin sings,,over")}));
  DoubleTap();
  // The reason given differs: this event was answered, the oldest one ran out. Neither opens the
  // options.
  EXPECT_EQ(Said(), (Lines{S("answered")}));
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("event over")}));
  // Two swipes back to the newest event, the only one that can still be answered.
  Swipe(D::Left);
  Swipe(D::Left);
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Stage::InteractionSelectMenu);
  EXPECT_EQ(Panel()->Entries(), (Lines{"open", "hide", "shout"}));
  EXPECT_EQ(Said(), (Lines{S("Answer,open")}));
  // A third option answers nothing.
  Swipe(D::Right);
  Swipe(D::Right);
  DoubleTap();
  // The menu stays open as well, since the swipe that follows moves back to the second option.
  EXPECT_TRUE(testsupport::NothingSent());
  Swipe(D::Left);
  Said();
  DoubleTap();
  auto sent = testsupport::TakeSent<CInteractionSelect>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->decoEventId, 5);
  // The index counts from 0, so 1 is "hide".
  EXPECT_EQ(sent->selectIndex, 1);
  drop::msg::DropInfo none;
  // The result id picks its text from the table and the drop is appended to it, even when it is
  // empty.
  home::HomeEvent::OnInteractionFinished.Raise(SInteractionSelect::Success, 77, none);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("a friend came:" + Utils::GetDropInfo(none, true, true, false))}));
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Stage::MainMenu);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(RoomPanelTest, TheNewestEventIsOngoingOnlyWhileItHasASecondLeft) {
  struct Case {
    int left;
    std::string tail;
  };
  // The limit lies between 1 and 0, and a negative rest counts as over too. Start and duration are
  // the same in the four cases, so the seconds left sent by the server decide.
  for (const Case& c : {Case{90, Utils::SecondToTime(90, true, false) + " left"},
                        Case{1, Utils::SecondToTime(1, true, false) + " left"}, Case{0, "over"},
                        Case{-3, "over"}}) {
    SCOPED_TRACE(c.left);
    const DecoEventInfo event{5, 3, 3000, 600, c.left, false};
    Home(3, 1000, {event});
    Show();
    Swipe(D::Right);
    Said();
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Stage::BuddyInteractionMenu);
    // An event that is over stays in the list; only the end of its line changes.
    ASSERT_EQ(Panel()->Entries().size(), 1u);
    EXPECT_EQ(Said(), (Lines{S("Events," + ProjectUtils::GetPageTips(0) + "," +
                               Panel()->Entries()[0] + ",," + c.tail)}));
    Close();
  }
}

TEST_F(RoomPanelTest, ARoomWithoutEventsOrDesignSaysSo) {
  Show();
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no events")}));
  // Without events there is no list to enter, so the panel stays in the main menu.
  EXPECT_EQ(Panel()->Stage(), Stage::MainMenu);
  Close();
  // A room with neither a design nor positions: the manager accepts it, and the panel has to
  // refuse the double tap on Place.
  SHome bare;
  RoomInfo r;
  r.roomCfgId = kRoom;
  bare.setRoomInfos = {r};
  Mgr().OnSHome(bare);
  Show();
  DoubleTap();
  // "Place" is still the line spoken on opening, which was not taken before; the refusal follows
  // it.
  EXPECT_EQ(Said(), (Lines{S("Place"), S("no design")}));
}

TEST_F(RoomPanelTest, AnAnswerThatNeverComesOrADesignChangeBringsAMenuBack) {
  // Keeps TimeUtil running with each frame, so that the panel's wait follows the fake clock.
  engine::Engine::AddFrameService([] { TimeUtil::Update(); });
  // The default design would refuse the vase at level 3 and nothing would be sent; quality 0 lets
  // it go up to 9, so there is a request to wait for.
  Design(0);
  OpenPosition(0);
  Swipe(D::Right);
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<CUpgradeDeco>(), nullptr);
  Said();
  // The wait ends a little after 12 seconds: the panel is still locked here and free after 0.2 s
  // more.
  Clock().Advance(12.0);
  Pump(2);
  EXPECT_FALSE(Panel()->CanDouble());
  Clock().Advance(0.2);
  Pump(2);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->Stage(), Stage::MainMenu);
  // The time-out gives no message of its own; the main menu simply speaks its entry again.
  EXPECT_EQ(Said(), (Lines{S("Place")}));
  // A design change of any room while shown: told, then the main menu.
  DoubleTap();
  Said();
  SChangeRoomDesign changed;
  changed.result = SChangeRoomDesign::Success;
  // Not the room being shown, which is 101: the panel reacts whichever room the change names.
  changed.roomCfgId = 999;
  home::HomeEvent::OnChangeRoomDesign.Raise(changed);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("design changed")}));
  // As with a placement's result, the panel unlocks and changes its menu when the line has been
  // said, not when the event comes.
  EXPECT_FALSE(Panel()->CanDouble());
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Stage::MainMenu);
}

}  // namespace room_panel_test
