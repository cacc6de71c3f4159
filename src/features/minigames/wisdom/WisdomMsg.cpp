/*
 * Adds the sixteen book study messages, requests and answers alike, to the registry passed in; it
 * keeps no state of its own.
 */
#include "features/minigames/wisdom/WisdomMsg.h"

#include "net/MessageRegistry.h"

namespace wisdom::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CCheckWisdom, SCheckWisdom, SAllBooks, CBuyBook, SBuyBook, CPreStudy, SPreStudy,
                  CStartStudy, SStartStudy, CLeftStudyTime, SLeftStudyTime, SChangeBookInfo,
                  CKillTime, SKillTime, CTwiceKillTime, STwiceKillTime>();
}

}  // namespace wisdom::msg
