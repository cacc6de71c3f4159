// The equipment screen with the real equipment manager on the fake speech engine: the first-menu
// gates, the two opening choices, the walk down the property and gem levels and back, the
// refusals that speak why, the change and embed requests with their announcements (also when the
// announcement is refused), the requests the manager declines, the forge and upgrade children,
// and the selection kept within a menu that was rebuilt shorter.
#include "config/TaskEnums.h"
#include "engine/Gestures.h"
#include "features/bag/EquipPanelTestEnv.h"
#include "hub/EquipmentEvent.h"
#include "ui/TouchMenu.h"

namespace equip_panel_test {

namespace {
using namespace equippaneltest;
using engine::SwipeDirection;
using First = P::EquipmentFirstMenu;
using Level = P::EquipmentMenu;
using F = cfg::Function;

class EquipScreenTest : public EquipPanelTest {
 protected:
  // The weapon (3 normal places, one holding gem 11) and the helmet; gem 11 held once.
  void Standard(const std::vector<equipment::msg::EquipmentInfo>& bag = {}) {
    Wear({{1, 1, kSword, 3, 0, {kGem1}, {}}, {2, 2, kHelm, 4, 0, {}, {}}}, bag);
    Gems({{kGem1, 1}});
  }
  void Select(int index) {
    ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  void Up(float seconds = 0.05f) { Swipe(SwipeDirection::Up, seconds); }
  ForgeStandIn* Forge() { return ViewManager::GetInstance().GetView<ForgeStandIn>(); }
};

TEST_F(EquipScreenTest, TheFirstMenuHoldsTheEntriesOfTheOpenedFunctions) {
  Standard();
  const struct {
    std::set<int> closed;
    std::vector<First> entries;
  } cases[] = {
      {{},
       {First::Equip, First::Property, First::Forge, First::Upgrade, First::Gem, First::Explain}},
      {{F::FirstEquip, F::Forge, F::EquipUpgrade}, {First::Gem}},
      {{F::Gem, F::Forge}, {First::Equip, First::Property, First::Upgrade, First::Explain}},
  };
  for (const auto& c : cases) {
    others->closed = c.closed;
    Show(0);
    EXPECT_EQ(Panel()->FirstMenuList(), c.entries);
    EXPECT_TRUE(Panel()->CanDouble());
    Panel()->Hide();
    Pump(1);
  }
  // The first prompt: the menu's introduction, the entry and whether something better waits.
  others->closed = {};
  Said();
  Show(0);
  EXPECT_EQ(Last(), "t456,t427,t428");
}

TEST_F(EquipScreenTest, OpeningWithGemSpeaksTheGemKindsAtOnce) {
  Standard();
  Show(3);
  EXPECT_EQ(Panel()->Stage(), Level::SecondMenu);
  // A free weapon place and gem 11 held: normal gems can be embedded, advanced ones not.
  EXPECT_EQ(Last(), "t444,t490");
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{"t444,t490", "t445,t491"}));
  // Without the gem function there is no gem menu: the first menu instead.
  Panel()->Hide();
  Pump(1);
  others->closed = {F::Gem};
  Show(3);
  EXPECT_EQ(Panel()->Stage(), Level::FirstMenu);
}

TEST_F(EquipScreenTest, ThePropertyLevelsWalkDownAndBackToTheFirstEntries) {
  Standard();
  Show(0);
  Select(1);
  EXPECT_EQ(Last(), "t418");
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Level::SecondMenu);
  EXPECT_EQ(Last(),
            "t469,sword,t409:" + N(3) + ",t470:" + N(10) + "," + N(42) + "t414," + N(42) + "t416,");
  Select(2);  // nothing worn in the armour slot
  Said();
  DoubleTap();
  EXPECT_EQ(Last(), "t463");
  EXPECT_EQ(Panel()->Stage(), Level::SecondMenu);
  Select(1);
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Level::ThirdMenu);
  EXPECT_EQ(Panel()->MenuTexts(), (Lines{"t472", "t473", "t425", "t426"}));
  Select(3);
  EXPECT_EQ(Last(), "t426:" + N(0) + "t413,t471[t421]");
  DoubleTap();  // the value parts lead nowhere
  EXPECT_EQ(Panel()->Stage(), Level::ThirdMenu);
  Up();
  EXPECT_EQ(Panel()->Stage(), Level::SecondMenu);
  EXPECT_EQ(Panel()->SelectedIndex(), 0);
  Up();
  EXPECT_EQ(Panel()->Stage(), Level::FirstMenu);
  EXPECT_EQ(Panel()->SelectedIndex(), 0);
  Up();
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(EquipScreenTest, ExplanationsArePartOfThePromptAndLongSwipesAreIgnored) {
  Standard();
  Show(0);
  Select(5);
  DoubleTap();
  EXPECT_EQ(Last(), "t431,intro3");
  Select(2);
  EXPECT_EQ(Last(), "t433,intro5");
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Level::SecondMenu);
  EXPECT_EQ(Last(), "");
  Up(0.6f);
  Swipe(SwipeDirection::Down, 0.6f);
  EXPECT_EQ(Panel()->Stage(), Level::SecondMenu);
  EXPECT_TRUE(Panel()->IsShow());
  Swipe(SwipeDirection::Down);
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(EquipScreenTest, TheChangeIsAnnouncedAndTheGuideGoesOnAlsoWhenTheLineIsRefused) {
  for (bool refused : {false, true}) {
    Standard({{7, kSword + 1, 9}});
    Show(0);
    ASSERT_TRUE(Panel()->EquipChange());
    EXPECT_EQ(Last(), "t456,t427,t429");
    const int before = others->continued;
    DoubleTap();
    ASSERT_NE(Sent<equipment::msg::CAutoChangeEquipment>(), nullptr);
    EXPECT_FALSE(Panel()->CanDouble());
    DoubleTap();  // ignored while the request is out
    EXPECT_EQ(Last(), "");
    if (refused) HoldVoice();
    equipment::msg::SAutoChangeEquipment answer;
    answer.setInstanceId = {7};
    answer.handle();
    Pump(3);
    if (!refused) {
      EXPECT_EQ(Last(), "blade,t409:" + N(9) + ",t489,combat up");
      EXPECT_FALSE(Panel()->CanDouble());
      FinishSpeech();
    }
    EXPECT_TRUE(Panel()->CanDouble()) << refused;
    EXPECT_FALSE(Panel()->EquipChange());
    EXPECT_EQ(others->continued, before + 1) << refused;
    FinishSpeech();
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(EquipScreenTest, RequestsTheManagerDeclinesAreSpokenAndGiveTheMenuBack) {
  // A better piece was there at the show, and is worn elsewhere by the time of the double tap.
  Standard({{7, kSword + 1, 9}});
  Show(0);
  Wear({{1, 7, kSword + 1, 9, 0, {kGem1}, {}}});
  Said();
  DoubleTap();
  EXPECT_EQ(Sent<equipment::msg::CAutoChangeEquipment>(), nullptr);
  EXPECT_EQ(Last(), "t428");
  EXPECT_TRUE(Panel()->CanDouble());
  // The embed offer stood when it was made; the gem is gone by the double tap.
  Standard();
  Panel()->Hide();
  Pump(1);
  Show(3);
  DoubleTap();  // normal gems
  DoubleTap();  // the weapon
  ASSERT_EQ(Panel()->Stage(), Level::FourthMenu);
  equipment::msg::SGemChanged gone;
  gone.gemId = kGem1;
  gone.num = 0;
  gone.handle();
  Said();
  DoubleTap();
  EXPECT_EQ(Sent<equipment::msg::CEmbedGem>(), nullptr);
  EXPECT_EQ(Last(), "t491");
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(EquipScreenTest, AnEmbedIsSentFromTheOfferAndTheOfferComesBackAfterItsAnnouncement) {
  for (bool refused : {false, true}) {
    Standard();
    Show(3);
    DoubleTap();
    EXPECT_EQ(Panel()->Stage(), Level::ThirdMenu);
    EXPECT_EQ(Last().substr(0, 11), "t469,sword,");
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Level::FourthMenu);
    const std::string offer = Panel()->MenuTTS().front();
    EXPECT_EQ(Last(), offer);
    const int before = others->continued;
    DoubleTap();
    const auto sent = Sent<equipment::msg::CEmbedGem>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->gemCfgId, kGem1);
    EXPECT_FALSE(Panel()->CanDouble());
    if (refused) HoldVoice();
    equipment::msg::SEmbedGem answer;
    answer.gemCfgId = kGem1;
    answer.isEmbededInEmptySlot = true;
    answer.listGemCfgId = {kGem1, kGem1};
    answer.handle();
    Pump(3);
    if (!refused) {
      EXPECT_EQ(Last(), "t495[gem11][t475][],combat up");
      FinishSpeech();
    }
    EXPECT_EQ(Panel()->Stage(), Level::FourthMenu);
    EXPECT_TRUE(Panel()->CanDouble()) << refused;
    EXPECT_EQ(others->continued, before + 1) << refused;
    FinishSpeech();
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(EquipScreenTest, GemRefusalsSayWhyAndSendNothing) {
  // A weapon full of top-level gems: nothing to raise.
  Wear({{1, 1, kSword, 3, 0, {kGem3, kGem3, kGem3}, {}}});
  Gems({{kGem1, 5}});
  Show(3);
  DoubleTap();
  Said();
  DoubleTap();
  EXPECT_EQ(Last(), "t436[gem11]");
  EXPECT_EQ(Panel()->Stage(), Level::ThirdMenu);
  // Nothing worn in the helmet slot.
  Select(1);
  DoubleTap();
  EXPECT_EQ(Last(), "t463");
  // A free place but no gem held: where to get one.
  Panel()->Hide();
  Pump(1);
  Wear({{1, 1, kSword, 3, 0, {}, {}}});
  Gems({{kGem1, 0}});
  Show(3);
  DoubleTap();
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Level::FourthMenu);
  Said();
  DoubleTap();
  EXPECT_EQ(Last(), "gem11t478found in caves");
  EXPECT_EQ(Sent<equipment::msg::CEmbedGem>(), nullptr);
  Up();
  EXPECT_EQ(Panel()->Stage(), Level::ThirdMenu);
  EXPECT_EQ(Panel()->SelectedIndex(), 0);
}

TEST_F(EquipScreenTest, TheForgeOpensOutsideATeamAndItsCloseRestartsTheFirstMenu) {
  Standard();
  others->teamState = hub::ITeam::TeamMember;
  Show(3);
  Up();  // back to the first menu
  Select(2);
  DoubleTap();
  EXPECT_EQ(Last(), "t2501");
  Select(3);
  DoubleTap();
  EXPECT_EQ(Last(), "t4013");
  others->teamState = hub::ITeam::NoTeam;
  Select(2);
  DoubleTap();
  Pump();  // the child's layout loads
  ASSERT_NE(Forge(), nullptr);
  EXPECT_TRUE(Forge()->IsShow());
  EXPECT_EQ(Forge()->shown, std::vector<int>{0});
  Forge()->Hide();
  Pump(2);
  EXPECT_TRUE(Panel()->IsShow());
  EXPECT_EQ(Panel()->Stage(), Level::FirstMenu);
  EXPECT_EQ(Panel()->SelectedIndex(), 0);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(EquipScreenTest, AKeptSelectionStaysWithinAMenuRebuiltShorter) {
  Standard();
  Show(0);
  Select(5);  // the explanations, the last of six
  others->closed = {F::Forge, F::EquipUpgrade, F::Gem};
  EquipmentEvent::OnAutoChangeEquipment.Raise({});
  Pump(3);
  FinishSpeech();
  EXPECT_EQ(Panel()->FirstMenuList(),
            (std::vector<First>{First::Equip, First::Property, First::Explain}));
  EXPECT_EQ(Panel()->SelectedIndex(), 2);
  EXPECT_EQ(Last(), "t456,t430");
}

}  // namespace

}  // namespace equip_panel_test
