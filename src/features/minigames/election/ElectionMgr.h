#pragma once
// ElectionMgr: the client's end of the server election. It keeps the running election (shared,
// so that a flag the server changes reaches every holder at once) and the votes this player has
// given each candidate, checks and sends the vote and the ranking requests and hands the
// server's answers to the election panel through ElectionEvent. The server grants a vote's
// reward; the manager counts the player's own votes on a successful answer only.
//
// The election and the counts belong to the session: a logout or a change of role forgets them,
// so another role is never offered the last role's election nor its counts.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "features/minigames/election/ElectionMsg.h"

// ElectionEvent: the election's answers; the election panel joins them while it shows.
class ElectionEvent {
 public:
  // Every ranking page, as received.
  static engine::Event<const operation::election::msg::SElectionRank&> OnElectionRank;
  // Every vote answer, after the manager has counted it.
  static engine::Event<const operation::election::msg::SElectionVote&> OnElectionVote;
  static void Reset();
};

// The order of a candidate's leading voters: more votes first, then the smaller role id.
struct VoterInfoComparer {
  // Negative when x goes first, positive when y goes first.
  static int Compare(const operation::election::msg::VoterInfo& x,
                     const operation::election::msg::VoterInfo& y);
  bool operator()(const operation::election::msg::VoterInfo& x,
                  const operation::election::msg::VoterInfo& y) const {
    return Compare(x, y) < 0;
  }
};

class ElectionMgr {
 public:
  static ElectionMgr& Instance();
  // Joins the five server messages' handler lists (after the handlers already there).
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets the election and the player's counts.
  void ClearRoleState();

  // The running election, or null before the first announcement.
  const std::shared_ptr<operation::election::msg::ElectionInfo>& CurElectionInfo() const {
    return curElectionInfo_;
  }
  // The running election may be shown (the main menu offers it then).
  bool CanShow() const { return curElectionInfo_ && curElectionInfo_->canShow; }
  // The player's own votes for the candidate; 0 when none.
  int GetVoteNum(std::int64_t candidateRoleId) const;

  // One vote for the candidate with the vote option; refused (logged, nothing sent, false)
  // without a running election, without the option's vote item in the bag, or while the
  // secondary password awaits verification (guide or not: a vote spends an item).
  bool ElectionVote(std::int64_t candidateRoleId, int voteCfgId);
  // One page of the ranking (0 first); refused without a running election or below page 0.
  void ElectionRank(int page);

  // --- Handlers ---------------------------------------------------------------------------
  void OnSElection(const operation::election::msg::SElection& msg);
  void OnSElectionVote(const operation::election::msg::SElectionVote& msg);
  void OnSElectionRank(const operation::election::msg::SElectionRank& msg);
  void OnSElectionCanShow(const operation::election::msg::SElectionCanShow& msg);
  void OnSElectionCanVote(const operation::election::msg::SElectionCanVote& msg);

 private:
  void removeHandlers();

  std::shared_ptr<operation::election::msg::ElectionInfo> curElectionInfo_;
  std::map<std::int64_t, std::int32_t> mDicVoteNum;
  std::vector<std::function<void()>> leaveHandlers_;
};
