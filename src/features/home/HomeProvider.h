#pragma once
// HomeProvider: the home's answers in the hub (hub::IHome), from HomeMgr. The answers not built
// yet keep the interface's defaults.

#include "hub/IHome.h"

namespace home {

class HomeProvider : public hub::IHome {
 public:
  // Installs it as the hub's home, by the HomeMgr row.
  static void Install();

  int GetBuddyGainProp(int buddyCfgId, int propType) override;
  std::map<int, int> GetBuddyGainAllProp(int buddyCfgId) override;
  std::string GetRoomTypeName(int type, bool isTTS) override;
  std::string GetRoomTypeQualityName(int quality, bool isTTS) override;
  std::string GetDecoTypeName(int decoType, bool isTTS) override;
  std::string GetDecoQualityName(int quality, bool isTTS) override;
  std::vector<home::msg::RoomDesignInfo> GetCanDealRoomDesignInBag() override;
  std::vector<int> GetRecycleRomeDesignList() override;
  std::int64_t GetRoomDesignNum(int roomDesignCfgId) override;
  bool IsRoomMap(int mapCfgId) override;
  int GetRoomCfgIdByMapCfgId(int mapCfgId) override;
  void InitRoomScene(int roomCfgId) override;
  void ShowJailChatPanelIfCan() override;
};

}  // namespace home
