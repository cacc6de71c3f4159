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
  if (!tournament::HasBracket(msg)) {
    BracketReply(nullptr);
    return;
  }
  // A stage that names no pairings builds no line: the lines held from an earlier stage are
  // read again from the first; with none held the player hears there is no bracket rather
  // than nothing.
  const std::vector<shell::BracketLine> lines = tournament::StageLines(msg, stage, nullptr);
  if (lines.empty() && CounterLines().empty()) {
    BracketReply(nullptr);
    return;
  }
  mPairing3Wins.reset();
  if (msg.counterlist3.size() == 1) mPairing3Wins = msg.counterlist3.front().wintimes;
  BracketReply(&lines);
}

void AllServerFightFOPPanel::TraceStage(int pairings) const {
  if (pairings != 4 && pairings != 8) return;
  engine::Log::Error("查看16强");
  if (pairings == 8 && mPairing3Wins)
    engine::Log::Error("mCounterList3[0].wintimes=" + std::to_string(*mPairing3Wins));
}
