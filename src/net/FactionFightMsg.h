// factionfight.msg (module 0x39): the faction fight family. Factions play a knockout in two
// divisions through four rounds (last 16, 8, 4, final); each round has a betting, a preparation
// and a battle stage, in which the teams of the two factions challenge each other's teams while
// they hold action points.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace factionfight::msg {

// One match: faction 0 stands for none (the other passes without a battle); yourBet 0 none,
// 1 or 2 the faction bet on; fightResult 0 not decided, 1 or 2 the winner.
struct MsgFactionFight {
  std::int32_t faction1Id = 0;
  std::int32_t faction2Id = 0;
  std::string faction1Name;
  std::string faction1Pinyin;
  std::string faction2Name;
  std::string faction2Pinyin;
  std::int32_t bet1WinRoleNumber = 0;
  std::int32_t bet2WinRoleNumber = 0;
  std::int32_t yourBet = 0;
  std::int32_t fightResult = 0;
  static constexpr auto fields =
      engine::FieldList<&MsgFactionFight::faction1Id, &MsgFactionFight::faction2Id,
                        &MsgFactionFight::faction1Name, &MsgFactionFight::faction1Pinyin,
                        &MsgFactionFight::faction2Name, &MsgFactionFight::faction2Pinyin,
                        &MsgFactionFight::bet1WinRoleNumber, &MsgFactionFight::bet2WinRoleNumber,
                        &MsgFactionFight::yourBet, &MsgFactionFight::fightResult>{};
};

// One fighting team of a faction; battleWithTeamId 0 when it is not in a battle.
struct MsgFactionFightTeam {
  std::int64_t teamId = 0;
  std::int64_t teamLeaderId = 0;
  std::string teamLeaderName;
  std::string teamLeaderPinyin;
  std::vector<std::int64_t> teamMemberList;
  std::int32_t combat = 0;
  std::int32_t actionPoint = 0;
  std::int64_t battleWithTeamId = 0;
  static constexpr auto fields = engine::FieldList<
      &MsgFactionFightTeam::teamId, &MsgFactionFightTeam::teamLeaderId,
      &MsgFactionFightTeam::teamLeaderName, &MsgFactionFightTeam::teamLeaderPinyin,
      &MsgFactionFightTeam::teamMemberList, &MsgFactionFightTeam::combat,
      &MsgFactionFightTeam::actionPoint, &MsgFactionFightTeam::battleWithTeamId>{};
};

// The result codes of the replies (codes only; nothing on the wire).
struct FactionFightResult {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t LessCopper = 1;
  static constexpr std::int32_t NotBetStage = 2;
  static constexpr std::int32_t AlreadyBet = 3;
  static constexpr std::int32_t NotBattleStage = 4;
  static constexpr std::int32_t OtherTeamInBattle = 5;
  static constexpr std::int32_t MyTeamInBattle = 6;
  static constexpr std::int32_t NoPointToBatlle = 7;
  static constexpr std::int32_t OpponentNoPoint = 8;
  static constexpr std::int32_t FightEnd = 9;
  static constexpr std::int32_t TeamMemberNotReady = 10;
  static constexpr std::int32_t NotInBattle = 11;
  static constexpr auto fields = engine::FieldList<>{};
};

// The matches of each division in a round's list (the first division's first): a list shorter
// than the round's whole count (16, 8, 4 or 4 for the final) counts as none in either.
struct Divisions {
  std::vector<MsgFactionFight> jia;
  std::vector<MsgFactionFight> yi;
};
// `roundMatches` is the round's whole count: 16, 8, 4, or 4 for the final.
Divisions SplitDivisions(const std::vector<MsgFactionFight>& matches, std::size_t roundMatches);

// The current stage (cfg::FactionFightStage).
struct SFactionFightStage : Net::MessageOf<SFactionFightStage, 0x3900000> {
  std::int32_t fightStage = 0;
  static constexpr auto fields = engine::FieldList<&SFactionFightStage::fightStage>{};
};

// The matches of the last 16, the first division's first.
struct SFactionFightStage16Info : Net::MessageOf<SFactionFightStage16Info, 0x3900001> {
  std::vector<MsgFactionFight> fightStage16;
  static constexpr auto fields = engine::FieldList<&SFactionFightStage16Info::fightStage16>{};
};

struct SFactionFightStage8Info : Net::MessageOf<SFactionFightStage8Info, 0x3900002> {
  std::vector<MsgFactionFight> fightStage8;
  static constexpr auto fields = engine::FieldList<&SFactionFightStage8Info::fightStage8>{};
};

struct SFactionFightStage4Info : Net::MessageOf<SFactionFightStage4Info, 0x3900003> {
  std::vector<MsgFactionFight> fightStage4;
  static constexpr auto fields = engine::FieldList<&SFactionFightStage4Info::fightStage4>{};
};

struct SFactionFightStage1Info : Net::MessageOf<SFactionFightStage1Info, 0x3900004> {
  std::vector<MsgFactionFight> fightStage1;
  static constexpr auto fields = engine::FieldList<&SFactionFightStage1Info::fightStage1>{};
};

// The fighting teams of the role's faction and of the opponent; replaces both.
struct SFactionFightTeam : Net::MessageOf<SFactionFightTeam, 0x3900005> {
  std::vector<MsgFactionFightTeam> ourTeam;
  std::vector<MsgFactionFightTeam> opponentTeam;
  static constexpr auto fields =
      engine::FieldList<&SFactionFightTeam::ourTeam, &SFactionFightTeam::opponentTeam>{};
};

// One team changed; an empty leader name keeps the one held.
struct SFactionFightTeamChange : Net::MessageOf<SFactionFightTeamChange, 0x3900006> {
  std::int64_t teamId = 0;
  std::int64_t teamLeaderId = 0;
  std::string teamLeaderName;
  std::string teamLeaderPinyin;
  std::int32_t actionPoint = 0;
  std::int64_t battleWithTeamId = 0;
  static constexpr auto fields = engine::FieldList<
      &SFactionFightTeamChange::teamId, &SFactionFightTeamChange::teamLeaderId,
      &SFactionFightTeamChange::teamLeaderName, &SFactionFightTeamChange::teamLeaderPinyin,
      &SFactionFightTeamChange::actionPoint, &SFactionFightTeamChange::battleWithTeamId>{};
};

struct CFactionFightBet : Net::MessageOf<CFactionFightBet, 0x3900007> {
  std::int32_t fightStage = 0;
  std::int32_t factionId = 0;
  static constexpr auto fields =
      engine::FieldList<&CFactionFightBet::fightStage, &CFactionFightBet::factionId>{};
};

struct SFactionFightBet : Net::MessageOf<SFactionFightBet, 0x3900008> {
  std::int32_t result = 0;
  std::int32_t factionId = 0;
  static constexpr auto fields =
      engine::FieldList<&SFactionFightBet::result, &SFactionFightBet::factionId>{};
};

struct CFactionFightWithTeam : Net::MessageOf<CFactionFightWithTeam, 0x3900009> {
  std::int32_t fightStage = 0;
  std::int64_t teamId = 0;
  static constexpr auto fields =
      engine::FieldList<&CFactionFightWithTeam::fightStage, &CFactionFightWithTeam::teamId>{};
};

struct SFactionFightWithTeam : Net::MessageOf<SFactionFightWithTeam, 0x390000a> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SFactionFightWithTeam::result>{};
};

struct CFactionFightTeamHP : Net::MessageOf<CFactionFightTeamHP, 0x390000b> {
  std::int32_t factionId = 0;
  std::int64_t teamId = 0;
  static constexpr auto fields =
      engine::FieldList<&CFactionFightTeamHP::factionId, &CFactionFightTeamHP::teamId>{};
};

// Hit points left of the team and of the team it fights, fractions of 1.
struct SFactionFightTeamHP : Net::MessageOf<SFactionFightTeamHP, 0x390000c> {
  std::int32_t result = 0;
  std::int64_t teamId = 0;
  float himselfHP = 0;
  float opponentHP = 0;
  static constexpr auto fields =
      engine::FieldList<&SFactionFightTeamHP::result, &SFactionFightTeamHP::teamId,
                        &SFactionFightTeamHP::himselfHP, &SFactionFightTeamHP::opponentHP>{};
};

struct SFactionFightFactionWin : Net::MessageOf<SFactionFightFactionWin, 0x390000d> {
  std::int32_t fightStage = 0;
  std::int32_t factionId = 0;
  static constexpr auto fields = engine::FieldList<&SFactionFightFactionWin::fightStage,
                                                   &SFactionFightFactionWin::factionId>{};
};

// The battle stage ended for the role's faction, and why.
struct SFactionFightEnd : Net::MessageOf<SFactionFightEnd, 0x390000e> {
  static constexpr std::int32_t MyTeamPointZero = 0;
  static constexpr std::int32_t AllOpponentTeamPointZero = 1;
  static constexpr std::int32_t TimeEnd = 2;
  static constexpr std::int32_t OpponentNoTeam = 3;
  std::int32_t fightStage = 0;
  std::int32_t endStage = 0;
  static constexpr auto fields =
      engine::FieldList<&SFactionFightEnd::fightStage, &SFactionFightEnd::endStage>{};
};

struct SFactionFightResult : Net::MessageOf<SFactionFightResult, 0x390000f> {
  std::int32_t fightStage = 0;
  bool fightResult = false;
  std::string otherFactionName;
  std::string otherFactionPinyin;
  static constexpr auto fields =
      engine::FieldList<&SFactionFightResult::fightStage, &SFactionFightResult::fightResult,
                        &SFactionFightResult::otherFactionName,
                        &SFactionFightResult::otherFactionPinyin>{};
};

// The experience earned in the preparation area (time in seconds).
struct SFactionFightPrepareReward : Net::MessageOf<SFactionFightPrepareReward, 0x3900010> {
  bool isEnd = false;
  std::int32_t time = 0;
  std::int32_t reward = 0;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  static constexpr auto fields =
      engine::FieldList<&SFactionFightPrepareReward::isEnd, &SFactionFightPrepareReward::time,
                        &SFactionFightPrepareReward::reward, &SFactionFightPrepareReward::hour,
                        &SFactionFightPrepareReward::minute>{};
};

struct SFactionFightPrepareTime : Net::MessageOf<SFactionFightPrepareTime, 0x3900011> {
  std::int32_t leftTime = 0;
  static constexpr auto fields = engine::FieldList<&SFactionFightPrepareTime::leftTime>{};
};

struct SFactionFight16Remind : Net::MessageOf<SFactionFight16Remind, 0x3900012> {};

struct SFactionFight8Remind : Net::MessageOf<SFactionFight8Remind, 0x3900013> {};

struct SFactionFight4Remind : Net::MessageOf<SFactionFight4Remind, 0x3900014> {};

struct SFactionFight1Remind : Net::MessageOf<SFactionFight1Remind, 0x3900015> {};

struct CFactionFightBetNumber : Net::MessageOf<CFactionFightBetNumber, 0x3900016> {
  std::int32_t factionId = 0;
  static constexpr auto fields = engine::FieldList<&CFactionFightBetNumber::factionId>{};
};

struct SFactionFightBetNumber : Net::MessageOf<SFactionFightBetNumber, 0x3900017> {
  std::int32_t result = 0;
  std::int32_t faction1Number = 0;
  std::int32_t faction2Number = 0;
  static constexpr auto fields =
      engine::FieldList<&SFactionFightBetNumber::result, &SFactionFightBetNumber::faction1Number,
                        &SFactionFightBetNumber::faction2Number>{};
};

struct CFactionFightExit : Net::MessageOf<CFactionFightExit, 0x3900018> {};

struct SFactionFightExit : Net::MessageOf<SFactionFightExit, 0x3900019> {
  bool Exit = false;
  static constexpr auto fields = engine::FieldList<&SFactionFightExit::Exit>{};
};
// Adds the twenty-six classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace factionfight::msg
