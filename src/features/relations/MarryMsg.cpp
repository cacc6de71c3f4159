/*
 * Adds the marry and merriage message types to a registry. Each namespace has its own Register, so
 * a caller qualifies the name and needs both calls to cover both families.
 */
#include "features/relations/MarryMsg.h"

#include "net/MessageRegistry.h"

namespace marry::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CApplyMarriage, SApplyMarriage, SGainCandy, CProvideCandy, SProvideCandy,
                  CProvideGift, SProvideGift, CEnterWedding, SEnterWedding, CLeaveWedding,
                  SLeaveWedding, SWeddingDurationtime, SRanking, CSilverAmout, SSilverAmout, CTime,
                  STime, CWeddingChat, SWeddingChat, SMarryInfo, CDivorce, SDivorce, CMarryName,
                  SMarryName>();
}

}  // namespace marry::msg

namespace merriage::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SMarriage>();
}

}  // namespace merriage::msg
