// bloody.msg (module 0x26): the bloody arena, a ranked one-against-one mode on its own map. The
// client enters and leaves the arena map, asks to be matched and cancels, asks for its tier, win
// rates, timed tasks, the faction point ranking, another role's tier and a task's reward, and
// sends voice clips to its opponent; the server sends the arena's state and every change, the
// match's outcome, a challenge notice and the battle's reward (which the battle speaks).
//
// Every name travels with its pinyin twin, the text the speech reads. The type ids are 0x2600000
// plus the place in the family. SCheckBloodyOtherRank puts the all-time win rate before the
// season's, the reverse of SCheckBloodyMyWinRate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
// A forward declaration is enough because Register only takes a reference, so users of the
// messages need not include the registry.
class MessageRegistry;
}

namespace bloody::msg {

// A role of the arena ranking.
struct NewBloodyRankRoleInfo {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  std::int32_t level = 0;
  std::int32_t menPai = 0;
  std::int32_t currank = 0;  // tier id
  std::int32_t rankexp = 0;
  // The list decides which members belong to the record's wire form and in what order. A member
  // left out of it would not be carried, and reordering the entries changes the format the server
  // has to agree with.
  static constexpr auto fields =
      engine::FieldList<&NewBloodyRankRoleInfo::roleId, &NewBloodyRankRoleInfo::roleName,
                        &NewBloodyRankRoleInfo::roleNamePinYin, &NewBloodyRankRoleInfo::level,
                        &NewBloodyRankRoleInfo::menPai, &NewBloodyRankRoleInfo::currank,
                        &NewBloodyRankRoleInfo::rankexp>{};
};

// One past arena battle against the opponent.
struct BloodyRecordInfo {
  // Past opponents come with tier and tier experience, unlike the challenger in
  // SBloodyNotifyChallenge, whose record has points instead.
  NewBloodyRankRoleInfo oppRoleInfo;
  bool won = false;
  std::int32_t elapsedTime = 0;
  static constexpr auto fields =
      engine::FieldList<&BloodyRecordInfo::oppRoleInfo, &BloodyRecordInfo::won,
                        &BloodyRecordInfo::elapsedTime>{};
};

// A challenger.
struct BloodyRankRoleInfo {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  std::int32_t level = 0;
  std::int32_t menPai = 0;
  // Stands where NewBloodyRankRoleInfo has currank and rankexp. The two records are otherwise
  // alike but differ in length, so one cannot be decoded as the other.
  std::int32_t point = 0;
  static constexpr auto fields =
      engine::FieldList<&BloodyRankRoleInfo::roleId, &BloodyRankRoleInfo::roleName,
                        &BloodyRankRoleInfo::roleNamePinYin, &BloodyRankRoleInfo::level,
                        &BloodyRankRoleInfo::menPai, &BloodyRankRoleInfo::point>{};
};

// The opponent of an arena fight: roleId below 1 when it is not a player (the battle's own name
// is spoken instead); rank 0 or below for none.
struct BloodyBattleRoleInfo {
  // The default 0 already counts as "not a player", so test this before using the names below.
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  std::int32_t rank = 0;
  std::int32_t combat = 0;
  static constexpr auto fields =
      engine::FieldList<&BloodyBattleRoleInfo::roleId, &BloodyBattleRoleInfo::roleName,
                        &BloodyBattleRoleInfo::roleNamePinYin, &BloodyBattleRoleInfo::rank,
                        &BloodyBattleRoleInfo::combat>{};
};

// A faction of the faction point ranking.
struct BloodyFactionInfoTo {
  std::int32_t id = 0;
  std::string name;
  std::string namePinyin;
  std::int32_t xuezhanPoint = 0;
  static constexpr auto fields =
      engine::FieldList<&BloodyFactionInfoTo::id, &BloodyFactionInfoTo::name,
                        &BloodyFactionInfoTo::namePinyin, &BloodyFactionInfoTo::xuezhanPoint>{};
};

// The kinds of timed task.
struct BloodyTaskType {
  // These are the values of tasktype in XianshiTaskInfo and CGetBloodyReward. They start at 1, so
  // a default tasktype of 0 matches no kind.
  static constexpr std::int32_t DayBattle = 1;
  static constexpr std::int32_t DayWin = 2;
  static constexpr std::int32_t WeekBattle = 3;
  static constexpr std::int32_t WeekWin = 4;
  static constexpr std::int32_t SeasonDuanwei = 5;
};

// One timed task: its goal reached, its reward taken.
struct XianshiTaskInfo {
  std::int32_t id = 0;
  std::int32_t tasktype = 0;
  // The two flags are separate: isachieve true with isget false is a finished task whose reward
  // has not been taken yet.
  bool isachieve = false;
  bool isget = false;
  static constexpr auto fields =
      engine::FieldList<&XianshiTaskInfo::id, &XianshiTaskInfo::tasktype,
                        &XianshiTaskInfo::isachieve, &XianshiTaskInfo::isget>{};
};

// Brings the open flag, points, streak and past battles together. SBloodyOpen, SBloodyClose,
// SBloodyPointChanged, SBloodyWinStreakChanged and SAddBloodyRecord each concern just one of these
// parts.
struct SBloody : Net::MessageOf<SBloody, 0x2600000> {
  bool isOpen = false;
  std::int32_t point = 0;
  std::int32_t winStreak = 0;
  std::vector<BloodyRecordInfo> listRecord;
  std::int32_t leftChallengeTimes = 0;
  static constexpr auto fields =
      engine::FieldList<&SBloody::isOpen, &SBloody::point, &SBloody::winStreak,
                        &SBloody::listRecord, &SBloody::leftChallengeTimes>{};
};

// Opening and closing are two messages without fields, so the type id alone tells them apart.
struct SBloodyOpen : Net::MessageOf<SBloodyOpen, 0x2600001> {};
struct SBloodyClose : Net::MessageOf<SBloodyClose, 0x2600002> {};

struct CBloodyRank : Net::MessageOf<CBloodyRank, 0x2600003> {
  // SBloodyRank does not repeat this value, so whoever asks has to remember which bigrank the
  // returned list belongs to.
  std::int32_t bigrank = 0;
  static constexpr auto fields = engine::FieldList<&CBloodyRank::bigrank>{};
};

struct SBloodyRank : Net::MessageOf<SBloodyRank, 0x2600004> {
  // The reply has no result code; an empty list is its only way to say that there are no rows.
  std::vector<NewBloodyRankRoleInfo> listBloodyRankRoleInfo;
  static constexpr auto fields = engine::FieldList<&SBloodyRank::listBloodyRankRoleInfo>{};
};

struct CMyBloodyRank : Net::MessageOf<CMyBloodyRank, 0x2600005> {};

struct SMyBloodyRank : Net::MessageOf<SMyBloodyRank, 0x2600006> {
  // Here the bigrank does come back with the rank, because CMyBloodyRank has no field to name one.
  std::int32_t bigrank = 0;
  std::int32_t rank = 0;
  static constexpr auto fields = engine::FieldList<&SMyBloodyRank::bigrank, &SMyBloodyRank::rank>{};
};

struct SBloodyPointChanged : Net::MessageOf<SBloodyPointChanged, 0x2600007> {
  std::int32_t point = 0;
  static constexpr auto fields = engine::FieldList<&SBloodyPointChanged::point>{};
};

struct SBloodyWinStreakChanged : Net::MessageOf<SBloodyWinStreakChanged, 0x2600008> {
  std::int32_t winStreak = 0;
  static constexpr auto fields = engine::FieldList<&SBloodyWinStreakChanged::winStreak>{};
};

struct CBloodyAutoMatch : Net::MessageOf<CBloodyAutoMatch, 0x2600009> {};

struct SBloodyAutoMatch : Net::MessageOf<SBloodyAutoMatch, 0x260000a> {
  // Result codes are local to their message: 1 means NotOpen here but InTeam in SEnterBloody.
  // Compare with the constants of the message at hand.
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotOpen = 1;
  static constexpr std::int32_t InTeam = 2;
  // The default equals Success, so a reply that was built but not decoded reads as a success.
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SBloodyAutoMatch::result>{};
};

struct CCancelBloodyAutoMatch : Net::MessageOf<CCancelBloodyAutoMatch, 0x260000b> {};

// Cancelling has no InTeam code, so handling shared with SBloodyAutoMatch must not expect one.
struct SCancelBloodyAutoMatch : Net::MessageOf<SCancelBloodyAutoMatch, 0x260000c> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotOpen = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SCancelBloodyAutoMatch::result>{};
};

// The two ways a search can end, running out of time or finding a match. Neither has fields, so a
// successful match does not name the opponent here.
struct SBloodyMatchTimeIsUp : Net::MessageOf<SBloodyMatchTimeIsUp, 0x260000d> {};
struct SBloodyMatchSucceed : Net::MessageOf<SBloodyMatchSucceed, 0x260000e> {};

struct SAddBloodyRecord : Net::MessageOf<SAddBloodyRecord, 0x260000f> {
  // The same record as the entries of SBloody.listRecord, so one handler can treat both.
  BloodyRecordInfo bloodyRecordInfo;
  static constexpr auto fields = engine::FieldList<&SAddBloodyRecord::bloodyRecordInfo>{};
};

// This pair is separate from CEnterBloody and CLeaveBloody, with type ids of its own, and has no S
// twins in the family.
struct CInBloody : Net::MessageOf<CInBloody, 0x2600010> {};
struct COutBloody : Net::MessageOf<COutBloody, 0x2600011> {};

struct SBloodyNotifyChallenge : Net::MessageOf<SBloodyNotifyChallenge, 0x2600012> {
  BloodyRankRoleInfo oppRoleInfo;
  static constexpr auto fields = engine::FieldList<&SBloodyNotifyChallenge::oppRoleInfo>{};
};

struct CBloodyChat : Net::MessageOf<CBloodyChat, 0x2600013> {
  // Only the clip's URL travels in the message, not the sound itself.
  std::string url;
  static constexpr auto fields = engine::FieldList<&CBloodyChat::url>{};
};

struct SBloodyChat : Net::MessageOf<SBloodyChat, 0x2600014> {
  // No sender is given with the clip, so the receiver has to know from the context who its
  // opponent is.
  std::string url;
  static constexpr auto fields = engine::FieldList<&SBloodyChat::url>{};
};

struct CEnterBloody : Net::MessageOf<CEnterBloody, 0x2600015> {};

struct SEnterBloody : Net::MessageOf<SEnterBloody, 0x2600016> {
  // Entering can be refused, so check the result before acting as if inside the arena.
  // SLeaveBloody has no result and cannot report a refusal.
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEnterBloody::result>{};
};

struct CLeaveBloody : Net::MessageOf<CLeaveBloody, 0x2600017> {};
struct SLeaveBloody : Net::MessageOf<SLeaveBloody, 0x2600018> {};

struct SBloodyDropInfo : Net::MessageOf<SBloodyDropInfo, 0x2600019> {
  // Reward and opponent arrive in one message, so both can be spoken without waiting for another.
  // The opponent need not be a player; see BloodyBattleRoleInfo.
  drop::msg::TotalDropInfo dropInfo;
  BloodyBattleRoleInfo battleRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SBloodyDropInfo::dropInfo, &SBloodyDropInfo::battleRoleInfo>{};
};

struct CBloodyRewardTipsFinished : Net::MessageOf<CBloodyRewardTipsFinished, 0x260001a> {};

struct SBloodyLeftRewardTimes : Net::MessageOf<SBloodyLeftRewardTimes, 0x260001b> {
  std::int32_t leftRewardTimes = 0;
  static constexpr auto fields = engine::FieldList<&SBloodyLeftRewardTimes::leftRewardTimes>{};
};

struct SBloodyRankExpChanged : Net::MessageOf<SBloodyRankExpChanged, 0x260001c> {
  // Both values are signed, so they can hold a fall as well as a rise. The tier and experience
  // themselves come with SCheckBloodyMyRank.
  std::int32_t diffrankexp = 0;
  std::int32_t diffcurrank = 0;
  static constexpr auto fields =
      engine::FieldList<&SBloodyRankExpChanged::diffrankexp, &SBloodyRankExpChanged::diffcurrank>{};
};

struct CCheckBloodyMyRank : Net::MessageOf<CCheckBloodyMyRank, 0x260001d> {};

struct SCheckBloodyMyRank : Net::MessageOf<SCheckBloodyMyRank, 0x260001e> {
  std::int32_t numseason = 0;
  std::int32_t currank = 0;
  std::int32_t rankexp = 0;
  // Test for 0 before dividing rankexp by it or speaking of nextrank.
  std::int32_t needrankexp = 0;  // 0 without a next tier
  std::int32_t nextrank = 0;
  static constexpr auto fields =
      engine::FieldList<&SCheckBloodyMyRank::numseason, &SCheckBloodyMyRank::currank,
                        &SCheckBloodyMyRank::rankexp, &SCheckBloodyMyRank::needrankexp,
                        &SCheckBloodyMyRank::nextrank>{};
};

struct CCheckBloodyMyWinRate : Net::MessageOf<CCheckBloodyMyWinRate, 0x260001f> {};

// Win rates in thousandths.
struct SCheckBloodyMyWinRate : Net::MessageOf<SCheckBloodyMyWinRate, 0x2600020> {
  // A value of 525 is 52.5 percent. SCheckBloodyOtherRank sends the same rate as 5250, so the two
  // messages need different divisors, 10 and 100, to reach percent.
  std::int32_t seasonwinrate = 0;
  std::int32_t allwinrate = 0;
  static constexpr auto fields = engine::FieldList<&SCheckBloodyMyWinRate::seasonwinrate,
                                                   &SCheckBloodyMyWinRate::allwinrate>{};
};

struct CCheckBloodyXianshiTask : Net::MessageOf<CCheckBloodyXianshiTask, 0x2600021> {};

struct SCheckBloodyXianshiTask : Net::MessageOf<SCheckBloodyXianshiTask, 0x2600022> {
  // Each entry holds the id and tasktype that CGetBloodyReward needs to ask for that task's
  // reward.
  std::vector<XianshiTaskInfo> XianshiTaskList;
  static constexpr auto fields = engine::FieldList<&SCheckBloodyXianshiTask::XianshiTaskList>{};
};

struct CGetBloodyReward : Net::MessageOf<CGetBloodyReward, 0x2600023> {
  // Send id and tasktype from the same XianshiTaskInfo. SGetBloodyReward returns neither, so the
  // asker has to remember which task it asked about.
  std::int32_t id = 0;
  std::int32_t tasktype = 0;
  static constexpr auto fields =
      engine::FieldList<&CGetBloodyReward::id, &CGetBloodyReward::tasktype>{};
};

struct SGetBloodyReward : Net::MessageOf<SGetBloodyReward, 0x2600024> {
  // Success is 0 here, the reverse of BracketRecord, where 0 is Defeat and 1 is Success. A plain
  // non-zero test cannot serve both.
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Defeate = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SGetBloodyReward::result>{};
};

struct CCheckBloodyFactionPointRank : Net::MessageOf<CCheckBloodyFactionPointRank, 0x2600025> {};

struct SCheckBloodyFactionPointRank : Net::MessageOf<SCheckBloodyFactionPointRank, 0x2600026> {
  // As with SBloodyRank there is no result code, so an empty ranking shows only as an empty list.
  std::vector<BloodyFactionInfoTo> FactionPointRank;
  static constexpr auto fields =
      engine::FieldList<&SCheckBloodyFactionPointRank::FactionPointRank>{};
};

struct SBloodyInfo : Net::MessageOf<SBloodyInfo, 0x2600027> {
  // The five values follow the order of the BloodyTaskType kinds: battles and wins of the day,
  // battles and wins of the week, then the tier.
  std::int32_t daybattle = 0;
  std::int32_t daywin = 0;
  std::int32_t weekbattle = 0;
  std::int32_t weekwin = 0;
  std::int32_t currank = 0;
  static constexpr auto fields =
      engine::FieldList<&SBloodyInfo::daybattle, &SBloodyInfo::daywin, &SBloodyInfo::weekbattle,
                        &SBloodyInfo::weekwin, &SBloodyInfo::currank>{};
};

struct CCheckBloodyOtherRank : Net::MessageOf<CCheckBloodyOtherRank, 0x2600028> {
  // The reply has no role id, so keep this one to know whose tier and win rates arrive.
  std::int64_t opproleId = 0;
  static constexpr auto fields = engine::FieldList<&CCheckBloodyOtherRank::opproleId>{};
};

// Win rates in ten-thousandths.
struct SCheckBloodyOtherRank : Net::MessageOf<SCheckBloodyOtherRank, 0x2600029> {
  std::int32_t currank = 0;
  // Both rates are plain 32-bit numbers, so swapping these two in the list below would still
  // decode but exchange the all-time and season rates unnoticed.
  std::int32_t allwinrate = 0;
  std::int32_t seasonwinrate = 0;
  static constexpr auto fields =
      engine::FieldList<&SCheckBloodyOtherRank::currank, &SCheckBloodyOtherRank::allwinrate,
                        &SCheckBloodyOtherRank::seasonwinrate>{};
};

// The whole family, in order.
void Register(Net::MessageRegistry& registry);

}  // namespace bloody::msg
