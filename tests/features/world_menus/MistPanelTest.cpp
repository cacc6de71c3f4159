// The base screen: its gate, what a long tap and a two-finger double tap open by map type, the
// idle and banquet hints on the fake clock, the battle-end reopening, the mist's swipe code,
// the markers drawn on the opaque mist, the status line and the spouse-interaction sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MenusTestEnv.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Clock.h"
#include "features/world_menus/MistPanel.h"
#include "hub/BattleEvent.h"
#include "hub/FactionEvents.h"
#include "hub/GuideEvent.h"
#include "hub/IActivities.h"
#include "hub/IChallenges.h"
#include "hub/IFaction.h"
#include "hub/IHome.h"
#include "hub/IPlatform.h"
#include "hub/IPvp.h"
#include "hub/IRelations.h"
#include "hub/IStartup.h"
#include "hub/MapEvent.h"
#include "hub/RoleEvent.h"
#include "hub/SpouseEvent.h"
#include "shell/MessageBox.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "ui/TestPanels.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/VisibleSyncer.h"

namespace mist_panel_test {

using namespace uitest;
using engine::SwipeDirection;
using MapType = cfg::MapType;

namespace {

// The panels the base screen opens, as recording panels: each writes "Name.show(...)".
template <const char* N>
class Rec : public RecordingView {
 public:
  // Views are registered and shown by name. The name is a template argument, so each one yields a
  // separate class, which the view manager can tell apart by type.
  static constexpr const char* kName = N;
};
// A string literal cannot be a template argument, but a constexpr array with a name can. The macro
// makes one per panel, so kTeamPanel holds "TeamPanel".
#define MIST_TEST_PANEL(n) inline constexpr char k##n[] = #n;
MIST_TEST_PANEL(TeamPanel)
MIST_TEST_PANEL(InsMainPanel)
MIST_TEST_PANEL(FactionFightPanel)
MIST_TEST_PANEL(HomePanel)
MIST_TEST_PANEL(RoomPanel)
MIST_TEST_PANEL(JailPanel)
MIST_TEST_PANEL(HomegamePanel)
MIST_TEST_PANEL(GiveCandyPanel)
MIST_TEST_PANEL(SendCashGiftPanel)
MIST_TEST_PANEL(AllServerFightFOPPanel)
MIST_TEST_PANEL(SpouseFightFOPPanel)
MIST_TEST_PANEL(AttackPanel)
MIST_TEST_PANEL(AttackChatPanel)
MIST_TEST_PANEL(DreamPanel)
MIST_TEST_PANEL(ShortcutPanel)
MIST_TEST_PANEL(LadderPanel)
MIST_TEST_PANEL(TeamContestPanel)
MIST_TEST_PANEL(RecallPanel)
MIST_TEST_PANEL(BloodyPanel)
MIST_TEST_PANEL(TowerPanel)
MIST_TEST_PANEL(BuddyTowerPanel)
MIST_TEST_PANEL(NewTowerPanel)
MIST_TEST_PANEL(GrabPanel)
MIST_TEST_PANEL(DrinkAnswerPanel)
MIST_TEST_PANEL(MarketPanel)
MIST_TEST_PANEL(TavernPanel)
MIST_TEST_PANEL(UpgradePanel)
MIST_TEST_PANEL(ForgePanel)
#undef MIST_TEST_PANEL

struct World : hub::IWorld {
  // The fakes below are plain fields behind the hub's interfaces. A test changes an answer by
  // assigning the field, and the screen reads it at its next call.
  bool ready = true;
  int type = MapType::Normal;
  // Map 10 is where the role stands. Tests place an event on this map, or away from it, by
  // comparing ids with 10.
  int loaded = 10;
  // Each switch of the camera in order; tests read the last one to learn the state the mist left
  // it in.
  std::vector<bool> cameras;
  bool IsReady() override { return ready; }
  int MapCfgId() override { return loaded; }
  int MapType(int) override { return type; }
  void EnableCamera(bool on) override { cameras.push_back(on); }
};
struct Role : hub::IRole {
  bool controllable = true;
  // The idle hint counts from this moment, in seconds of the real clock that the tests move by
  // hand.
  float lastOp = 0;
  // Lets a test see whether the screen restarted the idle clock, which the time alone would not
  // show if the clock stood still.
  int records = 0;
  int MapCfgId() override { return 10; }
  std::int64_t RoleId() override { return 55; }
  std::string Name() override { return "小明"; }
  // These values make the rounding of the status line visible: 3.14 must read 3.1 and -2.06 must
  // read -2.1.
  float PosX() override { return 3.14f; }
  float PosZ() override { return -2.06f; }
  bool IsRoleControllable() override { return controllable; }
  void EnableRoleController(bool) override {}
  float LastOperationTime() override { return lastOp; }
  void RecordLastOperationTime() override {
    ++records;
    lastOp = static_cast<float>(engine::Clock::RealTime());
  }
};
struct Battle : hub::IBattle {
  bool in = false;
  int type = 0;
  bool InBattle() override { return in; }
  int BattleType() override { return type; }
};
struct Startup : hub::IStartup {
  bool main = true;
  // The global mist value, 1 opaque and 0 gone. The screen follows it when it is changed here, and
  // the swipe code writes it back through SetMistAlpha.
  float alpha = 1;
  bool HasMainRoot() override { return main; }
  float MistAlpha() override { return alpha; }
  void SetMistAlpha(float a) override { alpha = a; }
};
struct Faction : hub::IFaction {
  // The id of the banquet's map. 0 is not the role's map, so the banquet rules stay off until a
  // test sets 10; 11 moves the banquet away again.
  int banquet = 0;
  bool open = false;
  bool answered = false;
  int BanquetMapCfgId() override { return banquet; }
  bool QuestionOpen() override { return open; }
  bool HadAnswerAllQuestion() override { return answered; }
};
struct Pvp : hub::IPvp {
  bool inFight = false;
  bool prepare = false;
  bool teams = false;
  // Above 0 is a real opponent, 0 is a round without one, which is announced as such, and -1
  // leaves a stage change unspoken.
  int opponent = -1;
  int fightMap = 0;
  bool withoutPanel = false;
  // Counts the calls for the fight's panel, because that request goes through the hub and not
  // through the view manager.
  int fightPanelShown = 0;
  int FactionFightBattleMapCfgId() override { return fightMap; }
  bool OnFactionFightMapWithoutPanel() override { return withoutPanel; }
  void ShowFactionFightPanel() override { ++fightPanelShown; }
  bool MyFactionInFight() override { return inFight; }
  bool FactionFightIsPrepare() override { return prepare; }
  bool HasOpponentTeams() override { return teams; }
  int OpponentFactionId() override { return opponent; }
  std::string OpponentFactionName() override { return "青龙"; }
  std::string FightLevelAndStageSpoken() override { return "甲级第一轮"; }
};
struct Challenges : hub::IChallenges {
  bool maxFloor = false;
  bool IsNewTowerMaxFloor() override { return maxFloor; }
};
struct Activities : hub::IActivities {
  // Two different names, so a spoken hint shows which activity the screen asked for.
  std::string ActivityTTSName(int id) override { return id == BangPaiHeJiu ? "喝酒" : "联赛"; }
};
struct Social : hub::IRelations {
  bool silent = false;
  bool self = false;
  // The interaction types whose sound was requested, in order. A type that the screen filters out
  // leaves no entry.
  std::vector<int> audioAsked;
  bool MarrySilentTime() override { return silent; }
  bool MarryIsSelf() override { return self; }
  int SpouseInteractionAudio(int type) override {
    audioAsked.push_back(type);
    return 100 + type;
  }
};
struct Home : hub::IHome {
  int jailChat = 0;
  void ShowJailChatPanelIfCan() override { ++jailChat; }
};
struct Connection : hub::IConnection {
  // A pointer, so that this provider and the fixture's own online answer read the same flag and a
  // test flips both with one assignment. Without a pointer it answers online.
  const bool* online = nullptr;  // the fixture's
  bool IsOnline() override { return online == nullptr || *online; }
  std::string UserId() override { return "user-7"; }
};

// A platform other than the test platform, with or without a game-master account.
struct Platform : hub::IPlatform {
  // Only this answer varies between the console test's two accounts on this platform.
  bool gm = false;
  int PlatformId() override { return 1; }
  bool IsGmAccount() override { return gm; }
};

// A marker group: `count` children listed in order by the group's object list.
Json::Value MarkerList(const std::string& name, const std::string& prefix, int count) {
  // Each name is written twice, as a child node and as a path in the list component. The list's
  // order decides which marker is number i, so both arrays are filled in the same loop.
  Json::Value children = Json::Value::array();
  Json::Value paths = Json::Value::array();
  for (int i = 0; i < count; ++i) {
    children.push_back(Node(prefix + std::to_string(i)));
    paths.push_back(prefix + std::to_string(i));
  }
  return Node(name, {{{"type", "UISceneObjectList"}, {"objects", paths}}}, children);
}

class MistPanelTest : public MenusTest {
 protected:
  // Takes the panels' names as template arguments and, by fold expressions, registers a recording
  // view and writes a layout for each. Both are needed: the registration to know the view, the
  // layout to build it.
  template <const char*... Names>
  void AddPanels() {
    ui::ViewRegistry views;
    (views.AddView<Rec<Names>>(), ...);
    (WriteLayout(Names, PanelLayout(Names)), ...);
  }

  void SetUp() override {
    MenusTest::SetUp();
    // Over the fixture's fakes, which are installed in its SetUp.
    worldFake.emplace(testsupport::kUse, world);
    // Each fake answers for its interface as long as its optional is filled, and they are filled
    // anew for each test so that no field carries over.
    roleFake.emplace(testsupport::kUse, role);
    battleFake.emplace(testsupport::kUse, battle);
    startupFake.emplace(testsupport::kUse, startup);
    factionFake.emplace(testsupport::kUse, faction);
    pvpFake.emplace(testsupport::kUse, pvp);
    activitiesFake.emplace(testsupport::kUse, activities);
    challengesFake.emplace(testsupport::kUse, challenges);
    socialFake.emplace(testsupport::kUse, social);
    homeFake.emplace(testsupport::kUse, home);
    connectionFake.emplace(testsupport::kUse, connection);
    // The recorded panel events are static, so what an earlier test opened is dropped before this
    // one starts.
    Hooks::Reset();
    AddPanels<kTeamPanel, kInsMainPanel, kFactionFightPanel, kHomePanel, kRoomPanel, kJailPanel,
              kGiveCandyPanel, kSendCashGiftPanel, kAllServerFightFOPPanel, kSpouseFightFOPPanel,
              kAttackPanel, kAttackChatPanel, kDreamPanel, kShortcutPanel, kLadderPanel,
              kTeamContestPanel, kRecallPanel, kBloodyPanel, kTowerPanel, kBuddyTowerPanel,
              kNewTowerPanel, kGrabPanel, kDrinkAnswerPanel, kMarketPanel, kTavernPanel,
              kUpgradePanel, kForgePanel, kHomegamePanel>();
    // The markers match the largest shapes the tests show: 10 bars and 12 grid cells, a grid of 3
    // by 4. The status line starts inactive, so a test that finds it active knows the screen
    // switched it on.
    WriteLayout(
        "MistPanel",
        PanelLayout("MistPanel",
                    {Node("m_main", Json::Value::array(), {Node("m_background")}),
                     Node("effects", Json::Value::array(),
                          {MarkerList("m_bars", "m_bar_", 10), MarkerList("m_menus", "m_menu_", 12),
                           Node("m_touch"), Node("m_doubletap"), Node("m_singlebutton1"),
                           Node("m_singlebutton2")}),
                     Node("m_info", Json::Value::array(), {Node("txt_info", {Label()})}, false)}));
    // The main panel is the real view, registered by the base fixture, so it needs a layout with
    // its twelve cells and does not appear among the recorded panels.
    WriteLayout("MainPanel", PanelLayout("MainPanel", {MenuNode(12)}));
    // Hints are compared word for word, so they are built from these texts. {0} and {1} are filled
    // in by the screen, for example with the opponent's name and the activity's name.
    SetStrings({{65, "长按打开主菜单"},
                {74, "长按打开菜单"},
                {66, "队员长按打开队伍"},
                {75, "长按打开副本菜单"},
                {76, "队员长按打开副本菜单"},
                {4501, "快捷菜单"},
                {5801, "组队时不能使用"},
                {8303, "请保持安静"},
                {3308, "请退出队伍"},
                {3309, "去答题"},
                {3311, "{0}开始"},
                {3313, "{0}进行中"},
                {3701, "准备对战{0}{1}"},
                {3702, "等待对战{0}{1}"},
                {3388, "帮会联赛"},
                {3389, "本轮轮空"},
                {3390, "开始"},
                {3667, "战斗中"}});
    // These closures read the fixture's fields at each call, so a test can change online, team,
    // guiding or plot after the screen is already open.
    answers.online = [this] { return online; };
    connection->online = &online;
    answers.teamState = [this] { return team; };
    answers.isGuiding = [this] { return guiding; };
    answers.plotPlaying = [this] { return plot; };
    answers.isFunctionOpen = [](int) { return true; };
    // In milliseconds: the idle hint is due after 60 seconds, so the tests look at 59.9 and 60.1.
    cfg::Consts::OPERATION_TIPS_INTERVAL = 60000;
    // The delay D of the banquet's hints, 10 seconds. They are due after three or four of them, at
    // 30 or 40 seconds.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 10000;
    cfg::Consts::MOUNT_AWAIT_TIME = 0;
    // Each digit is a swipe: 1 up, 2 right, 3 down, 4 left. "1432" is therefore up, left, down,
    // right.
    cfg::Consts::MIST_PASSWORD = "1432";
    // Six different scales, so a marker's size tells which menu level was applied.
    cfg::Consts::MENU_LEVEL_1_SCALE = 1.0f;
    cfg::Consts::MENU_LEVEL_2_SCALE = 0.9f;
    cfg::Consts::MENU_LEVEL_3_SCALE = 0.8f;
    cfg::Consts::MENU_LEVEL_4_SCALE = 0.7f;
    cfg::Consts::MENU_LEVEL_5_SCALE = 0.6f;
    cfg::Consts::MENU_LEVEL_6_SCALE = 0.5f;
    cfg::Consts::TOUCH_LIST_VALID_RATIO = 0.5f;
    // The idle time starts now. Left at 0, it would be counted from the clock's zero and the hint
    // could be due at once.
    role->lastOp = static_cast<float>(engine::Clock::RealTime());
    ViewManager::GetInstance().ShowView("MistPanel");
    Pump();
    // Reading the spoken lines also empties them, so whatever the opening said does not show up in
    // a test's first comparison.
    Said();
  }
  // The constants and the map table are static and are put back here, before the base fixture
  // takes down the views and the hub.
  void TearDown() override {
    cfg::Consts::OPERATION_TIPS_INTERVAL = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::MIST_PASSWORD.clear();
    cfg::Consts::MENU_LEVEL_1_SCALE = cfg::Consts::MENU_LEVEL_2_SCALE = 0;
    cfg::Consts::MENU_LEVEL_3_SCALE = cfg::Consts::MENU_LEVEL_4_SCALE = 0;
    cfg::Consts::MENU_LEVEL_5_SCALE = cfg::Consts::MENU_LEVEL_6_SCALE = 0;
    cfg::Consts::TOUCH_LIST_VALID_RATIO = 0;
    cfg::MapCfg::Reset();
    Hooks::Reset();
    MenusTest::TearDown();
  }

  // Also returns the screen while it is hidden, which the test of the hidden screen relies on.
  MistPanel* Mist() { return ViewManager::GetInstance().GetView<MistPanel>(); }
  engine::SceneObject* At(const std::string& path) { return Mist()->Owner().Find(path); }
  // Reads the object's own switch, not its parents', and answers false for a path that does not
  // exist. A check for true therefore also proves that the object is there; a check for false does
  // not.
  bool Active(const std::string& path) {
    engine::SceneObject* o = At(path);
    return o && o->ActiveSelf();
  }
  // Sets the global mist value and lets the screen follow it.
  void SetMist(float alpha) {
    // The value alone changes nothing on the screen; the pump gives it a turn to notice and to
    // follow.
    startup->alpha = alpha;
    Pump(1);
  }
  // The panels shown since the last call, by name.
  std::vector<std::string> Opened() {
    // An event such as "TeamPanel.show(...)" is cut at ".show(" to leave the name. Other events
    // are dropped too, since the whole list is cleared, so each call reports what came after the
    // previous one.
    std::vector<std::string> out;
    for (const std::string& e : Hooks::events) {
      auto dot = e.find(".show(");
      if (dot != std::string::npos) out.push_back(e.substr(0, dot));
    }
    Hooks::events.clear();
    return out;
  }
  // Pumps after the gesture so that a panel it asks for is already open. Tests that need two
  // gestures within one frame raise them directly instead.
  void LongTap(int fingers = 1) {
    engine::Gestures::Instance().LongTap(480, 320, fingers);
    Pump();
  }
  void Swipe(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump();
  }
  // Moves the real clock, on which the hints and the pause in the swipe code run. The markers'
  // hiding runs on frame time and is tested with AdvanceFrame.
  void Idle(double seconds) {
    Clock().AdvanceReal(seconds);
    Pump();
  }

 public:
  // Public because the gate test's case functions reach these fields through a MistPanelTest
  // reference. A test body is a derived class, and C++ denies it protected members through a
  // reference to the base.
  std::shared_ptr<World> world = std::make_shared<World>();
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> worldFake;
  std::shared_ptr<Role> role = std::make_shared<Role>();
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> roleFake;
  std::shared_ptr<Battle> battle = std::make_shared<Battle>();
  std::optional<testsupport::FakeProvider<hub::IBattle, Battle>> battleFake;
  std::shared_ptr<Startup> startup = std::make_shared<Startup>();
  std::optional<testsupport::FakeProvider<hub::IStartup, Startup>> startupFake;
  std::shared_ptr<Faction> faction = std::make_shared<Faction>();
  std::optional<testsupport::FakeProvider<hub::IFaction, Faction>> factionFake;
  std::shared_ptr<Pvp> pvp = std::make_shared<Pvp>();
  std::optional<testsupport::FakeProvider<hub::IPvp, Pvp>> pvpFake;
  std::shared_ptr<Challenges> challenges = std::make_shared<Challenges>();
  std::optional<testsupport::FakeProvider<hub::IChallenges, Challenges>> challengesFake;
  std::shared_ptr<Activities> activities = std::make_shared<Activities>();
  std::optional<testsupport::FakeProvider<hub::IActivities, Activities>> activitiesFake;
  std::shared_ptr<Social> social = std::make_shared<Social>();
  std::optional<testsupport::FakeProvider<hub::IRelations, Social>> socialFake;
  std::shared_ptr<Home> home = std::make_shared<Home>();
  std::optional<testsupport::FakeProvider<hub::IHome, Home>> homeFake;
  std::shared_ptr<Connection> connection = std::make_shared<Connection>();
  std::optional<testsupport::FakeProvider<hub::IConnection, Connection>> connectionFake;
  // The fixture's answers for connection, team, guide and plot, read by the closures installed in
  // SetUp.
  bool online = true;
  int team = hub::ITeam::NoTeam;
  bool guiding = false;
  bool plot = false;
};

TEST_F(MistPanelTest, LiesAtTheToppestLayer) {
  ASSERT_NE(Mist(), nullptr);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<MistPanel>());
  EXPECT_EQ(Mist()->layer(), ui::View::LAYER_TOPPEST);
}

TEST_F(MistPanelTest, TheGateRunsItsChecksInOrder) {
  struct Case {
    const char* name;
    std::function<void(MistPanelTest&)> set;
    bool expect;
    const char* verdict;
  };
  // Rows with two faults fix the order of the checks: control comes before battle, the plot before
  // the map, and battle before the connection. The verdict names the fault found first.
  const std::vector<Case> cases = {
      {"all fine", [](MistPanelTest&) {}, true, "can show"},
      {"not controllable, also in battle",
       [](MistPanelTest& t) {
         t.role->controllable = false;
         t.battle->in = true;
       },
       false, "can not control role"},
      {"plot, map not ready",
       [](MistPanelTest& t) {
         t.plot = true;
         t.world->ready = false;
       },
       false, "plot is playing"},
      {"in battle, offline",
       [](MistPanelTest& t) {
         t.battle->in = true;
         t.online = false;
       },
       false, "in battle"},
      {"map not ready", [](MistPanelTest& t) { t.world->ready = false; }, false,
       "map is not ready"},
      {"offline", [](MistPanelTest& t) { t.online = false; }, false,
       "wrong online status, current status is "},
  };
  for (const Case& c : cases) {
    // Everything is set back to a passing state first, so that a case contains just the faults it
    // sets itself.
    role->controllable = true;
    plot = false;
    battle->in = false;
    world->ready = true;
    online = true;
    c.set(*this);
    EXPECT_EQ(Mist()->canShow(true), c.expect) << c.name;
    // Compares the beginning of the text only, since some verdicts go on with details, such as the
    // current online status.
    EXPECT_EQ(AlertBox::recentTip.rfind(c.verdict, 0), 0u) << c.name << ": " << AlertBox::recentTip;
  }
}

TEST_F(MistPanelTest, APopUpThatTakesTheScreenClosesTheGateWhileItShowsUnlessAGuideRuns) {
  auto* queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
  // A level-up opens its panel: it takes the screen while it shows.
  queue->Add(std::make_shared<LevelUpViewContext>());
  // The queue may show the level-up at once or on a later frame, so the test accepts both and
  // checks the gate in the waiting state only if there is one.
  ASSERT_FALSE(queue->IsEmpty());
  if (!queue->IsShowing()) {
    // Waiting, it holds no key: the player's key comes first.
    EXPECT_TRUE(Mist()->canShow(false));
    Pump(2);
  }
  ASSERT_TRUE(queue->IsShowing());
  EXPECT_FALSE(Mist()->canShow(true));
  EXPECT_EQ(AlertBox::recentTip.rfind("view queue is not empty and not guiding", 0), 0u)
      << AlertBox::recentTip;
  // The pop-up is still showing, yet the gate opens: a guide may need the player's gestures on the
  // base screen.
  guiding = true;
  EXPECT_TRUE(Mist()->canShow(false));
  queue->Clear();
}

// A spoken notice of the queue (a server's line) holds no key: each gesture acts as without it,
// its answer cutting the notice, and a menu it opens keeps the notices still to come until the
// player is back. The hints the screen says unasked still wait for it, and a pop-up that takes
// the keys queued behind it still closes the gate.
TEST_F(MistPanelTest, ASpokenNoticeLetsEveryGestureThroughButNoUnaskedHint) {
  // The queue lives outside the screen, on its own persistent object, and is emptied again after
  // each case.
  auto* queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
  struct Case {
    const char* name;
    int type;  // the map's
    std::function<void()> gesture;
    std::vector<std::string> opened;
    const char* heard;  // how the answer begins; "" nothing
  };
  // The cases cover gestures that open a panel and gestures that are answered by speech. On a
  // venue map the shortcuts stay shut, so there the answer is the reason followed by the map's
  // hint.
  const std::vector<Case> cases = {
      {"long tap on a venue",
       MapType::Quanfuzhengba,
       [] { engine::Gestures::Instance().LongTap(480, 320, 1); },
       {"AllServerFightFOPPanel"},
       ""},
      {"two-finger double tap",
       MapType::Normal,
       [] { engine::Gestures::Instance().DoubleTap(480, 320, 2); },
       {"ShortcutPanel"},
       ""},
      {"two-finger double tap on a venue",
       MapType::Quanfuzhengba,
       [] { engine::Gestures::Instance().DoubleTap(480, 320, 2); },
       {},
       "这里不能打开快捷菜单。长按打开副本菜单"},
      {"double tap",
       MapType::Quanfuzhengba,
       [] { engine::Gestures::Instance().DoubleTap(480, 320); },
       {},
       "附近没有可以互动的对象。长按打开副本菜单"},
      {"swipe",
       MapType::Quanfuzhengba,
       [] { engine::Gestures::Instance().Swipe(SwipeDirection::Left, 0.05f); },
       {},
       "长按打开副本菜单"},
  };
  for (const Case& c : cases) {
    world->type = c.type;
    queue->Add(std::make_shared<NoticeViewContext>("江湖传闻"));
    // The second notice is the one that matters for the hold: after a gesture that opens a menu it
    // must stay waiting, and after one that opens nothing it must not be held.
    queue->Add(std::make_shared<NoticeViewContext>("下一局"));
    Pump(2);
    ASSERT_EQ(Said(), (std::vector<std::string>{"[speech] 江湖传闻"})) << c.name;
    EXPECT_TRUE(Mist()->canShow(false)) << c.name;
    c.gesture();
    Pump();
    EXPECT_EQ(Opened(), c.opened) << c.name;
    const std::vector<std::string> heard = Said();
    // An empty text means the case is judged by the panel it opened; the spoken lines are then
    // read but not compared.
    if (*c.heard) {
      ASSERT_EQ(heard.size(), 1u) << c.name;
      EXPECT_EQ(heard[0].rfind(std::string("[speech] ") + c.heard, 0), 0u) << heard[0];
    }
    // A menu keeps the next notice back until the player is back from it.
    EXPECT_EQ(queue->HeldForPlayer(), !c.opened.empty()) << c.name;
    // Back to the bare screen: first the panels, then the notices still waiting, then any speech
    // still running, so that the next case's notice is the first thing heard.
    ViewManager::GetInstance().HideAllExcept(ui::ViewTypeOf<MistPanel>());
    queue->Clear();
    while (!speech->CurrentId().empty()) FinishSpeech();
    Said();
  }

  // The idle hint waits for the notices.
  world->type = MapType::Normal;
  queue->Add(std::make_shared<NoticeViewContext>("江湖传闻"));
  Pump(2);
  Said();
  // 61 seconds are past the limit of 60, but the notice is still being spoken, so the hint has to
  // wait.
  Idle(61);
  EXPECT_TRUE(Said().empty());
  FinishSpeech();
  Pump(3);
  // A tenth of a second is enough here, because the idle time went on counting while the notice
  // held the hint back.
  Idle(0.1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 长按打开主菜单"}));
  FinishSpeech();

  // A pop-up that takes the keys, waiting behind a notice, holds none yet.
  queue->Add(std::make_shared<NoticeViewContext>("江湖传闻"));
  // The fight's pop-up does take the keys, but only once it shows. Behind a notice it is still
  // waiting, so the gate stays open.
  queue->Add(std::make_shared<KindViewContext>(ViewContext::Type::FactionFight));
  Pump(2);
  EXPECT_TRUE(Mist()->canShow(false));
  queue->Clear();
}

TEST_F(MistPanelTest, ATwoFingerLongTapClosesTheGateForItsFrame) {
  LongTap(2);
  // Same frame: a one-finger long tap raised right after it opens nothing.
  engine::Gestures::Instance().LongTap(480, 320, 2);
  // Raised directly, because the LongTap helper pumps after each gesture and would end the frame
  // in which the gate has to stay closed.
  engine::Gestures::Instance().LongTap(480, 320, 1);
  EXPECT_FALSE(Mist()->canShow(false));
  Pump();
  // One pump later the gate is open again, without anything having been reset by hand.
  EXPECT_TRUE(Mist()->canShow(false));
  EXPECT_TRUE(Opened().empty());
}

TEST_F(MistPanelTest, ALongTapOpensTheMenuOfTheMapType) {
  struct Case {
    int type;
    int team;
    std::vector<std::string> opened;
  };
  // A team member gets the team's panel on ordinary maps, but on an instance map such as Chapter
  // or Dream the instance's own menu wins. A leader counts as a player without a team.
  const std::vector<Case> cases = {
      {MapType::Normal, hub::ITeam::TeamMember, {"TeamPanel"}},
      {MapType::Normal, hub::ITeam::TeamLeader, {"MainPanel"}},
      {MapType::Train, hub::ITeam::NoTeam, {"InsMainPanel"}},
      {MapType::Chapter, hub::ITeam::TeamMember, {"InsMainPanel"}},
      {MapType::grab, hub::ITeam::NoTeam, {"InsMainPanel"}},
      {MapType::HotSpring, hub::ITeam::NoTeam, {"InsMainPanel"}},
      {MapType::CannibalPrepare, hub::ITeam::NoTeam, {"InsMainPanel"}},
      {MapType::CannibalContest, hub::ITeam::NoTeam, {"InsMainPanel"}},
      {MapType::Faction, hub::ITeam::NoTeam, {"InsMainPanel"}},
      {MapType::FactionPK, hub::ITeam::NoTeam, {"FactionFightPanel"}},
      {MapType::MainRoom, hub::ITeam::NoTeam, {"HomePanel"}},
      {MapType::Room, hub::ITeam::NoTeam, {"RoomPanel"}},
      {MapType::Brig, hub::ITeam::NoTeam, {"JailPanel"}},
      {MapType::Quanfuzhengba, hub::ITeam::NoTeam, {"AllServerFightFOPPanel"}},
      {MapType::Spousefuzhengba, hub::ITeam::NoTeam, {"SpouseFightFOPPanel"}},
      {MapType::Dream, hub::ITeam::TeamMember, {"DreamPanel"}},
      // The service maps: their own panel again, which leads back to the world.
      {MapType::Market, hub::ITeam::NoTeam, {"MarketPanel"}},
      {MapType::Tavern, hub::ITeam::NoTeam, {"TavernPanel"}},
      {MapType::EquipUpgrade, hub::ITeam::NoTeam, {"UpgradePanel"}},
      {MapType::Forge, hub::ITeam::NoTeam, {"ForgePanel"}},
      // Every other map has the main menu (the team's for a member).
      {MapType::Battle, hub::ITeam::NoTeam, {"MainPanel"}},
      {MapType::Plot, hub::ITeam::NoTeam, {"MainPanel"}},
      {MapType::Recall, hub::ITeam::NoTeam, {"MainPanel"}},
      {MapType::Melody, hub::ITeam::NoTeam, {"MainPanel"}},
      {MapType::Poem, hub::ITeam::NoTeam, {"MainPanel"}},
      {MapType::Acupoint, hub::ITeam::TeamMember, {"TeamPanel"}},
      {MapType::Bloody, hub::ITeam::NoTeam, {"MainPanel"}},
      {MapType::Homegame, hub::ITeam::NoTeam, {"MainPanel"}},
      {-1, hub::ITeam::NoTeam, {"MainPanel"}},
  };
  for (const Case& c : cases) {
    world->type = c.type;
    team = c.team;
    LongTap();
    std::vector<std::string> opened = Opened();
    // The main panel is a real view and writes no event, so it is looked up in the view manager
    // and added to the list by hand. It is then hidden, or the next case would find it still open.
    if (ViewManager::GetInstance().IsShow<MainPanel>()) {
      opened.push_back("MainPanel");
      ViewManager::GetInstance().HideView<MainPanel>();
      Pump();
    }
    EXPECT_EQ(opened, c.opened) << "type " << c.type << " team " << c.team;
    // Panels left open from one case could change what the next long tap does, as on the siege
    // map, so each case starts with the base screen alone.
    ViewManager::GetInstance().HideAllExcept(ui::ViewTypeOf<MistPanel>());
    Pump();
    Hooks::events.clear();
  }
}

TEST_F(MistPanelTest, ALongTapRefusedByTheGateOpensNothing) {
  // The main panel is asked for separately below because it does not show up among the recorded
  // panels.
  battle->in = true;
  LongTap();
  EXPECT_TRUE(Opened().empty());
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<MainPanel>());
}

TEST_F(MistPanelTest, TheFactionStationOpensNothingOverTheQuizPanel) {
  world->type = MapType::Faction;
  ViewManager::GetInstance().ShowView("DrinkAnswerPanel");
  Pump();
  // Drops the event of the quiz panel opened by the test itself, so that the next list holds only
  // what the long tap opened.
  Opened();
  LongTap();
  EXPECT_TRUE(Opened().empty());
}

TEST_F(MistPanelTest, TheWeddingMapKeepsQuietOrOpensTheCouplesPanel) {
  world->type = MapType::Wedding;
  // The quiet time is checked first and answers by speech alone. Outside it, the couple themselves
  // get the candy panel and a guest gets the gift panel.
  social->silent = true;
  LongTap();
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 请保持安静"}));
  social->silent = false;
  social->self = true;
  LongTap();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"GiveCandyPanel"}));
  // Hidden before the next tap so that the guest's case starts without the couple's panel on the
  // screen.
  ViewManager::GetInstance().HideView(ViewManager::Name2Type("GiveCandyPanel"));
  social->self = false;
  LongTap();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"SendCashGiftPanel"}));
}

TEST_F(MistPanelTest, TheSiegeMapOpensItsPanelThenItsChat) {
  world->type = MapType::Attack;
  // The panels are left open on purpose: the first tap opens the siege panel, the second finds it
  // showing and opens the chat, and the third finds both and opens nothing.
  LongTap();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"AttackPanel"}));
  LongTap();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"AttackChatPanel"}));
  LongTap();
  EXPECT_TRUE(Opened().empty());
}

// Where the shortcuts stay shut the double tap is answered: why, and what can be done here.
TEST_F(MistPanelTest, ATwoFingerDoubleTapOpensTheShortcutsOnlyOffInstancesAndForNonMembers) {
  struct Case {
    int type;
    int team;
    bool guide;
    bool opens;
    const char* heard;  // "" nothing
  };
  // The map's reason goes before the team's: a member on the Spousefuzhengba map hears that the
  // menu cannot open here, not that members cannot use it, though the hint after it is the
  // member's. While a guide runs the gesture is refused without a word.
  const std::vector<Case> cases = {
      {MapType::Normal, hub::ITeam::NoTeam, false, true, ""},
      {MapType::Battle, hub::ITeam::TeamLeader, false, true, ""},
      {MapType::Plot, hub::ITeam::NoTeam, false, true, ""},
      {MapType::Normal, hub::ITeam::TeamMember, false, false,
       "组队时不能使用快捷菜单。队员长按打开队伍"},
      {MapType::Train, hub::ITeam::NoTeam, false, false, "这里不能打开快捷菜单。长按打开副本菜单"},
      {MapType::Quanfuzhengba, hub::ITeam::TeamLeader, false, false,
       "这里不能打开快捷菜单。长按打开副本菜单"},
      {MapType::Spousefuzhengba, hub::ITeam::TeamMember, false, false,
       "这里不能打开快捷菜单。队员长按打开副本菜单"},
      {MapType::Normal, hub::ITeam::NoTeam, true, false, ""},
  };
  for (const Case& c : cases) {
    world->type = c.type;
    team = c.team;
    guiding = c.guide;
    engine::Gestures::Instance().DoubleTap(480, 320, 2);
    Pump();
    EXPECT_EQ(Opened(),
              c.opens ? std::vector<std::string>{"ShortcutPanel"} : std::vector<std::string>{})
        << c.type << " " << c.team << " " << c.guide;
    const std::vector<std::string> heard = Said();
    // Three outcomes: a refusal with its text, a refusal in silence, and an opening, for which the
    // spoken lines are not compared.
    if (*c.heard)
      EXPECT_EQ(heard, (std::vector<std::string>{std::string("[speech] ") + c.heard})) << c.type;
    else if (!c.opens)
      EXPECT_TRUE(heard.empty()) << c.type;
    FinishSpeech();
    ViewManager::GetInstance().HideAllExcept(ui::ViewTypeOf<MistPanel>());
    Pump();
    Said();
    Hooks::events.clear();
  }
}

TEST_F(MistPanelTest, TheIdleHintFollowsTheMapTypeAndTheTeam) {
  struct Case {
    int type;
    int team;
    bool mainOpen;
    const char* heard;  // "" nothing
  };
  // The main menu's function changes the text on an ordinary map only for a player outside a team.
  // Battle and Wedding have no idle hint at all.
  const std::vector<Case> cases = {
      {MapType::Normal, hub::ITeam::NoTeam, true, "长按打开主菜单"},
      {MapType::Normal, hub::ITeam::NoTeam, false, "长按打开菜单"},
      {MapType::Normal, hub::ITeam::TeamMember, true, "队员长按打开队伍"},
      {MapType::Train, hub::ITeam::NoTeam, true, "长按打开副本菜单"},
      {MapType::Dream, hub::ITeam::TeamMember, true, "队员长按打开副本菜单"},
      {MapType::Battle, hub::ITeam::NoTeam, true, ""},
      {MapType::Wedding, hub::ITeam::NoTeam, true, ""},
  };
  for (const Case& c : cases) {
    world->type = c.type;
    team = c.team;
    // Only the main menu's function is answered by the case; every other function is closed here,
    // unlike in SetUp.
    answers.isFunctionOpen = [&c](int f) { return f == MistPanel::FN_MAIN && c.mainOpen; };
    // Restarts the idle time by hand, so a case does not depend on whether the one before it
    // spoke.
    role->RecordLastOperationTime();
    // 59.9 seconds are still below the limit of 60; the next 0.2 make it 60.1 and the hint is due.
    Idle(59.9);
    EXPECT_TRUE(Said().empty()) << c.type;
    Idle(0.2);
    std::vector<std::string> heard = Said();
    if (*c.heard)
      EXPECT_EQ(heard, (std::vector<std::string>{std::string("[speech] ") + c.heard})) << c.type;
    else
      EXPECT_TRUE(heard.empty()) << c.type;
    FinishSpeech();
    Said();
  }
}

TEST_F(MistPanelTest, TheIdleHintRestartsTheIdleClockAndHoldsWhileAGuideRuns) {
  Idle(61);
  EXPECT_EQ(Said().size(), 1u);
  FinishSpeech();
  // 59 seconds after the hint it is silent again, so speaking restarted the count. Had it kept
  // running, 120 seconds would have passed.
  Idle(59);
  EXPECT_TRUE(Said().empty());
  guiding = true;
  // Now 61 seconds since the hint, and only the guide holds it back.
  Idle(2);
  EXPECT_TRUE(Said().empty());
  guiding = false;
  // The wait was held, not restarted: the hint comes with the next tick after the guide ends.
  Idle(0.1);
  EXPECT_EQ(Said().size(), 1u);
}

TEST_F(MistPanelTest, NoIdleHintOnTheBanquetOrTheFightMapAndTheClockRuns) {
  // The banquet's map is now the role's map, 10, where the banquet's own hints take the place of
  // the idle hint.
  faction->banquet = 10;
  const int records = role->records;
  Idle(61);
  EXPECT_TRUE(Said().empty());
  // The count is unchanged, so the screen did not restart the idle clock when it kept silent.
  EXPECT_EQ(role->records, records);
}

TEST_F(MistPanelTest, BanquetHintsComeOnlyAfterLoginAndAfterThreeOrFourDelays) {
  faction->banquet = 10;
  faction->open = true;
  // Being in a team adds the request to leave it to the hint, since the quiz is meant for a player
  // alone.
  team = hub::ITeam::TeamLeader;
  MapEvent::OnEnterMapFinished.Raise(10);  // the banquet clock starts now
  Idle(31);
  EXPECT_TRUE(Said().empty()) << "no login yet";
  OnlineEvent::OnLoginFinished.Raise(false);
  // Entering again restarts the banquet clock, so the 31 seconds before the login do not count.
  MapEvent::OnEnterMapFinished.Raise(10);
  // Three delays of 10 seconds: silent at 29.9, spoken at 30.1. The text joins the activity's
  // name, the request to leave the team and the call to the quiz.
  Idle(29.9);
  EXPECT_TRUE(Said().empty());
  Idle(0.2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 喝酒进行中,请退出队伍,去答题"}));
  FinishSpeech();
  // All answered and in the fight's preparation: the fight hint after 4 x D.
  faction->answered = true;
  // With every question answered the quiz is no longer worth a hint, and the fight's preparation
  // takes its place.
  pvp->inFight = true;
  pvp->prepare = true;
  MapEvent::OnEnterMapFinished.Raise(10);
  // The fight's hint waits one delay longer, four times 10 seconds: silent at 39.9, spoken at
  // 40.1.
  Idle(39.9);
  EXPECT_TRUE(Said().empty());
  Idle(0.2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 等待对战青龙联赛"}));
  FinishSpeech();
  // Outside the fight: the menu hint after 3 x D.
  pvp->inFight = false;
  team = hub::ITeam::NoTeam;
  MapEvent::OnEnterMapFinished.Raise(10);
  // Just past three delays, and the quiz and the fight no longer apply, so the map's own menu hint
  // is what remains.
  Idle(30.1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 长按打开副本菜单"}));
}

TEST_F(MistPanelTest, TheQuizOpeningAndTheFightStagesAreAnnouncedOnTheBanquetMap) {
  faction->banquet = 10;
  FactionActivityEvents::OnOpenQuestion.Raise();
  Pump();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 喝酒开始去答题"}));
  FinishSpeech();
  // An opponent and the preparation stage are both set, so the announcement joins the activity,
  // the level and stage, and the start.
  pvp->prepare = true;
  pvp->opponent = 3;
  FactionFightEvents::OnFightStageChange.Raise(1);
  Pump();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 帮会联赛甲级第一轮开始"}));
  FinishSpeech();
  pvp->opponent = 0;
  FactionFightEvents::OnFightStageChange.Raise(2);
  Pump();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 本轮轮空"}));
  pvp->opponent = -1;
  // Neither event may speak: the first has no opponent to announce, the second opens the quiz of a
  // banquet that is now on map 11.
  FactionFightEvents::OnFightStageChange.Raise(3);
  faction->banquet = 11;
  FactionActivityEvents::OnOpenQuestion.Raise();
  Pump();
  EXPECT_TRUE(Said().empty());
}

// Entering the faction fight's battle map queues the fight's pop-up; when its turn comes it
// shows the fight's panel while the role is still there without it, and ends at once either way.
TEST_F(MistPanelTest, EnteringTheFactionFightMapQueuesTheFightsPopUp) {
  // The screen does not own the queue, it only adds to it, so the test provides one.
  auto* queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
  pvp->fightMap = 30;
  MapEvent::OnEnterMapFinished.Raise(31);
  EXPECT_TRUE(queue->IsEmpty()) << "another map queues nothing";
  for (bool withoutPanel : {true, false}) {
    SCOPED_TRACE(withoutPanel);
    // Both rounds put the pop-up in the queue. The answer is read only when its turn comes, and it
    // then decides whether the panel is requested.
    pvp->withoutPanel = withoutPanel;
    pvp->fightPanelShown = 0;
    MapEvent::OnEnterMapFinished.Raise(30);
    ASSERT_EQ(queue->Contexts().size(), 1u);
    EXPECT_EQ(queue->Contexts()[0]->GetType(), ViewContext::Type::FactionFight);
    Pump();
    EXPECT_EQ(pvp->fightPanelShown, withoutPanel ? 1 : 0);
    // Empty in both rounds: the context ends by itself, even when it requested nothing, or it
    // would block what is queued behind it.
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_FALSE(queue->IsShowing());
  }
  EXPECT_FALSE(log->Contains("shows nothing"));
}

TEST_F(MistPanelTest, ABattleEndReopensThePanelOfItsKind) {
  struct Case {
    int battleType;
    int mapType;
    int team;
    std::vector<std::string> opened;
  };
  // Battle type 2 has no panel of its own, so the map decides: none on an ordinary map, GrabPanel
  // on the grab map and FactionFightPanel on the faction fight's. A contest reopens its panel for
  // the leader but not for a member.
  const std::vector<Case> cases = {
      {MistPanel::DataPK, MapType::Normal, hub::ITeam::NoTeam, {"LadderPanel"}},
      {MistPanel::Contest, MapType::Normal, hub::ITeam::TeamLeader, {"TeamContestPanel"}},
      {MistPanel::Contest, MapType::Normal, hub::ITeam::TeamMember, {}},
      {MistPanel::Recall, MapType::Normal, hub::ITeam::NoTeam, {"RecallPanel"}},
      {MistPanel::Bloody, MapType::Normal, hub::ITeam::NoTeam, {"BloodyPanel"}},
      {MistPanel::Tower, MapType::Normal, hub::ITeam::NoTeam, {"TowerPanel"}},
      {MistPanel::BuddyTower, MapType::Normal, hub::ITeam::NoTeam, {"BuddyTowerPanel"}},
      {MistPanel::NewTower, MapType::Normal, hub::ITeam::NoTeam, {"NewTowerPanel"}},
      {2, MapType::Normal, hub::ITeam::NoTeam, {}},
      {2, MapType::grab, hub::ITeam::NoTeam, {"GrabPanel"}},
      {2, MapType::FactionPK, hub::ITeam::NoTeam, {"FactionFightPanel"}},
  };
  // The faction fight's panel comes back only while there are opponents; the last check of this
  // test takes them away.
  pvp->teams = true;
  for (const Case& c : cases) {
    battle->type = c.battleType;
    world->type = c.mapType;
    team = c.team;
    BattleEvent::OnBroadBattleFinished.Raise();
    Pump();
    EXPECT_EQ(Opened(), c.opened) << c.battleType << " on " << c.mapType;
    // The mark of a finished battle is used up by handling it, even when no panel opens, so a
    // later event does not open the panel again.
    EXPECT_FALSE(Mist()->BroadBattleJustFinished());
    ViewManager::GetInstance().HideAllExcept(ui::ViewTypeOf<MistPanel>());
    Pump();
    Hooks::events.clear();
  }
  // The last floor passed: no new tower panel; no opponents: no fight panel.
  challenges->maxFloor = true;
  // Both ways are closed in one battle: the tower's because its last floor is passed, the map's
  // because no opponents are left.
  pvp->teams = false;
  battle->type = MistPanel::NewTower;
  world->type = MapType::FactionPK;
  BattleEvent::OnBroadBattleFinished.Raise();
  Pump();
  EXPECT_TRUE(Opened().empty());
}

TEST_F(MistPanelTest, ABattleEndWaitsForAnEmptyQueueAndIsDroppedDuringAGuide) {
  battle->type = MistPanel::Tower;
  // The guide runs only while the battle ends. The empty queue afterwards opens nothing, which
  // shows that the end was dropped and not kept for later.
  guiding = true;
  BattleEvent::OnBroadBattleFinished.Raise();
  guiding = false;
  ViewQueue::OnQueueEmpty.Raise();
  Pump();
  EXPECT_TRUE(Opened().empty());

  auto* queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
  queue->Add(std::make_shared<KindViewContext>(ViewContext::Type::FactionFight));
  // Within the frame: the queue has not let its pop-up go yet.
  BattleEvent::OnBroadBattleFinished.Raise();
  // No pump has run, so the pop-up still fills the queue. The end is remembered by the mark and
  // acted on when the queue reports that it is empty.
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(Mist()->BroadBattleJustFinished());
  queue->Clear();
  ViewQueue::OnQueueEmpty.Raise();
  Pump();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"TowerPanel"}));
}

// Nothing shows the mist to the ear: the swipe that completes the code is answered by what the
// code did (the swipes before it by the hint, as any swipe nothing else hears), each time.
TEST_F(MistPanelTest, TheSwipeCodeSwitchesTheMistAndSaysWhichWay) {
  // The first three swipes each get this hint; the fourth completes the code and gets the code's
  // own answer instead.
  const char* kHint = "[speech] 长按打开主菜单";
  EXPECT_EQ(Mist()->Alpha(), 1.0f);
  for (SwipeDirection d :
       {SwipeDirection::Up, SwipeDirection::Left, SwipeDirection::Down, SwipeDirection::Right})
    Swipe(d);
  // The global value and the screen's own value are checked separately: the code writes the first,
  // and the screen has to follow with the second.
  EXPECT_EQ(startup->alpha, 0.0f);
  EXPECT_EQ(Mist()->Alpha(), 0.0f);
  // The world's camera runs only when something can be seen through the mist, so it is switched on
  // here and off again when the mist returns.
  EXPECT_EQ(world->cameras.back(), true);
  // The entry is emptied after a match, so the same four swipes can be entered again right away.
  EXPECT_EQ(Mist()->Password(), "");
  EXPECT_EQ(Said(), (std::vector<std::string>{kHint, kHint, kHint, "[speech] 迷雾已散去"}));
  // Entering it again switches it back.
  for (SwipeDirection d :
       {SwipeDirection::Up, SwipeDirection::Left, SwipeDirection::Down, SwipeDirection::Right})
    Swipe(d);
  EXPECT_EQ(Mist()->Alpha(), 1.0f);
  EXPECT_EQ(world->cameras.back(), false);
  EXPECT_EQ(Said(), (std::vector<std::string>{kHint, kHint, kHint, "[speech] 迷雾已恢复"}));
}

// With no panel open a swipe has nothing to act on: the base screen answers it with its map's
// hint (the idle hint's, the plain one where the map has none), unless something else listens to
// swipes, a guide runs or the gate is closed.
TEST_F(MistPanelTest, ASwipeNothingElseHearsIsAnsweredByTheHint) {
  const char* kMain = "[speech] 长按打开主菜单";
  for (SwipeDirection d :
       {SwipeDirection::Left, SwipeDirection::Right, SwipeDirection::Up, SwipeDirection::Down}) {
    Swipe(d);
    EXPECT_EQ(Said(), (std::vector<std::string>{kMain})) << static_cast<int>(d);
    FinishSpeech();
  }
  // A market map has no idle hint of its own, so a swipe gets the plain text about the menu.
  world->type = MapType::Market;
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 长按打开菜单"}));
  FinishSpeech();
  world->type = MapType::Normal;

  // The listener does nothing. Its mere presence tells the base screen that another part of the
  // program hears the swipe and will answer it.
  const int other = engine::Gestures::Instance().Add(engine::GestureKind::SwipeEnd,
                                                     [](const engine::Gesture&) {});
  Swipe(SwipeDirection::Right);
  EXPECT_TRUE(Said().empty());
  // Removed first, so that the silence that follows can only come from the guide.
  engine::Gestures::Instance().Remove(other);
  guiding = true;
  Swipe(SwipeDirection::Right);
  EXPECT_TRUE(Said().empty());
  guiding = false;
  // In a battle whose panel is not up yet, the swipe is told that the role is in battle.
  battle->in = true;
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 战斗中"}));
}

// While a battle is entered, before its panel takes the gestures, every gesture the base screen
// alone hears says that the role is in battle, and opens nothing; once another panel hears them
// it answers instead.
TEST_F(MistPanelTest, AGestureBeforeTheBattlesPanelIsUpIsToldTheRoleIsInBattle) {
  // A battle closes the gate, but the four gestures must still be answered, so that the player is
  // not left in silence while the battle loads.
  battle->in = true;
  auto& gestures = engine::Gestures::Instance();
  const std::vector<std::pair<const char*, std::function<void()>>> presses = {
      {"long tap", [&gestures] { gestures.LongTap(480, 320, 1); }},
      {"two-finger double tap", [&gestures] { gestures.DoubleTap(480, 320, 2); }},
      {"double tap", [&gestures] { gestures.DoubleTap(480, 320); }},
      {"swipe", [&gestures] { gestures.Swipe(SwipeDirection::Down, 0.05f); }},
  };
  for (const auto& [name, press] : presses) {
    press();
    Pump();
    EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 战斗中"})) << name;
    EXPECT_TRUE(Opened().empty()) << name;
    FinishSpeech();
  }
  // Listens to the double tap only, the gesture that is then raised; the base screen must leave
  // the answer to it.
  const int other = gestures.Add(engine::GestureKind::DoubleTap, [](const engine::Gesture&) {});
  gestures.DoubleTap(480, 320);
  Pump();
  EXPECT_TRUE(Said().empty());
  gestures.Remove(other);
}

TEST_F(MistPanelTest, AWrongCodeOrAPauseClearsTheEntry) {
  for (SwipeDirection d :
       {SwipeDirection::Up, SwipeDirection::Up, SwipeDirection::Down, SwipeDirection::Right})
    Swipe(d);
  // Up, up, down, right makes 1132. It has the code's length but not its digits, so the entry is
  // emptied and the mist stays.
  EXPECT_EQ(Mist()->Password(), "");
  EXPECT_EQ(Mist()->Alpha(), 1.0f);
  // The next swipe begins a new entry at once; a pause over 1 s clears it.
  Swipe(SwipeDirection::Up);
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(Mist()->Password(), "14");
  // A pause of 1.1 seconds is over the limit of one second, so the half-entered "14" is dropped.
  Idle(1.1);
  EXPECT_EQ(Mist()->Password(), "");
  Swipe(SwipeDirection::Down);
  // Added to the dropped "14" these two swipes would complete 1432. The unchanged mist proves that
  // the old digits no longer count.
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Mist()->Alpha(), 1.0f);
}

TEST_F(MistPanelTest, AnEmptyCodeNeverMatches) {
  // An entry without digits equals an empty code, so a plain comparison would match at once.
  // Neither the diagonal swipe, which leaves the entry empty, nor the swipe up may switch the
  // mist.
  cfg::Consts::MIST_PASSWORD.clear();
  Swipe(SwipeDirection::UpLeft);  // adds no digit
  Swipe(SwipeDirection::Up);
  Pump(2);
  EXPECT_EQ(Mist()->Alpha(), 1.0f);
  EXPECT_EQ(startup->alpha, 1.0f);
}

TEST_F(MistPanelTest, TheConsoleOpensOnATwoFingerLongTapOnlyOnAFullyTransparentMist) {
  WriteLayout("GmConsole", PanelLayout("GmConsole"));
  // Over the mist an account the console opens for (here: the test platform's) hears what the
  // console waits for; another account, the map's hint.
  LongTap(2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 请先用暗码驱散迷雾，再打开GM控制台"}));
  {
    auto platform = std::make_shared<Platform>();
    // This fake answers only inside the block; afterwards the test platform is back, whose account
    // may open the console.
    testsupport::FakeProvider<hub::IPlatform, Platform> platformFake(testsupport::kUse, platform);
    LongTap(2);
    EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 长按打开主菜单"}));
    platform->gm = true;
    LongTap(2);
    EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 请先用暗码驱散迷雾，再打开GM控制台"}));
  }
  // Half transparent is not enough for the console, though the camera already runs, because that
  // depends only on the mist not being opaque.
  startup->alpha = 0.5f;
  Pump();
  LongTap(2);
  EXPECT_FALSE(ViewManager::GetInstance().IsShow(ViewManager::Name2Type("GmConsole")));
  EXPECT_EQ(world->cameras.back(), true);
  startup->alpha = 0;
  Pump();
  LongTap(2);
  Pump(2);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow(ViewManager::Name2Type("GmConsole")));
}

TEST_F(MistPanelTest, TheLoginAndTheMistChoiceReachTheHiddenScreen) {
  ViewManager::GetInstance().HideView<MistPanel>();
  Pump();
  // Raised while the screen is hidden: a login comes whether or not the screen shows, and the
  // banquet's hints depend on knowing of it.
  OnlineEvent::OnLoginFinished.Raise(false);
  EXPECT_TRUE(Mist()->IsLoginin());
  // While hidden it neither opens menus nor speaks hints.
  Idle(61);
  LongTap();
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(Opened().empty());
}

TEST_F(MistPanelTest, ShowSwitchesTwistsOffAndHidesMarkersAndStatusLine) {
  // The state that showing must change is set up first: twists on, and the grid's and the finger's
  // markers visible.
  engine::Gestures::Instance().SetTwistEnabled(true);
  ui::TouchMenu::OnShow.Raise(3, 4, 12, 0);
  ui::TouchList::OnShow.Raise(10);
  engine::Gestures::Instance().Swiping(100, 100);
  // Without these two checks, the later ones for hidden markers would also pass if the markers had
  // never been shown.
  ASSERT_TRUE(Active("effects/m_menus"));
  ASSERT_TRUE(Active("effects/m_touch"));
  ViewManager::GetInstance().HideView<MistPanel>();
  Pump();
  ViewManager::GetInstance().ShowView("MistPanel");
  Pump();
  EXPECT_FALSE(engine::Gestures::Instance().IsTwistEnabled());
  for (const char* path :
       {"effects/m_touch", "effects/m_menus", "effects/m_bars", "effects/m_doubletap",
        "effects/m_singlebutton1", "effects/m_singlebutton2", "m_info"})
    EXPECT_FALSE(Active(path)) << path;
}

TEST_F(MistPanelTest, TheGridMarkersFollowTheShownGridAndItsLevel) {
  struct Case {
    int row, col, count, level;
    float scale;
    bool logged;
  };
  // Level n uses the constant numbered n + 1: level 0 gives 1.0, level 2 gives 0.8 and level 5
  // gives 0.5. Levels 6 and -1 are outside the six and are drawn at full size, with a log line.
  const std::vector<Case> cases = {
      {3, 4, 12, 0, 1.0f, false}, {3, 4, 5, 2, 0.8f, false}, {2, 2, 3, 5, 0.5f, false},
      {3, 4, 7, 6, 1.0f, true},   {3, 4, 7, -1, 1.0f, true},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so an error logged by an earlier level is not counted for this one.
    log->Clear();
    ui::TouchMenu::OnShow.Raise(c.row, c.col, c.count, c.level);
    SCOPED_TRACE(std::to_string(c.count) + " cells, level " + std::to_string(c.level));
    EXPECT_TRUE(Active("effects/m_menus"));
    for (int i = 0; i < 12; ++i) {
      engine::SceneObject* m = At("effects/m_menus/m_menu_" + std::to_string(i));
      EXPECT_EQ(m->ActiveSelf(), i < c.count) << i;
      // Cells beyond the count are switched off but still scaled, so all twelve are compared.
      EXPECT_FLOAT_EQ(m->LocalScale().x, c.scale) << i;
    }
    EXPECT_EQ(Logged("[MistPanel.OnTouchMenuShow] illegal menu level"), c.logged);
    // Row-major cells: the first is top left, the last of the first row mirrors it.
    engine::Vector3 first = At("effects/m_menus/m_menu_0")->LocalPosition();
    // With 4 columns, cell 3 ends the first row and cell 4 begins the second; with 2 columns these
    // are cells 1 and 2. Positions are measured from the screen's centre, so the first cell has a
    // negative x and a positive y.
    engine::Vector3 lastOfRow =
        At("effects/m_menus/m_menu_" + std::to_string(c.col - 1))->LocalPosition();
    engine::Vector3 below = At("effects/m_menus/m_menu_" + std::to_string(c.col))->LocalPosition();
    EXPECT_LT(first.x, 0);
    EXPECT_GT(first.y, 0);
    EXPECT_FLOAT_EQ(lastOfRow.x, -first.x);
    EXPECT_FLOAT_EQ(lastOfRow.y, first.y);
    EXPECT_FLOAT_EQ(below.x, first.x);
    EXPECT_LT(below.y, first.y);
  }
  ui::TouchMenu::OnHide.Raise();
  EXPECT_FALSE(Active("effects/m_menus"));
}

TEST_F(MistPanelTest, TheBarMarkersFollowTheShownListInTheTopBand) {
  ui::TouchList::OnShow.Raise(4);
  EXPECT_TRUE(Active("effects/m_bars"));
  // The list has four entries, so bars 0 to 3 are on and 4 to 9 are off.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Active("effects/m_bars/m_bar_" + std::to_string(i)), i < 4) << i;
  engine::Vector3 first = At("effects/m_bars/m_bar_0")->LocalPosition();
  engine::Vector3 last = At("effects/m_bars/m_bar_9")->LocalPosition();
  // Bars 0 and 9 mirror each other although bar 9 is switched off: the places are laid out for all
  // ten, not for the four shown.
  EXPECT_FLOAT_EQ(last.x, -first.x);
  EXPECT_GT(first.y, 0);  // the middle of the band at the top edge
  EXPECT_FLOAT_EQ(last.y, first.y);
  ui::TouchList::OnHide.Raise();
  EXPECT_FALSE(Active("effects/m_bars"));
}

TEST_F(MistPanelTest, NoMarkerIsDrawnOnAMistThatIsNotOpaqueButHidingActs) {
  ui::TouchMenu::OnShow.Raise(3, 4, 12, 0);
  // The grid was shown while the mist was still opaque and stays visible now; the change of the
  // mist does not remove it, only its hide event does.
  SetMist(0.5f);
  ui::TouchList::OnShow.Raise(10);
  engine::Gestures::Instance().Swiping(100, 100);
  engine::Gestures::Instance().DoubleTap(100, 100);
  // The tap marker needs both the gesture and this event, so both are raised; the mist alone then
  // accounts for its absence.
  ProjectUtils::OnDoubleTaped.Raise();
  engine::SceneObject* button = engine::SceneObject::Create("button");
  ui::SingleButton::OnShow.Raise(button);
  for (const char* path :
       {"effects/m_bars", "effects/m_touch", "effects/m_doubletap", "effects/m_singlebutton1"})
    EXPECT_FALSE(Active(path)) << path;
  EXPECT_TRUE(Active("effects/m_menus"));
  ui::TouchMenu::OnHide.Raise();
  EXPECT_FALSE(Active("effects/m_menus"));
  engine::Destroy(button);
}

TEST_F(MistPanelTest, TheTouchMarkerFollowsTheFingerAndGoesAfterItLifts) {
  engine::Gestures::Instance().Swiping(100, 100);
  ASSERT_TRUE(Active("effects/m_touch"));
  engine::Vector3 at = At("effects/m_touch")->LocalPosition();
  // The marker sits where the view manager maps the touch point, so the expected place comes from
  // the same conversion.
  EXPECT_EQ(at.x, ViewManager::GetUiPosFromTouchPos({100, 100}).x);
  engine::Gestures::Instance().TouchUp(100, 100, 0.2f);
  // 0.3 seconds after the lift the hide is still pending and the marker remains.
  Clock().AdvanceFrame(0.3);
  Pump(1);
  EXPECT_TRUE(Active("effects/m_touch"));
  // Moving again stops the pending hide.
  engine::Gestures::Instance().Swiping(200, 100);
  // 0.8 seconds have passed since the lift, more than the hide needs. The marker is still there
  // because the new movement cancelled it.
  Clock().AdvanceFrame(0.5);
  Pump(2);
  EXPECT_TRUE(Active("effects/m_touch"));
  // A guide restraint hides it as a lift does.
  GuideEvent::OnStartRestrainEvent.Raise();
  // Frame time, as for the lift. 0.61 seconds are enough for the hide to run.
  Clock().AdvanceFrame(0.61);
  Pump(2);
  EXPECT_FALSE(Active("effects/m_touch"));
}

TEST_F(MistPanelTest, TheDoubleTapMarkerComesOnlyForARecentDoubleTap) {
  engine::Gestures::Instance().DoubleTap(300, 200);
  // A quarter of a second is too old: the event is then not taken to belong to that tap, and no
  // marker appears. After 0.1 seconds it is.
  Clock().AdvanceReal(0.25);
  ProjectUtils::OnDoubleTaped.Raise();
  EXPECT_FALSE(Active("effects/m_doubletap"));
  engine::Gestures::Instance().DoubleTap(300, 200);
  Clock().AdvanceReal(0.1);
  ProjectUtils::OnDoubleTaped.Raise();
  ASSERT_TRUE(Active("effects/m_doubletap"));
  // The event carries no position, so the marker takes the place remembered from the gesture.
  EXPECT_EQ(At("effects/m_doubletap")->LocalPosition().x,
            ViewManager::GetUiPosFromTouchPos({300, 200}).x);
  Clock().AdvanceFrame(0.61);
  Pump(2);
  EXPECT_FALSE(Active("effects/m_doubletap"));
}

TEST_F(MistPanelTest, SingleButtonsTakeTheTwoMarkersAndAThirdTakesTheSecond) {
  engine::SceneObject* a = engine::SceneObject::Create("a");
  engine::SceneObject* b = engine::SceneObject::Create("b");
  engine::SceneObject* c = engine::SceneObject::Create("c");
  // Each button has its own x, so a marker's position tells which button it follows.
  a->SetPosition({1, 2, 0});
  b->SetPosition({3, 4, 0});
  c->SetPosition({5, 6, 0});
  engine::SceneObject* m1 = At("effects/m_singlebutton1");
  engine::SceneObject* m2 = At("effects/m_singlebutton2");
  // The first button takes the first free marker and the second button the other one.
  ui::SingleButton::OnShow.Raise(a);
  ui::SingleButton::OnShow.Raise(b);
  EXPECT_EQ(Mist()->SingleButtonMarker(a), m1);
  EXPECT_EQ(Mist()->SingleButtonMarker(b), m2);
  EXPECT_FLOAT_EQ(m1->Position().x, 1);
  EXPECT_FLOAT_EQ(m2->Position().x, 3);
  ui::SingleButton::OnShow.Raise(c);
  EXPECT_EQ(Mist()->SingleButtonMarker(c), m2);
  // With both markers taken, the third button takes over the second one, and its previous owner is
  // left without any.
  EXPECT_EQ(Mist()->SingleButtonMarker(b), nullptr);
  EXPECT_FLOAT_EQ(m2->Position().x, 5);
  // A hidden button without a marker changes nothing; one with a marker frees it.
  ui::SingleButton::OnHide.Raise(b);
  // Button b lost its marker to c. Its hiding must not switch off the marker that now belongs to
  // c.
  EXPECT_TRUE(m2->ActiveSelf());
  ui::SingleButton::OnHide.Raise(a);
  EXPECT_FALSE(m1->ActiveSelf());
  EXPECT_EQ(Mist()->SingleButtonMarker(a), nullptr);
  ui::SingleButton::OnShow.Raise(a);
  // The first marker was freed by hiding the button, so it is the first free one again.
  EXPECT_EQ(Mist()->SingleButtonMarker(a), m1);
  for (engine::SceneObject* o : {a, b, c}) engine::Destroy(o);
}

TEST_F(MistPanelTest, TheStatusLineShowsWhileTheMistIsNotOpaque) {
  // The line gives the map's name by its id, so the table needs a row for map 10, where the role
  // stands.
  cfg::MapCfg row;
  row.id = 10;
  row.name = "洛阳";
  cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{row}));
  // Opaque: neither refreshed nor hidden.
  RoleEvent::OnPosChanged.Raise();
  EXPECT_FALSE(Active("m_info"));
  // Making the mist transparent is not what fills the line; the position event that follows does.
  SetMist(0.5f);
  RoleEvent::OnPosChanged.Raise();
  ASSERT_TRUE(Active("m_info"));
  EXPECT_EQ(ui::View::GetLabelText(At("m_info/txt_info")),
            "用户：user-7 小明 (55) 地图：洛阳 10(3.1,-2.1)");
  RoleEvent::OnHideInfo.Raise();
  EXPECT_FALSE(Active("m_info"));
  // Entering a map refreshes it; going offline hides it.
  MapEvent::OnEnterMapFinished.Raise(10);
  // Shown again after being hidden by the event: entering a map counts as a refresh, like a new
  // position.
  EXPECT_TRUE(Active("m_info"));
  online = false;
  // The same event that refreshes the line hides it when the player is offline.
  RoleEvent::OnPosChanged.Raise();
  EXPECT_FALSE(Active("m_info"));
}

TEST_F(MistPanelTest, ASpouseReminderPlaysOnlyTheThreeInteractions) {
  // 0, 1 and 2 are the interactions that have a sound. 3 and -1 lie just outside the range on
  // either side and must not even be looked up.
  for (int type : {0, 1, 2, 3, -1}) SpouseEvent::OnRemind.Raise(type);
  Pump(1);
  EXPECT_EQ(social->audioAsked, (std::vector<int>{0, 1, 2}));
}

TEST_F(MistPanelTest, TheBrigMapShowsTheJailChatAndTheJailPanel) {
  world->type = MapType::Brig;
  LongTap();
  // The chat is requested through the hub and the panel through the view manager, so one tap is
  // seen in two places.
  EXPECT_EQ(home->jailChat, 1);
  EXPECT_EQ(Opened(), std::vector<std::string>{"JailPanel"});
}

// The trap road: a thief caught in a trap is taken to the escape game's map, where the escape
// panel opens on arrival; no other map opens it.
TEST_F(MistPanelTest, ArrivingOnTheEscapeGamesMapOpensTheEscapePanel) {
  // The game's map comes from this table, so the screen compares the arrival with 24 rather than
  // with a map type.
  cfg::HomegameConstCfg game;
  game.id = 1;
  game.mapId = 24;
  cfg::HomegameConstCfg::Load(tools::TableWriter::Write(std::vector{game}));
  Opened();
  MapEvent::OnEnterMapFinished.Raise(25);
  Pump();
  EXPECT_TRUE(Opened().empty());
  MapEvent::OnEnterMapFinished.Raise(24);
  Pump();
  EXPECT_EQ(Opened(), std::vector<std::string>{"HomegamePanel"});
  // Reset here because the fixture's TearDown does not know this table; left loaded, it would
  // still hold map 24 in the tests that follow.
  cfg::HomegameConstCfg::Reset();
}

TEST_F(MistPanelTest, TheSettingsMistChoiceRecordsTheNewMist) {
  // Extends the fixture's role with a record of the choices, so the screen still gets its usual
  // answers for everything else.
  struct NewMistRole : Role {
    std::vector<bool> set;
    void SetNewMist(bool v) override { set.push_back(v); }
  };
  auto r = std::make_shared<NewMistRole>();
  testsupport::FakeProvider<hub::IRole, NewMistRole> fake(testsupport::kUse, r);
  MistPanel::OnChangeMist.Raise(true);
  MistPanel::OnChangeMist.Raise(false);
  EXPECT_EQ(r->set, (std::vector<bool>{true, false}));
}

TEST_F(MistPanelTest, TheSamplePackagesLayoutCarriesEveryMarker) {
  // SetUp opened the screen with the test's own layout. It has to be destroyed, not merely hidden,
  // so that the next show builds it from the sample's layout.
  ViewManager::GetInstance().Destroy("MistPanel");
  Pump();
  // The path starts from this source file, so the test needs the source tree with its sample data
  // where it runs.
  const auto sources =
      std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
  std::string cls, error;
  // Turns the sample's source layout into the package folder from which the views are loaded; on
  // failure the error text says why.
  ASSERT_TRUE(tools::LayoutSource::Build(sources / "MistPanel.json", dir / "package", &cls, &error))
      << error;
  ViewManager::GetInstance().ShowView("MistPanel");
  Pump();
  ASSERT_NE(Mist(), nullptr);
  for (const char* path :
       {"m_main", "m_main/m_background", "effects/m_touch", "effects/m_doubletap",
        "effects/m_singlebutton1", "effects/m_singlebutton2", "m_info/txt_info"})
    EXPECT_NE(At(path), nullptr) << path;
  ui::TouchMenu::OnShow.Raise(3, 4, 12, 0);
  ui::TouchList::OnShow.Raise(10);
  // Cell 11 and bar 9 are the last ones the screen can ask for, so finding them active shows that
  // the sample's lists are long enough.
  EXPECT_TRUE(Active("effects/m_menus/m_menu_11"));
  EXPECT_TRUE(Active("effects/m_bars/m_bar_9"));
}

}  // namespace

}  // namespace mist_panel_test
