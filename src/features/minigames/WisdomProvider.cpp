/*
 * Gives the hub the role's books as pairs of id and level, copied from WisdomMgr at each call.
 */
#include "features/minigames/WisdomProvider.h"

#include <memory>

#include "features/minigames/wisdom/WisdomMgr.h"

namespace minigames {

void WisdomProvider::Install() {
  hub::Hub::Install<hub::IWisdom>(std::make_shared<WisdomProvider>(), hub::IWisdom::kAnsweredBy);
}

std::vector<std::pair<int, int>> WisdomProvider::Books() {
  std::vector<std::pair<int, int>> books;
  // The id comes from the entry itself, not the map's key: book 3 at level 5 becomes {3, 5}.
  for (const auto& [id, info] : WisdomMgr::Instance().GetAllBookInfos())
    books.emplace_back(info.bookid, info.booklevel);
  return books;
}

}  // namespace minigames
