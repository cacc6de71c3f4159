// The room production panel on the fake speech engine, the real home manager fed with server
// messages, table fixtures and a fake bag: the main menu's state texts (producing, harvested,
// ripe with a stolen part), the duration menu with the items held exactly and one short, the
// trap number's limits, the harvest that the store cannot take whole, the spoken results and
// where they leave the panel, the theft in another home, and the waits that unlock the panel.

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
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/ItemTables.h"
#include "engine/Gestures.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeModule.h"
#include "features/home/HomeMsg.h"
#include "features/home/RoomProducePanel.h"
#include "hub/IBag.h"
#include "hub/ShopParams.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/UiTestEnv.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace room_produce_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = RoomProducePanel;
using Stage = RoomProducePanel::RoomProduceMenu;
using namespace home::msg;
using home::HomeMgr;
using tools::TableWriter;

// The path is built from this source file's own directory: up through home, features and tests,
// then down into data/sample/layouts. Moving the test to another depth breaks it.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// These ids tie the fixtures together. The same room id goes into the room table and the server
// messages, and the two item ids into the item table, the cost rows and the bag. A changed id has
// to stay the same in all of them.
constexpr int kRoom = 101;
constexpr int kProduceItem = 444;
constexpr int kTrapItem = 555;
constexpr int kShop = 9;
constexpr int kValuables = 1;  // cfg::HomeResType

// It sits at file scope because the view that writes it is created through the view registry, out
// of the fixture's reach. SetUp empties it, so a test sees only the shops it opened itself.
std::vector<std::string> gShops;

// Stands in for the real shop view. It shows nothing and only notes which shop it was opened for,
// so a test can check the id that the room panel passed on.
class ShopPanel : public ui::View {
 public:
  static constexpr const char* kName = "ShopPanel";

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
  // The pointer form of any_cast gives null for a parameter of another type. Such a call is
  // recorded as "?", so the comparison in the test fails readably instead of the view throwing.
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    const auto* p = std::any_cast<ShowShopParam>(&param);
    gShops.push_back(p == nullptr ? "?" : std::to_string(p->StartShopId));
  }
};

// The default counts cover the ordinary case: 4 produce items pay for either offered duration (2
// or 4), and 60 traps exceed the largest number that can be set at once. Tests change the fields
// directly, and ids other than these two count as 0.
struct Bag : hub::IBag {
  std::int64_t items = 4;
  std::int64_t traps = 60;
  std::int64_t GetItemNum(int id) override {
    return id == kProduceItem ? items : id == kTrapItem ? traps : 0;
  }
};

// The units passed in begin with a space, because the text templates join number and unit without
// one: "{1}{2}" with 2 and " bags" becomes "2 bags".
cfg::ItemCfg Item(int id, const char* name, const char* unit) {
  cfg::ItemCfg r;
  r.id = id;
  r.name = name;
  r.unit = unit;
  return r;
}

// Expected numbers go through the same formatter as the application, so these tests pin the
// figures and their places in the sentence, not the way a number is written.
std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}
// The result depends on the hour, minute and second strings, so call it only after SetUp has
// installed them.
std::string T(std::int64_t s) {
  return Utils::SecondToTime(s, true, false);
}
// Adds the mark that spoken lines carry in what Said() returns.
std::string S(const std::string& s) {
  return "[speech] " + s;
}

class RoomProducePanelTest : public PanelTest {
 protected:
  // The order matters. The base fixture comes first, then views and layouts, then strings and
  // tables, and last the manager and its messages, because the rooms in those messages refer to
  // the table rows.
  void SetUp() override {
    PanelTest::SetUp();
    gShops.clear();
    ui::ViewRegistry views;
    home::RegisterViews(views);
    views.AddView<ShopPanel>();
    ui::detail::UseViewClass(ui::ViewTypeOf<ShopPanel>());
    std::string className, error;
    // The panel is laid out from the sample source, built into the test's own package directory. A
    // failed build stops the test here with the builder's error text.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "RoomProducePanel.json",
                                           dir / "package", &className, &error))
        << error;
    WriteLayout("ShopPanel", uitest::PanelLayout("ShopPanel", {}));
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    // The templates are short and keep a distinct word beside each placeholder, so a swapped or
    // missing argument shows up in the compared line. A leading ":" or ";" marks a part that is
    // appended to a menu entry.
    SetStrings({{P::TTS_PRODUCE, "Produce"},
                {P::TTS_CHOOSE_PRODUCE_TIME, "Choose a time"},
                {P::TTS_PRODUCING, "Producing"},
                {P::TTS_PRODUCE_END, "Ripe"},
                {P::TTS_SET_TRAP, "Traps"},
                {P::TTS_TIP_PRODUCING, ":{0} gone {1} {2} made {3} left"},
                {P::TTS_TIP_PRODUCE_END, ":{0} {1} grown {2} {3} left"},
                {P::TTS_TIP_HAD_STEAL, ";{0} {1} stolen"},
                {P::TTS_PRODUCE_TIME, "{0}"},
                {P::TTS_TIP_ITEM_ENOUGH, "{0} {1}{2} for {3} at {4} {5} gives {6} {7}"},
                {P::TTS_TIP_ITEM_NOT_ENOUGH, "{0} {1}{2} short {3}{4}"},
                {P::TTS_TIP_CURRENT_TRAP, ":{0} traps"},
                {P::TTS_TIP_INCREASE_TRAP, ";add more"},
                {P::TTS_TIP_TRAP_NOT_ENOUGH, ";no {0}"},
                {P::TTS_TIP_SWAP, "Swipe"},
                {P::TTS_TIP_INCREASE_TRAP_NUMBER, "{0}/{1}{2} {3}"},
                {P::TTS_TIP_ONCE_MAX_LIMIT, "at most"},
                {P::TTS_TIP_ONCE_MIN_LIMIT, "at least"},
                {P::TTS_TIP_START_PRODUCE_SUCCEED, "started {0}"},
                {P::TTS_TIP_SET_TRAP_SUCCEED, "set {0} now {1}"},
                {P::TTS_TIP_EXCEED_RES_MAX, "{0} overflows {1}"},
                {P::TTS_HARVEST, "harvest"},
                {P::TTS_NO_SYSTEM_NUMBER, "{0} {1} {2}"},
                {P::TTS_HAVE_SYSTEM_NUMBER, "{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}"},
                {P::TTS_ALREADY_HARVEST, "harvested already"},
                {P::TTS_DOUBLE_HARVEST, ";tap to harvest"},
                {P::TTS_NULL_DESIGN_TO_PRODUCE, "no design to produce"},
                {P::TTS_NULL_DESIGN_TO_SET_TRAP, "no design for traps"},
                {P::TTS_STEAL, "Steal"},
                {P::TTS_TIP_HAVE_TRAP, ";trapped"},
                {P::TTS_TIP_STEAL_GET_NUMBER, ";{0} tries {1} {2}"},
                {P::TTS_TIP_STEAL_EXCEED_RES_MAX, "{0} steal overflows {1}"},
                {P::TTS_TIP_HAD_HARVEST, "nothing ripe"},
                {P::TTS_TIP_STEAL_MAX, "no tries"},
                {P::TTS_DOUBLE_STEAL, ";tap to steal"},
                {8277, "gems"},
                {Utils::TTS_HOUR, "{0}h"},
                {Utils::TTS_MINUTE, "{0}m"},
                {Utils::TTS_SECOND, "{0}s"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    bag.emplace();
    cfg::HomeConstCfg consts;
    consts.id = 1;
    // A position in this list is the duration index. The cost and speed lists of the upgrade row
    // are read by the same position, so index 1 means 7200 s, 4 items and 30 an hour.
    consts.listProduceDuration = {3600, 7200, 14400};
    consts.trapItemCfgId = kTrapItem;
    consts.trapItemShopId = kShop;
    cfg::HomeConstCfg::Load(TableWriter::Write(std::vector{consts}));
    cfg::RoomCfg room;
    room.id = kRoom;
    room.produceResType = kValuables;
    cfg::RoomCfg::Load(TableWriter::Write(std::vector{room}));
    // Room type 2 and level 1 must match those of the rooms in the messages, since they tie a room
    // to this row.
    cfg::RoomUpgradeCfg upg;
    upg.id = 11;
    upg.roomType = 2;
    upg.level = 1;
    upg.produceItemCfgId = kProduceItem;
    // The third duration has no cost: it is not offered.
    upg.listCostItemAmount = {2, 4};
    // With an equal speed throughout, the yield follows the duration alone: 3600 s give 30.
    upg.listProduceResSpeedPerHour = {30, 30, 30};
    cfg::RoomUpgradeCfg::Load(TableWriter::Write(std::vector{upg}));
    cfg::ItemCfg::Load(TableWriter::Write(
        std::vector{Item(kProduceItem, "seed", " bags"), Item(kTrapItem, "trap", " pieces")}));
    // The manager is a singleton, so whatever an earlier test left in it has to go before the new
    // home arrives.
    HomeMgr::Reset();
    Mgr().process();
    // The starting point of each test is the player's own home, with a room already harvested and
    // 1000 free in the store. Tests that need another state call Home() again, which sends a whole
    // new home message.
    Home(ProduceStateInfo{.haveHarvest = true}, 1000);
    Map(kRoom, false);
  }
  // The manager, the tables and the touch constant are static and outlive the fixture, so they are
  // put back here. The base class is torn down last.
  void TearDown() override {
    home::HomeEvent::Reset();
    HomeMgr::Reset();
    bag.reset();
    cfg::HomeConstCfg::Reset();
    cfg::RoomCfg::Reset();
    cfg::RoomUpgradeCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }

  static HomeMgr& Mgr() { return HomeMgr::Instance(); }
  // The own home: the room in a state, the store of its resource with that much free.
  static void Home(ProduceStateInfo state, std::int64_t free, int designCfgId = 61) {
    SHome home;
    // The store holds 1000 in all, and the last value is what already lies in it: free = 10 means
    // 990 stored.
    home.mainRoomInfo.setRes = {HomeStoreInfo{kValuables, 1000, 1000 - free}};
    RoomInfo r;
    r.roomCfgId = kRoom;
    r.roomType = 2;
    r.level = 1;
    // A design config id of 0 also clears the instance id, which makes a room without a design.
    r.roomDesignInfo.instanceId = designCfgId > 0 ? 7 : 0;
    r.roomDesignInfo.roomDesignCfgId = designCfgId;
    r.trapNum = 3;
    r.produceStateInfo = state;
    home.setRoomInfos = {r};
    // The state goes in through the handler for the server's message, so the manager's own
    // processing is part of what is tested.
    Mgr().OnSHome(home);
  }
  // Decides whose home the panel believes it is in. Role id 900 is the robbed player's and comes
  // back later in the steal request.
  static void Map(int roomCfgId, bool other) {
    SHomeMap m;
    m.roomCfgId = roomCfgId;
    m.inOtherHome = other;
    m.roleId = other ? 900 : 0;
    Mgr().OnSHomeMap(m);
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any{});
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // GetView may give null, so the pointer is checked before the panel is asked.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  // Ends one pass of a loop. Besides hiding the panel it throws away unread speech and resets the
  // online manager, so the next pass doesn't find lines or requests of this one. The home manager
  // keeps its state.
  void Close() {
    if (Shown()) Panel()->Hide();
    Pump(1);
    Said();
    OnlineMgr::Reset();
  }

  // Set up and removed with each test. (*bag)-> reaches the fake's counts, which a test may change
  // while the panel is open.
  std::optional<testsupport::FakeProvider<hub::IBag, Bag>> bag;
};

}  // namespace

// Each case sends a new home state, opens the panel and reads both entries. The first depends on
// the production state, while the trap entry stays the same. The stolen part is grown minus left:
// 60 - 45 = 15, and it goes unmentioned when the two are equal.
TEST_F(RoomProducePanelTest, TheMainMenuTellsTheRoomsProductionState) {
  struct Case {
    const char* name;
    ProduceStateInfo state;
    std::string first;
  };
  const std::vector<Case> cases = {
      // A run of 7200 s with 3600 s left at 30 an hour: 3600 s gone, 30 made.
      {"producing",
       {.isProducing = true, .leftTime = 3600, .durationIndex = 1},
       "Producing:" + T(3600) + " gone " + N(30) + " gems made " + T(3600) + " left"},
      {"harvested", {.haveHarvest = true}, "ProduceChoose a time"},
      {"ripe, nothing stolen",
       {.harvestAmount = 60, .leftAmount = 60},
       "Ripe:" + N(60) + " gems grown " + N(60) + " gems left;tap to harvest"},
      {"ripe, part stolen",
       {.harvestAmount = 60, .leftAmount = 45},
       "Ripe:" + N(60) + " gems grown " + N(45) + " gems left;" + N(15) +
           " gems stolen;tap to harvest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Home(c.state, 1000);
    Show();
    EXPECT_EQ(Said(), (Lines{S(c.first)}));
    Swipe(D::Right);
    EXPECT_EQ(Said(), (Lines{S("Traps:" + N(3) + " traps;add more")}));
    Close();
  }
  // Without trap items the trap entry names the item to buy.
  (*bag)->traps = 0;
  // Close() has not touched the home, so the room is still the ripe one of the last case. Only the
  // trap entry matters here, hence the look at the last line alone.
  Show();
  Swipe(D::Right);
  EXPECT_EQ(Said().back(), S("Traps:" + N(3) + " traps;no trap"));
}

// Walks through the duration menu with changing item counts, then follows one start from the
// request through the lock and the reply back to the main menu.
TEST_F(RoomProducePanelTest, ADurationStartsOnlyWithItsItemsHeld) {
  Show();
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Stage::TimeMenu);
  // Two items held, two cost: enough, and the run is asked for.
  (*bag)->items = 2;
  // Moves off the first duration before the panel is hidden. The lines checked after reopening
  // show that it begins again at the main menu and then at the first duration.
  Swipe(D::Left);
  Said();
  Panel()->Hide();
  Pump(1);
  Show();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("ProduceChoose a time"),
                           S("Choose a time," + T(3600) + ",seed " + N(2) + " bags for " + T(3600) +
                             " at " + N(30) + " gems gives " + N(30) + " gems")}));
  // The second duration costs 4: two short; the third has no cost and is not offered.
  Swipe(D::Right);
  // The shortage is cost minus held: 4 - 2 = 2.
  EXPECT_EQ(Said(), (Lines{S(T(7200) + ",seed " + N(4) + " bags short " + N(2) + " bags")}));
  DoubleTap();
  // The refusal repeats the shortage without the duration in front. The menu stays open and no
  // request goes out.
  EXPECT_EQ(Said(), (Lines{S("seed " + N(4) + " bags short " + N(2) + " bags")}));
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Panel()->Stage(), Stage::TimeMenu);
  (*bag)->items = 3;
  // Only two durations are offered, so a swipe right from the second wraps round to the first.
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(T(3600) + ",seed " + N(2) + " bags for " + T(3600) + " at " + N(30) +
                             " gems gives " + N(30) + " gems")}));
  Swipe(D::Right);
  // The shortage is worked out again each time the entry is spoken: with 3 held it is now 4 - 3 =
  // 1.
  EXPECT_EQ(Said(), (Lines{S(T(7200) + ",seed " + N(4) + " bags short " + N(1) + " bags")}));
  Swipe(D::Left);
  Said();
  DoubleTap();
  auto sent = testsupport::TakeSent<CStartRoomProduce>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->roomCfgId, kRoom);
  // The request carries the position in the duration list, not the seconds.
  EXPECT_EQ(sent->durationIndex, 0);
  EXPECT_FALSE(Panel()->CanDouble());
  // Locked: gestures wait for the answer.
  DoubleTap();
  Swipe(D::Up);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(testsupport::NothingSent());
  SStartRoomProduce ok;
  ok.result = SStartRoomProduce::Success;
  ok.roomCfgId = kRoom;
  ok.leftTime = 3600;
  // The reply gives the time left but no duration. With the whole 3600 s left, the menu must tell
  // 0 s gone and 0 made.
  Mgr().OnSStartRoomProduce(ok);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("started " + T(3600))}));
  // The main menu returns only when the result has been spoken to its end, so the new stage is
  // checked after this call.
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Stage::MainMenu);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Said(),
            (Lines{S("Producing:" + T(0) + " gone " + N(0) + " gems made " + T(3600) + " left")}));
}

// A refusal without a text of its own leads straight back to the main menu. The panel is unlocked
// after one frame, with no speech to wait for.
TEST_F(RoomProducePanelTest, ARefusedStartIsNotToldAsStarted) {
  Show();
  DoubleTap();
  Said();
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<CStartRoomProduce>(), nullptr);
  SStartRoomProduce refused;
  refused.result = SStartRoomProduce::NoItem;
  refused.roomCfgId = kRoom;
  Mgr().OnSStartRoomProduce(refused);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("ProduceChoose a time")}));
  EXPECT_TRUE(Panel()->CanDouble());
}

// The upper limit is the smaller of 50 and the traps held: 60 held give 50, 7 give 7. With one
// trap held both limits meet at 1, so either swipe is turned down.
TEST_F(RoomProducePanelTest, TheTrapNumberStaysBetweenOneAndItsLimit) {
  struct Case {
    std::int64_t held;
    int limit;
  };
  for (const Case& c : {Case{60, 50}, Case{7, 7}, Case{1, 1}}) {
    SCOPED_TRACE(c.held);
    (*bag)->traps = c.held;
    Show();
    Swipe(D::Right);
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Stage::NumberMenu);
    // Both figures are 1 in each case, even with 60 traps held, so the one after the slash is not
    // the limit.
    EXPECT_EQ(Said().back(), S("Swipe," + N(1) + "/" + N(1) + " pieces trap"));
    Swipe(D::Right);
    EXPECT_EQ(Said(), (Lines{S("at least")}));
    // Swiping left adds one. Starting at 1, limit - 1 swipes reach the limit, which also shows
    // that the refused swipe right left the number at 1.
    for (int i = 1; i < c.limit; ++i) Swipe(D::Left);
    EXPECT_EQ(Panel()->SetNumber(), c.limit);
    Said();
    Swipe(D::Left);
    EXPECT_EQ(Panel()->SetNumber(), c.limit);
    EXPECT_EQ(Said(), (Lines{S("at most")}));
    Close();
  }
}

// One swipe left raises the number from 1 to 2, and that is what is sent. The reply carries the
// room's new total, 3 + 2 = 5, and the spoken line names both figures.
TEST_F(RoomProducePanelTest, TrapsAreSetAndTheirRiseIsTold) {
  Show();
  Swipe(D::Right);
  DoubleTap();
  Swipe(D::Left);
  Said();
  DoubleTap();
  auto sent = testsupport::TakeSent<CRoomSetTrap>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->trapNum, 2);
  SRoomSetTrap reply;
  reply.roomCfgId = kRoom;
  reply.trapNum = 5;
  Mgr().OnSRoomSetTrap(reply);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("set " + N(2) + " now " + N(5))}));
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Stage::MainMenu);
  EXPECT_EQ(Said(), (Lines{S("ProduceChoose a time")}));
}

// Without a design both entries answer a double tap with their own refusal, and the panel stays in
// the main menu.
TEST_F(RoomProducePanelTest, ARoomWithoutDesignOrTrapsSendsNothing) {
  Home(ProduceStateInfo{.haveHarvest = true}, 1000, 0);
  Show();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no design to produce")}));
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no design for traps")}));
  EXPECT_EQ(Panel()->Stage(), Stage::MainMenu);
  EXPECT_TRUE(testsupport::NothingSent());
  Close();
  // No trap item: the shop of the trap item opens and this panel closes.
  Home(ProduceStateInfo{.haveHarvest = true}, 1000);
  (*bag)->traps = 0;
  Show();
  Swipe(D::Right);
  DoubleTap(4);
  // The id comes from the trap shop field of the constants table, so this checks the way from the
  // table through the panel to the shop's parameter.
  EXPECT_EQ(gShops, (std::vector<std::string>{std::to_string(kShop)}));
  EXPECT_FALSE(Shown());
}

// Here 60 are ripe and only 10 fit. The first double tap opens a question instead of sending, a
// swipe up withdraws it, and a double tap on the question sends the harvest.
TEST_F(RoomProducePanelTest, AHarvestTheStoreCannotTakeIsConfirmedFirst) {
  Home(ProduceStateInfo{.harvestAmount = 60, .leftAmount = 60}, 10);
  Show();
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::Harvest2);
  EXPECT_EQ(Said(), (Lines{S("gems overflows gems")}));
  EXPECT_TRUE(testsupport::NothingSent());
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::MainMenu);
  Said();
  // Two taps are needed again after the swipe up: one reopens the question, the other confirms it.
  DoubleTap();
  DoubleTap();
  auto sent = testsupport::TakeSent<CRoomHarvest>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->roomCfgId, kRoom);
  // The force flag stays false even after the player has confirmed.
  EXPECT_FALSE(sent->force);
  Close();
  // Room enough: sent at once.
  Home(ProduceStateInfo{.harvestAmount = 60, .leftAmount = 60}, 60);
  Show();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CRoomHarvest>(), nullptr);
}

// Each result is spoken while the panel is still locked, and the end of the speech unlocks it.
TEST_F(RoomProducePanelTest, HarvestResultsAreSpokenAndUnlockThePanel) {
  struct Case {
    const char* name;
    int result, res, sys;
    Lines said;
  };
  // An extra amount of 0 selects the short text. Otherwise the long one tells the sum first and
  // then its parts: 60 + 5 = 65, with 5 extra and 60 from the room.
  const std::vector<Case> cases = {
      {"harvested already", SRoomHarvest::HaveHarvest, 0, 0, {S("harvested already")}},
      {"without extra", SRoomHarvest::Success, 60, 0, {S("harvest " + N(60) + " gems")}},
      {"with extra",
       SRoomHarvest::Success,
       60,
       5,
       {S("harvest|harvest|" + N(65) + "|gems|gems|" + N(5) + "|gems|" + N(60) + "|gems")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Home(ProduceStateInfo{.harvestAmount = 60, .leftAmount = 60}, 1000);
    Show();
    DoubleTap();
    Said();
    ASSERT_NE(testsupport::TakeSent<CRoomHarvest>(), nullptr);
    SRoomHarvest reply;
    reply.result = c.result;
    reply.roomCfgId = kRoom;
    reply.resNumber = c.res;
    reply.systemNumber = c.sys;
    Mgr().OnSRoomHarvest(reply);
    Pump(1);
    EXPECT_EQ(Said(), c.said);
    // The reply alone does not unlock the panel. A tap during the spoken result would otherwise
    // start another action.
    EXPECT_FALSE(Panel()->CanDouble());
    FinishSpeech();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Panel()->Stage(), Stage::MainMenu);
    Close();
  }
}

// Covers the two ways out of the lock without a spoken result: the wait running out, and a reply
// whose code has no text.
TEST_F(RoomProducePanelTest, AnAnswerThatNeverComesOrHasNoTextUnlocksThePanel) {
  Home(ProduceStateInfo{.harvestAmount = 60, .leftAmount = 60}, 1000);
  Show();
  DoubleTap();
  Said();
  ASSERT_FALSE(Panel()->CanDouble());
  // The two steps enclose the limit: after 12 s the panel is still locked, and a further 0.2 s
  // unlocks it. Changing the panel's wait means changing both numbers.
  Clock().Advance(12.0);
  Pump(2);
  EXPECT_FALSE(Panel()->CanDouble());
  Clock().Advance(0.2);
  Pump(2);
  EXPECT_TRUE(Panel()->CanDouble());
  // With no answer the room's state has not changed, so the menu tells the same ripe amount and
  // can be tapped again.
  EXPECT_EQ(Said().back(),
            S("Ripe:" + N(60) + " gems grown " + N(60) + " gems left;tap to harvest"));
  // A result code without a text: the menu again.
  DoubleTap();
  Said();
  SRoomHarvest odd;
  odd.result = 7;
  odd.roomCfgId = kRoom;
  Mgr().OnSRoomHarvest(odd);
  Pump(1);
  EXPECT_TRUE(Panel()->CanDouble());
  // Exactly one line is spoken, and the panel is already unlocked without any speech being
  // finished.
  EXPECT_EQ(Said().size(), 1u);
}

// In another home the panel has a single steal entry, which adds the tries left, the amount that
// can be taken and the trap notice to the ripe text. The other room's data and the map message
// must both be in before the panel opens.
TEST_F(RoomProducePanelTest, AThiefHearsTheRobbedRoomAndStealsFromIt) {
  SOtherRoomInfo other;
  other.otherRoomInfo.roomCfgId = kRoom;
  other.otherRoomInfo.roomType = 2;
  other.otherRoomInfo.level = 1;
  other.otherRoomInfo.trapNum = 2;
  other.otherRoomInfo.produceStateInfo = {.harvestAmount = 60, .leftAmount = 60};
  other.leftStealTime = 2;
  other.canStealNumber = 6;
  Mgr().OnSOtherRoomInfo(other);
  Map(kRoom, true);
  Show();
  EXPECT_EQ(Said(),
            (Lines{S("Steal:" + N(60) + " gems grown " + N(60) + " gems left;tap to steal;" + N(2) +
                     " tries " + N(6) + " gems;trapped")}));
  // One entry only.
  Swipe(D::Right);
  // With one entry the swipe has nowhere else to go, and still one line is spoken.
  EXPECT_EQ(Said().size(), 1u);
  // The store takes six: sent at once for the robbed room.
  DoubleTap();
  auto sent = testsupport::TakeSent<CRoomSteal>();
  ASSERT_NE(sent, nullptr);
  // The role id comes from the map message.
  EXPECT_EQ(sent->homeRoleId, 900);
  EXPECT_EQ(sent->roomCfgId, kRoom);
  struct Case {
    int result;
    Lines said;
  };
  // The replies are fed in one after another without a new request for each. The amount of 6 is
  // filled in for the failures too, but only success speaks it.
  for (const Case& c : {Case{SRoomSteal::NoStolenTimes, {S("no tries")}},
                        Case{SRoomSteal::NotHarvestState, {S("nothing ripe")}},
                        Case{SRoomSteal::Success, {S("Steal " + N(6) + " gems")}}}) {
    SRoomSteal reply;
    reply.result = c.result;
    reply.resType = kValuables;
    reply.resNumber = 6;
    Mgr().OnSRoomSteal(reply);
    Pump(1);
    EXPECT_EQ(Said(), c.said);
    // Ending the speech unlocks the panel and brings the menu back. What that says is thrown away
    // below, so the next case compares only its own result.
    FinishSpeech();
    EXPECT_TRUE(Panel()->CanDouble());
    Said();
  }
  // A trap closes the panel without a word.
  DoubleTap();
  OnlineMgr::Reset();
  SRoomSteal trapped;
  trapped.result = SRoomSteal::TriggerTrap;
  Mgr().OnSRoomSteal(trapped);
  Pump(1);
  // Unlike the other results, this one closes the panel within one frame, with no speech to finish
  // first.
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Said().empty());
}

// The space that counts is in the thief's own store: 5 free against 6 to steal, so the question
// comes first. The map says 102 and the robbed room is 101, and the confirmed request must carry
// 101.
TEST_F(RoomProducePanelTest, ATheftTheStoreCannotTakeNamesTheSameRoomWhenConfirmed) {
  SOtherRoomInfo other;
  other.otherRoomInfo.roomCfgId = kRoom;
  other.otherRoomInfo.produceStateInfo = {.harvestAmount = 60, .leftAmount = 60};
  other.canStealNumber = 6;
  Mgr().OnSOtherRoomInfo(other);
  // The home map names another room than the robbed one.
  Map(102, true);
  // Sent after the map message, this updates the player's own store while the panel still treats
  // the place as another home.
  Home(ProduceStateInfo{}, 5);
  Show();
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::Steal2);
  EXPECT_EQ(Said(), (Lines{S("gems steal overflows gems")}));
  EXPECT_TRUE(testsupport::NothingSent());
  DoubleTap();
  auto sent = testsupport::TakeSent<CRoomSteal>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->roomCfgId, kRoom);
}

// The panel is open when the ripe message arrives. Swiping to the traps and back makes it build
// the first entry anew from the manager's state, and the message's single amount of 30 then stands
// for both grown and left.
TEST_F(RoomProducePanelTest, ARunThatRipensWhileShownIsToldRipeOnTheNextTip) {
  Home(ProduceStateInfo{.isProducing = true, .leftTime = 5, .durationIndex = 0}, 1000);
  Show();
  Said();
  SRoomRiped ripe;
  ripe.roomCfgId = kRoom;
  ripe.amount = 30;
  Mgr().OnSRoomRiped(ripe);
  Swipe(D::Right);
  Swipe(D::Left);
  EXPECT_EQ(Said().back(),
            S("Ripe:" + N(30) + " gems grown " + N(30) + " gems left;tap to harvest"));
}

}  // namespace room_produce_panel_test
