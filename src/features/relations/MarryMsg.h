// marry.msg (module 0x3e): marriage at the matchmaker, divorce, whose wedding is held, entering
// and leaving the wedding, its clock, the couple's candy, the guests' cash gifts and their sum,
// the voice messages spoken at the wedding and the marriage summary of the role. merriage.msg
// (module 0x3c, one message): the married flag, the spouse and the spouse's buddies.
//
// Times are whole seconds on the server's clock. The server decides every outcome; the replies
// carry its result codes. The type ids are the module number times 0x100000 plus the place in
// the family.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/BuddyInfo.h"
#include "net/Message.h"
#include "net/RoleMsg.h"

namespace Net {
class MessageRegistry;
}

namespace marry::msg {

struct CApplyMarriage : Net::MessageOf<CApplyMarriage, 0x3e00000> {};

// name (read with Divorce only) names the role whose divorce cool-down runs.
struct SApplyMarriage : Net::MessageOf<SApplyMarriage, 0x3e00001> {
  static constexpr std::int32_t Success = 0, Hasamesex = 1, Hasmarried = 2, Teamtwo = 3,
                                Notring = 4, Notachievelevel = 5, Hasotherismarring = 6,
                                NoTeame = 7, Divorce = 8;
  std::int32_t result = 0;
  std::int32_t starttime = 0;
  std::string name;
  std::string namePinYin;
  static constexpr auto fields =
      engine::FieldList<&SApplyMarriage::result, &SApplyMarriage::starttime, &SApplyMarriage::name,
                        &SApplyMarriage::namePinYin>{};
};

struct SGainCandy : Net::MessageOf<SGainCandy, 0x3e00002> {};

struct CProvideCandy : Net::MessageOf<CProvideCandy, 0x3e00003> {};

// The couple's candy hand-outs after this one.
struct SProvideCandy : Net::MessageOf<SProvideCandy, 0x3e00004> {
  std::int32_t times = 0;
  static constexpr auto fields = engine::FieldList<&SProvideCandy::times>{};
};

// A guest's cash gift: one of the three amounts of the marriage table.
struct CProvideGift : Net::MessageOf<CProvideGift, 0x3e00005> {
  std::int32_t gift = 0;
  static constexpr auto fields = engine::FieldList<&CProvideGift::gift>{};
};

// This guest's cash gifts after this one.
struct SProvideGift : Net::MessageOf<SProvideGift, 0x3e00006> {
  std::int32_t times = 0;
  static constexpr auto fields = engine::FieldList<&SProvideGift::times>{};
};

struct CEnterWedding : Net::MessageOf<CEnterWedding, 0x3e00007> {};

struct SEnterWedding : Net::MessageOf<SEnterWedding, 0x3e00008> {
  static constexpr std::int32_t Success = 0, Defeat = 1, NewDefeat = 2;
  std::int32_t result = 0;
  std::int32_t starttime = 0;
  std::int32_t servertime = 0;
  std::int32_t providegifttimes = 0;
  std::int64_t husbandRoleId = 0;
  std::int64_t wifeRoleId = 0;
  static constexpr auto fields =
      engine::FieldList<&SEnterWedding::result, &SEnterWedding::starttime,
                        &SEnterWedding::servertime, &SEnterWedding::providegifttimes,
                        &SEnterWedding::husbandRoleId, &SEnterWedding::wifeRoleId>{};
};

struct CLeaveWedding : Net::MessageOf<CLeaveWedding, 0x3e00009> {};

struct SLeaveWedding : Net::MessageOf<SLeaveWedding, 0x3e0000a> {
  static constexpr std::int32_t Success = 0, Defeat = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SLeaveWedding::result>{};
};

// Decoded and left alone.
struct SWeddingDurationtime : Net::MessageOf<SWeddingDurationtime, 0x3e0000b> {
  std::int32_t durationtime = 0;
  static constexpr auto fields = engine::FieldList<&SWeddingDurationtime::durationtime>{};
};

// Decoded and left alone.
struct SRanking : Net::MessageOf<SRanking, 0x3e0000c> {
  std::int32_t ranking = 0;
  static constexpr auto fields = engine::FieldList<&SRanking::ranking>{};
};

struct CSilverAmout : Net::MessageOf<CSilverAmout, 0x3e0000d> {};

// The silver received in cash gifts at this wedding.
struct SSilverAmout : Net::MessageOf<SSilverAmout, 0x3e0000e> {
  std::int32_t silveramout = 0;
  static constexpr auto fields = engine::FieldList<&SSilverAmout::silveramout>{};
};

struct CTime : Net::MessageOf<CTime, 0x3e0000f> {};

struct STime : Net::MessageOf<STime, 0x3e00010> {
  std::int32_t starttime = 0;
  std::int32_t servertime = 0;
  std::int32_t providecandytimes = 0;
  static constexpr auto fields =
      engine::FieldList<&STime::starttime, &STime::servertime, &STime::providecandytimes>{};
};

// A voice message spoken at the wedding: the voice service's file id.
struct CWeddingChat : Net::MessageOf<CWeddingChat, 0x3e00011> {
  std::string fileid;
  static constexpr auto fields = engine::FieldList<&CWeddingChat::fileid>{};
};

struct SWeddingChat : Net::MessageOf<SWeddingChat, 0x3e00012> {
  std::string fileid;
  static constexpr auto fields = engine::FieldList<&SWeddingChat::fileid>{};
};

// The role's marriage; spouseId 0 when not married.
struct SMarryInfo : Net::MessageOf<SMarryInfo, 0x3e00013> {
  bool marrystate = false;
  std::string husbandname;
  std::string husbandnamepinyin;
  std::int32_t husbandlevel = 0;
  std::string wifename;
  std::string wifenamepinyin;
  std::int32_t wifelevel = 0;
  std::int32_t marrytime = 0;
  std::int32_t servertime = 0;
  std::int64_t spouseId = 0;
  using M = SMarryInfo;
  static constexpr auto fields =
      engine::FieldList<&M::marrystate, &M::husbandname, &M::husbandnamepinyin, &M::husbandlevel,
                        &M::wifename, &M::wifenamepinyin, &M::wifelevel, &M::marrytime,
                        &M::servertime, &M::spouseId>{};
};

struct CDivorce : Net::MessageOf<CDivorce, 0x3e00014> {};

struct SDivorce : Net::MessageOf<SDivorce, 0x3e00015> {
  static constexpr std::int32_t Success = 0, Spouselogin = 1, Nomarry = 2, HasDivorced = 3,
                                Isnotspouse = 4, Silverisnotenough = 5;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SDivorce::result>{};
};

struct CMarryName : Net::MessageOf<CMarryName, 0x3e00016> {};

// Whose wedding is held (marrystate false: none).
struct SMarryName : Net::MessageOf<SMarryName, 0x3e00017> {
  bool marrystate = false;
  std::string husbandname;
  std::string husbandnamepinyin;
  std::string wifename;
  std::string wifenamepinyin;
  static constexpr auto fields =
      engine::FieldList<&SMarryName::marrystate, &SMarryName::husbandname,
                        &SMarryName::husbandnamepinyin, &SMarryName::wifename,
                        &SMarryName::wifenamepinyin>{};
};

// Adds every message of the family to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace marry::msg

namespace merriage::msg {

// The married flag, the spouse as another player and the spouse's buddies. The buddies travel as
// a set; they are read as a list so that a repeated buddy does not end the read (the receiver
// keeps the later one).
struct SMarriage : Net::MessageOf<SMarriage, 0x3c00000> {
  bool isMarried = false;
  role::msg::OtherRoleInfo spouseRoleInfo;
  std::vector<buddy::msg::BuddyInfo> setSpouseBuddyInfo;
  static constexpr auto fields =
      engine::FieldList<&SMarriage::isMarried, &SMarriage::spouseRoleInfo,
                        &SMarriage::setSpouseBuddyInfo>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace merriage::msg
