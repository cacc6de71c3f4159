#pragma once
// IWisdom: what the book study (wisdom) answers: the role's books and the level it has read
// each to. Skills read it for the level cap that wisdom books raise.

#include <utility>
#include <vector>

#include "hub/Hub.h"

namespace hub {

class IWisdom {
 public:
  static constexpr const char* kProvider = "Wisdom";
  static constexpr const char* kAnsweredBy = "minigames";
  virtual ~IWisdom();  // defined in Hub.cpp, with the vtable and the defaults

  // The role's books as (book id, book level) in the book map's order; none until the book
  // study answers.
  virtual std::vector<std::pair<int, int>> Books() { return {}; }
};

// The installed provider, or the defaults above.
IWisdom& Wisdom();

}  // namespace hub
