// equipment.msg (module 0x08): equipment instances, the six worn slots and the gem stock. The
// server sends every instance and slot (SEquipments) and every gem count (SGems), then single
// changes; the client asks to wear, sell, sell all, change to better equipment, enter and leave
// the upgrade state, upgrade a slot's star and embed a gem, and the server answers each.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x800000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace equipment::msg {

// One piece: its cfg::EquipmentCfg id and the quality the server rolled (higher is better).
struct EquipmentInfo {
  std::int32_t instanceId = 0;
  std::int32_t equipmentCfgId = 0;
  std::int32_t quality = 0;
  static constexpr auto fields =
      engine::FieldList<&EquipmentInfo::instanceId, &EquipmentInfo::equipmentCfgId,
                        &EquipmentInfo::quality>{};
};

// One worn slot: the piece worn, the slot's star and its embedded gems (cfg::GemCfg ids). The
// star and the gems belong to the slot and stay when another piece is worn.
struct EquipedEquipmentInfo {
  std::int32_t instanceId = 0;
  std::int32_t star = 0;
  std::vector<std::int32_t> listNormalGemCfgId;
  std::vector<std::int32_t> listAdvancedGemCfgId;
  static constexpr auto fields =
      engine::FieldList<&EquipedEquipmentInfo::instanceId, &EquipedEquipmentInfo::star,
                        &EquipedEquipmentInfo::listNormalGemCfgId,
                        &EquipedEquipmentInfo::listAdvancedGemCfgId>{};
};

// Every instance (worn ones included) and every slot; sets on the wire.
struct SEquipments : Net::MessageOf<SEquipments, 0x800000> {
  std::vector<EquipmentInfo> setEquipmentInfos;
  std::vector<EquipedEquipmentInfo> setEquipedEquipmentInfos;
  static constexpr auto fields =
      engine::FieldList<&SEquipments::setEquipmentInfos, &SEquipments::setEquipedEquipmentInfos>{};
};

// Gem config id -> count.
struct SGems : Net::MessageOf<SGems, 0x800001> {
  std::map<std::int32_t, std::int32_t> gems;
  static constexpr auto fields = engine::FieldList<&SGems::gems>{};
};

// One gem's new count (absolute).
struct SGemChanged : Net::MessageOf<SGemChanged, 0x800002> {
  std::int32_t gemId = 0;
  std::int32_t num = 0;
  static constexpr auto fields = engine::FieldList<&SGemChanged::gemId, &SGemChanged::num>{};
};

struct SAddEquipment : Net::MessageOf<SAddEquipment, 0x800003> {
  EquipmentInfo equipmentInfo;
  static constexpr auto fields = engine::FieldList<&SAddEquipment::equipmentInfo>{};
};

struct CWearEquipment : Net::MessageOf<CWearEquipment, 0x800004> {
  std::int32_t instanceId = 0;
  static constexpr auto fields = engine::FieldList<&CWearEquipment::instanceId>{};
};

struct SWearEquipment : Net::MessageOf<SWearEquipment, 0x800005> {
  std::int32_t instanceId = 0;
  static constexpr auto fields = engine::FieldList<&SWearEquipment::instanceId>{};
};

struct CSellEquipment : Net::MessageOf<CSellEquipment, 0x800006> {
  std::int32_t instanceId = 0;
  static constexpr auto fields = engine::FieldList<&CSellEquipment::instanceId>{};
};

// What the sale gave.
struct SSellEquipment : Net::MessageOf<SSellEquipment, 0x800007> {
  std::int32_t instanceId = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SSellEquipment::instanceId, &SSellEquipment::dropInfo>{};
};

struct CSellAllEquipmentInBag : Net::MessageOf<CSellAllEquipmentInBag, 0x800008> {};

// The pieces the server chose to sell (a set of instance ids) and what each sale gave.
struct SSellAllEquipmentInBag : Net::MessageOf<SSellAllEquipmentInBag, 0x800009> {
  std::vector<std::int32_t> soldIds;
  std::vector<drop::msg::DropInfo> dropInfoList;
  static constexpr auto fields =
      engine::FieldList<&SSellAllEquipmentInBag::soldIds, &SSellAllEquipmentInBag::dropInfoList>{};
};

// itemCfgId: the upgrade stone.
struct CUpgradeEquipment : Net::MessageOf<CUpgradeEquipment, 0x80000a> {
  std::int32_t equipmentType = 0;
  std::int32_t itemCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CUpgradeEquipment::equipmentType, &CUpgradeEquipment::itemCfgId>{};
};

// The slot's new star (it may be lower than before).
struct SUpgradeEquipment : Net::MessageOf<SUpgradeEquipment, 0x80000b> {
  std::int32_t equipmentType = 0;
  std::int32_t star = 0;
  static constexpr auto fields =
      engine::FieldList<&SUpgradeEquipment::equipmentType, &SUpgradeEquipment::star>{};
};

struct CEmbedGem : Net::MessageOf<CEmbedGem, 0x80000c> {
  std::int32_t gemCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CEmbedGem::gemCfgId>{};
};

// isEmbededInEmptySlot: the gem went into a free slot (else an embedded gem rose a level);
// listGemCfgId: the slot's new list of that gem's kind.
struct SEmbedGem : Net::MessageOf<SEmbedGem, 0x80000d> {
  std::int32_t gemCfgId = 0;
  bool isEmbededInEmptySlot = false;
  std::vector<std::int32_t> listGemCfgId;
  static constexpr auto fields =
      engine::FieldList<&SEmbedGem::gemCfgId, &SEmbedGem::isEmbededInEmptySlot,
                        &SEmbedGem::listGemCfgId>{};
};

struct CEnterUpgradeEquipment : Net::MessageOf<CEnterUpgradeEquipment, 0x80000e> {};

struct SEnterUpgradeEquipment : Net::MessageOf<SEnterUpgradeEquipment, 0x80000f> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEnterUpgradeEquipment::result>{};
};

struct CLeaveUpgradeEquipment : Net::MessageOf<CLeaveUpgradeEquipment, 0x800010> {};

struct SLeaveUpgradeEquipment : Net::MessageOf<SLeaveUpgradeEquipment, 0x800011> {};

struct CAutoChangeEquipment : Net::MessageOf<CAutoChangeEquipment, 0x800012> {};

// The instances the server has just put on (a set).
struct SAutoChangeEquipment : Net::MessageOf<SAutoChangeEquipment, 0x800013> {
  std::vector<std::int32_t> setInstanceId;
  static constexpr auto fields = engine::FieldList<&SAutoChangeEquipment::setInstanceId>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace equipment::msg
