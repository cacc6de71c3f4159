// FeatureMaps: the feature maps of the sample world (the equipment upgrade's, the forge's, the
// home's rooms, the venues, the games'), which a role enters through a feature's request and
// leaves through the same feature, and the mover that takes it there and back.
// A place to go back to is always a place in the world: a map of the sample world's type Normal
// (0); every other map a role stands on is a feature's (a service map, a venue, a home's room, a
// game's or a jail's map). Entering from the world moves the stored role to the map's birth point,
// keeps where it stood and tells the client with an SEnterMap (result 0), which loads the map; the
// client reports the loaded map (CEnteredMap) and the map's lists follow as on any map, so its
// panel hears the arrival. Entering while on a feature map (another module's, or another room of
// the same home) and moving on from one feature map to another keep the place kept already, so a
// road through several feature maps ends where it began. Leaving the last feature map takes the
// role back to that place (the first map's birth point when none is kept or it can no longer be
// stood on), told the same way, and forgets it. A module that offers such a service keeps one
// mover, with its own section of the stored role for the place; the movers keep one place per
// role between them (GameCore::FeatureMapReturns), so what one kept another leaves to.
// A module whose stay on its map lives with the connection or in memory opts into the return at
// the login (ReturnAtLogin): a role found on such a map whose stay is gone at its next login (a
// lost connection, a restarted server) is back at the kept place, or on the first map when none is
// kept, so no new login leaves it on a map it has no way off.
// The gate of a service is the game function that the client checks before each request: the
// server checks the same one on entering as on leaving, so no role is taken into a map it may not
// leave.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/game_server/GameCore.h"
#include "engine/Fields.h"

namespace tools {

// Where a role stood in the world before it entered a feature map (mapCfgId 0: nowhere known).
struct FeatureMapReturn {
  std::int32_t mapCfgId = 0;
  float x = 0;
  float z = 0;
  static constexpr auto fields =
      engine::FieldList<&FeatureMapReturn::mapCfgId, &FeatureMapReturn::x, &FeatureMapReturn::z>{};
};

class FeatureMaps {
 public:
  // Adds the mover's section of the stored role under the key.
  void Install(GameCore& core, const std::string& sectionKey);

  // Whether the game function is open to the role, as the functions' keeper says
  // (GameCore::FunctionOpen).
  bool FunctionOpen(const GameRole& role, std::int32_t functionId) const;
  // Sends the service's answer, then takes the role to the map's birth point and sends SEnterMap;
  // false with the reason, nothing sent and the role where it was, when the map is not one to
  // stand on or the role stands on it already.
  bool Enter(GameConnection& c, GameRole& role, std::int32_t mapCfgId, const Net::Message& answer,
             std::string* why);
  // Sends the service's answer, then takes the role from the map back to where it stood and
  // sends SEnterMap; false with the reason when it does not stand on that map (the answer is
  // sent all the same: the client waits for it).
  bool Leave(GameConnection& c, GameRole& role, std::int32_t mapCfgId, const Net::Message& answer,
             std::string* why);

  // The same moves without a service's answer: the server takes the role there of its own accord
  // (a match found, a match over).
  bool Enter(GameConnection& c, GameRole& role, std::int32_t mapCfgId, std::string* why);
  bool Leave(GameConnection& c, GameRole& role, std::int32_t mapCfgId, std::string* why);
  // At every role's login, before the place is told: a role on a feature map for which
  // gone(role, the map it stands on) says that its stay there is over is put back at the kept
  // place (the first map's birth point when none is kept or it cannot be stood on), logged.
  // `gone` answers false for a map that is not the module's.
  using StayGone = std::function<bool(const GameRole&, std::int32_t mapCfgId)>;
  void ReturnAtLogin(StayGone gone);

  // Takes the role from one feature map straight to another (a game lost, its jail) and sends
  // SEnterMap; the place to leave to stays the one kept (and is forgotten when the second is a
  // map of the world). False with the reason when
  // the role does not stand on the first or cannot stand on the second.
  bool MoveOn(GameConnection& c, GameRole& role, std::int32_t fromMapCfgId, std::int32_t toMapCfgId,
              std::string* why);

 private:
  bool Enter(GameConnection& c, GameRole& role, std::int32_t mapCfgId, const Net::Message* answer,
             std::string* why);
  bool Leave(GameConnection& c, GameRole& role, std::int32_t mapCfgId, const Net::Message* answer,
             std::string* why);
  void Tell(GameConnection& c, const GamePlace& place);
  // Whether the map is one of the world's, where a road through feature maps begins and ends.
  bool InWorld(std::int32_t mapCfgId) const;
  // The place the role goes back to: this mover's when it keeps one, else another mover's;
  // mapCfgId 0 when none keeps a place in the world.
  FeatureMapReturn Kept(const GameRole& role) const;
  // Makes the place the role's only one: this mover keeps it, every other forgets its own.
  void Keep(GameRole& role, const FeatureMapReturn& place);
  // Moves the role to the kept place (the first map's birth point when none is kept, it is the
  // map being left or it cannot be stood on) and forgets it; false with the reason when the role
  // cannot stand there either.
  bool GoBack(GameRole& role, std::int32_t fromMapCfgId, GamePlace* to, std::string* why);

  GameCore* core_ = nullptr;
  RoleSection<FeatureMapReturn> back_;
};

}  // namespace tools
