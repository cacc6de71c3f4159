#pragma once
// MountMgr: the player's mounts. It mirrors the owned mounts (at most one per mount kind, in
// the order they were first put in), the ridden mount with its level row and table row, the
// mount equipment and the feeding-trough state the server reports; it sends the requests
// (fetch, ride or get off, feed experience items, the equipment operations, the trough
// requests), answers the world's questions (walking speed, footsteps, waiting sound) and the
// role's (property sums of the ridden mount's level and of the equipment it wears), builds the
// quality, property and cost texts, and tells the panels through MountEvent.
//
// Full lists (the owned mounts, the equipment, the equipment left after a decomposition) are
// built aside and swapped in: a repeated id is logged and the later record kept. A reply that
// names a mount the player does not own is logged and skipped. A level-up or refresh of the
// ridden mount (the same mounts_seq_id) refreshes the ridden record and its level row. Every
// sum is computed when asked. Logout and a change of role forget everything.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/MountTables.h"
#include "config/Records.h"
#include "engine/Event.h"
#include "features/mounts/MountMsg.h"
#include "hub/MountEvent.h"

namespace mounts {

// Every event of the mounts: the hub's (the notices' three, the role panel's opening) and the
// mount panel's and the feeding trough's. Listeners join while they show.
class MountEvent : public ::MountEvent {
 public:
  // (new status of the mount acted on, its mount_cfg_id)
  static engine::Event<int, int> OnSRideOrDown;
  static engine::Event<> OnSGetMount;
  // (experience gained, the new level or 0 when the level did not rise)
  static engine::Event<std::int64_t, int> OnMountUpLevel;
  static engine::Event<const mount::msg::MountEquipInfo&> OnMountEquipUpLevel;
  static engine::Event<const mount::msg::MountEquipInfo&> OnMountEquipXiLian;
  static engine::Event<const mount::msg::MountEquipInfo&> OnMountEquipXiLianConfirm;
  static engine::Event<> OnMountEquipDecompose;
  static engine::Event<> OnMountEquipWears;
  static engine::Event<> OnMountEquipUnload;
  static engine::Event<> OnGetFeedingTroughList;
  static engine::Event<> OnOpenFeedingTrough;
  static engine::Event<> OnMountFeed;
  static engine::Event<> OnMountRecall;
  static engine::Event<bool> OnMountDrive;
  static engine::Event<> OnGetDineFreeloadList;
  static engine::Event<> OnSDineFreeload;
  static engine::Event<int> OnSInteractionRecording;
  static engine::Event<const mount::msg::SMountInteractionReceiveReward&>
      OnSMountInteractionReceiveReward;
  static engine::Event<> OnSMountCorralProtection;
  static void Reset();
};

class MountMgr {
 public:
  using MountInfo = mount::msg::MountInfo;
  using MountEquipInfo = mount::msg::MountEquipInfo;
  using AttributeInfo = mount::msg::AttributeInfo;
  using PropMap = std::map<int, int>;

  static constexpr int TTS_MOUNT_ADDSPEED = 10719;
  static constexpr int TTS_JIA = 10737;
  static constexpr int TTS_YI = 10738;
  static constexpr int TTS_BING = 10739;
  static constexpr int TTS_DING = 10740;
  static constexpr int TTS_WU = 10741;
  static constexpr int TTS_COST_ITEM = 10746;
  // The panels that a mount list reaches by event rather than by opening the mount panel.
  static constexpr const char* kMountPanel = "MountPanel";
  static constexpr const char* kTroughPanel = "MountTroughPanel";

  static MountMgr& Instance();
  // Adds the manager's handler to each of its 23 server messages (the handlers added before
  // are left first).
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets the ridden and owned mounts, the equipment and the trough state.
  void ClearRoleState();
  // Forgets the ridden mount only.
  void ClearMountInfo();

  // Owned and ridden mounts.
  const MountInfo* CurMountInfo() const { return mCurMountInfo ? &*mCurMountInfo : nullptr; }
  const std::vector<MountInfo>& OwnMounts() const { return mDicOwnMounts; }
  void GetMount();
  int GetMountStatus(int mountCfgId) const;
  const MountInfo* GetMountInfo(int mountCfgId) const;
  // Sends the request for an owned mount; false (logged) for a mount the player does not own.
  bool RideOrDown(int mountCfgId);
  bool MountUpLevel(int mountCfgId, int itemId, int itemNum);
  float MountAddSpeed() const;
  int GetAudioPlayListId() const;
  int GetAwaitAudioId() const;
  int GetMountUpLevelNeedExp(int mountCfgId, int level, int curExp) const;
  std::string GetMountAdditionTxt(int mountCfgId) const;
  int getMountAdditionCfgId(int mountCfgId, int level) const;

  // Equipment.
  const std::vector<MountEquipInfo>& Equipment() const { return mDicEquipSeqId2MountEquipInfo; }
  void GetMountEquip();
  void MountEquipUpLevel(const std::string& seq_id);
  void MountEquipXiLian(const std::string& seq_id);
  void MountEquipXiLianConfirm(const std::string& seq_id);
  void MountEquipDecompose(const std::string& seq_id);
  // False (logged) when the player does not own the mount.
  bool MountEquipWears(const std::string& equip_seq_id, int mMountCfgId, int position);
  void MountEquipUnload(const std::string& equip_seq_id);
  int GetMountMaxEquipCount(int mountCfgId) const;
  int GetMountOpenEquipCount(int mountCfgId, int level) const;
  // The level at which slot `count` opens (0 when no level opens it).
  int GetMountOpenEquipCountLevel(int mountCfgId, int count) const;
  const MountEquipInfo* GetMountEquipInfo(int mountCfgId, int position) const;
  std::vector<MountEquipInfo> GetNoMountEquipInfo() const;
  const MountEquipInfo* FindEquip(const std::string& equip_seq_id) const;
  int GetMountEquipLevelId(int mountEquipCfgId, int level) const;

  // Property sums of the ridden mount.
  int GetMountProp(int propType) const;
  std::optional<PropMap> getMountEquipProp() const;
  int GetMountEquipPropBase(int propType) const;
  std::optional<PropMap> GetMountEquipPropSpecial() const;
  std::optional<PropMap> GetMountDetailProperty() const;

  // Texts.
  static std::string GetMountEquipQualityTxt(int quality, bool tts);
  static std::string GetMountEquipProptypeTxt(const std::vector<AttributeInfo>& list, bool isTts);
  static std::string GetCostItemTxt(const std::vector<cfg::ItemCfgIdNum>& list, bool isTts);
  static std::string GetCostCurrencyTxt(const std::vector<cfg::MoneyBean>& list, bool isTts);

  // Feeding-trough state, as the server last reported it.
  int TroughNum() const { return mTroughNum; }
  const mount::msg::TroughMap& FeedingTroughs() const { return mDicTroughId2FeedingTroughInfos; }
  const std::vector<mount::msg::DineRoleInfo>& DineRoleInfoList() const {
    return mDineRoleInfoList;
  }
  const std::vector<mount::msg::InteractionRecordingInfo>& InteractionRecordingInfos() const {
    return mInteractionRecordingInfos;
  }
  int BumPage() const { return mBumPage; }
  int BumTotalPage() const { return mBumTotalPage; }
  int InteractionTotalPage() const { return mInteractionTotalPage; }
  std::int64_t protection_end_time() const { return mProtectionEndTime; }

  // Feeding-trough requests. Nothing is checked here: the server refuses with an error notice.
  // Only the trough list waits for its reply.
  void GetFeedingTroughList();
  void OpenFeedingTrough();
  void MountCorralProtection();
  void FeedMount(int position, const std::string& mountsSeqId, int feedingIndex);
  void FeedMountRange(int feedingIndex);
  void MountRecall(const std::string& mountsSeqId);
  void MountDrive(int position, bool isHit, const std::string& mountsSeqId, std::int64_t roleId,
                  int serverId);
  // The free-load page after the last received, back to page 1 past the last page.
  void GetDineFreeloadList();
  void DineFreeload(std::int64_t roleId, int serverId, int position,
                    const std::string& mountsSeqId, const std::string& id);
  // page counts from 0; the request carries page + 1.
  void InteractionRecording(int page);
  // A record's id, or "all".
  void MountInteractionReceiveReward(const std::string& recordingSeqId);

  // The trough at a position (null: empty or not open); the trough settings (the table's first
  // row; null without one); the owned mounts at no trough and those free-loading, in the owned
  // order.
  const mount::msg::MsgFeedingTroughInfo* GetFeedingTroughInfo(int position) const;
  static const cfg::FeedingTroughCfg* GetFeedingTroughCfg();
  std::vector<MountInfo> GetNoDineMountList() const;
  std::vector<MountInfo> GetBumMountList() const;

  // Handlers.
  void OnRidingMount(const mount::msg::SRidingMount& msg);
  void OnGetMount(const mount::msg::SGetMount& msg);
  void OnRideOrDown(const mount::msg::SRideOrDown& msg);
  void OnSRefreshMount(const mount::msg::SRefreshMount& msg);
  void OnSMountUpLevel(const mount::msg::SMountUpLevel& msg);
  void OnSGetMountEquip(const mount::msg::SGetMountEquip& msg);
  void OnSMountEquipInfo(const mount::msg::SMountEquipInfo& msg);
  void OnMountEquipUpLevel(const mount::msg::SMountEquipUpLevel& msg);
  void OnSMountEquipXiLian(const mount::msg::SMountEquipXiLian& msg);
  void OnSMountEquipXiLianConfirm(const mount::msg::SMountEquipXiLianConfirm& msg);
  void OnSMountEquipDecompose(const mount::msg::SMountEquipDecompose& msg);
  void OnSMountEquipWears(const mount::msg::SMountEquipWears& msg);
  void OnSMountEquipUnload(const mount::msg::SMountEquipUnload& msg);
  void OnSGetFeedingTroughList(const mount::msg::SGetFeedingTroughList& msg);
  void OnSOpenFeedingTrough(const mount::msg::SOpenFeedingTrough& msg);
  void OnSMountFeed(const mount::msg::SMountFeed& msg);
  void OnSMountRecall(const mount::msg::SMountRecall& msg);
  void OnSMountDrive(const mount::msg::SMountDrive& msg);
  void OnSGetDineFreeloadList(const mount::msg::SGetDineFreeloadList& msg);
  void OnSDineFreeload(const mount::msg::SDineFreeload& msg);
  void OnSInteractionRecording(const mount::msg::SInteractionRecording& msg);
  void OnSMountInteractionReceiveReward(const mount::msg::SMountInteractionReceiveReward& msg);
  void OnSMountCorralProtection(const mount::msg::SMountCorralProtection& msg);

 private:
  void removeHandlers();
  MountInfo* Owned(int mountCfgId);
  // Puts a mount into the owned map, replacing one of its kind in its place.
  void PutOwned(const MountInfo& info);
  // The ridden mount and its two rows from a record (none: nothing ridden).
  void SetRidden(const MountInfo* info);
  // A reply or push about one owned mount: stored, and the ridden record refreshed when it is
  // the ridden mount.
  void UpdateOwned(const MountInfo& info);
  void PutEquip(const MountEquipInfo& info);
  void SwapEquipment(const std::vector<MountEquipInfo>& list, const char* method);

  std::optional<MountInfo> mCurMountInfo;
  std::vector<MountInfo> mDicOwnMounts;
  // The ridden mount's rows, kept by id and looked up when asked (a table reload never leaves
  // a stale row behind).
  int mMountAdditionCfgId = -1;
  int mMountCfgId = 0;
  const cfg::MountAdditionCfg* AdditionRow() const;
  const cfg::MountCfg* RiddenRow() const;
  std::vector<MountEquipInfo> mDicEquipSeqId2MountEquipInfo;
  int mTroughNum = 0;
  mount::msg::TroughMap mDicTroughId2FeedingTroughInfos;
  std::vector<mount::msg::DineRoleInfo> mDineRoleInfoList;
  std::vector<mount::msg::InteractionRecordingInfo> mInteractionRecordingInfos;
  int mBumPage = 0;
  int mBumTotalPage = 0;
  int mInteractionTotalPage = 0;
  std::int64_t mProtectionEndTime = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace mounts
