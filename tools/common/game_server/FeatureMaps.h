// FeatureMaps: the service maps of the sample world (the equipment upgrade's, the forge's), which
// a role enters through a service's request and leaves through the same service, and the mover
// that takes it there and back.
// Entering moves the stored role to the map's birth point, remembers where it stood and tells
// the client with an SEnterMap (result 0), which loads the map; the client reports the loaded map
// (CEnteredMap) and the map's lists follow as on any map, so its panel hears the arrival. Leaving
// takes the role back to the remembered place (the first map's birth point when none is known or
// it can no longer be stood on), told the same way. A module that offers such a service keeps one
// mover, with its own section of the stored role for the remembered place.
// A module whose stay on its map lives with the connection or in memory opts into the return at
// the login (ReturnAtLogin): a role that the mover took there and whose stay is gone at its next
// login (a lost connection, a restarted server) is back where it stood before it entered, so no
// new login leaves it on a map it has no way off.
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

// Where a role stood before it entered a service map (mapCfgId 0: nowhere known).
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
  // At every role's login, before the place is told: a role that this mover took onto a map
  // (a place to go back to is remembered) and for which gone(role, the map it stands on) says
  // that its stay there is over is put back where it stood before it entered (the first map's
  // birth point when that cannot be stood on), logged. `gone` answers false for a map that is
  // not the module's.
  using StayGone = std::function<bool(const GameRole&, std::int32_t mapCfgId)>;
  void ReturnAtLogin(StayGone gone);

  // Takes the role from one service map straight to another (a game lost, its jail) and sends
  // SEnterMap; the place to leave to stays the one before the first. False with the reason when
  // the role does not stand on the first or cannot stand on the second.
  bool MoveOn(GameConnection& c, GameRole& role, std::int32_t fromMapCfgId, std::int32_t toMapCfgId,
              std::string* why);

 private:
  bool Enter(GameConnection& c, GameRole& role, std::int32_t mapCfgId, const Net::Message* answer,
             std::string* why);
  bool Leave(GameConnection& c, GameRole& role, std::int32_t mapCfgId, const Net::Message* answer,
             std::string* why);
  void Tell(GameConnection& c, const GamePlace& place);
  // Moves the role to the remembered place (the first map's birth point when none is known,
  // it is the map being left or it cannot be stood on) and forgets it; false with the reason
  // when the role cannot stand there either.
  bool GoBack(GameRole& role, std::int32_t fromMapCfgId, GamePlace* to, std::string* why);

  GameCore* core_ = nullptr;
  RoleSection<FeatureMapReturn> back_;
};

}  // namespace tools
