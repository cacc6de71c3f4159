// ElectionModule: the server election (operation.election.msg).
//   the role's login  SElection: the running election of the rules (electionCfgId, its times,
//                     canShow, canVote) and the votes this role has given each candidate; a world
//                     without the rules' election (electionCfgId 0) tells nothing
//   CElectionRank     SElectionRank: ShowClosed while the election may not be shown; else the
//                     asked page (0 first, ten a page) of the candidates by votes, then the
//                     smaller role id, each with its leading voters (three at most, by votes,
//                     then the smaller role id); past the last page an empty list
//   CElectionVote     SElectionVote: VoteClosed while the voting is closed, for another election,
//                     an unknown candidate or vote option (tables/VoteCfg.json), or when the
//                     bags' keeper cannot take one of the option's item; else the candidate gains
//                     the option's voteNum votes, as does the role's own count for it (it stands
//                     among the leading voters when its count is high enough), and Success with
//                     the rules' reward, credited through the purses
// The election is the server's own: "election.json" beside world.json ("electionCfgId",
// "voteStartTime", "voteEndTime", "canShow", "canVote", "rewardSilver": the silver of each
// vote's reward, "candidates": roleId, roleName, roleNamePinYin, level, combat, vote and
// "mapVoter", the leading voters by role id with their votes). The candidates' votes live in
// memory. Its section of the stored role: "election", the votes the role has given each
// candidate.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/MinigameTables.h"
#include "engine/Fields.h"
#include "features/minigames/election/ElectionMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace operation::election::msg;

constexpr std::size_t kPageSize = 10;
constexpr std::size_t kLeadingVoters = 3;

struct ElectionRules {
  std::int32_t electionCfgId = 0;
  std::int32_t voteStartTime = 0;
  std::int32_t voteEndTime = 0;
  bool canShow = false;
  bool canVote = false;
  std::int32_t rewardSilver = 0;
  std::vector<CandidateInfo> candidates;
  static constexpr auto fields =
      engine::FieldList<&ElectionRules::electionCfgId, &ElectionRules::voteStartTime,
                        &ElectionRules::voteEndTime, &ElectionRules::canShow,
                        &ElectionRules::canVote, &ElectionRules::rewardSilver,
                        &ElectionRules::candidates>{};
};

struct ElectionState {
  std::map<std::int64_t, std::int32_t> votes;
  static constexpr auto fields = engine::FieldList<&ElectionState::votes>{};
};

bool VoterFirst(const VoterInfo& x, const VoterInfo& y) {
  if (x.vote != y.vote) return x.vote > y.vote;
  return x.roleId < y.roleId;
}

class ElectionModule final : public FeatureModule {
 public:
  ElectionModule() : FeatureModule("ElectionModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(operation::election::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<ElectionState>("election", [] { return ElectionState{}; });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.On<CElectionRank>([this](GameConnection& c, const CElectionRank& m) { Rank(c, m); });
    Serve<CElectionVote>("Vote", &ElectionModule::Vote);
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "ElectionModule.Load";
    if (!fs::exists(dir / "election.json")) return;
    rules_ =
        content::ReadRules<ElectionRules>(dir / "election.json", where, log, "no election runs");
    options_ = content::ReadTable<cfg::VoteCfg>(dir / "tables" / "VoteCfg.json", where, log);
    for (CandidateInfo& c : rules_.candidates) KeepLeading(c.mapVoter);
  }

  void Login(GameConnection& c, const GameRole& role) {
    if (rules_.electionCfgId == 0) return;
    SElection msg;
    msg.electionInfo.electionCfgId = rules_.electionCfgId;
    msg.electionInfo.voteStartTime = rules_.voteStartTime;
    msg.electionInfo.voteEndTime = rules_.voteEndTime;
    msg.electionInfo.canShow = rules_.canShow;
    msg.electionInfo.canVote = rules_.canVote;
    msg.mapVoteNum = state_.Of(role).votes;
    core_->Send(c, msg);
  }

  // The candidates in rank order.
  std::vector<const CandidateInfo*> Ranked() const {
    std::vector<const CandidateInfo*> out;
    for (const CandidateInfo& c : rules_.candidates) out.push_back(&c);
    std::sort(out.begin(), out.end(), [](const CandidateInfo* x, const CandidateInfo* y) {
      if (x->vote != y->vote) return x->vote > y->vote;
      return x->roleId < y->roleId;
    });
    return out;
  }

  void Rank(GameConnection& c, const CElectionRank& m) {
    SElectionRank reply;
    reply.electionCfgId = m.electionCfgId;
    reply.page = m.page;
    if (!rules_.canShow || m.electionCfgId != rules_.electionCfgId) {
      reply.result = SElectionRank::ShowClosed;
      core_->Send(c, reply);
      return;
    }
    const std::vector<const CandidateInfo*> ranked = Ranked();
    if (m.page >= 0) {
      for (std::size_t i = static_cast<std::size_t>(m.page) * kPageSize;
           i < ranked.size() && i < (static_cast<std::size_t>(m.page) + 1) * kPageSize; ++i)
        reply.listCandidateInfo.push_back(*ranked[i]);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Rank") + "page " + std::to_string(m.page) + ", " +
               std::to_string(reply.listCandidateInfo.size()) + " candidates");
  }

  CandidateInfo* Candidate(std::int64_t roleId) {
    for (CandidateInfo& c : rules_.candidates)
      if (c.roleId == roleId) return &c;
    return nullptr;
  }

  void Vote(GameConnection& c, GameRole& role, const CElectionVote& m) {
    SElectionVote reply;
    reply.electionCfgId = m.electionCfgId;
    reply.candidateRoleId = m.candidateRoleId;
    reply.voteCfgId = m.voteCfgId;
    reply.result = SElectionVote::VoteClosed;
    CandidateInfo* candidate = Candidate(m.candidateRoleId);
    auto option = options_.find(m.voteCfgId);
    std::string why;
    if (!rules_.canVote || m.electionCfgId != rules_.electionCfgId) {
      why = "the voting is closed";
    } else if (candidate == nullptr) {
      why = "no candidate " + std::to_string(m.candidateRoleId);
    } else if (option == options_.end()) {
      why = "no vote option " + std::to_string(m.voteCfgId);
    } else if (std::string taken;
               !core_->TakeItems(c, role, {{option->second.itemCfgId, 1}}, &taken)) {
      why = "the vote item is not taken: " + taken;
    }
    if (!why.empty()) {
      core_->Send(c, reply);
      core_->Log(Head(c, "Vote") + "refused: " + why);
      return;
    }
    const std::int32_t given = option->second.voteNum;
    candidate->vote += given;
    std::int32_t& mine = state_.Of(role).votes[candidate->roleId];
    mine += given;
    core_->Changed(GameCore::Write::Now);
    PutVoter(*candidate, role, mine);
    reply.result = SElectionVote::Success;
    reply.dropInfo.silver = rules_.rewardSilver;
    core_->Send(c, reply);
    core_->CreditDrop(c, role, reply.dropInfo, Head(c, "Vote"));
    core_->Log(Head(c, "Vote") + "role " + std::to_string(role.roleId) + " gives " +
               std::to_string(given) + " votes to " + std::to_string(candidate->roleId) + ", now " +
               std::to_string(candidate->vote));
  }

  // The role among the candidate's leading voters when its count is high enough.
  void PutVoter(CandidateInfo& candidate, const GameRole& role, std::int32_t votes) {
    const role::msg::RoleInfo values = core_->RoleInfos().InfoOf(role);
    VoterInfo& me = candidate.mapVoter[role.roleId];
    me.roleId = role.roleId;
    me.roleName = role.name;
    me.roleNamePinYin = role.pinyin;
    me.level = values.level;
    me.combat = values.combat;
    me.vote = votes;
    KeepLeading(candidate.mapVoter);
  }

  // The leading voters only: the ones with the fewest votes (the larger id on a tie) go.
  static void KeepLeading(std::map<std::int64_t, VoterInfo>& voters) {
    while (voters.size() > kLeadingVoters) {
      auto last = voters.begin();
      for (auto it = voters.begin(); it != voters.end(); ++it)
        if (VoterFirst(last->second, it->second)) last = it;
      voters.erase(last);
    }
  }

  RoleSection<ElectionState> state_;
  ElectionRules rules_;
  std::map<std::int32_t, cfg::VoteCfg> options_;
};

}  // namespace

std::unique_ptr<GameModule> MakeElectionModule() {
  return std::make_unique<ElectionModule>();
}

}  // namespace tools
