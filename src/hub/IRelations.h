#pragma once
// IRelations: what the bonds answer: the marriage and its wedding, the spouse's interactions and
// intimacy, the sworn brotherhood's soul.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IRelations {
 public:
  static constexpr const char* kProvider = "Relations";
  static constexpr const char* kAnsweredBy = "relations";
  virtual ~IRelations();  // defined in Hub.cpp, with the vtable and the defaults

  // One of the spouse's interactions with the role.
  struct SpouseRecord {
    int interactionType = 0;  // 0 flowers, 1 hug, 2 kiss
    std::int64_t time = 0;
    std::int64_t addintimacy = 0;
  };

  // The spouse has interactions the role has not heard yet; their first, and forgetting them.
  virtual bool SpouseHasNew() { return false; }
  virtual std::optional<SpouseRecord> FirstSpouseRecord() { return std::nullopt; }
  virtual void ClearSpouseNew() {}
  // The wedding's couple: its silent time runs; the role is one of the couple.
  virtual bool MarrySilentTime() { return false; }
  virtual bool MarryIsSelf() { return false; }
  // The role id of the role's spouse (MarryMgr.spouseId); 0 without one.
  virtual std::int64_t SpouseId() { return 0; }
  // The sound of a spouse interaction (0 flowers, 1 hug, 2 kiss; below 1: none).
  virtual int SpouseInteractionAudio(int /*type*/) { return 0; }
  // Spends one held medal on rolling a fresh sworn soul; the answer is
  // SwornEvent::OnRefreshSwornSoul. False when nothing was asked (no answer will come).
  virtual bool RefreshSwornSoul(int /*medalId*/) {
    engine::NotAvailable("SwornMgr.RefreshSwornSoul");
    return false;
  }
  // The sworn soul's further properties: (cfg::PropType code, value); empty without one.
  virtual std::vector<std::pair<int, int>> GetSwornSoulDetailProperty() { return {}; }
  // The spoken description of the role's marriage (empty: nothing known).
  virtual std::string MarryInfoStr() { return {}; }
  // The intimacy with the spouse, and the position in file order of its cfg::IntimacyCfg row
  // (below 0: none, as without a spouse).
  virtual int Intimacy() { return 0; }
  virtual int IntimacyCfgPosition() { return -1; }
};

// The installed provider, or the defaults above.
IRelations& Relations();

}  // namespace hub
