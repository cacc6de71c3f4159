#pragma once
// VeinMgr: the role's veins as the server sends them, the two upgrade requests and the two
// bonuses the role's property totals add.
//   - A vein belongs to one property type (the key of cfg::VeinCfg); each level adds the row's
//     unitProp of that property. A type the server never listed reads level 0, and an update
//     that names such a type is refused before anything changes (logged, no event): the level
//     list holds every vein the role has.
//   - The break reached (BreakLevelId, a cfg::VeinBreakCfg id; 0 or below: none) adds its row's
//     bonus to the seven basic properties.
// The server decides every upgrade: the requests check nothing (the panel does), and VeinEvent
// tells the panels once an answer is applied. The levels and the break belong to the role:
// ClearRoleState forgets them (logout, change of role).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "features/growth/VeinMsg.h"

namespace growth {

class VeinMgr {
 public:
  static VeinMgr& Instance();

  // Sets the handler lists of SVeinTypeLevel, SUpLevelVein and SAllUpLevelVein to its own
  // handler alone and adds its handler to SVeinBreak's (once, also when called again).
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Registers the vein and the vein-break bonus sources (hub::PropSources).
  void Install();
  // Forgets the levels and the break (logout, change of role).
  void ClearRoleState();
  // Both Shutdown and ClearRoleState (a module reset, tests).
  void Reset();

  // --- Requests (no local check) --------------------------------------------------------------
  void UplevelVein(int proptype);
  void AllUplevelVein();

  // --- Queries --------------------------------------------------------------------------------
  // The level held for the type; 0 for a type the server never listed.
  int GetVeinLevel(int proptype) const;
  const std::map<int, int>& GetDicType2level() const { return mDicType2level; }
  // unitProp of the type's row times its level; 0 without a level or a row.
  int GetVeinProp(int proptype) const;
  // The break row's bonus for one of the seven basic properties (health, the attacks and
  // defences, the xuan attack and defence); 0 for other types and while no break is reached.
  int GetVeinBreakProp(int proptype) const;
  // The breakLevel of the break row after BreakLevelId in file order (the first row while no
  // break is reached); -1 when there is none.
  int GetNextVeinBreakLevel() const;
  int BreakLevelId() const { return mBreakLevelId; }
  void SetBreakLevelId(int id) { mBreakLevelId = id; }

  // --- Handlers --------------------------------------------------------------------------------
  void OnSVeinTypeLevel(const vein::msg::SVeinTypeLevel& msg);
  void OnSUpLevelVein(const vein::msg::SUpLevelVein& msg);
  void OnSAllUpLevelVein(const vein::msg::SAllUpLevelVein& msg);
  void OnSVeinBreak(const vein::msg::SVeinBreak& msg);

 private:
  VeinMgr() = default;
  // The level list holds the type; else logs "[VeinMgr.<where>] ..." and answers false.
  bool Holds(int proptype, const char* where) const;
  // Adds levels to a held type's level, kept within int32.
  void AddLevel(int proptype, int addlevel);

  std::map<int, int> mDicType2level;
  int mBreakLevelId = 0;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace growth
