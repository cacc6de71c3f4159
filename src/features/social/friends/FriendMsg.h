// friend.msg (module 0x07): the player's friends as the server keeps them. The server sends the
// friend list, the applications other roles sent, the recommended roles, the black list, search
// results, the friends' logins and logoffs, duel challenges, the shake match and the duel's voice
// clips; the client asks for the lists, searches by name or role id, applies, accepts or refuses
// an application, removes a friend, black-lists and forgives a role, challenges a friend, accepts
// a challenge, shakes for a match and posts a duel clip.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change. The friend manager sends every request and handles every
// message (the chat manager also sends CAddBlack and also hears SAddBlack).
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

// `friend` is a keyword: the family's namespace is friend_::msg.
namespace friend_::msg {

// Another player as every friend list carries him. Records have no equality of their own: a set
// read from the wire keeps every record it reads, in the order read (two of one role included).
// secondsFromLastLogin arrives as the seconds since the role last logged in; once the friend
// manager holds the record it is that value minus the client's whole seconds since start-up
// (minus the moment of the last login), used only to sort.
struct Friend {
  std::int64_t roleId = 0;
  std::string name;
  std::string namePinYin;
  std::int32_t level = 0;
  bool online = false;
  std::int32_t vipLevel = 0;    // carried, not read
  std::int32_t portraitId = 0;  // carried, not read
  std::int32_t menpai = 0;      // the school
  std::int32_t factionId = 0;   // below 1: no faction
  std::int32_t sex = 0;         // 1 or 2
  std::string factionName;
  std::string factionNamePinyin;
  std::int32_t secondsFromLastLogin = 0;
  static constexpr auto fields =
      engine::FieldList<&Friend::roleId, &Friend::name, &Friend::namePinYin, &Friend::level,
                        &Friend::online, &Friend::vipLevel, &Friend::portraitId, &Friend::menpai,
                        &Friend::factionId, &Friend::sex, &Friend::factionName,
                        &Friend::factionNamePinyin, &Friend::secondsFromLastLogin>{};
};

// Declared by the family; nothing carries it.
struct FriendDetail {
  std::int64_t roleId = 0;
  static constexpr auto fields = engine::FieldList<&FriendDetail::roleId>{};
};

// The result codes of SInviteFriend, SFriendPk and SAgreePKFriend (and of the accepting, as the
// manager hands it on: 0 to 3). A record without fields.
struct FriendResult {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t FriendsFull = 1;
  static constexpr std::int32_t OtherFriendsFull = 2;
  static constexpr std::int32_t HasAdd = 3;
  static constexpr std::int32_t OtherApplicationFull = 4;
  static constexpr std::int32_t OffLine = 5;
  static constexpr std::int32_t FriendInTeam = 6;
  static constexpr std::int32_t IsNotFriend = 7;
  static constexpr std::int32_t FriendInTask = 8;
  static constexpr std::int32_t FriendInActivity = 9;
  static constexpr std::int32_t FriendInPK = 10;
  static constexpr std::int32_t OverTime = 11;
  static constexpr std::int32_t SelfInTeam = 12;
  static constexpr std::int32_t SelfInTask = 13;
  static constexpr std::int32_t SelfInActivity = 14;
  static constexpr std::int32_t SelfInPK = 15;
  static constexpr auto fields = engine::FieldList<>{};
};

// The friend list (the answer to CGetAllFriends).
struct SFriends : Net::MessageOf<SFriends, 0x700000> {
  std::vector<Friend> friends;
  static constexpr auto fields = engine::FieldList<&SFriends::friends>{};
};

// The roles that applied to be the player's friends (unasked).
struct SFriendApplications : Net::MessageOf<SFriendApplications, 0x700001> {
  std::vector<Friend> friendApplications;
  static constexpr auto fields = engine::FieldList<&SFriendApplications::friendApplications>{};
};

// Asks for recommended roles.
struct CFriendRecommends : Net::MessageOf<CFriendRecommends, 0x700002> {};

struct SFriendRecommends : Net::MessageOf<SFriendRecommends, 0x700003> {
  std::vector<Friend> friendRecommends;
  static constexpr auto fields = engine::FieldList<&SFriendRecommends::friendRecommends>{};
};

// Looks a role up by its id.
struct CSearchFriendId : Net::MessageOf<CSearchFriendId, 0x700004> {
  std::int64_t roleId = 0;
  static constexpr auto fields = engine::FieldList<&CSearchFriendId::roleId>{};
};

// A whole record follows the flag, also when nothing was found.
struct SSearchFriendId : Net::MessageOf<SSearchFriendId, 0x700005> {
  bool result = false;
  Friend friend_;
  static constexpr auto fields =
      engine::FieldList<&SSearchFriendId::result, &SSearchFriendId::friend_>{};
};

// Looks a role up by name.
struct CSearchFriend : Net::MessageOf<CSearchFriend, 0x700006> {
  std::string name;
  static constexpr auto fields = engine::FieldList<&CSearchFriend::name>{};
};

struct SSearchFriend : Net::MessageOf<SSearchFriend, 0x700007> {
  bool result = false;
  Friend friend_;
  static constexpr auto fields =
      engine::FieldList<&SSearchFriend::result, &SSearchFriend::friend_>{};
};

// Applies to be a role's friend.
struct CInviteFriend : Net::MessageOf<CInviteFriend, 0x700008> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CInviteFriend::friendRoleId>{};
};

// result: FriendResult 0 to 4.
struct SInviteFriend : Net::MessageOf<SInviteFriend, 0x700009> {
  std::int64_t friendRoleId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SInviteFriend::friendRoleId, &SInviteFriend::result>{};
};

struct CAcceptFriendApplication : Net::MessageOf<CAcceptFriendApplication, 0x70000a> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CAcceptFriendApplication::friendRoleId>{};
};

// result: accepted; friendFull: the applicant's list is full; selfFull: the player's is; hasAdd:
// the two are friends already. 12 bytes.
struct SAcceptFriendApplication : Net::MessageOf<SAcceptFriendApplication, 0x70000b> {
  std::int64_t friendRoleId = 0;
  bool result = false;
  bool friendFull = false;
  bool selfFull = false;
  bool hasAdd = false;
  static constexpr auto fields =
      engine::FieldList<&SAcceptFriendApplication::friendRoleId, &SAcceptFriendApplication::result,
                        &SAcceptFriendApplication::friendFull, &SAcceptFriendApplication::selfFull,
                        &SAcceptFriendApplication::hasAdd>{};
};

// A role applied (unasked).
struct SAddFriendApplication : Net::MessageOf<SAddFriendApplication, 0x70000c> {
  Friend friend_;
  static constexpr auto fields = engine::FieldList<&SAddFriendApplication::friend_>{};
};

// An application went (unasked).
struct SRemoveFriendApplication : Net::MessageOf<SRemoveFriendApplication, 0x70000d> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveFriendApplication::friendRoleId>{};
};

struct CRefuseFriendApplication : Net::MessageOf<CRefuseFriendApplication, 0x70000e> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CRefuseFriendApplication::friendRoleId>{};
};

struct SRefuseFriendApplication : Net::MessageOf<SRefuseFriendApplication, 0x70000f> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&SRefuseFriendApplication::friendRoleId>{};
};

// A role became the player's friend (unasked).
struct SAddFriend : Net::MessageOf<SAddFriend, 0x700010> {
  Friend friend_;
  static constexpr auto fields = engine::FieldList<&SAddFriend::friend_>{};
};

struct CRemoveFriend : Net::MessageOf<CRemoveFriend, 0x700011> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CRemoveFriend::friendRoleId>{};
};

struct SRemoveFriend : Net::MessageOf<SRemoveFriend, 0x700012> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveFriend::friendRoleId>{};
};

// A friend ended the friendship (unasked).
struct SOtherRemoveYou : Net::MessageOf<SOtherRemoveYou, 0x700013> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&SOtherRemoveYou::friendRoleId>{};
};

struct SFriendLogin : Net::MessageOf<SFriendLogin, 0x700014> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&SFriendLogin::friendRoleId>{};
};

struct SFriendLogoff : Net::MessageOf<SFriendLogoff, 0x700015> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&SFriendLogoff::friendRoleId>{};
};

// The answer to CAddBlack: the whole record of the blocked role.
struct SAddBlack : Net::MessageOf<SAddBlack, 0x700016> {
  Friend blackRole;
  static constexpr auto fields = engine::FieldList<&SAddBlack::blackRole>{};
};

struct CAddBlack : Net::MessageOf<CAddBlack, 0x700017> {
  std::int64_t blackRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CAddBlack::blackRoleId>{};
};

// The black list (unasked).
struct SBlackList : Net::MessageOf<SBlackList, 0x700018> {
  std::vector<Friend> blacks;
  static constexpr auto fields = engine::FieldList<&SBlackList::blacks>{};
};

// The answer to CRemoveBlack: the bare role id.
struct SRemoveBlack : Net::MessageOf<SRemoveBlack, 0x700019> {
  std::int64_t blackRole = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveBlack::blackRole>{};
};

struct CRemoveBlack : Net::MessageOf<CRemoveBlack, 0x70001a> {
  std::int64_t blackRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CRemoveBlack::blackRoleId>{};
};

// The answer to a challenge (a FriendResult code).
struct SFriendPk : Net::MessageOf<SFriendPk, 0x70001b> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SFriendPk::result>{};
};

// Challenges a friend to a duel.
struct CFriendPk : Net::MessageOf<CFriendPk, 0x70001c> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CFriendPk::friendRoleId>{};
};

// A friend challenges the player (unasked).
struct SReciveFriendPk : Net::MessageOf<SReciveFriendPk, 0x70001d> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&SReciveFriendPk::friendRoleId>{};
};

// Accepts the challenge of friendId.
struct CAgreePKFriend : Net::MessageOf<CAgreePKFriend, 0x70001e> {
  std::int64_t friendId = 0;
  static constexpr auto fields = engine::FieldList<&CAgreePKFriend::friendId>{};
};

struct SAgreePKFriend : Net::MessageOf<SAgreePKFriend, 0x70001f> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SAgreePKFriend::result>{};
};

// The player shook the phone to be matched; no answer is awaited.
struct CShakeFriend : Net::MessageOf<CShakeFriend, 0x700020> {};

// The role matched by shaking (roleId 0: nobody).
struct SShakeFriend : Net::MessageOf<SShakeFriend, 0x700021> {
  Friend friend_;
  static constexpr auto fields = engine::FieldList<&SShakeFriend::friend_>{};
};

// A voice clip (the uploaded clip's file id) for the opponent of the friend duel being fought;
// no answer is awaited.
struct CFriendPKChat : Net::MessageOf<CFriendPKChat, 0x700022> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&CFriendPKChat::url>{};
};

// The duel opponent's clip.
struct SFriendPKChat : Net::MessageOf<SFriendPKChat, 0x700023> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&SFriendPKChat::url>{};
};

// Asks for the friend list.
struct CGetAllFriends : Net::MessageOf<CGetAllFriends, 0x700024> {};

// Registers every message of the family.
void Register(Net::MessageRegistry& registry);

}  // namespace friend_::msg
