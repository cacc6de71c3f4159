// mask.msg (module 0x4d): the role's masks. The server pushes every mask with its state
// (SMaskInfos) and one mask's new state (SMaskInfo); the client asks to activate a mask or add
// time to it with a mask item, to wear it (or wear it in place of the worn one), to take it off
// and for its remaining time, and the server answers each with its outcome.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x4d00000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace mask::msg {

// The state values of a mask; the record itself carries nothing on the wire.
struct MaskState {
  static constexpr std::int32_t NoActivate = 0;
  static constexpr std::int32_t Activate = 1;
  static constexpr std::int32_t Equiped = 2;  // worn
  static constexpr engine::FieldList<> fields{};
};

// One mask (a cfg::MaskTypeCfg id) with its MaskState value.
struct MaskInfo {
  std::int32_t maskId = 0;
  std::int32_t state = 0;
  static constexpr auto fields = engine::FieldList<&MaskInfo::maskId, &MaskInfo::state>{};
};

// Every mask of the role. The wire form is a set: a count, then the records; the receiver
// keeps the later of two records of one mask.
struct SMaskInfos : Net::MessageOf<SMaskInfos, 0x4d00000> {
  std::vector<MaskInfo> setmaskinfos;
  static constexpr auto fields = engine::FieldList<&SMaskInfos::setmaskinfos>{};
};

struct SMaskInfo : Net::MessageOf<SMaskInfo, 0x4d00001> {
  std::int32_t maskId = 0;
  std::int32_t state = 0;
  static constexpr auto fields = engine::FieldList<&SMaskInfo::maskId, &SMaskInfo::state>{};
};

// Uses the mask item maskitemid to activate mask maskid or to add time to it.
struct CActivateOrAdd : Net::MessageOf<CActivateOrAdd, 0x4d00002> {
  std::int32_t maskid = 0;
  std::int32_t maskitemid = 0;
  static constexpr auto fields =
      engine::FieldList<&CActivateOrAdd::maskid, &CActivateOrAdd::maskitemid>{};
};

// Read in this order: isexceedSixty (the item's time would pass the mask's limit), else
// isactivate (the mask was activated), else addtime seconds were added.
struct SActivateOrAdd : Net::MessageOf<SActivateOrAdd, 0x4d00003> {
  bool isactivate = false;
  bool isexceedSixty = false;
  std::int32_t addtime = 0;
  static constexpr auto fields =
      engine::FieldList<&SActivateOrAdd::isactivate, &SActivateOrAdd::isexceedSixty,
                        &SActivateOrAdd::addtime>{};
};

struct CEquipMask : Net::MessageOf<CEquipMask, 0x4d00004> {
  std::int32_t maskid = 0;
  static constexpr auto fields = engine::FieldList<&CEquipMask::maskid>{};
};

// OtherEquiped: another mask is worn; the client may then ask CRealquipMask.
struct SEquipMask : Net::MessageOf<SEquipMask, 0x4d00005> {
  static constexpr std::int32_t NoActivate = 0;
  static constexpr std::int32_t HasEquiped = 1;
  static constexpr std::int32_t OtherEquiped = 2;
  static constexpr std::int32_t Success = 3;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEquipMask::result>{};
};

// Wear this mask in place of the one worn.
struct CRealquipMask : Net::MessageOf<CRealquipMask, 0x4d00006> {
  std::int32_t maskid = 0;
  static constexpr auto fields = engine::FieldList<&CRealquipMask::maskid>{};
};

// The replacement was made (an empty body).
struct SRealquipMask : Net::MessageOf<SRealquipMask, 0x4d00007> {};

struct CUnEquipMask : Net::MessageOf<CUnEquipMask, 0x4d00008> {
  std::int32_t maskid = 0;
  static constexpr auto fields = engine::FieldList<&CUnEquipMask::maskid>{};
};

struct SUnEquipMask : Net::MessageOf<SUnEquipMask, 0x4d00009> {
  static constexpr std::int32_t NoActivate = 0;
  static constexpr std::int32_t NoEquiped = 1;
  static constexpr std::int32_t Success = 2;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SUnEquipMask::result>{};
};

struct CCheckMaskLeftTime : Net::MessageOf<CCheckMaskLeftTime, 0x4d0000a> {
  std::int32_t maskid = 0;
  static constexpr auto fields = engine::FieldList<&CCheckMaskLeftTime::maskid>{};
};

// Seconds left; 0 or less: the mask is not activated.
struct SCheckMaskLeftTime : Net::MessageOf<SCheckMaskLeftTime, 0x4d0000b> {
  std::int32_t time = 0;
  static constexpr auto fields = engine::FieldList<&SCheckMaskLeftTime::time>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace mask::msg
