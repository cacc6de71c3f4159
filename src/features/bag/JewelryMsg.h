// jewelry.msg (module 0x4b): the role's jewelry, a second set of worn gear with one slot per
// jewelry type (7 to 12). Every piece is an instance with its own quality, intensify star and
// trade history. The server sends every owned and worn piece (SJewelrys), then single changes;
// the client asks to wear the best, change, take off, level up, resolve, forge, enter and leave
// the forge and the intensify place, and intensify, and the server answers each.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x4b00000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/JewelryInfo.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace jewelry::msg {

// Every owned piece (worn ones included) and the worn ones; sets on the wire.
struct SJewelrys : Net::MessageOf<SJewelrys, 0x4b00000> {
  std::vector<JewelryInfo> setJewelryInfos;
  std::vector<JewelryInfo> setEquipedJewelryInfos;
  static constexpr auto fields =
      engine::FieldList<&SJewelrys::setJewelryInfos, &SJewelrys::setEquipedJewelryInfos>{};
};

struct SAddJewelry : Net::MessageOf<SAddJewelry, 0x4b00001> {
  JewelryInfo jewelryInfo;
  static constexpr auto fields = engine::FieldList<&SAddJewelry::jewelryInfo>{};
};

struct SReduceJewelry : Net::MessageOf<SReduceJewelry, 0x4b00002> {
  std::int32_t instanceId = 0;
  static constexpr auto fields = engine::FieldList<&SReduceJewelry::instanceId>{};
};

// Wear the best owned piece of one type.
struct COneWear : Net::MessageOf<COneWear, 0x4b00003> {
  std::int32_t jewelryType = 0;
  static constexpr auto fields = engine::FieldList<&COneWear::jewelryType>{};
};

// diffcombat: the change of combat power.
struct SOneWear : Net::MessageOf<SOneWear, 0x4b00004> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Defeat = 1;
  std::int32_t result = 0;
  std::int32_t diffcombat = 0;
  static constexpr auto fields = engine::FieldList<&SOneWear::result, &SOneWear::diffcombat>{};
};

// instanceId: the piece to wear in the type's slot.
struct CChangeJewelry : Net::MessageOf<CChangeJewelry, 0x4b00005> {
  std::int32_t jewelryType = 0;
  std::int32_t instanceId = 0;
  static constexpr auto fields =
      engine::FieldList<&CChangeJewelry::jewelryType, &CChangeJewelry::instanceId>{};
};

struct SChangeJewelry : Net::MessageOf<SChangeJewelry, 0x4b00006> {
  std::int32_t diffcombat = 0;
  static constexpr auto fields = engine::FieldList<&SChangeJewelry::diffcombat>{};
};

struct CUnequipJewelry : Net::MessageOf<CUnequipJewelry, 0x4b00007> {
  std::int32_t jewelryType = 0;
  static constexpr auto fields = engine::FieldList<&CUnequipJewelry::jewelryType>{};
};

struct SUnequipJewelry : Net::MessageOf<SUnequipJewelry, 0x4b00008> {
  std::int32_t diffcombat = 0;
  static constexpr auto fields = engine::FieldList<&SUnequipJewelry::diffcombat>{};
};

// The worn pieces after a change (a set).
struct SChangeEquipedJewelry : Net::MessageOf<SChangeEquipedJewelry, 0x4b00009> {
  std::vector<JewelryInfo> setEquipedJewelryInfos;
  static constexpr auto fields =
      engine::FieldList<&SChangeEquipedJewelry::setEquipedJewelryInfos>{};
};

struct CUpLevelJewelry : Net::MessageOf<CUpLevelJewelry, 0x4b0000a> {
  std::int32_t instanceId = 0;
  static constexpr auto fields = engine::FieldList<&CUpLevelJewelry::instanceId>{};
};

// isEquiped: the piece was worn; jewelryCfgId: the config it became.
struct SUpLevelJewelry : Net::MessageOf<SUpLevelJewelry, 0x4b0000b> {
  bool isEquiped = false;
  std::int32_t jewelryCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&SUpLevelJewelry::isEquiped, &SUpLevelJewelry::jewelryCfgId>{};
};

// resolveType: the jewelry panel sends 0.
struct CResolveJewelry : Net::MessageOf<CResolveJewelry, 0x4b0000c> {
  std::int32_t resolveType = 0;
  std::int32_t instanceId = 0;
  std::int32_t jewelryType = 0;
  static constexpr auto fields =
      engine::FieldList<&CResolveJewelry::resolveType, &CResolveJewelry::instanceId,
                        &CResolveJewelry::jewelryType>{};
};

// What resolving gave.
struct SResolveJewelry : Net::MessageOf<SResolveJewelry, 0x4b0000d> {
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SResolveJewelry::dropInfo>{};
};

// forgeId: key of cfg::JewelryForgeCfg.
struct CJewelryForge : Net::MessageOf<CJewelryForge, 0x4b0000e> {
  std::int32_t forgeId = 0;
  static constexpr auto fields = engine::FieldList<&CJewelryForge::forgeId>{};
};

// What forging gave.
struct SJewelryForge : Net::MessageOf<SJewelryForge, 0x4b0000f> {
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SJewelryForge::dropInfo>{};
};

struct CEnterJewelryForge : Net::MessageOf<CEnterJewelryForge, 0x4b00010> {};

struct SEnterJewelryForge : Net::MessageOf<SEnterJewelryForge, 0x4b00011> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEnterJewelryForge::result>{};
};

struct CLeaveJewelryForge : Net::MessageOf<CLeaveJewelryForge, 0x4b00012> {};

struct SLeaveJewelryForge : Net::MessageOf<SLeaveJewelryForge, 0x4b00013> {};

struct CEnterIntensityJewelry : Net::MessageOf<CEnterIntensityJewelry, 0x4b00014> {};

struct SEnterIntensityJewelry : Net::MessageOf<SEnterIntensityJewelry, 0x4b00015> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEnterIntensityJewelry::result>{};
};

struct CLeaveIntensityJewelry : Net::MessageOf<CLeaveIntensityJewelry, 0x4b00016> {};

struct SLeaveIntensityJewelry : Net::MessageOf<SLeaveIntensityJewelry, 0x4b00017> {};

// itemCfgId: the stone used.
struct CIntensifyJewelry : Net::MessageOf<CIntensifyJewelry, 0x4b00018> {
  std::int32_t jewelryType = 0;
  std::int32_t instanceId = 0;
  std::int32_t itemCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CIntensifyJewelry::jewelryType, &CIntensifyJewelry::instanceId,
                        &CIntensifyJewelry::itemCfgId>{};
};

// star: the piece's new star (it may be lower than before).
struct SIntensifyJewelry : Net::MessageOf<SIntensifyJewelry, 0x4b00019> {
  std::int32_t star = 0;
  std::int32_t jewelryType = 0;
  std::int32_t instanceId = 0;
  static constexpr auto fields =
      engine::FieldList<&SIntensifyJewelry::star, &SIntensifyJewelry::jewelryType,
                        &SIntensifyJewelry::instanceId>{};
};

// The jewelry task flag: types 11 and 12 are offered only once it is true.
struct SJewelryTaskFinish : Net::MessageOf<SJewelryTaskFinish, 0x4b0001a> {
  bool isFinish = false;
  static constexpr auto fields = engine::FieldList<&SJewelryTaskFinish::isFinish>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace jewelry::msg
