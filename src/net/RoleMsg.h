// role.msg (module 0x50): the player's own role record and its updates (currencies, level,
// experience, combat power), school choice and transfer, sex change and rename, the role's map
// and position (map entry, movement reports, server moves, teleports, the navigation bracket,
// the map-loaded report), the error-log upload, festival ids, spoken tips, the day of the week
// and the world level. OtherRoleInfo, the record of another player, travels inside many other
// families.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/Octets.h"
#include "net/Message.h"

namespace Net {
// A forward declaration is enough because Register takes the registry by reference, so code that
// only uses the messages does not pull in the registry's header.
class MessageRegistry;
}

namespace role::msg {

// The player's own role.
struct RoleInfo {
  // The widths are part of the wire layout and are not uniform: level has 16 bits here but 32 in
  // OtherRoleInfo, and copper and silver have 64 while gold has 32. Changing one on this side
  // alone would shift the fields read after it.
  std::int32_t exp = 0;
  std::int16_t level = 0;
  std::int64_t copper = 0;
  std::int64_t silver = 0;
  std::int32_t gold = 0;
  std::int32_t vigour = 0;
  std::int32_t glory = 0;
  std::int32_t menPai = 0;
  std::int32_t roleCfgId = 0;
  std::int32_t combat = 0;
  std::int32_t factionId = 0;
  std::int32_t goldLeaf = 0;
  // Seconds left before a school transfer is allowed again.
  std::int32_t leftTranTime = 0;
  // Bully, brotherhood and kind each come as a value with its maximum; SUpdateBully,
  // SUpdateBrotherhood and SUpdateKind carry the same pairs again later.
  std::int32_t bully = 0;
  std::int32_t maxBully = 0;
  std::int32_t brotherhood = 0;
  std::int32_t maxBrotherhood = 0;
  std::int32_t kind = 0;
  std::int32_t maxKind = 0;
  std::int32_t dreamPoint = 0;
  bool bindPermit = false;
  // The list sets the order in which the members are written and read, so it has to follow the
  // server's order. A member added to the struct but not listed here would not be transferred.
  static constexpr auto fields = engine::FieldList<
      &RoleInfo::exp, &RoleInfo::level, &RoleInfo::copper, &RoleInfo::silver, &RoleInfo::gold,
      &RoleInfo::vigour, &RoleInfo::glory, &RoleInfo::menPai, &RoleInfo::roleCfgId,
      &RoleInfo::combat, &RoleInfo::factionId, &RoleInfo::goldLeaf, &RoleInfo::leftTranTime,
      &RoleInfo::bully, &RoleInfo::maxBully, &RoleInfo::brotherhood, &RoleInfo::maxBrotherhood,
      &RoleInfo::kind, &RoleInfo::maxKind, &RoleInfo::dreamPoint, &RoleInfo::bindPermit>{};
};

// Another player, as rankings, chat, ladders and other families carry it.
struct OtherRoleInfo {
  // The stable key of the player: roleName can change through a rename, so it should not be used
  // to match records.
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  std::int32_t level = 0;
  std::int32_t roleCfgId = 0;
  std::int32_t menPai = 0;
  bool online = false;
  std::string factionName;
  std::string factionNamePinYin;
  std::int64_t silver = 0;
  std::int32_t gold = 0;
  std::int32_t combat = 0;
  std::int32_t rankScore = 0;
  std::string serverName;
  std::int32_t serverId = 0;
  // The record is nested in messages of other families, so a change to this list changes their
  // bodies as well.
  static constexpr auto fields = engine::FieldList<
      &OtherRoleInfo::roleId, &OtherRoleInfo::roleName, &OtherRoleInfo::roleNamePinYin,
      &OtherRoleInfo::level, &OtherRoleInfo::roleCfgId, &OtherRoleInfo::menPai,
      &OtherRoleInfo::online, &OtherRoleInfo::factionName, &OtherRoleInfo::factionNamePinYin,
      &OtherRoleInfo::silver, &OtherRoleInfo::gold, &OtherRoleInfo::combat,
      &OtherRoleInfo::rankScore, &OtherRoleInfo::serverName, &OtherRoleInfo::serverId>{};
};

// Another player's combat breakdown; entry 0 of listCombat is the total.
struct RoleCombatInfo {
  std::string roleName;
  std::string roleNamePinyin;
  std::int16_t level = 0;
  // The number of entries comes with the data, so the list can be empty: check its size before
  // taking the total at index 0. The parts start at index 1.
  std::vector<std::int32_t> listCombat;
  static constexpr auto fields =
      engine::FieldList<&RoleCombatInfo::roleName, &RoleCombatInfo::roleNamePinyin,
                        &RoleCombatInfo::level, &RoleCombatInfo::listCombat>{};
};

// Carries the whole record at once, while the SUpdate messages refresh single values without
// resending the rest. Within this family dreamPoint and bindPermit travel only here.
struct SRoleInfo : Net::MessageOf<SRoleInfo, 0x500000> {
  RoleInfo roleInfo;
  static constexpr auto fields = engine::FieldList<&SRoleInfo::roleInfo>{};
};

// A position is a map id with x and z; no height is sent. SEnterMap, CMove and SMove begin with
// the same three fields in the same order.
struct SRolePosInfo : Net::MessageOf<SRolePosInfo, 0x500001> {
  std::int32_t mapCfgId = 0;
  float x = 0;
  float z = 0;
  static constexpr auto fields =
      engine::FieldList<&SRolePosInfo::mapCfgId, &SRolePosInfo::x, &SRolePosInfo::z>{};
};

// Both values travel together, so a new level and the experience that goes with it arrive in one
// step. The widths match RoleInfo: 32 bits, then 16.
struct SUpdateRoleLevelExp : Net::MessageOf<SUpdateRoleLevelExp, 0x500002> {
  std::int32_t exp = 0;
  std::int16_t level = 0;
  static constexpr auto fields =
      engine::FieldList<&SUpdateRoleLevelExp::exp, &SUpdateRoleLevelExp::level>{};
};

// Holds one plain value, with no reason or previous amount beside it, in the 64-bit width of
// RoleInfo::copper. The silver update is alike; gold, glory, vigour and goldLeaf use 32 bits, as
// they do in RoleInfo.
struct SUpdateCopper : Net::MessageOf<SUpdateCopper, 0x500003> {
  std::int64_t copper = 0;
  static constexpr auto fields = engine::FieldList<&SUpdateCopper::copper>{};
};

struct SUpdateSilver : Net::MessageOf<SUpdateSilver, 0x500004> {
  std::int64_t silver = 0;
  static constexpr auto fields = engine::FieldList<&SUpdateSilver::silver>{};
};

struct SUpdateGold : Net::MessageOf<SUpdateGold, 0x500005> {
  std::int32_t gold = 0;
  static constexpr auto fields = engine::FieldList<&SUpdateGold::gold>{};
};

struct SUpdateGlory : Net::MessageOf<SUpdateGlory, 0x500006> {
  std::int32_t glory = 0;
  static constexpr auto fields = engine::FieldList<&SUpdateGlory::glory>{};
};

struct SUpdateVigour : Net::MessageOf<SUpdateVigour, 0x500007> {
  std::int32_t vigour = 0;
  static constexpr auto fields = engine::FieldList<&SUpdateVigour::vigour>{};
};

struct SUpdateGoldLeaf : Net::MessageOf<SUpdateGoldLeaf, 0x500008> {
  std::int32_t goldLeaf = 0;
  static constexpr auto fields = engine::FieldList<&SUpdateGoldLeaf::goldLeaf>{};
};

// Asks by map id alone. The position on the map comes back in SEnterMap, so the client does not
// choose it here.
struct CEnterMap : Net::MessageOf<CEnterMap, 0x500009> {
  std::int32_t mapCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CEnterMap::mapCfgId>{};
};

struct SEnterMap : Net::MessageOf<SEnterMap, 0x50000a> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t MemberStationNotOpen = 1;
  // Result codes belong to their own message: TeamMember is 2 here but 1 in STeleport, so compare
  // a result only with the constants of the message it came in.
  static constexpr std::int32_t TeamMember = 2;
  std::int32_t mapCfgId = 0;
  float x = 0;
  float z = 0;
  // The default 0 equals Success, so a reply reads as accepted unless another code is put in.
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SEnterMap::mapCfgId, &SEnterMap::x, &SEnterMap::z, &SEnterMap::result>{};
};

// The map id goes with each report, so that a position can be matched to its map even around a map
// change.
struct CMove : Net::MessageOf<CMove, 0x50000b> {
  std::int32_t mapCfgId = 0;
  float x = 0;
  float z = 0;
  static constexpr auto fields = engine::FieldList<&CMove::mapCfgId, &CMove::x, &CMove::z>{};
};

// Has the same body as CMove; only the type id and the direction tell the two apart.
struct SMove : Net::MessageOf<SMove, 0x50000c> {
  std::int32_t mapCfgId = 0;
  float x = 0;
  float z = 0;
  static constexpr auto fields = engine::FieldList<&SMove::mapCfgId, &SMove::x, &SMove::z>{};
};

// Names a configured spot instead of a map and coordinates. The reply repeats that spot id and
// gives no position.
struct CTeleport : Net::MessageOf<CTeleport, 0x50000d> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CTeleport::spotCfgId>{};
};

struct STeleport : Net::MessageOf<STeleport, 0x50000e> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t TeamMember = 1;
  std::int32_t spotCfgId = 0;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&STeleport::spotCfgId, &STeleport::result>{};
};

struct CGetRoleCombatInfo : Net::MessageOf<CGetRoleCombatInfo, 0x50000f> {
  std::int64_t targetRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CGetRoleCombatInfo::targetRoleId>{};
};

// The id is repeated beside the record because RoleCombatInfo holds only names; with it, an answer
// can be matched to its request when several are under way.
struct SGetRoleCombatInfo : Net::MessageOf<SGetRoleCombatInfo, 0x500010> {
  std::int64_t targetRoleId = 0;
  RoleCombatInfo roleCombatInfo;
  static constexpr auto fields =
      engine::FieldList<&SGetRoleCombatInfo::targetRoleId, &SGetRoleCombatInfo::roleCombatInfo>{};
};

// Same body as CEnterMap but a different step: CEnterMap asks to enter, SEnterMap answers, and
// this one reports that the map has been loaded.
struct CEnteredMap : Net::MessageOf<CEnteredMap, 0x500011> {
  std::int32_t mapCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CEnteredMap::mapCfgId>{};
};

struct CJoinMenpai : Net::MessageOf<CJoinMenpai, 0x500012> {
  std::int32_t menpai = 0;
  static constexpr auto fields = engine::FieldList<&CJoinMenpai::menpai>{};
};

// Unlike STranMenpai it has no result field, so the message itself cannot express a refusal.
struct SJoinMenpai : Net::MessageOf<SJoinMenpai, 0x500013> {
  std::int32_t menpai = 0;
  static constexpr auto fields = engine::FieldList<&SJoinMenpai::menpai>{};
};

struct CUploadLog : Net::MessageOf<CUploadLog, 0x500014> {
  bool isGm = false;
  // The whole log goes out in one frame. Session::SendRaw closes the session once the waiting
  // bytes exceed kMaxQueuedSendBytes, 4 * 1024 * 1024 = 4194304, and the 8 header bytes count too,
  // so the size has to stay well below that.
  Share::Octets logzip;
  static constexpr auto fields = engine::FieldList<&CUploadLog::isGm, &CUploadLog::logzip>{};
};

// Both replies have no fields, so the type id is all that tells them apart. A frame without a body
// is just the 8-byte header with a size of 0.
struct SUploadLog : Net::MessageOf<SUploadLog, 0x500015> {};
struct SGMUploadLog : Net::MessageOf<SGMUploadLog, 0x500016> {};

struct SWorldLevel : Net::MessageOf<SWorldLevel, 0x500017> {
  std::int32_t worldLevelCfgId = 0;
  std::int32_t exp = 0;
  std::int32_t endTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SWorldLevel::worldLevelCfgId, &SWorldLevel::exp, &SWorldLevel::endTime>{};
};

// Refreshes only the experience of SWorldLevel; worldLevelCfgId and endTime are not repeated, so
// the receiver has to keep them from the earlier message.
struct SUpdateWorldLevelExp : Net::MessageOf<SUpdateWorldLevelExp, 0x500018> {
  std::int32_t exp = 0;
  static constexpr auto fields = engine::FieldList<&SUpdateWorldLevelExp::exp>{};
};

struct CChangePlayerName : Net::MessageOf<CChangePlayerName, 0x500019> {
  std::string name;
  static constexpr auto fields = engine::FieldList<&CChangePlayerName::name>{};
};

struct SChangePlayerName : Net::MessageOf<SChangePlayerName, 0x50001a> {
  // 0 is the only success; the other codes, 1 to 5, keep the reasons apart so that the player can
  // be told which one applies.
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t AlreadyHas = 1;
  static constexpr std::int32_t NotHanZi = 2;
  static constexpr std::int32_t OutOfLenght = 3;
  static constexpr std::int32_t NotNeedItem = 4;
  static constexpr std::int32_t NotLegal = 5;
  std::int32_t result = 0;
  std::string newName;
  // Comes from the server together with the name, so the two should be stored together, or the
  // romanised form would still belong to the old name.
  std::string newNamePinyin;
  static constexpr auto fields =
      engine::FieldList<&SChangePlayerName::result, &SChangePlayerName::newName,
                        &SChangePlayerName::newNamePinyin>{};
};

// Needs no target, since the change is a switch. The answer, STranSex, gives the resulting
// roleCfgId, the same kind of id as in RoleInfo.
struct CTranSex : Net::MessageOf<CTranSex, 0x50001b> {};

struct STranSex : Net::MessageOf<STranSex, 0x50001c> {
  std::int32_t roleCfgId = 0;
  static constexpr auto fields = engine::FieldList<&STranSex::roleCfgId>{};
};

struct CTranMenpai : Net::MessageOf<CTranMenpai, 0x50001d> {
  std::int32_t desMenpai = 0;
  static constexpr auto fields = engine::FieldList<&CTranMenpai::desMenpai>{};
};

// Repeats the requested school beside the result, so check result before applying destMenpai: with
// UpgradingSkill the school is named although the transfer did not succeed.
struct STranMenpai : Net::MessageOf<STranMenpai, 0x50001e> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t UpgradingSkill = 1;
  std::int32_t destMenpai = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&STranMenpai::destMenpai, &STranMenpai::result>{};
};

// The pair marks the beginning and end of a navigation and carries no destination, so its meaning
// rests on the order in which the two are sent.
struct CStartNavigate : Net::MessageOf<CStartNavigate, 0x50001f> {};
struct CStopNavigate : Net::MessageOf<CStopNavigate, 0x500020> {};

struct SDayOfWeek : Net::MessageOf<SDayOfWeek, 0x500021> {
  std::int32_t dayOfWeek = 0;
  static constexpr auto fields = engine::FieldList<&SDayOfWeek::dayOfWeek>{};
};

// The three festival messages have identical bodies, a single id, and differ only by type. A
// handler bound to the wrong one would decode without an error.
struct SFestival : Net::MessageOf<SFestival, 0x500022> {
  std::int32_t festivalActivityCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SFestival::festivalActivityCfgId>{};
};

struct SFestivalActivityOpen : Net::MessageOf<SFestivalActivityOpen, 0x500023> {
  std::int32_t festivalActivityCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SFestivalActivityOpen::festivalActivityCfgId>{};
};

struct SFestivalActivityClose : Net::MessageOf<SFestivalActivityClose, 0x500024> {
  std::int32_t festivalActivityCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&SFestivalActivityClose::festivalActivityCfgId>{};
};

// Carries the single figure of RoleInfo::combat; the breakdown into parts travels in
// SGetRoleCombatInfo.
struct SUpdateCombat : Net::MessageOf<SUpdateCombat, 0x500025> {
  std::int32_t combat = 0;
  static constexpr auto fields = engine::FieldList<&SUpdateCombat::combat>{};
};

// The maximum is sent along with the value, so both should be replaced together; the brotherhood
// and kind updates work the same way.
struct SUpdateBully : Net::MessageOf<SUpdateBully, 0x500026> {
  std::int32_t bully = 0;
  std::int32_t maxBully = 0;
  static constexpr auto fields = engine::FieldList<&SUpdateBully::bully, &SUpdateBully::maxBully>{};
};

struct SUpdateBrotherhood : Net::MessageOf<SUpdateBrotherhood, 0x500027> {
  std::int32_t brotherhood = 0;
  std::int32_t maxBrotherhood = 0;
  static constexpr auto fields =
      engine::FieldList<&SUpdateBrotherhood::brotherhood, &SUpdateBrotherhood::maxBrotherhood>{};
};

struct SUpdateKind : Net::MessageOf<SUpdateKind, 0x500028> {
  std::int32_t kind = 0;
  std::int32_t maxKind = 0;
  static constexpr auto fields = engine::FieldList<&SUpdateKind::kind, &SUpdateKind::maxKind>{};
};

// Only the id of the tip is sent, not its text, so the client has to look the tip up itself.
struct SRoleTips : Net::MessageOf<SRoleTips, 0x500029> {
  std::int32_t tipId = 0;
  static constexpr auto fields = engine::FieldList<&SRoleTips::tipId>{};
};

// Has to run before frames of this family arrive: Session::Decode passes a type for which no
// message can be created to the manager's onUnknownMessage hook instead of reading its body.
void Register(Net::MessageRegistry& registry);

}  // namespace role::msg
