// The mount panel on the sample layout, the fake speech engine and the real manager fed with
// server messages: the mount list with its closing explanation, a mount not obtained with two
// operations, riding with the ride cell turned after the reply and its speech, a ride without a
// reply given back after the wait, the count level (held x gesture -> count), the level-up reply,
// and the equipment menus (locked slots, unload or decompose as the fifth operation, the last
// piece decomposed, the wash's new properties).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MountTables.h"
#include "config/RoleTables.h"
#include "engine/Gestures.h"
#include "features/mounts/MountMgr.h"
#include "features/mounts/MountMsg.h"
#include "features/mounts/MountPanel.h"
#include "features/mounts/MountRows.h"
#include "features/mounts/MountsModule.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace mount_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = MountPanel;
using M = MountPanel::Menu;
using namespace mount::msg;
using mounts::MountMgr;
using namespace mounttest;

// Three steps up from tests/features/mounts reach the root, where data/sample/layouts is looked
// up. Moving this file to another depth means changing the number of steps.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
constexpr int kHorse = 1, kCrane = 2, kGrass = 501, kPiece = 301;

struct FakeRole : hub::IRole {
  int Level() override { return 30; }
  void EnableRoleController(bool) override {}
};

// Grass is the single item this bag offers for levelling a mount, and every other id counts as 0.
// The held amount is a plain field so that a test can change it between cases.
struct FakeBag : hub::IBag {
  std::int64_t held = 2;
  std::vector<int> GetCanUpLevelMount() override { return {kGrass}; }
  std::int64_t GetItemNum(int id) override { return id == kGrass ? held : 0; }
};

// A piece with an empty mount id and slot 0 lies in the bag, while one with mount "h" and slot 1
// is worn by the horse. Both attributes use property type 3, which SetUp names "atk": 5 is the
// fixed value and 1 the random one. The new random attribute stays empty until a test fills it.
MountEquipInfo Piece(const std::string& seq, const std::string& mount, int slot) {
  MountEquipInfo e;
  e.equip_seq_id = seq;
  e.mounts_seq_id = mount;
  e.cfg_id = kPiece;
  e.level = 1;
  e.location = slot;
  e.fixed_attribute = {{3, 5}};
  e.random_attribute = {{3, 1}};
  return e;
}

// Requests and speech pile up in queues as the panel runs, so the helpers empty them on the way. A
// test that calls a helper can then compare only what its own gestures caused.
class MountPanelTest : public PanelTest {
 protected:
  // The base fixture is set up first because the layout is built into its directory. The tables,
  // strings and fake providers follow, and mounts::Init comes last, on a manager that has just
  // been reset.
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    mounts::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "MountPanel.json", dir / "package",
                                           &className, &error))
        << error;
    // These constants are global to the process. TearDown puts the touch time back to 0 so that
    // later fixtures don't inherit 500.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Short texts with visible separators let a test show how an entry is put together. The
    // pattern "{0}:{1}{2}/{3}" gives "horse:L1,owned/details" for an owned mount, with the number
    // in its spoken form, and "crane:not got/how" for one not obtained, where the level part is
    // empty.
    SetStrings({{P::TTS_MOUNT_INFO, "{0}:{1}{2}/{3}"},
                {P::TTS_MOUNT_LEVEL_INFO, "L{0}"},
                {P::TTS_RIDING, "riding"},
                {P::TTS_OWN, "owned"},
                {P::TTS_NOT_GAIN, "not got"},
                {P::TTS_MOUNT_DETAILS, "details"},
                {P::TTS_MOUNT_GAIN_CONDITION, "how"},
                {P::TTS_EXPLAIN, "explain"},
                {P::TTS_EXPLAIN_INFO, "about mounts"},
                {P::TTS_MOUNT_PROP, "props"},
                {P::TTS_GAIN_CONDITION, "condition"},
                {P::TTS_MOUNT_UPLEVEL, "feed"},
                {P::TTS_MOUNT_NEED_EXP_NEXTLEVEL, "need {0}"},
                {P::TTS_MOUNT_HAS_MAXLEVEL, "max"},
                {P::TTS_EQUIP_DAN, "equip"},
                {P::TTS_RIDE, "ride"},
                {P::TTS_DOWN, "get off"},
                {P::TTS_HAS_WHAT, "{0} done"},
                {P::TTS_CHECK_MOUNT, "mounts"},
                {P::TTS_DAN_BAG, "bag"},
                {P::TTS_BEAST, "trough"},
                {P::TTS_MOUNT_EXPDAN_NUM, "{0} x{1}"},
                {P::TTS_USE_NUM, "use {0}"},
                {P::TTS_MOUNT_GETEXP, "{0} +{1};"},
                {P::TTS_MOUNT_UPLEVEL_INFO, "level {0}"},
                {P::TTS_MOUNT_EQUIP_POSITION, "slot{0}"},
                {P::TTS_MOUNT_EQUIP_NO_EQUIP, "empty"},
                {P::TTS_MOUNT_EQUIP_DOUBLE, "tap to wear"},
                {P::TTS_MOUNT_EQUIP_NO_OPEN, "locked"},
                {P::TTS_MOUNT_EQUIP_OPEN_LEVEL, " at {0}"},
                {P::TTS_MOUNT_EQUIP_INFO, "{0}"},
                {P::TTS_CHECK_FIXED_PROP, "fixed"},
                {P::TTS_MOUNT_EQUIP_UPLEVEL, "up"},
                {P::TTS_CHECK_RANDOM_PROP, "random"},
                {P::TTS_WASH_EQUIP, "wash"},
                {P::TTS_MOUNT_EQUIP_WASH, "wash it"},
                {P::TTS_MOUNT_EQUIP_UNLOAD, "unload"},
                {P::TTS_MOUNT_EQUIP_DECOMPOSE, "decompose"},
                {P::TTS_MOUNT_EQUIP_DECOMPOSE_TITLE, "decompose?"},
                {P::TTS_MOUNT_EQUIP_DECOMPOSE_DOUBLEORSKIP, "tap"},
                {P::TTS_MOUNT_EQUIP_DECOMPOSE_SUCCESS, "decomposed"},
                {P::TTS_MOUNT_EQUIP_WASH_SUCCESS, "washed"},
                {P::TTS_NO_MOUNT_EQUIP, "no piece"},
                {P::TTS_CHEAK_NEW, "new"},
                {P::TTS_CHEAK_ORIGINAL, "old"},
                {P::TTS_RESERVE_NEW, "keep"},
                {P::TTS_NULL_NEW_ATTRIBUTES, "nothing new"},
                {P::TTS_NO_REPLY, "no reply"},
                {ProjectUtils::TTS_PAGE, "page {0},"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    // Only the crane has a text on how to obtain it, and the condition operation speaks that text.
    LoadRows(
        std::vector<cfg::MountCfg>{MountRow(kHorse, "horse"), MountRow(kCrane, "crane", "win it")});
    // The last two arguments are the experience needed and the slots open at that level. At level
    // 1 with 40 experience, 100 - 40 = 60 is still needed and two slots are open. Slot 3 opens at
    // level 2 and slot 4 at level 4. The row ids differ from the levels on purpose in the last
    // row, so a mix-up of the two would show.
    LoadRows(std::vector<cfg::MountLevelCfg>{
        Level(1, kHorse, 1, 100, 2), Level(2, kHorse, 2, 300, 3), Level(3, kHorse, 4, -1, 4)});
    LoadRows(std::vector<cfg::MountAdditionCfg>{Addition(11, kHorse, 1, 2)});
    LoadRows(std::vector<cfg::MountEquipCfg>{EquipRow(kPiece, "saddle", 1)});
    LoadRows(std::vector<cfg::PropTypeCfg>{Prop(3, "atk")});
    cfg::ItemCfg grass;
    grass.id = kGrass;
    grass.name = "grass";
    LoadRows(std::vector<cfg::ItemCfg>{grass});
    // The wait for a reply depends on time, so TimeUtil has to be updated while frames are pumped.
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    role.emplace();
    bag.emplace();
    MountMgr::Reset();
    mounts::Init();
  }
  // The tables, the manager and the mount events are static and outlive the fixture. Each table
  // loaded in SetUp or in a test is reset here, and the base fixture is torn down last.
  void TearDown() override {
    bag.reset();
    role.reset();
    MountMgr::Reset();
    mounts::MountEvent::Reset();
    cfg::MountCfg::Reset();
    cfg::MountLevelCfg::Reset();
    cfg::MountAdditionCfg::Reset();
    cfg::MountEquipCfg::Reset();
    cfg::PropTypeCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }

  // The reply is handled directly, as if it had just arrived, and one frame is pumped so that the
  // panel can react. The list is the full set of owned mounts, so a mount left out of it counts as
  // not obtained.
  void Own(std::vector<MountInfo> list) {
    SGetMount reply;
    reply.mount_list = std::move(list);
    reply.handle();
    Pump(1);
  }
  // No frame is pumped here. The callers go on with a swipe, which pumps one.
  void Equip(std::vector<MountEquipInfo> list) {
    SGetMountEquip reply;
    reply.mount_list = std::move(list);
    reply.handle();
  }
  // Shown at the main menu with the horse owned at `level`.
  void Show(int level = 1) {
    // The mounts are known before the panel opens. The 40 experience is the base for the amounts
    // expected later: 60 to the next level, and a gain of 30 when a reply brings 70.
    Own({Mount("h", kHorse, level, MountStatus::Own, 40)});
    ViewManager::GetInstance().ShowView(P::kName, -1, {});
    Pump();
    // Opening the panel asks for the equipment. Taking that request out of the queue matters to
    // the tests that later expect nothing to have been sent.
    EXPECT_NE(testsupport::TakeSent<CGetMountEquip>(), nullptr);
    Said();
  }
  // The mount list, from the main menu.
  void OpenList(int level = 1) {
    Show(level);
    // The first cell of the main menu asks the server for the mounts, and the list is opened by
    // the reply, so Own has to come after the double tap.
    DoubleTap();
    EXPECT_NE(testsupport::TakeSent<CGetMount>(), nullptr);
    Own({Mount("h", kHorse, level, MountStatus::Own, 40)});
  }
  // The operations of the horse.
  void OpenHorse(int level = 1) {
    OpenList(level);
    DoubleTap();
    Said();
  }
  void Swipe(D d, int fingers = 1, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  // Every menu opens on its first cell, so n steps end on the cell with index n. The speech of the
  // cells passed is kept, and a test that doesn't want it calls Said() afterwards.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // The fake speech engine logs each utterance with this prefix.
  static std::string S(const std::string& s) { return "[speech] " + s; }
  static std::string N(int n) { return Utils::GetNumberTTSText(n); }

  // Optionals let TearDown end the fakes before the base fixture goes, instead of leaving them to
  // the destructor.
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IBag, FakeBag>> bag;
};

TEST_F(MountPanelTest, TheMountListEndsWithTheExplanation) {
  OpenList();
  EXPECT_EQ(Panel()->CurrentMenu(), M::CheckMount);
  EXPECT_EQ(Panel()->MountListTts(),
            (Lines{"horse:L" + N(1) + ",owned/details", "crane:not got/how", "explain"}));
  // The page tip and the first entry are one utterance. Pages are spoken from 1, although Page()
  // counts from 0.
  EXPECT_EQ(Said(), (Lines{S("page " + N(1) + ",horse:L" + N(1) + ",owned/details")}));
  // Two steps lead past the horse and the crane to the explanation, which is spoken in place and
  // opens no further level.
  Steps(2);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("about mounts")}));
  EXPECT_EQ(Panel()->CurrentMenu(), M::CheckMount);
  // A mount not obtained: its properties and how to obtain it.
  Swipe(D::Left);
  DoubleTap();
  EXPECT_EQ(Panel()->CaozuoTypeTts(), (Lines{"props", "condition"}));
  Steps(1);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("win it")}));
  // Each swipe up leaves one level: from the operations to the list, to the main menu, and then
  // out of the panel.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), M::CheckMount);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), M::Menu);
  Swipe(D::Up);
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(MountPanelTest, RidingTurnsTheRideCellAfterTheReplyAndItsSpeech) {
  OpenHorse();
  // The feed cell carries the missing experience, 100 - 40 = 60. The last cell depends on whether
  // the mount is being ridden.
  EXPECT_EQ(Panel()->CaozuoTypeTts(), (Lines{"props", "feed，need " + N(60), "equip", "ride"}));
  Steps(3);
  Said();
  DoubleTap();
  // Between the request and the end of the reply's speech the panel is in a level without
  // operations, so the ride can't be sent twice.
  EXPECT_EQ(Panel()->CurrentMenu(), M::NotCaozuo);
  SRideOrDown reply;
  reply.target_mount_info_1 = Mount("h", kHorse, 1, MountStatus::Riding);
  reply.handle();
  Pump(1);
  // No riding sound: the reply is said all the same.
  EXPECT_EQ(Said(), (Lines{S("ride done")}));
  // The operations return when the speech ends, not when the reply arrives.
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentMenu(), M::Caozuo);
  EXPECT_EQ(Panel()->CaozuoTypeTts().back(), "get off");
  // Leaving the cell and coming back makes the panel read it again, which shows that the cell
  // itself has changed and not only the list of texts.
  Swipe(D::Left);
  Said();
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("get off")}));
}

TEST_F(MountPanelTest, ARideWithoutAReplyGivesTheOperationsBack) {
  OpenHorse();
  Steps(3);
  DoubleTap();
  Said();
  // Half a second before the limit the panel still waits. One more second puts the clock half a
  // second past it, and the operations come back with a spoken notice.
  Clock().Advance(P::kReplySeconds - 0.5);
  Pump(1);
  EXPECT_EQ(Panel()->CurrentMenu(), M::NotCaozuo);
  Clock().Advance(1);
  Pump(2);
  EXPECT_EQ(Panel()->CurrentMenu(), M::Caozuo);
  EXPECT_EQ(Said(), (Lines{S("no reply")}));
}

TEST_F(MountPanelTest, TheCountStaysBetweenOneAndTheHeldAmount) {
  struct Case {
    std::int64_t held;
    std::vector<D> swipes;
    // The entry at index i is the count after the swipe at index i, so both lists need the same
    // length. The count starts at 1: with 2 held, three swipes right give 2, 2, 2 and two swipes
    // left give 1, 1.
    std::vector<int> counts;
  };
  const Case cases[] = {
      {2, {D::Right, D::Right, D::Right, D::Left, D::Left}, {2, 2, 2, 1, 1}},
      {1, {D::Right, D::Left}, {1, 1}},
      {5, {D::Right, D::Right, D::Left}, {2, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    // The amount is set before the panel opens, because the item's text already names it.
    bag.value()->held = c.held;
    OpenHorse();
    Steps(1);
    DoubleTap();
    ASSERT_EQ(Panel()->CurrentMenu(), M::MountExpItem);
    DoubleTap();
    ASSERT_EQ(Panel()->CurrentMenu(), M::UseExpItem);
    // Three utterances are waiting here: the feed cell from the step, the item from the first
    // double tap and the starting count from the second.
    EXPECT_EQ(Said(), (Lines{S("feed，need " + N(60)), S("grass x" + N(static_cast<int>(c.held))),
                             S("use " + N(1))}));
    for (std::size_t i = 0; i < c.swipes.size(); ++i) {
      Swipe(c.swipes[i]);
      EXPECT_EQ(Panel()->UseCount(), c.counts[i]);
      // A swipe that meets a limit changes nothing but still repeats the count, so the player
      // hears that the gesture was taken.
      EXPECT_EQ(Said(), (Lines{S("use " + N(c.counts[i]))}));
    }
    // All cases share one fixture, so the panel is closed to let the next case start from the main
    // menu.
    ViewManager::GetInstance().HideView<P>();
    Pump();
  }
}

TEST_F(MountPanelTest, ALevelUpSpeaksTheGainThenTheLevelAndGoesBackToTheFirstCell) {
  struct Case {
    const char* name;
    int level;
    std::int64_t exp;
    Lines said;
  };
  // The gain is the difference between the old and the new experience, 70 - 40 = 30, and stays so
  // when the level changes as well. The level is named only if it rose.
  const Case cases[] = {
      {"gain only", 1, 70, {S("horse +" + N(30) + ";")}},
      {"gain and level", 2, 70, {S("horse +" + N(30) + ";level " + N(2))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenHorse();
    Steps(1);
    // The three double taps open the item, open its count and send the feeding with the count at
    // 1.
    DoubleTap();
    DoubleTap();
    DoubleTap();
    auto sent = testsupport::TakeSent<CMountUpLevel>();
    Said();
    SMountUpLevel reply;
    reply.mount = Mount("h", kHorse, c.level, MountStatus::Own, c.exp);
    reply.handle();
    Pump(1);
    EXPECT_EQ(Said(), c.said);
    // The end of the speech leads back to the operations, on their first cell and not on the feed
    // cell left before. OpenHorse then sets the horse back to level 1 and 40 experience for the
    // next case.
    FinishSpeech();
    EXPECT_EQ(Panel()->CurrentMenu(), M::Caozuo);
    EXPECT_EQ(Said(), (Lines{S("props")}));
    ViewManager::GetInstance().HideView<P>();
    Pump();
  }
}

TEST_F(MountPanelTest, LockedSlotsNameTheirLevelAndSendNothing) {
  OpenHorse();
  Equip({Piece("e1", "h", 1)});
  Steps(2);
  DoubleTap();
  ASSERT_EQ(Panel()->CurrentMenu(), M::MountEquipPosition);
  // Level 1 opens two slots, so slot 1 shows its piece and slot 2 is free. A locked slot names the
  // first level whose slot count reaches it: level 2 for slot 3, level 4 for slot 4.
  EXPECT_EQ(Panel()->EquipPositionTts(),
            (Lines{"slot" + N(1) + ",saddle,", "slot" + N(2) + ",empty,tap to wear",
                   "slot" + N(3) + ",locked at " + N(2), "slot" + N(4) + ",locked at " + N(4)}));
  Steps(2);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("locked")}));
  EXPECT_EQ(Panel()->CurrentMenu(), M::MountEquipPosition);
  // A locked slot is refused by the panel itself, without asking the server.
  EXPECT_TRUE(testsupport::NothingSent());
  // An empty open slot without a piece in the bag stays.
  Swipe(D::Left);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no piece")}));
  // A worn piece offers unload; its wash menu goes back to it.
  Swipe(D::Left);
  DoubleTap();
  ASSERT_EQ(Panel()->CurrentMenu(), M::EquipDan);
  EXPECT_EQ(Panel()->EquipDanTts().back(), "unload");
  // The operations run fixed, up, random, wash and then unload, so three steps reach the wash.
  Steps(3);
  DoubleTap();
  ASSERT_EQ(Panel()->CurrentMenu(), M::EquipDanWash);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), M::EquipDan);
  // Coming back from the wash has to keep the knowledge that the piece is worn, or the fifth
  // operation would turn into decompose.
  EXPECT_EQ(Panel()->EquipDanTts().back(), "unload");
}

TEST_F(MountPanelTest, TheWashHearsNewPropertiesOnlyAfterAWash) {
  Show();
  Equip({Piece("e1", "", 0)});
  Steps(1);
  DoubleTap();  // the bag
  ASSERT_EQ(Panel()->CurrentMenu(), M::NoEquipInfo);
  DoubleTap();
  ASSERT_EQ(Panel()->CurrentMenu(), M::EquipDan);
  EXPECT_EQ(Panel()->EquipDanTts().back(), "decompose");
  Steps(3);
  DoubleTap();
  ASSERT_EQ(Panel()->CurrentMenu(), M::EquipDanWash);
  // The wash menu holds wash, new, old and keep in this order. Three steps reach keep, and two
  // swipes left from there reach the new properties.
  Steps(3);
  Said();
  DoubleTap();  // keep: nothing rolled yet
  EXPECT_EQ(Said(), (Lines{S("nothing new")}));
  EXPECT_TRUE(testsupport::NothingSent());
  Swipe(D::Left);
  Swipe(D::Left);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("nothing new")}));
  SMountEquipXiLian washed;
  washed.equip_info = Piece("e1", "", 0);
  // The reply carries the rolled properties beside the old ones, 9 against 1. Both stay readable
  // afterwards, and the cursor is still on the new ones, so the next double tap speaks the 9.
  washed.equip_info.new_random_attribute = {{3, 9}};
  washed.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("washed")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("atk" + N(9) + "，")}));
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("atk" + N(1) + "，")}));
}

TEST_F(MountPanelTest, ASwipeDownStepsBackFromAConfirmationPageAndClosesElsewhere) {
  struct Case {
    const char* name;
    int steps;
    M opened;
    // True means the first swipe down only returns to the piece's operations, and a second one is
    // needed to close the panel. The panel is closed at the end of either case, so the loop needs
    // no HideView.
    bool stays;
  };
  const Case cases[] = {
      {"the decompose page", 4, M::EquipDanDecompose, true},
      {"the wash menu", 3, M::EquipDanWash, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show();
    Equip({Piece("e1", "", 0)});
    Steps(1);
    DoubleTap();  // the bag
    DoubleTap();
    ASSERT_EQ(Panel()->CurrentMenu(), M::EquipDan);
    Steps(c.steps);
    DoubleTap();
    ASSERT_EQ(Panel()->CurrentMenu(), c.opened);
    Swipe(D::Down);
    EXPECT_EQ(Panel()->IsShow(), c.stays);
    if (c.stays) {
      EXPECT_EQ(Panel()->CurrentMenu(), M::EquipDan);
      Swipe(D::Down);
      EXPECT_FALSE(Panel()->IsShow());
    }
    // Leaving the confirmation page must not decompose the piece.
    EXPECT_TRUE(testsupport::NothingSent());
  }
}

TEST_F(MountPanelTest, DecomposingTheLastPieceReturnsToTheMainMenu) {
  struct Case {
    const char* name;
    // The pieces the server reports as left decide the level that follows: with none the bag has
    // nothing to show and the main menu returns, otherwise the bag list does.
    std::vector<MountEquipInfo> left;
    M after;
  };
  const Case cases[] = {
      {"the last piece", {}, M::Menu},
      {"one of two", {Piece("e2", "", 0)}, M::NoEquipInfo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show();
    Equip({Piece("e1", "", 0), Piece("e2", "", 0)});
    Steps(1);
    DoubleTap();
    DoubleTap();
    Steps(4);
    DoubleTap();
    ASSERT_EQ(Panel()->CurrentMenu(), M::EquipDanDecompose);
    DoubleTap();
    auto sent = testsupport::TakeSent<CMountEquipDecompose>();
    Said();
    SMountEquipDecompose reply;
    reply.equip_list = c.left;
    reply.handle();
    Pump(1);
    EXPECT_EQ(Said(), (Lines{S("decomposed")}));
    // As with the ride, the level changes only once the result has been heard.
    FinishSpeech();
    EXPECT_EQ(Panel()->CurrentMenu(), c.after);
    EXPECT_EQ(Panel()->Page(), 0);
    ViewManager::GetInstance().HideView<P>();
    Pump();
  }
}

TEST_F(MountPanelTest, TheMountListPagesAndAnnouncesEachNewPage) {
  std::vector<cfg::MountCfg> rows;
  // Eleven mounts and the explanation make twelve entries. With ten to a page, the second page
  // holds m11 and the explanation. These rows replace the fixture's, and id 1 is still the owned
  // horse, now named m1.
  for (int id = 1; id <= 11; ++id) rows.push_back(MountRow(id, "m" + std::to_string(id)));
  LoadRows(rows);
  OpenList();
  EXPECT_EQ(Panel()->MountListTts().size(), 12u);
  Said();
  // Two fingers to the right go back a page and two to the left go forward. At either end the page
  // stays and a notice is spoken.
  Swipe(D::Right, 2);
  EXPECT_EQ(Said(), (Lines{S("first page")}));
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), (Lines{S("page " + N(2) + ",m11:not got/how")}));
  Swipe(D::Left, 2);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  // The explanation closes the list on the last page too.
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("about mounts")}));
  Swipe(D::Right, 2);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Said(), (Lines{S("page " + N(1) + ",m1:L" + N(1) + ",owned/details")}));
}

}  // namespace

}  // namespace mount_panel_test
