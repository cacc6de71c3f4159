// The forge panel on the fake speech engine with the real item, equipment and forge managers:
// the map flow (enter request, InTeam spoken before hiding, menus only on arrival in the forge
// map, leaving by a swipe up that hides or a swipe down that closes all), the recipes of the
// role's school and their levels, the recipe detail and what is short, the paging of the level
// list, going back, the forge result naming the piece the server gave, and refusals and missing
// rows that speak instead of leaving the player in silence.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "engine/Gestures.h"
#include "features/bag/BagModule.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/ForgeManager.h"
#include "features/bag/ForgeMsg.h"
#include "features/bag/ForgePanel.h"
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

namespace forge_panel_test {

namespace {

using bag::ForgePanel;
using engine::SwipeDirection;
using P = ForgePanel;
using Lines = std::vector<std::string>;
using Menu = ForgePanel::ForgeMenu;
using namespace forge::msg;

constexpr int kMap = 41, kTown = 1;
constexpr int kBook = 600, kIron = 601;  // the forge book and the auxiliary item
constexpr int kAny = 6;                  // a recipe for every school

struct Others : hub::IGuide, hub::IRole, hub::ITeam {
  std::set<int> closed;
  int continued = 0;
  int map = kTown;  // the role starts in the town; Arrive moves it
  int school = 3;
  int teamState = hub::ITeam::NoTeam;
  bool IsFunctionOpen(int f) override { return !closed.count(f); }
  void Continue() override { ++continued; }
  int MapCfgId() override { return map; }
  int MenPai() override { return school; }
  int Level() override { return 30; }
  int GetTeamState() override { return teamState; }
};

cfg::ForgeCfg Recipe(int id, int school, int level, int type = 1, int books = 2, int iron = 3) {
  cfg::ForgeCfg r;
  r.id = id;
  r.forgePlan = "plan" + std::to_string(id);
  r.menpai = school;
  r.level = level;
  r.EquipmentType = type;
  r.forgeBook = kBook;
  r.forgeBookNumber = books;
  r.auxiliary = kIron;
  r.auxiliaryNumber = iron;
  return r;
}

cfg::EquipmentCfg Piece(int id, int type, int level, int color, int school = kAny) {
  cfg::EquipmentCfg e;
  e.id = id;
  e.name = "e" + std::to_string(id);
  e.type = type;
  e.level = level;
  e.color = color;
  e.belong2MenPai = school;
  e.maxQuality = 90;
  e.gainAudioCfgId = 7;
  return e;
}

class ForgePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    bag::RegisterViews(views);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::MAP_CFG_ID_FORGE = kMap;
    others = std::make_shared<Others>();
    guide.emplace(testsupport::kUse, others);
    role.emplace(testsupport::kUse, others);
    team.emplace(testsupport::kUse, others);
    bag::ItemMgr::Instance().Init();
    bag::EquipmentMgr::Instance().Init();
    bag::ForgeManager::Instance().Init();
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(std::filesystem::path(__FILE__).parent_path() /
                                               "../../../data/sample/layouts/ForgePanel.json",
                                           dir / "package", &className, &error))
        << error;
    std::vector<std::pair<int, std::string>> texts;
    for (int id : {P::TTS_FORGE_EQUIPMENT_TYPE,
                   P::TTS_FORGE_LEVEL,
                   P::TTS_NEED_ITEM,
                   P::TTS_CURRENT_HAVE,
                   P::TTS_CAN_GET,
                   P::TTS_TIP_GET_NORMAL,
                   P::TTS_TIP_GET_BETTER,
                   P::TTS_TIP_GET_BEST,
                   P::TTS_TIP_IN_TEAM,
                   P::TTS_TIP_CANNOT_FORGE,
                   P::TTS_TIP_NO_EQUIPMENT,
                   P::TTS_TIP_FORGED,
                   P::TTS_TIP_NO_RECIPE,
                   P::TTS_LEVEL,
                   P::TTS_ZIZHI,
                   P::TTS_DOUBLETAP_GET,
                   P::TTS_DOUBLETAP_DUANZAO,
                   shell::kTextFunctionNotOpen,
                   60,
                   61})
      texts.emplace_back(id, "t" + std::to_string(id));
    for (int id : {P::TTS_TIP_SHENZHUANG, P::TTS_BUZU})
      texts.emplace_back(id, "t" + std::to_string(id) + "[{0}]");
    SetStrings(texts);
    std::vector<cfg::ItemCfg> items;
    for (int id : {kBook, kIron}) {
      cfg::ItemCfg item;
      item.id = id;
      item.name = id == kBook ? "book" : "iron";
      item.unit = "u";
      items.push_back(item);
    }
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    std::vector<cfg::GetCfg> gets;
    for (int id : {kBook, kIron}) {
      cfg::GetCfg get;
      get.getId = id;
      get.desc = id == kBook ? "from the smith" : "from the mine";
      gets.push_back(get);
    }
    cfg::GetCfg::Load(tools::TableWriter::Write(gets));
    Recipes({Recipe(1, kAny, 10)});
    Pieces({Piece(500, 1, 10, 3), Piece(501, 1, 20, 3), Piece(502, 1, 30, 3)});
  }
  void TearDown() override {
    guide.reset();
    role.reset();
    team.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::MAP_CFG_ID_FORGE = 0;
    PanelTest::TearDown();
  }

  static void Recipes(const std::vector<cfg::ForgeCfg>& rows) {
    cfg::ForgeCfg::Load(tools::TableWriter::Write(rows));
  }
  static void Pieces(const std::vector<cfg::EquipmentCfg>& rows) {
    cfg::EquipmentCfg::Load(tools::TableWriter::Write(rows));
  }
  // The bag's books and auxiliary items and its pieces (instance id -> equipment config id).
  static void Hold(int books, int iron, std::map<int, int> pieces = {}) {
    equipment::msg::SEquipments m;
    for (const auto& [ins, cfgId] : pieces) m.setEquipmentInfos.push_back({ins, cfgId, 60});
    m.handle();
    item::msg::SItems items;
    items.items = {{kBook, books}, {kIron, iron}};
    items.handle();
  }
  static void Add(int instanceId, int cfgId, int quality) {
    equipment::msg::SAddEquipment m;
    m.equipmentInfo = {instanceId, cfgId, quality};
    m.handle();
  }
  void Show() {
    OnlineMgr::Reset();
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
    Pump();
  }
  void Arrive(int map) {
    others->map = map;
    MapEvent::OnEnterMapFinished.Raise(map);
    Pump(1);
  }
  // Shown on the forge map with the menus built; what was said so far is dropped.
  void Enter() {
    Show();
    Arrive(kMap);
    ASSERT_TRUE(Panel()->FinishInitialize());
    Said();
  }
  ForgePanel* Panel() { return ViewManager::GetInstance().GetView<ForgePanel>(); }
  template <class M>
  static bool Sent() {
    return std::dynamic_pointer_cast<M>(OnlineMgr::Ins().LastSendMsg()) != nullptr;
  }
  void Swipe(SwipeDirection d, int fingers = 1, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  void Close() {
    Panel()->Hide();
    Pump(1);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::shared_ptr<Others> others;
  std::optional<testsupport::FakeProvider<hub::IGuide, Others>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, Others>> team;
};

TEST_F(ForgePanelTest, TheMenusWaitForTheMapAndAnInTeamAnswerIsSpokenBeforeTheHide) {
  Hold(0, 0);
  Show();
  EXPECT_TRUE(Sent<CEnterForge>());
  EXPECT_FALSE(Panel()->FinishInitialize());
  EXPECT_EQ(Said(), Lines{});
  SEnterForge answer;
  answer.result = SEnterForge::InTeam;
  answer.handle();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("t2515")});
  EXPECT_TRUE(Panel()->IsShow());
  FinishSpeech();
  EXPECT_FALSE(Panel()->IsShow());

  Show();
  Arrive(kMap);
  EXPECT_TRUE(Panel()->FinishInitialize());
  EXPECT_EQ(Panel()->Stage(), Menu::FirstMenu);
  const Lines said = Said();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind(S("t2502,"), 0), 0u) << said[0];
}

// Closed under the player on the forge map (the base screen's long tap opens it again there):
// the menus come at once, with no move to wait for.
TEST_F(ForgePanelTest, ShownAgainOnTheForgeMapItBuildsItsMenusAtOnce) {
  Hold(0, 0);
  Enter();
  Close();
  Said();
  Show();
  EXPECT_TRUE(Panel()->FinishInitialize());
  EXPECT_EQ(Panel()->Stage(), Menu::FirstMenu);
  const Lines said = Said();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind(S("t2502,"), 0), 0u) << said[0];
}

TEST_F(ForgePanelTest, AnEntryRefusedHereIsSpokenAndThePanelDoesNotStayMute) {
  const struct {
    bool closed;
    int teamState;
    std::string said;
  } cases[] = {{true, hub::ITeam::NoTeam, "t2774"}, {true, 1, "t2774"}, {false, 1, "t2515"}};
  Hold(0, 0);
  for (const auto& k : cases) {
    others->closed = k.closed ? std::set<int>{cfg::Function::Forge} : std::set<int>{};
    others->teamState = k.teamState;
    Show();
    EXPECT_FALSE(Sent<CEnterForge>()) << k.said;
    EXPECT_EQ(Said(), Lines{S(k.said)});
    FinishSpeech();
    EXPECT_FALSE(Panel()->IsShow()) << k.said;
  }
}

TEST_F(ForgePanelTest, LevelsComeOnceAscendingFromTheRecipesOfTheRolesSchool) {
  // Type 1 recipes: school 3 at 20, every school at 10, school 1 at 30, every school at 20 again;
  // a type 2 recipe and one of an unknown type are never listed for the weapon.
  Recipes({Recipe(11, 3, 20), Recipe(12, kAny, 10), Recipe(13, 1, 30), Recipe(14, kAny, 20),
           Recipe(15, kAny, 40, 2), Recipe(16, kAny, 50, 9)});
  const struct {
    int school;
    std::vector<int> levels;
    int recipeAt20;  // the first in table order
  } cases[] = {{3, {10, 20}, 11}, {0, {10, 20}, 14}, {1, {10, 20, 30}, 14}};
  Hold(0, 0);
  for (const auto& k : cases) {
    others->school = k.school;
    Enter();
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Menu::SecondMenu) << k.school;
    EXPECT_EQ(Panel()->Levels(), k.levels) << k.school;
    Swipe(SwipeDirection::Right);  // the second level, 20
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Menu::ThirdMenu) << k.school;
    ASSERT_NE(Panel()->CurrentForge(), nullptr);
    EXPECT_EQ(Panel()->CurrentForge()->id, k.recipeAt20) << k.school;
    Close();
  }
}

TEST_F(ForgePanelTest, ALevelEntryNamesTheBestPieceOrSaysThereIsNone) {
  Recipes({Recipe(1, kAny, 10), Recipe(2, kAny, 20)});
  // Level 10: a blue piece and one of another school come first, then the orange one of every
  // school; level 20 has none.
  Pieces({Piece(510, 1, 10, 1), Piece(511, 1, 10, 3, 1), Piece(512, 1, 10, 3)});
  others->school = 3;
  Hold(0, 0);
  Enter();
  DoubleTap();
  EXPECT_EQ(P::getOneLevelBestEquipmentCfg(1, 10), cfg::EquipmentCfg::Get(512));
  EXPECT_EQ(P::getOneLevelBestEquipmentCfg(1, 20), nullptr);
  ASSERT_EQ(Panel()->MenuTTS().size(), 2u);
  EXPECT_EQ(Panel()->MenuTTS()[0].rfind("十t1011,t2516[九十]", 0), 0u) << Panel()->MenuTTS()[0];
  EXPECT_EQ(Panel()->MenuTTS()[1], "二十t1011,t2518");
  EXPECT_EQ(Panel()->MenuTexts()[1], "20t1011|\nt2518");
}

TEST_F(ForgePanelTest, TheDetailSaysWhatIsShortAndADoubleTapSaysHowToGetIt) {
  const struct {
    int books, iron;
    P::ForgeState state;
    std::string ending, onTap;
  } cases[] = {
      {2, 3, P::ForgeState::AllOk, "t454", ""},
      {1, 0, P::ForgeState::BookShort, "t465[book],t455", "t465[book]from the smith"},
      {2, 2, P::ForgeState::AuxiliaryShort, "t465[iron],t455", "t465[iron]from the mine"},
  };
  for (const auto& k : cases) {
    Hold(k.books, k.iron);
    Enter();
    DoubleTap();
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Menu::ThirdMenu);
    EXPECT_EQ(Panel()->State(), k.state) << k.ending;
    const std::string shown = Panel()->MenuTexts().at(0);
    // The counts keep their two spaces after the item's name.
    EXPECT_NE(shown.find("\nbook  " + std::to_string(k.books) + "/2\niron  " +
                         std::to_string(k.iron) + "/3\n" + k.ending),
              std::string::npos)
        << shown;
    const Lines said = Said();  // the level, then the detail
    ASSERT_EQ(said.size(), 2u) << ::testing::PrintToString(said);
    EXPECT_EQ(said[1].rfind(S("plan1,t2511:,t2506:book二u,t2508:"), 0), 0u) << said[1];
    EXPECT_EQ(said[1].substr(said[1].size() - k.ending.size()), k.ending);
    OnlineMgr::Reset();
    if (k.state != P::ForgeState::AllOk) {
      DoubleTap();
      EXPECT_EQ(Said(), Lines{S(k.onTap)});
      EXPECT_EQ(OnlineMgr::Ins().LastSendMsg(), nullptr);
      EXPECT_TRUE(Panel()->CanDouble());
    }
    Close();
  }
}

TEST_F(ForgePanelTest, AForgeNamesThePieceTheServerGaveWithItsColoursHeading) {
  Pieces({Piece(500, 1, 10, 3), Piece(520, 1, 10, 0), Piece(521, 1, 10, 1), Piece(522, 1, 10, 2),
          Piece(523, 1, 10, 3), Piece(524, 1, 10, 4)});
  const struct {
    int cfgId;
    std::string heading;  // after the sound marker, which the speech plays; none for white, golden
  } cases[] = {{520, ""}, {521, ",t2512,"}, {522, ",t2513,"}, {523, ",t2514,"}, {524, ""}};
  int instance = 10;
  for (const auto& k : cases) {
    Hold(4, 6, {{1, 500}});
    Enter();
    DoubleTap();
    DoubleTap();
    Said();
    DoubleTap();
    ASSERT_TRUE(Sent<CForge>()) << k.cfgId;
    EXPECT_FALSE(Panel()->CanDouble());
    // The server adds the forged piece and, before its answer, a piece of another kind with a
    // lower instance id: the answer's instance id is the one announced.
    Add(instance + 1, k.cfgId, 77);
    Add(instance, 500, 60);
    SForge answer;
    answer.dropInfo.setDropDetailInfo = {{cfg::DropType::Equipment, k.cfgId, instance + 1, 1}};
    answer.handle();
    Pump(1);
    const Lines said = Said();
    ASSERT_EQ(said.size(), 1u) << k.cfgId;
    EXPECT_EQ(said[0].rfind(S(k.heading + "e" + std::to_string(k.cfgId) + ",t409七十七,"), 0), 0u)
        << said[0];
    EXPECT_NE(said[0].back(), ',') << said[0];
    FinishSpeech();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Panel()->Stage(), Menu::ThirdMenu);
    instance += 2;
    Close();
  }
  EXPECT_EQ(others->continued, 5);
}

TEST_F(ForgePanelTest, AForgeWithoutANewPieceOrRefusedHereStillSpeaksAndGivesTheMenuBack) {
  Hold(4, 6);
  Enter();
  DoubleTap();
  DoubleTap();
  Said();
  DoubleTap();
  ASSERT_TRUE(Sent<CForge>());
  SForge empty;  // nothing given, nothing new in the bag
  empty.handle();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("t2519")});
  FinishSpeech();
  EXPECT_TRUE(Panel()->CanDouble());

  others->teamState = 1;  // the role joined a team on the forge map: the manager refuses
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_EQ(OnlineMgr::Ins().LastSendMsg(), nullptr);
  EXPECT_EQ(Said(), Lines{S("t2517")});
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(ForgePanelTest, ATypeWithoutRecipesIsSpokenAndTheTypesStay) {
  Hold(0, 0);
  Enter();
  Swipe(SwipeDirection::Right);  // the second type: no recipe
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("t2520")});
  EXPECT_EQ(Panel()->Stage(), Menu::FirstMenu);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(ForgePanelTest, PagesTurnWithTwoFingersAndGoingBackStartsAtTheTop) {
  std::vector<cfg::ForgeCfg> recipes;
  for (int level = 1; level <= 12; ++level) recipes.push_back(Recipe(level, kAny, level * 10));
  Recipes(recipes);
  Hold(0, 0);
  Enter();
  DoubleTap();
  Said();
  Swipe(SwipeDirection::Right, 2);  // before the first page
  EXPECT_EQ(Said(), Lines{S("t60")});
  Swipe(SwipeDirection::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  const Lines next = Said();
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next.back().rfind(S("一百一十t1011"), 0), 0u) << next.back();
  Swipe(SwipeDirection::Left, 2);  // past the last page
  EXPECT_EQ(Said(), Lines{S("t61")});
  EXPECT_EQ(Panel()->Page(), 1);
  Swipe(SwipeDirection::Right);  // the second level of page 2: 120
  DoubleTap();
  ASSERT_NE(Panel()->CurrentForge(), nullptr);
  EXPECT_EQ(Panel()->CurrentForge()->level, 120);
  Swipe(SwipeDirection::Up, 1, 0.9f);  // too long: ignored
  EXPECT_EQ(Panel()->Stage(), Menu::ThirdMenu);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->Stage(), Menu::SecondMenu);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Panel()->SecondMenuIndex(), 0);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->Stage(), Menu::FirstMenu);
  EXPECT_EQ(Panel()->FirstMenuIndex(), 0);
}

TEST_F(ForgePanelTest, LeavingHidesAfterASwipeUpAndClosesAllAfterASwipeDown) {
  Hold(0, 0);
  for (SwipeDirection d : {SwipeDirection::Up, SwipeDirection::Down}) {
    Enter();
    if (d == SwipeDirection::Down) DoubleTap();  // a swipe down leaves from any menu
    OnlineMgr::Reset();
    Swipe(d);
    EXPECT_TRUE(Sent<CLeaveForge>());
    EXPECT_TRUE(Panel()->IsShow());
    Arrive(kTown);
    EXPECT_FALSE(Panel()->IsShow());
  }
}

}  // namespace

}  // namespace forge_panel_test
