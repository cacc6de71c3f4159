/*
 * Adds the 37 message types of the friend family, ids 0x700000 to 0x700024, to the registry the
 * caller passes in.
 */
#include "features/social/friends/FriendMsg.h"

#include "net/MessageRegistry.h"

namespace friend_::msg {

void Register(Net::MessageRegistry& registry) {
  // The list names both directions; a message struct added to the header has to be added here too.
  registry
      .AddAll<SFriends, SFriendApplications, CFriendRecommends, SFriendRecommends, CSearchFriendId,
              SSearchFriendId, CSearchFriend, SSearchFriend, CInviteFriend, SInviteFriend,
              CAcceptFriendApplication, SAcceptFriendApplication, SAddFriendApplication,
              SRemoveFriendApplication, CRefuseFriendApplication, SRefuseFriendApplication,
              SAddFriend, CRemoveFriend, SRemoveFriend, SOtherRemoveYou, SFriendLogin,
              SFriendLogoff, SAddBlack, CAddBlack, SBlackList, SRemoveBlack, CRemoveBlack,
              SFriendPk, CFriendPk, SReciveFriendPk, CAgreePKFriend, SAgreePKFriend, CShakeFriend,
              SShakeFriend, CFriendPKChat, SFriendPKChat, CGetAllFriends>();
}

}  // namespace friend_::msg
