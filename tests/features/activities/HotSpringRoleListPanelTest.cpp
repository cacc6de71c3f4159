// The hot spring's pit list on the fake speech engine and the gesture injector: the pits spoken
// from 1 with their occupants and states (minutes and seconds split), the own pit neither
// challenged nor interacted with and refused on a double tap, an empty pit entered from a normal
// map, a refused request spoken with the list given back, the operations grid (an empty pit's
// from the egg on, an extra item of id 0 without a cell), one item use per confirmation, a pit
// state's change refreshing the list in place while only the detail goes to the first pit, and
// the watching stopped on a hide off a hot spring map only.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MapEnums.h"
#include "engine/Gestures.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/HotSpringRoleListPanel.h"
#include "features/activities/SpringMgr.h"
#include "features/activities/SpringMsg.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace hot_spring_role_list_panel_test {

namespace {

using namespace spring::msg;
using Lines = std::vector<std::string>;
using P = activities::HotSpringRoleListPanel;
using Cell = P::CaozuoType;
using D = engine::SwipeDirection;

// Resolved from this file's own path, three directories up and then into data/.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
constexpr int kNormalMap = 1, kSpringMap = 2, kSpring = 5;
constexpr int kEgg = 81, kMilk = 82, kExtraTwo = 84;

std::string S(const std::string& s) {
  return "[speech] " + s;
}
std::string N(int n) {
  return Utils::GetNumberTTSText(n);
}
// Minutes and seconds are expected in this form, while pit numbers and the challenges left use N.
// The two are kept apart because the flag may change the spoken text.
std::string Digits(int n) {
  return Utils::GetNumberTTSText(n, true);
}

// One object stands behind all five interfaces, so a test changes map, team or items in one place
// and every provider sees it.
struct World : hub::IRole, hub::IWorld, hub::IGuide, hub::ITeam, hub::IBag {
  int map = kNormalMap;
  int team = hub::ITeam::NoTeam;
  std::map<int, std::int64_t> items;
  std::int64_t RoleId() override { return 42; }
  int Level() override { return 20; }
  int MapCfgId() override { return map; }
  // Map 2 is the hot spring and any other id is a normal map; tests switch between the two by
  // setting `map`.
  int MapType(int id) override {
    return id == kSpringMap ? cfg::MapType::HotSpring : cfg::MapType::Normal;
  }
  bool IsReady() override { return true; }
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool) override {}
  int GetTeamState() override { return team; }
  // Looks before indexing, since operator[] would insert an entry for an item that was never set.
  // A missing item counts as 0.
  std::int64_t GetItemNum(int id) override { return items.contains(id) ? items[id] : 0; }
};

// `pit` is counted from 0, as in the messages; the speech adds one, so pit 1 here is heard as "pit
// 2".
SpringRoleInfo Role(std::int64_t id, const std::string& name, int pit) {
  SpringRoleInfo r;
  r.roleId = id;
  r.roleName = name;
  r.pit = pit;
  return r;
}

}  // namespace

// Show and Detail play the server's part by handling messages directly, and the requests the panel
// sends are taken and checked by the tests.
class HotSpringRoleListPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // A new object for each test, so map, team and items start from their defaults. It must exist
    // before the providers below are given it.
    world = std::make_shared<World>();
    role.emplace(testsupport::kUse, world);
    worldProvider.emplace(testsupport::kUse, world);
    guide.emplace(testsupport::kUse, world);
    team.emplace(testsupport::kUse, world);
    bag.emplace(testsupport::kUse, world);
    ui::ViewRegistry views;
    activities::RegisterSpringViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "HotSpringRoleListPanel.json",
                                           dir / "package", &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // The leading spaces belong to the strings: the challenges left and the states are appended
    // straight after the text before them, as in "challenge left 2 with Bo 2m5s".
    SetStrings({{P::TTS_PIT, "pit {0}"},
                {P::TTS_NOT_ROLE, "empty"},
                {P::TTS_TIAOZHAN, "challenge"},
                {P::TTS_NUM, " left {0}"},
                {P::TTS_INTERACT, "interact"},
                {P::TTS_ALREADY_PIT, "your pit"},
                {P::TTS_IN_TEAM, "in a team"},
                {P::TTS_LEVEL, "not your level"},
                {P::TTS_INTERACTION_STATE, " with {0} {1}m{2}s"},
                {P::TTS_POLLUTE_STATE, " soiled {0}m{1}s"},
                {P::TTS_OCCUPY, "occupy"},
                {P::TTS_INVITE_INTERACTION, "invite {0}"},
                {P::TTS_EGG, "egg"},
                {P::TTS_MILK, "milk"},
                {P::TTS_STANDBYTWO, "extra two"},
                {P::TTS_CONFIRM_EGG, "use {0}?"},
                {P::TTS_NO_ITEM, "no {0}"},
                {P::TTS_EGG_SUCCESS, "soiled"}});
    // Twelve pits fill one page of ten and leave two for the second. The range 10 to 30 admits the
    // fake's level 20.
    cfg::SpringCfg row;
    row.id = kSpring;
    row.minLevel = 10;
    row.maxLevel = 30;
    row.maxPit = 12;
    cfg::SpringCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpringCfg>{row}));
    // Just the second extra item gets an id. The first keeps its default, and the grid is expected
    // to leave it out.
    cfg::SpringConstantCfg c;
    c.id = 1;
    c.eggOneItemCfgId = kEgg;
    c.milkItemCfgId = kMilk;
    c.standbyTwo = kExtraTwo;
    cfg::SpringConstantCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpringConstantCfg>{c}));
    // The item's name "Egg" fills "use {0}?" and "no {0}", while the cell's own label is the
    // string "egg". The different case shows which source a text came from.
    cfg::ItemCfg egg;
    egg.id = kEgg;
    egg.name = "Egg";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{egg}));
    // Reset comes before the setup so that the pits and counts of an earlier test are gone when
    // the first message is handled.
    activities::SpringMgr::Reset();
    activities::SpringMgrInit();
    OnlineMgr::Reset();
  }
  // The manager and its events are reset while the providers still stand; the providers then go in
  // the reverse order of their making.
  void TearDown() override {
    activities::SpringMgr::Reset();
    activities::SpringEvents::Reset();
    cfg::SpringCfg::Reset();
    cfg::SpringConstantCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    bag.reset();
    team.reset();
    guide.reset();
    worldProvider.reset();
    role.reset();
    PanelTest::TearDown();
  }

  static activities::SpringMgr& Mgr() { return activities::SpringMgr::Instance(); }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // Shown for the spring; it asks for the pits, which then arrive.
  void Show(std::map<int, SpringRoleInfo> pits, int challenges = 2) {
    // The times left arrive in the general snapshot and not in the pit detail, so it is handled
    // before the panel shows. The default of 2 is the "left 2" heard after "challenge".
    SSprings snapshot;
    snapshot.leftChallengeTimes = challenges;
    snapshot.leftInteractionTimes = 1;
    snapshot.handle();
    // std::any is read back by exact type, so the id is cast to the width the parameter is meant
    // to have.
    ViewManager::GetInstance().ShowView("HotSpringRoleListPanel", -1,
                                        std::any(static_cast<std::int32_t>(kSpring)));
    Pump(2);
    auto asked = testsupport::TakeSent<CSpringDetail>();
    // A failed assertion here returns from this helper alone: the pits are then not delivered, but
    // the calling test goes on.
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->springCfgId, kSpring);
    Detail(std::move(pits));
  }
  // Also used on its own to answer a later request. The map's keys are pit numbers from 0, and
  // pits without an entry are empty.
  void Detail(std::map<int, SpringRoleInfo> pits) {
    SSpringDetail m;
    m.springCfgId = kSpring;
    m.mapPit2RoleInfo = std::move(pits);
    m.handle();
    Pump(1);
  }
  // Hides the base fixture's Swipe to add a finger count: one finger moves the selection, two turn
  // the page.
  void Swipe(D d, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, 0.05f, fingers);
    Pump(1);
  }
  // Does not read the speech in between, so the lines of all n steps gather for the next Said().
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }

  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> worldProvider;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::ITeam, World>> team;
  std::optional<testsupport::FakeProvider<hub::IBag, World>> bag;
};

TEST_F(HotSpringRoleListPanelTest, PitsAreSpokenFromOneWithTheirOccupantsAndStates) {
  SpringRoleInfo ann = Role(7, "A#1#nn", 1);
  ann.springPitInfo.state = SpringStatus::Interaction;
  // 125 seconds split into 2 minutes and 5 seconds, heard and shown as "2m5s".
  ann.springPitInfo.leftInteractionTime = 125;
  ann.springPitInfo.interRoleName = "Bo";
  SpringRoleInfo cy = Role(8, "Cy", 2);
  cy.springPitInfo.state = SpringStatus::Pollute;
  // 61 seconds become 1 minute and 1 second, so both parts of the split are seen at a small value.
  cy.springPitInfo.leftPolluteTime = 61;
  // Pit 3's entry belongs to nobody any more.
  Show({{1, ann}, {2, cy}, {3, Role(0, "gone", 3)}});
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Said(), (Lines{S("pit " + N(1) + ",empty")}));
  // Three steps go from pit 0 to pit 3. The last has an entry with role id 0, and it is read as
  // empty instead of as "gone".
  Steps(3);
  EXPECT_EQ(Said(), (Lines{S("pit " + N(2) + ",A＃1＃nn,challenge left " + N(2) + " with Bo " +
                             Digits(2) + "m" + Digits(5) + "s"),
                           S("pit " + N(3) + ",Cy,challenge left " + N(2) + " soiled " + Digits(1) +
                             "m" + Digits(1) + "s"),
                           S("pit " + N(4) + ",empty")}));
  // The bar leaves out the challenge and keeps the ASCII # of the name, while the speech has it as
  // the full-width sign.
  EXPECT_EQ(Panel()->Bars()[1], "pit 2,A#1#nn with Bo 2m5s");
  EXPECT_EQ(Panel()->Bars()[2], "pit 3,Cy soiled 1m1s");
  EXPECT_EQ(Panel()->Bars().size(), 10u);
  // Off a normal map an occupant is offered the interaction.
  world->map = kSpringMap;
  // Moving back onto Cy's pit reads it afresh: the map is looked at when the line is made, so no
  // new detail is needed for "interact" to replace "challenge".
  Swipe(D::Left);
  EXPECT_EQ(Said().back(),
            S("pit " + N(3) + ",Cy,interact soiled " + Digits(1) + "m" + Digits(1) + "s"));
  // The second page holds the last two pits.
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->Bars().size(), 2u);
  // SelectedPit counts from 0 over the whole spring and not within the page, so the first bar of
  // the second page is pit 10.
  EXPECT_EQ(Panel()->SelectedPit(), 10);
}

TEST_F(HotSpringRoleListPanelTest, TheOwnPitIsNeitherChallengedNorInteractedWith) {
  Show({{0, Role(9, "Dee", 0)}});
  // Entering makes pit 2 the player's own. Dee, in pit 0, is somebody else.
  SEnterSpring entered;
  entered.springCfgId = kSpring;
  entered.pit = 2;
  entered.handle();
  world->map = kSpringMap;
  // Hands the manager's own list back as the detail, so the entry made by entering the spring is
  // kept instead of being wiped by a hand-written map.
  Detail(Mgr().GetRoleInfoLsit());
  Said();
  Steps(2);
  // The own pit still has an occupant, so it is not "empty"; the name is blank here and the
  // operation part after it is blank as well.
  EXPECT_EQ(Said().back(), S("pit " + N(3) + ",,"));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("your pit")}));
  // The refusal is decided in the client: no request may go out for the own pit.
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(HotSpringRoleListPanelTest, AnEmptyPitIsEnteredFromANormalMapAndARefusalGivesTheListBack) {
  Show({});
  Said();
  DoubleTap();
  auto sent = testsupport::TakeSent<CEnterSpring>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->pit, 0);
  // The panel now waits for an answer. None is given, so the test hides and shows it again to get
  // a usable list.
  EXPECT_EQ(Panel()->State(), P::Menu::Entering);

  // A level the spring does not admit: said, and the list is back.
  ViewManager::GetInstance().HideView<P>();
  Pump(1);
  Show({});
  Said();
  // The list is already up when the row is replaced, so the level check must read the table at the
  // tap. Level 20 is below the new minimum of 25.
  cfg::SpringCfg row;
  row.id = kSpring;
  row.minLevel = 25;
  row.maxLevel = 30;
  row.maxPit = 12;
  cfg::SpringCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpringCfg>{row}));
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S("not your level")}));
  // The state is back at the list while the refusal is still being spoken; the selected pit is
  // read again once it ends.
  EXPECT_EQ(Panel()->State(), P::Menu::Menu);
  FinishSpeech();
  EXPECT_EQ(Said(), (Lines{S("pit " + N(1) + ",empty")}));
  // The row still asks for level 25, yet the team refusal is the one heard, so the team is checked
  // before the level.
  world->team = 1;
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("in a team")}));
}

TEST_F(HotSpringRoleListPanelTest,
       TheGridOfAPitHoldsItsOperationsAndUsesAnItemOncePerConfirmation) {
  // Off a normal map a double tap on a pit opens the operations grid instead of sending a request
  // to enter.
  world->map = kSpringMap;
  Show({{1, Role(7, "Ann", 1)}});
  SEnterSpring entered;
  entered.springCfgId = kSpring;
  // The own pit is 4, so neither pit 0, which is empty, nor Ann's pit 1 is refused as the player's
  // own.
  entered.pit = 4;
  entered.handle();
  Said();
  // An empty pit starts with the egg; the extra item of id 0 has no cell, the second follows.
  DoubleTap();
  EXPECT_EQ(Panel()->State(), P::Menu::SpringCaozuo);
  EXPECT_EQ(Panel()->Cells(), (std::vector<Cell>{Cell::Egg, Cell::Milk, Cell::StandbyTwo}));
  EXPECT_EQ(Said(), (Lines{S("egg")}));
  Swipe(D::Up);
  // Leaving the grid asks for the detail again, and the list returns when that is answered, so the
  // test has to deliver one.
  EXPECT_TRUE(testsupport::TakeSent<CSpringDetail>());
  Detail(Mgr().GetRoleInfoLsit());
  EXPECT_EQ(Panel()->State(), P::Menu::Menu);
  Steps(1);
  Said();
  DoubleTap();
  // An occupied pit puts Occupy and InviteInter before the cells an empty pit has, so the egg
  // moves from index 0 to index 2, two steps away.
  EXPECT_EQ(Panel()->Cells(), (std::vector<Cell>{Cell::Occupy, Cell::InviteInter, Cell::Egg,
                                                 Cell::Milk, Cell::StandbyTwo}));
  Steps(2);
  Said();
  DoubleTap();
  // No egg is held, so the tap is refused without a confirmation. The grid keeps its selection,
  // and the next tap tries the same cell again.
  EXPECT_EQ(Said(), (Lines{S("no Egg")}));
  world->items[kEgg] = 1;
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("use Egg?")}));
  EXPECT_EQ(Panel()->State(), P::Menu::ConfirmEgg);

  // A pit state's change while confirming keeps the confirmation.
  SSpringChangeState change;
  // The change concerns the very pit being confirmed, the case most likely to disturb the
  // selection or the state.
  change.pit = 1;
  change.springPitInfo.state = SpringStatus::Pollute;
  change.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), P::Menu::ConfirmEgg);
  EXPECT_EQ(Panel()->SelectedPit(), 1);

  DoubleTap();
  auto used = testsupport::TakeSent<CSpringPit>();
  ASSERT_TRUE(used);
  // The item goes to the pit chosen in the list, and its id comes from the constants table.
  EXPECT_EQ(used->pit, 1);
  EXPECT_EQ(used->itemId, kEgg);
  // A further tap before the answer must not spend a second item.
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  SSpringPit answer;
  answer.result = SSpringPit::Pollute;
  answer.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("soiled")}));
  FinishSpeech();
  // After a successful use the panel returns to the grid, not to the confirmation or the list.
  EXPECT_EQ(Panel()->State(), P::Menu::SpringCaozuo);
  Said();

  // Only the detail brings the list back at the first pit.
  Swipe(D::Up);
  EXPECT_TRUE(testsupport::TakeSent<CSpringDetail>());
  Detail(Mgr().GetRoleInfoLsit());
  EXPECT_EQ(Panel()->State(), P::Menu::Menu);
  // Pit 1 was selected before; a delivered detail starts the list again at pit 0, unlike the state
  // change above.
  EXPECT_EQ(Panel()->SelectedPit(), 0);
}

TEST_F(HotSpringRoleListPanelTest, HidingStopsTheWatchingOnlyOffAHotSpringMap) {
  testsupport::ScriptedGameServer server;
  // ConnectTo can fail with a fatal assertion, which by itself would leave just that helper; the
  // wrapper ends the test too.
  ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  for (int map : {kSpringMap, kNormalMap}) {
    SCOPED_TRACE(map);
    // Set before the show and kept until the hide, so each round runs wholly on one kind of map.
    world->map = map;
    ViewManager::GetInstance().ShowView("HotSpringRoleListPanel", -1,
                                        std::any(static_cast<std::int32_t>(kSpring)));
    Pump(2);
    Swipe(D::Up);
    EXPECT_FALSE(Shown());
    // A marker message with an id the panel does not use: the frames the server received before it
    // are those of this round, so a message that was not sent can be checked without waiting.
    CSpringDetail fence;
    fence.springCfgId = -1;
    const auto types = testsupport::TypesOf(testsupport::FramesBefore(server, fence, 0x32));
    const std::vector<std::int32_t> detailOnly{CSpringDetail::TYPE};
    const std::vector<std::int32_t> detailAndOut{CSpringDetail::TYPE, CSpringDetailOut::TYPE};
    // The request made on showing is there in both rounds; the message that ends the watching
    // follows it on the normal map alone.
    EXPECT_EQ(types, map == kNormalMap ? detailAndOut : detailOnly);
  }
}

}  // namespace hot_spring_role_list_panel_test
