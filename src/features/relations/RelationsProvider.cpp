#include "features/relations/RelationsProvider.h"

#include <memory>

#include "features/relations/MarryMgr.h"
#include "features/relations/SwornMgr.h"

namespace relations {

void RelationsProvider::Install() {
  hub::Hub::Install<hub::IRelations>(std::make_shared<RelationsProvider>(),
                                     hub::IRelations::kAnsweredBy);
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
  const std::map<int, int> detail = SwornMgr::Instance().GetSwornSoulDetailProperty();
  return {detail.begin(), detail.end()};
}

}  // namespace relations
