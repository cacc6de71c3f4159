#include "common/game_server/SampleWorld.h"

#include <stdexcept>

#include "common/game_server/DeclaredJson.h"
#include "engine/FileSystem.h"
#include "engine/Json.h"

namespace tools {

namespace fs = std::filesystem;
using Json = engine::Json::Value;

namespace {

Json ReadJsonFile(const fs::path& file) {
  std::string error;
  auto text = engine::FileSystem::ReadText(file, &error);
  if (!text) throw std::runtime_error(file.string() + ": cannot be read");
  auto json = engine::Json::Parse(*text, &error);
  if (!json) throw std::runtime_error(file.string() + ": " + error);
  return *json;
}

}  // namespace

bool SampleWorld::Load(const fs::path& dir, std::string* error) {
  try {
    Json world = ReadJsonFile(dir / "world.json");
    serverId = world.value("serverId", 1);
    selectRoleType = world.value("selectRoleType", false);
    firstMap = world.at("firstMap").get<std::int32_t>();
    newRole = {};
    if (world.contains("newRole")) declared::ReadFields(world["newRole"], newRole, "newRole");
    maps.clear();
    for (const Json& row : ReadJsonFile(dir / "tables" / "MapCfg.json")) {
      Map m;
      m.id = row.at("id").get<std::int32_t>();
      m.name = row.value("name", std::string());
      m.type = row.value("type", 0);
      m.bornX = row.value("bornX", 0.0f);
      m.bornZ = row.value("bornZ", 0.0f);
      maps[m.id] = m;
    }
    roleGenders.clear();
    for (const Json& row : ReadJsonFile(dir / "tables" / "RoleCfg.json"))
      roleGenders[row.at("id").get<std::int32_t>()] = row.value("gender", 0);
    if (!CanEnter(firstMap))
      throw std::runtime_error("the first map " + std::to_string(firstMap) +
                               " is not a map a role can stand on");
    if (newRole.level < 1) newRole.level = 1;
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

bool SampleWorld::CanEnter(std::int32_t mapCfgId) const {
  auto it = maps.find(mapCfgId);
  return it != maps.end() && it->second.type != 1 && it->second.type != 2;
}

}  // namespace tools
