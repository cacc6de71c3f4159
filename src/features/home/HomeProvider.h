#pragma once
// HomeProvider: the home's answers in the hub (hub::IHome), from HomeMgr. The answers not built
// yet keep the interface's defaults.

#include "hub/IHome.h"

namespace home {

class HomeProvider : public hub::IHome {
 public:
  // Installs it as the hub's home, by the HomeMgr row.
  static void Install();

  bool IsRoomMap(int mapCfgId) override;
  int GetRoomCfgIdByMapCfgId(int mapCfgId) override;
  void InitRoomScene(int roomCfgId) override;
};

}  // namespace home
