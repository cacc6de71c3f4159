#pragma once
// BuddyTowerMgr: the buddy tower as the server reports it (each buddy's tower record with the
// hit points it has left, the tower line-up, the floor to fight next, the buffs held, offered
// and chosen per floor, whether the day's hit-point reset is used up), the tower panel's
// requests, each reply passed on through BuddyTowerEvent, and the tower combat power that the
// panel speaks.
//
// The server decides every outcome: the requests check nothing of the game. Two requests await
// no reply and are sent once per chance: the real entry of a floor is armed by a warned
// pre-entry (NoPropAdd, BuddyIsLow) and disarmed once sent; the hit-point reset is disarmed
// once sent until the server answers it (SBuddyHpReset, SHpReset). A request refused so
// answers false.
//
// Id lists from the server keep each id once, in the order received; a floor or a buddy
// repeated in a snapshot keeps its later entry, logged. Records are copied from the messages.
//
// The tower belongs to the role: ClearRoleState forgets it (logout, change of role). Main
// thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/buddies/BuddyTowerMsg.h"

namespace buddies {

// The tower replies for the tower panel, which joins them while shown. The pre-entry list is
// raised only for a result other than Success (0).
class BuddyTowerEvent {
 public:
  static engine::Event<const buddytower::msg::SCheckPropAdd&> OnCheckPropAdd;
  static engine::Event<int> OnPreEnterBuddyTowerBattle;
  static engine::Event<int> OnAddBattleBuddy;
  static engine::Event<> OnReFreshPropAdd;
  static engine::Event<> OnAgainReFreshPropAdd;
  static engine::Event<> OnSelectPropAdd;
  static engine::Event<int> OnBuddyHpReset;

  static void Reset();
};

class BuddyTowerMgr {
 public:
  using BuddyTowerInfo = buddytower::msg::BuddyTowerInfo;

  // Property names (strings table ids) of GetPropName.
  static constexpr int TTS_HP = 1015;
  static constexpr int TTS_PHY_DEF = 1006;
  static constexpr int TTS_MAG_DEF = 1014;
  static constexpr int TTS_BOTH_ATK = 8737;

  static BuddyTowerMgr& Instance();

  // Adds the manager's handler to each of its thirteen server messages' lists (replacing none).
  void Init();
  // Leaves the lists Init joined.
  void Shutdown();
  // Forgets the role's tower: records, line-up, floor, buffs, the reset flag and the armed
  // requests.
  void ClearRoleState();
  // Both of the above (a module reset, tests).
  void Reset();

  // --- Requests: true when sent ----------------------------------------------------------------
  bool AddBattleBuddy(int buddyCfgId, int postion);
  bool SelectPropAdd(int buddyTowerBuffid);
  bool CheckPropAdd();
  // Refused while an earlier reset awaits the server's answer.
  bool BuddyHpReset();
  bool PreEnterBuddyTowerBattle(int floor);
  // Refused unless a warned pre-entry armed it and it has not been sent since.
  bool RealEnterBuddyTowerBattle(int floor);
  bool ReFreshPropAdd();
  bool AgainReFreshPropAdd();

  // --- Queries ---------------------------------------------------------------------------------
  // The stored record, or nullptr when the buddy has none.
  const BuddyTowerInfo* GetBuddyTowerInfo(int buddyCfgId) const;
  // The buddy's hit points left; 0 (fallen) for a buddy without a record.
  int GetLeftHp(int buddyCfgId) const;
  // The buff chosen on that floor, 0 when none.
  int GetCurFloorBuffid(int floor) const;
  const std::vector<int>& GetTowerBuddyCfgIdList() const { return mTowerBuddyCfgIdList; }
  const std::vector<int>& GetPropAddList() const { return mBuffids; }
  const std::vector<int>& GetPropBuffIdList() const { return mPropBuffIdList; }
  // The owned buddies in the buddies' order, without those of the line-up.
  std::vector<int> GetOtherBuddyTowerCfgIdList() const;
  // The name of property 2, 5, 6 or 7 (spoken form with istts); empty for any other.
  static std::string GetPropName(int prop, bool istts);
  // The sums of `propadd` (ten-thousandths) of the given buffs by property: health (2), attack
  // (7), physical (5) and magic defence (6); other properties add nothing, an id without a row
  // is logged under `caller` and skipped.
  struct BuffSums {
    long long hp = 0, atk = 0, pdef = 0, mdef = 0;
    bool Empty() const { return hp == 0 && atk == 0 && pdef == 0 && mdef == 0; }
  };
  template <class Ids>
  static BuffSums SumBuffs(const Ids& buffids, const char* caller) {
    BuffSums s;
    for (int id : buffids) AddBuff(s, id, caller);
    return s;
  }
  // The buddy's combat power in the tower: the buddy combat (BuddyMgr::GetBuddyCombat) with the
  // buffs of every floor raising health, attack and the two defences (unrounded).
  double GetBuddyTowerCombat(int buddyCfgId, int star, int level, int steplevel) const;
  int curFloor() const { return mCurFloor; }
  bool hpreset() const { return mHpreset; }
  bool RealEnterArmed() const { return mRealEnterArmed; }
  bool HpResetPending() const { return mHpResetPending; }

  // --- Server messages -------------------------------------------------------------------------
  void OnSBuddyTowers(buddytower::msg::SBuddyTowers& msg);
  void OnSCheckPropAdd(buddytower::msg::SCheckPropAdd& msg);
  void OnSPreEnterBuddyTowerBattle(buddytower::msg::SPreEnterBuddyTowerBattle& msg);
  void OnSAddBattleBuddy(buddytower::msg::SAddBattleBuddy& msg);
  void OnSReFreshPropAdd(buddytower::msg::SReFreshPropAdd& msg);
  void OnSAgainReFreshPropAdd(buddytower::msg::SAgainReFreshPropAdd& msg);
  void OnSelectPropAdd(buddytower::msg::SSelectPropAdd& msg);
  void OnSBuddyHpReset(buddytower::msg::SBuddyHpReset& msg);
  void OnSBuddyTowerFloor(buddytower::msg::SBuddyTowerFloor& msg);
  void OnSAddBuddyTower(buddytower::msg::SAddBuddyTower& msg);
  void OnSUpdateBuddyTower(buddytower::msg::SUpdateBuddyTower& msg);
  void OnSBuffids(buddytower::msg::SBuffids& msg);
  void OnSHpReSet(buddytower::msg::SHpReset& msg);

 private:
  BuddyTowerMgr() = default;
  static void AddBuff(BuffSums& sums, int buffid, const char* caller);

  std::map<int, BuddyTowerInfo> mDicBuddyTowers;
  std::vector<int> mTowerBuddyCfgIdList;
  int mCurFloor = 0;
  std::vector<int> mPropBuffIdList;
  std::vector<int> mBuffids;
  std::map<int, int> mDicFloor2Buffid;
  bool mHpreset = false;
  bool mRealEnterArmed = false;
  bool mHpResetPending = false;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace buddies
