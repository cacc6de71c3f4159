// The jewelry panel on the fake speech engine: the top menu with and without intensifying, the
// kinds 11 and 12 only after the jewelry task, the change list of fitting schools, one-touch
// wearing and its answers, the take-off confirmation, the level-up checks in their order (the
// role's level against the piece's level + 10), the low resolve of the chosen piece and the
// high resolve doing nothing, and the intensify list opening the intensify panel.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "engine/Gestures.h"
#include "features/bag/BagModule.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/ItemMsg.h"
#include "features/bag/JewelryIntensityPanel.h"
#include "features/bag/JewelryMgr.h"
#include "features/bag/JewelryPanel.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace jewelry_panel_test {

namespace {

using bag::JewelryMgr;
using bag::JewelryPanel;
using engine::SwipeDirection;
using P = JewelryPanel;
using M = JewelryPanel::Menu;
using Lines = std::vector<std::string>;

// Starts from this source's own folder, tests/features/bag, and climbs three levels to reach
// data/sample/layouts, so the folder the tests are started from need not be passed in.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The config ids of the four necklaces. Level and school make the difference: a is level 40 of
// school 6, b level 40 of school 1, o level 60 of school 2, top level 50 of school 6.
constexpr int kNeckA = 700, kNeckB = 701, kNeckOther = 702, kNeckTop = 703;
constexpr int kOre = 4001;

// A role of school 1 whose level can be set from a test. The change list accepts pieces of school
// 1 and of school 6 for it, but not those of school 2.
struct FakeRole : hub::IRole {
  int level = 50;
  int MenPai() override { return 1; }
  int Level() override { return level; }
  void EnableRoleController(bool) override {}
};

class JewelryPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    bag::RegisterViews(views);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::JEWELRY_MAX_INTENSITY_LEVEL = 6;
    // Open() counts on this setting: with it on, intensify is two swipes from the start of the top
    // menu, upgrade three and resolve four.
    cfg::Consts::JEWELRY_IS_OPEN_INTENSITY = true;
    role.emplace(testsupport::kUse, std::make_shared<FakeRole>());
    std::string className, error;
    for (const char* layout : {"JewelryPanel.json", "JewelryIntensityPanel.json"})
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    // Every text is "t<id>" and its arguments in brackets.
    std::vector<std::pair<int, std::string>> texts;
    // Gives each id a text that shows which one was spoken and with what. Id 9339 becomes
    // "t9339[{0}]", which the panel fills to "t9339[ore]"; an id without arguments stays plain,
    // such as "t9302".
    for (int id = 9302; id <= 9383; ++id) {
      std::string t = "t" + std::to_string(id);
      // How many arguments the text of an id takes. An id not listed gets no placeholder, so an
      // argument passed for it would not show up in the spoken line.
      static const std::map<int, int> kArgs = {
          {9321, 7}, {9320, 5}, {9322, 5}, {9367, 5}, {9344, 3}, {9327, 3}, {9338, 2}, {9329, 1},
          {9336, 1}, {9337, 1}, {9339, 1}, {9342, 1}, {9345, 1}, {9350, 1}, {9363, 1}, {9364, 1}};
      const int args = kArgs.count(id) ? kArgs.at(id) : 0;
      for (int i = 0; i < args; ++i) t += "[{" + std::to_string(i) + "}]";
      texts.emplace_back(id, t);
    }
    SetStrings(texts);
    // Every piece is of kind 7, so all four belong to the first kind, the one Open() enters.
    auto jewel = [](int id, const std::string& name, int level, int school) {
      cfg::JewelryCfg r;
      r.id = id;
      r.name = name;
      r.type = 7;
      r.level = level;
      r.belong2MenPai = school;
      return r;
    };
    cfg::JewelryCfg::Load(tools::TableWriter::Write(std::vector<cfg::JewelryCfg>{
        jewel(kNeckA, "a", 40, 6), jewel(kNeckB, "b", 40, 1), jewel(kNeckOther, "o", 60, 2),
        jewel(kNeckTop, "top", 50, 6)}));
    std::vector<cfg::JewelryPropCfg> props;
    // One row for each of the kinds 7 to 12, including the two that appear only after the task.
    for (int t = 7; t <= 12; ++t) {
      cfg::JewelryPropCfg r;
      r.jewelryType = t;
      r.propName = "p";
      props.push_back(r);
    }
    cfg::JewelryPropCfg::Load(tools::TableWriter::Write(props));
    cfg::JewelryUpLevelCfg up;
    // The only level-up row: a and two ore give top, which is level 50. Pieces b, o and top have
    // no row.
    up.id = kNeckA;
    up.needItemId1 = kOre;
    up.needItemNum1 = 2;
    up.returnJewelryId = kNeckTop;
    cfg::JewelryUpLevelCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::JewelryUpLevelCfg>{up}));
    cfg::ItemCfg ore;
    ore.id = kOre;
    ore.name = "ore";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{ore}));
    bag::ItemMgr::Instance().Init();
    JewelryMgr::Instance().Init();
    // Worn: 1 (a); unworn: 2 (b, quality 30), 3 (another school), 4 (a, quality 10).
    jewelry::msg::SJewelrys m;
    auto piece = [](int id, int cfgId, int quality) {
      jewelry::msg::JewelryInfo p;
      p.instanceId = id;
      p.jewelryCfgId = cfgId;
      p.quality = quality;
      return p;
    };
    // The first set holds all the pieces, the worn one too; the second repeats piece 1 to mark it
    // as worn. The qualities differ so that pieces of the same level have a definite order in the
    // lists.
    m.setJewelryInfos = {piece(1, kNeckA, 5), piece(2, kNeckB, 30), piece(3, kNeckOther, 90),
                         piece(4, kNeckA, 10)};
    m.setEquipedJewelryInfos = {piece(1, kNeckA, 5)};
    m.handle();
  }
  // The settings, tables and managers are shared by the whole test program, so what SetUp()
  // changed is put back here before the base class clears its own part.
  void TearDown() override {
    role.reset();
    cfg::JewelryCfg::Reset();
    cfg::JewelryPropCfg::Reset();
    cfg::JewelryUpLevelCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::Consts::JEWELRY_IS_OPEN_INTENSITY = false;
    cfg::Consts::JEWELRY_MAX_INTENSITY_LEVEL = 0;
    cfg::Consts::TOUCH_MIN_TIME = 0;
    JewelryMgr::Instance().Reset();
    bag::ItemMgr::Instance().Reset();
    PanelTest::TearDown();
  }

  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // Pumps once after the gesture so that the panel has acted on it before the test looks at the
  // menu or at the speech.
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  void Swipe(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  // From the top menu: activity `steps` to the right, then the first kind (the necklace).
  void Open(int steps) {
    // No swipe comes between the two double taps, so the second one takes the kind already
    // selected. Open(3) swipes three times, enters the upgrade activity and picks the necklace.
    for (int i = 0; i < steps; ++i) Swipe(SwipeDirection::Right);
    DoubleTap();
    DoubleTap();
  }
  template <class Msg>
  static std::shared_ptr<Msg> Sent() {
    // Looks at the last message alone and gives null when there is none or when it has another
    // type, so a test can also use it to prove that nothing of that type went out last.
    return std::dynamic_pointer_cast<Msg>(OnlineMgr::Ins().LastSendMsg());
  }
  // Builds the expected number with the same conversion from utils as spoken numbers use, so the
  // tests do not spell out how digits are read.
  static std::string N(long long v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
};

TEST_F(JewelryPanelTest, TheTopMenuAndTheKindsFollowTheSettingAndTheTask) {
  Show();
  EXPECT_EQ(Said(), (Lines{S("t9306,")}));
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), M::Jewelry);
  EXPECT_EQ(Said(), (Lines{S("t9302")}));
  // The swipes start at kind 7, so 10 is reached after three of them and the fourth tries to go
  // beyond.
  for (int i = 0; i < 4; ++i) Swipe(SwipeDirection::Right);
  // Four kinds before the task: the fifth swipe wraps or stays within 7..10.
  EXPECT_LE(Panel()->JewelryType(), 10);
  jewelry::msg::SJewelryTaskFinish done;
  done.isFinish = true;
  done.handle();
  // Goes back to the top menu and enters the kinds again, now that the task is finished. Five
  // swipes are enough to get from 7 to 12.
  Swipe(SwipeDirection::Up);
  DoubleTap();
  for (int i = 0; i < 5; ++i) Swipe(SwipeDirection::Right);
  EXPECT_EQ(Panel()->JewelryType(), 12);
}

TEST_F(JewelryPanelTest, TheChangeListHoldsFittingSchoolsAndTheChosenPieceIsWorn) {
  Show();
  Open(0);  // Change, necklace
  EXPECT_EQ(Panel()->CurrentMenu(), M::Change);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);  // Change
  // Reading the spoken lines also takes them away, so a bare call like this one drops the menu
  // texts and the next check sees new speech only.
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->CurrentMenu(), M::ChangeJewelry);
  // Equal levels by higher quality; the piece of school 2 is left out.
  EXPECT_EQ(Panel()->ListIds(M::ChangeJewelry), (std::vector<int>{2, 4}));
  // The first entry is still selected, which is piece 2: level 40 like piece 4, but quality 30
  // against 10. Piece 1 is missing because it is worn.
  DoubleTap();
  auto sent = Sent<jewelry::msg::CChangeJewelry>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->instanceId, 2);
  Said();
  jewelry::msg::SChangeJewelry answer;
  // A loss is spoken with its own text, t9364, and without the sign: -4 is read as 4. A gain uses
  // t9363, as the next test shows.
  answer.diffcombat = -4;
  answer.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("t9326t9364[" + N(4) + "]")}));
  // The return to the necklace's menu is checked once the answer has been spoken to its end.
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentMenu(), M::Change);
}

TEST_F(JewelryPanelTest, OneTouchWearingAndTakingOffSpeakTheirAnswers) {
  Show();
  Open(0);
  Swipe(SwipeDirection::Right);  // OneWear
  DoubleTap();
  EXPECT_NE(Sent<jewelry::msg::COneWear>(), nullptr);
  Said();
  jewelry::msg::SOneWear wear;
  // This answer has a text of its own and no combat change after it.
  wear.result = jewelry::msg::SOneWear::Defeat;
  wear.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("t9323")}));
  wear.result = jewelry::msg::SOneWear::Success;
  wear.diffcombat = 12;
  wear.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("t9324t9363[" + N(12) + "]")}));
  // The entries follow one another as OneWear, Change, Unequip, so two swipes lead from the first
  // to the last.
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);  // Unequip
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), M::ConfirmUnequip);
  // The first double tap only asked; this one confirms. The request names the kind, 7, and not the
  // piece.
  DoubleTap();
  auto sent = Sent<jewelry::msg::CUnequipJewelry>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->jewelryType, 7);
}

// Each case shows the panel anew with its own ore and role level, walks to the confirmation of
// piece 1, and expects either a request or a spoken refusal.
TEST_F(JewelryPanelTest, LevelUpChecksTheItemThenTheRolesLevelAgainstThePiecesLevelPlusTen) {
  struct Case {
    int ore, level;
    std::string refusal;  // "" when the request goes
  };
  // Level-up needs two ore and level 40 + 10 = 50. The first case lacks one ore at a sufficient
  // level, the second has the ore but is one level short, and the third meets both limits exactly.
  for (const Case& c : {Case{1, 50, "t9339[ore]"}, Case{2, 49, "t9340"}, Case{2, 50, ""}}) {
    SCOPED_TRACE(c.level);
    (*role)->level = c.level;
    item::msg::SItems items;
    items.items = {{kOre, c.ore}};
    items.handle();
    Show();
    Open(3);  // Upgrade, necklace: the worn piece 1 first
    ASSERT_EQ(Panel()->CurrentMenu(), M::UpgradeJewelry);
    // Every school is listed here; the worn piece first, then by level and quality.
    EXPECT_EQ(Panel()->ListIds(M::UpgradeJewelry), (std::vector<int>{1, 3, 2, 4}));
    // Piece 1 heads the list because it is worn, despite its quality of 5; then comes piece 3 with
    // level 60, then 2 and 4, both level 40, by quality 30 and 10.
    DoubleTap();
    ASSERT_EQ(Panel()->CurrentMenu(), M::ConfirmUplevel);
    // Forgets earlier messages and speech, so the checks below speak about the confirming double
    // tap and not about a step or a round before it.
    OnlineMgr::Reset();
    Said();
    DoubleTap();
    if (c.refusal.empty()) {
      auto sent = Sent<jewelry::msg::CUpLevelJewelry>();
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->instanceId, 1);
    } else {
      EXPECT_EQ(Sent<jewelry::msg::CUpLevelJewelry>(), nullptr);
      EXPECT_EQ(Said(), (Lines{S(c.refusal)}));
      // A refusal leads back to the list of pieces and not to the top menu.
      FinishSpeech();
      EXPECT_EQ(Panel()->CurrentMenu(), M::UpgradeJewelry);
    }
    // Hidden at the end of the round, so that the next Show() starts from the top menu and Open()
    // counts its swipes from there.
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(JewelryPanelTest, TheLowResolveIsTheOnlyOneOfferedAndResolvesTheChosenPiece) {
  Show();
  Open(4);  // Resolve, necklace: the unworn pieces
  ASSERT_EQ(Panel()->CurrentMenu(), M::ResolveJewelry);
  // The worn piece 1 is absent, but piece 3 is listed although its school does not fit: this list
  // does not filter by school. Level 60 puts it first.
  EXPECT_EQ(Panel()->ListIds(M::ResolveJewelry), (std::vector<int>{3, 2, 4}));
  Swipe(SwipeDirection::Right);  // piece 2
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), M::ResolveJewelryType);
  Swipe(SwipeDirection::Right);  // no second entry: the selection stays on the low resolve
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), M::LowResolveJewelry);
  // The third double tap since the piece was chosen: the first picked the piece, the second the
  // kind of resolve, and this one sends the request.
  DoubleTap();
  auto sent = Sent<jewelry::msg::CResolveJewelry>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->instanceId, 2);
  EXPECT_EQ(sent->resolveType, 0);
}

TEST_F(JewelryPanelTest, TheIntensifyListOpensTheIntensifyPanelForTheChosenPiece) {
  Show();
  Open(2);  // Intensify, necklace
  ASSERT_EQ(Panel()->CurrentMenu(), M::IntensityJewelry);
  DoubleTap();
  // Gives the child panel time to be created and shown before it is looked up. No answer to the
  // enter request is delivered here, so the child is already visible without one.
  Pump();
  EXPECT_NE(Sent<jewelry::msg::CEnterIntensityJewelry>(), nullptr);
  auto* child = ViewManager::GetInstance().GetView<bag::JewelryIntensityPanel>();
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->IsShow());
}

}  // namespace

}  // namespace jewelry_panel_test
