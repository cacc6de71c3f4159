/*
 * Answers the hub's questions about the home by passing each call on with its arguments unchanged.
 * Property, room design and room map calls go to the HomeMgr singleton, display names to the free
 * functions of HomeNames, and the jail chat panel to HomegameMgr. The object keeps no state of its
 * own, so an answer is what those hold at the moment of the call.
 */
#include "features/home/HomeProvider.h"

#include <memory>

#include "features/home/HomeMgr.h"
#include "features/home/HomegameMgr.h"
#include "features/home/HomeNames.h"

namespace home {

void HomeProvider::Install() {
  hub::Hub::Install<hub::IHome>(std::make_shared<HomeProvider>(), hub::IHome::kAnsweredBy);
}

int HomeProvider::GetBuddyGainProp(int buddyCfgId, int propType) {
  return HomeMgr::Instance().GetBuddyGainProp(buddyCfgId, propType);
}

std::map<int, int> HomeProvider::GetBuddyGainAllProp(int buddyCfgId) {
  return HomeMgr::Instance().GetBuddyGainAllProp(buddyCfgId);
}

std::string HomeProvider::GetRoomTypeName(int type, bool isTTS) {
  // The home:: qualifier is needed here and in the three name methods below: an unqualified call
  // would find the member itself and recurse without end.
  return home::GetRoomTypeName(type, isTTS);
}

std::string HomeProvider::GetRoomTypeQualityName(int quality, bool isTTS) {
  return home::GetRoomTypeQualityName(quality, isTTS);
}

std::string HomeProvider::GetDecoTypeName(int decoType, bool isTTS) {
  return home::GetDecoTypeName(decoType, isTTS);
}

std::string HomeProvider::GetDecoQualityName(int quality, bool isTTS) {
  return home::GetDecoQualityName(quality, isTTS);
}

std::vector<home::msg::RoomDesignInfo> HomeProvider::GetCanDealRoomDesignInBag() {
  return HomeMgr::Instance().GetCanDealRoomDesignInBag();
}

std::vector<int> HomeProvider::GetRecycleRomeDesignList() {
  return HomeMgr::Instance().GetRecycleRomeDesignList();
}

std::int64_t HomeProvider::GetRoomDesignNum(int roomDesignCfgId) {
  return HomeMgr::Instance().GetRoomDesignNum(roomDesignCfgId);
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

void HomeProvider::ShowJailChatPanelIfCan() {
  HomegameMgr::Instance().ShowJailChatPanelIfCan();
}

}  // namespace home
