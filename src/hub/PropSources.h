#pragma once
// PropSources: the role's bonus sources. Each is one operation of another subsystem that
// returns its bonus for a property type (cfg::PropType code); the role's property totals and
// combat power sum them. A subsystem registers its own sources when its module row installs
// (the role never includes it); a source nobody registered answers 0.
//
// Main thread only.

#include <array>
#include <functional>

namespace hub {

enum class PropSource : int {
  Equipment,             // worn equipment's properties
  Spouse,                // the spouse's bonus
  ScriptureCanJuan,      // scripture fragments
  ScriptureSuit,         // scripture suits
  ScriptureActiveWuxue,  // active martial arts of the scriptures
  ZhenFa,                // the formation's flat bonus
  ZhenYan,               // the formation eyes' bonus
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
  // Every source unregistered (tests; on the reset list with the hub).
  static void Reset() {
    for (Fn& fn : Slots()) fn = nullptr;
  }

 private:
  static constexpr int kCount = static_cast<int>(PropSource::kCount);
  static int Index(PropSource source) { return static_cast<int>(source); }
  static std::array<Fn, kCount>& Slots() {
    static std::array<Fn, kCount> slots;
    return slots;
  }
};

}  // namespace hub
