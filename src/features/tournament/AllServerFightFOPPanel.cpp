#include "features/tournament/AllServerFightFOPPanel.h"

#include <string>
#include <vector>

#include "engine/Log.h"
#include "features/tournament/AllServerFightMgr.h"
#include "features/tournament/TournamentBracket.h"

using namespace allserverfight::msg;
using tournament::AllServerFightMgr;

void AllServerFightFOPPanel::JoinBracket() {
  Join(tournament::AllServerFightEvent::OnCheckfight,
       [this](const SCheckBattleRecord& m) { OnCheckFight(m); });
}

void AllServerFightFOPPanel::RequestBracket() {
  const int stage = AllServerFightMgr::Instance().GetFight();
  engine::Log::Info("[AllServerFightFOPPanel.RequestBracket] the bracket of stage " +
                    std::to_string(stage));
  AllServerFightMgr::Instance().CheckFight(stage);
}

void AllServerFightFOPPanel::OnCheckFight(const SCheckBattleRecord& msg) {
  const int stage = AllServerFightMgr::Instance().GetFight();
  // No bracket, or a stage that names no pairings: nothing to read.
  if (!tournament::HasBracket(msg) || shell::PairingsOf(stage) == 0) {
    BracketReply(nullptr);
    return;
  }
  const std::vector<shell::BracketLine> lines = tournament::StageLines(msg, stage, nullptr);
  BracketReply(&lines);
}
