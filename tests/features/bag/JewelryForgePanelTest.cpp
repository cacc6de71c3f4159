// The jewelry forge panel on the fake speech engine, with the bag's real managers and a fake
// server that moves the role (an enter request is answered and the role arrives on the forge
// map; a leave request brings it back to the town): nothing is said before the arrival, the
// kinds and the levels of the role's school, the detail and its shortages, a forging and its
// answer, leaving up (hide) and down (close all), and the refusals said with the menu given back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "engine/Gestures.h"
#include "features/bag/BagModule.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/ItemMsg.h"
#include "features/bag/JewelryForgeMgr.h"
#include "features/bag/JewelryForgePanel.h"
#include "features/bag/JewelryMgr.h"
#include "features/bag/JewelryMsg.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/MapEvent.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace jewelry_forge_panel_test {

namespace {

using namespace jewelry::msg;
using P = bag::JewelryForgePanel;
using Stage = P::ForgeMenu;
using engine::SwipeDirection;
using Lines = std::vector<std::string>;

constexpr int kTown = 1, kForgeMap = 12;
constexpr int kBook = 801, kAux = 802;

struct Others : hub::IGuide, hub::IRole, hub::ITeam {
  std::set<int> closed;
  int continued = 0;
  int menPai = 2;
  int map = kTown;
  int teamState = hub::ITeam::NoTeam;
  bool IsFunctionOpen(int f) override { return !closed.count(f); }
  void Continue() override { ++continued; }
  int MenPai() override { return menPai; }
  int Level() override { return 30; }
  int MapCfgId() override { return map; }
  void EnableRoleController(bool) override {}
  int GetTeamState() override { return teamState; }
};

cfg::JewelryForgeCfg Plan(int id, int school, int kind, int level) {
  cfg::JewelryForgeCfg p;
  p.id = id;
  p.forgePlan = "plan" + std::to_string(id);
  p.menpai = school;
  p.level = level;
  p.EquipmentType = kind;
  p.forgeBook = kBook;
  p.forgeBookNumber = 2;
  p.auxiliary = kAux;
  p.auxiliaryNumber = 3;
  return p;
}

class JewelryForgePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    bag::RegisterViews(views);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::MAP_CFG_ID_FORGE = kForgeMap;
    others = std::make_shared<Others>();
    guide.emplace(testsupport::kUse, others);
    role.emplace(testsupport::kUse, others);
    team.emplace(testsupport::kUse, others);
    bag::ItemMgr::Instance().Init();
    bag::JewelryMgrInit();
    bag::JewelryForgeMgrInit();
    std::string className, error;
    ASSERT_TRUE(
        tools::LayoutSource::Build(std::filesystem::path(__FILE__).parent_path() /
                                       "../../../data/sample/layouts/JewelryForgePanel.json",
                                   dir / "package", &className, &error))
        << error;
    std::vector<std::pair<int, std::string>> texts;
    for (int id : {P::TTS_FORGE_EQUIPMENT_TYPE, P::TTS_FORGE_LEVEL, P::TTS_LEVEL, P::TTS_CAN_GET,
                   P::TTS_NEED_ITEM, P::TTS_CURRENT_HAVE, P::TTS_DOUBLETAP_DUANZAO,
                   P::TTS_DOUBLETAP_GET, P::TTS_GET_JEWELRY, P::TTS_NOGET_JEWELRY, P::TTS_ZIZHI,
                   P::TTS_TIP_IN_TEAM, P::TTS_FUNCTION_ON_OPEN, P::TTS_CANNOT_DO_NOW})
      texts.emplace_back(id, "t" + std::to_string(id));
    texts.emplace_back(P::TTS_TIP_SHENZHUANG, "best[{0}]");
    texts.emplace_back(P::TTS_BUZU, "short[{0}]");
    for (auto [id, name] : std::map<int, std::string>{{bag::JewelryMgr::TTS_XIANGLIANG, "necklace"},
                                                      {bag::JewelryMgr::TTS_ERHUAN, "earrings"},
                                                      {bag::JewelryMgr::TTS_SHOUZHUO, "bracelet"},
                                                      {bag::JewelryMgr::TTS_FAZAN, "hairpin"},
                                                      {bag::JewelryMgr::TTS_JIEZHI, "ring"},
                                                      {bag::JewelryMgr::TTS_HUFU, "amulet"}})
      texts.emplace_back(id, name);
    SetStrings(texts);
    std::vector<cfg::JewelryPropCfg> props;
    for (int t = 7; t <= 12; ++t) {
      cfg::JewelryPropCfg p;
      p.jewelryType = t;
      p.propName = "prop" + std::to_string(t);
      props.push_back(p);
    }
    cfg::JewelryPropCfg::Load(tools::TableWriter::Write(props));
    cfg::ItemCfg book, aux;
    book.id = kBook, book.name = "book";
    aux.id = kAux, aux.name = "jade";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{book, aux}));
    // Necklaces (7) of school 2 at 30, 10, 20 (two at 20), one of school 3, earrings of any
    // school; twelve bracelet levels.
    std::vector<cfg::JewelryForgeCfg> plans{Plan(1, 2, 7, 30), Plan(2, 2, 7, 10), Plan(3, 6, 7, 20),
                                            Plan(4, 2, 7, 20), Plan(5, 3, 7, 40), Plan(6, 6, 8, 5)};
    for (int i = 0; i < 12; ++i) plans.push_back(Plan(100 + i, 6, 9, i + 1));
    cfg::JewelryForgeCfg::Load(tools::TableWriter::Write(plans));
  }

  void TearDown() override {
    guide.reset();
    role.reset();
    team.reset();
    cfg::JewelryForgeCfg::Reset();
    cfg::JewelryPropCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::MAP_CFG_ID_FORGE = 0;
    PanelTest::TearDown();
  }

  // The fake server's answer to the request last sent: entering answers and moves the role to
  // the forge map, leaving answers and moves it back to the town.
  void Serve() {
    auto sent = OnlineMgr::Ins().LastSendMsg();
    OnlineMgr::Reset();
    if (std::dynamic_pointer_cast<CEnterJewelryForge>(sent)) {
      SEnterJewelryForge{}.handle();
      Arrive(kForgeMap);
    } else if (std::dynamic_pointer_cast<CLeaveJewelryForge>(sent)) {
      SLeaveJewelryForge{}.handle();
      Arrive(kTown);
    }
  }
  void Arrive(int map) {
    others->map = map;
    MapEvent::OnEnterMapFinished.Raise(map);
    Pump(2);
  }
  void Hold(int books, int aux) {
    item::msg::SItems m;
    m.items = {{kBook, books}, {kAux, aux}};
    m.handle();
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any(0));
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Raise(
        engine::Gesture{engine::GestureKind::SwipeEnd, 0, 1, 0, 0, seconds, d});
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  template <class M>
  static std::shared_ptr<M> Sent() {
    return std::dynamic_pointer_cast<M>(OnlineMgr::Ins().LastSendMsg());
  }
  // The last line said since the last call, without its "[speech] " mark.
  std::string Last() {
    Lines said = Said();
    if (said.empty()) return {};
    const std::string mark = "[speech] ";
    const std::string& last = said.back();
    return last.rfind(mark, 0) == 0 ? last.substr(mark.size()) : last;
  }
  // Shows the panel and arrives on the forge map.
  void Enter() {
    Show();
    Serve();
  }

  std::shared_ptr<Others> others;
  std::optional<testsupport::FakeProvider<hub::IGuide, Others>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, Others>> team;
};

TEST_F(JewelryForgePanelTest, NothingIsSaidBeforeTheArrivalThenTheKindsWithTheirHeadingOnce) {
  Show();
  ASSERT_TRUE(Sent<CEnterJewelryForge>());
  EXPECT_TRUE(Said().empty());
  Serve();
  EXPECT_EQ(Last(), "t2502,necklace");
  EXPECT_EQ(Panel()->Stage(), Stage::FirstMenu);
  // Kinds 11 and 12 wait for the jewelry task: four kinds.
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Last(), "earrings");
}

TEST_F(JewelryForgePanelTest, TheLevelsOfTheRoleSchoolAscendAndTheFirstPlanOfALevelIsForged) {
  Enter();
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::SecondMenu);
  EXPECT_EQ(Panel()->Levels(), (std::vector<int>{10, 20, 30}));  // school 3's 40 is not listed
  EXPECT_EQ(Last().rfind("t2503,", 0), 0u);
  Swipe(SwipeDirection::Right);  // level 20: plans 3 (any school) and 4
  Hold(2, 3);
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Stage::ThirdMenu);
  ASSERT_NE(Panel()->CurrentPlan(), nullptr);
  EXPECT_EQ(Panel()->CurrentPlan()->id, 3);
  EXPECT_EQ(Panel()->State(), P::ForgeState::AllOk);
  Said();
  DoubleTap();
  ASSERT_TRUE(Sent<CJewelryForge>());
  EXPECT_EQ(Sent<CJewelryForge>()->forgeId, 3);
  EXPECT_FALSE(Panel()->CanDouble());

  // The answer holds no jewelry: 2551, shown and said; the detail follows the bag of now.
  Hold(1, 3);
  SJewelryForge answer;
  answer.dropInfo.copper = 5;
  answer.handle();
  Pump(2);
  EXPECT_EQ(Last(), "t2551,");
  EXPECT_EQ(Panel()->Tip(), "t2551\n");
  EXPECT_EQ(Panel()->State(), P::ForgeState::BookShort);
  FinishSpeech();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(others->continued, 1);
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_FALSE(Sent<CJewelryForge>());
  EXPECT_EQ(Last(), "short[book]");
}

TEST_F(JewelryForgePanelTest, AForgedPieceIsToldWithItsGainSoundNameAndQuality) {
  cfg::JewelryCfg pearl;
  pearl.id = 70;
  pearl.name = "pearl";
  pearl.type = 7;
  pearl.gainAudioCfgId = 44;
  cfg::JewelryCfg::Load(tools::TableWriter::Write(std::vector<cfg::JewelryCfg>{pearl}));
  Hold(2, 3);
  Enter();
  DoubleTap();
  DoubleTap();
  DoubleTap();
  ASSERT_TRUE(Sent<CJewelryForge>());
  SAddJewelry added;
  added.jewelryInfo.instanceId = 5001;
  added.jewelryInfo.jewelryCfgId = 70;
  added.jewelryInfo.quality = 9;
  added.handle();
  SJewelryForge answer;
  answer.dropInfo.setDropDetailInfo = {{1, 801, 0, 1}, {7, 70, 5001, 1}};
  answer.handle();
  Pump(2);
  // The printed line leaves out the gain sound's marker, which the speech controller plays.
  const std::string said = Last();
  EXPECT_EQ(said.rfind(",t2550,pearl,t409" + Utils::GetNumberTTSText(9) + ",prop7", 0), 0u) << said;
  EXPECT_EQ(Panel()->Tip().rfind("t2550\npearl,t4099\nprop7", 0), 0u) << Panel()->Tip();
  cfg::JewelryCfg::Reset();
}

TEST_F(JewelryForgePanelTest, ADetailShortOfBothNamesTheBookAndAnotherSchoolsPlansAreNotListed) {
  others->menPai = 3;
  Hold(0, 0);
  Enter();
  DoubleTap();
  EXPECT_EQ(Panel()->Levels(), (std::vector<int>{20, 40}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), P::ForgeState::BookShort);
  EXPECT_NE(Panel()->Info().find("short[book],t455"), std::string::npos);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Tip(), "short[book]\n");
  EXPECT_EQ(Last(), "short[book]");
  Hold(2, 0);
  Swipe(SwipeDirection::Up);  // back to the levels, then into the detail again
  DoubleTap();
  EXPECT_EQ(Panel()->State(), P::ForgeState::AuxiliaryShort);
}

TEST_F(JewelryForgePanelTest, TwelveLevelsMakeTwoPages) {
  Enter();
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);  // bracelets
  DoubleTap();
  EXPECT_EQ(Panel()->PageNum(), 2);
  EXPECT_EQ(Panel()->Info().rfind("1t1011|\n", 0), 0u);
  Said();
  EXPECT_TRUE(ui::TouchList::OnSwipeLeft2Fingers.Raise());
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Panel()->Info().rfind("11t1011|\n", 0), 0u);
  EXPECT_FALSE(ui::TouchList::OnSwipeLeft2Fingers.Raise());
}

TEST_F(JewelryForgePanelTest, LeavingUpHidesAndDownClosesAllOnlyAfterTheArrival) {
  struct Case {
    SwipeDirection swipe;
    const char* what;
  };
  for (const Case& c : {Case{SwipeDirection::Up, "up"}, Case{SwipeDirection::Down, "down"}}) {
    SCOPED_TRACE(c.what);
    Enter();
    // A slow swipe does nothing.
    Swipe(c.swipe, 0.9f);
    EXPECT_FALSE(Sent<CLeaveJewelryForge>());
    Swipe(c.swipe);
    ASSERT_TRUE(Sent<CLeaveJewelryForge>());
    EXPECT_TRUE(Shown());
    // Nothing acts while leaving.
    DoubleTap();
    EXPECT_EQ(Panel()->Stage(), Stage::FirstMenu);
    Serve();
    EXPECT_FALSE(Shown());
  }
}

TEST_F(JewelryForgePanelTest, EveryRefusalIsSaid) {
  // The server refuses a team: 2515, then the panel hides.
  Show();
  OnlineMgr::Reset();
  SEnterJewelryForge refused;
  refused.result = SEnterJewelryForge::InTeam;
  refused.handle();
  Pump(2);
  EXPECT_EQ(Last(), "t2515");
  EXPECT_TRUE(Shown());
  FinishSpeech();
  EXPECT_FALSE(Shown());

  // Refused here (in a team, the function closed): said, nothing sent, the panel hides.
  for (auto [team, closed, text] : {std::tuple{hub::ITeam::TeamMember, false, "t2515"},
                                    std::tuple{hub::ITeam::NoTeam, true, "t2774"}}) {
    SCOPED_TRACE(text);
    others->teamState = team;
    others->closed = closed ? std::set<int>{cfg::Function::Forge} : std::set<int>{};
    Show();
    EXPECT_FALSE(OnlineMgr::Ins().LastSendMsg());
    EXPECT_EQ(Last(), text);
    FinishSpeech();
    EXPECT_FALSE(Shown());
  }

  // A forging refused here (a team formed meanwhile): said, and the detail comes back.
  others->teamState = hub::ITeam::NoTeam;
  others->closed.clear();
  Hold(2, 3);
  Enter();
  DoubleTap();
  DoubleTap();
  others->teamState = hub::ITeam::TeamMember;
  Said();
  DoubleTap();
  EXPECT_FALSE(Sent<CJewelryForge>());
  EXPECT_EQ(Last(), "t2515");
  FinishSpeech();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->Stage(), Stage::ThirdMenu);
  EXPECT_EQ(Last().rfind("plan2,", 0), 0u);
}

}  // namespace

}  // namespace jewelry_forge_panel_test
