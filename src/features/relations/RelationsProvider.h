#pragma once
// RelationsProvider: the bonds' answers in the hub: the spouse's reminder, interaction sounds and
// intimacy, the role's marriage and the wedding's couple, the sworn soul's re-roll and its
// detail properties.

#include "hub/IRelations.h"

namespace relations {

class RelationsProvider : public hub::IRelations {
 public:
  static void Install();

  bool SpouseHasNew() override;
  std::optional<SpouseRecord> FirstSpouseRecord() override;
  void ClearSpouseNew() override;
  int SpouseInteractionAudio(int type) override;
  int Intimacy() override;
  int IntimacyCfgPosition() override;
  bool MarrySilentTime() override;
  bool MarryIsSelf() override;
  std::int64_t SpouseId() override;
  std::string MarryInfoStr() override;
  bool RefreshSwornSoul(int medalId) override;
  std::vector<std::pair<int, int>> GetSwornSoulDetailProperty() override;
};

}  // namespace relations
