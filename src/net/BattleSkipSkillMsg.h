// The battle setting that skips the skill performances, two messages of battle.msg (module
// 0x0e). The battle family registers them with its other messages; the declarations sit here,
// below the features, because the skill manager owns the setting: it sends the request and
// handles the answer without including the battle feature.
#pragma once

#include <tuple>

#include "engine/Fields.h"
#include "net/Message.h"

namespace battle::msg {

// Skip skill animations in battles or not (the skill manager's setting); answered by
// SSetBattleSkipSkill with the setting in force.
struct CSetBattleSkipSkill : Net::MessageOf<CSetBattleSkipSkill, 0xe00025> {
  bool skipSkill = false;
  static constexpr auto fields = engine::FieldList<&CSetBattleSkipSkill::skipSkill>{};
};

struct SSetBattleSkipSkill : Net::MessageOf<SSetBattleSkipSkill, 0xe00026> {
  bool skipSkill = false;
  static constexpr auto fields = engine::FieldList<&SSetBattleSkipSkill::skipSkill>{};
};

}  // namespace battle::msg

// Compiled once, in BattleSkipSkillMsg.cpp.
namespace Net {
extern template class MessageOf<battle::msg::CSetBattleSkipSkill,
                                battle::msg::CSetBattleSkipSkill::TYPE>;
extern template class MessageOf<battle::msg::SSetBattleSkipSkill,
                                battle::msg::SSetBattleSkipSkill::TYPE>;
}  // namespace Net
