#pragma once
// RelationsProvider: the bonds' answers in the hub: the role's marriage and the wedding's couple,
// the sworn soul's re-roll and its detail properties; the spouse's interactions and intimacy
// answer neutrally until their manager is built.

#include "hub/IRelations.h"

namespace relations {

class RelationsProvider : public hub::IRelations {
 public:
  static void Install();

  bool MarrySilentTime() override;
  bool MarryIsSelf() override;
  std::int64_t SpouseId() override;
  std::string MarryInfoStr() override;
  bool RefreshSwornSoul(int medalId) override;
  std::vector<std::pair<int, int>> GetSwornSoulDetailProperty() override;
};

}  // namespace relations
