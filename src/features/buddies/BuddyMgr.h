#pragma once
// BuddyMgr: the role's buddies as the server reports them (buddy cfg id -> record: star, level,
// experience, wish step), the buddy that follows the role, the fighting line-up, the acupoint
// plays and wishes left; the requests (checked before they are sent: a refusal writes its line
// to the error log and the request answers false); the buddies' order, combat power, star and
// wish rows, reminders, and the names of body parts and fortunes.
//
// Records are copied from the messages and kept here; GetBuddyInfo hands out the stored record,
// which later level, star and wish updates change in place. The events are raised through
// ::BuddyEvent (hub). The role's state is forgotten at logout (ClearRoleState). Main thread
// only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "features/buddies/BuddyMsg.h"

namespace buddies {

class BuddyMgr {
 public:
  using BuddyInfo = buddy::msg::BuddyInfo;

  static BuddyMgr& Instance();

  // Adds the manager's handler to each of its sixteen server messages' lists (replacing none)
  // and builds the star and token lookups.
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets the role's buddies, line-up, current buddy, plays and wishes left.
  void ClearRoleState();
  // All of the above and the lookups (a module reset, tests).
  void Reset();

  // --- Requests: true when sent --------------------------------------------------------------
  bool ChangeCurBuddy(int buddyCfgId);
  bool UpgradeBuddyStar(int buddyCfgId);
  bool SetFightBuddy(const std::vector<int>& listFightBuddyCfgId);
  bool EnterAcupoint();
  bool LeaveAcupoint();
  bool Acupoint(int buddyCfgId, int times);
  bool AddAcupointTimes();
  bool PreBuddyWish(int buddyCfgId);
  bool BuddyWish(int buddyCfgId, int freetimes, int costtimes);

  // --- Queries -------------------------------------------------------------------------------
  // The stored record, or nullptr when the buddy is not owned.
  const BuddyInfo* GetBuddyInfo(int buddyCfgId) const;
  // The owned buddies' ids in the buddies' order (higher quality, then higher combat, then
  // lower id).
  std::vector<int> GetBuddiesCfgIdList() const;
  // The order itself: negative when x comes first. Within a quality the owned buddies come
  // first (higher combat, then lower id), then the others by id: a strict weak order over
  // any set of ids.
  int CompareBuddies(int x, int y) const;
  bool isBuddyFight(int buddyCfgId) const;
  // The cfg::BuddyStarCfg id of that buddy and star; -1 when none.
  int GetBuddyStarCfgId(int buddyCfgId, int star) const;
  // The first cfg::BuddyWishCfg row of that buddy and step; -1 when none.
  int GetBuddyWishCfgId(int buddyCfgId, int steplevel) const;
  // The buddy whose token is that item; 0 when none.
  int GetBuddyIdByTokenItemId(int tokenItemId) const;
  // A buddy's combat power at a star, level and wish step (the tables and the home's
  // decoration bonuses only; unrounded).
  double GetBuddyCombat(int buddyCfgId, int star, int level, int steplevel) const;
  bool CanUpgradeBuddyStar(int buddyCfgId, bool logError) const;
  bool HaveCanUpgradeBuddy() const;
  // The team and map allow the acupoint map; otherwise speaks why and answers false.
  bool CanEnterAcupoint() const;
  bool GetBuddyLevelUp() const { return mBuddyLevelUp; }
  // The name of a body part 0..13 (empty for any other code).
  std::string GetBuddyPart(int partIndex, bool isTTS) const;
  // The name of a fortune 0..5 (empty for any other code).
  std::string GetLotsTTS(int lot, bool istts) const;
  // A fortune drawn for position 1, 2 or 3; 0 for any other position or when the weights sum
  // to 0. The draw takes 1..sum of the position's weights, each with the same chance.
  int GetGuaXiang(int position) const;
  // The fortune that the draw `b` (1..sum) gives at a position: the first row whose running
  // total of weights reaches b; 0 when none does.
  int GuaXiangOfDraw(int position, int b) const;

  int CurrentBuddyCfgId() const { return mCurrentBuddyCfgId; }
  const std::vector<int>& FightBuddyCfgIdList() const { return mFightBuddyCfgIdList; }
  int Times() const { return mTimes; }
  int WishFreeTimes() const { return mWishFreeTimes; }
  int WishCostTimes() const { return mWishCostTimes; }
  bool UpBuddyWish() const { return mUpBuddyWish; }

  // --- Server messages -----------------------------------------------------------------------
  void OnSBuddies(buddy::msg::SBuddies& msg);
  void OnSAddBuddy(buddy::msg::SAddBuddy& msg);
  void OnSUpdateBuddy(buddy::msg::SUpdateBuddy& msg);
  void OnSChangeCurBuddy(buddy::msg::SChangeCurBuddy& msg);
  void OnSUpgradeBuddyStar(buddy::msg::SUpgradeBuddyStar& msg);
  void OnSSetFightBuddy(buddy::msg::SSetFightBuddy& msg);
  void OnSUpdateBuddyLevelExp(buddy::msg::SUpdateBuddyLevelExp& msg);
  void OnSUpdateBuddyStepLevel(buddy::msg::SUpdateBuddyStepLevel& msg);
  void OnSStepLevelTimesChanged(buddy::msg::SStepLevelTimesChanged& msg);
  void OnSAcupoint(buddy::msg::SAcupoint& msg);
  void OnSAcupointTimesChanged(buddy::msg::SAcupointTimesChanged& msg);
  void OnSAddAcupointTimes(buddy::msg::SAddAcupointTimes& msg);
  void OnSEnterAcupoint(buddy::msg::SEnterAcupoint& msg);
  void OnSLeaveAcupoint(buddy::msg::SLeaveAcupoint& msg);
  void OnSBuddyWish(buddy::msg::SBuddyWish& msg);
  void OnSPreBuddyWish(buddy::msg::SPreBuddyWish& msg);

 private:
  BuddyMgr() = default;
  void buildLookups();
  // The buddy a request names is owned; otherwise the refusal is logged under `method`.
  bool ownedFor(int buddyCfgId, const char* method) const;
  // The stored record a message names, or nullptr (logged under `method`).
  BuddyInfo* recordOf(int buddyCfgId, const char* method);
  // Raises the line-up reminder while one fighter or none stands and more buddies are owned.
  void remindLineUp() const;

  std::map<int, BuddyInfo> mDicBuddies;
  int mCurrentBuddyCfgId = 0;
  std::vector<int> mFightBuddyCfgIdList;
  int mTimes = 0;
  int mWishFreeTimes = 0;
  int mWishCostTimes = 0;
  bool mUpBuddyWish = false;
  bool mBuddyLevelUp = false;
  std::map<int, std::map<int, int>> mDicUpgrade;
  std::map<int, int> mDicItemId2BuddyId;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace buddies
