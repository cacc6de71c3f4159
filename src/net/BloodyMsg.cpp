/*
 * Adds the arena messages of both directions to the registry it is given, in one call.
 */
#include "net/BloodyMsg.h"

#include "net/MessageRegistry.h"

namespace bloody::msg {

void Register(Net::MessageRegistry& registry) {
  // The list runs in type id order, from SBloody at 0x2600000 to SCheckBloodyOtherRank at
  // 0x2600029, which makes a gap easy to spot. Declaring a message in the header does not register
  // it; it has to be named here too.
  registry.AddAll<
      SBloody, SBloodyOpen, SBloodyClose, CBloodyRank, SBloodyRank, CMyBloodyRank, SMyBloodyRank,
      SBloodyPointChanged, SBloodyWinStreakChanged, CBloodyAutoMatch, SBloodyAutoMatch,
      CCancelBloodyAutoMatch, SCancelBloodyAutoMatch, SBloodyMatchTimeIsUp, SBloodyMatchSucceed,
      SAddBloodyRecord, CInBloody, COutBloody, SBloodyNotifyChallenge, CBloodyChat, SBloodyChat,
      CEnterBloody, SEnterBloody, CLeaveBloody, SLeaveBloody, SBloodyDropInfo,
      CBloodyRewardTipsFinished, SBloodyLeftRewardTimes, SBloodyRankExpChanged, CCheckBloodyMyRank,
      SCheckBloodyMyRank, CCheckBloodyMyWinRate, SCheckBloodyMyWinRate, CCheckBloodyXianshiTask,
      SCheckBloodyXianshiTask, CGetBloodyReward, SGetBloodyReward, CCheckBloodyFactionPointRank,
      SCheckBloodyFactionPointRank, SBloodyInfo, CCheckBloodyOtherRank, SCheckBloodyOtherRank>();
}

}  // namespace bloody::msg
