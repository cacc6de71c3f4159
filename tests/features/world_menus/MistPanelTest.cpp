// The base screen: its gate, what a long tap and a two-finger double tap open by map type, the
// idle and banquet hints on the fake clock, the battle-end reopening and the mist's swipe code.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenusTestEnv.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "engine/Clock.h"
#include "features/world_menus/MistPanel.h"
#include "hub/BattleEvent.h"
#include "hub/FactionEvents.h"
#include "hub/IActivities.h"
#include "hub/IFaction.h"
#include "hub/IPvp.h"
#include "hub/IStartup.h"
#include "hub/MapEvent.h"
#include "shell/MessageBox.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "ui/TestPanels.h"

using namespace uitest;
using engine::SwipeDirection;
using MapType = cfg::MapType;

namespace {

// The panels the base screen opens, as recording panels: each writes "Name.show(...)".
template <const char* N>
class Rec : public RecordingView {
 public:
  static constexpr const char* kName = N;
};
#define MIST_TEST_PANEL(n) inline constexpr char k##n[] = #n;
MIST_TEST_PANEL(TeamPanel)
MIST_TEST_PANEL(InsMainPanel)
MIST_TEST_PANEL(FactionFightPanel)
MIST_TEST_PANEL(HomePanel)
MIST_TEST_PANEL(RoomPanel)
MIST_TEST_PANEL(JailPanel)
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
#undef MIST_TEST_PANEL

struct World : hub::IWorld {
  bool ready = true;
  int type = MapType::Normal;
  int loaded = 10;
  std::vector<bool> cameras;
  bool IsReady() override { return ready; }
  int MapCfgId() override { return loaded; }
  int MapType(int) override { return type; }
  void EnableCamera(bool on) override { cameras.push_back(on); }
};
struct Role : hub::IRole {
  bool controllable = true;
  float lastOp = 0;
  int records = 0;
  int MapCfgId() override { return 10; }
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
  float alpha = 1;
  bool HasMainRoot() override { return main; }
  float MistAlpha() override { return alpha; }
  void SetMistAlpha(float a) override { alpha = a; }
};
struct Faction : hub::IFaction {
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
  bool maxFloor = false;
  int opponent = -1;
  bool MyFactionInFight() override { return inFight; }
  bool FactionFightIsPrepare() override { return prepare; }
  bool HasOpponentTeams() override { return teams; }
  bool IsNewTowerMaxFloor() override { return maxFloor; }
  int OpponentFactionId() override { return opponent; }
  std::string OpponentFactionName() override { return "青龙"; }
  std::string FightLevelAndStageSpoken() override { return "甲级第一轮"; }
};
struct Activities : hub::IActivities {
  std::string ActivityTTSName(int id) override { return id == BangPaiHeJiu ? "喝酒" : "联赛"; }
};
struct Social : hub::ISocial {
  bool silent = false;
  bool self = false;
  bool MarrySilentTime() override { return silent; }
  bool MarryIsSelf() override { return self; }
};

class MistPanelTest : public MenusTest {
 protected:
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
    roleFake.emplace(testsupport::kUse, role);
    battleFake.emplace(testsupport::kUse, battle);
    startupFake.emplace(testsupport::kUse, startup);
    factionFake.emplace(testsupport::kUse, faction);
    pvpFake.emplace(testsupport::kUse, pvp);
    activitiesFake.emplace(testsupport::kUse, activities);
    socialFake.emplace(testsupport::kUse, social);
    Hooks::Reset();
    AddPanels<kTeamPanel, kInsMainPanel, kFactionFightPanel, kHomePanel, kRoomPanel, kJailPanel,
              kGiveCandyPanel, kSendCashGiftPanel, kAllServerFightFOPPanel, kSpouseFightFOPPanel,
              kAttackPanel, kAttackChatPanel, kDreamPanel, kShortcutPanel, kLadderPanel,
              kTeamContestPanel, kRecallPanel, kBloodyPanel, kTowerPanel, kBuddyTowerPanel,
              kNewTowerPanel, kGrabPanel, kDrinkAnswerPanel>();
    WriteLayout("MistPanel",
                PanelLayout("MistPanel", {Node("m_main", {}, {Node("m_background")})}));
    WriteLayout("MainPanel", PanelLayout("MainPanel", {MenuNode(12)}));
    SetStrings({{65, "长按打开主菜单"},
                {74, "长按打开菜单"},
                {66, "队员长按打开队伍"},
                {75, "长按打开副本菜单"},
                {76, "队员长按打开副本菜单"},
                {8303, "请保持安静"},
                {3308, "请退出队伍"},
                {3309, "去答题"},
                {3311, "{0}开始"},
                {3313, "{0}进行中"},
                {3701, "准备对战{0}{1}"},
                {3702, "等待对战{0}{1}"},
                {3388, "帮会联赛"},
                {3389, "本轮轮空"},
                {3390, "开始"}});
    answers.online = [this] { return online; };
    answers.teamState = [this] { return team; };
    answers.isGuiding = [this] { return guiding; };
    answers.plotPlaying = [this] { return plot; };
    answers.isFunctionOpen = [](int) { return true; };
    cfg::Consts::OPERATION_TIPS_INTERVAL = 60000;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 10000;
    cfg::Consts::MOUNT_AWAIT_TIME = 0;
    cfg::Consts::MIST_PASSWORD = "1432";
    role->lastOp = static_cast<float>(engine::Clock::RealTime());
    ViewManager::GetInstance().ShowView("MistPanel");
    Pump();
    Said();
  }
  void TearDown() override {
    cfg::Consts::OPERATION_TIPS_INTERVAL = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::MIST_PASSWORD.clear();
    Hooks::Reset();
    MenusTest::TearDown();
  }

  MistPanel* Mist() { return ViewManager::GetInstance().GetView<MistPanel>(); }
  // The panels shown since the last call, by name.
  std::vector<std::string> Opened() {
    std::vector<std::string> out;
    for (const std::string& e : Hooks::events) {
      auto dot = e.find(".show(");
      if (dot != std::string::npos) out.push_back(e.substr(0, dot));
    }
    Hooks::events.clear();
    return out;
  }
  void LongTap(int fingers = 1) {
    engine::Gestures::Instance().LongTap(480, 320, fingers);
    Pump();
  }
  void Swipe(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump();
  }
  void Idle(double seconds) {
    Clock().AdvanceReal(seconds);
    Pump();
  }

 public:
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
  std::shared_ptr<Activities> activities = std::make_shared<Activities>();
  std::optional<testsupport::FakeProvider<hub::IActivities, Activities>> activitiesFake;
  std::shared_ptr<Social> social = std::make_shared<Social>();
  std::optional<testsupport::FakeProvider<hub::ISocial, Social>> socialFake;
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
    role->controllable = true;
    plot = false;
    battle->in = false;
    world->ready = true;
    online = true;
    c.set(*this);
    EXPECT_EQ(Mist()->canShow(true), c.expect) << c.name;
    EXPECT_EQ(AlertBox::recentTip.rfind(c.verdict, 0), 0u) << c.name << ": " << AlertBox::recentTip;
  }
}

TEST_F(MistPanelTest, AQueuedPopUpClosesTheGateUnlessAGuideRuns) {
  auto* queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
  queue->Add(std::make_shared<KindViewContext>(ViewContext::Type::FactionFight));
  ASSERT_FALSE(queue->IsEmpty());
  EXPECT_FALSE(Mist()->canShow(true));
  EXPECT_EQ(AlertBox::recentTip.rfind("view queue is not empty and not guiding", 0), 0u)
      << AlertBox::recentTip;
  guiding = true;
  EXPECT_TRUE(Mist()->canShow(false));
  queue->Clear();
}

TEST_F(MistPanelTest, ATwoFingerLongTapClosesTheGateForItsFrame) {
  LongTap(2);
  // Same frame: a one-finger long tap raised right after it opens nothing.
  engine::Gestures::Instance().LongTap(480, 320, 2);
  engine::Gestures::Instance().LongTap(480, 320, 1);
  EXPECT_FALSE(Mist()->canShow(false));
  Pump();
  EXPECT_TRUE(Mist()->canShow(false));
  EXPECT_TRUE(Opened().empty());
}

TEST_F(MistPanelTest, ALongTapOpensTheMenuOfTheMapType) {
  struct Case {
    int type;
    int team;
    std::vector<std::string> opened;
  };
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
      {MapType::Battle, hub::ITeam::NoTeam, {}},
      {MapType::Plot, hub::ITeam::NoTeam, {}},
      {MapType::Recall, hub::ITeam::NoTeam, {}},
      {MapType::Melody, hub::ITeam::NoTeam, {}},
      {MapType::Poem, hub::ITeam::NoTeam, {}},
      {MapType::EquipUpgrade, hub::ITeam::NoTeam, {}},
      {MapType::Bloody, hub::ITeam::NoTeam, {}},
      {MapType::Homegame, hub::ITeam::NoTeam, {}},
      {-1, hub::ITeam::NoTeam, {}},
  };
  for (const Case& c : cases) {
    world->type = c.type;
    team = c.team;
    LongTap();
    std::vector<std::string> opened = Opened();
    if (ViewManager::GetInstance().IsShow<MainPanel>()) {
      opened.push_back("MainPanel");
      ViewManager::GetInstance().HideView<MainPanel>();
      Pump();
    }
    EXPECT_EQ(opened, c.opened) << "type " << c.type << " team " << c.team;
    ViewManager::GetInstance().HideAllExcept(ui::ViewTypeOf<MistPanel>());
    Pump();
    Hooks::events.clear();
  }
}

TEST_F(MistPanelTest, ALongTapRefusedByTheGateOpensNothing) {
  battle->in = true;
  LongTap();
  EXPECT_TRUE(Opened().empty());
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<MainPanel>());
}

TEST_F(MistPanelTest, TheFactionStationOpensNothingOverTheQuizPanel) {
  world->type = MapType::Faction;
  ViewManager::GetInstance().ShowView("DrinkAnswerPanel");
  Pump();
  Opened();
  LongTap();
  EXPECT_TRUE(Opened().empty());
}

TEST_F(MistPanelTest, TheWeddingMapKeepsQuietOrOpensTheCouplesPanel) {
  world->type = MapType::Wedding;
  social->silent = true;
  LongTap();
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 请保持安静"}));
  social->silent = false;
  social->self = true;
  LongTap();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"GiveCandyPanel"}));
  ViewManager::GetInstance().HideView(ViewManager::Name2Type("GiveCandyPanel"));
  social->self = false;
  LongTap();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"SendCashGiftPanel"}));
}

TEST_F(MistPanelTest, TheSiegeMapOpensItsPanelThenItsChat) {
  world->type = MapType::Attack;
  LongTap();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"AttackPanel"}));
  LongTap();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"AttackChatPanel"}));
  LongTap();
  EXPECT_TRUE(Opened().empty());
}

TEST_F(MistPanelTest, ATwoFingerDoubleTapOpensTheShortcutsOnlyOffInstancesAndForNonMembers) {
  struct Case {
    int type;
    int team;
    bool guide;
    bool opens;
  };
  const std::vector<Case> cases = {
      {MapType::Normal, hub::ITeam::NoTeam, false, true},
      {MapType::Battle, hub::ITeam::TeamLeader, false, true},
      {MapType::Plot, hub::ITeam::NoTeam, false, true},
      {MapType::Normal, hub::ITeam::TeamMember, false, false},
      {MapType::Train, hub::ITeam::NoTeam, false, false},
      {MapType::Normal, hub::ITeam::NoTeam, true, false},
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
    ViewManager::GetInstance().HideAllExcept(ui::ViewTypeOf<MistPanel>());
    Pump();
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
    answers.isFunctionOpen = [&c](int f) { return f == MistPanel::FN_MAIN && c.mainOpen; };
    role->RecordLastOperationTime();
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
  Idle(59);
  EXPECT_TRUE(Said().empty());
  guiding = true;
  Idle(2);
  EXPECT_TRUE(Said().empty());
  guiding = false;
  Idle(0.1);
  EXPECT_EQ(Said().size(), 1u);
}

TEST_F(MistPanelTest, NoIdleHintOnTheBanquetOrTheFightMapAndTheClockRuns) {
  faction->banquet = 10;
  const int records = role->records;
  Idle(61);
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(role->records, records);
}

TEST_F(MistPanelTest, BanquetHintsComeOnlyAfterLoginAndAfterThreeOrFourDelays) {
  faction->banquet = 10;
  faction->open = true;
  team = hub::ITeam::TeamLeader;
  MapEvent::OnEnterMapFinished.Raise(10);  // the banquet clock starts now
  Idle(31);
  EXPECT_TRUE(Said().empty()) << "no login yet";
  OnlineEvent::OnLoginFinished.Raise(false);
  MapEvent::OnEnterMapFinished.Raise(10);
  Idle(29.9);
  EXPECT_TRUE(Said().empty());
  Idle(0.2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 喝酒进行中,请退出队伍,去答题"}));
  FinishSpeech();
  // All answered and in the fight's preparation: the fight hint after 4 x D.
  faction->answered = true;
  pvp->inFight = true;
  pvp->prepare = true;
  MapEvent::OnEnterMapFinished.Raise(10);
  Idle(39.9);
  EXPECT_TRUE(Said().empty());
  Idle(0.2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 等待对战青龙联赛"}));
  FinishSpeech();
  // Outside the fight: the menu hint after 3 x D.
  pvp->inFight = false;
  team = hub::ITeam::NoTeam;
  MapEvent::OnEnterMapFinished.Raise(10);
  Idle(30.1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 长按打开副本菜单"}));
}

TEST_F(MistPanelTest, TheQuizOpeningAndTheFightStagesAreAnnouncedOnTheBanquetMap) {
  faction->banquet = 10;
  FactionActivityEvents::OnOpenQuestion.Raise();
  Pump();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 喝酒开始去答题"}));
  FinishSpeech();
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
  FactionFightEvents::OnFightStageChange.Raise(3);
  faction->banquet = 11;
  FactionActivityEvents::OnOpenQuestion.Raise();
  Pump();
  EXPECT_TRUE(Said().empty());
}

TEST_F(MistPanelTest, ABattleEndReopensThePanelOfItsKind) {
  struct Case {
    int battleType;
    int mapType;
    int team;
    std::vector<std::string> opened;
  };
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
  pvp->teams = true;
  for (const Case& c : cases) {
    battle->type = c.battleType;
    world->type = c.mapType;
    team = c.team;
    BattleEvent::OnBroadBattleFinished.Raise();
    Pump();
    EXPECT_EQ(Opened(), c.opened) << c.battleType << " on " << c.mapType;
    EXPECT_FALSE(Mist()->BroadBattleJustFinished());
    ViewManager::GetInstance().HideAllExcept(ui::ViewTypeOf<MistPanel>());
    Pump();
    Hooks::events.clear();
  }
  // The last floor passed: no new tower panel; no opponents: no fight panel.
  pvp->maxFloor = true;
  pvp->teams = false;
  battle->type = MistPanel::NewTower;
  world->type = MapType::FactionPK;
  BattleEvent::OnBroadBattleFinished.Raise();
  Pump();
  EXPECT_TRUE(Opened().empty());
}

TEST_F(MistPanelTest, ABattleEndWaitsForAnEmptyQueueAndIsDroppedDuringAGuide) {
  battle->type = MistPanel::Tower;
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
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(Mist()->BroadBattleJustFinished());
  queue->Clear();
  ViewQueue::OnQueueEmpty.Raise();
  Pump();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"TowerPanel"}));
}

TEST_F(MistPanelTest, TheSwipeCodeSwitchesTheMist) {
  EXPECT_EQ(Mist()->Alpha(), 1.0f);
  for (SwipeDirection d :
       {SwipeDirection::Up, SwipeDirection::Left, SwipeDirection::Down, SwipeDirection::Right})
    Swipe(d);
  EXPECT_EQ(startup->alpha, 0.0f);
  EXPECT_EQ(Mist()->Alpha(), 0.0f);
  EXPECT_EQ(world->cameras.back(), true);
  EXPECT_EQ(Mist()->Password(), "");
  // Entering it again switches it back.
  for (SwipeDirection d :
       {SwipeDirection::Up, SwipeDirection::Left, SwipeDirection::Down, SwipeDirection::Right})
    Swipe(d);
  EXPECT_EQ(Mist()->Alpha(), 1.0f);
  EXPECT_EQ(world->cameras.back(), false);
}

TEST_F(MistPanelTest, AWrongCodeOrAPauseClearsTheEntry) {
  for (SwipeDirection d :
       {SwipeDirection::Up, SwipeDirection::Up, SwipeDirection::Down, SwipeDirection::Right})
    Swipe(d);
  EXPECT_EQ(Mist()->Password(), "");
  EXPECT_EQ(Mist()->Alpha(), 1.0f);
  // The next swipe begins a new entry at once; a pause over 1 s clears it.
  Swipe(SwipeDirection::Up);
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(Mist()->Password(), "14");
  Idle(1.1);
  EXPECT_EQ(Mist()->Password(), "");
  Swipe(SwipeDirection::Down);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Mist()->Alpha(), 1.0f);
}

TEST_F(MistPanelTest, AnEmptyCodeNeverMatches) {
  cfg::Consts::MIST_PASSWORD.clear();
  Swipe(SwipeDirection::UpLeft);  // adds no digit
  Swipe(SwipeDirection::Up);
  Pump(2);
  EXPECT_EQ(Mist()->Alpha(), 1.0f);
  EXPECT_EQ(startup->alpha, 1.0f);
}

TEST_F(MistPanelTest, TheConsoleOpensOnATwoFingerLongTapOnlyOnAFullyTransparentMist) {
  WriteLayout("GmConsole", PanelLayout("GmConsole"));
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
  OnlineEvent::OnLoginFinished.Raise(false);
  EXPECT_TRUE(Mist()->IsLoginin());
  // While hidden it neither opens menus nor speaks hints.
  Idle(61);
  LongTap();
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(Opened().empty());
}

}  // namespace
