// operation.election.msg: the family's ids and names in order, the bodies written field by field
// (the election with its flags as one byte each, a candidate with its voter map, a vote answer
// whose reward follows inline), a repeated map key and short bodies as decode faults.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "features/minigames/election/ElectionMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace election_msg_test {

namespace {

using namespace operation::election::msg;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// Hands the family's own Register function to the test support, so the ids, names and decoders
// checked here are the ones the family really registers, not a list kept by the test.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

// An empty reward as the drop record writes it: a flag, eight amounts, an empty list, eleven
// amounts.
Wire& EmptyDrop(Wire& w) {
  // The zero between the two loops is the list's count, so no element follows it. After the flag
  // that makes 8 + 1 + 11 = 20 zero i32 values. The values are appended to the writer passed in,
  // so the caller's leading fields must already be there.
  w.flag(false);
  for (int i = 0; i < 8; ++i) w.i32(0);
  w.i32(0);
  for (int i = 0; i < 11; ++i) w.i32(0);
  return w;
}

TEST(ElectionMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  // The order of this list is part of the check: a message added, dropped or moved in Register has
  // to be matched at the same place here.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      Reg(), 0x3400000, "operation::election::msg::",
      {"SElection", "CElectionVote", "SElectionVote", "CElectionRank", "SElectionRank",
       "SElectionCanShow", "SElectionCanVote"}));
}

TEST(ElectionMsgTest, BodiesAreWrittenFieldByFieldAndReadBack) {
  SElection election;
  // The two flags differ on purpose: if they were written in the wrong order, the expected bytes
  // would not match.
  election.electionInfo = {3, 100, 200, true, false};
  election.mapVoteNum = {{7, 5}, {9, 1}};
  CElectionVote vote;
  vote.electionCfgId = 3;
  // Each byte of the id is different, so a swapped byte order or a value cut to 32 bits shows up
  // in the body.
  vote.candidateRoleId = 0x0102030405060708;
  vote.voteCfgId = 2;
  CElectionRank rank;
  rank.electionCfgId = 3;
  rank.page = 1;
  SElectionRank page;
  page.electionCfgId = 3;
  page.result = SElectionRank::Success;
  page.page = 1;
  CandidateInfo c{11, "甲", "jia3", 40, 9000, 12, {}};
  // The id 5 is both the map key and the voter's own role id. The body therefore holds i64(5)
  // twice in a row, first the key and then the first field of the value.
  c.mapVoter[5] = {5, "乙", "yi3", 30, 800, 7};
  page.listCandidateInfo = {c};
  SElectionVote voted;
  voted.electionCfgId = 3;
  voted.result = SElectionVote::VoteClosed;
  voted.candidateRoleId = 11;
  voted.voteCfgId = 2;
  SElectionCanVote canVote;
  canVote.canVote = true;

  // VoteClosed goes out as 1. The reward of this message is left at its defaults, so the body ends
  // with the run from EmptyDrop right after the option id.
  Wire votedBody;
  votedBody.i32(3).i32(1).i64(11).i32(2);
  EmptyDrop(votedBody);

  struct Case {
    const char* what;
    // A reference, because the cases hold different message types behind one base. The messages
    // are locals declared above the vector and so outlive it.
    const Net::Message& msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {"the election inline, then the player's counts", election,
       Wire().i32(3).i32(100).i32(200).flag(true).flag(false).i32(2).i64(7).i32(5).i64(9).i32(1).b},
      {"a vote: election, candidate, option", vote, Wire().i32(3).i64(0x0102030405060708).i32(2).b},
      {"a page asked: election, page", rank, Wire().i32(3).i32(1).b},
      {"a candidate and its voter keyed by role id", page,
       Wire()
           .i32(3)
           .i32(0)
           .i32(1)
           .i32(1)
           .i64(11)
           .str("甲")
           .str("jia3")
           .i32(40)
           .i32(9000)
           .i32(12)
           .i32(1)
           .i64(5)
           .i64(5)
           .str("乙")
           .str("yi3")
           .i32(30)
           .i32(800)
           .i32(7)
           .b},
      {"a refused vote still carries its reward record", voted, votedBody.b},
      {"a flag is one byte", canVote, Wire().flag(true).b},
  };
  const auto reg = Reg();
  for (const Case& c : cases) EXPECT_TRUE(RoundTrips(reg, c.msg, c.body)) << c.what;
}

TEST(ElectionMsgTest, ARepeatedKeyOrAShortBodyIsADecodeFault) {
  struct Case {
    const char* what;
    // A body that fails to decode gives no message object, so the row names the type id by which
    // the registry finds the decoder.
    std::int32_t type;
    Bytes body;
  };
  // The two rows with a repeated key are complete in every other way: the count says 2 and two
  // full entries follow, so the second 7 or the second 5 is the sole reason to fail. The other
  // rows stop early, for example the vote answer ends at its option id, where the valid body above
  // goes on with the reward.
  const std::vector<Case> cases = {
      {"a candidate's counts with a key twice", SElection::TYPE,
       Wire().i32(3).i32(0).i32(0).flag(true).flag(true).i32(2).i64(7).i32(5).i64(7).i32(1).b},
      {"a voter map with a key twice", SElectionRank::TYPE,
       Wire()
           .i32(3)
           .i32(0)
           .i32(0)
           .i32(1)
           .i64(11)
           .str("")
           .str("")
           .i32(0)
           .i32(0)
           .i32(0)
           .i32(2)
           .i64(5)
           .i64(5)
           .str("")
           .str("")
           .i32(0)
           .i32(0)
           .i32(1)
           .i64(5)
           .i64(5)
           .str("")
           .str("")
           .i32(0)
           .i32(0)
           .i32(1)
           .b},
      {"an election cut before its flags", SElection::TYPE, Wire().i32(3).i32(0).i32(0).b},
      {"a vote answer without its reward", SElectionVote::TYPE,
       Wire().i32(3).i32(0).i64(11).i32(2).b},
      {"a flag missing", SElectionCanShow::TYPE, {}},
  };
  const auto reg = Reg();
  // Any exception type passes: the test fixes that decoding fails, not how the failure is
  // reported.
  for (const Case& c : cases) EXPECT_ANY_THROW(Decode(reg, c.type, c.body)) << c.what;
}

}  // namespace

}  // namespace election_msg_test
