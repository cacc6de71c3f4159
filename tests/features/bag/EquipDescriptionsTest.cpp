// The equipment screen's descriptions of a slot: the empty slot, the head and the four value
// parts (the weapon's values told with both attack names, rounded by adding 0.5), and the gem
// part (the offer, the kind's value, embedded gems counted in the order met, free places last,
// a full slot from its lowest gem up, its stored gems sorted in place by the offer's check).
#include "features/bag/EquipPanelTestEnv.h"

namespace equip_descriptions_test {

namespace {
using namespace equippaneltest;

class EquipDescriptionsTest : public EquipPanelTest {
 protected:
  void SetUp() override {
    EquipPanelTest::SetUp();
    Show(0);
    ASSERT_NE(Panel(), nullptr);
    Said();
  }
  std::string Info(int slot, bool tts, EquipmentProperty part, bool shortInfo = false) {
    return Panel()->getEquipEquipmentInfo(slot, tts, part, shortInfo);
  }
  std::string GemInfo(int slot, bool tts, bool caishi, bool shortInfo = false) {
    return Panel()->getGemInfo(slot, tts, caishi, shortInfo);
  }
};

TEST_F(EquipDescriptionsTest, AnEmptySlotIsTheNothingTextAndTheSlotNameForEveryView) {
  Wear({});
  for (bool tts : {false, true}) {
    for (bool shortInfo : {false, true}) {
      for (int part = 0; part <= 4; ++part)
        EXPECT_EQ(Info(2, tts, static_cast<EquipmentProperty>(part), shortInfo), "t476t402")
            << part;
      EXPECT_EQ(GemInfo(2, tts, true, shortInfo), "t476t402");
      EXPECT_EQ(GemInfo(2, tts, false, shortInfo), "t476t402");
    }
  }
}

TEST_F(EquipDescriptionsTest, TheValuePartsNameTheirWayAndTheWeaponIsToldWithBothAttacks) {
  // Star 2 converts by 1.5: the whole value 55.5 rounds up to 56 and the value the star adds, 18.5,
  // to 19; the base stays 37.
  Wear({{1, 1, kSword, 3, 2, {kGem1, kGem2}, {kJade1}},
        {2, 2, kHelm, 4, 2, {}, {}},
        {6, 3, kBracers, 5, 0, {}, {}}});
  auto both = [](int v) { return N(v) + "t414," + N(v) + "t416,"; };
  struct Case {
    int slot;
    EquipmentProperty part;
    std::string spoken;
  };
  const Case cases[] = {
      {1, EquipmentProperty::AllProperty,
       "sword,t409:" + N(3) + ",t470:" + N(10) + "," + both(56 + 5 + 12 + 50)},
      {1, EquipmentProperty::BaseProperty, "t472:" + both(37) + "t471[t419]"},
      {1, EquipmentProperty::UpgradeProperty, "t473:" + both(19) + "t471[t420]"},
      {1, EquipmentProperty::CaishiProperty, "t425:" + both(17) + "t471[t421]"},
      {1, EquipmentProperty::BaoyuProperty, "t426:" + both(50) + "t471[t421]"},
      {2, EquipmentProperty::UpgradeProperty, "t473:" + N(10) + "t413,t471[t420]"},
      {6, EquipmentProperty::BaseProperty, "t472:" + N(10) + "t414," + N(10) + "t416,t471[t419]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Info(c.slot, true, c.part), c.spoken) << c.slot << "/" << static_cast<int>(c.part);

  EXPECT_EQ(Info(1, false, EquipmentProperty::AllProperty),
            "sword\nt409:3\nt470:10\n123t414\n123t416\n");
  EXPECT_EQ(Info(1, false, EquipmentProperty::BaseProperty), "\nt472:\n37t414\n37t416\nt471[t419]");
  EXPECT_EQ(Info(2, false, EquipmentProperty::UpgradeProperty), "\nt473:\n10t413\nt471[t420]");
  // The head alone.
  EXPECT_EQ(Info(1, false, EquipmentProperty::AllProperty, true), "sword");
  EXPECT_EQ(Info(1, true, EquipmentProperty::AllProperty, true), "sword,");
  EXPECT_EQ(Info(1, false, EquipmentProperty::BaseProperty, true), "");
  EXPECT_EQ(Info(1, true, EquipmentProperty::CaishiProperty, true), "");
}

TEST_F(EquipDescriptionsTest, GemsAreCountedInTheOrderMetWithTheFreePlacesLast) {
  Wear({{1, 1, kSword, 3, 0, {kGem1, kGem1}, {}}, {2, 2, kHelm, 4, 0, {}, {}}});
  Gems({{kGem1, 1}});
  EXPECT_EQ(GemInfo(1, true, true), "sword,t490,t474[t444]:" + N(10) + "t414," + N(10) +
                                        "t416,t492t446[" + N(2) + "][" + N(1) +
                                        "][gem11],t493t447[" + N(1) + "][t444],");
  EXPECT_EQ(Panel()->TipEmbedState(), GemEmbedState::CanEmbed);
  EXPECT_EQ(GemInfo(1, false, true),
            "sword\nt490,t474[t444]:\n10t414\n10t416\nt492t446[2][1][gem11]\nt493t447[1][t444]\n");
  // The advanced place is free and no jade is held.
  EXPECT_EQ(GemInfo(1, true, false), "sword,t491,t474[t445]:" + N(0) + "t414," + N(0) +
                                         "t416,t493t447[" + N(1) + "][t445],");
  EXPECT_EQ(Panel()->TipEmbedState(), GemEmbedState::IsShort);
  // No places of the kind and no gem for the slot: the value ends it, without an offer.
  EXPECT_EQ(GemInfo(2, true, true), "helm,t474[t444]:" + N(0) + "t413,");
  EXPECT_EQ(GemInfo(1, true, true, true), "sword,");
  EXPECT_EQ(GemInfo(1, false, true, true), "sword");
}

TEST_F(EquipDescriptionsTest, AFullSlotIsToldFromItsLowestGemUpAndItsOfferSortsItInPlace) {
  Wear({{1, 1, kSword, 3, 0, {kGem3, kGem1, kGem2}, {}}});
  Gems({{kGem1, 3}});
  EXPECT_EQ(GemInfo(1, false, true),
            "sword\nt490,t474[t444]:\n37t414\n37t416\nt492t446[1][1][gem11]\nt446[1][2][gem12]\n"
            "t446[1][3][gem13]\n");
  EXPECT_EQ(Panel()->TipEmbedState(), GemEmbedState::CanUpgrade);
  // The offer's check of the full slot leaves its stored gems in ascending level.
  EXPECT_EQ(bag::EquipmentMgr::Instance().GetEquipedEquipmentInfo(1)->listNormalGemCfgId,
            (std::vector<std::int32_t>{kGem1, kGem2, kGem3}));
}

}  // namespace

}  // namespace equip_descriptions_test
