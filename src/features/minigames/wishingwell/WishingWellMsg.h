// wishingwell.msg (module 0x46): the gold and the silver wishing wells. The player makes one
// wish or ten at a pond, paying gold at the gold pond and silver or a wish item at the silver
// pond; the server draws the items won and keeps each pond's amount and its win records.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x4600000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace wishingwell::msg {

// One item won: its item id and how many.
struct Rewardinfo {
  std::int32_t id = 0;
  std::int32_t num = 0;
  static constexpr auto fields = engine::FieldList<&Rewardinfo::id, &Rewardinfo::num>{};
};

// One win at a pond: the winner, whether it was a win of the whole pond (whose share `prob` is
// in hundredths of a percent; a personal win carries it too, unread), the amount won (gold at
// the gold pond, silver at the silver pond). The two ponds' records are one shape.
template <int Pond>
struct PondRecordinfo {
  std::string name;
  std::string namepinyin;
  bool isall = false;
  std::int32_t prob = 0;
  std::int32_t num = 0;
  static constexpr auto fields =
      engine::FieldList<&PondRecordinfo::name, &PondRecordinfo::namepinyin, &PondRecordinfo::isall,
                        &PondRecordinfo::prob, &PondRecordinfo::num>{};
};
using SilverPondRecordinfo = PondRecordinfo<0>;
using GoldPondRecordinfo = PondRecordinfo<1>;

// What a wish is paid with.
struct PropType {
  static constexpr std::int32_t Silver = 0;
  static constexpr std::int32_t Gold = 1;
  static constexpr std::int32_t Item = 2;
};

// `count` wishes (1 or 10) paid with `proptype` (PropType).
struct CWishingWellChouQu : Net::MessageOf<CWishingWellChouQu, 0x4600000> {
  std::int32_t proptype = 0;
  std::int32_t count = 0;
  static constexpr auto fields =
      engine::FieldList<&CWishingWellChouQu::proptype, &CWishingWellChouQu::count>{};
};

// The items won and a result code; the two are independent on the wire.
struct SWishingWellChouQu : Net::MessageOf<SWishingWellChouQu, 0x4600001> {
  static constexpr std::int32_t SilverOneMax = 1;
  static constexpr std::int32_t SilverTenMax = 2;
  static constexpr std::int32_t NoItem = 3;
  static constexpr std::int32_t Success = 4;
  std::vector<Rewardinfo> rewardlist;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SWishingWellChouQu::rewardlist, &SWishingWellChouQu::result>{};
};

struct CSilverWishingWellRecord : Net::MessageOf<CSilverWishingWellRecord, 0x4600002> {};

struct SSilverWishingWellRecord : Net::MessageOf<SSilverWishingWellRecord, 0x4600003> {
  std::vector<SilverPondRecordinfo> silverrecordList;
  static constexpr auto fields = engine::FieldList<&SSilverWishingWellRecord::silverrecordList>{};
};

struct CGoldWishingWellRecord : Net::MessageOf<CGoldWishingWellRecord, 0x4600004> {};

struct SGoldWishingWellRecord : Net::MessageOf<SGoldWishingWellRecord, 0x4600005> {
  std::vector<GoldPondRecordinfo> goldrecordList;
  static constexpr auto fields = engine::FieldList<&SGoldWishingWellRecord::goldrecordList>{};
};

struct CGoldPond : Net::MessageOf<CGoldPond, 0x4600006> {};

// The gold the gold pond holds.
struct SGoldPond : Net::MessageOf<SGoldPond, 0x4600007> {
  std::int32_t goldnum = 0;
  static constexpr auto fields = engine::FieldList<&SGoldPond::goldnum>{};
};

struct CSilverPond : Net::MessageOf<CSilverPond, 0x4600008> {};

// The silver the silver pond holds.
struct SSilverPond : Net::MessageOf<SSilverPond, 0x4600009> {
  std::int32_t silvernum = 0;
  static constexpr auto fields = engine::FieldList<&SSilverPond::silvernum>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace wishingwell::msg
