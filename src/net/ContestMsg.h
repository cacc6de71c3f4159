// contest.msg (module 0x21): the seasonal team contest. A team leader puts the team into the
// server's matching and takes it out again; the server sends the contest's state and season,
// every change of points and counts, the join and win rewards, the reminder, the finished flag
// and each new record. The ranking pages travel here too; the rankings manager asks for them.
//
// Record times are UTC seconds plus 28800 (readers subtract 28800 before formatting); the
// season's start and end are seconds counted from 1970-01-01 00:00:00 without a time zone. The
// type ids are 0x2100000 plus the place in the family.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace contest::msg {

// One player of a ranking page and of a record's team.
struct ContestRankRoleInfo {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  std::int32_t level = 0;
  std::int32_t menPai = 0;
  std::int32_t point = 0;
  static constexpr auto fields =
      engine::FieldList<&ContestRankRoleInfo::roleId, &ContestRankRoleInfo::roleName,
                        &ContestRankRoleInfo::roleNamePinYin, &ContestRankRoleInfo::level,
                        &ContestRankRoleInfo::menPai, &ContestRankRoleInfo::point>{};
};

// One contest battle of the player; the first member names the record.
struct ContestRecordInfo {
  bool win = false;
  std::int32_t time = 0;  // UTC seconds plus 28800
  std::int32_t deltaPoint = 0;
  std::vector<ContestRankRoleInfo> listMember;
  static constexpr auto fields =
      engine::FieldList<&ContestRecordInfo::win, &ContestRecordInfo::time,
                        &ContestRecordInfo::deltaPoint, &ContestRecordInfo::listMember>{};
};

struct SContest : Net::MessageOf<SContest, 0x2100000> {
  bool isOpen = false;
  bool isFinished = false;
  std::int32_t joinTimes = 0;
  std::int32_t winTimes = 0;
  std::int32_t point = 0;
  std::int32_t season = 0;
  std::int32_t seasonStartTime = 0;
  std::int32_t seasonEndTime = 0;
  std::vector<ContestRecordInfo> listRecord;
  static constexpr auto fields =
      engine::FieldList<&SContest::isOpen, &SContest::isFinished, &SContest::joinTimes,
                        &SContest::winTimes, &SContest::point, &SContest::season,
                        &SContest::seasonStartTime, &SContest::seasonEndTime,
                        &SContest::listRecord>{};
};

struct SContestOpen : Net::MessageOf<SContestOpen, 0x2100001> {};
struct SContestClose : Net::MessageOf<SContestClose, 0x2100002> {};

// A ranking page, counted from 0.
struct CContestRank : Net::MessageOf<CContestRank, 0x2100003> {
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CContestRank::page>{};
};

struct SContestRank : Net::MessageOf<SContestRank, 0x2100004> {
  std::int32_t rankFrom = 0;
  std::vector<ContestRankRoleInfo> listContestRankRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SContestRank::rankFrom, &SContestRank::listContestRankRoleInfo>{};
};

struct CMyContestRank : Net::MessageOf<CMyContestRank, 0x2100005> {};

struct SMyContestRank : Net::MessageOf<SMyContestRank, 0x2100006> {
  std::int32_t rank = 0;
  static constexpr auto fields = engine::FieldList<&SMyContestRank::rank>{};
};

struct SContestJoinTimesChanged : Net::MessageOf<SContestJoinTimesChanged, 0x2100007> {
  std::int32_t joinTimes = 0;
  static constexpr auto fields = engine::FieldList<&SContestJoinTimesChanged::joinTimes>{};
};

struct SContestWinTimesChanged : Net::MessageOf<SContestWinTimesChanged, 0x2100008> {
  std::int32_t winTimes = 0;
  static constexpr auto fields = engine::FieldList<&SContestWinTimesChanged::winTimes>{};
};

struct SContestPointChanged : Net::MessageOf<SContestPointChanged, 0x2100009> {
  std::int32_t point = 0;
  static constexpr auto fields = engine::FieldList<&SContestPointChanged::point>{};
};

// A reward earned at a join count; the reward is the total drop's general part (key 1).
struct SContestJoinTimesReward : Net::MessageOf<SContestJoinTimesReward, 0x210000a> {
  std::int32_t joinTimes = 0;
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SContestJoinTimesReward::joinTimes, &SContestJoinTimesReward::dropInfo>{};
};

struct SContestWinTimesReward : Net::MessageOf<SContestWinTimesReward, 0x210000b> {
  std::int32_t winTimes = 0;
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SContestWinTimesReward::winTimes, &SContestWinTimesReward::dropInfo>{};
};

struct SContestSeasonChanged : Net::MessageOf<SContestSeasonChanged, 0x210000c> {
  std::int32_t season = 0;
  std::int32_t seasonStartTime = 0;
  std::int32_t seasonEndTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SContestSeasonChanged::season, &SContestSeasonChanged::seasonStartTime,
                        &SContestSeasonChanged::seasonEndTime>{};
};

struct CContestAutoMatch : Net::MessageOf<CContestAutoMatch, 0x210000d> {};

// With FunctionNotOpen the list names the team's members whose contest is not open yet.
struct SContestAutoMatch : Net::MessageOf<SContestAutoMatch, 0x210000e> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotOpen = 1;
  static constexpr std::int32_t FunctionNotOpen = 2;
  std::int32_t result = 0;
  std::vector<std::int64_t> listFunctionNotOpenRoleId;
  static constexpr auto fields = engine::FieldList<&SContestAutoMatch::result,
                                                   &SContestAutoMatch::listFunctionNotOpenRoleId>{};
};

struct CCancelContestAutoMatch : Net::MessageOf<CCancelContestAutoMatch, 0x210000f> {};

struct SCancelContestAutoMatch : Net::MessageOf<SCancelContestAutoMatch, 0x2100010> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotOpen = 1;
  static constexpr std::int32_t InBattle = 2;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SCancelContestAutoMatch::result>{};
};

struct SContestAutoMatchSucceed : Net::MessageOf<SContestAutoMatchSucceed, 0x2100011> {};
struct SContestRemind : Net::MessageOf<SContestRemind, 0x2100012> {};

struct SContestFinishStatusChanged : Net::MessageOf<SContestFinishStatusChanged, 0x2100013> {
  bool isFinished = false;
  static constexpr auto fields = engine::FieldList<&SContestFinishStatusChanged::isFinished>{};
};

struct SContestAddRecord : Net::MessageOf<SContestAddRecord, 0x2100014> {
  ContestRecordInfo record;
  static constexpr auto fields = engine::FieldList<&SContestAddRecord::record>{};
};

// Enters the family's 21 messages.
void Register(Net::MessageRegistry& registry);

}  // namespace contest::msg
