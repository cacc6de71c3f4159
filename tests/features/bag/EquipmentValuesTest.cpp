// The equipment values over small tables: the rounding, the parts of a worn piece's value, the
// bag and forge values, the upgrade gain at the top star, the totals by property type with the
// two attacks, the kongfu-soul ratio, the combat points, the gem values and texts, the gem menu
// entry in each of its states, and the rows whose absence is logged and leaves no sentinel in a
// text.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/CfgManager.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "config/TextTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/bag/EquipmentValues.h"

namespace equipment_values_test {

namespace {

using bag::EmbedSlot;
using bag::EquipmentProperty;
using bag::GemEmbedState;
using bag::WornSlot;
using EV = bag::EquipmentValues;

// Config ids and equipment types are separate numbers: the row ids here index EquipmentCfg and
// GemCfg, while the quality rows, the property rows and the worn map are keyed by the type named
// in each trailing comment.
constexpr int kWeapon = 100;                       // type 1, two normal slots, one advanced
constexpr int kHelmet = 200;                       // type 2, no gem slot
constexpr int kBracers = 300;                      // type 6
constexpr int kBoots = 500;                        // type 5
constexpr int kGem1 = 11, kGem2 = 12, kGem3 = 13;  // weapon normal gems, levels 1 to 3
constexpr int kAdvanced1 = 21;                     // weapon advanced gem, level 1
constexpr int kHelmetGem = 31;                     // helmet normal gem, level 1
constexpr int kCombatId = 3;

// The three coefficients are stored highest power first, so a piece of quality q is worth c2·q² +
// c1·q + c0 before its star counts. The worn value multiplies that by convert: the bracers row (0,
// 1, 0) at 2.0 gives 4 × 2 = 8 for quality 4.
cfg::EquipmentQualityCfg Quality(int id, int type, int star, float convert, float c2, float c1,
                                 float c0) {
  cfg::EquipmentQualityCfg r;
  r.id = id;
  r.equipmentType = type;
  r.star = star;
  r.convertCoef = convert;
  r.prop = {c2, c1, c0};
  return r;
}

// normal and advanced are the slot counts for gem kinds 0 and 1; a count of 0 means no gem of that
// kind can be embedded. maxQuality is the quality at which the forge value is computed.
cfg::EquipmentCfg Equipment(int id, int type, int normal, int advanced, int maxQuality) {
  cfg::EquipmentCfg r;
  r.id = id;
  r.type = type;
  r.embedNum = normal;
  r.advancedEmbedNum = advanced;
  r.maxQuality = maxQuality;
  return r;
}

// kind 0 is a normal gem and kind 1 an advanced one. need is how many gems must be held to raise
// this gem by one level, and -1 marks a gem that has no higher level.
cfg::GemCfg Gem(int id, int slotType, int kind, int level, int value, int need) {
  cfg::GemCfg r;
  r.id = id;
  r.name = "gem" + std::to_string(id);
  r.embedEquipmentType = slotType;
  r.type = kind;
  r.level = level;
  r.propValue = value;
  r.upgradeNeedNum = need;
  return r;
}

// Every test starts from the same tables but an empty set of worn pieces, and fills worn itself.
// The functions under test are static and see the worn pieces only through the lookups that Slots
// and EmbedSlots return, or through a slot passed directly.
class EquipmentValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    engine::Log::SetMuted(true);
    log = std::make_unique<engine::LogRecorder>();
    // Weapon rows: star 3 is the worked example (0, 2, 10 at 1.5); star 5 gives 1000 flat;
    // stars 0..24 exist for the upgrade gains (star s converts at 1 + s / 10).
    std::vector<cfg::EquipmentQualityCfg> rows;
    // Stars 3 and 5 leave the regular q² curve, so tests that rely on that curve use other stars:
    // 0 for the bag value, 7 for the unrounded combat points, and 1 and 24 as targets of an
    // upgrade.
    for (int s = 0; s <= 24; ++s) {
      if (s == 3)
        rows.push_back(Quality(1000 + s, 1, s, 1.5f, 0, 2, 10));
      else if (s == 5)
        rows.push_back(Quality(1000 + s, 1, s, 1.0f, 0, 0, 1000));
      else
        rows.push_back(Quality(1000 + s, 1, s, 1.0f + s / 10.0f, 1, 0, 0));
    }
    // These three types have a row for star 0 only. The upgrade gain test depends on that gap: a
    // helmet asked for star 1 finds nothing. Adding rows here would change its expected result.
    rows.push_back(Quality(2000, 2, 0, 1.0f, 0, 3, 0));
    rows.push_back(Quality(6000, 6, 0, 2.0f, 0, 1, 0));
    rows.push_back(Quality(5000, 5, 0, 1.0f, 0, 0, 7));
    cfg::EquipmentQualityCfg::Load(tools::TableWriter::Write(rows));
    cfg::EquipmentCfg::Load(tools::TableWriter::Write(std::vector<cfg::EquipmentCfg>{
        Equipment(kWeapon, 1, 2, 1, 20), Equipment(kHelmet, 2, 0, 0, 9),
        Equipment(kBracers, 6, 1, 0, 5), Equipment(kBoots, 5, 0, 0, 1)}));
    std::vector<cfg::EquipmentPropCfg> props;
    // Property 7 belongs to types 1 and 6 and is counted under both attack properties, 3 and 4.
    // Property 2 is shared by types 2 and 5, which lets one total add two different pieces.
    for (auto [type, prop] :
         std::vector<std::pair<int, int>>{{1, 7}, {2, 2}, {3, 5}, {4, 6}, {5, 2}, {6, 7}}) {
      cfg::EquipmentPropCfg p;
      p.equipmentType = type;
      p.propType = prop;
      props.push_back(p);
    }
    cfg::EquipmentPropCfg::Load(tools::TableWriter::Write(props));
    // The weapon's normal gems stop at level 3, so level 4 is the missing row in the gem value
    // test. The values 5, 12 and 20 make the steps 7 and 8, which the gain texts below show.
    cfg::GemCfg::Load(tools::TableWriter::Write(std::vector<cfg::GemCfg>{
        Gem(kGem1, 1, 0, 1, 5, 3), Gem(kGem2, 1, 0, 2, 12, 5), Gem(kGem3, 1, 0, 3, 20, -1),
        Gem(kAdvanced1, 1, 1, 1, 50, 4), Gem(kHelmetGem, 2, 0, 1, 8, 3)}));
    // The coefficients differ from one another, so a property weighed by the wrong one gives a
    // different number: the helmet's 6 points count 12 at hpCoef, and the weapon's 30 count 15 at
    // atkCoef.
    cfg::CombatCfg combat;
    combat.id = kCombatId;
    combat.hpCoef = 2.0f;
    combat.atkCoef = 0.5f;
    combat.pdefCoef = 1.5f;
    combat.mdefCoef = 1.25f;
    cfg::CombatCfg::Load(tools::TableWriter::Write(std::vector<cfg::CombatCfg>{combat}));
    // This global selects the combat row, so it has to match the id loaded above.
    cfg::Consts::COMBAT_CFG_ID = kCombatId;
    // Each text is "t<id>" followed by its arguments in brackets.
    std::vector<cfg::Strings> texts;
    // Builds a text whose placeholders stay visible once filled: id 401 without arguments becomes
    // "t401", and a two-argument text 449 becomes "t449[{0}][{1}]". An expected string therefore
    // shows which text was chosen and which value went into which place.
    auto text = [&](int id, int args) {
      cfg::Strings s;
      s.id = id;
      s.content = "t" + std::to_string(id);
      for (int i = 0; i < args; ++i) s.content += "[{" + std::to_string(i) + "}]";
      texts.push_back(s);
    };
    for (int id : {401, 402, 403, 404, 405, 406, 413, 414, 415, 416, 417,
                   452, 453, 455, 464, 475, 477, 482, 483, 484, 485, 486})
      text(id, 0);
    text(EV::TTS_NEED_SOME_KE, 1);
    text(EV::TTS_GEM_LEVEL_FULL, 1);
    text(EV::TTS_UPGRADE_NEED, 2);
    text(EV::TTS_XIANGQIAN_NEED, 5);
    cfg::Strings::Load(tools::TableWriter::Write(texts));
  }
  // Undoes the global state in turn and drops the recorder last, so it is still alive while the
  // tables and the other state are reset.
  void TearDown() override {
    cfg::Consts::COMBAT_CFG_ID = 0;
    cfg::CfgManager::ResetAllTables();
    engine::Resets::ResetAll();
    log.reset();
  }

  // The worn slots by type; the tip's lists are these.
  EV::SlotOf Slots() {
    // The lookup reads worn when it is called, not when it is made, and hands out a copy of the
    // slot. A type with nothing worn gives nullopt, which the totals count as 0.
    return [this](int type) -> std::optional<WornSlot> {
      auto it = worn.find(type);
      if (it == worn.end()) return std::nullopt;
      return it->second;
    };
  }
  // Unlike Slots, this gives pointers to the gem lists inside worn, so the embedding check can
  // reorder the real lists. They stay valid while the map entry exists; erasing the type ends
  // them.
  EV::EmbedSlotOf EmbedSlots() {
    return [this](int type) -> std::optional<EmbedSlot> {
      auto it = worn.find(type);
      if (it == worn.end()) return std::nullopt;
      return EmbedSlot{it->second.equipmentCfgId, &it->second.normalGems, &it->second.advancedGems};
    };
  }

  std::map<int, WornSlot> worn;
  std::unique_ptr<engine::LogRecorder> log;
};

// Adding a half and then truncating is not ordinary rounding below zero: -1.6 becomes -1.1 and
// then -1, where rounding to the nearest would give -2. A value beyond the int range is held at
// INT_MAX, since converting it directly would be undefined.
TEST_F(EquipmentValuesTest, RAddsAHalfAndTruncatesTowardZero) {
  const std::pair<float, int> cases[] = {{7.5f, 8},  {7.49f, 7},  {0.0f, 0},
                                         {-0.7f, 0}, {-1.6f, -1}, {3.0e9f, INT_MAX}};
  for (auto [x, r] : cases) EXPECT_EQ(EV::R(x), r) << x;
}

// The four separate parts must add up to the whole: 30 + 15 + 17 + 50 = 112. The gems' 67 splits
// by kind into 5 + 12 for the two normal ones and 50 for the advanced one.
TEST_F(EquipmentValuesTest, AWornPieceIsItsBaseItsStarAndItsGems) {
  // Quality 10 on (0, 2, 10) at 1.5: base 30, with the star 45, the star alone 15.
  const WornSlot slot{kWeapon, 10, 3, {kGem1, kGem2}, {kAdvanced1}};
  EXPECT_EQ(EV::getEquipmentProp(&slot), 45);
  EXPECT_EQ(EV::getGemProp(&slot), 5 + 12 + 50);
  EXPECT_EQ(EV::getProp(&slot), 45 + 67);
  const std::pair<EquipmentProperty, int> parts[] = {
      {EquipmentProperty::AllProperty, 112},    {EquipmentProperty::BaseProperty, 30},
      {EquipmentProperty::UpgradeProperty, 15}, {EquipmentProperty::CaishiProperty, 17},
      {EquipmentProperty::BaoyuProperty, 50},   {static_cast<EquipmentProperty>(9), 0}};
  for (auto [part, value] : parts)
    EXPECT_EQ(EV::GetEquipEquipmentProperty(&slot, part), value) << static_cast<int>(part);
  // A null slot stands for nothing worn and is worth 0, in total and by part.
  EXPECT_EQ(EV::getProp(nullptr), 0);
  EXPECT_EQ(EV::GetEquipEquipmentProperty(nullptr, EquipmentProperty::BaseProperty), 0);
}

TEST_F(EquipmentValuesTest, BagAndForgeValuesHaveNoConversion) {
  // Bag: star 0 row (q² at 1.0) at the piece's own quality; forge: the row of the star asked
  // at the config's best quality, the star's 1.5 left out.
  EXPECT_EQ(EV::GetEquipMentPropertyInBag(kWeapon, 4), 16);
  // Star 3 at the weapon's best quality 20 gives 2 × 20 + 10 = 50; with the conversion it would be
  // 75. The helmet's best quality 9 gives 3 × 9 = 27.
  EXPECT_EQ(EV::GetEquipmentBaseProperty(*cfg::EquipmentCfg::Get(kWeapon), 3), 50);
  EXPECT_EQ(EV::GetEquipmentBaseProperty(*cfg::EquipmentCfg::Get(kHelmet), 0), 27);
}

// The gain is measured from the unconverted base, not from the present star. At quality 1 the q²
// curve gives 1, so going from star 23 to 24 yields 3.4 - 1 = 2.4, not the 0.1 between the two
// stars.
TEST_F(EquipmentValuesTest, TheUpgradeGainStopsAtStar24) {
  struct Case {
    int star, increase;
    float gain;
  };
  // -1 means there is no such star: above 24, or below 0 as in 3 - 4. An increase of 0 asks for
  // the present star's own gain, which is why star 24 still answers 2.4 there. The comparison
  // allows a small error because the coefficients are floats.
  const Case cases[] = {{23, 1, 2.4f}, {24, 1, -1}, {0, 1, 0.1f}, {3, -4, -1}, {24, 0, 2.4f}};
  for (const Case& c : cases) {
    const WornSlot slot{kWeapon, 1, c.star, {}, {}};
    EXPECT_NEAR(EV::GetUpgradeIncrease(1, &slot, c.increase), c.gain, 1e-5) << c.star;
  }
  EXPECT_EQ(EV::GetUpgradeIncrease(1, nullptr, 1), -1);
  // The helmet has no row for star 1: logged, no gain.
  const WornSlot helmet{kHelmet, 1, 0, {}, {}};
  EXPECT_EQ(EV::GetUpgradeIncrease(2, &helmet, 1), -1);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[EquipmentValues.GetUpgradeIncrease]"));
}

TEST_F(EquipmentValuesTest, TotalsSumTheTypesOfAPropertyAndBothAttacksTakeTheAttackPieces) {
  worn[1] = WornSlot{kWeapon, 10, 3, {kGem1}, {}};  // 45 + 5
  worn[6] = WornSlot{kBracers, 4, 0, {}, {}};       // 4 × 2
  worn[2] = WornSlot{kHelmet, 2, 0, {}, {}};        // 6
  worn[5] = WornSlot{kBoots, 1, 0, {}, {}};         // 7
  // The property table lists these types under 7 only; asking for an attack, 3 or 4, is turned
  // into 7. All three totals are therefore the same 50 + 8 = 58, which divides into 53 from the
  // pieces and 5 from the gem.
  EXPECT_EQ(EV::EquipmentTypesOf(3), (std::vector<int>{1, 6}));
  EXPECT_EQ(EV::GetProp(3, Slots()), 58);
  EXPECT_EQ(EV::GetProp(4, Slots()), 58);
  EXPECT_EQ(EV::GetProp(7, Slots()), 58);
  EXPECT_EQ(EV::GetEquipmentProp(3, Slots()), 53);
  EXPECT_EQ(EV::GetGemProp(4, Slots()), 5);
  // Types 2 and 5 both carry property 2: 6 + 7 = 13.
  EXPECT_EQ(EV::GetProp(2, Slots()), 13);
  EXPECT_EQ(EV::GetProp(5, Slots()), 0);  // the armour slot is empty
  EXPECT_EQ(EV::GetProp(9, Slots()), 0);
}

// Soul values are in ten-thousandths, so 500 is 5 %. The values of kinds 88 and 89 for a type are
// taken together, 500 + 250 making 7.5 % of 1000, and the result is rounded as R does: 5.5 becomes
// 6.
TEST_F(EquipmentValuesTest, TheKongfuSoulRatioAddsItsShareOfTheFullValue) {
  worn[1] = WornSlot{kWeapon, 1, 5, {}, {}};   // 1000
  worn[6] = WornSlot{kBracers, 4, 0, {}, {}};  // 8
  struct Case {
    // Keyed by soul kind, then equipment type.
    std::map<std::pair<int, int>, int> souls;
    int extra;
  };
  const Case cases[] = {{{{{88, 1}, 500}}, 50},                  // 5 % of 1000
                        {{{{88, 1}, 500}, {{89, 1}, 250}}, 75},  // both kinds add
                        {{{{88, 6}, 5000}}, 4},                  // 50 % of 8
                        {{{{88, 6}, 6875}}, 6},                  // 5.5 + 0.5 truncated
                        {{}, 0}};
  for (const Case& c : cases) {
    // A pair that the case does not list counts as 0, so each case names only the souls that
    // matter.
    auto soul = [&c](int kind, int type) {
      auto it = c.souls.find({kind, type});
      return it == c.souls.end() ? 0 : it->second;
    };
    EXPECT_EQ(EV::GetKongfuSoulRatioProp(3, Slots(), soul), c.extra);
  }
}

// The plain combat points use the curve of the star's row but leave its conversion out, and the
// star part carries only what the conversion adds above 1. Both stay doubles, without the rounding
// of the displayed values.
TEST_F(EquipmentValuesTest, CombatPointsWeighTheDoubleCurveByThePropertysCoefficient) {
  // Weapon at star 3, quality 10: 30 points of attack at 0.5; the star part 30 × 0.5 × 0.5.
  EXPECT_DOUBLE_EQ(EV::GetEquipCombat(kWeapon, 10, 3), 15.0);
  EXPECT_DOUBLE_EQ(EV::GetEquipUpgradeCombat(kWeapon, 10, 3), 7.5);
  EXPECT_DOUBLE_EQ(EV::GetEquipCombat(kHelmet, 2, 0), 12.0);  // 6 health at 2
  // Star 0 converts at 1.0, so nothing is added above the base and the star part is exactly 0.
  EXPECT_DOUBLE_EQ(EV::GetEquipUpgradeCombat(kHelmet, 2, 0), 0.0);
  // A star 7 weapon row converts at 1.7 (q² curve): 9 × 0.7 × 0.5, unrounded.
  EXPECT_NEAR(EV::GetEquipUpgradeCombat(kWeapon, 3, 7), 3.15, 1e-6);
  // An unknown config id yields 0 points and an error naming the id.
  EXPECT_DOUBLE_EQ(EV::GetEquipCombat(999, 1, 0), 0.0);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "equipmentCfgId=999"));
}

TEST_F(EquipmentValuesTest, GemValuesAndTheirGainTexts) {
  // The arguments are equipment type, level and gem kind. Level 0 means no gem and is worth 0
  // without needing a row, so the gain of a first gem is its full value.
  EXPECT_EQ(EV::OneLevelGemProperty(1, 0, 0), 0);
  EXPECT_EQ(EV::OneLevelGemProperty(1, 2, 0), 12);
  EXPECT_EQ(EV::OneLevelGemProperty(1, 1, 1), 50);
  EXPECT_EQ(EV::OneLevelGemProperty(1, 4, 0), EV::NO_GEM_ROW);
  // The weapon's gain names both attacks, joined by ",".
  EXPECT_EQ(EV::GemPropertyIncrease(1, 2, 0, true, false), "t414t4777,t416t4777");
  // With the fourth argument false the text gives the whole value of the level, 12; with true it
  // gives the step from the level below, 12 - 5 = 7.
  EXPECT_EQ(EV::GemPropertyIncrease(1, 2, 0, false, false), "t414t47712,t416t47712");
  // From level 0 to 1 the step is 8 - 0. The helmet raises a single property, so no "," joins a
  // second part.
  EXPECT_EQ(EV::GemPropertyIncrease(2, 1, 0, true, false), "t413t4778");
  EXPECT_EQ(EV::GemPropertyIncrease(2, 1, 0, true, true),
            "t413t477" + Utils::GetNumberTTSText(std::string("8")));
  // A level without a row leaves the text out; the sentinel is never shown or spoken.
  EXPECT_EQ(EV::GemPropertyIncrease(1, 4, 0, true, true), "");
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[EquipmentValues.GemPropertyIncrease]"));
}

// A free slot takes one gem. When the slots are full, the embedded gem of the lowest level is the
// one to raise, and its upgradeNeedNum decides how many must be held. The state returned through
// the reference and the closing text of the entry have to agree.
TEST_F(EquipmentValuesTest, TheGemEntryTellsWhatADoubleTapWouldDo) {
  struct Case {
    const char* name;
    std::vector<int> normal;
    std::int64_t held;
    GemEmbedState state;
    std::string text;
  };
  // Text 450 takes the free-slot mark, the gem or its upgrade, the gain, the number needed, and
  // either t464 or the number missing. With gems 11 and 12 embedded and 2 held, the lowest needs
  // 3: the target is level 2, the gain 12 - 5 = 7, and one is missing. At the top level none of
  // this applies and t436 stands alone.
  const Case cases[] = {
      {"a free slot, none held",
       {kGem1},
       0,
       GemEmbedState::IsShort,
       "t450[t475][gem11][t414t4775,t416t4775][1][t434[1]],t455"},
      {"a free slot, gems held",
       {},
       2,
       GemEmbedState::CanEmbed,
       "t450[t475][gem11][t414t4775,t416t4775][1][t464],t452"},
      {"full, the lowest needs 3 and 5 held",
       {kGem2, kGem1},
       5,
       GemEmbedState::CanUpgrade,
       "t450[][t449[gem11][2]][t414t4777,t416t4777][3][t464],t453"},
      {"full, one short",
       {kGem1, kGem2},
       2,
       GemEmbedState::IsShort,
       "t450[][t449[gem11][2]][t414t4777,t416t4777][3][t434[1]],t455"},
      {"full, the lowest needs 5",
       {kGem3, kGem2},
       5,
       GemEmbedState::CanUpgrade,
       "t450[][t449[gem11][3]][t414t4778,t416t4778][5][t464],t453"},
      {"full at the top level", {kGem3, kGem3}, 9, GemEmbedState::IsFull, "t436[gem11]"},
  };
  for (const Case& c : cases) {
    // The slot is rebuilt for every case because the check may reorder its list.
    worn[1] = WornSlot{kWeapon, 1, 0, c.normal, {}};
    GemEmbedState state = GemEmbedState::CanEmbed;
    EXPECT_EQ(EV::GetCanEmbedTip(kGem1, false, state, EmbedSlots(), c.held), c.text) << c.name;
    EXPECT_EQ(state, c.state) << c.name;
  }
  // The full slot's list is left in ascending level order, as the embedding check leaves it.
  worn[1] = WornSlot{kWeapon, 1, 0, {kGem3, kGem2}, {}};
  GemEmbedState state;
  EV::GetCanEmbedTip(kGem1, false, state, EmbedSlots(), 0);
  // The order changes in worn itself, through the pointers that EmbedSlots gave out.
  EXPECT_EQ(worn[1].normalGems, (std::vector<int>{kGem2, kGem3}));
  // Spoken: the numbers are spelled.
  worn[1] = WornSlot{kWeapon, 1, 0, {}, {}};
  // The expected spelling comes from the same helper the speech uses, so only its place in the
  // text is tested here.
  const std::string n50 = Utils::GetNumberTTSText(std::string("50"));
  const std::string n1 = Utils::GetNumberTTSText(std::string("1"));
  // The gem's kind leads to the advanced list, whose single slot is empty: one gem is needed, none
  // is held, and the gain is the full 50.
  EXPECT_EQ(EV::GetCanEmbedTip(kAdvanced1, true, state, EmbedSlots(), 0),
            "t450[t475][gem21][t414t477" + n50 + ",t416t477" + n50 + "][" + n1 + "][t434[" + n1 +
                "]],t455");
}

TEST_F(EquipmentValuesTest, AGemEntryThatCannotBeMadeIsLoggedAndLeftEmpty) {
  worn[1] = WornSlot{kWeapon, 1, 0, {}, {}};
  worn[2] = WornSlot{kHelmet, 1, 0, {}, {}};
  struct Case {
    const char* name;
    int gem;
    std::string logged;
  };
  // Five gems are held in each case, so a shortage cannot explain the result. Gem 12 fails by its
  // level, gem 31 because the helmet has no normal slot, and 77 because it has no row.
  const Case cases[] = {
      {"a level-2 gem", kGem2, "[EquipmentMgr.CanEmbed]only level 1 gem can embed"},
      {"a piece without gem slots", kHelmetGem, "no slot of the gem's kind"},
      {"an unknown gem", 77, "no gem row, gemCfgId=77"},
  };
  for (const Case& c : cases) {
    // Starting from CanEmbed shows that the failing call itself sets IsShort.
    GemEmbedState state = GemEmbedState::CanEmbed;
    EXPECT_EQ(EV::GetCanEmbedTip(c.gem, true, state, EmbedSlots(), 5), "") << c.name;
    EXPECT_EQ(state, GemEmbedState::IsShort) << c.name;
    // The recorder keeps the lines of earlier cases, so each case looks for a text of its own.
    EXPECT_TRUE(log->Contains(engine::LogKind::Error, c.logged)) << c.name;
  }
  // With the weapon taken off, the gem is valid but its type has no worn piece, which is logged
  // differently from a piece without slots.
  worn.erase(1);
  GemEmbedState state;
  EXPECT_EQ(EV::GetCanEmbedTip(kGem1, false, state, EmbedSlots(), 5), "");
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "no slot takes the gem"));
}

TEST_F(EquipmentValuesTest, NamesOfTypesPropertiesAndProbabilities) {
  struct Case {
    std::string got, want;
  };
  // GetEquipmentPropertyType starts from an equipment type and GetGemType from a property, so the
  // same number can name different things: 3 gives t415 in one and t414 in the other. Where both
  // attacks apply, the last argument chooses t414 when true and t416 when false. Numbers outside
  // the known range give an empty string.
  const Case cases[] = {
      {EV::GetEquipmentType(1, false), "t401"},
      {EV::GetEquipmentType(6, true), "t406"},
      {EV::GetEquipmentType(7, false), ""},
      {EV::GetEquipmentPropertyType(2, false, true), "t413"},
      {EV::GetEquipmentPropertyType(5, false, false), "t413"},
      {EV::GetEquipmentPropertyType(3, false, false), "t415"},
      {EV::GetEquipmentPropertyType(4, false, false), "t417"},
      {EV::GetEquipmentPropertyType(1, false, true), "t414"},
      {EV::GetEquipmentPropertyType(6, false, false), "t416"},
      {EV::GetEquipmentPropertyType(0, false, false), ""},
      {EV::GetGemType(2, false, false), "t413"},
      {EV::GetGemType(3, false, false), "t414"},
      {EV::GetGemType(4, false, false), "t416"},
      {EV::GetGemType(5, false, false), "t415"},
      {EV::GetGemType(6, false, false), "t417"},
      {EV::GetGemType(7, false, true), "t414"},
      {EV::GetGemType(7, false, false), "t416"},
      {EV::GetGemType(1, false, false), ""},
      {EV::getProbability(0, false), "t482"},
      {EV::getProbability(4, true), "t486"},
      {EV::getProbability(5, false), ""},
      {EV::getProbability(-1, false), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace

}  // namespace equipment_values_test
