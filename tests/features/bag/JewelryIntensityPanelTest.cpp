// The jewelry intensify panel on the fake speech engine: nothing before the role arrives on the
// upgrade map, the stone entries with their chance and failure texts, the two-tap confirmation
// and its request, the three results with their sounds, a shortfall that names the item short
// and gives back the stone list, the highest star, a second tap while an attempt is under way,
// and the team refusal of entering.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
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
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/MapEvent.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace jewelry_intensity_panel_test {

namespace {

using bag::JewelryIntensityPanel;
using bag::JewelryMgr;
using engine::SwipeDirection;
using P = JewelryIntensityPanel;
using Lines = std::vector<std::string>;

// SetUp puts this id in MAP_CFG_ID_EQUIP_UPGRADE and FakeRole reports it by default, so a test has
// to change the fake's map to keep the role away from the place.
constexpr int kUpgradeMap = 40;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The bag starts with 3 of kStone and 2 of kSure but no kDust, so a try with kStone can be paid
// for, while one with kSure falls short on its second item alone.
constexpr int kStone = 3001, kSure = 3002, kDust = 3003;
constexpr int kNecklace = 700;

struct FakeTeam : hub::ITeam {
  int state = NoTeam;
  int GetTeamState() override { return state; }
};

struct FakeRole : hub::IRole {
  int map = kUpgradeMap;
  int MapCfgId() override { return map; }
  void EnableRoleController(bool) override {}
};

// A try costs 2 of the main stone, which is the N(2) in the confirmation texts. The probability
// counts in ten-thousandths: 5000 is spoken as GetPercent(0.5) and 10000 as GetPercent(1.0).
cfg::JewelryUpgradeCfg Row(int id, int stone, int star, int probability, int type) {
  cfg::JewelryUpgradeCfg r;
  r.id = id;
  r.itemCfgId = stone;
  r.needItemNum = 2;
  r.star = star;
  r.probability = probability;
  r.UpgradeStoneType = type;
  return r;
}

class JewelryIntensityPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    bag::RegisterViews(views);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::MAP_CFG_ID_EQUIP_UPGRADE = kUpgradeMap;
    // The upgrade rows below run from star 0 to star 5, so a piece at star 6 has no row left to go
    // on with.
    cfg::Consts::JEWELRY_MAX_INTENSITY_LEVEL = 6;
    // These names come out at the front of a spoken result, as in "win,,t9376[...]", which lets
    // one string check both the sound and the text.
    cfg::Consts::UPGRADE_EQUIPMENT_AUDIO_SUCCEED = "win";
    cfg::Consts::UPGRADE_EQUIPMENT_AUDIO_FAIL = "lose";
    team.emplace(testsupport::kUse, std::make_shared<FakeTeam>());
    role.emplace(testsupport::kUse, std::make_shared<FakeRole>());
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "JewelryIntensityPanel.json",
                                           dir / "package", &className, &error))
        << error;
    std::vector<std::pair<int, std::string>> texts;
    // Each text is its own id followed by its placeholders, so an expected line shows which text
    // was used and with what. For id 9346 and two arguments this gives "t9346[{0}][{1}]", spoken
    // for two stones as "t9346[2][stone]", with the 2 in the form N gives it.
    auto text = [&](int id, int args) {
      std::string t = "t" + std::to_string(id);
      for (int i = 0; i < args; ++i) t += "[{" + std::to_string(i) + "}]";
      texts.emplace_back(id, t);
    };
    for (int id : {P::TTS_DOUBLE_QIANGHUA, P::TTS_TIP_FAIL_NOT_LEVEL, P::TTS_TIP_INTENSITY_MAXLEVEL,
                   P::TTS_TIP_NECESSITY_SUCCEED, P::TTS_TIP_IN_TEAM, P::TTS_DOUBLETAP_QIANGHUA,
                   P::TTS_DOUBLETAP_GET})
      text(id, 0);
    for (int id : {P::TTS_HAVE_STONE_NUMBER, P::TTS_UPGRADE_SUCCEED_RATE, P::TTS_TIP_FAIL_LEVEL,
                   P::TTS_TIP_UPGRADE_SUCCEED, P::TTS_TIP_UPGRADE_FAIL,
                   P::TTS_TIP_UPGRADE_FAIL_NO_CHARGE, P::TTS_ITEM_BUZU})
      text(id, 1);
    for (int id : {P::TTS_QIANGHUA_TIP, P::TTS_QIANGHUA_ITEM_TWO, P::TTS_QIANGHUA_CURRENCY})
      text(id, 2);
    SetStrings(texts);
    auto item = [](int id, const std::string& name) {
      cfg::ItemCfg r;
      r.id = id;
      r.name = name;
      return r;
    };
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{
        item(kStone, "stone"), item(kSure, "sure"), item(kDust, "dust")}));
    // The stone at star 5 may fall back 2; the sure stone needs 1 dust as well.
    std::vector<cfg::JewelryUpgradeCfg> rows;
    // The row ids stay unique because star ends at 5: 10 to 15 for the plain stone, 20 to 25 for
    // the sure one. A further star range above 9 would make the two sets collide.
    for (int star = 0; star < 6; ++star) {
      cfg::JewelryUpgradeCfg r = Row(10 + star, kStone, star, 5000, 1);
      r.maxDegradeStar = 2;
      rows.push_back(r);
      cfg::JewelryUpgradeCfg s = Row(20 + star, kSure, star, 10000, 3);
      s.itemCfgId2 = kDust;
      s.needItemNum2 = 1;
      rows.push_back(s);
    }
    cfg::JewelryUpgradeCfg::Load(tools::TableWriter::Write(rows));
    // Type 7 and instance 1 have to agree in three places: this row with the record in Star, the
    // parameter the panel is shown with, and the answer in Result.
    cfg::JewelryCfg necklace;
    necklace.id = kNecklace;
    necklace.type = 7;
    cfg::JewelryCfg::Load(tools::TableWriter::Write(std::vector<cfg::JewelryCfg>{necklace}));
    // Both managers are set up before Bag and Star, since those two deliver server messages that
    // fill them.
    bag::ItemMgr::Instance().Init();
    JewelryMgr::Instance().Init();
    Bag({{kStone, 3}, {kSure, 2}});
    Star(5);
  }
  // The tables, constants and managers are shared by the whole process, so they are emptied here
  // to keep one test's rows from leaking into the next. The fakes go first and the base fixture
  // last.
  void TearDown() override {
    team.reset();
    role.reset();
    cfg::ItemCfg::Reset();
    cfg::JewelryUpgradeCfg::Reset();
    cfg::JewelryCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::MAP_CFG_ID_EQUIP_UPGRADE = 0;
    cfg::Consts::JEWELRY_MAX_INTENSITY_LEVEL = 0;
    JewelryMgr::Instance().Reset();
    bag::ItemMgr::Instance().Reset();
    PanelTest::TearDown();
  }

  static void Bag(std::map<std::int32_t, std::int32_t> counts) {
    item::msg::SItems m;
    m.items = std::move(counts);
    m.handle();
  }
  // The necklace 1 owned and worn at that star.
  static void Star(int star) {
    // The same record goes into the owned and the worn list, so both agree on the star. The
    // snapshot replaces what was there, which lets a test call this again to put the necklace back
    // at a known star.
    jewelry::msg::JewelryInfo p;
    p.instanceId = 1;
    p.jewelryCfgId = kNecklace;
    p.star = star;
    jewelry::msg::SJewelrys m;
    m.setJewelryInfos = {p};
    m.setEquipedJewelryInfos = {p};
    m.handle();
  }
  // Showing the panel comes first, so that it is already listening when the arrival is raised. The
  // event is what starts the stone list; FakeRole reports the upgrade map from the beginning.
  void ShowAndArrive() {
    ViewManager::GetInstance().ShowView(P::kName, -1,
                                        std::any(bag::ShowIntensityJewelryParam{7, 1}));
    Pump();
    MapEvent::OnEnterMapFinished.Raise(kUpgradeMap);
    Pump(1);
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  // The answer carries only the new star, not whether the try succeeded. Against the necklace's
  // star 5, a 6 is a success, a 3 a fall and a 5 a failure without loss.
  void Result(int star) {
    jewelry::msg::SIntensifyJewelry m;
    m.instanceId = 1;
    m.jewelryType = 7;
    m.star = star;
    m.handle();
    Pump(1);
  }
  // This looks at the last message alone and gives null when that one is of another type or
  // nothing was sent. A test that expects null therefore calls OnlineMgr::Reset() first, or an
  // earlier request could answer for the later step.
  template <class M>
  static std::shared_ptr<M> Sent() {
    return std::dynamic_pointer_cast<M>(OnlineMgr::Ins().LastSendMsg());
  }
  // Expected numbers and percentages go through the same helpers as the speech, so the tests do
  // not depend on how a figure is worded.
  static std::string N(long long v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // The spoken entry of the plain stone at star 5 (fails back to 3) and of the sure stone.
  std::string StoneEntry(int held) {
    // The parts are the number held, the chance (5000 of 10000 is 0.5), the star after a fall (5 -
    // 2 = 3) and a closing hint that differs when none is held.
    return "stone,t9372[" + N(held) + "],t9373[" + Utils::GetPercent(0.5, true) + "],t9374[" +
           N(3) + "]," + (held ? "t9380" : "t9381");
  }

  // The fakes are held as optionals so that SetUp can install them after the base fixture and
  // TearDown can drop them before it.
  std::optional<testsupport::FakeProvider<hub::ITeam, FakeTeam>> team;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
};

TEST_F(JewelryIntensityPanelTest, TheStonesAreListedOnlyOnceTheRoleIsOnTheUpgradeMap) {
  ViewManager::GetInstance().ShowView(P::kName, -1, std::any(bag::ShowIntensityJewelryParam{7, 1}));
  Pump();
  // The request to enter goes out as soon as the panel opens; only the speech waits for the
  // arrival.
  EXPECT_NE(Sent<jewelry::msg::CEnterIntensityJewelry>(), nullptr);
  EXPECT_EQ(Said(), Lines{});
  MapEvent::OnEnterMapFinished.Raise(kUpgradeMap);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S(StoneEntry(3))}));
  EXPECT_EQ(Panel()->Stones(), (std::vector<int>{kStone, kSure}));
  // The sure stone's entry has t9375, which takes no number, where the plain stone names the star
  // it may fall to.
  EXPECT_EQ(Panel()->EntriesTts()[1],
            "sure,t9372[" + N(2) + "],t9373[" + Utils::GetPercent(1.0, true) + "],t9375,t9380");
}

TEST_F(JewelryIntensityPanelTest, TwoTapsSendTheAttemptAndEachResultIsSpokenWithItsSound) {
  struct Case {
    int newStar;
    std::string said;
  };
  for (const Case& c : {Case{6, "win,,t9376[" + N(6) + "]"}, Case{3, "lose,,t9377[" + N(3) + "]"},
                        Case{5, "lose,,t9378[" + N(5) + "]"}}) {
    SCOPED_TRACE(c.newStar);
    // The round before left the necklace at another star, so each case starts again from 5.
    Star(5);
    ShowAndArrive();
    Said();
    DoubleTap();
    // The first tap only asks: it names the 2 stones needed and moves to the confirmation menu
    // without sending the attempt.
    EXPECT_EQ(Said(), (Lines{S("t9346[" + N(2) + "][stone],t9349")}));
    EXPECT_EQ(Panel()->CurrentMenu(), P::Menu::ConfirmIntensity);
    OnlineMgr::Reset();
    DoubleTap();
    auto sent = Sent<jewelry::msg::CIntensifyJewelry>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->itemCfgId, kStone);
    EXPECT_EQ(sent->instanceId, 1);
    // A third tap before the answer does nothing.
    OnlineMgr::Reset();
    DoubleTap();
    EXPECT_EQ(Sent<jewelry::msg::CIntensifyJewelry>(), nullptr);
    // Said also empties the record, so this call throws away earlier lines and the next check sees
    // the result alone.
    Said();
    Result(c.newStar);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    FinishSpeech();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Panel()->CurrentMenu(), P::Menu::Intensity);
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(JewelryIntensityPanelTest, AShortSecondItemIsNamedAndTheStoneListComesBack) {
  ShowAndArrive();
  // One swipe to the right moves from the plain stone to the sure one, the second in the list.
  engine::Gestures::Instance().Swipe(SwipeDirection::Right, 0.05f);
  Pump(1);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t9346[" + N(2) + "][sure],t9347[" + N(1) + "][dust],t9349")}));
  OnlineMgr::Reset();
  // The shortfall comes up at the confirming tap, not at the first one, which still lists both
  // costs. No request may leave, and the text names the dust because the 2 sure stones are enough.
  DoubleTap();
  EXPECT_EQ(Sent<jewelry::msg::CIntensifyJewelry>(), nullptr);
  EXPECT_EQ(Said(), (Lines{S("t465[dust]")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentMenu(), P::Menu::Intensity);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_FALSE(Said().empty());  // the selected stone again
}

TEST_F(JewelryIntensityPanelTest, LeavingUpHidesThisPanelAndDownClosesEveryPanel) {
  for (bool up : {true, false}) {
    SCOPED_TRACE(up);
    ShowAndArrive();
    // A slow swipe counts for nothing.
    OnlineMgr::Reset();
    engine::Gestures::Instance().Swipe(up ? SwipeDirection::Up : SwipeDirection::Down, 0.9f);
    Pump(1);
    EXPECT_EQ(Sent<jewelry::msg::CLeaveIntensityJewelry>(), nullptr);
    engine::Gestures::Instance().Swipe(up ? SwipeDirection::Up : SwipeDirection::Down, 0.05f);
    Pump(1);
    // The quick swipe only asks to leave. The panel ends when the map event below reports a map
    // other than the upgrade map.
    EXPECT_NE(Sent<jewelry::msg::CLeaveIntensityJewelry>(), nullptr);
    Said();
    int closes = 0;
    const auto token = ProjectUtils::OnCloseAllPanelBegin.Add([&] { ++closes; });
    MapEvent::OnEnterMapFinished.Raise(1);
    Pump(1);
    // The handler holds a reference to the local counter, so it has to be removed before this
    // round ends.
    ProjectUtils::OnCloseAllPanelBegin.Remove(token);
    EXPECT_EQ(closes, up ? 0 : 1);
    if (up) {
      EXPECT_FALSE(Panel()->IsShow());
    }
    FinishSpeech();
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

// The role never reached the upgrade map: a swipe still ends the panel, up by hiding it, down
// by closing every panel, and asks the server nothing.
TEST_F(JewelryIntensityPanelTest, ASwipeBeforeTheArrivalEndsThePanelWithoutALeaveRequest) {
  // The fake now reports map 1 and no arrival is raised, so the panel has nothing to leave and
  // must end on the swipe itself.
  role.value()->map = 1;
  for (bool up : {true, false}) {
    SCOPED_TRACE(up);
    ViewManager::GetInstance().ShowView(P::kName, -1,
                                        std::any(bag::ShowIntensityJewelryParam{7, 1}));
    Pump();
    OnlineMgr::Reset();
    int closes = 0;
    const auto token = ProjectUtils::OnCloseAllPanelBegin.Add([&] { ++closes; });
    engine::Gestures::Instance().Swipe(up ? SwipeDirection::Up : SwipeDirection::Down, 0.05f);
    Pump(1);
    ProjectUtils::OnCloseAllPanelBegin.Remove(token);
    EXPECT_EQ(Sent<jewelry::msg::CLeaveIntensityJewelry>(), nullptr);
    EXPECT_EQ(closes, up ? 0 : 1);
    if (up) {
      EXPECT_FALSE(Panel()->IsShow());
    }
    FinishSpeech();
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

TEST_F(JewelryIntensityPanelTest, ASwipeDownInTheConfirmationIsIgnoredAndUpReturns) {
  ShowAndArrive();
  DoubleTap();
  OnlineMgr::Reset();
  engine::Gestures::Instance().Swipe(SwipeDirection::Down, 0.05f);
  Pump(1);
  EXPECT_EQ(Sent<jewelry::msg::CLeaveIntensityJewelry>(), nullptr);
  EXPECT_EQ(Panel()->CurrentMenu(), P::Menu::ConfirmIntensity);
  Said();
  // In the confirmation an upward swipe is a step back, not a way out: no leave request is sent
  // and the selected stone is read again.
  engine::Gestures::Instance().Swipe(SwipeDirection::Up, 0.05f);
  Pump(1);
  EXPECT_EQ(Sent<jewelry::msg::CLeaveIntensityJewelry>(), nullptr);
  EXPECT_EQ(Panel()->CurrentMenu(), P::Menu::Intensity);
  EXPECT_EQ(Said(), (Lines{S(StoneEntry(3))}));
}

TEST_F(JewelryIntensityPanelTest, AtTheHighestStarNoConfirmationIsAsked) {
  Star(6);
  ShowAndArrive();
  Said();
  // With the star already at JEWELRY_MAX_INTENSITY_LEVEL the first tap ends in a message and the
  // menu stays where it was.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t9371")}));
  EXPECT_EQ(Panel()->CurrentMenu(), P::Menu::Intensity);
}

TEST_F(JewelryIntensityPanelTest, EnteringInATeamIsSpokenAndThePanelHides) {
  (*team)->state = hub::ITeam::TeamMember;
  ViewManager::GetInstance().ShowView(P::kName, -1, std::any(bag::ShowIntensityJewelryParam{7, 1}));
  Pump();
  EXPECT_EQ(Sent<jewelry::msg::CEnterIntensityJewelry>(), nullptr);
  EXPECT_EQ(Said(), (Lines{S("t9379")}));
  // The refusal is let run to its end before the panel is expected to be hidden.
  FinishSpeech();
  EXPECT_FALSE(Panel()->IsShow());
}

}  // namespace

}  // namespace jewelry_intensity_panel_test
