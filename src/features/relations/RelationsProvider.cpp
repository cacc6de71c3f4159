/*
 * Answers the hub's IRelations questions by asking the spouse, marriage and sworn managers on each
 * call. The provider keeps no state of its own, so its answers change as soon as a manager handles
 * a message or is cleared.
 */
#include "features/relations/RelationsProvider.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "config/SocialTables.h"
#include "features/relations/MarryMgr.h"
#include "features/relations/SpouseManager.h"
#include "features/relations/SwornMgr.h"

namespace relations {

void RelationsProvider::Install() {
  hub::Hub::Install<hub::IRelations>(std::make_shared<RelationsProvider>(),
                                     hub::IRelations::kAnsweredBy);
}

bool RelationsProvider::SpouseHasNew() {
  return !SpouseManager::Instance().GetNewInteraction().empty();
}

std::optional<hub::IRelations::SpouseRecord> RelationsProvider::FirstSpouseRecord() {
  // The list holds one record at most, because OnSRemind replaces it with a single entry.
  // ClearSpouseNew leaves it alone, so the last record can still be read once the reminder is
  // gone.
  const auto& list = SpouseManager::Instance().GetInteractionList();
  if (list.empty()) return std::nullopt;
  return SpouseRecord{list.front().interactionType, list.front().time, list.front().addintimacy};
}

void RelationsProvider::ClearSpouseNew() {
  SpouseManager::Instance().GetNewInteraction().clear();
}

int RelationsProvider::SpouseInteractionAudio(int type) {
  const cfg::SpouseCfg* row = cfg::SpouseCfg::First();
  if (row == nullptr) return 0;
  switch (type) {
    case 0:
      return row->sendFlowersAudio;
    case 1:
      return row->hugAudio;
    case 2:
      return row->kissAudio;
    default:
      return 0;
  }
}

int RelationsProvider::Intimacy() {
  // The 64-bit intimacy is squeezed into an int: 3,000,000,000 becomes 2,147,483,647 and a
  // negative value becomes 0.
  const std::int64_t v = SpouseManager::Instance().GetIntimacy();
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}

int RelationsProvider::IntimacyCfgPosition() {
  // -1 means either no spouse or an intimacy that no tier holds; a caller cannot tell the two
  // apart from this value.
  if (MarryMgr::Instance().spouseId < 1) return -1;
  return SpouseManager::GetIntimacycfgId(SpouseManager::Instance().GetIntimacy());
}

bool RelationsProvider::MarrySilentTime() {
  return MarryMgr::Instance().silentTime;
}

bool RelationsProvider::MarryIsSelf() {
  return MarryMgr::Instance().isSelf;
}

std::int64_t RelationsProvider::SpouseId() {
  return MarryMgr::Instance().spouseId;
}

std::string RelationsProvider::MarryInfoStr() {
  return MarryMgr::Instance().marryInfoStr;
}

bool RelationsProvider::RefreshSwornSoul(int medalId) {
  SwornMgr::Instance().RefreshSwornSoul(medalId);
  return true;
}

std::vector<std::pair<int, int>> RelationsProvider::GetSwornSoulDetailProperty() {
  // Held in a local so that both iterators come from the same map; the pairs come out in ascending
  // key order.
  const std::map<int, int> detail = SwornMgr::Instance().GetSwornSoulDetailProperty();
  return {detail.begin(), detail.end()};
}

}  // namespace relations
