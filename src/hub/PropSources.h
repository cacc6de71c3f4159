#pragma once
// PropSources: the role's bonus sources. Each is one operation of another subsystem that
// returns its bonus for a property type (cfg::PropType code); the role's property totals and
// combat power sum them. A subsystem registers its own sources when its module row installs
// (the role never includes it); a source nobody registered answers 0.
//
// CombatSources (below): the parts of the role's combat power that walk another subsystem's
// own records (worn equipment, skills, fighting buddies, exercises, kongfu souls, the mount's
// property maps). The owner answers with plain records and its own figures; the role reads the
// rows they name (gems, skills, living levels, soul properties), weighs them with its combat
// table and does the rounding and the order, so every combat figure is computed in one place.
// A subsystem registers in its module row's Install, e.g.
//   hub::CombatSources::Registered().kongfuSoul = [](int slot) { ... };
//
// Main thread only.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/Resets.h"

namespace hub {

enum class PropSource : int {
  Equipment,             // worn equipment's properties
  Spouse,                // the spouse's bonus
  ScriptureCanJuan,      // scripture fragments
  ScriptureSuit,         // scripture suits
  ScriptureActiveWuxue,  // active martial arts of the scriptures
  ZhenFa,                // the formation in use: its buddies' percent bonus
  ZhenYan,               // the formation eyes' flat bonus
  Living,                // living skills
  PrivilegeCard,         // privilege cards
  KongfuSoulEquip,       // worn kongfu souls (also the ratios, types 8 to 12)
  Jewelry,               // jewelry, all properties
  Vein,                  // vein levels
  VeinBreak,             // the vein break
  Mask,                  // the worn mask
  Medal,                 // medals held
  SwornLevel,            // sworn brotherhood level
  SwornSoul,             // sworn souls
  DreamCard,             // dream cards
  MountEquipBase,        // mount equipment, base part
  Mount,                 // the mount
  EquipKongfuSoulRatio,  // the equipment's kongfu-soul ratio bonus, added after the ratio
  kCount
};

class PropSources {
 public:
  using Fn = std::function<int(int propType)>;

  // Sets the source's operation (replacing the one before); an empty one unregisters it.
  static void Register(PropSource source, Fn fn) { Slots()[Index(source)] = std::move(fn); }
  static bool Registered(PropSource source) { return static_cast<bool>(Slots()[Index(source)]); }
  // The source's bonus for a property type; 0 while nobody registered it.
  static int Get(PropSource source, int propType) {
    const Fn& fn = Slots()[Index(source)];
    return fn ? fn(propType) : 0;
  }
  // Every source unregistered, the combat sources below too (tests; on the reset list from this
  // header, and with the hub's reset).
  static void Reset();

 private:
  static constexpr int kCount = static_cast<int>(PropSource::kCount);
  static int Index(PropSource source) { return static_cast<int>(source); }
  static std::array<Fn, kCount>& Slots() {
    static std::array<Fn, kCount> slots;
    return slots;
  }
};

// One worn piece of equipment (slots 1 to 6): the cfg::GemCfg ids of its embedded gems (the
// role weighs each by its gem row) and the piece's own combat figures as the equipment computes
// them from the piece's config id, quality and star (EquipmentMgr.GetEquipCombat and
// GetEquipUpgradeCombat).
struct WornEquipCombat {
  std::vector<int> normalGemCfgIds;
  std::vector<int> advancedGemCfgIds;
  double equipCombat = 0;
  double equipUpgradeCombat = 0;
};

// The jewelry's two combat figures (JewelryMgr.GetJewelryCombat, GetJewelryUpgradeCombat),
// added after the six slots.
struct JewelryCombat {
  double equipCombat = 0;
  double equipUpgradeCombat = 0;
};

// A skill the role has learnt (its level weighs by the coefficient of the skill row's grade).
struct SkillState {
  int level = 0;
  bool unlocked = false;
};

// An exercise (living skill of types 5 to 8): the cfg::LivingUpgradeCfg rows of its level, and of
// its level raised by the buddy's level.
struct LivingExercise {
  int upgradeCfgId = 0;
  int buddyUpgradeCfgId = 0;
};

// One property of a worn kongfu soul: its cfg::KongfuSoulRandomPropertyCfg row and its value.
struct KongfuSoulEntry {
  int randomPropertyCfgId = 0;
  int property = 0;
};

class CombatSources {
 public:
  // The owners' operations; a subsystem sets its members when its module row installs. An
  // empty member answers neutrally (nothing worn, no skill, no buddy, no exercise, no soul,
  // empty maps).
  struct Fns {
    // The piece worn in a slot (1 to 6); none for an empty slot.
    std::function<std::optional<WornEquipCombat>(int slot)> wornEquip;
    std::function<JewelryCombat()> jewelry;
    // The equipped normal skill's config id (below 1: none), and a learnt skill's state (none
    // while it is not learnt).
    std::function<int()> equipedSkillCfgId;
    std::function<std::optional<SkillState>(int skillCfgId)> skillInfo;
    // The fighting buddies' config ids in their order, and a buddy's combat figure from its
    // star, level and step level (BuddyMgr.GetBuddyCombat; none without the buddy's record).
    std::function<std::vector<int>()> fightBuddyCfgIds;
    std::function<std::optional<double>(int buddyCfgId)> buddyCombat;
    // The exercise of a living type (5 to 8; LivingMgr.GetUpgradeCfgId of its level, and of its
    // level plus the buddy's); none while the role has none.
    std::function<std::optional<LivingExercise>(int livingType)> exercise;
    // The properties of the soul worn in a slot (1 to 6): its fixed ones, then its random ones;
    // empty for an empty slot.
    std::function<std::vector<KongfuSoulEntry>(int slot)> kongfuSoul;
    // The mount's detail properties and its special equipment's, property type to value.
    std::function<std::map<int, int>()> mountDetailProperty;
    std::function<std::map<int, int>()> mountEquipPropSpecial;
  };

  // Where owners register (hub::CombatSources::Registered().wornEquip = ...).
  static Fns& Registered() {
    static Fns fns;
    return fns;
  }

  static std::optional<WornEquipCombat> WornEquip(int slot) {
    const auto& fn = Registered().wornEquip;
    if (!fn) return std::nullopt;
    return fn(slot);
  }
  static JewelryCombat Jewelry() { return Call(Registered().jewelry, JewelryCombat{}); }
  static int EquipedSkillCfgId() { return Call(Registered().equipedSkillCfgId, 0); }
  static std::optional<SkillState> SkillInfo(int skillCfgId) {
    return Call(Registered().skillInfo, std::optional<SkillState>{}, skillCfgId);
  }
  static std::vector<int> FightBuddyCfgIds() {
    return Call(Registered().fightBuddyCfgIds, std::vector<int>{});
  }
  static std::optional<double> BuddyCombat(int buddyCfgId) {
    return Call(Registered().buddyCombat, std::optional<double>{}, buddyCfgId);
  }
  static std::optional<LivingExercise> Exercise(int livingType) {
    return Call(Registered().exercise, std::optional<LivingExercise>{}, livingType);
  }
  static std::vector<KongfuSoulEntry> KongfuSoul(int slot) {
    return Call(Registered().kongfuSoul, std::vector<KongfuSoulEntry>{}, slot);
  }
  static std::map<int, int> MountDetailProperty() {
    return Call(Registered().mountDetailProperty, std::map<int, int>{});
  }
  static std::map<int, int> MountEquipPropSpecial() {
    return Call(Registered().mountEquipPropSpecial, std::map<int, int>{});
  }

  // Every source unregistered (with PropSources::Reset).
  static void Reset();

 private:
  template <class R, class F, class... A>
  static R Call(const F& fn, R neutral, A... args) {
    if (fn) return fn(args...);
    return neutral;
  }
};

// The resets are compiled once, in PropSources.cpp (ten function members to clear): the entry
// below names PropSources::Reset, so every program that includes this header links that file.
inline const engine::Resets::Entry kPropSourcesResetEntry{"hub::PropSources", engine::Resets::kApp,
                                                          &PropSources::Reset};

}  // namespace hub
