#pragma once
// EquipmentValues: the numbers and texts the client computes from the worn equipment and the
// tables: the property value of a worn piece, of its star and of its gems; the value of a piece
// in the bag or offered for forging; the gain of the next upgrade; the equipment's share of the
// role's property totals and combat power; and the texts of the equipment and gem menus.
//
// The server computes the authoritative values; these serve the display, the speech and the
// role's sums. Every operation is a pure function of the tables and of the records it is
// given: the equipment manager hands over its worn slots (WornSlot, EmbedSlot) and its counts,
// and keeps its own state. Quality values are single precision and rounded by R (add 0.5,
// truncate toward zero; beyond int32 clamped); combat points are double and left unrounded.
//
// A row missing from a table is logged and counts as nothing: a value 0, an upgrade gain -1, a
// text left out. No sentinel ("error", -99999) is ever put into a text, so none reaches speech.
//
// Main thread only (the tables are).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cfg {
struct EquipmentCfg;
struct QuadraticCoef;
}  // namespace cfg

namespace bag {

// The part of a worn piece's value asked for.
enum class EquipmentProperty : int {
  AllProperty = 0,
  BaseProperty = 1,
  UpgradeProperty = 2,
  CaishiProperty = 3,  // the normal gems
  BaoyuProperty = 4    // the advanced gems
};

// What a double tap on a gem would do.
enum class GemEmbedState : int {
  CanEmbed = 0,    // a free slot and the gem is held
  CanUpgrade = 1,  // the slot is full and enough gems are held to raise its lowest gem
  IsFull = 2,      // the slot is full and its lowest gem is at the top level
  IsShort = 3      // not enough gems (also the state of a tip that cannot be made)
};

// A worn slot as the values read it: the piece worn there (its config and rolled quality), the
// slot's star and its embedded gems (cfg::GemCfg ids).
struct WornSlot {
  int equipmentCfgId = 0;
  int quality = 0;
  int star = 0;
  std::vector<int> normalGems;
  std::vector<int> advancedGems;
};

// The slot a gem would go into, as the embedding tip reads it: the config of the piece worn
// there and the slot's own gem lists, which the tip sorts in place (ascending level) when the
// slot is full, as the embedding check does.
struct EmbedSlot {
  int equipmentCfgId = 0;
  std::vector<int>* normalGems = nullptr;
  std::vector<int>* advancedGems = nullptr;
};

class EquipmentValues {
 public:
  // The worn slot of an equipment type (1 to 6); none when the type has no slot.
  using SlotOf = std::function<std::optional<WornSlot>(int equipmentType)>;
  using EmbedSlotOf = std::function<std::optional<EmbedSlot>(int equipmentType)>;
  // The kongfu soul equipped for an equipment type: its property of a kind (88, 89), in
  // ten-thousandths.
  using SoulProperty = std::function<int(int kind, int equipmentType)>;

  static constexpr int TTS_EQUIP_WUQI = 401;
  static constexpr int TTS_EQUIP_TOUKUI = 402;
  static constexpr int TTS_EQUIP_HUJIA = 403;
  static constexpr int TTS_EQUIP_YAODAI = 404;
  static constexpr int TTS_EQUIP_XIE = 405;
  static constexpr int TTS_EQUIP_HUWAN = 406;
  static constexpr int TTS_PROPERTY_HP = 413;
  static constexpr int TTS_PROPERTY_ATK_P = 414;
  static constexpr int TTS_PROPERTY_DEF_P = 415;
  static constexpr int TTS_PROPERTY_ATK_M = 416;
  static constexpr int TTS_PROPERTY_DEF_M = 417;
  static constexpr int TTS_NEED_SOME_KE = 434;
  static constexpr int TTS_GEM_LEVEL_FULL = 436;
  static constexpr int TTS_UPGRADE_NEED = 449;
  static constexpr int TTS_XIANGQIAN_NEED = 450;
  static constexpr int TTS_DOUBLETAP_XIANGQIAN = 452;
  static constexpr int TTS_DOUBLETAP_SHENGJI = 453;
  static constexpr int TTS_DOUBLETAP_GET = 455;
  static constexpr int TTS_HAVE_ENOUGH_KE = 464;
  static constexpr int TTS_XIANGQIAN = 475;
  static constexpr int TTS_INCREASE = 477;
  static constexpr int TTS_P0 = 482;
  static constexpr int TTS_P1 = 483;
  static constexpr int TTS_P2 = 484;
  static constexpr int TTS_P3 = 485;
  static constexpr int TTS_P4 = 486;

  // The kongfu-soul property kinds that raise the equipment's value by a ratio.
  static constexpr int KONGFU_SOUL_EQUIP_RATIO_1 = 88;
  static constexpr int KONGFU_SOUL_EQUIP_RATIO_2 = 89;
  // The highest star of a slot.
  static constexpr int MAX_STAR = 24;
  // What OneLevelGemProperty answers for a level without a gem row.
  static constexpr int NO_GEM_ROW = -99999;

  // --- Arithmetic ---------------------------------------------------------------------------
  // x + 0.5 in single precision, truncated toward zero; clamped to int32.
  static int R(float x);
  // coef2·q·q + coef1·q + coef0 in single precision, in that order of operations.
  static float QualityValue(const cfg::QuadraticCoef& coef, int quality);

  // --- A worn piece (no slot: 0) -------------------------------------------------------------
  // Equipment value plus all its gems.
  static int getProp(const WornSlot* slot);
  // R(quality value × convertCoef) of the slot's star: the piece with its star, no gems.
  static int getEquipmentProp(const WornSlot* slot);
  // The propValue of the gems of both lists.
  static int getGemProp(const WornSlot* slot);
  // One part of the worn piece's value; an unknown part gives 0.
  static int GetEquipEquipmentProperty(const WornSlot* slot, EquipmentProperty part);
  // convertCoef − 1 of the row `increase` stars above the slot's star; −1 when that star is
  // outside 0..24, when there is no slot or no row.
  static float GetUpgradeIncrease(int equipmentType, const WornSlot* slot, int increase);

  // --- Pieces outside the slots ----------------------------------------------------------------
  // A piece by its own quality, at star 0 and without conversion.
  static int GetEquipMentPropertyInBag(int equipmentCfgId, int quality);
  // A config at its best quality at the given star, without conversion (forge panel, shop).
  static int GetEquipmentBaseProperty(const cfg::EquipmentCfg& equipmentCfg, int star);

  // --- The role's totals by property type (cfg::PropType) ---------------------------------
  // The equipment types that give a property type, in cfg::EquipmentPropCfg file order, each
  // once; the two attacks (3, 4) are both given by the attack equipment (7).
  static std::vector<int> EquipmentTypesOf(int propType);
  static int GetProp(int propType, const SlotOf& slotOf);
  static int GetEquipmentProp(int propType, const SlotOf& slotOf);
  static int GetGemProp(int propType, const SlotOf& slotOf);
  // The extra that the kongfu souls give as a ratio of each slot's full value.
  static int GetKongfuSoulRatioProp(int propType, const SlotOf& slotOf, const SoulProperty& soul);

  // --- Combat points (double, unrounded) ----------------------------------------------------
  // The piece's base value at a star, weighed by its property's combat coefficient.
  static double GetEquipCombat(int equipmentCfgId, int quality, int star);
  // The star part of a piece worn at `slotStar` (0 when its type has no slot).
  static double GetEquipUpgradeCombat(int equipmentCfgId, int quality, int slotStar);

  // --- Gems ---------------------------------------------------------------------------------
  // propValue of the first gem row of that slot type, level and kind; level 0 gives 0, a level
  // without a row NO_GEM_ROW.
  static int OneLevelGemProperty(int equipmentType, int level, int gemType);
  // The shown or spoken property gain of a gem level ("" with a log line when a level has no
  // row); weapon and bracers give both attacks joined by ",".
  static std::string GemPropertyIncrease(int equipmentType, int nextLevel, int gemType,
                                         bool isDelta, bool isTTS);
  // The gem menu entry of a level-1 gem and what a double tap on it would do. `held` is the
  // count of the gem held. A tip that cannot be made (a gem of another level, no slot for it,
  // no gem slot of its kind, a missing row) is logged and gives "" with the state IsShort.
  static std::string GetCanEmbedTip(int gemCfgId, bool isTTS, GemEmbedState& state,
                                    const EmbedSlotOf& slotOf, std::int64_t held);

  // --- Names --------------------------------------------------------------------------------
  // Name of an equipment type 1 to 6; "" for any other.
  static std::string GetEquipmentType(int type, bool isTTS);
  // Name of the property an equipment type gives (weapon and bracers: the physical or the
  // magic attack); "" for any other type.
  static std::string GetEquipmentPropertyType(int equipmentType, bool isTTS, bool ATKIsPhysics);
  // Name of a property type; 7 (both attacks) names the physical or the magic one.
  static std::string GetGemType(int type, bool isTTS, bool ATKIsPhysics);
  // One of the five probability words (0 to 4); "" for any other.
  static std::string getProbability(int P, bool isTTS);
};

}  // namespace bag
