#pragma once
// KongfuSoulManager: the player's kongfu souls as the server last sent them (one worn per
// equipment type 1 to 6, the rest in the bag), the five requests on a soul, each checked here
// before it is sent, the replies applied and passed on through KongfuSoulEvents, and the sums
// that others read: the worn souls' properties (the role's totals, the equipment's ratios),
// combat scores, the sellable souls and the quality names.
//
// The server decides every outcome; the client keeps no rule of rolling, wash cost or resolve
// yield beyond the checks below. The souls are held by shared pointer: a caller that keeps one
// sees a wash or a save in place; a level-up or a new snapshot puts new souls in their place.
//
// The souls belong to the role: ClearRoleState forgets them (logout, change of role).
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/skills/KongfuSoulMsg.h"

namespace skills {

// The replies, raised after the manager applied them. The kongfu soul panel joins while shown.
class KongfuSoulEvents {
 public:
  // equipResult
  static engine::Event<int> OnEquipKongfuSoul;
  // resolveResult, soulStoneNumber
  static engine::Event<int, int> OnResolveKongfuSoul;
  // washResult, the combat change of keeping the new pending rolls (0 for a failed wash)
  static engine::Event<int, int> OnWashKongfuSoul;
  // saveResult, the combat change of the kept rolls (0 for a failed save)
  static engine::Event<int, int> OnSaveKongfuSoul;
  static engine::Event<const kongfusoul::msg::SUplevelKongfuSoul&> OnUplevelKongfuSoul;

  static void Reset();
};

class KongfuSoulManager {
 public:
  using KongfuSoul = kongfusoul::msg::KongfuSoul;
  using KongfuSoulRP = kongfusoul::msg::KongfuSoulRP;
  using SoulPtr = std::shared_ptr<const KongfuSoul>;

  // The quality names.
  static constexpr int TTS_JIA = 6294;
  static constexpr int TTS_YI = 6295;
  static constexpr int TTS_BING = 6296;
  static constexpr int TTS_DING = 6297;
  // The property types with a rule of their own: a soul with 88 cannot be washed, one with 89
  // cannot be sold (both also are the equipment's ratios of their slot).
  static constexpr int kNoWashType = 88;
  static constexpr int kNoDealType = 89;
  // The trading house's deal type of kongfu souls.
  static constexpr int kDealType = 4;
  static constexpr int kFirstEquipmentType = 1;
  static constexpr int kLastEquipmentType = 6;

  static KongfuSoulManager& Instance();

  // Sets the handler list of each of the eight server messages to this manager's handler
  // alone and reads the appearance limits of cfg::NoticeKongfuSoulCfg.
  void Init();
  // Leaves the handler lists Init set.
  void Shutdown();
  // Forgets the role's souls (logout, change of role).
  void ClearRoleState();
  // All of the above and the limits (a module reset, tests).
  void Reset();

  // --- Requests: true when sent; a refusal is logged and sends nothing ----------------------
  bool EquipKongfuSoul(std::int64_t kongfuSoulId);
  bool ResolveKongfuSoul(std::int64_t kongfuSoulId);
  bool WashKongfuSoul(std::int64_t kongfuSoulId);
  bool SaveKongfuSoul(std::int64_t kongfuSoulId);
  bool UplevelKongfuSoul(std::int64_t kongfuSoulId);

  // --- Queries -------------------------------------------------------------------------------
  SoulPtr GetKongfuSoulInBag(std::int64_t kongfuSoulId) const;
  SoulPtr GetEquipKongfuSoul(int equipmentType) const;
  // The equipment type whose slot wears the soul; 0 when it is not worn.
  int isEquipKongfuSoul(std::int64_t kongfuSoulId) const;
  // The souls in the bag of one equipment type, in the bag's order (by id).
  std::vector<SoulPtr> GetOneTypeKongfuSoulListInBag(int equipmentType) const;
  // The souls held of one equipment type: the worn one and those in the bag.
  int GetOneTypeKongfuSoulNumber(int equipmentType) const;
  // The combat score of the current rolls: each roll's onePropertyScore x value + 0.5 in single
  // precision, truncated, summed; a roll without its property row is logged and skipped.
  static int GetOneKongfuSoulCombat(const KongfuSoul& one);
  // The same of a held soul (worn first, then the bag); 0 for one not held.
  int GetOneKongfuSoulCombat(std::int64_t kongfuSoulId) const;
  static int GetOneKongfuSoulPropertyNumber(const KongfuSoul& one, bool isWait);
  // The change of combat score if this soul were worn in place of its slot's soul.
  int GetEquipNewKongfuSoulCombatChange(const KongfuSoul& newKongfuSoul) const;
  // The change of combat score if the pending rolls were kept.
  static int GetSavePropertyCombatChange(const KongfuSoul& one);
  static bool CanWash(const KongfuSoul& one);
  static bool HaveNoDealProperty(const KongfuSoul& one);
  // The souls in the bag the trading house may sell, higher combat score first.
  std::vector<SoulPtr> GetCanDealKongfuSoulInBag() const;
  // Whether a set of rolls is remarkable: as many rolls as the quality's notice row names, or
  // a property id rolled as often as its appearance limit.
  bool isBestProperty(int kongfuSoulCfgId, const std::vector<KongfuSoulRP>& fixedList,
                      const std::vector<KongfuSoulRP>& RandomList) const;
  // The name of a quality 1 to 4 (spoken form when isTTS); "" for any other.
  static std::string GetKongfuSoulQuality(int quality, bool isTTS);
  // The worn souls' current rolls of one property type, summed (all slots, or one slot).
  int GetEquipKongfuSoulProperty(int propertyType) const;
  int GetEquipKongfuSoulProperty(int propertyType, int equipmentType) const;
  // Random property id -> summed value over the worn souls' current rolls, without the basic
  // and ratio types (0 to 12, 88, 89, 90, 104, 105, 106).
  std::map<int, int> GetEquipDetailProperty() const;

  // --- Orders (strict weak orders; ties broken by instance id) -------------------------------
  // Higher soul level first, then lower quality number, then higher combat score.
  static bool KongfuSoulCamparer(const KongfuSoul& a, const KongfuSoul& b);
  // Higher combat score first.
  static bool CanDealKongfuSoulCamparer(const KongfuSoul& a, const KongfuSoul& b);
  // Larger value x whole part of onePropertyScore first (ties by property id, then value).
  static bool PropertyCamparer(const KongfuSoulRP& a, const KongfuSoulRP& b);

  const std::map<int, std::int32_t>& PropertyLimits() const { return mPropertyId2LimitNumber; }

  // --- Handlers ------------------------------------------------------------------------------
  void OnSKongfuSoul(const kongfusoul::msg::SKongfuSoul& msg);
  void OnSAddKongfuSoulInBag(const kongfusoul::msg::SAddKongfuSoulInBag& msg);
  void OnSEquipKongfuSoul(const kongfusoul::msg::SEquipKongfuSoul& msg);
  void OnSResolveKongfuSoul(const kongfusoul::msg::SResolveKongfuSoul& msg);
  void OnSWashKongfuSoul(const kongfusoul::msg::SWashKongfuSoul& msg);
  void OnSSaveKongfuSoul(const kongfusoul::msg::SSaveKongfuSoul& msg);
  void OnSPutawayKongfuSoul(const kongfusoul::msg::SPutawayKongfuSoul& msg);
  void OnSUplevelKongfuSoul(const kongfusoul::msg::SUplevelKongfuSoul& msg);

 private:
  using Soul = std::shared_ptr<KongfuSoul>;
  KongfuSoulManager() = default;

  // A held soul by id: its slot's first, then the bag's; null when not held.
  Soul Find(std::int64_t kongfuSoulId) const;
  // The equipment type of a soul's row (1 to 6); none (logged under `where`) without one.
  static int EquipmentTypeOf(const KongfuSoul& soul, const char* where);

  std::map<int, Soul> mEquipKongfuSoul;
  std::map<std::int64_t, Soul> mKongfuSoulInBag;
  std::map<int, std::int32_t> mPropertyId2LimitNumber;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace skills
