// mount.msg (module 0x54): the player's mounts and mount equipment, and the feeding-trough game
// between players.
//
// Mounts: the owned mounts on request (SGetMount) and in pushes (SRidingMount, SRefreshMount),
// riding and getting off (CRideOrDown; the reply names the mount acted on and the one ridden
// before, or a record with an empty mounts_seq_id), feeding experience items (CMountUpLevel).
// Equipment: the whole list on request, one piece in each push and reply (level-up, refine
// "XiLian" and keeping the refine, wearing, taking off), the list that remains after a
// decomposition.
// Feeding trough: the corral of troughs, feeding a mount at one, free-loading ("bum") at another
// player's trough, driving away or hitting a free-loader, recalling, the interaction records and
// their rewards, the corral protection.
//
// The replies carry no result: a refused request is answered by a notice error code. A MountInfo
// always carries a whole DineRoleInfo, also for a mount at no trough. The constant classes
// (MountStatus, DineStatus, RecordingType) hold integer constants only and marshal nothing. The
// type ids are the server's: 0x5400000 plus the place in the family.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/ItemInfo.h"
#include "net/Message.h"
#include "net/RoleMsg.h"

namespace Net {
class MessageRegistry;
}

namespace mount::msg {

struct MountStatus {
  static constexpr std::int32_t Riding = 0;
  static constexpr std::int32_t Own = 1;
  static constexpr std::int32_t NotGain = 2;
  static constexpr auto fields = engine::FieldList<>{};
};

struct DineStatus {
  static constexpr std::int32_t NoDine = 0;
  static constexpr std::int32_t Dine = 1;
  static constexpr std::int32_t Bum = 2;
  static constexpr auto fields = engine::FieldList<>{};
};

struct RecordingType {
  static constexpr std::int32_t OthersDineFreeload = 1;
  static constexpr std::int32_t BeingBeaten = 2;
  static constexpr std::int32_t DrivenAway = 3;
  static constexpr std::int32_t Expulsion = 4;
  static constexpr std::int32_t Hit = 5;
  static constexpr std::int32_t Leave = 6;
  static constexpr std::int32_t recall = 7;
  static constexpr std::int32_t produceReward = 8;
  static constexpr auto fields = engine::FieldList<>{};
};

// One property of a piece of equipment (a cfg::PropType code; percent types in ten-thousandths).
struct AttributeInfo {
  std::int32_t type = 0;
  std::int32_t value = 0;
  static constexpr auto fields = engine::FieldList<&AttributeInfo::type, &AttributeInfo::value>{};
};

// A mount of another player at a trough: a free-loader at the player's trough, a trough where
// the player may free-load, or where the player's own mount free-loads.
struct DineRoleInfo {
  role::msg::OtherRoleInfo target_role_info;
  std::int32_t target_mounts_cfg_id = 0;
  std::string target_mounts_seq_id;
  std::int64_t meal_time = 0;  // milliseconds
  std::int32_t location = 0;   // trough position, from 1
  std::string id;
  static constexpr auto fields =
      engine::FieldList<&DineRoleInfo::target_role_info, &DineRoleInfo::target_mounts_cfg_id,
                        &DineRoleInfo::target_mounts_seq_id, &DineRoleInfo::meal_time,
                        &DineRoleInfo::location, &DineRoleInfo::id>{};
};

struct MountInfo {
  std::string mounts_seq_id;
  std::int32_t mount_cfg_id = 0;
  std::int32_t level = 0;
  std::int32_t status = 0;  // MountStatus
  std::int64_t exp = 0;
  std::int32_t produce_progress = 0;
  std::int32_t mood = 0;
  std::int32_t dine_status = 0;  // DineStatus
  DineRoleInfo bum_role;
  std::int64_t by_beaten_time = 0;  // server milliseconds
  static constexpr auto fields =
      engine::FieldList<&MountInfo::mounts_seq_id, &MountInfo::mount_cfg_id, &MountInfo::level,
                        &MountInfo::status, &MountInfo::exp, &MountInfo::produce_progress,
                        &MountInfo::mood, &MountInfo::dine_status, &MountInfo::bum_role,
                        &MountInfo::by_beaten_time>{};
};

// A piece of mount equipment; unworn while mounts_seq_id is empty (location is then unused).
struct MountEquipInfo {
  std::string equip_seq_id;
  std::string mounts_seq_id;
  std::int32_t cfg_id = 0;
  std::int32_t level = 0;
  std::int32_t location = 0;  // slot, from 1
  std::int32_t xi_lian_count = 0;
  std::vector<AttributeInfo> fixed_attribute;
  std::vector<AttributeInfo> random_attribute;
  std::vector<AttributeInfo> new_random_attribute;  // rolled by a refine, not yet kept
  static constexpr auto fields =
      engine::FieldList<&MountEquipInfo::equip_seq_id, &MountEquipInfo::mounts_seq_id,
                        &MountEquipInfo::cfg_id, &MountEquipInfo::level, &MountEquipInfo::location,
                        &MountEquipInfo::xi_lian_count, &MountEquipInfo::fixed_attribute,
                        &MountEquipInfo::random_attribute, &MountEquipInfo::new_random_attribute>{};
};

// A trough of the player's corral with the player's mount dining in it and its free-loaders.
struct MsgFeedingTroughInfo {
  std::string mounts_seq_id;
  std::int32_t mounts_cfg_id = 0;
  std::vector<DineRoleInfo> dine_role_list;
  static constexpr auto fields =
      engine::FieldList<&MsgFeedingTroughInfo::mounts_seq_id, &MsgFeedingTroughInfo::mounts_cfg_id,
                        &MsgFeedingTroughInfo::dine_role_list>{};
};

struct InteractionRecordingInfo {
  std::string recording_seq_id;
  std::int32_t recording_type = 0;  // RecordingType
  role::msg::OtherRoleInfo target_role_info;
  std::int32_t target_mounts_cfg_id = 0;
  std::string target_mounts_seq_id;
  item::msg::MsgItemInfo extra_reward;  // none while item_num is 0
  std::int64_t time = 0;                // Unix milliseconds
  bool receive_reward = false;
  std::int32_t reward_cfg_id = 0;  // cfg::MountProduceRewardCfg, for produceReward
  using R = InteractionRecordingInfo;
  static constexpr auto fields =
      engine::FieldList<&R::recording_seq_id, &R::recording_type, &R::target_role_info,
                        &R::target_mounts_cfg_id, &R::target_mounts_seq_id, &R::extra_reward,
                        &R::time, &R::receive_reward, &R::reward_cfg_id>{};
};

using TroughMap = std::map<std::int32_t, MsgFeedingTroughInfo>;  // trough position -> trough

// Mounts.
struct SRidingMount : Net::MessageOf<SRidingMount, 0x5400000> {
  MountInfo riding_mount;
  static constexpr auto fields = engine::FieldList<&SRidingMount::riding_mount>{};
};
struct CGetMount : Net::MessageOf<CGetMount, 0x5400001> {};
struct SGetMount : Net::MessageOf<SGetMount, 0x5400002> {
  std::vector<MountInfo> mount_list;
  static constexpr auto fields = engine::FieldList<&SGetMount::mount_list>{};
};
struct CRideOrDown : Net::MessageOf<CRideOrDown, 0x5400003> {
  std::string mounts_seq_id;
  static constexpr auto fields = engine::FieldList<&CRideOrDown::mounts_seq_id>{};
};
struct SRideOrDown : Net::MessageOf<SRideOrDown, 0x5400004> {
  MountInfo target_mount_info_1;
  MountInfo mount_info_2;
  static constexpr auto fields =
      engine::FieldList<&SRideOrDown::target_mount_info_1, &SRideOrDown::mount_info_2>{};
};
struct CMountUpLevel : Net::MessageOf<CMountUpLevel, 0x5400005> {
  std::string mounts_seq_id;
  std::int32_t item_id = 0;
  std::int32_t item_num = 0;
  static constexpr auto fields =
      engine::FieldList<&CMountUpLevel::mounts_seq_id, &CMountUpLevel::item_id,
                        &CMountUpLevel::item_num>{};
};
struct SMountUpLevel : Net::MessageOf<SMountUpLevel, 0x5400006> {
  MountInfo mount;
  static constexpr auto fields = engine::FieldList<&SMountUpLevel::mount>{};
};

// Equipment.
struct SMountEquipInfo : Net::MessageOf<SMountEquipInfo, 0x5400007> {
  MountEquipInfo equip_info;
  static constexpr auto fields = engine::FieldList<&SMountEquipInfo::equip_info>{};
};
struct CMountEquipUpLevel : Net::MessageOf<CMountEquipUpLevel, 0x5400008> {
  std::string seq_id;
  static constexpr auto fields = engine::FieldList<&CMountEquipUpLevel::seq_id>{};
};
struct SMountEquipUpLevel : Net::MessageOf<SMountEquipUpLevel, 0x5400009> {
  MountEquipInfo equip_info;
  static constexpr auto fields = engine::FieldList<&SMountEquipUpLevel::equip_info>{};
};
struct CMountEquipXiLian : Net::MessageOf<CMountEquipXiLian, 0x540000a> {
  std::string seq_id;
  static constexpr auto fields = engine::FieldList<&CMountEquipXiLian::seq_id>{};
};
struct SMountEquipXiLian : Net::MessageOf<SMountEquipXiLian, 0x540000b> {
  MountEquipInfo equip_info;
  static constexpr auto fields = engine::FieldList<&SMountEquipXiLian::equip_info>{};
};
struct CMountEquipXiLianConfirm : Net::MessageOf<CMountEquipXiLianConfirm, 0x540000c> {
  std::string seq_id;
  static constexpr auto fields = engine::FieldList<&CMountEquipXiLianConfirm::seq_id>{};
};
struct SMountEquipXiLianConfirm : Net::MessageOf<SMountEquipXiLianConfirm, 0x540000d> {
  MountEquipInfo equip_info;
  static constexpr auto fields = engine::FieldList<&SMountEquipXiLianConfirm::equip_info>{};
};
struct CMountEquipDecompose : Net::MessageOf<CMountEquipDecompose, 0x540000e> {
  std::string seq_id;
  static constexpr auto fields = engine::FieldList<&CMountEquipDecompose::seq_id>{};
};
struct SMountEquipDecompose : Net::MessageOf<SMountEquipDecompose, 0x540000f> {
  drop::msg::TotalDropInfo drop_info;  // not read by the client
  std::vector<MountEquipInfo> equip_list;
  static constexpr auto fields =
      engine::FieldList<&SMountEquipDecompose::drop_info, &SMountEquipDecompose::equip_list>{};
};
struct CMountEquipWears : Net::MessageOf<CMountEquipWears, 0x5400010> {
  std::string equip_seq_id;
  std::string mounts_seq_id;
  std::int32_t location = 0;
  static constexpr auto fields =
      engine::FieldList<&CMountEquipWears::equip_seq_id, &CMountEquipWears::mounts_seq_id,
                        &CMountEquipWears::location>{};
};
struct SMountEquipWears : Net::MessageOf<SMountEquipWears, 0x5400011> {
  MountEquipInfo equip_info;
  static constexpr auto fields = engine::FieldList<&SMountEquipWears::equip_info>{};
};
struct CMountEquipUnload : Net::MessageOf<CMountEquipUnload, 0x5400012> {
  std::string equip_seq_id;
  static constexpr auto fields = engine::FieldList<&CMountEquipUnload::equip_seq_id>{};
};
struct SMountEquipUnload : Net::MessageOf<SMountEquipUnload, 0x5400013> {
  MountEquipInfo equip_info;
  static constexpr auto fields = engine::FieldList<&SMountEquipUnload::equip_info>{};
};
struct CGetMountEquip : Net::MessageOf<CGetMountEquip, 0x5400014> {};
// The field holds equipment despite its name.
struct SGetMountEquip : Net::MessageOf<SGetMountEquip, 0x5400015> {
  std::vector<MountEquipInfo> mount_list;
  static constexpr auto fields = engine::FieldList<&SGetMountEquip::mount_list>{};
};

// Feeding trough.
struct CGetFeedingTroughList : Net::MessageOf<CGetFeedingTroughList, 0x5400016> {};
struct SGetFeedingTroughList : Net::MessageOf<SGetFeedingTroughList, 0x5400017> {
  std::int32_t trough_num = 0;
  TroughMap feeding_trough_list;
  static constexpr auto fields = engine::FieldList<&SGetFeedingTroughList::trough_num,
                                                   &SGetFeedingTroughList::feeding_trough_list>{};
};
struct COpenFeedingTrough : Net::MessageOf<COpenFeedingTrough, 0x5400018> {};
struct SOpenFeedingTrough : Net::MessageOf<SOpenFeedingTrough, 0x5400019> {
  std::int32_t trough_num = 0;
  static constexpr auto fields = engine::FieldList<&SOpenFeedingTrough::trough_num>{};
};
struct CMountFeed : Net::MessageOf<CMountFeed, 0x540001a> {
  std::int32_t location = 0;
  std::string mounts_seq_id;
  std::int32_t feeding_index = 0;
  static constexpr auto fields =
      engine::FieldList<&CMountFeed::location, &CMountFeed::mounts_seq_id,
                        &CMountFeed::feeding_index>{};
};
struct SMountFeed : Net::MessageOf<SMountFeed, 0x540001b> {
  MountInfo mount_info;
  TroughMap feeding_trough_list;
  static constexpr auto fields =
      engine::FieldList<&SMountFeed::mount_info, &SMountFeed::feeding_trough_list>{};
};
struct CMountRecall : Net::MessageOf<CMountRecall, 0x540001c> {
  std::string mounts_seq_id;
  static constexpr auto fields = engine::FieldList<&CMountRecall::mounts_seq_id>{};
};
struct SMountRecall : Net::MessageOf<SMountRecall, 0x540001d> {
  MountInfo mount_info;
  static constexpr auto fields = engine::FieldList<&SMountRecall::mount_info>{};
};
// position before is_hit here, is_hit first in the reply.
struct CMountDrive : Net::MessageOf<CMountDrive, 0x540001e> {
  std::int32_t position = 0;
  bool is_hit = false;
  std::string target_mounts_seq_id;
  std::int64_t target_roleId = 0;
  std::int32_t target_server_id = 0;
  static constexpr auto fields =
      engine::FieldList<&CMountDrive::position, &CMountDrive::is_hit,
                        &CMountDrive::target_mounts_seq_id, &CMountDrive::target_roleId,
                        &CMountDrive::target_server_id>{};
};
struct SMountDrive : Net::MessageOf<SMountDrive, 0x540001f> {
  bool is_hit = false;
  std::int32_t position = 0;
  MsgFeedingTroughInfo feeding_trough;
  static constexpr auto fields = engine::FieldList<&SMountDrive::is_hit, &SMountDrive::position,
                                                   &SMountDrive::feeding_trough>{};
};
struct CGetDineFreeloadList : Net::MessageOf<CGetDineFreeloadList, 0x5400020> {
  std::int32_t page = 0;  // from 1
  static constexpr auto fields = engine::FieldList<&CGetDineFreeloadList::page>{};
};
struct SGetDineFreeloadList : Net::MessageOf<SGetDineFreeloadList, 0x5400021> {
  std::int32_t page = 0;
  std::int32_t total_page = 0;
  std::vector<DineRoleInfo> dine_freeload_list;
  static constexpr auto fields =
      engine::FieldList<&SGetDineFreeloadList::page, &SGetDineFreeloadList::total_page,
                        &SGetDineFreeloadList::dine_freeload_list>{};
};
struct CDineFreeload : Net::MessageOf<CDineFreeload, 0x5400022> {
  std::int64_t target_role_id = 0;
  std::int32_t target_server_id = 0;
  std::int32_t location = 0;
  std::string mounts_seq_id;
  std::string id;
  static constexpr auto fields =
      engine::FieldList<&CDineFreeload::target_role_id, &CDineFreeload::target_server_id,
                        &CDineFreeload::location, &CDineFreeload::mounts_seq_id,
                        &CDineFreeload::id>{};
};
struct SDineFreeload : Net::MessageOf<SDineFreeload, 0x5400023> {
  MountInfo mount_info;
  static constexpr auto fields = engine::FieldList<&SDineFreeload::mount_info>{};
};
struct CInteractionRecording : Net::MessageOf<CInteractionRecording, 0x5400024> {
  std::int32_t page = 0;  // from 1
  static constexpr auto fields = engine::FieldList<&CInteractionRecording::page>{};
};
struct SInteractionRecording : Net::MessageOf<SInteractionRecording, 0x5400025> {
  std::int32_t page = 0;
  std::int32_t total_page = 0;
  std::vector<InteractionRecordingInfo> recording_list;
  static constexpr auto fields =
      engine::FieldList<&SInteractionRecording::page, &SInteractionRecording::total_page,
                        &SInteractionRecording::recording_list>{};
};
// A record's id, or "all" for every pending reward.
struct CMountInteractionReceiveReward : Net::MessageOf<CMountInteractionReceiveReward, 0x5400026> {
  std::string recording_seq_id;
  static constexpr auto fields =
      engine::FieldList<&CMountInteractionReceiveReward::recording_seq_id>{};
};
struct SMountInteractionReceiveReward : Net::MessageOf<SMountInteractionReceiveReward, 0x5400027> {
  std::vector<item::msg::MsgItemInfo> reward;
  std::vector<drop::msg::TotalDropInfo> drop_list;
  static constexpr auto fields = engine::FieldList<&SMountInteractionReceiveReward::reward,
                                                   &SMountInteractionReceiveReward::drop_list>{};
};
// A push of the owned mounts that changed.
struct SRefreshMount : Net::MessageOf<SRefreshMount, 0x5400028> {
  std::vector<MountInfo> mount_list;
  static constexpr auto fields = engine::FieldList<&SRefreshMount::mount_list>{};
};
struct CMountCorralProtection : Net::MessageOf<CMountCorralProtection, 0x5400029> {};
struct SMountCorralProtection : Net::MessageOf<SMountCorralProtection, 0x540002a> {
  std::int64_t protection_end_time = 0;  // Unix milliseconds
  static constexpr auto fields = engine::FieldList<&SMountCorralProtection::protection_end_time>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace mount::msg
