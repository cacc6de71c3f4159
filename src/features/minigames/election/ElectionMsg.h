// operation.election.msg (module 0x34): the server election. Players are candidates; other
// players give them votes by spending vote items; the server keeps every count, ranks the
// candidates ten to a page and lists each candidate's leading voters. It tells the client which
// election runs, whether it may be shown and voted in, and how many votes this player has given
// each candidate.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x3400000 plus the message's place in the family. A map that receives a key
// twice is a decode fault (the map reader ends the read).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace operation::election::msg {

// The running election: its cfg.ElectionCfg row, the voting window as the server gives it (not
// acted on) and its two flags.
struct ElectionInfo {
  std::int32_t electionCfgId = 0;
  std::int32_t voteStartTime = 0;
  std::int32_t voteEndTime = 0;
  bool canShow = false;
  bool canVote = false;
  static constexpr auto fields =
      engine::FieldList<&ElectionInfo::electionCfgId, &ElectionInfo::voteStartTime,
                        &ElectionInfo::voteEndTime, &ElectionInfo::canShow,
                        &ElectionInfo::canVote>{};
};

// One voter of a candidate and the votes it gave that candidate.
struct VoterInfo {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  std::int32_t level = 0;
  std::int32_t combat = 0;
  std::int32_t vote = 0;
  static constexpr auto fields =
      engine::FieldList<&VoterInfo::roleId, &VoterInfo::roleName, &VoterInfo::roleNamePinYin,
                        &VoterInfo::level, &VoterInfo::combat, &VoterInfo::vote>{};
};

// One candidate with its total and its leading voters (three at most) keyed by their role id.
struct CandidateInfo {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  std::int32_t level = 0;
  std::int32_t combat = 0;
  std::int32_t vote = 0;
  std::map<std::int64_t, VoterInfo> mapVoter;
  static constexpr auto fields =
      engine::FieldList<&CandidateInfo::roleId, &CandidateInfo::roleName,
                        &CandidateInfo::roleNamePinYin, &CandidateInfo::level,
                        &CandidateInfo::combat, &CandidateInfo::vote, &CandidateInfo::mapVoter>{};
};

// The running election and this player's votes per candidate role id.
struct SElection : Net::MessageOf<SElection, 0x3400000> {
  ElectionInfo electionInfo;
  std::map<std::int64_t, std::int32_t> mapVoteNum;
  static constexpr auto fields =
      engine::FieldList<&SElection::electionInfo, &SElection::mapVoteNum>{};
};

// One vote for a candidate with a vote option (a cfg.VoteCfg row).
struct CElectionVote : Net::MessageOf<CElectionVote, 0x3400001> {
  std::int32_t electionCfgId = 0;
  std::int64_t candidateRoleId = 0;
  std::int32_t voteCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CElectionVote::electionCfgId, &CElectionVote::candidateRoleId,
                        &CElectionVote::voteCfgId>{};
};

struct SElectionVote : Net::MessageOf<SElectionVote, 0x3400002> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t VoteClosed = 1;
  std::int32_t electionCfgId = 0;
  std::int32_t result = 0;
  std::int64_t candidateRoleId = 0;
  std::int32_t voteCfgId = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SElectionVote::electionCfgId, &SElectionVote::result,
                        &SElectionVote::candidateRoleId, &SElectionVote::voteCfgId,
                        &SElectionVote::dropInfo>{};
};

// One page (0 first) of the ranking.
struct CElectionRank : Net::MessageOf<CElectionRank, 0x3400003> {
  std::int32_t electionCfgId = 0;
  std::int32_t page = 0;
  static constexpr auto fields =
      engine::FieldList<&CElectionRank::electionCfgId, &CElectionRank::page>{};
};

// The candidates of a page in rank order.
struct SElectionRank : Net::MessageOf<SElectionRank, 0x3400004> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t ShowClosed = 1;
  std::int32_t electionCfgId = 0;
  std::int32_t result = 0;
  std::int32_t page = 0;
  std::vector<CandidateInfo> listCandidateInfo;
  static constexpr auto fields =
      engine::FieldList<&SElectionRank::electionCfgId, &SElectionRank::result, &SElectionRank::page,
                        &SElectionRank::listCandidateInfo>{};
};

struct SElectionCanShow : Net::MessageOf<SElectionCanShow, 0x3400005> {
  bool canShow = false;
  static constexpr auto fields = engine::FieldList<&SElectionCanShow::canShow>{};
};

struct SElectionCanVote : Net::MessageOf<SElectionCanVote, 0x3400006> {
  bool canVote = false;
  static constexpr auto fields = engine::FieldList<&SElectionCanVote::canVote>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace operation::election::msg
