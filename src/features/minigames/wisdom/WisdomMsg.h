// wisdom.msg (module 0x48): book study. The player buys a book once with a number of one item,
// then studies it level by level on the server's clock, one book at a time, and may shorten a
// running study with the book's item. The server keeps the books, their levels and states, the
// study clock and the wisdom level.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x4800000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace wisdom::msg {

// One book of the player: its category (cfg::BookCategory), its row, its level and its state
// (cfg::BookState). 16 bytes on the wire.
struct BookInfo {
  std::int32_t category = 0;
  std::int32_t bookid = 0;
  std::int32_t booklevel = 0;
  std::int32_t bookstate = 0;
  static constexpr auto fields = engine::FieldList<&BookInfo::category, &BookInfo::bookid,
                                                   &BookInfo::booklevel, &BookInfo::bookstate>{};
};

struct CCheckWisdom : Net::MessageOf<CCheckWisdom, 0x4800000> {};

// The wisdom level and the experience still needed for the next one (below 0 at the highest).
struct SCheckWisdom : Net::MessageOf<SCheckWisdom, 0x4800001> {
  std::int32_t level = 0;
  std::int32_t needexp = 0;
  static constexpr auto fields = engine::FieldList<&SCheckWisdom::level, &SCheckWisdom::needexp>{};
};

// Every book of the player.
struct SAllBooks : Net::MessageOf<SAllBooks, 0x4800002> {
  std::vector<BookInfo> bookInfoList;
  static constexpr auto fields = engine::FieldList<&SAllBooks::bookInfoList>{};
};

struct CBuyBook : Net::MessageOf<CBuyBook, 0x4800003> {
  std::int32_t bookid = 0;
  static constexpr auto fields = engine::FieldList<&CBuyBook::bookid>{};
};

// needwisdomlevel means something with WisdomLevelIsLow only.
struct SBuyBook : Net::MessageOf<SBuyBook, 0x4800004> {
  static constexpr std::int32_t ItemIsLow = 0;
  static constexpr std::int32_t WisdomLevelIsLow = 1;
  static constexpr std::int32_t Success = 2;
  std::int32_t result = 0;
  std::int32_t needwisdomlevel = 0;
  static constexpr auto fields = engine::FieldList<&SBuyBook::result, &SBuyBook::needwisdomlevel>{};
};

// Asks whether the book may be studied now.
struct CPreStudy : Net::MessageOf<CPreStudy, 0x4800005> {
  std::int32_t bookid = 0;
  static constexpr auto fields = engine::FieldList<&CPreStudy::bookid>{};
};

struct SPreStudy : Net::MessageOf<SPreStudy, 0x4800006> {
  static constexpr std::int32_t WisdomLevelIsLow = 0;
  static constexpr std::int32_t OtherIsStudy = 1;
  static constexpr std::int32_t MaxLevel = 2;
  static constexpr std::int32_t Success = 3;
  std::int32_t result = 0;
  std::int32_t needwisdomlevel = 0;
  static constexpr auto fields =
      engine::FieldList<&SPreStudy::result, &SPreStudy::needwisdomlevel>{};
};

struct CStartStudy : Net::MessageOf<CStartStudy, 0x4800007> {
  std::int32_t bookid = 0;
  static constexpr auto fields = engine::FieldList<&CStartStudy::bookid>{};
};

// The study has started.
struct SStartStudy : Net::MessageOf<SStartStudy, 0x4800008> {};

struct CLeftStudyTime : Net::MessageOf<CLeftStudyTime, 0x4800009> {
  std::int32_t bookid = 0;
  static constexpr auto fields = engine::FieldList<&CLeftStudyTime::bookid>{};
};

// The study time left, in seconds.
struct SLeftStudyTime : Net::MessageOf<SLeftStudyTime, 0x480000a> {
  std::int32_t lefttime = 0;
  static constexpr auto fields = engine::FieldList<&SLeftStudyTime::lefttime>{};
};

// A book's new state, stored under the message's bookid.
struct SChangeBookInfo : Net::MessageOf<SChangeBookInfo, 0x480000b> {
  std::int32_t bookid = 0;
  BookInfo bookinfo;
  static constexpr auto fields =
      engine::FieldList<&SChangeBookInfo::bookid, &SChangeBookInfo::bookinfo>{};
};

// Shortens a running study with `num` of the book's item.
struct CKillTime : Net::MessageOf<CKillTime, 0x480000c> {
  std::int32_t bookid = 0;
  std::int32_t itemId = 0;
  std::int32_t num = 0;
  static constexpr auto fields =
      engine::FieldList<&CKillTime::bookid, &CKillTime::itemId, &CKillTime::num>{};
};

struct SKillTime : Net::MessageOf<SKillTime, 0x480000d> {
  static constexpr std::int32_t NoItem = 0;
  static constexpr std::int32_t NumIsMany = 1;
  static constexpr std::int32_t NoUpLevel = 2;
  static constexpr std::int32_t NoStuding = 3;
  static constexpr std::int32_t Success = 4;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SKillTime::result>{};
};

// The player's confirmation after NumIsMany: more items than the study needs.
struct CTwiceKillTime : Net::MessageOf<CTwiceKillTime, 0x480000e> {
  std::int32_t bookid = 0;
  std::int32_t itemId = 0;
  std::int32_t num = 0;
  static constexpr auto fields =
      engine::FieldList<&CTwiceKillTime::bookid, &CTwiceKillTime::itemId, &CTwiceKillTime::num>{};
};

// The confirmed shortening was made.
struct STwiceKillTime : Net::MessageOf<STwiceKillTime, 0x480000f> {};

void Register(Net::MessageRegistry& registry);

}  // namespace wisdom::msg
