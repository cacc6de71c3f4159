// ladder.msg (module 0x1a): the ladder, a ranked challenge list. The client asks for its rank,
// challenges left and records, for a set of opponents, for a page of the ranking and for the
// reward list, and challenges an entry by its rank; the server answers each and reports the
// battle's end and every change of the challenges left.
//
// An entry is a player or a computer opponent (isPlayer clear: id names its cfg.LadderAi row).
// The opponents' set arrives as a list in the server's order and keeps two equal entries as two.
// In LadderRecord isActive travels after the three ints, apart from the other two flags. The
// type ids are 0x1a00000 plus the place in the family.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"
#include "net/RoleMsg.h"

namespace Net {
class MessageRegistry;
}

namespace ladder::msg {

// The result codes of the ladder's replies (there is no 3).
struct LadderResult {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t LowLevel = 1;
  static constexpr std::int32_t OpponentInBattle = 2;
  static constexpr std::int32_t SelfInBattle = 4;
  static constexpr std::int32_t NoTimes = 5;
  static constexpr std::int32_t InTeam = 6;
};

// One ladder entry.
struct LadderPlayerInfoTo {
  std::int64_t id = 0;
  bool isPlayer = false;
  std::int32_t rank = 0;
  role::msg::OtherRoleInfo roleInfo;
  std::int32_t totalCombat = 0;
  static constexpr auto fields =
      engine::FieldList<&LadderPlayerInfoTo::id, &LadderPlayerInfoTo::isPlayer,
                        &LadderPlayerInfoTo::rank, &LadderPlayerInfoTo::roleInfo,
                        &LadderPlayerInfoTo::totalCombat>{};
};

// One past ladder battle of the player; time in Unix seconds; isActive: the player challenged.
struct LadderRecord {
  std::int64_t id = 0;
  bool isPlayer = false;
  bool isWin = false;
  std::int32_t time = 0;
  std::int32_t otherRank = 0;
  std::int32_t myRank = 0;
  bool isActive = false;
  std::string name;
  std::string namePinyin;
  static constexpr auto fields =
      engine::FieldList<&LadderRecord::id, &LadderRecord::isPlayer, &LadderRecord::isWin,
                        &LadderRecord::time, &LadderRecord::otherRank, &LadderRecord::myRank,
                        &LadderRecord::isActive, &LadderRecord::name, &LadderRecord::namePinyin>{};
};

struct CLadderRank : Net::MessageOf<CLadderRank, 0x1a00000> {
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CLadderRank::page>{};
};

struct SLadderRank : Net::MessageOf<SLadderRank, 0x1a00001> {
  std::vector<LadderPlayerInfoTo> infos;
  static constexpr auto fields = engine::FieldList<&SLadderRank::infos>{};
};

struct CSearchOpponents : Net::MessageOf<CSearchOpponents, 0x1a00002> {};

struct SSearchOpponents : Net::MessageOf<SSearchOpponents, 0x1a00003> {
  std::int32_t result = 0;
  std::vector<LadderPlayerInfoTo> opponents;
  static constexpr auto fields =
      engine::FieldList<&SSearchOpponents::result, &SSearchOpponents::opponents>{};
};

struct CBeginLadderBattle : Net::MessageOf<CBeginLadderBattle, 0x1a00004> {
  std::int32_t ladderRank = 0;
  static constexpr auto fields = engine::FieldList<&CBeginLadderBattle::ladderRank>{};
};

struct SBeginLadderBattle : Net::MessageOf<SBeginLadderBattle, 0x1a00005> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SBeginLadderBattle::result>{};
};

struct CEndLadderBattle : Net::MessageOf<CEndLadderBattle, 0x1a00006> {
  std::int32_t ladderRank = 0;
  static constexpr auto fields = engine::FieldList<&CEndLadderBattle::ladderRank>{};
};

struct SEndLadderBattle : Net::MessageOf<SEndLadderBattle, 0x1a00007> {
  bool iswin = false;
  static constexpr auto fields = engine::FieldList<&SEndLadderBattle::iswin>{};
};

struct SLadderTimesChange : Net::MessageOf<SLadderTimesChange, 0x1a00008> {
  std::int32_t times = 0;
  static constexpr auto fields = engine::FieldList<&SLadderTimesChange::times>{};
};

struct CLadderMy : Net::MessageOf<CLadderMy, 0x1a00009> {};

struct SLadderMy : Net::MessageOf<SLadderMy, 0x1a0000a> {
  std::int32_t rank = 0;
  std::int32_t times = 0;
  std::vector<LadderRecord> records;
  static constexpr auto fields =
      engine::FieldList<&SLadderMy::rank, &SLadderMy::times, &SLadderMy::records>{};
};

struct CLadderRewardList : Net::MessageOf<CLadderRewardList, 0x1a0000b> {};

struct SLadderRewardList : Net::MessageOf<SLadderRewardList, 0x1a0000c> {
  std::vector<drop::msg::DropInfo> dropList;
  static constexpr auto fields = engine::FieldList<&SLadderRewardList::dropList>{};
};

// The whole family, in order.
void Register(Net::MessageRegistry& registry);

}  // namespace ladder::msg
