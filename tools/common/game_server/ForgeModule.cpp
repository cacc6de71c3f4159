// ForgeModule: the equipment upgrade and the forge, each on a service map of its own
// (equipment.msg's upgrade requests and forge.msg).
//   CEnterUpgradeEquipment  SEnterUpgradeEquipment Success, then SEnterMap to the upgrade map
//                           (cfg.Consts MAP_CFG_ID_EQUIP_UPGRADE) at its birth point; refused
//                           (logged, nothing sent) while the upgrade function is not open to
//                           the role or the role is on that map already
//   CLeaveUpgradeEquipment  SLeaveUpgradeEquipment, then SEnterMap back to where the role stood
//                           (for a role that is not on the upgrade map, the answer only)
//   CEnterForge, CLeaveForge  the same for the forge function and the forge map
//                           (MAP_CFG_ID_FORGE), with SEnterForge and SLeaveForge
// The sample world has no teams, so an entry is never refused as InTeam. The maps are read from
// the world's constants table (tables/Consts.json); a world without them has no service maps and
// refuses every entry. Its section of the stored role: "forge" (where the role stood before it
// entered a service map, FeatureMaps.h).
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/GameCore.h"
#include "config/TaskEnums.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/ForgeMsg.h"

namespace tools {

namespace {

using namespace equipment::msg;
using namespace forge::msg;

// One service and its map.
struct Service {
  const char* name;
  std::int32_t function = 0;  // the cfg::Function that gates it
  std::int32_t mapCfgId = 0;  // 0: the world has no such map
};

class ForgeModule final : public GameModule {
 public:
  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(equipment::msg::Register);
    core.Speaks(forge::msg::Register);
    maps_.Install(core, "forge");
    ReadMaps();
    core.On<CEnterUpgradeEquipment>([this](GameConnection& c, const CEnterUpgradeEquipment&) {
      Enter(c, upgrade_, SEnterUpgradeEquipment{});
    });
    core.On<CLeaveUpgradeEquipment>([this](GameConnection& c, const CLeaveUpgradeEquipment&) {
      Leave(c, upgrade_, SLeaveUpgradeEquipment{});
    });
    core.On<CEnterForge>(
        [this](GameConnection& c, const CEnterForge&) { Enter(c, forge_, SEnterForge{}); });
    core.On<CLeaveForge>(
        [this](GameConnection& c, const CLeaveForge&) { Leave(c, forge_, SLeaveForge{}); });
  }

 private:
  // The service maps from the world's constants.
  void ReadMaps() {
    const std::filesystem::path file = core_->ServerOptions().worldDir / "tables" / "Consts.json";
    std::ifstream in(file);
    const declared::Json consts = declared::Json::parse(in, nullptr, false);
    if (!consts.is_object()) {
      core_->Log("[ForgeModule.ReadMaps] no constants in " + file.string() + "; no service maps");
      return;
    }
    upgrade_.mapCfgId = ConstOf(consts, "MAP_CFG_ID_EQUIP_UPGRADE");
    forge_.mapCfgId = ConstOf(consts, "MAP_CFG_ID_FORGE");
  }
  static std::int32_t ConstOf(const declared::Json& consts, const char* name) {
    auto it = consts.find(name);
    return it != consts.end() && it->is_number_integer() ? it->get<std::int32_t>() : 0;
  }

  void Enter(GameConnection& c, const Service& service, const Net::Message& answer) {
    GameRole* role = core_->RoleOf(c);
    std::string why;
    if (role == nullptr)
      why = "no role logged in";
    else if (!maps_.FunctionOpen(*role, service.function))
      why = "function " + std::to_string(service.function) + " is not open to the role";
    else
      maps_.Enter(c, *role, service.mapCfgId, answer, &why);
    Report(c, service, "enters", why);
  }

  void Leave(GameConnection& c, const Service& service, const Net::Message& answer) {
    GameRole* role = core_->RoleOf(c);
    std::string why = "no role logged in";
    if (role == nullptr)
      core_->Send(c, answer);
    else if (maps_.Leave(c, *role, service.mapCfgId, answer, &why))
      why.clear();
    Report(c, service, "leaves", why);
  }

  void Report(GameConnection& c, const Service& service, const char* verb, const std::string& why) {
    std::string line =
        std::string("[ForgeModule.") + service.name + "] connection " + std::to_string(c.id) + ": ";
    if (why.empty())
      line += std::string("the role ") + verb + " map " + std::to_string(service.mapCfgId);
    else
      line += "refused: " + why;
    core_->Log(line);
  }

  GameCore* core_ = nullptr;
  FeatureMaps maps_;
  Service upgrade_{"Upgrade", cfg::Function::EquipUpgrade};
  Service forge_{"Forge", cfg::Function::Forge};
};

}  // namespace

std::unique_ptr<GameModule> MakeForgeModule() {
  return std::make_unique<ForgeModule>();
}

}  // namespace tools
