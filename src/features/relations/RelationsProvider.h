#pragma once
// RelationsProvider: the bonds' answers in the hub: so far the sworn soul's re-roll and its
// detail properties; the marriage's and the spouse's questions answer neutrally until their
// managers are built.

#include "hub/IRelations.h"

namespace relations {

class RelationsProvider : public hub::IRelations {
 public:
  static void Install();

  bool RefreshSwornSoul(int medalId) override;
  std::vector<std::pair<int, int>> GetSwornSoulDetailProperty() override;
};

}  // namespace relations
