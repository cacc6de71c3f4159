/*
 * Asks for the bracket of the manager's current stage and turns the reply into lines for the
 * shared venue menu, with no bet marks.
 */
#include "features/couples_tournament/SpouseFightFOPPanel.h"

#include <vector>

#include "features/couples_tournament/SpouseBracket.h"
#include "features/couples_tournament/SpouseFightMgr.h"

using namespace spousefight::msg;
using couples::SpouseFightMgr;

void SpouseFightFOPPanel::JoinBracket() {
  Join(couples::SpouseFightEvent::OnCheckSpouseBattleRecord,
       [this](const SCheckSpouseBattleRecord& m) { OnCheckSpouseBattleRecord(m); });
}

void SpouseFightFOPPanel::RequestBracket() {
  SpouseFightMgr::Instance().CheckSpouseBattleRecord(SpouseFightMgr::Instance().spouseFight());
}

void SpouseFightFOPPanel::OnCheckSpouseBattleRecord(const SCheckSpouseBattleRecord& msg) {
  const int stage = SpouseFightMgr::Instance().spouseFight();
  // No bracket, or a stage that names no pairings: nothing to read.
  if (msg.checkcounterresult == SCheckSpouseBattleRecord::Defeat || msg.Empty() ||
      couples::PairingsOf(stage) == 0) {
    // Null tells the shared menu that there is no bracket, as distinct from a list of lines.
    BracketReply(nullptr);
    return;
  }
  std::vector<couples::BracketLine> lines;
  // Pairings count from 1, both in the message and in the line. The vector is local, so the
  // pointer passed below is valid only during the call.
  for (int k = 1; k <= couples::PairingsOf(stage); ++k)
    lines.push_back(couples::BracketLineOf(k, *msg.Pairing(k), nullptr));
  BracketReply(&lines);
}
