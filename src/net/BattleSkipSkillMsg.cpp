/*
 * Provides the one explicit instantiation that the header's extern template declarations rely on.
 */
#include "net/BattleSkipSkillMsg.h"

namespace Net {
template class MessageOf<battle::msg::CSetBattleSkipSkill, battle::msg::CSetBattleSkipSkill::TYPE>;
template class MessageOf<battle::msg::SSetBattleSkipSkill, battle::msg::SSetBattleSkipSkill::TYPE>;
}  // namespace Net
