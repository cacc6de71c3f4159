#pragma once
// IRankings: what the rankings answer: the single ranking's window as the main menu speaks it.

#include "hub/Hub.h"
#include "hub/IWelfare.h"

namespace hub {

class IRankings {
 public:
  static constexpr const char* kProvider = "Rankings";
  static constexpr const char* kAnsweredBy = "rankings";
  using Period = IWelfare::Period;
  virtual ~IRankings();  // defined in Hub.cpp, with the vtable and the defaults

  // The single ranking's last announcement: offered or not, its window and the ranking running
  // (-1: none today).
  virtual Period SingleRank() { return {}; }
};

// The installed provider, or the defaults above.
IRankings& Rankings();

}  // namespace hub
