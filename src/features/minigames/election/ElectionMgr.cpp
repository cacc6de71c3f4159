/*
 * Keeps the session's election and the player's vote counts, fed by five server messages. Requests
 * are checked here before they are sent, and nothing changes locally until the server answers.
 * Vote and ranking answers are passed on through ElectionEvent, the vote being counted first so
 * that listeners read the new total. Init must run before answers can arrive.
 */
#include "features/minigames/election/ElectionMgr.h"

#include <string>

#include "config/MinigameTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IAccountSafety.h"
#include "hub/IBag.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace operation::election::msg;

engine::Event<const SElectionRank&> ElectionEvent::OnElectionRank{"ElectionEvent.OnElectionRank"};
engine::Event<const SElectionVote&> ElectionEvent::OnElectionVote{"ElectionEvent.OnElectionVote"};

void ElectionEvent::Reset() {
  OnElectionRank.Clear();
  OnElectionVote.Clear();
}

namespace {

const engine::Resets::Entry kElectionEventResetEntry{"ElectionEvent", engine::Resets::kFeatures,
                                                     &ElectionEvent::Reset};
const engine::Resets::Entry kElectionMgrResetEntry{"ElectionMgr", engine::Resets::kFeatures,
                                                   &ElectionMgr::Reset};

}  // namespace

int VoterInfoComparer::Compare(const VoterInfo& x, const VoterInfo& y) {
  // Values are compared, not subtracted, so large counts cannot overflow. Votes 9 against 5 give
  // -1; with equal votes, role 12 goes before role 30.
  if (x.vote != y.vote) return x.vote > y.vote ? -1 : 1;
  if (x.roleId != y.roleId) return x.roleId < y.roleId ? -1 : 1;
  return 0;
}

ElectionMgr& ElectionMgr::Instance() {
  static ElectionMgr ins;
  return ins;
}

void ElectionMgr::Init() {
  // Leaving first keeps a second Init from joining twice, which would count one successful vote
  // two times.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&ElectionMgr::OnSElection),
      Net::JoinHandler(&ElectionMgr::OnSElectionVote),
      Net::JoinHandler(&ElectionMgr::OnSElectionRank),
      Net::JoinHandler(&ElectionMgr::OnSElectionCanShow),
      Net::JoinHandler(&ElectionMgr::OnSElectionCanVote),
  };
}

void ElectionMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void ElectionMgr::Reset() {
  ElectionMgr& ins = Instance();
  // The handlers are left before the assignment, which would otherwise drop the leave functions
  // without calling them.
  ins.removeHandlers();
  ins = ElectionMgr();
}

void ElectionMgr::ClearRoleState() {
  // Drops only the manager's reference, and the message handlers stay joined for the next role.
  curElectionInfo_.reset();
  mDicVoteNum.clear();
}

int ElectionMgr::GetVoteNum(std::int64_t candidateRoleId) const {
  auto it = mDicVoteNum.find(candidateRoleId);
  return it == mDicVoteNum.end() ? 0 : it->second;
}

// True means the request was sent, not that the vote counts. The canVote flag is left to the
// caller.
bool ElectionMgr::ElectionVote(std::int64_t candidateRoleId, int voteCfgId) {
  if (!curElectionInfo_) {
    engine::Log::Info("[ElectionMgr.ElectionVote] no election exist");
    return false;
  }
  const cfg::VoteCfg* option = cfg::VoteCfg::Get(voteCfgId);
  if (option == nullptr || hub::Bag().GetItemNum(option->itemCfgId) < 1) {
    engine::Log::Info("[ElectionMgr.ElectionVote] no vote item exist");
    return false;
  }
  if (hub::AccountSafety().PasswordPending()) {
    engine::Log::Info("[ElectionMgr.ElectionVote] the secondary password awaits verification");
    return false;
  }
  CElectionVote msg;
  msg.electionCfgId = curElectionInfo_->electionCfgId;
  msg.candidateRoleId = candidateRoleId;
  msg.voteCfgId = voteCfgId;
  OnlineMgr::Ins().Send<SElectionVote>(msg);
  return true;
}

void ElectionMgr::ElectionRank(int page) {
  if (!curElectionInfo_) {
    engine::Log::Info("[ElectionMgr.ElectionRank] no election exist");
    return;
  }
  if (page < 0) {
    engine::Log::Info("[ElectionMgr.ElectionRank] invalid page, page=" + std::to_string(page));
    return;
  }
  CElectionRank msg;
  msg.electionCfgId = curElectionInfo_->electionCfgId;
  msg.page = page;
  OnlineMgr::Ins().Send<SElectionRank>(msg);
}

void ElectionMgr::OnSElection(const SElection& msg) {
  // Each announcement makes a new object, whereas the two flag handlers write into the current
  // one, which is how its holders see a change.
  curElectionInfo_ = std::make_shared<ElectionInfo>(msg.electionInfo);
  mDicVoteNum = msg.mapVoteNum;
}

void ElectionMgr::OnSElectionVote(const SElectionVote& msg) {
  if (msg.result == SElectionVote::Success) {
    const cfg::VoteCfg* option = cfg::VoteCfg::Get(msg.voteCfgId);
    if (option != nullptr) mDicVoteNum[msg.candidateRoleId] += option->voteNum;
  }
  // Raised for failures too, so that a waiting listener can stop waiting.
  ElectionEvent::OnElectionVote.Raise(msg);
}

void ElectionMgr::OnSElectionRank(const SElectionRank& msg) {
  ElectionEvent::OnElectionRank.Raise(msg);
}

void ElectionMgr::OnSElectionCanShow(const SElectionCanShow& msg) {
  // A flag that comes before any election is dropped.
  if (curElectionInfo_) curElectionInfo_->canShow = msg.canShow;
}

void ElectionMgr::OnSElectionCanVote(const SElectionCanVote& msg) {
  if (curElectionInfo_) curElectionInfo_->canVote = msg.canVote;
}
