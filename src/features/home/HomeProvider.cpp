#include "features/home/HomeProvider.h"

#include <memory>

#include "features/home/HomeMgr.h"

namespace home {

void HomeProvider::Install() {
  hub::Hub::Install<hub::IHome>(std::make_shared<HomeProvider>(), hub::IHome::kAnsweredBy);
}

bool HomeProvider::IsRoomMap(int mapCfgId) {
  return HomeMgr::Instance().IsRoomMap(mapCfgId);
}

int HomeProvider::GetRoomCfgIdByMapCfgId(int mapCfgId) {
  return HomeMgr::Instance().GetRoomCfgIdByMapCfgId(mapCfgId);
}

void HomeProvider::InitRoomScene(int roomCfgId) {
  HomeMgr::Instance().InitRoomScene(roomCfgId);
}

}  // namespace home
