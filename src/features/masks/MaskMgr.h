#pragma once
// MaskMgr: the role's masks as the server reports them (mask id -> state), the five requests on
// them and the masks' property bonus. Every activated or worn mask of effect type Prop adds its
// row's bonus while the Mask function is open; wearing adds nothing on top.
//
// The server decides every outcome: the requests check nothing and the replies reach the mask
// panel unchanged through MaskEvent; only SMaskInfos and SMaskInfo change the states.
//
// The masks belong to the role: ClearRoleState forgets them (logout, change of role).
// Main thread only.

#include <functional>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "features/masks/MaskMsg.h"

namespace masks {

// The server's answers to the mask requests. Panels join while shown.
class MaskEvent {
 public:
  static engine::Event<const mask::msg::SActivateOrAdd&> OnActivateOrAdd;
  // SEquipMask.result
  static engine::Event<int> OnEquipMask;
  static engine::Event<> OnRealquipMask;
  // SUnEquipMask.result
  static engine::Event<int> OnUnEquipMask;
  // Seconds left.
  static engine::Event<int> OnCheckMaskLeftTime;
  // Empties the lists (tests).
  static void Reset();
};

class MaskMgr {
 public:
  static MaskMgr& Instance();

  // Sets the handler list of each of the seven server messages to this manager's handler alone.
  void Init();
  // Leaves the handler lists Init set.
  void Shutdown();
  // Forgets the role's masks (logout, change of role).
  void ClearRoleState();
  // Both of the above (a module reset, tests).
  void Reset();

  // --- Requests (no local check; each awaits its reply) ------------------------------------
  void ActivateOrAdd(int maskId, int maskItemId);
  void EquipMask(int maskId);
  void RealquipMask(int maskId);
  void UnEquipMask(int maskId);
  void CheckMaskLeftTime(int maskId);

  // --- Queries -----------------------------------------------------------------------------
  // The stored state (mask::msg::MaskState); NoActivate for a mask the server never listed.
  int GetMaskState(int maskId) const;
  // The masks' bonus to one property (cfg::PropType Health .. MagicDefence, XuanAttack,
  // XuanDefence; any other type gives 0).
  int GetMaskProp(int proptype) const;
  const std::map<int, mask::msg::MaskInfo>& MaskInfos() const { return mDicMaskInfos; }

  // --- Handlers ----------------------------------------------------------------------------
  void OnSMaskInfos(const mask::msg::SMaskInfos& msg);
  void OnSMaskInfo(const mask::msg::SMaskInfo& msg);
  void OnSActivateOrAdd(const mask::msg::SActivateOrAdd& msg);
  void OnSEquipMask(const mask::msg::SEquipMask& msg);
  void OnSRealquipMask(const mask::msg::SRealquipMask& msg);
  void OnSUnEquipMask(const mask::msg::SUnEquipMask& msg);
  void OnSCheckMaskLeftTime(const mask::msg::SCheckMaskLeftTime& msg);

 private:
  MaskMgr() = default;

  std::map<int, mask::msg::MaskInfo> mDicMaskInfos;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace masks
