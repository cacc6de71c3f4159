// FeatureMaps: the service maps of the sample world (the equipment upgrade's, the forge's), which
// a role enters through a service's request and leaves through the same service, and the mover
// that takes it there and back.
// Entering moves the stored role to the map's birth point, remembers where it stood and tells
// the client with an SEnterMap (result 0), which loads the map; the client reports the loaded map
// (CEnteredMap) and the map's lists follow as on any map, so its panel hears the arrival. Leaving
// takes the role back to the remembered place (the first map's birth point when none is known or
// it can no longer be stood on), told the same way. A module that offers such a service keeps one
// mover, with its own section of the stored role for the remembered place.
// The gate of a service is the game function that the client checks before each request: the
// server checks the same one on entering as on leaving, so no role is taken into a map it may not
// leave.
#pragma once

#include <cstdint>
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

  GameCore* core_ = nullptr;
  RoleSection<FeatureMapReturn> back_;
};

}  // namespace tools
