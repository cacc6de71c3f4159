#pragma once
// The bodies the knockout tournaments' families share besides the bracket (net/BracketLists.h):
// an applied team as the applied list names it, the bracket's request (a stage), the bet on a team
// (named by its leader) at a stage, the bet reply with its codes, the player's standing bet (0:
// none) and the audio cue (play 1 asks for it). A tournament's message derives from its message
// class and from the body, and names the body's field list (`using BetReply::fields;`).

#include <cstdint>
#include <string>

#include "engine/Fields.h"

namespace Net {

// One applied team: its leader and the team's combat power.
struct AppliedTeam {
  std::int64_t teamleader = 0;
  std::string teamleadername;
  std::string teamleadernamepinyin;
  std::int32_t teamcombat = 0;
  using A = AppliedTeam;
  static constexpr auto fields = engine::FieldList<&A::teamleader, &A::teamleadername,
                                                   &A::teamleadernamepinyin, &A::teamcombat>{};
};

// The stage whose bracket is asked for.
struct BracketRequest {
  std::int32_t fight = 0;
  static constexpr auto fields = engine::FieldList<&BracketRequest::fight>{};
};

struct BetRequest {
  std::int32_t fight = 0;
  std::int64_t betleaderid = 0;
  static constexpr auto fields = engine::FieldList<&BetRequest::fight, &BetRequest::betleaderid>{};
};

struct BetReply {
  static constexpr std::int32_t HasBet = 0;
  static constexpr std::int32_t Success = 1;
  static constexpr std::int32_t SilverisLow = 2;
  static constexpr std::int32_t BetTimeisWrong = 3;
  std::int32_t betresult = 0;
  static constexpr auto fields = engine::FieldList<&BetReply::betresult>{};
};

struct StandingBet {
  std::int64_t betrole = 0;
  static constexpr auto fields = engine::FieldList<&StandingBet::betrole>{};
};

struct AudioCue {
  std::int32_t play = 0;
  static constexpr auto fields = engine::FieldList<&AudioCue::play>{};
};

}  // namespace Net
