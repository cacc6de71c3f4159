#pragma once
// JewelryMgr: the role's jewelry as the server reports it: every owned piece by instance id
// (the worn ones included) and the worn piece of each jewelry type (7 to 12), held as separate
// records of the same piece. It sends the player's requests (wear the best, change, take off,
// level up, resolve, enter and leave the intensify place, intensify) and computes the values
// shown and summed into the role's totals: a piece's property parts (base, intensify,
// inherited from the linked equipment slot's star), the worn jewelry's combat power and the
// trading house's figures. It speaks nothing: the replies reach the panels through
// JewelryEvent.
//
// A snapshot (SJewelrys, SChangeEquipedJewelry) is built aside and swapped in; a repeated
// instance id or a second worn piece of one type is logged and the later record kept, so a
// bad snapshot never leaves half a collection. The jewelry belongs to the role: ClearRoleState
// forgets it (logout, change of role). Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/bag/JewelryMsg.h"

namespace cfg {
struct JewelryCfg;
}

namespace bag {

// The jewelry's answers, joined by the jewelry panels while they show.
class JewelryEvent {
 public:
  // SOneWear: result (SOneWear::Success or Defeat) and the change of combat power.
  static engine::Event<int, int> OnSOneWear;
  // SChangeJewelry, SUnequipJewelry: the change of combat power.
  static engine::Event<int> OnSChangeJewelry;
  static engine::Event<int> OnSUnequipJewelry;
  static engine::Event<const jewelry::msg::SUpLevelJewelry&> OnSUplevelJewelry;
  static engine::Event<const jewelry::msg::SResolveJewelry&> OnSResolveJewelry;
  // SEnterIntensityJewelry.result (Success or InTeam).
  static engine::Event<int> OnEnterIntensityJewelry;
  static engine::Event<> OnLeaveIntensityJewelry;
  // The star's change after an intensify: above 0 it rose, 0 it stayed, below 0 it fell back.
  static engine::Event<int> OnIntensityJewelry;

  static void Reset();
};

// Orders instance ids for the jewelry lists: owned before not owned, higher config level
// first, then higher quality, then the lower id (a strict weak order).
struct JewelryComparer {
  bool operator()(int x, int y) const;
};

class JewelryMgr {
 public:
  // The part of a piece's property value to compute.
  enum class JewelryProperty {
    AllProperty = 0,
    BaseProperty = 1,
    UpgradeProperty = 2,  // what intensifying adds
    JiChengProperty = 3,  // the part inherited from the linked equipment slot
    OldAllProperty = 4,
  };

  // Names of the jewelry types 7 to 12.
  static constexpr int TTS_XIANGLIANG = 9302;
  static constexpr int TTS_ERHUAN = 9303;
  static constexpr int TTS_SHOUZHUO = 9304;
  static constexpr int TTS_FAZAN = 9305;
  static constexpr int TTS_JIEZHI = 9382;
  static constexpr int TTS_HUFU = 9383;
  // Trades left for a piece whose star allows any number.
  static constexpr int UnlimitedDealTimes = 999;

  static JewelryMgr& Instance();

  // Sets the handler lists of the thirteen server messages to this manager's handler alone.
  void Init();
  void Shutdown();
  void ClearRoleState();
  void Reset();

  // --- Requests (sent awaiting their reply; only entering is refused locally) --------------
  void OneWear(int jewelryType);
  void ChangeJewelry(int jewelryType, int instanceId);
  void UnequipJewelry(int jewelryType);
  void UplevelJewelry(int instanceId);
  void ResolveJewelry(int resolveType, int instanceId, int jewelryType);
  // False (logged, nothing sent) while the role is in a team.
  bool enterIntensity();
  void leaveIntensity();
  void IntensityJewelry(int jewelryType, int instanceId, int itemCfgId);

  // --- Queries -----------------------------------------------------------------------------
  // The owned piece, or null.
  const jewelry::msg::JewelryInfo* GetJewelryInfo(int instanceId) const;
  // The piece worn in that slot, or null.
  const jewelry::msg::JewelryInfo* GetEquipedJewelryInfo(int jewelryType) const;
  bool isEquiped(int jewelryType) const;
  int GetEquipedJewelryInstanceId(int jewelryType) const;
  // Owned pieces of that type (by config) without / with the worn one, ascending id.
  std::vector<int> GetUnequipJewelryTypeList(int jewelryType) const;
  std::vector<int> GetAllJewelryTypeList(int jewelryType) const;
  int GetJewelryForgeInstanceId() const { return jewelryForgeInstanceId; }
  bool IsJewelryFinish() const { return mIsJewelryFinish; }
  void IsJewelryFinish(bool finished) { mIsJewelryFinish = finished; }

  // The name of jewelry type 7 to 12 (shown or spoken); "" for another type.
  static std::string GetJewelryType(int type, bool isTTS);
  // The property name a jewelry type adds; "" without its row (logged).
  static std::string GetJewelryPropertyType(int jewelryType, bool isTTS);
  static int GetQualityCfgId(int jewelryType, int star);
  static int GetIntensityCfgId(int itemCfgId, int star);
  // The inherited-bonus row for that jewelry type now (the linked slot's star); 0 when none.
  int GetJewelryAddCfgId(int jewelryType) const;
  // One part of an owned piece's property value; 0 when not owned or its rows are missing.
  int GetJewelryProperty(int instanceId, JewelryProperty part) const;
  // A config's base value at its highest quality.
  static int GetJewelryBaseProperty(const cfg::JewelryCfg& jewelryCfg, int star);
  // One part summed over the worn pieces that add that property type.
  int getProp(int propType, JewelryProperty part) const;
  double GetJewelryCombat() const;
  double GetJewelryUpgradeCombat() const;
  // For the trading house: the owned pieces not worn in their type's slot, ascending id.
  std::vector<const jewelry::msg::JewelryInfo*> GetCanDealJewelryInBag() const;
  static int GetDealJewelryProperty(const jewelry::msg::JewelryInfo* jewelryInfo);
  static int GetJewelryLeftDealTimes(int star, int dealTimes);
  // Whether the role can pay `num` of a jewelry currency code (a cfg::Currency value + 1, 0:
  // nothing to pay).
  static bool JewelryMoneyEnough(int currency, std::int64_t num);

  const std::map<int, jewelry::msg::JewelryInfo>& Owned() const { return mDicAll2JewelryInfos; }
  const std::map<int, jewelry::msg::JewelryInfo>& Worn() const { return mDicEquiped2JewelryInfos; }

  // --- Handlers ----------------------------------------------------------------------------
  void OnSJewelryTaskFinish(const jewelry::msg::SJewelryTaskFinish& msg);
  void OnSJewelrys(const jewelry::msg::SJewelrys& msg);
  void OnSAddJewelry(const jewelry::msg::SAddJewelry& msg);
  void OnSReduceJewlry(const jewelry::msg::SReduceJewelry& msg);
  void OnSChangeEquipedJewelry(const jewelry::msg::SChangeEquipedJewelry& msg);
  void OnSOneWear(const jewelry::msg::SOneWear& msg);
  void OnSChangeJewelry(const jewelry::msg::SChangeJewelry& msg);
  void OnSUplevelJewelry(const jewelry::msg::SUpLevelJewelry& msg);
  void OnSUnequipJewelry(const jewelry::msg::SUnequipJewelry& msg);
  void OnSResolveJewelry(const jewelry::msg::SResolveJewelry& msg);
  void onSEnterIntensityJewelry(const jewelry::msg::SEnterIntensityJewelry& msg);
  void onSLeaveIntensityJewelry(const jewelry::msg::SLeaveIntensityJewelry& msg);
  void onSIntensityJewelry(const jewelry::msg::SIntensifyJewelry& msg);

 private:
  JewelryMgr() = default;
  // The worn pieces of a set by their config's type; later duplicates win (logged).
  static std::map<int, jewelry::msg::JewelryInfo> WornByType(
      const std::vector<jewelry::msg::JewelryInfo>& set, const char* where);

  std::map<int, jewelry::msg::JewelryInfo> mDicEquiped2JewelryInfos;
  std::map<int, jewelry::msg::JewelryInfo> mDicAll2JewelryInfos;
  int jewelryForgeInstanceId = 0;
  bool mIsJewelryFinish = false;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace bag
