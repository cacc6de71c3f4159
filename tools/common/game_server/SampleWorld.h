// SampleWorld: what the local game server knows of the world it serves, read from a folder
// (data/sample): "world.json" (the server id, whether the client lets the player choose a role
// type, the first map and the starting values of a new role, as role.msg.RoleInfo's field
// names) and the tables "tables/MapCfg.json" and "tables/RoleCfg.json" (the maps with their
// types, birth points, access levels and whether they are main maps; the role looks with their
// genders), and the optional tables "tables/SpotCfg.json", "tables/NpcCfg.json" and
// "tables/FunctionCfg.json" (the spots with their maps, positions, zones and teleport targets;
// the NPCs with their maps; the game functions that open in the course of play, with the guides
// that follow each opening by the role's sex). The level at which a function opens is the
// server's own rule, which the client's table does not carry: world.json's "functionLevels" maps
// a function id to it, and a function it does not name opens at level 1. A function may also
// wait for a battle: "functionBattles" maps a function id to the cfg.BattleCfg id whose first
// win opens it (at its level or above). Nothing else of the content is read: the server answers
// what the sample world needs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/RoleMsg.h"

namespace tools {

struct SampleWorld {
  struct Map {
    std::int32_t id = 0;
    std::string name;
    std::int32_t type = 0;
    bool mainMap = false;  // ifMainMap: a map of the station road
    std::int32_t accessLevel = 0;
    float bornX = 0;
    float bornZ = 0;
  };

  struct Spot {
    std::int32_t id = 0;
    std::int32_t mapCfgId = 0;
    float x = 0;
    float z = 0;
    // The spot's zone around (x, z), in centimetres: a circle of the radius (shape 0) or a
    // rectangle of length along x by width along z (any other shape).
    std::int32_t shape = 0;
    std::int32_t radius = 0;
    std::int32_t length = 0;
    std::int32_t width = 0;
    std::int32_t teleporterType = 0;  // 0 none, 1 to a map's birth point, 2 to another spot
    std::int32_t teleportSpotCfgId = 0;
    std::int32_t teleportMapCfgId = 0;
    std::int32_t type = 0;  // cfg::SpotType
  };
  struct Npc {
    std::int32_t id = 0;
    std::int32_t mapCfgId = 0;
  };
  struct Function {
    std::int32_t id = 0;  // the cfg::Function id (the row's "function")
    std::int32_t openLevel = 1;
    std::vector<std::int32_t> forcedGuidesMale;  // cfg.GuideCfg keys, in playing order
    std::vector<std::int32_t> forcedGuidesFemale;
    std::int32_t openBattleCfgId = 0;  // the battle whose first win opens it; 0: none
  };

  std::int32_t serverId = 1;
  bool selectRoleType = false;
  std::int32_t firstMap = 0;
  role::msg::RoleInfo newRole;                       // roleCfgId is set at creation
  std::map<std::int32_t, Map> maps;                  // by id
  std::map<std::int32_t, std::int32_t> roleGenders;  // cfg.RoleCfg id -> gender
  std::map<std::int32_t, Spot> spots;                // by id
  std::map<std::int32_t, Npc> npcs;                  // by id
  std::map<std::int32_t, Function> functions;        // by function id

  // Reads dir/"world.json", dir/"tables/MapCfg.json" and dir/"tables/RoleCfg.json". False
  // with the reason in *error when a file is missing or broken, or the first map is no map.
  // The spot, NPC and function tables are optional: a missing or broken one gives no rows, a row
  // without a positive id is left out and a repeated id keeps the later row, each with a line to
  // log.
  bool Load(const std::filesystem::path& dir, std::string* error,
            const std::function<void(const std::string&)>& log = {});
  // Maps of type Battle (1) and Plot (2) are not entered by request.
  bool CanEnter(std::int32_t mapCfgId) const;
  // Why a role of the level may not go to the map (empty: it may): no such map, a battle or
  // plot map, or a level below the map's access level.
  std::string EntryRefusal(std::int32_t mapCfgId, std::int32_t level) const;
  // Maps of type Train (3), Faction (8, the faction station), EquipUpgrade (11), Forge (12),
  // Tavern (13), Acupoint (14) and Market (15) are service maps: a role is taken there and back by
  // its service's requests (FeatureMaps.h), never by the station road or a teleport.
  bool ServiceMap(std::int32_t mapCfgId) const;
};

}  // namespace tools
