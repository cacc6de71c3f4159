#pragma once
// RankingsProvider: the rankings' answers in the hub: the single ranking's window.

#include "hub/IRankings.h"

namespace rankings {

class RankingsProvider : public hub::IRankings {
 public:
  static void Install();

  Period SingleRank() override;
};

}  // namespace rankings
