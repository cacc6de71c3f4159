#include "features/relations/RelationsProvider.h"

#include <memory>

#include "features/relations/SwornMgr.h"

namespace relations {

void RelationsProvider::Install() {
  hub::Hub::Install<hub::IRelations>(std::make_shared<RelationsProvider>(),
                                     hub::IRelations::kAnsweredBy);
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
