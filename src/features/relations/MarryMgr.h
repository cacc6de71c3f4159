#pragma once
// MarryMgr: the wedding the role attends and the role's own marriage, as marry.msg reports them:
// who the couple is, the wedding clock, the candy and cash gifts given so far, whether the
// ceremony's silent phase runs, the spoken marriage summary and the spouse's role id. Every
// reply's result goes to the panels through MarryEvents.
//
// MarriageMgr: the married flag, the spouse's record and the spouse's buddies (merriage.msg).
//
// The role counts as one of the couple only after its own application succeeded; a failed entry
// to a wedding changes nothing; a logout or a role change forgets the wedding and the marriage.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "features/relations/MarryMsg.h"

namespace relations {

class MarryEvents {
 public:
  static engine::Event<int> OnApply;       // SApplyMarriage.result
  static engine::Event<int> JoinWedding;   // SEnterWedding.result
  static engine::Event<int> LeaveWedding;  // SLeaveWedding.result
  static engine::Event<int> SilverAmount;  // silver received in cash gifts
  static engine::Event<int> GiveCandy;     // the couple's candy hand-outs so far
  static engine::Event<int> SendGift;      // this role's cash gifts so far
  static engine::Event<int> Divorce;       // SDivorce.result
  static void Reset();
};

class MarryMgr {
 public:
  static constexpr int TTS_FUJUN = 6723;
  static constexpr int TTS_WIFE = 6724;
  static constexpr int TTS_JI = 6725;
  static constexpr int TTS_MARRY_TIME = 6726;
  static constexpr int TTS_MARRYED = 6727;
  static constexpr int TTS_TIAN = 6728;
  static constexpr int TTS_HUN_LING = 6729;
  static constexpr int TTS_NO_MARRY = 6730;
  static constexpr int kSecondsPerDay = 86400;

  static MarryMgr& Instance();
  static void Reset();

  void Init();
  void ClearRoleState();

  // The name of a marriage of that many days (cfg::MarryAgeCfg; a row's days is the exclusive
  // upper bound of its band); empty without rows.
  static std::string GetMarryAgePinYin(int days);
  std::int64_t GetSpouseId() const { return spouseId; }

  bool isSelf = false;
  std::int32_t currTime = 0;
  std::int32_t marryTime = 0;  // 0: no wedding known, its clock stands still
  std::int32_t weddingTime = 0;
  std::int32_t giveCandyTimes = 0;
  std::int32_t sendCashGiftTimes = 0;
  bool marryEventsOver = false;
  bool silentTime = false;
  std::string marryInfoStr;
  std::string divorceCDName;
  std::int64_t husbandID = 0;
  std::int64_t wifeID = 0;
  std::int64_t spouseId = 0;

  void ApplyHandler(const marry::msg::SApplyMarriage& msg);
  void JoinWeddingHandler(const marry::msg::SEnterWedding& msg);
  void LeaveWeddingHandler(const marry::msg::SLeaveWedding& msg);
  void SilverHandler(const marry::msg::SSilverAmout& msg);
  void GiveCandyHandler(const marry::msg::SProvideCandy& msg);
  void SendGiftHandler(const marry::msg::SProvideGift& msg);
  void GetSeverTime(const marry::msg::STime& msg);
  void ReceiveMarryInfo(const marry::msg::SMarryInfo& msg);
  void DivorceResponse(const marry::msg::SDivorce& msg);

 private:
  void removeHandlers();
  std::vector<std::function<void()>> leaveHandlers_;
};

class MarriageMgr {
 public:
  static MarriageMgr& Instance();
  static void Reset();

  void Init();
  void ClearRoleState();

  // The spouse's buddy of that config id, or none.
  std::optional<buddy::msg::BuddyInfo> GetSpouseBuddyInfo(int buddyCfgId) const;
  std::set<std::int64_t> GetSpouseBuddyCfgIdSet() const;

  bool IsMarried = false;
  // None until the first marriage state arrives.
  std::optional<role::msg::OtherRoleInfo> SpouseRoleInfo;

  void OnSMarriage(const merriage::msg::SMarriage& msg);

 private:
  void removeHandlers();
  std::map<std::int64_t, buddy::msg::BuddyInfo> mDicSpouseBuddies;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace relations
