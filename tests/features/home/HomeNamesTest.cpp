// The home's names, lists, points and store check: the name tables at their ends and odd ids
// (code -> text id), the bag lists in the order designs entered, the trading list skipping a
// placed design with its log line, the recycling list and count, the bag pushes, the home point
// with the function closed and a room without a design, and the overflow check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/HomeTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeNames.h"
#include "features/home/HomeProvider.h"
#include "hub/IGuide.h"
#include "hub/IHome.h"
#include "hub/ITrade.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace home_names_test {

namespace {

using namespace home::msg;
using home::HomeEvent;
using home::HomeMgr;
using tools::TableWriter;

// One object stands behind both hub interfaces. Functions other than Home count as open whatever
// the switch says, so a test that clears it closes the home alone. Design 63 is refused for trade,
// which gives the trading list a design that is unplaced and still left out.
struct Fakes : hub::IGuide, hub::ITrade {
  bool open = true;
  bool IsFunctionOpen(int f) override { return f != cfg::Function::Home || open; }
  bool CanDeal(int kind, int id) override { return kind == 5 && id != 63; }
};

class HomeNamesTest : public PanelTest {
 protected:
  // The providers and tables are set up before the manager is reset and given its bag, so that
  // code run by the messages already finds them. Each test then starts with the same five designs.
  void SetUp() override {
    PanelTest::SetUp();
    std::vector<std::pair<int, std::string>> texts;
    for (int id : {8255, 8252, 8253, 8254, 8201, 8250, 7740, 7736, 7753, 7587, 7586, 8294, 7961,
                   1325, 1345, 8279, 7800})
      texts.emplace_back(id, "t" + std::to_string(id));
    SetStrings(texts);
    fakes_ = std::make_shared<Fakes>();
    guide_.emplace(testsupport::kUse, fakes_);
    trade_.emplace(testsupport::kUse, fakes_);
    std::vector<cfg::RoomDesignCfg> designs;
    // The first element names the tuple type and the bare braces after it are converted to that
    // type; without it the list would have no type to loop over. The 0 for design 62 keeps it off
    // the recycling list.
    for (auto [id, type, recycle, point] :
         {std::tuple{61, 3, 10, 100}, {62, 4, 0, 200}, {63, 3, 5, 300}}) {
      cfg::RoomDesignCfg d;
      d.id = id;
      d.roomType = type;
      d.recycleValue = recycle;
      d.point = point;
      designs.push_back(d);
    }
    cfg::RoomDesignCfg::Load(TableWriter::Write(designs));
    cfg::MainRoomUpgradeCfg main;
    main.level = 2;
    main.point = 1000;
    cfg::MainRoomUpgradeCfg::Load(TableWriter::Write(std::vector{main}));
    cfg::RoomUpgradeCfg up;
    up.id = 1;
    up.roomType = 3;
    up.level = 2;
    up.point = 20;
    cfg::RoomUpgradeCfg::Load(TableWriter::Write(std::vector{up}));
    cfg::DecoCfg deco;
    deco.id = 12;
    deco.type = 24;
    deco.quality = 1;
    cfg::DecoCfg::Load(TableWriter::Write(std::vector{deco}));
    cfg::DecoUpgradeCfg decoUp;
    decoUp.id = 1;
    decoUp.decoType = 24;
    decoUp.decoQuality = 1;
    decoUp.level = 3;
    decoUp.point = 3;
    cfg::DecoUpgradeCfg::Load(TableWriter::Write(std::vector{decoUp}));
    HomeMgr::Reset();
    Mgr().process();
    SRoomDesignInfos bag;
    // The instance ids 9, 4, 7, 5, 8 are deliberately not ascending, so a list kept in id order
    // would differ from one kept in order of entry. Two of the five are already placed.
    for (auto [id, cfgId, equiped] :
         {std::tuple{9, 61, false}, {4, 63, false}, {7, 61, false}, {5, 62, true}, {8, 61, true}})
      bag.setRoomDesignInfo.push_back(Design(id, cfgId, equiped));
    Mgr().OnSRoomDesignInfos(bag);
    // Drops whatever was logged so far, so the log checks in a test see just the lines of that
    // test.
    log_.Clear();
  }
  // The handlers held by the static HomeEvent would otherwise outlive the test that added them,
  // and the manager would carry its bag into the next one.
  void TearDown() override {
    HomeMgr::Reset();
    HomeEvent::Reset();
    trade_.reset();
    guide_.reset();
    PanelTest::TearDown();
  }
  static RoomDesignInfo Design(std::int64_t id, int cfgId, bool equiped) {
    RoomDesignInfo d;
    d.instanceId = id;
    d.roomDesignCfgId = cfgId;
    d.isEquiped = equiped;
    return d;
  }
  HomeMgr& Mgr() { return HomeMgr::Instance(); }

  std::shared_ptr<Fakes> fakes_;
  std::optional<testsupport::FakeProvider<hub::IGuide, Fakes>> guide_;
  std::optional<testsupport::FakeProvider<hub::ITrade, Fakes>> trade_;
  engine::LogRecorder log_;
};

// The codes sit at the ends of each table and one step outside, because a shifted bound shows
// there first. Buddy properties, for instance, have names at 13 and 24 but none at 12 and 25. An
// unknown code gives an empty string. Quality 3 has no name for decorations but does for designs
// and rooms, so those tables are not interchangeable.
TEST_F(HomeNamesTest, EachCodeNamesItsText) {
  struct Case {
    const char* what;
    std::string name;
    std::string text;
  };
  const Case cases[] = {
      {"deco 0", home::GetDecoTypeName(0, false), "t8201"},
      {"deco 24", home::GetDecoTypeName(24, false), "t8255"},
      {"deco 43", home::GetDecoTypeName(43, true), "t8252"},
      {"deco 49", home::GetDecoTypeName(49, false), "t8253"},
      {"deco 50", home::GetDecoTypeName(50, false), "t8254"},
      {"deco 54", home::GetDecoTypeName(54, false), "t8250"},
      {"deco 55", home::GetDecoTypeName(55, true), ""},
      {"deco -1", home::GetDecoTypeName(-1, true), ""},
      {"prop 16", home::GetBuddyPropType(16, true), "t7740"},
      {"prop 13", home::GetBuddyPropType(13, false), "t7736"},
      {"prop 24", home::GetBuddyPropType(24, false), "t7753"},
      {"prop 12", home::GetBuddyPropType(12, true), ""},
      {"prop 25", home::GetBuddyPropType(25, true), ""},
      {"deco quality 3", home::GetDecoQualityName(3, false), ""},
      {"deco quality 2", home::GetDecoQualityName(2, false), "t7586"},
      {"design quality 3", home::GetDesignQualityName(3, false), "t7587"},
      {"room quality 3", home::GetRoomTypeQualityName(3, false), "t7587"},
      {"room 14", home::GetRoomTypeName(14, false), "t8294"},
      {"room 15", home::GetRoomTypeName(15, false), ""},
      {"record 11", home::GetHomeOperationRecordType(11, false), "t7961"},
      {"record 12", home::GetHomeOperationRecordType(12, false), ""},
      {"drop 1", home::GetExtraDropType(1, false), "t1325"},
      {"drop 21", home::GetExtraDropType(21, false), "t1345"},
      {"drop 0", home::GetExtraDropType(0, false), ""},
      {"drop 22", home::GetExtraDropType(22, false), ""},
      {"air", home::GetResTypeName(3, false), "t8279"},
      {"wood defence", home::GetRoomDesignBuddyDefendName(2, false), "t7800"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.name, c.text) << c.what;
  home::HomeProvider::Install();
  EXPECT_EQ(hub::Home().GetDecoTypeName(24, false), "t8255");
  EXPECT_EQ(hub::Home().GetRoomTypeQualityName(3, true), "t7587");
}

TEST_F(HomeNamesTest, TheBagListsKeepTheOrderTheDesignsEntered) {
  EXPECT_EQ(Mgr().GetAllRoomDesignList(), (std::vector<std::int64_t>{9, 4, 7, 5, 8}));
  // Design 62 is of type 4, so instance 5 drops out. Placed instance 8 stays, because this list
  // goes by type and not by whether the design is in use.
  EXPECT_EQ(Mgr().GetRoomDesignListforType(3), (std::vector<std::int64_t>{9, 4, 7, 8}));
  std::vector<std::int64_t> deals;
  for (const RoomDesignInfo& d : Mgr().GetCanDealRoomDesignInBag()) deals.push_back(d.instanceId);
  EXPECT_EQ(deals, (std::vector<std::int64_t>{9, 7})) << "63 is not traded; 5 and 8 are placed";
  // Taken before the trading list is asked for again through the hub below, since each pass over
  // the placed designs logs its lines anew.
  EXPECT_EQ(
      testsupport::TakeErrors(log_),
      (std::vector<std::string>{"have isEquiped RoomDesignInfo in mDicRoomDesignInfos,insId=5",
                                "have isEquiped RoomDesignInfo in mDicRoomDesignInfos,insId=8"}));
  // Configuration ids, not instance ids: 61 appears once although two unplaced instances carry it.
  // The count for 61 is 2, from instances 9 and 7, because placed instance 8 is not counted; the
  // one instance of 62 is placed, which leaves 0.
  EXPECT_EQ(Mgr().GetRecycleRomeDesignList(), (std::vector<int>{61, 63}));
  EXPECT_EQ(Mgr().GetRoomDesignNum(61), 2);
  EXPECT_EQ(Mgr().GetRoomDesignNum(62), 0);
  home::HomeProvider::Install();
  EXPECT_EQ(hub::Home().GetRecycleRomeDesignList(), (std::vector<int>{61, 63}));
  EXPECT_EQ(hub::Home().GetRoomDesignNum(61), 2);
  EXPECT_EQ(hub::Home().GetCanDealRoomDesignInBag().size(), 2u);
}

TEST_F(HomeNamesTest, PushesAddAndRemoveDesigns) {
  std::vector<std::int64_t> added;
  const auto token =
      HomeEvent::OnAddRoomDesignInfo.Add([&](std::int64_t id) { added.push_back(id); });
  SAddRoomDesignInfo add;
  add.roomDesignInfo = Design(3, 62, false);
  Mgr().OnSAddRoomDesignInfo(add);
  add.roomDesignInfo = Design(3, 61, false);
  // Instance 3 is in the bag already, so the second push throws. It neither replaces design 62 by
  // 61 nor raises the event again, which is why the recorded ids hold a single 3.
  EXPECT_ANY_THROW(Mgr().OnSAddRoomDesignInfo(add));
  // The handler refers to a local vector, so it is taken off before that vector goes out of scope.
  HomeEvent::OnAddRoomDesignInfo.Remove(token);
  EXPECT_EQ(added, std::vector<std::int64_t>{3});
  EXPECT_EQ(Mgr().GetRoomDesignInfo(3)->roomDesignCfgId, 62) << "the bag keeps its design";
  SRemoveRoomDesignInfo remove;
  // Id 100 is not in the bag and is passed over without a fault. Removing 4 closes the gap and
  // leaves the others in their order, with the newcomer 3 at the end.
  remove.roomDesignInstanceIdList = {4, 100};
  Mgr().OnSRemoveRoomDesignInfo(remove);
  EXPECT_EQ(Mgr().GetAllRoomDesignList(), (std::vector<std::int64_t>{9, 7, 5, 8, 3}));
}

TEST_F(HomeNamesTest, TheHomePointAndTheStoreCheck) {
  SHome home;
  home.mainRoomInfo.level = 2;
  home.mainRoomInfo.setRes = {HomeStoreInfo{1, 100, 90}};
  RoomInfo furnished;
  furnished.roomCfgId = 101;
  furnished.level = 2;
  furnished.roomDesignInfo = Design(1, 61, true);
  // Decoration 12 at level 3 matches the upgrade row for type 24 and quality 1, worth 3 points.
  // The default one at position 1 has no configuration and adds nothing.
  furnished.mapDecoPos2DecoInfo = {{0, DecoInfo{12, 3, 1}}, {1, DecoInfo{}}};
  RoomInfo bare = furnished;
  bare.roomCfgId = 102;
  bare.roomDesignInfo = RoomDesignInfo{};
  home.setRoomInfos = {furnished, bare};
  Mgr().OnSHome(home);
  // Main room level 2 gives 1000, design 61 gives 100, room level 2 gives 20 and the decoration 3,
  // so 1123. The bare room has the same level and decorations, yet without a design none of that
  // counts.
  EXPECT_EQ(Mgr().GetHomePoint(), 1000 + 100 + 20 + 3) << "the bare room adds nothing";
  fakes_->open = false;
  EXPECT_EQ(Mgr().GetHomePoint(), 0);

  // A type without a store counts as exceeded even for an amount of 0. Type 1 holds 90 of 100, so
  // 10 more just fits and 11 does not. The function is still closed at this point, which does not
  // affect the store check.
  EXPECT_TRUE(Mgr().AddSomeResIsExceedMax(0, 0)) << "no store";
  EXPECT_FALSE(Mgr().AddSomeResIsExceedMax(1, 0));
  EXPECT_FALSE(Mgr().AddSomeResIsExceedMax(1, 10));
  EXPECT_TRUE(Mgr().AddSomeResIsExceedMax(1, 11));
}

}  // namespace

}  // namespace home_names_test
