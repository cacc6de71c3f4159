// allserverfight.msg (module 0x40): the all-server team tournament, the cross-server knockout of
// teams of three. A team applies and goes to the venue map; any player lists the applied teams,
// reads the bracket of one stage with the bets placed on it, bets on a team, lists the running
// battles and watches one, and reads the last tournament's ranking; the server pushes the
// current stage, the player's standing bet and an audio cue.
//
// A stage is named by the teams that enter it (16, 8, 4, 2). The bracket reply has the shape of
// every knockout's bracket (net/BracketLists.h); the applied teams, the bracket's request, the
// bet and its reply, the standing bet and the audio cue have the shapes of net/KnockoutMsgs.h.
//
// Each message numbers its own result codes (Success is 0 in SApplyFight, 3 in SGoToFOP, 1 in
// SBet and SGuard). The type ids are the server's: 0x4000000 plus the place in the family.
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

namespace allserverfight::msg {

// One team in one pairing: games won and lost in the pairing (best of three), the leader that
// names the team in bets, the three members.
struct LeaderInfo {
  std::int32_t wintimes = 0;
  std::int32_t losetimes = 0;
  std::int64_t leaderid = 0;
  std::int64_t roleid1 = 0;
  std::int64_t roleid2 = 0;
  std::int64_t roleid3 = 0;
  std::string leadername;
  std::string rolename1;
  std::string rolename2;
  std::string rolename3;
  std::string leadernamepinyin;
  std::string rolenamepinyin1;
  std::string rolenamepinyin2;
  std::string rolenamepinyin3;
  using R = LeaderInfo;
  static constexpr auto fields =
      engine::FieldList<&R::wintimes, &R::losetimes, &R::leaderid, &R::roleid1, &R::roleid2,
                        &R::roleid3, &R::leadername, &R::rolename1, &R::rolename2, &R::rolename3,
                        &R::leadernamepinyin, &R::rolenamepinyin1, &R::rolenamepinyin2,
                        &R::rolenamepinyin3>{};
};

// One team of the last tournament's ranking; the lobby titles rows by position, not by rank.
struct FightRank {
  std::int32_t rank = 0;
  std::int64_t roleid1 = 0;
  std::int64_t roleid2 = 0;
  std::int64_t roleid3 = 0;
  std::string rolename1;
  std::string rolename2;
  std::string rolename3;
  std::string rolenamepinyin1;
  std::string rolenamepinyin2;
  std::string rolenamepinyin3;
  using R = FightRank;
  static constexpr auto fields =
      engine::FieldList<&R::rank, &R::roleid1, &R::roleid2, &R::roleid3, &R::rolename1,
                        &R::rolename2, &R::rolename3, &R::rolenamepinyin1, &R::rolenamepinyin2,
                        &R::rolenamepinyin3>{};
};

// One running battle that can be watched: its id, its stage, its game count and both teams'
// members, each name followed by its pinyin.
struct GuardBattleInfo {
  std::int32_t battleid = 0;
  std::int32_t group = 0;
  std::int32_t times = 0;
  std::int64_t leaderid1 = 0;
  std::string rolename1, rolenamepinyin1, rolename2, rolenamepinyin2, rolename3, rolenamepinyin3;
  std::int64_t leaderid2 = 0;
  std::string rolename4, rolenamepinyin4, rolename5, rolenamepinyin5, rolename6, rolenamepinyin6;
  using R = GuardBattleInfo;
  static constexpr auto fields =
      engine::FieldList<&R::battleid, &R::group, &R::times, &R::leaderid1, &R::rolename1,
                        &R::rolenamepinyin1, &R::rolename2, &R::rolenamepinyin2, &R::rolename3,
                        &R::rolenamepinyin3, &R::leaderid2, &R::rolename4, &R::rolenamepinyin4,
                        &R::rolename5, &R::rolenamepinyin5, &R::rolename6, &R::rolenamepinyin6>{};
};

using applyinfo = Net::AppliedTeam;

// The bettors on one team (a role counts once).
struct Betroles {
  std::set<std::int64_t> betrole;
  static constexpr auto fields = engine::FieldList<&Betroles::betrole>{};
};

using BetMap = Net::BracketRecord<LeaderInfo, Betroles>::BetMap;

struct CApplyFight : Net::MessageOf<CApplyFight, 0x4000000> {};

struct SApplyFight : Net::MessageOf<SApplyFight, 0x4000001> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoTeam = 1;
  static constexpr std::int32_t TeamisNotThree = 2;
  static constexpr std::int32_t TimeisWrong = 3;
  static constexpr std::int32_t LevelisLow = 4;
  static constexpr std::int32_t RoleIsApplied = 5;
  std::int32_t applyresult = 0;
  static constexpr auto fields = engine::FieldList<&SApplyFight::applyresult>{};
};

struct CGoToFOP : Net::MessageOf<CGoToFOP, 0x4000002> {};

// fight: the stage the tournament is at, carried whatever the result.
struct SGoToFOP : Net::MessageOf<SGoToFOP, 0x4000003> {
  static constexpr std::int32_t NumberIsWrong = 0;
  static constexpr std::int32_t TimeIsOut = 1;
  static constexpr std::int32_t NoTeam = 2;
  static constexpr std::int32_t Success = 3;
  static constexpr std::int32_t Others = 4;
  std::int32_t goFOPresult = 0;
  std::int32_t fight = 0;
  static constexpr auto fields = engine::FieldList<&SGoToFOP::goFOPresult, &SGoToFOP::fight>{};
};

// Sent by the server on leaving the venue; the client does nothing with it.
struct SGoOutFOP : Net::MessageOf<SGoOutFOP, 0x4000004> {};

struct CCheckRank : Net::MessageOf<CCheckRank, 0x4000005> {};

struct SCheckRank : Net::MessageOf<SCheckRank, 0x4000006> {
  std::vector<FightRank> listrank;
  static constexpr auto fields = engine::FieldList<&SCheckRank::listrank>{};
};

struct CCheckBattleRecord : Net::MessageOf<CCheckBattleRecord, 0x4000007>, Net::BracketRequest {
  using BracketRequest::fields;
};

struct SCheckBattleRecord : Net::MessageOf<SCheckBattleRecord, 0x4000008>,
                            Net::BracketRecord<LeaderInfo, Betroles> {
  using BracketRecord::Defeat;
  using BracketRecord::fields;
  using BracketRecord::Success;
};

struct CCheckHasAppliedTeams : Net::MessageOf<CCheckHasAppliedTeams, 0x4000009> {};

// checkapplyteamresult: 0 when there is no list.
struct SCheckHasAppliedTeams : Net::MessageOf<SCheckHasAppliedTeams, 0x400000a> {
  std::int32_t checkapplyteamresult = 0;
  std::vector<applyinfo> listteaminfo;
  static constexpr auto fields = engine::FieldList<&SCheckHasAppliedTeams::checkapplyteamresult,
                                                   &SCheckHasAppliedTeams::listteaminfo>{};
};

// The current stage, pushed by the server.
struct SFight : Net::MessageOf<SFight, 0x400000b> {
  std::int32_t fight = 0;
  static constexpr auto fields = engine::FieldList<&SFight::fight>{};
};

struct CBet : Net::MessageOf<CBet, 0x400000c>, Net::BetRequest {
  using BetRequest::fields;
};

struct SBet : Net::MessageOf<SBet, 0x400000d>, Net::BetReply {
  using BetReply::fields;
};

struct SBetrole : Net::MessageOf<SBetrole, 0x400000e>, Net::StandingBet {
  using StandingBet::fields;
};

struct SPlayAudio : Net::MessageOf<SPlayAudio, 0x400000f>, Net::AudioCue {
  using AudioCue::fields;
};

struct CPreGuard : Net::MessageOf<CPreGuard, 0x4000010> {};

// The battles that can be watched. Sent as a set, but records equal field by field are all
// kept, as many as were sent.
struct SPreGuard : Net::MessageOf<SPreGuard, 0x4000011> {
  std::vector<GuardBattleInfo> battleIdInfos;
  static constexpr auto fields = engine::FieldList<&SPreGuard::battleIdInfos>{};
};

struct CGuard : Net::MessageOf<CGuard, 0x4000012> {
  std::int32_t battleId = 0;
  static constexpr auto fields = engine::FieldList<&CGuard::battleId>{};
};

struct SGuard : Net::MessageOf<SGuard, 0x4000013> {
  static constexpr std::int32_t End = 0;
  static constexpr std::int32_t Success = 1;
  std::int32_t guardresult = 0;
  static constexpr auto fields = engine::FieldList<&SGuard::guardresult>{};
};

// Leaves the watched battle; no reply.
struct CQuitGuard : Net::MessageOf<CQuitGuard, 0x4000014> {
  std::int32_t battleId = 0;
  static constexpr auto fields = engine::FieldList<&CQuitGuard::battleId>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace allserverfight::msg
