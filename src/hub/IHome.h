#pragma once
// IHome: what the home answers: the bonuses its decorations give the buddies, the names of its
// codes and its room maps. Until the home answers no buddy has a bonus, every name is empty and
// no map is a room.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hub/Hub.h"
#include "net/RoomDesignInfo.h"

namespace hub {

class IHome {
 public:
  static constexpr const char* kProvider = "Home";
  static constexpr const char* kAnsweredBy = "home";
  virtual ~IHome();  // defined in Hub.cpp, with the vtable and the defaults

  // The decorations' bonus to one property (a cfg::PropType code) of a buddy; 0 for none.
  virtual int GetBuddyGainProp(int /*buddyCfgId*/, int /*propType*/) { return 0; }
  // Every bonus of the decorations to a buddy, property type to value; empty for none.
  virtual std::map<int, int> GetBuddyGainAllProp(int /*buddyCfgId*/) { return {}; }
  // The shown or spoken names (HomeMgr) of a room type (cfg::RoomType 0 to 14), of a room's
  // quality (cfg::RoomQuality 0 to 3), of a decoration kind (cfg::DecoType 0 to 54) and of a
  // decoration's quality (cfg::DecoQuality 0 to 2); empty for any other value.
  virtual std::string GetRoomTypeName(int /*type*/, bool /*isTTS*/) { return {}; }
  virtual std::string GetRoomTypeQualityName(int /*quality*/, bool /*isTTS*/) { return {}; }
  virtual std::string GetDecoTypeName(int /*decoType*/, bool /*isTTS*/) { return {}; }
  virtual std::string GetDecoQualityName(int /*quality*/, bool /*isTTS*/) { return {}; }
  // Whether a map is the map of one of the home's rooms (cfg::RoomCfg), and which room (-1 for
  // any other map).
  virtual bool IsRoomMap(int /*mapCfgId*/) { return false; }
  virtual int GetRoomCfgIdByMapCfgId(int /*mapCfgId*/) { return -1; }
  // The room designs of the home bag that the trading house takes.
  virtual std::vector<home::msg::RoomDesignInfo> GetCanDealRoomDesignInBag() { return {}; }
  // The config ids of the bag's designs that an NPC recycles, and how many of one are held.
  virtual std::vector<int> GetRecycleRomeDesignList() { return {}; }
  virtual std::int64_t GetRoomDesignNum(int /*roomDesignCfgId*/) { return 0; }
  // Map set-up after a room's map was prepared.
  virtual void InitRoomScene(int /*roomCfgId*/) {}
  // Shows the jail chat panel on a jail map and hides it on any other.
  virtual void ShowJailChatPanelIfCan() {}
};

// The installed provider, or the defaults above.
IHome& Home();

}  // namespace hub
