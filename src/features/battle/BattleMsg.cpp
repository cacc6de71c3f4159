/*
 * Compiles the message templates of the battle family and enters the family in a message registry.
 * The header declares these instantiations extern, so other sources that include it link against
 * the code generated here instead of generating their own. Registration takes its types from the
 * header's Messages list, so the instantiations and the list are separate and a new message has to
 * be added to both.
 */
#include "features/battle/BattleMsg.h"

#include "net/MessageRegistry.h"

namespace Net {
// TYPE is the id from the message's own base clause, so each line names exactly the base class the
// message derives from: for SRound that is MessageOf<SRound, 0xe00006>. An extern line in the
// header without its partner here can leave unresolved symbols at link time.
template class MessageOf<battle::msg::SBattleInfo, battle::msg::SBattleInfo::TYPE>;
template class MessageOf<battle::msg::CEnterBattle, battle::msg::CEnterBattle::TYPE>;
template class MessageOf<battle::msg::SStartBattle, battle::msg::SStartBattle::TYPE>;
template class MessageOf<battle::msg::CIntroFinished, battle::msg::CIntroFinished::TYPE>;
template class MessageOf<battle::msg::SStartOpening, battle::msg::SStartOpening::TYPE>;
template class MessageOf<battle::msg::COpeningFinished, battle::msg::COpeningFinished::TYPE>;
template class MessageOf<battle::msg::SRound, battle::msg::SRound::TYPE>;
template class MessageOf<battle::msg::SStartSelectTrick, battle::msg::SStartSelectTrick::TYPE>;
template class MessageOf<battle::msg::CCastTrick, battle::msg::CCastTrick::TYPE>;
template class MessageOf<battle::msg::SCastTrick, battle::msg::SCastTrick::TYPE>;
template class MessageOf<battle::msg::SCastTrickStart, battle::msg::SCastTrickStart::TYPE>;
template class MessageOf<battle::msg::SHpChanged, battle::msg::SHpChanged::TYPE>;
template class MessageOf<battle::msg::SPhysicalAtkChanged, battle::msg::SPhysicalAtkChanged::TYPE>;
template class MessageOf<battle::msg::SPhysicalDefChanged, battle::msg::SPhysicalDefChanged::TYPE>;
template class MessageOf<battle::msg::SMagicAtkChanged, battle::msg::SMagicAtkChanged::TYPE>;
template class MessageOf<battle::msg::SMagicDefChanged, battle::msg::SMagicDefChanged::TYPE>;
template class MessageOf<battle::msg::SAddBuff, battle::msg::SAddBuff::TYPE>;
template class MessageOf<battle::msg::SRemoveBuff, battle::msg::SRemoveBuff::TYPE>;
template class MessageOf<battle::msg::SCastTrickEnd, battle::msg::SCastTrickEnd::TYPE>;
template class MessageOf<battle::msg::SDie, battle::msg::SDie::TYPE>;
template class MessageOf<battle::msg::SRoundBalanceStart, battle::msg::SRoundBalanceStart::TYPE>;
template class MessageOf<battle::msg::SRoundBalanceEnd, battle::msg::SRoundBalanceEnd::TYPE>;
template class MessageOf<battle::msg::SBattleResult, battle::msg::SBattleResult::TYPE>;
template class MessageOf<battle::msg::CPlayFinished, battle::msg::CPlayFinished::TYPE>;
template class MessageOf<battle::msg::SFighterLogin, battle::msg::SFighterLogin::TYPE>;
template class MessageOf<battle::msg::SFighterLogoff, battle::msg::SFighterLogoff::TYPE>;
template class MessageOf<battle::msg::SAIAction, battle::msg::SAIAction::TYPE>;
template class MessageOf<battle::msg::SFlee, battle::msg::SFlee::TYPE>;
template class MessageOf<battle::msg::SSummon, battle::msg::SSummon::TYPE>;
template class MessageOf<battle::msg::CBroadBattleFinished,
                         battle::msg::CBroadBattleFinished::TYPE>;
template class MessageOf<battle::msg::CSetBattleAuto, battle::msg::CSetBattleAuto::TYPE>;
template class MessageOf<battle::msg::SSetBattleAuto, battle::msg::SSetBattleAuto::TYPE>;
template class MessageOf<battle::msg::SBattleAFK, battle::msg::SBattleAFK::TYPE>;
template class MessageOf<battle::msg::CResetBattleAFK, battle::msg::CResetBattleAFK::TYPE>;
template class MessageOf<battle::msg::SResetBattleAFK, battle::msg::SResetBattleAFK::TYPE>;
template class MessageOf<battle::msg::CSurrender, battle::msg::CSurrender::TYPE>;
template class MessageOf<battle::msg::SSurrender, battle::msg::SSurrender::TYPE>;
// The ids jump from 0xe00024 to 0xe00027 here. The two skip-skill messages between them come from
// net/BattleSkipSkillMsg.h and are not instantiated in this block, yet they are in Messages and so
// are registered with the family.
template class MessageOf<battle::msg::SHitBackStart, battle::msg::SHitBackStart::TYPE>;
template class MessageOf<battle::msg::SHitBackEnd, battle::msg::SHitBackEnd::TYPE>;
template class MessageOf<battle::msg::SGoWild, battle::msg::SGoWild::TYPE>;
template class MessageOf<battle::msg::SPropChanged, battle::msg::SPropChanged::TYPE>;
template class MessageOf<battle::msg::SMayHitBack, battle::msg::SMayHitBack::TYPE>;
template class MessageOf<battle::msg::SHarmReflect, battle::msg::SHarmReflect::TYPE>;
}  // namespace Net

namespace battle::msg {

namespace {
// Unpacks a type list into template arguments. The second parameter is unnamed because only its
// type matters: the compiler deduces M from it, so a MessageList<SRound, SDie> becomes
// registry.AddAll<SRound, SDie>().
template <class... M>
void AddAll(Net::MessageRegistry& registry, MessageList<M...>) {
  registry.AddAll<M...>();
}
}  // namespace

// Messages{} is an empty object that only carries the list's types, so no message is built here. A
// type left out of that list is not registered by this call, even if it is instantiated above.
void Register(Net::MessageRegistry& registry) {
  AddAll(registry, Messages{});
}

}  // namespace battle::msg
