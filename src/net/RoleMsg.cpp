/*
 * Adds a prototype of each listed role.msg class to a registry. AllMsgs::All() does not name this
 * family, so it joins that list through AddFamily.
 */
#include "net/RoleMsg.h"

#include "net/MessageRegistry.h"

namespace role::msg {

void Register(Net::MessageRegistry& registry) {
  // Added from left to right; a repeated id throws midway, leaving the classes before it
  // registered and those after it not.
  registry.AddAll<SRoleInfo, SRolePosInfo, SUpdateRoleLevelExp, SUpdateCopper, SUpdateSilver,
                  SUpdateGold, SUpdateGlory, SUpdateVigour, SUpdateGoldLeaf, CEnterMap, SEnterMap,
                  CMove, SMove, CTeleport, STeleport, CGetRoleCombatInfo, SGetRoleCombatInfo,
                  CEnteredMap, CJoinMenpai, SJoinMenpai, CUploadLog, SUploadLog, SGMUploadLog,
                  SWorldLevel, SUpdateWorldLevelExp, CChangePlayerName, SChangePlayerName,
                  CTranSex, STranSex, CTranMenpai, STranMenpai, CStartNavigate, CStopNavigate,
                  SDayOfWeek, SFestival, SFestivalActivityOpen, SFestivalActivityClose,
                  SUpdateCombat, SUpdateBully, SUpdateBrotherhood, SUpdateKind, SRoleTips>();
}

}  // namespace role::msg
