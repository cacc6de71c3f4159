// Room designs and decorations on table fixtures with a fake bag, world spots and role: each
// request's checks in order (check -> log line, nothing sent), positions opened by the room's
// level, a design change dropping the old decorations with their bonuses and sounds, the
// decoration x level -> bonus table through place, upgrade, change and removal, the stage of a
// position, the fitting decorations' order, the upgrade answer and the store refit.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/TableWriter.h"
#include "config/HomeTables.h"
#include "config/ItemEnums.h"
#include "engine/Log.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomeTestEnv.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace home_deco_test {

namespace {

using namespace home::msg;
using home::HomeEvent;
using home::HomeMgr;
using Stage = HomeMgr::DecoStage;
using tools::TableWriter;

// One object plays three hub services, so a test sets the bag through items and reads the world
// calls back from spots.
struct Fakes : hub::IBag, hub::IWorld, hub::IRole {
  std::map<int, std::int64_t> items;
  std::vector<std::pair<int, int>> spots;  // (spot, deco) added; deco -1 for a removal
  // Asking count() first keeps operator[] from adding an entry for an id that was merely looked
  // up.
  std::int64_t GetItemNum(int id) override { return items.count(id) ? items[id] : 0; }
  std::vector<int> GetItemCfgIdList(int type) override {
    std::vector<int> out;
    if (type != cfg::ItemType::HomeDeco) return out;
    // The map hands ids out in ascending order and an amount of 0 is left out, so {13, 0} is never
    // offered. Any other order in a result comes from the manager.
    for (auto [id, n] : items)
      if (n > 0) out.push_back(id);
    return out;
  }
  void AddSpot(int spot, int id) override { spots.emplace_back(spot, id); }
  void RemoveSpot(int spot) override { spots.emplace_back(spot, -1); }
  std::int64_t RoleId() override { return 77; }
};

cfg::DecoCfg Deco(int id, int type, int quality) {
  cfg::DecoCfg d;
  d.id = id;
  d.type = type;
  d.quality = quality;
  return d;
}

// The property type is fixed at 2, the one Sum() looks up. A gain of another type would not show
// in these tests.
cfg::DecoGainUpgradeCfg Gain(int id, int deco, int level, const std::string& buddies, int value) {
  cfg::DecoGainUpgradeCfg g;
  g.id = id;
  g.decoCfgId = deco;
  g.level = level;
  g.buddyCfgIdString = buddies;
  g.buddyPropType = 2;
  g.buddyPropValue = value;
  return g;
}

// The fixture holds one room, 101, of type 3 at level 2 with no design placed, and three designs
// in the bag. Tests play the server by passing replies straight to the manager.
class HomeDecoTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    fakes_ = std::make_shared<Fakes>();
    bag_.emplace(testsupport::kUse, fakes_);
    world_.emplace(testsupport::kUse, fakes_);
    role_.emplace(testsupport::kUse, fakes_);
    cfg::RoomCfg room;
    room.id = 101;
    room.roomType = 3;
    room.mapCfgId = 5001;
    room.produceResType = 2;
    // The spot for a decoration is found by its position in this list: position 0 is spot 900 and
    // position 1 is spot 901.
    room.listSpotCfgId = {900, 901, 902, 903};
    cfg::RoomCfg::Load(TableWriter::Write(std::vector{room}));
    std::vector<cfg::RoomUpgradeCfg> ups;
    // Level 2 stores 800, while the snapshot below gives the room a maximum of 500. That gap of
    // 300 is what placing a design makes up.
    for (auto [id, level, store] : {std::tuple{1, 1, 500}, {2, 2, 800}}) {
      cfg::RoomUpgradeCfg u;
      u.id = id;
      u.roomType = 3;
      u.level = level;
      u.storeAmount = store;
      ups.push_back(u);
    }
    cfg::RoomUpgradeCfg::Load(TableWriter::Write(ups));
    cfg::RoomDesignCfg design;
    design.id = 61;
    design.roomType = 3;
    cfg::RoomDesignCfg other = design;
    other.id = 62;
    other.roomType = 4;
    cfg::RoomDesignCfg::Load(TableWriter::Write(std::vector{design, other}));
    // Three decorations share type 24, with 12 of quality 1 and 30 and 40 of quality 2. 50 is of
    // type 5 and serves as the wrong kind.
    cfg::DecoCfg::Load(TableWriter::Write(
        std::vector{Deco(12, 24, 1), Deco(30, 24, 2), Deco(40, 24, 2), Deco(50, 5, 1)}));
    std::vector<cfg::DecoUpgradeCfg> decoUps;
    // Quality 1 has levels 1 to 3; the first two cost 10 of resource 2, and level 3 costs nothing.
    // Quality 2 has a single level.
    for (auto [id, quality, level, res, amount] :
         {std::tuple{1, 1, 1, 2, 10}, {2, 1, 2, 2, 10}, {3, 1, 3, 0, 0}, {4, 2, 1, 0, 5}}) {
      cfg::DecoUpgradeCfg u;
      u.id = id;
      u.decoType = 24;
      u.decoQuality = quality;
      u.level = level;
      u.listCostResAmount = {cfg::HomeResAmount{res, amount}};
      decoUps.push_back(u);
    }
    cfg::DecoUpgradeCfg::Load(TableWriter::Write(decoUps));
    // Decoration 12 gives buddies 101 and 102 30, 45 or 60 by level, and 40 gives buddy 101 just
    // 5. Decoration 30 has no row, which makes it the one without a bonus.
    cfg::DecoGainUpgradeCfg::Load(
        TableWriter::Write(std::vector{Gain(1, 12, 1, "101,102", 30), Gain(2, 12, 2, "101,102", 45),
                                       Gain(3, 12, 3, "101,102", 60), Gain(4, 40, 1, "101", 5)}));
    // The tables have to be loaded before process(), which builds the manager's indexes from them.
    HomeMgr::Reset();
    Mgr().process();
    SHome home;
    // The values are resource, maximum and current amount. The 10 held of resource 2 is exactly
    // one upgrade's cost, so taking away a single unit makes an upgrade fail.
    home.mainRoomInfo.setRes = {HomeStoreInfo{2, 2000, 10}, HomeStoreInfo{0, 100, 100}};
    RoomInfo r;
    r.roomCfgId = 101;
    r.roomType = 3;
    r.level = 2;
    r.roomStoreInfo.max = 500;
    home.setRoomInfos = {r};
    Mgr().OnSHome(home);
    SRoomDesignInfos bag;
    // Designs 7 and 9 share configuration 61, which fits room type 3, so one can replace the
    // other. Design 8 uses 62, made for room type 4, and is refused.
    bag.setRoomDesignInfo = {Design(7, 61), Design(8, 62), Design(9, 61)};
    Mgr().OnSRoomDesignInfos(bag);
    // Whatever the setup logged is dropped, because the tests compare the complete list of lines.
    log_.Clear();
  }
  // The manager and its events outlive a single test, so both are reset here, while the fake
  // providers are still installed. The providers then go in the reverse order of their creation.
  void TearDown() override {
    HomeMgr::Reset();
    HomeEvent::Reset();
    role_.reset();
    world_.reset();
    bag_.reset();
    PanelTest::TearDown();
  }
  static RoomDesignInfo Design(std::int64_t id, int cfgId) {
    RoomDesignInfo d;
    d.instanceId = id;
    d.roomDesignCfgId = cfgId;
    d.ownerId = 77;
    // Positions 0 and 1 open at level 1, 2 at level 2, 3 at level 4.
    d.mapDecoPosInfo = {{0, {24, 0, 1}}, {1, {24, 1, 1}}, {2, {5, 2, 2}}, {3, {24, 3, 4}}};
    return d;
  }
  HomeMgr& Mgr() { return HomeMgr::Instance(); }
  // The pointer is dereferenced unchecked, which holds because the snapshot in SetUp contains room
  // 101.
  RoomInfo& Room() { return *Mgr().GetRoomInfo(101); }
  std::vector<std::string> Lines() { return hometest::TakeLines(log_); }
  // Plays the server's answer without a request. The design is copied out of the bag first, since
  // handling the reply takes it from there. A second call with the same id would find a null
  // pointer.
  void PlaceDesign(std::int64_t id) {
    SEquipRoomDesign reply;
    reply.roomCfgId = 101;
    reply.roomDesignInfo = *Mgr().GetRoomDesignInfo(id);
    Mgr().OnSEquipRoomDesign(reply);
  }
  // The result is left at its default, which counts as success. The reply carries no level; the
  // decoration starts at level 1.
  void Place(int pos, int deco) {
    SEquipDeco reply;
    reply.roomCfgId = 101;
    reply.pos = pos;
    reply.decoCfgId = deco;
    reply.ownerId = 77;
    Mgr().OnSEquipDeco(reply);
  }
  // A missing buddy and a missing property both give 0, so a test can expect 0 whether or not the
  // manager has erased the entry.
  int Sum(int buddy) {
    const auto& sums = Mgr().BuddyPropSums();
    auto b = sums.find(buddy);
    if (b == sums.end()) return 0;
    auto p = b->second.find(2);
    return p == b->second.end() ? 0 : p->second;
  }

  std::shared_ptr<Fakes> fakes_;
  std::optional<testsupport::FakeProvider<hub::IBag, Fakes>> bag_;
  std::optional<testsupport::FakeProvider<hub::IWorld, Fakes>> world_;
  std::optional<testsupport::FakeProvider<hub::IRole, Fakes>> role_;
  engine::LogRecorder log_;
};

TEST_F(HomeDecoTest, EachRefusedRequestLogsItsCheckAndSendsNothing) {
  struct Case {
    const char* name;
    std::function<bool()> request;
    std::string line;
  };
  // These run while room 101 has no design. The requests for a change and for a decoration name
  // valid ids otherwise, so the missing design is what stops them.
  const std::vector<Case> before = {
      {"design: no room", [&] { return Mgr().EquipRoomDesign(999, 7); },
       "[HomeMgr.EquipRoomDesign] no exist this roomCfgId=999"},
      {"design: not in the bag", [&] { return Mgr().EquipRoomDesign(101, 5); },
       "[HomeMgr.EquipRoomDesign] not have this roomDesignInsId=5"},
      {"design: other room kind", [&] { return Mgr().EquipRoomDesign(101, 8); },
       "[HomeMgr.EquipRoomDesign] roomType != roomDesignType"},
      {"change: no design yet", [&] { return Mgr().ChangeRoomDesign(101, 9); },
       "[HomeMgr.ChangeRoomDesign] this roomCfgId=101 not have design"},
      {"place: no design", [&] { return Mgr().EquipDeco(101, 0, 12); },
       "[HomeMgr.EquipDeco] this roomCfgId=101not have design"},
  };
  for (const Case& c : before) {
    EXPECT_FALSE(c.request()) << c.name;
    // Comparing with a list of one line also proves that a refused request stops at its first
    // failed check and logs nothing further.
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line}) << c.name;
    EXPECT_TRUE(testsupport::NothingSent()) << c.name;
  }
  // From here the room has design 7 with decoration 12 at position 1, position 0 is empty, and the
  // bag holds nothing but one 12.
  PlaceDesign(7);
  Place(1, 12);
  fakes_->items = {{12, 1}};
  // The cases also fix the order of the checks. Decoration 50 is neither of the right type nor in
  // the bag, and the type is what gets logged. Position 6 is not in the design at all, while
  // position 3 is in it but opens at level 4 and the room has level 2.
  const std::vector<Case> after = {
      {"place: position not offered", [&] { return Mgr().EquipDeco(101, 6, 12); },
       "[HomeMgr.EquipDeco] this roomCfgId=101design not have this pos"},
      {"place: other kind", [&] { return Mgr().EquipDeco(101, 0, 50); },
       "[HomeMgr.EquipDeco] this room design pos decoType != decoCfgId type"},
      {"place: taken", [&] { return Mgr().EquipDeco(101, 1, 12); },
       "[HomeMgr.EquipDeco] this pos have deco"},
      {"place: not in the bag", [&] { return Mgr().EquipDeco(101, 0, 30); },
       "[HomeMgr.EquipDeco] not have decoCfgId=30"},
      {"remove: not opened", [&] { return Mgr().UnequipDeco(101, 3); },
       "[HomeMgr.UnequipDeco] this roomCfgId=101design not have this pos"},
      {"change: other kind", [&] { return Mgr().ChangeDeco(101, 1, 50); },
       "[HomeMgr.ChangeDeco] this room design pos decoType != decoCfgId type"},
      {"change: not in the bag", [&] { return Mgr().ChangeDeco(101, 1, 40); },
       "[HomeMgr.ChangeDeco] not have decoCfgId=40"},
      {"upgrade: short", [&] { return Mgr().UpgradeDeco(101, 1); },
       "[HomeMgr.UpgradeDeco] upgrade res not enough"},
  };
  // The upgrade costs 10 of resource 2, so 9 is one short. The requests are lambdas that run
  // inside the loop, so the amount is already lowered when they are made.
  Mgr().UpdateHomeStoreInfo(2).cur = 9;
  for (const Case& c : after) {
    EXPECT_FALSE(c.request()) << c.name;
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line}) << c.name;
    EXPECT_TRUE(testsupport::NothingSent()) << c.name;
  }
  // At the highest level of its kind and quality.
  Room().mapDecoPos2DecoInfo[1].level = 3;
  // Level 3 is the last row for type 24 and quality 1, so the refusal names the level although the
  // store is still at 9.
  EXPECT_FALSE(Mgr().UpgradeDeco(101, 1));
  EXPECT_EQ(Lines(),
            std::vector<std::string>{"[HomeMgr.UpgradeDeco] this decoCfgId=12in max level"});
}

TEST_F(HomeDecoTest, RequestsThatPassTheirChecksGoOut) {
  EXPECT_TRUE(Mgr().EquipRoomDesign(101, 7));
  auto design = testsupport::TakeSent<CEquipRoomDesign>();
  ASSERT_TRUE(design);
  EXPECT_EQ(design->roomDesignInsId, 7);
  // The request alone leaves design 7 in the bag, from where it is copied here. The reply is what
  // gives the room its design, and the next request needs one.
  PlaceDesign(7);
  fakes_->items = {{12, 1}, {40, 1}};
  EXPECT_TRUE(Mgr().EquipDeco(101, 0, 12));
  // This request is compared whole, field by field, while the others are taken out and looked at.
  // OnlineMgr is reset afterwards, before the next request goes out.
  EXPECT_TRUE(testsupport::KeptIs(testsupport::Make<CEquipDeco>([](CEquipDeco& m) {
    m.roomCfgId = 101;
    m.pos = 0;
    m.decoCfgId = 12;
  })));
  OnlineMgr::Reset();
  // Changing, upgrading and removing all need a decoration at the position, so the server's answer
  // is played first.
  Place(0, 12);
  EXPECT_TRUE(Mgr().ChangeDeco(101, 0, 40));
  auto change = testsupport::TakeSent<CChangeDeco>();
  ASSERT_TRUE(change);
  EXPECT_EQ(change->oldDecoCfgId, 12);
  // The store holds 10 and the upgrade costs 10: an amount equal to the cost is enough.
  EXPECT_TRUE(Mgr().UpgradeDeco(101, 0));
  auto up = testsupport::TakeSent<CUpgradeDeco>();
  ASSERT_TRUE(up);
  EXPECT_EQ(up->curLevel, 1);
  EXPECT_TRUE(Mgr().UnequipDeco(101, 0));
  auto off = testsupport::TakeSent<CUnequipDeco>();
  ASSERT_TRUE(off);
  // It is still 12 although a change to 40 was requested above. Sending a request leaves the room
  // untouched until its reply arrives.
  EXPECT_EQ(off->decoCfgId, 12);
  EXPECT_TRUE(Mgr().ChangeRoomDesign(101, 9));
  auto swap = testsupport::TakeSent<CChangeRoomDesign>();
  ASSERT_TRUE(swap);
  // The caller names just the new design, 9; the old id is read from the design the room holds.
  EXPECT_EQ(swap->oldRoomDesignInsId, 7);
}

TEST_F(HomeDecoTest, APlacedDesignOpensThePositionsTheLevelReachesAndRefitsTheStore) {
  std::vector<int> results;
  // The listener writes to a local vector by reference, so it must be removed before the test
  // ends.
  const auto token = HomeEvent::OnEquipRoomDesign.Add(
      [&](const SEquipRoomDesign& m) { results.push_back(m.result); });
  PlaceDesign(7);
  HomeEvent::OnEquipRoomDesign.Remove(token);
  EXPECT_EQ(results, std::vector<int>{0});
  std::vector<int> opened;
  for (const auto& [pos, deco] : Room().mapDecoPos2DecoInfo) {
    opened.push_back(pos);
    EXPECT_EQ(deco.decoCfgId, 0);
  }
  // The room is at level 2, which reaches positions 0, 1 and 2. Position 3 opens at level 4 and
  // gets no entry.
  EXPECT_EQ(opened, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Mgr().GetRoomDesignInfo(7), nullptr) << "the player's design left the bag";
  // The snapshot did not set this type; it is the resource the room's configuration row produces.
  EXPECT_EQ(Room().roomStoreInfo.resType, 2);
  EXPECT_EQ(Room().roomStoreInfo.max, 800);
  EXPECT_EQ(Mgr().GetHomeStoreInfo(2)->max, 2300) << "the home store grew by 800 - 500";

  // Four answers are told apart: open and empty, open and filled, listed in the design but beyond
  // the room's level (position 3), and unknown, which covers a position outside the design as well
  // as a missing room.
  EXPECT_EQ(Mgr().GetDecoEquipStage(101, 0), Stage::Unequip);
  Place(0, 12);
  EXPECT_EQ(Mgr().GetDecoEquipStage(101, 0), Stage::Equip);
  EXPECT_EQ(Mgr().GetDecoEquipStage(101, 3), Stage::NotOpen);
  EXPECT_EQ(Mgr().GetDecoEquipStage(101, 6), Stage::Error);
  EXPECT_EQ(Mgr().GetDecoEquipStage(999, 0), Stage::Error);
}

TEST_F(HomeDecoTest, TheBonusFollowsTheDecorationAndItsLevel) {
  PlaceDesign(7);
  struct Step {
    const char* what;
    std::function<void()> act;
    int buddy101;
    int buddy102;
  };
  // The steps run in order on one manager, and the numbers are the totals after each step, not
  // what the step adds. A step moved or removed changes what the later ones must expect.
  const std::vector<Step> steps = {
      {"placed at level 1", [&] { Place(0, 12); }, 30, 30},
      {"upgraded to 2",
       [&] {
         SUpgradeDeco m;
         m.roomCfgId = 101;
         m.pos = 0;
         // The new level's bonus takes the place of the old one: 30 goes out and 45 comes in, so
         // the total is 45 and not 75.
         m.level = 2;
         Mgr().OnSUpgradeDeco(m);
       },
       45, 45},
      {"a failed upgrade",
       [&] {
         SUpgradeDeco m;
         // Level 3 would bring 60. The totals staying at 45 show that the level in a failed answer
         // is ignored.
         m.result = SUpgradeDeco::ShortOfRes;
         m.roomCfgId = 101;
         m.pos = 0;
         m.level = 3;
         Mgr().OnSUpgradeDeco(m);
       },
       45, 45},
      {"a second one placed", [&] { Place(1, 40); }, 50, 45},
      {"changed for one without gain",
       [&] {
         // The 5 of decoration 40 goes and decoration 30 has no gain row, so buddy 101 falls from
         // 50 to 45 and buddy 102 does not move.
         SChangeDeco m;
         m.roomCfgId = 101;
         m.pos = 1;
         m.newDecoCfgId = 30;
         Mgr().OnSChangeDeco(m);
       },
       45, 45},
      {"removed at level 2",
       [&] {
         // The message names no level, so the bonus to take back depends on the level the room
         // holds. At level 2 that is 45 and leaves 0; taking level 1's 30 would leave 15.
         SUnequipDeco m;
         m.roomCfgId = 101;
         m.pos = 0;
         m.decoCfgId = 12;
         Mgr().OnSUnequipDeco(m);
       },
       0, 0},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(Sum(101), s.buddy101) << s.what;
    EXPECT_EQ(Sum(102), s.buddy102) << s.what;
  }
  // at() throws for an absent key, so this also shows that the buddy keeps an entry and just its
  // properties are erased.
  EXPECT_TRUE(Mgr().BuddyPropSums().at(101).empty()) << "entries that drop below 1 are gone";
  // The call with two zeros is tried on emptied sums and again with a bonus in place. The 30 in
  // between also shows that a decoration placed anew starts at level 1, although the one removed
  // had reached level 2.
  Mgr().UpdateBuddyGainProp(0, 0);
  Place(0, 12);
  Mgr().UpdateBuddyGainProp(0, 0);
  EXPECT_EQ(Sum(101), 30) << "two nones leave the sums";
}

TEST_F(HomeDecoTest, ADesignChangeDropsTheDecorationsWithTheirBonusesAndSounds) {
  PlaceDesign(7);
  Place(0, 12);
  Place(1, 40);
  // Placing the two decorations reported spots too; clearing them leaves the calls made by the
  // design change.
  fakes_->spots.clear();
  SChangeRoomDesign change;
  change.roomCfgId = 101;
  change.newRoomDesignInfo = *Mgr().GetRoomDesignInfo(9);
  Mgr().OnSChangeRoomDesign(change);
  EXPECT_EQ(Sum(101), 0);
  EXPECT_EQ(Sum(102), 0);
  for (const auto& [pos, deco] : Room().mapDecoPos2DecoInfo) EXPECT_EQ(deco.decoCfgId, 0) << pos;
  // Each dropped decoration has its spot removed and then added again with decoration 0, in that
  // order. Position 2 is open but was empty, so spot 902 gets no call.
  EXPECT_EQ(fakes_->spots,
            (std::vector<std::pair<int, int>>{{900, -1}, {900, 0}, {901, -1}, {901, 0}}));
  EXPECT_EQ(Mgr().GetRoomDesignInfo(9), nullptr);
  EXPECT_EQ(Room().roomStoreInfo.max, 800) << "a change does not refit the store";
}

TEST_F(HomeDecoTest, FittingDecorationsAndUpgradeAnswers) {
  fakes_->items = {{12, 2}, {40, 1}, {30, 1}, {50, 1}, {13, 0}};
  // The bag offers 12, 30 and 40 of type 24. Quality 2 comes before quality 1, and equal qualities
  // go by ascending id, which gives 30, 40, 12. Decoration 50 has another type and 13 has an
  // amount of 0.
  EXPECT_EQ(Mgr().GetCanEquipDecoList(24), (std::vector<int>{30, 40, 12}));
  // The arguments are type, quality and level. The answer is -2 when no row exists for them, -1
  // when nothing is short, and otherwise the resource that is short. Level 9 has no row.
  EXPECT_EQ(Mgr().DecoCanUpgrade(24, 1, 9), -2);
  EXPECT_EQ(Mgr().DecoCanUpgrade(24, 1, 1), -1);
  Mgr().UpdateHomeStoreInfo(2).cur = 9;
  // With 9 held against a cost of 10, the 2 returned is the resource type, not an amount.
  EXPECT_EQ(Mgr().DecoCanUpgrade(24, 1, 1), 2) << "food short";
  EXPECT_EQ(Mgr().DecoCanUpgrade(24, 1, 3), -1) << "a cost below 1 is passed over";
}

}  // namespace

TEST_F(HomeDecoTest, ASuccessForAPositionTheRoomLacksIsLoggedAndStillAnswered) {
  std::vector<std::string> heard;
  // The kind is captured by value, since the parameter is gone once note() returns. The list is
  // captured by reference, so that the four listeners share it and the order of the answers can be
  // checked.
  auto note = [&](const char* kind) {
    return [&heard, kind](int r) { heard.push_back(kind + std::to_string(r)); };
  };
  const auto t1 = HomeEvent::OnEquipDeco.Add(note("equip "));
  const auto t2 = HomeEvent::OnUnEquipDeco.Add(note("unequip "));
  const auto t3 = HomeEvent::OnChangeDeco.Add(note("change "));
  const auto t4 = HomeEvent::OnUpgradeDeco.Add(note("upgrade "));
  struct Case {
    int room, pos;
  };
  // The first case lacks the room, the second has the room but not the position. Both must end the
  // same way, with a log line and no change of a decoration.
  for (const Case& c : {Case{999, 0}, Case{101, 77}}) {
    SCOPED_TRACE(c.room);
    SEquipDeco equip;
    equip.roomCfgId = c.room;
    equip.pos = c.pos;
    equip.decoCfgId = 12;
    SUnequipDeco unequip;
    unequip.roomCfgId = c.room;
    unequip.pos = c.pos;
    SChangeDeco change;
    change.roomCfgId = c.room;
    change.pos = c.pos;
    change.newDecoCfgId = 12;
    SUpgradeDeco upgrade;
    upgrade.roomCfgId = c.room;
    upgrade.pos = c.pos;
    upgrade.level = 2;
    Mgr().OnSEquipDeco(equip);
    Mgr().OnSUnequipDeco(unequip);
    Mgr().OnSChangeDeco(change);
    Mgr().OnSUpgradeDeco(upgrade);
    // Listeners still hear result 0 for each of the four replies, so a window waiting for the
    // answer is not left waiting.
    EXPECT_EQ(heard, (std::vector<std::string>{"equip 0", "unequip 0", "change 0", "upgrade 0"}));
    heard.clear();
    const std::string where =
        " no position " + std::to_string(c.pos) + " in roomCfgId=" + std::to_string(c.room);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[HomeMgr.OnSEquipDeco]" + where, "[HomeMgr.OnSUnequipDeco]" + where,
                           "[HomeMgr.OnSChangeDeco]" + where, "[HomeMgr.OnSUpgradeDeco]" + where}));
  }
  // The listeners refer to a local list, so they have to be gone before it is.
  HomeEvent::OnEquipDeco.Remove(t1);
  HomeEvent::OnUnEquipDeco.Remove(t2);
  HomeEvent::OnChangeDeco.Remove(t3);
  HomeEvent::OnUpgradeDeco.Remove(t4);
}

}  // namespace home_deco_test
