// online.msg (module 0x02): the login handshake, role creation and role login, the keep-alive,
// day changes, the server's requests to return to the login, relogin answers, account logout,
// binding another login type, linked-account binding and permit rebinding.
//
// `C` messages go from the client to the server, `S` messages the other way; KeepAlive travels
// both ways. The type ids are the server's and must not change.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/Octets.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
// Declaring the name is enough, as Register below takes the registry only by reference.
class MessageRegistry;
}

namespace online::msg {

// The login types of an account; a record without fields that only names the values.
struct LoginType {
  // Plain int32 constants, so they compare with the loginType fields without a cast; a
  // default-made SLogin::loginType equals None.
  static constexpr std::int32_t None = 0;
  static constexpr std::int32_t WeiXin = 1;
  static constexpr std::int32_t Phone = 2;
  static constexpr engine::FieldList<> fields{};
};

// The ids of this family are the module 0x02 shifted left by 20 bits plus the place in the family:
// CLogin at place 0 is 0x200000, KeepAlive at place 10 is 0x20000a.
struct CLogin : Net::MessageOf<CLogin, 0x200000> {
  std::string userId;
  std::string sessionKey;
  // A constant of the class, not a field: it is not in the list below and so is not part of the
  // message's data.
  static constexpr bool secret = true;  // the session key
  // The order of this list is the order on the wire, here userId and then sessionKey. A new member
  // must be listed too, or it is not carried.
  static constexpr auto fields = engine::FieldList<&CLogin::userId, &CLogin::sessionKey>{};
};

struct SLogin : Net::MessageOf<SLogin, 0x200001> {
  // The initialisers count because the registry makes messages by default construction: without
  // them a number could be indeterminate until it is read. The strings start empty by themselves.
  std::int32_t code = 0;
  // Role ids are 64 bits wide in every message of this family that has one. Kept in an int32,
  // 4294967297 would become 1 and name another role.
  std::int64_t roleId = 0;
  std::int32_t roleCfgId = 0;
  std::string roleName;
  std::string userId;
  std::int32_t loginType = 0;
  bool haveBind = false;
  std::int32_t serverId = 0;
  std::string tips;
  bool selectRoleType = false;
  static constexpr auto fields =
      engine::FieldList<&SLogin::code, &SLogin::roleId, &SLogin::roleCfgId, &SLogin::roleName,
                        &SLogin::userId, &SLogin::loginType, &SLogin::haveBind, &SLogin::serverId,
                        &SLogin::tips, &SLogin::selectRoleType>{};
};

// Has the same two fields in the same order as CLogin, so only the type id tells a relogin from a
// first login.
struct CRelogin : Net::MessageOf<CRelogin, 0x200002> {
  std::string userId;
  std::string sessionKey;
  static constexpr bool secret = true;  // the session key
  static constexpr auto fields = engine::FieldList<&CRelogin::userId, &CRelogin::sessionKey>{};
};

struct CCreateRole : Net::MessageOf<CCreateRole, 0x200003> {
  std::int32_t roleCfgId = 0;
  std::int32_t roleType = 0;
  std::string roleName;
  // Nothing here derives this from roleName, so the sender has to fill both.
  std::string roleNamePinyin;
  std::string account;
  static constexpr auto fields =
      engine::FieldList<&CCreateRole::roleCfgId, &CCreateRole::roleType, &CCreateRole::roleName,
                        &CCreateRole::roleNamePinyin, &CCreateRole::account>{};
};

struct SCreateRole : Net::MessageOf<SCreateRole, 0x200004> {
  // The named codes run from 1 to 9, so the default 0 of `code` matches none of them.
  static constexpr std::int32_t EMPTY_NAME = 1;
  static constexpr std::int32_t EXCEED_MAX_NAME_LENGTH = 2;
  static constexpr std::int32_t DUPLICATE_NAME = 3;
  static constexpr std::int32_t CONTAINS_SENSITIVE_WORD = 4;
  static constexpr std::int32_t NOT_ALLOW_NEW_ROLE = 5;
  static constexpr std::int32_t NOT_HAVR_USER = 6;
  static constexpr std::int32_t USER_ID_ERROR = 7;
  static constexpr std::int32_t UNDERAGE = 8;
  static constexpr std::int32_t ALREADY_HAVE_ROLE = 9;

  std::int32_t code = 0;
  std::int64_t roleId = 0;
  std::int32_t roleCfgId = 0;
  std::string roleName;
  std::string roleNamePinyin;
  static constexpr auto fields =
      engine::FieldList<&SCreateRole::code, &SCreateRole::roleId, &SCreateRole::roleCfgId,
                        &SCreateRole::roleName, &SCreateRole::roleNamePinyin>{};
};

// Names the role alone; CLoginRole2 sends a session id with it under an id of its own.
struct CLoginRole : Net::MessageOf<CLoginRole, 0x200005> {
  std::int64_t roleId = 0;
  static constexpr auto fields = engine::FieldList<&CLoginRole::roleId>{};
};

struct SLoginRole : Net::MessageOf<SLoginRole, 0x200006> {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinyin;
  std::int32_t roleCfgId = 0;
  bool isGm = false;
  bool logout_state = false;
  // Here roleCfgId comes after the two names, while SLogin and SCreateRole have it before them. A
  // list copied from either would read bytes of a string as the number.
  static constexpr auto fields =
      engine::FieldList<&SLoginRole::roleId, &SLoginRole::roleName, &SLoginRole::roleNamePinyin,
                        &SLoginRole::roleCfgId, &SLoginRole::isGm, &SLoginRole::logout_state>{};
};

struct SLoginFinished : Net::MessageOf<SLoginFinished, 0x200007> {
  // OnlineEvent::OnLoginFinished gives its listeners an argument of the same meaning.
  bool isInBattle = false;
  static constexpr auto fields = engine::FieldList<&SLoginFinished::isInBattle>{};
};

// Without fields, the arrival is the whole news. This and SRealDayChanged differ only in their
// type id, so a handler has to be chosen by type.
struct SDayChanged : Net::MessageOf<SDayChanged, 0x200008> {};
struct SRealDayChanged : Net::MessageOf<SRealDayChanged, 0x200009> {};

// One class and one id serve both directions, so the registry entry that builds a received one is
// of the same class that is sent.
struct KeepAlive : Net::MessageOf<KeepAlive, 0x20000a> {
  std::int32_t time = 0;
  static constexpr auto fields = engine::FieldList<&KeepAlive::time>{};
};

struct SOnlineReward : Net::MessageOf<SOnlineReward, 0x20000b> {
  std::int32_t awardId = 0;
  std::int32_t timeleft = 0;
  static constexpr auto fields =
      engine::FieldList<&SOnlineReward::awardId, &SOnlineReward::timeleft>{};
};

// The id has the same name and type as in SOnlineReward, so it can be passed back unchanged.
struct CGetOnlineAward : Net::MessageOf<CGetOnlineAward, 0x20000c> {
  std::int32_t awardId = 0;
  static constexpr auto fields = engine::FieldList<&CGetOnlineAward::awardId>{};
};

// The outcome of a relogin lies in which of these two messages arrives; neither carries a code or
// a reason.
struct SReloginFailed : Net::MessageOf<SReloginFailed, 0x20000d> {};
struct SReloginFinished : Net::MessageOf<SReloginFinished, 0x20000e> {};

struct SReviewMode : Net::MessageOf<SReviewMode, 0x20000f> {
  bool isReviewMode = false;
  static constexpr auto fields = engine::FieldList<&SReviewMode::isReviewMode>{};
};

struct SBackToLogin : Net::MessageOf<SBackToLogin, 0x200010> {};

struct CBindOtherLoginType : Net::MessageOf<CBindOtherLoginType, 0x200011> {
  // Meant for the LoginType values, such as 2 for Phone, but as a plain int32 it does not keep out
  // other numbers.
  std::int32_t otherLoginType = 0;
  Share::Octets data;
  static constexpr auto fields =
      engine::FieldList<&CBindOtherLoginType::otherLoginType, &CBindOtherLoginType::data>{};
};

struct SBindOtherLoginType : Net::MessageOf<SBindOtherLoginType, 0x200012> {
  std::int32_t otherLoginType = 0;
  // Held by value, which needs the full type from DropMsg.h. Its fields are part of this message's
  // layout, so a change to DropInfo changes this message as well.
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SBindOtherLoginType::otherLoginType, &SBindOtherLoginType::dropInfo>{};
};

struct SClearLogin : Net::MessageOf<SClearLogin, 0x200013> {};

// Starts with CLogin's two fields and adds four. It has its own id, so the layout of 0x200000
// stays as it was.
struct CLoginNew : Net::MessageOf<CLoginNew, 0x200014> {
  std::string userId;
  std::string sessionKey;
  bool isreal = false;
  std::int32_t age = 0;
  std::string deviceModel;
  std::int32_t platformType = 0;
  static constexpr bool secret = true;  // the session key
  static constexpr auto fields =
      engine::FieldList<&CLoginNew::userId, &CLoginNew::sessionKey, &CLoginNew::isreal,
                        &CLoginNew::age, &CLoginNew::deviceModel, &CLoginNew::platformType>{};
};

struct CLoginRole2 : Net::MessageOf<CLoginRole2, 0x200015> {
  std::int64_t roleId = 0;
  // A 64-bit number, not to be mixed up with the sessionKey text of the login messages.
  std::int64_t sessionId = 0;
  static constexpr auto fields = engine::FieldList<&CLoginRole2::roleId, &CLoginRole2::sessionId>{};
};

// The request names no account; the reply brings it.
struct CGetAccountBind : Net::MessageOf<CGetAccountBind, 0x200016> {};

struct SGetAccountBind : Net::MessageOf<SGetAccountBind, 0x200017> {
  std::string account;
  static constexpr auto fields = engine::FieldList<&SGetAccountBind::account>{};
};

struct CGetAccountBindCaptcha : Net::MessageOf<CGetAccountBindCaptcha, 0x200018> {
  std::string account;
  static constexpr auto fields = engine::FieldList<&CGetAccountBindCaptcha::account>{};
};

struct SGetAccountBindCaptcha : Net::MessageOf<SGetAccountBindCaptcha, 0x200019> {
  std::int32_t code = 0;
  // Text here, whereas the field of the same name in CBindOtherLoginType is Share::Octets.
  std::string data;
  static constexpr auto fields =
      engine::FieldList<&SGetAccountBindCaptcha::code, &SGetAccountBindCaptcha::data>{};
};

struct CAccountBind : Net::MessageOf<CAccountBind, 0x20001a> {
  std::string account;
  // Kept as text so that leading zeros survive: 0042 held as a number would go out as 42.
  std::string captcha;
  static constexpr auto fields =
      engine::FieldList<&CAccountBind::account, &CAccountBind::captcha>{};
};

struct SAccountBind : Net::MessageOf<SAccountBind, 0x20001b> {
  std::string account;
  static constexpr auto fields = engine::FieldList<&SAccountBind::account>{};
};

struct CCancelAccountBind : Net::MessageOf<CCancelAccountBind, 0x20001c> {};

// SGetAccountBind, SAccountBind and this reply share one layout, a single account string; the type
// id alone says which request is answered.
struct SCancelAccountBind : Net::MessageOf<SCancelAccountBind, 0x20001d> {
  std::string account;
  static constexpr auto fields = engine::FieldList<&SCancelAccountBind::account>{};
};

// One number and then ten strings. Swapping two of the strings in the list still compiles and
// still decodes, but puts the ticket under channel, for instance, so the order must be kept
// exactly.
struct CLoginCheckPermit : Net::MessageOf<CLoginCheckPermit, 0x20001e> {
  std::int32_t platformType = 0;
  std::string channel;
  std::string ticket;
  std::string ai;
  std::string language;
  std::string device;
  std::string fct;
  std::string deviceModel;
  std::string deviceUID;
  // Comes before the user here, the reverse of CLogin, where userId is first.
  std::string sessionKey;
  std::string user;
  static constexpr bool secret = true;  // the permit ticket and the session key
  static constexpr auto fields = engine::FieldList<
      &CLoginCheckPermit::platformType, &CLoginCheckPermit::channel, &CLoginCheckPermit::ticket,
      &CLoginCheckPermit::ai, &CLoginCheckPermit::language, &CLoginCheckPermit::device,
      &CLoginCheckPermit::fct, &CLoginCheckPermit::deviceModel, &CLoginCheckPermit::deviceUID,
      &CLoginCheckPermit::sessionKey, &CLoginCheckPermit::user>{};
};

struct CPermitRebinding : Net::MessageOf<CPermitRebinding, 0x20001f> {
  std::string token;
  static constexpr bool secret = true;  // the token
  static constexpr auto fields = engine::FieldList<&CPermitRebinding::token>{};
};

struct SPermitRebinding : Net::MessageOf<SPermitRebinding, 0x200020> {
  // SUCCESS is 0, which is also the default of `code`: a reply object that has not been decoded
  // yet already reads as a success, so test the code only on a received message.
  static constexpr std::int32_t SUCCESS = 0;
  static constexpr std::int32_t DATA_ERROR = 1;
  static constexpr std::int32_t ACCOUNT_NOT_BIND = 2;
  static constexpr std::int32_t NOT_ROLE = 3;
  static constexpr std::int32_t REBINDING_ERROR = 4;
  static constexpr std::int32_t TARGET_HAVE_ROLE = 5;
  static constexpr std::int32_t NET_ERROR = 6;

  std::int32_t code = 0;
  static constexpr auto fields = engine::FieldList<&SPermitRebinding::code>{};
};

struct CLogoutAccount : Net::MessageOf<CLogoutAccount, 0x200021> {};

struct SLogoutAccount : Net::MessageOf<SLogoutAccount, 0x200022> {
  bool logout_state = false;
  static constexpr auto fields = engine::FieldList<&SLogoutAccount::logout_state>{};
};

// Fits AllMsgs::Family, but AllMsgs::All() already calls it directly. Passing it to AddFamily as
// well would register 0x200000 twice and raise the duplicate error.
void Register(Net::MessageRegistry& registry);

}  // namespace online::msg
