// The equipment upgrade panel on the fake speech engine with the real item and equipment
// managers: the map flow (enter request, InTeam spoken before hiding, menus only on arrival in
// the upgrade map, leaving by a swipe up that hides or a swipe down that closes all), the stones
// of a slot's star band, the chance and failure texts, the refusals that speak why, the result
// that returns to the slot it came from, and the bonus rounding.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "engine/Gestures.h"
#include "features/bag/BagModule.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/EquipmentUpgradePanel.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/ItemMsg.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/MapEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/ClosedFunction.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace upgrade_panel_test {

namespace {

using bag::UpgradePanel;
using engine::SwipeDirection;
using P = UpgradePanel;
using Lines = std::vector<std::string>;
using namespace equipment::msg;

// The map the panel waits for and the one the role starts in and returns to. SetUp() puts the
// first into the settings.
constexpr int kMap = 40, kTown = 1;
constexpr int kStone = 300, kLucky = 301;                          // ordinary stones
// Eight stones for 24 stars make bands of three: a slot at star 0 is offered entry 0, at star 3
// entry 1 and at star 23 entry 7, which is the star divided by 3 and rounded down.
constexpr int kSure[] = {310, 311, 312, 313, 314, 315, 316, 317};  // sure-success stones by band
constexpr int kSword = 500;

// One object answers for the guide, the role and the team, so a test changes the copper, the map
// or the closed functions in a single place.
struct Others : hub::IGuide, hub::IRole, hub::ITeam {
  std::set<int> closed;
  int continued = 0;
  int map = kTown;  // the role starts in the town; Arrive moves it
  std::int64_t copper = 1000;
  int teamState = hub::ITeam::NoTeam;
  bool IsFunctionOpen(int f) override { return !closed.count(f); }
  void Continue() override { ++continued; }
  int MapCfgId() override { return map; }
  std::int64_t Copper() override { return copper; }
  // Compares with the copper whatever kind of money is asked for.
  bool MoneyEnough(int, std::int64_t count) override { return copper >= count; }
  std::string GetCombatChangeTTSText() override { return "combat up"; }
  int GetTeamState() override { return teamState; }
};

// Builds one row of the upgrade table. The defaults stand for a stone that loses no stars on a
// failure, is used up one at a time and costs 10.
cfg::EquipmentUpgradeCfg Row(int id, int stone, int star, int type, int prob, int minD = 0,
                             int maxD = 0, int num = 1, int price = 10) {
  cfg::EquipmentUpgradeCfg r;
  r.id = id;
  r.itemCfgId = stone;
  r.star = star;
  r.itemNum = num;
  r.probability = prob;
  r.minDegradeStar = minD;
  r.maxDegradeStar = maxD;
  r.price = price;
  r.UpgradeStoneType = type;
  return r;
}

class UpgradePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    bag::RegisterViews(views);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Makes kMap the upgrade map; without it Arrive(kMap) would not be the arrival the panel waits
    // for.
    cfg::Consts::MAP_CFG_ID_EQUIP_UPGRADE = kMap;
    // Markers for sounds, which do not appear among the spoken lines. What remains of them there
    // is the comma that followed, as in ",t4003[十]".
    cfg::Consts::UPGRADE_EQUIPMENT_AUDIO_SUCCEED = "#up#";
    cfg::Consts::UPGRADE_EQUIPMENT_AUDIO_FAIL = "#down#";
    cfg::Consts::UPGRADE_EQUIPMENT_AUDIO_SHORT = "#short#";
    // Created before the three providers, which all share this one object.
    others = std::make_shared<Others>();
    guide.emplace(testsupport::kUse, others);
    role.emplace(testsupport::kUse, others);
    team.emplace(testsupport::kUse, others);
    bag::ItemMgr::Instance().Init();
    bag::EquipmentMgr::Instance().Init();
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(std::filesystem::path(__FILE__).parent_path() /
                                               "../../../data/sample/layouts/UpgradePanel.json",
                                           dir / "package", &className, &error))
        << error;
    // Each text shows its id, and those with arguments show them in brackets: a star of 4 filled
    // into 4010 is spoken as "t4010[四]".
    std::vector<std::pair<int, std::string>> texts;
    for (int id : {P::TTS_SELECT_EQUIPMENT_TYPE, P::TTS_SELECT_UPGRADE_STONE, P::TTS_TIP_IN_TEAM,
                   P::TTS_TIP_CANNOT_UPGRADE, P::TTS_TIP_EQUIPMENT_UPGRADE_LEVEL,
                   P::TTS_TIP_UPGRADE_LEVEL_FULL, P::TTS_TIP_NECESSITY_SUCCEED,
                   P::TTS_TIP_FAIL_NOT_LEVEL, P::TTS_DOUBLETAP_QIANGHUA, P::TTS_DOUBLETAP_GET,
                   P::TTS_NULL, shell::kTextFunctionNotOpen})
      texts.emplace_back(id, "t" + std::to_string(id));
    for (int id : {P::TTS_HAVE_STONE_NUMBER, P::TTS_TIP_TONGBI_BUZU, P::TTS_UPGRADE_SUCCEED_RATE,
                   P::TTS_TIP_FAIL_LEVEL, P::TTS_TIP_UPGRADE_SUCCEED, P::TTS_TIP_UPGRADE_FAIL,
                   P::TTS_TIP_UPGRADE_FAIL_NO_CHARGE, P::TTS_BUZU})
      texts.emplace_back(id, "t" + std::to_string(id) + "[{0}]");
    texts.emplace_back(P::TTS_TIP_PERCENT, "t4019[{0}][{1}]");
    SetStrings(texts);
    // Every stone reaches stars 1 to 24; the ordinary stone loses 1 to 2 stars on a failure, the
    // lucky one none.
    std::vector<cfg::EquipmentUpgradeCfg> rows;
    int id = 1;
    for (int star = 1; star <= 24; ++star) {
      // The star in a row is the one reached on success, so a slot at star 3 uses the rows for
      // star 4. The ids simply run on, ten rows for each star.
      rows.push_back(Row(id++, kStone, star, 0, 5000, 1, 2));
      rows.push_back(Row(id++, kLucky, star, 2, 2500));
      // Every sure-success stone gets a row for every star, so these rows alone do not decide
      // which of them a slot is offered; the bands do.
      for (int s : kSure) rows.push_back(Row(id++, s, star, 3, 10000));
    }
    cfg::EquipmentUpgradeCfg::Load(tools::TableWriter::Write(rows));
    std::vector<cfg::ItemCfg> items;
    for (int stone : {kStone, kLucky, kSure[0], kSure[1], kSure[2], kSure[3], kSure[4], kSure[5],
                      kSure[6], kSure[7]}) {
      cfg::ItemCfg item;
      item.id = stone;
      item.name = "s" + std::to_string(stone);
      items.push_back(item);
    }
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    // Only the ordinary stone has a text on how to get it, and that text is what a double tap
    // speaks when none is held.
    cfg::GetCfg get;
    get.getId = kStone;
    get.desc = "buy it in town";
    cfg::GetCfg::Load(tools::TableWriter::Write(std::vector<cfg::GetCfg>{get}));
    cfg::EquipmentCfg sword;
    sword.id = kSword;
    // The type puts the sword into slot 1, the slot that Wear() fills and the upgrade answer
    // names.
    sword.type = 1;
    sword.name = "sword";
    cfg::EquipmentCfg::Load(tools::TableWriter::Write(std::vector<cfg::EquipmentCfg>{sword}));
  }
  void TearDown() override {
    guide.reset();
    role.reset();
    team.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::MAP_CFG_ID_EQUIP_UPGRADE = 0;
    PanelTest::TearDown();
  }

  // The weapon slot at the star, the bag's stones.
  static void Wear(int star, std::map<std::int32_t, std::int32_t> bag = {}) {
    // Goes through the server's messages, so the real managers hold the state. It can be called
    // again while the panel is open, and the next double tap works with the new amounts.
    SEquipments m;
    m.setEquipmentInfos = {EquipmentInfo{1, kSword, 3}};
    m.setEquipedEquipmentInfos = {EquipedEquipmentInfo{1, star, {}, {}}};
    m.handle();
    item::msg::SItems items;
    items.items = std::move(bag);
    items.handle();
  }
  void Show() {
    // Forgets earlier messages first, so that a Sent() check after Show() tells what this showing
    // sent.
    OnlineMgr::Reset();
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
    Pump();
  }
  void Arrive(int map) {
    // The map is set before the event is raised, so a listener that asks the role where it is gets
    // the new map. It also stays set after the test hides the panel.
    others->map = map;
    MapEvent::OnEnterMapFinished.Raise(map);
    Pump(1);
  }
  UpgradePanel* Panel() { return ViewManager::GetInstance().GetView<UpgradePanel>(); }
  template <class M>
  static bool Sent() {
    // Answers for the last message only, and also says no when nothing was sent.
    return std::dynamic_pointer_cast<M>(OnlineMgr::Ins().LastSendMsg()) != nullptr;
  }
  void Swipe(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f, 1);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  // Held by the fixture so that the tests can change the state while the providers are in place.
  std::shared_ptr<Others> others;
  std::optional<testsupport::FakeProvider<hub::IGuide, Others>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, Others>> team;
};

TEST_F(UpgradePanelTest, TheMenusWaitForTheMapAndAnInTeamAnswerIsSpokenBeforeTheHide) {
  Wear(0);
  Show();
  EXPECT_TRUE(Sent<CEnterUpgradeEquipment>());
  // The request is out, but without the arrival there are no menus and nothing is spoken yet.
  EXPECT_FALSE(Panel()->FinishInitialize());
  EXPECT_EQ(Said(), Lines{});
  SEnterUpgradeEquipment answer;
  answer.result = SEnterUpgradeEquipment::InTeam;
  answer.handle();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("t4013")});
  // The panel stays up while the reason is being spoken and hides when the speech has ended;
  // hiding at once would risk cutting it off.
  EXPECT_TRUE(Panel()->IsShow());
  FinishSpeech();
  EXPECT_FALSE(Panel()->IsShow());
}

// Closed under the player on the upgrade map (the base screen's long tap opens it again there):
// the menus come at once, with no move to wait for.
TEST_F(UpgradePanelTest, ShownAgainOnTheUpgradeMapItBuildsItsMenusAtOnce) {
  Wear(0);
  Show();
  Arrive(kMap);
  ASSERT_TRUE(Panel()->FinishInitialize());
  // Hides the panel while the role remains on the upgrade map, which is what lets the second
  // Show() finish without another arrival.
  Panel()->Hide();
  Pump(1);
  // Drops the lines of the first showing, so that the count below covers the second one alone.
  Said();
  Show();
  EXPECT_TRUE(Panel()->FinishInitialize());
  EXPECT_EQ(Said().size(), 1u);
}

TEST_F(UpgradePanelTest, ARefusedEntryIsSpokenAndThePanelDoesNotStayMute) {
  // Closes the function in the fake guide. The panel then asks the server for nothing, says why,
  // and hides after the speech.
  others->closed = {cfg::Function::EquipUpgrade};
  Wear(0);
  Show();
  EXPECT_FALSE(Sent<CEnterUpgradeEquipment>());
  // The function is closed: not open yet is said.
  EXPECT_EQ(Said(), Lines{S("t2774")});
  FinishSpeech();
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(UpgradePanelTest, AStarsBandOffersItsSureStoneAlwaysAndLaterOnesOnlyWhenHeld) {
  struct Case {
    int star;
    std::map<std::int32_t, std::int32_t> bag;
    std::vector<int> stones;
  };
  // The third case holds two sure-success stones at star 3. The one of band 0 is left out although
  // it is held, since its band has passed; the one of band 4 is added because it is held. The
  // stone of band 1 is offered with none in the bag.
  const Case cases[] = {
      {0, {}, {kStone, kLucky, kSure[0]}},
      {3, {}, {kStone, kLucky, kSure[1]}},
      {3, {{kSure[0], 1}, {kSure[4], 2}}, {kStone, kLucky, kSure[1], kSure[4]}},
      {23, {}, {kStone, kLucky, kSure[7]}},
  };
  for (const Case& k : cases) {
    Wear(k.star, k.bag);
    Show();
    // From the second round on the role already stands on kMap, so the menus are built by Show()
    // and this repeats an arrival already made.
    Arrive(kMap);
    ASSERT_TRUE(Panel()->FinishInitialize()) << k.star;
    Said();
    // Opens the stones of the first slot, the weapon, which is the second menu.
    DoubleTap();
    EXPECT_EQ(Panel()->Stage(), P::UpgradeMenu::SecondMenu) << k.star;
    EXPECT_EQ(Panel()->CurrentStones(), k.stones) << k.star;
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(UpgradePanelTest, TheChanceTextNamesTheLowestStarAFailureLeaves) {
  // d is maxDegradeStar when set, else minDegradeStar: star 5 reached, 2 lost → star 2.
  EXPECT_EQ(P::getCurrentSucceedRate(Row(1, kStone, 5, 0, 5000, 1, 2), true).substr(0, 5), "t4004");
  // The failure text counts from the star the slot has now, one below the star reached: 5 - 1 - 2
  // = 2.
  const std::string fall = P::getCurrentSucceedRate(Row(1, kStone, 5, 0, 5000, 1, 2), false);
  EXPECT_NE(fall.find("t4005[2]"), std::string::npos) << fall;
  // With no upper bound the lower one counts: 5 - 1 - 1 = 3.
  const std::string onlyMin = P::getCurrentSucceedRate(Row(1, kStone, 5, 1, 5000, 1, 0), false);
  EXPECT_NE(onlyMin.find("t4005[3]"), std::string::npos) << onlyMin;
  // This row has neither bound, so a different text is spoken, one with no star to fall to.
  EXPECT_NE(P::getCurrentSucceedRate(Row(1, kLucky, 5, 2, 2500), false).find("t4020"),
            std::string::npos);
  EXPECT_NE(P::getCurrentSucceedRate(Row(1, kSure[0], 5, 3, 10000), false).find("t4018"),
            std::string::npos);
}

TEST_F(UpgradePanelTest, RefusalsSpeakWhyAndAnUpgradeResultReturnsToTheSameSlot) {
  // The stone is listed in the bag with an amount of 0, which has to count as not held.
  Wear(3, {{kStone, 0}});
  Show();
  Arrive(kMap);
  DoubleTap();  // the weapon's stones
  Said();
  DoubleTap();  // none held: how to get it
  EXPECT_EQ(Said(), Lines{S("buy it in town")});
  Wear(3, {{kStone, 5}});
  // Below the price of 10 set by Row(), so the stones now suffice but the money does not. The
  // amount spoken, 十, is that price.
  others->copper = 5;
  DoubleTap();  // too little copper (the short sound is a marker the speech plays)
  EXPECT_EQ(Said(), Lines{S(",t4003[十]")});
  others->copper = 1000;
  DoubleTap();
  EXPECT_TRUE(Sent<CUpgradeEquipment>());
  // Once the request is out a double tap is no longer accepted, which keeps a second upgrade from
  // being sent before the first is answered.
  EXPECT_FALSE(Panel()->CanDouble());
  SUpgradeEquipment answer;
  // Names the slot, not the piece. The star of 4 is spoken as 四, and the closing words come from
  // the fake role's combat text.
  answer.equipmentType = 1;
  answer.star = 4;
  answer.handle();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S(",,t4010[四],combat up")});
  FinishSpeech();
  // After the speech the panel is back at the slots, on the weapon it came from, accepts double
  // taps again, and has told the guide to continue exactly once.
  EXPECT_EQ(Panel()->Stage(), P::UpgradeMenu::FirstMenu);
  EXPECT_EQ(Panel()->FirstMenuIndex(), 0);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(others->continued, 1);
}

TEST_F(UpgradePanelTest, LeavingHidesAfterASwipeUpAndClosesAllAfterASwipeDown) {
  Wear(0);
  for (SwipeDirection d : {SwipeDirection::Up, SwipeDirection::Down}) {
    Show();
    Arrive(kMap);
    // Clears the enter request, so that the check below sees the leave request that the swipe
    // sent.
    OnlineMgr::Reset();
    Swipe(d);
    EXPECT_TRUE(Sent<CLeaveUpgradeEquipment>());
    // The swipe only asks to leave. The panel stays until the role has arrived outside the upgrade
    // map.
    EXPECT_TRUE(Panel()->IsShow());
    // Also puts the role back in the town, so the second round starts from there and has to wait
    // for the arrival again.
    Arrive(kTown);
    EXPECT_FALSE(Panel()->IsShow());
  }
}

TEST_F(UpgradePanelTest, BonusRatiosRoundToThreeDecimalsWithHalvesToEven) {
  // In thousandths the first two are 12.5 and 13.5: both are halves, and they go to the even
  // neighbours 12 and 14. Rounding halves up would give 13 for the first. 123.49 goes down to 123,
  // and -1 passes through unchanged.
  const struct {
    double in, out;
  } cases[] = {{0.0125, 0.012}, {0.0135, 0.014}, {0.1, 0.1}, {0.12349, 0.123}, {-1, -1}};
  for (const auto& k : cases) EXPECT_DOUBLE_EQ(P::RoundRatio(k.in), k.out) << k.in;
}

}  // namespace

}  // namespace upgrade_panel_test
