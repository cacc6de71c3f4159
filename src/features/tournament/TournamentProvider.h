#pragma once
// TournamentProvider: the tournament's answers in the hub: leaving a watched battle.

#include "hub/ITournament.h"

namespace tournament {

class TournamentProvider : public hub::ITournament {
 public:
  static void Install();

  void QuitGuard() override;
};

}  // namespace tournament
