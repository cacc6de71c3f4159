#pragma once
// LivingMgr: the role's living skills as the server reports them (living cfg id -> record: own
// level, and the levels the buddies and the soul add), the lookups built once from the three
// living tables, the three requests (checked before they are sent; a refusal writes its line to
// the error log and the request answers false) and the living skills' property bonus.
//
// The total level (own + buddy + soul) selects the bonus row and the products a work skill can
// make; costs follow the own level alone. A shortfall of faction merit is paid in copper at
// cfg.Consts MERIT_COPPER_RATIO a point, counted in 64 bits; an upgrade is affordable when that
// cost is at most the role's copper.
//
// The records belong to the role: ClearRoleState forgets them (logout, change of role). Main
// thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "features/skills/LivingMsg.h"

namespace skills {

// The living-skill panel's events, joined while it shows.
class LivingEvent {
 public:
  // A skill was learned (living cfg id).
  static engine::Event<int> OnLearnLiving;
  // A production result: product id, times asked, items obtained.
  static engine::Event<int, int, int> OnLivingProduce;
  // A skill gained an own level (living cfg id).
  static engine::Event<int> OnUpgradeLiving;
  // The buddy or the soul level of a skill changed (living cfg id).
  static engine::Event<int> OnLivingLevelChanged;
  static void Reset();
};

class LivingMgr {
 public:
  using LivingInfo = living::msg::LivingInfo;

  static LivingMgr& Instance();

  // Adds the manager's handler to each of the six server messages' lists, then builds the
  // lookups.
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets the role's records and product lists.
  void ClearRoleState();
  // All of the above and the lookups (a module reset, tests).
  void Reset();

  // --- Requests: true when sent --------------------------------------------------------------
  bool LearnLiving(int livingCfgId);
  bool UpgradeLiving(int livingCfgId);
  bool LivingProduce(int produceCfgId, int times);
  // An upgrade is allowed and affordable now; logs the refusal when `logError`.
  bool CanUpgrade(int livingCfgId, bool logError) const;
  // The copper that the next own level costs beyond the merit held (0 when the merit is
  // enough); none without a record or an upgrade row of that level.
  std::optional<std::int64_t> UpgradeCopperCost(int livingCfgId) const;
  bool CanUpgradeAnyExercise() const;

  // --- Queries -------------------------------------------------------------------------------
  // The stored record, or nullptr.
  const LivingInfo* GetLivingInfo(int livingCfgId) const;
  // The living skill of a type; -1 when no row has it.
  int GetLivingCfgIdByLivingType(int livingType) const;
  // The cfg::LivingUpgradeCfg id of (skill, level): 0 when the skill has no rows, -1 when it
  // has rows but none for the level.
  int GetUpgradeCfgId(int livingCfgId, int level) const;
  // Own + buddy + soul level; 0 without a record.
  int GetTotalLevel(int livingCfgId) const;
  // The products available now; nullptr for a skill that never got a list.
  const std::vector<int>* GetProduceCfgIdList(int livingCfgId) const;
  // The total level at which a product becomes available (0, logged, for a product no upgrade
  // row names).
  int GetProduceLevel(int produceCfgId) const;
  // The learned work skills in the order Smith, Leather, Cloth.
  std::vector<int> GetProduceTypeCfgId() const;
  // The living skills' bonus to one role property (a cfg::PropType code).
  int GetProp(int propType) const;

  // --- Server messages -----------------------------------------------------------------------
  void OnSLiving(living::msg::SLiving& msg);
  void OnSLearnLiving(living::msg::SLearnLiving& msg);
  void OnSUpgradeLiving(living::msg::SUpgradeLiving& msg);
  void OnSLivingProduce(living::msg::SLivingProduce& msg);
  void OnSLivingBuddyLevelChanged(living::msg::SLivingBuddyLevelChanged& msg);
  void OnSLivingSoulLevelChanged(living::msg::SLivingSoulLevelChanged& msg);

 private:
  LivingMgr() = default;
  void buildLookups();
  void updateAvailableProduceCfgId(int livingCfgId);
  // The stored record a message names, or nullptr (logged under `method`).
  LivingInfo* recordOf(int livingCfgId, const char* method);

  std::map<int, LivingInfo> mDicLivingInfos;
  std::map<int, std::map<int, int>> mDicUpgrade;
  std::map<int, std::vector<int>> mDicLivingCfgId2ProduceCfgIdList;
  std::map<int, int> mDicLivingType2LivingCfgId;
  std::map<int, int> mDicLivingProduceCfgId2LevelList;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace skills
