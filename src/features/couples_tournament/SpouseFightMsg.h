// spousefight.msg (module 0x44): the couples tournament, the cross-server knockout of married
// couples. A couple, as a team of exactly the two spouses, applies and goes to the venue; any
// player lists the applied couples, reads the bracket of one stage with the bets placed on it,
// bets silver on a couple and reads the last tournament's ranking; the server pushes the
// player's standing bet and an audio cue.
//
// A stage is named by the couples that enter it (16, 8, 4, 2). In a bracket reply counterlistk
// holds pairing k of the stage (k up to half the stage), 0 to 2 couples; its results are read
// from the couple at position 0. betleaderid2sets + stage + k is pairing k's map from a couple's
// leaderid to the set of its bettors. A bet map that receives a key twice is a decode fault
// (the map reader ends the read). The bracket has the shape of every knockout's bracket
// (net/BracketLists.h); the applied couples, the bracket's request, the bet and its reply, the
// standing bet and the audio cue have the shapes of net/KnockoutMsgs.h.
//
// Each message numbers its own result codes (Success is 0 in SApplySpouse, 4 in SGoToSpouse,
// 1 in SSpouseBet). The type ids are the server's: 0x4400000 plus the place in the family.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/BracketLists.h"
#include "net/KnockoutMsgs.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace spousefight::msg {

// One couple in one pairing: games won and lost in the pairing (best of three), the leader that
// names the couple in bets, the partners.
struct SpouseLeaderInfo {
  std::int32_t wintimes = 0;
  std::int32_t losetimes = 0;
  std::int64_t leaderid = 0;
  std::int64_t roleid1 = 0;
  std::int64_t roleid2 = 0;
  std::string leadername;
  std::string rolename1;
  std::string rolename2;
  std::string leadernamepinyin;
  std::string rolenamepinyin1;
  std::string rolenamepinyin2;
  static constexpr auto fields =
      engine::FieldList<&SpouseLeaderInfo::wintimes, &SpouseLeaderInfo::losetimes,
                        &SpouseLeaderInfo::leaderid, &SpouseLeaderInfo::roleid1,
                        &SpouseLeaderInfo::roleid2, &SpouseLeaderInfo::leadername,
                        &SpouseLeaderInfo::rolename1, &SpouseLeaderInfo::rolename2,
                        &SpouseLeaderInfo::leadernamepinyin, &SpouseLeaderInfo::rolenamepinyin1,
                        &SpouseLeaderInfo::rolenamepinyin2>{};
};

// The bettors on one couple (a role counts once).
struct SpouseBetroles {
  std::set<std::int64_t> spousebetrole;
  static constexpr auto fields = engine::FieldList<&SpouseBetroles::spousebetrole>{};
};

using SpouseApplyinfo = Net::AppliedTeam;

struct SpouseRank {
  std::int32_t rank = 0;
  std::int64_t roleid1 = 0;
  std::int64_t roleid2 = 0;
  std::string rolename1;
  std::string rolename2;
  std::string rolenamepinyin1;
  std::string rolenamepinyin2;
  static constexpr auto fields =
      engine::FieldList<&SpouseRank::rank, &SpouseRank::roleid1, &SpouseRank::roleid2,
                        &SpouseRank::rolename1, &SpouseRank::rolename2,
                        &SpouseRank::rolenamepinyin1, &SpouseRank::rolenamepinyin2>{};
};

using BetMap = Net::BracketRecord<SpouseLeaderInfo, SpouseBetroles>::BetMap;

struct CApplySpouse : Net::MessageOf<CApplySpouse, 0x4400000> {};

struct SApplySpouse : Net::MessageOf<SApplySpouse, 0x4400001> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoTeam = 1;
  static constexpr std::int32_t TeamLessTwo = 2;
  static constexpr std::int32_t TeamIsThree = 3;
  static constexpr std::int32_t TimeisWrong = 4;
  static constexpr std::int32_t LevelisLow = 5;
  static constexpr std::int32_t NotSpouse = 6;
  static constexpr std::int32_t HasApplied = 7;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SApplySpouse::result>{};
};

struct CGoToSpouse : Net::MessageOf<CGoToSpouse, 0x4400002> {};

// spousefight: the stage the tournament is at, carried whatever the result.
struct SGoToSpouse : Net::MessageOf<SGoToSpouse, 0x4400003> {
  static constexpr std::int32_t NumberIsWrong = 0;
  static constexpr std::int32_t TimeIsOut = 1;
  static constexpr std::int32_t NoTeam = 2;
  static constexpr std::int32_t NotSpouse = 3;
  static constexpr std::int32_t Success = 4;
  std::int32_t result = 0;
  std::int32_t spousefight = 0;
  static constexpr auto fields =
      engine::FieldList<&SGoToSpouse::result, &SGoToSpouse::spousefight>{};
};

struct CCheckSpouseRank : Net::MessageOf<CCheckSpouseRank, 0x4400004> {};

struct SCheckSpouseRank : Net::MessageOf<SCheckSpouseRank, 0x4400005> {
  std::vector<SpouseRank> listrank;
  static constexpr auto fields = engine::FieldList<&SCheckSpouseRank::listrank>{};
};

struct CCheckSpouseBattleRecord : Net::MessageOf<CCheckSpouseBattleRecord, 0x4400006>,
                                  Net::BracketRequest {
  using BracketRequest::fields;
};

struct SCheckSpouseBattleRecord : Net::MessageOf<SCheckSpouseBattleRecord, 0x4400007>,
                                  Net::BracketRecord<SpouseLeaderInfo, SpouseBetroles> {
  using BracketRecord::Defeat;
  using BracketRecord::fields;
  using BracketRecord::Success;
};

struct CCheckSpouseHasAppliedTeams : Net::MessageOf<CCheckSpouseHasAppliedTeams, 0x4400008> {};

struct SCheckSpouseHasAppliedTeams : Net::MessageOf<SCheckSpouseHasAppliedTeams, 0x4400009> {
  std::vector<SpouseApplyinfo> listteaminfo;
  static constexpr auto fields = engine::FieldList<&SCheckSpouseHasAppliedTeams::listteaminfo>{};
};

struct CSpouseBet : Net::MessageOf<CSpouseBet, 0x440000a>, Net::BetRequest {
  using BetRequest::fields;
};

struct SSpouseBet : Net::MessageOf<SSpouseBet, 0x440000b>, Net::BetReply {
  using BetReply::fields;
};

struct SSpouseBetrole : Net::MessageOf<SSpouseBetrole, 0x440000c>, Net::StandingBet {
  using StandingBet::fields;
};

struct SSpousePlayAudio : Net::MessageOf<SSpousePlayAudio, 0x440000d>, Net::AudioCue {
  using AudioCue::fields;
};

void Register(Net::MessageRegistry& registry);

}  // namespace spousefight::msg
