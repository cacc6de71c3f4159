// bloody.msg: the two arena messages a battle needs: the reward a coming arena fight can earn,
// spoken after the battle's introduction, and the client's word that it has been heard. The
// rest of the arena's family belongs to the arena; when it is built it takes these two over.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace bloody::msg {

// The opponent of an arena fight: roleId below 1 when it is not a player (the battle's own name
// is spoken instead); rank 0 or below for none.
struct BloodyBattleRoleInfo {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  std::int32_t rank = 0;
  std::int32_t combat = 0;
  static constexpr auto fields =
      engine::FieldList<&BloodyBattleRoleInfo::roleId, &BloodyBattleRoleInfo::roleName,
                        &BloodyBattleRoleInfo::roleNamePinYin, &BloodyBattleRoleInfo::rank,
                        &BloodyBattleRoleInfo::combat>{};
};

struct SBloodyDropInfo : Net::MessageOf<SBloodyDropInfo, 0x2600019> {
  drop::msg::TotalDropInfo dropInfo;
  BloodyBattleRoleInfo battleRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SBloodyDropInfo::dropInfo, &SBloodyDropInfo::battleRoleInfo>{};
};

struct CBloodyRewardTipsFinished : Net::MessageOf<CBloodyRewardTipsFinished, 0x260001a> {};

void Register(Net::MessageRegistry& registry);

}  // namespace bloody::msg
