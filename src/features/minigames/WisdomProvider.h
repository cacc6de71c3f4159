#pragma once
// WisdomProvider: book study's answer in the hub (hub::IWisdom): the role's books and levels.

#include "hub/IWisdom.h"

namespace minigames {

class WisdomProvider : public hub::IWisdom {
 public:
  // Installs it as the hub's wisdom, by the WisdomMgr row.
  static void Install();

  std::vector<std::pair<int, int>> Books() override;
};

}  // namespace minigames
